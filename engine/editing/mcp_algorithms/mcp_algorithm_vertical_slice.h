#pragma once
// Vertical slice (VS): in each division a piecewise-linear curve through
// the mean target of each slice (bin) of the reference range, the
// least-squares line standing in for a slice of fewer than five pairs and
// continuing the curve beyond the last slice.

#include <vector>

#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

namespace aeolyx_engine_lib {

class CMCPDivisionData;
struct SMCPPiecewiseLinearFit;

class CMCPAlgorithmPiecewiseLinear : public CMCPAlgorithmSimpleCurveFit {
 public:
  // The line, then the slices and their R2, into the key's curve.
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
  // The settings' number of slices over the nice range of 0 .. the largest
  // reference (edges one more than needed); each slice's centre, the mean
  // target of its pairs (lower <= r < upper) when there are at least 5,
  // else the line at the centre, and its count; R2 of the target against
  // the curve. The fit's slope and intercept are the line's.
  SMCPPiecewiseLinearFit FitDivisionCurve(const CMCPDivisionData& data) const;
  // Least squares of the target on the reference; zero when not valid.
  void FitDivisionLine(const CMCPDivisionData& data, float& slope, float& intercept, float& r2) const;

 protected:
  explicit CMCPAlgorithmPiecewiseLinear(EMCPAlgorithm algorithm);
};

class CMCPAlgorithmVerticalSlice final : public CMCPAlgorithmPiecewiseLinear {
 public:
  CMCPAlgorithmVerticalSlice() : CMCPAlgorithmPiecewiseLinear(EMCPAlgorithm::VERTICAL_SLICE) {}
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::VERTICAL_SLICE; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
};

}  // namespace aeolyx_engine_lib
