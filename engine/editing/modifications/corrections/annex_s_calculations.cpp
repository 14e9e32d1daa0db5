/*
 * Fits a line and then a direction-dependent sine wave to an anemometer pair, and measures how
 * much the spread shrinks once the wave is taken out. The order of calls matters: Calculate fills
 * the regression, residuals and wave, CalculateCorrectedResiduals works from those, and Improves
 * compares the statistics of both. The step lists double as the sign that a calculation is
 * present, so results stand until Reset.
 */
#include "engine/editing/modifications/corrections/annex_s_calculations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/analysis/statistics/comparisons/tower_distortion_patterns.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Below this drop of the residuals' spread a correction does not pay.
constexpr float kLeastImprovement = 0.0005f;

const float kPi = 4.0f * std::atan(1.0f);

}  // namespace

CAnnexSCalculations::~CAnnexSCalculations() = default;

float CAnnexSCalculations::Wave(float direction, float phase) {
  return std::sin((direction + phase) * kPi / 180.0f);
}

// Assigning a default object clears every field, including any added later.
void CAnnexSCalculations::Reset() { *this = CAnnexSCalculations(); }

bool CAnnexSCalculations::Calculate(const SAnnexSSeries& series) {
  const std::size_t n = series.m_afPrimary.size();
  if (IsCalculated() || series.m_afControl.size() != n || series.m_afDirection.size() != n ||
      (!series.m_abShaded.empty() && series.m_abShaded.size() != n)) {
    return false;
  }
  // Needed even though IsCalculated() is false here: a run in which no step has a direction leaves
  // the common lists filled but both step lists empty, and the appends below would add to the old
  // values.
  Reset();
  const auto shaded = [&series](std::size_t i) { return !series.m_abShaded.empty() && series.m_abShaded[i] != 0; };
  // Nearly every step is common and unshaded in a mast's record.
  for (std::vector<float>* list : {&m_afPrimary, &m_afControl, &m_afUnshadedDirections, &m_afUnshadedResiduals}) {
    list->reserve(n);
  }
  m_aiCommonSteps.reserve(n);
  m_aiUnshadedSteps.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Direction is not asked for, since a step without one still helps to place the line.
    if (!shaded(i) && series.m_afPrimary[i] != MissingValue && series.m_afControl[i] != MissingValue) {
      m_afPrimary.push_back(series.m_afPrimary[i]);
      m_afControl.push_back(series.m_afControl[i]);
      m_aiCommonSteps.push_back(static_cast<std::int64_t>(i));
    }
  }
  // Control is x and primary is y. The cast keeps just the basic part of the regression result.
  m_Regression = static_cast<const CRegressionResultsBasic&>(CRegressionResultsLLS(m_afControl, m_afPrimary));
  const auto residual = [this](float primary, float control) {
    // With slope 2 and intercept 1, a control of 4 and a primary of 14 leave 14 - 9 = 5. An
    // invalid regression makes every residual 0, which leads to amplitude 0.
    return m_Regression.m_bValid ? primary - (control * m_Regression.m_fSlope + m_Regression.m_fIntercept) : 0.0f;
  };
  // This second pass has to follow the regression. Shaded steps are measured against a line they
  // had no part in.
  for (std::size_t i = 0; i < n; ++i) {
    const float primary = series.m_afPrimary[i];
    const float control = series.m_afControl[i];
    const float direction = series.m_afDirection[i];
    if (primary == MissingValue || control == MissingValue || direction == MissingValue) {
      continue;
    }
    const bool isShaded = shaded(i);
    (isShaded ? m_afShadedDirections : m_afUnshadedDirections).push_back(direction);
    (isShaded ? m_afShadedResiduals : m_afUnshadedResiduals).push_back(residual(primary, control));
    (isShaded ? m_aiShadedSteps : m_aiUnshadedSteps).push_back(static_cast<std::int64_t>(i));
  }
  CVizadivaSinWaveVersusDirection groups;
  groups.BinByDirection(m_afUnshadedDirections, m_afUnshadedResiduals);
  m_afGroupDirections = std::move(groups.m_afBinDirections);
  m_afGroupResiduals = std::move(groups.m_afBinMeans);
  FitSineWave(m_afGroupDirections, m_afGroupResiduals, m_fAmplitude, m_fPhase);
  m_ResidualStats.Calculate(m_afUnshadedResiduals, false);
  return true;
}

void CAnnexSCalculations::FitSineWave(const std::vector<float>& groupDirections,
                                      const std::vector<float>& groupValues, float& amplitude, float& phase) {
  amplitude = 0.0f;
  phase = 0.0f;
  const std::size_t groups = std::min(groupDirections.size(), groupValues.size());
  if (groups == 0) {
    return;
  }
  // The wave's shape depends on the phase alone: one sine per group and
  // phase, reused for every amplitude.
  std::vector<float> waves(groups);
  float best = 0.0f;
  bool first = true;
  for (std::int32_t p = 0; p <= kPhaseSteps; ++p) {
    const float candidatePhase = static_cast<float>(p);
    for (std::size_t g = 0; g < groups; ++g) {
      waves[g] = Wave(groupDirections[g], candidatePhase);
    }
    // The search tries 361 * 201 = 72561 pairs of phase and amplitude.
    for (std::int32_t j = 0; j <= kAmplitudeSteps; ++j) {
      const float candidateAmplitude = kAmplitudeStep * static_cast<float>(j);
      float error = 0.0f;
      for (std::size_t g = 0; g < groups; ++g) {
        const float miss = waves[g] * candidateAmplitude - groupValues[g];
        error += miss * miss;
      }
      // No error can be below the initial 0, hence the flag for the first candidate. The strict
      // comparison keeps the earliest of equal errors: at amplitude 0 all phases tie, so phase 0
      // stays.
      if (first || error < best) {
        first = false;
        best = error;
        amplitude = candidateAmplitude;
        phase = candidatePhase;
      }
    }
  }
}

bool CAnnexSCalculations::CalculateCorrectedResiduals() {
  if (!IsCalculated()) {
    return false;
  }
  // Taking half the wave from the primary lowers the residual by half, and adding half to the
  // control lowers it by slope times half. With amplitude 0.4 and slope 0.9 the share is 0.4 * 1.9
  // / 2 = 0.38.
  const float share = m_fAmplitude * (m_Regression.m_fSlope + 1.0f) / 2.0f;
  const auto correct = [this, share](const std::vector<float>& directions, const std::vector<float>& residuals,
                                     std::vector<float>& corrected) {
    // Starts from the uncorrected residuals each time, so a repeated call gives the same result.
    corrected.resize(residuals.size());
    for (std::size_t i = 0; i < residuals.size(); ++i) {
      corrected[i] = residuals[i] - Wave(directions[i], m_fPhase) * share;
    }
  };
  correct(m_afUnshadedDirections, m_afUnshadedResiduals, m_afCorrectedUnshadedResiduals);
  correct(m_afShadedDirections, m_afShadedResiduals, m_afCorrectedShadedResiduals);
  m_CorrectedResidualStats.Calculate(m_afCorrectedUnshadedResiduals, false);
  return true;
}

bool CAnnexSCalculations::Improves() const {
  // Meaningful only after CalculateCorrectedResiduals, which fills the second statistics.
  return IsCalculated() && m_ResidualStats.m_fSD - m_CorrectedResidualStats.m_fSD > kLeastImprovement;
}

}  // namespace aeolyx_engine_lib
