#include "ui/common/status/window_layout.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace ui {

QRect DialogUnitsToPixels(int x, int y, int cx, int cy) { return {x * 6 / 4, y * 13 / 8, cx * 6 / 4, cy * 13 / 8}; }

void CentreWindow(QWidget& window, const QWidget* pOwner) {
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  const QRect over = pOwner != nullptr    ? pOwner->frameGeometry()
                     : pScreen != nullptr ? pScreen->availableGeometry()
                                          : QRect();
  if (over.isValid()) {
    window.move(over.center() - window.rect().center());
  }
}

}  // namespace ui
