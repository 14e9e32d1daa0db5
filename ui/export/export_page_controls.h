#pragma once
// Making the export pages' controls: each with its template number, and
// labels with their caption.

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <optional>

#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"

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

// The number a number field holds while it keeps its rule; otherwise
// `fKept`, the value it last held: the dialog holds the export back until
// the field is mended, and the previews keep running on sound values. A
// number shown and left untouched is the one shown (kept_numbers.h).
inline double ReadNumberField(const QLineEdit& edit, double fKept) {
  if (const std::optional<double> shown = GetKeptEditNumber(edit)) {
    return *shown;
  }
  const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(edit);
  const std::optional<double> value = ReadFiniteNumber(edit.text());
  return rule && value && KeepsNumberFieldRule(edit.text(), *rule) ? *value : fKept;
}

}  // namespace ui
