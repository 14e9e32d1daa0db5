/*
 * Checks the EWTS II ratios against reference figures, and Generate on small synthetic masts. The
 * parent statistics are handed in with a chosen mean and k, so a result shows whether it came from
 * the parent or from a sector. Several tests call Generate again on the same object, which also
 * checks what a later run clears and what it keeps.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_ewts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::kStepsPerDay;
using testing::SExtremeWindMast;

// SciPy's figures (testdata/crosscheck/extreme_wind_ewts.py).
TEST(ExtremeWindEWTS, RatiosAgreeWithSciPy) {
  struct Case {
    float k;
    double exact;
    double gumbel;
    double davenport;
  };
  // The tolerance is relative, 2e-6 of each figure (about 8.4e-6 at k = 2), which leaves room for
  // the single-precision steps in the ratios.
  for (const Case& c : {Case{1.5f, 6.4182663, 6.4924980, 6.9230254}, Case{2.0f, 4.2139782, 4.2708405, 4.6355026},
                        Case{2.5f, 3.2339776, 3.2767989, 3.5705632}, Case{3.0f, 2.6955661, 2.7291020, 2.9709405}}) {
    EXPECT_NEAR(CVizadivaExtremeWindEWTS::RatioExact(c.k), c.exact, 2e-6 * c.exact) << c.k;
    EXPECT_NEAR(CVizadivaExtremeWindEWTS::RatioGumbel(c.k), c.gumbel, 2e-6 * c.gumbel) << c.k;
    EXPECT_NEAR(CVizadivaExtremeWindEWTS::RatioDavenport(c.k), c.davenport, 2e-6 * c.davenport) << c.k;
  }
  // At k = 0 the term 1/k is infinite and each formula ends in infinity times zero, which is not a
  // number. FillResults relies on this for its EWTS rows in gusts mode.
  EXPECT_TRUE(std::isnan(CVizadivaExtremeWindEWTS::RatioExact(0.0f)));
  EXPECT_TRUE(std::isnan(CVizadivaExtremeWindEWTS::RatioGumbel(0.0f)));
  EXPECT_TRUE(std::isnan(CVizadivaExtremeWindEWTS::RatioDavenport(0.0f)));
}

// Sets just the two figures that these tests compare: the mean and the Weibull shape.
CStatsDataColumn Parent(float mean, float k) {
  CStatsDataColumn stats;
  stats.m_fMean = mean;
  stats.m_Weibull.m_fK = k;
  return stats;
}

// The curves run from k = 1 in steps of 0.01 to 2.5, or to the half step
// at or above a larger k.
TEST(ExtremeWindEWTS, CurveRange) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 10 * kStepsPerDay);
  struct Case {
    float k;
    float end;
    std::size_t points;
  };
  // 2.5 is not above the default end and keeps it. 2.6 goes up to 3.0, or 2.0 / 0.01 + 1 = 201
  // points; 3.0 is already a half step and stays, while 3.01 goes on to 3.5.
  for (const Case& c : {Case{2.0f, 2.5f, 151}, Case{2.5f, 2.5f, 151}, Case{2.6f, 3.0f, 201}, Case{3.0f, 3.0f, 201},
                        Case{3.01f, 3.5f, 251}}) {
    CVizadivaExtremeWindEWTS unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings(), Parent(7.0f, c.k)));
    // Exact equality holds because multiples of one half have exact float values.
    EXPECT_EQ(unit.m_fCurveKEnd, c.end) << c.k;
    ASSERT_EQ(unit.m_afCurveK.size(), c.points) << c.k;
    EXPECT_EQ(unit.m_afRatioDavenport.size(), c.points);
    EXPECT_FLOAT_EQ(unit.m_afCurveK.front(), 1.0f);
    EXPECT_NEAR(unit.m_afCurveK.back(), c.end, 1e-5);
    EXPECT_EQ(unit.m_fWeibullK, c.k);
    EXPECT_EQ(unit.m_fMeanSpeed, 7.0f);
    // Index 100 is k = 1 + 100 * 0.01 = 2, which lies on the curve in each of the cases.
    EXPECT_FLOAT_EQ(unit.m_afRatioExact[100], static_cast<float>(CVizadivaExtremeWindEWTS::RatioExact(2.0f)));
  }
}

// Two sectors, the speed higher to the south; k and mean of the windiest
// sector, in m/s whatever the column's units.
TEST(ExtremeWindEWTS, WindiestSector) {
  for (const EUnit units : {EUnit::METRES_PER_SECOND, EUnit::KNOTS}) {
    SExtremeWindMast mast("2021-01-01T00:00:00Z", 10 * kStepsPerDay, units);
    std::vector<float>& directions = mast.m_pDirection->GetValuesForWriting(TestWriteKey());
    // Directions from 90 up to 270 degrees get 9, 10, 11, 12 or 13 m/s, which average 11; the rest
    // get a constant 4.
    for (std::uint64_t i = 0; i < directions.size(); ++i) {
      mast.SetSpeed(i, directions[i] >= 90.0f && directions[i] < 270.0f ? 9.0f + static_cast<float>(i % 5) : 4.0f);
    }
    CVizadivaSettingsExtremeWind settings = mast.Settings();
    settings.m_settingsEWTS.m_bUseWindiestSector = true;
    settings.m_settingsEWTS.m_nSectors = 2;
    CVizadivaExtremeWindEWTS unit;
    // The parent's mean of 6.5 matches neither sector's 4 nor 11, so the mean checked below tells
    // which source was used.
    ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, Parent(6.5f, 2.0f)));
    ASSERT_EQ(unit.m_aSectorStats.size(), 2u);
    EXPECT_EQ(unit.m_iWindiestSector, 1);
    // The same 11 is expected with a column in knots, because Generate converts the sector
    // statistics before it compares and stores them.
    EXPECT_NEAR(unit.m_fMeanSpeed, 11.0f, 1e-3) << static_cast<int>(units);
    EXPECT_NEAR(unit.m_aSectorStats[0].m_fMean, 4.0f, 1e-3);
    EXPECT_EQ(unit.m_fWeibullK, unit.m_aSectorStats[1].m_Weibull.m_fK);
    // Above the parent's k of 2.0, so the shape cannot have come from the parent.
    EXPECT_GT(unit.m_fWeibullK, 2.0f);

    // One sector, or no direction column: the parent statistics.
    settings.m_settingsEWTS.m_nSectors = 1;
    // Same object as before: the sector statistics of the first run must be gone, not just
    // ignored.
    ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, Parent(6.5f, 2.0f)));
    EXPECT_TRUE(unit.m_aSectorStats.empty());
    EXPECT_EQ(unit.m_fMeanSpeed, 6.5f);
  }
  SExtremeWindMast noDirection("2021-01-01T00:00:00Z", 10 * kStepsPerDay, EUnit::METRES_PER_SECOND, true, false);
  CVizadivaSettingsExtremeWind settings = noDirection.Settings();
  settings.m_settingsEWTS.m_bUseWindiestSector = true;
  CVizadivaExtremeWindEWTS unit;
  ASSERT_TRUE(unit.Generate(noDirection.m_workbook, settings, Parent(6.5f, 2.0f)));
  // The windiest sector was asked for, but without a direction column no sector is evaluated and
  // the index stays at -1.
  EXPECT_EQ(unit.m_iWindiestSector, -1);
  EXPECT_EQ(unit.m_fMeanSpeed, 6.5f);
}

// Equal sector means: the first sector wins; no data in any sector makes
// sector 0 (mean 0) the windiest.
TEST(ExtremeWindEWTS, TiesAndEmptySectors) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 10 * kStepsPerDay);
  std::vector<float>& speeds = mast.m_pSpeed->GetValuesForWriting(TestWriteKey());
  // A constant speed gives the sectors equal means, and the strict comparison in Generate then
  // keeps index 0.
  std::fill(speeds.begin(), speeds.end(), 6.0f);
  CVizadivaSettingsExtremeWind settings = mast.Settings();
  settings.m_settingsEWTS.m_bUseWindiestSector = true;
  settings.m_settingsEWTS.m_nSectors = 4;
  CVizadivaExtremeWindEWTS unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, Parent(6.0f, 2.0f)));
  EXPECT_EQ(unit.m_iWindiestSector, 0);

  // A date range in 2030 leaves out the ten days of 2021, so the sectors exist but hold no speeds.
  settings.m_filterCriteria.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode =
      CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  settings.m_filterCriteria.GetTimeCriterionForChange().m_dateRangeFilter.SetDateRange(
      CDateRange(testing::T("2030-01-01T00:00:00Z"), testing::T("2030-02-01T00:00:00Z")));
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, Parent(6.0f, 2.0f)));
  ASSERT_EQ(unit.m_aSectorStats.size(), 4u);
  EXPECT_EQ(unit.m_iWindiestSector, 0);
  // An empty sector's mean of 0 is above the start value of the search, so sector 0 is chosen and
  // its 0 replaces the parent's 6.0.
  EXPECT_EQ(unit.m_fMeanSpeed, 0.0f);
}

// Gusts mode has no EWTS II estimate: k and mean 0, the curves kept.
TEST(ExtremeWindEWTS, GustsModeAndMissingColumn) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 10 * kStepsPerDay);
  CVizadivaSettingsExtremeWind settings = mast.Settings();
  CVizadivaExtremeWindEWTS unit;
  // A first successful run fills the curves, so that the checks below can tell kept curves from
  // ones never made.
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings, Parent(7.0f, 2.0f)));
  settings.m_eMode = CVizadivaModeBase::GUSTS;
  EXPECT_FALSE(unit.Generate(mast.m_workbook, settings, Parent(7.0f, 2.0f)));
  EXPECT_EQ(unit.m_fWeibullK, 0.0f);
  EXPECT_EQ(unit.m_fMeanSpeed, 0.0f);
  // The 151 points still come from the run before, as gusts mode returns before the curves are
  // resized.
  EXPECT_EQ(unit.m_afCurveK.size(), 151u);
  settings.m_kSpeedColumn = TriKey("Mast", "", "none");
  EXPECT_FALSE(unit.Generate(mast.m_workbook, settings, Parent(7.0f, 2.0f)));
  // Unlike the failed runs, Reset does empty the curves and puts the curve end back to its
  // default.
  unit.Reset();
  EXPECT_TRUE(unit.m_afCurveK.empty());
  EXPECT_EQ(unit.m_iWindiestSector, -1);
  EXPECT_EQ(unit.m_fCurveKEnd, 2.5f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
