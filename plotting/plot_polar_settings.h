#pragma once
// What the user can change about a polar plot, or a window presets: the
// default and user texts, the radial axis, which axes are labelled, the
// geometry, the colours and the shaded sectors. Every polar plot owns one;
// dialogs and settings groups copy and compare it. Copies and comparisons
// leave the shaded sectors out, which belong to the window that set them;
// comparisons also leave the user texts out.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_axis.h"

namespace plotting {

// A sector filled under the grid, clockwise from one direction to the
// other out to the radial maximum.
struct SShadedSector {
  bool bShown = false;
  float fFromDirection = 0.0f;
  float fToDirection = 0.0f;
  // Values the window keeps with the sector; the plot does not read them.
  float fLowValue = 0.0f;
  float fHighValue = 0.0f;
  platform::ColorRef crColor = 0;
};

class MPlotPolarSettings {
 public:
  MPlotPolarSettings();
  // A copy never carries shaded sectors.
  MPlotPolarSettings(const MPlotPolarSettings& other);
  // Every value but the shaded sectors and their switch.
  MPlotPolarSettings& operator=(const MPlotPolarSettings& other);
  virtual ~MPlotPolarSettings() = default;

  // The default texts, the axis, switches, gap, directions (within a
  // relative 1e-4), integers and colours; user texts and shaded sectors
  // are not compared.
  bool IsEqual(const MPlotPolarSettings& other) const;

  // The user's text when typed, else the default.
  const std::string& GetTitleText() const { return m_strTitleOverride.empty() ? m_strTitle : m_strTitleOverride; }
  const std::string& GetCornerHeadingText() const {
    return m_strCornerHeadingOverride.empty() ? m_strCornerHeading : m_strCornerHeadingOverride;
  }
  const std::string& GetRadialUnitsText() const {
    return m_strRadialUnitsOverride.empty() ? m_strRadialUnits : m_strRadialUnitsOverride;
  }

  std::string m_strTitle;
  std::string m_strCornerHeading;
  std::string m_strRadialUnits;
  std::string m_strTitleOverride;
  std::string m_strCornerHeadingOverride;
  std::string m_strRadialUnitsOverride;
  MPlotAxis m_radialAxis;
  bool m_bDottedRings = true;
  bool m_bDottedSpokes = true;
  // Kept and compared with the record; no drawing reads it.
  bool m_bSpareSwitch = true;
  // When rendering for output, the disc and the hole stay unfilled.
  bool m_bTransparentBackground = false;
  bool m_bLabelRadialAxis = true;
  // Direction labels drawn and their margins kept.
  bool m_bLabelAngularAxis = true;
  // Pixels between the outer circle and the direction labels.
  std::int32_t m_nLabelGap = 3;
  // Compass directions in degrees.
  float m_fRadialLabelDirection = 155.0f;
  float m_fWatermarkDirection = 117.0f;
  float m_fSpareDirection = 117.0f;
  // The hole's radius in percent of the outer radius (0 to 75).
  std::int32_t m_nInnerHolePercent = 20;
  // The share of a sector that one sector's bars fill.
  std::int32_t m_nBarWidthPercent = 100;
  std::int32_t m_nSpareCount = 3;
  platform::ColorRef m_crCircle = 0x000000;
  platform::ColorRef m_crRing = 0xDCDCDC;
  platform::ColorRef m_crSpoke = 0xDCDCDC;
  // The window's background and, on screen, the hole; the system's button
  // face when the record is made.
  platform::ColorRef m_crBackground = 0;
  platform::ColorRef m_crDisc = 0xFFFFFF;
  bool m_bShadeSectors = false;
  std::vector<SShadedSector> m_shadedSectors;
};

}  // namespace plotting
