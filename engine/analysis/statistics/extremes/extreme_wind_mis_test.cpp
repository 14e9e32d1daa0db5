#include "engine/analysis/statistics/extremes/extreme_wind_mis.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using testing::kStepsPerDay;
using testing::SExtremeWindMast;

// Runs of `gap` steps apart, at 20 m/s over a 15 m/s threshold, with a
// separation of 48 hours: only the steps strictly between runs count.
TEST(ExtremeWindMIS, RunsMergeWhenCloserThanTheSeparation) {
  struct Case {
    std::uint64_t gap;
    std::size_t storms;
  };
  for (const Case& c : {Case{282, 1}, Case{287, 1}, Case{288, 2}, Case{400, 2}}) {
    SExtremeWindMast mast("2021-01-01T00:00:00Z", 30 * kStepsPerDay);
    mast.SetRun(1000, 6, 20.0f);
    mast.SetRun(1006 + c.gap, 3, 25.0f);
    CVizadivaExtremeWindMIS unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), CStatsDataColumn()));
    ASSERT_EQ(unit.m_aStorms.size(), c.storms) << c.gap;
    const CVizadivaExtremeWindMIS::CStorm& first = unit.m_aStorms.front();
    EXPECT_TRUE(first.m_bValid);
    EXPECT_EQ(first.m_drRange.GetStart().GetTicks(), testing::T("2021-01-01T00:00:00Z").GetTicks() +
                                                         1000 * kTicksPerTenMinutes);
    const std::uint64_t lastStep = c.storms == 1 ? 1006 + c.gap + 2 : 1005;
    const std::int64_t end =
        testing::T("2021-01-01T00:00:00Z").GetTicks() + static_cast<std::int64_t>(lastStep + 1) * kTicksPerTenMinutes;
    EXPECT_EQ(first.m_drRange.GetEnd().GetTicks(), end) << c.gap;
    EXPECT_EQ(first.m_stats.m_nCount, c.storms == 1 ? 9u : 6u);
    EXPECT_FLOAT_EQ(first.m_stats.m_fMax, c.storms == 1 ? 25.0f : 20.0f);
    EXPECT_FLOAT_EQ(first.m_stats.m_fMin, 20.0f);
  }
}

// One step over the threshold is a storm of ten minutes whose peak lies at
// the step's centre; it is marked on the analysed grid.
TEST(ExtremeWindMIS, SingleStepStorm) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 10 * kStepsPerDay);
  mast.SetRun(500, 1, 18.0f);
  CVizadivaExtremeWindMIS unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), CStatsDataColumn()));
  ASSERT_EQ(unit.m_aStorms.size(), 1u);
  const CVizadivaExtremeWindMIS::CStorm& storm = unit.m_aStorms.front();
  EXPECT_EQ(storm.m_drRange.GetLengthInTicks(), kTicksPerTenMinutes);
  EXPECT_EQ(storm.m_dtPeak.GetTicks(), storm.m_drRange.GetStart().GetTicks() + kTicksPerTenMinutes / 2);
  EXPECT_EQ(unit.GetStormPeakSegmentChain().ToIndexText(), "500");
  ASSERT_EQ(unit.GetStormDateRanges().size(), 1u);
  // The record is the ten days analysed, not the storm's span.
  EXPECT_FLOAT_EQ(unit.GetRecordLengthInYears(), 10.0f / 365.24f);
}

// The threshold is in m/s, the column in km/h: 15 m/s is 54 km/h.
TEST(ExtremeWindMIS, ThresholdConvertedIntoTheColumnsUnits) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 30 * kStepsPerDay, EUnit::KILOMETRES_PER_HOUR);
  mast.SetRun(1000, 6, 53.0f / 3.6f);
  mast.SetRun(2000, 6, 55.0f / 3.6f);
  mast.SetRun(3000, 6, 14.0f);
  CVizadivaExtremeWindMIS unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), CStatsDataColumn()));
  ASSERT_EQ(unit.m_aStorms.size(), 1u);
  EXPECT_NEAR(unit.m_aStorms.front().m_stats.m_fMax, 55.0f, 1e-3);  // in the column's own units
  EXPECT_EQ(unit.GetStormPeakSegmentChain().ToIndexText(), "2000");
}

// Gusts mode analyses the maximum column; without one the unit computes
// nothing and keeps its storms.
TEST(ExtremeWindMIS, GustsMode) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 30 * kStepsPerDay);
  mast.SetRun(1000, 6, 12.0f);  // gusts of 16.8 m/s
  CVizadivaSettingsExtremeWind settings = mast.Settings();
  CVizadivaExtremeWindMIS unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, CStatsDataColumn()));
  EXPECT_TRUE(unit.m_aStorms.empty());
  settings.m_eMode = CVizadivaModeBase::GUSTS;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, CStatsDataColumn()));
  ASSERT_EQ(unit.m_aStorms.size(), 1u);
  EXPECT_NEAR(unit.m_aStorms.front().m_stats.m_fMax, 16.8f, 1e-4);

  SExtremeWindMast noGusts("2021-01-01T00:00:00Z", 30 * kStepsPerDay, EUnit::METRES_PER_SECOND, false);
  CVizadivaSettingsExtremeWind gusts = noGusts.Settings();
  gusts.m_eMode = CVizadivaModeBase::GUSTS;
  EXPECT_FALSE(unit.Generate(noGusts.m_workbook, gusts, CStatsDataColumn()));
  EXPECT_EQ(unit.m_aStorms.size(), 1u);
}

// Forty storms a year over three years with peaks of 12 to 31.5 m/s: the
// storm rate falls as the threshold rises past the peaks.
TEST(ExtremeWindMIS, StormsPerYearOfAThreshold) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 1095 * kStepsPerDay);
  for (std::uint64_t j = 0; j < 120; ++j) {
    mast.SetRun(500 + j * 1300, 6, 12.0f + static_cast<float>(j % 40) * 0.5f);
  }
  const CVizadivaSettingsExtremeWind settings = mast.Settings();
  const CStatsDataColumn parent;
  const CStormThresholdOptimizer optimizer(mast.m_workbook, settings, parent);
  const float years = 1095.0f / 365.24f;
  EXPECT_FLOAT_EQ(optimizer.GetStormsPerYear(11.0f), 120.0f / years);
  EXPECT_FLOAT_EQ(optimizer.GetStormsPerYear(22.0f), 60.0f / years);
  EXPECT_FLOAT_EQ(optimizer.GetStormsPerYear(22.1f), 57.0f / years);
  EXPECT_FLOAT_EQ(optimizer.GetStormsPerYear(40.0f), 0.0f);
  // The optimizer leaves the settings alone.
  EXPECT_FLOAT_EQ(settings.m_settingsMIS.m_fStormThreshold, 15.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
