#pragma once
// One stored-procedure call over one ODBC statement handle: the procedure
// looked up in the catalogue for the database's interface revision, its
// parameters asked of the driver and counted, the call text built in the
// server's dialect, every parameter bound once to a buffer of its own,
// values set by the caller, executed. Values are always bound, never put
// into the call text. Nothing throws on an ODBC failure: every operation
// answers true or false and leaves the reason in the connection's last
// error.

#include "engine/io/database/stored_procedure_catalogue.h"
#include "platform/odbc_calls.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDatabaseConnection;
struct SDateTime;

inline constexpr std::size_t kOdbcValueBytes = 2048;
// The longest text a buffer holds, in bytes or UTF-16 units, before its NUL.
inline constexpr std::size_t kOdbcMostTextUnits = 1023;

// One parameter as the driver described it, with its bound buffer.
struct SODBCParameter {
  std::string m_strName;  // a leading "@" removed
  std::string m_strTypeName;
  std::int16_t m_nSQLType = 0;
  std::uint16_t m_nOrdinal = 0;  // binding number, from 1
  std::int16_t m_nDirection = 0;
  std::uint64_t m_nColumnSize = 0;
  std::int16_t m_nDecimalDigits = 0;
  std::int16_t m_nCType = 0;
  alignas(8) std::array<std::uint8_t, kOdbcValueBytes> m_value{};
  std::int64_t m_nIndicator = 0;
  // The table type's name, bound for a table-valued parameter.
  std::u16string m_strTableTypeName;

  bool IsNull() const { return m_nIndicator == platform::odbc::kNullData; }
  // For the log: "<null>", the text or the number; bytes are not shown.
  std::string GetValueAsText() const;
};

class CODBCStatement {
 public:
  // Allocates the handle; a statement without one fails later with its own
  // messages.
  explicit CODBCStatement(CDatabaseConnection& connection);
  virtual ~CODBCStatement();
  // The driver holds the addresses of the buffers.
  CODBCStatement(const CODBCStatement&) = delete;
  CODBCStatement& operator=(const CODBCStatement&) = delete;

  bool AllocateStatement(platform::OdbcHandle connectionHandle);
  // Everything up to the binding of the parameters.
  bool Initialize(const std::string& name);

  // The caller's index: entry 0 is the first parameter the driver reports,
  // the return value on SQL Server and Oracle. On MySQL and PostgreSQL,
  // which report no return value, a read procedure's index is lowered by
  // one, so callers number alike for every server.
  bool SetParameterNull(std::size_t index);
  bool SetParameterBool(std::size_t index, bool value);
  bool SetParameterInteger(std::size_t index, std::int32_t value);
  bool SetParameterDouble(std::size_t index, double value);
  bool SetParameterDateTime(std::size_t index, const SDateTime& value);
  // A text longer than the buffer is cut at a character boundary, with a
  // warning.
  bool SetParameterString(std::size_t index, const std::string& text);
  // Long bytes sent at execution through ExecuteSQLPutData; no bytes send
  // NULL.
  bool SetParameterDataAtExecution(std::size_t index, std::int64_t length);
  // SQL Server: (timestamp, value) rows of the procedure's table-valued
  // parameter (entry 3); the arrays must stay alive until execution. No
  // rows send the table's default, an empty table.
  bool SetTableValuedParameter(const std::vector<double>& values,
                               const std::vector<platform::SOdbcTimestamp>& timestamps);

  bool ExecuteStatement();
  // A text of the program's own, not a procedure's call, on a statement
  // not initialised: `texts` are bound in turn to its markers, never put
  // into the text; they stay bound to buffers freed on return, so a
  // statement with texts runs once.
  bool ExecuteText(const std::string& sql, const std::vector<std::string>& texts = {});
  // Moves to the next result of a text of several statements: true with
  // `more` false after the last one, false on a failure.
  bool MoveToNextResult(bool& more);
  bool ExecuteSQLParamData();
  // In pieces of 10000 bytes.
  bool ExecuteSQLPutData(const std::uint8_t* bytes, std::int64_t length);

  // Drops what is left of the results, so that the connection can run its
  // next statement (MySQL's calls end with a result of their own).
  bool CloseCursor();

  // For the record set.
  bool ExecuteSQLFetch();
  bool GetNumberOfResultColumns(std::int16_t& count);
  // The lower-cased name and the SQL type of a result column.
  bool DescribeColumn(std::uint16_t number, std::string& name, std::int16_t& sqlType);
  // The catalogue calls; an empty name lists every procedure.
  bool RunSQLProcedures(const std::string& name);
  bool RunSQLProcedureColumns(const std::string& name);

  platform::OdbcHandle GetHandle() const { return m_hStmt; }
  std::int16_t GetReturnCode() const { return m_nReturnCode; }
  const std::vector<SODBCParameter>& GetParameters() const { return m_vecParameters; }
  const SStoredProcedureEntry& GetCatalogueEntry() const { return m_procedure; }
  const std::string& GetSQL() const { return m_strSQL; }
  CDatabaseConnection& GetConnection() const { return m_dbcnx; }

 private:
  bool Check(std::int16_t code, bool noDataIsFailure, const std::string& context);
  // A call that waits on the server (execution, catalogue query, fetch):
  // under the watchdog when the driver ignores the query time-out, and,
  // when `cancellable`, while the connection's calls are cancellable.
  template <typename Call>
  bool CheckServerCall(Call call, bool noDataIsFailure, const std::string& context, bool cancellable = true);
  bool FillParameterArray();
  bool CheckValidParameters();
  bool FixParameterTypes();
  bool BindInputParameter(SODBCParameter& parameter);
  bool BindOutputParameter(SODBCParameter& parameter);
  bool CheckParameterIndex(std::size_t& index);
  bool CheckParameterType(std::size_t& index, std::int16_t expected);
  bool RebindAfterNull(SODBCParameter& parameter, const std::string& expected);
  bool StoreText(SODBCParameter& parameter, const std::string& text);

  std::vector<SODBCParameter> m_vecParameters;
  CDatabaseConnection& m_dbcnx;
  SStoredProcedureEntry m_procedure;
  std::string m_strSQL;
  platform::OdbcHandle m_hStmt = nullptr;
  std::int16_t m_nReturnCode = platform::odbc::kInvalidHandle;
  // The driver answered 01S02 to the query time-out.
  bool m_bWatchTimeout = false;
};

}  // namespace aeolyx_engine_lib
