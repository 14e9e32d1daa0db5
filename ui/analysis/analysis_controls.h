#pragma once
// The analysis windows' controls built in code: a control takes its
// template number as its name, its rectangle and its text.

#include <QRect>
#include <QString>

#include "ui/common/control_ids.h"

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

}  // namespace ui
