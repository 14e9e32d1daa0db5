/*
 * Checks how the status window receives messages, closes, saves its placement and outlives its
 * owner window. A recording subclass replaces the three message handlers and notes the arguments
 * and the thread of each call. Posted messages wait in Qt's event queue until the test delivers
 * them, while SendWindowMessage hands back the handler's result at once. The placement tests go
 * through a profile that the test services supply.
 */
#include "widgets/legacy_smart_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>

#include <thread>

#include "widgets/application_services_test_helper.h"
#include "widgets/registered_messages.h"

namespace ui {
namespace {

constexpr const char* kSection = "WindowPlacement-Status";

class CRecordingStatusWindow final : public CLegacySmartDialog {
 public:
  CRecordingStatusWindow() : CLegacySmartDialog(3000) {}
  struct SCall {
    std::string strHandler;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
    std::thread::id thread;
    // The comparison includes the thread, so one check of the list covers handlers, arguments,
    // order and thread together.
    bool operator==(const SCall&) const = default;
  };
  std::vector<SCall> m_calls;

 protected:
  platform::LRESULT OnPopupStatusMsg(platform::WPARAM w, platform::LPARAM l) override { return Record("status", w, l); }
  platform::LRESULT OnPopupStatusDebug(platform::WPARAM w, platform::LPARAM l) override {
    return Record("debug", w, l);
  }
  platform::LRESULT OnPopupIncrementMsg(platform::WPARAM w, platform::LPARAM l) override {
    return Record("increment", w, l);
  }

 private:
  platform::LRESULT Record(const char* szHandler, platform::WPARAM w, platform::LPARAM l) {
    m_calls.push_back({szHandler, w, l, std::this_thread::get_id()});
    // A fixed result that SendWindowMessage must return, which shows that the overridden handler
    // answered.
    return 7;
  }
};

TEST(LegacySmartDialog, TheThreeStatusMessagesFromAWorkerReachTheirHandlersOnTheOwnerThread) {
  CRecordingStatusWindow window;
  EXPECT_TRUE(window.IsOwnerThread());
  std::thread worker([&window] {
    EXPECT_FALSE(window.IsOwnerThread());
    platform::PostWindowMessage(&window, platform::RegisterWindowMessage("UWM_POPUP_STATUS_MSG"), 1, 2);
    platform::PostWindowMessage(&window, platform::RegisterWindowMessage("UWM_POPUP_INCREMENT_MSG"), 3, 4);
    platform::PostWindowMessage(&window, platform::RegisterWindowMessage("UWM_POPUP_STATUS_DEBUG"), 5, 6);
    // Matches none of the three handlers; a fourth entry in the list below would mean it had been
    // passed on.
    platform::PostWindowMessage(&window, platform::RegisterWindowMessage("UWM_SOMETHING_ELSE"), 8, 9);
  });
  // Joining first means that all four posts are made and that m_calls is read without a race. The
  // list must still be empty, because posting just queues.
  worker.join();
  EXPECT_TRUE(window.m_calls.empty());
  // No event loop runs in this test, so the queued messages are delivered here by hand, on the
  // owner thread.
  QCoreApplication::sendPostedEvents(&window);
  const std::thread::id owner = std::this_thread::get_id();
  EXPECT_EQ(window.m_calls, (std::vector<CRecordingStatusWindow::SCall>{
                                {"status", 1, 2, owner}, {"increment", 3, 4, owner}, {"debug", 5, 6, owner}}));
  EXPECT_EQ(window.GetOwnerThreadID(), owner);
  EXPECT_EQ(platform::SendWindowMessage(&window, UWM_POPUP_STATUS_MSG, 0, 0), 7);
}

TEST(LegacySmartDialog, ClosingAModelessWindowEndsTheWindowKeepsTheObjectAndSavesThePlacement) {
  testing::CTestApplicationServices services;
  services.Profile().WriteProfileString(kSection, "Rect", "0050 0060");
  QWidget owner;
  owner.show();
  {
    CRecordingStatusWindow window;
    window.m_strPlacementKey = kSection;
    window.resize(200, 100);
    ASSERT_TRUE(window.Create(3000, &owner));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(50, 50, 550, 375)) << "a Rect of two numbers: the fixed rectangle";
    EXPECT_EQ(window.parentWidget(), nullptr) << "the owner never deletes the window's object";
    window.setGeometry(60, 70, 300, 200);
    window.close();
    EXPECT_FALSE(window.IsWindow());
    EXPECT_FALSE(window.isVisible());
    // Saved as left, top, right and bottom, not as a size: 60 + 300 gives 360 and 70 + 200 gives
    // 270, each padded to four digits.
    EXPECT_EQ(services.Profile().ReadProfileString(kSection, "Rect", ""), "0060 0070 0360 0270");
    window.show();
    EXPECT_FALSE(window.isVisible()) << "an ended window does not come back";
  }
  // Without a key nothing is read or written.
  services.Profile().WriteProfileString(kSection, "Rect", "0001 0002 0300 0400");
  {
    CRecordingStatusWindow window;
    window.setGeometry(70, 80, 300, 200);
    window.show();
    EXPECT_EQ(window.geometry(), QRect(70, 80, 300, 200));
  }
  EXPECT_EQ(services.Profile().ReadProfileString(kSection, "Rect", ""), "0001 0002 0300 0400");
}

TEST(LegacySmartDialog, AnOwnerThatGoesFirstLeavesTheWindowToItsOwners) {
  auto pOwner = std::make_unique<QWidget>();
  pOwner->show();
  auto pWindow = std::make_shared<CRecordingStatusWindow>();
  pWindow->Create(3000, pOwner.get());
  // The window is not a Qt child of the owner, so this does not delete it. The shared pointer
  // still holds it, and it must go on answering messages and closing normally.
  pOwner.reset();
  EXPECT_EQ(platform::SendWindowMessage(pWindow.get(), UWM_POPUP_INCREMENT_MSG, 1, 1), 7);
  pWindow->close();
  EXPECT_FALSE(pWindow->isVisible());
}

}  // namespace
}  // namespace ui
