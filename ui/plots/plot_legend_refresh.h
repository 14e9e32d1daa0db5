#pragma once
// The last step of every build of a plot beside its legend column: the
// plot rescaled and laid out, a check box per series (once the window
// exists) set from the series' visibility, and a repaint.

namespace plotting {
class MPlotCurvilinearWithLegend;
class MPlotRoseWithLegend;
}  // namespace plotting

namespace ui {

void RefreshPlotAndLegend(plotting::MPlotCurvilinearWithLegend& host);
void RefreshPlotAndLegend(plotting::MPlotRoseWithLegend& host);

}  // namespace ui
