#pragma once
// The mapping of a linear axis's values to pixels, as a value that loops
// over many points keep: the pixels XToPixel and YToPixel give, without a
// call per point.

#include <algorithm>
#include <cmath>

namespace plotting {

struct SLinearPixelMap {
  float lo = 0.0f;
  float hi = 1.0f;
  int p0 = 0;  // the pixel of lo
  int p1 = 1;  // the pixel of hi
  bool reverse = false;

  // The fraction of the way from lo to hi, 0 when the range has no width;
  // the distance truncated toward zero and kept well inside the int range.
  int operator()(float v) const {
    constexpr float kFar = 1.0e7f;
    const float f = (v - lo) / (hi - lo);
    const int d =
        static_cast<int>(std::clamp(static_cast<float>(p1 - p0) * (std::isfinite(f) ? f : 0.0f), -kFar, kFar));
    return reverse ? p1 - d : p0 + d;
  }
};

}  // namespace plotting
