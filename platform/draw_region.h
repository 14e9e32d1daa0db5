#pragma once
// A set of pixels made of ellipses and polygons and combined as the
// drawing code of the program's origin combines its regions: one shape
// less another, or the pixels two shapes share. A plain value; a drawing
// context fills it with a brush (CDrawContext::FillRegion), and every
// target fills the same pixels, given here as disjoint rectangles.

#include <memory>
#include <vector>

#include "platform/pixel_rect.h"

namespace platform {

struct SDrawPoint;

// How a polygon's inside is found where its edges cross: every other area
// (alternate) or every area the edges wind round (winding).
enum class EPolyFillMode { Alternate, Winding };

class CDrawRegion {
 public:
  // No pixels.
  CDrawRegion();
  CDrawRegion(const CDrawRegion&);
  CDrawRegion& operator=(const CDrawRegion&);
  ~CDrawRegion();

  // The pixels the ellipse inscribed in the rectangle covers.
  static CDrawRegion Ellipse(const SPixelRect& rect);
  static CDrawRegion Polygon(const std::vector<SDrawPoint>& points, EPolyFillMode eMode);
  // The pixels given as rectangles (as GetRects answers them).
  static CDrawRegion FromRects(const std::vector<SPixelRect>& rects);

  CDrawRegion Subtract(const CDrawRegion& other) const;
  CDrawRegion Intersect(const CDrawRegion& other) const;

  bool IsEmpty() const;
  bool Contains(int x, int y) const;
  // Disjoint rectangles covering exactly the region's pixels, top to
  // bottom, left to right.
  std::vector<SPixelRect> GetRects() const;
  SPixelRect GetBounds() const;

 private:
  struct SImpl;
  explicit CDrawRegion(std::shared_ptr<const SImpl> pImpl);
  friend struct SDrawRegionAccess;
  std::shared_ptr<const SImpl> m_pImpl;
};

}  // namespace platform
