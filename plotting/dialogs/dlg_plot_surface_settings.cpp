/*
 * Edits a surface plot through an axes page and a fonts page, both working on copies held by the
 * dialog.
 */
#include "plotting/dialogs/dlg_plot_surface_settings.h"

#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/dialogs/page_plot_surface_axes.h"
#include "plotting/settings_copies.h"

namespace plotting {

// Both pages point to m_general, so their edits meet in one record.
CDlgMPlotSurfaceSettings::CDlgMPlotSurfaceSettings(QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(new CPageMPlotSurfaceAxes(&m_general, &m_rectangular, &m_surface)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pFontsPage);
}

void CDlgMPlotSurfaceSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_rectangular = copies.rectangular.value_or(MPlotRectangularSettings());
  m_surface = copies.surface.value_or(MPlotSurfaceSettings());
  // The scheme names go straight to the page, before it is first shown, and are input only:
  // SaveCopies does not return them.
  m_pAxesPage->colorSchemeNames = copies.colorSchemeNames;
}

void CDlgMPlotSurfaceSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.rectangular = m_rectangular;
  copies.surface = m_surface;
}

}  // namespace plotting
