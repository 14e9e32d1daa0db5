/*
 * Checks the daily and the quarterly statistics against counts worked out by hand from the
 * calendar. The fixture builds one hourly column over an ordinary year and a leap year, so a full
 * day is 24 values and a count divided by 24 is a number of days. The tests narrow the frame's
 * filter, run a unit on the column's key and compare its periods and its total. They also cover
 * the answers for an empty selection and for a missing column, which differ.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;
using testing::T;

// Hourly values of 1 for 2019 and 2020.
class DailyAndQuarterlyStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame belongs to the dataset inside m_workbook; m_pFrame only borrows it and is valid as
    // long as the workbook keeps that dataset.
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pFrame, "2019-01-01T00:00:00Z", kMicrosecondsPerHour, (365 + 366) * 24);
    AddColumn(*m_pFrame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
  }
  // The frame's filter with the custom range.
  CFilterCriteria Between(const char* start, const char* end) const {
    CFilterCriteria filter(*m_pFrame);
    CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    // The end is exclusive: 30 December to 3 January selects four days, not five.
    dates.m_customRange = CDateRange(T(start), T(end));
    return filter;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  // Has to match the dataset and column names given in SetUp, or each Generate call with it would
  // find nothing.
  const TriKey m_kColumn{"Mast", "", "V"};
};

// Each period's year, day of year and count; the selection cuts its days.
TEST_F(DailyAndQuarterlyStatistics, CalendarDaysAcrossAYearEnd) {
  struct SDay {
    std::int32_t year;
    std::int32_t day;
    std::uint64_t count;
  };
  struct Case {
    const char* start;
    const char* end;
    std::vector<SDay> days;
  };
  // The day numbers are those of the actual year: 31 December 2019 is day 365, and 1 March 2020 is
  // 31 + 29 + 1 = 61.
  const Case cases[] = {
      {"2019-12-30T00:00:00Z",
       "2020-01-03T00:00:00Z",
       {{2019, 364, 24}, {2019, 365, 24}, {2020, 1, 24}, {2020, 2, 24}}},
      {"2020-03-01T12:00:00Z", "2020-03-03T12:00:00Z", {{2020, 61, 12}, {2020, 62, 24}, {2020, 63, 12}}},
      // A last day that ends earlier in the day than the first starts still
      // has its period.
      {"2020-03-01T18:00:00Z", "2020-03-03T06:00:00Z", {{2020, 61, 6}, {2020, 62, 24}, {2020, 63, 6}}},
  };
  for (const Case& c : cases) {
    CVizadivaPeriodStatsDaily unit;
    ASSERT_TRUE(unit.Generate(m_workbook, m_kColumn, Between(c.start, c.end), false));
    // An assertion that stops the test, because the loop below indexes the periods by the expected
    // list.
    ASSERT_EQ(unit.m_Periods.size(), c.days.size()) << c.start;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < c.days.size(); ++i) {
      const auto& period = unit.m_Periods[i];
      EXPECT_EQ(period.m_nYear, c.days[i].year) << c.start << " " << i;
      EXPECT_EQ(period.m_nDayOfYear, c.days[i].day) << c.start << " " << i;
      EXPECT_EQ(period.m_Stats.m_nCount, c.days[i].count) << c.start << " " << i;
      EXPECT_EQ(period.m_StatsDirectional.m_nCount, c.days[i].count);
      // The possible steps stay at 24 for a cut day, so 12 values give 50 % and 6 values give 25
      // %.
      EXPECT_EQ(period.m_fPossibleTimeSteps, 24.0f);
      EXPECT_EQ(period.m_nCalendarMonths, 1u);
      EXPECT_FLOAT_EQ(period.m_fDataCoverage, static_cast<float>(c.days[i].count) * 100.0f / 24.0f);
      total += c.days[i].count;
    }
    // In the second case 12 + 24 + 12 = 48 values stand against 72 possible steps.
    EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, total);
    EXPECT_EQ(unit.m_Total.m_fPossibleTimeSteps, 24.0f * static_cast<float>(c.days.size()));
    EXPECT_FALSE(unit.m_bMonthsOfYear);
  }
}

TEST_F(DailyAndQuarterlyStatistics, DaysOfTheYearCombineTheYears) {
  CVizadivaPeriodStatsDaily unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_kColumn, CFilterCriteria(*m_pFrame), true));
  ASSERT_EQ(unit.m_Periods.size(), 365u);
  EXPECT_TRUE(unit.m_bMonthsOfYear);
  const auto& first = unit.m_Periods[0];
  // With the years combined a period belongs to no single year, which -1 marks.
  EXPECT_EQ(first.m_nYear, -1);
  EXPECT_EQ(first.m_nDayOfYear, 1);
  EXPECT_EQ(first.m_Stats.m_nCount, 48u);
  EXPECT_EQ(first.m_nCalendarMonths, 2u);  // days
  EXPECT_EQ(first.m_fPossibleTimeSteps, 48.0f);
  EXPECT_FLOAT_EQ(first.m_fDataCoverage, 100.0f);
  // Day 59 takes 29 February of 2020 along.
  EXPECT_EQ(unit.m_Periods[58].m_Stats.m_nCount, 72u);
  EXPECT_EQ(unit.m_Periods[58].m_fPossibleTimeSteps, 72.0f);
  EXPECT_EQ(unit.m_Periods[364].m_Stats.m_nCount, 48u);
  // No day is lost among the 365 periods: 364 of them with 48 steps and one with 72 make 17,544,
  // the hours of both years.
  EXPECT_EQ(unit.m_Total.m_fPossibleTimeSteps, (365.0f + 366.0f) * 24);
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, 100.0f);
}

TEST_F(DailyAndQuarterlyStatistics, QuartersOfTheSelection) {
  CVizadivaPeriodStatsQuarterly unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_kColumn, Between("2020-02-15T00:00:00Z", "2020-08-11T00:00:00Z")));
  ASSERT_EQ(unit.m_Periods.size(), 3u);
  // Quarters count from 0. The selection holds 15 days of February and all of March, then a whole
  // quarter, then July and ten days of August, as 11 August itself is excluded. The possible steps
  // are those of the whole quarters, so the first has 46 of 91 days.
  const struct {
    std::int32_t quarter;
    std::uint64_t count;
    float possible;
  } expected[] = {{0, (15 + 31) * 24, (31 + 29 + 31) * 24}, {1, 91 * 24, 91 * 24}, {2, (31 + 10) * 24, 92 * 24}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& period = unit.m_Periods[i];
    EXPECT_EQ(period.m_nYear, 2020);
    EXPECT_EQ(period.m_nQuarter, expected[i].quarter);
    EXPECT_EQ(period.m_Stats.m_nCount, expected[i].count) << i;  // limited to the selection
    EXPECT_FLOAT_EQ(period.m_fDataCoverage, static_cast<float>(expected[i].count) * 100.0f / expected[i].possible);
    EXPECT_EQ(period.m_fPossibleTimeSteps, expected[i].possible);
  }
  // The middle of the first quarter: 2020 + 0.25 / 2.
  EXPECT_FLOAT_EQ(unit.m_Periods[0].GetDecimalYear(), 2020.125f);
  // The all-data row's coverage is of the three whole quarters, never 0.
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, (46.0f + 91.0f + 41.0f) * 100.0f / (91.0f + 91.0f + 92.0f));
  // Across a year end.
  ASSERT_TRUE(unit.Generate(m_workbook, m_kColumn, Between("2019-11-01T00:00:00Z", "2020-02-01T00:00:00Z")));
  // The same unit is used again, so the three periods of the first run have to give way to these
  // two.
  ASSERT_EQ(unit.m_Periods.size(), 2u);
  EXPECT_EQ(unit.m_Periods[0].m_nYear, 2019);
  EXPECT_EQ(unit.m_Periods[0].m_nQuarter, 3);
  EXPECT_EQ(unit.m_Periods[1].m_nYear, 2020);
  EXPECT_EQ(unit.m_Periods[1].m_nQuarter, 0);
  EXPECT_EQ(unit.m_Periods[1].m_Stats.m_nCount, 31u * 24);
}

TEST_F(DailyAndQuarterlyStatistics, AnEmptySelectionAndMissingColumns) {
  CFilterCriteria none(*m_pFrame);
  // A year outside the data, so the selection is empty although the column exists.
  none.GetTimeCriterionForChange().SetYear(2030);
  CVizadivaPeriodStatsDaily daily;
  // An empty selection is a valid result without periods, whereas the missing key further down
  // makes Generate answer false.
  ASSERT_TRUE(daily.Generate(m_workbook, m_kColumn, none, false));
  EXPECT_TRUE(daily.m_Periods.empty());
  CVizadivaPeriodStatsQuarterly quarterly;
  ASSERT_TRUE(quarterly.Generate(m_workbook, m_kColumn, none));
  EXPECT_TRUE(quarterly.m_Periods.empty());
  EXPECT_EQ(quarterly.m_Total.m_Stats.m_nCount, 0u);
  const TriKey missing("Mast", "", "None");
  EXPECT_FALSE(daily.Generate(m_workbook, missing, none, true));
  EXPECT_FALSE(quarterly.Generate(m_workbook, missing, none));
  // The settings forms and the tables window's answers.
  CVizadivaSettings settings;
  settings.m_kValueColumn = m_kColumn;
  settings.m_FilterCriteria = Between("2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z");
  ASSERT_TRUE(daily.Generate(m_workbook, settings));
  // The months-of-year switch was left at its default; one period, and not 365, shows that the
  // calendar days were taken.
  EXPECT_EQ(daily.m_Periods.size(), 1u);
  ASSERT_TRUE(quarterly.Generate(m_workbook, settings));
  EXPECT_EQ(quarterly.m_Periods.size(), 1u);
  EXPECT_TRUE(daily.CanCombineYears());
  EXPECT_FALSE(quarterly.CanCombineYears());
  EXPECT_FALSE(daily.AllowsMonthFilter());
  EXPECT_FALSE(quarterly.AllowsMonthFilter());
}

}  // namespace
}  // namespace aeolyx_engine_lib
