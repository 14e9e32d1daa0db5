#pragma once
// The methods that match distributions rather than minimise errors:
// variance ratio (VR) gives the prediction the target's mean and standard
// deviation, bulk speed ratio (BSR) scales the reference by the ratio of
// the means, Weibull fit (WBL) carries the reference's Weibull
// distribution into the target's with a power law.

#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

namespace aeolyx_engine_lib {

class CMCPCurveFitBR;
class CMCPCurveFitVR;
class CMCPCurveFitWeibull;
class CMCPDivisionData;

class CMCPAlgorithmVarianceRatio final : public CMCPAlgorithmSimpleCurveFit {
 public:
  CMCPAlgorithmVarianceRatio();
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::VARIANCE_RATIO; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
  // Slope SD(target) / SD(reference) and the offset that keeps the means;
  // without reference spread the ratio of the means (0 when the reference
  // mean is not above 0); R2 of the target against the line.
  CMCPCurveFitVR FitDivisionCurve(const CMCPDivisionData& data) const;
};

class CMCPAlgorithmBulkSpeedRatio final : public CMCPAlgorithmSimpleCurveFit {
 public:
  CMCPAlgorithmBulkSpeedRatio();
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::BULK_SPEED_RATIO; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
};

class CMCPAlgorithmWeibullFit final : public CMCPAlgorithmSimpleCurveFit {
 public:
  // The fit method from the user's default Weibull fit.
  CMCPAlgorithmWeibullFit();
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::WEIBULL_FIT; }
  // A distribution fitted per division.
  std::int32_t GetScenarioCost() const override { return 2; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
  // Both distributions by the method; of the method's least pairs, both
  // fitted, exponent k_r / k_t and scale A_t / A_r ^ exponent, made, with
  // R2 of the target against the curve. Otherwise no relation: not made,
  // R2 0, scale and exponent 1.
  CMCPCurveFitWeibull FitDivisionCurve(const CMCPDivisionData& data) const;

  std::int32_t m_iWeibullFitMethod = 1;

 protected:
  // Every division's distributions at once (each fit takes tens of passes
  // over its values and shares nothing with the others), then stored in
  // order.
  void FitDivisions(CMCPAlgorithmProperties& properties) override;  // 1 ML, 2 least squares, 3 ZIdP, 4 the layout tool's; else no fit
};

}  // namespace aeolyx_engine_lib
