#pragma once
// The algorithms that fit one curve per division: every concurrent pair is
// put into its division (direction sector, division of the year and of the
// day, or the division of slow steps) and into all data; all data and
// every division get a curve of the method's kind; a prediction evaluates
// the curve of the reference's division, or that of all data when the
// division holds fewer pairs than the settings' minimum.

#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/date_time.h"

namespace aeolyx_engine_lib {


class CMCPAlgorithmSimpleCurveFit : public CMCPAlgorithm {
 public:
  void Apply(ApplyResult& result, const CWorkbook& workbook, const CMCPAlgorithmProperties& properties,
             const CSegmentChain& chain, CDataFrame& destination, const std::string& columnID,
             bool mark) const override;
  // The properties sized from the settings, every pair of the chain (or of
  // the bootstrap sample of its steps) into its division, the reference
  // range from the package, then all data (without and with the
  // below-cutoff mark) and every division fitted. False when the target or
  // the reference does not resolve or no pair is found. Steps at which the
  // target or the reference is missing make no pair.
  bool Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties, const CSegmentChain& chain) override;

  // Fits the key's lists and stores the curve in the properties.
  virtual void FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const = 0;
  // One prediction per reference value; the lists are of equal length.
  void PredictValues(const CMCPAlgorithmProperties& properties, const std::vector<float>& references,
                     const std::vector<float>& directions, const std::vector<SDateTime>& times,
                     std::vector<float>& predictions) const;
  // The curve of the prediction's division at the reference.
  virtual float PredictValue(const CMCPAlgorithmProperties& properties, float reference, float direction,
                             const SDateTime& time) const;
  // The curve of the division (already the prediction's) at the reference.
  virtual float PredictInDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                                  const CMCPDivision& division) const = 0;

 protected:
  using CMCPAlgorithm::CMCPAlgorithm;

  // The division a prediction uses: that of the reference (taken as
  // target too), with the sector and the division of the year at -1 (all
  // data) when it holds fewer pairs than the minimum.
  CMCPDivision GetPredictionDivision(const CMCPAlgorithmProperties& properties, float reference, float direction,
                                     const SDateTime& time) const;
  void UseAllDataWhenThin(const CMCPAlgorithmProperties& properties, CMCPDivision& division) const;
  // Whether the key of all data marked below the cutoff has a curve of its
  // own; the other classes would only fit all data a second time.
  virtual bool HasBelowCutoffCurve() const { return false; }
  // The curves of the reference values alone through the overall curve of
  // properties made from the settings and filled by `fill`: the class fits
  // score their curve with it.
  template <typename TProperties, typename TFill>
  std::vector<float> PredictWithOverallCurve(const std::vector<float>& references, const TFill& fill) const;
  // The steps of the chain in fit order: in order, or with a bootstrap seed
  // as many drawn with replacement.
  std::vector<std::int64_t> GetFitSteps(const CSegmentChain& chain);
};

template <typename TProperties, typename TFill>
std::vector<float> CMCPAlgorithmSimpleCurveFit::PredictWithOverallCurve(const std::vector<float>& references,
                                                                        const TFill& fill) const {
  TProperties temporary(*m_pSettings);
  fill(temporary);
  std::vector<float> predictions;
  PredictValues(temporary, references, std::vector<float>(references.size(), 0.0f),
                std::vector<SDateTime>(references.size()), predictions);
  return predictions;
}

}  // namespace aeolyx_engine_lib
