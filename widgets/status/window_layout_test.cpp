#include "widgets/status/window_layout.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QtTest/QTest>
#include <vector>

namespace ui {
namespace {

// A window smaller than its body: the body keeps its least size and
// scrolls; when its text grows after it was laid out, the body grows with
// it, and the window's least size still fits the screen.
TEST(BodyScroller, TheBodyKeepsItsLeastSizeAndFollowsItsGrowingContents) {
  QDialog window;
  auto* pBody = new QWidget;
  auto* pBodyLayout = new QVBoxLayout(pBody);
  auto* pLabel = new QLabel(QStringLiteral("A line of some length"));
  pBodyLayout->addWidget(pLabel);
  auto* pLayout = new QVBoxLayout(&window);
  QScrollArea& scroller = MakeBodyScroller(window, *pBody);
  pLayout->addWidget(&scroller);
  SetDesignMinimumSize(window, GetLeastSizeUnscrolled(window, scroller));
  window.show();
  window.setMinimumSize(0, 0);
  window.resize(60, 60);
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(pBody->width(), pBody->minimumSizeHint().width());
  const int nBefore = pBody->width();
  pLabel->setText(pLabel->text().repeated(4));
  for (int n = 0; n < 3; ++n) {
    QCoreApplication::sendPostedEvents();
  }
  EXPECT_GT(pBody->width(), nBefore);
  EXPECT_GE(pBody->width(), pBody->minimumSizeHint().width());
  EXPECT_GE(pLabel->width(), pLabel->sizeHint().width()) << "the text is not cut";
}

// New floating windows on a 1600 x 900 area, the first nearly as large as
// it (as a pane over a maximised frame opens): each opens a step down and
// right of the last, inside the area, until it would lose half its size.
TEST(CascadeRect, EachNewWindowOpensWhereItIsSeenInsideTheArea) {
  const QRect area(0, 30, 1600, 900);
  const QRect first(49, 60, 1482, 825);
  constexpr int kStep = 24;
  const QRect opened = CascadeRect(first, nullptr, kStep, area);
  EXPECT_EQ(opened, first);
  std::vector<QRect> placed{opened};
  for (int n = 0; n < 40; ++n) {
    const QRect last = placed.back();
    placed.push_back(CascadeRect(first, &last, kStep, area));
    const QRect& next = placed.back();
    EXPECT_TRUE(area.contains(next)) << n;
    EXPECT_NE(next.topLeft(), last.topLeft()) << n << ": it would hide the last one";
    EXPECT_GE(next.width(), first.width() / 2) << n;
    EXPECT_GE(next.height(), first.height() / 2) << n;
  }
  EXPECT_EQ(placed[1].topLeft(), first.topLeft() + QPoint(kStep, kStep));
  // A window larger than the area is made to fit it.
  EXPECT_EQ(CascadeRect(QRect(0, 0, 2000, 2000), nullptr, kStep, area), area);
}

}  // namespace
}  // namespace ui
