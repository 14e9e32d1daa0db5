/*
 * Checks the numeric helpers against results worked out by hand, with the weight on edges: empty
 * lists, zeros, NaN, infinities and values too large for 32 bits. The tests share no fixture or
 * state, so each can run alone. Exact comparison is used for fixed results such as the 0 of an
 * empty list, and the tolerant forms where floating-point rounding may enter.
 */
#include "engine/foundation/numbers/numeric_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using utilities::RoundToDecimals;

TEST(NumericHelpers, AlmostEqualIsRelativeExceptAgainstZero) {
  EXPECT_TRUE(utilities::AreAlmostEqual(0.0, 1e-5, 1e-4));
  EXPECT_TRUE(utilities::AreAlmostEqual(1e-5, 0.0, 1e-4));
  EXPECT_FALSE(utilities::AreAlmostEqual(0.0, 1e-3, 1e-4));
  // The relative difference is 0.05 / 1000 = 5e-5, inside the tolerance; the next pair differs by
  // 1e-3 and falls outside.
  EXPECT_TRUE(utilities::AreAlmostEqual(1000.0, 1000.05, 1e-4));
  EXPECT_FALSE(utilities::AreAlmostEqual(1.0, 1.001, 1e-4));
  EXPECT_TRUE(utilities::AreAlmostEqualFloat(80.0f, 80.005f, 1e-4f));
  EXPECT_FALSE(utilities::AreAlmostEqualFloat(0.0f, 0.0002f, 1e-4f));
  EXPECT_FALSE(utilities::AreAlmostEqualFloat(std::nanf(""), std::nanf(""), 1e-4f));
  // Covers both branches in one call: the first pair is compared relatively, the second absolutely
  // because its left value is 0.
  EXPECT_TRUE(utilities::AreEqualWithinTolerance({1.0f, 0.0f}, {1.00001f, 0.00001f}, 1e-4f));
  EXPECT_FALSE(utilities::AreEqualWithinTolerance({1.0f}, {1.0f, 2.0f}, 1e-4f));
}

TEST(NumericHelpers, MeansExtremesAndSpreads) {
  EXPECT_EQ(utilities::GetMean({}), 0.0f);
  EXPECT_FLOAT_EQ(utilities::GetMean({1, 2, 3, 4}), 2.5f);
  // 10 x 1/4 + 20 x 3/4 = 2.5 + 15.
  EXPECT_FLOAT_EQ(utilities::GetWeightedMean({10, 20}, {1, 3}), 17.5f);
  EXPECT_EQ(utilities::GetWeightedMean({10, 20}, {0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(utilities::GetWeightedMean({10, 20}, {1}), 10.0f);  // a value without a weight counts 0

  const float values[] = {3, -1, 7};
  // Starting at 1, a value none of the calls should return, shows that the outputs are really
  // overwritten.
  float min = 1;
  float max = 1;
  utilities::GetMinMax(values, 3, min, max);
  EXPECT_EQ(min, -1.0f);
  EXPECT_EQ(max, 7.0f);
  utilities::GetMinMax(values, 0, min, max);
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 0.0f);
  float mean = 1;
  utilities::GetMeanMinMax({2, 4, 9}, mean, min, max);
  EXPECT_FLOAT_EQ(mean, 5.0f);
  EXPECT_EQ(min, 2.0f);
  EXPECT_EQ(max, 9.0f);

  EXPECT_EQ(utilities::GetVariance({5}), 0.0f);
  // The mean is 5 and the squared deviations 9, 1, 1, 1, 0, 0, 4 and 16 add up to 32; the divisor
  // is 8 - 1.
  EXPECT_FLOAT_EQ(utilities::GetVariance({2, 4, 4, 4, 5, 5, 7, 9}), 32.0f / 7.0f);
  EXPECT_FLOAT_EQ(utilities::CalculateStandardDeviation({1, 3}, false), std::sqrt(2.0f));
}

// A change in percent of a base that is not above 0, or of a value that
// is no number, is not made: none, never a 0 or -1 that reads as one.
TEST(NumericHelpers, APercentChangeIsMadeOnlyFromABaseAbove0) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    float from;
    float to;
    std::optional<float> change;
  } cases[] = {
      {50.0f, 75.0f, 50.0f},  {80.0f, 60.0f, -25.0f},   {2.0f, 0.0f, -100.0f},   {-5.0f, 75.0f, std::nullopt},
      {0.0f, 75.0f, std::nullopt}, {kNaN, 1.0f, std::nullopt}, {1.0f, kNaN, std::nullopt},
      {1.0f, kInfinity, std::nullopt}, {kInfinity, 1.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as all rows share the same assertions.
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    const std::optional<float> change = utilities::GetPercentChange(c.from, c.to);
    // ASSERT leaves the test on a mismatch, so both optionals are known to hold a value when they
    // are dereferenced below.
    ASSERT_EQ(change.has_value(), c.change.has_value());
    if (change) {
      EXPECT_FLOAT_EQ(*change, *c.change);
    }
  }
}

// Pins the separate path for directions. The arithmetic mean of 350 and 10 is 180, far from both,
// and the ordinary formula would report a spread near 196 for the four values used here.
TEST(NumericHelpers, YamartinoSpreadOfDirectionsWrapsAtNorth) {
  EXPECT_EQ(utilities::CalculateStandardDeviation({10}, true), 0.0f);
  EXPECT_NEAR(utilities::CalculateStandardDeviation({90, 90, 90}, true), 0.0f, 0.05f);
  // 350 and 10 are as far apart as 170 and 190.
  const float acrossNorth = utilities::CalculateStandardDeviation({350, 10, 350, 10}, true);
  const float acrossSouth = utilities::CalculateStandardDeviation({170, 190, 170, 190}, true);
  EXPECT_NEAR(acrossNorth, acrossSouth, 1e-3f);
  // Each direction lies 10 degrees from north, hence a spread of about 10.
  EXPECT_NEAR(acrossNorth, 10.0f, 0.1f);
}

TEST(NumericHelpers, RoundsHalvesAwayFromZero) {
  // 2.375 is exact in binary, so the scaled 237.5 is a true half and not a value slightly beside
  // it.
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.375, 2), 2.38);
  EXPECT_DOUBLE_EQ(RoundToDecimals(-2.5, 0), -3.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.4999, 0), 2.0);
  // Scaled by 0.01 to 12.345, rounded to 12 and scaled back.
  EXPECT_DOUBLE_EQ(RoundToDecimals(1234.5, -2), 1200.0);
  // 1.1 plus almost 1 truncates to 2. For 0.3 below, 3 plus almost 1 stays under 4 and truncates
  // to 3, so a value already at its last decimal is kept.
  EXPECT_DOUBLE_EQ(utilities::RoundUpToDecimals(0.11, 1), 0.2);
  EXPECT_DOUBLE_EQ(utilities::RoundUpToDecimals(-0.11, 1), -0.2);
  EXPECT_DOUBLE_EQ(utilities::RoundUpToDecimals(0.3, 1), 0.3);
  EXPECT_EQ(utilities::RoundToInt(2.5), 3);
  EXPECT_EQ(utilities::RoundToInt(-2.5), -3);
  EXPECT_EQ(utilities::RoundToInt(1e20), INT_MAX);
  EXPECT_EQ(utilities::RoundToInt(std::nan("")), 0);
}

TEST(NumericHelpers, RoundingKeepsValuesBeyondThirtyTwoBits) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(3e9 + 0.4, 0), 3e9);
  // At this size a double still holds the half exactly, so the rounding away from zero can be
  // seen.
  EXPECT_DOUBLE_EQ(RoundToDecimals(-5e12 - 0.5, 0), -5e12 - 1.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1234567.891, 4), 1234567.891);  // scaled value is past 2^31
  EXPECT_DOUBLE_EQ(utilities::RoundUpToDecimals(4e9 + 0.25, 0), 4e9 + 1.0);
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
  EXPECT_TRUE(utilities::IsMultipleOf(6e9, 3.0));
}

TEST(NumericHelpers, MultiplesAndOrdersOfMagnitude) {
  // Widened to double, neither float is an exact decimal and the quotient is slightly off 3; the
  // relative tolerance of 1e-6 has to absorb that.
  EXPECT_TRUE(utilities::IsMultipleOf(0.3f, 0.1f));
  EXPECT_TRUE(utilities::IsMultipleOf(-24, 4));
  // 25 / 4 rounds to 6 steps, and 24 is 4 percent away from 25.
  EXPECT_FALSE(utilities::IsMultipleOf(25, 4));
  EXPECT_FALSE(utilities::IsMultipleOf(1, 0));
  EXPECT_EQ(utilities::GetOrderOfMagnitude(0.05), -2);
  EXPECT_EQ(utilities::GetOrderOfMagnitude(999), 2);
  EXPECT_EQ(utilities::GetOrderOfMagnitude(-1000), 3);
  EXPECT_EQ(utilities::GetOrderOfMagnitude(1e-20), -15);
  EXPECT_EQ(utilities::GetOrderOfMagnitude(0), 0);
  EXPECT_EQ(utilities::GetOrderOfMagnitude(std::numeric_limits<double>::infinity()), 0);
  // The order is -2, so 3 - (-2 + 1) = 4 decimals show 0.0123 in full.
  EXPECT_EQ(utilities::GetDecimalPlacesForSignificantDigits(0.0123, 3), 4);
  EXPECT_EQ(utilities::GetDecimalPlacesForSignificantDigits(12345.0, 3), 0);
  // 25 has the larger order, 1, which leaves 4 - 2 = 2 decimals for both values.
  EXPECT_EQ(utilities::GetDecimalPlacesForSignificantDigits(std::vector<float>{0.5f, 25.0f}, 4), 2);
  EXPECT_EQ(utilities::GetDecimalPlacesForSignificantDigits(std::vector<float>{}, 4), 0);
}

TEST(NumericHelpers, DecimalsNeededToShowValues) {
  struct Case {
    double value;
    unsigned maxDecimals;
    unsigned expected;
  };
  // 1e-20 prints as 0.00000 and keeps no decimals, while 0.000123 prints as 0.0001230 and keeps 6.
  const Case cases[] = {
      {3.14159, 10, 5},  // printed 3.141590, the trailing zero dropped
      {1234567, 3, 0},  {0, 5, 0},    {2.5, 0, 0},   {-2.25, 5, 2},
      {0.5, 4, 1},      {12.0, 5, 0}, {1e-20, 5, 0}, {0.000123, 10, 6},
      // A damaged height or elevation: no digits, and no conversion of its
      // logarithm to a whole number (undefined behaviour once).
      {std::nan(""), 5, 0}, {std::numeric_limits<double>::infinity(), 5, 0},
      {-std::numeric_limits<double>::infinity(), 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::GetDecimalPlacesNeeded(c.value, c.maxDecimals), c.expected) << c.value;
  }
  // One outlier does not set the decimals of the rest.
  EXPECT_EQ(utilities::GetDecimalPlacesNeededByMost({1.5f, 2.25f, 3.123456f}, 10), 2u);
  // The counts are 1 and 3; a gap of 2 is no outlier, so the larger one stands.
  EXPECT_EQ(utilities::GetDecimalPlacesNeededByMost({1.5f, 2.125f}, 10), 3u);
  EXPECT_EQ(utilities::GetDecimalPlacesNeededByMost({1.125f}, 2), 2u);
  EXPECT_EQ(utilities::GetDecimalPlacesNeededByMost({}, 2), 0u);

  EXPECT_EQ(utilities::GetDecimalPlacesNeededForValues({}, 5), 0u);
  EXPECT_EQ(utilities::GetDecimalPlacesNeededForValues({2.25f}, 5), 2u);
  // The counts 1, 2 and 2 give 2. A retry capped at 1 decimal gives 1, too small a saving to be
  // taken.
  EXPECT_EQ(utilities::GetDecimalPlacesNeededForValues({1.5f, 2.25f, 10.75f}, 5), 2u);
  // The largest value leaves room for 7 significant digits only.
  EXPECT_EQ(utilities::GetDecimalPlacesNeededForValues({0.125f, 123456.0f}, 5), 1u);
  // Eight integer digits leave no room at all, so the cap is 0 whatever the smaller value needs.
  EXPECT_EQ(utilities::GetDecimalPlacesNeededForValues({0.125f, 3.0e7f}, 5), 0u);
}

}  // namespace
