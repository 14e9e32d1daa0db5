/*
 * Checks the monthly statistics in both forms, the rolling means, cancelling and the settings
 * form. MakeHourly builds an hourly column whose values follow from the step index, so that the
 * expected counts and means can be worked out from the calendar. Most tests then call Calculate
 * directly with the frame's filter, while the last one goes through Generate and a column key. The
 * months of the year are also compared with a second class that works out the same figures by year
 * and month, and the cancel test includes the column cache.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;
using testing::T;

// Columns of type OTHER have no preferred decimals and no rolling means;
// temperatures have rolling means.

// An hourly dataset whose value at each step is given by the step's index.
class MonthlyStatistics : public ::testing::Test {
 protected:
  // The value function is a plain function pointer, so the lambdas passed in cannot capture
  // anything. The returned column belongs to m_workbook, and m_pFrame is set here, so a test has
  // to call this before it builds a filter from the frame.
  CDataColumn& MakeHourly(const char* start, std::int64_t hours, std::int32_t type,
                          float (*value)(std::int64_t index)) {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", nullptr, 0);
    m_pFrame = dataset.m_pDataFrame.get();
    SetGrid(*m_pFrame, start, kMicrosecondsPerHour, static_cast<std::uint64_t>(hours));
    CDataColumn& column = AddColumn(*m_pFrame, "V", type, ToCode(EMeasurementSubtype::MEAN));
    for (std::int64_t i = 0; i < hours; ++i) {
      column.GetValuesForWriting(TestWriteKey())[static_cast<std::size_t>(i)] = value(i);
    }
    return column;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// 15 January to 10 March 2020: the partial months count against their
// whole lengths (February of a leap year has 29 days).
TEST_F(MonthlyStatistics, EachMonthOfTheRecordAgainstWholeMonths) {
  // 17 days from 15 to 31 January, 29 of February and 9 of March make 55 days or 1320 steps; the
  // data end at the start of 10 March.
  const std::int64_t hours = (17 + 29 + 9) * 24;
  const CDataColumn& column =
      MakeHourly("2020-01-15T00:00:00Z", hours, ToCode(EMeasurementType::OTHER), [](std::int64_t) { return 2.0f; });
  CVizadivaPeriodStatsMonthly unit;
  ASSERT_TRUE(unit.Calculate(column, CFilterCriteria(*m_pFrame), false));
  ASSERT_EQ(unit.m_Periods.size(), 3u);
  const struct {
    std::int32_t month;
    std::uint64_t count;
    // January has 408 of 744 steps, about 55 %, and March 216 of 744, about 29 %, although the
    // data have no gaps between their start and end.
    float possible;
  } expected[] = {{1, 17 * 24, 31 * 24}, {2, 29 * 24, 29 * 24}, {3, 9 * 24, 31 * 24}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& period = unit.m_Periods[i];
    EXPECT_EQ(period.m_nYear, 2020);
    EXPECT_EQ(period.m_nMonth, expected[i].month);
    EXPECT_EQ(period.m_Stats.m_nCount, expected[i].count);
    EXPECT_EQ(period.m_fPossibleTimeSteps, expected[i].possible);
    EXPECT_EQ(period.m_nCalendarMonths, 1u);
    EXPECT_FLOAT_EQ(period.m_fDataCoverage, 100.0f * static_cast<float>(expected[i].count) / expected[i].possible);
  }
  EXPECT_EQ(unit.m_Total.m_fPossibleTimeSteps, 91.0f * 24);
  EXPECT_EQ(unit.m_Total.m_nCalendarMonths, 3u);
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, static_cast<std::uint64_t>(hours));
  // 55 of 91 days, about 60 %: the total too is measured against the whole months.
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, 100.0f * static_cast<float>(hours) / (91 * 24));
  EXPECT_EQ(unit.m_nDecimals, 4);
  EXPECT_FALSE(unit.IsDirty());
  // Fewer than six months: no rolling means, one missing value per period.
  EXPECT_EQ(unit.GetRollingMeans(), std::vector<float>(3, MissingValue));
}

// Hourly values over 2019 and 2020 (one leap February); the twelve months
// of the year, computed in parallel, equal the same months taken one by one.
TEST_F(MonthlyStatistics, MonthsOfTheYearEqualTheMonthsTakenOneByOne) {
  // 97 shares no factor with the 24 hours of a day, so the days do not all repeat one pattern of
  // values and the means of the months can tell them apart.
  const CDataColumn& column = MakeHourly("2019-01-01T00:00:00Z", (365 + 366) * 24, ToCode(EMeasurementType::OTHER),
                                         [](std::int64_t i) { return static_cast<float>(i % 97); });
  CVizadivaPeriodStatsMonthly unit;
  const CFilterCriteria filter(*m_pFrame);
  ASSERT_TRUE(unit.Calculate(column, filter, true));
  ASSERT_EQ(unit.m_Periods.size(), 12u);

  CVizadivaSettings settings;
  settings.m_kValueColumn = column.GetTriKey();
  settings.m_FilterCriteria = filter;
  // The reference for the comparison below; its months over all years are indexed from 0 for
  // January.
  CVizadivaStatisticsByYearAndMonth serial;
  ASSERT_TRUE(serial.Generate(m_workbook, settings));
  float possible = 0.0f;
  for (std::size_t m = 0; m < 12; ++m) {
    const auto& period = unit.m_Periods[m];
    EXPECT_EQ(period.m_nYear, -1);
    EXPECT_EQ(period.m_nMonth, static_cast<std::int32_t>(m) + 1);
    EXPECT_EQ(period.m_Stats.m_nCount, serial.m_AllYears.m_aMonths[m].m_nCount) << m;
    EXPECT_FLOAT_EQ(period.m_Stats.m_fMean, serial.m_AllYears.m_aMonths[m].m_fMean) << m;
    // Each month occurs once in 2019 and once in 2020, which also makes the 24 calendar months of
    // the total.
    EXPECT_EQ(period.m_nCalendarMonths, 2u);
    EXPECT_FLOAT_EQ(period.m_fDataCoverage, 100.0f);
    possible += period.m_fPossibleTimeSteps;
  }
  // The two Februaries have 28 and 29 days, so 57 * 24 = 1368 steps.
  EXPECT_EQ(unit.m_Periods[1].m_fPossibleTimeSteps, (28.0f + 29.0f) * 24);
  EXPECT_EQ(unit.m_Total.m_fPossibleTimeSteps, possible);
  EXPECT_EQ(unit.m_Total.m_nCalendarMonths, 24u);
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, 100.0f);
  // The member list stays empty for the months of the year, while the getter still gives one
  // missing value per period.
  EXPECT_TRUE(unit.GetRollingMeans().size() == 12 && unit.m_afRollingMeans.empty());
}

// With an hour limit each calendar month counts once, with the steps of
// that hour in it: one a day, so full data covers 100 %.
TEST_F(MonthlyStatistics, PartsOfADayCountEachCalendarMonthOnce) {
  const CDataColumn& column =
      MakeHourly("2019-01-01T00:00:00Z", 365 * 24, ToCode(EMeasurementType::OTHER), [](std::int64_t) { return 1.0f; });
  struct Case {
    const char* name;
    void (*limit)(CFilterCriterionTime&);
    float perDay;
  };
  // On the hourly grid, hour 6 selects one step a day; 06:00 to 09:00 selects the three steps that
  // start at 6, 7 and 8, as the end is exclusive. January then has 31 and 93 steps.
  const Case cases[] = {
      {"hour", [](CFilterCriterionTime& time) { time.SetHour(6); }, 1.0f},
      {"time of day",
       [](CFilterCriterionTime& time) {
         time.m_iTimeOfDayStart = 6 * kMicrosecondsPerHour;
         time.m_iTimeOfDayEnd = 9 * kMicrosecondsPerHour;
       },
       3.0f},
  };
  for (const Case& c : cases) {
    CFilterCriteria filter(*m_pFrame);
    c.limit(filter.GetTimeCriterionForChange());
    CVizadivaPeriodStatsMonthly unit;
    ASSERT_TRUE(unit.Calculate(column, filter, true));
    const auto& january = unit.m_Periods[0];
    EXPECT_EQ(january.m_Stats.m_nCount, static_cast<std::uint64_t>(31 * c.perDay)) << c.name;
    // The limit splits January into 31 separate stretches, which must still count as one calendar
    // month.
    EXPECT_EQ(january.m_nCalendarMonths, 1u) << c.name;
    EXPECT_EQ(january.m_fPossibleTimeSteps, 31 * c.perDay) << c.name;
    // Against all 744 steps of January the hour case would come to only about 4 %.
    EXPECT_FLOAT_EQ(january.m_fDataCoverage, 100.0f) << c.name;
    EXPECT_FLOAT_EQ(unit.m_Periods[1].m_fDataCoverage, 100.0f) << c.name;
    EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, 100.0f) << c.name;
  }
}

// Twenty months whose mean is their index: a window of six to twelve
// months, coverage-weighted, from the sixth month on.
TEST_F(MonthlyStatistics, RollingMeansOverTwelveMonths) {
  // Month i of 2019-2020 holds the value i; the day count of each month
  // comes from the calendar.
  const CDataColumn& column =
      MakeHourly("2019-01-01T00:00:00Z", (365 + 244) * 24, ToCode(EMeasurementType::TMP), [](std::int64_t i) {
        // The broken-down year counts from 1900, so 119 is 2019. January 2019 gives 0 and August
        // 2020, the last month of the 365 + 244 days, gives 12 + 7 = 19.
        const SDateTimeFields fields = date_time_functions::BreakDownDateTime(
            SDateTime::FromTicks(T("2019-01-01T00:00:00Z").GetTicks() + i * kTicksPerHour, 0));
        return static_cast<float>((fields.tm_year - 119) * 12 + fields.tm_mon);
      });
  CVizadivaPeriodStatsMonthly unit;
  ASSERT_TRUE(unit.Calculate(column, CFilterCriteria(*m_pFrame), false));
  ASSERT_EQ(unit.m_Periods.size(), 20u);
  const std::vector<float> rolling = unit.GetRollingMeans();
  // The first five months have fewer than six months in their window, however complete their data
  // are.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(unit.m_vbRollingMeanValid[i]);
    EXPECT_EQ(rolling[i], MissingValue);
  }
  EXPECT_TRUE(unit.m_vbRollingMeanValid[5]);
  // All months are fully covered, so the weights are equal and the mean is 15 / 6 = 2.5.
  EXPECT_FLOAT_EQ(rolling[5], 2.5f);    // months 0 .. 5
  // The window is full here and has dropped months 0 to 7: (8 + 19) / 2 = 13.5.
  EXPECT_FLOAT_EQ(rolling[19], 13.5f);  // months 8 .. 19
  // Taken from the unit because the record's mean follows the number of hours in each month, so it
  // is not simply the mean of 0 to 19.
  const float total = unit.m_Total.m_Stats.m_fMean;
  EXPECT_FLOAT_EQ(unit.GetRollingMeanRatios()[19], 13.5f / total);
  // A month without a rolling mean has no ratio either.
  EXPECT_EQ(unit.GetRollingMeanRatios()[4], MissingValue);
}

TEST_F(MonthlyStatistics, RollingMeansNeedSixCoveredMonths) {
  // Months 0 .. 6 of 2019, of which only months 0 .. 4 hold data: months 5
  // and 6 are below 10 % coverage.
  const CDataColumn& column = MakeHourly("2019-01-01T00:00:00Z", 212 * 24, ToCode(EMeasurementType::TMP),
                                         [](std::int64_t i) { return i < 151 * 24 ? 1.0f : MissingValue; });
  CVizadivaPeriodStatsMonthly unit;
  ASSERT_TRUE(unit.Calculate(column, CFilterCriteria(*m_pFrame), false));
  ASSERT_EQ(unit.m_Periods.size(), 7u);
  // Six months are in the window here, which is enough, but only five of them have the coverage.
  EXPECT_FALSE(unit.m_vbRollingMeanValid[5]);
  EXPECT_FALSE(unit.m_vbRollingMeanValid[6]);
  // Directions have none at all.
  CWorkbook workbook;
  // 144 steps a day, so the same 212 days and seven months as above.
  CDataFrame& frame = *testing::AddDataset(workbook, "D", "2019-01-01T00:00:00Z", 212 * 144).m_pDataFrame;
  CDataColumn& direction = AddColumn(frame, "WD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
  CVizadivaPeriodStatsMonthly directions;
  ASSERT_TRUE(directions.Calculate(direction, CFilterCriteria(frame), false));
  EXPECT_TRUE(directions.m_afRollingMeans.empty());
  EXPECT_EQ(directions.GetRollingMeans(), std::vector<float>(7, MissingValue));
  // A total mean of 0: no ratios.
  CDataColumn& zeros = AddColumn(frame, "Z", ToCode(EMeasurementType::TMP), ToCode(EMeasurementSubtype::MEAN));
  // The type does have rolling means, so only the mean of 0 can be the reason for the missing
  // ratios.
  zeros.GetValuesForWriting(TestWriteKey()).assign(frame.GetNumberOfTimeSteps(), 0.0f);
  CVizadivaPeriodStatsMonthly zero;
  ASSERT_TRUE(zero.Calculate(zeros, CFilterCriteria(frame), false));
  // The rolling mean itself is valid and 0; just the division by the total is left out.
  EXPECT_TRUE(zero.m_vbRollingMeanValid[6]);
  EXPECT_EQ(zero.GetRollingMeanRatios(), std::vector<float>(7, MissingValue));
}

TEST_F(MonthlyStatistics, CancelledRunsLeaveNothingAndAreNotKept) {
  const CDataColumn& column =
      MakeHourly("2019-01-01T00:00:00Z", 90 * 24, ToCode(EMeasurementType::OTHER), [](std::int64_t) { return 1.0f; });
  const CFilterCriteria filter(*m_pFrame);
  for (const bool monthsOfYear : {false, true}) {
    auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    CVizadivaPeriodStatsMonthly unit;
    unit.SetCallbackReceiver(receiver);
    // A complete run comes first, so that the unit holds results which the cancelled run then has
    // to remove.
    ASSERT_TRUE(unit.Calculate(column, filter, monthsOfYear));
    unit.RequestCancel();
    // Calculate does not withdraw the request, so this run sees it from the start.
    EXPECT_FALSE(unit.Calculate(column, filter, monthsOfYear));
    EXPECT_TRUE(unit.m_Periods.empty());
    EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, 0u);
    EXPECT_EQ(unit.m_Total.m_fPossibleTimeSteps, 0.0f);
  }
  // The cache keeps no cancelled unit: the next request computes it.
  auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  // The receiver is cancelled before it is handed over, so the calculation for the cache cannot
  // complete.
  receiver->RequestCancel();
  const CDataColumnCache& cache = CDataColumnQuery(&column).GetCacheForFilter(filter);
  EXPECT_EQ(GetCachedMonthlyStats(cache, filter, receiver), nullptr);
  const auto kept = GetCachedMonthlyStats(cache, filter);
  ASSERT_NE(kept, nullptr);
  // 31 + 28 + 31 = 90 days give three periods, so the cache holds the months of the record and not
  // the months of the year.
  EXPECT_EQ(kept->m_Periods.size(), 3u);
  // The cancelled receiver does no harm now: the kept unit is handed out without a calculation,
  // and it is the very same object.
  EXPECT_EQ(GetCachedMonthlyStats(cache, filter, receiver), kept);
}

TEST_F(MonthlyStatistics, GenerateTakesTheSettings) {
  const CDataColumn& column =
      MakeHourly("2019-01-01T00:00:00Z", 60 * 24, ToCode(EMeasurementType::OTHER), [](std::int64_t) { return 1.0f; });
  CVizadivaSettings settings;
  settings.m_kValueColumn = column.GetTriKey();
  settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  settings.m_bMonthsOfYear = true;
  CVizadivaPeriodStatsMonthly unit;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_TRUE(unit.m_bMonthsOfYear);
  // Sixty days reach only to 1 March, yet the months of the year always give twelve periods.
  EXPECT_EQ(unit.m_Periods.size(), 12u);
  settings.m_kValueColumn = TriKey("Mast", "", "None");
  // The key is looked up before anything is written, so the result of the earlier run has to
  // survive.
  EXPECT_FALSE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.m_Periods.size(), 12u);  // unchanged
  EXPECT_TRUE(unit.CanCombineYears());
  EXPECT_FALSE(unit.AllowsMonthFilter());
}

}  // namespace
}  // namespace aeolyx_engine_lib
