/*
 * Shows a faded copy of the picture in a child label of the window: entering makes the label,
 * moving shifts it and leaving deletes it. If the window is destroyed first and takes the label
 * along, the guarded pointer becomes null and later moves do nothing.
 */
#include "platform/drag_image.h"

#include <QLabel>
#include <QPainter>

namespace platform {
namespace {

// Half seen through, as dragged pictures are.
constexpr double kOpacity = 0.6;

QPixmap SeenThrough(const QPixmap& picture) {
  QPixmap faded(picture.size());
  // A new pixmap's pixels are undefined, so they are cleared before the picture is blended in.
  faded.fill(Qt::transparent);
  QPainter painter(&faded);
  painter.setOpacity(kOpacity);
  painter.drawPixmap(0, 0, picture);
  return faded;
}

}  // namespace

CDragImage::CDragImage(const QPixmap& picture, const QPoint& hotSpot)
    : m_picture(SeenThrough(picture)), m_ptHotSpot(hotSpot) {}

CDragImage::~CDragImage() { DragLeave(); }

void CDragImage::DragEnter(QWidget& window, const QPoint& point) {
  DragLeave();
  m_pShown = new QLabel(&window);
  m_pShown->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_pShown->setPixmap(m_picture);
  m_pShown->resize(m_picture.size());
  DragMove(point);
  m_pShown->show();
  m_pShown->raise();
}

void CDragImage::DragMove(const QPoint& point) {
  if (m_pShown) {
    // With the mouse at (50, 40) and a hot spot of (10, 5), the label's corner goes to (40, 35).
    m_pShown->move(point - m_ptHotSpot);
  }
}

// Deleting null does nothing, so leaving twice is allowed.
void CDragImage::DragLeave() { delete m_pShown.data(); }

bool CDragImage::IsShown() const { return m_pShown && m_pShown->isVisible(); }

QPoint CDragImage::GetPosition() const { return m_pShown ? m_pShown->pos() : QPoint(); }

}  // namespace platform
