#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"

#include <algorithm>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

CVizadivaTrendTests::~CVizadivaTrendTests() = default;

void CVizadivaTrendTests::Generate(const std::vector<float>& x, const std::vector<float>& y, std::int32_t units,
                                   std::int32_t periodKind) {
  m_ePeriod = periodKind;
  m_afX = x;
  m_afY = y;
  m_iUnits = units;
  m_DoubleBarrelTest = CRegressionResultsDoubleBarrelTrendTest(x, y);
  KeepNonMissingPairs(x, y, m_afValidX, m_afValidY);
  if (m_afValidX.size() >= 2) {
    m_SolowTest = CRegressionResultsSolow(m_afValidX, m_afValidY, periodKind);
    m_EasterlingPetersonTest = CRegressionResultsEasterlingPeterson(m_afValidX, m_afValidY, periodKind);
  } else {
    // Results of an earlier series would pass for this one's.
    m_SolowTest = CRegressionResultsSolow();
    m_EasterlingPetersonTest = CRegressionResultsEasterlingPeterson();
  }
  SetDirty(false);
}

void CVizadivaTrendTests::GetLinearTrendLine(std::vector<float>& x, std::vector<float>& y) const {
  x.clear();
  y.clear();
  const CRegressionResultsLLS& line = m_DoubleBarrelTest.m_linearRegression.m_lls;
  if (!line.m_bValid) {
    return;
  }
  const std::vector<float> valid = GetValidValues(m_afX);
  const auto [lowest, highest] = std::minmax_element(valid.begin(), valid.end());
  const float first = valid.empty() ? 0.0f : *lowest;
  const float last = valid.empty() ? 0.0f : *highest;
  x = {first, last};
  y = {line.m_fSlope * first + line.m_fIntercept, line.m_fSlope * last + line.m_fIntercept};
}

void CVizadivaTrendTests::GetSolowTrendLines(std::vector<float>& x, std::vector<float>& y) const {
  x.clear();
  y.clear();
  const CRegressionResultsSolow& solow = m_SolowTest;
  if (!solow.m_bValid || solow.m_iBestCandidate < 0 ||
      static_cast<std::size_t>(solow.m_iBestCandidate) >= solow.m_aCandidates.size() || m_afValidX.empty()) {
    return;
  }
  const SSolowCandidate& best = solow.m_aCandidates[static_cast<std::size_t>(solow.m_iBestCandidate)];
  const auto [lowest, highest] = std::minmax_element(m_afValidX.begin(), m_afValidX.end());
  const float b = *lowest;
  const float c = *highest;
  const float d = best.m_fBreakX;
  if (!(b < d && d < c)) {
    return;
  }
  x = {b, d, c};
  y = {best.m_fSlopeBefore * b + best.m_fInterceptBefore, best.m_fSlopeBefore * d + best.m_fInterceptBefore,
       best.m_fSlopeAfter * c + best.m_fInterceptAfter};
}

std::vector<float> GetValidValues(const std::vector<float>& values) {
  std::vector<float> valid;
  std::copy_if(values.begin(), values.end(), std::back_inserter(valid), [](float v) { return v != MissingValue; });
  return valid;
}

}  // namespace aeolyx_engine_lib
