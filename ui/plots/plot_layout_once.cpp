/*
 * Updates a plot's stored size only where it is out of step, then refreshes the plot in either
 * case.
 */
#include "ui/plots/plot_layout_once.h"

#include "plotting/plot.h"

namespace ui {

void LayOutAtShownSize(plotting::MPlot& plot) {
  constexpr int kSmallestSide = 10;
  // Without a window, one side under 10 is enough: 400 by 5 is resized.
  const bool resized = plot.HasWindow()
                           ? plot.width() != plot.GetPlotWidth() || plot.height() != plot.GetPlotHeight()
                           : plot.GetPlotWidth() < kSmallestSide || plot.GetPlotHeight() < kSmallestSide;
  if (resized) {
    plot.UpdatePlotSize();
  }
  plot.Refresh();
}

}  // namespace ui
