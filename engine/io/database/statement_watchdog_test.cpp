#include "engine/io/database/odbc_statement.h"

#include "engine/io/database/odbc_test_helpers.h"
#include "platform/held_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;
using std::chrono::milliseconds;

// Waits until `count` calls of that name were made; false when they were
// not within a minute.
bool AwaitCalls(const platform::CRecordingOdbcCalls& calls, const std::string& name, std::size_t count) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (CallsNamed(calls.CopyCalls(), name).size() < count) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// Moves the test's clock on a thread of its own while the test's thread
// makes the call; a step that fails lets the clock run on an hour, so that
// the call ends and the test reports the step.
class CClockMover {
 public:
  CClockMover(platform::CHeldClock& clock, std::function<bool()> steps)
      : m_clock(clock), m_thread([this, steps = std::move(steps)] {
          m_bMoved = steps();
          if (!m_bMoved) m_clock.Advance(std::chrono::hours(1));
        }) {}
  ~CClockMover() {
    if (m_thread.joinable()) m_thread.join();
  }
  CClockMover(const CClockMover&) = delete;
  CClockMover& operator=(const CClockMover&) = delete;
  // Whether every step came.
  bool Moved() {
    m_thread.join();
    return m_bMoved;
  }

 private:
  platform::CHeldClock& m_clock;
  bool m_bMoved = false;
  std::thread m_thread;
};

// How the driver answers the query time-out, how long the call runs and
// whether the driver accepts a cancel; the time-out is one second. The
// call's time passes on the test's clock: once the call runs, it goes to
// the time-out when the watchdog waits for it and the cancel was made, then
// to the call's end. A late thread never carries a call past its deadline.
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
    const bool bWatched = std::string(c.m_szTimeoutState) == "01S02";
    const CQueryTimeoutPreferences preferences(1);
    platform::CHeldClock clock;
    CFakeDatabase db(EDatabaseServerType::MYSQL, clock);
    db.m_calls.QueueReturn("SetStmtAttr", c.m_nTimeoutAnswer);
    if (*c.m_szTimeoutState) db.m_calls.SetDiagnostics({{c.m_szTimeoutState, "Option value changed"}});
    db.m_calls.QueueReturn("Cancel", c.m_nCancelAnswer);
    db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(5, false)));
    {
      CODBCStatement statement(db.m_connection);
      ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint")) << db.m_connection.GetLastError();
      db.m_calls.SetExecutionTime(c.m_execution);
      const auto start = clock.Now();
      const auto end = start + c.m_execution;
      CClockMover mover(clock, [&] {
        if (!clock.AwaitWaiter(end, end)) return false;
        if (c.m_bCancelled &&
            !(clock.AdvanceWhenWaited(start + std::chrono::seconds(1)) && AwaitCalls(db.m_calls, "Cancel", 1))) {
          return false;
        }
        return c.m_bTimedOut || clock.AdvanceWhenWaited(end);
      });
      EXPECT_EQ(statement.ExecuteStatement(), !c.m_bTimedOut) << db.m_connection.GetLastError();
      EXPECT_TRUE(mover.Moved()) << "the watchdog waits for the time-out and the call for its end";
      EXPECT_EQ(db.m_connection.IsLastErrorRetryable(), c.m_bTimedOut);
      if (c.m_bTimedOut) {
        // Ended by the cancel at the time-out, long before the call would have.
        EXPECT_EQ(clock.Now() - start, std::chrono::seconds(1));
        EXPECT_NE(db.m_connection.GetLastError().find("[StateCode: HYT00]"), std::string::npos)
            << db.m_connection.GetLastError();
        EXPECT_EQ(statement.GetReturnCode(), odbc::kError);
      }
    }
    // The statement is gone: nothing touches its handle later, however
    // long after; the watchdog has looked at the time once it waits for
    // the next call.
    clock.Advance(std::chrono::hours(1));
    if (bWatched) {
      EXPECT_TRUE(clock.AwaitWaiter(platform::IWaitClock::TimePoint::max(), platform::IWaitClock::TimePoint::max()))
          << "the watchdog waits for the next call";
    }
    const auto cancels = CallsNamed(db.m_calls.CopyCalls(), "Cancel");
    EXPECT_EQ(cancels.size(), c.m_bCancelled ? 1u : 0u);
  }
}

// The deadline starts again with each call: many short calls in a row,
// together longer than the time-out, are never cancelled. Each call takes
// three tenths of the time-out on the test's clock, which goes to a call's
// end once the call waits for it; no call's end falls on a deadline, so
// that only the call waits for the time the clock goes to.
TEST(StatementWatchdog, EachCallHasItsOwnDeadline) {
  const CQueryTimeoutPreferences preferences(1);
  platform::CHeldClock clock;
  CFakeDatabase db(EDatabaseServerType::MYSQL, clock);
  db.m_calls.QueueReturn("SetStmtAttr", odbc::kSuccessWithInfo);
  db.m_calls.SetDiagnostics({{"01S02", "Option value changed"}});
  db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(5, false)));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint"));
  constexpr int kCalls = 8;
  constexpr milliseconds kCallTime(300);
  db.m_calls.SetExecutionTime(kCallTime);
  const auto start = clock.Now();
  CClockMover mover(clock, [&] {
    for (int call = 1; call <= kCalls; ++call) {
      if (!clock.AdvanceWhenWaited(start + call * kCallTime)) return false;
    }
    return true;
  });
  for (int call = 0; call < kCalls; ++call) EXPECT_TRUE(statement.ExecuteStatement()) << call;
  EXPECT_TRUE(mover.Moved()) << "each call waits for its end";
  EXPECT_EQ(clock.Now() - start, kCalls * kCallTime);
  EXPECT_TRUE(CallsNamed(db.m_calls.CopyCalls(), "Cancel").empty());
}

// The index of the first call that begins with `start`; the count of
// calls when there is none.
std::size_t IndexOfCall(const std::vector<std::string>& calls, const std::string& start) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind(start, 0) == 0) return i;
  }
  return calls.size();
}

// A driver's cancel that waits on a stopped server (MariaDB's does, on a
// connection of its own) holds neither the call that timed out nor the
// statement's or the connection's end: the call, ended by the driver's
// network time-out, fails as a time-out at once, and the statement and the
// connection are freed only when the cancel has returned, never under it.
// The call waits in an execution or in the catalogue query of the
// statement's initialisation.
TEST(StatementWatchdog, ACancelThatWaitsOnTheServerHoldsNothing) {
  for (const bool inCatalogue : {false, true}) {
    SCOPED_TRACE(inCatalogue ? "catalogue query" : "execution");
    const CQueryTimeoutPreferences preferences(1);
    platform::CHeldClock clock;
    CFakeDatabase db(EDatabaseServerType::MYSQL, clock);
    ASSERT_TRUE(db.OpenHandles());
    db.m_calls.QueueReturn("SetStmtAttr", odbc::kSuccessWithInfo);
    db.m_calls.QueueReturn("SetStmtAttr", odbc::kSuccessWithInfo);
    db.m_calls.SetDiagnostics({{"01S02", "Option value changed"}});
    db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(5, false)));
    // The call ends by itself half a second after the time-out; the
    // cancel, begun at the time-out, returns nine seconds later. Once the
    // call runs, the test's clock goes to the time-out when the watchdog
    // waits for it, to the call's end when the cancel waits on the server,
    // then to the end of the moment the call waits for the cancel's answer;
    // it reaches the cancel's return only after the call and the ends.
    const auto start = clock.Now();
    const auto timeout = start + std::chrono::seconds(1);
    constexpr milliseconds kCallTime(1500);
    constexpr milliseconds kCancelTime(9000);
    const auto callEnd = start + kCallTime;
    const auto cancelEnd = timeout + kCancelTime;
    db.m_calls.SetCancelTime(kCancelTime);
    std::promise<void> over;
    CClockMover mover(clock, [&] {
      if (!clock.AwaitWaiter(callEnd, callEnd) || !clock.AdvanceWhenWaited(timeout) ||
          !clock.AwaitWaiter(cancelEnd, cancelEnd) ||
          !clock.AdvanceWhenWaited(callEnd)) {
        return false;
      }
      const auto answer = clock.AwaitWaiter(callEnd + milliseconds(1), cancelEnd - milliseconds(1));
      if (!answer) return false;
      clock.AdvanceTo(*answer);
      return over.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    });
    {
      CODBCStatement statement(db.m_connection);
      if (inCatalogue) {
        db.m_calls.SetExecutionTime(kCallTime);
        EXPECT_FALSE(statement.Initialize("aeolyx_WriteDataPoint"));
      } else {
        ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint")) << db.m_connection.GetLastError();
        db.m_calls.SetExecutionTime(kCallTime);
        EXPECT_FALSE(statement.ExecuteStatement());
        EXPECT_EQ(statement.GetHandle(), nullptr);
      }
    }
    db.m_connection.Disconnect();
    EXPECT_LT(clock.Now(), cancelEnd);
    over.set_value();
    EXPECT_TRUE(mover.Moved()) << "the watchdog cancels at the time-out, the call ends while the cancel waits on "
                                  "the server and waits a moment for its answer";
    EXPECT_TRUE(db.m_connection.HasTimedOut()) << db.m_pReceiver->AllText();
    EXPECT_NE(db.m_pReceiver->AllText().find("[StateCode: HYT00]"), std::string::npos) << db.m_pReceiver->AllText();
    const std::vector<std::string> early = db.m_calls.CopyCalls();
    EXPECT_EQ(IndexOfCall(early, "Cancel("), early.size());
    EXPECT_EQ(IndexOfCall(early, "Disconnect("), early.size());
    // The cancel returns; waits for the statement's and the connection's
    // ends after it.
    clock.AdvanceTo(cancelEnd);
    std::vector<std::string> calls;
    std::size_t cancel = 0;
    std::size_t freed = 0;
    const auto giveUp = std::chrono::steady_clock::now() + milliseconds(60000);
    do {
      std::this_thread::sleep_for(milliseconds(20));
      calls = db.m_calls.CopyCalls();
      cancel = IndexOfCall(calls, "Cancel(");
      freed = cancel < calls.size()
                  ? IndexOfCall(calls, "FreeHandle(3, " + calls[cancel].substr(7, calls[cancel].size() - 8) + ")")
                  : calls.size();
    } while ((freed == calls.size() || IndexOfCall(calls, "Disconnect(") == calls.size()) &&
             std::chrono::steady_clock::now() < giveUp);
    ASSERT_LT(cancel, calls.size()) << "no cancel returned within a minute";
    EXPECT_LT(cancel, freed);
    EXPECT_LT(freed, calls.size());
    EXPECT_LT(cancel, IndexOfCall(calls, "Disconnect("));
    EXPECT_LT(IndexOfCall(calls, "Disconnect("), calls.size());
  }
}

std::size_t Executions(const std::vector<std::string>& calls) {
  return CallsNamed(calls, "Execute").size() + CallsNamed(calls, "ExecDirect").size();
}

// Through a runner, the user's cancel ends the call the server is working
// on at once, whether the driver keeps the query time-out or the watchdog
// does: the call fails as cancelled, not as a time-out, and the read's next
// call is not made, while the cursor's close still is. The connection's
// next read runs as usual.
TEST(StatementWatchdog, TheUsersCancelEndsTheRunningReadAtOnce) {
  for (const bool bDriverIgnoresTimeout : {false, true}) {
    SCOPED_TRACE(bDriverIgnoresTimeout ? "the watchdog keeps the time-out" : "the driver keeps the time-out");
    const CQueryTimeoutPreferences preferences(30);
    CFakeDatabase db(EDatabaseServerType::MYSQL);
    if (bDriverIgnoresTimeout) {
      db.m_calls.QueueReturn("SetStmtAttr", odbc::kSuccessWithInfo);
      db.m_calls.SetDiagnostics({{"01S02", "Option value changed"}});
    }
    db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(5, false)));
    CThreadRunner runner;
    db.m_connection.SetBlockingReadRunner(&runner);
    CODBCStatement statement(db.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint")) << db.m_connection.GetLastError();
    db.m_calls.SetExecutionTime(milliseconds(20000));
    const auto start = std::chrono::steady_clock::now();
    bool bFirst = true;
    bool bSecond = true;
    bool bClosed = false;
    std::string cancelledError;
    db.m_connection.RunBlockingRead(
        [&](const std::function<void()>& /*tellProgress*/) {
          bFirst = statement.ExecuteStatement();
          bSecond = statement.ExecuteStatement();
          cancelledError = db.m_connection.GetLastError();
          db.m_calls.SetExecutionTime(milliseconds(0));
          bClosed = statement.CloseCursor();
        },
        [&] {
          if (db.m_calls.IsExecuting()) db.m_pReceiver->RequestCancel();
        });
    // Ended by the cancel, long before the call would have.
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(10000));
    EXPECT_FALSE(bFirst);
    EXPECT_FALSE(bSecond);
    EXPECT_TRUE(bClosed) << db.m_connection.GetLastError();
    const std::vector<std::string> calls = db.m_calls.CopyCalls();
    EXPECT_EQ(Executions(calls), 1u);
    EXPECT_FALSE(CallsNamed(calls, "Cancel").empty());
    EXPECT_NE(cancelledError.find("[StateCode: HY008]"), std::string::npos) << cancelledError;
    EXPECT_FALSE(db.m_connection.HasTimedOut());

    // A new run of the user's: the cancel is over.
    auto receiver = std::make_shared<CDatabaseTestReceiver>(db.m_logPath.string() + ".next");
    db.m_connection.SetCallbackReceiver(receiver);
    db.m_calls.SetExecutionTime(milliseconds(50));
    bool bNext = false;
    db.m_connection.RunBlockingRead(
        [&](const std::function<void()>& /*tellProgress*/) { bNext = statement.ExecuteStatement(); }, [] {});
    EXPECT_TRUE(bNext) << db.m_connection.GetLastError();
    EXPECT_EQ(Executions(db.m_calls.CopyCalls()), 2u);
    receiver->CloseLogFile();
    std::error_code ignored;
    std::filesystem::remove(db.m_logPath.string() + ".next", ignored);
  }
}

// Without a runner the read runs on the caller's thread and its progress
// calls run the caller's function there; nothing is cancelled.
TEST(StatementWatchdog, WithoutARunnerTheReadRunsHere) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id reader;
  int nTold = 0;
  db.m_connection.RunBlockingRead(
      [&](const std::function<void()>& tellProgress) {
        reader = std::this_thread::get_id();
        tellProgress();
        tellProgress();
      },
      [&] { ++nTold; });
  EXPECT_EQ(reader, caller);
  EXPECT_EQ(nTold, 2);
  EXPECT_FALSE(db.m_connection.AreCallsCancellable());
}

}  // namespace
}  // namespace aeolyx_engine_lib
