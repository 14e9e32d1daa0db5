#pragma once
// Straight lines fitted to two equal-length series of 32-bit floats: the
// orthogonal (major-axis) line that the regression by sector rebuilds one
// anemometer from another with, and the least-squares line with its sums
// and standard errors. Each result is computed completely by its
// constructor and read only afterwards. Every sum is accumulated in double
// precision (the results stay floats): single-precision sums lose digits
// over 10^5 values, enough to move an R2 across the thresholds that
// reconstruction and MCP apply.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/statistics/figure_outcome.h"

namespace aeolyx_engine_lib {

// y = slope x + intercept by total least squares: the line that minimises
// the perpendicular distances, so that it follows negative correlation and
// treats both series alike.
class CRegressionResultsBasic {
 public:
  CRegressionResultsBasic() = default;
  // Series of different lengths: count 0, invalid. No pairs or a
  // covariance sum of exactly 0: the count, zero line, invalid.
  CRegressionResultsBasic(const std::vector<float>& x, const std::vector<float>& y);
  virtual ~CRegressionResultsBasic();

  // "y = 2.000x + 1.000 (R2 = 0.998)": three decimals throughout; a slope
  // of 1 and an intercept of 0 are left out.
  std::string GetEquationText(bool showR2) const;
  // Same validity and count, and slope, intercept and R2 within a relative
  // 1e-4 (an absolute 1e-4 against 0).
  bool IsEqual(const CRegressionResultsBasic& other) const;
  // Made from two pairs with spread; what draws the line or writes its
  // figures asks this.
  CFigureOutcome GetOutcome() const {
    return m_bValid || m_iCount < kFewestPairsForAFit ? CFigureOutcome::OfPairs(m_iCount)
                                                      : CFigureOutcome::WithoutSpread(m_iCount);
  }

  bool m_bValid = false;
  std::uint64_t m_iCount = 0;
  float m_fSlope = 0.0f;
  float m_fIntercept = 0.0f;
  float m_fR2 = 0.0f;

 protected:
  std::string GetEquationText(bool showR2, std::int32_t slopeDecimals, std::int32_t interceptDecimals) const;
};

// y = slope x + intercept by least squares of y on x.
class CRegressionResultsLLS : public CRegressionResultsBasic {
 public:
  enum EThroughOrigin : bool { WITH_INTERCEPT = false, THROUGH_ORIGIN = true };

  CRegressionResultsLLS() = default;
  // Series of different lengths: all zero, invalid. Fewer than 2 pairs or
  // no spread of x: the count, all figures zero, invalid. Through the
  // origin the sums are taken about zero and the intercept stays 0.
  CRegressionResultsLLS(const std::vector<float>& x, const std::vector<float>& y,
                        EThroughOrigin form = WITH_INTERCEPT);
  ~CRegressionResultsLLS() override;

  // The slope with four significant digits, the intercept with the given
  // decimals: "y = 0.5000x + 3.00 (R2 = 0.600)".
  std::string GetEquationText(bool showR2, std::int32_t interceptDecimals) const;

  float m_fSxx = 0.0f;
  float m_fSxy = 0.0f;
  float m_fSyy = 0.0f;
  float m_fSSE = 0.0f;
  float m_fSlopeStandardError = 0.0f;
  float m_fInterceptStandardError = 0.0f;
  float m_fStandardErrorOfEstimate = 0.0f;
};

// The slope and intercept of the line CRegressionResultsLLS fits with an
// intercept, equal to its figures, and nothing else: for lines fitted at
// every step of a long record, where its errors and R2 would cost more
// than the line. False, the figures untouched, where that fit is invalid.
bool FitLineSlopeAndIntercept(const std::vector<float>& x, const std::vector<float>& y, float& slope,
                              float& intercept);

// The least-squares line from the sums of one pass over the pairs, for
// fits that share the sums (an MCP grid's lines of all data with and
// without intercept): the slope, intercept, R2 (of the line with its
// single-precision slope and offset) and count CRegressionResultsLLS gives;
// invalid below two pairs or without spread of x. The sums are taken about
// the first pair.
struct SLeastSquaresSums {
  double m_dN = 0.0;
  double m_dShiftX = 0.0;
  double m_dShiftY = 0.0;
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dXX = 0.0;
  double m_dXY = 0.0;
  double m_dYY = 0.0;
};

SLeastSquaresSums SumLeastSquaresPairs(const std::vector<float>& x, const std::vector<float>& y);
CRegressionResultsBasic LeastSquaresFromSums(const SLeastSquaresSums& sums, bool throughOrigin);

// The pairs of x and y at which neither value is missing, in their order;
// both out lists are empty when the series differ in length.
void KeepNonMissingPairs(const std::vector<float>& x, const std::vector<float>& y, std::vector<float>& validX,
                         std::vector<float>& validY);

}  // namespace aeolyx_engine_lib
