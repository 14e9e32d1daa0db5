/*
 * Fills the weekday list and moves numbers between line edits and definitions, with NaN standing
 * for an empty field in both directions.
 */
#include "ui/dataset/subdlg_cc_fields.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "engine/foundation/texts/number_text.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/kept_numbers.h"

namespace ui {

void FillWeekStartList(CComboBoxOfIntegers& combo) {
  combo.clear();
  combo.FillFromPairs({{6, "Sunday"},
                       {0, "Monday"},
                       {1, "Tuesday"},
                       {2, "Wednesday"},
                       {3, "Thursday"},
                       {4, "Friday"},
                       {5, "Saturday"}});
  combo.SelectItemData(3);
}

double ReadNumberField(const QLineEdit& edit) {
  return ReadKeptNumberOr(edit, [](const QString& typed) {
    const std::string text = typed.toStdString();
    // Without this test an empty field or a lone "-" would go to the parser; NaN marks them as no
    // number.
    return utilities::HasDigit(text) ? utilities::StringToDouble(text) : std::numeric_limits<double>::quiet_NaN();
  });
}

void WriteNumberField(QLineEdit& edit, double value) {
  // Keeps textChanged from reporting a value written by the program as typing.
  const QSignalBlocker blocker(&edit);
  // Seven significant digits are shown, but the whole value is handed over too: 0.123456789
  // appears as 0.1234568.
  ShowKeptNumber(edit, std::isnan(value) ? QString() : QString::number(value, 'g', 7), value);
}

}  // namespace ui
