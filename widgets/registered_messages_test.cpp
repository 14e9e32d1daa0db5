/*
 * Checks what senders and handlers of the registered messages rely on: each constant matches its
 * name and shares its number with no other listed message, and a post from a worker thread is
 * handled later, on the window's thread. The second test runs no event loop and delivers the queue
 * by hand, which lets it look at the state before and after delivery.
 */
#include "widgets/registered_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/window_message_event.h"

namespace ui {
namespace {

TEST(RegisteredMessages, EachNameHasTheProcessNumberOfItsExactSpelling) {
  // The list is kept by hand: a new message is covered only once it has a row here.
  const std::vector<std::pair<platform::WindowMessage, std::string>> messages{
      {UWM_POPUP_STATUS_MSG, "UWM_POPUP_STATUS_MSG"},
      {UWM_POPUP_STATUS_DEBUG, "UWM_POPUP_STATUS_DEBUG"},
      {UWM_POPUP_INCREMENT_MSG, "UWM_POPUP_INCREMENT_MSG"},
      {UWM_SLUGGISH_STATUS_UPDATE, "UWM_SLUGGISH_STATUS_UPDATE"},
      {UWM_SLUGGISH_PROCESS_UPDATE, "UWM_SLUGGISH_PROCESS_UPDATE"},
      {UWM_SLUGGISH_CUSTOM_EVENT, "UWM_SLUGGISH_CUSTOM_EVENT"},
      {UWM_SLUGGISH_PROCESS_COMPLETE, "UWM_SLUGGISH_PROCESS_COMPLETE"},
      {UWM_UPDATE_STATS_IN_LIST, "UWM_UPDATE_STATS_IN_LIST"},
      {UWM_UPDATE_STATS_GRAPHS, "UWM_UPDATE_STATS_GRAPHS"},
      {UWM_UPDATE_TO_LINES_STARTS_ARRAY, "UWM_UPDATE_TO_LINES_STARTS_ARRAY"},
      {UWM_UPDATE_TO_POR_CALACULATION, "UWM_UPDATE_TO_POR_CALACULATION"},
      {UWM_DATABASE_IO_STATUS_MSG, "UWM_DATABASE_IO_STATUS_MSG"},
      {UWM_MCP_ALGORITHM_TEST_FINISHED, "UWM_MCP_ALGORITHM_TEST_FINISHED"},
      {UWM_UPDATE_STATUS_BAR, "UWM_UPDATE_STATUS_BAR"},
      {WM_REMOVE_DOCKED_PANE, "WM_REMOVE_DOCKED_PANE"},
  };
  // Starting with two of the platform's own messages also catches a registered number that
  // collides with them.
  std::set<platform::WindowMessage> numbers{platform::WMU_REFRESH, platform::WMU_DATASET_LIST_CHANGED};
  for (const auto& [message, name] : messages) {
    // Registering the same spelling again must return the number already held, so a constant
    // registered under a different spelling fails here.
    EXPECT_EQ(message, platform::RegisterWindowMessage(name)) << name;
    EXPECT_TRUE(numbers.insert(message).second) << name << " shares a number";
  }
}

// Records the progress it is told of, with the thread that handled it.
class CProgressWindow final : public QObject {
 public:
  // Needs no lock: the handler fills it on the thread that the test reads it from.
  std::vector<std::pair<platform::LPARAM, QThread*>> m_handled;

 protected:
  bool event(QEvent* pEvent) override {
    if (auto* pMessage = platform::AsWindowMessage(pEvent)) {
      if (pMessage->GetMessage() == UWM_SLUGGISH_PROCESS_UPDATE) {
        // The thread is taken inside the handler, so it shows where the message was handled, not
        // where it was sent.
        m_handled.emplace_back(pMessage->GetLParam(), QThread::currentThread());
        return true;
      }
    }
    return QObject::event(pEvent);
  }
};

TEST(RegisteredMessages, APostFromAWorkerThreadIsHandledOnTheWindowsThreadInOrder) {
  CProgressWindow window;
  std::thread worker([&window] {
    for (platform::LPARAM percent : {10, 55, 100}) {
      platform::PostWindowMessage(&window, UWM_SLUGGISH_PROCESS_UPDATE, 0, percent);
    }
  });
  // After the join the worker has made all its posts, so the empty list that follows proves that
  // posting does not call the handler directly.
  worker.join();
  EXPECT_TRUE(window.m_handled.empty());
  // Delivers only this window's queued events, on the calling thread.
  QCoreApplication::sendPostedEvents(&window);
  QThread* pUIThread = QThread::currentThread();
  EXPECT_EQ(window.m_handled, (std::vector<std::pair<platform::LPARAM, QThread*>>{
                                  {10, pUIThread}, {55, pUIThread}, {100, pUIThread}}));
}

}  // namespace
}  // namespace ui
