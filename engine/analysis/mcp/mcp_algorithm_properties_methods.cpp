/*
 * Presents stored curve fits as equation texts, plot points and tab-separated report tables, and
 * derives error statistics for the variance ratio. Nothing is fitted here: members look up the
 * record of a division, then format or evaluate it, so records must be stored beforehand. The
 * reports share one path: WriteNestedReport passes a year and a time-of-day index to a lambda,
 * which writes the headings and has WriteSectorRows ask a second lambda for the value columns of
 * each cell. Where a class offers plot points, they end at the reference maximum, so the reference
 * range has to be set before they are read.
 */
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/mcp/mcp_properties_cells.h"

namespace aeolyx_engine_lib {
namespace {

using namespace mcp_cells;

// Both ends count as points, so the curve has 100 equal steps. The step is divided by this number
// less one, which must therefore stay above 0.
constexpr std::size_t kWeibullCurvePoints = 101;

// Puts a tab before each value, not between values, so the result can be appended straight to the
// sector and time-step columns: {0.5, 2} and {0.9, 3} give "\t0.50\t0.900".
std::string TabbedFixed(std::initializer_list<std::pair<float, int>> values) {
  std::string text;
  for (const auto& [value, decimals] : values) {
    text += '\t';
    text += Fixed(value, decimals);
  }
  return text;
}

}  // namespace

// ---- Speed sort ----

CMCPAlgorithmPropertiesSpeedSort::CMCPAlgorithmPropertiesSpeedSort(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesSpeedSort::~CMCPAlgorithmPropertiesSpeedSort() = default;

std::string CMCPAlgorithmPropertiesSpeedSort::GetOverallEquationText() const {
  return GetLineEquationText(m_overallFit.m_upper);
}

std::string CMCPAlgorithmPropertiesSpeedSort::GetEquationText(const CMCPDivision& division) const {
  return GetLineEquationText(GetFitFor(division).m_upper);
}

void CMCPAlgorithmPropertiesSpeedSort::GetCurvePoints(const CMCPDivision& division, std::vector<float>& x,
                                                      std::vector<float>& y) const {
  const CMCPCurveFitSS& fit = GetFitFor(division);
  // x is filled first because y is evaluated from it; the two must be different vectors. In a
  // record without a transition speed the first two points coincide, for example 0, 0, 15 with a
  // reference maximum of 15.
  x = {0.0f, fit.m_fTransitionSpeed, GetReferenceMaximum()};
  y = {fit.Evaluate(x[0]), fit.Evaluate(x[1]), fit.Evaluate(x[2])};
}

void CMCPAlgorithmPropertiesSpeedSort::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tIntercept\tSlope\tR2");
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) {
      const CRegressionResultsBasic& line = GetFitFor(cell).m_upper;
      // The values must keep the order and number of the headings after "Time steps", since
      // nothing else ties a column to its heading.
      return TabbedFixed({{line.m_fIntercept, 2}, {line.m_fSlope, 2}, {line.m_fR2, 3}});
    });
  });
}

// ---- Variance ratio ----

CMCPAlgorithmPropertiesVarianceRatio::CMCPAlgorithmPropertiesVarianceRatio(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesVarianceRatio::~CMCPAlgorithmPropertiesVarianceRatio() = default;

std::string CMCPAlgorithmPropertiesVarianceRatio::GetEquationText(const CMCPDivision& division) const {
  return GetLineEquationText(GetFitFor(division).m_line);
}

void CMCPAlgorithmPropertiesVarianceRatio::GetCurvePoints(const CMCPDivision& division, std::vector<float>& x,
                                                          std::vector<float>& y) const {
  const CMCPCurveFitVR& fit = GetFitFor(division);
  // The two ends are enough to draw a straight line.
  x = {GetCurveStart(), GetReferenceMaximum()};
  y = {fit.Evaluate(x[0]), fit.Evaluate(x[1])};
}

void CMCPAlgorithmPropertiesVarianceRatio::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine(
        "Sector\tTime steps\tOnsite mean\tOnsite SD\tReference mean\tReference SD\tIntercept\tSlope\tR2");
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) {
      const CMCPCurveFitVR& fit = GetFitFor(cell);
      // Unlike in the Weibull table, a record that was not set is written as zeros, not as blanks.
      return TabbedFixed({{fit.m_fOnsiteMean, 2},
                          {fit.m_fOnsiteSD, 2},
                          {fit.m_fReferenceMean, 2},
                          {fit.m_fReferenceSD, 2},
                          {fit.m_line.m_fIntercept, 3},
                          {fit.m_line.m_fSlope, 3},
                          {fit.m_line.m_fR2, 3}});
    });
  });
}

float CMCPAlgorithmPropertiesVarianceRatio::GetRootMeanSquareError(const CMCPDivision& division) const {
  const CMCPDivisionData& data = GetDivisionData(division);
  const CMCPCurveFitVR& fit = GetFitFor(division);
  // Stopping at the shorter list keeps the loop from reading past either one.
  const std::size_t n = std::min(data.m_afReference.size(), data.m_afTarget.size());
  if (n == 0) {
    return 0.0f;
  }
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const float error = fit.Evaluate(data.m_afReference[i]) - data.m_afTarget[i];
    sum += error * error;
  }
  // The mean is taken over n, with no deduction for the two line coefficients. Residuals of +1, -2
  // and +1 give 6 / 3 = 2 and an error of about 1.414.
  return std::sqrt(sum / static_cast<float>(n));
}

// Recovers the sum of squares about the mean from the stored SD, which is taken as one with
// divisor n - 1. The SD comes from the record and n from the pairs, so both must describe the same
// data. Three pairs with SD 1 give 2; without pairs the factor would be -1, hence the check.
float CMCPAlgorithmPropertiesVarianceRatio::GetReferenceSumOfSquares(const CMCPDivision& division) const {
  const auto n = static_cast<float>(GetDivisionData(division).GetCount());
  const float sd = GetFitFor(division).m_fReferenceSD;
  return n == 0.0f ? 0.0f : (n - 1.0f) * sd * sd;
}

float CMCPAlgorithmPropertiesVarianceRatio::GetInterceptStandardError(const CMCPDivision& division) const {
  const auto n = static_cast<float>(GetDivisionData(division).GetCount());
  const CMCPCurveFitVR& fit = GetFitFor(division);
  // One pair would divide by n - 1 = 0. The negated comparison also turns away an SD that is not a
  // number, which "<= 0" would let through.
  if (n < 2.0f || !(fit.m_fReferenceSD > 0.0f)) {
    return 0.0f;
  }
  const float ratio = fit.m_fReferenceMean / fit.m_fReferenceSD;
  // The first term equals mean squared over GetReferenceSumOfSquares, written as a ratio. With n =
  // 3, mean 2, SD 1 and an RMS error of 1.414 this is 1.414 x sqrt(4 / 2 + 1 / 3), about 2.16.
  return GetRootMeanSquareError(division) * std::sqrt(ratio * ratio / (n - 1.0f) + 1.0f / n);
}

float CMCPAlgorithmPropertiesVarianceRatio::GetRelativePredictionUncertainty(const CMCPDivision& division) const {
  const float prediction = GetFitFor(division).Evaluate(GetFitFor(division).m_fReferenceMean);
  // An intercept error of 2.16 at a prediction of 5 gives 0.432. A result of 0 can also mean that
  // no ratio could be formed, so callers can't read it as a perfect fit.
  return prediction > 0.0f ? GetInterceptStandardError(division) / prediction : 0.0f;
}

// ---- Weibull fit ----

CMCPAlgorithmPropertiesWeibullFit::CMCPAlgorithmPropertiesWeibullFit(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesWeibullFit::~CMCPAlgorithmPropertiesWeibullFit() = default;

std::string CMCPAlgorithmPropertiesWeibullFit::GetEquationText(const CMCPDivision& division) const {
  return GetFitFor(division).GetEquationText();
}

void CMCPAlgorithmPropertiesWeibullFit::GetCurvePoints(const CMCPDivision& division, std::vector<float>& x,
                                                       std::vector<float>& y) const {
  const CMCPCurveFitWeibull& fit = GetFitFor(division);
  const float low = GetCurveStart();
  const float step = (GetReferenceMaximum() - low) / static_cast<float>(kWeibullCurvePoints - 1);
  x.clear();
  y.clear();
  for (std::size_t i = 0; i < kWeibullCurvePoints; ++i) {
    // Each point is computed from its index instead of adding the step repeatedly, so rounding
    // errors do not build up along the curve.
    x.push_back(step * static_cast<float>(i) + low);
    y.push_back(fit.Evaluate(x.back()));
  }
}

void CMCPAlgorithmPropertiesWeibullFit::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tOnsite k\tOnsite A\tReference k\tReference A\tScale\tExponent\tR2");
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) {
      // A distribution that did not fit and a curve not made are blank:
      // neither k 2 and A 0 nor the unmade curve read as fitted.
      const CMCPCurveFitWeibull& fit = GetFitFor(cell);
      // A blank holds as many tabs as the values it replaces, two here and three for the curve, so
      // that later columns stay under their headings.
      const auto distribution = [](const CWeibullDistribution& d) {
        return d.IsFitted() ? TabbedFixed({{d.m_fK, 2}, {d.m_fA, 2}}) : std::string("\t\t");
      };
      return distribution(fit.m_onsite) + distribution(fit.m_reference) +
             (fit.m_bMade ? TabbedFixed({{fit.m_fScale, 3}, {fit.m_fExponent, 3}, {fit.m_fR2, 3}})
                          : std::string("\t\t\t"));
    });
  });
}

// ---- Constant offset ----

CMCPAlgorithmPropertiesConstantOffset::CMCPAlgorithmPropertiesConstantOffset(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesConstantOffset::~CMCPAlgorithmPropertiesConstantOffset() = default;

// The year division varies fastest and the time of day is left out: sector 3, year division 2 of 4
// gives 3 x 4 + 2 = 14. The order must agree with the record count of GetNumberOfFits. In the
// unsigned comparison a negative index becomes huge and fails the range check.
std::optional<std::size_t> CMCPAlgorithmPropertiesConstantOffset::FindFitCell(const CMCPDivision& division) const {
  if (!division.IsCell() || static_cast<std::uint64_t>(division.m_iSector) >= GetNumberOfSectorDivisions() ||
      static_cast<std::uint64_t>(division.m_iYearDivision) >= GetNumberOfYearDivisions()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(division.m_iSector) * GetNumberOfYearDivisions() +
         static_cast<std::size_t>(division.m_iYearDivision);
}

std::string CMCPAlgorithmPropertiesConstantOffset::GetOverallEquationText() const {
  std::string text = "y = x ";
  const float offset = m_overallFit.m_fOffset;
  // The text already ends in a space, so a left-out offset leaves two before the bracket. The
  // limit is far below the two decimals shown: -0.004 still appears, as "- 0.00".
  if (std::fabs(offset) > 1e-7f) {
    text += (offset > 0.0f ? "+ " : "- ") + Fixed(std::fabs(offset), 2);
  }
  return text + " (R2 = " + Fixed(m_overallFit.m_fR2, 3) + ")";
}

void CMCPAlgorithmPropertiesConstantOffset::GetCurvePoints(const CMCPDivision& /*division*/, std::vector<float>& x,
                                                           std::vector<float>& y) const {
  // Clearing matters when a caller reuses its vectors, which would otherwise keep the points of
  // another curve.
  x.clear();
  y.clear();
}

void CMCPAlgorithmPropertiesConstantOffset::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tOffset\tR2");
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) {
      const SMCPOffsetFit& fit = GetFitFor(cell);
      return TabbedFixed({{fit.m_fOffset, 2}, {fit.m_fR2, 3}});
    });
  });
}

}  // namespace aeolyx_engine_lib
