// Running the special adjustments on a frame: the part of
// CModSettingsSpecialAdjustments that changes data, through a frame changer.
#include "engine/model/modifications/special_adjustments_settings.h"

#include <algorithm>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The speed column's partner for the kind, or null when the section is to
// be skipped.
const CDataColumn* FindPartner(const CDataFrame& frame, const CDataColumn& speed, std::int32_t kind) {
  // The measured intensity wins over the calculated one. For the other kind the way leads over the
  // direction column that belongs to the speed to that column's SD column; a null at either stage
  // makes the caller skip the section.
  if (kind == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI) {
    if (const CDataColumn* ti = speed.GetLinkedColumn(LINK_TO_TI)) {
      return ti;
    }
    return speed.GetLinkedColumn(LINK_TO_CALCULATED_TI);
  }
  const CDataColumn* direction = CDataFrameQuery(&frame).FindDirectionColumnForColumn(speed.GetID());
  return direction != nullptr ? direction->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD)) : nullptr;
}

}  // namespace

// Wraps the change in a record of the columns before and after it. The return value comes from
// that record, not directly from ApplyToDataFrame.
bool CModSettingsSpecialAdjustments::Apply(CDataFrame& frame, CModResultsBeforeAndAfter& results,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  std::vector<std::string> columnIDs;
  for (const CColumnSection& section : m_aSections) {
    // Several sections may name the same speed, for instance with different date ranges, but its
    // values are to be recorded once.
    if (std::find(columnIDs.begin(), columnIDs.end(), section.m_idColumn) == columnIDs.end()) {
      columnIDs.push_back(section.m_idColumn);
    }
  }
  // This has to come first, because ApplyToDataFrame overwrites the values in place.
  results.RecordBefore(frame, columnIDs);
  if (!ApplyToDataFrame(frame, receiver)) {
    // Nothing changed, so the values recorded beforehand are dropped again.
    results.Clear();
  }
  if (results.HasEffect()) {
    results.RecordAfter(frame);
  }
  return results.HasEffect();
}

// Returns true when at least one value differs afterwards. Sections are worked through in order,
// and one that does not fit is skipped without stopping the others.
bool CModSettingsSpecialAdjustments::ApplyToDataFrame(
    CDataFrame& frame, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  // Settings made for another dataset, or with an unknown kind, are turned down before anything in
  // the frame is touched. FindPartner relies on this, as it treats each kind other than NRG40
  // alike.
  if (m_idDataset != frame.GetDatasetID() ||
      (m_iAdjustmentKind != ADJUSTMENT_NRG40_TI && m_iAdjustmentKind != ADJUSTMENT_RM_YOUNG_SD)) {
    return false;
  }
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  callbacks::CProgressTask progress(
      receiver,
      m_iAdjustmentKind == ADJUSTMENT_NRG40_TI ? "PerformSpecialAdjustmentsNRG40" : "PerformSpecialAdjustmentsRMYoung",
      m_aSections.size(), callbacks::kDefaultProgressIntervalMs);
  bool changed = false;
  std::vector<const CDataColumn*> adjustedSpeeds;
  for (const CColumnSection& section : m_aSections) {
    // Counted before the checks below, so that skipped sections count too and the task reaches its
    // total.
    progress.Step();
    CDataColumn* speed = frame.FindColumnByID(section.m_idColumn);
    if (speed == nullptr || speed->GetMeasurementType() != EMeasurementType::HWS ||
        speed->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
      continue;
    }
    const CDataColumn* partner = FindPartner(frame, *speed, m_iAdjustmentKind);
    // A column linked to itself is no partner, since each speed would then be adjusted by its own
    // value.
    if (partner == nullptr || partner == speed) {
      continue;
    }
    CFilterCriteria filter(frame);
    filter.GetTimeCriterionForChange().RestrictToDateRange(section.m_dateRange);
    // Both columns are read at the same steps, each step by its index, so
    // that a speed is never divided by the partner's reading of another time.
    const CSegmentChain steps = GetFilteredSegmentChain(frame, {speed->GetID(), partner->GetID()}, filter);
    // Inside the loop this name hides the frame changer, which is needed again after the loop.
    CDataColumnChangerForSettingDataPoints changer(*speed);
    std::vector<float>& values = changer.GetValues();
    for (const CSegment& segment : steps.GetSegments()) {
      // Both ends of a segment are inclusive, hence the <=.
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const auto index = static_cast<std::size_t>(i);
        float& value = values[index];
        const float partnerValue = partner->GetValues()[index];
        // The missing-value marker is an ordinary number, so without this check it would go into
        // the formula and come out as a plausible-looking speed.
        if (value == MissingValue || partnerValue == MissingValue) {
          continue;
        }
        const float adjusted = m_iAdjustmentKind == ADJUSTMENT_NRG40_TI
                                   ? AdjustSpeedForTurbulenceIntensity(value, partnerValue)
                                   : AdjustSpeedForDirectionSpread(value, partnerValue);
        // Compared before the value is overwritten. Only speeds that really changed are collected,
        // each once, even when several sections name the same column.
        if (adjusted != value && std::ranges::find(adjustedSpeeds, speed) == adjustedSpeeds.end()) {
          adjustedSpeeds.push_back(speed);
        }
        changed = changed || adjusted != value;
        value = adjusted;
      }
    }
    // The values were written straight into the vector, so what the column has cached from the old
    // ones is dropped.
    speed->ClearCache(1);
  }
  // The turbulence intensities and power densities of the speeds follow.
  changer.FollowValueChanges(adjustedSpeeds);
  return changed;
}

}  // namespace aeolyx_engine_lib
