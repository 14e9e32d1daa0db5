#pragma once
// The record of one image export: size, which parts to label and show,
// the appearance to use and the line-width factor. The Export Image dialog
// fills it; a plot renders with it (MPlot::RenderWithSettings).

#include "plotting/plot_settings.h"

namespace plotting {

class MPlotExportSettings {
 public:
  MPlotExportSettings() = default;
  // A copy leaves the font presets of its settings empty.
  MPlotExportSettings(const MPlotExportSettings& other) { *this = other; }
  MPlotExportSettings& operator=(const MPlotExportSettings& other) {
    m_nImageWidth = other.m_nImageWidth;
    m_nImageHeight = other.m_nImageHeight;
    m_bLabelXAxis = other.m_bLabelXAxis;
    m_bLabelYAxis = other.m_bLabelYAxis;
    m_bLabelRadialAxis = other.m_bLabelRadialAxis;
    m_bLabelAngularAxis = other.m_bLabelAngularAxis;
    m_bShowPlotTitle = other.m_bShowPlotTitle;
    m_bShowPlotLegend = other.m_bShowPlotLegend;
    m_bTransparentBackground = other.m_bTransparentBackground;
    m_settings = other.m_settings;
    m_settings.m_fontPresets.clear();
    m_fLineWidthFactor = other.m_fLineWidthFactor;
    return *this;
  }
  virtual ~MPlotExportSettings() = default;

  int m_nImageWidth = 0;           // "ImageWidth"
  int m_nImageHeight = 0;          // "ImageHeight"
  bool m_bLabelXAxis = false;      // "LabelXAxis"
  bool m_bLabelYAxis = false;      // "LabelYAxis"
  bool m_bLabelRadialAxis = false;   // "LabelRadialAxis"
  bool m_bLabelAngularAxis = false;  // "LabelAngularAxis"
  bool m_bShowPlotTitle = false;   // "ShowPlotTitle"
  bool m_bShowPlotLegend = false;  // "ShowPlotLegend"
  // Honoured by the plot kinds' own rendering.
  bool m_bTransparentBackground = false;  // "TransparentBackground"
  MPlotSettings m_settings;
  // Multiplies line widths: 0.333, 0.5, 1, 2 or 3 ("LineWidth").
  float m_fLineWidthFactor = 1.0f;
};

}  // namespace plotting
