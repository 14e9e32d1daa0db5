/*
 * Checks the numerical methods against results worked by hand and reference values from scipy and
 * R, together with the inputs on which they must fail. The tests share no state, so they can run
 * in any order. Failure shows in different ways: NaN from the root finder and the beta function,
 * false from the combination step and the line fit, and fixed values of t and p from the t-test.
 * NaN compares unequal to every number, itself included, so those cases are tested with
 * std::isnan.
 */
#include "engine/foundation/numbers/numerical_methods.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Combination = std::vector<std::size_t>;

TEST(Combinations, WalkInLexicographicOrder) {
  Combination current;
  std::vector<Combination> seen;
  // The empty vector has length 0 rather than 2, so the first call sets {0, 1} instead of stepping
  // past it. The walk ends by the false return after {2, 3}, with 4 * 3 / 2 = 6 combinations seen.
  while (utilities::NextCombination(4, 2, current)) {
    seen.push_back(current);
  }
  const std::vector<Combination> expected = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  EXPECT_EQ(seen, expected);
  Combination tooMany;
  EXPECT_FALSE(utilities::NextCombination(2, 3, tooMany));

  // Sizes descend, so the pairs come before the single indices. With k above n the result is empty
  // as a whole, even though the smaller sizes would fit.
  const std::vector<Combination> all = {{0, 1}, {0, 2}, {1, 2}, {0}, {1}, {2}};
  EXPECT_EQ(utilities::GetAllCombinations(3, 2), all);
  EXPECT_TRUE(utilities::GetAllCombinations(3, 0).empty());
  EXPECT_TRUE(utilities::GetAllCombinations(2, 3).empty());
}

TEST(RootFinder, FindsBracketedRootsAndOtherwiseFails) {
  const auto square = [](float x) { return x * x - 2.0f; };
  EXPECT_NEAR(utilities::FindRootBrent(square, 0, 2, 1e-6f), std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(utilities::FindRootBrent([](float x) { return std::cos(x) - x; }, 0, 1, 1e-6f), 0.739085f, 1e-5);
  // The root lies on the end of the bracket: f(3) is 0 and f(5) is 2, so there is no strict change
  // of sign, yet 3 must be returned.
  EXPECT_FLOAT_EQ(utilities::FindRootBrent([](float x) { return x - 3.0f; }, 3, 5, 1e-6f), 3.0f);
  // No sign change: not a root at 0, which would look like one.
  EXPECT_TRUE(std::isnan(utilities::FindRootBrent(square, 2, 3, 1e-6f)));
  // A pole is bracketed but never converges within the tolerance 0.
  EXPECT_TRUE(std::isnan(utilities::FindRootBrent([](float x) { return 1.0f / x; }, -1, 2, 0.0f)));
}

TEST(IncompleteBeta, KnownValuesAndFailures) {
  EXPECT_NEAR(utilities::GetIncompleteBeta(1, 1, 0.3f), 0.3f, 1e-6);  // uniform distribution
  // The closed form for a = 2, b = 3 is 6x^2 - 8x^3 + 3x^4; at 0.4 that is 0.96 - 0.512 + 0.0768 =
  // 0.5248.
  EXPECT_NEAR(utilities::GetIncompleteBeta(2, 3, 0.4f), 0.5248f, 1e-4);
  EXPECT_NEAR(utilities::GetIncompleteBeta(5, 0.5f, 0.9f), 0.31664f, 1e-4);
  // The ends of the range are compared exactly: 0 and 1 are valid x, while the values just outside
  // the range below must give NaN.
  EXPECT_EQ(utilities::GetIncompleteBeta(2, 3, 0), 0.0f);
  EXPECT_EQ(utilities::GetIncompleteBeta(2, 3, 1), 1.0f);
  EXPECT_TRUE(std::isnan(utilities::GetIncompleteBeta(2, 3, 1.5f)));
  EXPECT_TRUE(std::isnan(utilities::GetIncompleteBeta(2, 3, -0.1f)));
  EXPECT_TRUE(std::isnan(utilities::GetIncompleteBeta(0, 3, 0.5f)));
  // Huge parameters need far more than 100 terms of the continued fraction.
  EXPECT_TRUE(std::isnan(utilities::GetIncompleteBeta(1e6f, 1e6f, 0.5f)));
}

TEST(IncompleteBeta, AgreesWithBetaincAndPf) {
  // scipy.special.betainc and R's pbeta (testdata/crosscheck/regression_trend_tests.py).
  struct SCase {
    float m_fA, m_fB, m_fX;
    double m_dI;
  };
  const SCase cases[] = {
      {0.5f, 0.5f, 0.3f, 0.3690101278459314},   {4.5f, 0.5f, 0.8f, 0.16785067026733816},
      {8.0f, 1.5f, 0.6f, 0.03823276568715576},  {2.5f, 1.5f, 0.95f, 0.9637321960916416},
      {50.0f, 0.5f, 0.97f, 0.08169948149664936}, {178.0f, 1.5f, 0.99f, 0.310164431405694},
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(utilities::GetIncompleteBeta(c.m_fA, c.m_fB, c.m_fX), c.m_dI, 2e-6) << c.m_fA << " " << c.m_fX;
  }
  // The F distribution with 3 and d degrees of freedom as the break tests
  // take it, 1 - I_{d/(d+3f)}(d/2, 3/2), against R's pf.
  struct SFCase {
    float m_fF, m_fD;
    double m_dPercent;
  };
  const SFCase fCases[] = {{0.5f, 5, 30.1547362695}, {2.0f, 10, 82.1992592625}, {4.0f, 16, 97.34186691180378},
                           {7.5f, 356, 99.9929843075}};
  for (const SFCase& c : fCases) {
    // For f = 2 and d = 10, x is 10 / (10 + 6) = 0.625 and a is 5. The last case, d = 356, gives a
    // = 178, the largest a among the cases above.
    const float i = utilities::GetIncompleteBeta(c.m_fD / 2, 1.5f, c.m_fD / (c.m_fD + 3 * c.m_fF));
    // The tolerance is in percent, so 2e-4 here is the same 2e-6 that the direct comparison
    // allows.
    EXPECT_NEAR(100 * (1 - i), c.m_dPercent, 2e-4) << c.m_fF;
  }
}

TEST(TTest, IdenticalSamplesAndClearlyDifferentOnes) {
  // Both start at -1, which the first call must not return, so outputs left unwritten would fail
  // the test.
  float t = -1;
  float p = -1;
  utilities::GetTwoSampleTTest({1, 2, 3, 4}, {1, 2, 3, 4}, t, p);
  EXPECT_FLOAT_EQ(t, 0);
  EXPECT_FLOAT_EQ(p, 100);
  utilities::GetTwoSampleTTest({1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, t, p);
  // The means are 3 and 8 and the squared deviations add to 10 in each sample, so the pooled
  // variance is 20 / 8 = 2.5. The standard error is sqrt(2.5 * (1/5 + 1/5)) = 1, and t = (3 - 8) /
  // 1. The sign follows first minus second.
  EXPECT_FLOAT_EQ(t, -5);
  EXPECT_NEAR(p, 0.1053f, 1e-3);  // two-sided, 8 degrees of freedom
  // ttest_ind(equal_var=True) and R's t.test(var.equal = TRUE).
  utilities::GetTwoSampleTTest({5.1f, 5.3f, 4.9f, 5.6f, 5.4f, 5.8f}, {5.5f, 6.0f, 5.7f, 6.1f, 5.9f, 6.3f, 6.4f}, t, p);
  EXPECT_NEAR(t, -3.5438842995463706, 1e-5);
  EXPECT_NEAR(p, 0.4601215937746024, 1e-5);
  // No spread: equal means tell nothing, different means are certain.
  utilities::GetTwoSampleTTest({2, 2, 2}, {2, 2}, t, p);
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(p, 100.0f);
  utilities::GetTwoSampleTTest({2, 2, 2}, {3, 3}, t, p);
  // The sign survives without spread: the first mean, 2, is below the second, 3, so t is minus
  // infinity.
  EXPECT_TRUE(std::isinf(t) && t < 0);
  EXPECT_EQ(p, 0.0f);
  utilities::GetTwoSampleTTest({2}, {3}, t, p);  // no degrees of freedom
  EXPECT_EQ(p, 100.0f);
}

TEST(Autocorrelation, LagsOfAnAlternatingSeries) {
  const std::vector<float> alternating = {1, -1, 1, -1};
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 0), 1);
  // The mean is 0 and the three products at lag 1 add to -3. Dividing by the sum of all four
  // squares, 4, gives -0.75; an average over the three pairs would give -1.
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 1), -0.75f);
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 4), 0);
  EXPECT_FLOAT_EQ(utilities::GetAutocorrelation(alternating, 9), 0);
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
  ASSERT_TRUE(utilities::FitWeightedLeastSquares(x, y, w, slope, offset, quality));
  EXPECT_FLOAT_EQ(slope, 0.5f);    // x = 0.5 y - 0.5
  EXPECT_FLOAT_EQ(offset, -0.5f);
  EXPECT_FLOAT_EQ(quality, 1.0f);
  // No line can be returned here: equal x values leave the slope undefined, equal y values give
  // slope 0, which cannot be solved for x, and a single point has no spread at all.
  EXPECT_FALSE(utilities::FitWeightedLeastSquares({1, 1}, {1, 2}, {0.5f, 0.5f}, slope, offset, quality));
  EXPECT_FALSE(utilities::FitWeightedLeastSquares({0, 1}, {3, 3}, {0.5f, 0.5f}, slope, offset, quality));
  EXPECT_FALSE(utilities::FitWeightedLeastSquares({0}, {3}, {1}, slope, offset, quality));
}

}  // namespace
