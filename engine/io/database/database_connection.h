#pragma once
// The one object through which the engine talks to a SQL database: the
// ODBC handles, the database's description, and the check that turns
// every ODBC return code into the connection's last error with the driver's
// diagnostics. A connection and its statements are used by one thread at a
// time.

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/database/database_description.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "platform/odbc_calls.h"
#include "platform/wait_clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace callbacks {
class IBlockingReadRunner;
}

namespace aeolyx_engine_lib {

class CStatementWatchdog;

// The ODBC connection string of a saved connection: "DSN=" and the data
// source name, or the user's own string; then, when both are there, the
// user name and the deciphered password, each in braces with "}" doubled
// so that neither can add attributes. Masked, the password is one "*" a
// byte, and so is a password typed into the user's string: the only form
// that status lines, logs and errors ever show.
std::string BuildConnectionString(const SDBConnectionProperties& properties, bool masked);

class CDatabaseConnection : public callbacks::CCallbackTransmitter {
 public:
  // Reads the query time-out and the verbose switch from the preferences.
  // The time-outs that the connection keeps itself pass on `clock`.
  explicit CDatabaseConnection(platform::IOdbcCalls& calls = platform::GetSystemOdbcCalls(),
                               platform::IWaitClock& clock = platform::SteadyWaitClock());
  ~CDatabaseConnection() override;
  CDatabaseConnection(const CDatabaseConnection&) = delete;
  CDatabaseConnection& operator=(const CDatabaseConnection&) = delete;

  // Connects with the saved properties, recognises the product and reads
  // the description; reports the time it took.
  bool ConnectToDatabase(const SDBConnectionProperties& properties);
  bool Connect();
  // Frees both handles and forgets the description; safe when closed.
  // While a cancel of one of its statements still waits on the server, the
  // watchdog frees them when it returns.
  void Disconnect();

  // Opens a transaction: auto-commit off.
  bool DisableAutoCommit();
  // Up to three attempts; a serialisation failure or time-out waits five
  // seconds before the next.
  bool Commit();
  // Keeps the error that made the caller roll back as the last error.
  bool Rollback();

  // "Connected to the `x` database on a MySQL server".
  std::string DescribeConnection() const;
  // The database name, product version and product kind, and whether the
  // driver can run procedures; never stops a connection.
  void QueryDatabaseProperties();
  // Why the server reached is not what the typed string names (its
  // database, its user), else empty.
  std::string DescribeReachedOtherwise() const;
  // Reads and checks what the interface-description procedure answers.
  bool GetAeolyxDBDescription();

  // The receiver's log: where a step began, and the cut back to it after
  // the step succeeded, so that without verbose logging the log keeps the
  // detail only of the steps that failed.
  void MarkLogPosition();
  void DiscardLogSinceMark(bool force);

  // How the waits between commit attempts pass; tests shorten them.
  void SetWaitFunction(std::function<void(std::chrono::milliseconds)> wait) { m_fnWait = std::move(wait); }

  // The central check of an ODBC return code: false for a failure, whose
  // message (the code's name, the description, the driver's diagnostic
  // records) becomes the last error and goes to the log (`logOnly`) or the
  // status line. SQL_NO_DATA fails only when `noDataIsFailure` is set.
  bool CheckODBCResult(std::int16_t handleType, platform::OdbcHandle handle, std::int16_t code, bool noDataIsFailure,
                       const std::string& description, bool logOnly);
  // A statement that the watchdog cancelled at its time-out fails as the
  // driver's own time-out would (SQLSTATE "HYT00", retryable), with the
  // driver's records of the call after it. Always false.
  bool ReportQueryTimeout(platform::OdbcHandle statement, std::int16_t code, const std::string& description,
                          bool logOnly);
  // A call that the user's cancel ended fails as the driver's own cancel
  // would (SQLSTATE "HY008", not retryable). Always false.
  bool ReportCallCancelled(const std::string& description, bool logOnly);
  // One of the handle's diagnostic records carries `state`.
  bool HasDiagnosticState(std::int16_t handleType, platform::OdbcHandle handle, const std::string& state) const;
  // Cancels statements at their time-out where the driver ignores it; made
  // at the first use.
  CStatementWatchdog& GetWatchdog();
  // Frees a statement handle; one whose cancel is still running is freed
  // by the watchdog when the cancel returns.
  void FreeStatementHandle(platform::OdbcHandle statement);

  // Runs a read that waits on the server (a procedure's execution and the
  // fetching of its rows) through the runner, which keeps its caller alive
  // meanwhile; the calls it makes are cancellable then: a cancel asked of
  // the receiver is passed on to the running call at once, from the
  // watchdog's thread, and the read's later calls fail without being made.
  // `read` touches only this connection, its statements and plain data;
  // `whileWaiting` runs on this thread. Without a runner `read` runs here,
  // a cancel waits for the running call as for every other call, and the
  // read's own calls of the progress function it is given run
  // `whileWaiting` (on the runner's thread they do nothing).
  using BlockingRead = std::function<void(const std::function<void()>& tellProgress)>;
  void RunBlockingRead(const BlockingRead& read, const std::function<void()>& whileWaiting);
  // Not owned; null: reads run on the caller's thread.
  void SetBlockingReadRunner(callbacks::IBlockingReadRunner* runner) { m_pReadRunner = runner; }
  // Within RunBlockingRead with a runner.
  bool AreCallsCancellable() const { return m_bCallsCancellable; }

  platform::IOdbcCalls& GetCalls() const { return m_calls; }
  // The saved connection it was made with (the password enciphered).
  const SDBConnectionProperties& GetConnectionProperties() const { return m_properties; }
  platform::OdbcHandle GetConnectionHandle() const { return m_hDbc; }
  bool IsConnected() const { return m_hDbc != nullptr; }
  // Seconds; statements use its absolute value.
  std::int32_t GetQueryTimeout() const { return m_iQueryTimeout; }
  bool IsVerbose() const { return m_bVerbose; }
  // A receiver is attached and the verbose switch is on.
  bool IsVerboseLogging() const;
  // Writes to the log only under IsVerboseLogging.
  void WriteToVerboseLog(const std::string& text) const;

  const SDatabaseDescription& GetDatabaseDescription() const { return m_description; }
  // What the database reported; set by the connect flow, and by tests that
  // script the driver.
  void SetDatabaseDescription(const SDatabaseDescription& description) { m_description = description; }
  EDatabaseServerType GetDatabaseType() const { return m_description.m_eDBMSType; }
  std::uint64_t GetInterfaceVersion() const { return m_description.m_nInterfaceVersion; }
  const std::string& GetDatabaseName() const { return m_description.m_strDatabaseName; }
  // Nothing known while no connection is open.
  const SReachedDatabase& GetReachedDatabase() const { return m_description.m_reached; }
  // The user whose records are listed, compared and owned: the one the
  // server says logged in, where it says (a data source's entry may log in
  // another than the user-name field names); else `given`.
  std::string UserNameForRecords(const std::string& given) const {
    const std::string loggedIn = LoggedInUserName(m_description.m_reached);
    return loggedIn.empty() ? given : loggedIn;
  }

  const std::string& GetLastError() const { return m_strLastError; }
  // The driver's own words on why the last connect was refused (a wrong
  // password, a server that does not answer), the password masked; empty
  // once a connect passed the driver.
  const std::string& GetConnectFailureReason() const { return m_strConnectFailureReason; }
  // The caller's sentence on the failure with that reason after it, or
  // the grammar's reason where the connection string was refused and not
  // sent (ConnectionPropertiesFault).
  std::string DescribeConnectFailure(const std::string& sentence) const;
  // The last connect failed for want of an answer within the connection
  // time-out (the driver said so, or it gave up after waiting that long).
  bool HasConnectTimedOut() const { return m_bConnectTimedOut; }
  // Replaces the last error.
  void SetLastError(const std::string& text) { m_strLastError = text; }
  // Keeps the first cause: stores the text only while there is none.
  void RecordError(const std::string& text);
  // Records the error and writes it to the log.
  void RecordAndLogError(const std::string& text);
  // The last SQL_ERROR carried SQLSTATE 40001, HYT01 or HYT00.
  bool IsLastErrorRetryable() const { return m_bLastErrorRetryable; }
  // Whether the last failed call waited past its limit: the query time-out
  // (HYT00, HYT01) or the driver's network time-outs (08S01 after a wait of
  // the time-out or longer, the link given up).
  bool HasLastErrorTimedOut() const { return m_bLastErrorTimedOut; }
  // Whether the last failed call lost the link sooner (08S01 before the
  // time-out: a server that ended, a connection the server killed).
  bool HasLastErrorLostConnection() const { return m_bLastErrorConnectionLost; }
  // Whether a call timed out (as HasLastErrorTimedOut tells, or as its
  // caller saw by the time it waited) since the last ClearTimedOut: a link
  // given up fails every later call with other states.
  bool HasTimedOut() const { return m_bTimedOut; }
  // Whether a call lost the link before the time-out since the last
  // ClearTimedOut.
  bool HasLostConnection() const { return m_bConnectionLost; }
  void NoteTimedOut() { m_bTimedOut = true; }
  void ClearTimedOut() {
    m_bTimedOut = false;
    m_bConnectionLost = false;
  }

  // Every warning and error reported since the last take, in order, also
  // those of a key the receiver holds already (it keeps each key once): an
  // import tells each dataset's own.
  void ReportException(const callbacks::general_exception& exception) const override;
  std::vector<callbacks::general_exception> TakeReportedExceptions();

 private:
  // The last error to the log or the status line; false.
  bool PublishLastError(bool logOnly);

  platform::IOdbcCalls& m_calls;
  platform::IWaitClock& m_clock;
  std::function<void(std::chrono::milliseconds)> m_fnWait;
  SDBConnectionProperties m_properties;
  std::int32_t m_iQueryTimeout = 30;
  bool m_bVerbose = false;
  platform::OdbcHandle m_hEnv = nullptr;
  platform::OdbcHandle m_hDbc = nullptr;
  SDatabaseDescription m_description;
  std::string m_strLastError;
  std::string m_strConnectFailureReason;
  bool m_bConnectTimedOut = false;
  // Why the last connect sent nothing: the string the grammar refuses.
  std::string m_strConnectRefusal;
  bool m_bLastErrorRetryable = false;
  bool m_bLastErrorTimedOut = false;
  bool m_bTimedOut = false;
  bool m_bLastErrorConnectionLost = false;
  bool m_bConnectionLost = false;
  // When the driver last answered: a call that failed since then waited at
  // most that long.
  std::chrono::steady_clock::time_point m_lastAnswer = std::chrono::steady_clock::now();
  std::unique_ptr<CStatementWatchdog> m_pWatchdog;
  callbacks::IBlockingReadRunner* m_pReadRunner = nullptr;
  // Set and cleared on the caller's thread while no read runs.
  bool m_bCallsCancellable = false;
  // Reports come from the reading thread as well.
  mutable std::mutex m_mtxReported;
  mutable std::vector<callbacks::general_exception> m_aReported;
};

}  // namespace aeolyx_engine_lib
