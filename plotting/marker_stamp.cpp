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
  const std::int64_t words = (static_cast<std::int64_t>(box.nRight) - box.nLeft + 63) / 64;
  const std::int64_t cells = 64 * words * (static_cast<std::int64_t>(box.nBottom) - box.nTop);
  constexpr std::int64_t kMostCells = std::int64_t{1} << 28;  // a table of 32 MB
  if (cells > kMostCells) {
    return;
  }
  m_rcBox = box;
  m_iLeft = box.nLeft;
  m_iTop = box.nTop;
  m_iRowBits = static_cast<std::size_t>(64 * words);
  m_aBits.resize(static_cast<std::size_t>(cells / 64));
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
  std::vector<platform::SDrawPoint> cut;
  std::vector<platform::SDrawPoint> uncut;
  uncut.reserve(points.size());
  for (const platform::SDrawPoint& p : points) {
    (IsCut(p) ? cut : uncut).push_back(p);
  }
  CPixelsMet centres({0, 0, 0, 0});
  if (!uncut.empty()) {
    const platform::SPixelRect box = BoxOf(uncut);
    const auto width = static_cast<std::size_t>(box.nRight - box.nLeft);
    const auto height = static_cast<std::size_t>(box.nBottom - box.nTop);
    if (width * height > 64 * uncut.size() + (std::size_t{1} << 22)) {
      return false;
    }
    centres = CPixelsMet(box);
    if (!centres.IsUsable()) {
      return false;
    }
  }
  for (const std::size_t k : LastOnEachPixel(cut)) {
    MPlot::DrawMarker(m_dc, cut[k], m_iType, m_iSize);
  }
  if (uncut.empty()) {
    return true;
  }
  for (const platform::SDrawPoint& p : uncut) {
    centres.Meet(p);
  }
  WriteUnion(centres, pBits, stride, shiftX, shiftY);
  return true;
}

void CMarkerStamp::WriteUnion(const CPixelsMet& centres, unsigned int* pBits, std::ptrdiff_t stride, int shiftX,
                              int shiftY) const {
  const platform::SPixelRect& box = centres.GetBox();
  const auto width = static_cast<std::size_t>(box.nRight - box.nLeft);
  const auto height = static_cast<std::size_t>(box.nBottom - box.nTop);
  const std::size_t words = centres.GetWordsPerRow();
  // The marker as the columns it covers in each of its rows, counted from
  // its left edge; rows alike share one pattern.
  const auto markerHeight = static_cast<std::size_t>(m_rcMarker.nBottom - m_rcMarker.nTop);
  const auto markerWidth = static_cast<std::size_t>(m_rcMarker.nRight - m_rcMarker.nLeft);
  std::vector<std::vector<int>> rowShifts(markerHeight);
  for (const platform::SDrawPoint& d : m_aOpaqueOffsets) {
    rowShifts[static_cast<std::size_t>(d.y - m_rcMarker.nTop)].push_back(d.x - m_rcMarker.nLeft);
  }
  std::vector<std::vector<int>> patterns;
  std::vector<std::size_t> patternOfRow(markerHeight);
  for (std::size_t m = 0; m < markerHeight; ++m) {
    const auto found = std::find(patterns.begin(), patterns.end(), rowShifts[m]);
    patternOfRow[m] = static_cast<std::size_t>(found - patterns.begin());
    if (found == patterns.end()) {
      patterns.push_back(rowShifts[m]);
    }
  }
  // Each row of centres slid by each pattern's columns, once.
  const std::size_t coveredWords = (width + markerWidth - 1 + 63) / 64;
  std::vector<std::uint64_t> slid(patterns.size() * height * coveredWords, 0);
  std::vector<std::uint8_t> rowUsed(height, 0);
  for (std::size_t c = 0; c < height; ++c) {
    const std::uint64_t* row = centres.GetRow(c);
    std::uint64_t any = 0;
    for (std::size_t w = 0; w < words; ++w) {
      any |= row[w];
    }
    rowUsed[c] = any != 0 ? 1 : 0;
    if (any == 0) {
      continue;
    }
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      std::uint64_t* out = &slid[(p * height + c) * coveredWords];
      for (const int shift : patterns[p]) {
        for (std::size_t w = 0; w < words; ++w) {
          out[w] |= row[w] << shift;
          if (shift > 0 && w + 1 < coveredWords) {
            out[w + 1] |= row[w] >> (64 - shift);
          }
        }
      }
    }
  }
  // Each row of the picture: the slid rows of centres the marker's rows
  // reach it from, then every covered pixel written once.
  const std::size_t coveredRows = height + markerHeight - 1;
  const QRgb color = m_aOpaqueColors.front();
  const int left = box.nLeft + m_rcMarker.nLeft + shiftX;
  std::vector<std::uint64_t> covered(coveredWords);
  for (std::size_t r = 0; r < coveredRows; ++r) {
    std::fill(covered.begin(), covered.end(), 0);
    bool bAny = false;
    for (std::size_t m = 0; m < markerHeight; ++m) {
      if (r < m || r - m >= height || rowUsed[r - m] == 0) {
        continue;
      }
      const std::uint64_t* in = &slid[(patternOfRow[m] * height + r - m) * coveredWords];
      for (std::size_t w = 0; w < coveredWords; ++w) {
        covered[w] |= in[w];
      }
      bAny = true;
    }
    if (!bAny) {
      continue;
    }
    const int y = box.nTop + m_rcMarker.nTop + static_cast<int>(r) + shiftY;
    QRgb* line = pBits + static_cast<std::ptrdiff_t>(y) * stride + left;
    for (std::size_t w = 0; w < coveredWords; ++w) {
      const std::uint64_t bits = covered[w];
      QRgb* pixels = line + w * 64;
      if (bits == ~std::uint64_t{0}) {
        // A run of 64 covered pixels (most of a dense scatter): one fill.
        std::fill_n(pixels, 64, color);
        continue;
      }
      for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
        pixels[std::countr_zero(rest)] = color;
      }
    }
  }
}

bool CMarkerStamp::IsCut(const platform::SDrawPoint& p) const {
  return p.x + m_rcMarker.nLeft < m_rcUncut.nLeft || p.x + m_rcMarker.nRight > m_rcUncut.nRight ||
         p.y + m_rcMarker.nTop < m_rcUncut.nTop || p.y + m_rcMarker.nBottom > m_rcUncut.nBottom;
}

unsigned int* CMarkerStamp::WritablePixels(std::ptrdiff_t& stride, int& shiftX, int& shiftY) const {
  QPoint shift;
  QImage* pTarget = m_aOpaqueOffsets.empty() ? nullptr : WritableImage(*m_pPainter, shift);
  if (pTarget == nullptr) {
    return nullptr;
  }
  stride = pTarget->bytesPerLine() / 4;
  shiftX = shift.x();
  shiftY = shift.y();
  return reinterpret_cast<QRgb*>(pTarget->bits());
}

void CMarkerStamp::Draw(const std::vector<platform::SDrawPoint>& points) {
  if (m_pPainter == nullptr) {
    return;
  }
  std::ptrdiff_t stride = 0;
  int shiftX = 0;
  int shiftY = 0;
  QRgb* pBits = WritablePixels(stride, shiftX, shiftY);
  if (m_bOneColor && pBits != nullptr && DrawOneColor(points, pBits, stride, shiftX, shiftY)) {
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
      QRgb* centre = pBits + static_cast<std::ptrdiff_t>(p.y + shiftY) * stride + (p.x + shiftX);
      for (std::size_t n = 0; n < offsets.size(); ++n) {
        centre[offsets[n]] = m_aOpaqueColors[n];
      }
    } else {
      m_pPainter->drawImage(QPoint(p.x - m_iHalf, p.y - m_iHalf), *m_pImage);
    }
  }
}

bool CMarkerStamp::CanDrawCentres() const {
  std::ptrdiff_t stride = 0;
  int shiftX = 0;
  int shiftY = 0;
  return m_pPainter != nullptr && m_bOneColor && WritablePixels(stride, shiftX, shiftY) != nullptr;
}

void CMarkerStamp::DrawCentres(const CPixelsMet& centres) {
  std::ptrdiff_t stride = 0;
  int shiftX = 0;
  int shiftY = 0;
  QRgb* pBits = m_pPainter != nullptr && m_bOneColor ? WritablePixels(stride, shiftX, shiftY) : nullptr;
  if (pBits == nullptr || !centres.IsUsable()) {
    return;
  }
  // The centres whose markers are not cut, as columns and rows of the
  // table.
  const platform::SPixelRect& box = centres.GetBox();
  const int firstColumn = m_rcUncut.nLeft - m_rcMarker.nLeft - box.nLeft;
  const int lastColumn = m_rcUncut.nRight - m_rcMarker.nRight - box.nLeft;
  const int firstRow = m_rcUncut.nTop - m_rcMarker.nTop - box.nTop;
  const int lastRow = m_rcUncut.nBottom - m_rcMarker.nBottom - box.nTop;
  const int width = box.nRight - box.nLeft;
  const int height = box.nBottom - box.nTop;
  if (firstColumn <= 0 && lastColumn >= width - 1 && firstRow <= 0 && lastRow >= height - 1) {
    WriteUnion(centres, pBits, stride, shiftX, shiftY);
    return;
  }
  // The others are drawn by the painter, which cuts them; one colour
  // makes the order of no account.
  CPixelsMet uncut(box);
  const std::size_t words = centres.GetWordsPerRow();
  for (int r = 0; r < height; ++r) {
    const std::uint64_t* row = centres.GetRow(static_cast<std::size_t>(r));
    std::uint64_t* kept = uncut.GetRowForWriting(static_cast<std::size_t>(r));
    const bool bRowUncut = r >= firstRow && r <= lastRow;
    for (std::size_t w = 0; w < words; ++w) {
      const int lo = std::max(firstColumn - static_cast<int>(64 * w), 0);
      const int hi = std::min(lastColumn - static_cast<int>(64 * w), 63);
      const std::uint64_t mask =
          bRowUncut && lo <= hi ? (~std::uint64_t{0} >> (63 - hi)) & (~std::uint64_t{0} << lo) : 0;
      kept[w] = row[w] & mask;
      for (std::uint64_t bits = row[w] & ~mask; bits != 0; bits &= bits - 1) {
        const int column = static_cast<int>(64 * w) + std::countr_zero(bits);
        MPlot::DrawMarker(m_dc, {box.nLeft + column, box.nTop + r}, m_iType, m_iSize);
      }
    }
  }
  WriteUnion(uncut, pBits, stride, shiftX, shiftY);
}

}  // namespace plotting
