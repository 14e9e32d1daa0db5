/*
 * Checks the annual statistics on two fixtures. The first fills an hourly column with a constant
 * for each year, so counts, means and coverages can be worked out by hand, and runs it through
 * calculation, filters, status reports and the column's cache. The second writes three annual
 * means straight into a unit, so that the variability formula is tested without a column or a
 * filter. Cache tests compare shared pointers, because the same pointer shows that a kept unit was
 * handed out again.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Period = CVizadivaPeriodStats::CVizadivaStatisticsObject;

// The column's kept annual statistics for a filter, as its view hands them out.
std::shared_ptr<const CVizadivaPeriodStatsAnnual> AnnualStats(const CDataColumn& column, const CFilterCriteria& filter) {
  // The filter is needed twice: first to pick the column's cache that serves it, then to find the
  // annual unit kept there for it.
  return GetCachedAnnualStats(CDataColumnQuery(&column).GetCacheForFilter(filter), filter);
}
using testing::T;

constexpr std::int64_t kHoursOf2018 = 184 * 24;  // 1 July to 31 December

// Keeps each status text with its flag in order of arrival, so a test can check the whole
// sequence. The owner is the thread that creates the log.
class CStatusLog final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool flag) override { m_aTexts.emplace_back(text, flag); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::vector<std::pair<std::string, bool>> m_aTexts;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

using CPreferences = testing::CStatisticsTestPreferences;

// Hourly values from 1 July 2018 to the end of June 2021: each year's value
// is its year less 2011 (7 in 2018 ... 10 in 2021), and March 2019 is
// missing.
class AnnualStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", nullptr, 0);
    m_pFrame = dataset.m_pDataFrame.get();
    // The four terms are the days of each year in the record: 184 of 2018, all of 2019, all of the
    // leap year 2020, and 181 of 2021 up to the end of June. That makes 1,096 days or 26,304
    // hours.
    const std::int64_t hours = (184 + 365 + 366 + 181) * 24;
    testing::SetGrid(*m_pFrame, "2018-07-01T00:00:00Z", kMicrosecondsPerHour, static_cast<std::uint64_t>(hours));
    m_pColumn = &testing::AddColumn(*m_pFrame, "Value", 2, 1);  // no preferred decimals
    // January and February 2019 put 59 days between New Year and March, so the gap starts at hour
    // 4,416 + 1,416 = 5,832.
    const std::int64_t march2019 = kHoursOf2018 + (31 + 28) * 24;
    for (std::int64_t i = 0; i < hours; ++i) {
      float value = i < kHoursOf2018                      ? 7.0f
                    : i < kHoursOf2018 + 365 * 24         ? 8.0f
                    : i < kHoursOf2018 + (365 + 366) * 24 ? 9.0f
                                                          : 10.0f;
      if (i >= march2019 && i < march2019 + 31 * 24) {
        value = MissingValue;
      }
      m_pColumn->GetValuesForWriting(TestWriteKey())[static_cast<std::size_t>(i)] = value;
    }
    m_filter = CFilterCriteria(*m_pFrame);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pColumn = nullptr;
  CFilterCriteria m_filter;
};

TEST_F(AnnualStatistics, OnePeriodPerCalendarYearAgainstTheWholeYear) {
  CVizadivaPeriodStatsAnnual unit;
  ASSERT_TRUE(unit.Calculate(*m_pColumn, m_filter));

  struct SExpected {
    std::int32_t m_nYear;
    std::uint64_t m_nCount;
    float m_fMean;
    float m_fCoverage;
  };
  const SExpected expected[] = {
      {2018, kHoursOf2018, 7.0f, 100.0f * kHoursOf2018 / 8760.0f},  // half a year of data
      {2019, (365 - 31) * 24, 8.0f, 100.0f * (365 - 31) / 365.0f},
      {2020, 366 * 24, 9.0f, 100.0f},  // 8,784 possible steps
      {2021, 181 * 24, 10.0f, 100.0f * 181 / 365.0f},
  };
  ASSERT_EQ(unit.m_Periods.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Period& period = unit.m_Periods[i];
    EXPECT_EQ(period.m_nYear, expected[i].m_nYear);
    EXPECT_EQ(period.m_nMonth, -1);
    // A microsecond is ten ticks, hence the factor.
    EXPECT_EQ(period.m_nTimeStepTicks, kMicrosecondsPerHour * 10);
    EXPECT_EQ(period.m_Stats.m_nCount, expected[i].m_nCount) << expected[i].m_nYear;
    EXPECT_FLOAT_EQ(period.m_Stats.m_fMean, expected[i].m_fMean);
    EXPECT_FLOAT_EQ(period.m_fDataCoverage, expected[i].m_fCoverage) << expected[i].m_nYear;
    // This column is no direction and its values are hourly on an hourly grid, so both sets of
    // statistics agree.
    EXPECT_EQ(period.m_StatsDirectional, period.m_Stats);
    EXPECT_FLOAT_EQ(period.m_fDataCoverageDirectional, period.m_fDataCoverage);
    EXPECT_EQ(period.m_fPossibleTimeSteps, static_cast<float>(period.GetPossibleTimeSteps()));
  }
  EXPECT_EQ(unit.m_Periods[2].GetPossibleTimeSteps(), 8'784);

  // The total is the whole selection, its recovery of the four calendar
  // years' possible steps, never a 0 of nothing counted.
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, (184 + 365 - 31 + 366 + 181) * 24u);
  // 1,065 days with data out of 1,461 calendar days, about 72.9 percent. The divisor is the sum of
  // the years' possible steps, so the missing half-years at both ends count as gaps.
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverage, 100.0f * (184 + 365 - 31 + 366 + 181) / (365 + 365 + 366 + 365));
  EXPECT_FLOAT_EQ(unit.m_Total.m_fDataCoverageDirectional, unit.m_Total.m_fDataCoverage);
  EXPECT_EQ(unit.m_Total.m_nYear, -1);

  EXPECT_EQ(unit.m_nPeriodKind, CVizadivaPeriodStats::YEARS);
  EXPECT_FALSE(unit.m_bMonthsOfYear);
  // All four years pass the 10 percent coverage that the decimals ask for. The larger extreme
  // mean, 10, has order of magnitude 1, and 4 - 1 = 3.
  EXPECT_EQ(unit.m_nDecimals, 3);  // means up to 10
  EXPECT_FALSE(unit.IsDirty());
  // At 90 percent the two half-years drop out, and 2019 stays in despite its missing month.
  EXPECT_EQ(unit.GetMeansWithCoverage(90.0f), (std::vector<float>{8.0f, 9.0f}));

  // Every calendar month is complete over the years, so both means of
  // monthly means are 8 for July to December, 9.5 for March (2020 and
  // 2021) and 9 for the other months.
  const float meanOfMonthlyMeans = (8.0f * 184.0f + 9.0f * 150.24f + 9.5f * 31.0f) / 365.24f;
  // The weights are days: 184 for July to December, 31 for March and 150.24 for the other months
  // with a mean February of 28.24 days. The result is about 8.539.
  EXPECT_FLOAT_EQ(unit.m_Total.m_Stats.m_fMoMMWithCFs, meanOfMonthlyMeans);
  // The means 7, 8, 9 and 10 lie around 8.5 with squared deviations summing to 5. Dividing by n -
  // 1 = 3 gives a spread of 1.291, or about 15.1 percent.
  EXPECT_NEAR(unit.GetInterAnnualVariability(0.0f), std::sqrt(5.0f / 3.0f) * 100.0f / meanOfMonthlyMeans, 1e-3);
  // Only 8 and 9 are left, with a variance of 0.5, which gives about 8.3 percent. The mean of
  // monthly means stays that of the whole selection, whatever coverage is asked for.
  EXPECT_NEAR(unit.GetInterAnnualVariability(90.0f), std::sqrt(0.5f) * 100.0f / meanOfMonthlyMeans, 1e-3);
}

TEST_F(AnnualStatistics, TheFilterNarrowsTheYearsAndTheSteps) {
  // A custom range over 2019 alone: one period.
  CFilterCriteria only2019(m_filter);
  // The range ends at the first instant of 2020, which must not count as touching that year.
  only2019.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(T("2019-01-01T00:00:00Z"), T("2020-01-01T00:00:00Z")));
  CVizadivaPeriodStatsAnnual unit;
  ASSERT_TRUE(unit.Calculate(*m_pColumn, only2019));
  ASSERT_EQ(unit.m_Periods.size(), 1u);
  EXPECT_EQ(unit.m_Periods[0].m_nYear, 2019);
  EXPECT_EQ(unit.m_Periods[0].m_Stats.m_nCount, (365 - 31) * 24u);

  // A value criterion keeps every year but takes out their steps.
  CFilterCriteria atLeast9(m_filter);
  // The limit of 8.5 lies between the yearly values 8 and 9, so 2018 and 2019 lose every step
  // while 2020 and 2021 keep all of theirs.
  atLeast9.AddDataCriterionAtLeast(m_pColumn->GetTriKey(), 8.5f);
  // The same unit is used again, so this also shows that the single period of the previous run is
  // replaced.
  ASSERT_TRUE(unit.Calculate(*m_pColumn, atLeast9));
  ASSERT_EQ(unit.m_Periods.size(), 4u);
  EXPECT_EQ(unit.m_Periods[0].m_Stats.m_nCount, 0u);
  EXPECT_EQ(unit.m_Periods[1].m_Stats.m_nCount, 0u);
  EXPECT_EQ(unit.m_Periods[2].m_Stats.m_nCount, 366 * 24u);
  // A minimum coverage of 0 does not let an empty year through: without values it gives the
  // missing value, and the list keeps one entry per year.
  const std::vector<float> means = unit.GetMeansOrMissing(0.0f);
  EXPECT_EQ(means, (std::vector<float>{MissingValue, MissingValue, 9.0f, 10.0f}));
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, (366 + 181) * 24u);
}

TEST_F(AnnualStatistics, EmptyColumnsAndRanges) {
  // A column without values still has its years, all without data.
  std::fill(m_pColumn->GetValuesForWriting(TestWriteKey()).begin(), m_pColumn->GetValuesForWriting(TestWriteKey()).end(), MissingValue);
  CVizadivaPeriodStatsAnnual unit;
  ASSERT_TRUE(unit.Calculate(*m_pColumn, m_filter));
  ASSERT_EQ(unit.m_Periods.size(), 4u);
  EXPECT_TRUE(unit.GetMeansWithCoverage(0.0f).empty());
  // No year reaches the coverage that the decimals need, so they fall back to 0.
  EXPECT_EQ(unit.m_nDecimals, 0);
  EXPECT_EQ(unit.GetInterAnnualVariability(0.0f), 0.0f);

  // No valid range: no periods, zero totals.
  ASSERT_TRUE(unit.CalculateForDateRange(*m_pColumn, m_filter, CDateRange()));
  EXPECT_TRUE(unit.m_Periods.empty());
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, 0u);
  // Without a valid range the unit is resized with a step of 0, so the hourly step of the run
  // before must be gone.
  EXPECT_EQ(unit.m_Total.m_nTimeStepTicks, 0);

  // A range the filter's custom range does not meet.
  CFilterCriteria elsewhere(m_filter);
  // The range lies after the end of the record, so nothing is left to analyse. The call still
  // succeeds, with no periods.
  elsewhere.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(T("2030-01-01T00:00:00Z"), T("2031-01-01T00:00:00Z")));
  ASSERT_TRUE(unit.Calculate(*m_pColumn, elsewhere));
  EXPECT_TRUE(unit.m_Periods.empty());

  // A column of no frame has no record.
  CDataColumn orphan;
  orphan.GetTypeForWriting(TestWriteKey()) = 3;
  orphan.GetSubtypeForWriting(TestWriteKey()) = 1;
  ASSERT_TRUE(unit.Calculate(orphan, CFilterCriteria()));
  EXPECT_TRUE(unit.m_Periods.empty());
  EXPECT_EQ(unit.m_nDecimals, orphan.GetPreferredUnits());
}

TEST_F(AnnualStatistics, StatusAndACancelledRunThatCompletes) {
  auto log = std::make_shared<CStatusLog>();
  CVizadivaPeriodStatsAnnual unit;
  unit.SetCallbackReceiver(log);
  // The cancel is requested before the run starts, so a loop that stopped on it would leave years
  // unfilled. The count of the last year, 181 days of 24 hours, shows that the loop reached the
  // end.
  unit.RequestCancel();
  ASSERT_TRUE(unit.Calculate(*m_pColumn, m_filter));
  EXPECT_EQ(unit.m_Periods.size(), 4u);
  EXPECT_EQ(unit.m_Periods[3].m_Stats.m_nCount, 181 * 24u);
  // One text at the start and an empty one at the end; the progress steps in between add none.
  ASSERT_EQ(log->m_aTexts.size(), 2u);
  EXPECT_EQ(log->m_aTexts[0], (std::pair<std::string, bool>{"Calculating annual statistics for 'Value'", true}));
  EXPECT_EQ(log->m_aTexts[1], (std::pair<std::string, bool>{"", false}));
}

TEST_F(AnnualStatistics, GenerateTakesTheSettingsColumn) {
  CVizadivaSettings settings;
  settings.m_idDataset = "Mast";
  settings.m_FilterCriteria = m_filter;
  settings.m_kValueColumn = m_pColumn->GetTriKey();
  CVizadivaPeriodStatsAnnual unit;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  CVizadivaPeriodStatsAnnual direct;
  ASSERT_TRUE(direct.Calculate(*m_pColumn, m_filter));
  // Equality covers periods, total, flags and type but not decimals or colour, so those two are
  // not compared here.
  EXPECT_TRUE(unit == direct);

  // A key that names no column leaves the unit as it was.
  for (const TriKey& key : {TriKey("Mast", "", "Unknown"), TriKey("Other", "", "Value"), TriKey()}) {
    settings.m_kValueColumn = key;
    EXPECT_FALSE(unit.Generate(m_workbook, settings));
    EXPECT_EQ(unit.m_Periods.size(), 4u);
  }
}

TEST_F(AnnualStatistics, TheColumnKeepsOneUnitPerFilter) {
  const std::shared_ptr<const CVizadivaPeriodStatsAnnual> first = AnnualStats(*m_pColumn, m_filter);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_Periods.size(), 4u);
  // A copied filter finds the same unit, so the lookup goes by the filter's content and not by its
  // identity.
  EXPECT_EQ(AnnualStats(*m_pColumn, CFilterCriteria(m_filter)), first);

  CFilterCriteria only2019(m_filter);
  only2019.GetTimeCriterionForChange().SetYear(2019);
  const auto narrowed = AnnualStats(*m_pColumn, only2019);
  EXPECT_NE(narrowed, first);
  EXPECT_EQ(narrowed->m_Periods.size(), 1u);

  // Changed values drop the kept units; holders keep theirs.
  m_pColumn->GetValuesForWriting(TestWriteKey())[0] = 100.0f;
  m_pColumn->ClearCache(1);
  const auto recomputed = AnnualStats(*m_pColumn, m_filter);
  EXPECT_NE(recomputed, first);
  // The first pointer still holds the old unit with its maximum of 7; clearing the cache neither
  // frees nor changes a unit that somebody holds.
  EXPECT_FLOAT_EQ(first->m_Periods[0].m_Stats.m_fMax, 7.0f);
  EXPECT_FLOAT_EQ(recomputed->m_Periods[0].m_Stats.m_fMax, 100.0f);
}

TEST_F(AnnualStatistics, ThreadsAskingAtOnceShareOneUnit) {
  // The list has its full size before the threads start and each thread writes only its own slot,
  // so the references stay valid and the slots need no lock. The joins come before the first read.
  std::vector<std::shared_ptr<const CVizadivaPeriodStatsAnnual>> units(4);
  std::vector<std::thread> threads;
  for (auto& unit : units) {
    threads.emplace_back([this, &unit] { unit = AnnualStats(*m_pColumn, m_filter); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const auto& unit : units) {
    // Pointers are compared, so equal results from separate calculations would not be enough.
    EXPECT_EQ(unit, units.front());
  }
  EXPECT_EQ(units.front()->m_Periods.size(), 4u);
}

// Annual means 7.0, 7.5 and 8.0 with full coverage.
class InterAnnualVariability : public ::testing::Test {
 protected:
  // The unit is filled by hand with only the fields that the variability reads. The measurement
  // type stays 0, so the value statistics are used and not the directional ones.
  void SetUp() override {
    m_unit.ResizePeriods(3, kMicrosecondsPerHour * 10);
    const float means[] = {7.0f, 7.5f, 8.0f};
    for (std::size_t i = 0; i < 3; ++i) {
      Period& period = m_unit.m_Periods[i];
      period.m_nYear = 2019 + static_cast<std::int32_t>(i);
      period.m_Stats.m_nCount = 8760;
      period.m_Stats.m_fMean = means[i];
      period.m_fDataCoverage = 100.0f;
    }
    // The two variants differ on purpose, so that the result shows which one was read: the spread
    // of 0.5 gives 6.67 percent over 7.5 and 10 percent over 5.
    m_unit.m_Total.m_Stats.m_fMoMMWithCFs = 7.5f;
    m_unit.m_Total.m_Stats.m_fMoMMSansCFs = 5.0f;
  }

  CVizadivaPeriodStatsAnnual m_unit;
};

TEST_F(InterAnnualVariability, SpreadOfTheAnnualMeansOverTheMeanOfMonthlyMeans) {
  {
    // Each preference object lives in its own block, so the two settings never overlap.
    const CPreferences fractional(true);
    EXPECT_NEAR(m_unit.GetInterAnnualVariability(90.0f), 0.5f * 100.0f / 7.5f, 1e-4);
  }
  {
    const CPreferences whole(false);
    EXPECT_NEAR(m_unit.GetInterAnnualVariability(90.0f), 0.5f * 100.0f / 5.0f, 1e-4);
  }
}

TEST_F(InterAnnualVariability, ZeroWithoutTwoYearsOrAPositiveMean) {
  const CPreferences fractional(true);
  // At 90 percent the second year fails on coverage, and the third has no values at any minimum.
  // At 10 percent the second year returns, and 7.0 and 7.5 are enough for a spread.
  m_unit.m_Periods[1].m_fDataCoverage = 50.0f;
  m_unit.m_Periods[2].m_Stats.m_nCount = 0;
  EXPECT_EQ(m_unit.GetInterAnnualVariability(90.0f), 0.0f);  // one year left
  EXPECT_GT(m_unit.GetInterAnnualVariability(10.0f), 0.0f);
  // Two years still qualify here, so the 0 comes from the guard on the divisor alone.
  m_unit.m_Total.m_Stats.m_fMoMMWithCFs = 0.0f;
  EXPECT_EQ(m_unit.GetInterAnnualVariability(10.0f), 0.0f);
}

TEST_F(InterAnnualVariability, DirectionsUseTheirOwnFigures) {
  const CPreferences fractional(true);
  // Type 5 makes this a direction column, so the reads switch to the directional statistics, which
  // are still reset and hold no values.
  m_unit.m_eMeasurementType = 5;
  EXPECT_EQ(m_unit.GetInterAnnualVariability(0.0f), 0.0f);  // no directional means
  for (Period& period : m_unit.m_Periods) {
    period.m_StatsDirectional = period.m_Stats;
    period.m_fDataCoverageDirectional = 100.0f;
  }
  // The total's directional mean differs from the 7.5 and 5 set for the value statistics, so
  // reading the wrong set would show.
  m_unit.m_Total.m_StatsDirectional.m_fMoMMWithCFs = 180.0f;
  // The expected spread comes from the same helper with its directional switch on, so this test
  // checks which figures and which switch are used, not the helper's own arithmetic.
  const float spread = utilities::CalculateStandardDeviation({7.0f, 7.5f, 8.0f}, true);  // Yamartino
  EXPECT_NEAR(m_unit.GetInterAnnualVariability(0.0f), spread * 100.0f / 180.0f, 1e-5);
}

}  // namespace
}  // namespace aeolyx_engine_lib
