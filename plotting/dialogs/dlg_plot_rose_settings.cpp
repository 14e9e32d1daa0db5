/*
 * Assembles the four pages of a rose's settings dialog over its own copies, filled by LoadCopies
 * and returned by SaveCopies.
 */
#include "plotting/dialogs/dlg_plot_rose_settings.h"

#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/dialogs/page_plot_legend.h"
#include "plotting/dialogs/page_plot_polar_axes.h"
#include "plotting/dialogs/page_plot_rose_channels.h"
#include "plotting/settings_copies.h"

namespace plotting {

// The fonts and legend pages share m_general, so edits on either land in one record and go back
// together.
CDlgMPlotRoseSettings::CDlgMPlotRoseSettings(QWidget* pParent)
    : CDlgMPlotSettings(587, 424, pParent),
      m_pAxesPage(new CPageMPlotPolarAxes(CPageMPlotPolarAxes::ROSE, &m_polar)),
      m_pChannelsPage(new CPageMPlotRoseChannels(&m_rose)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)),
      m_pLegendPage(new CPageMPlotLegend(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pChannelsPage);
  GetSheet().AddPage(m_pFontsPage);
  GetSheet().AddPage(m_pLegendPage);
}

// Replaces the copies without touching controls, so it belongs before the first page is shown.
void CDlgMPlotRoseSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_polar = copies.polar.value_or(MPlotPolarSettings());
  m_rose = copies.rose.value_or(MPlotRoseSettings());
  SetRememberedPageKey(copies.placementName);
}

// Polar and rose parts are set even if the caller passed them empty.
void CDlgMPlotRoseSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.polar = m_polar;
  copies.rose = m_rose;
}

}  // namespace plotting
