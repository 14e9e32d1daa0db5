#pragma once
// The range of a column's values: the smallest and largest value that is not
// the missing value, NaNs passed over. The plots scale their axes by it, and
// the graph loaders take it while they copy a column's values, so that the
// values are not read a second time.

#include <vector>

namespace aeolyx_engine_lib {

struct SValueRange {
  float m_fMin = 0.0f;
  float m_fMax = 1.0f;
};

// The range of [first, last); false, with 0 and 1, when no value counts.
bool FindValueRange(const float* first, const float* last, float& min, float& max);
// The range of a run in which every value is valid; false (the bounds then
// meaning nothing) when one is missing or not a number, or the run is empty.
bool FindRangeIfAllValid(const float* first, const float* last, float& min, float& max);
// Replaces `out` by a copy of [first, last) and takes its range while the
// values are still in the cache; as FindValueRange.
bool CopyValuesWithRange(const float* first, const float* last, std::vector<float>& out, SValueRange& range);

}  // namespace aeolyx_engine_lib
