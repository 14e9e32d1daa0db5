#pragma once
// The algorithms that fit one curve per division: every concurrent pair is
// put into its division (direction sector, division of the year and of the
// day, or the division of slow steps) and into all data; all data and
// every division get a curve of the method's kind; a prediction evaluates
// the curve of the reference's division, or that of all data when the
// division holds fewer pairs than the settings' minimum.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

// One step of a prediction batch: its reference, its direction and the
// position of its division in the table the predictor was made for.
struct SMCPPredictionStep {
  float m_fReference = 0.0f;
  float m_fDirection = 0.0f;
  std::uint32_t m_iKey = 0;
};

// Predictions of batches of steps: made once per apply for the table of
// divisions, so that the walk over the steps makes no call per step.
class IMCPStepPredictor {
 public:
  virtual ~IMCPStepPredictor();
  virtual void Predict(const SMCPPredictionStep* steps, std::size_t count, float* predictions) const = 0;
};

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

  // Fits every key of the filled properties: all data, the below-cutoff
  // key when the class has a curve of its own for it, and every cell.
  virtual void FitDivisions(CMCPAlgorithmProperties& properties);
  // The keys FitDivisions fits, in its order.
  std::vector<CMCPDivision> GetKeysToFit(const CMCPAlgorithmProperties& properties) const;
  // The predictor of Apply for the divisions (each already the
  // prediction's): PredictInDivision step by step unless a class
  // evaluates its fits from a table.
  virtual std::unique_ptr<IMCPStepPredictor> MakeStepPredictor(const CMCPAlgorithmProperties& properties,
                                                               const std::vector<CMCPDivision>& divisions) const;
  // Calls visit(i, year division, time-of-day division) for every step of
  // the fit: the chain's in order, or with a bootstrap seed as many drawn
  // with replacement.
  template <typename TVisit>
  void ForEachFitStep(const CSegmentChain& chain, const TVisit& visit);
  // The same for every step of the chain, ascending; the centre time
  // advances by the chain's step rather than being found anew.
  template <typename TVisit>
  static void ForEachStepOfChain(const CSegmentChain& chain, CMCPTimeBins& bins, const TVisit& visit);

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

 private:
  // The curves at the reference values of steps without a time or a
  // direction, as PredictValue gives them.
  void PredictWithoutTime(const CMCPAlgorithmProperties& properties, const std::vector<float>& references,
                          std::vector<float>& predictions) const;
};

template <typename TProperties, typename TFill>
std::vector<float> CMCPAlgorithmSimpleCurveFit::PredictWithOverallCurve(const std::vector<float>& references,
                                                                        const TFill& fill) const {
  TProperties temporary(*m_pSettings);
  fill(temporary);
  std::vector<float> predictions;
  PredictWithoutTime(temporary, references, predictions);
  return predictions;
}

template <typename TVisit>
void CMCPAlgorithmSimpleCurveFit::ForEachStepOfChain(const CSegmentChain& chain, CMCPTimeBins& bins,
                                                     const TVisit& visit) {
  // The centre ticks of step i are linear in i.
  const std::int64_t ticksPerStep = chain.GetTimeStep() * 10;
  for (const CSegment& segment : chain.GetSegments()) {
    if (segment.IsEmpty()) {
      continue;
    }
    STimePoint time = chain.GetRecordCentreTime(segment.m_iFirst).m_tp;
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i, time.m_iTicks += ticksPerStep) {
      const auto [year, timeOfDay] = bins(time);
      visit(i, year, timeOfDay);
    }
  }
}

template <typename TVisit>
void CMCPAlgorithmSimpleCurveFit::ForEachFitStep(const CSegmentChain& chain, const TVisit& visit) {
  CMCPTimeBins bins(m_pSettings->m_nYearDivisions, m_pSettings->m_nTimeOfDayDivisions);
  if (GetBootstrapSeed() == nullptr) {
    ForEachStepOfChain(chain, bins, visit);
    return;
  }
  for (const std::int64_t i : GetFitSteps(chain)) {
    const auto [year, timeOfDay] = bins(chain.GetRecordCentreTime(i).m_tp);
    visit(i, year, timeOfDay);
  }
}

}  // namespace aeolyx_engine_lib
