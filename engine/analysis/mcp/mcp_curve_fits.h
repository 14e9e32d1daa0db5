#pragma once
// The relations an MCP division learns: a straight line, a ratio of the
// means (bulk ratio) and a piecewise-linear curve through knots. Each
// evaluates the predicted target for a reference value; an empty fit gives
// its formula with zero parameters (0 for a line, x for a ratio).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {

class CMCPDivisionData;

// The least-squares text of a line with R2 and four intercept decimals:
// "y = 0.5000x + 3.0000 (R2 = 0.600)".
std::string GetLineEquationText(const CRegressionResultsBasic& line);

class IMCPCurveFit {
 public:
  virtual ~IMCPCurveFit() = default;
  virtual float Evaluate(float reference) const = 0;
};

class CMCPCurveFitLinear : public IMCPCurveFit {
 public:
  // slope x + intercept.
  float Evaluate(float reference) const override;
  // The least-squares form with R2: "y = 0.5000x + 3.0000 (R2 = 0.600)".
  std::string GetEquationText() const;

  CRegressionResultsBasic m_regression;
};

class CMCPCurveFitBR : public IMCPCurveFit {
 public:
  // The means of the division's lists and R2 of the target against ratio x
  // reference (-1 for lists of different lengths, 0 without spread).
  static CMCPCurveFitBR Fit(const CMCPDivisionData& data);

  // ratio x when the reference mean is above 0, else x unchanged.
  float Evaluate(float reference) const override;
  // Onsite over reference mean; 1 when the reference mean is not above 0.
  float GetRatio() const;
  // "y = 1.2000 x (R2 = 0.950)".
  std::string GetEquationText() const;

  float m_fOnsiteMean = 0.0f;     // mean of the target values
  float m_fReferenceMean = 0.0f;  // mean of the reference values
  float m_fR2 = 0.0f;
};

struct SMCPPiecewiseLinearFit {
  // Fewer than two knots: the line. Below the first knot the line from the
  // origin to it (0 when the knot is not above 0); between knots linear
  // interpolation; above the last knot its value plus the slope times the
  // distance.
  float Evaluate(float reference) const;

  float m_fR2 = 0.0f;
  float m_fIntercept = 0.0f;
  float m_fSlope = 0.0f;
  std::vector<float> m_afKnotSpeeds;  // ascending
  std::vector<float> m_afKnotValues;  // the fitted target at each knot
  std::vector<float> m_afBinEdges;    // bin i from edge i to edge i + 1
  std::vector<std::uint64_t> m_anTimeStepsPerBin;
};

// Speed sort: a line above the transition speed and a ratio through the
// origin below it that meets the line there.
class CMCPCurveFitSS : public IMCPCurveFit {
 public:
  // The upper line at and above the transition speed (and for a NaN), the
  // lower line below it.
  float Evaluate(float reference) const override;
  // The upper line's fields; the lower line becomes the ratio k x with k =
  // (t x slope + intercept) / t, 1 when t is not above 0.
  void SetUpperLine(const CRegressionResultsBasic& line);
  // The transition speed, and the lower ratio again from the upper line.
  void SetTransitionSpeed(float transition);

  CRegressionResultsBasic m_upper;
  CRegressionResultsBasic m_lower;
  float m_fTransitionSpeed = 0.0f;

 private:
  void JoinLowerLine();
};

// Variance ratio: the line that gives the prediction the target's mean and
// standard deviation.
class CMCPCurveFitVR : public IMCPCurveFit {
 public:
  float Evaluate(float reference) const override { return m_line.m_fSlope * reference + m_line.m_fIntercept; }

  float m_fOnsiteMean = 0.0f;
  float m_fOnsiteSD = 0.0f;
  float m_fReferenceMean = 0.0f;
  float m_fReferenceSD = 0.0f;
  CRegressionResultsBasic m_line;  // slope, intercept and R2; never valid, count 0
};

// Weibull fit: the power law scale x ^ exponent that carries the
// reference's distribution into the target's.
class CMCPCurveFitWeibull : public IMCPCurveFit {
 public:
  // Single precision; a negative reference predicts 0 (no real power of it).
  float Evaluate(float reference) const override;
  // "y = 0.9871 x ^ 1.0243 (R2 = 0.962)".
  std::string GetEquationText() const;

  CWeibullDistribution m_onsite;
  CWeibullDistribution m_reference;
  float m_fScale = 0.0f;
  float m_fExponent = 0.0f;
  float m_fR2 = 0.0f;
  // A relation was made: the method's least pairs, and both distributions
  // fitted. Otherwise there is none (a target that did not fit would
  // give a scale of 0, a reference that did not fit a curve of nothing),
  // and the division is predicted by the relation of all data.
  bool m_bMade = false;
};

// Constant offset: the mean difference of target and reference direction
// and the directional R2.
struct SMCPOffsetFit {
  float m_fOffset = 0.0f;  // degrees
  float m_fR2 = 0.0f;
};

}  // namespace aeolyx_engine_lib
