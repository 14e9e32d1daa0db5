/*
 * Rewrites wind speed values in place, dividing each by a correction term worked out from a second
 * column at the same step. ApplySpecialAdjustments records the columns, lets AdjustDataFrame do
 * the work and then records them again. AdjustDataFrame walks the sections, asks FindPartner for
 * the second column and passes each pair of readings to one of the two formula functions, which
 * hold no state. The adjustment kind chooses both the partner and the formula, so the two choices
 * must stay in step.
 */
#include "engine/editing/modifications/special_adjustments.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/filters/filtered_segment_chain.h"
#include "engine/editing/changers/data_frame_changer.h"
#include "engine/editing/modifications/mod_results_before_and_after.h"
#include "engine/foundation/progress_task.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kHorizontalSpeed = 3;
constexpr std::int32_t kMean = 1;
constexpr std::int32_t kSD = 2;
constexpr float kMaximumDirectionSD = 30.0f;
constexpr std::uint64_t kProgressIntervalMs = 100;

// The speed column's partner for the kind, or null when the section is to
// be skipped.
const CDataColumn* FindPartner(const CDataFrame& frame, const CDataColumn& speed, std::int32_t kind) {
  if (kind == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI) {
    // The linked turbulence intensity wins; the calculated one is a fallback, and its link may be
    // null too, which makes the caller skip the section.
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
  // The divisor passes 1 at an intensity of about 0.084: lower intensities raise the speed, higher
  // ones reduce it. With 0.1 it is 1.0015, so 10 becomes about 9.985.
  return speed / (0.095f * turbulenceIntensity + 0.992f);
}

float AdjustSpeedForDirectionSpread(float speed, float directionSD) {
  const double pi = 4.0 * std::atan(1.0);
  // The limit keeps the cosine at or above about 0.866, well away from zero. A deviation of 60
  // counts as 30, so 10 becomes about 11.55 and no speed grows by more than that ratio.
  const float sigma = std::clamp(directionSD, 0.0f, kMaximumDirectionSD);
  return static_cast<float>(speed / std::cos(sigma * pi / 180.0));
}

bool AdjustDataFrame(const CModSettingsSpecialAdjustments& settings, CDataFrame& frame,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (settings.m_idDataset != frame.GetDatasetID() ||
      (settings.m_iAdjustmentKind != CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI &&
       settings.m_iAdjustmentKind != CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD)) {
    return false;
  }
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  callbacks::CProgressTask progress(receiver,
                                    settings.m_iAdjustmentKind == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI
                                        ? "PerformSpecialAdjustmentsNRG40"
                                        : "PerformSpecialAdjustmentsRMYoung",
                                    settings.m_aSections.size(), kProgressIntervalMs);
  bool changed = false;
  for (const CModSettingsSpecialAdjustments::CColumnSection& section : settings.m_aSections) {
    // Counted before the skips below, so that the steps add up to the section count given to the
    // task.
    progress.Step();
    CDataColumn* speed = frame.FindColumnByID(section.m_idColumn);
    if (speed == nullptr || speed->m_iType != kHorizontalSpeed || speed->m_iSubtype != kMean) {
      continue;
    }
    const CDataColumn* partner = FindPartner(frame, *speed, settings.m_iAdjustmentKind);
    if (partner == nullptr || partner == speed) {
      continue;
    }
    CFilterCriteria filter(frame);
    filter.GetTimeCriterionForChange().RestrictToDateRange(section.m_dateRange);
    // Both columns are read at the same steps, each step by its index, so
    // that a speed is never divided by the partner's reading of another time.
    const CSegmentChain steps = GetFilteredSegmentChain(frame, {speed->m_idColumn, partner->m_idColumn}, filter);
    for (const CSegment& segment : steps.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A reference into the column: a later section that covers the same step starts from the
        // value already adjusted here.
        float& value = speed->m_afValues[index];
        const float partnerValue = partner->m_afValues[index];
        // Tested before the arithmetic, which would turn the missing marker into an ordinary
        // number.
        if (value == MissingValue || partnerValue == MissingValue) {
          continue;
        }
        const float adjusted = settings.m_iAdjustmentKind == CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI
                                   ? AdjustSpeedForTurbulenceIntensity(value, partnerValue)
                                   : AdjustSpeedForDirectionSpread(value, partnerValue);
        // A speed of 0, or a direction deviation of 0, gives back the same value and does not
        // count as a change.
        changed = changed || adjusted != value;
        value = adjusted;
      }
    }
    speed->ClearCache(1);
  }
  return changed;
}

bool ApplySpecialAdjustments(const CModSettingsSpecialAdjustments& settings, CDataFrame& frame,
                             CModResultsBeforeAndAfter& results,
                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::vector<std::string> columnIDs;
  for (const CModSettingsSpecialAdjustments::CColumnSection& section : settings.m_aSections) {
    // A column with several sections is listed once, at its first appearance.
    if (std::find(columnIDs.begin(), columnIDs.end(), section.m_idColumn) == columnIDs.end()) {
      columnIDs.push_back(section.m_idColumn);
    }
  }
  // Must come before the adjustment, which overwrites the values.
  results.RecordBefore(frame, columnIDs);
  if (!AdjustDataFrame(settings, frame, receiver)) {
    results.Clear();
  }
  if (results.HasEffect()) {
    results.RecordAfter(frame);
  }
  return results.HasEffect();
}

}  // namespace aeolyx_engine_lib
