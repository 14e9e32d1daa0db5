/*
 * Exercises the combination walk, root finder, incomplete beta function, t-test, autocorrelation
 * and line fit on small inputs whose results can be worked out by hand. Each test builds its own
 * data and calls the functions directly, so no order between tests matters. Next to the ordinary
 * results stand the boundary and failure cases, where a caller must be able to tell a failure from
 * a number.
 */
#include "engine/foundation/numerical_methods.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Combination = std::vector<std::size_t>;

TEST(Combinations, WalkInLexicographicOrder) {
  Combination current;
  std::vector<Combination> seen;
  // The vector is both the position and the result: each call reads the last combination from it
  // and overwrites it, so it must be passed back unchanged and copied to be kept.
  while (utilities::NextCombination(4, 2, current)) {
    seen.push_back(current);
  }
  const std::vector<Combination> expected = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  EXPECT_EQ(seen, expected);
  Combination tooMany;
  EXPECT_FALSE(utilities::NextCombination(2, 3, tooMany));

  const std::vector<Combination> all = {{0, 1}, {0, 2}, {1, 2}, {0}, {1}, {2}};
  EXPECT_EQ(utilities::GetAllCombinations(3, 2), all);
  // Sizes run from k down to 1, so k = 0 leaves none; the empty combination is not listed.
  EXPECT_TRUE(utilities::GetAllCombinations(3, 0).empty());
  EXPECT_TRUE(utilities::GetAllCombinations(2, 3).empty());
}

TEST(RootFinder, FindsBracketedRootsAndOtherwiseFails) {
  const auto square = [](float x) { return x * x - 2.0f; };
  EXPECT_NEAR(utilities::FindRootBrent(square, 0, 2, 1e-6f), std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(utilities::FindRootBrent([](float x) { return std::cos(x) - x; }, 0, 1, 1e-6f), 0.739085f, 1e-5);
  // An end of the bracket that is itself a root counts as found, although f does not change sign
  // over [3, 5].
  EXPECT_FLOAT_EQ(utilities::FindRootBrent([](float x) { return x - 3.0f; }, 3, 5, 1e-6f), 3.0f);
  // No sign change: not a root at 0, which would look like one.
  EXPECT_TRUE(std::isnan(utilities::FindRootBrent(square, 2, 3, 1e-6f)));
  // A pole is bracketed but never converges within the tolerance 0.
  EXPECT_TRUE(std::isnan(utilities::FindRootBrent([](float x) { return 1.0f / x; }, -1, 2, 0.0f)));
}

TEST(IncompleteBeta, KnownValuesAndFailures) {
  // With a = b = 1 the function is the identity on [0, 1], so the result must be x itself.
  EXPECT_NEAR(utilities::IncompleteBeta(1, 1, 0.3f), 0.3f, 1e-6);  // uniform distribution
  EXPECT_NEAR(utilities::IncompleteBeta(2, 3, 0.4f), 0.5248f, 1e-4);
  EXPECT_NEAR(utilities::IncompleteBeta(5, 0.5f, 0.9f), 0.31664f, 1e-4);
  EXPECT_EQ(utilities::IncompleteBeta(2, 3, 0), 0.0f);
  EXPECT_EQ(utilities::IncompleteBeta(2, 3, 1), 1.0f);
  EXPECT_TRUE(std::isnan(utilities::IncompleteBeta(2, 3, 1.5f)));
  EXPECT_TRUE(std::isnan(utilities::IncompleteBeta(2, 3, -0.1f)));
  EXPECT_TRUE(std::isnan(utilities::IncompleteBeta(0, 3, 0.5f)));
  // Huge parameters need far more than 100 terms of the continued fraction.
  EXPECT_TRUE(std::isnan(utilities::IncompleteBeta(1e6f, 1e6f, 0.5f)));
}

TEST(TTest, IdenticalSamplesAndClearlyDifferentOnes) {
  float t = -1;
  float p = -1;
  utilities::TwoSampleTTest({1, 2, 3, 4}, {1, 2, 3, 4}, t, p);
  EXPECT_FLOAT_EQ(t, 0);
  EXPECT_FLOAT_EQ(p, 100);
  utilities::TwoSampleTTest({1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, t, p);
  // The difference of the means is -5 and the standard error is sqrt(2.5 * 0.4) = 1. Swapping the
  // samples would turn the sign but leave p as it is.
  EXPECT_FLOAT_EQ(t, -5);
  EXPECT_NEAR(p, 0.1053f, 1e-3);  // two-sided, 8 degrees of freedom
}

TEST(Autocorrelation, LagsOfAnAlternatingSeries) {
  const std::vector<float> alternating = {1, -1, 1, -1};
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 0), 1);
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 1), -0.75f);
  // Three products of -1 over a sum of squares of 4: the divisor does not shrink with the lag.
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 4), 0);
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 9), 0);
  // No values and no spread both give 1, so the division by a zero sum of squares is never the
  // result. The empty input gives 1 even though lag 0 already equals its length.
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation({}, 0), 1);
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation({2, 2, 2}, 1), 1);
}

TEST(WeightedLine, FitsAndInvertsTheLine) {
  const std::vector<float> x = {0, 1, 2, 3};
  std::vector<float> y;
  for (const float v : x) {
    y.push_back(2 * v + 1);
  }
  const std::vector<float> w(4, 0.25f);
  float slope = 0;
  float offset = 0;
  float quality = 0;
  // The fit is made for y = 2x + 1 but returned solved for x, hence 1/2 and -1/2 rather than 2 and
  // 1. The weights are four quarters, as they are expected to sum to 1.
  ASSERT_TRUE(utilities::FitInverseWeightedLine(x, y, w, slope, offset, quality));
  EXPECT_FLOAT_EQ(slope, 0.5f);    // x = 0.5 y - 0.5
  EXPECT_FLOAT_EQ(offset, -0.5f);
  EXPECT_FLOAT_EQ(quality, 1.0f);
  // Each failing input lacks something the inversion needs: spread in x, then a slope other than
  // 0, then more than one point.
  EXPECT_FALSE(utilities::FitInverseWeightedLine({1, 1}, {1, 2}, {0.5f, 0.5f}, slope, offset, quality));
  EXPECT_FALSE(utilities::FitInverseWeightedLine({0, 1}, {3, 3}, {0.5f, 0.5f}, slope, offset, quality));
  EXPECT_FALSE(utilities::FitInverseWeightedLine({0}, {3}, {1}, slope, offset, quality));
}

}  // namespace
