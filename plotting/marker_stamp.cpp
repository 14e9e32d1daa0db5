#include "plotting/marker_stamp.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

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
         !painter.testRenderHint(QPainter::Antialiasing) && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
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
  for (int y = 0; y < side; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(m_pImage->constScanLine(y));
    for (int x = 0; x < side; ++x) {
      if (qAlpha(line[x]) != 0) {
        marker |= QRect(x - m_iHalf, y - m_iHalf, 1, 1);
      }
    }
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

CMarkerStamp::~CMarkerStamp() = default;

void CMarkerStamp::Draw(const std::vector<platform::SDrawPoint>& points) {
  if (m_pPainter == nullptr) {
    return;
  }
  for (const platform::SDrawPoint& p : points) {
    if (p.x + m_rcMarker.nLeft >= m_rcUncut.nLeft && p.x + m_rcMarker.nRight <= m_rcUncut.nRight &&
        p.y + m_rcMarker.nTop >= m_rcUncut.nTop && p.y + m_rcMarker.nBottom <= m_rcUncut.nBottom) {
      m_pPainter->drawImage(QPoint(p.x - m_iHalf, p.y - m_iHalf), *m_pImage);
    } else {
      MPlot::DrawMarker(m_dc, p, m_iType, m_iSize);
    }
  }
}

}  // namespace plotting
