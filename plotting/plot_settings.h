#pragma once
// The appearance record of every plot: background colour, the five font
// sizes, the legend options and the colour scheme. Plots, their settings
// dialogs and the Export Image dialog copy, edit and give it back; it
// neither draws nor stores itself.

#include <vector>

#include "platform/draw_context.h"

namespace plotting {

class MPlotSettings {
 public:
  // Character heights in pixels, in the font page's order.
  class CFontSizeSetting {
   public:
    CFontSizeSetting() = default;
    CFontSizeSetting(int graphTitle, int axisTitles, int axisNumbers, int legendTitle, int legendText)
        : m_nGraphTitle(graphTitle),
          m_nAxisTitles(axisTitles),
          m_nAxisNumbers(axisNumbers),
          m_nLegendTitle(legendTitle),
          m_nLegendText(legendText) {}
    virtual ~CFontSizeSetting() = default;
    CFontSizeSetting(const CFontSizeSetting&) = default;
    CFontSizeSetting& operator=(const CFontSizeSetting&) = default;

    // The sizes of a preset level, 3 (smallest) to -3 (largest); any other
    // level changes nothing.
    void SetPreset(int level);
    bool operator==(const CFontSizeSetting& other) const;

    int m_nGraphTitle = 15;   // "Graph title"
    int m_nAxisTitles = 13;   // "Axis titles"
    int m_nAxisNumbers = 11;  // "Axis numbers"
    int m_nLegendTitle = 14;  // "Legend title"
    int m_nLegendText = 11;   // "Legend text"
  };

  enum ELegendMode : int {
    LEGEND_ONLY_ON_EXPORT = 0,
    LEGEND_WITH_MULTIPLE_CHANNELS = 1,  // "whenever graph contains multiple channels"
    LEGEND_ALWAYS = 2,
  };

  enum ELegendPlacement : int {
    LEGEND_OUTSIDE_RIGHT = 0,
    LEGEND_OUTSIDE_BELOW = 1,
    LEGEND_INSIDE_TOP_LEFT = 2,
    LEGEND_INSIDE_TOP_RIGHT = 3,
    LEGEND_INSIDE_BOTTOM_RIGHT = 4,
    LEGEND_INSIDE_BOTTOM_LEFT = 5,
  };

  class MPlotLegendSetting {
   public:
    virtual ~MPlotLegendSetting() = default;
    MPlotLegendSetting() = default;
    MPlotLegendSetting(const MPlotLegendSetting&) = default;
    MPlotLegendSetting& operator=(const MPlotLegendSetting&) = default;

    bool m_bShown = true;                       // "Show legend"
    int m_nMode = LEGEND_ALWAYS;                // ELegendMode
    int m_nPlacement = LEGEND_OUTSIDE_RIGHT;    // ELegendPlacement
  };

  MPlotSettings();
  virtual ~MPlotSettings() = default;
  MPlotSettings(const MPlotSettings&) = default;
  MPlotSettings& operator=(const MPlotSettings&) = default;

  // Every value but the font presets, which each record keeps its own.
  void CopyValues(const MPlotSettings& other);
  // True when the background, the legend, a font size, the scheme or its
  // inversion differ; the presets are not compared.
  bool Differs(const MPlotSettings& other) const;

  platform::ColorRef m_crBackground = platform::MakeColorRef(255, 255, 255);
  CFontSizeSetting m_fontSizes;
  MPlotLegendSetting m_legend;
  int m_nColorScheme = 0;
  bool m_bInvertedScheme = false;
  // What the font page's "Small"-"Large" slider offers: levels 3 to -3.
  std::vector<CFontSizeSetting> m_fontPresets;
};

}  // namespace plotting
