/*
 * Keeps the settings for wind speed corrections and also carries them out on a data frame. Apply
 * records statistics of the affected columns, lets ApplyToDataFrame overwrite the speeds, and
 * records again if there was an effect. ApplyToDataFrame takes the sections in order, finds a
 * partner column for each through FindPartner, and passes each pair of readings to one of the two
 * formulas. Values are changed in place, so a later section sees what an earlier one wrote. The
 * rest copies, compares, describes and stores the settings.
 */
#include "engine/model/special_adjustments_settings.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cmath>
#include <typeinfo>

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/archive_text.h"
#include "engine/foundation/progress_task.h"
#include "engine/editing/modifications/mod_results_before_and_after.h"
#include "engine/model/data_frame.h"
#include "engine/vocabulary/modification_kinds.h"
#include "engine/model/data_column.h"
#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/time_grid.h"
#include "engine/editing/changers/data_frame_changer.h"
#include "engine/analysis/filters/filtered_segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSettingsSchema = 10;
constexpr std::uint16_t kSectionSchema = 10;
constexpr std::int32_t kHorizontalSpeed = 3;
constexpr std::int32_t kMean = 1;
constexpr std::int32_t kSD = 2;
constexpr float kMaximumDirectionSD = 30.0f;
constexpr std::uint64_t kProgressIntervalMs = 100;
// A section: its schema, two texts (64-bit lengths) and a date range.
constexpr std::uint64_t kMinimumSectionBytes = 2 + 8 + 8;

// The speed column's partner for the kind, or null when the section is to
// be skipped.
const CDataColumn* FindPartner(const CDataFrame& frame, const CDataColumn& speed, std::int32_t kind) {
  if (kind == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI) {
    if (const CDataColumn* ti = speed.GetLinkedColumn(LINK_TO_TI)) {
      return ti;
    }
    return speed.GetLinkedColumn(LINK_TO_CALCULATED_TI);
  }
  const CDataColumn* direction = frame.m_spy.FindDirectionColumnForColumn(speed.m_idColumn);
  return direction != nullptr ? direction->FindLinkedColumnWithSubtype(kSD) : nullptr;
}

}  // namespace

float AdjustSpeedForTurbulenceIntensity(float speed, float turbulenceIntensity) {
  // An intensity of 0.2 gives a divisor of 0.019 + 0.992 = 1.011, so a speed of 10 drops to about
  // 9.891; at 0 the divisor is 0.992 and the speed rises to about 10.081.
  return speed / (0.095f * turbulenceIntensity + 0.992f);
}

float AdjustSpeedForDirectionSpread(float speed, float directionSD) {
  const double pi = 4.0 * std::atan(1.0);
  const float sigma = std::clamp(directionSD, 0.0f, kMaximumDirectionSD);
  // The angle is turned into radians and the quotient formed in double precision, then narrowed
  // once at the end. A spread of 20 degrees has a cosine of about 0.940, which turns 10 into about
  // 10.642.
  return static_cast<float>(speed / std::cos(sigma * pi / 180.0));
}

CModSettingsSpecialAdjustments::CColumnSection::CColumnSection(const std::string& columnID, const CDateRange& range)
    : m_idColumn(columnID), m_dateRange(range) {}

CModSettingsSpecialAdjustments::CColumnSection::~CColumnSection() = default;

// The note takes part although it does not influence the correction, so two sections with the same
// effect can still be unequal.
bool CModSettingsSpecialAdjustments::CColumnSection::operator==(const CColumnSection& other) const {
  return m_idColumn == other.m_idColumn && m_sNote == other.m_sNote && m_dateRange == other.m_dateRange;
}

std::string CModSettingsSpecialAdjustments::CColumnSection::GetDescription(const CDataFrame& frame) const {
  const CDataColumn* column = frame.FindColumnByID(m_idColumn);
  std::string text = column != nullptr ? column->GetLabel(false) : std::string();
  if (!(m_dateRange == frame.GetDateRange())) {
    text += ", " + date_time_functions::GetTimeSpanText(m_dateRange, true, false, false);
  }
  return text;
}

void CModSettingsSpecialAdjustments::CColumnSection::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSectionSchema, m_idColumn, m_sNote);
  m_dateRange.save(ar);
}

void CModSettingsSpecialAdjustments::CColumnSection::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSectionSchema, "CModSettingsSpecialAdjustments::CColumnSection");
  utilities::LoadArchiveText(ar, m_idColumn);
  utilities::LoadArchiveText(ar, m_sNote);
  m_dateRange.load(ar);
}

CModSettingsSpecialAdjustments::CModSettingsSpecialAdjustments() : IModSettings(MOD_KIND_SPECIAL_ADJUSTMENTS) {}

CModSettingsSpecialAdjustments::CModSettingsSpecialAdjustments(const CModSettingsSpecialAdjustments& other)
    : IModSettings(MOD_KIND_SPECIAL_ADJUSTMENTS) {
  *this = other;
}

// Both the copy constructor and Clone depend on this list of members; one left out here would keep
// its default in every copy.
CModSettingsSpecialAdjustments& CModSettingsSpecialAdjustments::operator=(const CModSettingsSpecialAdjustments& other) {
  IModSettings::operator=(other);
  m_abDatabaseSwitches = other.m_abDatabaseSwitches;
  m_iAdjustmentKind = other.m_iAdjustmentKind;
  m_aSections = other.m_aSections;
  m_bReserved = other.m_bReserved;
  m_sReserved = other.m_sReserved;
  return *this;
}

void CModSettingsSpecialAdjustments::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSettingsSchema);
  SaveCommon(ar);
  // The count is widened to 64 bits so that the stored size does not depend on the platform's size
  // type.
  ar(m_iAdjustmentKind, static_cast<std::uint64_t>(m_aSections.size()));
  for (const CColumnSection& section : m_aSections) {
    section.save(ar);
  }
  ar(static_cast<std::uint8_t>(m_bReserved ? 1 : 0), m_sReserved);
}

void CModSettingsSpecialAdjustments::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSettingsSchema, "CModSettingsSpecialAdjustments");
  serialize(ar);
  m_iAdjustmentKind = utilities::LoadInt32(ar);
  // The list must have its final length before the loop, as each section then reads its own part
  // of the record in place.
  m_aSections.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumSectionBytes)));
  for (CColumnSection& section : m_aSections) {
    section.load(ar);
  }
  utilities::LoadBool(ar, m_bReserved);
  utilities::LoadArchiveText(ar, m_sReserved);
}

std::unique_ptr<IModSettings> CModSettingsSpecialAdjustments::Clone() const {
  return std::make_unique<CModSettingsSpecialAdjustments>(*this);
}

bool CModSettingsSpecialAdjustments::IsEqualTo(const IModSettings& other) const {
  // Comparing the dynamic types first guards the static cast below; the qualified call limits the
  // second test to the common part.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsSpecialAdjustments&>(other);
  return m_iAdjustmentKind == settings.m_iAdjustmentKind && m_aSections == settings.m_aSections &&
         m_bReserved == settings.m_bReserved && m_sReserved == settings.m_sReserved;
}

std::string CModSettingsSpecialAdjustments::GetAdjustmentKindName(std::int32_t kind) {
  switch (kind) {
    case ADJUSTMENT_NRG40_TI:
      return "NRG #40 TI Adjustment";
    case ADJUSTMENT_RM_YOUNG_SD:
      return "RM Young SD Adjustment";
    default:
      return {};
  }
}

std::string CModSettingsSpecialAdjustments::GetStatusText() const {
  switch (m_iAdjustmentKind) {
    case ADJUSTMENT_NRG40_TI:
      return "Performing NRG40 TI adjustment...";
    case ADJUSTMENT_RM_YOUNG_SD:
      return "Performing RM Young adjustment...";
    default:
      return {};
  }
}

bool CModSettingsSpecialAdjustments::Apply(CDataFrame& frame, CModResultsBeforeAndAfter& results,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  std::vector<std::string> columnIDs;
  for (const CColumnSection& section : m_aSections) {
    // Several sections may name the same column for different periods. Each column is listed once,
    // in the order of its first section.
    if (std::find(columnIDs.begin(), columnIDs.end(), section.m_idColumn) == columnIDs.end()) {
      columnIDs.push_back(section.m_idColumn);
    }
  }
  // This has to come before the adjustment, which overwrites the speeds and keeps no copy of the
  // old ones.
  results.RecordBefore(frame, columnIDs);
  if (!ApplyToDataFrame(frame, receiver)) {
    results.Clear();
  }
  if (results.HasEffect()) {
    results.RecordAfter(frame);
  }
  return results.HasEffect();
}

bool CModSettingsSpecialAdjustments::ApplyToDataFrame(
    CDataFrame& frame, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  // Rejecting unknown kinds here matters because the code below tests only for the NRG #40 kind
  // and treats everything else as RM Young. The test also precedes the changer and the progress
  // task, so a rejected call creates neither.
  if (m_idDataset != frame.GetDatasetID() ||
      (m_iAdjustmentKind != ADJUSTMENT_NRG40_TI && m_iAdjustmentKind != ADJUSTMENT_RM_YOUNG_SD)) {
    return false;
  }
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  callbacks::CProgressTask progress(receiver,
                                    m_iAdjustmentKind == ADJUSTMENT_NRG40_TI ? "PerformSpecialAdjustmentsNRG40"
                                                                             : "PerformSpecialAdjustmentsRMYoung",
                                    m_aSections.size(), kProgressIntervalMs);
  bool changed = false;
  for (const CColumnSection& section : m_aSections) {
    // The step is counted before the checks that may skip the section, so the number of steps
    // matches the total given to the task.
    progress.Step();
    CDataColumn* speed = frame.FindColumnByID(section.m_idColumn);
    // Only mean horizontal wind speeds are corrected. A column that was removed or has another
    // type or subtype is passed over, and the remaining sections still run.
    if (speed == nullptr || speed->m_iType != kHorizontalSpeed || speed->m_iSubtype != kMean) {
      continue;
    }
    const CDataColumn* partner = FindPartner(frame, *speed, m_iAdjustmentKind);
    if (partner == nullptr || partner == speed) {
      continue;
    }
    CFilterCriteria filter(frame);
    // The filter is made anew for each section, so the date range of one section does not narrow
    // the next.
    filter.GetTimeCriterionForChange().RestrictToDateRange(section.m_dateRange);
    // Both columns are read at the same steps, each step by its index, so
    // that a speed is never divided by the partner's reading of another time.
    const CSegmentChain steps = GetFilteredSegmentChain(frame, {speed->m_idColumn, partner->m_idColumn}, filter);
    for (const CSegment& segment : steps.GetSegments()) {
      // The last index of a segment belongs to it, hence the inclusive comparison; a segment with
      // equal first and last index holds one step.
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A reference into the column, so the assignment at the end of the loop body changes the
        // frame itself. If two sections of one column cover the same step, it is corrected twice:
        // with a spread of 30, a speed of 10 becomes about 11.547 and then about 13.333.
        float& value = speed->m_afValues[index];
        const float partnerValue = partner->m_afValues[index];
        // The missing marker is an ordinary number to the formulas, so without this test it would
        // be scaled into a false reading.
        if (value == MissingValue || partnerValue == MissingValue) {
          continue;
        }
        const float adjusted = m_iAdjustmentKind == ADJUSTMENT_NRG40_TI
                                   ? AdjustSpeedForTurbulenceIntensity(value, partnerValue)
                                   : AdjustSpeedForDirectionSpread(value, partnerValue);
        // Must be evaluated before the assignment, while the old value is still there. A speed of
        // 0 stays 0 under both formulas and does not count as a change.
        changed = changed || adjusted != value;
        value = adjusted;
      }
    }
    // Comes after the section's last write, so nothing cached from the old speeds is left for
    // later readers.
    speed->ClearCache(1);
  }
  return changed;
}

}  // namespace aeolyx_engine_lib
