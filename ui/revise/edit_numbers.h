#pragma once
// A number typed in a plain edit of the vertical extrapolation, and its
// text: text that is no number reads as not-a-number, which the settings'
// validation judges; not-a-number shows as a blank edit.

#include <QString>

class QLineEdit;

namespace ui {

float ReadNumberOrNaN(const QLineEdit& edit);
// Six significant digits.
QString NumberOrBlank(float value);

}  // namespace ui
