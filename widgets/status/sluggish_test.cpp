#include "widgets/status/sluggish.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"
#include "platform/held_clock.h"
#include "platform/window_message_event.h"
#include "widgets/registered_messages.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A window that follows the owner's contract and records what reached it.
// Its computation is the test's: by default it returns the input at once.
class CSluggishWindow final : public QWidget, public ui::ISluggish {
 public:
  explicit CSluggishWindow(std::int64_t nDelayMs) : ui::ISluggish(this) { SetDelayMs(nDelayMs); }
  ~CSluggishWindow() override { Cancel(); }

  std::function<unsigned(const std::shared_ptr<callbacks::ICallbackReceiver>&)> m_compute;
  std::atomic<unsigned> m_nInput{1};
  std::atomic<int> m_nRuns{0};
  int m_nStarts = 0;
  int m_nCompletions = 0;
  std::optional<unsigned> m_shownResult;
  std::vector<std::intptr_t> m_progress;
  std::vector<std::intptr_t> m_events;
  std::vector<std::string> m_texts;

 protected:
  void OnSluggishStart() override {
    ++m_nStarts;
    m_shownResult.reset();
  }
  unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) override {
    ++m_nRuns;
    return m_compute ? m_compute(spReceiver) : m_nInput.load();
  }
  bool event(QEvent* pEvent) override {
    const auto* pMessage = platform::AsWindowMessage(pEvent);
    if (pMessage == nullptr) {
      return QWidget::event(pEvent);
    }
    const int message = pMessage->GetMessage();
    if (message == ui::UWM_SLUGGISH_STATUS_UPDATE) {
      m_texts.push_back(PopStatusText());
    } else if (message == ui::UWM_SLUGGISH_PROCESS_UPDATE) {
      m_progress.push_back(pMessage->GetLParam());
    } else if (message == ui::UWM_SLUGGISH_CUSTOM_EVENT) {
      m_events.push_back(pMessage->GetLParam());
    } else if (message == ui::UWM_SLUGGISH_PROCESS_COMPLETE) {
      ++m_nCompletions;
      m_shownResult = TakeResult();
    }
    return true;
  }
};

// Handles posted messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
  const auto end = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() > end) {
      return false;
    }
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds duration) {
  PumpUntil([] { return false; }, duration);
}

// Until cancelled; a computation that the test ends with a Start or Cancel.
unsigned WaitForCancel(const std::shared_ptr<callbacks::ICallbackReceiver>& spReceiver) {
  while (!spReceiver->IsCancelRequested()) {
    std::this_thread::sleep_for(1ms);
  }
  return 7;
}

// The starts come 60 ms apart on the test's clock, far within the delay:
// a late thread carries no start past it. The worker looks at the clock
// again just before the delay from the last start has passed, and begins
// nothing; at the delay it runs once.
TEST(DelayedStatusReporter, StartsInQuickSuccessionGiveOneRunAfterTheDelayFromTheLast) {
  constexpr auto kDelay = 1000ms;
  platform::CHeldClock clock;
  CSluggishWindow window(kDelay.count());
  window.SetClock(clock);
  platform::IWaitClock::TimePoint lastStart;
  for (int i = 0; i < 5; ++i) {
    if (i > 0) clock.Advance(60ms);
    lastStart = clock.Now();
    window.Start();
    QCoreApplication::processEvents();
  }
  clock.AdvanceTo(lastStart + kDelay - 1ms);
  ASSERT_TRUE(clock.AwaitWaiter(clock.Now() + 1ns, platform::IWaitClock::TimePoint::max()))
      << "the worker waits on after the time it was woken at";
  EXPECT_EQ(window.m_nRuns, 0) << "nothing runs before the delay from the last start";
  clock.Advance(1ms);
  ASSERT_TRUE(PumpUntil([&] { return window.m_nCompletions > 0; }));
  PumpFor(300ms);
  EXPECT_EQ(window.m_nRuns, 1);
  EXPECT_EQ(window.m_nStarts, 1);
  EXPECT_EQ(window.m_nCompletions, 1);
  EXPECT_EQ(window.m_shownResult, 1u);
  EXPECT_FALSE(window.IsRunning());
  EXPECT_EQ(window.TakeResult(), std::nullopt) << "a result is taken once";
}

TEST(DelayedStatusReporter, StartDuringAComputationCancelsItWithoutCompletion) {
  CSluggishWindow window(20);
  window.m_compute = [&window](const std::shared_ptr<callbacks::ICallbackReceiver>& spReceiver) {
    return window.m_nInput == 1 ? WaitForCancel(spReceiver) : window.m_nInput.load();
  };
  window.Start();
  ASSERT_TRUE(PumpUntil([&] { return window.m_nRuns == 1; }));
  window.m_nInput = 2;
  window.Start();  // waits for the cancelled computation
  EXPECT_EQ(window.m_nStarts, 2);
  ASSERT_TRUE(PumpUntil([&] { return window.m_nCompletions > 0; }));
  PumpFor(100ms);
  EXPECT_EQ(window.m_nRuns, 2);
  EXPECT_EQ(window.m_nCompletions, 1);
  EXPECT_EQ(window.m_shownResult, 2u) << "the result of the second run, not the 7 of the cancelled one";
}

TEST(DelayedStatusReporter, ReportsProgressInPerCentTextsAndEventsInOrder) {
  CSluggishWindow window(20);
  window.m_compute = [](const std::shared_ptr<callbacks::ICallbackReceiver>& spReceiver) {
    callbacks::CCallbackTransmitter transmitter;
    transmitter.SetCallbackReceiver(spReceiver);
    callbacks::CProgressTask task(spReceiver, "Counting", std::uint64_t{4}, 0);
    transmitter.ReportStatus("first");
    for (int i = 0; i < 4; ++i) {
      task.Step();
    }
    spReceiver->OnCustomEvent(42);
    transmitter.ReportStatus("second");
    return 1u;
  };
  window.Start();
  ASSERT_TRUE(PumpUntil([&] { return window.m_nCompletions > 0; }));
  PumpFor(50ms);
  ASSERT_FALSE(window.m_progress.empty());
  EXPECT_EQ(window.m_progress.front(), 1) << "the delay has passed";
  EXPECT_EQ(std::count(window.m_progress.begin(), window.m_progress.end(), 1), 1);
  const std::vector<std::intptr_t> steps(window.m_progress.begin() + 1, window.m_progress.end());
  for (std::intptr_t percent : {25, 50, 75, 100}) {
    EXPECT_NE(std::find(steps.begin(), steps.end(), percent), steps.end()) << percent;
  }
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_EQ(window.m_texts, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(window.m_events, std::vector<std::intptr_t>{42});
  EXPECT_EQ(window.PopStatusText(), "");
}

// A change that arrives after the computation ended but before the window
// took its result must not leave the window showing the old inputs' result.
TEST(DelayedStatusReporter, StartAfterTheWorkEndedBeforeTheResultWasTakenRunsAgain) {
  CSluggishWindow window(20);
  window.Start();
  const auto end = Clock::now() + 5s;
  while (window.IsRunning() && Clock::now() < end) {
    std::this_thread::sleep_for(1ms);  // no messages handled: the result waits
  }
  ASSERT_FALSE(window.IsRunning());
  window.m_nInput = 2;
  window.Start();
  EXPECT_EQ(window.m_nStarts, 2);
  ASSERT_TRUE(PumpUntil([&] { return window.m_nRuns == 2 && window.m_shownResult.has_value(); }));
  PumpFor(100ms);
  EXPECT_EQ(window.m_shownResult, 2u);
}

// A run whose task has ended stays pending until its completion reaches
// the owner, which only then shows what it computed.
TEST(DelayedStatusReporter, AFinishedRunIsPendingUntilItsCompletionIsTaken) {
  CSluggishWindow window(0);
  EXPECT_FALSE(window.IsResultPending());
  window.Start();
  EXPECT_TRUE(window.IsResultPending());
  const auto end = Clock::now() + 5s;
  while (window.IsRunning() && Clock::now() < end) {
    std::this_thread::sleep_for(1ms);  // no messages handled: the completion waits
  }
  ASSERT_FALSE(window.IsRunning());
  EXPECT_TRUE(window.IsResultPending());
  ASSERT_TRUE(PumpUntil([&] { return window.m_shownResult.has_value(); }));
  EXPECT_FALSE(window.IsResultPending());
}

TEST(DelayedStatusReporter, CancelEndsARunThatIsWaitingOrComputingAndKeepsQueuedTexts) {
  {
    CSluggishWindow window(10'000);
    window.Start();
    const auto began = Clock::now();
    window.Cancel();
    EXPECT_LT(Clock::now() - began, 10s) << "a waiting run does not sit out its delay";
    EXPECT_EQ(window.m_nRuns, 0);
    EXPECT_FALSE(window.IsRunning());
  }
  auto pWindow = std::make_unique<CSluggishWindow>(10);
  std::atomic<bool> told{false};
  pWindow->m_compute = [&told](const std::shared_ptr<callbacks::ICallbackReceiver>& spReceiver) {
    spReceiver->SetStatusText("one", false);
    spReceiver->SetStatusText("two", false);
    told = true;
    return WaitForCancel(spReceiver);
  };
  pWindow->Start();
  const auto end = Clock::now() + 5s;
  while (!told && Clock::now() < end) {
    std::this_thread::sleep_for(1ms);  // no messages handled: the texts stay queued
  }
  ASSERT_TRUE(told);
  pWindow->Cancel();
  EXPECT_FALSE(pWindow->IsRunning());
  EXPECT_EQ(pWindow->PopStatusText(), "one");
  pWindow.reset();  // with a text and its messages still queued
  QCoreApplication::processEvents();
}

TEST(DelayedStatusReporter, AnOwnerThatIsNoWindowGetsNothingButTheComputationRuns) {
  struct SHeadless final : ui::ISluggish {
    SHeadless() : ui::ISluggish(nullptr) { SetDelayMs(10); }
    ~SHeadless() override { Cancel(); }
    void OnSluggishStart() override {}
    unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) override {
      spReceiver->SetStatusText("kept", false);
      return 1;
    }
  } headless;
  headless.Start();
  const auto end = Clock::now() + 5s;
  while (headless.IsRunning() && Clock::now() < end) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(headless.TakeResult(), 1u);
  EXPECT_EQ(headless.PopStatusText(), "kept");
}

}  // namespace
