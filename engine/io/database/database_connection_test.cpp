#include "engine/io/database/database_connection.h"

#include "engine/io/database/odbc_test_helpers.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;

TEST(CheckODBCResult, NamesTheCodeAndEveryDiagnosticRecord) {
  struct SCase {
    std::int16_t m_nCode;
    std::vector<std::pair<std::string, std::string>> m_vecRecords;
    std::string m_strMessage;
    bool m_bRetryable;
  };
  const std::vector<SCase> cases{
      {odbc::kError,
       {{"42000", "Syntax error"}},
       "The ODBC driver returned 'SQL_ERROR' when executing the following: `CALL x;`\n"
       "The ODBC driver provided the following detail: [StateCode: 42000], Syntax error\n",
       false},
      {odbc::kError,
       {{"40001", "Deadlock found"}, {"01000", "Rolled back"}},
       "The ODBC driver returned 'SQL_ERROR' when executing the following: `CALL x;`\n"
       "The ODBC driver provided the following details:\n"
       "[StateCode: 40001], Deadlock found\n[StateCode: 01000], Rolled back\n",
       true},
      {odbc::kError, {{"HYT00", "Timeout expired"}}, "", true},
      // Only an error's diagnostics are read.
      {odbc::kInvalidHandle,
       {{"HY000", "ignored"}},
       "The ODBC driver returned 'SQL_INVALID_HANDLE' when executing the following: `CALL x;`\n",
       false},
      {-3, {}, "The ODBC driver returned '<UnknownSQLReturn_65533>' when executing the following: `CALL x;`\n", false},
      {odbc::kStillExecuting, {}, "The ODBC driver returned 'SQL_STILL_EXECUTING'", false},
  };
  for (const SCase& c : cases) {
    CFakeDatabase db(EDatabaseServerType::MYSQL);
    db.m_calls.SetDiagnostics(c.m_vecRecords);
    EXPECT_FALSE(db.m_connection.CheckODBCResult(odbc::kHandleStmt, nullptr, c.m_nCode, false, "CALL x;", true));
    EXPECT_EQ(db.m_connection.GetLastError().rfind(c.m_strMessage, 0), 0u) << db.m_connection.GetLastError();
    EXPECT_EQ(db.m_connection.IsLastErrorRetryable(), c.m_bRetryable) << c.m_strMessage;
    EXPECT_NE(db.m_pReceiver->AllText().find(db.m_connection.GetLastError()), std::string::npos);
  }
}

TEST(CheckODBCResult, PassesSuccessNeedDataAndNoDataUnlessAsked) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_connection.SetLastError("earlier");
  for (const std::int16_t code : {odbc::kSuccess, odbc::kNeedData, odbc::kNoData, odbc::kSuccessWithInfo}) {
    EXPECT_TRUE(db.m_connection.CheckODBCResult(odbc::kHandleStmt, nullptr, code, false, "", true)) << code;
    EXPECT_TRUE(db.m_connection.GetLastError().empty());
  }
  EXPECT_FALSE(db.m_connection.CheckODBCResult(odbc::kHandleStmt, nullptr, odbc::kNoData, true, "", true));
}

// A driver whose diagnostics keep failing (a handle a failed allocation
// left unset) ends the reading after one placeholder record.
TEST(CheckODBCResult, StopsReadingDiagnosticsThatKeepFailing) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  for (int i = 0; i < 100; ++i) db.m_calls.QueueReturn("GetDiagRec", odbc::kError);
  EXPECT_FALSE(db.m_connection.CheckODBCResult(odbc::kHandleDbc, nullptr, odbc::kError, false, "", true));
  int reads = 0;
  for (const auto& call : db.m_calls.GetCalls()) reads += call.rfind("GetDiagRec(", 0) == 0 ? 1 : 0;
  EXPECT_EQ(reads, 1);
  EXPECT_NE(db.m_connection.GetLastError().find("[StateCode: 00000], `SQLGetDiagRec failed.`"), std::string::npos);
}

TEST(CheckODBCResult, TakesOraclesSuccessWithInfoOfHY000AsTheErrorItIs) {
  for (const EDatabaseServerType type : {EDatabaseServerType::ORACLE, EDatabaseServerType::MYSQL}) {
    CFakeDatabase db(type);
    db.m_calls.SetDiagnostics({{"HY000", "ORA-06550"}});
    const bool passed =
        db.m_connection.CheckODBCResult(odbc::kHandleStmt, nullptr, odbc::kSuccessWithInfo, false, "x", true);
    EXPECT_EQ(passed, type != EDatabaseServerType::ORACLE);
    EXPECT_EQ(db.m_connection.GetLastError().find("ORA-06550") != std::string::npos, !passed);
  }
}

TEST(DatabaseProduct, IsRecognisedFromTheDriversProductName) {
  const std::vector<std::pair<std::string, EDatabaseServerType>> cases{
      {"Microsoft SQL Server", EDatabaseServerType::SQL_SERVER},
      {"MySQL Community Server", EDatabaseServerType::MYSQL},
      {"MariaDB", EDatabaseServerType::MYSQL},
      {"10.11.6-MariaDB-0+deb12u1", EDatabaseServerType::MYSQL},
      {"PostgreSQL on Oracle Linux", EDatabaseServerType::POSTGRESQL},
      {"Oracle", EDatabaseServerType::ORACLE},
      {"SQLite", EDatabaseServerType::UNKNOWN},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(DatabaseTypeFromProductName(name), type) << name;
}

}  // namespace
}  // namespace aeolyx_engine_lib
