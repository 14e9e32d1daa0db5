// Synthesis of directions and temperatures from the straight line fitted
// at each time step to the calculation columns' readings: the veer rate or
// the temperature gradient, with the lookup table where a step offers too
// little.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/editing/modifications/extrapolation/ve_settings_type.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_step_memo.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_steps.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

struct SLineKind {
  const char* m_sTaskName;
  bool m_bDirection;  // unwrapped and normalised; else a plain line
};

// A line fitted to the readings at one step: its rate per 100 m, its value
// at height 0 and its mean point (directions unwrapped about the lowest).
struct SLine {
  float m_fRate = 0.0f;
  float m_fIntercept = 0.0f;
  float m_fMeanHeight = 0.0f;
  float m_fMeanReading = 0.0f;

  // Another rate through the same mean point.
  void HoldRate(float rate) {
    m_fRate = rate;
    m_fIntercept = m_fMeanReading - rate / 100.0f * m_fMeanHeight;
  }
};

// False below two merged observations or for a failed fit. Every valid
// reading takes part, north and sub-zero temperatures included.
bool FitLine(const std::vector<CObservationAtHeight>& merged, bool direction, std::vector<float>& heights,
             std::vector<float>& readings, SLine& line) {
  heights.clear();
  readings.clear();
  const float base = merged.empty() ? 0.0f : merged.back().m_fValue;
  double heightSum = 0.0;
  double readingSum = 0.0;
  for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
    heights.push_back(it->m_fHeight);
    readings.push_back(direction ? utilities::NormalizeDirection(it->m_fValue - base + 180.0f) - 180.0f
                                 : it->m_fValue);
    heightSum += heights.back();
    readingSum += readings.back();
  }
  if (heights.size() < 2) {
    return false;
  }
  float slope = 0.0f;
  float intercept = 0.0f;
  if (!FitLineSlopeAndIntercept(heights, readings, slope, intercept)) {
    return false;
  }
  const float offset = direction ? base : 0.0f;
  line.m_fRate = 100.0f * slope;
  line.m_fIntercept = intercept + offset;
  line.m_fMeanHeight = static_cast<float>(heightSum / static_cast<double>(heights.size()));
  line.m_fMeanReading = static_cast<float>(readingSum / static_cast<double>(heights.size())) + offset;
  return true;
}

// The line of the first layer at each step, whatever the requested height;
// null when cancelled or when there is nothing to work from (status says
// which).
std::shared_ptr<const CPreparedLine> PrepareLine(const callbacks::CCallbackTransmitter& transmitter, CDataFrame& frame,
                                                 CVESettingsType& settings, const SLineKind& kind,
                                                 std::int32_t& status) {
  status = CWorkhorseVerticalExtrapolation::NOTHING_TO_WORK_FROM;
  if (settings.layers.empty()) {
    return nullptr;
  }
  const CShearParameterSource& source = settings.layers[0];
  const std::vector<CDataColumn*> calculation = frame.FindColumnsByIDs(source.columns_from_which_to_calculate);
  if (calculation.empty()) {
    return nullptr;
  }
  const CProfileColumns profileColumns(frame, calculation, nullptr);
  auto prepared = std::make_shared<CPreparedLine>();
  const CDataColumn* anchor = source.column_from_which_to_extrapolate.empty()
                                  ? nullptr
                                  : frame.FindColumnByID(source.column_from_which_to_extrapolate);
  prepared->m_pAnchor = anchor;
  prepared->m_fAnchorHeight = anchor != nullptr ? anchor->GetHeightInMetres() : -1.0f;
  prepared->m_aRuns = StepsToVisit(frame, anchor, prepared->m_nSteps);
  CStepTableLookup table(frame, settings, 0);
  status = CWorkhorseVerticalExtrapolation::CANCELLED;
  if (transmitter.IsCancelled()) {
    return nullptr;
  }
  const bool restricted = settings.shear_parameter_restriction_type == EShearParameterRestrictionType::ABSOLUTE;
  CVerticalProfile profile(frame.GetMetadata().m_fColocationThreshold);
  profile.m_Observations.m_iMeasurementType =
      ToCode(kind.m_bDirection ? EMeasurementType::WD : EMeasurementType::TMP);
  std::vector<float> fitHeights;
  std::vector<float> fitReadings;
  const std::size_t stepCount = frame.GetNumberOfTimeSteps();
  prepared->m_aSteps.resize(prepared->m_nSteps);
  const bool whole = VisitSteps(prepared->m_aRuns, [&](std::size_t k, std::size_t i) {
    if (i >= stepCount) {
      return true;
    }
    SLineStep& entry = prepared->m_aSteps[k];
    const std::vector<CObservationAtHeight>& merged = profileColumns.Gather(profile, i);
    entry.m_bHasReading = !merged.empty();
    if (entry.m_bHasReading) {
      entry.m_fLowestValue = merged.back().m_fValue;
      entry.m_fLowestHeight = merged.back().m_fHeight;
    }
    SLine line;
    if (FitLine(merged, kind.m_bDirection, fitHeights, fitReadings, line)) {
      if (restricted && line.m_fRate < settings.restriction_absolute_min) {
        line.HoldRate(settings.restriction_absolute_min);
      } else if (restricted && line.m_fRate > settings.m_fRestrictionAbsoluteMax) {
        line.HoldRate(settings.m_fRestrictionAbsoluteMax);
      }
      entry.m_bFitted = true;
      entry.m_fRate = line.m_fRate;
      entry.m_fIntercept = line.m_fIntercept;
    } else if (anchor != nullptr || entry.m_bHasReading) {
      entry.m_bTable = table.Lookup(static_cast<std::int64_t>(i), entry.m_fTableRate);
    }
    return k % kPreparedStepsPerCancelCheck != 0 || !transmitter.IsCancelled();
  });
  if (!whole) {
    return nullptr;
  }
  status = CWorkhorseVerticalExtrapolation::DONE;
  return prepared;
}

std::int32_t SynthesizeByLine(const callbacks::CCallbackTransmitter& transmitter, CStepFitMemo* memo,
                              CDataFrame& frame, float height, CVESettingsType& settings, const SLineKind& kind,
                              CDataColumn& column) {
  // A run's other heights find the steps prepared.
  std::int32_t status = CWorkhorseVerticalExtrapolation::DONE;
  const auto prepared = CStepFitMemo::FindOrPrepare<SLineStep>(
      memo, kind.m_sTaskName, [&] { return PrepareLine(transmitter, frame, settings, kind, status); });
  if (prepared == nullptr) {
    return status;
  }
  const float target = ToMetres(frame, height);
  const CDataColumn* anchor = prepared->m_pAnchor;
  const float anchorHeight = prepared->m_fAnchorHeight;
  const std::size_t stepTotal = prepared->m_nSteps;
  if (transmitter.IsCancelled()) {
    return CWorkhorseVerticalExtrapolation::CANCELLED;
  }
  callbacks::CProgressTask progress(transmitter.GetReceiver(), kind.m_sTaskName,
                                    kind.m_bDirection ? stepTotal : frame.GetNumberOfTimeSteps(), 100);
  const auto finish = [&kind](float value) { return kind.m_bDirection ? utilities::NormalizeDirection(value) : value; };
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  const bool whole = VisitSteps(prepared->m_aRuns, [&](std::size_t k, std::size_t i) {
    if (i >= values.size()) {
      return true;
    }
    const SLineStep& entry = prepared->m_aSteps[k];
    const float anchorValue = anchor != nullptr ? anchor->GetValues()[i] : 0.0f;
    float value = MissingValue;
    if (entry.m_bFitted) {
      value = finish(anchor != nullptr ? anchorValue + (target - anchorHeight) * entry.m_fRate / 100.0f
                                       : target * entry.m_fRate / 100.0f + entry.m_fIntercept);
    } else if ((anchor != nullptr || entry.m_bHasReading) && entry.m_bTable) {
      // From the anchor, else from the lowest height measured.
      const float base = anchor != nullptr ? anchorValue : entry.m_fLowestValue;
      const float baseHeight = anchor != nullptr ? anchorHeight : entry.m_fLowestHeight;
      value = finish(base + (target - baseHeight) * entry.m_fTableRate / 100.0f);
    }
    values[i] = value;
    // In blocks, as the profile's heights report.
    if (k % kPreparedStepsPerCancelCheck == 0 || k + 1 == stepTotal) {
      progress.SetProgress(k + 1);
      return !transmitter.IsCancelled();
    }
    return true;
  });
  return whole ? CWorkhorseVerticalExtrapolation::DONE : CWorkhorseVerticalExtrapolation::CANCELLED;
}

}  // namespace

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeWDByTimeStep(CDataFrame& frame, float height,
                                                                     CVESettingsType& settings,
                                                                     CDataColumn& column) const {
  return SynthesizeByLine(*this, m_pStepFits.get(), frame, height, settings, SLineKind{"SynthesizeWDByTimeStep", true}, column);
}

std::int32_t CWorkhorseVerticalExtrapolation::SynthesizeTMPByTimeStep(CDataFrame& frame, float height,
                                                                      CVESettingsType& settings,
                                                                      CDataColumn& column) const {
  return SynthesizeByLine(*this, m_pStepFits.get(), frame, height, settings, SLineKind{"SynthesizeTMPByTimeStep", false}, column);
}

}  // namespace aeolyx_engine_lib
