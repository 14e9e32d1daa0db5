/*
 * Runs stored procedures and plain SQL texts through ODBC on one statement handle. Initialize
 * reads a procedure's parameters from the driver's catalogue, checks their number, builds the call
 * text and binds buffers inside m_vecParameters; the setters then write values into those buffers,
 * and ExecuteStatement sends them. Setters therefore need a completed Initialize, while
 * ExecuteText binds its own local buffers and needs none. Execution, fetching and stepping between
 * results pass through CheckServerCall, which adds the user's cancel and a time-out where the
 * driver keeps none. Outcomes are left in m_nReturnCode and in the connection's last error, which
 * statements on the same connection share.
 */
#include "engine/io/database/odbc_statement.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/odbc_timestamp.h"
#include "engine/io/database/odbc_types.h"
#include "engine/io/database/procedure_call_texts.h"
#include "engine/io/database/record_set.h"
#include "engine/io/database/statement_watchdog.h"
#include "platform/debug_output.h"
#include "platform/text_conversion.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;

// The most bytes handed to the driver in one SQLPutData call; ExecuteSQLPutData splits longer data
// by it.
constexpr std::int64_t kPutDataPiece = 10000;
// Zero-based place of the table-valued parameter in m_vecParameters, so the fourth entry.
// SetTableValuedParameter uses it directly, without the index shift that CheckParameterIndex
// makes.
constexpr std::size_t kTableValuedEntry = 3;
// The buffer address that tells the driver the data follow at execution.
void* const kDataAtExecutionToken = reinterpret_cast<void*>(static_cast<std::uintptr_t>(1));

// These are the two C types whose buffers StoreText can fill; the setters test for them before
// they treat a value as text.
bool IsText(std::int16_t cType) { return cType == odbc::kCChar || cType == odbc::kCWChar; }

// The longest prefix of at most `limit` bytes that ends on a character
// boundary of well-formed UTF-8.
std::size_t CutAtCharacter(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // text[cut] is the first byte left out, and it exists because the text is longer than the limit.
  // While it is a continuation byte the cut would split a character, so the cut moves back. For
  // the bytes 61 C3 A9 and a limit of 2, text[2] is A9, a continuation; text[1] is C3, a lead
  // byte, so the result is 1 and only the 61 is kept.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// The limit counts UTF-16 units, not characters. For the pair D83D DE00 and a limit of 1, text[1]
// is a low surrogate, so the result is 0 and the whole pair is dropped. One step back is enough,
// since a character takes at most two units.
std::size_t CutAtUnit(const std::u16string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  if (cut > 0 && text[cut] >= 0xDC00 && text[cut] <= 0xDFFF) --cut;  // keep a surrogate pair whole
  return cut;
}

// The fields of a catalogue row, read whatever type the driver chose for
// them; a NULL field keeps its default, and one that does not convert
// records a conversion error and keeps it too.
void ReadCatalogueText(CRecordSet& row, std::size_t column, std::string& text) {
  const SRecordSetColumn& field = row.GetColumn(column);
  if (field.IsNull()) return;
  // Numbers are accepted as well as text, because they have a plain text form.
  if (field.m_nType == odbc::kCChar || field.m_nType == odbc::kCWChar || field.m_nType == odbc::kCDouble ||
      field.m_nType == odbc::kCSBigInt) {
    text = field.GetValueAsText();
  } else {
    row.ReportConversionError(column, odbc::kCChar);
  }
}

void ReadCatalogueSmall(CRecordSet& row, std::size_t column, std::int16_t& value) {
  const SRecordSetColumn& field = row.GetColumn(column);
  if (field.IsNull()) return;
  // The integer path avoids a detour through double. A value outside 16 bits, such as 40000, falls
  // through to the numeric path, fails the same range there and ends as a conversion error.
  if (field.m_nType == odbc::kCSBigInt) {
    const std::int64_t number = field.GetInt64();
    if (number >= -32768 && number <= 32767) {
      value = static_cast<std::int16_t>(number);
      return;
    }
  }
  const double number = row.GetNumericValue(column);
  // The range is tested before the cast, because converting a double that does not fit the integer
  // type is undefined. A NaN fails both comparisons and so reaches the error branch. A fraction
  // within the range is truncated, 3.9 to 3.
  if (number >= -32768.0 && number <= 32767.0) {
    value = static_cast<std::int16_t>(number);
  } else {
    row.ReportConversionError(column, odbc::kCSBigInt);
  }
}

void ReadCatalogueSize(CRecordSet& row, std::size_t column, std::uint64_t& value) {
  const SRecordSetColumn& field = row.GetColumn(column);
  if (field.IsNull()) return;
  if (field.m_nType == odbc::kCUBigInt) {
    // GetInt64 hands over the 64 bits as signed; the cast back restores sizes above the signed
    // maximum.
    value = static_cast<std::uint64_t>(field.GetInt64());
    return;
  }
  const double number = row.GetNumericValue(column);
  // The upper bound is 2^64 and is exclusive: the largest 64-bit value, 2^64 - 1, has no exact
  // double and would round up to 2^64, which the cast could not take. Negative sizes and NaN go to
  // the error branch.
  if (number >= 0.0 && number < 18446744073709551616.0) {
    value = static_cast<std::uint64_t>(number);
  } else {
    row.ReportConversionError(column, odbc::kCUBigInt);
  }
}

}  // namespace

// Decodes the raw bytes of m_value according to m_nCType, so the answer is only right once binding
// has settled that type. A type without a case here, such as binary data, gives an empty string,
// which differs from the "<null>" of a NULL.
std::string SODBCParameter::GetValueAsText() const {
  if (IsNull()) return "<null>";
  switch (m_nCType) {
    case odbc::kCChar:
      // Reads up to the first NUL, so it relies on the terminator that StoreText writes behind the
      // text.
      return reinterpret_cast<const char*>(m_value.data());
    case odbc::kCWChar:
      return platform::Utf8FromUtf16Replacing(reinterpret_cast<const char16_t*>(m_value.data()));
    case odbc::kCLong: {
      std::int32_t value = 0;
      // The value is copied out instead of being read through a cast pointer, which keeps clear of
      // alignment and aliasing rules on a byte buffer.
      std::memcpy(&value, m_value.data(), sizeof value);
      return std::to_string(value);
    }
    case odbc::kCSBigInt:
    case odbc::kCUBigInt: {
      std::int64_t value = 0;
      std::memcpy(&value, m_value.data(), sizeof value);
      // Both 64-bit types share one read, and only the printing differs: with all bits set the
      // unsigned type gives 18446744073709551615 and the signed one -1.
      return m_nCType == odbc::kCUBigInt ? std::to_string(static_cast<std::uint64_t>(value)) : std::to_string(value);
    }
    case odbc::kCDouble: {
      double value = 0;
      std::memcpy(&value, m_value.data(), sizeof value);
      return std::to_string(value);
    }
    case odbc::kCTimestamp:
    case odbc::kCTypeTimestamp: {
      platform::SOdbcTimestamp value;
      std::memcpy(&value, m_value.data(), sizeof value);
      return TimestampToText(value, true);
    }
    default:
      return {};
  }
}

// A constructor cannot return the result of the allocation; after a failed one m_hStmt is null,
// which is what RunSQLProcedures and RunSQLProcedureColumns test for.
CODBCStatement::CODBCStatement(CDatabaseConnection& connection) : m_dbcnx(connection) {
  AllocateStatement(connection.GetConnectionHandle());
}

// The handle is given back through the connection, so the connection must outlive its statements.
CODBCStatement::~CODBCStatement() {
  if (m_hStmt) m_dbcnx.FreeStatementHandle(m_hStmt);
  m_hStmt = nullptr;
  m_nReturnCode = odbc::kInvalidHandle;
}

// Stores the code before checking it, so that callers such as MoveToNextResult can tell apart
// answers that both count as success. Diagnostics are read from m_hStmt, so this suits only calls
// made on the statement handle.
bool CODBCStatement::Check(std::int16_t code, bool noDataIsFailure, const std::string& context) {
  m_nReturnCode = code;
  return m_dbcnx.CheckODBCResult(odbc::kHandleStmt, m_hStmt, code, noDataIsFailure, context, true);
}

bool CODBCStatement::AllocateStatement(platform::OdbcHandle connectionHandle) {
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  m_dbcnx.SetLastError({});
  // A handle from an earlier allocation is released first, and its bindings go with it. Parameters
  // must be bound again on the new handle.
  if (m_hStmt) m_dbcnx.FreeStatementHandle(m_hStmt);
  m_nReturnCode = odbc::kInvalidHandle;
  m_hStmt = nullptr;
  const std::int16_t code = calls.AllocHandle(odbc::kHandleStmt, connectionHandle, &m_hStmt);
  // The diagnostics are looked up on the connection handle, because a failed allocation leaves no
  // statement handle to ask.
  if (!m_dbcnx.CheckODBCResult(odbc::kHandleDbc, connectionHandle, code, false, "SQLAllocHandle for SQL_HANDLE_STMT",
                               true)) {
    if (m_hStmt) calls.FreeHandle(odbc::kHandleStmt, m_hStmt);
    m_nReturnCode = odbc::kInvalidHandle;
    m_hStmt = nullptr;
    return false;
  }
  // The time-out is used by its size alone, so -30 and 30 both mean 30 seconds. CheckServerCall
  // takes the same absolute value when the watchdog keeps the time.
  const std::int16_t timeoutCode =
      calls.SetStmtAttr(m_hStmt, odbc::kAttrQueryTimeout, std::abs(m_dbcnx.GetQueryTimeout()), 0);
  if (!Check(timeoutCode, false, "SQLSetStmtAttr for SQL_ATTR_QUERY_TIMEOUT")) return false;
  // A driver that keeps no time-out says so ("option value changed"); the
  // connection's watchdog keeps it instead.
  m_bWatchTimeout = timeoutCode == odbc::kSuccessWithInfo && m_dbcnx.GetQueryTimeout() != 0 &&
                    m_dbcnx.HasDiagnosticState(odbc::kHandleStmt, m_hStmt, "01S02");
  // Setting the time-out left a success code behind. It is replaced so that the statement does not
  // look as if it had executed something before it has.
  m_nReturnCode = odbc::kError;
  return true;
}

// Each step depends on the one before: the catalogue fills the parameters, their count shapes the
// call text, the settled types and directions decide the bindings, and preparing needs the
// finished text. The first of these steps to fail ends the initialization with an error recorded
// on the connection.
bool CODBCStatement::Initialize(const std::string& name) {
  const EDatabaseServerType type = m_dbcnx.GetDatabaseType();
  m_dbcnx.WriteToVerboseLog("<initialization_" + name + ">");
  m_dbcnx.WriteToVerboseLog(">Entered `CODBCStatement::Initialize` for `" + name + "` stored procedure.");
  const auto found = FindStoredProcedure(m_dbcnx.GetInterfaceVersion(), name);
  // Without a match m_procedure keeps what it held; the mismatch is reported further down, once
  // the failure helper exists.
  if (found) m_procedure = *found;
  m_procedure.m_strName = DatabaseNameOfProcedure(m_procedure.m_strName, type);
  // This is a reference into m_procedure, so the messages below and the catalogue lookup in
  // FillParameterArray use the same server-specific name.
  const std::string& databaseName = m_procedure.m_strName;
  // The helper logs the last error as it stands when called, so RecordError has to come before it.
  const auto failure = [&] {
    m_dbcnx.WriteToVerboseLog(m_dbcnx.GetLastError());
    return false;
  };
  if (!found) {
    m_dbcnx.RecordError("Failed to initialize stored procedure `" + name + "` due to database revision mismatch");
    return failure();
  }
  m_dbcnx.WriteToVerboseLog("-Finished setting stored procedure name for `" + databaseName +
                            "` stored procedure. Ready to fill parameter array.");
  if (!FillParameterArray()) {
    m_dbcnx.RecordError("Failed to retrieve parameter array for stored procedure `" + databaseName + "`");
    return false;
  }
  m_dbcnx.WriteToVerboseLog("-Finished filling parameter array for `" + databaseName +
                            "` stored procedure. Ready to check valid parameters.");
  if (!CheckValidParameters()) {
    m_dbcnx.RecordError("Failed to initialize stored procedure `" + databaseName + "` due to invalid parameters");
    return false;
  }
  m_dbcnx.WriteToVerboseLog("-Finished checking valid parameters for `" + databaseName +
                            "` stored procedure. Ready to fix parameter types.");
  if (type == EDatabaseServerType::ORACLE) {
    if (!FixParameterTypes()) {
      m_dbcnx.RecordError("Failed to initialize stored procedure `" + databaseName + "`; could not fix parameter types");
      return failure();
    }
  } else {
    for (SODBCParameter& parameter : m_vecParameters) {
      // Everything that is not pure input, return values and two-way parameters included, is
      // treated as output here. The binding loop below then has only two cases to tell apart.
      if (parameter.m_nDirection != odbc::kParamInput) parameter.m_nDirection = odbc::kParamOutput;
    }
  }
  m_dbcnx.WriteToVerboseLog("-Finished fixing parameter types for `" + databaseName +
                            "` stored procedure. Ready to prepare ODBC statement.");
  const std::u16string sql = platform::Utf16FromUtf8(m_strSQL);
  // A procedure not marked to be prepared once skips this step; ExecuteStatement sends its text
  // afresh with ExecDirect each time.
  if (m_procedure.m_bPrepareOnce &&
      !CheckServerCall([&] { return m_dbcnx.GetCalls().Prepare(m_hStmt, sql); }, false, m_strSQL)) {
    m_dbcnx.RecordError("Failed to prepare ODBC statement when initializing stored procedure `" + databaseName + "`");
    return failure();
  }
  m_dbcnx.WriteToVerboseLog("-Finished preparing ODBC statement for `" + databaseName +
                            "` stored procedure. Ready to bind parameters.");
  // Binding hands the driver addresses inside the elements of m_vecParameters, which it uses when
  // the statement executes. From here on the vector must not grow, be refilled or be reordered, or
  // the driver would read and write freed memory.
  for (SODBCParameter& parameter : m_vecParameters) {
    if (parameter.m_nDirection == odbc::kParamInput) {
      BindInputParameter(parameter);
    } else {
      BindOutputParameter(parameter);
    }
  }
  m_dbcnx.WriteToVerboseLog("-Finished binding parameters for `" + databaseName + "` stored procedure.");
  m_dbcnx.WriteToVerboseLog("</initialization_" + name + ">");
  return true;
}

// Runs the catalogue query on a record set with a statement of its own, because
// RunSQLProcedureColumns overwrites the m_procedure and m_strSQL of the statement it runs on.
bool CODBCStatement::FillParameterArray() {
  CRecordSet columns(m_dbcnx);
  if (!columns.GetStatement().RunSQLProcedureColumns(m_procedure.m_strName) || !columns.ExamineResults()) return false;
  // Column numbers count from zero and the loop reads up to column 10, so at least 11 columns are
  // needed.
  if (columns.GetColumnCount() <= 10) {
    m_dbcnx.ReportStatus("Call to RunSQLProcedureColumns while attempting to initialize stored procedure `" +
                         m_procedure.m_strName + "` failed to return the required recordset.");
    m_dbcnx.RecordError("RunSQLProcedureColumns failed for `" + m_procedure.m_strName + "`.");
    return false;
  }
  const EDatabaseServerType type = m_dbcnx.GetDatabaseType();
  m_vecParameters.clear();
  std::uint16_t ordinal = 0;
  for (bool row = columns.HasRecord(); row; row = columns.GetNextRecord()) {
    SODBCParameter parameter;
    // The ordinal follows the catalogue row, and it is raised before a row can be skipped. It is
    // the number the driver is given in BindParameter, which counts from 1.
    parameter.m_nOrdinal = ++ordinal;
    ReadCatalogueText(columns, 4, parameter.m_strName);
    ReadCatalogueSmall(columns, 5, parameter.m_nDirection);
    ReadCatalogueSmall(columns, 6, parameter.m_nSQLType);
    ReadCatalogueText(columns, 7, parameter.m_strTypeName);
    ReadCatalogueSize(columns, 8, parameter.m_nColumnSize);
    // The catalogue's digits are read but not used. The scale comes from the server and the SQL
    // type instead: 6 digits of fractional seconds for a MySQL timestamp and 0 for anything else.
    std::int16_t unusedDigits = 0;
    ReadCatalogueSmall(columns, 10, unusedDigits);
    parameter.m_nDecimalDigits =
        type == EDatabaseServerType::MYSQL && parameter.m_nSQLType == odbc::kSqlTypeTimestamp ? 6 : 0;
    if (type == EDatabaseServerType::POSTGRESQL && parameter.m_nDirection == odbc::kResultColumn) continue;
    // Drops the leading @ that SQL Server puts before parameter names, so names have one form on
    // all servers.
    if (!parameter.m_strName.empty() && parameter.m_strName.front() == '@') parameter.m_strName.erase(0, 1);
    m_vecParameters.push_back(std::move(parameter));
  }
  return true;
}

// Accepts the procedure when the number of parameters found lies between the required number and
// that number plus the server's tolerance, and then builds m_strSQL with one place for each
// parameter found. Otherwise it records why, telling a missing procedure from one whose parameters
// could not be read.
bool CODBCStatement::CheckValidParameters() {
  const EDatabaseServerType type = m_dbcnx.GetDatabaseType();
  const std::string& databaseName = m_procedure.m_strName;
  const auto found = static_cast<std::int64_t>(m_vecParameters.size());
  std::int64_t required = m_procedure.m_nParameters;
  // On MySQL and PostgreSQL the parameter list has no entry for the return value, so one fewer is
  // expected. A procedure declared with 5 parameters and a return value needs 4 there; with a
  // tolerance of 1, finding 4 or 5 passes and finding 3 or 6 fails. CheckParameterIndex shifts
  // indexes under the same condition, and the two must stay in step.
  if (m_procedure.m_bHasReturnValue && (type == EDatabaseServerType::MYSQL || type == EDatabaseServerType::POSTGRESQL)) --required;
  const std::int64_t tolerance = m_procedure.GetExtraParameterCount(type);
  if (required <= found && found <= required + tolerance) {
    m_strSQL.clear();
    if (!databaseName.empty()) {
      // The call text takes the number found, not the number required, because each entry in
      // m_vecParameters will be bound and needs its own marker.
      const auto count = static_cast<std::size_t>(found);
      switch (type) {
        case EDatabaseServerType::SQL_SERVER: m_strSQL = BuildCallTextSQLServer(databaseName, count); break;
        case EDatabaseServerType::MYSQL: m_strSQL = BuildCallTextMySQL(databaseName, count); break;
        case EDatabaseServerType::POSTGRESQL: m_strSQL = BuildCallTextPostgreSQL(databaseName, count); break;
        case EDatabaseServerType::ORACLE: m_strSQL = BuildCallTextOracle(databaseName, count); break;
        default: break;
      }
    }
    return true;
  }
  if (found == 0) {
    // No parameters at all can mean that the procedure is absent or that its description is
    // withheld, so a second catalogue query looks for the procedure itself. It too uses a separate
    // statement.
    CRecordSet procedures(m_dbcnx);
    if (procedures.GetStatement().RunSQLProcedures(databaseName) && procedures.ExamineResults() && procedures.HasRecord()) {
      if (!m_dbcnx.GetLastError().empty()) {
        platform::WriteDebugOutput("Replacing previous ODBC error: " + m_dbcnx.GetLastError());
      }
      // This sets the error outright, replacing the earlier one, which has just gone to the debug
      // output so that it is not lost.
      m_dbcnx.SetLastError("Found the `" + databaseName + "` stored procedure in `" + m_dbcnx.GetDatabaseName() +
                           "` database, but could not retrieve parameter information for it");
    } else if (m_dbcnx.GetDatabaseName().empty()) {
      m_dbcnx.RecordError("Could not find the `" + databaseName + "` stored procedure in the database");
    } else {
      m_dbcnx.RecordError("Could not find the `" + databaseName + "` stored procedure in `" + m_dbcnx.GetDatabaseName() +
                          "` database");
    }
    return false;
  }
  m_dbcnx.RecordError("The `" + databaseName + "` stored procedure has " + std::to_string(found) + " parameter" +
                      (found == 1 ? "" : "s") + " rather than the required " + std::to_string(required) + ".");
  return false;
}

// Replaces the SQL types that Oracle's catalogue reported with ones chosen from the type names,
// since the later choice of C type depends on m_nSQLType. A type name that matches no word fails
// the whole initialization.
bool CODBCStatement::FixParameterTypes() {
  static const std::array<std::pair<const char*, std::int16_t>, 6> kTypeWords{{
      {"VARCHAR", 1}, {"BINARY_INTEGER", 4}, {"NUMBER", 8}, {"DATE", 11}, {"TIMESTAMP", 93}, {"BLOB", -4}}};
  for (SODBCParameter& parameter : m_vecParameters) {
    if (parameter.m_nDirection == odbc::kReturnValue) {
      if (!m_procedure.m_bHasReturnValue) {
        if (parameter.m_strTypeName.find("BINARY_INTEGER") != std::string::npos) parameter.m_nSQLType = 4;
        // The procedure is not declared to return a value, so this entry is bound like an ordinary
        // output parameter.
        parameter.m_nDirection = odbc::kParamOutput;
        continue;
      }
      if (GetCTypeForSQLType(parameter.m_nSQLType, EDatabaseServerType::ORACLE) != odbc::kCUnsupported) {
        parameter.m_nSQLType = 0;
        continue;
      }
    } else {
      bool known = false;
      for (const auto& [word, sqlType] : kTypeWords) {
        // The word may stand anywhere in the type name, and the first match in table order wins:
        // VARCHAR2 and NVARCHAR2 both match VARCHAR and get type 1. A new word that contains an
        // earlier one, or is contained in it, needs its place in the table chosen with care.
        if (parameter.m_strTypeName.find(word) != std::string::npos) {
          parameter.m_nSQLType = sqlType;
          known = true;
          break;
        }
      }
      if (known) continue;
    }
    m_dbcnx.RecordError("Did not recognize the `" + parameter.m_strTypeName + "` data type description" +
                        " returned for the `" + parameter.m_strName + "` parameter (number " +
                        std::to_string(parameter.m_nOrdinal) + ")" + "\tfrom the Oracle database in response to " +
                        "calling the `" + m_procedure.m_strName + "` function");
    return false;
  }
  return true;
}

// Derives the C type from the SQL type and binds the parameter's own buffer. It also serves to
// bind again after a NULL or a change of type, so it works from the current fields of the
// parameter and can be called repeatedly.
bool CODBCStatement::BindInputParameter(SODBCParameter& parameter) {
  if (parameter.m_nDirection != odbc::kParamInput) {
    m_dbcnx.RecordError("Wrong type in CODBCStatement::BindInputParameter");
    return false;
  }
  parameter.m_nCType = GetCTypeForSQLType(parameter.m_nSQLType, m_dbcnx.GetDatabaseType());
  // MySQL takes text as UTF-8 in the connection's character set; its driver
  // is markedly slower with UTF-16 values.
  if (m_dbcnx.GetDatabaseType() == EDatabaseServerType::MYSQL && parameter.m_nCType == odbc::kCWChar) {
    parameter.m_nCType = odbc::kCChar;
  }
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  void* value = parameter.m_value.data();
  std::uint64_t columnSize = parameter.m_nColumnSize;
  std::int16_t digits = parameter.m_nDecimalDigits;
  std::int64_t bufferLength = 0;
  // With no indicator the driver takes the value as not NULL and text as ending at its terminator.
  // The types that set one below have it read at execution, so its value may change after binding.
  std::int64_t* indicator = nullptr;
  std::int16_t direction = odbc::kParamInput;
  switch (parameter.m_nCType) {
    case odbc::kCChar:
    case odbc::kCWChar:
      bufferLength = static_cast<std::int64_t>(kOdbcMostTextUnits);
      break;
    case odbc::kCLong:
    case odbc::kCSBigInt:
      break;
    case odbc::kCDouble:
      indicator = &parameter.m_nIndicator;
      break;
    case odbc::kCTimestamp:
    case odbc::kCTypeTimestamp:
      columnSize = 16;
      break;
    case odbc::kCBinary:
      digits = 0;
      // Binary data get no buffer here. The driver sees the token and an indicator made by
      // SetParameterDataAtExecution, and asks for the bytes while the statement executes.
      value = kDataAtExecutionToken;
      indicator = &parameter.m_nIndicator;
      break;
    case odbc::kCDefault:
      digits = 0;
      // For a table-valued parameter the driver expects the name of the table type in place of a
      // value. The name is kept in the parameter because the driver holds on to its address, and
      // the indicator carries the number of rows, set by SetTableValuedParameter.
      parameter.m_strTableTypeName = platform::Utf16FromUtf8(parameter.m_strTypeName);
      value = parameter.m_strTableTypeName.data();
      bufferLength = odbc::kNts;
      indicator = &parameter.m_nIndicator;
      direction = parameter.m_nDirection;
      break;
    case odbc::kCUBigInt:
      m_dbcnx.RecordError("SQL_C_UBIGINT in CODBCStatement::BindInputParameter");
      return false;
    default:
      m_dbcnx.RecordError("The `" + parameter.m_strName + "` parameter of the " + m_procedure.m_strName +
                          " SP has the type `" + parameter.m_strTypeName + "` (SQL type " +
                          std::to_string(parameter.m_nSQLType) + "), which cannot be bound");
      return false;
  }
  return Check(calls.BindParameter(m_hStmt, parameter.m_nOrdinal, direction, parameter.m_nCType,
                                   parameter.m_nSQLType, columnSize, digits, value, bufferLength, indicator),
               false, "SQLBindParameter Input");
}

// Binds the parameter's buffer for the driver to fill during execution. Unlike most input types,
// every output that is bound gets an indicator, since that is how the driver reports a NULL.
bool CODBCStatement::BindOutputParameter(SODBCParameter& parameter) {
  const EDatabaseServerType type = m_dbcnx.GetDatabaseType();
  parameter.m_nCType = GetCTypeForSQLType(parameter.m_nSQLType, type);
  // MariaDB's driver writes output parameters as 8-bit text whatever
  // character type is bound.
  if (type == EDatabaseServerType::MYSQL && parameter.m_nCType == odbc::kCWChar) parameter.m_nCType = odbc::kCChar;
  std::uint64_t columnSize = parameter.m_nColumnSize;
  std::int64_t bufferLength = 0;
  switch (parameter.m_nCType) {
    case odbc::kCChar:
    case odbc::kCWChar:
      bufferLength = static_cast<std::int64_t>(kOdbcMostTextUnits);
      break;
    case odbc::kCLong:
    case odbc::kCDouble:
    case odbc::kCSBigInt:
      break;
    case odbc::kCTimestamp:
      columnSize = 16;
      break;
    case odbc::kCUBigInt:
      m_dbcnx.RecordError("SQL_C_UBIGINT in CODBCStatement::BindOutputParameter");
      return false;
    default:
      // Oracle hands a read procedure's rows back through its cursor.
      return parameter.m_nCType == odbc::kCUnsupported && type == EDatabaseServerType::ORACLE &&
             m_procedure.m_bHasReturnValue && parameter.m_strTypeName == "REF CURSOR";
  }
  return Check(m_dbcnx.GetCalls().BindParameter(m_hStmt, parameter.m_nOrdinal, parameter.m_nDirection,
                                                parameter.m_nCType, parameter.m_nSQLType, columnSize,
                                                parameter.m_nDecimalDigits, parameter.m_value.data(), bufferLength,
                                                &parameter.m_nIndicator),
               false, "SQLBindParameter Output");
}

// Turns the caller's index into a place in m_vecParameters, changing it in place, so it must run
// exactly once for each index. With a return value, index 3 becomes 2 on MySQL and PostgreSQL and
// stays 3 elsewhere. An index of 0 wraps there to the largest size_t, fails the range test and is
// reported as parameter 0.
bool CODBCStatement::CheckParameterIndex(std::size_t& index) {
  const EDatabaseServerType type = m_dbcnx.GetDatabaseType();
  if (m_procedure.m_bHasReturnValue && (type == EDatabaseServerType::MYSQL || type == EDatabaseServerType::POSTGRESQL)) --index;
  if (index < m_vecParameters.size()) return true;
  m_dbcnx.RecordAndLogError("Attemped to set parameter " + std::to_string(static_cast<std::int64_t>(index) + 1) +
                            " when the parameter list only contained " + std::to_string(m_vecParameters.size()) +
                            " items.");
  return false;
}

// SetParameterNull binds the parameter without a buffer, so a value written afterwards would not
// reach the driver until the real buffer is bound again. A parameter that is not NULL is left
// alone. The indicator still says NULL on return; the setter clears it when it stores the value.
bool CODBCStatement::RebindAfterNull(SODBCParameter& parameter, const std::string& expected) {
  if (!parameter.IsNull() || BindInputParameter(parameter)) return true;
  m_dbcnx.RecordAndLogError("Failed to re-bind the `" + parameter.m_strName + "` parameter of the " +
                            m_procedure.m_strName + " SP after sending a NULL value to the database. " + "Type: `" +
                            parameter.m_strTypeName + "`; Type#: " + std::to_string(parameter.m_nCType) + "; " +
                            "as if it were a parameter of type " + expected + " ");
  return false;
}

bool CODBCStatement::CheckParameterType(std::size_t& index, std::int16_t expected) {
  if (!CheckParameterIndex(index)) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  // Comes before the comparison because binding again derives m_nCType anew.
  if (!RebindAfterNull(parameter, std::to_string(expected))) return false;
  if (parameter.m_nCType == expected) return true;
  m_dbcnx.RecordAndLogError("Attemped to set the `" + parameter.m_strName + "` parameter of the " + m_procedure.m_strName +
                            " SP, " + "which is a `" + parameter.m_strTypeName +
                            "` (type: " + std::to_string(parameter.m_nCType) + ") " +
                            "as if it were a parameter of type " + std::to_string(expected) + " ");
  return false;
}

// Replaces the binding by one with no buffer and a NULL indicator. The bytes in m_value stay as
// they were, and the next typed setter restores the binding through RebindAfterNull.
bool CODBCStatement::SetParameterNull(std::size_t index) {
  if (!CheckParameterIndex(index)) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  parameter.m_nIndicator = odbc::kNullData;
  m_nReturnCode = m_dbcnx.GetCalls().BindParameter(m_hStmt, parameter.m_nOrdinal, parameter.m_nDirection,
                                                   parameter.m_nCType, parameter.m_nSQLType,
                                                   parameter.m_nColumnSize, parameter.m_nDecimalDigits, nullptr, 0,
                                                   &parameter.m_nIndicator);
  return true;
}

bool CODBCStatement::SetParameterBool(std::size_t index, bool value) {
  if (m_dbcnx.GetDatabaseType() == EDatabaseServerType::ORACLE) {
    // The check also adjusts index, which is why the entry is looked up only afterwards.
    if (!CheckParameterType(index, odbc::kCLong)) return false;
    const std::int32_t stored = value ? 1 : 0;
    std::memcpy(m_vecParameters[index].m_value.data(), &stored, sizeof stored);
  } else {
    if (!CheckParameterIndex(index)) return false;
    const std::int64_t stored = value ? 1 : 0;
    std::memcpy(m_vecParameters[index].m_value.data(), &stored, sizeof stored);
  }
  m_vecParameters[index].m_nIndicator = 0;
  return true;
}

bool CODBCStatement::SetParameterInteger(std::size_t index, std::int32_t value) {
  const bool oracle = m_dbcnx.GetDatabaseType() == EDatabaseServerType::ORACLE;
  // Integers are bound as 32 bits on Oracle and as 64 bits elsewhere, and the type asked for here
  // must match the width stored below.
  if (!CheckParameterType(index, oracle ? odbc::kCLong : odbc::kCSBigInt)) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  if (oracle) {
    std::memcpy(parameter.m_value.data(), &value, sizeof value);
  } else {
    // The driver reads eight bytes, so the value is widened first. Writing only four over an
    // earlier -1 would leave the upper half set: on a little-endian machine a new 1 would arrive
    // as FFFFFFFF00000001.
    const std::int64_t wide = value;
    std::memcpy(parameter.m_value.data(), &wide, sizeof wide);
  }
  parameter.m_nIndicator = 0;
  return true;
}

bool CODBCStatement::SetParameterDouble(std::size_t index, double value) {
  if (!CheckParameterType(index, odbc::kCDouble)) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  std::memcpy(parameter.m_value.data(), &value, sizeof value);
  parameter.m_nIndicator = 0;
  return true;
}

bool CODBCStatement::SetParameterDateTime(std::size_t index, const SDateTime& value) {
  const EDatabaseServerType type = m_dbcnx.GetDatabaseType();
  if (CheckParameterType(index, type == EDatabaseServerType::ORACLE ? odbc::kCTypeTimestamp : odbc::kCTimestamp)) {
    SODBCParameter& parameter = m_vecParameters[index];
    // The ticks are converted with the parameter's own number of digits, so the fraction matches
    // the scale it was bound with.
    const platform::SOdbcTimestamp timestamp = ToSQLTimestamp(value.GetTicks(), parameter.m_nDecimalDigits);
    std::memcpy(parameter.m_value.data(), &timestamp, sizeof timestamp);
    parameter.m_nIndicator = 0;
    return true;
  }
  // A parameter declared as text takes the date-time as text.
  if (index >= m_vecParameters.size()) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  if (!IsText(parameter.m_nCType)) return false;
  const std::int32_t timeStyle = type == EDatabaseServerType::SQL_SERVER ? 6 : type == EDatabaseServerType::ORACLE ? 3 : 5;
  // Built from the time point alone, with no value for the first argument, so that the text shows
  // the plain date and time.
  const SDateTime wallClock(std::nullopt, value.m_tp);
  const std::string text = date_time_functions::FormatDateTime(wallClock, 1, timeStyle, ' ', false, false);
  StoreText(parameter, text);
  // The failed type check above recorded an error; it is cleared because storing the date as text
  // is a success.
  m_dbcnx.SetLastError({});
  return true;
}

// Copies the text into the bound buffer in the encoding of the C type, UTF-8 bytes or UTF-16
// units. Text that is too long is cut at a whole character and reported as a warning, and the call
// still succeeds. The parameter must already have a text type, as anything other than kCChar is
// written as UTF-16.
bool CODBCStatement::StoreText(SODBCParameter& parameter, const std::string& text) {
  bool cut = false;
  if (parameter.m_nCType == odbc::kCChar) {
    const std::size_t length = CutAtCharacter(text, kOdbcMostTextUnits);
    cut = length < text.size();
    std::memcpy(parameter.m_value.data(), text.data(), length);
    // Text is bound without an indicator, so this terminator is the only thing that tells the
    // driver where the value ends; without it the tail of a longer earlier value would be sent
    // too. The buffer needs one unit of room beyond kOdbcMostTextUnits.
    parameter.m_value[length] = 0;
  } else {
    const std::u16string wide = platform::Utf16FromUtf8(text);
    const std::size_t length = CutAtUnit(wide, kOdbcMostTextUnits);
    cut = length < wide.size();
    std::memcpy(parameter.m_value.data(), wide.data(), length * sizeof(char16_t));
    std::memset(parameter.m_value.data() + length * sizeof(char16_t), 0, sizeof(char16_t));
  }
  parameter.m_nIndicator = 0;
  if (cut) {
    m_dbcnx.ReportStatus("Warning: the value of the `" + parameter.m_strName + "` parameter of the " +
                         m_procedure.m_strName + " SP is longer than " + std::to_string(kOdbcMostTextUnits) +
                         (parameter.m_nCType == odbc::kCChar ? " bytes" : " characters") + " and was cut.");
  }
  return true;
}

bool CODBCStatement::SetParameterString(std::size_t index, const std::string& text) {
  if (!CheckParameterIndex(index)) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  // Goes before the type tests below, since binding again may set m_nCType.
  if (!RebindAfterNull(parameter, "string")) return false;
  // Checked before anything is written, so a refused value leaves the earlier one in the buffer.
  // The cut in StoreText also counts on well-formed UTF-8.
  if (!platform::IsValidUtf8(text) && IsText(parameter.m_nCType)) {
    m_dbcnx.RecordAndLogError("The value of the `" + parameter.m_strName + "` parameter is not valid UTF-8 text");
    return false;
  }
  // The driver would take the text to its first NUL: a text cut without a
  // word.
  if (text.find('\0') != std::string::npos && IsText(parameter.m_nCType)) {
    m_dbcnx.RecordAndLogError("The value of the `" + parameter.m_strName + "` parameter holds a NUL character");
    return false;
  }
  if (IsText(parameter.m_nCType)) return StoreText(parameter, text);
  if (parameter.m_nCType == odbc::kCUBigInt && !text.empty() &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    const double number = std::round(std::strtod(text.c_str(), nullptr));
    const auto stored = static_cast<std::int64_t>(static_cast<std::int32_t>(number));
    std::memcpy(parameter.m_value.data(), &stored, sizeof stored);
    parameter.m_nIndicator = 0;
    return true;
  }
  m_dbcnx.RecordAndLogError("Attemped to set the `" + parameter.m_strName + "` parameter, " + "which is a `" +
                            parameter.m_strTypeName + "` (type: " + std::to_string(parameter.m_nCType) + ") " +
                            "as if it were a string parameter");
  return false;
}

// Announces binary data of the given length, to be sent in the course of the execution:
// ExecuteStatement starts it, ExecuteSQLParamData moves to the parameter, ExecuteSQLPutData sends
// the bytes and a further ExecuteSQLParamData completes it. A length of 0 or less sends NULL
// instead, with a column size of 1.
bool CODBCStatement::SetParameterDataAtExecution(std::size_t index, std::int64_t length) {
  if (!CheckParameterIndex(index)) return false;
  SODBCParameter& parameter = m_vecParameters[index];
  // Direction and SQL type are set first because BindInputParameter refuses anything but input and
  // derives the C type from the SQL type.
  parameter.m_nDirection = odbc::kParamInput;
  parameter.m_nSQLType = odbc::kSqlLongVarBinary;
  parameter.m_nColumnSize = static_cast<std::uint64_t>(length > 0 ? length : 1);
  parameter.m_nIndicator = length > 0 ? odbc::LenDataAtExec(length) : odbc::kNullData;
  return BindInputParameter(parameter);
}

// Passes one row for each value, with its time stamp in the first column and the value in the
// second. The driver is given the addresses of the two vectors, not copies, so the caller must
// keep both alive and unchanged until the statement has executed.
bool CODBCStatement::SetTableValuedParameter(const std::vector<double>& values,
                                             const std::vector<platform::SOdbcTimestamp>& timestamps) {
  if (m_vecParameters.size() <= kTableValuedEntry) {
    m_dbcnx.RecordError("The " + m_procedure.m_strName + " SP has no table-valued parameter");
    return false;
  }
  SODBCParameter& table = m_vecParameters[kTableValuedEntry];
  if (values.empty()) {
    // This indicator passes the table with no rows, so no columns need binding.
    table.m_nIndicator = odbc::kDefaultParam;
    return true;
  }
  if (timestamps.size() != values.size()) {
    m_dbcnx.RecordError("The table-valued parameter of the " + m_procedure.m_strName +
                        " SP needs one time stamp for each value");
    return false;
  }
  // The indicator holds the number of rows the driver will read from both arrays, which is why
  // their sizes had to agree.
  table.m_nIndicator = static_cast<std::int64_t>(values.size());
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  // While the focus is on the table parameter, the numbers 1 and 2 in BindParameter mean columns
  // of the table; without it they would replace the bindings of the procedure's first two
  // parameters. Setting the focus back to 0 makes the numbers mean procedure parameters again, so
  // it has to come last.
  return Check(calls.SetStmtAttr(m_hStmt, odbc::kSoptSsParamFocus, table.m_nOrdinal, odbc::kIsInteger), false,
               "SQLSetStmtAttr-SetFocus, Table-Value Parameter") &&
         Check(calls.BindParameter(m_hStmt, 1, odbc::kParamInput, odbc::kCTimestamp, odbc::kSqlTypeTimestamp, 0, 0,
                                   const_cast<platform::SOdbcTimestamp*>(timestamps.data()),
                                   sizeof(platform::SOdbcTimestamp), nullptr),
               false, "SQLBindParameter TimeStamp, Table-Value Parameter") &&
         Check(calls.BindParameter(m_hStmt, 2, odbc::kParamInput, odbc::kCDouble, odbc::kSqlFloat, 0, 0,
                                   const_cast<double*>(values.data()), sizeof(double), nullptr),
               false, "SQLBindParameter Float Array, Table-Value Parameter") &&
         Check(calls.SetStmtAttr(m_hStmt, odbc::kSoptSsParamFocus, 0, odbc::kIsInteger), false,
               "SQLSetStmtAttr-Reset, Table-Value Parameter");
}

template <typename Call>
bool CODBCStatement::CheckServerCall(Call call, bool noDataIsFailure, const std::string& context, bool cancellable) {
  const bool userCancels = cancellable && m_hStmt && m_dbcnx.AreCallsCancellable();
  if (!userCancels && (!m_bWatchTimeout || !m_hStmt)) return Check(call(), noDataIsFailure, context);
  CStatementWatchdog& watchdog = m_dbcnx.GetWatchdog();
  // A cancel requested earlier means that the call is not made at all: ended starts as true and
  // the code stays an error.
  const bool cancelledBefore = userCancels && watchdog.IsCancelRequested();
  std::int16_t code = odbc::kError;
  bool ended = cancelledBefore;
  if (!cancelledBefore) {
    std::optional<std::chrono::milliseconds> timeout;
    // Without a value here the watchdog is armed for the user's cancel alone, because the driver
    // keeps the time-out itself.
    if (m_bWatchTimeout) timeout = std::chrono::seconds(std::abs(m_dbcnx.GetQueryTimeout()));
    watchdog.Arm(m_hStmt, timeout, userCancels);
    code = call();
    // Disarm tells whether the watchdog ended the call. That has to be known before the code is
    // judged, as the code alone may look like a success.
    ended = watchdog.Disarm();
  }
  // The user's cancel fails the call whatever it answered, as a time-out
  // does.
  const bool cancelled = userCancels && watchdog.IsCancelRequested();
  if (!ended && !cancelled) return Check(code, noDataIsFailure, context);
  // Cancelled, the call fails whatever it answered: a driver may end a
  // cancelled call as a success, or discard the results it had.
  m_nReturnCode = odbc::kError;
  const bool reported = cancelled ? m_dbcnx.ReportCallCancelled(context, true)
                                  : m_dbcnx.ReportQueryTimeout(m_hStmt, code, context, true);
  // A cancel still waiting on the server (ended by the driver's network
  // time-out, the call returned first) would end whatever ran next on the
  // handle: the statement gives it up, and it is freed when the cancel
  // returns.
  if (watchdog.IsCancelling(m_hStmt)) {
    m_dbcnx.FreeStatementHandle(m_hStmt);
    m_hStmt = nullptr;
  }
  return reported;
}

// Needs the text and bindings that Initialize left. A prepared procedure is only executed;
// otherwise the text is sent whole, and for a procedure with a return value an answer of no data
// then counts as a failure.
bool CODBCStatement::ExecuteStatement() {
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  if (m_procedure.m_bPrepareOnce) return CheckServerCall([&] { return calls.Execute(m_hStmt); }, false, m_strSQL);
  const std::u16string sql = platform::Utf16FromUtf8(m_strSQL);
  return CheckServerCall([&] { return calls.ExecDirect(m_hStmt, sql); }, m_procedure.m_bHasReturnValue, m_strSQL);
}

// Runs a text whose parameter markers are filled in order from texts, all passed as UTF-16. It
// uses none of m_vecParameters.
bool CODBCStatement::ExecuteText(const std::string& sql, const std::vector<std::string>& texts) {
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  m_strSQL = sql;
  // The buffers live until the execution has returned.
  std::vector<std::u16string> values;
  std::vector<std::int64_t> lengths;
  // Both reservations are needed for correctness, not speed. The driver is given the addresses of
  // the elements, and a vector that grew would move the lengths, and short strings along with
  // their characters, leaving earlier bindings pointing at freed memory.
  values.reserve(texts.size());
  lengths.reserve(texts.size());
  for (const std::string& text : texts) {
    values.push_back(platform::Utf16FromUtf8(text));
    // Lengths are in bytes while the column size below is in characters: "abc" gives a length of 6
    // and a size of 3. An empty text has length 0, but its size is raised to 1.
    lengths.push_back(static_cast<std::int64_t>(values.back().size() * sizeof(char16_t)));
    // Taken after the push, so the first text gets number 1, as ODBC counts parameters.
    const auto number = static_cast<std::uint16_t>(values.size());
    if (!Check(calls.BindParameter(m_hStmt, number, odbc::kParamInput, odbc::kCWChar, odbc::kSqlWVarChar,
                                   std::max<std::uint64_t>(values.back().size(), 1), 0, values.back().data(),
                                   lengths.back(), &lengths.back()),
               false, "SQLBindParameter " + std::to_string(number) + " on `" + sql + "`")) {
      return false;
    }
  }
  const std::u16string text = platform::Utf16FromUtf8(sql);
  return CheckServerCall([&] { return calls.ExecDirect(m_hStmt, text); }, false, m_strSQL);
}

// Having no further result is not an error: the call returns true with more false. A false return
// means that the driver call failed or was cancelled.
bool CODBCStatement::MoveToNextResult(bool& more) {
  more = false;
  if (!CheckServerCall([&] { return m_dbcnx.GetCalls().MoreResults(m_hStmt); }, false, m_strSQL)) return false;
  // Check has just stored the driver's code, and no data is the answer that marks the end of the
  // results.
  more = m_nReturnCode != odbc::kNoData;
  return true;
}

// Moves the driver on to the next parameter awaiting data, or finishes the execution when none is
// left. The token it returns is not looked at, since BindInputParameter gives the same one to
// every such parameter.
bool CODBCStatement::ExecuteSQLParamData() {
  void* token = nullptr;
  return CheckServerCall([&] { return m_dbcnx.GetCalls().ParamData(m_hStmt, &token); }, false,
                         "SQLParamData on `" + m_strSQL + "`");
}

bool CODBCStatement::ExecuteSQLPutData(const std::uint8_t* bytes, std::int64_t length) {
  if (!bytes) {
    m_dbcnx.RecordError("Pointer to data not set in ExecuteSQLPutData() when trying to execute `" + m_strSQL + "`");
    return false;
  }
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  std::int64_t sent = 0;
  // Strictly greater, so that the last piece is left for the checked call below: 25000 bytes go as
  // 10000, 10000 and 5000, and exactly 10000 go in that last call alone. A length of 0 still makes
  // one call, with no bytes.
  while (length - sent > kPutDataPiece) {
    m_nReturnCode = calls.PutData(m_hStmt, bytes + sent, kPutDataPiece);
    sent += kPutDataPiece;
  }
  return CheckServerCall([&] { return calls.PutData(m_hStmt, bytes + sent, length - sent); }, false,
                         "SQLPutData on `" + m_strSQL + "`");
}

// Passes false for cancellable, so a cancel already requested does not make CheckServerCall skip
// the call, and the cursor is closed even then. A time-out kept by the watchdog still applies.
bool CODBCStatement::CloseCursor() {
  // Ends what a cancel left too.
  return CheckServerCall([&] { return m_dbcnx.GetCalls().CloseCursor(m_hStmt); }, false,
                         "SQLFreeStmt with SQL_CLOSE on `" + m_strSQL + "`", false);
}

bool CODBCStatement::ExecuteSQLFetch() {
  m_dbcnx.WriteToVerboseLog("Executing `SQLFetch` in CODBCStatement::ExecuteSQLFetch with SQL text: `" + m_strSQL +
                            "`");
  return CheckServerCall([&] { return m_dbcnx.GetCalls().Fetch(m_hStmt); }, false, m_strSQL);
}

// The count is cleared first, so a failed call that writes nothing leaves 0 and not an old number.
bool CODBCStatement::GetNumberOfResultColumns(std::int16_t& count) {
  count = 0;
  return Check(m_dbcnx.GetCalls().NumResultCols(m_hStmt, count), true, "SQLNumResultCols on `" + m_strSQL + "`");
}

bool CODBCStatement::DescribeColumn(std::uint16_t number, std::string& name, std::int16_t& sqlType) {
  std::u16string wide;
  sqlType = 0;
  const std::int16_t code = m_dbcnx.GetCalls().DescribeCol(m_hStmt, number, wide, sqlType);
  name = platform::Utf8FromUtf16Replacing(wide);
  // Servers differ in the case they report names in, Oracle usually in capitals; lower case gives
  // callers one form to compare with. The name is finished before the check because the error
  // context quotes it.
  utilities::ToLowerCase(name);
  return Check(code, true, "SQLDescribeCol on `" + name + "`");
}

// Meant for a statement used only for this query, because it overwrites m_procedure and m_strSQL,
// the latter merely as a label for messages. The name must not refer to this statement's own
// m_procedure.m_strName, which is overwritten before the pattern is made from it.
bool CODBCStatement::RunSQLProcedures(const std::string& name) {
  if (!m_hStmt) {
    m_dbcnx.RecordError("No valid ODBC statement handle when trying to find stored procedure `" + name + "`.");
    return false;
  }
  m_strSQL = m_procedure.m_strName = "SQLProcedures";
  m_procedure.m_nParameters = 0;
  m_procedure.m_bHasReturnValue = true;
  const std::u16string pattern = platform::Utf16FromUtf8(name);
  // An empty name passes no pattern, and ODBC then lists procedures of any name. The pattern is a
  // local that outlives the call, so passing its address is enough.
  return CheckServerCall([&] { return m_dbcnx.GetCalls().Procedures(m_hStmt, name.empty() ? nullptr : &pattern); },
                         false, "Search for stored procedure `" + name + "`.");
}

// Like RunSQLProcedures it overwrites the statement's own procedure fields, so it belongs on a
// separate statement. An answer of no data counts as a failure here, and a failure is also
// reported as a status that quotes the driver's error.
bool CODBCStatement::RunSQLProcedureColumns(const std::string& name) {
  if (!m_hStmt) {
    m_dbcnx.RecordError("No valid ODBC statement handle when trying to retrieve parameters for stored procedure `" +
                        name + "`.");
    return false;
  }
  m_strSQL = m_procedure.m_strName = "SQLProcedureColumns";
  m_procedure.m_nParameters = 0;
  const std::u16string procedure = platform::Utf16FromUtf8(name);
  const auto call = [&] {
    // An empty name is answered with an error without asking the driver, where the search for
    // procedures would drop the filter.
    return name.empty() ? odbc::kError : m_dbcnx.GetCalls().ProcedureColumns(m_hStmt, procedure);
  };
  if (CheckServerCall(call, true, "Retrieve parameters for `" + name + "`.")) return true;
  std::string status = "Failed to retrieve properties of stored procedure `" + name + "`.";
  if (!m_dbcnx.GetLastError().empty()) {
    status += " ODBC Error: `" + m_dbcnx.GetLastError() + "`." +
              " Database driver may be inappropriate for this database, or user may have insufficient database "
              "permissions.";
  }
  m_dbcnx.ReportStatus(status);
  return false;
}

}  // namespace aeolyx_engine_lib
