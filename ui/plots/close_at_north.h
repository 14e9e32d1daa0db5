#pragma once
// Lines over sector midpoints whose first sector is centred on north end
// at 360 with their first value again, so that they span the full circle.

#include <vector>

namespace ui {

// Appends 360 to the midpoints and each series' first value to it when
// the first midpoint is 0; otherwise changes nothing.
void CloseAtNorth(std::vector<float>& midpoints, const std::vector<std::vector<float>*>& series);

}  // namespace ui
