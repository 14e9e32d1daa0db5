// The pair calculation on synthetic pairs: a sine wave of known amplitude
// and phase split between two anemometers 180 degrees apart, and exact
// lines with missing values and shaded steps placed where pairing by
// position would go wrong.
#include "engine/editing/modifications/corrections/annex_s_calculations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Speeds spread over 3 to 15 m/s and directions over the circle, both by
// low-discrepancy sequences so that neither follows the other.
SAnnexSSeries MakeSinePair(std::size_t steps, double amplitude, double phase) {
  SAnnexSSeries series;
  for (std::size_t i = 0; i < steps; ++i) {
    const double direction = std::fmod(static_cast<double>(i) * 137.50776405, 360.0);
    const double speed = 3.0 + 12.0 * std::fmod(static_cast<double>(i) * 0.7548776662, 1.0);
    const double wave = amplitude / 2.0 * std::sin((direction + phase) * kPi / 180.0);
    series.m_afPrimary.push_back(static_cast<float>(speed + wave));
    series.m_afControl.push_back(static_cast<float>(speed - wave));
    series.m_afDirection.push_back(static_cast<float>(direction));
  }
  return series;
}

TEST(AnnexSCalculations, RecoversTheWaveAndTheCorrectionRemovesIt) {
  struct SCase {
    double m_dAmplitude;
    double m_dPhase;
  };
  const SCase cases[] = {{0.4, 30.0}, {0.25, 200.0}, {0.8, 315.0}, {0.1, 0.0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_dAmplitude << " at " << c.m_dPhase);
    const SAnnexSSeries series = MakeSinePair(20000, c.m_dAmplitude, c.m_dPhase);
    CAnnexSCalculations calc;
    ASSERT_TRUE(calc.Calculate(series));
    ASSERT_TRUE(calc.m_Regression.m_bValid);
    // The wave in the control flattens the slope by var(wave) / var(speed)
    // twice over: (12 - a^2/8) / (12 + a^2/8) for speeds uniform over 12 m/s.
    const double flattening = c.m_dAmplitude * c.m_dAmplitude / 8.0;
    const double slope = (12.0 - flattening) / (12.0 + flattening);
    EXPECT_NEAR(calc.m_Regression.m_fSlope, slope, 1e-3);
    EXPECT_EQ(calc.m_afGroupDirections.size(), 100u);
    // The residual carries the wave times (1 + slope) / 2.
    EXPECT_NEAR(calc.m_fAmplitude, c.m_dAmplitude * (1.0 + slope) / 2.0, 0.006);
    EXPECT_NEAR(std::remainder(calc.m_fPhase - c.m_dPhase, 360.0), 0.0, 1.0);

    ASSERT_TRUE(calc.CalculateCorrectedResiduals());
    EXPECT_TRUE(calc.Improves());
    EXPECT_NEAR(calc.m_ResidualStats.m_fSD, c.m_dAmplitude / std::sqrt(2.0), 0.03 * c.m_dAmplitude);
    EXPECT_LT(calc.m_CorrectedResidualStats.m_fSD, 0.15 * calc.m_ResidualStats.m_fSD);
    // The primary loses and the control gains half the fitted wave: the
    // pair then agrees within a few hundredths at every step.
    double worst = 0.0;
    for (std::size_t i = 0; i < series.m_afPrimary.size(); ++i) {
      const float half = CAnnexSCalculations::Wave(series.m_afDirection[i], calc.m_fPhase) * calc.m_fAmplitude / 2.0f;
      worst = std::max(worst, std::fabs(static_cast<double>((series.m_afPrimary[i] - half) -
                                                            (series.m_afControl[i] + half))));
    }
    EXPECT_LT(worst, 0.02 + 0.03 * c.m_dAmplitude);
  }
}

TEST(AnnexSCalculations, PairsValuesOnTheStepsWhereAllHoldOne) {
  // Primary = 2 control + 1 exactly on unshaded steps; step 3 lacks the
  // primary, step 7 the control, step 11 the direction, and step 15 is
  // shaded and lies 5 above the line. Dropping the missing values and
  // pairing by position would tilt the line.
  SAnnexSSeries series;
  const std::size_t steps = 40;
  for (std::size_t i = 0; i < steps; ++i) {
    const float control = 4.0f + static_cast<float>((i * 7) % 13);
    series.m_afControl.push_back(control);
    series.m_afPrimary.push_back(2.0f * control + 1.0f);
    series.m_afDirection.push_back(static_cast<float>(i * 9));
    series.m_abShaded.push_back(0);
  }
  series.m_afPrimary[3] = MissingValue;
  series.m_afControl[7] = MissingValue;
  series.m_afDirection[11] = MissingValue;
  series.m_afPrimary[15] += 5.0f;
  series.m_abShaded[15] = 1;

  CAnnexSCalculations calc;
  ASSERT_TRUE(calc.Calculate(series));
  EXPECT_EQ(calc.m_Regression.m_iCount, steps - 3);
  EXPECT_NEAR(calc.m_Regression.m_fSlope, 2.0f, 1e-5f);
  EXPECT_NEAR(calc.m_Regression.m_fIntercept, 1.0f, 1e-4f);
  EXPECT_NEAR(calc.m_Regression.m_fR2, 1.0f, 1e-5f);
  EXPECT_EQ(calc.m_aiUnshadedSteps.size(), steps - 4);
  for (const std::int64_t step : calc.m_aiUnshadedSteps) {
    EXPECT_NE(step, 3);
    EXPECT_NE(step, 7);
    EXPECT_NE(step, 11);
    EXPECT_NE(step, 15);
  }
  ASSERT_EQ(calc.m_aiShadedSteps, std::vector<std::int64_t>{15});
  EXPECT_NEAR(calc.m_afShadedResiduals[0], 5.0f, 1e-4f);
  EXPECT_EQ(calc.m_afShadedDirections[0], 135.0f);
  for (const float residual : calc.m_afUnshadedResiduals) {
    EXPECT_NEAR(residual, 0.0f, 1e-4f);
  }
  // Residuals of 0 fit no wave: the first candidate, amplitude and phase 0.
  EXPECT_EQ(calc.m_fAmplitude, 0.0f);
  EXPECT_EQ(calc.m_fPhase, 0.0f);
  ASSERT_TRUE(calc.CalculateCorrectedResiduals());
  EXPECT_FALSE(calc.Improves());
  EXPECT_NEAR(calc.m_afCorrectedShadedResiduals[0], 5.0f, 1e-4f);
}

TEST(AnnexSCalculations, ResultsStandUntilReset) {
  CAnnexSCalculations calc;
  EXPECT_FALSE(calc.CalculateCorrectedResiduals());
  SAnnexSSeries uneven = MakeSinePair(50, 0.4, 90.0);
  uneven.m_afDirection.pop_back();
  EXPECT_FALSE(calc.Calculate(uneven));
  EXPECT_FALSE(calc.IsCalculated());

  ASSERT_TRUE(calc.Calculate(MakeSinePair(2000, 0.4, 90.0)));
  const float amplitude = calc.m_fAmplitude;
  const float phase = calc.m_fPhase;
  EXPECT_FALSE(calc.Calculate(MakeSinePair(2000, 0.8, 10.0)));
  EXPECT_EQ(calc.m_fAmplitude, amplitude);
  EXPECT_EQ(calc.m_fPhase, phase);
  calc.Reset();
  EXPECT_FALSE(calc.IsCalculated());
  EXPECT_EQ(calc.m_fAmplitude, 0.0f);
  ASSERT_TRUE(calc.Calculate(MakeSinePair(2000, 0.8, 10.0)));
  EXPECT_NEAR(calc.m_fPhase, 10.0f, 1.0f);
}

TEST(AnnexSCalculations, FitSineWaveOnGroupsOfAKnownWave) {
  // Groups exactly on a grid wave: the fit finds it; one group fits any
  // phase, and the first candidate of the least error wins.
  std::vector<float> directions;
  std::vector<float> values;
  for (int g = 0; g < 36; ++g) {
    directions.push_back(static_cast<float>(g * 10));
    values.push_back(static_cast<float>(0.35 * std::sin((g * 10 + 123) * kPi / 180.0)));
  }
  float amplitude = -1.0f;
  float phase = -1.0f;
  CAnnexSCalculations::FitSineWave(directions, values, amplitude, phase);
  EXPECT_NEAR(amplitude, 0.35f, 1e-6f);
  EXPECT_EQ(phase, 123.0f);
  CAnnexSCalculations::FitSineWave({}, {}, amplitude, phase);
  EXPECT_EQ(amplitude, 0.0f);
  EXPECT_EQ(phase, 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
