#pragma once
// Tests for a break in a series, typically period centres as decimal years
// against period means: the Solow test for a change of slope (two lines
// joined at the break) and the Easterling-Peterson test for a step (two
// separate lines). Both try every split that leaves at least five points
// before and four after, keep each accepted break as a candidate and rate
// the one with the least squared error by an F test against one straight
// line. Points at which x or y is missing are left out.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"

namespace aeolyx_engine_lib {

// How a break x reads as text; any other value means plain numbers.
enum ETrendPeriodKind : std::int32_t {
  TREND_PERIOD_ANNUAL = 0,
  TREND_PERIOD_QUARTERLY = 1,
  TREND_PERIOD_MONTHLY = 2,
  TREND_PERIOD_NUMBERS = 3,
};

// "2015", "2015 Q2", "2015 Mar", or three significant digits ("12.5").
std::string GetBreakPointText(float value, std::int32_t periodKind);

struct SSolowCandidate {
  float m_fBreakX = 0.0f;
  float m_fInterceptBefore = 0.0f;
  float m_fSlopeBefore = 0.0f;
  float m_fInterceptAfter = 0.0f;
  float m_fSlopeAfter = 0.0f;
  float m_fSSE = 0.0f;  // of the two joined lines
};

struct SEasterlingPetersonCandidate {
  float m_fBreakX = 0.0f;
  float m_fInterceptBefore = 0.0f;
  float m_fSlopeBefore = 0.0f;
  float m_fInterceptAfter = 0.0f;
  float m_fSlopeAfter = 0.0f;
  float m_fSSE = 0.0f;  // of the two separate lines
  float m_fMeanBefore = 0.0f;
  float m_fMeanAfter = 0.0f;
  float m_fStepSignificance = 0.0f;  // 100 less the pooled t test's p in percent
};

class CRegressionResultsSolow {
 public:
  CRegressionResultsSolow() = default;
  CRegressionResultsSolow(const std::vector<float>& x, const std::vector<float>& y, std::int32_t periodKind);
  virtual ~CRegressionResultsSolow();

  // F test of the best break against the single line, in percent; 0
  // without a best break, -100 when the statistic is degenerate.
  float GetSignificance() const;

  bool m_bValid = false;
  CRegressionResultsLLS m_lls;  // through all points
  std::vector<SSolowCandidate> m_aCandidates;
  std::int32_t m_iBestCandidate = -1;
  std::int32_t m_ePeriodKind = TREND_PERIOD_NUMBERS;
};

class CRegressionResultsEasterlingPeterson {
 public:
  CRegressionResultsEasterlingPeterson() = default;
  CRegressionResultsEasterlingPeterson(const std::vector<float>& x, const std::vector<float>& y,
                                       std::int32_t periodKind);
  virtual ~CRegressionResultsEasterlingPeterson();

  // As the Solow significance.
  float GetSlopeChangeSignificance() const;
  // The best candidate's step significance and mean after it; 0 without.
  float GetDiscontinuitySignificance() const;
  float GetMeanAfter() const;
  // "Discontinuity at <break>" when the step reaches the level, else
  // "Slope change at <break>" when the F test does, else "No
  // discontinuity"; "Test failed" when invalid.
  std::string GetConclusion(float requiredLevel) const;
  // The two lines of the best candidate as plot points, the missing value
  // between them; empty unless the break lies inside the points' x range.
  void GetFittedLines(std::vector<float>& x, std::vector<float>& y) const;

  bool m_bValid = false;
  CRegressionResultsLLS m_lls;  // through all points
  std::vector<SEasterlingPetersonCandidate> m_aCandidates;
  std::int32_t m_iBestCandidate = -1;
  std::int32_t m_ePeriodKind = TREND_PERIOD_NUMBERS;
  std::vector<float> m_afX;  // the series as given, missing values included
  std::vector<float> m_afY;

 private:
  const SEasterlingPetersonCandidate* GetBestCandidate() const;
};

}  // namespace aeolyx_engine_lib
