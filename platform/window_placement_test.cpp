/*
 * Checks window placement at three levels: the rectangle's text and its store entries, the
 * arithmetic on made-up screens, and real widgets on the screens present. The arithmetic tests
 * pass their own screens and frames, so their numbers do not depend on the desktop. The widget
 * tests derive what they expect from the first screen's area and the assumed frame margins. Tests
 * that write settings share a fixture with a scratch user home.
 */
#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"

namespace {

using platform::SPixelRect;
using platform::SWindowPlacement;

TEST(WindowPlacementTest, ReadsTheRectangleTextAsFourNumbers) {
  struct SCase {
    std::string text;
    std::optional<SPixelRect> expected;
  };
  // Rounding goes half away from zero, so -0.5 becomes -1. A piece without a number costs only its
  // own value, while a wrong count of pieces rejects the whole text; the doubled blank makes five.
  const std::vector<SCase> cases{
      {"0050 0060 0700 0500", SPixelRect{50, 60, 700, 500}},
      // Wider fields, as a window on a screen left of the first one writes.
      {"-1920 0010 -0100 0800", SPixelRect{-1920, 10, -100, 800}},
      {"12000 0050 13000 0900", SPixelRect{12000, 50, 13000, 900}},
      {"12.6 -0.5 700 500", SPixelRect{13, -1, 700, 500}},
      {"0050 abc 0700 0500", SPixelRect{50, 0, 700, 500}},
      {"0050 0060 0700", std::nullopt},
      {"0050 0060 0700 0500 0001", std::nullopt},
      {"0050  0060 0700 0500", std::nullopt},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(platform::ParsePlacementRect(c.text), c.expected) << c.text;
  }
  // The sign counts towards the four places, so -8 is written as -008.
  EXPECT_EQ(platform::FormatPlacementRect({50, 6, -8, 12000}), "0050 0006 -008 12000");
}

// The fixture for tests that use the store. Members are built in the order declared, so the
// scratch home exists before the store and outlives it. A failed assertion in SetUp keeps the test
// body from running.
class WindowPlacementStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_home.GetPath().empty()); }

  platform::testing::CScratchUserHome m_home{"window_placement_"};
  platform::CProfileStore m_store{"ZK Zuderuveve", "Aeolyte"};
};

TEST_F(WindowPlacementStoreTest, DialogsAndTheFrameReadTheirOwnValueNamesAndDefaults) {
  const std::string dialog = "WindowPlacement-ViewShearModel";
  const std::string frame = platform::kFramePlacementSection;
  // Nothing stored: a dialog keeps its place, the frame takes its default.
  EXPECT_EQ(platform::ReadWindowPlacement(m_store, dialog, platform::kDialogPlacementForm), std::nullopt);
  EXPECT_EQ(platform::ReadWindowPlacement(m_store, frame, platform::kFramePlacementForm),
            (SWindowPlacement{{10, 10, 800, 600}, false, false}));

  // Three pieces make the text malformed, so the dialog form's fallback rectangle appears. The
  // maximised flag beside it is still read, and the missing "Iconized" entry counts as 0.
  m_store.WriteProfileString(dialog, "Rect", "50 60 700");
  m_store.WriteProfileInt(dialog, "Maximized", 1);
  EXPECT_EQ(platform::ReadWindowPlacement(m_store, dialog, platform::kDialogPlacementForm),
            (SWindowPlacement{{50, 50, 600, 425}, false, true}));

  platform::WriteWindowPlacement(m_store, frame, platform::kFramePlacementForm,
                                 {{-1920, 10, -100, 800}, true, true});
  // The raw entries are checked as well as the round trip, because a reader and writer that
  // changed together would still agree with each other but no longer with settings already stored.
  EXPECT_EQ(m_store.ReadProfileString(frame, "Rect", ""), "-1920 0010 -100 0800");
  EXPECT_EQ(m_store.ReadProfileInt(frame, "icon", 0), 1);
  EXPECT_EQ(m_store.ReadProfileInt(frame, "max", 0), 1);
  EXPECT_EQ(platform::ReadWindowPlacement(m_store, frame, platform::kFramePlacementForm),
            (SWindowPlacement{{-1920, 10, -100, 800}, true, true}));
}

TEST(WindowPlacementScreensTest, ARectangleMovesWhollyOntoTheScreenItOverlapsMostOrTheNearest) {
  // The screens share the edge x = 1920, and the second is lower, 1024 against 1080, so a result
  // shows which of them was chosen.
  const std::vector<SPixelRect> screens{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  const platform::SFrameMargins none;
  const platform::SFrameMargins frame{4, 30, 4, 4};
  struct SCase {
    SPixelRect rect;
    platform::SFrameMargins frame;
    SPixelRect expected;
  };
  // Two traced cases. 4000,2000 overlaps neither screen; its gaps are 2080 and 920 to the first,
  // 800 and 976 to the second, so the second is nearer and the 600 by 400 rectangle ends in its
  // lower right corner. 1800 to 2200 covers 120 columns of the first screen and 280 of the second,
  // so it moves to 1920.
  const std::vector<SCase> cases{
      {{100, 100, 700, 500}, none, {100, 100, 700, 500}},
      {{100, 100, 700, 500}, frame, {100, 100, 700, 500}},
      // Partly visible comes in wholly.
      {{-500, 100, 100, 500}, none, {0, 100, 600, 500}},
      {{-1920, 10, -100, 800}, none, {0, 10, 1820, 800}},
      {{4000, 2000, 4600, 2400}, none, {2600, 624, 3200, 1024}},
      {{100, -900, 700, -500}, none, {100, 0, 700, 400}},
      // The title bar above the top edge comes down onto the screen.
      {{100, 10, 700, 500}, frame, {100, 30, 700, 520}},
      // Across two screens: onto the one it covers most.
      {{1800, 100, 2200, 500}, none, {1920, 100, 2320, 500}},
      {{1600, 100, 2000, 500}, frame, {1516, 100, 1916, 500}},
      // Larger than the screen: it shrinks to the screen, its frame inside.
      {{5000, 50, 7000, 1250}, none, {1920, 0, 3200, 1024}},
      {{-100, -100, 2100, 1300}, frame, {4, 30, 1916, 1076}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(platform::MoveOntoScreens(c.rect, screens, c.frame), c.expected) << c.rect.nLeft << "," << c.rect.nTop;
  }
  // With no screens there is nothing to move onto, and even a rectangle at negative coordinates
  // comes back unchanged.
  EXPECT_EQ(platform::MoveOntoScreens({-900, 0, -100, 10}, {}), (SPixelRect{-900, 0, -100, 10}));
}

TEST(WindowPlacementScreensTest, AFirstPlacementIsCentredWithAMarginAroundItsFrame) {
  const platform::SFrameMargins frame{4, 30, 4, 4};
  // A tenth of 1600 by 1000 is 160 and 100. Adding the frame gives left 164 and top 130, and the
  // far edges are 1600 - 160 - 4 = 1436 and 1000 - 100 - 4 = 896.
  EXPECT_EQ(platform::CentreOnArea({0, 0, 1600, 1000}, frame), (SPixelRect{164, 130, 1436, 896}));
  // A tenth of the height 1024 is cut to 102, so the top is 40 + 102 = 142. The area's own origin
  // has to be carried along.
  EXPECT_EQ(platform::CentreOnArea({1920, 40, 3200, 1064}, {}), (SPixelRect{2048, 142, 3072, 962}));
}

TEST_F(WindowPlacementStoreTest, AWindowComesBackWhereItWasAndOntoAPresentScreen) {
  const std::vector<SPixelRect> screens = platform::GetScreenAreas();
  // The expectations below are relative to the first screen, so the test cannot go on without one.
  ASSERT_FALSE(screens.empty());
  const SPixelRect& screen = screens.front();
  const std::string section = "WindowPlacement-Options";
  {
    QWidget window;
    // The offsets 40 and 50 exceed the assumed left and top margins of 8 and 32. The frame
    // therefore already lies inside those edges, and restoring need not shift the window.
    window.setGeometry(screen.nLeft + 40, screen.nTop + 50, 300, 200);
    window.show();
    QCoreApplication::processEvents();
    platform::SaveWindowPlacement(window, m_store, section, platform::kDialogPlacementForm);
  }
  QWidget resizable;
  ASSERT_TRUE(platform::RestoreWindowPlacement(resizable, m_store, section, platform::kDialogPlacementForm));
  EXPECT_EQ(resizable.geometry(), QRect(screen.nLeft + 40, screen.nTop + 50, 300, 200));

  // A window of fixed size keeps its size at the stored place.
  QWidget fixed;
  // Makes the minimum and maximum size equal, which is how ApplyWindowPlacement recognises a fixed
  // size. The stored 300 by 200 is then ignored.
  fixed.setFixedSize(120, 80);
  platform::RestoreWindowPlacement(fixed, m_store, section, platform::kDialogPlacementForm);
  EXPECT_EQ(fixed.geometry(), QRect(screen.nLeft + 40, screen.nTop + 50, 120, 80));

  // Stored for a screen that is gone.
  m_store.WriteProfileString(section, "Rect", platform::FormatPlacementRect({-5000, 20, -4700, 220}));
  QWidget moved;
  platform::RestoreWindowPlacement(moved, m_store, section, platform::kDialogPlacementForm);
  const platform::SFrameMargins& frame = platform::kAssumedFrameMargins;
  // The stored rectangle is 300 by 200 and lies left of the screen. For a screen at 0,0 the
  // frame's left edge is clamped to 0, giving 8. Its top, 20 - 32 = -12, is raised to 0, giving
  // 32.
  EXPECT_EQ(moved.geometry(), QRect(screen.nLeft + frame.nLeft, std::max(20, screen.nTop + frame.nTop), 300, 200));
}

TEST(WindowPlacementStateTest, AWindowMinimisedFromMaximisedRestoresMaximised) {
  QWidget window;
  window.setGeometry(10, 20, 300, 200);
  // Both states are set at once on a window that is never shown, so no window manager takes part
  // in the result.
  window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
  const SWindowPlacement placement = platform::CaptureWindowPlacement(window);
  EXPECT_TRUE(placement.bMinimized);
  EXPECT_TRUE(placement.bMaximized);

  QWidget restored;
  platform::ApplyWindowPlacement(restored, placement);
  EXPECT_EQ(restored.windowState(), Qt::WindowMaximized | Qt::WindowMinimized);
  EXPECT_TRUE(restored.testAttribute(Qt::WA_ShowWithoutActivating));
  // Applying a plain placement to the same window shows that the state is replaced and not added
  // to: both earlier flags must be gone.
  platform::ApplyWindowPlacement(restored, {{10, 20, 310, 220}, false, false});
  EXPECT_EQ(restored.windowState(), Qt::WindowNoState);
}

}  // namespace
