#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"

#include "plotting/dialogs/page_plot_axes.h"
#include "plotting/dialogs/page_plot_channels.h"
#include "plotting/dialogs/page_plot_fonts.h"
#include "plotting/dialogs/page_plot_legend.h"
#include "plotting/settings_copies.h"

namespace plotting {

CDlgMPlotCurvilinearSettings::CDlgMPlotCurvilinearSettings(QWidget* pParent)
    : CDlgMPlotSettings(585, 394, pParent),
      m_pAxesPage(new CPageMPlotAxes(&m_rectangular, &m_cartesian)),
      m_pChannelsPage(new CPageMPlotChannels(&m_curvilinear, &m_general)),
      m_pFontsPage(new CPageMPlotFonts(&m_general)),
      m_pLegendPage(new CPageMPlotLegend(&m_general)) {
  GetSheet().AddPage(m_pAxesPage);
  GetSheet().AddPage(m_pChannelsPage);
  GetSheet().AddPage(m_pFontsPage);
  GetSheet().AddPage(m_pLegendPage);
}

void CDlgMPlotCurvilinearSettings::LoadCopies(const SPlotSettingsCopies& copies) {
  m_general.CopyValues(copies.general);
  m_rectangular = copies.rectangular.value_or(MPlotRectangularSettings());
  m_cartesian = copies.cartesian.value_or(MPlotCartesianSettings());
  m_curvilinear = copies.curvilinear.value_or(MPlotCurvilinearSettings());
  m_pAxesPage->hasSecondaryAxis = copies.bRightAxisShown;
  m_pAxesPage->xRangeFixable = copies.bNumericXAxis;
  m_pChannelsPage->colorSchemeNames = copies.colorSchemeNames;
  m_pChannelsPage->colorSchemeUsed = copies.bColorSchemeMarkers;
  SetRememberedPageKey(copies.placementName);
}

void CDlgMPlotCurvilinearSettings::SaveCopies(SPlotSettingsCopies& copies) const {
  copies.general.CopyValues(m_general);
  copies.rectangular = m_rectangular;
  copies.cartesian = m_cartesian;
  copies.curvilinear = m_curvilinear;
}

}  // namespace plotting
