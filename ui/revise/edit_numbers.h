#pragma once
// The text of a number in a plain edit of the vertical extrapolation:
// not-a-number shows as a blank edit (read back with ReadNumberOrNaN,
// kept_numbers.h).

#include <QString>

namespace ui {

// Six significant digits.
QString NumberOrBlank(float value);

}  // namespace ui
