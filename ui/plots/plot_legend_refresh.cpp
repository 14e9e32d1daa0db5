/*
 * Refreshes the plot itself first, then its legend through RefreshLegend, and asks for the repaint
 * last, for curvilinear and rose hosts alike.
 */
#include "ui/plots/plot_legend_refresh.h"

#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace ui {

namespace {

void RefreshLegend(plotting::MPlotWithLegend& host) {
  if (host.IsCreated()) {
    // The buttons must exist before they can be laid out and set.
    host.CreateLegendButtons();
    host.RecalcLayout();
    host.UpdateLegendButtons();
  }
}

}  // namespace

void RefreshPlotAndLegend(plotting::MPlotCurvilinearWithLegend& host) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.Refresh();
  RefreshLegend(host);
  plot.update();
}

void RefreshPlotAndLegend(plotting::MPlotRoseWithLegend& host) {
  plotting::MPlotRose& rose = host.GetRose();
  rose.RecomputeRadialRange();
  rose.RecalcLayout();
  RefreshLegend(host);
  rose.update();
}

}  // namespace ui
