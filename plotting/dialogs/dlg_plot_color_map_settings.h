#pragma once
// The settings dialogs of the plots that colour a table cell by cell, other
// than the rectangular surface: the day-by-hour map, and the polar stacked
// bars and polar surface. Each has an axes page and the fonts page over
// copies of the plot's settings parts.

#include "plotting/dialogs/dlg_plot_settings.h"
#include "plotting/dialogs/page_plot_polar_surface_axes.h"
#include "plotting/dmap_settings.h"
#include "plotting/plot_polar_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "plotting/surface_settings.h"

namespace plotting {

class CPageMPlotDMapAxes;
class CPageMPlotFonts;
struct SPlotSettingsCopies;

// Always opens on its first page.
class CDlgMPlotDMapSettings : public CDlgMPlotSettings {
 public:
  explicit CDlgMPlotDMapSettings(QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotRectangularSettings m_rectangular;
  MPlotDMapSettings m_dmap;

 private:
  // Owned by the sheet.
  CPageMPlotDMapAxes* m_pAxesPage;
  CPageMPlotFonts* m_pFontsPage;
};

// Reopens on the page last used, each kind on its own.
class CDlgMPlotPolarClassTableSettings : public CDlgMPlotSettings {
 public:
  using EKind = CPageMPlotPolarSurfaceAxes::EKind;

  CDlgMPlotPolarClassTableSettings(EKind eKind, QWidget* pParent);

  void LoadCopies(const SPlotSettingsCopies& copies);
  void SaveCopies(SPlotSettingsCopies& copies) const;

  MPlotSettings m_general;
  MPlotPolarSettings m_polar;
  MPlotSurfaceSettings m_surface;

 private:
  // Owned by the sheet.
  CPageMPlotPolarSurfaceAxes* m_pAxesPage;
  CPageMPlotFonts* m_pFontsPage;
};

}  // namespace plotting
