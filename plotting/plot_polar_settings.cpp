/*
 * Creates, copies and compares the record of a polar plot's settings. Copying and comparing are
 * written out field by field because they cover different sets: a copy takes the user texts along
 * and a comparison ignores them, while both pass over the shaded sectors and their switch. A new
 * field therefore has to be added to the assignment and, if it should count as a change, to
 * IsEqual.
 */
#include "plotting/plot_polar_settings.h"

#include <QGuiApplication>
#include <QPalette>

namespace plotting {

// The palette is read once, so a later change of the system colours does not reach an existing
// record.
MPlotPolarSettings::MPlotPolarSettings()
    : m_crBackground(platform::ToColorRef(QGuiApplication::palette().color(QPalette::Button))) {}

// The default constructor runs first, which leaves the sector list empty and its switch off; the
// assignment then fills in the rest.
MPlotPolarSettings::MPlotPolarSettings(const MPlotPolarSettings& other) : MPlotPolarSettings() { *this = other; }

// The target keeps its own shaded sectors and switch.
MPlotPolarSettings& MPlotPolarSettings::operator=(const MPlotPolarSettings& other) {
  m_strTitle = other.m_strTitle;
  m_strCornerHeading = other.m_strCornerHeading;
  m_strRadialUnits = other.m_strRadialUnits;
  m_strTitleOverride = other.m_strTitleOverride;
  m_strCornerHeadingOverride = other.m_strCornerHeadingOverride;
  m_strRadialUnitsOverride = other.m_strRadialUnitsOverride;
  m_radialAxis = other.m_radialAxis;
  m_bDottedRings = other.m_bDottedRings;
  m_bDottedSpokes = other.m_bDottedSpokes;
  m_bSpareSwitch = other.m_bSpareSwitch;
  m_bTransparentBackground = other.m_bTransparentBackground;
  m_bLabelRadialAxis = other.m_bLabelRadialAxis;
  m_bLabelAngularAxis = other.m_bLabelAngularAxis;
  m_nLabelGap = other.m_nLabelGap;
  m_fRadialLabelDirection = other.m_fRadialLabelDirection;
  m_fWatermarkDirection = other.m_fWatermarkDirection;
  m_fSpareDirection = other.m_fSpareDirection;
  m_nInnerHolePercent = other.m_nInnerHolePercent;
  m_nBarWidthPercent = other.m_nBarWidthPercent;
  m_nSpareCount = other.m_nSpareCount;
  m_crCircle = other.m_crCircle;
  m_crRing = other.m_crRing;
  m_crSpoke = other.m_crSpoke;
  // Replaces the palette colour set at construction, so a copy has its source's background.
  m_crBackground = other.m_crBackground;
  m_crDisc = other.m_crDisc;
  return *this;
}

// A caller to whom the user texts matter must compare them itself, as the stacked bars' settings
// group does.
bool MPlotPolarSettings::IsEqual(const MPlotPolarSettings& other) const {
  return m_strTitle == other.m_strTitle && m_strCornerHeading == other.m_strCornerHeading &&
         m_strRadialUnits == other.m_strRadialUnits && m_radialAxis == other.m_radialAxis &&
         m_bDottedRings == other.m_bDottedRings && m_bDottedSpokes == other.m_bDottedSpokes &&
         m_bSpareSwitch == other.m_bSpareSwitch && m_bTransparentBackground == other.m_bTransparentBackground &&
         m_bLabelRadialAxis == other.m_bLabelRadialAxis && m_bLabelAngularAxis == other.m_bLabelAngularAxis &&
         m_nLabelGap == other.m_nLabelGap && AlmostEqual(m_fRadialLabelDirection, other.m_fRadialLabelDirection) &&
         AlmostEqual(m_fWatermarkDirection, other.m_fWatermarkDirection) &&
         AlmostEqual(m_fSpareDirection, other.m_fSpareDirection) && m_nInnerHolePercent == other.m_nInnerHolePercent &&
         m_nBarWidthPercent == other.m_nBarWidthPercent && m_nSpareCount == other.m_nSpareCount &&
         m_crCircle == other.m_crCircle && m_crRing == other.m_crRing && m_crSpoke == other.m_crSpoke &&
         m_crBackground == other.m_crBackground && m_crDisc == other.m_crDisc;
}

}  // namespace plotting
