/*
 * Checks the status bar's receiver against a real QStatusBar, and the message pump against an
 * object that counts what it is sent. Posted window messages stay queued until a pump delivers
 * them, so the counts show which calls pump and how far.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStatusBar>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "widgets/status/callback_receivers.h"

namespace {

// Counts the window messages it handles.
class CCounter : public QObject {
 public:
  int m_nCount = 0;

 protected:
  void customEvent(QEvent* pEvent) override {
    // Other custom events give null here and are not counted.
    if (platform::AsWindowMessage(pEvent) != nullptr) {
      ++m_nCount;
    }
  }
};

TEST(StatusUpdater, ShowsTextsInPlaceOfThePanesAndTakesNoTasks) {
  QStatusBar bar;
  auto updater = std::make_shared<ui::CStatusUpdater>(&bar);
  callbacks::CCallbackTransmitter transmitter;
  transmitter.SetCallbackReceiver(updater);
  transmitter.ReportStatus("Moving datasets...");
  EXPECT_EQ(bar.currentMessage().toStdString(), "Moving datasets...");
  {
    callbacks::CProgressTask task(updater, "Move", std::uint64_t{2}, 0);
    // The updater refuses the task, which must cope with having no place on a stack.
    EXPECT_FALSE(task.IsRegistered());
  }
  transmitter.ReportStatus("");
  EXPECT_TRUE(bar.currentMessage().isEmpty());
  EXPECT_FALSE(updater->IsImportWizardAvailable());
  auto pGone = std::make_unique<QStatusBar>();
  // The updater outlives its bar here. The last call has nothing to compare; it must simply return
  // without touching the destroyed bar.
  ui::CStatusUpdater outlived(pGone.get());
  pGone.reset();
  outlived.SetStatusText("nowhere to show it", false);
}

TEST(StatusUpdater, MessagesForOtherWindowsWaitUntilTheOperationReturns) {
  QStatusBar bar;
  ui::CStatusUpdater updater(&bar);
  CCounter frame;
  platform::PostWindowMessage(&frame, platform::WMU_DATASET_LIST_CHANGED);
  updater.SetStatusText("Deleting datasets...", false);
  // Showing the text must not deliver the frame's message; the explicit pump below does.
  EXPECT_EQ(frame.m_nCount, 0);
  utilities::PumpMessages();
  EXPECT_EQ(frame.m_nCount, 1);
}

TEST(PumpMessages, DispatchesAtMostAHundredMessagesPerCall) {
  CCounter window;
  // The 150 messages take two calls: 100 in the first, the remaining 50 in the second.
  for (int i = 0; i < 150; ++i) {
    platform::PostWindowMessage(&window, platform::WMU_REFRESH);
  }
  utilities::PumpMessages();
  EXPECT_EQ(window.m_nCount, 100);
  utilities::PumpMessages();
  EXPECT_EQ(window.m_nCount, 150);
}

}  // namespace
