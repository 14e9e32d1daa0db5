/*
 * Computes a column's statistics over a selection of time steps. One pass over the selected
 * segments gathers the present values and, where the record has a calendar, sums and counts per
 * month; the mean, extremes, deviation, median and monthly means are then derived from these. The
 * second entry point first works out the selection from the frame's default flag filter and hands
 * it to the first.
 */
#include "engine/analysis/statistics/column_statistics.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/foundation/integer_arithmetic.h"
#include "engine/foundation/months.h"
#include "engine/foundation/numeric_helpers.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_column_cache.h"
#include "engine/model/data_column.h"
#include "engine/model/filter_criterion_flag.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// Takes its own copy because nth_element reorders the values. No values give 0.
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
  // After nth_element everything before the middle is no larger than the middle value, so the
  // largest there is the other central value. For 4, 1, 3, 2 the middle index is 2, upper is 3,
  // lower is 2 and the median 2.5.
  const float lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return static_cast<float>((static_cast<double>(lower) + upper) / 2.0);
}

// The calendar month (0..11) of each step's start on the wall clock of the
// record, for ascending step indices: the calendar is read once per month.
class CMonthOfStep {
 public:
  CMonthOfStep(std::int64_t startTicks, std::int64_t stepTicks) : m_iStartTicks(startTicks), m_iStepTicks(stepTicks) {}

  std::size_t Get(std::int64_t index) {
    // The initial range [0, 0) is empty, so the first call reads the calendar. An index outside
    // the current month also works, at the cost of another read.
    if (index < m_iFirst || index >= m_iEnd) {
      const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(m_iStartTicks + index * m_iStepTicks);
      const std::int32_t year = fields.tm_year + 1900;
      const std::int32_t month = fields.tm_mon + 1;
      m_nMonth = static_cast<std::size_t>(fields.tm_mon);
      // For a record starting on 15 January with ten-minute steps, the month begins at step -2016
      // (14 days of 144) and ends before step 2448 (17 days).
      m_iFirst = FirstStepFrom(date_time_functions::DaysFromCivil(year, month, 1));
      m_iEnd = FirstStepFrom(month == 12 ? date_time_functions::DaysFromCivil(year + 1, 1, 1)
                                         : date_time_functions::DaysFromCivil(year, month + 1, 1));
    }
    return m_nMonth;
  }

 private:
  std::int64_t FirstStepFrom(std::int64_t days) const {
    // Rounds up, since a step belongs to the month in which it starts: one that begins before
    // midnight and runs past it stays in the old month.
    return utilities::CeilDivide(days * kTicksPerDay - m_iStartTicks, m_iStepTicks);
  }

  std::int64_t m_iStartTicks;
  std::int64_t m_iStepTicks;
  std::int64_t m_iFirst = 0;  // the steps of the current month: [first, end)
  std::int64_t m_iEnd = 0;
  std::size_t m_nMonth = 0;
};

// The means of monthly means: each calendar month's mean (all years
// together), weighted by the month's mean length and its completeness
// against the steps of an average month, fractional or as 0 or 1.
void SetMeansOfMonthlyMeans(const std::array<double, 12>& sums, const std::array<std::uint64_t, 12>& counts,
                            std::int64_t stepMicroseconds, CStatsDataColumn& stats) {
  // Steps per day as 1,440 over the step in whole minutes; a step below
  // half a minute counts its exact steps.
  const std::int64_t minutes = (stepMicroseconds + 30'000'000) / 60'000'000;
  // Ten-minute steps give 144 a day; one-second steps round to 0 minutes and take the second
  // branch, giving 86,400.
  const double stepsPerDay =
      minutes > 0 ? 1440.0 / static_cast<double>(minutes) : 86'400'000'000.0 / static_cast<double>(stepMicroseconds);
  date_time_functions::MonthlyValues means{};
  for (std::size_t m = 0; m < 12; ++m) {
    // A month without values gets mean 0 to avoid dividing by zero; its zero count goes into the
    // completeness below.
    means[m] = counts[m] > 0 ? static_cast<float>(sums[m] / static_cast<double>(counts[m])) : 0.0f;
  }
  const date_time_functions::MonthlyValues completeness =
      date_time_functions::GetMonthlyRecoveryRates(counts, stepsPerDay);
  stats.m_fMoMMWithCFs = date_time_functions::GetAnnualMeanFromMonths(means, completeness, true);
  stats.m_fMoMMSansCFs = date_time_functions::GetAnnualMeanFromMonths(means, completeness, false);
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
  // Months need the record's calendar, which an orphan column lacks.
  const CTimeContext grid = column.GetTimeContext();
  // The step must be positive because both the month lookup and the steps per day divide by it.
  const bool byMonth = column.m_pDataFrame != nullptr && grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0;
  // The factor 10 turns microseconds into ticks of 100 nanoseconds. Without a calendar the object
  // is built but not asked.
  CMonthOfStep monthOfStep(grid.GetReferenceDate().GetTicks(), grid.GetTimeStep() * 10);
  std::array<double, 12> monthlySums{};
  std::array<std::uint64_t, 12> monthlyCounts{};
  std::vector<float> values;
  std::uint64_t selected = 0;
  for (const CSegment& segment : selection.GetSegments()) {
    const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst, 0);
    // The last index is inclusive. Clamping both ends keeps a segment that reaches beyond the
    // record from reading outside the values.
    const std::int64_t last = std::min<std::int64_t>(segment.m_iLast, steps - 1);
    for (std::int64_t i = first; i <= last; ++i) {
      // Counted before the check for missing values: possible steps include the gaps, while
      // m_nCount covers the values present.
      ++selected;
      const float value = column.m_afValues[static_cast<std::size_t>(i)];
      if (value != MissingValue) {
        values.push_back(value);
        if (byMonth) {
          const std::size_t month = monthOfStep.Get(i);
          monthlySums[month] += value;
          ++monthlyCounts[month];
        }
      }
    }
  }
  if (byMonth) {
    SetMeansOfMonthlyMeans(monthlySums, monthlyCounts, grid.GetTimeStep(), stats);
  }
  stats.m_nPossibleTimeSteps = selected;
  stats.m_nCount = values.size();
  utilities::GetMeanMinMax(values, stats.m_fMean, stats.m_fMin, stats.m_fMax);
  stats.m_fSD = utilities::CalculateStandardDeviation(values, column.m_iType == static_cast<std::int32_t>(EMeasurementType::WD));
  // The median comes last because it takes the vector over; the count, mean and deviation above
  // still need it filled.
  stats.m_fMedian = GetMedian(std::move(values));
  return stats;
}

CStatsDataColumn CalculateColumnStatisticsUnderDefaultFilter(const CDataColumn& column, const CDataFrame& frame) {
  const CFilterCriterionFlag flags(frame);
  if (!flags.m_bApply) {
    // With the flag filter off, the selection is the whole record as one segment.
    return CalculateColumnStatistics(column, CSegmentChain(column, CSegment(0, column.GetNumberOfTimeSteps() - 1)));
  }
  // Holding the shared pointer keeps the cached chain alive while it is being read.
  const std::shared_ptr<const CSegmentChain> selection = column.GetCache().GetFlagSelectionChain(flags);
  return CalculateColumnStatistics(column, *selection);
}

}  // namespace aeolyx_engine_lib
