#include "widgets/controls/rot_bevel_line.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTransform>
#include <cmath>

namespace ui {

namespace {

// (s, c) of 0 to 3 quarter turns; a point (x, y) turns into
// (c x + s y, c y - s x).
struct STurn {
  int s;
  int c;
};
constexpr STurn kTurns[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};

QPoint TurnPoint(const QPoint& p, int quarterTurns) {
  const STurn t = kTurns[quarterTurns & 3];
  return {t.c * p.x() + t.s * p.y(), t.c * p.y() - t.s * p.x()};
}

QTransform TurnTransform(int quarterTurns) {
  const STurn t = kTurns[quarterTurns & 3];
  return QTransform(t.c, -t.s, t.s, t.c, 0, 0);
}

}  // namespace

QRect cdxCRot90DC::TurnRect(const QRect& rect, int quarterTurns) {
  // Exclusive corners, as the device-context rectangles the turn is for.
  const QPoint a = TurnPoint(rect.topLeft(), quarterTurns);
  const QPoint b = TurnPoint(QPoint(rect.x() + rect.width(), rect.y() + rect.height()), quarterTurns);
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
}

cdxCRot90DC::~cdxCRot90DC() { Finish(); }

bool cdxCRot90DC::Create(QPainter& destination, const QRect& rect, int angleDegrees) {
  Finish();
  QRect clip = rect;
  if (destination.hasClipping()) {
    clip &= destination.clipBoundingRect().toAlignedRect();
  }
  if (destination.device() != nullptr) {
    clip &= QRect(0, 0, destination.device()->width(), destination.device()->height());
  }
  if (clip.isEmpty()) {
    m_pDC = nullptr;
    return false;
  }
  m_pDC = &destination;
  m_rectDest = rect;
  m_rectClip = clip;
  m_nQuarterTurns = ((angleDegrees / 90) % 4 + 4) % 4;
  m_rectRotated = TurnRect(rect, m_nQuarterTurns);
  m_rectRotatedClip = TurnRect(clip, m_nQuarterTurns);
  m_bFinished = false;
  if (m_bitmap.width() < m_rectRotatedClip.width() || m_bitmap.height() < m_rectRotatedClip.height()) {
    m_bitmap = QImage(m_rectRotatedClip.size(), QImage::Format_ARGB32_Premultiplied);
  }
  // A transparent image in place of a copy of the destination's pixels:
  // drawing it back composes over what is there.
  m_bitmap.fill(Qt::transparent);
  m_pPainter = std::make_unique<QPainter>(&m_bitmap);
  m_pPainter->setFont(destination.font());
  m_pPainter->setPen(destination.pen());
  m_pPainter->setBackground(destination.background());
  m_pPainter->setBackgroundMode(destination.backgroundMode());
  m_pPainter->translate(-m_rectRotatedClip.topLeft());
  m_pPainter->setClipRect(m_rectRotatedClip);
  return true;
}

void cdxCRot90DC::Finish() {
  if (m_pDC == nullptr || m_bFinished) {
    return;
  }
  m_pPainter.reset();
  m_pDC->save();
  m_pDC->setTransform(TurnTransform(4 - m_nQuarterTurns), true);
  m_pDC->drawImage(m_rectRotatedClip.topLeft(), m_bitmap,
                   QRect(QPoint(0, 0), m_rectRotatedClip.size()));
  m_pDC->restore();
  m_bFinished = true;
}

cdxCRotBevelLine::cdxCRotBevelLine(QWidget* pParent) : QLabel(pParent) {
  // The background is the parent's.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_NoSystemBackground);
}

cdxCRotBevelLine::SGeometry cdxCRotBevelLine::GetGeometry() const {
  SGeometry g;
  const QRect client = rect();
  const bool bHorizontal = client.height() < client.width();
  g.m_rectLine = bHorizontal ? QRect(client.left(), client.top() + client.height() / 2, client.width(), 2)
                             : QRect(client.left() + client.width() / 2, client.top(), 2, client.height());
  QString caption = text();
  bool bDownwards = false;
  if (caption.startsWith('~')) {
    caption.remove(0, 1);
    bDownwards = true;
  }
  g.m_nAngle = bHorizontal ? 0 : (bDownwards ? 270 : 90);
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  const bool bRight = horizontal == Qt::AlignRight;
  const bool bCentre = horizontal == Qt::AlignHCenter;
  if (caption.isEmpty()) {
    return g;
  }
  const QString pad = QStringLiteral("  ");
  g.m_strCaption = bCentre ? pad + caption + pad : (bRight ? pad + caption : caption + pad);
  const int w = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(g.m_strCaption)));
  const int h = QFontMetrics(font()).height();
  const QRect& line = g.m_rectLine;
  if (bHorizontal) {
    const int left = bRight ? line.right() + 1 - w : (bCentre ? line.left() + (line.width() - w) / 2 : line.left());
    g.m_rectCaption = QRect(left, line.top() - h / 2 - 2, w, h);
    g.m_rectLine.setLeft(line.left() + w);
    return g;
  }
  const int left = line.left() - h / 2 + (bDownwards ? 1 : -1);
  const int atTop = line.top();
  const int atBottom = line.bottom() + 1 - w;
  const int centred = line.top() + (line.height() - w) / 2;
  // Upwards text starts at the bottom, so left alignment ends there.
  const bool bStartsAtTop = bDownwards ? !bRight : bRight;
  const int top = bCentre ? centred : (bStartsAtTop ? atTop : atBottom);
  g.m_rectCaption = QRect(left, top, h, w);
  // The line gives way to the caption along its length.
  if (bStartsAtTop || bCentre) {
    g.m_rectLine.setTop(line.top() + w);
  } else {
    g.m_rectLine.setBottom(line.bottom() - w);
  }
  return g;
}

QString cdxCRotBevelLine::GetShownCaption() const {
  const SGeometry g = GetGeometry();
  // Along the caption: its height on the screen when turned.
  const int nLength = g.m_nAngle == 0 ? g.m_rectCaption.width() : g.m_rectCaption.height();
  // Clipped by the control where it is shorter than its caption.
  const QRect shown = g.m_rectCaption & rect();
  const int nShown = g.m_nAngle == 0 ? shown.width() : shown.height();
  return QFontMetricsF(font()).elidedText(g.m_strCaption, Qt::ElideRight, std::min(nLength, nShown));
}

void cdxCRotBevelLine::DrawCaption(QPainter& painter, const QRect& rect, const QString& shown) const {
  const int flags = Qt::TextSingleLine | Qt::AlignVCenter | (alignment() & Qt::AlignHorizontal_Mask);
  painter.setBackgroundMode(Qt::TransparentMode);
  if (!isEnabled()) {
    // Embossed: the highlight one pixel right and down of the text, in the
    // text's own direction, the shadow at its place.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(rect.translated(1, 1), flags, shown);
    painter.setPen(palette().color(QPalette::Dark));
  } else {
    painter.setPen(palette().color(QPalette::ButtonText));
  }
  painter.drawText(rect, flags, shown);
}

void cdxCRotBevelLine::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  painter.setFont(font());
  const SGeometry g = GetGeometry();
  if (!g.m_rectLine.isEmpty()) {
    const QRect& r = g.m_rectLine;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    // A 3-D rectangle: top and left in the shadow, bottom and right in the
    // highlight.
    painter.fillRect(r.left(), r.top(), r.width(), 1, shadow);
    painter.fillRect(r.left(), r.top(), 1, r.height(), shadow);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, highlight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), highlight);
  }
  if (g.m_rectCaption.isEmpty()) {
    return;
  }
  QRect box = g.m_rectCaption.adjusted(0, 0, 0, 1);
  if ((alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignRight) {
    box.adjust(-1, 0, 0, 0);
  }
  painter.setClipRect(box);
  if (g.m_nAngle == 0) {
    DrawCaption(painter, g.m_rectCaption, GetShownCaption());
    return;
  }
  cdxCRot90DC turned;
  if (turned.Create(painter, g.m_rectCaption, g.m_nAngle)) {
    DrawCaption(turned.Painter(), turned.GetRotatedRect(), GetShownCaption());
  }
}

void cdxCRotBevelLine::changeEvent(QEvent* pEvent) {
  QLabel::changeEvent(pEvent);
  if (pEvent->type() == QEvent::EnabledChange) {
    update();
  }
}

}  // namespace ui
