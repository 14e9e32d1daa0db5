#include "plotting/dialogs/plot_dialogs_installed.h"

#include "plotting/dialogs/dlg_plot_curvilinear_settings.h"
#include "plotting/plot.h"
#include "ui/common/control_ids.h"

namespace plotting {

bool CPlotDialogs::RunSettingsDialog(MPlot& plot, SPlotSettingsCopies& copies) {
  // Curvilinear plots are the ones with a curvilinear part and none of a
  // time series.
  if (!copies.curvilinear || copies.timeSeries || !copies.rectangular || !copies.cartesian) {
    return false;
  }
  CDlgMPlotCurvilinearSettings dialog(&plot);
  dialog.LoadCopies(copies);
  if (dialog.DoModal() != ui::IDOK) {
    return false;
  }
  dialog.SaveCopies(copies);
  return true;
}

// The Export Image dialog is not among them yet: nothing is shown.
void CPlotDialogs::RunExportImageDialog(MPlot&, MPlotExportSettings&, const std::string&) {}

}  // namespace plotting
