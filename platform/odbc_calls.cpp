/*
 * Forwards each call of the ODBC interface to the driver manager's C function and returns its code
 * unchanged, so callers judge success themselves. On the way it converts between UTF-16 strings
 * and the driver manager's wide text, and between fixed-width integers and ODBC's own types. Text
 * answers land in zero-filled buffers on the stack and are copied out by TextAnswer, or by
 * measuring up to the terminator. The object holds no state of its own; handles, cursors and
 * bindings belong to the driver manager and the caller.
 */
#include "platform/odbc_calls.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// The pointer casts in Wide and FromWide reinterpret text without converting it, so a build whose
// SQLWCHAR is four bytes wide must stop here.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide text must be UTF-16");
// Indicator pointers to std::int64_t are handed over as SQLLEN pointers; with a narrower SQLLEN
// the driver would fill just part of each one.
static_assert(sizeof(SQLLEN) == sizeof(std::int64_t), "lengths must be 64-bit");
// This compares sizes, not the order of the fields, so a change to SOdbcTimestamp must keep the
// order as well.
static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == sizeof(SOdbcTimestamp), "timestamp layouts must agree");

// ODBC takes its input text through non-const pointers, hence the const_cast. The result points
// into the string, which must outlive the call; the terminator from c_str is what SQL_NTS relies
// on.
SQLWCHAR* Wide(const std::u16string& text) {
  return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.c_str()));
}

std::u16string FromWide(const SQLWCHAR* text, std::size_t length) {
  return {reinterpret_cast<const char16_t*>(text), length};
}

// A text answer of `bytes` bytes in a buffer of 512 units; nothing for a
// failed call.
std::u16string TextAnswer(SQLRETURN code, const std::array<SQLWCHAR, 512>& buffer, std::size_t bytes) {
  if (!SQL_SUCCEEDED(code)) return {};
  // On truncation the driver reports the full length, not what it stored, so the count is capped
  // at the 511 units that fit before the terminator. An answer of 10 bytes gives 5 units; one
  // reported as 2000 bytes would be 1000 units and is cut to 511.
  return FromWide(buffer.data(), std::min<std::size_t>(bytes / sizeof(SQLWCHAR), buffer.size() - 1));
}

class CSystemOdbcCalls final : public IOdbcCalls {
 public:
  std::int16_t AllocHandle(std::int16_t type, OdbcHandle input, OdbcHandle* output) override {
    return SQLAllocHandle(type, input, output);
  }
  std::int16_t FreeHandle(std::int16_t type, OdbcHandle handle) override { return SQLFreeHandle(type, handle); }
  std::int16_t SetEnvAttr(OdbcHandle env, std::int32_t attribute, std::intptr_t value) override {
    // The integer travels in the pointer argument itself and is not an address to read from, so a
    // length of 0 will do.
    return SQLSetEnvAttr(env, attribute, reinterpret_cast<SQLPOINTER>(value), 0);
  }
  std::int16_t SetConnectAttr(OdbcHandle dbc, std::int32_t attribute, std::intptr_t value) override {
    return SQLSetConnectAttrW(dbc, attribute, reinterpret_cast<SQLPOINTER>(value), 0);
  }
  std::int16_t SetStmtAttr(OdbcHandle stmt, std::int32_t attribute, std::intptr_t value,
                           std::int32_t length) override {
    // Unlike the two setters above, this one passes the caller's length on, because a driver's own
    // attributes may need a marker such as kIsInteger there.
    return SQLSetStmtAttrW(stmt, attribute, reinterpret_cast<SQLPOINTER>(value), length);
  }
  std::int16_t DriverConnect(OdbcHandle dbc, const std::u16string& connection) override {
    // The completed string stays in this local buffer and goes with it; the caller gets the return
    // code alone.
    std::array<SQLWCHAR, 1024> completed{};
    SQLSMALLINT completedLength = 0;
    return SQLDriverConnectW(dbc, nullptr, Wide(connection), SQL_NTS, completed.data(),
                             static_cast<SQLSMALLINT>(completed.size()), &completedLength, SQL_DRIVER_NOPROMPT);
  }
  std::int16_t Disconnect(OdbcHandle dbc) override { return SQLDisconnect(dbc); }
  std::int16_t EndTran(std::int16_t type, OdbcHandle handle, std::int16_t completion) override {
    return SQLEndTran(type, handle, completion);
  }
  std::int16_t GetInfoText(OdbcHandle dbc, std::uint16_t info, std::u16string& text) override {
    // SQLGetInfoW takes and reports sizes in bytes, so it is given sizeof(buffer), 1024, and not
    // the 512 units.
    std::array<SQLWCHAR, 512> buffer{};
    SQLSMALLINT bytes = 0;
    const SQLRETURN code =
        SQLGetInfoW(dbc, info, buffer.data(), static_cast<SQLSMALLINT>(sizeof(buffer)), &bytes);
    text = TextAnswer(code, buffer, static_cast<std::size_t>(bytes));
    return code;
  }
  std::int16_t GetConnectAttrText(OdbcHandle dbc, std::int32_t attribute, std::u16string& text) override {
    // This call counts in bytes too, but through a SQLINTEGER where SQLGetInfoW uses a
    // SQLSMALLINT.
    std::array<SQLWCHAR, 512> buffer{};
    SQLINTEGER bytes = 0;
    const SQLRETURN code =
        SQLGetConnectAttrW(dbc, attribute, buffer.data(), static_cast<SQLINTEGER>(sizeof(buffer)), &bytes);
    text = TextAnswer(code, buffer, static_cast<std::size_t>(bytes));
    return code;
  }
  std::int16_t GetDiagRec(std::int16_t type, OdbcHandle handle, std::int16_t record, std::u16string& state,
                          std::u16string& message) override {
    // Five characters of SQLSTATE and the terminator.
    std::array<SQLWCHAR, 6> stateBuffer{};
    std::array<SQLWCHAR, 1024> messageBuffer{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN code = SQLGetDiagRecW(type, handle, record, stateBuffer.data(), &nativeError,
                                          messageBuffer.data(), static_cast<SQLSMALLINT>(messageBuffer.size()),
                                          &length);
    // Both texts are measured up to their terminators, since the reported length may exceed what
    // was stored when a message is cut. When there is no such record the zero-filled buffers give
    // empty strings, which replace whatever the caller's strings held.
    state = FromWide(stateBuffer.data(), std::char_traits<char16_t>::length(
                                             reinterpret_cast<const char16_t*>(stateBuffer.data())));
    message = FromWide(messageBuffer.data(), std::char_traits<char16_t>::length(
                                                 reinterpret_cast<const char16_t*>(messageBuffer.data())));
    return code;
  }
  std::int16_t Prepare(OdbcHandle stmt, const std::u16string& sql) override {
    return SQLPrepareW(stmt, Wide(sql), SQL_NTS);
  }
  std::int16_t Execute(OdbcHandle stmt) override { return SQLExecute(stmt); }
  std::int16_t ExecDirect(OdbcHandle stmt, const std::u16string& sql) override {
    return SQLExecDirectW(stmt, Wide(sql), SQL_NTS);
  }
  // The value and indicator addresses are stored by the driver and read when the statement
  // executes, so both must stay alive and in place until then.
  std::int16_t BindParameter(OdbcHandle stmt, std::uint16_t number, std::int16_t direction, std::int16_t cType,
                             std::int16_t sqlType, std::uint64_t columnSize, std::int16_t digits, void* value,
                             std::int64_t bufferLength, std::int64_t* indicator) override {
    return SQLBindParameter(stmt, number, direction, cType, sqlType, columnSize, digits, value, bufferLength,
                            reinterpret_cast<SQLLEN*>(indicator));
  }
  // With data sent at execution, Execute answers kNeedData; ParamData then names the parameter
  // wanted through its token, PutData sends its bytes, and ParamData is called again for the next
  // one or to finish.
  std::int16_t ParamData(OdbcHandle stmt, void** token) override { return SQLParamData(stmt, token); }
  std::int16_t PutData(OdbcHandle stmt, const void* data, std::int64_t length) override {
    return SQLPutData(stmt, const_cast<void*>(data), length);
  }
  std::int16_t NumResultCols(OdbcHandle stmt, std::int16_t& count) override {
    return SQLNumResultCols(stmt, &count);
  }
  std::int16_t DescribeCol(OdbcHandle stmt, std::uint16_t column, std::u16string& name,
                           std::int16_t& sqlType) override {
    std::array<SQLWCHAR, 256> buffer{};
    SQLSMALLINT length = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    // This call counts the buffer in characters, so size() is right here and sizeof would claim
    // twice the room.
    const SQLRETURN code = SQLDescribeColW(stmt, column, buffer.data(), static_cast<SQLSMALLINT>(buffer.size()),
                                           &length, &sqlType, &size, &digits, &nullable);
    name = FromWide(buffer.data(), std::char_traits<char16_t>::length(
                                       reinterpret_cast<const char16_t*>(buffer.data())));
    return code;
  }
  std::int16_t Fetch(OdbcHandle stmt) override { return SQLFetch(stmt); }
  // SQL_CLOSE keeps the prepared statement and its bindings, and succeeds even when no cursor is
  // open, which SQLCloseCursor would report as an error.
  std::int16_t CloseCursor(OdbcHandle stmt) override { return SQLFreeStmt(stmt, SQL_CLOSE); }
  std::int16_t MoreResults(OdbcHandle stmt) override { return SQLMoreResults(stmt); }
  std::int16_t GetData(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                       std::int64_t bufferLength, std::int64_t* indicator) override {
    return SQLGetData(stmt, column, cType, buffer, bufferLength, reinterpret_cast<SQLLEN*>(indicator));
  }
  std::int16_t BindCol(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                       std::int64_t bufferLength, std::int64_t* indicator) override {
    return SQLBindCol(stmt, column, cType, buffer, bufferLength, reinterpret_cast<SQLLEN*>(indicator));
  }
  std::int16_t UnbindColumns(OdbcHandle stmt) override { return SQLFreeStmt(stmt, SQL_UNBIND); }
  std::int16_t Procedures(OdbcHandle stmt, const std::u16string* pattern) override {
    // A null pointer with length 0 leaves the name unrestricted; the null catalog and schema do
    // the same for theirs.
    return SQLProceduresW(stmt, nullptr, 0, nullptr, 0, pattern ? Wide(*pattern) : nullptr,
                          pattern ? SQL_NTS : 0);
  }
  std::int16_t ProcedureColumns(OdbcHandle stmt, const std::u16string& procedure) override {
    // The null column name at the end asks for all parameters of the procedure.
    return SQLProcedureColumnsW(stmt, nullptr, 0, nullptr, 0, Wide(procedure), SQL_NTS, nullptr, 0);
  }
  std::int16_t Cancel(OdbcHandle stmt) override { return SQLCancel(stmt); }
  std::int16_t DataSources(OdbcHandle env, std::uint16_t direction, std::u16string& name,
                           std::u16string& description) override {
    std::array<SQLWCHAR, 512> nameBuffer{};
    std::array<SQLWCHAR, 512> descriptionBuffer{};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    const SQLRETURN code = SQLDataSourcesW(env, direction, nameBuffer.data(), static_cast<SQLSMALLINT>(nameBuffer.size()),
                                           &nameLength, descriptionBuffer.data(),
                                           static_cast<SQLSMALLINT>(descriptionBuffer.size()), &descriptionLength);
    // The lengths count characters here, not bytes.
    name = TextAnswer(code, nameBuffer, static_cast<std::size_t>(nameLength) * sizeof(SQLWCHAR));
    // Multiplying by the unit size undoes the division in TextAnswer: 10 characters become 20
    // bytes and then 10 units again.
    description = TextAnswer(code, descriptionBuffer, static_cast<std::size_t>(descriptionLength) * sizeof(SQLWCHAR));
    return code;
  }
};

}  // namespace

// The object is made on the first call, and the language makes that initialisation happen once
// even when several threads arrive together.
IOdbcCalls& GetSystemOdbcCalls() {
  // Never destroyed: a statement watchdog's thread whose cancel returns
  // while the process ends still frees its handles through it.
  static CSystemOdbcCalls* const calls = new CSystemOdbcCalls();
  return *calls;
}

}  // namespace platform
