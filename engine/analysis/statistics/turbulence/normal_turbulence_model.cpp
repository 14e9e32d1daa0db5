/*
 * Fits turbulence intensity (TI) against wind speed, once for a single pair of lists and once for
 * each day-and-hour slot of a year. A model answers from its per-bin figures where the speed falls
 * in a bin with data, and otherwise from a straight line in 1/V. The table run filters the time
 * steps, fits the slots day by day in parallel, and then measures how far each TI departs from its
 * own slot's mean. That last pass reads the fitted models, so it has to follow the fitting loop.
 * Parallel work shares the columns and the index for reading and writes only to separate slots or
 * lists.
 */
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/time/day_hour_cells.h"
#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/hour_of_year_window.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kBinWidthMPS = 2.0f;
// Slower speeds are left out of the mean regression but still go to the bins. At 0.005 m/s the
// inverse would be 200, against 0.1 at 10 m/s, and one such point would govern the slope.
constexpr float kSlowestSpeedOfMeanCurve = 0.01f;
constexpr std::int32_t kStepsPerSlot = 100;
constexpr std::uint64_t kTableDays = 365;
constexpr std::uint64_t kProgressIntervalMs = 500;
// Steps of one piece of the residuals: enough to outweigh handing it to a
// core.
constexpr std::size_t kResidualStepsPerRange = 16384;

// NaN needs its own test: it compares unequal to every number, so the first condition alone would
// let it through.
bool HasValue(float value) { return value != MissingValue && !std::isnan(value); }

}  // namespace

CVizadivaNormalTurbulenceModel::~CVizadivaNormalTurbulenceModel() = default;

void CVizadivaNormalTurbulenceModel::Fit(const std::vector<float>& intensities, const std::vector<float>& speedsMPS) {
  if (intensities.size() != speedsMPS.size()) {
    return;
  }
  CBinSettings bins;
  bins.m_fBinWidth = COptionalFloat(kBinWidthMPS, true);
  m_BinStats.Calculate(intensities, speedsMPS, bins);

  std::vector<float> inverse;
  std::vector<float> values;
  inverse.reserve(speedsMPS.size());
  values.reserve(speedsMPS.size());
  // Every step is one point of the mean regression, with x = 1/V and y = TI. A speed of 5 m/s
  // gives x = 0.2, and the fitted slope is therefore in m/s.
  for (std::size_t i = 0; i < speedsMPS.size(); ++i) {
    if (speedsMPS[i] >= kSlowestSpeedOfMeanCurve) {
      inverse.push_back(1.0f / speedsMPS[i]);
      values.push_back(intensities[i]);
    }
  }
  // Only the lines are kept: no figure of their fit is worked out.
  float slope = 0.0f;
  float intercept = 0.0f;
  // The results land in locals first, so a failed regression leaves the members as they were.
  if (FitLineSlopeAndIntercept(inverse, values, slope, intercept)) {
    m_fMeanIntercept = intercept;
    m_fMeanSlope = slope;
  }
  // A copy is inverted because InterpolateBins still needs the stored centres as speeds. The
  // spread is regressed over bins, so each bin is one point however many steps it holds, unlike
  // the mean above.
  std::vector<float> centres = m_BinStats.m_afBinCentres;
  for (float& centre : centres) {
    if (centre > 0.0f) {
      centre = 1.0f / centre;
    }
  }
  const std::vector<float>& sds = m_BinStats.m_afStdDev;
  if (FitLineSlopeAndIntercept(centres, sds, slope, intercept)) {
    m_fSDIntercept = intercept;
    m_fSDSlope = slope;
  }
}

bool CVizadivaNormalTurbulenceModel::InterpolateBins(const std::vector<float>& figures, float speedMPS,
                                                     float& value) const {
  const CVizadivaStatisticsByBinSimple& bins = m_BinStats;
  // Written as a negated range test so that a NaN speed, for which both comparisons are false, is
  // refused too.
  if (!(speedMPS >= bins.m_fMinX && speedMPS <= bins.m_fMaxX)) {
    return false;
  }
  std::size_t lower = 0;
  std::size_t upper = 0;
  // The index of the lower edge is also the index of the bin: with edges 4, 6, 8 a speed of 6.5
  // gives lower = 1, the bin from 6 to 8. An empty bin sends the caller to its curve instead of
  // interpolating across a gap.
  if (!utilities::FindBracketingIndices(bins.m_afBinEdges, speedMPS, lower, upper) ||
      lower >= bins.m_aiCount.size() || bins.m_aiCount[lower] < 1) {
    return false;
  }
  // The centres ascend with the edges; read once per time step.
  const std::size_t n = std::min(bins.m_afBinCentres.size(), figures.size());
  value = std::max(0.0f, n == 0 ? utilities::InterpolateOnCurve(bins.m_afBinCentres, figures, speedMPS)
                                : utilities::InterpolateOnAscendingCurve(bins.m_afBinCentres.data(), figures.data(),
                                                                         n, speedMPS));
  return true;
}

float CVizadivaNormalTurbulenceModel::GetMeanTI(float speedMPS) const {
  float value = 0.0f;
  if (InterpolateBins(m_BinStats.m_afMean, speedMPS, value)) {
    return value;
  }
  // With the default coefficients 10 m/s gives 0.32 / 10 + 0.055 = 0.087. The test for a positive
  // speed keeps the division away from zero.
  return speedMPS > 0.0f ? std::max(0.0f, m_fMeanSlope / speedMPS + m_fMeanIntercept) : 0.0f;
}

float CVizadivaNormalTurbulenceModel::GetTIStandardDeviation(float speedMPS) const {
  float value = 0.0f;
  if (InterpolateBins(m_BinStats.m_afStdDev, speedMPS, value)) {
    return value;
  }
  // The limit at 0 matters when a fit yields a negative intercept: slope 0.0538 and intercept
  // -0.0018 would turn negative above roughly 30 m/s.
  return speedMPS > 0.0f ? std::max(0.0f, m_fSDSlope / speedMPS + m_fSDIntercept) : 0.0f;
}

float CVizadivaNormalTurbulenceModel::GetRepresentativeTI(float meanTI, float speedMPS, float k) const {
  // Default model at 10 m/s with k = 1: 0.087 + 1 x (0.02 + 0.02) = 0.127. The mean is used as
  // passed in, so it must belong to the same speed.
  return std::max(m_fMinimumTI, meanTI + k * GetTIStandardDeviation(speedMPS));
}

// The slots start as default models, so the table can be queried before it is generated.
CVizadivaNormalTurbulenceModelByDayAndHour::CVizadivaNormalTurbulenceModelByDayAndHour() : m_aModels(kSlots) {}

CVizadivaNormalTurbulenceModelByDayAndHour::~CVizadivaNormalTurbulenceModelByDayAndHour() = default;

bool CVizadivaNormalTurbulenceModelByDayAndHour::Generate(const CDataFrame& frame, const std::string& speedID,
                                                          const std::string& tiID) {
  return GenerateWithFilter(frame, speedID, tiID, CFilterCriteria(frame));
}

bool CVizadivaNormalTurbulenceModelByDayAndHour::GenerateWithFilter(const CDataFrame& frame,
                                                                    const std::string& speedID,
                                                                    const std::string& tiID,
                                                                    const CFilterCriteria& filter) {
  const CDataColumn* speed = frame.FindColumnByID(speedID);
  const CDataColumn* ti = frame.FindColumnByID(tiID);
  if (IsCancelled() || speed == nullptr || ti == nullptr) {
    return false;
  }
  m_fHeight = speed->GetHeightInMetres();
  // The chain is filtered on the TI column alone. A step without a speed therefore stays in it,
  // counts in the TI statistics, and is dropped later by pairAt.
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {tiID}, filter, GetReceiver());
  // The pairs are read on the grid the chain's steps lie on.
  const CDataColumn* speedOnGrid = FindColumnOnGrid(*speed, chain, GetReceiver());
  const CDataColumn* tiOnGrid = FindColumnOnGrid(*ti, chain, GetReceiver());
  if (speedOnGrid == nullptr || tiOnGrid == nullptr || tiOnGrid->GetDataFrame() == nullptr) {
    return false;
  }
  m_TIStats.Calculate(tiOnGrid->GetValues(chain, false), false);

  // The chain's steps index the columns' values from this offset.
  const std::optional<std::int64_t> first =
      date_time_functions::ConvertTimeStepIndex(*tiOnGrid->GetDataFrame(), chain, 0);
  const std::vector<float>& speeds = speedOnGrid->GetValues();
  const std::vector<float>& intensities = tiOnGrid->GetValues();
  // Without a conversion (units not set) the speeds count as given.
  SUnitConversion toMPS;
  convert_units(speed->GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND), toMPS);
  // The TI and the speed in m/s at a step of the chain; false unless both
  // have a value.
  const auto pairAt = [&](std::int64_t step, float& intensity, float& speedMPS) {
    if (!first) {
      return false;
    }
    // The sum stays signed so that a position before the first value is caught as negative before
    // the cast to an unsigned index.
    const std::int64_t i = step + *first;
    if (i < 0 || i >= static_cast<std::int64_t>(std::min(speeds.size(), intensities.size()))) {
      return false;
    }
    intensity = intensities[static_cast<std::size_t>(i)];
    const float own = speeds[static_cast<std::size_t>(i)];
    // Both values are tested before the unit conversion, since a scaled missing marker would no
    // longer equal MissingValue.
    if (!HasValue(intensity) || !HasValue(own)) {
      return false;
    }
    speedMPS = toMPS.Apply(own);
    return true;
  };

  CDayHourIndex index(chain);
  callbacks::CProgressTask progress(GetReceiver(), "NTM365x24", kTableDays, kProgressIntervalMs);
  // The first search of the index counts it; the days' searches after it
  // only read it, each day with a window of its own.
  CSegmentChain counted = chain;  // the window keeps the grid
  // Only the effect on the index is wanted here; the window it yields is not read. The call has to
  // stay ahead of the parallel loop.
  GetHourOfYearWindowChain(0, 1, kStepsPerSlot, index, counted);
  const bool completed = ForEachDayOfYear(*this, progress, 1, [&](std::int32_t day) {
    CSegmentChain window = chain;
    std::vector<float> slotIntensities;
    std::vector<float> slotSpeeds;
    for (std::int32_t hour = 0; hour < 24; ++hour) {
      GetHourOfYearWindowChain(hour, day, kStepsPerSlot, index, window);
      // The lists belong to one day's task, and clearing them keeps their capacity for the next
      // hour.
      slotIntensities.clear();
      slotSpeeds.clear();
      for (const CSegment& segment : window.GetSegments()) {
        for (std::int64_t step = segment.m_iFirst; step <= segment.m_iLast; ++step) {
          float intensity = 0.0f;
          float speedMPS = 0.0f;
          if (pairAt(step, intensity, speedMPS)) {
            slotIntensities.push_back(intensity);
            slotSpeeds.push_back(speedMPS);
          }
        }
      }
      // Days count from 1 here: day 1 hour 0 is slot 0, day 2 hour 5 is slot 29 and day 365 hour
      // 23 is slot 8759. No two days share a slot, so the tasks write without a lock.
      m_aModels[static_cast<std::size_t>((day - 1) * 24 + hour)].Fit(slotIntensities, slotSpeeds);
    }
  });
  if (!completed) {
    m_aModels.clear();
    return false;
  }

  // Ranges of the chain's steps find their residuals on every core, each
  // into a list of its own, joined in the steps' order.
  std::vector<std::int64_t> steps;
  // Flattening the segments gives the steps consecutive positions, which can be cut into ranges
  // regardless of where segments end.
  steps.reserve(static_cast<std::size_t>(chain.GetNumberOfTimeSteps()));
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t step = segment.m_iFirst; step <= segment.m_iLast; ++step) {
      steps.push_back(step);
    }
  }
  // The range size must match the one given to RunRanges below, because its range number indexes
  // this vector.
  std::vector<std::vector<float>> ranges(task_manager::CountRanges(steps.size(), kResidualStepsPerRange));
  const auto findResiduals = [&](std::size_t range, std::size_t begin, std::size_t end) {
    CDayHourCellFinder cells(chain);
    std::vector<float>& found = ranges[range];
    found.reserve(end - begin);
    for (std::size_t k = begin; k < end; ++k) {
      float intensity = 0.0f;
      float speedMPS = 0.0f;
      if (pairAt(steps[k], intensity, speedMPS)) {
        const auto slot = static_cast<std::size_t>(cells.CellOf(steps[k]));
        found.push_back(slot < m_aModels.size() ? intensity - m_aModels[slot].GetMeanTI(speedMPS) : intensity + 1.0f);
      }
    }
  };
  task_manager::RunRanges(steps.size(), kResidualStepsPerRange, findResiduals);
  std::vector<float> residuals;
  residuals.reserve(steps.size());
  // Order matters because the lag-1 autocorrelation pairs neighbours in this list. Steps without
  // both values have left no entry, so the residuals on either side of a gap become neighbours.
  for (const std::vector<float>& found : ranges) {
    residuals.insert(residuals.end(), found.begin(), found.end());
  }
  m_fResidualAutocorrelation = utilities::GetAutocorrelation(residuals, 1);
  const float spread = utilities::CalculateStandardDeviation(residuals, false);
  m_fSpreadFactor = spread > 0.0f ? spread : 1.0f;
  return true;
}

float CVizadivaNormalTurbulenceModelByDayAndHour::GetRepresentativeTI(std::uint64_t dayIndex, std::uint64_t hour,
                                                                      float speedMPS, float k) const {
  // Days count from 0 here, unlike in the fitting loop. Only the combined slot is checked, so day
  // 0 hour 24 reads day 1 hour 0.
  const std::uint64_t slot = dayIndex * 24 + hour;
  if (slot >= m_aModels.size()) {
    return -1.0f;
  }
  // The mean and the spread must come from the same slot's model, so the mean is read here and
  // passed on.
  const CVizadivaNormalTurbulenceModel& model = m_aModels[slot];
  return model.GetRepresentativeTI(model.GetMeanTI(speedMPS), speedMPS, k);
}

}  // namespace aeolyx_engine_lib
