/*
 * Fits straight lines to paired series in one pass over centred sums, then measures the fit in a
 * second pass over the residuals. Both constructors set the count first and leave at once when no
 * line can be computed, so the valid flag is set only after every figure is in place.
 */
#include "engine/analysis/statistics/regression_results.h"

#include <algorithm>
#include <cmath>

namespace aeolyx_engine_lib {
namespace {

float Mean(const std::vector<float>& values) {
  float sum = 0.0f;
  for (const float v : values) {
    sum += v;
  }
  return values.empty() ? 0.0f : sum / static_cast<float>(values.size());
}

// 1 - SSE / total, 0 without a spread of y.
float CoefficientOfDetermination(float sse, float total) { return total > 0.0f ? 1.0f - sse / total : 0.0f; }

// Indexes y by the length of x; the constructors have compared the lengths before they call this.
float SumOfSquaredResiduals(const std::vector<float>& x, const std::vector<float>& y, float slope, float intercept) {
  float sse = 0.0f;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const float residual = y[i] - (slope * x[i] + intercept);
    sse += residual * residual;
  }
  return sse;
}

}  // namespace

CRegressionResultsBasic::CRegressionResultsBasic(const std::vector<float>& x, const std::vector<float>& y) {
  if (x.size() != y.size()) {
    return;
  }
  m_iCount = x.size();
  const float meanX = Mean(x);
  const float meanY = Mean(y);
  float sxx = 0.0f;
  float syy = 0.0f;
  float sxy = 0.0f;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const float dx = x[i] - meanX;
    const float dy = y[i] - meanY;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  // The slope divides by sxy, so an exact zero has to leave here.
  if (m_iCount == 0 || sxy == 0.0f) {
    return;
  }
  const float spread = syy - sxx;
  // The numerator is never negative, so the slope takes the sign of sxy. For x = 1, 2, 3 and y =
  // 2, 4, 6: sxx = 2, syy = 8, sxy = 4, spread = 6, and (10 + 6) / 8 = 2.
  m_fSlope = (std::sqrt(4.0f * sxy * sxy + spread * spread) + spread) / (2.0f * sxy);
  m_fIntercept = meanY - m_fSlope * meanX;
  m_fR2 = CoefficientOfDetermination(SumOfSquaredResiduals(x, y, m_fSlope, m_fIntercept), syy);
  m_bValid = true;
}

CRegressionResultsBasic::~CRegressionResultsBasic() = default;

CRegressionResultsLLS::CRegressionResultsLLS(const std::vector<float>& x, const std::vector<float>& y,
                                             EThroughOrigin form) {
  if (x.size() != y.size()) {
    return;
  }
  m_iCount = x.size();
  if (x.size() < 2) {
    return;
  }
  const float n = static_cast<float>(x.size());
  const float meanX = Mean(x);
  const float meanY = Mean(y);
  // Through the origin the sums are taken about zero.
  const float centreX = form == THROUGH_ORIGIN ? 0.0f : meanX;
  const float centreY = form == THROUGH_ORIGIN ? 0.0f : meanY;
  float sxx = 0.0f;
  float sxy = 0.0f;
  float syy = 0.0f;
  float sumXX = 0.0f;
  float totalY = 0.0f;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const float dx = x[i] - centreX;
    const float dy = y[i] - centreY;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
    sumXX += x[i] * x[i];
    // Taken about the mean of y in both forms, unlike syy. A line through the origin can therefore
    // fit worse than the mean and give a negative R2: x = 1, 2 with y = 3, 1 has slope 1, SSE 5
    // and total 2, so R2 = -1.5.
    totalY += (y[i] - meanY) * (y[i] - meanY);
  }
  if (sxx == 0.0f) {
    return;
  }
  m_fSxx = sxx;
  m_fSxy = sxy;
  m_fSyy = syy;
  m_fSlope = sxy / sxx;
  m_fIntercept = form == THROUGH_ORIGIN ? 0.0f : meanY - m_fSlope * meanX;
  m_fSSE = SumOfSquaredResiduals(x, y, m_fSlope, m_fIntercept);
  m_fR2 = CoefficientOfDetermination(m_fSSE, totalY);
  if (form == THROUGH_ORIGIN) {
    // Rounding can push the difference slightly below zero, which the clamp keeps out of the root.
    // One fitted figure leaves n - 1 degrees of freedom.
    m_fStandardErrorOfEstimate = std::sqrt(std::max(0.0f, syy - sxy * sxy / sxx) / (n - 1.0f));
    m_fSlopeStandardError = m_fStandardErrorOfEstimate / std::sqrt(sxx);
  } else {
    // With an intercept two figures are fitted, so two points leave no degrees of freedom and n -
    // 2 would divide by zero.
    m_fStandardErrorOfEstimate = x.size() <= 2 ? 0.0f : std::sqrt(std::max(0.0f, syy - sxy * sxy / sxx) / (n - 2.0f));
    m_fInterceptStandardError = m_fStandardErrorOfEstimate * std::sqrt(sumXX / (n * sxx));
    m_fSlopeStandardError = m_fStandardErrorOfEstimate / std::sqrt(sxx);
  }
  m_bValid = true;
}

CRegressionResultsLLS::~CRegressionResultsLLS() = default;

}  // namespace aeolyx_engine_lib
