#pragma once
// The straight-line methods: a line target = slope x reference + offset per
// division by least squares (LLS) or by total least squares (TLS), both able
// to pass through the origin and always through it for the pairs below the
// cutoff; and the direction method, constant offset (CO): the mean angular
// difference of target and reference per sector, interpolated between the
// sector centres.

#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

namespace aeolyx_engine_lib {

class CMCPDivisionData;
class CRegressionResultsBasic;

class CMCPAlgorithmLinear : public CMCPAlgorithmSimpleCurveFit {
 public:
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  // slope x reference + offset of the division's line; below the cutoff the
  // line through the origin whatever the counts.
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
  // The method's line of the lists, through the origin when forced or for
  // a key below the cutoff.
  virtual CRegressionResultsBasic FitDivisionCurve(const CMCPDivisionData& data, const CMCPDivision& division) const = 0;

 protected:
  // The line through the origin of all data, for the slow steps.
  bool HasBelowCutoffCurve() const override { return true; }
  // Each division's slope and offset from a table.
  std::unique_ptr<IMCPStepPredictor> MakeStepPredictor(const CMCPAlgorithmProperties& properties,
                                                       const std::vector<CMCPDivision>& divisions) const override;
  explicit CMCPAlgorithmLinear(EMCPAlgorithm algorithm);
  bool IsThroughOrigin(const CMCPDivision& division) const;
};

class CMCPAlgorithmLinearLeastSquares final : public CMCPAlgorithmLinear {
 public:
  CMCPAlgorithmLinearLeastSquares() : CMCPAlgorithmLinear(EMCPAlgorithm::LINEAR_LEAST_SQUARES) {}
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::LINEAR_LEAST_SQUARES; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  // From the sums of the pairs taken in one pass (about the first pair,
  // so that large offsets cost no precision); R2 from the residuals of
  // the rounded line.
  CRegressionResultsBasic FitDivisionCurve(const CMCPDivisionData& data, const CMCPDivision& division) const override;

 protected:
  void FitDivisions(CMCPAlgorithmProperties& properties) override;
};

class CMCPAlgorithmLinearOrthogonal final : public CMCPAlgorithmLinear {
 public:
  CMCPAlgorithmLinearOrthogonal() : CMCPAlgorithmLinear(EMCPAlgorithm::TOTAL_LEAST_SQUARES) {}
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::TOTAL_LEAST_SQUARES; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  // Through the origin: slope sqrt(h^2 + 1) - h with h = sum(x^2 - y^2) /
  // (2 sum xy); invalid with slope 0 when sum xy is 0.
  CRegressionResultsBasic FitDivisionCurve(const CMCPDivisionData& data, const CMCPDivision& division) const override;
};

class CMCPAlgorithmConstantOffset final : public CMCPAlgorithmSimpleCurveFit {
 public:
  CMCPAlgorithmConstantOffset();
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::CONSTANT_OFFSET; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  // With the minimum speed on and a reference direction column, only the
  // steps at which its speed column (the associated one, else the frame's
  // mean speed nearest in height) reaches the minimum; then the generic
  // fit. False without fitting when the switch is on and the reference
  // does not resolve or has no frame.
  bool Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties, const CSegmentChain& chain) override;
  // The mean of wrap(target - reference + 180) - 180 and the directional
  // R2 of the reference against the target.
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  // The reference plus the offset interpolated at the direction between
  // the sector centres (a sector of too few pairs takes the overall
  // offset), wrapped into [0, 360).
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
};

}  // namespace aeolyx_engine_lib
