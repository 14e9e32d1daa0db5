#include "platform/draw_context.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

QColor ToQColor(ColorRef c) { return QColor(GetRed(c), GetGreen(c), GetBlue(c)); }

// The area of the rectangle's pixels: right and bottom lie outside.
QRect Area(const SPixelRect& r) { return QRect(r.nLeft, r.nTop, r.Width(), r.Height()); }

// The rectangle whose one-pixel outline covers the area's edge pixels.
QRect Outline(const SPixelRect& r) { return QRect(r.nLeft, r.nTop, r.Width() - 1, r.Height() - 1); }

Qt::PenStyle ToQtPenStyle(EPenStyle e) {
  switch (e) {
    case EPenStyle::Dash:
      return Qt::DashLine;
    case EPenStyle::Dot:
      return Qt::DotLine;
    case EPenStyle::DashDot:
      return Qt::DashDotLine;
    case EPenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case EPenStyle::Null:
      return Qt::NoPen;
    case EPenStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

QPen ToQPen(const SPen& pen) {
  QPen q(ToQColor(pen.color));
  q.setStyle(ToQtPenStyle(pen.eStyle));
  if (pen.nWidth <= 1) {
    q.setWidth(1);
    q.setCosmetic(true);
  } else {
    q.setWidth(pen.nWidth);
  }
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  return q;
}

Qt::BrushStyle ToQtHatch(EHatchStyle e) {
  switch (e) {
    case EHatchStyle::Vertical:
      return Qt::VerPattern;
    case EHatchStyle::ForwardDiagonal:
      return Qt::FDiagPattern;
    case EHatchStyle::BackwardDiagonal:
      return Qt::BDiagPattern;
    case EHatchStyle::Cross:
      return Qt::CrossPattern;
    case EHatchStyle::DiagonalCross:
      return Qt::DiagCrossPattern;
    case EHatchStyle::Horizontal:
      break;
  }
  return Qt::HorPattern;
}

QBrush ToQBrush(const SBrush& brush) {
  switch (brush.eKind) {
    case EBrushKind::Null:
      return QBrush(Qt::NoBrush);
    case EBrushKind::Hatch:
      return QBrush(ToQColor(brush.color), ToQtHatch(brush.eHatch));
    case EBrushKind::Solid:
      break;
  }
  return QBrush(ToQColor(brush.color));
}

}  // namespace

QFont ToQFont(const SFont& font) {
  const bool bProgramFace = font.strFace.empty() || font.strFace == kProgramFontFace;
  QFont q(bProgramFace ? QStringLiteral("DejaVu Sans") : QString::fromStdString(font.strFace));
  q.setBold(font.bBold);
  q.setItalic(font.bItalic);
  q.setUnderline(font.bUnderline);
  q.setStyleStrategy(QFont::NoAntialias);
  if (font.nHeight < 0) {
    q.setPixelSize(-font.nHeight);
  } else if (font.nHeight > 0) {
    // A cell height: scale the character height by the face's proportion of
    // cell to character height.
    q.setPixelSize(font.nHeight);
    const int nCell = QFontMetrics(q).height();
    if (nCell > 0) {
      q.setPixelSize(std::max(1, static_cast<int>(std::lround(double(font.nHeight) * font.nHeight / nCell))));
    }
  } else {
    q.setPixelSize(11);
  }
  return q;
}

struct CDrawContext::SImpl {
  std::unique_ptr<QPainter> pOwnedPainter;
  QPainter* pPainter = nullptr;
  SPen pen;
  SBrush brush;
  SFont font;
  QFont qFont;
  ColorRef textColor = 0;
  ColorRef bkColor = MakeColorRef(255, 255, 255);
  EBackgroundMode eBkMode = EBackgroundMode::Opaque;
  unsigned nTextAlign = TA_LEFT | TA_TOP;
  QPoint current;

  void Begin() {
    pPainter->setRenderHint(QPainter::Antialiasing, false);
    pPainter->setRenderHint(QPainter::TextAntialiasing, false);
    pPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    qFont = ToQFont(font);
    pPainter->setFont(qFont);
    ApplyBackground();
  }

  // Hatch brushes fill between their lines in opaque mode, as the text
  // background does.
  void ApplyBackground() {
    pPainter->setBackground(QBrush(ToQColor(bkColor)));
    pPainter->setBackgroundMode(eBkMode == EBackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  }

  bool HasPen() const { return pen.eStyle != EPenStyle::Null; }

  // Fills and outlines one shape: the brush over the area, then the pen.
  template <typename Fill, typename Stroke>
  void Shape(Fill fill, Stroke stroke) {
    pPainter->save();
    if (brush.eKind != EBrushKind::Null) {
      pPainter->setPen(Qt::NoPen);
      pPainter->setBrush(ToQBrush(brush));
      fill();
    }
    if (HasPen()) {
      pPainter->setPen(ToQPen(pen));
      pPainter->setBrush(Qt::NoBrush);
      stroke();
    }
    pPainter->restore();
  }

  void FillTextBackground(const QRect& box) {
    if (eBkMode == EBackgroundMode::Opaque) {
      pPainter->fillRect(box, ToQColor(bkColor));
    }
  }
};

CDrawContext::CDrawContext(QPaintDevice& device) : m_pImpl(std::make_unique<SImpl>()) {
  m_pImpl->pOwnedPainter = std::make_unique<QPainter>(&device);
  m_pImpl->pPainter = m_pImpl->pOwnedPainter.get();
  m_pImpl->Begin();
}

CDrawContext::CDrawContext(QPainter& painter) : m_pImpl(std::make_unique<SImpl>()) {
  m_pImpl->pPainter = &painter;
  m_pImpl->pPainter->save();
  m_pImpl->Begin();
}

CDrawContext::~CDrawContext() {
  if (m_pImpl->pOwnedPainter == nullptr) {
    m_pImpl->pPainter->restore();
  }
}

QPainter& CDrawContext::GetPainter() { return *m_pImpl->pPainter; }

SPen CDrawContext::SelectPen(const SPen& pen) { return std::exchange(m_pImpl->pen, pen); }

SBrush CDrawContext::SelectBrush(const SBrush& brush) { return std::exchange(m_pImpl->brush, brush); }

SFont CDrawContext::SelectFont(const SFont& font) {
  m_pImpl->qFont = ToQFont(font);
  m_pImpl->pPainter->setFont(m_pImpl->qFont);
  return std::exchange(m_pImpl->font, font);
}

ColorRef CDrawContext::SetTextColor(ColorRef color) { return std::exchange(m_pImpl->textColor, color); }

ColorRef CDrawContext::SetBkColor(ColorRef color) {
  const ColorRef previous = std::exchange(m_pImpl->bkColor, color);
  m_pImpl->ApplyBackground();
  return previous;
}

EBackgroundMode CDrawContext::SetBkMode(EBackgroundMode eMode) {
  const EBackgroundMode previous = std::exchange(m_pImpl->eBkMode, eMode);
  m_pImpl->ApplyBackground();
  return previous;
}

unsigned CDrawContext::SetTextAlign(unsigned nAlign) { return std::exchange(m_pImpl->nTextAlign, nAlign); }

void CDrawContext::IntersectClipRect(const SPixelRect& rect) {
  m_pImpl->pPainter->setClipRect(Area(rect), m_pImpl->pPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CDrawContext::RemoveClip() { m_pImpl->pPainter->setClipping(false); }

void CDrawContext::MoveTo(int x, int y) { m_pImpl->current = QPoint(x, y); }

void CDrawContext::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (m_pImpl->HasPen()) {
    m_pImpl->pPainter->setPen(ToQPen(m_pImpl->pen));
    m_pImpl->pPainter->drawLine(m_pImpl->current, to);
  }
  m_pImpl->current = to;
}

void CDrawContext::Polyline(const std::vector<SDrawPoint>& points) {
  if (points.size() < 2 || !m_pImpl->HasPen()) {
    return;
  }
  QPolygon polygon;
  for (const SDrawPoint& p : points) {
    polygon << QPoint(p.x, p.y);
  }
  m_pImpl->pPainter->setPen(ToQPen(m_pImpl->pen));
  m_pImpl->pPainter->drawPolyline(polygon);
}

void CDrawContext::SetPixel(int x, int y, ColorRef color) {
  m_pImpl->pPainter->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void CDrawContext::Rectangle(const SPixelRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    return;
  }
  const QRect fill = m_pImpl->HasPen() ? Area(rect) : QRect(rect.nLeft, rect.nTop, rect.Width() - 1, rect.Height() - 1);
  QPainter& painter = *m_pImpl->pPainter;
  m_pImpl->Shape([&] { painter.fillRect(fill, painter.brush()); }, [&] { painter.drawRect(Outline(rect)); });
}

void CDrawContext::Ellipse(const SPixelRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    return;
  }
  QPainter& painter = *m_pImpl->pPainter;
  m_pImpl->Shape([&] { painter.drawEllipse(Outline(rect)); }, [&] { painter.drawEllipse(Outline(rect)); });
}

void CDrawContext::Polygon(const std::vector<SDrawPoint>& points) {
  if (points.size() < 3) {
    return;
  }
  QPolygon polygon;
  for (const SDrawPoint& p : points) {
    polygon << QPoint(p.x, p.y);
  }
  QPainter& painter = *m_pImpl->pPainter;
  m_pImpl->Shape([&] { painter.drawPolygon(polygon, Qt::OddEvenFill); },
                 [&] { painter.drawPolygon(polygon, Qt::OddEvenFill); });
}

void CDrawContext::FillRect(const SPixelRect& rect, const SBrush& brush) {
  if (brush.eKind != EBrushKind::Null) {
    m_pImpl->pPainter->fillRect(Area(rect), ToQBrush(brush));
  }
}

void CDrawContext::FillSolidRect(const SPixelRect& rect, ColorRef color) {
  m_pImpl->pPainter->fillRect(Area(rect), ToQColor(color));
}

void CDrawContext::InvertRect(const SPixelRect& rect) {
  QPainter& painter = *m_pImpl->pPainter;
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillRect(Area(rect), Qt::white);
  painter.restore();
}

void CDrawContext::TextOut(int x, int y, const std::string& utf8Text) {
  const QString text = QString::fromStdString(utf8Text);
  const QFontMetrics metrics(m_pImpl->qFont);
  const int nWidth = metrics.horizontalAdvance(text);
  const unsigned nAlign = m_pImpl->nTextAlign;
  int dx = 0;
  if ((nAlign & TA_CENTER) == TA_CENTER) {
    dx = -nWidth / 2;
  } else if ((nAlign & TA_CENTER) == TA_RIGHT) {
    dx = -nWidth;
  }
  // The top of the cell relative to the reference point.
  int dy = 0;
  if ((nAlign & TA_BASELINE) == TA_BASELINE) {
    dy = -metrics.ascent();
  } else if ((nAlign & TA_BASELINE) == TA_BOTTOM) {
    dy = -metrics.height();
  }
  QPainter& painter = *m_pImpl->pPainter;
  painter.save();
  painter.translate(x, y);
  if (m_pImpl->font.nEscapement != 0) {
    painter.rotate(-m_pImpl->font.nEscapement / 10.0);
  }
  const QRect cell(dx, dy, nWidth, metrics.height());
  m_pImpl->FillTextBackground(cell);
  painter.setPen(ToQColor(m_pImpl->textColor));
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(QPoint(dx, dy + metrics.ascent()), text);
  painter.restore();
}

int CDrawContext::DrawText(const std::string& utf8Text, SPixelRect& rect, unsigned nFormat) {
  const QString text = QString::fromStdString(utf8Text);
  int flags = 0;
  if (nFormat & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (nFormat & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if ((nFormat & DT_SINGLELINE) && (nFormat & DT_VCENTER)) {
    flags |= Qt::AlignVCenter;
  } else if ((nFormat & DT_SINGLELINE) && (nFormat & DT_BOTTOM)) {
    flags |= Qt::AlignBottom;
  } else {
    flags |= Qt::AlignTop;
  }
  if (nFormat & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
  } else if (nFormat & DT_WORDBREAK) {
    flags |= Qt::TextWordWrap;
  }
  const QFontMetrics metrics(m_pImpl->qFont);
  const QRect area = Area(rect);
  // The laid-out size: one cell height per line.
  QSize size;
  if (nFormat & DT_SINGLELINE) {
    size = QSize(metrics.horizontalAdvance(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                 metrics.height());
  } else if (nFormat & DT_WORDBREAK) {
    size = metrics.boundingRect(QRect(0, 0, std::max(1, rect.Width()), 1 << 20), flags & ~Qt::AlignVertical_Mask, text)
               .size();
    size.setHeight(std::max(1, static_cast<int>(std::lround(double(size.height()) / metrics.lineSpacing()))) *
                   metrics.height());
  } else {
    size = metrics.size(0, text);
  }
  if (nFormat & DT_CALCRECT) {
    rect.nRight = rect.nLeft + size.width();
    rect.nBottom = rect.nTop + size.height();
    return size.height();
  }
  flags |= (nFormat & DT_NOCLIP) ? Qt::TextDontClip : 0;
  const int x = (flags & Qt::AlignHCenter)  ? area.left() + (area.width() - size.width()) / 2
                : (flags & Qt::AlignRight) ? area.right() + 1 - size.width()
                                           : area.left();
  const int y = (flags & Qt::AlignVCenter)   ? area.top() + (area.height() - size.height()) / 2
                : (flags & Qt::AlignBottom) ? area.bottom() + 1 - size.height()
                                            : area.top();
  QPainter& painter = *m_pImpl->pPainter;
  painter.save();
  if (!(nFormat & DT_NOCLIP)) {
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  m_pImpl->FillTextBackground(QRect(QPoint(x, y), size));
  painter.setPen(ToQColor(m_pImpl->textColor));
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(area, flags, text);
  painter.restore();
  return size.height();
}

SDrawSize CDrawContext::GetTextExtent(const std::string& utf8Text) {
  const QFontMetrics metrics(m_pImpl->qFont);
  return {metrics.horizontalAdvance(QString::fromStdString(utf8Text)), metrics.height()};
}

}  // namespace platform
