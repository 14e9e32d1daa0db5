#pragma once
// An aggregated plot of roses: they draw one common radial range (when
// linked), take the settings edited on the selected rose, and export their
// first series side by side in one table.

#include <memory>
#include <vector>

#include "plotting/plot_aggregated.h"

namespace plotting {

class MPlotRose;

class MPlotAggregatedRose : public MPlotAggregatedPlot {
 public:
  using MPlotAggregatedPlot::MPlotAggregatedPlot;

  // The sub-plots of roses, the first selected; then linked.
  void SetSubPlots(const std::vector<std::shared_ptr<MPlot>>& plots);
  void AddRoseSubPlot(std::shared_ptr<MPlot> pPlot);
  // Every other rose takes its radial range from the selected rose's group.
  void LinkRoseScales();
  void UnlinkRoseScales();

  // The selected rose's dialog under the common title; on OK its settings
  // and series looks go to every rose, each keeping its title and heading.
  bool ShowSettingsDialog() override;
  // A column per rose whose first series is shown; false unless the
  // selected rose holds exactly one series.
  bool ExportDataToTextFile(const std::string& path) override;

 protected:
  MPlotRose& SubPlot(std::size_t i) const;
};

}  // namespace plotting
