#pragma once
// The base of the rectangular plots that colour cells by value (the
// surface and the day-by-hour map): the colour scale stands right of the
// plot area and goes when the plot area would be smaller than
// m_nLegendMinPlotWidth x m_nLegendMinPlotHeight with it; the plot area
// has no grid lines, and the cells have no text form.

#include <string>

#include "plotting/color_scheme_legend.h"
#include "plotting/plot_rectangular.h"

namespace plotting {

class MPlotRectangularColorMap : public MPlotRectangular, public MPlotWithColorSchemeLegend {
 public:
  explicit MPlotRectangularColorMap(QWidget* pParent = nullptr);
  ~MPlotRectangularColorMap() override;

  int GetLegendWidth() const override;
  void RecalcLayout() override;
  // False: the user is told nothing was written.
  bool ExportDataToTextFile(const std::string& path) override;
  // The dialog edits copies of the settings parts, offered the colour
  // schemes by name.
  bool ShowSettingsDialog() override;
  void GetSettingsCopies(SPlotSettingsCopies& copies) const override;
  bool HasXMajorGridlines() const override { return false; }
  bool HasXMinorGridlines() const override { return false; }
  bool HasYMajorGridlines() const override { return false; }
  bool HasYMinorGridlines() const override { return false; }

  platform::SPixelRect GetPlotAreaRect() const override { return m_rcPlot; }
  const MPlotColorScheme& GetColorScheme() const override { return GetCurrentColorScheme(); }
  bool IsColorSchemeInverted() const override { return m_settings.m_bInvertedScheme; }

  int m_nLegendMinPlotWidth = 45;
  int m_nLegendMinPlotHeight = 45;
};

}  // namespace plotting
