/*
 * Puts three pages over the dialog's own copies, which LoadCopies fills before showing and
 * SaveCopies hands back.
 */
#include "plotting/dialogs/dlg_plot_hodograph_settings.h"

#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/dialogs/page_plot_hodograph_channels.h"
#include "plotting/dialogs/page_plot_polar_axes.h"
#include "plotting/settings_copies.h"

namespace plotting {

// The pages hold pointers to these members, which are declared ahead of the page pointers and so
// exist first.
CDlgMPlotHodographSettings::CDlgMPlotHodographSettings(QWidget* pParent)
    : CDlgMPlotSettings(587, 424, pParent),
      m_pAxesPage(new CPageMPlotPolarAxes(CPageMPlotPolarAxes::HODOGRAPH, &m_polar)),
      m_pChannelsPage(new CPageMPlotHodographChannels(&m_hodograph)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pChannelsPage);
  GetSheet().AddPage(m_pFontsPage);
}

// A page reads its copy when its tab first opens, so this comes before showing. An absent part
// starts from defaults.
void CDlgMPlotHodographSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_polar = copies.polar.value_or(MPlotPolarSettings());
  m_hodograph = copies.hodograph.value_or(MPlotHodographSettings());
  SetRememberedPageKey(copies.placementName);
}

// Both optionals hold a value afterwards, even where they came in empty.
void CDlgMPlotHodographSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.polar = m_polar;
  copies.hodograph = m_hodograph;
}

}  // namespace plotting
