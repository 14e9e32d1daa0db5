#pragma once
// For tests and benchmarks against the local test server: plain SQL of
// their own, to set up or change the data behind the procedures.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/database/database_connection.h"
#include "platform/odbc_calls.h"
#include "platform/text_conversion.h"

namespace aeolyx_engine_lib {

// Runs SQL of the test itself on the open connection (never the program's
// way: it calls only procedures).
inline bool ExecuteTestSql(CDatabaseConnection& connection, const std::string& sql) {
  platform::IOdbcCalls& calls = connection.GetCalls();
  platform::OdbcHandle statement = nullptr;
  if (calls.AllocHandle(platform::odbc::kHandleStmt, connection.GetConnectionHandle(), &statement) !=
      platform::odbc::kSuccess) {
    return false;
  }
  const std::int16_t code = calls.ExecDirect(statement, platform::Utf16FromUtf8(sql));
  calls.FreeHandle(platform::odbc::kHandleStmt, statement);
  return code == platform::odbc::kSuccess || code == platform::odbc::kSuccessWithInfo ||
         code == platform::odbc::kNoData;
}

// The integer of a one-value query of the test's own SQL; none for NULL or
// a failure.
inline std::optional<std::int64_t> QueryTestInteger(CDatabaseConnection& connection, const std::string& sql) {
  platform::IOdbcCalls& calls = connection.GetCalls();
  platform::OdbcHandle statement = nullptr;
  if (calls.AllocHandle(platform::odbc::kHandleStmt, connection.GetConnectionHandle(), &statement) !=
      platform::odbc::kSuccess) {
    return std::nullopt;
  }
  std::optional<std::int64_t> value;
  std::int64_t number = 0;
  std::int64_t indicator = 0;
  if (calls.ExecDirect(statement, platform::Utf16FromUtf8(sql)) == platform::odbc::kSuccess &&
      calls.Fetch(statement) == platform::odbc::kSuccess &&
      calls.GetData(statement, 1, platform::odbc::kCSBigInt, &number, sizeof(number), &indicator) ==
          platform::odbc::kSuccess &&
      indicator != platform::odbc::kNullData) {
    value = number;
  }
  calls.FreeHandle(platform::odbc::kHandleStmt, statement);
  return value;
}

}  // namespace aeolyx_engine_lib
