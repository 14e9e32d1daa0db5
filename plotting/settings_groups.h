#pragma once
// Settings groups: every settings record that decides the look of one kind
// of plot, bundled by value. A plot hands out a group filled from its
// settings and applies one back; the settings dialog is filled from a group,
// and windows that rebuild a plot from new data carry the user's choices
// across the rebuild in one. A group holds no data and is never stored.
// Copies take every value but the general part's font presets, which each
// group keeps as constructed.

#include "plotting/boxplot_settings.h"
#include "plotting/cartesian_settings.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/dmap_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "plotting/surface_settings.h"

namespace plotting {

class CSettingsGroupMPlotCurvilinear {
 public:
  CSettingsGroupMPlotCurvilinear() = default;
  CSettingsGroupMPlotCurvilinear(const CSettingsGroupMPlotCurvilinear& other) { *this = other; }
  CSettingsGroupMPlotCurvilinear& operator=(const CSettingsGroupMPlotCurvilinear& other);
  virtual ~CSettingsGroupMPlotCurvilinear() = default;

  MPlotSettings m_Plot;
  MPlotRectangularSettings m_Rectangular;
  MPlotCartesianSettings m_Cartesian;
  MPlotCurvilinearSettings m_Curvilinear;
};

// The time-series plot's own record: whether the y axes follow the data in
// view when the view range changes.
class MPlotTimeSeriesSettings {
 public:
  MPlotTimeSeriesSettings() = default;
  MPlotTimeSeriesSettings(const MPlotTimeSeriesSettings&) = default;
  MPlotTimeSeriesSettings& operator=(const MPlotTimeSeriesSettings&) = default;
  virtual ~MPlotTimeSeriesSettings() = default;

  bool m_bAutoscale = true;  // "Autoscale Y axes when zooming or panning"
};

class CSettingsGroupTimeSeriesPlot {
 public:
  CSettingsGroupTimeSeriesPlot() = default;
  CSettingsGroupTimeSeriesPlot(const CSettingsGroupTimeSeriesPlot& other) { *this = other; }
  CSettingsGroupTimeSeriesPlot& operator=(const CSettingsGroupTimeSeriesPlot& other);
  virtual ~CSettingsGroupTimeSeriesPlot() = default;

  MPlotSettings m_Plot;
  MPlotRectangularSettings m_Rectangular;
  MPlotCartesianSettings m_Cartesian;
  MPlotCurvilinearSettings m_Curvilinear;
  MPlotTimeSeriesSettings m_TimeSeries;
};

class CSettingsGroupMPlotSurface {
 public:
  CSettingsGroupMPlotSurface() = default;
  CSettingsGroupMPlotSurface(const CSettingsGroupMPlotSurface& other) { *this = other; }
  CSettingsGroupMPlotSurface& operator=(const CSettingsGroupMPlotSurface& other);
  virtual ~CSettingsGroupMPlotSurface() = default;

  MPlotSettings m_Plot;
  MPlotRectangularSettings m_Rectangular;
  MPlotSurfaceSettings m_Surface;
};

class CSettingsGroupMPlotDMap {
 public:
  CSettingsGroupMPlotDMap() = default;
  CSettingsGroupMPlotDMap(const CSettingsGroupMPlotDMap& other) { *this = other; }
  CSettingsGroupMPlotDMap& operator=(const CSettingsGroupMPlotDMap& other);
  virtual ~CSettingsGroupMPlotDMap() = default;

  MPlotSettings m_Plot;
  MPlotRectangularSettings m_Rectangular;
  MPlotDMapSettings m_DMap;
};

class CSettingsGroupMPlotBoxplot {
 public:
  CSettingsGroupMPlotBoxplot() = default;
  CSettingsGroupMPlotBoxplot(const CSettingsGroupMPlotBoxplot& other) { *this = other; }
  CSettingsGroupMPlotBoxplot& operator=(const CSettingsGroupMPlotBoxplot& other);
  virtual ~CSettingsGroupMPlotBoxplot() = default;

  MPlotSettings m_Plot;
  MPlotRectangularSettings m_Rectangular;
  MPlotCartesianSettings m_Cartesian;
  MPlotBoxplotSettings m_Boxplot;
};

}  // namespace plotting
