/*
 * Formats a float for display in an edit.
 */
#include "ui/revise/edit_numbers.h"

#include <cmath>

namespace ui {

// 0.1234567 gives 0.123457; 1234567 gives 1.23457e+06.
QString NumberOrBlank(float value) { return std::isnan(value) ? QString() : QString::number(value, 'g', 6); }

}  // namespace ui
