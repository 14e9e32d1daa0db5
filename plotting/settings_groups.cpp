/*
 * Assigns settings groups part by part; the groups' copy constructors run through these same
 * operators, so copying and assigning give the same result. The general part goes through
 * CopyValues, while the rectangular, Cartesian and kind-specific parts are assigned whole. The two
 * groups with a curvilinear part share a helper that copies that part field by field. A part added
 * to one of these groups must be added to its operator too, or copies keep the default.
 */
#include "plotting/settings_groups.h"

namespace plotting {
namespace {

void CopyParts(MPlotSettings& plot, MPlotRectangularSettings& rectangular, MPlotCartesianSettings& cartesian,
               MPlotCurvilinearSettings& curvilinear, const MPlotSettings& fromPlot,
               const MPlotRectangularSettings& fromRectangular, const MPlotCartesianSettings& fromCartesian,
               const MPlotCurvilinearSettings& fromCurvilinear) {
  plot.CopyValues(fromPlot);
  rectangular = fromRectangular;
  cartesian = fromCartesian;
  // Three curvilinear fields travel by name; another field of that record reaches a copy only once
  // it is listed here.
  curvilinear.m_bStackAreas = fromCurvilinear.m_bStackAreas;
  // When a group is assigned to itself both references name one object, and its channels are left
  // untouched.
  if (&curvilinear != &fromCurvilinear) {
    curvilinear.m_channels = fromCurvilinear.m_channels;
  }
  curvilinear.m_strColorLegendTitle = fromCurvilinear.m_strColorLegendTitle;
}

}  // namespace

CSettingsGroupMPlotCurvilinear& CSettingsGroupMPlotCurvilinear::operator=(const CSettingsGroupMPlotCurvilinear& other) {
  CopyParts(m_Plot, m_Rectangular, m_Cartesian, m_Curvilinear, other.m_Plot, other.m_Rectangular, other.m_Cartesian,
            other.m_Curvilinear);
  return *this;
}

CSettingsGroupTimeSeriesPlot& CSettingsGroupTimeSeriesPlot::operator=(const CSettingsGroupTimeSeriesPlot& other) {
  CopyParts(m_Plot, m_Rectangular, m_Cartesian, m_Curvilinear, other.m_Plot, other.m_Rectangular, other.m_Cartesian,
            other.m_Curvilinear);
  m_TimeSeries = other.m_TimeSeries;
  return *this;
}

CSettingsGroupMPlotSurface& CSettingsGroupMPlotSurface::operator=(const CSettingsGroupMPlotSurface& other) {
  m_Plot.CopyValues(other.m_Plot);
  m_Rectangular = other.m_Rectangular;
  m_Surface = other.m_Surface;
  return *this;
}

CSettingsGroupMPlotDMap& CSettingsGroupMPlotDMap::operator=(const CSettingsGroupMPlotDMap& other) {
  m_Plot.CopyValues(other.m_Plot);
  m_Rectangular = other.m_Rectangular;
  m_DMap = other.m_DMap;
  return *this;
}

CSettingsGroupMPlotBoxplot& CSettingsGroupMPlotBoxplot::operator=(const CSettingsGroupMPlotBoxplot& other) {
  m_Plot.CopyValues(other.m_Plot);
  m_Rectangular = other.m_Rectangular;
  m_Cartesian = other.m_Cartesian;
  m_Boxplot = other.m_Boxplot;
  return *this;
}

}  // namespace plotting
