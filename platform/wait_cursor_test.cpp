#include "platform/wait_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <vector>

namespace {

// The shapes of the override cursors, latest first.
std::vector<Qt::CursorShape> OverrideShapes() {
  std::vector<Qt::CursorShape> shapes;
  std::vector<QCursor> taken;
  while (const QCursor* pCursor = QGuiApplication::overrideCursor()) {
    shapes.push_back(pCursor->shape());
    taken.push_back(*pCursor);
    QGuiApplication::restoreOverrideCursor();
  }
  for (auto cursor = taken.rbegin(); cursor != taken.rend(); ++cursor) {
    QGuiApplication::setOverrideCursor(*cursor);
  }
  return shapes;
}

TEST(WaitCursor, ShowsWhileAnyLivesAndGoesWithTheOutermost) {
  ASSERT_TRUE(OverrideShapes().empty());
  {
    const platform::CWaitCursor outer;
    EXPECT_EQ(OverrideShapes(), std::vector<Qt::CursorShape>{Qt::WaitCursor});
    {
      const platform::CWaitCursor inner;
      EXPECT_EQ(OverrideShapes(), std::vector<Qt::CursorShape>{Qt::WaitCursor}) << "no second wait cursor";
    }
    EXPECT_EQ(OverrideShapes(), std::vector<Qt::CursorShape>{Qt::WaitCursor}) << "the outer one still shows it";
  }
  EXPECT_TRUE(OverrideShapes().empty());
}

TEST(WaitCursor, ComesOverAnotherCursorAndGivesItBack) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  {
    const platform::CWaitCursor wait;
    EXPECT_EQ(OverrideShapes(), (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::CrossCursor}));
  }
  EXPECT_EQ(OverrideShapes(), std::vector<Qt::CursorShape>{Qt::CrossCursor});
  QGuiApplication::restoreOverrideCursor();
  EXPECT_TRUE(OverrideShapes().empty());
}

}  // namespace
