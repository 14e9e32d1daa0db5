#pragma once
// The settings dialog of surface plots: the axes page and the fonts page
// over copies of the plot's settings parts. It always opens on its first
// page.

#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "plotting/surface_settings.h"

namespace plotting {

class CPageMPlotFonts;
class CPageMPlotSurfaceAxes;
struct SPlotSettingsCopies;

class CDlgMPlotSurfaceSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotSurfaceSettings(QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotRectangularSettings m_rectangular;
  MPlotSurfaceSettings m_surface;

 private:
  // Owned by the sheet.
  CPageMPlotSurfaceAxes* m_pAxesPage;
  CPageMPlotFonts* m_pFontsPage;
};

}  // namespace plotting
