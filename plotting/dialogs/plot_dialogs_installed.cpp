#include "plotting/dialogs/plot_dialogs_installed.h"

#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"
#include "plotting/dialogs/dlg_plot_surface_settings.h"
#include "plotting/dialogs/dlg_plot_time_series_settings.h"
#include "plotting/plot.h"
#include "ui/common/control_ids.h"

namespace plotting {

namespace {

template <class TDialog>
bool RunDialog(MPlot& plot, SPlotSettingsCopies& copies) {
  TDialog dialog(&plot);
  dialog.LoadCopies(copies);
  if (dialog.DoModal() != ui::IDOK) {
    return false;
  }
  dialog.SaveCopies(copies);
  return true;
}

}  // namespace

bool CPlotDialogs::RunSettingsDialog(MPlot& plot, SPlotSettingsCopies& copies) {
  // The kind is told by the parts the plot hands over.
  if (!copies.rectangular || copies.polar) {
    return false;
  }
  if (copies.curvilinear && copies.cartesian) {
    return copies.timeSeries ? RunDialog<CDlgMPlotTimeSeriesSettings>(plot, copies)
                             : RunDialog<CDlgMPlotCurvilinearSettings>(plot, copies);
  }
  if (copies.surface) {
    return RunDialog<CDlgMPlotSurfaceSettings>(plot, copies);
  }
  return false;
}

// The Export Image dialog is not among them yet: nothing is shown.
void CPlotDialogs::RunExportImageDialog(MPlot&, MPlotExportSettings&, const std::string&) {}

}  // namespace plotting
