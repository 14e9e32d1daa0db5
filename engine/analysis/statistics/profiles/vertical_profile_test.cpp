/*
 * Checks combining, both fits and the extrapolation, largely on profiles built from the laws
 * themselves, where the expected parameters are known beforehand. MakeProfile puts raw readings
 * through CombineObservationsAtEqualHeights so that the fits have a list to read; readings of
 * heights apart are filled in separately and compared with that route. Degenerate profiles cover
 * the invalid results and the first guesses they hold. Comparisons are exact where both sides come
 * from the same arithmetic and use a tolerance where float rounding enters.
 */
#include "engine/analysis/statistics/profiles/vertical_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

CVerticalProfileSpeed MakeProfile(const std::vector<float>& heights, const std::vector<float>& speeds,
                                  float displacement = 0.0f, float tolerance = 0.0f, std::int32_t subtype = 1) {
  CVerticalProfileSpeed profile(tolerance);
  profile.m_Observations = CObservationsByHeight(heights, speeds, displacement);
  // The three-argument constructor leaves the subtype at the mean, so it is overwritten before
  // combining copies it into the combined list. Subtype 1 gets the first guesses of means, 2 those
  // of the other kind.
  profile.m_Observations.m_iSubtype = subtype;
  profile.CombineObservationsAtEqualHeights();
  return profile;
}

TEST(VerticalProfile, CombinesEqualHeightsAndOrdersThemHighestFirst) {
  struct SCase {
    std::vector<float> heights;
    std::vector<float> values;
    float tolerance;
    std::vector<float> combinedHeights;
    std::vector<float> combinedValues;
  };
  // In the second case 59.9 and 60 merge to 59.95 with value 7. In the third the group's mean
  // moves: 60 and 60.1 give 60.05, the 59.95 lies 0.1 from it and joins, and the mean ends at
  // 180.05 / 3 = 60.0167.
  const SCase cases[] = {
      {{40.0f, 80.0f, 60.0f}, {5.0f, 7.0f, 6.0f}, 0.0f, {80.0f, 60.0f, 40.0f}, {7.0f, 6.0f, 5.0f}},
      {{59.9f, 60.0f, 40.0f}, {6.0f, 8.0f, 5.0f}, 0.2f, {59.95f, 40.0f}, {7.0f, 5.0f}},
      {{60.0f, 60.1f, 59.95f}, {6.0f, 7.0f, 8.0f}, 0.2f, {60.016666f}, {7.0f}},
  };
  for (const SCase& c : cases) {
    const CVerticalProfileSpeed profile = MakeProfile(c.heights, c.values, 0.0f, c.tolerance);
    const auto& combined = profile.m_CombinedObservations.m_aObservations;
    ASSERT_EQ(combined.size(), c.combinedHeights.size());
    for (std::size_t i = 0; i < combined.size(); ++i) {
      EXPECT_NEAR(combined[i].m_fHeight, c.combinedHeights[i], 1e-4f);
      EXPECT_NEAR(combined[i].m_fValue, c.combinedValues[i], 1e-5f);
    }
  }
  EXPECT_TRUE(CObservationsByHeight({1.0f, 2.0f}, {3.0f}, 0.0f).m_aObservations.empty());
}

TEST(VerticalProfile, HeightsApartAndTheirOrder) {
  const float nan = std::nanf("");
  struct SCase {
    std::vector<float> heights;
    float tolerance;
    bool apart;
    std::vector<std::size_t> highestFirst;
  };
  // The order is wanted even where the heights are not apart: 60 and 60.4 lie within 0.5, yet the
  // order is 2, 1, 0.
  const SCase cases[] = {
      {{40.0f, 100.0f, 60.0f, 80.0f}, 0.5f, true, {1, 3, 2, 0}},
      {{40.0f, 60.0f, 60.4f}, 0.5f, false, {2, 1, 0}},
      {{60.0f, 40.0f, 60.0f}, 0.0f, false, {0, 2, 1}},  // equal heights keep their column order
      {{60.0f, nan, 40.0f}, 0.5f, true, {0, 1, 2}},
      {{}, 0.5f, true, {}},
  };
  for (const SCase& c : cases) {
    const CHeightsApart heights(c.heights, c.tolerance);
    EXPECT_EQ(heights.AreApart(), c.apart) << c.heights.size();
    // A comparison with NaN is false either way, so no order is expected there and only the apart
    // flag is checked.
    if (!std::any_of(c.heights.begin(), c.heights.end(), [](float h) { return std::isnan(h); })) {
      EXPECT_EQ(heights.GetHighestFirst(), c.highestFirst) << c.heights.size();
    }
  }
}

// Readings of heights apart, put in order step after step, leave the
// profile as combining them would: longer and shorter steps one after
// the other, so entries written over in place and left over show.
TEST(VerticalProfile, ReadingsOfHeightsApartCombineAsTheyAre) {
  const std::vector<float> heights{40.0f, 100.0f, 60.0f, 80.0f};
  const CHeightsApart apart(heights, 0.5f);
  ASSERT_TRUE(apart.AreApart());
  const std::vector<std::vector<float>> steps{
      {5.0f, 8.0f, 6.0f, 7.0f}, {5.5f, 0.0f, 6.5f, 0.0f}, {4.0f, 7.5f, 5.0f, 6.0f}, {0.0f, 0.0f, 3.0f, 0.0f}, {}};
  // One profile serves all steps, so its combined list is reused through 4, 2, 4, 1 and 0
  // readings. Displacement height and subtype are set once, since StartApartReadings empties only
  // the raw list and leaves these fields alone.
  CVerticalProfileSpeed ordered(0.5f);
  ordered.m_Observations.m_iSubtype = 2;
  ordered.m_Observations.m_fDisplacementHeight = 3.0f;
  for (const std::vector<float>& step : steps) {
    // 0 stands for a missing reading.
    std::vector<float> validHeights;
    std::vector<float> validValues;
    ordered.StartApartReadings();
    for (const std::size_t k : apart.GetHighestFirst()) {
      // The empty test comes first because step[k] would be out of range in the last step, which
      // has no readings.
      if (!step.empty() && step[k] != 0.0f) {
        ordered.AddApartReading(heights[k], step[k]);
      }
    }
    ordered.EndApartReadings();
    for (std::size_t k = 0; k < step.size(); ++k) {
      if (step[k] != 0.0f) {
        validHeights.push_back(heights[k]);
        validValues.push_back(step[k]);
      }
    }
    const CVerticalProfileSpeed combined = MakeProfile(validHeights, validValues, 3.0f, 0.5f, 2);
    const auto& expected = combined.m_CombinedObservations;
    const auto& actual = ordered.m_CombinedObservations;
    ASSERT_EQ(actual.m_aObservations.size(), expected.m_aObservations.size());
    // Exact equality holds because each group has one member: a float summed alone in double and
    // divided by 1 comes back unchanged.
    for (std::size_t i = 0; i < expected.m_aObservations.size(); ++i) {
      EXPECT_EQ(actual.m_aObservations[i].m_fHeight, expected.m_aObservations[i].m_fHeight);
      EXPECT_EQ(actual.m_aObservations[i].m_fValue, expected.m_aObservations[i].m_fValue);
    }
    EXPECT_EQ(actual.m_iSubtype, 2);
    EXPECT_EQ(actual.m_fDisplacementHeight, 3.0f);
    EXPECT_TRUE(ordered.m_Observations.m_aObservations.empty());
    // With one reading both fits fall back to the exponent 0 of subtype 2; with none both keep the
    // default parameter, so this also covers steps that have no line.
    EXPECT_EQ(ordered.FitPowerLaw().m_fParameter, combined.FitPowerLaw().m_fParameter);
  }
}

TEST(VerticalProfile, RecoversAnExactPowerLaw) {
  struct SCase {
    float alpha;
    float a;
    float displacement;
  };
  // The negative exponent makes speed fall with height, which the power law accepts and the log
  // law does not. With d = 10 the speeds are laid out over 30, 50 and 70 m.
  for (const SCase& c : {SCase{0.2f, 3.0f, 0.0f}, SCase{0.12f, 4.5f, 10.0f}, SCase{-0.05f, 8.0f, 0.0f}}) {
    std::vector<float> heights = {40.0f, 60.0f, 80.0f};
    std::vector<float> speeds;
    for (const float z : heights) {
      speeds.push_back(c.a * std::pow(z - c.displacement, c.alpha));
    }
    const CShearParametersSpeed fit = MakeProfile(heights, speeds, c.displacement).FitPowerLaw();
    ASSERT_TRUE(fit.m_bValid);
    EXPECT_NEAR(fit.m_fParameter, c.alpha, 1e-5f);
    EXPECT_NEAR(fit.m_fCoefficient, c.a, 1e-4f);
    EXPECT_FLOAT_EQ(fit.m_fDisplacementHeight, c.displacement);
    EXPECT_EQ(fit.m_iTimeSteps, 0u);
  }
}

// The exponent alone is the full fit's, bit for bit, and refused where the
// full fit is invalid (the exponent passed in is then left as it was).
TEST(VerticalProfile, ExponentAloneIsTheFullFitsExponent) {
  struct SCase {
    std::vector<float> heights;
    std::vector<float> speeds;
    float displacement;
  };
  const SCase cases[] = {
      {{40.0f, 60.0f, 80.0f, 100.0f}, {6.1f, 6.9f, 7.3f, 7.8f}, 0.0f},
      {{40.0f, 60.0f, 80.0f}, {5.0f, 4.7f, 4.9f}, 12.5f},
      {{10.0f, 30.0f, 60.0f, 90.0f}, {3.0f, 0.0f, 5.5f, 6.25f}, 10.0f},  // 10 m at d, 30 m without speed
      {{80.0f, 80.0f}, {8.0f, 8.0f}, 0.0f},                             // one height: invalid
      {{40.0f, 60.0f}, {5.0f, 6.0f}, 50.0f},                             // one above d: invalid
      {{}, {}, 0.0f},
  };
  for (const SCase& c : cases) {
    const CVerticalProfileSpeed profile = MakeProfile(c.heights, c.speeds, c.displacement);
    const CShearParametersSpeed full = profile.FitPowerLaw();
    float exponent = -1.0f;
    ASSERT_EQ(profile.FitPowerLawExponent(exponent), full.m_bValid) << c.heights.size() << " " << c.displacement;
    // Both calls convert the slope of the same FitLogLogLine, and remembered height logarithms
    // equal freshly computed ones, so exact equality is due.
    EXPECT_EQ(exponent, full.m_bValid ? full.m_fParameter : -1.0f);
  }
}

TEST(VerticalProfile, RecoversAnExactLogLaw) {
  const float z0 = 0.05f;
  const float b = 1.2f;
  std::vector<float> heights = {20.0f, 50.0f, 100.0f};
  std::vector<float> speeds;
  for (const float z : heights) {
    speeds.push_back(b * std::log(z / z0));
  }
  const CVerticalProfileSpeed profile = MakeProfile(heights, speeds);
  const CShearParametersSpeed fit = profile.FitLogLaw();
  ASSERT_TRUE(fit.m_bValid);
  EXPECT_NEAR(fit.m_fParameter, z0, 1e-4f);
  EXPECT_NEAR(fit.m_fCoefficient, b, 1e-4f);
  // With the true z0 all points lie on one line through the origin, so the fixed-roughness fit
  // returns the same B.
  EXPECT_NEAR(profile.GetLogLawCoefficient(z0), b, 1e-4f);
  EXPECT_FLOAT_EQ(profile.GetLogLawCoefficient(0.0f), 0.0f);
}

TEST(VerticalProfile, OneHeightGivesInvalidFitsHoldingTheFirstGuesses) {
  // Two readings at 80 m merge into one point, through which no single line is defined.
  const CVerticalProfileSpeed means = MakeProfile({80.0f, 80.0f}, {8.0f, 8.0f});
  const CShearParametersSpeed power = means.FitPowerLaw();
  EXPECT_FALSE(power.m_bValid);
  EXPECT_FLOAT_EQ(power.m_fParameter, 0.14f);
  EXPECT_NEAR(power.m_fCoefficient, 8.0f / std::pow(80.0f, 0.14f), 1e-5f);
  const CShearParametersSpeed log = means.FitLogLaw();
  EXPECT_FALSE(log.m_bValid);
  EXPECT_FLOAT_EQ(log.m_fParameter, 0.01f);

  const CShearParametersSpeed sd = MakeProfile({80.0f}, {1.0f}, 0.0f, 0.0f, 2).FitPowerLaw();
  EXPECT_FLOAT_EQ(sd.m_fParameter, 0.0f);
  const CShearParametersSpeed none = MakeProfile({}, {}).FitPowerLaw();
  EXPECT_FALSE(none.m_bValid);
  EXPECT_FLOAT_EQ(none.m_fParameter, -999999.0f);
}

TEST(VerticalProfile, ObservationsBelowTheDisplacementOrWithoutSpeedAreLeftOut) {
  // 10 m lies at the displacement height and 30 m has no speed: the power
  // law sees only 60 and 80 m, the log law also 30 m.
  const CVerticalProfileSpeed profile =
      MakeProfile({10.0f, 30.0f, 60.0f, 80.0f}, {99.0f, 0.0f, 5.0f * std::pow(50.0f, 0.2f), 5.0f * std::pow(70.0f, 0.2f)},
                  10.0f);
  // Above d = 10 the two used heights are 50 and 70 m, where the speeds follow 5 (z - d)^0.2,
  // about 10.9 and 11.7. The 99 at 10 m would spoil the exponent if it were counted.
  const CShearParametersSpeed power = profile.FitPowerLaw();
  ASSERT_TRUE(power.m_bValid);
  EXPECT_NEAR(power.m_fParameter, 0.2f, 1e-5f);
  EXPECT_NEAR(profile.GetPowerLawCoefficient(0.2f), 5.0f, 1e-4f);
  EXPECT_TRUE(profile.FitLogLaw().m_bValid);  // 0 m/s at 30 m still rises to 60 m

  // Speed falling with height: no log law.
  EXPECT_FALSE(MakeProfile({40.0f, 80.0f}, {8.0f, 6.0f}).FitLogLaw().m_bValid);
  // One sensor carries its own speed along the law: v / (z - d)^alpha.
  EXPECT_FLOAT_EQ(MakeProfile({40.0f}, {6.0f}).GetPowerLawCoefficient(0.3f), 6.0f / std::pow(40.0f, 0.3f));
  EXPECT_FLOAT_EQ(MakeProfile({40.0f}, {6.0f}, 10.0f).GetPowerLawCoefficient(0.3f), 6.0f / std::pow(30.0f, 0.3f));
  EXPECT_FLOAT_EQ(MakeProfile({5.0f}, {6.0f}, 10.0f).GetPowerLawCoefficient(0.3f), 0.0f);
}

TEST(VerticalProfile, ATinyRoughnessIsKeptAtTheFloor) {
  // ln(z / 1e-25) rises so steeply that the fitted length is 1e-25 m.
  const float z0 = 1e-25f;
  std::vector<float> heights = {10.0f, 100.0f};
  std::vector<float> speeds;
  for (const float z : heights) {
    speeds.push_back(0.5f * std::log(z / z0));
  }
  // The speeds are 0.5 * ln(1e26) and 0.5 * ln(1e27), about 29.9 and 31.1.
  const CVerticalProfileSpeed profile = MakeProfile(heights, speeds);
  const CShearParametersSpeed fit = profile.FitLogLaw();
  ASSERT_TRUE(fit.m_bValid);
  EXPECT_FLOAT_EQ(fit.m_fParameter, 1e-20f);
  // Tells which length the coefficient belongs to: for 1e-25 it is 0.5, whereas a line through the
  // origin for the stored 1e-20 would give about 0.62.
  EXPECT_NEAR(fit.m_fCoefficient, 0.5f, 1e-3f);
}

TEST(VerticalProfile, ExtrapolatesByTheLogLaw) {
  struct SCase {
    float z0, vRef, zRef, z, d, expected;
  };
  // Values fill the struct by position, in the order of the function's parameters; all are floats,
  // so a swapped pair would still compile. The last case expects 7 * 6.908 / 6.215, about 7.78.
  const SCase cases[] = {
      {0.0f, 7.0f, 50.0f, 100.0f, 0.0f, 7.0f},  // no roughness: the reference speed
      {0.1f, 7.0f, 50.0f, 5.0f, 5.0f, 0.0f},    // target at the displacement height
      {0.1f, 7.0f, 5.0f, 80.0f, 5.0f, 0.0f},    // reference at the displacement height
      {10.0f, 7.0f, 50.0f, 8.0f, 0.0f, 0.0f},   // roughness above the target
      {0.1f, 7.0f, 50.0f, 100.0f, 0.0f, 7.0f * std::log(1000.0f) / std::log(500.0f)},
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(ExtrapolateSpeedByLogLaw(c.z0, c.vRef, c.zRef, c.z, c.d), c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
