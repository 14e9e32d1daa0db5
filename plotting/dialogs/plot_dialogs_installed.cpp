/*
 * Chooses the settings dialog that fits the parts a plot hands over and runs it modally, and runs
 * the image export dialog as well. The chosen dialog is loaded from the copies and writes them
 * back only when closed with OK; the returned flag tells the caller whether that happened.
 */
#include "plotting/dialogs/plot_dialogs_installed.h"

#include "plotting/dialogs/dlg_plot_boxplot_settings.h"
#include "plotting/dialogs/dlg_plot_color_map_settings.h"
#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_export_settings.h"
#include "plotting/dialogs/dlg_plot_hodograph_settings.h"
#include "plotting/dialogs/dlg_plot_polar_scatter_settings.h"
#include "plotting/dialogs/dlg_plot_rose_settings.h"
#include "plotting/dialogs/dlg_plot_surface_settings.h"
#include "plotting/dialogs/dlg_plot_time_series_settings.h"
#include "plotting/plot.h"
#include "plotting/plot_polar_stacked_bars.h"
#include "widgets/control_ids.h"

namespace plotting {

namespace {

// Takes a dialog that is already built, for one whose constructor needs more than the plot.
template <class TDialog>
bool RunDialog(TDialog& dialog, SPlotSettingsCopies& copies) {
  dialog.LoadCopies(copies);
  if (dialog.DoModal() != ui::IDOK) {
    return false;
  }
  dialog.SaveCopies(copies);
  return true;
}

// TDialog appears in no parameter, so the caller names it; that also selects this overload, as a
// plot is no TDialog.
template <class TDialog>
bool RunDialog(MPlot& plot, SPlotSettingsCopies& copies) {
  TDialog dialog(&plot);
  return RunDialog(dialog, copies);
}

}  // namespace

bool CPlotDialogs::RunSettingsDialog(MPlot& plot, SPlotSettingsCopies& copies) {
  // The kind is told by the parts the plot hands over.
  if (copies.polar) {
    // The first match wins: polar copies with both pointColor and surface get the scatter plot
    // dialog.
    if (copies.pointColor) {
      return RunDialog<CDlgMPlotPolarScatterplotSettings>(plot, copies);
    }
    if (copies.hodograph) {
      return RunDialog<CDlgMPlotHodographSettings>(plot, copies);
    }
    if (copies.rose) {
      return RunDialog<CDlgMPlotRoseSettings>(plot, copies);
    }
    if (copies.surface) {
      // Stacked bars and polar surfaces both arrive here through their surface copies, so the
      // plot's own class decides which form of the axes page is used.
      CDlgMPlotPolarClassTableSettings dialog(dynamic_cast<MPlotPolarStackedBars*>(&plot) != nullptr
                                                  ? CPageMPlotPolarSurfaceAxes::STACKED_BARS
                                                  : CPageMPlotPolarSurfaceAxes::POLAR_SURFACE,
                                              &plot);
      return RunDialog(dialog, copies);
    }
    return false;
  }
  if (!copies.rectangular) {
    return false;
  }
  // Both parts are required; with only one of them the choice falls through to the tests below.
  if (copies.curvilinear && copies.cartesian) {
    return copies.timeSeries ? RunDialog<CDlgMPlotTimeSeriesSettings>(plot, copies)
                             : RunDialog<CDlgMPlotCurvilinearSettings>(plot, copies);
  }
  if (copies.boxplot) {
    return RunDialog<CDlgMPlotBoxplotSettings>(plot, copies);
  }
  if (copies.dmap) {
    return RunDialog<CDlgMPlotDMapSettings>(plot, copies);
  }
  if (copies.surface) {
    return RunDialog<CDlgMPlotSurfaceSettings>(plot, copies);
  }
  return false;
}

void CPlotDialogs::RunExportImageDialog(MPlot& plot, MPlotExportSettings& settings, const std::string& placementName) {
  CDlgMPlotExportSettings dialog(plot, settings);
  // Set before DoModal so that the name is in place when the dialog opens.
  dialog.m_strPlacementSection = placementName;
  dialog.DoModal();
}

}  // namespace plotting
