#include "engine/io/database/statement_watchdog.h"

namespace aeolyx_engine_lib {

CStatementWatchdog::~CStatementWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
    m_hStatement = nullptr;
  }
  m_cvChange.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CStatementWatchdog::Arm(platform::OdbcHandle statement, std::chrono::milliseconds timeout) {
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_hStatement = statement;
    m_deadline = std::chrono::steady_clock::now() + timeout;
    m_bCancelled = false;
    wake = m_deadline < m_wakeAt;
    if (!m_thread.joinable()) m_thread = std::thread([this] { Watch(); });
  }
  if (wake) m_cvChange.notify_all();
}

bool CStatementWatchdog::Disarm() {
  // The cancel runs under the lock: when this returns, it has ended.
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_hStatement = nullptr;
  return m_bCancelled;
}

void CStatementWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_bStop) {
    if (m_hStatement == nullptr) {
      m_wakeAt = std::chrono::steady_clock::time_point::max();
      m_cvChange.wait(lock);
      continue;
    }
    // Woken before the deadline of the statement armed now, it waits again.
    m_wakeAt = m_deadline;
    m_cvChange.wait_until(lock, m_wakeAt);
    if (m_hStatement == nullptr || std::chrono::steady_clock::now() < m_deadline) continue;
    const std::int16_t code = m_calls.Cancel(m_hStatement);
    m_bCancelled = code == platform::odbc::kSuccess || code == platform::odbc::kSuccessWithInfo;
    m_hStatement = nullptr;
  }
}

}  // namespace aeolyx_engine_lib
