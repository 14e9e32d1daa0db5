// Trend tests against a least-squares line, a count of S with ties and the
// normal significance 100 erf(|t| / sqrt 2), worked out apart in double
// precision (testdata/crosscheck/regression_trend_tests.py).
#include "engine/analysis/statistics/longterm/regression_trend_tests.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

const Floats kTrendYears = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012};
const Floats kTrendRising = {5.1f, 5.3f, 4.9f, 5.6f, 5.4f, 5.8f, 5.5f, 6.0f, 5.7f, 6.1f, 5.9f, 6.3f};
const Floats kTenAnnualMeans = {6.1f, 5.8f, 6.3f, 6.0f, 6.1f, 6.5f, 6.2f, 6.1f, 6.6f, 6.3f};

Floats Indices(std::size_t n) {
  Floats x;
  for (std::size_t i = 0; i < n; ++i) {
    x.push_back(static_cast<float>(i + 1));
  }
  return x;
}

TEST(LinearRegressionTest, SignificanceFromTheNormalDistribution) {
  // 100 erf(|slope| / (standard error sqrt 2)).
  struct SCase {
    Floats m_afY;
    float m_fSignificance;
  };
  const SCase cases[] = {
      {kTrendRising, 99.99999935437866f},
      {{7.9f, 8.3f, 7.2f, 7.6f, 6.8f, 7.1f, 6.1f, 6.6f, 5.9f}, 99.99999732839753f},
      {{4.0f, 4.6f, 3.7f, 4.2f, 4.4f, 3.9f, 4.1f}, 18.05229824665821f},
      // Ten annual means with slope / SE = 1.993: above 95 % here, where
      // Student's t with 8 degrees of freedom would give 91.9 %.
      {kTenAnnualMeans, 95.37886645427177f},
  };
  for (const SCase& c : cases) {
    const Floats x(kTrendYears.begin(), kTrendYears.begin() + static_cast<std::ptrdiff_t>(c.m_afY.size()));
    EXPECT_NEAR(CRegressionResultsLinearRegression(x, c.m_afY).GetSignificance(), c.m_fSignificance, 2e-3f);
  }
  // Missing points are left out of the line.
  Floats y = kTrendRising;
  y.push_back(MissingValue);
  Floats x = kTrendYears;
  x.push_back(2013);
  const CRegressionResultsLinearRegression withGap(x, y);
  EXPECT_EQ(withGap.m_lls.m_iCount, 12u);
  EXPECT_NEAR(withGap.GetSignificance(), 99.99999935437866f, 2e-3f);
  // Exact lines: 100 for a slope, 0 when flat; two points tell nothing.
  EXPECT_EQ(CRegressionResultsLinearRegression({1, 2, 3}, {2, 4, 6}).GetSignificance(), 100.0f);
  EXPECT_EQ(CRegressionResultsLinearRegression({1, 2, 3}, {2, 2, 2}).GetSignificance(), 0.0f);
  EXPECT_EQ(CRegressionResultsLinearRegression({1, 2}, {2, 5}).GetSignificance(), 0.0f);
  EXPECT_EQ(CRegressionResultsLinearRegression({1}, {2}).GetSignificance(), 0.0f);
}

TEST(LinearRegressionTest, LongSeriesKeepTheirDigits) {
  // 100,000 points: slope / SE = 1.923, 94.55240829642383 %.
  Floats x;
  Floats y;
  for (int i = 0; i < 100000; ++i) {
    x.push_back(static_cast<float>(i));
    y.push_back(static_cast<float>(5.0 + 1.5e-7 * i + std::sin(i * 0.7)));
  }
  const CRegressionResultsLinearRegression test(x, y);
  EXPECT_NEAR(test.m_lls.m_fSlope, 1.4895888610678e-07, 1e-11);
  EXPECT_NEAR(test.GetSignificance(), 94.55240829642383f, 0.01f);
}

TEST(MannKendallTest, StatisticAndVarianceWithTies) {
  // NumPy: S and n(n-1)(2n+5)/18 less the tie groups.
  struct SCase {
    Floats m_afY;
    std::int32_t m_iS;
    double m_dVariance;
    float m_fSignificance;
  };
  const SCase cases[] = {
      {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9}, 55, 399.0, 99.31362050145509f},
      {kTrendRising, 48, 212.66666666666666, 99.87310447713432f},
  };
  for (const SCase& c : cases) {
    const CRegressionResultsMannKendall test(Indices(c.m_afY.size()), c.m_afY);
    ASSERT_TRUE(test.m_bValid);
    EXPECT_EQ(test.m_iS, c.m_iS);
    EXPECT_NEAR(test.m_fSigma * test.m_fSigma, c.m_dVariance, 1e-3);
    EXPECT_NEAR(test.GetSignificance(), c.m_fSignificance, 1e-3f);
  }
  // The pair of 2s in 1, 2, 2, 3, ..., 10 takes 2 x 1 x 9 / 18 = 1 off
  // 11 x 10 x 27 / 18 = 165.
  const CRegressionResultsMannKendall pair(Indices(11), {1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(pair.m_iS, 54);
  EXPECT_NEAR(pair.m_fSigma * pair.m_fSigma, 164.0f, 1e-3f);
  EXPECT_NEAR(pair.m_fZ, 53.0f / std::sqrt(164.0f), 1e-6f);
}

TEST(MannKendallTest, ShortSeriesLeaveTheScoreAtZero) {
  // Valid from 5 points, but sigma and Z only from 11: below, the
  // significance is 0 and no trend is concluded, however steady the rise.
  struct SCase {
    Floats m_afY;
    std::int32_t m_iS;
  };
  const SCase cases[] = {
      {{1.2f, 0.8f, 1.9f, 2.4f, 2.1f}, 6},
      {{1, 2, 3, 4, 5, 6, 7}, 21},
      {{7, 6, 5, 4, 3, 2, 1}, -21},
      {kTenAnnualMeans, 19},
  };
  for (const SCase& c : cases) {
    const CRegressionResultsMannKendall test(Indices(c.m_afY.size()), c.m_afY);
    EXPECT_TRUE(test.m_bValid);
    EXPECT_EQ(test.m_iS, c.m_iS);
    EXPECT_EQ(test.m_fSigma, 0.0f);
    EXPECT_EQ(test.m_fZ, 0.0f);
    EXPECT_EQ(test.GetSignificance(), 0.0f);
    EXPECT_EQ(test.GetConclusion(50.0f), "No trend");
  }
  // From 11 points: S = 55, variance 165, Z = 54 / sqrt(165) = 4.2039.
  const CRegressionResultsMannKendall eleven(Indices(11), Indices(11));
  EXPECT_NEAR(eleven.m_fZ, 4.203894298472224f, 1e-5f);
  EXPECT_NEAR(eleven.GetSignificance(), 99.99737638506055f, 1e-4f);
  EXPECT_EQ(eleven.GetConclusion(99.0f), "Positive trend");
  EXPECT_EQ(CRegressionResultsMannKendall(Indices(4), {1, 2, 3, 4}).GetConclusion(0.0f), "Test failed");
}

TEST(MannKendallTest, MissingPointsAndTooFewPoints) {
  const CRegressionResultsMannKendall gaps({1, 2, 3, 4, 5, 6}, {1, MissingValue, 3, 4, 5, 6});
  EXPECT_EQ(gaps.m_iCount, 5);
  EXPECT_EQ(gaps.m_iS, 10);
  const CRegressionResultsMannKendall four(Indices(4), {1, 3, 2, 4});
  EXPECT_FALSE(four.m_bValid);
  EXPECT_EQ(four.m_iCount, 4);
  EXPECT_EQ(four.m_iS, 4);
  EXPECT_EQ(four.GetSignificance(), 0.0f);
}

TEST(DoubleBarrelTrendTest, Conclusions) {
  struct SCase {
    Floats m_afY;
    float m_fLevel;
    const char* m_sConclusion;
  };
  const SCase cases[] = {
      {kTrendRising, 95.0f, "Positive trend"},
      {{6.3f, 5.9f, 6.1f, 5.7f, 6.0f, 5.5f, 5.8f, 5.4f, 5.6f, 4.9f, 5.3f, 5.1f}, 95.0f, "Negative trend"},
      {kTrendRising, 99.99f, "No trend"},
      // A rising line whose ranks mostly fall: both significant, disagreeing.
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 1000}, 0.0f, "Positive trend"},
      {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1000}, 50.0f, "Significant trend"},
      {{1, 2, 3, 4}, 0.0f, "Test failed"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CRegressionResultsDoubleBarrelTrendTest(Indices(c.m_afY.size()), c.m_afY).GetConclusion(c.m_fLevel),
              c.m_sConclusion);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
