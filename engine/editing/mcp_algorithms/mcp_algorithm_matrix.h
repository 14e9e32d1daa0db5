#pragma once
// The matrix time-series method (MTS): it predicts by sampling rather than
// by a curve. Per division it keeps the joint table of (reference bin,
// target bin) of the concurrent pairs and a least-squares line; over the
// concurrent steps it records where each target fell within the target
// distribution of its reference bin (a percentile, smoothed over a few
// hours). A prediction extends that percentile series over the steps to
// predict by the Markov-chain gap filling and reads each step's target
// from the conditional distribution of its reference bin at its
// percentile, so that the predicted series keeps the scatter and the
// persistence of the concurrent data.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

class CMCPAlgorithmPropertiesMatrix;
class CMCPAlgorithmSettingsMatrix;
class CMCPDivision;
class CMCPDivisionData;
struct SMCPMatrixDivisionFit;

class CMCPAlgorithmMatrix final : public CMCPAlgorithm {
 public:
  // A reference bin of fewer pairs predicts with the division's line.
  static constexpr std::uint64_t kFewestPairsInRow = 10;

  CMCPAlgorithmMatrix();

  EMCPAlgorithm GetAlgorithmType() const override { return EMCPAlgorithm::MATRIX_TIME_SERIES; }
  // Each test step's state is drawn from the one before (a Markov chain):
  // about half of a test of every method.
  std::int32_t GetScenarioCost() const override { return 3; }
  std::unique_ptr<CMCPAlgorithm> Clone() const override;
  // The pairs of the chain (with a bootstrap seed a sample of its steps
  // drawn with replacement) into their divisions (one sector without a
  // reference direction), every division's table and line, then the
  // percentile series over the chain into the properties' frame. False
  // when the target or the reference does not resolve or the chain is
  // empty; a target without frame only leaves the series missing.
  bool Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties, const CSegmentChain& chain) override;
  // The percentiles extended over the chain by the Markov chain (seeded
  // from the settings alone, so the same settings give the same
  // predictions), and each step's value drawn from its division at its
  // percentile (a missing one reads 0), within the package's limits.
  void Apply(ApplyResult& result, const CWorkbook& workbook, const CMCPAlgorithmProperties& properties,
             const CSegmentChain& chain, CDataFrame& destination, const std::string& columnID,
             bool mark) const override;

  // The joint table of the lists (reference along the first dimension,
  // target along the second, bins of the settings' sizes, smoothed over
  // the JPD window when it is 3 or more and below both bin counts) and
  // the least-squares line of the target on the reference.
  SMCPMatrixDivisionFit FitDivision(const CMCPDivisionData& data) const;
  // The value at the percentile in the target distribution of the
  // reference's bin: the target bins of the row walked by their shares,
  // the value placed linearly inside the bin where the percentile ends.
  // The line for a reference outside the bins or a row of fewer than
  // kFewestPairsInRow pairs.
  static float DrawFromFit(const SMCPMatrixDivisionFit& fit, float reference, float percentile);
  // The same in the division of the step (that of all data when the
  // division holds fewer pairs than the settings' minimum).
  float DrawValue(const CMCPAlgorithmPropertiesMatrix& properties, float reference, float direction,
                  const SDateTime& time, float percentile) const;
  // The seed of Apply: the settings' hash, fed twice, cut to 32 bits.
  std::int32_t GetPredictionSeed() const;

 private:
  CMCPAlgorithmMatrix(const CMCPAlgorithmMatrix& other) = default;

  const CMCPAlgorithmSettingsMatrix& GetMatrixSettings() const;
  // The fit of the division of the step, as DrawValue picks it.
  const SMCPMatrixDivisionFit& GetEntry(const CMCPAlgorithmPropertiesMatrix& properties,
                                        const CMCPDivision& division) const;
  void BuildPercentileSeries(const CWorkbook& workbook, CMCPAlgorithmPropertiesMatrix& properties,
                             const CMCPAlgorithmSettings& settings, const CSegmentChain& chain) const;
};

}  // namespace aeolyx_engine_lib
