#pragma once
// The dialogs a plot opens from its context menu, installed by the
// application once they exist: the settings dialog of the plot kinds and
// the Export Image dialog. Until they are installed, "Properties..." and
// "Export Image..." are offered disabled and a double click opens nothing.

#include <string>

#include "plotting/export_settings.h"
#include "plotting/settings_copies.h"

namespace plotting {

class MPlot;

class IPlotDialogs {
 public:
  virtual ~IPlotDialogs() = default;
  // Edits the copies of the plot's settings parts; true when the user
  // confirmed (the copies then hold the edited values).
  virtual bool RunSettingsDialog(MPlot& plot, SPlotSettingsCopies& copies) = 0;
  // The Export Image dialog over the record, keeping its window placement
  // under the name given: it previews with the plot's RenderWithSettings
  // and exports through the plot's image operations.
  virtual void RunExportImageDialog(MPlot& plot, MPlotExportSettings& settings, const std::string& placementName) = 0;
};

// Not owned; null removes them.
void SetPlotDialogs(IPlotDialogs* pDialogs);
IPlotDialogs* GetPlotDialogs();

}  // namespace plotting
