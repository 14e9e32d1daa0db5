/*
 * Copies and compares the bundled settings of the polar class plots. Each part is copied by its
 * own rule, and the copy constructor goes through the same assignment. The comparison lets a plot
 * tell whether edited settings differ from its own.
 */
#include "plotting/plot_polar_settings_groups.h"

namespace plotting {

namespace {

// A field added to the surface settings counts as a change only once it is listed here.
bool SameSurfaceSettings(const MPlotSurfaceSettings& a, const MPlotSurfaceSettings& b) {
  return a.m_strNoteText == b.m_strNoteText && a.m_strLegendTitle == b.m_strLegendTitle &&
         a.m_bShowGrid == b.m_bShowGrid && a.m_crGrid == b.m_crGrid && a.m_crMarkerLine == b.m_crMarkerLine &&
         a.m_nMarkerLineWidth == b.m_nMarkerLineWidth;
}

}  // namespace

CSettingsGroupMPlotPolarClassTable& CSettingsGroupMPlotPolarClassTable::operator=(
    const CSettingsGroupMPlotPolarClassTable& other) {
  m_Plot.CopyValues(other.m_Plot);
  m_Polar = other.m_Polar;
  m_Surface = other.m_Surface;
  return *this;
}

bool CSettingsGroupMPlotPolarStackedBars::operator==(const CSettingsGroupMPlotPolarStackedBars& other) const {
  // IsEqual ignores the three user texts, so they are compared one by one.
  return !m_Plot.Differs(other.m_Plot) && m_Polar.IsEqual(other.m_Polar) &&
         m_Polar.m_strTitleOverride == other.m_Polar.m_strTitleOverride &&
         m_Polar.m_strCornerHeadingOverride == other.m_Polar.m_strCornerHeadingOverride &&
         m_Polar.m_strRadialUnitsOverride == other.m_Polar.m_strRadialUnitsOverride &&
         SameSurfaceSettings(m_Surface, other.m_Surface);
}

}  // namespace plotting
