#include "ui/common/frame/smart_sdi_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

#include "platform/profile_store.h"
#include "platform/window_placement.h"
#include "ui/common/application_services_test_helper.h"

namespace ui {
namespace {

const std::string kFrameSection = platform::kFramePlacementSection;

// A frame whose switches the test sets, with a toolbar the layout keeps.
class CTestFrame final : public CSmartSDIFrame {
 public:
  explicit CTestFrame(bool bSaveOnDestroy = true) {
    m_bSaveOnDestroy = bSaveOnDestroy;
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName("main toolbar");
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
  }
  QToolBar* m_pToolBar;
};

TEST(SmartSDIFrame, TheFirstActivationRestoresTheStoredRectangleAndSwallowsTheSecond) {
  struct SCase {
    const char* szRect;
    QRect expected;
  };
  const std::vector<SCase> cases{
      {"0100 0050 1300 0900", QRect(100, 50, 1200, 850)},
      // Nothing stored gives the default rectangle.
      {"", QRect(10, 10, 790, 590)},
      // A field wider than four characters is still read as its number.
      {"-1200 0050 0300 0400", QRect(-1200, 50, 1500, 350)},
  };
  for (const SCase& c : cases) {
    testing::CTestApplicationServices services;
    if (*c.szRect != '\0') {
      services.Profile().WriteProfileString(kFrameSection, "Rect", c.szRect);
    }
    CTestFrame frame;
    frame.ActivateFrame(CSmartSDIFrame::EShowCommand::Maximized);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.isMaximized()) << "the stored state wins over the show command";
    EXPECT_EQ(frame.geometry(), c.expected) << c.szRect;

    frame.ActivateFrame(CSmartSDIFrame::EShowCommand::Minimized);
    EXPECT_FALSE(frame.isMinimized()) << "the second activation does nothing";
    frame.ActivateFrame(CSmartSDIFrame::EShowCommand::Minimized);
    EXPECT_TRUE(frame.isMinimized()) << "later activations show as asked";
  }
}

TEST(SmartSDIFrame, DestroyingSavesTheStateThatTheNextFrameRestores) {
  struct SCase {
    Qt::WindowStates state;
    int nIcon;
    int nMax;
  };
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
      frame.setWindowState(c.state);
    }
    const platform::CProfileStore& profile = services.Profile();
    EXPECT_EQ(profile.ReadProfileString(kFrameSection, "Rect", ""), "0100 0050 0700 0450");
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
  for (const SCase c : {SCase{false, true}, SCase{true, false}}) {
    testing::CTestApplicationServices fresh;
    fresh.Profile().WriteProfileString(kFrameSection, "Rect", "0100 0050 1300 0900");
    {
      CTestFrame frame(c.bSaveOnDestroy);
      frame.setVisible(c.bShown);
    }
    EXPECT_EQ(fresh.Profile().ReadProfileString(kFrameSection, "Rect", ""), "0100 0050 1300 0900")
        << "saving " << c.bSaveOnDestroy << ", shown " << c.bShown;
  }
}

}  // namespace
}  // namespace ui
