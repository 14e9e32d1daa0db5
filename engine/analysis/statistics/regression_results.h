#pragma once
// Straight lines fitted to two equal-length series of 32-bit floats:
// the orthogonal (major-axis) line that the regression by sector rebuilds
// one anemometer from another with, and the least-squares line with its
// sums and standard errors. Each result is computed completely by its
// constructor and read only afterwards. Sums are taken in single precision
// in index order, as every user of these lines expects their figures.

#include <cstdint>
#include <vector>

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

  bool m_bValid = false;
  std::uint64_t m_iCount = 0;
  float m_fSlope = 0.0f;
  float m_fIntercept = 0.0f;
  float m_fR2 = 0.0f;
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

  float m_fSxx = 0.0f;
  float m_fSxy = 0.0f;
  float m_fSyy = 0.0f;
  float m_fSSE = 0.0f;
  float m_fSlopeStandardError = 0.0f;
  float m_fInterceptStandardError = 0.0f;
  float m_fStandardErrorOfEstimate = 0.0f;
};

}  // namespace aeolyx_engine_lib
