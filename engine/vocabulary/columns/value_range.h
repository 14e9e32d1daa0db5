#pragma once
// The range of a column's values: the smallest and largest value that is not
// the missing value, NaNs passed over. The plots scale their axes by it, and
// the graph loaders take it of each column they show.

namespace aeolyx_engine_lib {

// The range of [first, last); false, with 0 and 1, when no value counts.
bool FindValueRange(const float* first, const float* last, float& min, float& max);
// The range of a run in which every value is valid; false (the bounds then
// meaning nothing) when one is missing or not a number, or the run is empty.
bool FindRangeIfAllValid(const float* first, const float* last, float& min, float& max);

}  // namespace aeolyx_engine_lib
