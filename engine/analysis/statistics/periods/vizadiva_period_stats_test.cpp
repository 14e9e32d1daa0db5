/*
 * Pins down the arithmetic of a single period (possible steps, decimal year, coverage, recovery,
 * equality) and then the reads and updates of a whole set of periods. The plain tests build their
 * own objects, while the fixture tests share twelve hand-filled months whose gaps and low coverage
 * decide which values a read returns. Expected figures are worked out by hand from ten-minute
 * steps, 144 to a day, unless a case sets another step.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Period = CVizadivaPeriodStats::CVizadivaStatisticsObject;

// A -1 marks a part of the date that does not apply; the quarter counts from 0, the month and the
// day of the year from 1.
Period MakePeriod(std::int64_t step, std::int32_t year, std::int32_t quarter, std::int32_t month, std::int32_t day) {
  Period period;
  period.m_nTimeStepTicks = step;
  period.m_nYear = year;
  period.m_nQuarter = quarter;
  period.m_nMonth = month;
  period.m_nDayOfYear = day;
  return period;
}

// The possible steps given here belong to the statistics and feed the recovery; a period's
// coverage uses the period's own m_fPossibleTimeSteps instead.
CStatsDataColumn MakeStats(std::uint64_t count, float mean, std::uint64_t possible = 0) {
  CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_fMean = mean;
  stats.m_nPossibleTimeSteps = possible;
  return stats;
}

struct SPossibleStepsCase {
  const char* m_sName;
  std::int64_t m_nStep;
  std::int32_t m_nYear, m_nQuarter, m_nMonth, m_nDay;
  std::int64_t m_nExpected;
};

// Each case gives year, quarter, month and day in that order. Without a year, February counts as
// 28.24 days: 144 x 28.24 = 4066.56, which rounds to 4067. The first quarter then has 31 + 28.24 +
// 31 = 90.24 days. Numbers outside the calendar, a zero step and a step of seven minutes, which
// does not fit a day a whole number of times, all give 0.
TEST(PeriodStatisticsObject, PossibleTimeSteps) {
  const SPossibleStepsCase cases[] = {
      {"February of a leap year", kTicksPerTenMinutes, 2024, -1, 2, -1, 144 * 29},
      {"February of a common year", kTicksPerTenMinutes, 2023, -1, 2, -1, 144 * 28},
      {"April", kTicksPerTenMinutes, 2021, -1, 4, -1, 144 * 30},
      {"December", kTicksPerTenMinutes, 2021, -1, 12, -1, 144 * 31},
      {"February of any year", kTicksPerTenMinutes, -1, -1, 2, -1, 4067},  // 144 x 28.24 rounded
      {"January of any year", kTicksPerTenMinutes, -1, -1, 1, -1, 144 * 31},
      {"a month number beyond 12 of any year", kTicksPerTenMinutes, -1, -1, 13, -1, 0},
      {"a common year", kTicksPerTenMinutes, 2023, -1, -1, -1, 52'560},
      {"a leap year", kTicksPerTenMinutes, 2020, -1, -1, -1, 52'704},
      {"a day", kTicksPerTenMinutes, 2021, -1, -1, 5, 144},
      {"the first quarter of a leap year", kTicksPerTenMinutes, 2020, 0, -1, -1, 144 * 91},
      {"the last quarter", kTicksPerTenMinutes, 2021, 3, -1, -1, 144 * 92},
      {"a quarter beyond the fourth", kTicksPerTenMinutes, 2021, 4, -1, -1, 0},
      {"the first quarter of any year", kTicksPerTenMinutes, -1, 0, -1, -1, 12'995},  // 144 x 90.24 rounded
      {"nothing of any year", kTicksPerTenMinutes, -1, -1, -1, -1, 0},
      {"a step that does not divide a day", 7 * 600'000'000LL, 2023, -1, -1, -1, 0},
      {"no step", 0, 2023, -1, -1, -1, 0},
      {"an hourly step", 36'000'000'000, 2023, -1, -1, -1, 8'760},
  };
  for (const SPossibleStepsCase& c : cases) {
    EXPECT_EQ(MakePeriod(c.m_nStep, c.m_nYear, c.m_nQuarter, c.m_nMonth, c.m_nDay).GetPossibleTimeSteps(),
              c.m_nExpected)
        << c.m_sName;
  }
}

// A period is placed at its middle. The third quarter has index 2, so it lies at (2 + 0.5) / 4 =
// 0.625 of the year, and day 365 of a common year at 364.5 / 365. A month of every year keeps the
// -1 as its year, so February comes out at -1 + 1.5 / 12.
TEST(PeriodStatisticsObject, DecimalYear) {
  struct SCase {
    std::int32_t m_nYear, m_nQuarter, m_nMonth, m_nDay;
    float m_fExpected;
  };
  const SCase cases[] = {
      {-1, -1, 2, -1, -1.0f + 1.5f / 12.0f},  // a month of every year
      {2020, 2, -1, -1, 2020.625f},           // the third quarter
      {2021, -1, -1, -1, 2021.5f},            // a year
      {2020, -1, 12, -1, 2020.0f + 11.5f / 12.0f},
      {2020, -1, -1, 1, 2020.0f + 0.5f / 366.0f},  // a day of a leap year
      {2021, -1, -1, 365, 2021.0f + 364.5f / 365.0f},
  };
  for (const SCase& c : cases) {
    EXPECT_FLOAT_EQ(MakePeriod(kTicksPerTenMinutes, c.m_nYear, c.m_nQuarter, c.m_nMonth, c.m_nDay).GetDecimalYear(),
                    c.m_fExpected);
  }
}

TEST(PeriodStatisticsObject, CoverageAndRecovery) {
  // With no possible steps the percentage is 0 instead of a division by zero.
  EXPECT_EQ(GetCoveragePercent(10, 0), 0.0f);
  EXPECT_FLOAT_EQ(GetCoveragePercent(5, 20), 25.0f);

  Period period;
  period.m_Stats = MakeStats(50, 7.0f, 400);
  period.m_StatsDirectional = MakeStats(100, 180.0f, 0);
  period.RecomputeCoverage();  // no possible steps accumulated
  EXPECT_EQ(period.m_fDataCoverage, 0.0f);
  EXPECT_EQ(period.m_fDataCoverageDirectional, 0.0f);
  // Both coverages share this denominator: 50 of 200 steps give 25 percent and 100 of 200 give 50.
  // The 400 possible steps in the statistics play no part in them.
  period.m_fPossibleTimeSteps = 200.0f;
  period.RecomputeCoverage();
  EXPECT_FLOAT_EQ(period.m_fDataCoverage, 25.0f);
  EXPECT_FLOAT_EQ(period.m_fDataCoverageDirectional, 50.0f);

  // The recovery counts against the statistics' own possible steps.
  EXPECT_FLOAT_EQ(period.GetDataRecovery(false), 12.5f);
  // The directional statistics were made with 0 possible steps, so their recovery is 0 even though
  // they count 100 values.
  EXPECT_EQ(period.GetDataRecovery(true), 0.0f);
}

TEST(PeriodStatisticsObject, EqualityLeavesOutTheCoverages) {
  Period a = MakePeriod(kTicksPerTenMinutes, 2020, -1, 3, -1);
  a.m_Stats = MakeStats(10, 5.0f);
  Period b = a;
  // The coverage is left out of the comparison, so two periods that differ only there are still
  // equal; the number of calendar months changed next does count.
  b.m_fDataCoverage = 50.0f;
  EXPECT_TRUE(a == b);
  b.m_nCalendarMonths = 1;
  EXPECT_FALSE(a == b);
  b = a;
  b.m_Stats.m_fMean = 6.0f;
  EXPECT_FALSE(a == b);
  b = a;
  // NaN is unequal even to itself, so two otherwise equal periods differ once both hold it. This
  // shows that the possible steps are compared as plain floats.
  a.m_fPossibleTimeSteps = std::nanf("");
  b.m_fPossibleTimeSteps = std::nanf("");
  EXPECT_FALSE(a == b);

  // Resetting must also clear the NaN, and it returns the date parts to -1, not 0, since 0 is a
  // real quarter.
  a.Reset();
  EXPECT_EQ(a.m_nYear, -1);
  EXPECT_EQ(a.m_nMonth, -1);
  EXPECT_EQ(a.m_nTimeStepTicks, 0);
  EXPECT_EQ(a.m_fPossibleTimeSteps, 0.0f);
}

// Twelve monthly periods of 2021: three without values, one with little
// coverage, the rest with the month number as their mean.
class PeriodStatsReads : public ::testing::Test {
 protected:
  void SetUp() override {
    m_unit.ResizePeriods(12, kTicksPerTenMinutes);
    for (std::int32_t i = 0; i < 12; ++i) {
      Period& period = m_unit.m_Periods[static_cast<std::size_t>(i)];
      period.m_nYear = 2021;
      period.m_nMonth = i + 1;
      // Indices 2, 5 and 8 are March, June and September. They keep 100 possible steps but have no
      // values, so both their recovery and their coverage are 0.
      const bool empty = i == 2 || i == 5 || i == 8;
      period.m_Stats = empty ? MakeStats(0, 0.0f, 100) : MakeStats(90, static_cast<float>(i + 1), 100);
      period.m_fDataCoverage = empty ? 0.0f : 90.0f;
      // Directions: another set of figures, read only for a direction column.
      period.m_StatsDirectional = MakeStats(10, 200.0f, 100);
      period.m_fDataCoverageDirectional = 10.0f;
    }
    // December keeps 90 values of 100 possible but gets a coverage of 5. The two figures disagree
    // on purpose, so a test can tell which of them a read compares with its limit.
    m_unit.m_Periods[11].m_fDataCoverage = 5.0f;
    // The nine months with values hold 90 each, 810 together; the mean of 6 is the divisor of the
    // normalized means.
    m_unit.m_Total.m_Stats = MakeStats(810, 6.0f);
  }

  CVizadivaPeriodStats m_unit{CVizadivaPeriodStats::MONTHS};
};

TEST_F(PeriodStatsReads, MeansWithAndWithoutGaps) {
  // A limit of 0 would let a coverage of 0 pass, so the three empty months are dropped by their
  // count of values. December, with 5 percent, stays in.
  EXPECT_EQ(m_unit.GetPeriodIndicesWithCoverage(0.0f), (std::vector<std::uint64_t>{0, 1, 3, 4, 6, 7, 9, 10, 11}));
  EXPECT_EQ(m_unit.GetMeansWithCoverage(0.0f).size(), 9u);
  // At 50 percent December goes too, which leaves eight means. The list is compact, so its
  // positions no longer match the month indices; GetMeansOrMissing keeps all twelve places and
  // marks the four gaps.
  EXPECT_EQ(m_unit.GetMeansWithCoverage(50.0f), (std::vector<float>{1, 2, 4, 5, 7, 8, 10, 11}));

  const std::vector<float> orMissing = m_unit.GetMeansOrMissing(50.0f);
  ASSERT_EQ(orMissing.size(), 12u);
  EXPECT_EQ(std::count(orMissing.begin(), orMissing.end(), MissingValue), 4);
  EXPECT_EQ(orMissing[0], 1.0f);
  EXPECT_EQ(orMissing[2], MissingValue);
  EXPECT_EQ(orMissing[11], MissingValue);  // too little coverage

  const std::vector<float> normalized = m_unit.GetNormalizedMeans(50.0f);
  // July has a mean of 7, divided by the total's 6.
  EXPECT_FLOAT_EQ(normalized[5 + 1], 7.0f / 6.0f);
  EXPECT_EQ(normalized[5], MissingValue);
  // A total mean of zero or below gives no usable ratio, so every month becomes missing, even at a
  // limit of 0.
  for (const float totalMean : {0.0f, -2.0f}) {
    m_unit.m_Total.m_Stats.m_fMean = totalMean;
    const std::vector<float> none = m_unit.GetNormalizedMeans(0.0f);
    EXPECT_EQ(std::count(none.begin(), none.end(), MissingValue), 12) << totalMean;
  }
}

TEST_F(PeriodStatsReads, RecoveryAndSeries) {
  const std::vector<float> recovery = m_unit.GetStatsRecoveryOrMissing(50.0f);
  EXPECT_FLOAT_EQ(recovery[0], 90.0f);
  EXPECT_EQ(recovery[2], MissingValue);  // no values
  EXPECT_FLOAT_EQ(recovery[11], 90.0f);  // the recovery, not the coverage, is compared
  // The recovery of 90 lies below this limit of 95, so even a well-filled month is missing.
  EXPECT_EQ(m_unit.GetStatsRecoveryOrMissing(95.0f)[0], MissingValue);

  std::vector<float> positions;
  std::vector<float> values;
  m_unit.GetSeries(0.0f, positions, values);
  ASSERT_EQ(positions.size(), 12u);
  EXPECT_FLOAT_EQ(positions[0], 2021.0f + 0.5f / 12.0f);
  // The positions do not depend on the coverage limit: a month without enough data keeps its place
  // and only its value becomes missing.
  EXPECT_EQ(positions, m_unit.GetPositions());
  EXPECT_EQ(values[2], 0.0f);  // no count test: the empty month's zero mean
  m_unit.GetSeries(50.0f, positions, values);
  EXPECT_EQ(values[2], MissingValue);
  EXPECT_EQ(values[11], MissingValue);
}

TEST_F(PeriodStatsReads, ADirectionColumnIsReadFromTheDirectionalStatistics) {
  // Type 5 marks a direction column, which switches the reads to the directional figures. Their
  // coverage of 10 fails a limit of 50 but passes one of 10, so a coverage equal to the limit is
  // enough. March is no longer empty, because its directional statistics hold 10 of 100 steps.
  m_unit.m_eMeasurementType = 5;
  EXPECT_TRUE(m_unit.GetMeansWithCoverage(50.0f).empty());
  EXPECT_EQ(m_unit.GetMeansWithCoverage(10.0f), std::vector<float>(12, 200.0f));
  EXPECT_FLOAT_EQ(m_unit.GetStatsRecoveryOrMissing(0.0f)[2], 10.0f);
}

TEST_F(PeriodStatsReads, CoverageOfAPeriodByColumnType) {
  EXPECT_EQ(m_unit.GetDataCoverage(0), 90.0f);
  EXPECT_EQ(m_unit.GetDataCoverage(11), 5.0f);
  // An index past the last period gives 1 and does not read beyond the vector.
  EXPECT_EQ(m_unit.GetDataCoverage(12), 1.0f);  // beyond the periods
  m_unit.m_eMeasurementType = 5;
  EXPECT_EQ(m_unit.GetDataCoverage(0), 10.0f);
}

TEST_F(PeriodStatsReads, DecimalsFromThePreferenceOrTheMeans) {
  // A preference of 0 or more would be a fixed choice; here 2 is taken over as it stands, whatever
  // the means are.
  m_unit.m_nPreferredDecimals = 2;
  m_unit.SetDecimals();
  EXPECT_EQ(m_unit.m_nDecimals, 2);

  // With -1 there is no preference and the means decide the number of decimals.
  m_unit.m_nPreferredDecimals = -1;
  m_unit.SetDecimals();  // means 1 to 11 with enough coverage
  EXPECT_EQ(m_unit.m_nDecimals, 3);

  struct SCase {
    float m_fMean;
    std::int32_t m_nExpected;
  };
  // The larger the means, the fewer the decimals: 0.5 gets five, 8 gets four, 1013 one and 123456
  // none.
  for (const SCase& c : {SCase{8.0f, 4}, SCase{1013.0f, 1}, SCase{0.5f, 5}, SCase{123456.0f, 0}}) {
    for (Period& period : m_unit.m_Periods) {
      period.m_Stats.m_fMean = c.m_fMean;
    }
    m_unit.SetDecimals();
    EXPECT_EQ(m_unit.m_nDecimals, c.m_nExpected) << c.m_fMean;
  }

  for (Period& period : m_unit.m_Periods) {
    // At 9.9 percent no month has enough coverage to count, and without means the result falls
    // back to 0 decimals.
    period.m_fDataCoverage = 9.9f;
  }
  m_unit.SetDecimals();
  EXPECT_EQ(m_unit.m_nDecimals, 0);
}

TEST(PeriodStats, TotalsCoverTheSummedPossibleStepsOfThePeriods) {
  CVizadivaPeriodStats unit(CVizadivaPeriodStats::MONTHS);
  // The statistics are stored even when there are no periods to sum; only the coverage stays 0.
  unit.SetTotals(MakeStats(10, 1.0f), MakeStats(20, 2.0f));  // no periods
  EXPECT_EQ(unit.m_Total.m_fDataCoverage, 0.0f);
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, 10u);
  EXPECT_EQ(unit.m_Total.m_StatsDirectional.m_nCount, 20u);

  unit.ResizePeriods(2, kTicksPerTenMinutes);
  unit.m_Periods[0].m_fPossibleTimeSteps = 100.2f;
  unit.m_Periods[1].m_fPossibleTimeSteps = 99.4f;  // 199.6 rounds to 200
  unit.SetTotals(MakeStats(50, 1.0f), MakeStats(100, 2.0f));
  // The sum is rounded before dividing: 50 / 200 is exactly 25 percent, whereas 50 / 199.6 would
  // be about 25.05 and fail here.
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, 25.0f);
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverageDirectional, 50.0f);
}

TEST(PeriodStats, ResizingResetsEveryPeriodAndTheTotal) {
  CVizadivaPeriodStats unit(CVizadivaPeriodStats::YEARS);
  unit.ResizePeriods(2, kTicksPerTenMinutes);
  unit.m_Periods[0].m_nYear = 2020;
  unit.m_Periods[0].m_Stats = MakeStats(5, 5.0f);
  unit.m_Total.m_Stats = MakeStats(5, 5.0f);
  // Growing from two periods to three must not keep the first two as they were: their year,
  // statistics and step are all replaced, and so are the total's.
  unit.ResizePeriods(3, 2 * kTicksPerTenMinutes);
  ASSERT_EQ(unit.m_Periods.size(), 3u);
  for (const Period& period : unit.m_Periods) {
    EXPECT_EQ(period.m_nYear, -1);
    EXPECT_EQ(period.m_Stats.m_nCount, 0u);
    EXPECT_EQ(period.m_nTimeStepTicks, 2 * kTicksPerTenMinutes);
  }
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, 0u);
  EXPECT_EQ(unit.m_Total.m_nTimeStepTicks, 2 * kTicksPerTenMinutes);
  unit.ResizePeriods(0, 0);
  EXPECT_TRUE(unit.m_Periods.empty());
}

TEST(PeriodStats, PeriodStatisticsOfADay) {
  CVizadivaPeriodStats unit(CVizadivaPeriodStats::DAYS);
  unit.ResizePeriods(1, kTicksPerTenMinutes);
  // A day has 144 ten-minute steps, so 72 values cover half of it and 144 all of it.
  unit.SetPeriodStatistics(0, 2021, 32, MakeStats(72, 4.0f), MakeStats(144, 90.0f));
  const Period& day = unit.m_Periods[0];
  EXPECT_EQ(day.m_nYear, 2021);
  EXPECT_EQ(day.m_nDayOfYear, 32);
  EXPECT_FLOAT_EQ(day.m_fDataCoverage, 50.0f);
  EXPECT_FLOAT_EQ(day.m_fDataCoverageDirectional, 100.0f);
  // An index beyond the periods is ignored; the vector does not grow to make room.
  unit.SetPeriodStatistics(1, 2021, 33, MakeStats(1, 1.0f), MakeStats(1, 1.0f));  // no such period
  EXPECT_EQ(unit.m_Periods.size(), 1u);
}

TEST(PeriodStats, ColumnPropertiesCopiesAndEquality) {
  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", testing::kTenMinutes, 1);
  const CDataColumn& speed = testing::AddColumn(frame, "WS", 3, 1);
  const CDataColumn& speedSD = testing::AddColumn(frame, "WSsd", 3, 2);
  const CDataColumn& rain = testing::AddColumn(frame, "Rain", 18, 1);
  const CDataColumn& direction = testing::AddColumn(frame, "WD", 5, 1);

  CVizadivaPeriodStats unit(CVizadivaPeriodStats::YEARS);
  unit.SetColumnProperties(speed);
  EXPECT_TRUE(unit.m_bHorizontalSpeedMean);
  EXPECT_TRUE(unit.m_bNotDirection);
  EXPECT_FALSE(unit.m_bSumColumn);
  EXPECT_EQ(unit.m_eMeasurementType, 3);
  EXPECT_NE(unit.m_nColor, 0xFFFFFF);
  EXPECT_EQ(unit.m_nPreferredDecimals, speed.GetPreferredUnits());

  // The same object takes one column after another, so each call has to overwrite what the
  // previous column set, here the speed's flag and colour.
  unit.SetColumnProperties(speedSD);
  EXPECT_FALSE(unit.m_bHorizontalSpeedMean);
  EXPECT_EQ(unit.m_nColor, 0xFFFFFF);  // only a mean takes its type's colour
  unit.SetColumnProperties(rain);
  EXPECT_TRUE(unit.m_bSumColumn);
  unit.SetColumnProperties(direction);
  EXPECT_FALSE(unit.m_bNotDirection);

  unit.ResizePeriods(2, kTicksPerTenMinutes);
  unit.m_Periods[1].m_Stats = MakeStats(3, 3.0f);
  unit.m_nDecimals = 3;
  const CVizadivaPeriodStats copy(unit);
  EXPECT_TRUE(copy == unit);
  // Checked on its own, because equality ignores the decimals and would not notice a copy that
  // lost them.
  EXPECT_EQ(copy.m_nDecimals, 3);
  EXPECT_EQ(copy.m_nPeriodKind, CVizadivaPeriodStats::YEARS);

  CVizadivaPeriodStats other(CVizadivaPeriodStats::MONTHS);
  // The target starts with another kind of period, so the assignment has to replace the kind as
  // well for the two to be equal.
  other = unit;
  EXPECT_TRUE(other == unit);
  other.m_nDecimals = 1;  // display facts take no part
  EXPECT_TRUE(other == unit);
  other.m_bWithDistribution = false;
  EXPECT_FALSE(other == unit);
  other = unit;
  other.m_Periods[1].m_Stats.m_nCount = 4;
  EXPECT_FALSE(other == unit);
  other = unit;
  other.m_nPeriodKind = CVizadivaPeriodStats::MONTHS;
  EXPECT_FALSE(other == unit);
}

TEST(PeriodStats, UnitConversionOfEveryStatistics) {
  CVizadivaPeriodStats unit(CVizadivaPeriodStats::YEARS);
  unit.ResizePeriods(1, kTicksPerTenMinutes);
  CStatsDataColumn stats = MakeStats(10, 10.0f);
  stats.m_fSD = 2.0f;
  stats.m_fMoMMWithCFs = 5.0f;
  stats.m_iUnits = 9;  // degrees Celsius
  unit.m_Periods[0].m_Stats = stats;
  unit.m_Periods[0].m_StatsDirectional = stats;
  unit.m_Total.m_Stats = stats;
  unit.m_Total.m_StatsDirectional = stats;
  unit.ConvertUnits(11);  // to degrees Fahrenheit
  for (const CStatsDataColumn* converted : {&unit.m_Periods[0].m_Stats, &unit.m_Periods[0].m_StatsDirectional,
                                            &unit.m_Total.m_Stats, &unit.m_Total.m_StatsDirectional}) {
    // 10 x 1.8 + 32 = 50 for the mean and 5 x 1.8 + 32 = 41 for m_fMoMMWithCFs, while the standard
    // deviation takes no offset: 2 x 1.8 = 3.6.
    EXPECT_FLOAT_EQ(converted->m_fMean, 50.0f);
    EXPECT_FLOAT_EQ(converted->m_fSD, 3.6f);  // the spread by the scale alone
    EXPECT_FLOAT_EQ(converted->m_fMoMMWithCFs, 41.0f);
    EXPECT_EQ(converted->m_iUnits, 11);
  }
  // A refused conversion must leave the unit code alone too, or the values would carry a unit they
  // are not in.
  unit.ConvertUnits(2);  // a speed: no conversion, nothing changes
  EXPECT_FLOAT_EQ(unit.m_Total.m_Stats.m_fMean, 50.0f);
  EXPECT_EQ(unit.m_Total.m_Stats.m_iUnits, 11);
}

}  // namespace
}  // namespace aeolyx_engine_lib
