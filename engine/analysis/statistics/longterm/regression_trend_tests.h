#pragma once
// Trend tests of a series, typically years against annual means: the
// significance of the least-squares slope, the Mann-Kendall test, and the
// two of them together. Points at which x or y is missing are left out.
// Significances and required levels are percentages, 0 to 100.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"

namespace aeolyx_engine_lib {

class CRegressionResultsLinearRegression {
 public:
  CRegressionResultsLinearRegression() = default;
  CRegressionResultsLinearRegression(const std::vector<float>& x, const std::vector<float>& y);
  virtual ~CRegressionResultsLinearRegression();

  // Two-sided, from Student's t with n - 2 degrees of freedom: 0 for an
  // invalid line or fewer than 3 points (two points always lie on a line);
  // with a standard error of 0, 100 for a slope and 0 for a flat line.
  float GetSignificance() const;

  CRegressionResultsLLS m_lls;
};

class CRegressionResultsMannKendall {
 public:
  CRegressionResultsMannKendall() = default;
  // Valid from 5 points. sigma and Z come from the normal approximation
  // with the correction for ties, from 5 points on.
  CRegressionResultsMannKendall(const std::vector<float>& x, const std::vector<float>& y);
  virtual ~CRegressionResultsMannKendall();

  // 5 to 10 points without ties: from the exact distribution of S, which
  // the normal approximation misjudges there. Otherwise from Z.
  float GetSignificance() const;
  // "Positive trend", "Negative trend", "No trend" or "Test failed".
  std::string GetConclusion(float requiredLevel) const;

  bool m_bValid = false;
  std::int32_t m_iCount = 0;
  std::int32_t m_iS = 0;
  float m_fSigma = 0.0f;
  float m_fZ = 0.0f;
  CRegressionResultsLLS m_lls;
  bool m_bTies = false;  // some y values are exactly equal
};

class CRegressionResultsDoubleBarrelTrendTest {
 public:
  CRegressionResultsDoubleBarrelTrendTest() = default;
  CRegressionResultsDoubleBarrelTrendTest(const std::vector<float>& x, const std::vector<float>& y);
  virtual ~CRegressionResultsDoubleBarrelTrendTest();

  // Both tests must reach the level: "Positive trend" or "Negative trend"
  // when slope and S agree, else "Significant trend"; "No trend" when
  // either falls short; "Test failed" unless both are valid.
  std::string GetConclusion(float requiredLevel) const;

  CRegressionResultsLinearRegression m_linearRegression;
  CRegressionResultsMannKendall m_mannKendall;
};

// Two-sided p-value of S for n points without ties, P(|S| >= |s|), from the
// count of permutations by inversions; -1 outside 1 to 20 points.
double GetMannKendallExactPValue(std::int32_t n, std::int64_t s);

}  // namespace aeolyx_engine_lib
