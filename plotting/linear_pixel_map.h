#pragma once
// The mapping of a linear axis's values to pixels, as a value that loops
// over many points keep: the pixels XToPixel and YToPixel give, without a
// call per point.

#include <algorithm>
#include <cstddef>

namespace plotting {

struct SLinearPixelMap {
  float lo = 0.0f;
  float hi = 1.0f;
  int p0 = 0;  // the pixel of lo
  int p1 = 1;  // the pixel of hi
  bool reverse = false;

  // The fraction of the way from lo to hi, 0 when the range has no width;
  // the distance truncated toward zero and kept well inside the int range.
  // Without branches (f - f is 0 exactly for a finite f), so that a loop
  // over many values can run several at a time.
  int operator()(float v) const {
    constexpr float kFar = 1.0e7f;
    const float f = (v - lo) / (hi - lo);
    const float finite = (f - f) == 0.0f ? f : 0.0f;
    const int d = static_cast<int>(std::min(std::max(static_cast<float>(p1 - p0) * finite, -kFar), kFar));
    return reverse ? p1 - d : p0 + d;
  }
  // The pixels of n values.
  void MapAll(const float* values, int* pixels, std::size_t n) const {
    for (std::size_t k = 0; k < n; ++k) {
      pixels[k] = (*this)(values[k]);
    }
  }
};

}  // namespace plotting
