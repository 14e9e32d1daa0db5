#pragma once
// For the shell's tests: a pane dragged with the mouse as the user drags
// it, by the title bar it draws itself, by the window system's frame or by
// its tab, and dropped where the test says. The Drop forms return with
// what the drop posted still to come, the Drag forms once it is done.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTabBar>
#include <QWindow>
#include <QtTest/QTest>

#include "app/app_test_helpers.h"
#include "app/main_frame.h"
#include "widgets/panes/aeolyte_pane.h"

namespace app_testing {

// Drags one pane by the title bar it draws itself (floating on X, docked
// everywhere) until the cursor is at the place given (a point of the
// screen), and drops it there. The events go to the pane, as the mouse grab
// of a drag sends them, and the pointer goes with them.
inline void DropPaneByItsTitleBarAt(ui::CAeolytePane& pane, const QPoint& target,
                                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const auto send = [&](QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held) {
    QCursor::setPos(global);
    QMouseEvent event(type, pane.mapFromGlobal(global), global, button, held, modifiers);
    QApplication::sendEvent(&pane, &event);
  };
  const QPoint start = pane.mapToGlobal(QPoint(40, 5));
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= 12; ++i) {
    send(QEvent::MouseMove, start + (target - start) * i / 12, Qt::NoButton, Qt::LeftButton);
  }
  send(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
}

// The same drag, with what the drop leaves to be done done.
inline void DragPaneByItsTitleBarTo(ui::CAeolytePane& pane, const QPoint& target,
                                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  DropPaneByItsTitleBarAt(pane, target, modifiers);
  Drain();
}

// Drags one floating pane, or a floating group of panes, by the window
// system's frame, where the system tells the program of the press on the
// title and of the pointer once the move is done (the moves between come as
// moves of the window alone), and drops it with the cursor at the place
// given. Before the drop, returns whether the docking was to make tabs
// there.
inline bool DropPaneByTheFrameAt(const CMainFrame& frame, QWidget& pane, const QPoint& target) {
  const QPoint grip(40, -1);  // on the frame's title, above the pane
  const auto send = [&pane](QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held) {
    QCursor::setPos(global);
    QMouseEvent event(type, pane.mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
  };
  const QPoint start = pane.geometry().topLeft() + grip;
  const QPoint offset = start - pane.pos();  // a window's place is its frame's
  send(QEvent::NonClientAreaMouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= 12; ++i) {
    const QPoint cursor = start + (target - start) * i / 12;
    QCursor::setPos(cursor);
    pane.move(cursor - offset);
  }
  const bool bTabs = frame.dockOptions().testFlag(QMainWindow::ForceTabbedDocks);
  send(QEvent::NonClientAreaMouseMove, target, Qt::NoButton, Qt::NoButton);
  return bTabs;
}

// The same drag, with what the drop leaves to be done done.
inline bool DragPaneByTheFrameTo(const CMainFrame& frame, QWidget& pane, const QPoint& target) {
  const bool bTabs = DropPaneByTheFrameAt(frame, pane, target);
  Drain();
  return bTabs;
}

// Drags the pane shown by the tabs of a window (the frame's docked tabs, or
// a floating group's) by its tab, with the pointer's own events (the tab
// bar gets the button's), and drops it with the cursor at the place given.
inline void DragShownPaneByItsTabTo(QWidget& frame, const QPoint& target) {
  const QTabBar* pTabs = nullptr;
  // The docking shows its tabs once it has laid them out.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (const QTabBar* pBar : frame.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
      pTabs = pBar->isVisible() && pBar->count() > 1 ? pBar : pTabs;
    }
    return pTabs != nullptr;
  })) << "the tabs of " << frame.windowTitle().toStdString();
  const int nTab = pTabs->currentIndex();
  QWindow* pWindow = frame.windowHandle();
  const QPoint start = pTabs->mapTo(&frame, pTabs->tabRect(nTab).center());
  const QPoint end = frame.mapFromGlobal(target);
  QTest::mousePress(pWindow, Qt::LeftButton, {}, start);
  for (int i = 1; i <= 12; ++i) {
    const QPoint point = start + (end - start) * i / 12;
    QCursor::setPos(frame.mapToGlobal(point));
    QTest::mouseMove(pWindow, point);
  }
  QTest::mouseRelease(pWindow, Qt::LeftButton, {}, end);
  Drain();
}

}  // namespace app_testing
