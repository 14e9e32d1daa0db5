#include "widgets/status/window_layout.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QtTest/QTest>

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

}  // namespace
}  // namespace ui
