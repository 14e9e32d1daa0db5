/*
 * Builds a long-term adjustment and answers questions about its two sides by looking them up in
 * the workbook by ID on each call, so no dataset or column pointer is kept that a deletion could
 * leave dangling. The kind of the reference option decides the reference dataset and its column
 * choices; from there the path runs from dataset to frame to column to the labels, keys and units
 * shown for it. The comparison grid is taken from the target alone and shared by both sides, for
 * resampled frames as well as for date ranges. Missing workbooks, datasets, frames and columns
 * travel along this path as null, empty text or unset ranges.
 */
#include "engine/editing/modifications/longterm/long_term_adjustment.h"

#include <algorithm>
#include <sstream>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/editing/mcp_algorithms/default_mcp_algorithms.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_action.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// One more than the largest ID of the list (compared unsigned), 0 for none.
std::int64_t GetNextAdjustmentID(const CWorkbook* workbook) {
  if (workbook == nullptr) {
    return 0;
  }
  // Tells an empty list from one whose largest ID is 0: the first gives 0, the second 1. IDs 0 and
  // 4 give 5, so gaps are not filled.
  bool any = false;
  std::uint64_t largest = 0;
  for (const auto& adjustment : workbook->m_apAdjustments) {
    if (adjustment != nullptr) {
      largest = any ? std::max(largest, static_cast<std::uint64_t>(adjustment->GetID()))
                    : static_cast<std::uint64_t>(adjustment->GetID());
      any = true;
    }
  }
  return any ? static_cast<std::int64_t>(largest + 1) : 0;
}

// The result points into the caller's own strings, so they must outlive it. Null means that the
// type has no column choice at all, as distinct from a choice that is still empty.
const std::string* ColumnIDOfType(std::int32_t type, const std::string& speed, const std::string& direction,
                                  const std::string& temperature) {
  switch (type) {
    case ToCode(EMeasurementType::HWS):
      return &speed;
    case ToCode(EMeasurementType::WD):
      return &direction;
    case ToCode(EMeasurementType::TMP):
      return &temperature;
    default:
      return nullptr;
  }
}

// Goes through a stream because std::to_string takes no pointers.
std::string AddressText(const void* object) {
  std::ostringstream text;
  text << object;
  return text.str();
}

}  // namespace

// The ID is worked out from the list as it stands now, and the owner appends the adjustment
// afterwards. Two adjustments constructed before either is appended would get the same ID.
CLongTermAdjustment::CLongTermAdjustment(CWorkbook* workbook)
    : m_pWorkbook(workbook),
      m_nID(GetNextAdjustmentID(workbook)),
      m_pWholeFigures(std::make_unique<CFascinatingDataAS>(false)),
      m_pRestrictedFigures(std::make_unique<CFascinatingDataAS>(true)) {
  // The order matters: m_nSynthesisAlgorithmIndex starts at 0, which makes the first algorithm
  // added here the one used for synthesis by default.
  AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES));
  AddSpeedAlgorithm(MakeDefaultTotalLeastSquares());
  AddSpeedAlgorithm(MakeDefaultVarianceRatio());
  AddSpeedAlgorithm(MakeDefaultMatrixTimeSeries());
  // GetDirectionAlgorithmSettings and GetTMPAlgorithmSettings answer only for a constant offset
  // and a linear method respectively, and give null for others, so another default here would
  // leave their callers without settings.
  m_pDirectionAlgorithm = CreateMCPAlgorithm(EMCPAlgorithm::CONSTANT_OFFSET);
  m_pTemperatureAlgorithm = CreateMCPAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  // The inputs must exist and hold their default settings before CopyZKSettingsFromInputs, which
  // hands those settings to the two ZK algorithms.
  m_pPathwayInputs = std::make_unique<CZKPathwayInputs>();
  m_pPathwayInputs->CreateDefaultVerticalExtrapolationSettings();
  m_pPathwayInputs->ApplyDefaultVerticalExtrapolation(m_pWorkbook, m_sTargetDatasetID);
  CopyZKSettingsFromInputs();
  utilities::OutputDebugText("LTA constructed with ID " + std::to_string(m_nID) + " at memory location " +
                             AddressText(this) + "\n");
}

// Defined here because the header only forward-declares several types held by unique_ptr, and
// deleting them needs their full definitions. Headers included above for that purpose must stay
// even where no line names their types.
CLongTermAdjustment::~CLongTermAdjustment() {
  utilities::OutputDebugText("LTA with ID " + std::to_string(m_nID) + " destructed\n");
}

// A const adjustment still hands out a tree that can be changed, since the constness of a
// unique_ptr does not reach its object. This lets const methods fill the trees with results on
// request.
CFascinatingDataAS& CLongTermAdjustment::GetFigures(bool restricted) const {
  return restricted ? *m_pRestrictedFigures : *m_pWholeFigures;
}

bool CLongTermAdjustment::IsValid() const {
  return m_pWorkbook != nullptr && m_pWorkbook->GetDataset(m_sTargetDatasetID) != nullptr &&
         CWorkbookQuery(m_pWorkbook).IsReferenceOptionValid(m_referenceOption, m_sTargetDatasetID);
}

// The search goes by ID, not by address, so a different object in the list with the same ID also
// makes this false. Without a workbook the answer is false too.
bool CLongTermAdjustment::IsOrphan() const {
  return m_pWorkbook != nullptr && CWorkbookQuery(m_pWorkbook).FindAdjustment(m_nID) == nullptr;
}

// Looks one level deep through an adjustment reference. If adjustment 1 relates A to M and
// adjustment 2 relates B to adjustment 1, then adjustment 2 uses B and A, but not M.
bool CLongTermAdjustment::UsesDataset(const std::string& datasetID) const {
  return datasetID == m_sTargetDatasetID || datasetID == GetReferenceDatasetID();
}

// Does not look at the kind of the option; callers ask only once they know that the reference is
// an adjustment.
const IWorkbookAdjustment* CLongTermAdjustment::FindReferenceAdjustment() const {
  return m_pWorkbook != nullptr
             ? CWorkbookQuery(m_pWorkbook).FindAdjustment(static_cast<std::int64_t>(m_referenceOption.m_nAdjustmentID))
             : nullptr;
}

// With target A and dataset M the name is "A^M"; an adjustment of B that refers to it is
// "B^[A^M]". With the target as its own reference nothing follows the caret except a suffix.
std::string CLongTermAdjustment::GetDisplayName() const {
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  std::string name = target != nullptr ? target->GetSpy().GetDatasetName() : "<none>";
  const std::string reference = GetReferenceName();
  name += "^";
  name += m_referenceOption.m_eKind == EReferenceOption::ADJUSTMENT ? "[" + reference + "]" : reference;
  if (m_pWorkbook != nullptr) {
    const std::string suffix =
        CWorkbookQuery(m_pWorkbook).GetAdjustmentNameSuffix(m_nID, m_sTargetDatasetID, m_referenceOption);
    if (!suffix.empty()) {
      name += " " + suffix;
    }
  }
  return name;
}

std::string CLongTermAdjustment::GetReferenceName() const {
  switch (m_referenceOption.m_eKind) {
    case EReferenceOption::DATASET: {
      const CDataFrame* frame = GetDataFrame(REFERENCE, OWN_FRAME);
      return frame != nullptr ? frame->GetSpy().GetDatasetName() : std::string();
    }
    case EReferenceOption::ADJUSTMENT: {
      // The lookup returns the general interface, which has no display name. An adjustment of
      // another class therefore gives an empty name, as a missing one does. The call recurses
      // along a chain of references until it reaches an adjustment that refers to none.
      const auto* reference = dynamic_cast<const CLongTermAdjustment*>(FindReferenceAdjustment());
      return reference != nullptr ? reference->GetDisplayName() : std::string();
    }
    default:
      return {};
  }
}

std::string CLongTermAdjustment::GetTimeStepText(std::int32_t side, std::int32_t frame) const {
  const CDataFrame* data = GetDataFrame(side, frame);
  // Steps are held in microseconds and the formatter is given a thousand times that, in
  // nanoseconds: ten minutes, 600,000,000, is passed as 600,000,000,000.
  return data != nullptr ? GetUserPreferences().FormatDuration(data->GetTimeStep() * 1000, ' ', false) : std::string();
}

std::string CLongTermAdjustment::GetSideDescription(std::int32_t side, std::int32_t frame,
                                                    const std::string& extra) const {
  std::string text = side == REFERENCE ? "Reference " : "Onsite ";
  if (!extra.empty()) {
    text += extra + " ";
  }
  return text + GetTimeStepText(side, frame);
}

std::string CLongTermAdjustment::GetColumnLabel(std::int32_t side, std::int32_t type) const {
  const CDataColumn* column = GetColumn(side, OWN_FRAME, type);
  return column != nullptr ? column->GetLabel(true) : std::string();
}

// The label comes from the side's own frame in either case; only the step follows the frame asked
// for. The brackets remain, empty, when that frame is missing.
std::string CLongTermAdjustment::GetColumnLabelWithTimeStep(std::int32_t side, std::int32_t frame,
                                                            std::int32_t type) const {
  return GetColumnLabel(side, type) + " [" + GetTimeStepText(side, frame) + "]";
}

std::string CLongTermAdjustment::GetColumnUnitsText(std::int32_t side, std::int32_t type) const {
  // A column of no known unit names none.
  const CDataColumn* column = GetColumn(side, OWN_FRAME, type);
  return column != nullptr && column->GetUnits().m_iUnits != 0
             ? GetDomainPreferences().GetUnitsText(column->GetUnits().m_iUnits)
             : std::string();
}

std::string CLongTermAdjustment::GetReferenceDatasetID() const {
  switch (m_referenceOption.m_eKind) {
    case EReferenceOption::DATASET:
      // Returned as stored, even when no dataset has this ID any more; GetReferenceDataset does
      // the lookup.
      return m_referenceOption.m_sDatasetID;
    case EReferenceOption::ADJUSTMENT: {
      const IWorkbookAdjustment* reference = FindReferenceAdjustment();
      return reference != nullptr ? reference->GetTargetDatasetID() : std::string();
    }
    case EReferenceOption::NONE:
      return m_pWorkbook != nullptr && m_pWorkbook->GetDataset(m_sTargetDatasetID) != nullptr ? m_sTargetDatasetID
                                                                                              : std::string();
  }
  return {};
}

CDataset* CLongTermAdjustment::GetReferenceDataset() const {
  const std::string id = GetReferenceDatasetID();
  return m_pWorkbook != nullptr && !id.empty() ? m_pWorkbook->GetDataset(id) : nullptr;
}

// The own frame stays the property of its dataset. Both sides are resampled with the same context,
// so that their steps coincide and can be paired.
CDataFrame* CLongTermAdjustment::GetDataFrame(std::int32_t side, std::int32_t frame) const {
  CDataset* dataset = side == TARGET ? (m_pWorkbook != nullptr ? m_pWorkbook->GetDataset(m_sTargetDatasetID) : nullptr)
                                     : GetReferenceDataset();
  if (dataset == nullptr) {
    return nullptr;
  }
  return frame == COMPARISON_FRAME ? dataset->GetResampledDataFrame(GetTimeContext(), GetReceiver())
                                   : dataset->m_pDataFrame.get();
}

std::string CLongTermAdjustment::GetTargetColumnID(std::int32_t type) const {
  const std::string* id =
      ColumnIDOfType(type, m_sTargetSpeedColumnID, m_sTargetDirectionColumnID, m_sTargetTemperatureColumnID);
  return id != nullptr ? *id : std::string();
}

// Must branch on the kinds just as GetReferenceDatasetID does: a column ID is only meaningful in
// the dataset it was chosen for. With an adjustment as reference, that is the other adjustment's
// target and its target columns.
std::string CLongTermAdjustment::GetReferenceColumnID(std::int32_t type) const {
  switch (m_referenceOption.m_eKind) {
    case EReferenceOption::DATASET: {
      const std::string* id = ColumnIDOfType(type, m_sReferenceSpeedColumnID, m_sReferenceDirectionColumnID,
                                             m_sReferenceTemperatureColumnID);
      return id != nullptr ? *id : std::string();
    }
    case EReferenceOption::ADJUSTMENT: {
      const auto* reference = dynamic_cast<const CLongTermAdjustment*>(FindReferenceAdjustment());
      return reference != nullptr ? reference->GetTargetColumnID(type) : std::string();
    }
    case EReferenceOption::NONE:
      return GetTargetColumnID(type);
  }
  return {};
}

CDataColumn* CLongTermAdjustment::ResolveColumn(CDataFrame* frame, const std::string& columnID,
                                                std::int32_t type) const {
  if (frame == nullptr) {
    return nullptr;
  }
  // A chosen column that exists but measures something else gives null, and the primary column
  // does not step in. Only an absent choice, or an ID the frame no longer holds, falls through to
  // the primary.
  if (CDataColumn* chosen = columnID.empty() ? nullptr : frame->FindColumnByID(columnID)) {
    return chosen->GetType() == type ? chosen : nullptr;
  }
  return frame->FindColumnByID(frame->GetSpy().GetPrimaryColumnIDOfType(type));
}

CDataColumn* CLongTermAdjustment::GetTargetColumn(std::int32_t type, std::int32_t frame) const {
  return ResolveColumn(GetDataFrame(TARGET, frame), GetTargetColumnID(type), type);
}

CDataColumn* CLongTermAdjustment::GetColumn(std::int32_t side, std::int32_t frame, std::int32_t type) const {
  return side == TARGET ? GetTargetColumn(type, frame)
                        : ResolveColumn(GetDataFrame(REFERENCE, frame), GetReferenceColumnID(type), type);
}

TriKey CLongTermAdjustment::GetColumnKey(std::int32_t side, std::int32_t type) const {
  const CDataColumn* column = GetColumn(side, OWN_FRAME, type);
  return column != nullptr ? column->GetTriKey() : TriKey("", "", "");
}

std::vector<TriKey> CLongTermAdjustment::GetColumnKeysOfType(std::int32_t side, std::int32_t type) const {
  std::vector<TriKey> keys;
  if (const CDataFrame* frame = GetDataFrame(side, OWN_FRAME)) {
    for (const CDataColumn* column : frame->GetSpy().GetColumnsOfTypeAndSubtype(
             type, ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::DISPLAY_ORDER)) {
      keys.push_back(column->GetTriKey());
    }
  }
  return keys;
}

CTimeContext CLongTermAdjustment::GetTimeContext() const {
  // Reads the target's own frame directly. Asking GetDataFrame for the comparison frame here would
  // never end, because that calls this method.
  const CDataset* target = m_pWorkbook != nullptr ? m_pWorkbook->GetDataset(m_sTargetDatasetID) : nullptr;
  if (target == nullptr || target->m_pDataFrame == nullptr) {
    return CTimeContext();
  }
  SDateTimeFields fields;
  // The fields count as in the C tm structure: days from 1, months from 0 and years from 1900, so
  // 1, 0, 0 is 1 January 1900.
  fields.tm_mday = 1;
  fields.tm_mon = 0;
  fields.tm_year = 0;
  SDateTime midnight1900 = date_time_functions::GetDateTime(fields);
  // Puts the origin at midnight in the target's zone. With an offset of +60 minutes, daily steps
  // start at 23:00 UTC of the day before.
  midnight1900.m_oiUTCOffsetMinutes = target->m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes;
  // The cast makes the product 64 bits wide: 60 minutes are 3,600,000,000 microseconds, beyond a
  // signed 32-bit integer.
  return CTimeContext(midnight1900, static_cast<std::int64_t>(m_nTimeStepOfComparisonMinutes) * kMicrosecondsPerMinute);
}

CDateRange CLongTermAdjustment::GetPeriodOnGrid(std::int32_t side) const {
  const CDataFrame* frame = GetDataFrame(side, OWN_FRAME);
  if (frame == nullptr) {
    return CDateRange();
  }
  const CDateRange period = frame->GetDateRange();
  return period.IsValid() ? CDateRange(CSmartSegment(GetTimeContext(), period).GetDateRange()) : CDateRange();
}

// Unlike the overlap and the combined range, this needs no valid adjustment: one side with a frame
// is enough. The bounding range is formed first and moved onto the grid once.
CDateRange CLongTermAdjustment::GetFullDateRange() const {
  std::vector<CDateRange> ranges;
  for (const std::int32_t side : {TARGET, REFERENCE}) {
    if (const CDataFrame* frame = GetDataFrame(side, OWN_FRAME)) {
      ranges.push_back(frame->GetDateRange());
    }
  }
  if (ranges.empty()) {
    return CDateRange();
  }
  const CDateRange bounding = CDateRange::Bounding(ranges);
  return bounding.IsValid() ? CDateRange(CSmartSegment(GetTimeContext(), bounding).GetDateRange()) : CDateRange();
}

CDateRange CLongTermAdjustment::GetOverlapDateRange() const {
  // IsValid vouches for the datasets, not for their frames, so the target's frame is checked
  // separately.
  if (!IsValid() || GetDataFrame(TARGET, OWN_FRAME) == nullptr) {
    return CDateRange();
  }
  // Both periods are put on the grid before they are cut, so the result has whole comparison
  // steps. A target of 1 January and a reference of 1 and 2 January, compared hourly, overlap on 1
  // January, 24 steps.
  CDateRange period = GetPeriodOnGrid(TARGET);
  if (GetDataFrame(REFERENCE, OWN_FRAME) != nullptr) {
    period.Intersect(GetPeriodOnGrid(REFERENCE), true);
  }
  return period;
}

CDateRange CLongTermAdjustment::GetCombinedDateRange() const {
  if (!IsValid() || GetDataFrame(TARGET, OWN_FRAME) == nullptr) {
    return CDateRange();
  }
  // Starts from the target's period, which stands alone when the reference has no frame. One day
  // of target and two days of reference from the same midnight combine to the two days.
  CDateRange period = GetPeriodOnGrid(TARGET);
  if (GetDataFrame(REFERENCE, OWN_FRAME) != nullptr) {
    period.Union(GetPeriodOnGrid(REFERENCE));
  }
  return period;
}

}  // namespace aeolyx_engine_lib
