#include "plotting/marker_stamp.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "plotting/plot.h"

namespace plotting {
namespace {

constexpr int kLastShapeMarker = 7;

// Draws straight onto device pixels with nothing that mixes colours.
bool IsPixelExactPainter(const QPainter& painter) {
  const QTransform& transform = painter.transform();
  const QPaintDevice* device = painter.device();
  return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
         transform.dy() == std::floor(transform.dy()) && device != nullptr && device->devicePixelRatio() == 1.0 &&
         !painter.viewTransformEnabled() && !painter.testRenderHint(QPainter::Antialiasing) &&
         painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The painter's image when its rows can take opaque 32-bit pixels as they
// are (an opaque pixel reads the same in the three formats), with the
// shift from the painter's units to the image's pixels. Never an image
// that shares its pixels: writing would first copy them away from the
// painter.
QImage* WritableImage(QPainter& painter, QPoint& shift) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) {
    return nullptr;
  }
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied) ||
      !image->isDetached()) {
    return nullptr;
  }
  shift = QPoint(static_cast<int>(painter.transform().dx()), static_cast<int>(painter.transform().dy()));
  return image;
}

// The points' bounding box.
platform::SPixelRect BoxOf(const std::vector<platform::SDrawPoint>& points) {
  platform::SPixelRect box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
  for (const platform::SDrawPoint& p : points) {
    box.nLeft = std::min(box.nLeft, p.x);
    box.nTop = std::min(box.nTop, p.y);
    box.nRight = std::max(box.nRight, p.x);
    box.nBottom = std::max(box.nBottom, p.y);
  }
  ++box.nRight;
  ++box.nBottom;
  return box;
}

// A table over the points' box, unless the box is far larger than the
// points: a table would then cost more than it saves.
CPixelsMet MetOver(const std::vector<platform::SDrawPoint>& points) {
  if (points.empty()) {
    return CPixelsMet({0, 0, 0, 0});
  }
  const platform::SPixelRect box = BoxOf(points);
  const std::int64_t cells = (static_cast<std::int64_t>(box.nRight) - box.nLeft) *
                             (static_cast<std::int64_t>(box.nBottom) - box.nTop);
  if (cells > 64 * static_cast<std::int64_t>(points.size()) + (std::int64_t{1} << 22)) {
    return CPixelsMet({0, 0, 0, 0});
  }
  return CPixelsMet(box);
}

std::vector<std::size_t> EveryIndex(std::size_t n) {
  std::vector<std::size_t> all(n);
  std::iota(all.begin(), all.end(), std::size_t{0});
  return all;
}

}  // namespace

CMarkerStamp::CMarkerStamp(platform::CDrawContext& dc, const platform::SPen& pen, const platform::SBrush& brush,
                           int type, int size)
    : m_dc(dc), m_iType(type), m_iSize(size) {
  QPainter* painter = dc.GetPainter();
  if (painter == nullptr || type < 0 || type > kLastShapeMarker || size < 0 ||
      pen.eStyle != platform::EPenStyle::Solid || brush.eKind == platform::EBrushKind::Hatch ||
      !IsPixelExactPainter(*painter)) {
    return;
  }
  // Room for the widest shape (the triangle reaches 1.16 x the size above
  // its centre) and the pen around it.
  m_iHalf = 2 * size + std::max(pen.nWidth, 1) + 2;
  const int side = 2 * m_iHalf + 1;
  m_pImage = std::make_unique<QImage>(side, side, QImage::Format_ARGB32_Premultiplied);
  m_pImage->fill(Qt::transparent);
  {
    platform::CDrawContext stamp(*m_pImage);
    stamp.SelectPen(pen);
    stamp.SelectBrush(brush);
    MPlot::DrawMarker(stamp, {m_iHalf, m_iHalf}, type, size);
  }
  QRect marker;
  bool bOpaque = true;
  for (int y = 0; y < side; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(m_pImage->constScanLine(y));
    for (int x = 0; x < side; ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha == 0) {
        continue;
      }
      marker |= QRect(x - m_iHalf, y - m_iHalf, 1, 1);
      bOpaque = bOpaque && alpha == 255;
      m_aOpaqueOffsets.push_back({x - m_iHalf, y - m_iHalf});
      m_aOpaqueColors.push_back(line[x]);
    }
  }
  if (!bOpaque) {
    m_aOpaqueOffsets.clear();
    m_aOpaqueColors.clear();
  }
  // The surface in the context's units, inside a rectangular clip.
  QRect uncut = painter->transform().inverted().mapRect(QRect(0, 0, painter->device()->width(),
                                                              painter->device()->height()));
  if (painter->hasClipping()) {
    const QRegion clip = painter->clipRegion();
    if (clip.rectCount() > 1) {
      return;
    }
    uncut &= clip.boundingRect();
  }
  m_rcMarker = {marker.left(), marker.top(), marker.right() + 1, marker.bottom() + 1};
  m_rcUncut = {uncut.left(), uncut.top(), uncut.right() + 1, uncut.bottom() + 1};
  m_pPainter = painter;
}

CPixelsMet::CPixelsMet(const platform::SPixelRect& box) {
  if (box.nRight <= box.nLeft || box.nBottom <= box.nTop) {
    return;
  }
  const std::int64_t width = static_cast<std::int64_t>(box.nRight) - box.nLeft;
  const std::int64_t cells = width * (static_cast<std::int64_t>(box.nBottom) - box.nTop);
  constexpr std::int64_t kMostCells = std::int64_t{1} << 28;  // a table of 32 MB
  if (cells > kMostCells) {
    return;
  }
  m_iLeft = box.nLeft;
  m_iTop = box.nTop;
  m_iWidth = static_cast<std::size_t>(width);
  m_aBits.resize(static_cast<std::size_t>(cells + 63) / 64);
}

std::vector<std::size_t> FirstOnEachPixel(const std::vector<platform::SDrawPoint>& points) {
  CPixelsMet met = MetOver(points);
  if (!met.IsUsable()) {
    return EveryIndex(points.size());
  }
  std::vector<std::size_t> first;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (met.Meet(points[k])) {
      first.push_back(k);
    }
  }
  return first;
}

std::vector<std::size_t> LastOnEachPixel(const std::vector<platform::SDrawPoint>& points) {
  CPixelsMet met = MetOver(points);
  if (!met.IsUsable()) {
    return EveryIndex(points.size());
  }
  std::vector<std::size_t> last;
  for (std::size_t k = points.size(); k-- > 0;) {
    if (met.Meet(points[k])) {
      last.push_back(k);
    }
  }
  std::reverse(last.begin(), last.end());
  return last;
}

CMarkerStamp::~CMarkerStamp() = default;

void CMarkerStamp::Draw(const std::vector<platform::SDrawPoint>& points) {
  if (m_pPainter == nullptr) {
    return;
  }
  QPoint shift;
  QImage* pTarget = m_aOpaqueOffsets.empty() ? nullptr : WritableImage(*m_pPainter, shift);
  QRgb* pBits = pTarget != nullptr ? reinterpret_cast<QRgb*>(pTarget->bits()) : nullptr;
  const std::ptrdiff_t stride = pTarget != nullptr ? pTarget->bytesPerLine() / 4 : 0;
  // Each pixel's place in the image from the marker's centre.
  std::vector<std::ptrdiff_t> offsets;
  for (const platform::SDrawPoint& d : m_aOpaqueOffsets) {
    offsets.push_back(d.y * stride + d.x);
  }
  // A marker drawn again on its pixel covers what the ones between drew
  // there, so only each pixel's last one counts.
  for (const std::size_t k : LastOnEachPixel(points)) {
    const platform::SDrawPoint& p = points[k];
    if (p.x + m_rcMarker.nLeft < m_rcUncut.nLeft || p.x + m_rcMarker.nRight > m_rcUncut.nRight ||
        p.y + m_rcMarker.nTop < m_rcUncut.nTop || p.y + m_rcMarker.nBottom > m_rcUncut.nBottom) {
      MPlot::DrawMarker(m_dc, p, m_iType, m_iSize);
    } else if (pBits != nullptr) {
      QRgb* centre = pBits + static_cast<std::ptrdiff_t>(p.y + shift.y()) * stride + (p.x + shift.x());
      for (std::size_t n = 0; n < offsets.size(); ++n) {
        centre[offsets[n]] = m_aOpaqueColors[n];
      }
    } else {
      m_pPainter->drawImage(QPoint(p.x - m_iHalf, p.y - m_iHalf), *m_pImage);
    }
  }
}

}  // namespace plotting
