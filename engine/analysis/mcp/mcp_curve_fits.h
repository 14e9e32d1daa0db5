#pragma once
// The relations an MCP division learns: a straight line, a ratio of the
// means (bulk ratio) and a piecewise-linear curve through knots. Each
// evaluates the predicted target for a reference value; an empty fit gives
// its formula with zero parameters (0 for a line, x for a ratio).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/regression_results.h"

namespace aeolyx_engine_lib {

class CMCPDivisionData;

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

}  // namespace aeolyx_engine_lib
