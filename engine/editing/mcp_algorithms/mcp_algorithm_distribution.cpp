#include "engine/editing/mcp_algorithms/mcp_algorithm_distribution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/parallel_run.h"

namespace aeolyx_engine_lib {
namespace {

// Below this many values a Weibull fit takes a few milliseconds at most.
constexpr std::size_t kSideBySideFitValues = 100000;

}  // namespace

// ---- Variance ratio ----

CMCPAlgorithmVarianceRatio::CMCPAlgorithmVarianceRatio()
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::VARIANCE_RATIO)) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesVarianceRatio>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmVarianceRatio::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmVarianceRatio(*this));
}

CMCPCurveFitVR CMCPAlgorithmVarianceRatio::FitDivisionCurve(const CMCPDivisionData& data) const {
  CMCPCurveFitVR fit;
  fit.m_fOnsiteMean = utilities::GetMean(data.m_afTarget);
  fit.m_fReferenceMean = utilities::GetMean(data.m_afReference);
  fit.m_fOnsiteSD = std::sqrt(utilities::GetVariance(data.m_afTarget));
  fit.m_fReferenceSD = std::sqrt(utilities::GetVariance(data.m_afReference));
  if (fit.m_fReferenceSD > 0.0f) {
    fit.m_line.m_fSlope = fit.m_fOnsiteSD / fit.m_fReferenceSD;
    fit.m_line.m_fIntercept = fit.m_fOnsiteMean - fit.m_line.m_fSlope * fit.m_fReferenceMean;
  } else if (fit.m_fReferenceMean > 0.0f) {
    fit.m_line.m_fSlope = fit.m_fOnsiteMean / fit.m_fReferenceMean;
  }
  fit.m_line.m_fR2 = utilities::GetLinearFitCoefficientOfDetermination(
      fit.m_line.m_fIntercept, fit.m_line.m_fSlope, data.m_afReference, data.m_afTarget, fit.m_fOnsiteMean);
  return fit;
}

void CMCPAlgorithmVarianceRatio::FitDivision(CMCPAlgorithmProperties& properties,
                                             const CMCPDivision& division) const {
  if (auto* ratio = dynamic_cast<CMCPAlgorithmPropertiesVarianceRatio*>(&properties)) {
    ratio->SetFit(division, FitDivisionCurve(properties.GetDivisionData(division)));
  }
}

float CMCPAlgorithmVarianceRatio::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                    float /*direction*/, const CMCPDivision& division) const {
  const auto& ratio = static_cast<const CMCPAlgorithmPropertiesVarianceRatio&>(properties);
  return ratio.GetFitFor(division).Evaluate(reference);
}

// ---- Bulk speed ratio ----

CMCPAlgorithmBulkSpeedRatio::CMCPAlgorithmBulkSpeedRatio()
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::BULK_SPEED_RATIO)) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesBulkRatio>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmBulkSpeedRatio::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmBulkSpeedRatio(*this));
}

void CMCPAlgorithmBulkSpeedRatio::FitDivision(CMCPAlgorithmProperties& properties,
                                              const CMCPDivision& division) const {
  if (auto* ratio = dynamic_cast<CMCPAlgorithmPropertiesBulkRatio*>(&properties)) {
    ratio->SetFit(division, CMCPCurveFitBR::Fit(properties.GetDivisionData(division)));
  }
}

float CMCPAlgorithmBulkSpeedRatio::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                    float /*direction*/, const CMCPDivision& division) const {
  const auto& ratio = static_cast<const CMCPAlgorithmPropertiesBulkRatio&>(properties);
  return ratio.GetFitFor(division).Evaluate(reference);
}

// ---- Weibull fit ----

CMCPAlgorithmWeibullFit::CMCPAlgorithmWeibullFit()
    : CMCPAlgorithmSimpleCurveFit(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::WEIBULL_FIT)),
      m_iWeibullFitMethod(GetUserPreferences().GetDefaultWeibullFitAlgorithm()) {
  m_pProperties = std::make_unique<CMCPAlgorithmPropertiesWeibullFit>(*m_pSettings);
}

std::unique_ptr<CMCPAlgorithm> CMCPAlgorithmWeibullFit::Clone() const {
  return std::unique_ptr<CMCPAlgorithm>(new CMCPAlgorithmWeibullFit(*this));
}

CMCPCurveFitWeibull CMCPAlgorithmWeibullFit::FitDivisionCurve(const CMCPDivisionData& data) const {
  CMCPCurveFitWeibull fit;
  // Not made: the identity, by which nothing predicts or fills (the
  // long-term figures and the gap filling across datasets each ask whether
  // it was made).
  fit.m_fScale = 1.0f;
  fit.m_fExponent = 1.0f;
  // The two fits share nothing: long ones (tens of passes over each value)
  // run side by side; for short ones starting a thread costs more.
  const bool bSideBySide = std::min(data.m_afReference.size(), data.m_afTarget.size()) >= kSideBySideFitValues;
  utilities::RunPieces(2, bSideBySide, [&](std::size_t piece) {
    if (piece == 0) {
      fit.m_reference = CWeibullDistribution::FitWithRoot(data.m_afReference, m_iWeibullFitMethod);
    } else {
      fit.m_onsite = CWeibullDistribution::FitWithRoot(data.m_afTarget, m_iWeibullFitMethod);
    }
  });
  // No relation below the least pairs, nor where a distribution did not
  // fit (no speed above 0, too few for the method, no root of a moment
  // method's residual, as of constant speeds): a target of no fit
  // would scale every step to 0, a reference of none give a curve of
  // nothing. The division is predicted by the relation of all data.
  if (!data.GetFitOutcome(GetAlgorithmType(), m_pSettings->m_nMinimumTimeStepsPerDivision).IsMade() ||
      !fit.m_reference.IsFitted() || !fit.m_onsite.IsFitted()) {
    return fit;
  }
  const float exponent = fit.m_reference.m_fK / fit.m_onsite.m_fK;
  const float scale = fit.m_onsite.m_fA / std::pow(fit.m_reference.m_fA, exponent);
  if (!std::isfinite(exponent) || !std::isfinite(scale) || !(scale > 0.0f)) {
    return fit;
  }
  fit.m_fExponent = exponent;
  fit.m_fScale = scale;
  fit.m_bMade = true;
  // Predictions by properties that hold this curve alone, without times,
  // find no cell and use their record of all data: the curve at each
  // reference value, here without making the properties.
  std::vector<float> predictions;
  predictions.reserve(data.m_afReference.size());
  for (const float reference : data.m_afReference) {
    predictions.push_back(fit.Evaluate(reference));
  }
  fit.m_fR2 = utilities::GetCoefficientOfDetermination(data.m_afTarget, predictions);
  return fit;
}

void CMCPAlgorithmWeibullFit::FitDivision(CMCPAlgorithmProperties& properties, const CMCPDivision& division) const {
  if (auto* weibull = dynamic_cast<CMCPAlgorithmPropertiesWeibullFit*>(&properties)) {
    weibull->SetFit(division, FitDivisionCurve(properties.GetDivisionData(division)));
  }
}

void CMCPAlgorithmWeibullFit::FitDivisions(CMCPAlgorithmProperties& properties) {
  auto* weibull = dynamic_cast<CMCPAlgorithmPropertiesWeibullFit*>(&properties);
  if (weibull == nullptr) {
    return;
  }
  const std::vector<CMCPDivision> keys = GetKeysToFit(properties);
  std::vector<CMCPCurveFitWeibull> fits(keys.size());
  utilities::RunPieces(keys.size(), true,
                       [&](std::size_t i) { fits[i] = FitDivisionCurve(properties.GetDivisionData(keys[i])); });
  for (std::size_t i = 0; i < keys.size(); ++i) {
    weibull->SetFit(keys[i], fits[i]);
  }
}

float CMCPAlgorithmWeibullFit::PredictInDivision(const CMCPAlgorithmProperties& properties, float reference,
                                    float /*direction*/, const CMCPDivision& division) const {
  const auto& weibull = static_cast<const CMCPAlgorithmPropertiesWeibullFit&>(properties);
  return weibull.GetFitFor(division).Evaluate(reference);
}

}  // namespace aeolyx_engine_lib
