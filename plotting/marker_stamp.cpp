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

// The pixels met so far, over the points' bounding box; none when the box
// is far larger than the points.
class CPixelsMet {
 public:
  explicit CPixelsMet(const std::vector<platform::SDrawPoint>& points) {
    if (points.empty()) {
      return;
    }
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    m_iLeft = std::numeric_limits<int>::max();
    m_iTop = std::numeric_limits<int>::max();
    for (const platform::SDrawPoint& p : points) {
      m_iLeft = std::min(m_iLeft, p.x);
      m_iTop = std::min(m_iTop, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
    const std::int64_t width = static_cast<std::int64_t>(right) - m_iLeft + 1;
    const std::int64_t cells = width * (static_cast<std::int64_t>(bottom) - m_iTop + 1);
    if (cells > 64 * static_cast<std::int64_t>(points.size()) + (std::int64_t{1} << 22)) {
      return;
    }
    m_iWidth = static_cast<std::size_t>(width);
    m_aBits.resize(static_cast<std::size_t>(cells + 63) / 64);
  }

  bool IsUsable() const { return !m_aBits.empty(); }
  // Whether p is met for the first time.
  bool Meet(const platform::SDrawPoint& p) {
    const std::size_t cell =
        static_cast<std::size_t>(p.y - m_iTop) * m_iWidth + static_cast<std::size_t>(p.x - m_iLeft);
    std::uint64_t& word = m_aBits[cell / 64];
    const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
    const bool bFirst = (word & bit) == 0;
    word |= bit;
    return bFirst;
  }

 private:
  int m_iLeft = 0;
  int m_iTop = 0;
  std::size_t m_iWidth = 0;
  std::vector<std::uint64_t> m_aBits;
};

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

std::vector<std::size_t> FirstOnEachPixel(const std::vector<platform::SDrawPoint>& points) {
  CPixelsMet met(points);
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
  CPixelsMet met(points);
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
