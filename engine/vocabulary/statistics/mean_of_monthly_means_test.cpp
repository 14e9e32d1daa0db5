// The mean of monthly means, from values and months and over a chain's
// steps. Expected figures from the closed form: weights of 31, 28.24 or 30
// days times each month's completeness (its values over the steps of a mean
// month), computed by hand in double precision.
#include "engine/vocabulary/statistics/mean_of_monthly_means.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/known_statistics.h"

namespace aeolyx_engine_lib {
namespace {

std::vector<std::int32_t> Months(std::initializer_list<std::pair<std::int32_t, std::size_t>> runs) {
  std::vector<std::int32_t> months;
  for (const auto& [month, count] : runs) {
    months.insert(months.end(), count, month);
  }
  return months;
}

std::vector<float> Values(std::initializer_list<std::pair<float, std::size_t>> runs) {
  std::vector<float> values;
  for (const auto& [value, count] : runs) {
    values.insert(values.end(), count, value);
  }
  return values;
}

TEST(MeanOfMonthlyMeans, FromValuesAndMonths) {
  const struct {
    const char* m_sCase;
    std::vector<float> m_afValues;
    std::vector<std::int32_t> m_aiMonths;
    float m_fStepsPerDay;
    float m_fFractional;
    float m_fAllOrNothing;
  } cases[] = {
      // All of January at 5, 338 hours of February at 8: February's
      // completeness 338 / 677.76 = 0.498702, a weight of 14.083 days.
      {"half a February", Values({{5.0f, 744}, {8.0f, 338}}), Months({{1, 744}, {2, 338}}), 24.0f, 5.937153f,
       6.430115f},
      // 696 hours of a leap February are more than a mean February holds.
      {"leap February", Values({{3.0f, 696}, {6.0f, 720}}), Months({{2, 696}, {4, 720}}), 24.0f, 4.545330f, 4.545330f},
      // One ten-minute value in January (1/4464, below 0.001) beside a full
      // April: it keeps its small weight in the fractional form only.
      {"one January value", Values({{9.0f, 1}, {4.0f, 4320}}), Months({{1, 1}, {4, 4320}}), 144.0f, 4.001157f, 4.0f},
      {"one month", Values({{2.0f, 10}, {4.0f, 10}}), Months({{7, 20}}), 144.0f, 3.0f, 3.0f},
      {"lists of other lengths", Values({{2.0f, 3}}), Months({{7, 2}}), 144.0f, 0.0f, 0.0f},
      {"no steps per day", Values({{2.0f, 3}}), Months({{7, 3}}), 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    float fractional = -1.0f;
    float allOrNothing = -1.0f;
    CalculateMeanOfMonthlyMeans(c.m_afValues, c.m_aiMonths, c.m_fStepsPerDay, fractional, allOrNothing);
    EXPECT_NEAR(fractional, c.m_fFractional, 1e-5f) << c.m_sCase;
    EXPECT_NEAR(allOrNothing, c.m_fAllOrNothing, 1e-5f) << c.m_sCase;
  }
}

TEST(MeanOfMonthlyMeans, OverAChainsSteps) {
  const auto grid = [](const char* start, std::int64_t step) {
    return CTimeContext(date_time_functions::ParseISO8601DateTime(start), step);
  };
  // Ten-second steps: 8,640 a day. A step under half a minute is no step of
  // 0 minutes (which gave both results 0): the day's mean.
  const CSegmentChain seconds(grid("2020-01-01T00:00:00Z", 10'000'000), CSegment(0, 8639));
  float fractional = 0.0f;
  float allOrNothing = 0.0f;
  seconds.CalculateMeanOfMonthlyMeans(std::vector<float>(8640, 3.0f), fractional, allOrNothing);
  EXPECT_FLOAT_EQ(fractional, 3.0f);
  EXPECT_FLOAT_EQ(allOrNothing, 3.0f);
  // Days from noon: the step from 31 January 12:00 has its centre in
  // February, so the months are January (2) and February (4), weighted 31
  // and 28.24 when complete: (2 x 31 + 4 x 28.24) / 59.24.
  const CSegmentChain noons(grid("2020-01-30T12:00:00Z", kMicrosecondsPerDay), CSegment(0, 1));
  noons.CalculateMeanOfMonthlyMeans({2.0f, 4.0f}, fractional, allOrNothing);
  EXPECT_NEAR(allOrNothing, 2.953410f, 1e-5f);
  // A value per step, or nothing.
  noons.CalculateMeanOfMonthlyMeans({2.0f}, fractional, allOrNothing);
  EXPECT_EQ(fractional, 0.0f);
  EXPECT_EQ(allOrNothing, 0.0f);
}

// Complete months of hourly steps (24 a day), each holding one wind vector
// at every step: the months' vectors are weighted by their lengths in days.
TEST(MeanOfMonthlyMeans, DirectionsCombineTheMonthsVectors) {
  const struct {
    std::size_t m_nFirstMonth;
    float m_fFirst;
    std::size_t m_nSecondMonth;
    float m_fSecond;
    float m_fExpected;
  } cases[] = {
      {3, 350.0f, 5, 10.0f, 0.0f},      // April and June, 30 days each: north, not 180
      {3, 90.0f, 5, 180.0f, 135.0f},    // equal weights halve the angle
      {3, 90.0f, 5, 270.0f, kFigureNotMade},  // opposite vectors cancel out: no direction
      {0, 200.0f, 1, 200.0f, 200.0f},   // one direction throughout
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_fFirst << " and " << c.m_fSecond);
    SMonthlyVectorSums sums;
    for (const auto& [month, direction] : {std::pair{c.m_nFirstMonth, c.m_fFirst}, {c.m_nSecondMonth, c.m_fSecond}}) {
      float north = 0.0f;
      float east = 0.0f;
      utilities::GetSpeedVectorComponents(2.0f, direction, north, east);
      const std::uint64_t steps = month == 1 ? 28 * 24 : (month == 0 ? 31 * 24 : 30 * 24);
      sums.m_North.m_adSums[month] = north * static_cast<double>(steps);
      sums.m_East.m_adSums[month] = east * static_cast<double>(steps);
      sums.m_Length.m_adSums[month] = 2.0 * static_cast<double>(steps);
      for (SMonthlySums* part : {&sums.m_North, &sums.m_East, &sums.m_Length}) {
        part->m_anCounts[month] = steps;
      }
    }
    const SMeansOfMonthlyMeans means = CalculateMeanOfMonthlyMeanDirections(sums, 24.0);
    for (const float mean : {means.m_fFractional, means.m_fAllOrNothing}) {
      if (std::isnan(c.m_fExpected)) {
        EXPECT_TRUE(std::isnan(mean)) << mean;  // not north
      } else {
        // Round the circle: 359.999 is as near to 0 as 0.001.
        EXPECT_NEAR(std::remainder(mean - c.m_fExpected, 360.0f), 0.0f, 1e-3f);
      }
    }
  }
  // No month with weight: no direction, not north.
  const SMeansOfMonthlyMeans none = CalculateMeanOfMonthlyMeanDirections(SMonthlyVectorSums(), 24.0);
  EXPECT_TRUE(std::isnan(none.m_fFractional)) << none.m_fFractional;
  EXPECT_TRUE(std::isnan(none.m_fAllOrNothing)) << none.m_fAllOrNothing;
}

TEST(MeanOfMonthlyMeans, StepsPerDayFromTheExactStep) {
  EXPECT_DOUBLE_EQ(GetStepsPerDay(kMicrosecondsPerTenMinutes), 144.0);
  EXPECT_DOUBLE_EQ(GetStepsPerDay(10'000'000), 8640.0);
  EXPECT_DOUBLE_EQ(GetStepsPerDay(630'000'000), 86400.0 / 630.0);  // 10.5 minutes, not 11
  EXPECT_DOUBLE_EQ(GetStepsPerDay(0), 0.0);
}

// Months read from the prepared table are the calendar's, for steps asked
// for in any order, inside and outside the prepared span: ten-minute steps
// over a leap year's turn, hours from a half-past start, whole days, spans
// cut short at their ends.
TEST(MonthOfTimeStep, PreparedStepsReadAsTheCalendar) {
  struct SCase {
    const char* m_sStart;
    std::int64_t m_iStep;
    std::int64_t m_iFirst;  // the prepared span
    std::int64_t m_iLast;
  };
  const SCase cases[] = {
      {"2019-11-30T23:50:00Z", 10 * kMicrosecondsPerMinute, 10, 60'000},
      {"2020-02-28T23:30:00Z", kMicrosecondsPerHour, 0, 9'000},
      {"2015-01-01T00:00:00Z", 24 * kMicrosecondsPerHour, 100, 3'000},
      // A span that starts on a month's last day and one of a single step.
      {"2021-01-31T00:00:00Z", 24 * kMicrosecondsPerHour, 0, 400},
      {"2021-03-31T22:00:00Z", kMicrosecondsPerHour, 5, 5},
  };
  for (const SCase& c : cases) {
    const CTimeContext grid(date_time_functions::ParseISO8601DateTime(c.m_sStart), c.m_iStep);
    CMonthOfTimeStep prepared(grid);
    prepared.PrepareSteps(c.m_iFirst, c.m_iLast);
    // Jumps back and forth, as the cells of a table ask, past both ends.
    std::uint64_t state = 7;
    for (int k = 0; k < 4000; ++k) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      const auto index = static_cast<std::int64_t>((state >> 33) % static_cast<std::uint64_t>(c.m_iLast + 200)) - 100;
      CMonthOfTimeStep calendar(grid);
      CMonthOfTimeStep copy = prepared;  // shares the table
      const std::size_t month = calendar.Get(index);
      ASSERT_EQ(prepared.Get(index), month) << c.m_sStart << " step " << index;
      ASSERT_EQ(prepared.GetEnd(), calendar.GetEnd()) << c.m_sStart << " step " << index;
      ASSERT_EQ(copy.Get(index), month) << c.m_sStart << " step " << index;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
