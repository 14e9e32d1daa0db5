#include "ui/revise/edit_numbers.h"

#include <QLineEdit>

#include <cmath>

namespace ui {

float ReadNumberOrNaN(const QLineEdit& edit) {
  bool bOk = false;
  const float value = edit.text().trimmed().toFloat(&bOk);
  return bOk ? value : std::nanf("");
}

QString NumberOrBlank(float value) { return std::isnan(value) ? QString() : QString::number(value, 'g', 6); }

}  // namespace ui
