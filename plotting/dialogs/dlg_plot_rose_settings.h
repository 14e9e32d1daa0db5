#pragma once
// The settings dialog of roses: the axes, channels, fonts and legend pages
// over copies of the plot's polar record, its series' looks and its
// general settings.

#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_polar_rose_settings.h"
#include "plotting/plot_polar_settings.h"
#include "plotting/plot_settings.h"

namespace plotting {

class CPageMPlotFonts;
class CPageMPlotLegend;
class CPageMPlotPolarAxes;
class CPageMPlotRoseChannels;
struct SPlotSettingsCopies;

class CDlgMPlotRoseSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotRoseSettings(QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotPolarSettings m_polar;
  MPlotRoseSettings m_rose;

 private:
  // Owned by the sheet.
  CPageMPlotPolarAxes* m_pAxesPage;
  CPageMPlotRoseChannels* m_pChannelsPage;
  CPageMPlotFonts* m_pFontsPage;
  CPageMPlotLegend* m_pLegendPage;
};

}  // namespace plotting
