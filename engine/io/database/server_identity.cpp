#include "engine/io/database/server_identity.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/vocabulary/import/reached_database.h"
#include "platform/text_conversion.h"

namespace aeolyx_engine_lib {

namespace {

bool Succeeded(std::int16_t code) {
  return code == platform::odbc::kSuccess || code == platform::odbc::kSuccessWithInfo;
}

// A column of the current row as text, NULL as empty (no database chosen);
// false for a failure or a text longer than any of these names.
bool ReadText(platform::IOdbcCalls& calls, platform::OdbcHandle statement, std::uint16_t column, std::string& text) {
  std::array<char, 1024> buffer{};
  std::int64_t indicator = 0;
  if (calls.GetData(statement, column, platform::odbc::kCChar, buffer.data(), static_cast<std::int64_t>(buffer.size()),
                    &indicator) != platform::odbc::kSuccess) {
    return false;
  }
  if (indicator == platform::odbc::kNullData) {
    text.clear();
    return true;
  }
  if (indicator < 0 || indicator >= static_cast<std::int64_t>(buffer.size())) return false;
  text.assign(buffer.data(), static_cast<std::size_t>(indicator));
  return true;
}

// The first column of the answer to a fixed query; false where the
// server refuses it.
bool AskOneText(platform::IOdbcCalls& calls, platform::OdbcHandle connection, const char* query, std::string& text) {
  platform::OdbcHandle statement = nullptr;
  if (!Succeeded(calls.AllocHandle(platform::odbc::kHandleStmt, connection, &statement))) return false;
  const bool answered = Succeeded(calls.ExecDirect(statement, platform::Utf16FromUtf8(query))) &&
                        Succeeded(calls.Fetch(statement)) && ReadText(calls, statement, 1, text);
  calls.FreeHandle(platform::odbc::kHandleStmt, statement);
  return answered;
}

}  // namespace

bool AskServerIdentity(platform::IOdbcCalls& calls, platform::OdbcHandle connection, EDatabaseServerType type,
                       SReachedDatabase& reached) {
  TakeServerAnswers(reached, {});
  if (type != EDatabaseServerType::MYSQL) return false;
  platform::OdbcHandle statement = nullptr;
  if (!Succeeded(calls.AllocHandle(platform::odbc::kHandleStmt, connection, &statement))) return false;
  // Fixed text: nothing of the user's reaches it.
  SReachedDatabase asked;
  const bool answered =
      Succeeded(calls.ExecDirect(statement, platform::Utf16FromUtf8(
                                                "SELECT @@hostname, CAST(@@port AS CHAR), DATABASE(), CURRENT_USER()"))) &&
      Succeeded(calls.Fetch(statement)) && ReadText(calls, statement, 1, asked.m_sServerHost) &&
      ReadText(calls, statement, 2, asked.m_sServerPort) && ReadText(calls, statement, 3, asked.m_sServerDatabase) &&
      ReadText(calls, statement, 4, asked.m_sServerAccount);
  calls.FreeHandle(platform::odbc::kHandleStmt, statement);
  if (!answered || asked.m_sServerHost.empty() || asked.m_sServerPort.empty()) return false;
  // MariaDB names it one way, MySQL another; a server that has neither
  // stays without one.
  for (const char* query : {"SELECT @@server_uid", "SELECT @@server_uuid"}) {
    if (AskOneText(calls, connection, query, asked.m_sServerIdentity) && !asked.m_sServerIdentity.empty()) break;
    asked.m_sServerIdentity.clear();
  }
  TakeServerAnswers(reached, asked);
  return true;
}

}  // namespace aeolyx_engine_lib
