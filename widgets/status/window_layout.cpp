#include "widgets/status/window_layout.h"

#include <QApplication>
#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/window_placement.h"

namespace ui {

QFont GetProgramFont() { return QFont(QStringLiteral("DejaVu Sans"), 8); }

QRect DialogUnitsToPixels(int x, int y, int cx, int cy) { return {x * 6 / 4, y * 13 / 8, cx * 6 / 4, cy * 13 / 8}; }

void CentreWindow(QWidget& window, const QWidget* pOwner) {
  if (pOwner == nullptr || !pOwner->isVisible()) {
    pOwner = QApplication::activeWindow() != &window ? QApplication::activeWindow() : nullptr;
  }
  const bool bOverOwner = pOwner != nullptr && pOwner->isVisible();
  const QScreen* pScreen = bOverOwner ? pOwner->screen() : QGuiApplication::primaryScreen();
  if (pScreen == nullptr) {
    return;
  }
  if (!window.testAttribute(Qt::WA_Resized)) {
    window.adjustSize();
  }
  const QRect area = pScreen->availableGeometry();
  QRect placed(QPoint(0, 0), window.size());
  placed.moveCenter(bOverOwner ? pOwner->frameGeometry().center() : area.center());
  // An owner near an edge must not push the window, or its title bar, off
  // the screen.
  const platform::SFrameMargins frame = platform::GetFrameMargins(window);
  const platform::SPixelRect onScreen = platform::MoveOntoScreens(
      {placed.left(), placed.top(), placed.left() + placed.width(), placed.top() + placed.height()},
      {{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}}, frame);
  // The inside's place: the window manager draws the frame around it. A
  // window larger than the screen shrinks to it (as far as its minimum
  // lets it).
  window.setGeometry(onScreen.nLeft, onScreen.nTop, onScreen.nRight - onScreen.nLeft,
                     onScreen.nBottom - onScreen.nTop);
}

QRect CascadeRect(const QRect& first, const QRect* pLast, int nStep, const QRect& area) {
  QRect placed(first.topLeft(), first.size().boundedTo(area.size()));
  if (pLast != nullptr) {
    placed.moveTopLeft(pLast->topLeft() + QPoint(nStep, nStep));
    if (!area.contains(placed)) {
      placed.moveTopLeft(first.topLeft());
    }
  }
  // Never past the area's right or bottom edge, nor its left or top.
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
  return placed;
}

}  // namespace ui
