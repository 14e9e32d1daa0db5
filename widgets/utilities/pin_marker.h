#pragma once
// The pin that marks a point of a plot: a stem 12 pixels long from the
// point to a round head, leaning from 25 degrees right (the first of a
// call site's pins) to 25 degrees left (the last), so that pins at one
// point fan out instead of covering each other.

#include "platform/draw_context.h"

namespace utilities {

// Pin `index` of `count` at the point, in the pen and brush selected into
// the context (nothing else is selected); the context's position ends at
// the point. With a count of 1 or less the pin leans 25 degrees right.
void DrawPinMarker(platform::CDrawContext& dc, platform::SDrawPoint point, int index, int count);

}  // namespace utilities
