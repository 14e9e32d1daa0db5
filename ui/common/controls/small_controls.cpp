#include "ui/common/controls/small_controls.h"

#include <QPainter>
#include <QPalette>

CBDialog::CBDialog(int nTemplateID) : CLegacySmartDialog(nTemplateID) {}

void CBDialog::SetBackground(const QImage& picture, EBackgroundMode eMode) {
  m_imgBackground = picture;
  m_eMode = eMode;
  update();
}

QPoint CBDialog::CenteredOrigin(QSize picture, QSize client) {
  return {picture.width() < client.width() ? (client.width() - picture.width()) / 2 : 0,
          picture.height() < client.height() ? (client.height() - picture.height()) / 2 : 0};
}

void CBDialog::paintEvent(QPaintEvent* pEvent) {
  CLegacySmartDialog::paintEvent(pEvent);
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
