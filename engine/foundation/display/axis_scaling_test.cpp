#include "engine/foundation/display/axis_scaling.h"

#include <gtest/gtest.h>

namespace {

struct SpacingCase {
  float min;
  float max;
  int tickCount;
  float major;
  float minor;
};

TEST(AxisScaling, TickSpacingFallsOnRoundSteps) {
  const SpacingCase cases[] = {
      {0, 24, 0, 6, 1},          // four intervals of a day
      {0, 360, 0, 30, 10},       // a direction axis
      {0, 15, 0, 5, 1},          // g exactly 3
      {0, 17, 0, 4, 1},          // g below 4
      {0, 10, 0, 2, 1},          // g below 3
      {0, 50, 0, 10, 5},         // g below 15
      {0, 90, 0, 20, 5},         // otherwise
      {0, 0.3f, 0, 0.05f, 0.01f},
      {5, 5, 0, 0.2f, 0.1f},     // equal ends become a unit range
      {0, 100, 4, 30, 30},       // 100 / 100 / 4 rounded up to one decimal
  };
  for (const SpacingCase& c : cases) {
    float major = 0;
    float minor = 0;
    utilities::GetTickSpacing(c.min, c.max, major, minor, c.tickCount);
    EXPECT_FLOAT_EQ(major, c.major) << c.min << " to " << c.max;
    EXPECT_FLOAT_EQ(minor, c.minor) << c.min << " to " << c.max;
  }
}

struct RangeCase {
  float min;
  float max;
  float lower;
  float upper;
};

TEST(AxisScaling, NiceRangesWidenToTheStep) {
  const RangeCase cases[] = {
      {3, 3, 1.5f, 4.5f},    {0, 0, 0, 1},   {-10, 10, -10, 10}, {0.3f, 9.7f, 0, 10},
      {-3, -3, -4.5f, -1.5f}, {-2.5f, 7.5f, -6, 9},  // the second pass steps by 3: -4 to 8 is four quarters
      {1, 23, 0, 25},
  };
  for (const RangeCase& c : cases) {
    float lower = 0;
    float upper = 0;
    utilities::GetNiceAxisRange(c.min, c.max, lower, upper);
    EXPECT_FLOAT_EQ(lower, c.lower) << c.min << " to " << c.max;
    EXPECT_FLOAT_EQ(upper, c.upper) << c.min << " to " << c.max;
  }
}

TEST(AxisScaling, NiceMaximumKeepsTheLowerEnd) {
  float upper = 0;
  utilities::GetNiceAxisMaximum(0, 9.3f, upper);
  EXPECT_FLOAT_EQ(upper, 10);
  utilities::GetNiceAxisMaximum(5, 2, upper);  // reversed ends: 1.1 x min
  EXPECT_FLOAT_EQ(upper, 5.5f);
  utilities::GetNiceAxisMaximum(2, 7.3f, upper);
  EXPECT_FLOAT_EQ(upper, 8);
  utilities::GetNiceAxisMaximum(0, 0, upper);
  EXPECT_FLOAT_EQ(upper, 1);
  utilities::GetNiceAxisMaximum(5, 5, upper);  // equal ends: 1.1 x min, whole steps above it
  EXPECT_FLOAT_EQ(upper, 5.5f);
}

TEST(AxisScaling, LogarithmicRangeSpansWholeDecades) {
  float lower = 0;
  float upper = 0;
  utilities::GetAxisRange(3, 450, lower, upper, true);
  EXPECT_FLOAT_EQ(lower, 1);
  EXPECT_FLOAT_EQ(upper, 1000);
  utilities::GetAxisRange(0.05f, 100, lower, upper, true);
  EXPECT_FLOAT_EQ(lower, 0.01f);
  EXPECT_FLOAT_EQ(upper, 100);
  utilities::GetAxisRange(-1, 0.5f, lower, upper, true);
  EXPECT_FLOAT_EQ(lower, 1e-4f);
  EXPECT_FLOAT_EQ(upper, 1);
  utilities::GetAxisRange(-1, -0.5f, lower, upper, true);  // no positive value at all
  EXPECT_FLOAT_EQ(lower, 1e-4f);
  EXPECT_FLOAT_EQ(upper, 1e-3f);
  utilities::GetAxisRange(3, 3, lower, upper, false);
  EXPECT_FLOAT_EQ(lower, 1.5f);
  EXPECT_FLOAT_EQ(upper, 4.5f);
}

TEST(AxisScaling, IntervalCountWithinBounds) {
  EXPECT_EQ(utilities::GetNiceIntervalCount(0, 20, 8, 12), 10u);  // 20 minor steps, halved
  EXPECT_EQ(utilities::GetNiceIntervalCount(0, 24, 20, 30), 24u);
  EXPECT_EQ(utilities::GetNiceIntervalCount(0, 5, 8, 12), 10u);   // 5 doubled
  EXPECT_EQ(utilities::GetNiceIntervalCount(0, 15, 4, 6), 5u);    // 15 divided by 3
  EXPECT_EQ(utilities::GetNiceIntervalCount(0, 20, 8, 2), 10u);   // max below min: min + 10
  EXPECT_EQ(utilities::GetNiceIntervalCount(0, 7, 3, 3), 3u);     // nothing fits: the minimum
}

}  // namespace
