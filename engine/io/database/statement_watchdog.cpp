#include "engine/io/database/statement_watchdog.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// How long a call that returned while its cancel runs waits for the
// cancel's answer: a cancel that reaches the server returns at once, one
// that waits on a stopped server is not waited for.
constexpr std::chrono::milliseconds kCancelAnswerWait{250};
// How often a call that the user cancelled is cancelled again while it
// runs on.
constexpr std::chrono::milliseconds kCancelRepeat{100};

}  // namespace

// What the thread shares with the watchdog; it outlives the watchdog while
// a cancel holds the thread.
struct CStatementWatchdog::SShared {
  SShared(platform::IOdbcCalls& calls, platform::IWaitClock& clock) : m_calls(calls), m_clock(clock) {}

  platform::IOdbcCalls& m_calls;
  platform::IWaitClock& m_clock;
  mutable std::mutex m_mutex;
  std::condition_variable m_cvChange;
  platform::OdbcHandle m_hArmed = nullptr;
  platform::IWaitClock::TimePoint m_deadline;
  // When the thread wakes next on its own; the latest time while it waits
  // for a statement. An armed deadline before it needs a wake-up call, a
  // later one does not, so calls in a row cost no thread switch.
  platform::IWaitClock::TimePoint m_wakeAt = platform::IWaitClock::TimePoint::max();
  // The armed call's deadline passed and the driver accepted the cancel.
  bool m_bCancelled = false;
  // The user cancelled: every armed call that the user may cancel is
  // cancelled at once.
  bool m_bCancelRequested = false;
  bool m_bArmedForUser = false;
  // The statement whose cancel is running, outside the lock.
  platform::OdbcHandle m_hCancelling = nullptr;
  // Handed over while their cancel ran: freed when it returns.
  std::vector<platform::OdbcHandle> m_vecStatements;
  std::vector<std::pair<platform::OdbcHandle, platform::OdbcHandle>> m_vecConnections;
  // The thread frees what was handed over, outside the lock.
  bool m_bReleasing = false;
  bool m_bStop = false;
  std::thread m_thread;
};

CStatementWatchdog::CStatementWatchdog(platform::IOdbcCalls& calls, platform::IWaitClock& clock)
    : m_pShared(std::make_shared<SShared>(calls, clock)) {}

CStatementWatchdog::~CStatementWatchdog() {
  bool cancelling = false;
  {
    const std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
    m_pShared->m_bStop = true;
    m_pShared->m_hArmed = nullptr;
    cancelling = m_pShared->m_hCancelling != nullptr;
  }
  m_pShared->m_cvChange.notify_all();
  if (!m_pShared->m_thread.joinable()) return;
  if (cancelling) {
    m_pShared->m_thread.detach();
  } else {
    m_pShared->m_thread.join();
  }
}

void CStatementWatchdog::Arm(platform::OdbcHandle statement, std::optional<std::chrono::milliseconds> timeout,
                             bool userCancels) {
  SShared& shared = *m_pShared;
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(shared.m_mutex);
    shared.m_hArmed = statement;
    shared.m_bArmedForUser = userCancels;
    const auto now = shared.m_clock.Now();
    shared.m_deadline = userCancels && shared.m_bCancelRequested ? now
                        : timeout                                 ? now + *timeout
                                                                  : platform::IWaitClock::TimePoint::max();
    shared.m_bCancelled = false;
    wake = shared.m_deadline < shared.m_wakeAt;
    if (!shared.m_thread.joinable()) shared.m_thread = std::thread(Watch, m_pShared);
  }
  if (wake) shared.m_cvChange.notify_all();
}

bool CStatementWatchdog::Disarm() {
  SShared& shared = *m_pShared;
  std::unique_lock<std::mutex> lock(shared.m_mutex);
  const platform::OdbcHandle statement = shared.m_hArmed;
  // A cancel that the call outran by a moment tells its answer.
  if (statement != nullptr && shared.m_hCancelling == statement) {
    shared.m_clock.WaitUntil(lock, shared.m_cvChange, shared.m_clock.Now() + kCancelAnswerWait,
                             [&] { return shared.m_hCancelling != statement; });
  }
  // A cancel of the armed call still running: the call timed out.
  const bool cancelling = statement != nullptr && shared.m_hCancelling == statement;
  shared.m_hArmed = nullptr;
  return shared.m_bCancelled || cancelling;
}

void CStatementWatchdog::RequestCancel() {
  SShared& shared = *m_pShared;
  {
    const std::lock_guard<std::mutex> lock(shared.m_mutex);
    shared.m_bCancelRequested = true;
    if (shared.m_hArmed == nullptr || !shared.m_bArmedForUser) return;
    shared.m_deadline = shared.m_clock.Now();
  }
  shared.m_cvChange.notify_all();
}

bool CStatementWatchdog::IsCancelRequested() const {
  const std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
  return m_pShared->m_bCancelRequested;
}

void CStatementWatchdog::ClearCancelRequest() {
  const std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
  m_pShared->m_bCancelRequested = false;
}

bool CStatementWatchdog::IsCancelling(platform::OdbcHandle statement) const {
  const std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
  return statement != nullptr && m_pShared->m_hCancelling == statement;
}

void CStatementWatchdog::FreeStatement(platform::OdbcHandle statement) {
  {
    const std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
    if (m_pShared->m_hCancelling != nullptr && m_pShared->m_hCancelling == statement) {
      m_pShared->m_vecStatements.push_back(statement);
      return;
    }
  }
  m_pShared->m_calls.FreeHandle(platform::odbc::kHandleStmt, statement);
}

bool CStatementWatchdog::TakeConnectionWhileCancelling(platform::OdbcHandle connection,
                                                       platform::OdbcHandle environment) {
  const std::lock_guard<std::mutex> lock(m_pShared->m_mutex);
  if (m_pShared->m_hCancelling == nullptr && !m_pShared->m_bReleasing) return false;
  m_pShared->m_vecConnections.emplace_back(connection, environment);
  return true;
}

void CStatementWatchdog::Watch(const std::shared_ptr<SShared>& shared) {
  namespace odbc = platform::odbc;
  std::unique_lock<std::mutex> lock(shared->m_mutex);
  platform::IWaitClock& clock = shared->m_clock;
  while (!shared->m_bStop) {
    if (shared->m_hArmed == nullptr) {
      shared->m_wakeAt = platform::IWaitClock::TimePoint::max();
      clock.WaitUntil(lock, shared->m_cvChange, shared->m_wakeAt,
                      [&] { return shared->m_bStop || shared->m_hArmed != nullptr; });
      continue;
    }
    // Woken before the deadline of the call armed now, it waits again; an
    // earlier deadline (a call armed since, the user's cancel) wakes it.
    shared->m_wakeAt = shared->m_deadline;
    clock.WaitUntil(lock, shared->m_cvChange, shared->m_wakeAt,
                    [&] { return shared->m_bStop || shared->m_deadline < shared->m_wakeAt; });
    if (shared->m_hArmed == nullptr || clock.Now() < shared->m_deadline) continue;
    const platform::OdbcHandle statement = shared->m_hArmed;
    shared->m_hCancelling = statement;
    lock.unlock();
    const std::int16_t code = shared->m_calls.Cancel(statement);
    lock.lock();
    shared->m_hCancelling = nullptr;
    // Still armed: the call has not returned, or waits in Disarm, and
    // learns the answer. A call the user cancelled stays armed, to be
    // cancelled again in a moment while it runs on.
    if (shared->m_hArmed == statement) {
      const bool byUser = shared->m_bArmedForUser && shared->m_bCancelRequested;
      shared->m_bCancelled = byUser || code == odbc::kSuccess || code == odbc::kSuccessWithInfo;
      if (byUser) {
        shared->m_deadline = clock.Now() + kCancelRepeat;
      } else {
        shared->m_hArmed = nullptr;
      }
    }
    shared->m_cvChange.notify_all();
    // Until the statements handed over are freed, a connection closed
    // meanwhile is handed over too: its disconnect would free them under
    // the thread.
    shared->m_bReleasing = true;
    while (!shared->m_vecStatements.empty() || !shared->m_vecConnections.empty()) {
      std::vector<platform::OdbcHandle> statements = std::move(shared->m_vecStatements);
      std::vector<std::pair<platform::OdbcHandle, platform::OdbcHandle>> connections =
          std::move(shared->m_vecConnections);
      shared->m_vecStatements.clear();
      shared->m_vecConnections.clear();
      lock.unlock();
      for (const platform::OdbcHandle handle : statements) shared->m_calls.FreeHandle(odbc::kHandleStmt, handle);
      for (const auto& [connection, environment] : connections) {
        shared->m_calls.Disconnect(connection);
        shared->m_calls.FreeHandle(odbc::kHandleDbc, connection);
        if (environment != nullptr) shared->m_calls.FreeHandle(odbc::kHandleEnv, environment);
      }
      lock.lock();
    }
    shared->m_bReleasing = false;
  }
}

}  // namespace aeolyx_engine_lib
