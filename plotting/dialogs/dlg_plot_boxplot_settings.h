#pragma once
// The settings dialog of box plots: axes, channels and fonts pages over
// copies of the plot's settings parts.

#include "plotting/boxplot_settings.h"
#include "plotting/cartesian_settings.h"
#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"

namespace plotting {

class CPageMPlotAxes;
class CPageMPlotBoxplotChannels;
class CPageMPlotFonts;
struct SPlotSettingsCopies;

class CDlgMPlotBoxplotSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotBoxplotSettings(QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotRectangularSettings m_rectangular;
  MPlotCartesianSettings m_cartesian;
  MPlotBoxplotSettings m_boxplot;

 private:
  // Owned by the sheet.
  CPageMPlotAxes* m_pAxesPage;
  CPageMPlotBoxplotChannels* m_pChannelsPage;
  CPageMPlotFonts* m_pFontsPage;
};

}  // namespace plotting
