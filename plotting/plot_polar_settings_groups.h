#pragma once
// The settings groups of the polar surface and the stacked-bar rose: the
// general appearance, the polar settings and the surface settings, bundled
// by value as the settings dialogs fill and return them. Copies leave the
// general part's font presets and the polar shaded sectors behind.

#include "plotting/plot_polar_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/surface_settings.h"

namespace plotting {

// What both groups hold.
class CSettingsGroupMPlotPolarClassTable {
 public:
  CSettingsGroupMPlotPolarClassTable() = default;
  CSettingsGroupMPlotPolarClassTable(const CSettingsGroupMPlotPolarClassTable& other) { *this = other; }
  CSettingsGroupMPlotPolarClassTable& operator=(const CSettingsGroupMPlotPolarClassTable& other);
  virtual ~CSettingsGroupMPlotPolarClassTable() = default;

  MPlotSettings m_Plot;
  MPlotPolarSettings m_Polar;
  MPlotSurfaceSettings m_Surface;
};

class CSettingsGroupMPlotPolarSurface : public CSettingsGroupMPlotPolarClassTable {};

class CSettingsGroupMPlotPolarStackedBars : public CSettingsGroupMPlotPolarClassTable {
 public:
  // Every part equal, the polar user texts included: an edit of the title,
  // heading or radial units alone is a change.
  bool operator==(const CSettingsGroupMPlotPolarStackedBars& other) const;
};

}  // namespace plotting
