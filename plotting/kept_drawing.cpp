#include "plotting/kept_drawing.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include "plotting/pixel_exact_painter.h"

namespace plotting {

CKeptDrawing::CKeptDrawing() = default;

CKeptDrawing::~CKeptDrawing() = default;

bool CKeptDrawing::CanCopyOnto(platform::CDrawContext& dc, const platform::SPixelRect& area) const {
  const QPainter* painter = dc.GetPainter();
  if (painter == nullptr || !IsPixelExactPainter(*painter)) {
    return false;
  }
  // The painter cuts strokes at an edge a pixel differently from a copied
  // image: the area must lie whole on the surface and inside the clip.
  const QRect wanted(area.nLeft, area.nTop, area.Width(), area.Height());
  QRect uncut = painter->transform().inverted().mapRect(QRect(0, 0, painter->device()->width(),
                                                              painter->device()->height()));
  if (painter->hasClipping()) {
    const QRegion clip = painter->clipRegion();
    if (clip.rectCount() > 1) {
      return false;
    }
    uncut &= clip.boundingRect();
  }
  return uncut.contains(wanted);
}

void CKeptDrawing::Draw(platform::CDrawContext& dc, const platform::SPixelRect& area,
                        const std::vector<std::int64_t>& key,
                        const std::function<void(platform::CDrawContext&)>& draw) {
  m_bCopied = false;
  if (area.Width() <= 0 || area.Height() <= 0 || !CanCopyOnto(dc, area)) {
    draw(dc);
    return;
  }
  if (m_pImage == nullptr || m_pImage->width() != area.Width() || m_pImage->height() != area.Height() ||
      key != m_aKey) {
    auto image = std::make_unique<QImage>(area.Width(), area.Height(), QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
      platform::CDrawContext imageDc(*image);
      imageDc.SetViewportOrg(-area.nLeft, -area.nTop);
      draw(imageDc);
    }
    m_pImage = std::move(image);
    m_aKey = key;
  }
  // Fully transparent pixels leave the surface as it is; the drawing's own
  // are opaque and replace it.
  dc.DrawImage(area, *m_pImage, platform::ERasterOperation::Copy);
  m_bCopied = true;
}

}  // namespace plotting
