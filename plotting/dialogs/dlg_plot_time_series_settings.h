#pragma once
// The settings dialog of time-series plots: axes, channels, fonts and
// legend pages over copies of the plot's settings parts.

#include "plotting/cartesian_settings.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "plotting/settings_groups.h"

namespace plotting {

class CPageMPlotAxes;
class CPageMPlotChannels;
struct SPlotSettingsCopies;

class CDlgMPlotTimeSeriesSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotTimeSeriesSettings(QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotRectangularSettings m_rectangular;
  MPlotCartesianSettings m_cartesian;
  MPlotCurvilinearSettings m_curvilinear;
  MPlotTimeSeriesSettings m_timeSeries;

 private:
  // Owned by the sheet.
  CPageMPlotAxes* m_pAxesPage;
  CPageMPlotChannels* m_pChannelsPage;
};

}  // namespace plotting
