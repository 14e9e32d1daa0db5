/*
 * Rates how surely a series rises or falls, by the slope of a least-squares line and by counting
 * later values above or below earlier ones. The constructors drop incomplete pairs and store their
 * results, which the significance and conclusion methods only read. Both scores become percentages
 * through the same normal conversion, so one required level can be held against either. The
 * combined test asks both to reach it before comparing their directions.
 */
#include "engine/analysis/statistics/longterm/regression_trend_tests.h"

#include <algorithm>
#include <cmath>


namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kMinimumMannKendallPoints = 5;
constexpr std::int32_t kMinimumMannKendallScorePoints = 11;

// 100 (2 Phi(|z|) - 1).
float NormalSignificance(double z) { return static_cast<float>(100.0 * std::erf(std::fabs(z) / std::sqrt(2.0))); }

// S = sum over i < j of sign(y_j - y_i); the inner loop is branch-free so
// that it vectorises.
std::int64_t MannKendallS(const std::vector<float>& y) {
  std::int64_t s = 0;
  const std::size_t n = y.size();
  // Written as i + 1 < n because n is unsigned: n - 1 would wrap for an empty series.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const float yi = y[i];
    // One row stays within n - 1 either way, so 32 bits do; the total over all rows needs the
    // wider s.
    std::int32_t row = 0;
    for (std::size_t j = i + 1; j < n; ++j) {
      row += static_cast<std::int32_t>(y[j] > yi) - static_cast<std::int32_t>(y[j] < yi);
    }
    s += row;
  }
  return s;
}

// n(n-1)(2n+5) less t(t-1)(2t+5) for every group of t equal values; the
// variance of S is this over 18.
std::int64_t MannKendallVarianceTimes18(std::vector<float> y) {
  // For 12 distinct values 12 x 11 x 29 = 3828, a variance of 212.67. The product passes 32 bits
  // at about a thousand points.
  const auto term = [](std::int64_t t) { return t * (t - 1) * (2 * t + 5); };
  std::int64_t total = term(static_cast<std::int64_t>(y.size()));
  // Sorting brings ties together. It works on the by-value copy, as S depends on the original
  // order.
  std::sort(y.begin(), y.end());
  for (std::size_t first = 0; first < y.size();) {
    std::size_t last = first + 1;
    while (last < y.size() && y[last] == y[first]) {
      ++last;
    }
    if (last - first > 1) {
      total -= term(static_cast<std::int64_t>(last - first));
    }
    first = last;
  }
  return total;
}

}  // namespace

CRegressionResultsLinearRegression::CRegressionResultsLinearRegression(const std::vector<float>& x,
                                                                       const std::vector<float>& y) {
  std::vector<float> validX;
  std::vector<float> validY;
  KeepNonMissingPairs(x, y, validX, validY);
  m_lls = CRegressionResultsLLS(validX, validY);
}

CRegressionResultsLinearRegression::~CRegressionResultsLinearRegression() = default;

float CRegressionResultsLinearRegression::GetSignificance() const {
  // Two points leave no degrees of freedom for a standard error.
  if (!m_lls.m_bValid || m_lls.m_iCount < 3) {
    return 0.0f;
  }
  // Written as a negation so that a NaN error also ends here and is never divided by.
  if (!(m_lls.m_fSlopeStandardError > 0.0f)) {
    return m_lls.m_fSlope != 0.0f ? 100.0f : 0.0f;
  }
  return NormalSignificance(static_cast<double>(m_lls.m_fSlope) / m_lls.m_fSlopeStandardError);
}

CRegressionResultsMannKendall::CRegressionResultsMannKendall(const std::vector<float>& x,
                                                             const std::vector<float>& y) {
  std::vector<float> validX;
  std::vector<float> validY;
  KeepNonMissingPairs(x, y, validX, validY);
  m_iCount = static_cast<std::int32_t>(validY.size());
  // Count, S and line are stored before the length checks, so a series too short to be valid still
  // reports them.
  const std::int64_t s = MannKendallS(validY);
  m_iS = static_cast<std::int32_t>(s);
  m_lls = CRegressionResultsLLS(validX, validY);
  if (m_iCount < kMinimumMannKendallPoints) {
    return;
  }
  m_bValid = true;
  // The normal score is left at 0 below 11 points, where its approximation
  // of S is too coarse to be shown.
  if (m_iCount < kMinimumMannKendallScorePoints) {
    return;
  }
  const double sigma = std::sqrt(static_cast<double>(MannKendallVarianceTimes18(validY)) / 18.0);
  m_fSigma = static_cast<float>(sigma);
  // S moves one step towards 0 before scaling: 48 with variance 212.67 gives 47 / 14.58 = 3.22. If
  // all values are equal, sigma is 0 and Z stays 0.
  if (sigma > 0.0 && s != 0) {
    m_fZ = static_cast<float>((s > 0 ? static_cast<double>(s - 1) : static_cast<double>(s + 1)) / sigma);
  }
}

CRegressionResultsMannKendall::~CRegressionResultsMannKendall() = default;

float CRegressionResultsMannKendall::GetSignificance() const {
  return NormalSignificance(m_fZ);
}

std::string CRegressionResultsMannKendall::GetConclusion(float requiredLevel) const {
  if (!m_bValid) {
    return "Test failed";
  }
  if (requiredLevel <= GetSignificance()) {
    if (m_iS > 0) {
      return "Positive trend";
    }
    if (m_iS < 0) {
      return "Negative trend";
    }
  }
  return "No trend";
}

CRegressionResultsDoubleBarrelTrendTest::CRegressionResultsDoubleBarrelTrendTest(const std::vector<float>& x,
                                                                                 const std::vector<float>& y)
    : m_linearRegression(x, y), m_mannKendall(x, y) {}

CRegressionResultsDoubleBarrelTrendTest::~CRegressionResultsDoubleBarrelTrendTest() = default;

std::string CRegressionResultsDoubleBarrelTrendTest::GetConclusion(float requiredLevel) const {
  if (!m_linearRegression.m_lls.m_bValid || !m_mannKendall.m_bValid) {
    return "Test failed";
  }
  // With 5 to 10 points the Mann-Kendall significance is 0, so any level above 0 ends here.
  if (requiredLevel > m_linearRegression.GetSignificance() || requiredLevel > m_mannKendall.GetSignificance()) {
    return "No trend";
  }
  const float slope = m_linearRegression.m_lls.m_fSlope;
  if (slope > 0.0f && m_mannKendall.m_iS > 0) {
    return "Positive trend";
  }
  if (slope < 0.0f && m_mannKendall.m_iS < 0) {
    return "Negative trend";
  }
  // Reached when the signs differ or one is zero: in 10, 9, ..., 0, 1000 the last value lifts the
  // slope while S = -55 + 11 = -44.
  return "Significant trend";
}

}  // namespace aeolyx_engine_lib
