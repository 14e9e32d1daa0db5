#pragma once
// What the representative-year tests compare: quantiles of value lists.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace aeolyx_engine_lib::testing {

// The value below which the share q of the values lies.
inline float Quantile(std::vector<float> values, float q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<float>(values.size() - 1))];
}

}  // namespace aeolyx_engine_lib::testing
