#pragma once
// The small fields several calculated-column panes share: the day a week
// begins on, and number fields.

#include <string>

class QLineEdit;

namespace ui {

class CComboBoxOfIntegers;

// Sunday first; the codes count from Monday (0) to Sunday (6).
void FillWeekStartList(CComboBoxOfIntegers& combo);
// NaN for a text without a digit (an emptied field too), so that the
// definition's check refuses it; a number written and left untouched is
// the number written, whole (kept_numbers.h).
double ReadNumberField(const QLineEdit& edit);
void WriteNumberField(QLineEdit& edit, double value);

}  // namespace ui
