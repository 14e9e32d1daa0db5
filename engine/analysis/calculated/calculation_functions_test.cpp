/*
 * Checks the shared calculations against values worked out by hand, with most weight on the edges:
 * directions across north, vectors on an axis, category limits and durations out of range. Each
 * test calls the functions directly and needs no frame or column.
 */
#include "engine/analysis/calculated/calculation_functions.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

TEST(CalculationFunctions, MeanOfDirectionsCrossesNorth) {
  EXPECT_NEAR(MeanOfTwoDirections(350.0f, 10.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(MeanOfTwoDirections(10.0f, 50.0f), 30.0f, 1e-3f);
  // The components add up to 2.9093 north and 0.3420 east, whose angle is 6.705. The plain mean of
  // the three numbers would be 126.67.
  EXPECT_NEAR(MeanDirection(std::vector<float>{350.0f, 10.0f, 20.0f}), 6.7050f, 1e-3f);
  EXPECT_NEAR(MeanDirection(std::vector<float>{200.0f, 220.0f}), 210.0f, 1e-3f);
  EXPECT_NEAR(MeanDirection(std::vector<float>{300.0f}), 300.0f, 1e-3f);
}

// The last rows lie on the axis where a is 0 and no quotient b / a exists.
TEST(CalculationFunctions, DirectionFromComponents) {
  struct Case {
    float a, b, speed, direction;
  };
  // a points north, b east; the direction is where the wind comes from.
  const Case cases[] = {
      {5.0f, 0.0f, 5.0f, 180.0f},  {-5.0f, 0.0f, 5.0f, 0.0f},   {3.0f, 4.0f, 5.0f, 233.1301f},
      {-3.0f, -4.0f, 5.0f, 53.1301f},
      // On the b axis opposite vectors keep opposite directions.
      {0.0f, 5.0f, 5.0f, 270.0f},  {0.0f, -5.0f, 5.0f, 90.0f},  {0.0f, 0.0f, 0.0f, 180.0f},
  };
  for (const Case& c : cases) {
    // Both outputs start at -1, which no row expects, so an output that is never written shows up.
    float speed = -1.0f;
    float direction = -1.0f;
    const float returned = DirectionFromComponents(c.a, c.b, speed, direction);
    EXPECT_NEAR(speed, c.speed, 1e-4f) << c.a << "," << c.b;
    EXPECT_NEAR(direction, c.direction, 1e-3f) << c.a << "," << c.b;
    EXPECT_EQ(returned, direction);
  }
}

TEST(CalculationFunctions, SectorCountChoices) {
  EXPECT_EQ(GetSectorCountChoices(72, true), (std::vector<int>{1, 4, 8, 12, 16, 18, 24, 36, 48, 72}));
  // 12 is the first count above 10, so the list ends at 8.
  EXPECT_EQ(GetSectorCountChoices(10, false), (std::vector<int>{4, 8}));
  EXPECT_EQ(GetSectorCountChoices(360, false).back(), 360);
  // With a largest count of 0 even the single sector is left out, although it is offered.
  EXPECT_TRUE(GetSectorCountChoices(0, true).empty());
}

// The limits can be tested exactly because the test and the function use the same float literals.
TEST(CalculationFunctions, TurbulenceCategoryBoundariesBelongBelow) {
  EXPECT_EQ(GetTurbulenceCategory(0.19f), "S");
  EXPECT_EQ(GetTurbulenceCategory(0.18f), "A+");
  EXPECT_EQ(GetTurbulenceCategory(0.17f), "A+");
  EXPECT_EQ(GetTurbulenceCategory(0.16f), "A");
  EXPECT_EQ(GetTurbulenceCategory(0.13f), "B");
  EXPECT_EQ(GetTurbulenceCategory(0.12f), "C");
  EXPECT_EQ(GetTurbulenceCategory(0.0f), "C");
}

TEST(CalculationFunctions, SineAdjustment) {
  EXPECT_NEAR(ApplySineAdjustment(false, 10.0f, 90.0f, 2.0f, 0.0f), 11.0f, 1e-5f);
  EXPECT_NEAR(ApplySineAdjustment(true, 10.0f, 90.0f, 2.0f, 0.0f), 9.0f, 1e-5f);
  // A phase of -90 at angle 0 gives a sine of -1, so adding the adjustment lowers the value by 1.
  EXPECT_NEAR(ApplySineAdjustment(false, 10.0f, 0.0f, 2.0f, -90.0f), 9.0f, 1e-5f);
}

TEST(CalculationFunctions, GustFactor) {
  // The quantile for 3 in 600 is about 2.578, and 1 + 0.1 * 2.578 = 1.2578.
  EXPECT_NEAR(CalculateGustFactor(3.0f, 600.0f, 0.1f), 1.2578f, 1e-4f);
  // t = T: the median, z = 0.
  EXPECT_NEAR(CalculateGustFactor(600.0f, 600.0f, 0.1f), 1.0f, 1e-5f);
  // Exact comparison fits here, since durations out of range return a fixed 1 and nothing is
  // computed.
  EXPECT_EQ(CalculateGustFactor(700.0f, 600.0f, 0.1f), 1.0f);
  EXPECT_EQ(CalculateGustFactor(0.0f, 600.0f, 0.1f), 1.0f);
  EXPECT_EQ(CalculateGustFactor(3.0f, 0.0f, 0.1f), 1.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
