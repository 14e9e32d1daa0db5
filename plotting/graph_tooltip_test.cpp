/*
 * Checks the tooltip window against a real, exposed owner widget: first its size and place, then
 * when it shows and hides as the cursor moves. The tests share a fixture that shows the owner
 * before a tip is used, so that positions can be compared in screen coordinates.
 */
#include "plotting/graph_tooltip.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace plotting {
namespace {

class GraphToolTip : public ::testing::Test {
 protected:
  void SetUp() override {
    m_owner.setGeometry(40, 30, 300, 200);
    m_owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
  }
  QWidget m_owner;
  CGraphToolTip m_tip{&m_owner};
};

TEST_F(GraphToolTip, ATipIsSevenPixelsWiderAndTwoTallerThanItsTextJustRightOfAndBelowTheCursor) {
  const std::string text(20, 'W');
  m_tip.SetText(text);
  m_tip.ShowAt({50, 60});
  const platform::SDrawSize size = platform::MeasureText({platform::kProgramFontFace, 15}, text);
  EXPECT_EQ(m_tip.width(), size.cx + 7);
  EXPECT_EQ(m_tip.height(), size.cy + 2);
  EXPECT_EQ(m_tip.pos(), m_owner.mapToGlobal(QPoint(51, 61)));
  EXPECT_TRUE(m_tip.isVisible());
}

TEST_F(GraphToolTip, TheCursorNearAMarkShowsItsTextAndAwayOrWithoutTextTheTipHides) {
  const std::vector<SGraphToolTipMark> marks{{{100, 100}, {300, 300}, "Flagged  \t"}, {{200, 50}, {0, 0}, "   "}};
  struct SCase {
    platform::SDrawPoint cursor;
    bool visible;
    std::string text;
  };
  // The two visible cases lie 9 pixels from a point in both directions, the next two exactly 10 in
  // one direction. The last is near a mark whose text is only blanks. Hidden cases follow shown
  // ones, so the tip must really hide.
  for (const SCase& c : {SCase{{109, 91}, true, "Flagged"}, SCase{{291, 309}, true, "Flagged"},
                         SCase{{110, 100}, false, ""}, SCase{{100, 90}, false, ""}, SCase{{201, 51}, false, ""}}) {
    m_tip.TrackCursor(marks, c.cursor);
    EXPECT_EQ(m_tip.IsTipVisible(), c.visible) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(m_tip.isVisible(), c.visible) << c.cursor.x << "," << c.cursor.y;
    if (c.visible) {
      EXPECT_EQ(m_tip.GetText(), c.text);
      EXPECT_EQ(m_tip.GetAnchor().x, c.cursor.x);
    }
  }
}

}  // namespace
}  // namespace plotting
