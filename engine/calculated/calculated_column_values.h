#pragma once
// Small helpers the calculations share: reading an input's value at a step,
// turning a segment chain into a per-step membership set, and a straight
// line fitted by least squares.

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

// y = intercept + slope x by linear least squares (double precision);
// false below two points or without a spread of x.
bool FitStraightLine(const std::vector<double>& x, const std::vector<double>& y, double& slope, double& intercept);

}  // namespace aeolyx_engine_lib
