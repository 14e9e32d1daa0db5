#include "engine/io/database/odbc_statement.h"

#include "engine/io/database/odbc_test_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;
using std::chrono::milliseconds;

// How the driver answers the query time-out, how long the call runs and
// whether the driver accepts a cancel; the time-out is one second.
struct SWatchdogCase {
  const char* m_szName;
  std::int16_t m_nTimeoutAnswer;
  const char* m_szTimeoutState;
  milliseconds m_execution;
  std::int16_t m_nCancelAnswer;
  bool m_bCancelled;  // a Cancel call was made
  bool m_bTimedOut;   // the call failed as a time-out
};

TEST(StatementWatchdog, CancelsOnlyACallPastTheTimeoutThatTheDriverIgnores) {
  const std::vector<SWatchdogCase> cases{
      {"ignored, too long", odbc::kSuccessWithInfo, "01S02", milliseconds(20000), odbc::kSuccess, true, true},
      {"ignored, in time", odbc::kSuccessWithInfo, "01S02", milliseconds(50), odbc::kSuccess, false, false},
      // The driver keeps the time-out itself: no watchdog.
      {"kept", odbc::kSuccess, "", milliseconds(1500), odbc::kSuccess, false, false},
      {"other information", odbc::kSuccessWithInfo, "01000", milliseconds(1500), odbc::kSuccess, false, false},
      // A refused cancel leaves the call to end as the driver says.
      {"cancel refused", odbc::kSuccessWithInfo, "01S02", milliseconds(1500), odbc::kError, true, false},
  };
  for (const SWatchdogCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    const CQueryTimeoutPreferences preferences(1);
    CFakeDatabase db(EDatabaseServerType::MYSQL);
    db.m_calls.QueueReturn("SetStmtAttr", c.m_nTimeoutAnswer);
    if (*c.m_szTimeoutState) db.m_calls.SetDiagnostics({{c.m_szTimeoutState, "Option value changed"}});
    db.m_calls.QueueReturn("Cancel", c.m_nCancelAnswer);
    db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(5, false)));
    {
      CODBCStatement statement(db.m_connection);
      ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint")) << db.m_connection.GetLastError();
      db.m_calls.SetExecutionTime(c.m_execution);
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(statement.ExecuteStatement(), !c.m_bTimedOut) << db.m_connection.GetLastError();
      const auto took = std::chrono::steady_clock::now() - start;
      EXPECT_EQ(db.m_connection.IsLastErrorRetryable(), c.m_bTimedOut);
      if (c.m_bTimedOut) {
        // Ended by the cancel, long before the call would have.
        EXPECT_LT(took, milliseconds(10000));
        EXPECT_NE(db.m_connection.GetLastError().find("[StateCode: HYT00]"), std::string::npos)
            << db.m_connection.GetLastError();
        EXPECT_EQ(statement.GetReturnCode(), odbc::kError);
      }
    }
    // The statement is gone: nothing touches its handle later.
    std::this_thread::sleep_for(milliseconds(c.m_bCancelled ? 0 : 1200));
    const auto cancels = CallsNamed(db.m_calls.GetCalls(), "Cancel");
    EXPECT_EQ(cancels.size(), c.m_bCancelled ? 1u : 0u);
  }
}

// The deadline starts again with each call: many short calls in a row,
// together longer than the time-out, are never cancelled.
TEST(StatementWatchdog, EachCallHasItsOwnDeadline) {
  const CQueryTimeoutPreferences preferences(1);
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueReturn("SetStmtAttr", odbc::kSuccessWithInfo);
  db.m_calls.SetDiagnostics({{"01S02", "Option value changed"}});
  db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(5, false)));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint"));
  db.m_calls.SetExecutionTime(milliseconds(300));
  for (int call = 0; call < 6; ++call) EXPECT_TRUE(statement.ExecuteStatement()) << call;
  EXPECT_TRUE(CallsNamed(db.m_calls.GetCalls(), "Cancel").empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
