#include "engine/analysis/statistics/extremes/extreme_wind_pm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::kStepsPerDay;
using testing::SExtremeWindMast;

void SetMissing(SExtremeWindMast& mast, std::uint64_t first, std::uint64_t count) {
  std::vector<float>& values = mast.m_pSpeed->GetValuesForWriting(TestWriteKey());
  std::fill(values.begin() + static_cast<std::ptrdiff_t>(first),
            values.begin() + static_cast<std::ptrdiff_t>(first + count), MissingValue);
}

// 30 calendar months make two 12-month periods; the last six months are
// not used.
TEST(ExtremeWindPM, WholePeriodsOfTheAnalysedRange) {
  SExtremeWindMast mast("2019-01-01T00:00:00Z", (365 + 366 + 181) * kStepsPerDay);
  mast.SetSpeed(100 * kStepsPerDay, 25.0f);
  mast.SetSpeed(500 * kStepsPerDay, 28.0f);
  mast.SetSpeed(800 * kStepsPerDay, 40.0f);
  CVizadivaExtremeWindPM unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), CStatsDataColumn()));
  ASSERT_EQ(unit.m_aPeriods.size(), 2u);
  EXPECT_EQ(unit.m_nMonthsPerPeriod, 12u);
  EXPECT_FLOAT_EQ(unit.m_aPeriods[0].m_stats.m_fMax, 25.0f);
  EXPECT_FLOAT_EQ(unit.m_aPeriods[1].m_stats.m_fMax, 28.0f);
  EXPECT_EQ(unit.m_aPeriods[1].m_stats.m_nPossibleTimeSteps, 366 * kStepsPerDay);
  EXPECT_TRUE(unit.m_aPeriods[0].m_bValid && unit.m_aPeriods[1].m_bValid);
  EXPECT_FLOAT_EQ(unit.GetRecordLengthInYears(), 2.0f);
  EXPECT_FLOAT_EQ(unit.m_fit.m_fYears, 2.0f);
  EXPECT_EQ(unit.GetPeriodYearMonth(1), CYearMonth(2020, 1));
  EXPECT_EQ(unit.GetPeriodMonths(1).m_aMonths.back(), CYearMonth(2020, 12));
  EXPECT_EQ(unit.GetMaximaSegmentChain().ToIndexText(),
            std::to_string(100 * kStepsPerDay) + "|" + std::to_string(500 * kStepsPerDay));
}

// Data from 15 March: the periods run from March to February, and the
// first one's possible records hold the whole of March.
TEST(ExtremeWindPM, PeriodsStartWithTheFirstMonth) {
  SExtremeWindMast mast("2021-03-15T00:00:00Z", 400 * kStepsPerDay);
  CVizadivaExtremeWindPM unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), CStatsDataColumn()));
  ASSERT_EQ(unit.m_aPeriods.size(), 1u);
  EXPECT_EQ(unit.GetPeriodYearMonth(0), CYearMonth(2021, 3));
  EXPECT_EQ(unit.GetPeriodMonths(0).m_aMonths.back(), CYearMonth(2022, 2));
  EXPECT_EQ(unit.m_aPeriods[0].m_stats.m_nPossibleTimeSteps, 365 * kStepsPerDay);
  EXPECT_EQ(unit.m_aPeriods[0].m_stats.m_nCount, (365 - 14) * kStepsPerDay);
  const CDateRange range = unit.GetPeriodDateRange(0, mast.m_workbook.GetFirstDataset()->m_pDataFrame->GetStart());
  EXPECT_EQ(range.GetStart().GetTicks(), testing::T("2021-03-01T00:00:00Z").GetTicks());
  EXPECT_EQ(range.GetEnd().GetTicks(), testing::T("2022-03-01T00:00:00Z").GetTicks());
}

// Three years, 2020 with 85 % coverage under the threshold of 90: its
// maximum is not fitted, but it still counts in the record of three years,
// which the two maxima fitted are annualized over.
TEST(ExtremeWindPM, RecordLengthCountsEveryPeriodValidOrNot) {
  SExtremeWindMast mast("2019-01-01T00:00:00Z", 1096 * kStepsPerDay);
  mast.SetSpeed(100 * kStepsPerDay, 25.0f);
  mast.SetSpeed(500 * kStepsPerDay, 35.0f);
  mast.SetSpeed(900 * kStepsPerDay, 28.0f);
  SetMissing(mast, 600 * kStepsPerDay, 55 * kStepsPerDay);  // 311 of 366 days left
  CVizadivaExtremeWindPM unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), CStatsDataColumn()));
  ASSERT_EQ(unit.m_aPeriods.size(), 3u);
  EXPECT_FLOAT_EQ(unit.m_fMinDataCoverage, 90.0f);
  EXPECT_NEAR(unit.m_aPeriods[1].m_stats.GetDataRecoveryRate(), 311.0f * 100.0f / 366.0f, 1e-3);
  EXPECT_FALSE(unit.m_aPeriods[1].m_bValid);
  EXPECT_FLOAT_EQ(unit.GetRecordLengthInYears(), 3.0f);
  EXPECT_FLOAT_EQ(unit.m_fit.m_fYears, 3.0f);
  EXPECT_EQ(unit.m_fit.m_afValues, (std::vector<float>{25.0f, 28.0f}));
  // Each of the two ranks' CDF (i / 3) annualized to the power of 2 / 3.
  ASSERT_EQ(unit.m_fit.m_afAnnualProbabilities.size(), 2u);
  EXPECT_NEAR(unit.m_fit.m_afAnnualProbabilities[0], std::pow(1.0 / 3.0, 2.0 / 3.0), 1e-6);
  EXPECT_NEAR(unit.m_fit.m_afAnnualProbabilities[1], std::pow(2.0 / 3.0, 2.0 / 3.0), 1e-6);
  EXPECT_EQ(unit.GetMaximaSegmentChain().GetNumberOfTimeSteps(), 2);
}

// One-month periods need the one-month coverage (80 %), longer ones the
// other (90 %): two months at 85 % each.
TEST(ExtremeWindPM, CoverageThresholdOfThePeriodLength) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 59 * kStepsPerDay);
  SetMissing(mast, 0, 31 * kStepsPerDay * 15 / 100);
  SetMissing(mast, 31 * kStepsPerDay, 28 * kStepsPerDay * 15 / 100);
  struct Case {
    std::uint64_t months;
    float threshold;
    std::size_t periods;
    bool valid;
  };
  for (const Case& c : {Case{1, 80.0f, 2, true}, Case{2, 90.0f, 1, false}}) {
    CVizadivaSettingsExtremeWind settings = mast.Settings();
    settings.m_settingsPM.m_nMonthsPerPeriod = c.months;
    CVizadivaExtremeWindPM unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, CStatsDataColumn()));
    EXPECT_FLOAT_EQ(unit.m_fMinDataCoverage, c.threshold);
    ASSERT_EQ(unit.m_aPeriods.size(), c.periods);
    EXPECT_EQ(unit.m_aPeriods[0].m_bValid, c.valid) << c.months;
  }
  CVizadivaSettingsExtremeWind none = mast.Settings();
  none.m_settingsPM.m_nMonthsPerPeriod = 0;
  EXPECT_FALSE(CVizadivaExtremeWindPM().Generate(mast.m_workbook, none, CStatsDataColumn()));
}

// A period without values is invalid, has no time of its maximum and no
// step in the maxima chain; gusts mode without a maximum column analyses
// the mean speeds.
TEST(ExtremeWindPM, EmptyPeriodsAndGustsWithoutAGustColumn) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 59 * kStepsPerDay, EUnit::METRES_PER_SECOND, false);
  SetMissing(mast, 31 * kStepsPerDay, 28 * kStepsPerDay);
  CVizadivaSettingsExtremeWind settings = mast.Settings();
  settings.m_eMode = CVizadivaModeBase::GUSTS;
  settings.m_settingsPM.m_nMonthsPerPeriod = 1;
  CVizadivaExtremeWindPM unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, CStatsDataColumn()));
  ASSERT_EQ(unit.m_aPeriods.size(), 2u);
  EXPECT_FLOAT_EQ(unit.m_aPeriods[0].m_stats.m_fMax, 8.0f);
  EXPECT_EQ(unit.m_aPeriods[1].m_stats.m_nCount, 0u);
  EXPECT_EQ(unit.m_aPeriods[1].m_stats.GetDataRecoveryRate(), 0.0f);
  EXPECT_FALSE(unit.m_aPeriods[1].m_bValid);
  EXPECT_FALSE(unit.m_aPeriods[1].m_dtMaximum.IsValid());
  EXPECT_EQ(unit.GetMaximaSegmentChain().GetNumberOfTimeSteps(), 1);
}

// January and February 2021 under a filter from November 2020 to February
// 2021: the months of the record, with their possible steps; under a
// filter of 1990, whose months the record does not reach, none could hold
// a step of it: no possible step, no recovery, no valid month.
TEST(ExtremeWindPM, AMonthTheRecordDoesNotReachHasNoPossibleStep) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 59 * kStepsPerDay);
  CVizadivaSettingsExtremeWind settings = mast.Settings();
  settings.m_settingsPM.m_nMonthsPerPeriod = 1;
  settings.m_filterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      testing_support::R("2020-11-01T00:00:00Z", "2021-03-01T00:00:00Z"));
  CVizadivaExtremeWindPM unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, CStatsDataColumn()));
  ASSERT_EQ(unit.m_aPeriods.size(), 2u);
  EXPECT_EQ(unit.m_aPeriods[0].m_stats.m_nPossibleTimeSteps, 31 * kStepsPerDay);
  EXPECT_EQ(unit.m_aPeriods[1].m_stats.m_nPossibleTimeSteps, 28 * kStepsPerDay);
  EXPECT_TRUE(unit.m_aPeriods[0].m_bValid && unit.m_aPeriods[1].m_bValid);

  CVizadivaSettingsExtremeWind of1990 = mast.Settings();
  of1990.m_settingsPM.m_nMonthsPerPeriod = 1;
  of1990.m_filterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
  ASSERT_TRUE(unit.Generate(mast.m_workbook, of1990, CStatsDataColumn()));
  ASSERT_EQ(unit.m_aPeriods.size(), 12u);
  for (const CVizadivaExtremeWindPM::CPeriod& period : unit.m_aPeriods) {
    EXPECT_EQ(period.m_stats.m_nPossibleTimeSteps, 0u);
    EXPECT_EQ(period.m_stats.m_nCount, 0u);
    EXPECT_FALSE(period.m_bValid);
  }
  // Its twelve periods are the record still, with no maximum to fit.
  EXPECT_EQ(unit.GetRecordLengthInYears(), 1.0f);
  EXPECT_TRUE(unit.m_fit.m_afValues.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
