#include "engine/vocabulary/turbines/turbine_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// A 2 MW curve from 3 to 25 m/s, the one the energy cross-checks use.
const std::vector<float> kSpeeds = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25};
const std::vector<float> kPowers = {0, 66, 154, 282, 460, 696, 996, 1341, 1661, 1866, 1958, 1988, 2000, 2000, 2000};

CTurbinePowerCurve Curve(float density, std::vector<float> speeds = kSpeeds, std::vector<float> powers = kPowers) {
  CTurbinePowerCurve curve;
  curve.SetAirDensity(density);
  curve.SetPoints(std::move(speeds), std::move(powers));
  return curve;
}

CTurbineProperties Turbine(std::int32_t regulation, std::vector<CTurbinePowerCurve> curves) {
  CTurbineProperties turbine;
  turbine.m_fRatedPower = 2000.0f;
  turbine.m_fRotorDiameter = 90.0f;
  turbine.m_ePowerRegulationType = regulation;
  turbine.m_aPowerCurves = std::move(curves);
  return turbine;
}

// The curve interpolated by hand at a speed.
float OnCurve(float speed) {
  for (std::size_t i = 1; i < kSpeeds.size(); ++i) {
    if (speed <= kSpeeds[i]) {
      const float t = (speed - kSpeeds[i - 1]) / (kSpeeds[i] - kSpeeds[i - 1]);
      return kPowers[i - 1] + t * (kPowers[i] - kPowers[i - 1]);
    }
  }
  return kPowers.back();
}

TEST(TurbinePowerOutput, CorrectsForAirDensityByRegulationType) {
  struct SCase {
    std::int32_t m_eRegulation;
    float m_fSpeed;
    float m_fDensity;
    float m_fExpected;
  };
  const float pitchFactor = static_cast<float>(std::cbrt(1.1 / 1.225));
  const SCase cases[] = {
      // At the curve's own density both read the curve.
      {CTurbineProperties::PITCH_CONTROL, 8.5f, 1.225f, 846.0f},
      {CTurbineProperties::STALL_CONTROL, 8.5f, 1.225f, 846.0f},
      // Pitch: the curve at v (ρ/ρ0)^(1/3), the power not scaled.
      {CTurbineProperties::PITCH_CONTROL, 8.5f, 1.1f, OnCurve(8.5f * pitchFactor)},
      {CTurbineProperties::PITCH_CONTROL, 15.0f, 1.1f, OnCurve(15.0f * pitchFactor)},
      // Stall: the curve's power × ρ/ρ0.
      {CTurbineProperties::STALL_CONTROL, 8.5f, 1.1f, 846.0f * 1.1f / 1.225f},
      {CTurbineProperties::STALL_CONTROL, 18.0f, 1.1f, 2000.0f * 1.1f / 1.225f},
      // The ends of the curve are inside it, beyond them nothing.
      {CTurbineProperties::STALL_CONTROL, 3.0f, 1.225f, 0.0f},
      {CTurbineProperties::STALL_CONTROL, 25.0f, 1.225f, 2000.0f},
      {CTurbineProperties::STALL_CONTROL, 25.01f, 1.225f, 0.0f},
      {CTurbineProperties::STALL_CONTROL, 2.99f, 1.225f, 0.0f},
      // Pitch: the corrected speed decides the range (25 / 0.965 > 25).
      {CTurbineProperties::PITCH_CONTROL, 25.0f, 1.1f, 2000.0f},
      {CTurbineProperties::PITCH_CONTROL, 25.0f / pitchFactor + 0.01f, 1.1f, 0.0f},
      // A density ratio below 0.001 gives nothing.
      {CTurbineProperties::STALL_CONTROL, 10.0f, 0.001f, 0.0f},
      {CTurbineProperties::PITCH_CONTROL, 10.0f, 0.0f, 0.0f},
  };
  for (const SCase& c : cases) {
    const CTurbineProperties turbine = Turbine(c.m_eRegulation, {Curve(1.225f)});
    EXPECT_NEAR(turbine.GetPowerOutput(c.m_fSpeed, c.m_fDensity), c.m_fExpected, 2e-3f)
        << c.m_eRegulation << " at " << c.m_fSpeed << " m/s, " << c.m_fDensity << " kg/m³";
  }
}

TEST(TurbinePowerOutput, ReadsTheCurveNearestInDensity) {
  // Three curves that differ by a constant, so the power names the curve.
  const auto shifted = [](float density, float add) {
    std::vector<float> powers = kPowers;
    for (float& p : powers) {
      p += add;
    }
    return Curve(density, kSpeeds, powers);
  };
  const CTurbineProperties turbine =
      Turbine(CTurbineProperties::STALL_CONTROL, {shifted(1.15f, 1000.0f), shifted(1.25f, 2000.0f),
                                                  shifted(1.2f, 3000.0f), shifted(1.2f, 4000.0f)});
  struct SCase {
    float m_fDensity;
    float m_fCurveDensity;
    float m_fAdded;
  };
  const SCase cases[] = {
      {1.22f, 1.2f, 3000.0f},   // 0.02 from 1.2, 0.03 from 1.25; the earlier of the two 1.2 curves
      {1.24f, 1.25f, 2000.0f},  // the 1.25 curve, with r = 1.24 / 1.25
      {1.0f, 1.15f, 1000.0f},
      {1.6f, 1.25f, 2000.0f},
  };
  for (const SCase& c : cases) {
    const float expected = (846.0f + c.m_fAdded) * (c.m_fDensity / c.m_fCurveDensity);
    EXPECT_NEAR(turbine.GetPowerOutput(8.5f, c.m_fDensity), expected, 2e-3f) << c.m_fDensity;
  }
}

TEST(TurbinePowerOutput, UnusableCurvesGiveNothing) {
  struct SCase {
    const char* m_sWhat;
    CTurbineProperties m_turbine;
  };
  CTurbineProperties none = Turbine(CTurbineProperties::PITCH_CONTROL, {});
  const SCase cases[] = {
      {"a new model's empty curve", CTurbineProperties()},
      {"no curve at all", none},
      {"two points", Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f, {3, 25}, {0, 2000})})},
      {"one power", Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f, {3, 10, 25}, {100})})},
      {"a curve at density 0", Turbine(CTurbineProperties::STALL_CONTROL, {Curve(0.0f)})},
  };
  for (const SCase& c : cases) {
    for (const float speed : {3.0f, 10.0f, 25.0f}) {
      EXPECT_EQ(c.m_turbine.GetPowerOutput(speed, 1.225f), 0.0f) << c.m_sWhat << " at " << speed;
    }
  }
  // Three points: the ends give their stored power.
  const CTurbineProperties three = Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f, {3, 10, 25}, {5, 900, 2000})});
  EXPECT_FLOAT_EQ(three.GetPowerOutput(3.0f, 1.225f), 5.0f);
  EXPECT_FLOAT_EQ(three.GetPowerOutput(25.0f, 1.225f), 2000.0f);
  // More speeds than powers: the shorter list bounds the points, the range
  // is the stored speeds'.
  const CTurbineProperties shortPowers =
      Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f, {3, 10, 20, 25}, {0, 1000, 2000})});
  EXPECT_FLOAT_EQ(shortPowers.GetPowerOutput(15.0f, 1.225f), 1500.0f);
  EXPECT_FLOAT_EQ(shortPowers.GetPowerOutput(22.0f, 1.225f), 2000.0f);
}

// Reference energies: scipy.integrate.quad of P(v) times the Weibull
// density (scipy.stats.weibull_min, scale = mean / scipy.special.gamma(1 +
// 1/k)) over 0..100 m/s, times 8760 h, with the curve's break points given;
// pitch correction P(v (ρ/1.225)^(1/3)). The 0.1 m/s bins of the method
// stay within 4e-5 of the integral.
// A column looked up at once gives each step's single lookup bit for bit:
// both regulations, densities on and off the curves', a curve with fewer
// powers than speeds and unusable ones, at speeds on, between and beyond
// the stored ones and at ones without meaning.
TEST(TurbinePowerOutput, AColumnAtOnceMatchesEachLookup) {
  std::vector<float> speeds = {-1.0f, 0.0f, 2.99f, 3.0f, 3.2f, 8.5f, 12.0f, 14.99f, 15.0f, 24.9f,
                               25.0f, 25.01f, 30.0f, NAN, INFINITY, -INFINITY};
  for (float v = 0.0f; v < 30.0f; v += 0.37f) {
    speeds.push_back(v);
  }
  const std::vector<CTurbinePowerCurve> twoCurves = {Curve(1.15f), Curve(1.25f, kSpeeds, std::vector<float>(15, 900))};
  const std::vector<CTurbinePowerCurve> shortPowers = {Curve(1.225f, {3, 10, 20, 25}, {0, 1000, 2000})};
  const std::vector<CTurbinePowerCurve> twoPoints = {Curve(1.225f, {3, 25}, {0, 2000})};
  const std::vector<CTurbinePowerCurve> zeroDensity = {Curve(0.0f)};
  for (const std::int32_t regulation : {CTurbineProperties::PITCH_CONTROL, CTurbineProperties::STALL_CONTROL}) {
    for (const auto& curves : {twoCurves, shortPowers, twoPoints, zeroDensity, std::vector<CTurbinePowerCurve>()}) {
      const CTurbineProperties turbine = Turbine(regulation, curves);
      for (const float density : {1.225f, 1.15f, 1.2f, 1.25f, 0.9f, 0.0f, 0.001f}) {
        std::vector<float> column(speeds.size(), -5.0f);
        turbine.GetPowerOutputs(speeds.data(), speeds.size(), density, column.data());
        for (std::size_t i = 0; i < speeds.size(); ++i) {
          const float single = turbine.GetPowerOutput(speeds[i], density);
          EXPECT_TRUE(std::memcmp(&single, &column[i], sizeof(float)) == 0)
              << regulation << ", " << curves.size() << " curves, " << density << " kg/m³, " << speeds[i]
              << " m/s: " << column[i] << " against " << single;
        }
      }
    }
  }
}

// Whatever changes between two lookups is read by the second: the curve's
// density, its points, the regulation type, the curves themselves, a copy
// changed apart from the model it was copied from.
TEST(TurbinePowerOutput, SeesWhatChangedSinceTheLastLookup) {
  const float pitchAt11 = OnCurve(8.5f * std::pow(1.1f / 1.225f, 0.33333334f));
  CTurbineProperties turbine = Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f)});
  EXPECT_EQ(turbine.GetPowerOutput(8.5f, 1.225f), 846.0f);
  EXPECT_NEAR(turbine.GetPowerOutput(8.5f, 1.1f), pitchAt11, 1e-3f);

  turbine.m_aPowerCurves[0].SetAirDensity(1.1f);  // the same density asked for again
  EXPECT_EQ(turbine.GetPowerOutput(8.5f, 1.1f), 846.0f);
  turbine.m_aPowerCurves[0].SetAirDensity(1.225f);
  EXPECT_NEAR(turbine.GetPowerOutput(8.5f, 1.1f), pitchAt11, 1e-3f);

  turbine.m_ePowerRegulationType = CTurbineProperties::STALL_CONTROL;
  EXPECT_NEAR(turbine.GetPowerOutput(8.5f, 1.1f), 846.0f * 1.1f / 1.225f, 1e-3f);

  std::vector<float> doubled = kPowers;
  for (float& p : doubled) {
    p *= 2.0f;
  }
  const CTurbineProperties before = turbine;
  turbine.m_aPowerCurves[0].SetPoints(kSpeeds, doubled);
  EXPECT_EQ(turbine.GetPowerOutput(8.5f, 1.225f), 1692.0f);
  EXPECT_EQ(before.GetPowerOutput(8.5f, 1.225f), 846.0f);
  turbine.m_aPowerCurves[0].SetPoints({3, 25}, {0, 2000});  // two points: unusable
  EXPECT_EQ(turbine.GetPowerOutput(8.5f, 1.225f), 0.0f);

  turbine.m_aPowerCurves = {Curve(1.0f, kSpeeds, doubled), Curve(1.225f)};
  EXPECT_EQ(turbine.GetPowerOutput(8.5f, 1.225f), 846.0f);
  EXPECT_EQ(turbine.GetPowerOutput(8.5f, 1.0f), 1692.0f);
  turbine.m_aPowerCurves.erase(turbine.m_aPowerCurves.begin() + 1);
  EXPECT_NEAR(turbine.GetPowerOutput(8.5f, 1.225f), 1692.0f * 1.225f, 1e-2f);
}

// Threads that share one model, each at its own density, each get their
// own density's power: a lookup never reads a factor of another density.
TEST(TurbinePowerOutput, ThreadsSharingAModelReadTheirOwnDensities) {
  for (const std::int32_t regulation : {CTurbineProperties::PITCH_CONTROL, CTurbineProperties::STALL_CONTROL}) {
    const CTurbineProperties turbine = Turbine(regulation, {Curve(1.225f)});
    const std::vector<float> densities = {1.0f, 1.1f, 1.2f, 1.3f};
    std::vector<float> expected;
    for (const float density : densities) {
      expected.push_back(turbine.GetPowerOutput(9.5f, density));
    }
    std::vector<int> wrong(densities.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < densities.size(); ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < 20000; ++i) {
          wrong[t] += turbine.GetPowerOutput(9.5f, densities[t]) != expected[t] ? 1 : 0;
        }
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(densities.size(), 0)) << regulation;
  }
}

TEST(TurbineAnnualEnergy, FromAWeibullFitMatchesTheIntegral) {
  struct SCase {
    float m_fMean;
    float m_fK;
    float m_fDensity;
    double m_dExpected;
  };
  const SCase cases[] = {
      {7.5f, 2.0f, 1.225f, 6430214.115},
      {6.0f, 1.6f, 1.225f, 4350434.142},
      {9.0f, 2.4f, 1.225f, 8746802.254},
      {7.5f, 2.0f, 1.1f, 6035000.872},
  };
  const CTurbineProperties turbine = Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f)});
  for (const SCase& c : cases) {
    const double energy = turbine.GetAnnualEnergyFromWeibull(c.m_fMean, c.m_fK, c.m_fDensity);
    EXPECT_NEAR(energy / c.m_dExpected, 1.0, 1e-4) << c.m_fMean << ", k " << c.m_fK << ", " << c.m_fDensity;
  }
  EXPECT_EQ(turbine.GetAnnualEnergyFromWeibull(0.0f, 2.0f, 1.225f), 0.0f);
}

// Reference energies: for each bin, frequency / 100 × 8760 h × the mean of
// P over the bin (scipy.integrate.quad / width), summed; stall scales P by
// ρ/1.225, pitch reads it at v (ρ/1.225)^(1/3). Ten bins are sampled at 50
// midpoints each, which meets the integral within 1e-4 (one midpoint per
// bin would miss it by 2 %) except where the cut-out falls inside a
// sub-step: at 1.1 kg/m³ pitch control cuts out at 25.92 m/s, within the
// 0.2 m/s sub-step around 25.9, which the samples count whole (4e-4).
TEST(TurbineAnnualEnergy, FromADistributionMatchesTheIntegral) {
  const std::vector<float> edges = {0, 2, 4, 6, 8, 10, 12, 14, 16, 20, 30};
  const std::vector<float> frequencies = {5, 10, 15, 20, 18, 12, 8, 6, 4, 2};
  struct SCase {
    std::int32_t m_eRegulation;
    float m_fDensity;
    double m_dExpected;
    double m_dTolerance;
  };
  const SCase cases[] = {
      {CTurbineProperties::PITCH_CONTROL, 1.225f, 7652254.200, 1e-4},
      {CTurbineProperties::STALL_CONTROL, 1.1f, 6871411.935, 1e-4},
      {CTurbineProperties::PITCH_CONTROL, 1.1f, 7270876.621, 5e-4},
  };
  for (const SCase& c : cases) {
    const CTurbineProperties turbine = Turbine(c.m_eRegulation, {Curve(1.225f)});
    const double energy = turbine.GetAnnualEnergyFromDistribution(edges, frequencies, c.m_fDensity);
    EXPECT_NEAR(energy / c.m_dExpected, 1.0, c.m_dTolerance) << c.m_eRegulation << " at " << c.m_fDensity;
  }
  const CTurbineProperties turbine = Turbine(CTurbineProperties::PITCH_CONTROL, {Curve(1.225f)});
  EXPECT_EQ(turbine.GetAnnualEnergyFromDistribution({0, 30}, {100}, 1.225f), -1.0f);         // one bin
  EXPECT_EQ(turbine.GetAnnualEnergyFromDistribution({0, 10, 30}, {50, 50, 0}, 1.225f), -1.0f);  // edges = bins
}

TEST(TurbinePowerCurve, CoefficientsLabelsAndTheStandardCurve) {
  // Rotor area (45 m)² π: the coefficient at 10 m/s is 1341 kW over
  // 1.3 / 2 × 1000 / 1000 × 6361.7 m².
  const CTurbineProperties turbine = Turbine(CTurbineProperties::STALL_CONTROL, {Curve(1.3f), Curve(1.2f)});
  std::vector<float> speeds;
  std::vector<float> powers;
  std::vector<float> coefficients;
  turbine.GetPowerCurve(0, speeds, powers, coefficients);
  ASSERT_EQ(coefficients.size(), kSpeeds.size());
  EXPECT_NEAR(coefficients[7], 1341.0 / (1.3 * 0.5 * 1000.0 / 1000.0 * 45.0 * 45.0 * 3.14159265), 1e-6);
  EXPECT_EQ(coefficients[0], 0.0f);  // no power at 3 m/s
  EXPECT_EQ(Curve(1.225f, {0, 5, 10}, {0, 10, 20}).GetPowerCoefficients(10.0f)[0], 0.0f);  // no wind power
  EXPECT_TRUE(Curve(1.225f, {3, 5, 10}, {0, 10}).GetPowerCoefficients(10.0f).empty());
  turbine.GetPowerCurve(2, speeds, powers, coefficients);
  EXPECT_TRUE(speeds.empty() && powers.empty() && coefficients.empty());

  // The curve nearest to 1.225, the second, corrected by stall scaling.
  turbine.GetStandardDensityPowerCurve(speeds, powers);
  ASSERT_EQ(powers.size(), kSpeeds.size());
  EXPECT_NEAR(powers[7], 1341.0f * 1.225f / 1.2f, 1e-2f);
  EXPECT_EQ(turbine.GetAirDensities(), (std::vector<float>{1.2f, 1.3f}));

  EXPECT_EQ(Curve(1.225f).GetAirDensityLabel(), "1.225 kg/m³");
  EXPECT_EQ(Curve(1234.5f).GetAirDensityLabel(), "1,234.500 kg/m³");
}

TEST(TurbineProperties, NewModelsCopiesAndComparison) {
  CTurbineProperties turbine;
  EXPECT_EQ(turbine.m_aPowerCurves.size(), 1u);
  EXPECT_FLOAT_EQ(turbine.m_aPowerCurves[0].GetAirDensity(), 1.225f);
  EXPECT_EQ(turbine.m_aDeratingCurves.size(), 1u);
  EXPECT_EQ(turbine.m_anCurveColors.size(), 12u);
  EXPECT_EQ(turbine.m_afHubHeights, std::vector<float>{80.0f});

  turbine.m_aPowerCurves[0] = Curve(1.1f);
  turbine.AddPowerCurve();
  EXPECT_EQ(turbine.m_aPowerCurves[1].GetPowerOutputs(), kPowers);
  EXPECT_FLOAT_EQ(turbine.m_aPowerCurves[1].GetAirDensity(), 1.1f);

  CTurbineProperties other = turbine;
  other.m_aPowerCurves.clear();  // curves and colours are not compared
  other.m_anCurveColors.clear();
  other.m_fRatedPower *= 1.00005f;  // nearly equal
  EXPECT_TRUE(other == turbine);
  struct SChange {
    const char* m_sWhat;
    void (*m_change)(CTurbineProperties&);
  };
  const SChange changes[] = {
      {"notes", [](CTurbineProperties& t) { t.m_strNotes = "x"; }},
      {"source text", [](CTurbineProperties& t) { t.m_strSourceText = "x"; }},
      {"created", [](CTurbineProperties& t) { t.m_dtCreated = SDateTime::FromTicks(0); }},
      {"rated power", [](CTurbineProperties& t) { t.m_fRatedPower *= 1.001f; }},
      {"hub heights", [](CTurbineProperties& t) { t.m_afHubHeights.push_back(100.0f); }},
      {"low restart", [](CTurbineProperties& t) { t.m_fLowTemperatureRestart = -19.0f; }},
      {"restart list", [](CTurbineProperties& t) { t.m_RestartConditions.m_aPoints.push_back({20.0f, 600.0f}); }},
      {"regulation", [](CTurbineProperties& t) { t.m_ePowerRegulationType = CTurbineProperties::STALL_CONTROL; }},
  };
  for (const SChange& change : changes) {
    CTurbineProperties changed = turbine;
    change.m_change(changed);
    EXPECT_FALSE(changed == turbine) << change.m_sWhat;
  }
}

TEST(TurbineProperties, FileNameNeverLeavesTheFolder) {
  CTurbineProperties turbine;
  const char* const descriptions[] = {"../../etc/passwd", "..", "a/b\\c", "x..y", "..\\up"};
  for (const char* description : descriptions) {
    turbine.m_strDescription = description;
    const std::string name = turbine.GetFileName();
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos) << name;
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".wtp");
  }
  turbine.m_strDescription = "V90 3.0 MW";
  EXPECT_EQ(turbine.GetFileName(), "V90 3.0 MW.wtp");
}

}  // namespace
}  // namespace aeolyx_engine_lib
