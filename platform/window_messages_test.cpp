/*
 * Checks registering, posting, sending and owning messages against a real Qt event queue. A
 * recording window notes what reaches it and on which thread, and answers a send with a value
 * derived from wParam. The test's own thread owns the windows, so queued messages arrive only when
 * a test calls processEvents or runs an event loop. That lets a test look at the state between
 * posting and handling.
 */
#include "platform/window_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/owning_window_message.h"
#include "platform/window_message_event.h"

namespace {

using platform::LPARAM;
using platform::WindowMessage;
using platform::WPARAM;

// Records every window message it handles, with the thread that ran it.
class CRecordingWindow : public QObject {
 public:
  struct SHandled {
    WindowMessage message;
    WPARAM wParam;
    LPARAM lParam;
    QThread* pThread;
  };
  std::vector<SHandled> handled;

 protected:
  bool event(QEvent* pEvent) override {
    if (auto* pMessage = platform::AsWindowMessage(pEvent)) {
      handled.push_back(
          {pMessage->GetMessage(), pMessage->GetWParam(), pMessage->GetLParam(), QThread::currentThread()});
      // The answer depends on the input, so a sender that gets 42 for 41 has the handler's result
      // and not the default 0.
      pMessage->SetResult(static_cast<platform::LRESULT>(pMessage->GetWParam() + 1));
      return true;
    }
    return QObject::event(pEvent);
  }
};

TEST(WindowMessagesTest, ARegisteredNameHasOneNumberAcrossThreads) {
  const std::vector<std::string> names{"UWM_POPUP_STATUS_MSG", "UWM_POPUP_INCREMENT_MSG", "WM_REMOVE_DOCKED_PANE",
                                       "UWM_SLUGGISH_PROCESS_UPDATE"};
  constexpr int kThreads = 8;
  // Sized before the threads start, so each thread appends only to its own inner vector and the
  // outer one never reallocates under them.
  std::vector<std::vector<WindowMessage>> numbers(kThreads);
  std::atomic<bool> bGo{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // The threads spin until all have been created, which makes their first registrations of a
      // name likely to collide.
      while (!bGo) {
      }
      for (const std::string& name : names) {
        numbers[t].push_back(platform::RegisterWindowMessage(name));
      }
    });
  }
  bGo = true;
  for (std::thread& thread : threads) {
    thread.join();
  }
  // Each thread registers the names in the same order, so equal vectors mean equal numbers name by
  // name.
  for (int t = 1; t < kThreads; ++t) {
    EXPECT_EQ(numbers[t], numbers[0]);
  }
  const std::set<WindowMessage> distinct(numbers[0].begin(), numbers[0].end());
  EXPECT_EQ(distinct.size(), names.size());
  for (WindowMessage message : numbers[0]) {
    EXPECT_GT(message, platform::WM_FILTER_SETTINGS_CHANGED);
    EXPECT_LE(message, QEvent::MaxUser);
  }
  EXPECT_EQ(platform::RegisterWindowMessage("UWM_POPUP_STATUS_MSG"), numbers[0][0]);
}

TEST(WindowMessagesTest, AMessagePostedFromAWorkerIsHandledOnceOnTheWindowsThreadAfterThePosterReturned) {
  CRecordingWindow window;
  const WindowMessage message = platform::RegisterWindowMessage("UWM_SLUGGISH_CUSTOM_EVENT");
  std::thread worker([&] { EXPECT_TRUE(platform::PostWindowMessage(&window, message, 0, 3)); });
  worker.join();
  // The poster has returned; nothing reaches the window before its thread
  // dispatches.
  EXPECT_TRUE(window.handled.empty());
  QCoreApplication::processEvents();
  // The second pass would deliver a message that was queued twice; the size check below then sees
  // it.
  QCoreApplication::processEvents();
  ASSERT_EQ(window.handled.size(), 1u);
  EXPECT_EQ(window.handled[0].message, message);
  EXPECT_EQ(window.handled[0].lParam, 3);
  EXPECT_EQ(window.handled[0].pThread, QCoreApplication::instance()->thread());
}

TEST(WindowMessagesTest, AWindowDestroyedBeforeDispatchGetsNothingAndNothingBreaks) {
  auto* pWindow = new CRecordingWindow;
  EXPECT_TRUE(platform::PostWindowMessage(pWindow, platform::WMU_REFRESH));
  // Qt drops the events still queued for an object when that object is destroyed, so the dispatch
  // below has nothing left to deliver.
  delete pWindow;
  QCoreApplication::processEvents();
  EXPECT_FALSE(platform::PostWindowMessage(nullptr, platform::WMU_REFRESH));
}

TEST(WindowMessagesTest, SendingRunsTheHandlerBeforeReturningItsResult) {
  CRecordingWindow window;
  EXPECT_EQ(platform::SendWindowMessage(&window, platform::WM_FILTER_SETTINGS_CHANGED, 41), 42);
  ASSERT_EQ(window.handled.size(), 1u);

  // From a worker the sender waits for the window's thread.
  std::atomic<platform::LRESULT> result{0};
  // The worker's send blocks until this thread dispatches it, so the loop has to run before the
  // join; joining first would leave both threads waiting for each other.
  QEventLoop loop;
  std::thread worker([&] {
    result = platform::SendWindowMessage(&window, platform::WMU_DATASET_LIST_CHANGED, 7);
    // Queued, so that quit runs on the loop's thread. It cannot come before the loop runs, because
    // the send above returns only after the loop has dispatched it.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Ends the loop after 5 seconds if the worker's quit has not arrived.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  worker.join();
  EXPECT_EQ(result, 8);
  ASSERT_EQ(window.handled.size(), 2u);
  EXPECT_EQ(window.handled[1].message, platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_EQ(window.handled[1].pThread, QCoreApplication::instance()->thread());
}

// The object a message carries goes with the message: after a window
// that takes it handled it, after a window that ignores it saw it, when
// the window went first, and at once when there is no window. The window
// sees the object's address as the message's second parameter.
TEST(WindowMessagesTest, AMessageThatOwnsItsObjectFreesItWhateverBecomesOfTheMessage) {
  class CIgnoringWindow : public QObject {};
  enum EReceiver { TAKING, IGNORING, DESTROYED_FIRST, NONE };
  // The enumerators index pReceivers, so their order must match the array's. Every pass creates
  // all the receivers and deletes pDestroyed before dispatching, but only the DESTROYED_FIRST pass
  // has posted to it.
  for (const EReceiver receiver : {TAKING, IGNORING, DESTROYED_FIRST, NONE}) {
    SCOPED_TRACE(static_cast<int>(receiver));
    CRecordingWindow taking;
    CIgnoringWindow ignoring;
    auto* pDestroyed = new CRecordingWindow;
    QObject* pReceivers[] = {&taking, &ignoring, pDestroyed, nullptr};
    auto pObject = std::make_shared<int>(7);
    // Watches the object without owning it: once pObject has been moved into the call, the watch
    // expires only when the message's side has let go.
    const std::weak_ptr<int> watch = pObject;
    // Taken before the move, which leaves pObject empty.
    const auto address = reinterpret_cast<LPARAM>(pObject.get());
    EXPECT_EQ(platform::PostOwningWindowMessage(pReceivers[receiver], platform::WM_USER + 107, std::move(pObject)),
              receiver != NONE);
    delete pDestroyed;
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.expired());
    if (receiver == TAKING) {
      ASSERT_EQ(taking.handled.size(), 1u);
      EXPECT_EQ(taking.handled[0].message, platform::WM_USER + 107);
      EXPECT_EQ(taking.handled[0].lParam, address);
    }
  }
}

}  // namespace
