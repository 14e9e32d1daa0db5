#include "engine/analysis/statistics/extremes/extreme_wind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::kStepsPerDay;
using testing::SExtremeWindMast;

constexpr std::uint64_t kThreeYears = 1095 * kStepsPerDay;

// Three years from 2021 with a storm every 1300 steps (six steps at its
// peak), the peak of storm j given by the function.
template <typename Peak>
void AddStorms(SExtremeWindMast& mast, std::uint64_t count, Peak peak) {
  for (std::uint64_t j = 0; j < count; ++j) {
    mast.SetRun(500 + j * 1300, 6, peak(j));
  }
}

// Forty storms a year with peaks from 12 m/s in steps of 0.5, each year's
// 0.7 m/s above the last's.
float SpreadPeaks(std::uint64_t j) {
  return 12.0f + static_cast<float>(j % 40) * 0.5f + static_cast<float>(j / 40) * 0.7f;
}

const CVizadivaExtremeWindResults::SResult* FindRow(const CVizadivaExtremeWind& unit, const std::string& name) {
  for (const CVizadivaExtremeWindResults::SResult& row : unit.m_results.m_aResults) {
    if (row.m_sName == name) {
      return &row;
    }
  }
  return nullptr;
}

std::vector<std::string> RowNames(const CVizadivaExtremeWind& unit) {
  std::vector<std::string> names;
  for (const CVizadivaExtremeWindResults::SResult& row : unit.m_results.m_aResults) {
    names.push_back(row.m_sName);
  }
  return names;
}

class ExtremeWind : public ::testing::Test {
 protected:
  explicit ExtremeWind(EUnit units = EUnit::METRES_PER_SECOND) : m_mast("2021-01-01T00:00:00Z", kThreeYears, units) {
    AddStorms(m_mast, 120, SpreadPeaks);
  }

  SExtremeWindMast m_mast;
};

TEST_F(ExtremeWind, AllMethodsInMetresPerSecond) {
  CVizadivaExtremeWind unit;
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, m_mast.Settings()));
  EXPECT_EQ(RowNames(unit), (std::vector<std::string>{"Periodic Maxima", "Method of Independent Storms",
                                                      "EWTS II (Exact)", "EWTS II (Gumbel)", "EWTS II (Davenport)"}));
  EXPECT_FLOAT_EQ(unit.m_fPeakSpeed, SpreadPeaks(119));
  EXPECT_EQ(unit.m_statsSpeed.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  EXPECT_EQ(unit.m_pm.m_aPeriods.size(), 3u);
  EXPECT_EQ(unit.m_mis.m_aStorms.size(), 120u - 15u);  // peaks from 15 m/s
  EXPECT_EQ(unit.m_statsParent.m_fMean, unit.m_statsSpeed.m_fMean);
  EXPECT_EQ(unit.m_results.m_eLabelKind, CVizadivaExtremeWindResults::REFERENCE_SPEED);
  EXPECT_EQ(unit.m_results.m_nDecimals, unit.m_nDecimalsSpeed);
  // The Exact row: the ratio at the parent k times the parent mean.
  const CVizadivaExtremeWindResults::SResult* exact = FindRow(unit, "EWTS II (Exact)");
  ASSERT_NE(exact, nullptr);
  EXPECT_FLOAT_EQ(exact->m_fValue,
                  static_cast<float>(CVizadivaExtremeWindEWTS::RatioExact(unit.m_statsSpeed.m_Weibull.m_fK)) *
                      unit.m_statsSpeed.m_fMean);
  // Gusts have their own fit; the gust column is 1.4 times the speeds.
  EXPECT_GT(unit.m_statsGusts.m_nCount, 0u);
  EXPECT_NE(unit.m_statsGusts.m_Weibull.m_fA, 0.0f);
  EXPECT_NEAR(unit.m_statsGusts.m_Weibull.m_fA, 1.4f * unit.m_statsSpeed.m_Weibull.m_fA,
              2e-2f * unit.m_statsSpeed.m_Weibull.m_fA);
}

// The same mast in knots and in km/h: every row of the table, the peak and
// the statistics are those of the mast in m/s.
TEST_F(ExtremeWind, ColumnsInOtherUnitsGiveTheSameTable) {
  CVizadivaExtremeWind reference;
  CVizadivaSettingsExtremeWind settings = m_mast.Settings();
  settings.m_settingsEWTS.m_bUseWindiestSector = true;
  ASSERT_TRUE(reference.Generate(m_mast.m_workbook, settings));
  for (const EUnit units : {EUnit::KNOTS, EUnit::KILOMETRES_PER_HOUR}) {
    SExtremeWindMast mast("2021-01-01T00:00:00Z", kThreeYears, units);
    AddStorms(mast, 120, SpreadPeaks);
    CVizadivaSettingsExtremeWind other = mast.Settings();
    other.m_settingsEWTS.m_bUseWindiestSector = true;
    CVizadivaExtremeWind unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, other));
    ASSERT_EQ(RowNames(unit), RowNames(reference));
    for (std::size_t i = 0; i < unit.m_results.m_aResults.size(); ++i) {
      const float expected = reference.m_results.m_aResults[i].m_fValue;
      EXPECT_NEAR(unit.m_results.m_aResults[i].m_fValue, expected, 1e-3f * expected)
          << unit.m_results.m_aResults[i].m_sName << " " << static_cast<int>(units);
    }
    EXPECT_NEAR(unit.m_fPeakSpeed, SpreadPeaks(119), 1e-3f);
    EXPECT_NEAR(unit.m_statsSpeed.m_fMean, reference.m_statsSpeed.m_fMean, 1e-4f);
    EXPECT_EQ(unit.m_mis.m_aStorms.size(), reference.m_mis.m_aStorms.size());
    EXPECT_NEAR(unit.m_ewts.m_fMeanSpeed, reference.m_ewts.m_fMeanSpeed, 1e-4f);
    EXPECT_EQ(unit.m_iUnits, ToCode(units));
  }
}

// Equal settings (another instance) and no change to the workbook return at
// once; once the owner marks the unit dirty, the changed data count.
TEST_F(ExtremeWind, RecomputesOnlyWhenSettingsOrWorkbookChanged) {
  CVizadivaExtremeWind unit;
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, m_mast.Settings()));
  EXPECT_FALSE(unit.IsDirty());
  unit.m_results.AddResult("marker", 1.0f);
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, m_mast.Settings()));
  ASSERT_NE(FindRow(unit, "marker"), nullptr);

  m_mast.SetRun(100'000, 3, 45.0f);
  m_mast.m_pSpeed->GetCache().Invalidate(1);
  m_mast.m_pGusts->GetCache().Invalidate(1);
  unit.SetDirty(true);
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, m_mast.Settings()));
  EXPECT_EQ(FindRow(unit, "marker"), nullptr);
  EXPECT_FLOAT_EQ(unit.m_fPeakSpeed, 45.0f);
  EXPECT_FALSE(unit.IsDirty());

  // New settings count too.
  CVizadivaSettingsExtremeWind settings = m_mast.Settings();
  settings.m_settingsMIS.m_fStormThreshold = 25.0f;
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, settings));
  EXPECT_EQ(unit.m_mis.m_aStorms.size(), 14u + 15u + 16u + 1u);
  // A copy is deep.
  const CVizadivaExtremeWind copy(unit);
  ASSERT_TRUE(copy.m_pSettings.has_value());
  EXPECT_EQ(copy.m_pSettings->m_settingsMIS.m_fStormThreshold, 25.0f);
  EXPECT_EQ(copy.m_mis.m_aStorms.size(), unit.m_mis.m_aStorms.size());
}

// Without the dirty flag, any change the data's caches see makes the unit
// compute again: the speed's or the gusts' values, a frame-wide change (a
// flag), another column in the frame, a dataset switched off. Unchanged
// data keeps the last results.
TEST_F(ExtremeWind, SeesEveryChangeOfTheDataWithoutTheDirtyFlag) {
  struct SCase {
    const char* m_szName;
    std::function<void(SExtremeWindMast&)> m_change;
  };
  const std::vector<SCase> cases{
      {"speeds", [](SExtremeWindMast& mast) { mast.m_pSpeed->GetCache().Invalidate(1); }},
      {"gusts", [](SExtremeWindMast& mast) { mast.m_pGusts->GetCache().Invalidate(1); }},
      {"direction", [](SExtremeWindMast& mast) { mast.m_pDirection->GetCache().Invalidate(1); }},
      {"flags", [](SExtremeWindMast& mast) { mast.m_workbook.GetFirstDataset()->m_pDataFrame->ClearCache(0); }},
      {"column added",
       [](SExtremeWindMast& mast) {
         testing::AddColumn(*mast.m_workbook.GetFirstDataset()->m_pDataFrame, "T", ToCode(EMeasurementType::TMP),
                            ToCode(EMeasurementSubtype::MEAN));
       }},
      {"dataset off", [](SExtremeWindMast& mast) { mast.m_workbook.GetFirstDataset()->m_bActive = false; }}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    SExtremeWindMast mast("2021-01-01T00:00:00Z", 30 * kStepsPerDay);
    CVizadivaExtremeWind unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings()));
    EXPECT_TRUE(unit.HoldsResultsFor(mast.m_workbook, mast.Settings()));
    unit.m_results.AddResult("marker", 1.0f);
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings()));
    ASSERT_NE(FindRow(unit, "marker"), nullptr) << "unchanged data";

    c.m_change(mast);
    EXPECT_FALSE(unit.HoldsResultsFor(mast.m_workbook, mast.Settings()));
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings()));
    EXPECT_EQ(FindRow(unit, "marker"), nullptr);
    EXPECT_TRUE(unit.HoldsResultsFor(mast.m_workbook, mast.Settings()));
  }
}

// A filter that selects nothing: no peak, no maxima, no storms; the EWTS
// II rows are still there.
TEST_F(ExtremeWind, FilterWithoutSteps) {
  CVizadivaExtremeWind unit;
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, m_mast.Settings()));
  const CDateRange interval = unit.m_drPeakInterval;
  CVizadivaSettingsExtremeWind settings = m_mast.Settings();
  CFilterCriterionTime::CDateRangeFilter& dates =
      settings.m_filterCriteria.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  dates.SetDateRange(CDateRange(testing::T("2030-01-01T00:00:00Z"), testing::T("2031-01-01T00:00:00Z")));
  ASSERT_TRUE(unit.Generate(m_mast.m_workbook, settings));
  EXPECT_EQ(unit.m_fPeakSpeed, -1.0f);
  EXPECT_EQ(unit.m_fPeakDirection, 0.0f);
  EXPECT_TRUE(unit.m_drPeakInterval == interval);
  EXPECT_EQ(RowNames(unit),
            (std::vector<std::string>{"EWTS II (Exact)", "EWTS II (Gumbel)", "EWTS II (Davenport)"}));
}

// The first of equal maxima gives the time and the direction; without a
// direction column the direction is the missing value.
TEST(ExtremeWindPeak, EarliestOfEqualMaxima) {
  for (const bool withDirection : {true, false}) {
    SExtremeWindMast mast("2021-01-01T00:00:00Z", 30 * kStepsPerDay, EUnit::KNOTS, true, withDirection);
    mast.SetRun(1000, 1, 20.0f);
    mast.SetRun(2000, 1, 20.0f);
    mast.m_pSpeed->GetValuesForWriting(TestWriteKey())[900] = MissingValue;
    CVizadivaExtremeWind unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings()));
    EXPECT_NEAR(unit.m_fPeakSpeed, 20.0f, 1e-4f);
    EXPECT_EQ(unit.m_drPeakInterval.GetStart().GetTicks(),
              testing::T("2021-01-01T00:00:00Z").GetTicks() + 1000 * kTicksPerTenMinutes);
    EXPECT_EQ(unit.m_drPeakInterval.GetLengthInTicks(), kTicksPerTenMinutes);
    EXPECT_EQ(unit.m_fPeakDirection, withDirection ? static_cast<float>((1000 * 7) % 360) : MissingValue);
  }
}

// Gusts mode without a gust column: the gust fit stays k = 2, the storms
// are not computed (and the storm row of the mean-speed run goes), the
// periodic maxima take the mean speeds, and the EWTS II rows are not a
// number.
TEST(ExtremeWindGusts, WithoutAGustColumn) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", kThreeYears, EUnit::METRES_PER_SECOND, false);
  AddStorms(mast, 120, SpreadPeaks);
  CVizadivaExtremeWind unit;
  CVizadivaSettingsExtremeWind settings = mast.Settings();
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  ASSERT_NE(FindRow(unit, "Method of Independent Storms"), nullptr);
  settings.m_eMode = CVizadivaModeBase::GUSTS;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  EXPECT_EQ(unit.m_statsGusts.m_Weibull.m_fK, 2.0f);
  EXPECT_EQ(unit.m_statsGusts.m_nCount, 0u);
  EXPECT_EQ(unit.m_statsParent.m_fMean, 0.0f);
  EXPECT_EQ(unit.m_results.m_eLabelKind, CVizadivaExtremeWindResults::EXTREME_GUST);
  EXPECT_EQ(FindRow(unit, "Method of Independent Storms"), nullptr);
  ASSERT_NE(FindRow(unit, "Periodic Maxima"), nullptr);
  for (const char* name : {"EWTS II (Exact)", "EWTS II (Gumbel)", "EWTS II (Davenport)"}) {
    ASSERT_NE(FindRow(unit, name), nullptr);
    EXPECT_TRUE(std::isnan(FindRow(unit, name)->m_fValue)) << name;
  }
  // No storms to count without a gust column: too few at any threshold.
  EXPECT_EQ(unit.FindRecommendedStormThreshold(mast.m_workbook).m_eStatus, SStormThresholdProposal::TOO_FEW_STORMS);
}

// A missing column, on a fresh unit and on one that holds a run's
// results: false, and nothing of the run stays to be shown under the
// settings that gave none.
TEST(ExtremeWindUnit, AMissingColumnLeavesNoResult) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", 10 * kStepsPerDay);
  CVizadivaSettingsExtremeWind missing = mast.Settings();
  missing.m_kSpeedColumn = TriKey("Mast", "", "none");
  for (const bool bRunBefore : {false, true}) {
    SCOPED_TRACE(bRunBefore ? "after a run" : "fresh");
    CVizadivaExtremeWind unit;
    if (bRunBefore) {
      mast.SetRun(500, 6, 25.0f);
      ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings()));
      ASSERT_GT(unit.m_statsSpeed.m_nCount, 0u);
      ASSERT_FALSE(unit.m_results.m_aResults.empty());
    }
    EXPECT_FALSE(unit.Generate(mast.m_workbook, missing));
    EXPECT_FALSE(unit.m_pSettings.has_value());
    EXPECT_FALSE(unit.HoldsResultsFor(mast.m_workbook, mast.Settings()));
    EXPECT_TRUE(unit.m_results.m_aResults.empty());
    EXPECT_EQ(unit.m_statsSpeed.m_nCount, 0u);
    EXPECT_LT(unit.m_fPeakSpeed, 0.0f);
    EXPECT_TRUE(unit.m_pm.m_fit.m_afValues.empty());
    EXPECT_EQ(unit.FindRecommendedStormThreshold(mast.m_workbook).m_eStatus, SStormThresholdProposal::NO_SETTINGS);
    EXPECT_EQ(unit.FindRecommendedStormThreshold(mast.m_workbook).m_fThreshold, -1.0f);
  }
}

// The threshold search over three years of storms (the base wind stays
// below 8 m/s):
// - forty storms a year with peaks from 12 to 31.5 m/s: twenty a year
//   from 22 m/s up;
// - fifteen storms a year at 30 m/s and thirty at 10.5 m/s: the lower trial
//   threshold (about 11.3) gives fifteen, the next one down (10.2) 45, so
//   twenty a year lie at 10.5;
// - thirty a year at 30 m/s: too many at any threshold below the largest;
// - five a year: too few at any threshold.
TEST(StormThresholdSearch, ConvergesOrReportsWhyNot) {
  struct Case {
    const char* what;
    std::uint64_t storms;
    float (*peak)(std::uint64_t);
    std::int32_t status;
    float threshold;
  };
  const Case cases[] = {
      {"spread peaks", 120, [](std::uint64_t j) { return 12.0f + static_cast<float>(j % 40) * 0.5f; },
       SStormThresholdProposal::FOUND, 22.0f},
      {"found below the lower trial", 135, [](std::uint64_t j) { return j % 3 == 0 ? 30.0f : 10.5f; },
       SStormThresholdProposal::FOUND, 10.5f},
      {"too many", 90, [](std::uint64_t) { return 30.0f; }, SStormThresholdProposal::TOO_MANY_STORMS, -1.0f},
      {"too few", 15, [](std::uint64_t) { return 30.0f; }, SStormThresholdProposal::TOO_FEW_STORMS, -1.0f},
  };
  for (const Case& c : cases) {
    SExtremeWindMast mast("2021-01-01T00:00:00Z", kThreeYears);
    for (std::uint64_t j = 0; j < c.storms; ++j) {
      mast.SetRun(500 + j * (kThreeYears - 1000) / c.storms, 6, c.peak(j));
    }
    CVizadivaExtremeWind unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings())) << c.what;
    const SStormThresholdProposal proposal = unit.FindRecommendedStormThreshold(mast.m_workbook);
    EXPECT_EQ(proposal.m_eStatus, c.status) << c.what;
    EXPECT_NEAR(proposal.m_fThreshold, c.threshold, 0.051f) << c.what;
    if (c.status == SStormThresholdProposal::FOUND) {
      // Twenty storms a year lie within a tenth of the proposal.
      const CStormThresholdOptimizer optimizer(mast.m_workbook, *unit.m_pSettings, unit.m_statsParent);
      EXPECT_GE(optimizer.GetStormsPerYear(proposal.m_fThreshold - 0.1f), 20.0f) << c.what;
      EXPECT_LE(optimizer.GetStormsPerYear(proposal.m_fThreshold + 0.1f), 20.0f) << c.what;
    }
  }
}

// Two searches at once on one workbook (two windows, or a window and a
// report) each keep their own optimizer and agree with a search alone.
TEST(StormThresholdSearch, TwoSearchesAtOnce) {
  SExtremeWindMast mast("2021-01-01T00:00:00Z", kThreeYears);
  AddStorms(mast, 120, SpreadPeaks);
  CVizadivaExtremeWind first;
  ASSERT_TRUE(first.Generate(mast.m_workbook, mast.Settings()));
  CVizadivaSettingsExtremeWind separated = mast.Settings();
  separated.m_settingsMIS.m_fMergeSeparationHours = 12.0f;
  CVizadivaExtremeWind second;
  ASSERT_TRUE(second.Generate(mast.m_workbook, separated));
  const SStormThresholdProposal alone = first.FindRecommendedStormThreshold(mast.m_workbook);

  SStormThresholdProposal a;
  SStormThresholdProposal b;
  std::thread one([&] { a = first.FindRecommendedStormThreshold(mast.m_workbook); });
  std::thread two([&] { b = second.FindRecommendedStormThreshold(mast.m_workbook); });
  one.join();
  two.join();
  EXPECT_EQ(a.m_eStatus, SStormThresholdProposal::FOUND);
  EXPECT_EQ(a.m_fThreshold, alone.m_fThreshold);
  EXPECT_EQ(b.m_eStatus, SStormThresholdProposal::FOUND);
  EXPECT_EQ(b.m_fThreshold, second.FindRecommendedStormThreshold(mast.m_workbook).m_fThreshold);
}

}  // namespace
}  // namespace aeolyx_engine_lib
