#include "engine/io/database/odbc_statement.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/io/database/odbc_test_helpers.h"
#include "engine/io/database/odbc_timestamp.h"
#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;
using Calls = std::vector<std::string>;

// The call text every product gets, for the number of parameters its
// driver reports (SQL Server and Oracle count the return value, MySQL and
// PostgreSQL do not), and whether it is prepared. Only the recording
// stand-in shows the products other than MySQL.
struct SCallTextCase {
  EDatabaseServerType m_eType;
  const char* m_szProcedure;
  // Includes the return value's row when m_bReturnValue is set: 5 with true is @RETURN_VALUE and
  // the four inputs @p1 to @p4.
  std::size_t m_nReported;
  bool m_bReturnValue;
  // The name as the catalogue is asked for it. In these cases SQL Server and MySQL keep it as
  // given, PostgreSQL gets it in lower case, and Oracle in upper case with the first underscore
  // turned into a dot.
  const char* m_szAskedName;
  const char* m_szCallText;
  // Of the procedures listed, aeolyx_WriteDataPoint is the one that is prepared;
  // aeolyx_WriteDataFollowUp writes too and is not.
  bool m_bPrepared;
  std::size_t m_nBound;  // Oracle's cursor return value is not bound
};

class CallText : public ::testing::TestWithParam<SCallTextCase> {};

TEST_P(CallText, IsBuiltForTheProductAndTheReportedParameters) {
  const SCallTextCase& c = GetParam();
  CFakeDatabase db(c.m_eType);
  db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(c.m_nReported, c.m_bReturnValue)));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize(c.m_szProcedure)) << db.m_connection.GetLastError();
  EXPECT_EQ(statement.GetSQL(), c.m_szCallText);
  const Calls& calls = db.m_calls.GetCalls();
  EXPECT_EQ(CallsNamed(calls, "ProcedureColumns").size(), 1u);
  // The leading comma and the closing bracket make the name match as the whole last argument, so a
  // longer name that merely contains it does not pass.
  EXPECT_NE(CallsNamed(calls, "ProcedureColumns")[0].find(std::string(", ") + c.m_szAskedName + ")"),
            std::string::npos);
  EXPECT_EQ(CallsNamed(calls, "Prepare").size(), c.m_bPrepared ? 1u : 0u);
  // No parameter has been set yet, so these binds come from Initialize itself.
  EXPECT_EQ(CallsNamed(calls, "BindParameter").size(), c.m_nBound);
}

// The SQL Server case of aeolyx_WriteDataPoint reports no return value, yet its text starts with
// "? =": six reported parameters give one marker before CALL and five after it. The product and
// the count shape the text there, not the direction in the first row.
INSTANTIATE_TEST_SUITE_P(
    Products, CallText,
    ::testing::Values(
        SCallTextCase{EDatabaseServerType::SQL_SERVER, "aeolyx_ReadInterfaceDescription", 1, true, "aeolyx_ReadInterfaceDescription",
                      "{CALL aeolyx_ReadInterfaceDescription}", false, 1},
        SCallTextCase{EDatabaseServerType::SQL_SERVER, "aeolyx_ReadDataColumn", 5, true, "aeolyx_ReadDataColumn",
                      "{ ? = CALL aeolyx_ReadDataColumn (?, ?, ?, ?)}", false, 5},
        SCallTextCase{EDatabaseServerType::SQL_SERVER, "aeolyx_WriteDataPoint", 6, false, "aeolyx_WriteDataPoint",
                      "{ ? = CALL aeolyx_WriteDataPoint (?, ?, ?, ?, ?)}", true, 6},
        SCallTextCase{EDatabaseServerType::MYSQL, "aeolyx_ReadInterfaceDescription", 0, false, "aeolyx_ReadInterfaceDescription",
                      "CALL aeolyx_ReadInterfaceDescription;", false, 0},
        SCallTextCase{EDatabaseServerType::MYSQL, "aeolyx_ReadDataColumn", 4, false, "aeolyx_ReadDataColumn",
                      "CALL aeolyx_ReadDataColumn( ?, ?, ?, ? );", false, 4},
        SCallTextCase{EDatabaseServerType::MYSQL, "aeolyx_WriteDataPoint", 5, false, "aeolyx_WriteDataPoint",
                      "CALL aeolyx_WriteDataPoint( ?, ?, ?, ?, ? );", true, 5},
        SCallTextCase{EDatabaseServerType::POSTGRESQL, "aeolyx_ReadInterfaceDescription", 0, false,
                      "aeolyx_readinterfacedescription", "{CALL aeolyx_readinterfacedescription()}", false, 0},
        SCallTextCase{EDatabaseServerType::POSTGRESQL, "aeolyx_WriteDataFollowUp", 2, false,
                      "aeolyx_writedatafollowup", "{CALL aeolyx_writedatafollowup (?)}", false, 2},
        SCallTextCase{EDatabaseServerType::ORACLE, "aeolyx_ReadInterfaceDescription", 1, true, "AEOLYX.READINTERFACEDESCRIPTION",
                      "{? = CALL AEOLYX.READINTERFACEDESCRIPTION() }", false, 0},
        SCallTextCase{EDatabaseServerType::ORACLE, "aeolyx_ReadFlagProperties", 2, true, "AEOLYX.READFLAGPROPERTIES",
                      "{ ? = CALL AEOLYX.READFLAGPROPERTIES (?)}", false, 1}));

// The counts a procedure accepts, and the first cause a refusal leaves.
struct SCountCase {
  EDatabaseServerType m_eType;
  std::uint64_t m_nRevision;
  const char* m_szProcedure;
  std::size_t m_nReported;
  bool m_bAccepted;
  const char* m_szError;
};

class ParameterCount : public ::testing::TestWithParam<SCountCase> {};

// The rows are plain inputs without a return value, so the number of rows is what decides,
// together with the product and the revision.
TEST_P(ParameterCount, IsAcceptedWithinTheToleranceOnly) {
  const SCountCase& c = GetParam();
  CFakeDatabase db(c.m_eType, c.m_nRevision);
  db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(c.m_nReported, false)));
  CODBCStatement statement(db.m_connection);
  EXPECT_EQ(statement.Initialize(c.m_szProcedure), c.m_bAccepted);
  // Searches for a part of the message, so a case can give just the words that tell its cause from
  // the others.
  EXPECT_NE(db.m_connection.GetLastError().find(c.m_szError), std::string::npos) << db.m_connection.GetLastError();
}

// On MySQL one parameter more than required passes: aeolyx_WriteConcluded requires 3, so 4 is
// accepted and 5 is refused. SQL Server refuses the 3 parameters of aeolyx_WriteDataFollowUp that
// MySQL accepts. aeolyx_ReadListOfDataSetsR2 depends on the revision, refused at 8 and accepted at
// 6, and an unknown procedure name is reported as a revision mismatch too.
INSTANTIATE_TEST_SUITE_P(
    Procedures, ParameterCount,
    ::testing::Values(
        SCountCase{EDatabaseServerType::MYSQL, 8, "aeolyx_WriteConcluded", 4, true, ""},
        SCountCase{EDatabaseServerType::MYSQL, 8, "aeolyx_WriteConcluded", 5, false,
                   "The `aeolyx_WriteConcluded` stored procedure has 5 parameters rather than the required 3."},
        SCountCase{EDatabaseServerType::MYSQL, 8, "aeolyx_WriteDataFollowUp", 3, true, ""},
        SCountCase{EDatabaseServerType::SQL_SERVER, 8, "aeolyx_WriteDataFollowUp", 3, false, "has 3 parameters"},
        SCountCase{EDatabaseServerType::SQL_SERVER, 8, "aeolyx_ReadDataColumn", 6, false,
                   "has 6 parameters rather than the required 5."},
        SCountCase{EDatabaseServerType::MYSQL, 8, "aeolyx_ReadListOfDataSetsR2", 1, false,
                   "Failed to initialize stored procedure `aeolyx_ReadListOfDataSetsR2` due to database revision "
                   "mismatch"},
        SCountCase{EDatabaseServerType::MYSQL, 8, "aeolyx_NoSuchProcedure", 1, false, "revision mismatch"},
        SCountCase{EDatabaseServerType::MYSQL, 6, "aeolyx_ReadListOfDataSetsR2", 1, true, ""}));

// The revision is compared before the catalogue is read, which is why no result set is queued
// here.
TEST(ParameterCount, ARevisionMismatchAsksTheDriverNothing) {
  CFakeDatabase db(EDatabaseServerType::MYSQL, 4);
  CODBCStatement statement(db.m_connection);
  EXPECT_FALSE(statement.Initialize("aeolyx_ReadReviewerInfo"));
  EXPECT_TRUE(CallsNamed(db.m_calls.GetCalls(), "ProcedureColumns").empty());
}

// An empty parameter list alone cannot tell the two causes apart, so a second result set, listing
// procedures, decides. Initialize fails in both rounds and only the message differs.
TEST(ParameterCount, AProcedureWithoutParametersIsToldApartFromAMissingOne) {
  for (const bool exists : {true, false}) {
    CFakeDatabase db(EDatabaseServerType::SQL_SERVER);
    // The order of the two queued results matters: the empty parameter list comes first, then the
    // list of procedures.
    db.m_calls.QueueResultSet(ProcedureColumnsResult({}));
    platform::CRecordingOdbcCalls::SResultSet procedures;
    procedures.m_vecColumns = {{"PROCEDURE_NAME", 12}};
    // The listed name carries a ";1" suffix that the requested name lacks, and it must still count
    // as found.
    if (exists) procedures.m_vecRows = {{std::string("aeolyx_ReadFlagProperties;1")}};
    db.m_calls.QueueResultSet(procedures);
    CODBCStatement statement(db.m_connection);
    EXPECT_FALSE(statement.Initialize("aeolyx_ReadFlagProperties"));
    EXPECT_EQ(db.m_connection.GetLastError(),
              exists ? "Found the `aeolyx_ReadFlagProperties` stored procedure in `winddata` database, but could "
                       "not retrieve parameter information for it"
                     : "Could not find the `aeolyx_ReadFlagProperties` stored procedure in `winddata` database");
  }
}

// On MySQL a read procedure's index 1 is the first parameter the driver
// reports; the parameter names lose their "@".
TEST(Parameters, AreNumberedAlikeOnEveryProduct) {
  for (const EDatabaseServerType type : {EDatabaseServerType::MYSQL, EDatabaseServerType::SQL_SERVER}) {
    CFakeDatabase db(type);
    const bool returnValue = type == EDatabaseServerType::SQL_SERVER;
    // SQL Server gets one row more, for its return value, so both products have exactly one input
    // parameter.
    db.m_calls.QueueResultSet(ProcedureColumnsResult(SimpleParameters(returnValue ? 2 : 1, returnValue)));
    CODBCStatement statement(db.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_ReadFlagProperties"));
    ASSERT_TRUE(statement.SetParameterString(1, "mast 7"));
    // The last parameter is the input on both products: position 0 on MySQL, and position 1 on SQL
    // Server, behind the return value. Index 1 has to reach it either way.
    const SODBCParameter& set = statement.GetParameters().back();
    EXPECT_STREQ(reinterpret_cast<const char*>(set.m_value.data()), "mast 7");
    EXPECT_EQ(set.m_strName, "p" + std::to_string(returnValue ? 1 : 0));
    // Index 2 is one past the end. The message counts from one and includes the return value, so
    // the same index is named parameter 3 of 2 on SQL Server and parameter 2 of 1 on MySQL.
    EXPECT_FALSE(statement.SetParameterString(2, "x"));
    EXPECT_EQ(db.m_connection.GetLastError(),
              std::string("Attemped to set parameter ") + (returnValue ? "3" : "2") +
                  " when the parameter list only contained " + (returnValue ? "2" : "1") + " items.");
  }
}

// A text longer than the buffer is cut where a character ends, so the
// server never gets broken UTF-8, and the user is told.
TEST(Parameters, ALongTextIsCutAtACharacterBoundaryWithAWarning) {
  // MySQL binds every text narrow; PostgreSQL keeps UTF-16 for wide types.
  struct SCase {
    std::int16_t m_nSQLType;
    std::string m_strText;
    // Length left in the buffer without the terminator, in bytes for narrow text and in UTF-16
    // units for wide text.
    std::size_t m_nKeptUnits;
  };
  const std::string accented = "\xC3\xA9";            // two bytes, one unit
  const std::string wind = "\xF0\x9F\x8C\xAC";         // four bytes, two units
  // At most 1023 units are kept. 1021 letters and the two-byte character make 1023 and stay whole;
  // 1022 letters and the same character make 1024, and as half a character may not stay, 1022
  // remain. The four-byte character takes all four bytes with it, leaving 1020, but in wide text
  // it is a pair of units, so 1022 remain.
  const std::vector<SCase> cases{
      {12, std::string(1022, 'a') + accented, 1022},
      {12, std::string(1021, 'a') + accented, 1023},
      {12, std::string(1020, 'a') + wind, 1020},
      {-9, std::string(1022, 'a') + wind, 1022},
      {-9, std::string(1023, 'a'), 1023},
  };
  for (const SCase& c : cases) {
    CFakeDatabase db(c.m_nSQLType == 12 ? EDatabaseServerType::MYSQL : EDatabaseServerType::POSTGRESQL);
    db.m_calls.QueueResultSet(ProcedureColumnsResult({{"p_text", 1, c.m_nSQLType, "varchar", 4000}}));
    CODBCStatement statement(db.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_ReadListOfDataSetsR3"));
    ASSERT_TRUE(statement.SetParameterString(1, c.m_strText));
    const SODBCParameter& parameter = statement.GetParameters()[0];
    std::string stored;
    if (c.m_nSQLType == 12) {
      stored = reinterpret_cast<const char*>(parameter.m_value.data());
      EXPECT_EQ(stored.size(), c.m_nKeptUnits);
    } else {
      // Reads up to the first zero unit, so the buffer has to be terminated even when the text was
      // cut.
      std::u16string wide(reinterpret_cast<const char16_t*>(parameter.m_value.data()));
      EXPECT_EQ(wide.size(), c.m_nKeptUnits);
      // Converted back to UTF-8 so that the checks below compare both forms with the original text
      // in the same encoding.
      stored = platform::Utf8FromUtf16(wide);
    }
    EXPECT_TRUE(platform::IsValidUtf8(stored));
    // Holds only if the stored text is a prefix of the original: cutting may drop the end but
    // change nothing before it.
    EXPECT_EQ(c.m_strText.rfind(stored, 0), 0u);
    const bool cut = stored.size() < c.m_strText.size();
    // Compared as an equality, so a missing warning after a cut fails and so does a warning for a
    // text that fitted.
    EXPECT_EQ(db.m_pReceiver->AllText().find("was cut") != std::string::npos, cut) << c.m_nKeptUnits;
  }
}

// A parameter of a type no C type fits is left unbound and names itself,
// instead of answering the previous call's return code.
TEST(Parameters, AnUnbindableTypeFailsWithItsOwnMessage) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet(ProcedureColumnsResult({{"p_where", 1, 1111, "geometry", 0}}));
  CODBCStatement statement(db.m_connection);
  // The answer of Initialize is not looked at; the test rests on the missing bind and on the
  // message.
  statement.Initialize("aeolyx_ReadListOfDataSetsR3");
  EXPECT_TRUE(CallsNamed(db.m_calls.GetCalls(), "BindParameter").empty());
  EXPECT_NE(db.m_connection.GetLastError().find("`p_where` parameter"), std::string::npos)
      << db.m_connection.GetLastError();
  EXPECT_NE(db.m_connection.GetLastError().find("cannot be bound"), std::string::npos);
}

TEST(Parameters, AreReboundAfterANull) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet(ProcedureColumnsResult({{"p_n", 1, 4, "int", 10}}));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_ReadListOfDataSetsR3"));
  // Drops the bind made by Initialize, so that the two counted below belong to the two setters.
  db.m_calls.ClearCalls();
  ASSERT_TRUE(statement.SetParameterNull(1));
  // The null was bound without a value, so storing the number is not enough: the parameter has to
  // be bound to its buffer again, or the driver would go on sending null.
  ASSERT_TRUE(statement.SetParameterInteger(1, -42));
  const Calls binds = CallsNamed(db.m_calls.GetCalls(), "BindParameter");
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_NE(binds[0].find("no value"), std::string::npos);
  EXPECT_EQ(binds[1].find("no value"), std::string::npos);
  std::int64_t stored = 0;
  // The integer is stored in eight bytes although the parameter is an "int". The buffer is raw
  // bytes, so the value is copied out rather than read through a cast pointer.
  std::memcpy(&stored, statement.GetParameters()[0].m_value.data(), sizeof stored);
  EXPECT_EQ(stored, -42);
  EXPECT_EQ(statement.GetParameters()[0].m_nIndicator, 0);
}

// SQL Server's table-valued parameter, which MariaDB does not have: the
// table is bound with its type name, then the focus moves to it, its two
// column arrays are bound and the focus moves back.
TEST(TableValuedParameter, BindsTheColumnsUnderTheFocusAttribute) {
  CFakeDatabase db(EDatabaseServerType::SQL_SERVER);
  db.m_calls.QueueResultSet(WriteDataColumnParameters());
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataColumn"));
  // The table is the fourth parameter, behind the return value and the two ids, and is bound at
  // Initialize before any rows are known.
  EXPECT_TRUE(Contains(db.m_calls.GetCalls(), "BindParameter(h1, 4, 1, 99, -153, 0, 0, -3, 0)"));

  db.m_calls.ClearCalls();
  const std::vector<double> values{1.5, 2.5, 3.5};
  const std::vector<platform::SOdbcTimestamp> stamps(3, ToSQLTimestamp(0, 0));
  ASSERT_TRUE(statement.SetTableValuedParameter(values, stamps));
  // The exact order matters. While the focus is on parameter 4, bind positions 1 and 2 mean
  // columns of the table; outside it they would mean the statement's own parameters. The last call
  // sets the focus back to 0 so that later binds reach those again. The timestamps (16 bytes each)
  // are column 1 and the values (8 bytes each) column 2, the reverse of the argument order.
  EXPECT_EQ(db.m_calls.GetCalls(), (Calls{"SetStmtAttr(h1, 1236, 4, -6)",
                                          "BindParameter(h1, 1, 1, 11, 93, 0, 0, 16, null)",
                                          "BindParameter(h1, 2, 1, 8, 6, 0, 0, 8, null)",
                                          "SetStmtAttr(h1, 1236, 0, -6)"}));
  // For a table the indicator holds the number of rows, here 3.
  EXPECT_EQ(statement.GetParameters()[3].m_nIndicator, 3);

  db.m_calls.ClearCalls();
  // Without rows nothing is bound again. Only the indicator changes, which the driver reads when
  // the statement is executed.
  ASSERT_TRUE(statement.SetTableValuedParameter({}, {}));
  EXPECT_TRUE(db.m_calls.GetCalls().empty());
  EXPECT_EQ(statement.GetParameters()[3].m_nIndicator, odbc::kDefaultParam);
}

TEST(DataAtExecution, GoesInPiecesOfTenThousandBytes) {
  struct SCase {
    std::int64_t m_nLength;
    std::vector<std::string> m_vecPieces;
  };
  // A length of exactly 10000 gives one piece with no empty one after it, and 10001 leaves a last
  // piece of a single byte.
  const std::vector<SCase> cases{{10000, {"10000"}}, {10001, {"10000", "1"}}, {25000, {"10000", "10000", "5000"}}, {7, {"7"}}};
  for (const SCase& c : cases) {
    CFakeDatabase db(EDatabaseServerType::MYSQL);
    db.m_calls.QueueResultSet(ProcedureColumnsResult(
        {{"status", 4, 4, "int", 10}, {"p_bytes", 1, -4, "longblob", 0}, {"message", 4, 12, "varchar", 255}}));
    CODBCStatement statement(db.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataFollowUp"));
    ASSERT_TRUE(statement.SetParameterDataAtExecution(1, c.m_nLength));
    // Index 1 is the second row here because "status" takes position 0, whereas for a read
    // procedure on MySQL index 1 is the first row.
    EXPECT_EQ(statement.GetParameters()[1].m_nIndicator, odbc::LenDataAtExec(c.m_nLength));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.m_nLength));
    // The pattern repeats every 256 bytes, and 10000 is no multiple of that: the second piece
    // starts with 112, not 0, so swapped or repeated pieces show up in the comparison of the
    // bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    db.m_calls.ClearCalls();
    ASSERT_TRUE(statement.ExecuteSQLPutData(bytes.data(), c.m_nLength));
    std::vector<std::string> pieces;
    // Cuts out the last argument, the text between the last space and the closing bracket: a call
    // ending in ", 7)" gives "7". Every call since the clearing is listed, so an additional one of
    // another kind would fail the test as well.
    for (const auto& call : db.m_calls.GetCalls()) pieces.push_back(call.substr(call.rfind(' ') + 1, call.size() - call.rfind(' ') - 2));
    EXPECT_EQ(pieces, c.m_vecPieces);
    EXPECT_EQ(db.m_calls.GetPutBytes(), bytes);
  }
}

TEST(DataAtExecution, NoBytesSendNull) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet(ProcedureColumnsResult(
      {{"status", 4, 4, "int", 10}, {"p_bytes", 1, -4, "longblob", 0}, {"message", 4, 12, "varchar", 255}}));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataFollowUp"));
  // A length of zero is sent as null rather than as an empty value to be supplied during
  // execution.
  ASSERT_TRUE(statement.SetParameterDataAtExecution(1, 0));
  EXPECT_EQ(statement.GetParameters()[1].m_nIndicator, odbc::kNullData);
}

// Fractions kept to the parameter's decimal places, half rounded down, and
// a carry into the next second and day.
TEST(Timestamps, AreRoundedToTheParametersDigits) {
  struct SCase {
    const char* m_szTime;  // hh:mm:ss and microseconds on 2024-12-31
    std::int64_t m_nExtraTicks;
    std::int16_t m_nDigits;
    std::uint16_t m_nDay, m_nHour, m_nMinute, m_nSecond;
    std::uint32_t m_nFraction;
  };
  // Ticks of a time on 31 December 2024: the year counts from 1900 and the month from 0, and a
  // microsecond has 10 ticks.
  const auto ticks = [](int hour, int minute, int second, std::int64_t microseconds) {
    SDateTimeFields fields;
    fields.tm_year = 124;
    fields.tm_mon = 11;
    fields.tm_mday = 31;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return date_time_functions::CalendarFieldsToTicks(fields).m_iTicks + microseconds * 10;
  };
  struct SRow {
    std::int64_t m_nTicks;
    std::int16_t m_nDigits;
    std::int16_t m_nYear;
    std::uint16_t m_nDay, m_nHour, m_nSecond;
    std::uint32_t m_nFraction;
  };
  // With 0 digits exactly half a second goes down and one microsecond more goes up. 23:59:59.9
  // carries through to 1 January 2025. The 7 extra ticks are less than a microsecond and vanish
  // even at 6 digits. With 3 digits, 456 microseconds over the millisecond go down and 501 go up.
  const std::vector<SRow> rows{
      {ticks(12, 0, 0, 500000), 0, 2024, 31, 12, 0, 0},
      {ticks(12, 0, 0, 500001), 0, 2024, 31, 12, 1, 0},
      {ticks(23, 59, 59, 900000), 0, 2025, 1, 0, 0, 0},
      {ticks(12, 0, 0, 123456) + 7, 6, 2024, 31, 12, 0, 123456000},
      {ticks(12, 0, 0, 123456), 3, 2024, 31, 12, 0, 123000000},
      {ticks(12, 0, 0, 123501), 3, 2024, 31, 12, 0, 124000000},
  };
  for (const SRow& row : rows) {
    const platform::SOdbcTimestamp stamp = ToSQLTimestamp(row.m_nTicks, row.m_nDigits);
    EXPECT_EQ(stamp.year, row.m_nYear);
    EXPECT_EQ(stamp.day, row.m_nDay);
    EXPECT_EQ(stamp.hour, row.m_nHour);
    EXPECT_EQ(stamp.second, row.m_nSecond);
    EXPECT_EQ(stamp.fraction, row.m_nFraction) << row.m_nTicks;
  }
}

TEST(Timestamps, GoToATextParameterInTheProductsForm) {
  struct SCase {
    EDatabaseServerType m_eType;
    const char* m_szText;
  };
  // The quarter second appears as three digits on SQL Server and is left out on MySQL.
  for (const SCase& c : {SCase{EDatabaseServerType::SQL_SERVER, "2024-03-05 07:08:09.250"},
                         SCase{EDatabaseServerType::MYSQL, "2024-03-05 07:08:09"}}) {
    CFakeDatabase db(c.m_eType);
    const bool returnValue = c.m_eType == EDatabaseServerType::SQL_SERVER;
    auto rows = SimpleParameters(returnValue ? 2 : 1, returnValue);
    db.m_calls.QueueResultSet(ProcedureColumnsResult(rows));
    CODBCStatement statement(db.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_ReadFlagProperties"));
    SDateTimeFields fields;
    fields.tm_year = 124;
    fields.tm_mon = 2;
    fields.tm_mday = 5;
    fields.tm_hour = 7;
    fields.tm_min = 8;
    fields.tm_sec = 9;
    fields.m_iNanoseconds = 250'000'000;
    ASSERT_TRUE(statement.SetParameterDateTime(1, date_time_functions::GetDateTime(fields)));
    EXPECT_STREQ(reinterpret_cast<const char*>(statement.GetParameters().back().m_value.data()), c.m_szText);
    // Leaving out the fraction on MySQL does not count as an error.
    EXPECT_TRUE(db.m_connection.GetLastError().empty());
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
