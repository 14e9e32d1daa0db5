/*
 * Turns a pin's place in its group into a lean angle, then draws the stem and the head at its tip.
 */
#include "widgets/utilities/pin_marker.h"

#include <cmath>

namespace utilities {

void DrawPinMarker(platform::CDrawContext& dc, platform::SDrawPoint point, int index, int count) {
  // Three pins lean 25, 0 and -25 degrees; the count test also keeps the divisor from being zero.
  const float lean = count <= 1 ? 25.0f : 25.0f - (50.0f / static_cast<float>(count - 1)) * static_cast<float>(index);
  const float pi = static_cast<float>(4.0 * std::atan(1.0));
  const float angle = pi * lean / 180.0f;
  const int tipX = point.x + static_cast<int>(std::sin(angle) * 12.0f);
  const int tipY = point.y - static_cast<int>(std::cos(angle) * 12.0f);
  dc.MoveTo(tipX, tipY);
  dc.LineTo(point.x, point.y);
  dc.Ellipse({tipX - 4, tipY - 4, tipX + 4, tipY + 4});
}

}  // namespace utilities
