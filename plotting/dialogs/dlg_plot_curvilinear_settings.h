#pragma once
// The settings dialog of curvilinear plots: axes, channels, fonts and
// legend pages
// over copies of the plot's settings parts.

#include "plotting/cartesian_settings.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"

namespace plotting {

class CPageMPlotAxes;
class CPageMPlotChannels;
class CPageMPlotFonts;
class CPageMPlotLegend;
struct SPlotSettingsCopies;

class CDlgMPlotCurvilinearSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotCurvilinearSettings(QWidget* pParent);

  // The plot's parts and what the pages offer.
  void LoadCopies(const SPlotSettingsCopies& copies);
  // The edited parts back into the copies, after OK.
  void SaveCopies(SPlotSettingsCopies& copies) const;

  CPageMPlotAxes& GetAxesPage() { return *m_pAxesPage; }
  CPageMPlotChannels& GetChannelsPage() { return *m_pChannelsPage; }

  MPlotSettings m_general;
  MPlotRectangularSettings m_rectangular;
  MPlotCartesianSettings m_cartesian;
  MPlotCurvilinearSettings m_curvilinear;

 private:
  // Owned by the sheet.
  CPageMPlotAxes* m_pAxesPage;
  CPageMPlotChannels* m_pChannelsPage;
  CPageMPlotFonts* m_pFontsPage;
  CPageMPlotLegend* m_pLegendPage;
};

}  // namespace plotting
