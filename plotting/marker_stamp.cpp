#include "plotting/marker_stamp.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "plotting/pixel_exact_painter.h"
#include "plotting/plot.h"

namespace plotting {
namespace {

constexpr int kLastShapeMarker = 7;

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
  // One colour by the pen and brush, so that a marker the edge cuts, drawn
  // by the painter, has it too; a row of the picture is built from shifts
  // of a 64-bit word: the marker is at most one word wide.
  const bool bOnePaint = brush.eKind == platform::EBrushKind::Null || brush.color == pen.color;
  m_bOneColor = bOnePaint && !m_aOpaqueColors.empty() && marker.width() <= 64 &&
                std::all_of(m_aOpaqueColors.begin(), m_aOpaqueColors.end(),
                            [this](unsigned int color) { return color == m_aOpaqueColors.front(); });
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

// Whether a point is kept only moves the write position on: no branch per
// point, whose outcome a crowded scatter makes unpredictable.
std::vector<std::size_t> FirstOnEachPixel(const std::vector<platform::SDrawPoint>& points) {
  CPixelsMet met = MetOver(points);
  if (!met.IsUsable()) {
    return EveryIndex(points.size());
  }
  std::vector<std::size_t> first(points.size());
  std::size_t n = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    first[n] = k;
    n += static_cast<std::size_t>(met.Meet(points[k]));
  }
  first.resize(n);
  return first;
}

std::vector<std::size_t> LastOnEachPixel(const std::vector<platform::SDrawPoint>& points) {
  CPixelsMet met = MetOver(points);
  if (!met.IsUsable()) {
    return EveryIndex(points.size());
  }
  // Filled from the back, so that the indices come out in order.
  std::vector<std::size_t> last(points.size());
  std::size_t n = points.size();
  for (std::size_t k = points.size(); k-- > 0;) {
    last[n - 1] = k;
    n -= static_cast<std::size_t>(met.Meet(points[k]));
  }
  last.erase(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(n));
  return last;
}

CMarkerStamp::~CMarkerStamp() = default;

bool CMarkerStamp::DrawOneColor(const std::vector<platform::SDrawPoint>& points, unsigned int* pBits,
                                std::ptrdiff_t stride, int shiftX, int shiftY) {
  // The centres of the uncut markers in a table of bits over their box,
  // one row of words per pixel row.
  std::vector<platform::SDrawPoint> cut;
  std::vector<platform::SDrawPoint> uncut;
  uncut.reserve(points.size());
  for (const platform::SDrawPoint& p : points) {
    (IsCut(p) ? cut : uncut).push_back(p);
  }
  std::size_t width = 0;
  std::size_t height = 0;
  platform::SPixelRect box{0, 0, 0, 0};
  if (!uncut.empty()) {
    box = BoxOf(uncut);
    width = static_cast<std::size_t>(box.nRight - box.nLeft);
    height = static_cast<std::size_t>(box.nBottom - box.nTop);
    if (width * height > 64 * uncut.size() + (std::size_t{1} << 22)) {
      return false;
    }
  }
  for (const std::size_t k : LastOnEachPixel(cut)) {
    MPlot::DrawMarker(m_dc, cut[k], m_iType, m_iSize);
  }
  if (uncut.empty()) {
    return true;
  }
  const std::size_t words = (width + 63) / 64;
  std::vector<std::uint64_t> centres(words * height, 0);
  for (const platform::SDrawPoint& p : uncut) {
    const auto column = static_cast<std::size_t>(p.x - box.nLeft);
    centres[static_cast<std::size_t>(p.y - box.nTop) * words + column / 64] |= std::uint64_t{1} << (column % 64);
  }
  // The marker as the columns it covers in each of its rows, counted from
  // its left edge.
  const int markerHeight = m_rcMarker.nBottom - m_rcMarker.nTop;
  const int markerWidth = m_rcMarker.nRight - m_rcMarker.nLeft;
  std::vector<std::vector<int>> rowShifts(static_cast<std::size_t>(markerHeight));
  for (const platform::SDrawPoint& d : m_aOpaqueOffsets) {
    rowShifts[static_cast<std::size_t>(d.y - m_rcMarker.nTop)].push_back(d.x - m_rcMarker.nLeft);
  }
  // Each row of the picture: the rows of centres the marker's rows reach
  // it from, slid by the marker's columns, then every covered pixel
  // written once.
  const std::size_t coveredWidth = width + static_cast<std::size_t>(markerWidth) - 1;
  const std::size_t coveredWords = (coveredWidth + 63) / 64;
  const std::size_t coveredRows = height + static_cast<std::size_t>(markerHeight) - 1;
  const QRgb color = m_aOpaqueColors.front();
  const int left = box.nLeft + m_rcMarker.nLeft + shiftX;
  std::vector<std::uint64_t> covered(coveredWords);
  for (std::size_t r = 0; r < coveredRows; ++r) {
    std::fill(covered.begin(), covered.end(), 0);
    for (std::size_t m = 0; m < rowShifts.size(); ++m) {
      if (r < m || r - m >= height) {
        continue;
      }
      const std::uint64_t* row = &centres[(r - m) * words];
      for (const int shift : rowShifts[m]) {
        for (std::size_t w = 0; w < words; ++w) {
          covered[w] |= row[w] << shift;
          if (shift > 0 && w + 1 < coveredWords) {
            covered[w + 1] |= row[w] >> (64 - shift);
          }
        }
      }
    }
    const int y = box.nTop + m_rcMarker.nTop + static_cast<int>(r) + shiftY;
    QRgb* line = pBits + static_cast<std::ptrdiff_t>(y) * stride + left;
    for (std::size_t w = 0; w < coveredWords; ++w) {
      for (std::uint64_t bits = covered[w]; bits != 0; bits &= bits - 1) {
        line[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))] = color;
      }
    }
  }
  return true;
}

bool CMarkerStamp::IsCut(const platform::SDrawPoint& p) const {
  return p.x + m_rcMarker.nLeft < m_rcUncut.nLeft || p.x + m_rcMarker.nRight > m_rcUncut.nRight ||
         p.y + m_rcMarker.nTop < m_rcUncut.nTop || p.y + m_rcMarker.nBottom > m_rcUncut.nBottom;
}

void CMarkerStamp::Draw(const std::vector<platform::SDrawPoint>& points) {
  if (m_pPainter == nullptr) {
    return;
  }
  QPoint shift;
  QImage* pTarget = m_aOpaqueOffsets.empty() ? nullptr : WritableImage(*m_pPainter, shift);
  QRgb* pBits = pTarget != nullptr ? reinterpret_cast<QRgb*>(pTarget->bits()) : nullptr;
  const std::ptrdiff_t stride = pTarget != nullptr ? pTarget->bytesPerLine() / 4 : 0;
  if (m_bOneColor && pBits != nullptr && DrawOneColor(points, pBits, stride, shift.x(), shift.y())) {
    return;
  }
  // Each pixel's place in the image from the marker's centre.
  std::vector<std::ptrdiff_t> offsets;
  for (const platform::SDrawPoint& d : m_aOpaqueOffsets) {
    offsets.push_back(d.y * stride + d.x);
  }
  // A marker drawn again on its pixel covers what the ones between drew
  // there, so only each pixel's last one counts.
  for (const std::size_t k : LastOnEachPixel(points)) {
    const platform::SDrawPoint& p = points[k];
    if (IsCut(p)) {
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
