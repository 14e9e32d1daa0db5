#pragma once
// The scatter window's pairs: the steps where both columns have a value.

#include <cstdint>
#include <vector>

namespace ui {

// Keeps, in order, the pairs of x and y (with their steps) in which
// neither value is missing or no number, and cuts the three lists to
// them (lists of unequal length to the shortest first).
void KeepCompletePairs(std::vector<float>& x, std::vector<float>& y, std::vector<std::int64_t>& steps);

}  // namespace ui
