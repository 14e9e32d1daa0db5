#pragma once
// The control-comparison correction of a shaded anemometer: its speed
// ratio to an unshaded control by direction sector, and inside a wedge of
// directions the factor that brings each speed to the ratio interpolated
// between the ratios at the wedge's two edges.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/tower_distortion_patterns.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class COptionalDateRange;

// The factor for one run of the correction.
class CDEWICorrectionCalculator {
 public:
  CDEWICorrectionCalculator() = default;
  CDEWICorrectionCalculator(float start, float end, float ratioAtStart, float ratioAtEnd)
      : m_fShadedSectorStart(start), m_fShadedSectorEnd(end), m_fRatioAtStart(ratioAtStart), m_fRatioAtEnd(ratioAtEnd) {}
  virtual ~CDEWICorrectionCalculator();

  // Wedges this narrow or narrower correct nothing.
  static constexpr float kNarrowestWedge = 0.1f;

  // The wedge's angular width, across north too.
  float GetWedgeWidth() const;
  // The wedge is wider than kNarrowestWedge.
  bool IsWideEnough() const { return GetWedgeWidth() > kNarrowestWedge; }
  // From the start up to (not including) the end, across north when the
  // start lies above the end; 360 to 360.001 counts as north.
  bool IsInside(float direction) const;
  // The interpolated ratio over the mean ratio of the direction's sector
  // inside the wedge; 1 outside it, for a wedge of 0.1 degrees or less,
  // and in a sector without data or with a mean ratio of 0 or less.
  float GetCorrectionFactor(const CVizadivaRatioBySector& unit, float direction) const;
  // The ratio interpolated between the edges at the direction's distance
  // from the start.
  float GetRatioInside(float direction) const;

  float m_fShadedSectorStart = 0.0f;  // degrees
  float m_fShadedSectorEnd = 0.0f;
  float m_fRatioAtStart = 1.0f;
  float m_fRatioAtEnd = 1.0f;
};

// The three columns read at the same time steps, one value per step,
// missing values marked; steps whose control is below the minimum speed
// (in the columns' unit) are left out.
struct SDEWISeries {
  std::vector<float> m_afPrimary;
  std::vector<float> m_afControl;
  std::vector<float> m_afDirection;
  float m_fMinimumControlSpeed = 0.0f;
};

class CDEWICalculations {
 public:
  // The direction sectors of the ratios.
  static constexpr std::uint64_t kSectors = 72;
  // Detected wedges shallower than this correct nothing.
  static constexpr float kLeastDepth = 0.01f;

  CDEWICalculations() = default;
  CDEWICalculations(const CDEWICalculations&) = default;
  CDEWICalculations& operator=(const CDEWICalculations&) = default;
  virtual ~CDEWICalculations();

  void Reset();
  bool IsCalculated() const { return !m_afRatios.empty(); }
  // The ratios primary / control (1.0 where the control is 0 or less) on
  // the steps where all three columns hold a value (never paired by
  // position after dropping missing values), by sector, and the wedges
  // detected in them. False, changing nothing, once calculated (until
  // Reset) or for series of different lengths; false after a reset when
  // no step qualifies.
  bool Calculate(const SDEWISeries& series);
  // The three columns of the frame under its default filter, within the
  // period when it is set and with the tower-shading flag counted, on the
  // steps whose control reaches the minimum speed (m/s, brought into the
  // unit of the frame's speeds) (tower_distortion_frame.cpp). False for a
  // missing column and as above.
  bool Calculate(const CDataFrame& frame, const std::string& primaryID, const std::string& controlID,
                 const std::string& directionID, float minimumControlSpeed, const COptionalDateRange& period);
  // The calculator of the wedge from start to end, or for a negative start
  // of the detected falling wedge when it is at least 0.01 deep (else 0 to
  // 0, which corrects nothing); start and end become the wedge's edges.
  CDEWICorrectionCalculator MakeCalculator(float& start, float& end) const;
  // Each ratio times its factor, and the corrected ratios by sector; false
  // before a calculation.
  bool CalculateCorrectedRatios(const CDEWICorrectionCalculator& calculator);

  CVizadivaTowerShadingPatternDetection m_Detection;
  // Kept in memory only.
  std::vector<float> m_afDirections;
  std::vector<float> m_afRatios;
  std::vector<std::int64_t> m_aiSteps;
  std::vector<float> m_afCorrectedRatios;
  CVizadivaRatioBySector m_RatioBySector;
  CVizadivaRatioBySector m_CorrectedRatioBySector;
};

}  // namespace aeolyx_engine_lib
