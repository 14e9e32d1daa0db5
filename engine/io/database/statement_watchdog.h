#pragma once
// The query time-out for drivers that ignore it (they answer 01S02 to the
// statement attribute): a thread of the connection's own waits for the
// deadline of the call that waits on the server (an execution, a catalogue
// query, a fetch) and cancels it there, since ODBC lets SQLCancel reach a
// statement busy on another thread. One call is watched at a time, as a
// connection runs one at a time.
//
// A driver's cancel may itself wait on the server (MariaDB's opens a
// connection of its own to end the query, and waits as long as a stopped
// server does), so nothing waits for it beyond a moment: the call that
// timed out fails at once, and a statement or a connection freed while its
// cancel is still running is handed over and freed by the thread when the
// cancel returns.
//
// The same thread ends a call when its user cancels the work: the cancel
// is asked from any thread and never waited for there.

#include "platform/odbc_calls.h"
#include "platform/wait_clock.h"

#include <chrono>
#include <memory>
#include <optional>

namespace aeolyx_engine_lib {

class CStatementWatchdog {
 public:
  // Deadlines are read on `clock`.
  CStatementWatchdog(platform::IOdbcCalls& calls, platform::IWaitClock& clock);
  // Stops the thread; a thread held by a cancel is left to end when the
  // cancel returns, and frees what was handed over to it then.
  ~CStatementWatchdog();
  CStatementWatchdog(const CStatementWatchdog&) = delete;
  CStatementWatchdog& operator=(const CStatementWatchdog&) = delete;

  // Watches `statement` from now for `timeout` (none: only for a cancel
  // of the user's, when `userCancels`); the thread starts with the first
  // statement.
  void Arm(platform::OdbcHandle statement, std::optional<std::chrono::milliseconds> timeout, bool userCancels);
  // Stops watching. True when the time-out passed or the user cancelled,
  // and the cancel was accepted or is still running. Waits a quarter of a
  // second at most for a running cancel's answer.
  bool Disarm();
  // The user's cancel, from any thread: the armed call that the user may
  // cancel is cancelled at once, and again every moment until it returns
  // (a cancel that reached the driver just before the call began has no
  // effect); such a call armed later is cancelled as it starts. Lasts
  // until ClearCancelRequest.
  void RequestCancel();
  bool IsCancelRequested() const;
  void ClearCancelRequest();
  // Whether a cancel of `statement` is still running.
  bool IsCancelling(platform::OdbcHandle statement) const;
  // Frees the statement, at once or, while its cancel is still running,
  // once the cancel returns.
  void FreeStatement(platform::OdbcHandle statement);
  // True when a cancel is still running, or the statements handed over are
  // being freed: the watchdog then disconnects and frees the connection
  // and its environment after them, and the caller forgets both handles.
  // False: the caller frees them.
  bool TakeConnectionWhileCancelling(platform::OdbcHandle connection, platform::OdbcHandle environment);

 private:
  struct SShared;
  static void Watch(const std::shared_ptr<SShared>& shared);

  std::shared_ptr<SShared> m_pShared;
};

}  // namespace aeolyx_engine_lib
