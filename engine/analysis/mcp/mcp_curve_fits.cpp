/*
 * Evaluates the fitted curves that predict a target speed from a reference speed, and writes some
 * of them as equation text. The ratio fit is also computed here from a division's data, while the
 * speed-sort fit derives its lower line from the upper line and the transition speed. Degenerate
 * input, such as a zero mean or too few knots, falls back to a simpler line instead of dividing by
 * zero.
 */
#include "engine/analysis/mcp/mcp_curve_fits.h"

#include <cmath>

#include "engine/analysis/mcp/mcp_division.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {

float CMCPCurveFitLinear::Evaluate(float reference) const {
  return m_regression.m_fSlope * reference + m_regression.m_fIntercept;
}

std::string GetLineEquationText(const CRegressionResultsBasic& line) {
  // GetEquationText belongs to the derived class, so only the base part is copied in; the other
  // fields keep their defaults.
  CRegressionResultsLLS least;
  static_cast<CRegressionResultsBasic&>(least) = line;
  return least.GetEquationText(true, 4);
}

std::string CMCPCurveFitLinear::GetEquationText() const { return GetLineEquationText(m_regression); }

CMCPCurveFitBR CMCPCurveFitBR::Fit(const CMCPDivisionData& data) {
  CMCPCurveFitBR fit;
  fit.m_fOnsiteMean = utilities::GetMean(data.m_afTarget);
  fit.m_fReferenceMean = utilities::GetMean(data.m_afReference);
  // With means of 6 on site and 5 at the reference the ratio is 1.2. A zero reference mean gives
  // 1.
  const float ratio = fit.m_fReferenceMean != 0.0f ? fit.m_fOnsiteMean / fit.m_fReferenceMean : 1.0f;
  fit.m_fR2 = utilities::GetProportionalFitCoefficientOfDetermination(ratio, data.m_afReference, data.m_afTarget,
                                                                      fit.m_fOnsiteMean);
  return fit;
}

float CMCPCurveFitBR::Evaluate(float reference) const {
  return m_fReferenceMean > 0.0f ? m_fOnsiteMean / m_fReferenceMean * reference : reference;
}

float CMCPCurveFitBR::GetRatio() const { return m_fReferenceMean > 0.0f ? m_fOnsiteMean / m_fReferenceMean : 1.0f; }

std::string CMCPCurveFitBR::GetEquationText() const {
  return "y = " + utilities::FloatToString(GetRatio(), utilities::FLOAT_TEXT_FIXED_DECIMALS, 4, true) + " x" +
         " (R2 = " + utilities::FloatToString(m_fR2, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true) + ")";
}

float SMCPPiecewiseLinearFit::Evaluate(float reference) const {
  // Without at least two matching knots the fit is a plain straight line.
  if (m_afKnotSpeeds.size() < 2 || m_afKnotValues.size() != m_afKnotSpeeds.size()) {
    return m_fSlope * reference + m_fIntercept;
  }
  const float first = m_afKnotSpeeds.front();
  if (reference < first) {
    // Below the first knot the curve runs straight to the origin: with a first knot of 4 and value
    // 5, a reference of 2 gives 2.5.
    return first > 0.0f ? reference / first * m_afKnotValues.front() : 0.0f;
  }
  const float last = m_afKnotSpeeds.back();
  if (reference > last) {
    // Starting from the last knot's value keeps the curve continuous there.
    return m_afKnotValues.back() + m_fSlope * (reference - last);
  }
  return utilities::InterpolateOnCurve(m_afKnotSpeeds, m_afKnotValues, reference);
}

float CMCPCurveFitSS::Evaluate(float reference) const {
  const CRegressionResultsBasic& line = reference < m_fTransitionSpeed ? m_lower : m_upper;
  return line.m_fSlope * reference + line.m_fIntercept;
}

void CMCPCurveFitSS::SetUpperLine(const CRegressionResultsBasic& line) {
  m_upper = line;
  JoinLowerLine();
}

void CMCPCurveFitSS::SetTransitionSpeed(float transition) {
  m_fTransitionSpeed = transition;
  JoinLowerLine();
}

// Must run after either input changes, so that the lines meet at the transition.
void CMCPCurveFitSS::JoinLowerLine() {
  const float t = m_fTransitionSpeed;
  m_lower.m_fIntercept = 0.0f;
  // An upper slope of 0.9 and intercept of 0.5 with t = 4 give 4.1 / 4 = 1.025, so both lines
  // reach 4.1 at 4.
  m_lower.m_fSlope = t > 0.0f ? (t * m_upper.m_fSlope + m_upper.m_fIntercept) / t : 1.0f;
}

float CMCPCurveFitWeibull::Evaluate(float reference) const {
  // A negative base with a fractional exponent would make pow return NaN.
  return reference < 0.0f ? 0.0f : m_fScale * std::pow(reference, m_fExponent);
}

std::string CMCPCurveFitWeibull::GetEquationText() const {
  const auto fixed = [](float value, int decimals) {
    return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
  };
  return "y = " + fixed(m_fScale, 4) + " x ^ " + fixed(m_fExponent, 4) + " (R2 = " + fixed(m_fR2, 3) + ")";
}

}  // namespace aeolyx_engine_lib
