#include "ui/plots/plot_legend_refresh.h"

#include "plotting/plot_curvilinear_with_legend.h"

namespace ui {

void RefreshPlotAndLegend(plotting::MPlotCurvilinearWithLegend& host) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.Refresh();
  if (host.IsCreated()) {
    host.CreateLegendButtons();
    host.RecalcLayout();
    host.UpdateLegendButtons();
  }
  plot.update();
}

}  // namespace ui
