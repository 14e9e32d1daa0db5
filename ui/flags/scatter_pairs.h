#pragma once
// The scatter window's pairs: the steps where both columns have a value.

#include <cstdint>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace ui {

// Keeps, in order, the pairs of x and y (with their steps) in which
// neither value is missing or no number, and cuts the three lists to
// them (lists of unequal length to the shortest first).
void KeepCompletePairs(std::vector<float>& x, std::vector<float>& y, std::vector<std::int64_t>& steps);

// The pairs of a list (x and y at steps, steps ascending) at the steps of
// the segments (ascending), in order: the pairs of a chain within the
// list's.
void PickPairs(const std::vector<float>& x, const std::vector<float>& y, const std::vector<std::int64_t>& steps,
               const std::vector<aeolyx_engine_lib::CSegment>& segments, std::vector<float>& pickedX,
               std::vector<float>& pickedY, std::vector<std::int64_t>& pickedSteps);

}  // namespace ui
