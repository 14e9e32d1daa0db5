#pragma once
// Speed sort (SS): in each division the target and the reference speeds are
// sorted apart and paired rank by rank; a line is fitted to the sorted
// pairs above the division's transition speed (in coordinates rotated onto
// their mean point) and below it the prediction is a ratio that meets the
// line. Steps whose reference is below the settings' transition speed take
// a sector drawn at random (with a fixed seed) rather than that of their
// unreliable direction.

#include <vector>

#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

namespace aeolyx_engine_lib {

class CMCPDivisionData;
class CRegressionResultsBasic;

class CMCPAlgorithmSpeedSort final : public CMCPAlgorithmSimpleCurveFit {
 public:
  CMCPAlgorithmSpeedSort();
  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::SPEEDSORT; }
  // Both sides sorted.
  std::int32_t GetScenarioCost() const override { return 1; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  // False for an empty chain or a target or reference that does not
  // resolve; true otherwise, also without pairs. Steps at which the target
  // or the reference is missing make no pair.
  bool Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties, const CSegmentChain& chain) override;
  void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const override;
  float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                          const CMCPDivision& division) const override;
  // The upper line and the division's transition speed, min(half the
  // reference mean, 4); R2 of the target against the curve's predictions.
  // Of fewer pairs above it than the method's least, the line is y = x and
  // not made (a relation that would repeat the reference's speeds).
  CRegressionResultsBasic FitDivisionCurve(const CMCPDivisionData& data, float& transition) const;
  // The same from the division's lists already sorted (the pairs give R2).
  static CRegressionResultsBasic FitSortedCurve(const std::vector<float>& sortedTargets,
                                                const std::vector<float>& sortedReferences,
                                                const CMCPDivisionData& data, float& transition);
};

}  // namespace aeolyx_engine_lib
