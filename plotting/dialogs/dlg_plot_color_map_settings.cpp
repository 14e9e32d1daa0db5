/*
 * Two dialogs that edit copies of a plot's settings, each with an axes page and a fonts page.
 * LoadCopies fills the members the pages point to and passes the colour scheme names to the axes
 * page, and SaveCopies hands the edited parts back.
 */
#include "plotting/dialogs/dlg_plot_color_map_settings.h"

#include "plotting/dialogs/page_plot_dmap_axes.h"
#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/settings_copies.h"

namespace plotting {

CDlgMPlotDMapSettings::CDlgMPlotDMapSettings(QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(new CPageMPlotDMapAxes(&m_general, &m_rectangular, &m_dmap)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pFontsPage);
}

void CDlgMPlotDMapSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  // The general part is always there, while the others are optional and fall back to their
  // defaults.
  m_general.CopyValues(copies.general);
  m_rectangular = copies.rectangular.value_or(MPlotRectangularSettings());
  m_dmap = copies.dmap.value_or(MPlotDMapSettings());
  m_pAxesPage->colorSchemeNames = copies.colorSchemeNames;
}

void CDlgMPlotDMapSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.rectangular = m_rectangular;
  copies.dmap = m_dmap;
}

// The kind goes to the axes page and also selects the key under which the last page is remembered,
// so stacked bars and surfaces do not share it.
CDlgMPlotPolarClassTableSettings::CDlgMPlotPolarClassTableSettings(EKind eKind, QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(new CPageMPlotPolarSurfaceAxes(eKind, &m_general, &m_polar, &m_surface)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pFontsPage);
  SetRememberedPageKey(eKind == CPageMPlotPolarSurfaceAxes::STACKED_BARS ? "DlgMPlotPolarStackedBarsSettings"
                                                                         : "DlgMPlotPolarSurfaceSettings");
}

void CDlgMPlotPolarClassTableSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_polar = copies.polar.value_or(MPlotPolarSettings());
  m_surface = copies.surface.value_or(MPlotSurfaceSettings());
  m_pAxesPage->colorSchemeNames = copies.colorSchemeNames;
}

// The optional parts come back filled even if LoadCopies found them empty.
void CDlgMPlotPolarClassTableSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.polar = m_polar;
  copies.surface = m_surface;
}

}  // namespace plotting
