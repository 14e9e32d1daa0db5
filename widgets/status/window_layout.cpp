#include "widgets/status/window_layout.h"

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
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

QScrollArea& MakeBodyScroller(QWidget& window, QWidget& body) {
  auto* pScroller = new QScrollArea(&window);
  pScroller->setFrameShape(QFrame::NoFrame);
  pScroller->setWidgetResizable(true);
  pScroller->setWidget(&body);
  return *pScroller;
}

void SetDesignMinimumSize(QWidget& window, const QSize& design) {
  const QScreen* pScreen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  // A margin for the window manager's frame.
  const QSize room = pScreen != nullptr ? pScreen->availableGeometry().size() * 19 / 20 : design;
  const QSize layout = window.layout() != nullptr ? window.layout()->minimumSize() : QSize(0, 0);
  window.setMinimumSize(layout.expandedTo(design.boundedTo(room)));
}

QSize GetLeastSizeUnscrolled(const QWidget& window, const QScrollArea& scroller) {
  const QSize layout = window.layout() != nullptr ? window.layout()->minimumSize() : QSize(0, 0);
  if (scroller.widget() == nullptr) {
    return layout;
  }
  const QSize inside = scroller.widget()->minimumSizeHint().expandedTo(scroller.widget()->minimumSize());
  const QSize outside = scroller.minimumSizeHint().expandedTo(scroller.minimumSize());
  return layout + QSize(std::max(0, inside.width() - outside.width()), std::max(0, inside.height() - outside.height()));
}

QRect CascadeRect(const QRect& first, const QRect* pLast, int nStep, const QRect& area) {
  QRect placed(first.topLeft(), first.size().boundedTo(area.size()));
  if (pLast != nullptr) {
    // A step down and right of the last, smaller where the area ends there,
    // so that a window nearly as large as the area still shows it is new;
    // back at the area's corner once it would shrink below half its size.
    QPoint corner = pLast->topLeft() + QPoint(nStep, nStep);
    const QSize least = placed.size() / 2;
    if (corner.x() + least.width() > area.right() + 1 || corner.y() + least.height() > area.bottom() + 1) {
      corner = area.topLeft();
    }
    placed = QRect(corner, placed.size().boundedTo(QSize(area.right() + 1 - corner.x(), area.bottom() + 1 - corner.y())));
  }
  // Never past the area's right or bottom edge, nor its left or top.
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
  return placed;
}

}  // namespace ui
