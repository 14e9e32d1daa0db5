#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;

// SciPy's figures (testdata/crosscheck/frequency_by_bin_bss.py).
constexpr float kScaledA = 8.1292220f;     // k 2.1, mean 7.2
constexpr float kRayleighA = 11.2837917f;  // mean 10
constexpr float kScaledDensityAt00625 = 0.12205868f;
constexpr float kScaledDensityAt124375 = 3.5855314f;
constexpr float kRayleighDensityAt00625 = 0.09817176f;

std::vector<float> EdgesTo(int last) {
  std::vector<float> edges;
  for (int i = 0; i <= last; ++i) {
    edges.push_back(static_cast<float>(i));
  }
  return edges;
}

// A fitted unit without a workbook: bins 0 to 25 m/s (or to `last`), k 2.1,
// mean 7.2 m/s.
CVizadivaFrequencyByBinBSS FittedUnit(float a, int last = 25) {
  CVizadivaFrequencyByBinBSS unit;
  unit.m_FrequencyByBin.m_afEdges = EdgesTo(last);
  unit.m_FrequencyByBin.m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  unit.m_FrequencyByBin.m_Weibull = CWeibullDistribution(2.1f, a, 1);
  unit.m_Stats.m_fMean = 7.2f;
  return unit;
}

float CurveMean(const SWeibullCurve& curve) {
  double weighted = 0.0;
  double total = 0.0;
  for (std::size_t i = 0; i < curve.m_afSpeed.size(); ++i) {
    weighted += curve.m_afSpeed[i] * curve.m_afFrequency[i];
    total += curve.m_afFrequency[i];
  }
  return static_cast<float>(weighted / total);
}

// The measured mean (scale mean -1) and the reference mean (Vref / 5 of
// 50 m/s) become the means of the scaled and the Rayleigh curves, on the
// grid of the bins with frequencies per 1 m/s bin.
TEST(FrequencyByBinBSS, ScaledAndRayleighCurvesHaveTheRequestedMeans) {
  CVizadivaFrequencyByBinBSS unit = FittedUnit(6.0f);
  ASSERT_TRUE(unit.UpdateCurves(-1.0f, 10.0f));
  EXPECT_NEAR(unit.m_ScaledCurve.m_Weibull.m_fA, kScaledA, 1e-4);
  EXPECT_EQ(unit.m_ScaledCurve.m_Weibull.m_fK, 2.1f);
  EXPECT_EQ(unit.m_ScaledCurve.m_Weibull.m_eMethod, 1);
  EXPECT_NEAR(unit.m_RayleighCurve.m_Weibull.m_fA, kRayleighA, 1e-4);
  EXPECT_EQ(unit.m_RayleighCurve.m_Weibull.m_fK, 2.0f);
  EXPECT_EQ(unit.m_RayleighCurve.m_Weibull.m_eMethod, 0);
  EXPECT_EQ(unit.m_FittedCurve.m_Weibull.m_fA, 6.0f);

  for (const SWeibullCurve* curve : {&unit.m_FittedCurve, &unit.m_ScaledCurve, &unit.m_RayleighCurve}) {
    ASSERT_EQ(curve->m_afSpeed.size(), 200u);
    EXPECT_FLOAT_EQ(curve->m_afSpeed[0], 0.0625f);
    EXPECT_FLOAT_EQ(curve->m_afSpeed[1], 0.1875f);
    EXPECT_FLOAT_EQ(curve->m_afSpeed[199], 24.9375f);
  }
  EXPECT_NEAR(unit.m_ScaledCurve.m_afFrequency[0], kScaledDensityAt00625, 1e-5);
  EXPECT_NEAR(unit.m_ScaledCurve.m_afFrequency[99], kScaledDensityAt124375, 1e-5);
  EXPECT_NEAR(unit.m_RayleighCurve.m_afFrequency[0], kRayleighDensityAt00625, 1e-6);
  EXPECT_EQ(unit.m_ScaledCurve.m_iColor, 0x567D00);
  EXPECT_EQ(unit.m_RayleighCurve.m_iColor, 0x3F3DB4);

  // The curves' own means, by their points over a grid that holds their tails.
  CVizadivaFrequencyByBinBSS wide = FittedUnit(6.0f, 60);
  ASSERT_TRUE(wide.UpdateCurves(-1.0f, 10.0f));
  EXPECT_NEAR(CurveMean(wide.m_ScaledCurve), 7.2f, 1e-3);
  EXPECT_NEAR(CurveMean(wide.m_RayleighCurve), 10.0f, 1e-3);

  // A given mean replaces the measured one.
  ASSERT_TRUE(unit.UpdateCurves(9.0f, 10.0f));
  EXPECT_NEAR(unit.m_ScaledCurve.m_Weibull.m_fA * std::tgamma(1.0f + 1.0f / 2.1f), 9.0f, 1e-4);
}

TEST(FrequencyByBinBSS, WithoutAFitTheFittedAndScaledCurvesAreZero) {
  CVizadivaFrequencyByBinBSS unit = FittedUnit(0.0f);
  ASSERT_TRUE(unit.UpdateCurves(-1.0f, 10.0f));
  EXPECT_EQ(unit.m_ScaledCurve.m_Weibull.m_fA, 0.0f);
  for (const SWeibullCurve* curve : {&unit.m_FittedCurve, &unit.m_ScaledCurve}) {
    ASSERT_EQ(curve->m_afFrequency.size(), 200u);
    EXPECT_TRUE(std::all_of(curve->m_afFrequency.begin(), curve->m_afFrequency.end(),
                            [](float f) { return f == 0.0f; }));
  }
}

// Without bins there is no grid: no curve gets points (not 200 points on
// a grid from -1 to 1 of width -1).
TEST(FrequencyByBinBSS, FewerThanTwoEdgesLeaveTheCurvesEmpty) {
  for (const std::vector<float>& edges : {std::vector<float>{}, std::vector<float>{3.0f}}) {
    CVizadivaFrequencyByBinBSS unit = FittedUnit(8.0f);
    unit.m_FrequencyByBin.m_afEdges = edges;
    ASSERT_TRUE(unit.UpdateCurves(-1.0f, 10.0f));
    for (const SWeibullCurve* curve : {&unit.m_FittedCurve, &unit.m_ScaledCurve, &unit.m_RayleighCurve}) {
      EXPECT_TRUE(curve->m_afSpeed.empty());
      EXPECT_TRUE(curve->m_afFrequency.empty());
    }
    EXPECT_NEAR(unit.m_RayleighCurve.m_Weibull.m_fA, kRayleighA, 1e-4);
  }
}

// Ten days of speeds in miles per hour: statistics in m/s, bars and every
// curve in miles per hour, the means in m/s converted into them.
class FrequencyByBinBSSWorkbook : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", 37 * 39).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
    CDataColumn& speed = AddColumn(frame, "WS", 3, 1);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::MILES_PER_HOUR);
    std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = 2.0f + static_cast<float>(i % 37) * 0.5f;  // 2 to 20 mph, mean 11 mph
    }
    m_key = speed.GetTriKey();
  }

  CWorkbook m_workbook;
  TriKey m_key;
};

TEST_F(FrequencyByBinBSSWorkbook, StatisticsInMetresPerSecondAndCurvesInTheColumnsUnits) {
  CVizadivaFrequencyByBinBSS unit;
  ASSERT_TRUE(unit.Generate(m_workbook, CFilterCriteria(m_workbook), m_key, -1.0f, 10.0f));
  constexpr float kMphInMps = 0.44704f;
  EXPECT_NEAR(unit.m_Stats.m_fMean, 11.0f * kMphInMps, 1e-4);
  EXPECT_NEAR(unit.m_Stats.m_fMax, 20.0f * kMphInMps, 1e-4);
  EXPECT_EQ(unit.m_Stats.m_nCount, 37u * 39u);
  EXPECT_EQ(unit.m_FrequencyByBin.m_iUnits, ToCode(EUnit::MILES_PER_HOUR));
  ASSERT_GE(unit.m_FrequencyByBin.m_afEdges.size(), 2u);
  EXPECT_LE(unit.m_FrequencyByBin.m_afEdges.front(), 2.0f);
  EXPECT_GE(unit.m_FrequencyByBin.m_afEdges.back(), 20.0f);
  EXPECT_GT(unit.m_FrequencyByBin.m_Weibull.m_fA, 0.0f);
  const float gamma = std::tgamma(1.0f + 1.0f / unit.m_ScaledCurve.m_Weibull.m_fK);
  EXPECT_NEAR(unit.m_ScaledCurve.m_Weibull.m_fA * gamma, 11.0f, 1e-3);
  EXPECT_NEAR(unit.m_RayleighCurve.m_Weibull.m_fA, kRayleighA / kMphInMps, 1e-3);
  EXPECT_EQ(unit.m_sColumnLabel, m_workbook.GetDataColumn(m_key)->GetLabel(true));
  EXPECT_EQ(unit.m_iBarColor, 12950383);
  // The bars' colour 70 darker, its hue and saturation kept (a round trip
  // through HSL may lose a unit).
  const std::uint32_t bar = utilities::RGBToHSL(12950383);
  const std::uint32_t fitted = utilities::RGBToHSL(static_cast<std::uint32_t>(unit.m_FittedCurve.m_iColor));
  EXPECT_NEAR(static_cast<int>(fitted >> 16), static_cast<int>(bar >> 16) - 70, 1);
  EXPECT_NEAR(static_cast<int>(fitted & 0xFF), static_cast<int>(bar & 0xFF), 1);
  EXPECT_NEAR(static_cast<int>((fitted >> 8) & 0xFF), static_cast<int>((bar >> 8) & 0xFF), 1);
  EXPECT_EQ(unit.m_iDecimals, m_workbook.GetDataColumn(m_key)->GetPreferredUnits());
}

// A missing column or a filter on a grid the dataset has no frame for
// leave the unit as it was.
TEST_F(FrequencyByBinBSSWorkbook, NothingChangesWithoutAColumnOnTheFiltersGrid) {
  CVizadivaFrequencyByBinBSS unit;
  EXPECT_FALSE(unit.Generate(m_workbook, CFilterCriteria(m_workbook), TriKey("Mast", "", "none"), -1.0f, 10.0f));
  CFilterCriteria hourly(m_workbook);
  hourly.SetTimeContext(CTimeContext(testing::T("2021-01-01T00:00:00Z"), kMicrosecondsPerHour));
  EXPECT_FALSE(unit.Generate(m_workbook, hourly, m_key, -1.0f, 10.0f));
  EXPECT_EQ(unit.m_iBarColor, 0xFFFFFF);
  EXPECT_TRUE(unit.m_FrequencyByBin.m_afEdges.empty());
  EXPECT_TRUE(unit.m_FittedCurve.m_afSpeed.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
