#pragma once
// The pixels of a scatter series' points on linear axes, found in one pass
// over its lists: every pixel with a point in view (the markers' centres)
// and the first point on each pixel (the one a tooltip names).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/linear_pixel_map.h"
#include "plotting/marker_stamp.h"

namespace plotting {

// The values in view, bounds included; a value that is no number is not.
struct SValueBox {
  float xLo;
  float xHi;
  float yLo;
  float yHi;
};

struct SScatterPixels {
  // Over the pixels of the box's corners.
  CPixelsMet centres{{0, 0, 0, 0}};
  // Every point in view in order, when asked for.
  std::vector<platform::SDrawPoint> pixels;
};

// Takes each pixel's first point whose tooltip spot can answer, in the
// lists' order, a few hundred at a time: their indices and pixels. A spot
// is a square from p - half to p + half (right and bottom not), and a
// tooltip names the first spot under the mouse; a point whose two
// neighbours beside it, or above and below it, were met before it is left
// out, as their spots, earlier, cover all of its own.
class IFirstPointsSink {
 public:
  virtual void TakeFirstPoints(const std::uint32_t* indices, const platform::SDrawPoint* pixels,
                               std::size_t n) = 0;

 protected:
  ~IFirstPointsSink() = default;
};

// The n points of xs and ys (n below 2^32) mapped as the maps give, each
// pixel as XToPixel and YToPixel give it. The maps keep the order of
// values, so the corners' pixels bound those of the points in view.
SScatterPixels MapScatterPoints(const float* xs, const float* ys, std::size_t n, const SLinearPixelMap& xMap,
                                const SLinearPixelMap& yMap, const SValueBox& view, bool bKeepPixels, int half,
                                IFirstPointsSink& firsts);

}  // namespace plotting
