/*
 * Reduces values to twelve monthly sums and counts, turns these into means, and weights the means
 * into one annual figure. Directions take the same path as vector sums and become an angle only at
 * the end. The list and chain forms just build the sums and hand them to the shared calculation.
 * The chain form finds its months through CMonthOfTimeStep, which remembers the current month's
 * step range and looks further only when an index leaves it.
 */
#include "engine/vocabulary/statistics/mean_of_monthly_means.h"

#include <algorithm>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

double GetStepsPerDay(std::int64_t timeStepMicroseconds) {
  if (timeStepMicroseconds <= 0) {
    return 0.0;
  }
  // A 10-minute step, 600,000,000 microseconds, gives 144.
  return static_cast<double>(kMicrosecondsPerDay) / static_cast<double>(timeStepMicroseconds);
}

std::array<SMeanWindVector, 12> GetMonthlyMeanVectors(const SMonthlyVectorSums& sums) {
  std::array<SMeanWindVector, 12> means{};
  for (std::size_t m = 0; m < 12; ++m) {
    // The north count divides all three sums, so they must be counted alike. A month with count 0
    // keeps its zero vector.
    if (const std::uint64_t count = sums.m_North.m_anCounts[m]; count > 0) {
      const auto n = static_cast<double>(count);
      means[m] = {static_cast<float>(sums.m_North.m_adSums[m] / n), static_cast<float>(sums.m_East.m_adSums[m] / n),
                  static_cast<float>(sums.m_Length.m_adSums[m] / n)};
    }
  }
  return means;
}

float GetDirectionOfWeightedMonths(const std::array<SMeanWindVector, 12>& vectors,
                                   const std::array<float, 12>& weights) {
  double north = 0.0;
  double east = 0.0;
  double length = 0.0;
  double total = 0.0;
  for (std::size_t m = 0; m < 12; ++m) {
    north += weights[m] * vectors[m].m_fNorth;
    east += weights[m] * vectors[m].m_fEast;
    length += weights[m] * vectors[m].m_fLength;
    total += weights[m];
  }
  float direction = 0.0f;
  // The total is tested first, so the divisions never run with a total of 0. Dividing by it means
  // the weights need not sum to 1.
  return total > 0.0 && utilities::GetDirectionOfMeanVector(north / total, east / total, length / total, direction)
             ? direction
             : kFigureNotMade;
}

SMeansOfMonthlyMeans CalculateMeanOfMonthlyMeans(const SMonthlySums& sums, double stepsPerDay) {
  SMeansOfMonthlyMeans result;
  // Negated so that a NaN also returns the zeros.
  if (!(stepsPerDay > 0.0)) {
    return result;
  }
  date_time_functions::MonthlyValues means{};
  for (std::size_t m = 0; m < 12; ++m) {
    const std::uint64_t count = sums.m_anCounts[m];
    means[m] = count > 0 ? static_cast<float>(sums.m_adSums[m] / static_cast<double>(count)) : 0.0f;
  }
  const date_time_functions::MonthlyValues completeness =
      date_time_functions::GetMonthlyRecoveryRates(sums.m_anCounts, stepsPerDay);
  result.m_fFractional = date_time_functions::GetAnnualMeanFromMonths(means, completeness, true);
  result.m_fAllOrNothing = date_time_functions::GetAnnualMeanFromMonths(means, completeness, false);
  return result;
}

SMeansOfMonthlyMeans CalculateMeanOfMonthlyMeanDirections(const SMonthlyVectorSums& sums, double stepsPerDay) {
  const std::array<SMeanWindVector, 12> vectors = GetMonthlyMeanVectors(sums);
  const date_time_functions::MonthlyValues completeness =
      date_time_functions::GetMonthlyRecoveryRates(sums.m_North.m_anCounts, stepsPerDay);
  // Fractional comes first, then all-or-nothing, in the order of the struct's fields.
  return {GetDirectionOfWeightedMonths(vectors, date_time_functions::GetMonthWeights(completeness, true)),
          GetDirectionOfWeightedMonths(vectors, date_time_functions::GetMonthWeights(completeness, false))};
}

void CalculateMeanOfMonthlyMeans(const std::vector<float>& values, const std::vector<std::int32_t>& months,
                                 float stepsPerDay, float& fractional, float& allOrNothing) {
  fractional = 0.0f;
  allOrNothing = 0.0f;
  if (values.size() != months.size()) {
    return;
  }
  SMonthlySums sums;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The list counts months from 1, the sums from 0: December's 12 goes to index 11.
    if (months[i] >= 1 && months[i] <= 12) {
      const auto m = static_cast<std::size_t>(months[i] - 1);
      sums.m_adSums[m] += values[i];
      ++sums.m_anCounts[m];
    }
  }
  const SMeansOfMonthlyMeans result = CalculateMeanOfMonthlyMeans(sums, stepsPerDay);
  fractional = result.m_fFractional;
  allOrNothing = result.m_fAllOrNothing;
}

// The centre of step 0 lies half a step after the reference date, rounded up for an odd number of
// microseconds: a step of 5 adds 3.
CMonthOfTimeStep::CMonthOfTimeStep(const ITimeContext& grid)
    : m_iCentreTicks(grid.GetReferenceDate().GetTicks() +
                     (grid.GetTimeStep() - grid.GetTimeStep() / 2) * kTicksPerMicrosecond),
      m_iStepTicks(grid.GetTimeStep() * kTicksPerMicrosecond) {}

std::size_t CMonthOfTimeStep::Get(std::int64_t index) {
  // The range starts as the empty [0, 0), so the first call always looks its month up.
  if (index >= m_iFirst && index < m_iEnd) {
    return m_nMonth;
  }
  if (m_pPrepared != nullptr && index >= m_pPrepared->m_iFirst && index < m_pPrepared->m_aMonths.back().m_iEnd) {
    const std::vector<SMonthSteps>& months = m_pPrepared->m_aMonths;
    std::size_t k = m_pPrepared->m_aBuckets[static_cast<std::size_t>((index - m_pPrepared->m_iFirst) >>
                                                                     m_pPrepared->m_iShift)];
    // The bucket gives the first month that can hold the index. The walk stops inside the table,
    // because the index lies before the last month's end.
    while (months[k].m_iEnd <= index) {
      ++k;
    }
    const SMonthSteps& found = months[k];
    // Remembered as the current month, so that GetEnd and the next Get work as after a calendar
    // read.
    m_iFirst = found.m_iFirst;
    m_iEnd = found.m_iEnd;
    m_nMonth = found.m_nMonth;
    return m_nMonth;
  }
  ReadCalendar(index);
  return m_nMonth;
}

void CMonthOfTimeStep::PrepareSteps(std::int64_t first, std::int64_t last) {
  if (m_iStepTicks <= 0) {
    return;  // no calendar to read
  }
  if (last < first) {
    return;
  }
  auto prepared = std::make_shared<SPrepared>();
  std::vector<SMonthSteps>& months = prepared->m_aMonths;
  // The months wholly inside the steps set the buckets' length; the two
  // ends may be cut short, which costs their buckets a longer walk only.
  std::int64_t shortest = last - first + 1;
  // The centre of step i lies before its month's end, so m_iEnd is beyond i and each round moves
  // on to a later month. At least one month is stored, which Get relies on when it calls back().
  for (std::int64_t i = first; i <= last; i = m_iEnd) {
    ReadCalendar(i);
    months.push_back({m_iFirst, m_iEnd, m_nMonth});
    if (m_iFirst >= first && m_iEnd - 1 <= last) {
      shortest = std::min(shortest, m_iEnd - m_iFirst);
    }
  }
  prepared->m_iFirst = first;
  // Finds the largest power of two not above the shortest month, capped at 2^20. Hourly steps with
  // a 28-day February as the shortest, 672 steps, give shift 9: 512 fits, 1024 does not.
  while (prepared->m_iShift < 20 && (std::int64_t{2} << prepared->m_iShift) <= shortest) {
    ++prepared->m_iShift;
  }
  const std::int64_t end = months.back().m_iEnd;
  std::uint32_t k = 0;
  // Buckets run to the end of the last month, not just to the last step asked for, since Get
  // accepts indices up to there.
  for (std::int64_t step = first; step < end; step += std::int64_t{1} << prepared->m_iShift) {
    while (months[k].m_iEnd <= step) {
      ++k;
    }
    prepared->m_aBuckets.push_back(k);
  }
  m_pPrepared = std::move(prepared);
}

void CMonthOfTimeStep::ReadCalendar(std::int64_t index) {
  const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(m_iCentreTicks + index * m_iStepTicks);
  // The fields count years from 1900 and months from 0, while DaysFromCivil is given the full year
  // and months from 1.
  const std::int32_t year = fields.tm_year + 1900;
  const std::int32_t month = fields.tm_mon + 1;
  m_nMonth = static_cast<std::size_t>(fields.tm_mon);
  m_iFirst = FirstStepFrom(date_time_functions::DaysFromCivil(year, month, 1));
  m_iEnd = FirstStepFrom(month == 12 ? date_time_functions::DaysFromCivil(year + 1, 1, 1)
                                     : date_time_functions::DaysFromCivil(year, month + 1, 1));
}

// Finds the first step whose centre is at or after the midnight that begins the day. With step 0
// centred at 00:05 and 10-minute steps, the next midnight is 1,435 minutes on; 143.5 rounds up to
// 144, centred at 00:05 that day. The result is negative for a month that began well before step
// 0.
std::int64_t CMonthOfTimeStep::FirstStepFrom(std::int64_t days) const {
  return utilities::CeilDivide(days * kTicksPerDay - m_iCentreTicks, m_iStepTicks);
}

void CSegmentChain::CalculateMeanOfMonthlyMeans(const std::vector<float>& values, float& fractional,
                                                float& allOrNothing) const {
  fractional = 0.0f;
  allOrNothing = 0.0f;
  // The loop below reads one value per step without checking bounds, so the two counts must agree.
  if (static_cast<std::int64_t>(values.size()) != GetNumberOfTimeSteps() || !HasTimeGrid()) {
    return;
  }
  CMonthOfTimeStep monthOfStep(*this);
  SMonthlySums sums;
  std::size_t v = 0;
  for (const CSegment& segment : GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast;) {
      const std::size_t month = monthOfStep.Get(i);
      // Cuts the run at the month's end or the segment's, whichever comes first. Steps 100..5000
      // with a month ending before 4464 are summed as 100..4463 and 4464..5000.
      const std::int64_t end = std::min(segment.m_iLast, monthOfStep.GetEnd() - 1);
      double sum = 0.0;
      for (std::int64_t j = i; j <= end; ++j) {
        // Values are packed without the gaps between segments, so v moves on by one per step and
        // is never derived from j.
        sum += values[v++];
      }
      sums.m_adSums[month] += sum;
      sums.m_anCounts[month] += static_cast<std::uint64_t>(end - i + 1);
      i = end + 1;
    }
  }
  // The namespace is spelled out because this member's own name hides the free functions.
  const SMeansOfMonthlyMeans result =
      aeolyx_engine_lib::CalculateMeanOfMonthlyMeans(sums, GetStepsPerDay(GetTimeStep()));
  fractional = result.m_fFractional;
  allOrNothing = result.m_fAllOrNothing;
}

}  // namespace aeolyx_engine_lib
