#pragma once
// Whether a painter draws straight onto device pixels with nothing that
// mixes colours: one unit to one device pixel, a whole-pixel shift, no
// antialiasing, full opacity and plain source-over painting. Only there is
// a copied image the same pixels as drawing its content again.

class QPainter;

namespace plotting {

bool IsPixelExactPainter(const QPainter& painter);

}  // namespace plotting
