/*
 * Paints a dialog over a picture, sets up a white label without a fill, and keeps an etched line
 * laid over a check box. The dialog only stores picture and mode, then repaints; the mode is acted
 * on in paintEvent. The check box owns the line as a child and passes its own size and font on to
 * it from the resize and change events.
 */
#include "widgets/controls/small_controls.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

#include "widgets/controls/rot_bevel_line.h"

CBDialog::CBDialog(int nTemplateID) : CLegacySmartDialog(nTemplateID) {}

void CBDialog::SetBackground(const QImage& picture, EBackgroundMode eMode) {
  m_imgBackground = picture;
  m_eMode = eMode;
  update();
}

QPoint CBDialog::CenteredOrigin(QSize picture, QSize client) {
  // Each axis is handled alone: a 100 x 40 picture in a 300 x 30 area gets x = (300 - 100) / 2 =
  // 100 and y = 0.
  return {picture.width() < client.width() ? (client.width() - picture.width()) / 2 : 0,
          picture.height() < client.height() ? (client.height() - picture.height()) / 2 : 0};
}

void CBDialog::paintEvent(QPaintEvent* pEvent) {
  CLegacySmartDialog::paintEvent(pEvent);
  // The tiling loops step by the picture's size; a null picture has size 0 and they would never
  // end.
  if (m_imgBackground.isNull()) {
    return;
  }
  QPainter painter(this);
  const QRect client = rect();
  switch (m_eMode) {
    case BACKGROUND_TILE:
      for (int y = 0; y < client.height(); y += m_imgBackground.height()) {
        for (int x = 0; x < client.width(); x += m_imgBackground.width()) {
          painter.drawImage(x, y, m_imgBackground);
        }
      }
      break;
    case BACKGROUND_CENTER:
      painter.drawImage(CenteredOrigin(m_imgBackground.size(), client.size()), m_imgBackground);
      break;
    case BACKGROUND_STRETCH:
      painter.drawImage(client, m_imgBackground);
      break;
  }
}

CTransparentStatic::CTransparentStatic(QWidget* pParent) : CSmartStatic(pParent) {
  setAutoFillBackground(false);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
}

// The line starts right of the box, 15 pixels in.
CBevelLineButton::CBevelLineButton(QWidget* pParent) : QCheckBox(pParent), m_pLine(new ui::cdxCRotBevelLine(this)) {
  if (pParent != nullptr) {
    setFont(pParent->font());
  }
  m_pLine->setFont(font());
  // Clicks on the line reach the box.
  m_pLine->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The max keeps the size from going negative in a box narrower than 15 or lower than 2 pixels;
  // resizeEvent must use the same numbers.
  m_pLine->setGeometry(15, 2, std::max(0, width() - 15), std::max(0, height() - 2));
  m_pLine->show();
}

void CBevelLineButton::SetCaption(const std::string& text) { m_pLine->setText(QString::fromStdString(text)); }

std::string CBevelLineButton::GetCaption() const { return m_pLine->text().toStdString(); }

void CBevelLineButton::resizeEvent(QResizeEvent* pEvent) {
  QCheckBox::resizeEvent(pEvent);
  m_pLine->setGeometry(15, 2, std::max(0, width() - 15), std::max(0, height() - 2));
}

void CBevelLineButton::changeEvent(QEvent* pEvent) {
  QCheckBox::changeEvent(pEvent);
  if (pEvent->type() == QEvent::FontChange) {
    m_pLine->setFont(font());
  }
}
