#pragma once
// The calculation of one anemometer pair mounted 180 degrees apart at one
// height: the primary regressed on the control over the undisturbed time
// steps, the residuals grouped by direction and fitted with a sine wave of
// the direction, and the residuals left once the primary loses and the
// control gains half of that wave.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class COptionalDateRange;

// The three columns read at the same time steps, one value per step,
// missing values marked; `m_abShaded` is 1 where the step carries the
// tower-shading flag (empty: no step does).
struct SAnnexSSeries {
  std::vector<float> m_afPrimary;
  std::vector<float> m_afControl;
  std::vector<float> m_afDirection;
  std::vector<std::uint8_t> m_abShaded;
};

class CAnnexSCalculations {
 public:
  // The amplitudes tried are 0, 0.005, ..., 1 and the phases 0, 1, ...,
  // 360 degrees.
  static constexpr float kAmplitudeStep = 0.005f;
  static constexpr std::int32_t kAmplitudeSteps = 200;
  static constexpr std::int32_t kPhaseSteps = 360;

  CAnnexSCalculations() = default;
  CAnnexSCalculations(const CAnnexSCalculations&) = default;
  CAnnexSCalculations& operator=(const CAnnexSCalculations&) = default;
  virtual ~CAnnexSCalculations();

  // Pairs the values on the steps where each needed column holds one (never
  // by position after dropping missing values): the regression on the
  // unshaded steps with primary and control, residuals on those that also
  // have a direction and on the shaded steps with all three, then the
  // sine fit. False, changing nothing, once calculated (until Reset) or
  // when the series differ in length.
  bool Calculate(const SAnnexSSeries& series);
  // The three columns of the frame under its default filter, within the
  // period when it is set (tower_distortion_frame.cpp): the common steps of
  // primary and control, those of them with a direction, and the steps a
  // sensor carries the tower-shading flag at with all three; then the
  // display units over the default filter with shading counted. False for
  // a missing column and as above.
  bool Calculate(const CDataFrame& frame, const std::string& primaryID, const std::string& controlID,
                 const std::string& directionID, const COptionalDateRange& period);
  // The residuals less the share of the fitted wave the correction
  // removes, and their statistics; false before a calculation.
  bool CalculateCorrectedResiduals();
  void Reset();
  bool IsCalculated() const { return !m_aiUnshadedSteps.empty() || !m_aiShadedSteps.empty(); }
  // The correction lowers the spread of the unshaded residuals by more
  // than 0.0005.
  bool Improves() const;

  // The wave that fits the groups best, the first of equal errors winning;
  // amplitude and phase 0 without groups.
  static void FitSineWave(const std::vector<float>& groupDirections, const std::vector<float>& groupValues,
                          float& amplitude, float& phase);
  // sin((direction + phase) degrees) in single precision, pi as 4 atan(1).
  static float Wave(float direction, float phase);

  // Saved.
  CRegressionResultsBasic m_Regression;
  float m_fAmplitude = 0.0f;
  float m_fPhase = 0.0f;  // degrees

  // Kept in memory only.
  std::vector<float> m_afPrimary;  // on the unshaded steps with primary and control
  std::vector<float> m_afControl;
  std::vector<std::int64_t> m_aiCommonSteps;
  std::vector<float> m_afUnshadedDirections;
  std::vector<float> m_afUnshadedResiduals;
  std::vector<std::int64_t> m_aiUnshadedSteps;
  std::vector<float> m_afShadedDirections;
  std::vector<float> m_afShadedResiduals;
  std::vector<std::int64_t> m_aiShadedSteps;
  std::vector<float> m_afCorrectedUnshadedResiduals;
  std::vector<float> m_afCorrectedShadedResiduals;
  CStatsBasic m_ResidualStats;
  CStatsBasic m_CorrectedResidualStats;
  std::vector<float> m_afGroupDirections;
  std::vector<float> m_afGroupResiduals;
  // For display, from a frame: primary to control by direction sector.
  CVizadivaRatioBySector m_RatioBySector;
  CVizadivaDifferenceBySector m_DifferenceBySector;
};

}  // namespace aeolyx_engine_lib
