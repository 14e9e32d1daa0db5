/*
 * Drives the splitter with simulated mouse and key events, then checks the panes' geometry and the
 * stored height. Make can be called again within a test to stand for a second run, as the panes
 * and the in-memory profile outlive the splitter. Mouse points are in the splitter's coordinates,
 * pane positions in the dialog's, which are 10 more.
 */
#include "widgets/controls/splitter.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "widgets/ui_test_helpers.h"

namespace {

// Ends in the number 0 that Make passes.
constexpr const char* kSection = "splt\\init_h0";

// A dialog area of 300 x 400 pixels with the splitter over two panes that
// are its siblings, 10 pixels in from the dialog's corner.
class Splitter : public ::testing::Test {
 protected:
  Splitter() : m_profile("") {
    m_dialog.resize(320, 420);
    m_pTop = new QWidget(&m_dialog);
    m_pBottom = new QWidget(&m_dialog);
  }

  ui::CSSplitter& Make() {
    m_pSplitter = std::make_unique<ui::CSSplitter>(0, &m_dialog);
    m_pSplitter->setGeometry(10, 10, 300, 400);
    m_pSplitter->SetPanes(m_pTop, m_pBottom);
    m_dialog.show();
    return *m_pSplitter;
  }

  ui::testing::CMemoryProfileApplication m_profile;
  QWidget m_dialog;
  QWidget* m_pTop;
  QWidget* m_pBottom;
  // Declared last and so destroyed first: its destructor saves while m_profile still exists, and
  // it leaves m_dialog's children before the dialog deletes them.
  std::unique_ptr<ui::CSSplitter> m_pSplitter;
};

TEST_F(Splitter, FirstUseSharesTheAreaAndTheLowerHeightIsRememberedAcrossRuns) {
  ui::CSSplitter& splitter = Make();
  EXPECT_EQ(m_pBottom->geometry(), QRect(10, 10 + 200, 300, 200));
  EXPECT_EQ(m_pTop->geometry(), QRect(10, 10, 300, 197)) << "3 pixels between the panes";

  QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(100, 199));
  QTest::mouseMove(&splitter, QPoint(100, 299));
  EXPECT_EQ(m_pBottom->height(), 200) << "only the ghost moves during the drag";
  QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(100, 299));
  EXPECT_EQ(m_pBottom->height(), 100);
  m_pSplitter.reset();
  EXPECT_EQ((m_profile.m_values[{kSection, "HorizSplitPos"}]), "100");

  Make();
  EXPECT_EQ(m_pBottom->geometry(), QRect(10, 310, 300, 100));
}

TEST_F(Splitter, ResizingKeepsTheLowerHeightUntilTheUpperPaneReachesItsMinimum) {
  // Stored before Make, because SetPanes reads it there.
  m_profile.m_values[{kSection, "HorizSplitPos"}] = "150";
  ui::CSSplitter& splitter = Make();
  struct SCase {
    int m_nHeight;
    int m_nBottomHeight;
  };
  // At 232 the boundary is 232 - 1 - 150 = 81, just clear of the minimum. At 200 it would be 49,
  // is raised to 80, and the lower pane starts at 81. The last case grows again to show that
  // squeezing left the wanted height at 150.
  for (const SCase& c : {SCase{500, 150}, SCase{300, 150}, SCase{232, 150}, SCase{200, 200 - 81}, SCase{90, 9},
                         SCase{450, 150}}) {
    splitter.resize(300, c.m_nHeight);
    EXPECT_EQ(m_pBottom->height(), c.m_nBottomHeight) << c.m_nHeight;
    EXPECT_EQ(m_pBottom->geometry().bottom(), 10 + c.m_nHeight - 1);
  }
}

TEST_F(Splitter, DragsAreClampedGivenUpByEscapeAndStartOnlyOnTheBar) {
  ui::CSSplitter& splitter = Make();
  const QRect bottom = m_pBottom->geometry();

  QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(100, 150));
  EXPECT_FALSE(splitter.IsDragging()) << "a press outside the bar";
  QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(100, 150));
  EXPECT_EQ(m_pBottom->geometry(), bottom);

  // The bar's last row: it covers 196 to 201.
  QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(100, 201));
  QTest::mouseMove(&splitter, QPoint(100, 260));
  EXPECT_TRUE(splitter.IsGhostShown());
  QTest::keyClick(&splitter, Qt::Key_Escape);
  EXPECT_FALSE(splitter.IsDragging());
  EXPECT_FALSE(splitter.IsGhostShown());
  QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(100, 260));
  EXPECT_EQ(m_pBottom->geometry(), bottom) << "Escape leaves the panes as they were";

  QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(100, 198));
  QTest::mouseMove(&splitter, QPoint(100, 20));
  QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(100, 20));
  // The 1 is half the bar's width, 3 / 2 rounded down.
  EXPECT_EQ(m_pBottom->y(), 10 + 80 + 1) << "the split no higher than 80 pixels from the top";
  EXPECT_EQ(splitter.GetBottomHeight(), 400 - 81);
}

}  // namespace
