#pragma once
// The analysis windows' controls built in code: a control takes its
// template number as its name, its rectangle and its text.

#include <QRect>
#include <QString>

#include "widgets/control_ids.h"

namespace ui {

template <class TControl>
TControl* MakeAnalysisControl(QWidget& parent, int nID, const QRect& rect, const char* szText = nullptr) {
  auto* pControl = new TControl(&parent);
  SetControlID(*pControl, nID);
  pControl->setGeometry(rect);
  if constexpr (requires { pControl->setText(QString()); }) {
    if (szText != nullptr) {
      pControl->setText(QString::fromUtf8(szText));
    }
  }
  return pControl;
}

// A plot beside its legend column: its own window with the legend's
// buttons, named like the other controls; the window places it.
template <class TPlot>
TPlot* MakeAnalysisPlotWithLegend(QWidget& parent, int nID) {
  auto* pPlot = new TPlot();
  pPlot->Create(&parent, {0, 0, 100, 100});
  SetControlID(*pPlot, nID);
  return pPlot;
}

// A plot made without a parent, then placed like the other controls. A
// window with a legend column holds its plot only once created in its
// parent (before, it is an empty frame and its plot is never shown), so it
// is made as above.
template <class TPlot>
TPlot* MakeAnalysisPlot(QWidget& parent, int nID, const QRect& rect = {}) {
  TPlot* pPlot = nullptr;
  if constexpr (requires(TPlot& plot) { plot.CreateLegendButtons(); }) {
    pPlot = MakeAnalysisPlotWithLegend<TPlot>(parent, nID);
    if (!rect.isValid()) {
      return pPlot;
    }
  } else {
    pPlot = new TPlot();
    pPlot->setParent(&parent);
    SetControlID(*pPlot, nID);
  }
  pPlot->setGeometry(rect);
  return pPlot;
}

}  // namespace ui
