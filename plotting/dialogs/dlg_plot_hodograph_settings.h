#pragma once
// The settings dialog of hodographs: axes, channels and fonts pages over
// copies of the plot's polar record, its vectors' looks and its general
// settings.

#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_polar_hodograph_settings.h"
#include "plotting/plot_polar_settings.h"
#include "plotting/plot_settings.h"

namespace plotting {

class CPageMPlotFonts;
class CPageMPlotHodographChannels;
class CPageMPlotPolarAxes;
struct SPlotSettingsCopies;

class CDlgMPlotHodographSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotHodographSettings(QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotPolarSettings m_polar;
  MPlotHodographSettings m_hodograph;

 private:
  // Owned by the sheet.
  CPageMPlotPolarAxes* m_pAxesPage;
  CPageMPlotHodographChannels* m_pChannelsPage;
  CPageMPlotFonts* m_pFontsPage;
};

}  // namespace plotting
