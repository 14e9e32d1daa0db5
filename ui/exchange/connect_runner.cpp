#include "ui/exchange/connect_runner.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/wait_clock.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/popup_status.h"

namespace ui {
namespace {

// The longest the window's thread waits between two rounds of its events.
constexpr std::chrono::milliseconds kConnectAnswerInterval{20};
constexpr std::uint64_t kProgressIntervalMs = 50;

// What the worker tells the window's thread; shared, as an abandoned
// worker outlives the wait.
struct SConnectState {
  std::mutex m_mutex;
  std::condition_variable m_change;
  bool m_bDone = false;
  std::exception_ptr m_error;
};

IConnectRunner*& ChosenRunner() {
  static IConnectRunner* pRunner = nullptr;
  return pRunner;
}

// Enables the window again however the wait ends.
class CDisabledWhileWaiting {
 public:
  explicit CDisabledWhileWaiting(QWidget& window) : m_window(window), m_bWasEnabled(window.isEnabled()) {
    m_window.setEnabled(false);
  }
  ~CDisabledWhileWaiting() { m_window.setEnabled(m_bWasEnabled); }
  CDisabledWhileWaiting(const CDisabledWhileWaiting&) = delete;
  CDisabledWhileWaiting& operator=(const CDisabledWhileWaiting&) = delete;

 private:
  QWidget& m_window;
  bool m_bWasEnabled;
};

// A close of the window while it waits stops the wait as Cancel does; the
// window closes once its handler gave up the connect, so that closing
// never waits for the server.
class CCloseStopsTheWait final : public QObject {
 public:
  explicit CCloseStopsTheWait(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }
  ~CCloseStopsTheWait() override {
    m_window.removeEventFilter(this);
    if (m_bClosed) {
      // Not called once the window went: it is the timer's context.
      QTimer::singleShot(0, &m_window, [&window = m_window] { window.close(); });
    }
  }
  CCloseStopsTheWait(const CCloseStopsTheWait&) = delete;
  CCloseStopsTheWait& operator=(const CCloseStopsTheWait&) = delete;
  bool WasClosed() const { return m_bClosed; }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::Close) {
      return false;
    }
    m_bClosed = true;
    pEvent->ignore();
    return true;
  }

 private:
  QWidget& m_window;
  bool m_bClosed = false;
};

}  // namespace

IConnectRunner& GetConnectRunner() {
  static CWorkerConnectRunner program;
  IConnectRunner* pChosen = ChosenRunner();
  return pChosen != nullptr ? *pChosen : program;
}

CConnectRunnerChoice::CConnectRunnerChoice(IConnectRunner& runner) : m_pPrevious(ChosenRunner()) {
  ChosenRunner() = &runner;
}

CConnectRunnerChoice::~CConnectRunnerChoice() { ChosenRunner() = m_pPrevious; }

bool CWorkerConnectRunner::RunConnect(QWidget& window, std::function<void()> connect) {
  const auto pState = std::make_shared<SConnectState>();
  ++*m_pRunning;
  std::thread([pState, pRunning = m_pRunning, work = std::move(connect)]() mutable {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    // What the connect held (its handle among it) goes on this thread,
    // before the worker counts as ended.
    work = nullptr;
    {
      const std::lock_guard<std::mutex> lock(pState->m_mutex);
      pState->m_bDone = true;
      pState->m_error = error;
    }
    pState->m_change.notify_all();
    --*pRunning;
  }).detach();

  const CCloseStopsTheWait closing(window);
  // Disabled first: the progress window, made over it, enables itself.
  const CDisabledWhileWaiting disabled(window);
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(&window, {}, true, kProgressIntervalMs);
  pStatus->SetStatusText("Connecting to the database...", false);
  pStatus->ShowCancel();
  platform::IWaitClock& clock = platform::SteadyWaitClock();
  bool bDone = false;
  while (!bDone && !pStatus->IsCancelRequested() && !closing.WasClosed()) {
    utilities::PumpMessages();
    std::unique_lock<std::mutex> lock(pState->m_mutex);
    bDone = clock.WaitUntil(lock, pState->m_change, clock.Now() + kConnectAnswerInterval,
                            [&pState] { return pState->m_bDone; });
  }
  if (!bDone || closing.WasClosed()) {
    return false;
  }
  const std::lock_guard<std::mutex> lock(pState->m_mutex);
  if (pState->m_error) {
    std::rethrow_exception(pState->m_error);
  }
  return true;
}

}  // namespace ui
