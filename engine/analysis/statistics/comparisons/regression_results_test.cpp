// Straight lines against SciPy's linregress, R's lm and the closed form of
// the major axis (testdata/crosscheck/regression_trend_tests.py and .R).
#include "engine/analysis/statistics/comparisons/regression_results.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

// Consecutive years up to 2012, far from zero against their spread of 11: the intercept lies some
// 2,000 years outside the data, so a small error of the slope shows in it about two thousandfold.
const Floats kYears = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012};
const Floats kRising = {5.1f, 5.3f, 4.9f, 5.6f, 5.4f, 5.8f, 5.5f, 6.0f, 5.7f, 6.1f, 5.9f, 6.3f};
// Nine values against twelve years: a test must cut kYears to 2001 to 2009 first, as series of
// different lengths give an invalid line.
const Floats kFalling = {7.9f, 8.3f, 7.2f, 7.6f, 6.8f, 7.1f, 6.1f, 6.6f, 5.9f};

// The tolerance is a share of the expected figure: 1e-5 of -197.82 allows about 0.002 either way,
// and fabs keeps it positive for negative figures. An expected 0 would allow no difference at all,
// so zeros are checked with EXPECT_EQ or EXPECT_NEAR instead.
void ExpectRelative(double actual, double expected, double tolerance) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << "expected " << expected;
}

TEST(RegressionResults, LeastSquaresAgreesWithLinregress) {
  struct SCase {
    Floats m_afY;
    double m_dSlope, m_dIntercept, m_dR2, m_dSlopeSE, m_dInterceptSE;
  };
  const SCase cases[] = {
      {kRising, 0.10139860139860139, -197.82296034117124, 0.7711257068486507, 0.017468993455333724,
       35.05158724253977},
      {kFalling, -0.2633333444595337, 535.0389111969206, 0.8154616743174701, 0.04734764095256035,
       94.93209882579593},
  };
  for (const SCase& c : cases) {
    // As many years as the case has values, twelve for kRising and nine for kFalling, so that the
    // lengths match.
    const Floats x(kYears.begin(), kYears.begin() + static_cast<std::ptrdiff_t>(c.m_afY.size()));
    const CRegressionResultsLLS line(x, c.m_afY);
    // Stops the test here, since an invalid line holds zeros and the checks below would report six
    // misleading failures.
    ASSERT_TRUE(line.m_bValid);
    EXPECT_EQ(line.m_iCount, c.m_afY.size());
    ExpectRelative(line.m_fSlope, c.m_dSlope, 1e-5);
    ExpectRelative(line.m_fIntercept, c.m_dIntercept, 1e-5);
    ExpectRelative(line.m_fR2, c.m_dR2, 1e-5);
    ExpectRelative(line.m_fSlopeStandardError, c.m_dSlopeSE, 1e-4);
    ExpectRelative(line.m_fInterceptStandardError, c.m_dInterceptSE, 1e-4);
  }
}

TEST(RegressionResults, ThroughTheOriginAgreesWithLmWithoutIntercept) {
  // lm(y ~ 0 + x): slope 2.01020512297, its standard error 0.0247363844827,
  // residual standard error 0.244865218857 on n - 1 degrees of freedom.
  const CRegressionResultsLLS line({1.5f, 2.0f, 3.2f, 4.1f, 5.0f, 6.3f}, {2.9f, 4.2f, 6.1f, 8.4f, 9.8f, 12.9f},
                                   CRegressionResultsLLS::THROUGH_ORIGIN);
  ASSERT_TRUE(line.m_bValid);
  ExpectRelative(line.m_fSlope, 2.01020512297, 1e-6);
  ExpectRelative(line.m_fSlopeStandardError, 0.0247363844827, 1e-4);
  ExpectRelative(line.m_fStandardErrorOfEstimate, 0.244865218857, 1e-4);
  // Exactly 0, not merely near it: no intercept is estimated in this form, so it has no error to
  // round.
  EXPECT_EQ(line.m_fInterceptStandardError, 0.0f);
  // The residual sum is 5 * 0.244865^2 = 0.2998 and the sum of squares of y about its mean 69.188,
  // which gives 1 - 0.2998 / 69.188 = 0.99567. Taken about zero, with 396.27 as the divisor, it
  // would be 0.99924 and fail.
  ExpectRelative(line.m_fR2, 0.9956669802851167, 1e-5);  // about the mean of y
}

TEST(RegressionResults, OnePassSumsGiveTheSameLines) {
  // linregress and lm(y ~ 0 + x) as above, the slope through the origin
  // with the R2 about the mean of y.
  const CRegressionResultsBasic rising = LeastSquaresFromSums(SumLeastSquaresPairs(kYears, kRising), false);
  ASSERT_TRUE(rising.m_bValid);
  EXPECT_EQ(rising.m_iCount, kYears.size());
  ExpectRelative(rising.m_fSlope, 0.10139860139860139, 1e-5);
  ExpectRelative(rising.m_fIntercept, -197.82296034117124, 1e-5);
  ExpectRelative(rising.m_fR2, 0.7711257068486507, 1e-4);
  const Floats x = {1.5f, 2.0f, 3.2f, 4.1f, 5.0f, 6.3f};
  const Floats y = {2.9f, 4.2f, 6.1f, 8.4f, 9.8f, 12.9f};
  // The sums are kept about the first pair, (1.5, 2.9), so a line through the origin needs them
  // moved back to zero. Used as they stand they would give the line through that pair, with a
  // slope of about 2.048 instead of 2.010.
  const CRegressionResultsBasic origin = LeastSquaresFromSums(SumLeastSquaresPairs(x, y), true);
  ASSERT_TRUE(origin.m_bValid);
  ExpectRelative(origin.m_fSlope, 2.01020512297, 1e-6);
  EXPECT_EQ(origin.m_fIntercept, 0.0f);
  ExpectRelative(origin.m_fR2, 0.9956669802851167, 1e-5);
  // One pair, or no spread of x: the count, invalid.
  const CRegressionResultsBasic one = LeastSquaresFromSums(SumLeastSquaresPairs({1.0f}, {2.0f}), false);
  EXPECT_FALSE(one.m_bValid);
  EXPECT_EQ(one.m_iCount, 1u);
  // About the first pair all three x become 0, so their spread is exactly 0 and no rounding
  // residue can pass for a slope.
  EXPECT_FALSE(LeastSquaresFromSums(SumLeastSquaresPairs({3.0f, 3.0f, 3.0f}, {1.0f, 2.0f, 4.0f}), false).m_bValid);
}

// The line alone, as the full fit gives it bit for bit (the linregress
// cases above, a short profile of four heights), and refused where the full
// fit is invalid: one pair, no spread of x, series of different lengths.
TEST(RegressionResults, SlopeAndInterceptAloneAreTheFullFitsLine) {
  const Floats profileHeights = {40.0f, 60.0f, 80.0f, 100.0f};
  const struct {
    Floats m_afX;
    Floats m_afY;
  } lines[] = {
      {Floats(kYears.begin(), kYears.begin() + static_cast<std::ptrdiff_t>(kRising.size())), kRising},
      {Floats(kYears.begin(), kYears.begin() + static_cast<std::ptrdiff_t>(kFalling.size())), kFalling},
      {profileHeights, {351.5f, 355.25f, 359.0f, 362.5f}},
      {profileHeights, {-2.1f, -2.3f, -2.45f, -2.8f}},
  };
  for (const auto& line : lines) {
    const CRegressionResultsLLS full(line.m_afX, line.m_afY);
    ASSERT_TRUE(full.m_bValid);
    float slope = 0.0f;
    float intercept = 0.0f;
    ASSERT_TRUE(FitLineSlopeAndIntercept(line.m_afX, line.m_afY, slope, intercept));
    // Compared without tolerance: both fits have to round alike, so a change to the order or
    // precision of the sums in one has to be made in the other too.
    EXPECT_EQ(slope, full.m_fSlope);
    EXPECT_EQ(intercept, full.m_fIntercept);
  }
  const struct {
    Floats m_afX;
    Floats m_afY;
  } refused[] = {{{1.0f}, {2.0f}}, {{3.0f, 3.0f, 3.0f}, {1.0f, 2.0f, 4.0f}}, {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f}}};
  for (const auto& pairs : refused) {
    EXPECT_FALSE(CRegressionResultsLLS(pairs.m_afX, pairs.m_afY).m_bValid);
    // A start value other than 0 tells figures left untouched from figures set to zero by a
    // refused fit.
    float slope = 7.0f;
    float intercept = 7.0f;
    EXPECT_FALSE(FitLineSlopeAndIntercept(pairs.m_afX, pairs.m_afY, slope, intercept));
    EXPECT_EQ(slope, 7.0f);
    EXPECT_EQ(intercept, 7.0f);
  }
}

TEST(RegressionResults, MajorAxisAgreesWithTheFirstPrincipalComponent) {
  // prcomp(cbind(years, rising)): 0.101705804493.
  const CRegressionResultsBasic rising(kYears, kRising);
  // The major axis is slightly steeper than the least-squares slope of the same pairs, 0.101706
  // against 0.101399. That gap is some 300 times the tolerance, so the two fits cannot be mistaken
  // for each other. Both pass through the means: 0.1017058 * 2006.5 - 198.4394 = 5.6333, the mean
  // of kRising.
  ExpectRelative(rising.m_fSlope, 0.10170580452929216, 1e-5);
  ExpectRelative(rising.m_fIntercept, -198.43936342290226, 1e-5);
  // The equation of the axis has two perpendicular solutions, and a negative covariance has to
  // pick the falling one. The wrong choice would give a slope of about 3.742, which is 1 /
  // 0.26725.
  const CRegressionResultsBasic falling(Floats(kYears.begin(), kYears.begin() + 9), kFalling);
  ExpectRelative(falling.m_fSlope, -0.2672514703056289, 1e-5);
  ExpectRelative(falling.m_fIntercept, 542.8947535183415, 1e-5);
}

TEST(RegressionResults, SumsInDoubleKeepLongSeriesExact) {
  // 200,000 pairs about x = 1,024: sums in single precision put the
  // intercept at 3.29 instead of 3.00 (the NumPy reference).
  Floats x;
  Floats y;
  // x runs from 1,000 to 1,048 in halves, which floats hold exactly. As 97 is odd, a given x
  // returns with the opposite sign of the 0.25 offset on its next turn, so the offsets nearly
  // cancel at each x and leave the slope at 0.8.
  for (int i = 0; i < 200000; ++i) {
    x.push_back(1000.0f + static_cast<float>(i % 97) * 0.5f);
    y.push_back(static_cast<float>(0.8 * x.back() + 3.0 + (i % 2 == 0 ? 0.25 : -0.25)));
  }
  const CRegressionResultsLLS line(x, y);
  EXPECT_NEAR(line.m_fSlope, 0.8000000226386512, 1e-6);
  // At x = 1,024 an error of 1e-6 in the slope moves the intercept by about 1e-3, so 2e-3 matches
  // the tolerance of the slope while staying far below the 0.29 that single-precision sums are off
  // by.
  EXPECT_NEAR(line.m_fIntercept, 2.9999770697020267, 2e-3);
  EXPECT_NEAR(line.m_fR2, 0.9995019595493653, 1e-6);
  const CRegressionResultsBasic axis(x, y);
  // The axis is steeper than the least-squares line by 0.000156, which at x = 1,024 lowers the
  // intercept by 0.159, from 3.00 to 2.84.
  EXPECT_NEAR(axis.m_fSlope, 0.8001556043703077, 1e-6);
  EXPECT_NEAR(axis.m_fIntercept, 2.8406616024682307, 2e-3);
}

TEST(RegressionResults, ExactLinesHaveNoNegativeVariance) {
  // Perfectly aligned points whose residual sum rounds either way of 0:
  // the standard errors are 0, never NaN.
  const Floats x = {0.1f, 0.2f, 0.3f, 0.7f, 1.1f, 1.3f};
  Floats y;
  for (const float v : x) {
    y.push_back(3.3f * v + 0.7f);
  }
  // Through the origin these points do not lie on the fitted line, because of their offset of 0.7;
  // that form is checked for NaN alone.
  for (const auto form : {CRegressionResultsLLS::WITH_INTERCEPT, CRegressionResultsLLS::THROUGH_ORIGIN}) {
    const CRegressionResultsLLS line(x, y, form);
    EXPECT_FALSE(std::isnan(line.m_fStandardErrorOfEstimate));
    EXPECT_FALSE(std::isnan(line.m_fSlopeStandardError));
    EXPECT_FALSE(std::isnan(line.m_fInterceptStandardError));
  }
  const CRegressionResultsLLS line(x, y);
  // Near 0 and not equal to it, because rounding y to float already moves the points slightly off
  // the line.
  EXPECT_NEAR(line.m_fStandardErrorOfEstimate, 0.0f, 1e-5f);
  // Two pairs: valid, no error of the estimate.
  const CRegressionResultsLLS two({1, 2}, {3, 7});
  EXPECT_TRUE(two.m_bValid);
  // Two pairs leave n - 2 = 0 degrees of freedom, where dividing the residual sum would give 0 /
  // 0; the error has to be a plain 0.
  EXPECT_EQ(two.m_fStandardErrorOfEstimate, 0.0f);
}

TEST(RegressionResults, EquationTexts) {
  // The figures are set by hand on an invalid line: the text is built from them without asking for
  // validity.
  CRegressionResultsLLS line;
  line.m_fSlope = 0.5f;
  line.m_fIntercept = 3.0f;
  line.m_fR2 = 0.6f;
  EXPECT_EQ(line.GetEquationText(false, 2), "y = 0.5000x + 3.00");
  EXPECT_EQ(line.GetEquationText(true, 1), "y = 0.5000x + 3.0 (R2 = 0.600)");
  line.m_fSlope = -1234.5678f;
  line.m_fIntercept = -2500.26f;
  // Four significant digits leave -1234.5678 no decimals, and the sign of a negative intercept
  // becomes the operator between the terms.
  EXPECT_EQ(line.GetEquationText(false, 1), "y = -1,235x - 2,500.3");
  line.m_fSlope = 0.0012346f;
  // Leading zeros are not significant digits, so 0.0012346 needs six decimals to show four of
  // them.
  EXPECT_EQ(line.GetEquationText(false, 0), "y = 0.001235x - 2,500");
  // A slope of 1 and a negligible intercept are left out.
  line.m_fSlope = 1.000005f;
  line.m_fIntercept = 5e-8f;
  EXPECT_EQ(line.GetEquationText(false, 2), "y = x ");
  // The text with fixed decimals is asked of the base class, since the overload in
  // CRegressionResultsLLS hides the one that takes showR2 alone.
  CRegressionResultsBasic basic;
  basic.m_fSlope = 2.0f;
  basic.m_fIntercept = 1234.5f;
  basic.m_fR2 = 0.99849f;
  EXPECT_EQ(basic.GetEquationText(true), "y = 2.000x + 1,234.500 (R2 = 0.998)");
}

TEST(RegressionResults, IsEqualWithinARelativeTolerance) {
  const CRegressionResultsBasic a({1, 2, 3, 4}, {3, 5, 7, 9.1f});
  CRegressionResultsBasic b = a;
  EXPECT_TRUE(a.IsEqual(b));
  // A relative change of 5e-5 stays within 1e-4; the next factor brings the total to about 2.5e-4,
  // beyond it.
  b.m_fSlope *= 1.00005f;
  EXPECT_TRUE(a.IsEqual(b));
  b.m_fSlope *= 1.0002f;
  EXPECT_FALSE(a.IsEqual(b));
  b = a;
  b.m_iCount = 5;
  EXPECT_FALSE(a.IsEqual(b));
  CRegressionResultsBasic zero;
  CRegressionResultsBasic almost;
  // Zero offers no scale for a relative difference, so the absolute bound decides: 0.0001 still
  // counts as equal, 0.0002 does not.
  almost.m_fIntercept = 0.0001f;
  EXPECT_TRUE(zero.IsEqual(almost));
  almost.m_fIntercept = 0.0002f;
  EXPECT_FALSE(zero.IsEqual(almost));
}

// A line is made from two pairs with spread of x, by either fit; what
// draws it asks the outcome, which says why not.
TEST(RegressionResults, ALineOfTooFewPairsOrNoSpreadIsNotMade) {
  const struct {
    std::vector<float> m_afX;
    std::vector<float> m_afY;
    bool m_bMade;
    const char* m_szReason;
  } cases[] = {
      {{}, {}, false, "No concurrent pair"},
      {{1.0f}, {2.0f}, false, "Too few pairs for a fit (1 of 2)"},
      {{3.0f, 3.0f, 3.0f}, {1.0f, 2.0f, 4.0f}, false, "No spread of the pairs for a fit"},
      {{1.0f, 2.0f}, {2.0f, 5.0f}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szReason);
    const CRegressionResultsLLS least(c.m_afX, c.m_afY);
    EXPECT_EQ(least.GetOutcome().IsMade(), c.m_bMade);
    EXPECT_EQ(least.GetOutcome().GetReasonText(), c.m_szReason);
    // The count is reported for refused lines too: three pairs without spread still count as 3,
    // which separates them from too few pairs.
    EXPECT_EQ(least.GetOutcome().GetCount(), c.m_afX.size());
  }
  EXPECT_FALSE(CRegressionResultsBasic({1.0f}, {2.0f}).GetOutcome().IsMade());
  EXPECT_TRUE(CRegressionResultsBasic({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 5.0f}).GetOutcome().IsMade());
}

TEST(RegressionResults, NonMissingPairs) {
  Floats x;
  Floats y;
  // A value missing on either side drops the whole pair: the second for x and the third for y,
  // which leaves (1, 5) and (4, 8).
  KeepNonMissingPairs({1, MissingValue, 3, 4}, {5, 6, MissingValue, 8}, x, y);
  EXPECT_EQ(x, (Floats{1, 4}));
  EXPECT_EQ(y, (Floats{5, 8}));
  // The lists still hold the pairs of the call above, so finding them empty shows that they are
  // cleared and not just left unfilled.
  KeepNonMissingPairs({1, 2}, {1}, x, y);
  EXPECT_TRUE(x.empty());
  EXPECT_TRUE(y.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
