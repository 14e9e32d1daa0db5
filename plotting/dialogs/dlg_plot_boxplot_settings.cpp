/*
 * Edits a box plot's settings on copies held by the dialog. LoadCopies fills the members, the
 * pages work on them through the addresses they were given, and SaveCopies hands the result back.
 */
#include "plotting/dialogs/dlg_plot_boxplot_settings.h"

#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/dialogs/page_plot_boxplot_channels.h"
#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/settings_copies.h"

namespace plotting {

// The settings members are declared before the page pointers, so they exist when their addresses
// are taken.
CDlgMPlotBoxplotSettings::CDlgMPlotBoxplotSettings(QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(new CPageMPlotAxes(&m_rectangular, &m_cartesian, CPageMPlotAxes::BOX_PLOT)),
      m_pChannelsPage(new CPageMPlotBoxplotChannels(&m_boxplot)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pChannelsPage);
  GetSheet().AddPage(m_pFontsPage);
}

void CDlgMPlotBoxplotSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  // A part the plot lacks starts from its defaults, and SaveCopies then returns it as present.
  m_rectangular = copies.rectangular.value_or(MPlotRectangularSettings());
  m_cartesian = copies.cartesian.value_or(MPlotCartesianSettings());
  m_boxplot = copies.boxplot.value_or(MPlotBoxplotSettings());
  m_pAxesPage->hasSecondaryAxis = copies.bRightAxisShown;
  SetRememberedPageKey(copies.placementName);
}

void CDlgMPlotBoxplotSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.rectangular = m_rectangular;
  copies.cartesian = m_cartesian;
  copies.boxplot = m_boxplot;
}

}  // namespace plotting
