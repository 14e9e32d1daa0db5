#pragma once
// Small helpers the calculations share: reading an input's value at a step
// and turning a segment chain into a per-step membership set.

#include <cstddef>
#include <vector>

#include "engine/timeseries/missing_value.h"

namespace aeolyx_engine_lib {

class CSegmentChain;

// The value at the step; missing past the end of the values.
inline float ValueAtStep(const std::vector<float>& values, std::size_t step) {
  return step < values.size() ? values[step] : MissingValue;
}

// For each of `count` steps, whether the chain holds it (read on the
// chain's own indices, which are those of the frame it was made on).
std::vector<bool> GetStepMembership(const CSegmentChain& chain, std::size_t count);

}  // namespace aeolyx_engine_lib
