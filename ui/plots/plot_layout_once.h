#pragma once
// The last step of a plot build whose series and texts are all set: one
// layout with ranges from the series, at the size the plot shows at. A
// plot in a window follows its widget's size through its resize events, so
// it is resized only when that size has changed meanwhile; one without a
// window keeps the size its owner gave it (or the smallest default).

namespace plotting {
class MPlot;
}  // namespace plotting

namespace ui {

void LayOutAtShownSize(plotting::MPlot& plot);

}  // namespace ui
