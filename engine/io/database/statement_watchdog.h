#pragma once
// The query time-out for drivers that ignore it (they answer 01S02 to the
// statement attribute): a thread of the connection's own waits for the
// deadline of the statement that executes and cancels it there, since ODBC
// lets SQLCancel reach a statement executing on another thread. One
// statement is watched at a time, as a connection runs one at a time.

#include "platform/odbc_calls.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace aeolyx_engine_lib {

class CStatementWatchdog {
 public:
  explicit CStatementWatchdog(platform::IOdbcCalls& calls) : m_calls(calls) {}
  // Stops the thread and waits for it.
  ~CStatementWatchdog();
  CStatementWatchdog(const CStatementWatchdog&) = delete;
  CStatementWatchdog& operator=(const CStatementWatchdog&) = delete;

  // Watches `statement` from now for `timeout`; the thread starts with the
  // first statement.
  void Arm(platform::OdbcHandle statement, std::chrono::milliseconds timeout);
  // Stops watching; once it returns the handle is never touched again. True
  // when the time-out passed and the driver accepted the cancel.
  bool Disarm();

 private:
  void Watch();

  platform::IOdbcCalls& m_calls;
  std::mutex m_mutex;
  std::condition_variable m_cvChange;
  platform::OdbcHandle m_hStatement = nullptr;
  std::chrono::steady_clock::time_point m_deadline;
  // When the thread wakes next on its own; the latest time while it waits
  // for a statement. An armed deadline before it needs a wake-up call, a
  // later one does not, so statements in a row cost no thread switch.
  std::chrono::steady_clock::time_point m_wakeAt = std::chrono::steady_clock::time_point::max();
  bool m_bCancelled = false;
  bool m_bStop = false;
  std::thread m_thread;
};

}  // namespace aeolyx_engine_lib
