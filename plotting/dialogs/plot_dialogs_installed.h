#pragma once
// The plots' dialogs as the program runs them: each plot kind's settings
// dialog over the copies it hands over. The application installs one
// through plotting::SetPlotDialogs.

#include "plotting/plot_dialogs.h"

namespace plotting {

class CPlotDialogs : public IPlotDialogs {
 public:
  // False, the copies untouched, for a plot kind without a dialog here.
  bool RunSettingsDialog(MPlot& plot, SPlotSettingsCopies& copies) override;
  void RunExportImageDialog(MPlot& plot, MPlotExportSettings& settings, const std::string& placementName) override;
};

}  // namespace plotting
