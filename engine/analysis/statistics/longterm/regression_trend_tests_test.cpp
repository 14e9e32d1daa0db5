// Trend tests against SciPy's linregress, a NumPy count of S with ties and
// R's cor.test(method = "kendall", exact = TRUE)
// (testdata/crosscheck/regression_trend_tests.py and .R).
#include "engine/analysis/statistics/longterm/regression_trend_tests.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

const Floats kTrendYears = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012};
const Floats kTrendRising = {5.1f, 5.3f, 4.9f, 5.6f, 5.4f, 5.8f, 5.5f, 6.0f, 5.7f, 6.1f, 5.9f, 6.3f};

Floats Indices(std::size_t n) {
  Floats x;
  for (std::size_t i = 0; i < n; ++i) {
    x.push_back(static_cast<float>(i + 1));
  }
  return x;
}

TEST(LinearRegressionTest, SignificanceFromStudentsT) {
  // 100 (1 - p) of linregress, two-sided with n - 2 degrees of freedom.
  struct SCase {
    Floats m_afY;
    float m_fSignificance;
  };
  const SCase cases[] = {
      {kTrendRising, 99.98280952230614f},
      {{7.9f, 8.3f, 7.2f, 7.6f, 6.8f, 7.1f, 6.1f, 6.6f, 5.9f}, 99.91506044170572f},
      {{4.0f, 4.6f, 3.7f, 4.2f, 4.4f, 3.9f, 4.1f}, 17.148334779878248f},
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
  EXPECT_NEAR(withGap.GetSignificance(), 99.98280952230614f, 2e-3f);
  // Exact lines: 100 for a slope, 0 when flat; two points tell nothing.
  EXPECT_EQ(CRegressionResultsLinearRegression({1, 2, 3}, {2, 4, 6}).GetSignificance(), 100.0f);
  EXPECT_EQ(CRegressionResultsLinearRegression({1, 2, 3}, {2, 2, 2}).GetSignificance(), 0.0f);
  EXPECT_EQ(CRegressionResultsLinearRegression({1, 2}, {2, 5}).GetSignificance(), 0.0f);
  EXPECT_EQ(CRegressionResultsLinearRegression({1}, {2}).GetSignificance(), 0.0f);
}

TEST(LinearRegressionTest, LongSeriesKeepTheirDigits) {
  // linregress over 100,000 points: t = 1.92, 94.55212465321672 %.
  Floats x;
  Floats y;
  for (int i = 0; i < 100000; ++i) {
    x.push_back(static_cast<float>(i));
    y.push_back(static_cast<float>(5.0 + 1.5e-7 * i + std::sin(i * 0.7)));
  }
  const CRegressionResultsLinearRegression test(x, y);
  EXPECT_NEAR(test.m_lls.m_fSlope, 1.4895888610678e-07, 1e-11);
  EXPECT_NEAR(test.GetSignificance(), 94.55212465321672f, 0.01f);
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
  // The pair of 2s in 1, 2, 2, 3, 4 takes 2 x 1 x 9 / 18 = 1 off 5 x 4 x 15 / 18.
  const CRegressionResultsMannKendall pair({1, 2, 3, 4, 5}, {1, 2, 2, 3, 4});
  EXPECT_TRUE(pair.m_bTies);
  EXPECT_EQ(pair.m_iS, 9);
  EXPECT_NEAR(pair.m_fSigma * pair.m_fSigma, 50.0f / 3.0f - 1.0f, 1e-4f);
  EXPECT_NEAR(pair.m_fZ, 8.0f / pair.m_fSigma, 1e-6f);
}

TEST(MannKendallTest, ShortSeriesUseTheExactDistribution) {
  // R, cor.test(seq_along(y), y, method = "kendall", exact = TRUE).
  struct SCase {
    Floats m_afY;
    std::int32_t m_iS;
    float m_fSignificance;
  };
  const SCase cases[] = {
      {{1.2f, 0.8f, 1.9f, 2.4f, 2.1f}, 6, 76.6666666667f},
      {{1.2f, 0.8f, 1.9f, 2.4f, 2.1f, 3.0f, 2.8f}, 15, 96.9841269841f},
      {{2.0f, 1.1f, 3.5f, 0.4f, 2.2f, 5.0f, 4.1f, 1.7f, 6.3f, 5.9f}, 21, 92.7449845679f},
  };
  for (const SCase& c : cases) {
    const CRegressionResultsMannKendall test(Indices(c.m_afY.size()), c.m_afY);
    EXPECT_EQ(test.m_iS, c.m_iS);
    EXPECT_NEAR(test.GetSignificance(), c.m_fSignificance, 1e-4f);
  }
  // Seven points rising throughout: certain at 99 %, not "No trend".
  const CRegressionResultsMannKendall rising(Indices(7), {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(rising.GetConclusion(99.0f), "Positive trend");
  const CRegressionResultsMannKendall falling(Indices(7), {7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(falling.GetConclusion(99.0f), "Negative trend");
  EXPECT_EQ(CRegressionResultsMannKendall(Indices(4), {1, 2, 3, 4}).GetConclusion(0.0f), "Test failed");
  EXPECT_EQ(CRegressionResultsMannKendall(Indices(5), {1, 3, 2, 5, 4}).GetConclusion(95.0f), "No trend");
  // The exact distribution by itself: P(|S| >= s) for n = 4, 24 permutations.
  EXPECT_DOUBLE_EQ(GetMannKendallExactPValue(4, 6), 2.0 / 24.0);
  EXPECT_DOUBLE_EQ(GetMannKendallExactPValue(4, 0), 1.0);
  EXPECT_EQ(GetMannKendallExactPValue(0, 0), -1.0);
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
