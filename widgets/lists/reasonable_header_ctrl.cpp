/*
 * Paints the header's sections itself, a filled face with a picture or shortened text on it, and
 * reports a height the owner can force. SetForcedHeight stores the height and asks for a new
 * layout, which reads it back through sizeHint. In paintSection a heading that ends in an
 * underscore picks a picture by number if there are images; other headings go through
 * GetShownText.
 */
#include "widgets/lists/reasonable_header_ctrl.h"

#include <QPainter>
#include <QStringList>
#include <cstddef>

namespace ui {
namespace {

// A text ending in "_" names a picture by its leading digits (none: 0).
std::size_t PictureNumber(const QString& text) {
  // For 12_ the number grows from 1 to 1 * 10 + 2 = 12; Mean_ stops at its first letter and stays
  // 0.
  std::size_t number = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) {
      break;
    }
    number = number * 10 + static_cast<std::size_t>(c.digitValue());
  }
  return number;
}

}  // namespace

CReasonableHeaderCtrl::CReasonableHeaderCtrl(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent) {
  setMinimumHeight(0);
}

void CReasonableHeaderCtrl::SetForcedHeight(int nHeight) {
  m_nForcedHeight = nHeight;
  updateGeometry();
  // The list lays out its header and cells again.
  emit geometriesChanged();
}

QSize CReasonableHeaderCtrl::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  if (m_nForcedHeight != -1) {
    size.setHeight(m_nForcedHeight);
  }
  return size;
}

QString CReasonableHeaderCtrl::GetShownText(const QString& text, int nWidth) const {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    line = fontMetrics().elidedText(line, Qt::ElideRight, nWidth);
  }
  return lines.join(QLatin1Char('\n'));
}

void CReasonableHeaderCtrl::paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const {
  pPainter->save();
  pPainter->setClipRect(rect);
  pPainter->fillRect(rect, palette().color(QPalette::Button));
  const QString text = model() != nullptr ? model()->headerData(nLogicalIndex, orientation()).toString() : QString();
  QRect textRect = rect;
  // An offset of 2 lowers the top edge by 1 while the bottom stays, for picture and text alike.
  textRect.setTop(textRect.top() + m_nTextOffset / 2);
  if (!m_images.empty() && text.endsWith(QLatin1Char('_'))) {
    const std::size_t number = PictureNumber(text);
    // A number beyond the images, or a picture wider than the section, leaves the bare face; the
    // text does not take its place.
    if (number < m_images.size() && rect.width() >= m_images[number].width()) {
      const QPixmap& picture = m_images[number];
      pPainter->drawPixmap(textRect.left() + (textRect.width() - picture.width()) / 2,
                           textRect.top() + (textRect.height() - picture.height()) / 2, picture);
    }
  } else {
    pPainter->setPen(palette().color(QPalette::ButtonText));
    pPainter->drawText(textRect, Qt::AlignCenter, GetShownText(text, textRect.width()));
  }
  pPainter->restore();
}

}  // namespace ui
