/*
 * Builds small turbines and curves in memory and checks which derating curve a site gets, what
 * power limit and label a curve gives, and which averaging times the high-wind conditions report.
 * The helper functions fill the public members directly or through SetPoints, and the tests then
 * read the results through the model's queries. Expected derating results are positions in the
 * stored list, not in the order by elevation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

CTurbineDeratingCurve Derating(float elevation, std::vector<float> temperatures, std::vector<float> powers) {
  CTurbineDeratingCurve curve;
  curve.m_fElevation = elevation;
  curve.m_afTemperatures = std::move(temperatures);
  curve.m_afPowerOutputs = std::move(powers);
  return curve;
}

CTurbineProperties WithDeratingAt(const std::vector<float>& elevations) {
  CTurbineProperties turbine;
  turbine.m_bEnableTemperatureDerating = true;
  // A new turbine already holds one derating curve; left in place, it would shift every expected
  // index by one.
  turbine.m_aDeratingCurves.clear();
  for (const float elevation : elevations) {
    turbine.m_aDeratingCurves.push_back(Derating(elevation, {20, 30, 40}, {2000, 1800, 1000}));
  }
  return turbine;
}

TEST(TurbineDerating, TheCurveOfTheHighestElevationNotAboveTheSite) {
  // Stored out of order on purpose, so that a position in the list and a rank by elevation cannot
  // be mistaken for each other.
  const CTurbineProperties turbine = WithDeratingAt({1000, 0, 2000});
  EXPECT_EQ(turbine.GetDeratingCurveOrder(), (std::vector<std::size_t>{1, 0, 2}));
  struct SCase {
    float m_fSite;
    int m_iExpected;
  };
  const SCase cases[] = {
      {1500, 0}, {2500, 2}, {0, 1}, {1000, 0}, {999.9f, 1},
      {-50, 1},  // below every curve: the lowest one, not the first stored
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(turbine.FindDeratingCurveForElevation(c.m_fSite), c.m_iExpected) << c.m_fSite;
  }
  CTurbineProperties off = turbine;
  off.m_bEnableTemperatureDerating = false;
  EXPECT_EQ(off.FindDeratingCurveForElevation(1500), -1);
  // Derating is on here, so the -1 comes from the empty list and not from the flag.
  EXPECT_EQ(WithDeratingAt({}).FindDeratingCurveForElevation(1500), -1);

  std::vector<float> temperatures;
  std::vector<float> powers;
  turbine.GetDeratingCurve(2, temperatures, powers);
  EXPECT_EQ(powers, (std::vector<float>{2000, 1800, 1000}));
  // The vectors still hold the lists of curve 2, so this also shows that an index past the end
  // empties them.
  turbine.GetDeratingCurve(3, temperatures, powers);
  EXPECT_TRUE(temperatures.empty() && powers.empty());
}

// The limit is interpolated from the curve's first temperature to its last,
// both included, and 0 below or above them; two points make a usable curve.
TEST(TurbineDerating, TheLimitIsInterpolatedInsideTheTableAndZeroBeyondIt) {
  // At 25 the limit lies halfway between 2000 and 1800, thus 1900; at 35 halfway between 1800 and
  // 1000, thus 1400. The two-point curve at 35 is halfway from 2000 to 400, thus 1200.
  const CTurbineDeratingCurve three = Derating(0, {20, 30, 40}, {2000, 1800, 1000});
  const CTurbineDeratingCurve two = Derating(0, {25, 45}, {2000, 400});
  struct SCase {
    const CTurbineDeratingCurve* m_pCurve;
    float m_fTemperature;
    float m_fExpected;
  };
  const SCase cases[] = {
      {&three, -10, 0},   {&three, 19.9f, 0}, {&three, 20, 2000}, {&three, 25, 1900}, {&three, 35, 1400},
      {&three, 40, 1000}, {&three, 40.1f, 0}, {&three, 55, 0},    {&two, 0, 0},       {&two, 25, 2000},
      {&two, 35, 1200},   {&two, 45, 400},    {&two, 50, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_FLOAT_EQ(c.m_pCurve->GetMaximumPower(c.m_fTemperature), c.m_fExpected) << c.m_fTemperature;
  }
  // A curve of a single point answers infinity, even at its own temperature, and not the 0 of a
  // temperature outside a usable table.
  EXPECT_TRUE(std::isinf(Derating(0, {25}, {2000}).GetMaximumPower(25)));
}

TEST(TurbineDerating, ElevationLabels) {
  struct SCase {
    float m_fElevation;
    const char* m_sExpected;
  };
  // The cases cover a height too small to tell from zero, thousands separators, a negative height,
  // dropped trailing zeros and rounding: 12345.6 loses its decimal while 1234.5 keeps it.
  const SCase cases[] = {
      {0.00005f, "Sea level"}, {0.0f, "Sea level"}, {1234.5f, "1,234.5m"}, {-300.0f, "-300m"},
      {1500.0f, "1,500m"},     {250.5f, "250.5m"},  {12345.6f, "12,346m"}, {0.125f, "0.125m"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Derating(c.m_fElevation, {}, {}).GetElevationLabel(), c.m_sExpected);
  }
}

CTurbineProperties WithConditions(const std::vector<float>& cutOutTimes, const std::vector<float>& restartTimes) {
  CTurbineProperties turbine;
  // The speeds only fill up the pairs, one for each time, because SetPoints refuses lists of
  // different lengths. The check is an EXPECT since a fatal ASSERT cannot be used in a function
  // that returns a value.
  EXPECT_TRUE(turbine.m_CutOutConditions.SetPoints(std::vector<float>(cutOutTimes.size(), 25.0f), cutOutTimes));
  EXPECT_TRUE(turbine.m_RestartConditions.SetPoints(std::vector<float>(restartTimes.size(), 20.0f), restartTimes));
  return turbine;
}

TEST(TurbineHysteresis, AveragingTimesOfTheConditions) {
  const CTurbineProperties turbine = WithConditions({600, 3, 600}, {600, 30});
  EXPECT_EQ(turbine.GetHysteresisAveragingTimes(true), (std::vector<float>{3, 30, 600, 600}));
  // The cut-out time of 3 s must not appear: asking for the restart conditions never brings in
  // those of the cut-out.
  EXPECT_EQ(turbine.GetHysteresisAveragingTimes(false), (std::vector<float>{30, 600}));

  struct SCase {
    std::vector<float> m_afCutOut;
    std::vector<float> m_afRestart;
    bool m_bCutOut;
    float m_fTime;
    bool m_bExpected;
  };
  const SCase cases[] = {
      {{600, 600}, {600}, true, 600, false},
      {{600, 600}, {600}, true, 600.05f, false},  // nearly equal
      {{600, 600}, {600}, true, 60, true},
      {{}, {}, true, 60, false},
      {{3}, {600}, false, 600, false},  // the restart list only
      {{3}, {600}, true, 600, true},
      {{600}, {30}, true, 600, true},  // the restart list always counts
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(WithConditions(c.m_afCutOut, c.m_afRestart).HasOtherAveragingTime(c.m_bCutOut, c.m_fTime), c.m_bExpected)
        << c.m_bCutOut << " " << c.m_fTime;
  }
}

TEST(TurbineHysteresis, SetPointsPairsTheListsOrRefusesThem) {
  CHighWindHysteresisSettings settings;
  ASSERT_TRUE(settings.SetPoints({25, 28}, {600, 3}));
  // Three speeds against two times are refused, and the checks below show that the two points set
  // before survive the refusal.
  EXPECT_FALSE(settings.SetPoints({25, 28, 30}, {600, 3}));
  ASSERT_EQ(settings.m_aPoints.size(), 2u);
  EXPECT_EQ(settings.m_aPoints[1].m_fSpeed, 28.0f);
  EXPECT_EQ(settings.m_aPoints[1].m_fAveragingTime, 3.0f);
  // Two empty lists do pair up, which makes this the way to remove all points.
  EXPECT_TRUE(settings.SetPoints({}, {}));
  EXPECT_TRUE(settings.m_aPoints.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
