#pragma once
// Refilling a plot with new data while the series the user hid stay hidden.

#include "plotting/visibility_settings.h"

namespace ui {

// `inner` holds the series: the plot itself, or the plot beside a legend.
template <class TInner, class FFill>
void RefillKeepingHiddenSeries(TInner& inner, FFill fill) {
  const plotting::MPlotVisibilitySettings visibility = inner.GetVisibilitySettings();
  fill();
  inner.ApplyVisibilitySettings(visibility);
}

// The same for a plot beside its legend, whose buttons follow the new series.
template <class THost, class TInner, class FFill>
void RefillWithLegend(THost& host, TInner& inner, FFill fill) {
  RefillKeepingHiddenSeries(inner, fill);
  host.CreateLegendButtons();
  host.RecalcLayout();
}

}  // namespace ui
