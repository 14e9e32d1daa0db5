#pragma once
// The calls of the ODBC driver manager that the database layer makes,
// behind an interface so that a recording stand-in can answer them in unit
// tests. Text crosses it as UTF-16 (the wide entry points); handles are
// opaque; lengths and indicators are 64-bit as the driver manager's are.

#include <cstdint>
#include <string>

namespace platform {

using OdbcHandle = void*;

// The codes of the ODBC interface that its callers name.
namespace odbc {
inline constexpr std::int16_t kSuccess = 0;
inline constexpr std::int16_t kSuccessWithInfo = 1;
inline constexpr std::int16_t kStillExecuting = 2;
inline constexpr std::int16_t kNeedData = 99;
inline constexpr std::int16_t kNoData = 100;
inline constexpr std::int16_t kParamDataAvailable = 101;
inline constexpr std::int16_t kError = -1;
inline constexpr std::int16_t kInvalidHandle = -2;

inline constexpr std::int16_t kHandleEnv = 1;
inline constexpr std::int16_t kHandleDbc = 2;
inline constexpr std::int16_t kHandleStmt = 3;

inline constexpr std::int64_t kNullData = -1;
inline constexpr std::int64_t kNoTotal = -4;
inline constexpr std::int64_t kDefaultParam = -5;
inline constexpr std::int64_t kNts = -3;
// The indicator of a value of `length` bytes sent at execution.
constexpr std::int64_t LenDataAtExec(std::int64_t length) { return -100 - length; }

inline constexpr std::int32_t kAttrOdbcVersion = 200;
inline constexpr std::intptr_t kOdbcVersion3 = 3;
inline constexpr std::int32_t kAttrAutocommit = 102;
inline constexpr std::intptr_t kAutocommitOff = 0;
inline constexpr std::int32_t kAttrLoginTimeout = 103;
inline constexpr std::int32_t kAttrConnectionTimeout = 113;
inline constexpr std::int32_t kAttrQueryTimeout = 0;
inline constexpr std::int32_t kAttrCurrentCatalog = 109;
// The SQL Server driver's attribute that points the following bindings at
// the columns of one table-valued parameter.
inline constexpr std::int32_t kSoptSsParamFocus = 1236;
inline constexpr std::int32_t kIsInteger = -6;

inline constexpr std::int16_t kCommit = 0;
inline constexpr std::int16_t kRollback = 1;

inline constexpr std::int16_t kParamInput = 1;
inline constexpr std::int16_t kParamInputOutput = 2;
inline constexpr std::int16_t kResultColumn = 3;
inline constexpr std::int16_t kParamOutput = 4;
inline constexpr std::int16_t kReturnValue = 5;

// C types of bound buffers.
inline constexpr std::int16_t kCUnsupported = 0;
inline constexpr std::int16_t kCChar = 1;
inline constexpr std::int16_t kCLong = 4;
inline constexpr std::int16_t kCShort = 5;
inline constexpr std::int16_t kCDouble = 8;
inline constexpr std::int16_t kCTimestamp = 11;
inline constexpr std::int16_t kCTypeTimestamp = 93;
inline constexpr std::int16_t kCDefault = 99;
inline constexpr std::int16_t kCWChar = -8;
inline constexpr std::int16_t kCBinary = -2;
inline constexpr std::int16_t kCSBigInt = -25;
inline constexpr std::int16_t kCUBigInt = -27;
// SQL types the callers name.
inline constexpr std::int16_t kSqlInteger = 4;
inline constexpr std::int16_t kSqlFloat = 6;
inline constexpr std::int16_t kSqlTypeTimestamp = 93;
inline constexpr std::int16_t kSqlWVarChar = -9;
inline constexpr std::int16_t kSqlLongVarBinary = -4;
// The SQL Server driver's table type.
inline constexpr std::int16_t kSqlSsTable = -153;

// What the driver reports it reached once connected: the server, database
// and user names every driver answers.
inline constexpr std::uint16_t kInfoServerName = 13;
inline constexpr std::uint16_t kInfoUserName = 47;
inline constexpr std::uint16_t kInfoDatabaseName = 16;
inline constexpr std::uint16_t kInfoDbmsName = 17;
inline constexpr std::uint16_t kInfoDbmsVersion = 18;
inline constexpr std::uint16_t kInfoProcedures = 21;
inline constexpr std::uint16_t kInfoAccessibleProcedures = 20;

// Directions of the data-source enumeration.
inline constexpr std::uint16_t kFetchNext = 1;
inline constexpr std::uint16_t kFetchFirstUser = 31;
inline constexpr std::uint16_t kFetchFirstSystem = 32;
}  // namespace odbc

// The layout of the driver's timestamp structure.
struct SOdbcTimestamp {
  std::int16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint32_t fraction = 0;  // nanoseconds
};

class IOdbcCalls {
 public:
  virtual ~IOdbcCalls() = default;

  virtual std::int16_t AllocHandle(std::int16_t type, OdbcHandle input, OdbcHandle* output) = 0;
  virtual std::int16_t FreeHandle(std::int16_t type, OdbcHandle handle) = 0;
  virtual std::int16_t SetEnvAttr(OdbcHandle env, std::int32_t attribute, std::intptr_t value) = 0;
  virtual std::int16_t SetConnectAttr(OdbcHandle dbc, std::int32_t attribute, std::intptr_t value) = 0;
  virtual std::int16_t SetStmtAttr(OdbcHandle stmt, std::int32_t attribute, std::intptr_t value,
                                   std::int32_t length) = 0;
  // Without prompting. The completed connection string the driver hands
  // back is not passed on: it holds the password.
  virtual std::int16_t DriverConnect(OdbcHandle dbc, const std::u16string& connection) = 0;
  virtual std::int16_t Disconnect(OdbcHandle dbc) = 0;
  virtual std::int16_t EndTran(std::int16_t type, OdbcHandle handle, std::int16_t completion) = 0;
  virtual std::int16_t GetInfoText(OdbcHandle dbc, std::uint16_t info, std::u16string& text) = 0;
  virtual std::int16_t GetConnectAttrText(OdbcHandle dbc, std::int32_t attribute, std::u16string& text) = 0;
  // Record `record` (from 1) of the handle's diagnostics; messages of up to
  // 1023 units, a longer one cut with kSuccessWithInfo.
  virtual std::int16_t GetDiagRec(std::int16_t type, OdbcHandle handle, std::int16_t record, std::u16string& state,
                                  std::u16string& message) = 0;

  virtual std::int16_t Prepare(OdbcHandle stmt, const std::u16string& sql) = 0;
  virtual std::int16_t Execute(OdbcHandle stmt) = 0;
  virtual std::int16_t ExecDirect(OdbcHandle stmt, const std::u16string& sql) = 0;
  virtual std::int16_t BindParameter(OdbcHandle stmt, std::uint16_t number, std::int16_t direction,
                                     std::int16_t cType, std::int16_t sqlType, std::uint64_t columnSize,
                                     std::int16_t digits, void* value, std::int64_t bufferLength,
                                     std::int64_t* indicator) = 0;
  virtual std::int16_t ParamData(OdbcHandle stmt, void** token) = 0;
  virtual std::int16_t PutData(OdbcHandle stmt, const void* data, std::int64_t length) = 0;
  virtual std::int16_t NumResultCols(OdbcHandle stmt, std::int16_t& count) = 0;
  // The column's name (up to 255 units) and SQL type.
  virtual std::int16_t DescribeCol(OdbcHandle stmt, std::uint16_t column, std::u16string& name,
                                   std::int16_t& sqlType) = 0;
  virtual std::int16_t Fetch(OdbcHandle stmt) = 0;
  // Discards what is left of the statement's results (SQLFreeStmt with
  // SQL_CLOSE), so that the connection can run the next statement.
  virtual std::int16_t CloseCursor(OdbcHandle stmt) = 0;
  // The statement's next result (of a text of several statements);
  // kNoData after the last.
  virtual std::int16_t MoreResults(OdbcHandle stmt) = 0;
  virtual std::int16_t GetData(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                               std::int64_t bufferLength, std::int64_t* indicator) = 0;
  // Points a result column at a buffer and an indicator that every fetch
  // fills, until UnbindColumns or the handle is freed. Columns read with
  // GetData must come after every bound one, which every driver allows.
  virtual std::int16_t BindCol(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                               std::int64_t bufferLength, std::int64_t* indicator) = 0;
  // Drops every column binding of the statement (SQLFreeStmt with
  // SQL_UNBIND).
  virtual std::int16_t UnbindColumns(OdbcHandle stmt) = 0;
  // A null pattern asks for every procedure.
  virtual std::int16_t Procedures(OdbcHandle stmt, const std::u16string* pattern) = 0;
  virtual std::int16_t ProcedureColumns(OdbcHandle stmt, const std::u16string& procedure) = 0;
  // Asks the driver to stop the statement's running execution; the one
  // call that may come from another thread while the statement executes.
  virtual std::int16_t Cancel(OdbcHandle stmt) = 0;
  // One data source of the driver manager's user or system list (the
  // direction), its name and its driver's description; kNoData past the
  // last.
  virtual std::int16_t DataSources(OdbcHandle env, std::uint16_t direction, std::u16string& name,
                                   std::u16string& description) = 0;
};

// The driver manager of the system (unixODBC), one for the process.
IOdbcCalls& GetSystemOdbcCalls();

}  // namespace platform
