#pragma once
// The x positions of periods drawn one after another: period i (hour,
// month, year) at its middle i + 0.5.

#include <cstddef>
#include <vector>

namespace ui {

std::vector<float> GetPeriodMiddles(std::size_t count);

}  // namespace ui
