/*
 * Turns one column and a selection of its steps into a statistics record. The valid values at the
 * selected steps are gathered into one list, which yields the count, mean, extremes, deviation and
 * median. The means of monthly means go back to the column itself, because the list no longer
 * tells in which month a value lies. A second entry point takes the selection from the frame's
 * flag criterion and hands it to the same calculation.
 */
#include "engine/statistics/column_statistics.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/foundation/numeric_helpers.h"
#include "engine/modifications/data_frame.h"
#include "engine/statistics/data_column_cache.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/filter_criterion_flag.h"
#include "engine/timeseries/measurement_types.h"
#include "engine/timeseries/missing_value.h"
#include "engine/timeseries/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// Takes the list by value because nth_element reorders it. An empty list gives 0, which only the
// count can tell from a real median of 0.
float GetMedian(std::vector<float> values) {
  if (values.empty()) {
    return 0.0f;
  }
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const float upper = values[middle];
  if (values.size() % 2 == 1) {
    return upper;
  }
  // For an even count the lower middle value is the largest of those that nth_element left before
  // the middle. With {4, 1, 3, 2} the middle index is 2, upper is 3, lower is 2 and the median
  // 2.5.
  const float lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return static_cast<float>((static_cast<double>(lower) + upper) / 2.0);
}

// January first. February's 28.24 spreads the leap day over the years.
constexpr std::array<float, 12> kMonthSizesInDays = {31.0f, 28.24f, 31.0f, 30.0f, 31.0f, 30.0f,
                                                      31.0f, 31.0f, 30.0f, 31.0f, 30.0f, 31.0f};
// A month enters the mean without factors only above this completeness. At ten-minute steps a
// 31-day month holds 4464 values, so 4 of them (0.0009) are too few and 5 (0.0011) are enough.
constexpr float kLeastCompleteness = 0.001f;
constexpr std::int64_t kMicrosecondsPerMinute = 60'000'000;

// The means of monthly means of the valid values at the selected steps, all
// years of a calendar month together: each month's mean weighted by its
// size in days and, with fractional factors, by its completeness (values
// over the steps the month can hold), else by 1 when it holds any. Months
// are read on the frame's calendar; an orphan column keeps 0.
void SetMeansOfMonthlyMeans(const CDataColumn& column, const CSegmentChain& selection, CStatsDataColumn& stats) {
  const CDataFrame* frame = column.m_pDataFrame;
  // Rounds to the nearest whole minute. A step under 30 seconds becomes 0 and is turned away
  // below, which also protects the division that follows.
  const std::int64_t minutesPerStep = (column.GetTimeStep() + kMicrosecondsPerMinute / 2) / kMicrosecondsPerMinute;
  if (frame == nullptr || minutesPerStep <= 0 || selection.IsEmpty()) {
    return;
  }
  const float stepsPerDay = 1440.0f / static_cast<float>(minutesPerStep);
  const std::int64_t steps = column.GetNumberOfTimeSteps();
  double withFactors = 0.0;
  double withFactorsWeight = 0.0;
  double withoutFactors = 0.0;
  double withoutFactorsWeight = 0.0;
  for (std::int32_t month = 1; month <= 12; ++month) {
    CSegmentChain chain = frame->GetMonthOfYearSegmentChain(month, frame->GetReferenceDate());
    // Leaves only the selected steps of this calendar month.
    chain.And(selection);
    double sum = 0.0;
    std::uint64_t count = 0;
    for (const CSegment& segment : chain.GetSegments()) {
      const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst, 0);
      const std::int64_t last = std::min<std::int64_t>(segment.m_iLast, steps - 1);
      for (std::int64_t i = first; i <= last; ++i) {
        const float value = column.m_afValues[static_cast<std::size_t>(i)];
        if (value != MissingValue) {
          sum += value;
          ++count;
        }
      }
    }
    if (count == 0) {
      continue;
    }
    const double size = kMonthSizesInDays[static_cast<std::size_t>(month - 1)];
    const double mean = sum / static_cast<double>(count);
    // All years of a month are counted together, so the ratio can pass 1: two full Januaries at
    // ten-minute steps give 8928 / 4464 = 2, capped to 1.
    const float completeness = std::min(1.0f, static_cast<float>(count) / (static_cast<float>(size) * stepsPerDay));
    withFactors += mean * completeness * size;
    withFactorsWeight += completeness * size;
    if (completeness > kLeastCompleteness) {
      withoutFactors += mean * size;
      withoutFactorsWeight += size;
    }
  }
  // With a full January of mean 6 and a half-filled April of mean 8, the factors give (6 * 31 + 8
  // * 15) / (31 + 15) = 6.65, and without them the result is (6 * 31 + 8 * 30) / (31 + 30) = 6.98.
  stats.m_fMoMMWithCFs = withFactorsWeight > 0.0 ? static_cast<float>(withFactors / withFactorsWeight) : 0.0f;
  stats.m_fMoMMSansCFs = withoutFactorsWeight > 0.0 ? static_cast<float>(withoutFactors / withoutFactorsWeight) : 0.0f;
}

}  // namespace

CStatsDataColumn CalculateColumnStatistics(const CDataColumn& column, const CSegmentChain& selection) {
  CStatsDataColumn stats;
  stats.Reset();
  stats.m_iUnits = column.m_units.m_iUnits;
  stats.m_sUnits = column.m_units.m_sUnits;
  stats.m_iTotalUnits = column.m_units.m_iUnits;
  stats.m_sTotalUnits = column.m_units.m_sUnits;

  const std::int64_t steps = column.GetNumberOfTimeSteps();
  std::vector<float> values;
  std::uint64_t selected = 0;
  for (const CSegment& segment : selection.GetSegments()) {
    // Segments include their last step. Clamping to 0 and steps - 1 keeps a chain that reaches
    // beyond the column from indexing outside its values.
    const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst, 0);
    const std::int64_t last = std::min<std::int64_t>(segment.m_iLast, steps - 1);
    for (std::int64_t i = first; i <= last; ++i) {
      ++selected;
      const float value = column.m_afValues[static_cast<std::size_t>(i)];
      if (value != MissingValue) {
        values.push_back(value);
      }
    }
  }
  // Counts the selected steps with a missing value too, so it is at least as large as m_nCount.
  stats.m_nPossibleTimeSteps = selected;
  stats.m_nCount = values.size();
  utilities::GetMeanMinMax(values, stats.m_fMean, stats.m_fMin, stats.m_fMax);
  stats.m_fSD = utilities::CalculateStandardDeviation(values, column.m_iType == static_cast<std::int32_t>(EMeasurementType::WD));
  // The list is moved away here, so everything else that reads it has to come before.
  stats.m_fMedian = GetMedian(std::move(values));
  SetMeansOfMonthlyMeans(column, selection, stats);
  return stats;
}

CStatsDataColumn CalculateColumnStatisticsUnderDefaultFilter(const CDataColumn& column, const CDataFrame& frame) {
  const CFilterCriterionFlag flags(frame);
  if (!flags.m_bApply) {
    // Without an applied flag criterion the selection is one segment over the whole column.
    return CalculateColumnStatistics(column, CSegmentChain(column, CSegment(0, column.GetNumberOfTimeSteps() - 1)));
  }
  // Holding the shared pointer keeps the chain alive for the whole calculation, whatever happens
  // to the cache.
  const std::shared_ptr<const CSegmentChain> selection = column.m_spy.GetCache().GetFlagSelectionChain(flags);
  return CalculateColumnStatistics(column, *selection);
}

}  // namespace aeolyx_engine_lib
