#pragma once
// The one object through which the engine talks to a SQL database: the
// ODBC handles, the database's specifications, and the check that turns
// every ODBC return code into the connection's last error with the driver's
// diagnostics. A connection and its statements are used by one thread at a
// time.

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/database/database_specifications.h"
#include "platform/odbc_calls.h"

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

class CDatabaseConnection : public callbacks::CCallbackTransmitter {
 public:
  // Reads the query time-out and the verbose switch from the preferences.
  explicit CDatabaseConnection(platform::IOdbcCalls& calls = platform::GetSystemOdbcCalls());
  ~CDatabaseConnection() override;
  CDatabaseConnection(const CDatabaseConnection&) = delete;
  CDatabaseConnection& operator=(const CDatabaseConnection&) = delete;

  // Frees both handles and forgets the specifications; safe when closed.
  void Disconnect();

  // The central check of an ODBC return code: false for a failure, whose
  // message (the code's name, the description, the driver's diagnostic
  // records) becomes the last error and goes to the log (`logOnly`) or the
  // status line. SQL_NO_DATA fails only when `noDataIsFailure` is set.
  bool CheckODBCResult(std::int16_t handleType, platform::OdbcHandle handle, std::int16_t code, bool noDataIsFailure,
                       const std::string& description, bool logOnly);

  platform::IOdbcCalls& GetCalls() const { return m_calls; }
  platform::OdbcHandle GetConnectionHandle() const { return m_hDbc; }
  bool IsConnected() const { return m_hDbc != nullptr; }
  // Seconds; statements use its absolute value.
  std::int32_t GetQueryTimeout() const { return m_iQueryTimeout; }
  bool IsVerbose() const { return m_bVerbose; }
  // A receiver is attached and the verbose switch is on.
  bool IsVerboseLogging() const;
  // Writes to the log only under IsVerboseLogging.
  void WriteToVerboseLog(const std::string& text) const;

  const SDatabaseSpecifications& GetSpecifications() const { return m_specifications; }
  // What the database reported; set by the connect flow, and by tests that
  // script the driver.
  void SetSpecifications(const SDatabaseSpecifications& specifications) { m_specifications = specifications; }
  EDatabaseType GetDatabaseType() const { return m_specifications.m_eDBMSType; }
  std::uint64_t GetInterfaceVersion() const { return m_specifications.m_nInterfaceVersion; }
  const std::string& GetDatabaseName() const { return m_specifications.m_strDatabaseName; }

  const std::string& GetLastError() const { return m_strLastError; }
  // Replaces the last error.
  void SetLastError(const std::string& text) { m_strLastError = text; }
  // Keeps the first cause: stores the text only while there is none.
  void RecordError(const std::string& text);
  // Records the error and writes it to the log.
  void RecordAndLogError(const std::string& text);
  // The last SQL_ERROR carried SQLSTATE 40001, HYT01 or HYT00.
  bool IsLastErrorRetryable() const { return m_bLastErrorRetryable; }

 private:
  platform::IOdbcCalls& m_calls;
  std::int32_t m_iQueryTimeout = 30;
  bool m_bVerbose = false;
  platform::OdbcHandle m_hEnv = nullptr;
  platform::OdbcHandle m_hDbc = nullptr;
  SDatabaseSpecifications m_specifications;
  std::string m_strLastError;
  bool m_bLastErrorRetryable = false;
};

}  // namespace aeolyx_engine_lib
