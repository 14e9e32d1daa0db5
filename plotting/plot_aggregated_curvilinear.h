#pragma once
// Aggregated plots of curvilinear plots and of bar charts: the sub-plots
// share the selected one's axis ranges (when linked), take the settings
// edited on it, and export their tables into one file, each under its
// corner label.

#include <memory>
#include <vector>

#include "plotting/plot_aggregated.h"

namespace plotting {

class MPlotCurvilinear;

class MPlotAggregatedPlotCurvilinear : public MPlotAggregatedPlot {
 public:
  using MPlotAggregatedPlot::MPlotAggregatedPlot;

  // The sub-plots of curvilinear plots, the first selected; then linked.
  void SetSubPlots(const std::vector<std::shared_ptr<MPlot>>& plots);
  // Every other sub-plot shows the selected one's joined ranges.
  void LinkSubPlotAxes();
  void UnlinkSubPlotAxes();
  // Refreshes each sub-plot once. The selected one joins the data ranges
  // of all, so every sub-plot's are worked out before the first refresh.
  void RefreshSubPlots();

  // The selected sub-plot's dialog under the common title; on OK its
  // settings go to every sub-plot, each keeping its corner label.
  bool ShowSettingsDialog() override;
  bool ExportDataToTextFile(const std::string& path) override;

 protected:
  MPlotCurvilinear& SubPlot(std::size_t i) const;
};

// Filled with SetSubPlotCount and SetSubPlot; its sub-plots stay unlinked.
class MPlotAggregatedBarChart : public MPlotAggregatedPlotCurvilinear {
 public:
  using MPlotAggregatedPlotCurvilinear::MPlotAggregatedPlotCurvilinear;
};

}  // namespace plotting
