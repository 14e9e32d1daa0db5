#pragma once
// For tests of what a list shows on screen after an event: a row's pixels
// as the window last painted them, beside the same row painted afresh.

#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>

#include "platform/list_view_ctrl.h"

namespace platform::testing {

// The row across its columns, as far as the viewport shows it.
inline QRect ShownRowRect(const CListViewCtrl& list, int nRow) {
  QRect row;
  for (int nColumn = 0; nColumn < list.columnCount(); ++nColumn) {
    row = row.united(list.visualRect(list.model()->index(nRow, nColumn)));
  }
  return row.intersected(list.viewport()->rect());
}

// What the screen holds of the row after the events so far are delivered,
// without painting anything afresh: the window's pixels as last painted.
inline QImage ShownRow(const CListViewCtrl& list, int nRow) {
  const QRect row = ShownRowRect(list, nRow);
  const QPoint topLeft = list.viewport()->mapTo(list.window(), row.topLeft());
  return list.screen()
      ->grabWindow(list.window()->winId(), topLeft.x(), topLeft.y(), row.width(), row.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The same row painted afresh, every cell of it, as the list is now.
inline QImage RepaintedRow(CListViewCtrl& list, int nRow) {
  return list.viewport()->grab(ShownRowRect(list, nRow)).toImage().convertToFormat(QImage::Format_RGB32);
}

// QTest leaves the application's keyboard modifiers as its last key event
// had them, and the release of Ctrl after Ctrl and an arrow still says
// Ctrl: a later selection made in code would toggle rather than select.
// A release that says no modifier puts them back.
inline void ReleaseModifiers(QWidget& widget) { QTest::keyRelease(&widget, Qt::Key_Control, Qt::NoModifier); }

}  // namespace platform::testing
