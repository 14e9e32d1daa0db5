/*
 * Keeps a set of pixels as a QRegion behind a shared pointer, which leaves Qt's type out of the
 * public header. Copies share one SImpl; that works because it is const and every shape or
 * combination builds a new one. Each constructor call here supplies an SImpl, even for an empty
 * region, so the methods use m_pImpl without a null check.
 */
#include "platform/draw_region.h"

#include <QPolygon>
#include <QRect>
#include <QRegion>

#include "platform/draw_context.h"
#include "platform/draw_region_access.h"

namespace platform {

struct CDrawRegion::SImpl {
  QRegion region;
};

CDrawRegion::CDrawRegion() : m_pImpl(std::make_shared<const SImpl>()) {}
CDrawRegion::CDrawRegion(std::shared_ptr<const SImpl> pImpl) : m_pImpl(std::move(pImpl)) {}
// Declaring the copy operations also means there are no implicit moves: moving a region copies the
// pointer, and the source stays usable.
CDrawRegion::CDrawRegion(const CDrawRegion&) = default;
CDrawRegion& CDrawRegion::operator=(const CDrawRegion&) = default;
CDrawRegion::~CDrawRegion() = default;

CDrawRegion CDrawRegion::Ellipse(const SPixelRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    return {};
  }
  return CDrawRegion(std::make_shared<const SImpl>(
      SImpl{QRegion(QRect(rect.nLeft, rect.nTop, rect.Width(), rect.Height()), QRegion::Ellipse)}));
}

CDrawRegion CDrawRegion::Polygon(const std::vector<SDrawPoint>& points, EPolyFillMode eMode) {
  if (points.size() < 3) {
    return {};
  }
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const SDrawPoint& p : points) {
    polygon << QPoint(p.x, p.y);
  }
  return CDrawRegion(std::make_shared<const SImpl>(
      SImpl{QRegion(polygon, eMode == EPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill)}));
}

CDrawRegion CDrawRegion::FromRects(const std::vector<SPixelRect>& rects) {
  QRegion region;
  for (const SPixelRect& r : rects) {
    if (r.Width() > 0 && r.Height() > 0) {
      // Adding unites, so pixels in overlapping rectangles count once.
      region += QRect(r.nLeft, r.nTop, r.Width(), r.Height());
    }
  }
  return CDrawRegion(std::make_shared<const SImpl>(SImpl{region}));
}

CDrawRegion CDrawRegion::Subtract(const CDrawRegion& other) const {
  return CDrawRegion(std::make_shared<const SImpl>(SImpl{m_pImpl->region.subtracted(other.m_pImpl->region)}));
}

CDrawRegion CDrawRegion::Intersect(const CDrawRegion& other) const {
  return CDrawRegion(std::make_shared<const SImpl>(SImpl{m_pImpl->region.intersected(other.m_pImpl->region)}));
}

bool CDrawRegion::IsEmpty() const { return m_pImpl->region.isEmpty(); }

bool CDrawRegion::Contains(int x, int y) const { return m_pImpl->region.contains(QPoint(x, y)); }

std::vector<SPixelRect> CDrawRegion::GetRects() const {
  std::vector<SPixelRect> rects;
  rects.reserve(static_cast<std::size_t>(m_pImpl->region.rectCount()));
  for (const QRect& r : m_pImpl->region) {
    // QRect::right() is the last column inside, so the exclusive edge comes from the width: left
    // 10 and width 5 give 15, not 14.
    rects.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
  }
  return rects;
}

SPixelRect CDrawRegion::GetBounds() const {
  const QRect r = m_pImpl->region.boundingRect();
  // An empty region answers {0, 0, 0, 0}.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

const QRegion& SDrawRegionAccess::Get(const CDrawRegion& region) { return region.m_pImpl->region; }

}  // namespace platform
