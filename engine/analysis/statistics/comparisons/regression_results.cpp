/*
 * Fits straight lines to paired float samples and rates them by r^2. CRegressionResultsBasic
 * minimises the distances perpendicular to the line, while CRegressionResultsLLS minimises the
 * vertical ones and adds standard errors. SumLeastSquaresPairs and LeastSquaresFromSums split the
 * vertical fit in two, so that a line can be had from sums alone, without a second walk over the
 * pairs. Sums are kept in double and results stored as float, and r^2 is worked out for the
 * rounded line that is stored. A fit that cannot be made leaves its result not marked valid, so
 * check that before using the numbers.
 */
#include "engine/analysis/statistics/comparisons/regression_results.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// The means of both series in one pass; 0 for empty series.
struct SMeans {
  double m_dX = 0.0;
  double m_dY = 0.0;
};

// Indexes y by the length of x, so callers check that the lengths match first.
SMeans Means(const std::vector<float>& x, const std::vector<float>& y) {
  SMeans means;
  for (std::size_t i = 0; i < x.size(); ++i) {
    means.m_dX += x[i];
    means.m_dY += y[i];
  }
  if (!x.empty()) {
    means.m_dX /= static_cast<double>(x.size());
    means.m_dY /= static_cast<double>(x.size());
  }
  return means;
}

// Sums of squares and cross products about a centre, with the raw sum of
// x squared and the sum of squares of y about its mean, in one pass (the
// fits of an MCP grid walk every pair of ten years).
struct SSums {
  double m_dXX = 0.0;
  double m_dXY = 0.0;
  double m_dYY = 0.0;
  double m_dRawXX = 0.0;
  double m_dYYAboutMean = 0.0;
};

// The centre is the mean for a free line and 0 for one through the origin. The mean of y is passed
// separately because r^2 needs the spread about it in both cases.
SSums SumsAbout(const std::vector<float>& x, const std::vector<float>& y, double centreX, double centreY,
                double meanY) {
  SSums sums;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - centreX;
    const double dy = y[i] - centreY;
    sums.m_dXX += dx * dx;
    sums.m_dXY += dx * dy;
    sums.m_dYY += dy * dy;
    sums.m_dRawXX += static_cast<double>(x[i]) * x[i];
    sums.m_dYYAboutMean += (y[i] - meanY) * (y[i] - meanY);
  }
  return sums;
}

// 1 - SSE / total, 0 without a spread of y.
float CoefficientOfDetermination(double sse, double total) {
  // Negative when the line fits worse than the mean of y, which a line forced through the origin
  // can do: x = {1, 2}, y = {3, 1} gives slope 1, SSE 5 and total 2, so -1.5.
  return total > 0.0 ? static_cast<float>(1.0 - sse / total) : 0.0f;
}

double SumOfSquaredResiduals(const std::vector<float>& x, const std::vector<float>& y, float slope,
                             float intercept) {
  double sse = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double residual = y[i] - (static_cast<double>(slope) * x[i] + intercept);
    sse += residual * residual;
  }
  return sse;
}

// Fixed notation with "," grouping.
std::string GroupedFixed(double value, std::int32_t decimals) {
  std::string text = utilities::FormatFixed(value, decimals);
  utilities::InsertDigitGrouping(text, false);
  return text;
}

// Relative tolerance, except against 0, where dividing by a would fail or the ratio would be 1
// however small the other value is. 2.0 and 2.0001 differ by 5e-5 of a and are equal; 2.0 and
// 2.001 are not.
bool NearlyEqual(float a, float b) {
  if (a == 0.0f) {
    return std::fabs(b) <= 1e-4f;
  }
  if (b == 0.0f) {
    return std::fabs(a) <= 1e-4f;
  }
  return std::fabs((a - b) / a) <= 1e-4f;
}

}  // namespace

CRegressionResultsBasic::CRegressionResultsBasic(const std::vector<float>& x, const std::vector<float>& y) {
  if (x.size() != y.size()) {
    return;
  }
  // Set before the checks below, so a failed fit still tells how many pairs it had.
  m_iCount = x.size();
  const SMeans means = Means(x, y);
  const double meanX = means.m_dX;
  const double meanY = means.m_dY;
  const SSums sums = SumsAbout(x, y, meanX, meanY, meanY);
  // The slope formula divides by the cross sum, so pairs without covariance, such as a constant x
  // or y, give no line.
  if (m_iCount == 0 || sums.m_dXY == 0.0) {
    return;
  }
  const double spread = sums.m_dYY - sums.m_dXX;
  // Slope of the line with the least perpendicular distances. The root is at least as large as the
  // spread, so the slope takes the sign of the cross sum. For x = {0, 1, 2}, y = {0, 2, 4} the
  // sums are XX 2, XY 4, YY 8: spread 6, root 10, slope 16 / 8 = 2.
  const double slope = (std::sqrt(4.0 * sums.m_dXY * sums.m_dXY + spread * spread) + spread) / (2.0 * sums.m_dXY);
  m_fSlope = static_cast<float>(slope);
  m_fIntercept = static_cast<float>(meanY - slope * meanX);
  m_fR2 = CoefficientOfDetermination(SumOfSquaredResiduals(x, y, m_fSlope, m_fIntercept), sums.m_dYY);
  m_bValid = true;
}

CRegressionResultsBasic::~CRegressionResultsBasic() = default;

std::string CRegressionResultsBasic::GetEquationText(bool showR2) const { return GetEquationText(showR2, 3, 3); }

std::string CRegressionResultsBasic::GetEquationText(bool showR2, std::int32_t slopeDecimals,
                                                     std::int32_t interceptDecimals) const {
  std::string text = "y = ";
  // A slope of 1 to within 1e-5 is left out, giving "y = x + 0.500" rather than "y = 1.000x +
  // 0.500".
  if (m_fSlope < 0.99999f || m_fSlope > 1.00001f) {
    text += GroupedFixed(m_fSlope, slopeDecimals);
  }
  text += "x ";
  if (m_fIntercept > 1e-7f || m_fIntercept < -1e-7f) {
    // The sign is written as an operator, so the number after it is the absolute value.
    text += m_fIntercept > 0.0f ? "+ " : "- ";
    text += GroupedFixed(std::fabs(m_fIntercept), interceptDecimals);
  }
  if (showR2) {
    text += " (R2 = " + GroupedFixed(m_fR2, 3) + ")";
  }
  return text;
}

bool CRegressionResultsBasic::IsEqual(const CRegressionResultsBasic& other) const {
  return m_bValid == other.m_bValid && m_iCount == other.m_iCount && NearlyEqual(m_fSlope, other.m_fSlope) &&
         NearlyEqual(m_fIntercept, other.m_fIntercept) && NearlyEqual(m_fR2, other.m_fR2);
}

// Unlike the fits over vectors, this one accepts different lengths and uses the pairs up to the
// shorter one.
SLeastSquaresSums SumLeastSquaresPairs(const std::vector<float>& x, const std::vector<float>& y) {
  SLeastSquaresSums sums;
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0) {
    return sums;
  }
  sums.m_dN = static_cast<double>(n);
  // Taking the first pair as origin keeps the summed numbers small when the values lie far from 0,
  // so less precision is lost when the means are taken out later. A constant x gives differences
  // of exactly 0, which the zero test in LeastSquaresFromSums relies on.
  sums.m_dShiftX = x[0];
  sums.m_dShiftY = y[0];
  // Four interleaved sets of sums: the additions of one pair need not wait
  // for those of the one before, and the compiler packs the lanes.
  constexpr std::size_t kLanes = 4;
  std::array<double, kLanes> sx{};
  std::array<double, kLanes> sy{};
  std::array<double, kLanes> sxx{};
  std::array<double, kLanes> sxy{};
  std::array<double, kLanes> syy{};
  const auto add = [&](std::size_t lane, std::size_t i) {
    const double dx = x[i] - sums.m_dShiftX;
    const double dy = y[i] - sums.m_dShiftY;
    sx[lane] += dx;
    sy[lane] += dy;
    sxx[lane] += dx * dx;
    sxy[lane] += dx * dy;
    syy[lane] += dy * dy;
  };
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      add(lane, i + lane);
    }
  }
  // The up to three pairs left over go to the first lanes: of 10 pairs, 8 fill two blocks and the
  // last two go to lanes 0 and 1.
  for (std::size_t lane = 0; i < n; ++i, ++lane) {
    add(lane, i);
  }
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    sums.m_dX += sx[lane];
    sums.m_dY += sy[lane];
    sums.m_dXX += sxx[lane];
    sums.m_dXY += sxy[lane];
    sums.m_dYY += syy[lane];
  }
  return sums;
}

// Does the fit from shifted sums. For x = {10, 11, 12}, y = {20, 22, 24} the shifts are 10 and 20
// and the sums X 3, Y 6, XX 5, XY 10; about the means XX is 5 - 9 / 3 = 2 and XY 10 - 18 / 3 = 4,
// so the slope is 2 and the intercept 22 - 2 * 11 = 0.
CRegressionResultsBasic LeastSquaresFromSums(const SLeastSquaresSums& sums, bool throughOrigin) {
  CRegressionResultsBasic line;
  line.m_iCount = static_cast<std::uint64_t>(sums.m_dN);
  if (sums.m_dN < 2.0) {
    return line;
  }
  const double n = sums.m_dN;
  const double kx = sums.m_dShiftX;
  const double ky = sums.m_dShiftY;
  // About the means.
  const double cxx = sums.m_dXX - sums.m_dX * sums.m_dX / n;
  const double cxy = sums.m_dXY - sums.m_dX * sums.m_dY / n;
  const double cyy = sums.m_dYY - sums.m_dY * sums.m_dY / n;
  const double meanX = kx + sums.m_dX / n;
  const double meanY = ky + sums.m_dY / n;
  // Through the origin about zero.
  const double xx = throughOrigin ? sums.m_dXX + 2.0 * kx * sums.m_dX + n * kx * kx : cxx;
  const double xy = throughOrigin ? sums.m_dXY + kx * sums.m_dY + ky * sums.m_dX + n * kx * ky : cxy;
  // No spread of x about the mean, or only zeros for a line through the origin, so no slope is
  // defined.
  if (xx == 0.0) {
    return line;
  }
  const double slope = xy / xx;
  line.m_fSlope = static_cast<float>(slope);
  line.m_fIntercept = throughOrigin ? 0.0f : static_cast<float>(meanY - slope * meanX);
  const double b = line.m_fSlope;
  const double offset = meanY - b * meanX - line.m_fIntercept;
  // The residual sum expanded in terms of the sums, as the pairs are no longer at hand. The offset
  // is how far the stored line misses the point of means: rounding only for a free line, but a
  // real distance through the origin. Rounding can take the total just below 0, hence the clamp.
  const double sse = std::max(0.0, cyy - 2.0 * b * cxy + b * b * cxx + n * offset * offset);
  line.m_fR2 = cyy > 0.0 ? static_cast<float>(1.0 - sse / cyy) : 0.0f;
  line.m_bValid = true;
  return line;
}

CRegressionResultsLLS::CRegressionResultsLLS(const std::vector<float>& x, const std::vector<float>& y,
                                             EThroughOrigin form) {
  if (x.size() != y.size()) {
    return;
  }
  m_iCount = x.size();
  if (x.size() < 2) {
    return;
  }
  const double n = static_cast<double>(x.size());
  const SMeans means = Means(x, y);
  const double meanX = means.m_dX;
  const double meanY = means.m_dY;
  // Through the origin the sums are taken about zero.
  const SSums sums = form == THROUGH_ORIGIN ? SumsAbout(x, y, 0.0, 0.0, meanY)
                                            : SumsAbout(x, y, meanX, meanY, meanY);
  if (sums.m_dXX == 0.0) {
    return;
  }
  const double slope = sums.m_dXY / sums.m_dXX;
  // Sums about zero when the line goes through the origin, otherwise about the means.
  m_fSxx = static_cast<float>(sums.m_dXX);
  m_fSxy = static_cast<float>(sums.m_dXY);
  m_fSyy = static_cast<float>(sums.m_dYY);
  m_fSlope = static_cast<float>(slope);
  m_fIntercept = form == THROUGH_ORIGIN ? 0.0f : static_cast<float>(meanY - slope * meanX);
  const double sse = SumOfSquaredResiduals(x, y, m_fSlope, m_fIntercept);
  m_fSSE = static_cast<float>(sse);
  m_fR2 = CoefficientOfDetermination(sse, sums.m_dYYAboutMean);
  // A residual sum that rounds below 0 is 0, never the root of a negative.
  const double residual = std::max(0.0, sums.m_dYY - sums.m_dXY * sums.m_dXY / sums.m_dXX);
  double estimate = 0.0;
  // One fitted parameter leaves n - 1 degrees of freedom, two leave n - 2. A free line through two
  // points has none left, so the estimate and the slope error are 0 and the intercept error is not
  // set.
  if (form == THROUGH_ORIGIN) {
    estimate = std::sqrt(residual / (n - 1.0));
  } else if (x.size() > 2) {
    estimate = std::sqrt(residual / (n - 2.0));
    m_fInterceptStandardError = static_cast<float>(estimate * std::sqrt(sums.m_dRawXX / (n * sums.m_dXX)));
  }
  m_fStandardErrorOfEstimate = static_cast<float>(estimate);
  m_fSlopeStandardError = static_cast<float>(estimate / std::sqrt(sums.m_dXX));
  m_bValid = true;
}

CRegressionResultsLLS::~CRegressionResultsLLS() = default;

// The same line as a free CRegressionResultsLLS fit, without the pass over the residuals. On false
// the two outputs are left untouched.
bool FitLineSlopeAndIntercept(const std::vector<float>& x, const std::vector<float>& y, float& slope,
                              float& intercept) {
  if (x.size() != y.size() || x.size() < 2) {
    return false;
  }
  const SMeans means = Means(x, y);
  const SSums sums = SumsAbout(x, y, means.m_dX, means.m_dY, means.m_dY);
  if (sums.m_dXX == 0.0) {
    return false;
  }
  const double fitted = sums.m_dXY / sums.m_dXX;
  slope = static_cast<float>(fitted);
  intercept = static_cast<float>(means.m_dY - fitted * means.m_dX);
  return true;
}

std::string CRegressionResultsLLS::GetEquationText(bool showR2, std::int32_t interceptDecimals) const {
  // Keeps about four significant digits of the slope: an order of magnitude of 2 gives 1 decimal,
  // one of -1 gives 4, and orders above 3 give none.
  const std::int32_t slopeDecimals = std::max(0, 3 - utilities::GetOrderOfMagnitude(m_fSlope));
  return CRegressionResultsBasic::GetEquationText(showR2, slopeDecimals, interceptDecimals);
}

void KeepNonMissingPairs(const std::vector<float>& x, const std::vector<float>& y, std::vector<float>& validX,
                         std::vector<float>& validY) {
  // Cleared before the inputs are read, so the outputs must not be the same vectors as x and y.
  // Different lengths give two empty outputs.
  validX.clear();
  validY.clear();
  if (x.size() != y.size()) {
    return;
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    // A pair is dropped when either side is missing, so the outputs stay aligned and of equal
    // length, as the fits require.
    if (x[i] != MissingValue && y[i] != MissingValue) {
      validX.push_back(x[i]);
      validY.push_back(y[i]);
    }
  }
}

}  // namespace aeolyx_engine_lib
