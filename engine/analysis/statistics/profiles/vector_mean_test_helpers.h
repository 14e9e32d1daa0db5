#pragma once
// The expected vector mean of directions in the veer tests, computed apart
// from the engine in double precision: the direction of the sum of the
// vectors (unit vectors without weights).

#include <cmath>
#include <vector>

namespace aeolyx_engine_lib::testing {

inline float VectorMeanDirection(const std::vector<float>& degrees, const std::vector<float>& weights = {}) {
  double north = 0.0;
  double east = 0.0;
  for (std::size_t i = 0; i < degrees.size(); ++i) {
    const double w = weights.empty() ? 1.0 : weights[i];
    north += w * std::cos(degrees[i] * M_PI / 180.0);
    east += w * std::sin(degrees[i] * M_PI / 180.0);
  }
  const double mean = std::atan2(east, north) * 180.0 / M_PI;
  return static_cast<float>(mean < 0.0 ? mean + 360.0 : mean);
}

}  // namespace aeolyx_engine_lib::testing
