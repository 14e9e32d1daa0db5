/*
 * Lays the plot out with the colour scale first and, if the plot area comes out too small, once
 * more without it; m_bHidden carries that choice from RecalcLayout to GetLegendWidth, which then
 * reserves no width.
 */
#include "plotting/plot_color_map.h"

#include "plotting/plot_dialogs.h"

namespace plotting {

MPlotRectangularColorMap::MPlotRectangularColorMap(QWidget* pParent) : MPlotRectangular(pParent) {
  m_rectSettings.xAxis.majorGridlines = false;
  m_rectSettings.yAxis.majorGridlines = false;
  m_bHidden = false;
}

MPlotRectangularColorMap::~MPlotRectangularColorMap() = default;

int MPlotRectangularColorMap::GetLegendWidth() const { return m_bHidden ? 0 : GetColorSchemeLegendWidth() + m_nMargin; }

void MPlotRectangularColorMap::RecalcLayout() {
  // Cleared before the first pass, so that each layout tries the scale anew; otherwise a plot once
  // too small would stay without it after growing.
  m_bHidden = false;
  MPlotRectangular::RecalcLayout();
  if (m_rcPlot.Width() < m_nLegendMinPlotWidth || m_rcPlot.Height() < m_nLegendMinPlotHeight) {
    m_bHidden = true;
    MPlotRectangular::RecalcLayout();
  }
  LayoutColorSchemeLegend();
}

bool MPlotRectangularColorMap::ExportDataToTextFile(const std::string&) { return false; }

bool MPlotRectangularColorMap::ShowSettingsDialog() {
  if (GetPlotDialogs() == nullptr) {
    return false;
  }
  StoreRangesInAxisSettings();
  return EditSettingsInDialog();
}

void MPlotRectangularColorMap::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotRectangular::GetSettingsCopies(copies);
  GetColorSchemeNames(copies.colorSchemeNames);
}

}  // namespace plotting
