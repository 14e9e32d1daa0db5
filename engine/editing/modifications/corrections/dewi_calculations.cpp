/*
 * Works out how far a shaded anemometer departs from its control by direction and the factors that
 * undo it. Calculate filters the steps into parallel lists of ratios, directions and step indices
 * and bins them by sector. MakeCalculator takes the wedge and its edge ratios from those sectors,
 * and CalculateCorrectedRatios multiplies the stored ratios by the resulting factors, refusing to
 * run until Calculate has succeeded.
 */
#include "engine/editing/modifications/corrections/dewi_calculations.h"

#include <cmath>
#include <cstddef>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Just past 360, where a direction still counts as north.
constexpr float kNorthLimit = 360.001f;

// The angular distance of two directions, at most 180.
float Separation(float from, float to) { return std::fabs(utilities::NormalizeDirection(from - to + 180.0f) - 180.0f); }

}  // namespace

CDEWICorrectionCalculator::~CDEWICorrectionCalculator() = default;

// From 350 to 20 the difference plus 180 is 510, which normalises to 150, 30 away from 180: the
// wedge is 30 wide.
float CDEWICorrectionCalculator::GetWedgeWidth() const { return Separation(m_fShadedSectorStart, m_fShadedSectorEnd); }

bool CDEWICorrectionCalculator::IsInside(float direction) const {
  if (m_fShadedSectorStart > m_fShadedSectorEnd) {
    return (direction >= m_fShadedSectorStart && direction < kNorthLimit) ||
           (direction >= 0.0f && direction < m_fShadedSectorEnd);
  }
  return direction >= m_fShadedSectorStart && direction < m_fShadedSectorEnd;
}

float CDEWICorrectionCalculator::GetRatioInside(float direction) const {
  return Separation(m_fShadedSectorStart, direction) / GetWedgeWidth() * (m_fRatioAtEnd - m_fRatioAtStart) +
         m_fRatioAtStart;
}

float CDEWICorrectionCalculator::GetCorrectionFactor(const CVizadivaRatioBySector& unit, float direction) const {
  const std::size_t sectors = unit.m_aBins.size();
  if (!IsWideEnough() || !IsInside(direction) || sectors == 0) {
    return 1.0f;
  }
  const float width = 360.0f / static_cast<float>(sectors);
  const float x = direction >= 360.0f ? 0.0f : direction;
  // Sectors are centred on multiples of their width, hence the half width added. With 72 sectors
  // of 5 degrees, 358 becomes 360.5, wraps to 0.5 and falls in sector 0, the one around north.
  float y = width / 2.0f + x;
  if (y >= 360.0f) {
    y -= 360.0f;
  }
  const auto k = static_cast<std::size_t>(std::floor(y / width));
  // The negated comparison also catches a NaN mean, which a plain test for 0 or less would let
  // through to the division.
  if (k >= sectors || unit.m_aBins[k].m_nCount == 0 || !(unit.m_aBins[k].m_fMean > 0.0f)) {
    return 1.0f;
  }
  // The ratio the wedge should have at the sector's centre.
  return GetRatioInside(static_cast<float>(k) * width) / unit.m_aBins[k].m_fMean;
}

CDEWICalculations::~CDEWICalculations() = default;

void CDEWICalculations::Reset() { *this = CDEWICalculations(); }

bool CDEWICalculations::Calculate(const SDEWISeries& series) {
  const std::size_t n = series.m_afPrimary.size();
  if (IsCalculated() || series.m_afControl.size() != n || series.m_afDirection.size() != n) {
    return false;
  }
  // Settings read from an archive hold a detection but no ratios, so IsCalculated is false and the
  // old wedges are still here to be cleared.
  Reset();
  std::vector<float> primary;
  std::vector<float> control;
  for (std::size_t i = 0; i < n; ++i) {
    const float p = series.m_afPrimary[i];
    const float c = series.m_afControl[i];
    const float d = series.m_afDirection[i];
    if (p == MissingValue || c == MissingValue || d == MissingValue || c < series.m_fMinimumControlSpeed) {
      continue;
    }
    primary.push_back(p);
    control.push_back(c);
    m_afDirections.push_back(d);
    m_afRatios.push_back(c > 0.0f ? p / c : 1.0f);
    m_aiSteps.push_back(static_cast<std::int64_t>(i));
  }
  if (m_afRatios.empty()) {
    return false;
  }
  m_afCorrectedRatios = m_afRatios;
  m_RatioBySector.GenerateFromValues(primary, control, m_afDirections, kSectors);
  m_Detection.Detect(m_RatioBySector);
  return true;
}

CDEWICorrectionCalculator CDEWICalculations::MakeCalculator(float& start, float& end) const {
  if (start < 0.0f) {
    const CVizadivaTowerShadingPatternDetection::CShadedWedge& wedge = m_Detection.m_FallingWedge;
    if (wedge.m_fDepth >= kLeastDepth) {
      // A centre of 5 and a width of 30 give the edges 350 and 20, a wedge across north.
      start = utilities::NormalizeDirection(wedge.m_fCentre - wedge.m_fWidth / 2.0f);
      end = utilities::NormalizeDirection(wedge.m_fCentre + wedge.m_fWidth / 2.0f);
    } else {
      start = 0.0f;
      end = 0.0f;
    }
  }
  if (m_RatioBySector.m_aBins.empty()) {
    return CDEWICorrectionCalculator(start, end, 1.0f, 1.0f);
  }
  return CDEWICorrectionCalculator(start, end, m_RatioBySector.GetMedianRatioAtDirection(start),
                                   m_RatioBySector.GetMedianRatioAtDirection(end));
}

bool CDEWICalculations::CalculateCorrectedRatios(const CDEWICorrectionCalculator& calculator) {
  if (!IsCalculated()) {
    return false;
  }
  if (m_afRatios.size() != m_afDirections.size()) {
    m_afCorrectedRatios.assign(m_afRatios.size(), 1.0f);
    return true;
  }
  m_afCorrectedRatios.resize(m_afRatios.size());
  for (std::size_t i = 0; i < m_afRatios.size(); ++i) {
    // Starts from the measured ratios, so a second call with another wedge replaces the first
    // result and does not compound it.
    m_afCorrectedRatios[i] = calculator.GetCorrectionFactor(m_RatioBySector, m_afDirections[i]) * m_afRatios[i];
  }
  // A control of 1 throughout makes each corrected ratio its own primary / control value.
  m_CorrectedRatioBySector.GenerateFromValues(m_afCorrectedRatios, std::vector<float>(m_afRatios.size(), 1.0f),
                                              m_afDirections, m_RatioBySector.m_aBins.size());
  return true;
}

}  // namespace aeolyx_engine_lib
