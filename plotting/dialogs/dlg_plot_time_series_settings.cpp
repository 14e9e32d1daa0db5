/*
 * Sets up the time series settings dialog: four pages edit five settings parts held here, which
 * LoadCopies takes in and SaveCopies gives back.
 */
#include "plotting/dialogs/dlg_plot_time_series_settings.h"

#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/dialogs/page_plot_channels.h"
#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/dialogs/page_plot_legend.h"
#include "plotting/settings_copies.h"

namespace plotting {

// The axes page works on three parts at once, while the fonts and legend pages share the general
// one.
CDlgMPlotTimeSeriesSettings::CDlgMPlotTimeSeriesSettings(QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(new CPageMPlotAxes(&m_rectangular, &m_cartesian, &m_timeSeries)),
      m_pChannelsPage(new CPageMPlotChannels(&m_curvilinear)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pChannelsPage);
  // The sheet owns these two pages, and no later step here needs to reach them.
  GetSheet().AddPage(new CPageMPlotFonts(&m_general));
  GetSheet().AddPage(new CPageMPlotLegend(&m_general));
}

void CDlgMPlotTimeSeriesSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_rectangular = copies.rectangular.value_or(MPlotRectangularSettings());
  m_cartesian = copies.cartesian.value_or(MPlotCartesianSettings());
  m_curvilinear = copies.curvilinear.value_or(MPlotCurvilinearSettings());
  m_timeSeries = copies.timeSeries.value_or(MPlotTimeSeriesSettings());
  // Set on the page itself, not in a settings part, so it must be known before the page is shown.
  m_pAxesPage->hasSecondaryAxis = copies.bRightAxisShown;
  SetRememberedPageKey(copies.placementName);
}

// Fills all four optional parts, including any that arrived empty and were edited from defaults.
void CDlgMPlotTimeSeriesSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.rectangular = m_rectangular;
  copies.cartesian = m_cartesian;
  copies.curvilinear = m_curvilinear;
  copies.timeSeries = m_timeSeries;
}

}  // namespace plotting
