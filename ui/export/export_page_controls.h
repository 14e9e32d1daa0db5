#pragma once
// Making the export pages' controls: each with its template number, and
// labels with their caption.

#include <QLabel>
#include <QString>

#include "widgets/control_ids.h"

namespace ui {

template <class T>
T* MakeExportControl(QWidget* pParent, int nID) {
  T* pControl = new T(pParent);
  SetControlID(*pControl, nID);
  return pControl;
}

inline QLabel* MakeExportLabel(QWidget* pParent, int nID, const char* text) {
  QLabel* pLabel = MakeExportControl<QLabel>(pParent, nID);
  pLabel->setText(QString::fromUtf8(text));
  return pLabel;
}

}  // namespace ui
