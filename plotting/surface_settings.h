#pragma once
// The look of the plots that colour a table of values cell by cell: the
// surface plot and the polar surface and stacked-bar roses built beside it.

#include <string>

#include "platform/draw_context.h"

namespace plotting {

class MPlotSurfaceSettings {
 public:
  MPlotSurfaceSettings() = default;
  MPlotSurfaceSettings(const MPlotSurfaceSettings&) = default;
  MPlotSurfaceSettings& operator=(const MPlotSurfaceSettings&) = default;
  virtual ~MPlotSurfaceSettings() = default;

  // Travels with the settings; no plot draws it.
  std::string m_strNoteText;
  std::string m_strLegendTitle;
  // Surface: lines along the inner class edges; polar surface: rings and
  // spokes; stacked bars: the outlines of the bar segments.
  bool m_bShowGrid = true;
  platform::ColorRef m_crGrid = 0;
  platform::ColorRef m_crMarkerLine = platform::MakeColorRef(180, 61, 63);
  int m_nMarkerLineWidth = 3;
};

}  // namespace plotting
