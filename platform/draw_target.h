#pragma once
// The surface under a drawing context: a painter (widget, image, SVG), an
// enhanced-metafile writer or a recorder. The context keeps the current pen,
// brush, font, colours and alignment and hands each drawing call to its
// target together with that state, so a target needs no state of its own
// beyond what its output format wants.

#include <string>
#include <vector>

#include "platform/draw_context.h"

class QImage;

namespace platform {

struct SDrawState {
  SPen pen;
  SBrush brush;
  SFont font;
  ColorRef textColor = 0;
  ColorRef bkColor = MakeColorRef(255, 255, 255);
  EBackgroundMode eBkMode = EBackgroundMode::Opaque;
  unsigned nTextAlign = TA_LEFT | TA_TOP;
  EPolyFillMode ePolyFillMode = EPolyFillMode::Alternate;
};

class IDrawTarget {
 public:
  virtual ~IDrawTarget() = default;

  // A line with the pen, the end point left unpainted.
  virtual void Line(SDrawPoint from, SDrawPoint to, const SDrawState& state) = 0;
  virtual void Polyline(const std::vector<SDrawPoint>& points, const SDrawState& state) = 0;
  // The lines one by one; a surface that draws many at once at less cost
  // gives its own.
  virtual void Lines(const std::vector<SDrawLine>& lines, const SDrawState& state) {
    for (const SDrawLine& line : lines) {
      Line(line.from, line.to, state);
    }
  }
  // Filled with the brush by the state's fill mode, outlined with the pen.
  virtual void Polygon(const std::vector<SDrawPoint>& points, const SDrawState& state) = 0;
  // Counter-clockwise from the ray through start to the ray through end
  // (CDrawContext::Pie and Arc).
  virtual void Pie(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) = 0;
  virtual void Arc(const SPixelRect& rect, SDrawPoint start, SDrawPoint end, const SDrawState& state) = 0;
  virtual void FillRegion(const CDrawRegion& region, const SBrush& brush, const SDrawState& state) = 0;
  // Where logical (0, 0) lands on the surface from now on.
  virtual void SetOrigin(SDrawPoint origin) = 0;
  virtual void Rectangle(const SPixelRect& rect, const SDrawState& state) = 0;
  virtual void Ellipse(const SPixelRect& rect, const SDrawState& state) = 0;
  // The rectangle's pixels with the brush; the state gives the colour
  // between hatch lines.
  virtual void FillRect(const SPixelRect& rect, const SBrush& brush, const SDrawState& state) = 0;
  virtual void SetPixel(int x, int y, ColorRef color) = 0;
  virtual void InvertRect(const SPixelRect& rect) = 0;
  // One line of text at its reference point, aligned and turned as the
  // state says.
  virtual void Text(int x, int y, const std::string& utf8Text, const SDrawState& state) = 0;
  // The source part of the image stretched onto the destination.
  virtual void Image(const SPixelRect& destination, const QImage& image, const SPixelRect& source,
                     ERasterOperation eOperation) = 0;
  virtual void IntersectClipRect(const SPixelRect& rect) = 0;
  virtual void RemoveClip() = 0;
  // The painter of painting targets; null for the others.
  virtual QPainter* GetPainter() { return nullptr; }
};

}  // namespace platform
