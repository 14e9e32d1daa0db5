#pragma once
// What the aggregated analysis plots do with their sub-plot windows: hand
// them to the aggregated plot as plain plots, and place each in its cell
// before it shows, so that each lays itself out once at its own size.

#include <memory>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot.h"

namespace ui {

template <class TPlot>
std::vector<std::shared_ptr<plotting::MPlot>> AsPlots(const std::vector<std::shared_ptr<TPlot>>& subPlots) {
  return {subPlots.begin(), subPlots.end()};
}

template <class TPlot>
void ShowSubPlots(const std::vector<std::shared_ptr<TPlot>>& subPlots, const std::vector<platform::SPixelRect>& cells) {
  for (std::size_t i = 0; i < subPlots.size() && i < cells.size(); ++i) {
    const platform::SPixelRect& cell = cells[i];
    subPlots[i]->setGeometry(cell.nLeft, cell.nTop, cell.Width(), cell.Height());
    subPlots[i]->show();
  }
}

}  // namespace ui
