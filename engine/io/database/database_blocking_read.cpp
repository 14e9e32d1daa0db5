// A connection's reads that wait on the server, run through the caller's
// runner and cancelled through the watchdog's thread.

#include "engine/foundation/threads/blocking_read_runner.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/statement_watchdog.h"

namespace aeolyx_engine_lib {

void CDatabaseConnection::RunBlockingRead(const BlockingRead& read, const std::function<void()>& whileWaiting) {
  if (m_pReadRunner == nullptr) {
    read(whileWaiting);
    return;
  }
  // Made here, before the read's thread may ask for it.
  CStatementWatchdog& watchdog = GetWatchdog();
  m_bCallsCancellable = true;
  // The driver's cancel may wait on the server itself: the watchdog's
  // thread makes it, never the caller's.
  const auto passCancelOn = [&] {
    if (IsCancelled() && !watchdog.IsCancelRequested()) watchdog.RequestCancel();
    whileWaiting();
  };
  try {
    m_pReadRunner->RunBlockingRead([&] { read([] {}); }, passCancelOn);
  } catch (...) {
    m_bCallsCancellable = false;
    watchdog.ClearCancelRequest();
    throw;
  }
  m_bCallsCancellable = false;
  watchdog.ClearCancelRequest();
}

}  // namespace aeolyx_engine_lib
