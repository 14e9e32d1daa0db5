/*
 * Runs stored procedures of a live MariaDB test schema through the ODBC connection classes and
 * checks what comes back: row conversions, status messages, transactions, pivoted columns, UTF-8
 * text and retryable errors. A test connects a CTestServer, initialises a statement by procedure
 * name, sets its parameters by position from 1, and hands it to a CDatabaseInteractionWorkhorse,
 * which executes it. Outcomes are read from return values, from the connection's last error and
 * from the text its receiver collected. The tests share one database, so those that change rows or
 * the test_hooks switches put them back before the next one relies on them.
 */
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/io/database/record_set.h"
#include "engine/vocabulary/time/date_range.h"
#include "platform/held_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace aeolyx_engine_lib {
namespace {

// Reads the history rows of the test schema, which hold NULLs, texts longer
// than a column's buffer and bytes of several sizes.
TEST(MariaDBExchange, AReadProcedureReturnsItsRowsWithTheirConversions) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect()) << server.m_pReceiver->AllText();
  CRecordSet rows(server.m_connection);
  ASSERT_TRUE(rows.GetStatement().Initialize("aeolyx_ReadDocumentHistoryR2")) << server.m_connection.GetLastError();
  // The single marker matches the one parameter set below; the procedure name alone was enough for
  // Initialize to build the call.
  EXPECT_EQ(rows.GetStatement().GetSQL(), "CALL aeolyx_ReadDocumentHistoryR2( ? );");
  ASSERT_TRUE(rows.GetStatement().SetParameterString(1, "M-001"));
  CDatabaseInteractionWorkhorse workhorse(server.m_connection);
  ASSERT_TRUE(workhorse.ExecuteReadProcedure(rows)) << server.m_connection.GetLastError();
  ASSERT_TRUE(rows.HasRecord());

  // One row as it should arrive. The two flags are the results expected of GetDateTime and
  // GetDouble, so false stands for a NULL that has no value to convert.
  struct SExpected {
    bool m_bTime;
    std::size_t m_nTextBytes;
    std::size_t m_nBlobBytes;
    bool m_bValue;
    std::string m_strValueText;
  };
  // Compared by position, so the procedure's row order matters. The second row has both NULLs: its
  // number is refused as a double yet reads as the text "<null>". Blobs of 20000 and 8193 bytes
  // must come whole, although the text beside them stops at 1023 bytes.
  const std::vector<SExpected> expected{
      {true, 5, 3, true, "3"}, {false, 1023, 20000, false, "<null>"}, {true, 1023, 8193, true, "-2.5"},
      {true, 4, 0, true, "1e+300"}};
  std::size_t row = 0;
  std::int64_t firstTime = 0;
  // Executing the procedure already stands on the first row, so the body runs before
  // GetNextRecord; a loop that advanced first would skip row 0.
  do {
    // Stops the test at a surplus row before it can index past the end of the expected rows.
    ASSERT_LT(row, expected.size());
    const SExpected& e = expected[row];
    std::int64_t ticks = 0;
    EXPECT_EQ(rows.GetDateTime("event_time", ticks), e.m_bTime) << row;
    if (row == 0) firstTime = ticks;
    std::string text;
    ASSERT_TRUE(rows.GetString("event_text", text));
    EXPECT_EQ(text.size(), e.m_nTextBytes) << row;
    std::vector<std::uint8_t> blob;
    // Succeeds for the last row too: a blob of no bytes gives an empty vector, not a failure.
    EXPECT_TRUE(rows.GetByteArray("event_blob", blob));
    EXPECT_EQ(blob.size(), e.m_nBlobBytes) << row;
    double value = 0;
    EXPECT_EQ(rows.GetDouble("event_value", value), e.m_bValue) << row;
    std::string valueText;
    // The column just read as a double is read again as text, so one conversion must not use up
    // the value for the next. The text is the short form, "3" and not "3.000000".
    ASSERT_TRUE(rows.GetString("event_value", valueText));
    EXPECT_EQ(valueText, e.m_strValueText);
    if (row == 1) {
      EXPECT_EQ(blob[8], 1);
    }
    if (row == 3) {
      // The o with umlaut takes two bytes in UTF-8, which makes the four bytes expected above. The
      // literal is split because a hex escape runs on over hex digits and would swallow the "e".
      EXPECT_EQ(text, "B\xC3\xB6" "e");
    }
    ++row;
  } while (rows.GetNextRecord());
  // The check inside the loop catches surplus rows; this one catches missing rows.
  EXPECT_EQ(row, expected.size());
  // 2023-02-03 04:05:06.25
  EXPECT_EQ(firstTime % 10'000'000, 2'500'000);
}

// One forced answer of the write procedure: the assignments put into test_hooks, the result the
// workhorse should give, and the sentence the receiver should hold, empty when no status sentence
// may appear.
struct SHooks {
  const char* m_szSet;
  bool m_bStatus;
  const char* m_szStatusLine;
};

TEST(MariaDBExchange, AWriteProcedureIsJudgedByItsStatusAndMessage) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  // Status and message vary independently. A NULL status counts as success and 0 as failure,
  // whether or not a message comes with it, so a message alone never turns a success into a
  // failure.
  const std::vector<SHooks> cases{
      {"forced_status = NULL, forced_message = NULL", true, ""},
      {"forced_status = NULL, forced_message = 'Concluded twice'", true,
       "The `aeolyx_WriteConcluded` stored procedure succeeded, but returned this message: `Concluded twice`."},
      {"forced_status = 0, forced_message = 'Dataset is locked'", false,
       "The `aeolyx_WriteConcluded` stored procedure failed, returning this message: `Dataset is locked`."},
      {"forced_status = 0, forced_message = NULL", false,
       "The `aeolyx_WriteConcluded` stored procedure failed, but did not return an error message."},
  };
  for (const SHooks& c : cases) {
    // Connected anew for each case, so that the text searched below belongs to this case and not
    // to an earlier one.
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    ASSERT_TRUE(ExecuteTestSql(server.m_connection, std::string("UPDATE test_hooks SET ") + c.m_szSet));
    CODBCStatement statement(server.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_WriteConcluded")) << server.m_connection.GetLastError();
    ASSERT_TRUE(statement.SetParameterString(1, "M-001"));
    ASSERT_TRUE(statement.SetParameterString(2, "ada"));
    CDatabaseInteractionWorkhorse workhorse(server.m_connection);
    EXPECT_EQ(workhorse.ExecuteWriteProcedure(statement), c.m_bStatus)
        << server.m_connection.GetLastError() << server.m_pReceiver->AllText();
    const std::string seen = server.m_pReceiver->AllText();
    // Searching for an empty text succeeds at position 0 whatever was reported, so the silent case
    // has to check that neither status sentence is there.
    if (*c.m_szStatusLine) {
      EXPECT_NE(seen.find(c.m_szStatusLine), std::string::npos) << seen;
    } else {
      EXPECT_EQ(seen.find("stored procedure failed"), std::string::npos) << seen;
      EXPECT_EQ(seen.find("stored procedure succeeded"), std::string::npos) << seen;
    }
    // The hooks are a row in the database and outlast this connection; left set, they would steer
    // later calls of the procedure.
    ASSERT_TRUE(ExecuteTestSql(server.m_connection, "UPDATE test_hooks SET forced_status = NULL, forced_message = NULL"));
  }
}

// Counts the stored points of the transaction test's dataset. The answer is text so that a failure
// can return the connection's error, which then shows in the caller's failed comparison with "0"
// or "2".
std::string CountPoints(CDatabaseConnection& connection) {
  CRecordSet rows(connection);
  if (!rows.GetStatement().Initialize("aeolyx_ReadDataColumn")) return connection.GetLastError();
  SDateTimeFields start;
  // With fields counted as in std::tm, years from 1900 and months from 0, the range runs from 1
  // January 1999 to 1 January 2100, wide around the 2023 stamps the test writes.
  start.tm_year = 99;
  start.tm_mon = 0;
  start.tm_mday = 1;
  SDateTimeFields end = start;
  end.tm_year = 200;
  rows.GetStatement().SetParameterString(1, "M-TX");
  rows.GetStatement().SetParameterString(2, "1");
  rows.GetStatement().SetParameterDateTime(3, date_time_functions::GetDateTime(start));
  rows.GetStatement().SetParameterDateTime(4, date_time_functions::GetDateTime(end));
  CDatabaseInteractionWorkhorse workhorse(connection);
  if (!workhorse.ExecuteReadProcedure(rows)) return connection.GetLastError();
  std::size_t count = 0;
  // Starting from HasRecord makes an empty result count as "0", which is the answer expected after
  // a rollback.
  for (bool row = rows.HasRecord(); row; row = rows.GetNextRecord()) ++count;
  return std::to_string(count);
}

// A prepared write run twice with new values, inside a transaction that is
// rolled back and then committed; a rollback keeps the error that caused it.
TEST(MariaDBExchange, TransactionsCommitAndRollBack) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  // The rollback pass comes first because it expects no points; after the commit pass two would
  // already be stored.
  for (const bool commit : {false, true}) {
    // Must precede the writes, or each would be committed by itself and the rollback would have
    // nothing to undo.
    ASSERT_TRUE(server.m_connection.DisableAutoCommit());
    CODBCStatement statement(server.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataPoint")) << server.m_connection.GetLastError();
    ASSERT_TRUE(statement.GetCatalogueEntry().m_bPrepareOnce);
    CDatabaseInteractionWorkhorse workhorse(server.m_connection);
    // The passes write 7.5 at minute 0 and 8.5 at minute 10. The different times make them two
    // points, hence the "2" after the commit.
    for (int minute = 0; minute < 2; ++minute) {
      SDateTimeFields stamp;
      stamp.tm_year = 123;
      stamp.tm_mon = 4;
      stamp.tm_mday = 1;
      stamp.tm_min = minute * 10;
      ASSERT_TRUE(statement.SetParameterString(1, "M-TX"));
      ASSERT_TRUE(statement.SetParameterString(2, "1"));
      ASSERT_TRUE(statement.SetParameterDateTime(3, date_time_functions::GetDateTime(stamp)));
      ASSERT_TRUE(statement.SetParameterDouble(4, 7.5 + minute));
      ASSERT_TRUE(workhorse.ExecuteWriteProcedure(statement)) << server.m_connection.GetLastError();
    }
    if (commit) {
      EXPECT_TRUE(server.m_connection.Commit());
    } else {
      // Plays the part of the error that led to the rollback. A successful Rollback must leave it
      // in place for the caller to report; it is cleared afterwards so that the next pass starts
      // without it.
      server.m_connection.SetLastError("the export stopped");
      EXPECT_TRUE(server.m_connection.Rollback());
      EXPECT_EQ(server.m_connection.GetLastError(), "the export stopped");
      server.m_connection.SetLastError({});
    }
    // Reads over a second connection, since the writer would see its own uncommitted rows and
    // count 2 even if nothing had been committed.
    CTestServer reader;
    ASSERT_TRUE(reader.Connect());
    EXPECT_EQ(CountPoints(reader.m_connection), commit ? "2" : "0");
  }
  // Removes the committed points so that another run finds none in its rollback pass; the commit
  // after it makes the removal last when auto-commit is still off.
  ASSERT_TRUE(ExecuteTestSql(server.m_connection, "DELETE FROM data_points WHERE dataset_id = 'M-TX'"));
  EXPECT_TRUE(server.m_connection.Commit());
}

// The columns of a dataset become fields of one result, named after the
// columns: a backtick in a name stays part of the name and cannot end the
// quoted identifier of the server's pivot.
TEST(MariaDBExchange, AllDataColumnsComeAsOneFieldEach) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  SDateTimeFields start;
  start.tm_year = 123;
  start.tm_mon = 0;
  start.tm_mday = 1;
  SDateTimeFields end = start;
  end.tm_mon = 1;
  CRecordSet rows(server.m_connection);
  CDatabaseInteractionWorkhorse workhorse(server.m_connection);
  ASSERT_TRUE(workhorse.Execute_ReadAllDataColumns(
      "M-001", CDateRange(date_time_functions::GetDateTime(start), date_time_functions::GetDateTime(end)), rows))
      << server.m_connection.GetLastError();
  // Columns are numbered from 1: the data columns are 2 and 3 of the three.
  ASSERT_EQ(rows.GetColumnCount(), 3u);
  EXPECT_EQ(rows.GetColumn(2).m_strName, "speed 80 m");
  EXPECT_EQ(rows.GetColumn(3).m_strName, "dir `80` m");
  double speed = 0;
  double direction = 0;
  ASSERT_TRUE(rows.GetDouble("speed 80 m", speed));
  ASSERT_TRUE(rows.GetDouble("dir `80` m", direction));
  EXPECT_EQ(speed, 7.25);
  EXPECT_EQ(direction, 270.0);
  ASSERT_TRUE(rows.GetNextRecord());
  // A time at which a column has no value keeps its row, with NULL in that field.
  EXPECT_TRUE(rows.IsNull("speed 80 m"));
  EXPECT_FALSE(rows.GetNextRecord());
}

// Text beyond ASCII goes to the server and comes back unchanged.
TEST(MariaDBExchange, TextBeyondAsciiRoundTrips) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  // Holds characters of two, three and four bytes in UTF-8. The four-byte one is the strictest, as
  // MariaDB's three-byte character set cannot store it.
  const std::string notes = "B\xC3\xB6" "e \xE2\x9C\x93 \xE9\xA2\xA8 \xF0\x9F\x8C\xAC";
  CODBCStatement statement(server.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteDocumentHistoryNotes"));
  ASSERT_TRUE(statement.SetParameterString(1, "M-002"));
  ASSERT_TRUE(statement.SetParameterString(2, notes));
  CDatabaseInteractionWorkhorse workhorse(server.m_connection);
  ASSERT_TRUE(workhorse.ExecuteWriteProcedure(statement)) << server.m_connection.GetLastError();
  SDatasetParameters dataset;
  ASSERT_TRUE(workhorse.FindDatasetProperties("ada", "M-002", dataset));
  EXPECT_EQ(dataset.m_strDocHistoryNotes, notes);
  ASSERT_TRUE(ExecuteTestSql(server.m_connection, "UPDATE datasets SET doc_history_notes = NULL WHERE dataset_id = 'M-002'"));
}

TEST(MariaDBExchange, ASerialisationFailureIsRetryable) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  // Asks for one failure only: the first pass below meets it and the second, with the same call,
  // must succeed without the hook being touched again.
  ASSERT_TRUE(ExecuteTestSql(server.m_connection, "UPDATE test_hooks SET serialisation_failures = 1"));
  for (const bool failing : {true, false}) {
    // Without this the second pass would still find the first pass's retryable error after its own
    // success.
    server.m_connection.SetLastError({});
    CODBCStatement statement(server.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_WriteConcluded"));
    ASSERT_TRUE(statement.SetParameterString(1, "M-002"));
    ASSERT_TRUE(statement.SetParameterString(2, "ada"));
    CDatabaseInteractionWorkhorse workhorse(server.m_connection);
    EXPECT_EQ(workhorse.ExecuteWriteProcedure(statement), !failing) << server.m_connection.GetLastError();
    EXPECT_EQ(server.m_connection.IsLastErrorRetryable(), failing);
    if (failing) {
      // 40001 is the standard SQLSTATE for a serialisation failure, the kind that a repeated
      // transaction can get past.
      EXPECT_NE(server.m_connection.GetLastError().find("[StateCode: 40001]"), std::string::npos)
          << server.m_connection.GetLastError();
    }
  }
}

// Connector/ODBC keeps no query time-out (it answers 01S02 to it): the
// connection's watchdog cancels a call at the time-out, and the call fails
// as a time-out does, retryable. A call that ends in time is not touched,
// and the connection goes on after a cancelled one.
TEST(MariaDBExchange, ACallPastTheQueryTimeoutIsCancelledAsATimeout) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  // A time-out of one second lies between the two delays: 30 s runs past it, 0.2 s does not.
  const CQueryTimeoutPreferences preferences(1);
  struct SDelayCase {
    double m_dDelaySeconds;
    bool m_bTimedOut;
  };
  // A call that is not cancelled runs its whole delay, long after the bound
  // of several times the time-out, which no loaded machine reaches.
  constexpr auto kLimit = std::chrono::seconds(10);
  for (const SDelayCase& c : {SDelayCase{30.0, true}, SDelayCase{0.2, false}}) {
    SCOPED_TRACE(c.m_dDelaySeconds);
    // The call that ends in time runs on a clock the test holds and never
    // moves: however slowly a loaded machine runs the server's delay, its
    // deadline has not passed when it returns.
    platform::CHeldClock held;
    // The case that should time out needs a clock that really advances, or its deadline would
    // never come.
    CTestServer server(c.m_bTimedOut ? platform::SteadyWaitClock() : held);
    ASSERT_TRUE(server.Connect());
    ASSERT_TRUE(ExecuteTestSql(server.m_connection,
                               "UPDATE test_hooks SET delay_seconds = " + std::to_string(c.m_dDelaySeconds)));
    CODBCStatement statement(server.m_connection);
    EXPECT_TRUE(statement.Initialize("aeolyx_WriteConcluded"));
    EXPECT_TRUE(statement.SetParameterString(1, "M-002"));
    EXPECT_TRUE(statement.SetParameterString(2, "ada"));
    CDatabaseInteractionWorkhorse workhorse(server.m_connection);
    // Taken from the real steady clock in both cases, around the execution alone, so connecting
    // and preparing do not count towards the bound.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(workhorse.ExecuteWriteProcedure(statement), !c.m_bTimedOut) << server.m_connection.GetLastError();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(server.m_connection.IsLastErrorRetryable(), c.m_bTimedOut);
    if (c.m_bTimedOut) {
      // Only the cancelled call is held to the bound; an uncancelled one would take the full 30 s
      // and exceed the 10 s.
      EXPECT_LT(took, kLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
      // HYT00 is ODBC's SQLSTATE for an expired time-out, so the cancelled call must not surface
      // as a plain cancellation.
      EXPECT_NE(server.m_connection.GetLastError().find("[StateCode: HYT00]"), std::string::npos)
          << server.m_connection.GetLastError();
    }
    // On the connection whose call was cancelled.
    ASSERT_TRUE(ExecuteTestSql(server.m_connection, "UPDATE test_hooks SET delay_seconds = 0"));
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
