// The control-comparison correction: factors worked out by hand for a
// unit of a constant ratio, and a primary slowed inside a known wedge,
// which the correction restores there while it leaves other directions
// alone.
#include "engine/editing/modifications/corrections/dewi_calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// 72 sectors holding the ratio 0.8, or only the directions below 180.
CVizadivaRatioBySector ConstantRatio(bool halfCircle) {
  std::vector<float> a;
  std::vector<float> b;
  std::vector<float> directions;
  for (int i = 0; i < 720; ++i) {
    const float direction = 0.5f * static_cast<float>(i);
    if (!halfCircle || direction < 180.0f) {
      a.push_back(8.0f);
      b.push_back(10.0f);
      directions.push_back(direction);
    }
  }
  CVizadivaRatioBySector unit;
  EXPECT_TRUE(unit.GenerateFromValues(a, b, directions, 72));
  return unit;
}

TEST(DEWICorrectionCalculator, FactorsInsideAndOutsideTheWedge) {
  struct SCase {
    float m_fStart;
    float m_fEnd;
    float m_fDirection;
    bool m_bHalfCircle;
    float m_fFactor;
  };
  // Ratios 1.0 at the start and 0.9 at the end; the sector's mean is 0.8.
  // A wedge from 350 to 20 is 30 wide: 355 lies in the sector centred on
  // 355, 5 from the start, so (1 - 0.1 * 5 / 30) / 0.8.
  const SCase cases[] = {
      {350.0f, 20.0f, 355.0f, false, (1.0f - 0.1f * 5.0f / 30.0f) / 0.8f},
      {350.0f, 20.0f, 10.0f, false, (1.0f - 0.1f * 20.0f / 30.0f) / 0.8f},
      {350.0f, 20.0f, 11.0f, false, (1.0f - 0.1f * 20.0f / 30.0f) / 0.8f},  // still the sector of 10
      {350.0f, 20.0f, 360.0005f, false, (1.0f - 0.1f * 10.0f / 30.0f) / 0.8f},  // counts as north
      {350.0f, 20.0f, 20.0f, false, 1.0f},   // the end is outside
      {350.0f, 20.0f, 349.9f, false, 1.0f},  // before the start
      {100.0f, 160.0f, 130.0f, false, (1.0f - 0.1f * 30.0f / 60.0f) / 0.8f},
      {100.0f, 160.0f, 160.0f, false, 1.0f},
      {100.0f, 100.05f, 100.01f, false, 1.0f},  // too narrow to correct
      {250.0f, 290.0f, 270.0f, true, 1.0f},     // a sector without data
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_fStart << " to " << c.m_fEnd << " at " << c.m_fDirection);
    const CDEWICorrectionCalculator calculator(c.m_fStart, c.m_fEnd, 1.0f, 0.9f);
    EXPECT_NEAR(calculator.GetCorrectionFactor(ConstantRatio(c.m_bHalfCircle), c.m_fDirection), c.m_fFactor, 1e-5f);
  }
}

// A control of 3 to 15 m/s at every direction and a primary that follows
// it outside the wedge from 170 to 230 and dips to 0.8 of it at 200.
SDEWISeries MakeShadedPrimary() {
  SDEWISeries series;
  series.m_fMinimumControlSpeed = 3.0f;
  for (std::size_t i = 0; i < 72000; ++i) {
    const float direction = 0.005f * static_cast<float>(i);
    const float control = 3.0f + 12.0f * static_cast<float>(std::fmod(static_cast<double>(i) * 0.7548776662, 1.0));
    const float offCentre = std::fabs(direction - 200.0f);
    const float dip = offCentre < 30.0f ? 0.2f * (1.0f - offCentre / 30.0f) : 0.0f;
    series.m_afPrimary.push_back(control * (1.0f - dip));
    series.m_afControl.push_back(control);
    series.m_afDirection.push_back(direction);
  }
  return series;
}

TEST(DEWICalculations, RestoresTheRatioInsideTheWedgeOnly) {
  const SDEWISeries series = MakeShadedPrimary();
  for (const bool detect : {false, true}) {
    SCOPED_TRACE(detect ? "detected wedge" : "given wedge");
    // A detected wedge may sit a sector off the true one, its edges then a
    // little inside the dip.
    const float tolerance = detect ? 0.05f : 0.02f;
    CDEWICalculations calc;
    ASSERT_TRUE(calc.Calculate(series));
    EXPECT_EQ(calc.m_afRatios.size(), series.m_afPrimary.size());
    float start = detect ? -1.0f : 170.0f;
    float end = detect ? -1.0f : 230.0f;
    const CDEWICorrectionCalculator calculator = calc.MakeCalculator(start, end);
    if (detect) {
      EXPECT_NEAR(calc.m_Detection.m_FallingWedge.m_fCentre, 200.0f, 5.0f);
      EXPECT_NEAR(start, 170.0f, 10.0f);
      EXPECT_NEAR(end, 230.0f, 10.0f);
    }
    EXPECT_NEAR(calculator.m_fRatioAtStart, 1.0f, tolerance);
    EXPECT_NEAR(calculator.m_fRatioAtEnd, 1.0f, tolerance);
    ASSERT_TRUE(calc.CalculateCorrectedRatios(calculator));
    for (std::size_t i = 0; i < calc.m_afRatios.size(); i += 7) {
      const float direction = calc.m_afDirections[i];
      if (calculator.IsInside(direction)) {
        // Within the dip's change over one 5-degree sector.
        EXPECT_NEAR(calc.m_afCorrectedRatios[i], 1.0f, 0.02f + tolerance) << direction;
      } else {
        EXPECT_EQ(calc.m_afCorrectedRatios[i], calc.m_afRatios[i]) << direction;
      }
    }
    // The sector at the wedge's centre had the deepest mean ratio; after
    // the correction it is back near 1.
    EXPECT_LT(calc.m_RatioBySector.m_aBins[40].m_fMean, 0.85f);
    EXPECT_NEAR(calc.m_CorrectedRatioBySector.m_aBins[40].m_fMean, 1.0f, tolerance / 2.0f);
    EXPECT_NEAR(calc.m_CorrectedRatioBySector.m_aBins[10].m_fMean, 1.0f, 1e-5f);
  }
}

TEST(DEWICalculations, PairsOnStepsWithAllThreeAndKeepsResultsUntilReset) {
  SDEWISeries series;
  series.m_fMinimumControlSpeed = 0.0f;
  series.m_afPrimary = {4.0f, MissingValue, 6.0f, 5.0f, 3.0f};
  series.m_afControl = {8.0f, 10.0f, MissingValue, 0.0f, 2.0f};
  series.m_afDirection = {10.0f, 20.0f, 30.0f, MissingValue, 50.0f};
  CDEWICalculations calc;
  ASSERT_TRUE(calc.Calculate(series));
  EXPECT_EQ(calc.m_afRatios, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(calc.m_aiSteps, (std::vector<std::int64_t>{0, 4}));
  EXPECT_EQ(calc.m_afDirections, (std::vector<float>{10.0f, 50.0f}));
  // A control of 0 gives the ratio 1 when the minimum lets it in.
  series.m_afDirection[3] = 40.0f;
  EXPECT_FALSE(calc.Calculate(series));
  EXPECT_EQ(calc.m_afRatios.size(), 2u);
  calc.Reset();
  ASSERT_TRUE(calc.Calculate(series));
  EXPECT_EQ(calc.m_afRatios, (std::vector<float>{0.5f, 1.0f, 1.5f}));
  // A minimum control speed leaves slower steps out.
  calc.Reset();
  series.m_fMinimumControlSpeed = 3.0f;
  ASSERT_TRUE(calc.Calculate(series));
  EXPECT_EQ(calc.m_afRatios, (std::vector<float>{0.5f}));
  // Without a wedge, nothing changes.
  float start = -1.0f;
  float end = -1.0f;
  ASSERT_TRUE(calc.CalculateCorrectedRatios(calc.MakeCalculator(start, end)));
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(end, 0.0f);
  EXPECT_EQ(calc.m_afCorrectedRatios, calc.m_afRatios);
}

}  // namespace
}  // namespace aeolyx_engine_lib
