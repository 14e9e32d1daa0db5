/*
 * Drives real frames against a test profile and checks what the first activation restores and what
 * destruction writes. Most checks work as a pair of runs: an inner scope ends one frame so that
 * its destructor saves, then the profile is read or a second frame restores from it. Each profile
 * is declared before the frames that use it and so outlives them.
 */
#include "widgets/frame/smart_sdi_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QToolBar>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile_store.h"
#include "platform/window_placement.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

const std::string kFrameSection = platform::kFramePlacementSection;

// A frame whose switches the test sets, with a toolbar the layout keeps.
class CTestFrame final : public CSmartSDIFrame {
 public:
  explicit CTestFrame(bool bSaveOnDestroy = true) {
    m_bSaveOnDestroy = bSaveOnDestroy;
    m_pToolBar = new QToolBar(this);
    // saveState and restoreState identify a toolbar by this name; without it the bar layout test
    // could not find the bar again.
    m_pToolBar->setObjectName("main toolbar");
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
  }
  QToolBar* m_pToolBar;
};

// The window with the frame a window manager may draw around it (its title
// bar above) lies on the screen's available area.
bool LiesWhollyOn(const QRect& window, const QRect& screen) {
  const platform::SFrameMargins& frame = platform::kAssumedFrameMargins;
  // geometry() leaves out the window manager's decoration, so the rectangle is grown by the
  // assumed margins on all four sides before the test.
  return screen.contains(window.adjusted(-frame.nLeft, -frame.nTop, frame.nRight, frame.nBottom));
}

TEST(SmartSDIFrame, TheFirstActivationRestoresTheStoredRectangleOntoTheScreenAndSwallowsTheSecond) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  // Makes room for the rectangle below, which reaches 500 pixels across and 400 down from the
  // screen's corner, with space left for the margins.
  ASSERT_GE(screen.width(), 600);
  ASSERT_GE(screen.height(), 450);
  // The stored form holds edges, not sizes: left 100 and right 500 give the width 400, top 80 and
  // bottom 400 the height 320 that the first case expects.
  const std::string inside = platform::FormatPlacementRect(
      {screen.left() + 100, screen.top() + 80, screen.left() + 500, screen.top() + 400});
  struct SCase {
    std::string rect;
    // Where the stored rectangle fits, it comes back as it was.
    std::optional<QRect> exactly;
  };
  // Cases with nullopt only have to end up wholly on the screen. The last one is 300 - 4 = 296
  // high; it is moved down until the title bar fits and keeps its size.
  const std::vector<SCase> cases{
      {inside, QRect(screen.left() + 100, screen.top() + 80, 400, 320)},
      // On a screen that is gone, to the left, far below.
      {platform::FormatPlacementRect({screen.left() - 1200, 50, screen.left() - 900, 400}), std::nullopt},
      {platform::FormatPlacementRect({100, screen.bottom() + 2000, 500, screen.bottom() + 2300}), std::nullopt},
      // Larger than the screen.
      {platform::FormatPlacementRect({screen.left(), screen.top(), screen.right() + 600, screen.bottom() + 500}),
       std::nullopt},
      // On the screen, but with its title bar above the top edge.
      {platform::FormatPlacementRect({screen.left() + 100, screen.top() + 4, screen.left() + 500, screen.top() + 300}),
       QRect(screen.left() + 100, screen.top() + platform::kAssumedFrameMargins.nTop, 400, 296)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.rect);
    // A new profile for each case, since the frame saves its own placement when the iteration ends
    // and the next case must not read that.
    testing::CTestApplicationServices services;
    services.Profile().WriteProfileString(kFrameSection, "Rect", c.rect);
    CTestFrame frame;
    // Asks for Maximized on purpose: the profile holds only a normal rectangle, so a maximised
    // frame would show that the command had been followed.
    frame.ActivateFrame(CSmartSDIFrame::EShowCommand::Maximized);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.isMaximized()) << "the stored state wins over the show command";
    EXPECT_TRUE(LiesWhollyOn(frame.geometry(), screen)) << "at " << frame.geometry().x() << "," << frame.geometry().y();
    EXPECT_GE(frame.width(), 100);
    if (c.exactly) {
      EXPECT_EQ(frame.geometry(), *c.exactly);
    }

    // The same command is given twice. The first is used up by m_bSkipNextActivation, the second
    // takes effect.
    frame.ActivateFrame(CSmartSDIFrame::EShowCommand::Minimized);
    EXPECT_FALSE(frame.isMinimized()) << "the second activation does nothing";
    frame.ActivateFrame(CSmartSDIFrame::EShowCommand::Minimized);
    EXPECT_TRUE(frame.isMinimized()) << "later activations show as asked";
  }
}

// Without a stored placement the frame takes most of its screen, centred,
// with a margin around it.
TEST(SmartSDIFrame, TheFirstStartCentresTheFrameOnItsScreen) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  testing::CTestApplicationServices services;
  CTestFrame frame;
  frame.ActivateFrame();
  ASSERT_TRUE(frame.isVisible());
  const QRect placed = frame.geometry();
  // Takes a twentieth off each side: a 1920 x 1080 screen loses 96 and 54 pixels per side, so the
  // frame with its margins must fit into 1728 x 972.
  EXPECT_TRUE(LiesWhollyOn(placed, screen.adjusted(screen.width() / 20, screen.height() / 20, -screen.width() / 20,
                                                   -screen.height() / 20)))
      << "no margin: " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  // Doubling avoids a division: the frame must cover at least half the screen each way, 960 x 540
  // on a 1920 x 1080 screen.
  EXPECT_GE(placed.width() * 2, screen.width());
  EXPECT_GE(placed.height() * 2, screen.height());
  const QPoint offset = placed.center() - screen.center();
  EXPECT_LE(std::abs(offset.x()), 2);
  // Looser than the horizontal limit, which only allows for rounding: the title bar lies above
  // geometry(), so centring the whole window shifts the inner part down.
  EXPECT_LE(std::abs(offset.y()), platform::kAssumedFrameMargins.nTop);
}

TEST(SmartSDIFrame, DestroyingSavesTheStateThatTheNextFrameRestores) {
  struct SCase {
    Qt::WindowStates state;
    int nIcon;
    int nMax;
  };
  // The icon and max entries are independent: a frame minimised from maximised must store both, or
  // it would later come back from its icon at normal size.
  const std::vector<SCase> cases{
      {Qt::WindowNoState, 0, 0},
      {Qt::WindowMaximized, 0, 1},
      {Qt::WindowMinimized, 1, 0},
      {Qt::WindowMinimized | Qt::WindowMaximized, 1, 1},
  };
  for (const SCase& c : cases) {
    testing::CTestApplicationServices services;
    {
      CTestFrame frame;
      frame.setGeometry(100, 50, 600, 400);
      frame.show();
      // Follows setGeometry and show, so that the frame has a normal rectangle to remember under
      // the maximised or minimised state.
      frame.setWindowState(c.state);
    }
    const platform::CProfileStore& profile = services.Profile();
    // Left, top, right and bottom in four digits each: 100 + 600 = 700 and 50 + 400 = 450. It is
    // the same in all four cases, because the normal rectangle is stored and not the current one.
    EXPECT_EQ(profile.ReadProfileString(kFrameSection, "Rect", ""), "0100 0050 0700 0450");
    // The default -1 matches no expected value, so a missing entry fails too.
    EXPECT_EQ(profile.ReadProfileInt(kFrameSection, "icon", -1), c.nIcon) << c.state;
    EXPECT_EQ(profile.ReadProfileInt(kFrameSection, "max", -1), c.nMax) << c.state;

    CTestFrame restarted;
    restarted.ActivateFrame();
    EXPECT_EQ(restarted.isMinimized(), c.nIcon == 1) << c.state;
    EXPECT_EQ(restarted.windowState().testFlag(Qt::WindowMaximized), c.nMax == 1) << c.state;
    EXPECT_EQ(restarted.normalGeometry(), QRect(100, 50, 600, 400));
  }
}

TEST(SmartSDIFrame, TheBarLayoutComesBackAndNothingIsSavedWithSavingOffOrNeverShown) {
  testing::CTestApplicationServices services;
  {
    CTestFrame frame;
    // Moves the bar away from the top, where the constructor puts it. The restarted frame starts
    // with it at the top again, so finding it at the bottom proves the restore.
    frame.addToolBar(Qt::BottomToolBarArea, frame.m_pToolBar);
    frame.show();
  }
  CTestFrame restarted;
  restarted.ActivateFrame();
  EXPECT_EQ(restarted.toolBarArea(restarted.m_pToolBar), Qt::BottomToolBarArea);

  struct SCase {
    bool bSaveOnDestroy;
    bool bShown;
  };
  // Each case breaks just one condition for saving: the first has it switched off, the second
  // never shows the frame.
  for (const SCase c : {SCase{false, true}, SCase{true, false}}) {
    testing::CTestApplicationServices fresh;
    // Planted as a marker that a save would overwrite; the frame is not activated here, so it does
    // not take this rectangle over.
    fresh.Profile().WriteProfileString(kFrameSection, "Rect", "0100 0050 1300 0900");
    {
      CTestFrame frame(c.bSaveOnDestroy);
      // setVisible(false) on a new frame sends no show event, so m_bShown stays false.
      frame.setVisible(c.bShown);
    }
    EXPECT_EQ(fresh.Profile().ReadProfileString(kFrameSection, "Rect", ""), "0100 0050 1300 0900")
        << "saving " << c.bSaveOnDestroy << ", shown " << c.bShown;
  }
}

}  // namespace
}  // namespace ui
