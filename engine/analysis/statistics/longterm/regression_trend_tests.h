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

  // 100 erf(|slope| / (standard error sqrt 2)): 0 for an invalid line or
  // fewer than 3 points (two points always lie on a line); with a standard
  // error of 0, 100 for a slope and 0 for a flat line.
  float GetSignificance() const;

  CRegressionResultsLLS m_lls;
};

class CRegressionResultsMannKendall {
 public:
  CRegressionResultsMannKendall() = default;
  // Valid from 5 points. sigma and Z come from the normal approximation
  // with the correction for ties, from 11 points on (0 below).
  CRegressionResultsMannKendall(const std::vector<float>& x, const std::vector<float>& y);
  virtual ~CRegressionResultsMannKendall();

  // 100 erf(|Z| / sqrt 2).
  float GetSignificance() const;
  // "Positive trend", "Negative trend", "No trend" or "Test failed".
  std::string GetConclusion(float requiredLevel) const;

  bool m_bValid = false;
  std::int32_t m_iCount = 0;
  std::int32_t m_iS = 0;
  float m_fSigma = 0.0f;
  float m_fZ = 0.0f;
  CRegressionResultsLLS m_lls;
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

}  // namespace aeolyx_engine_lib
