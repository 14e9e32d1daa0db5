/*
 * Exercises CDatabaseConnection and the functions around it through a fake driver, so that no
 * server is needed. A test first queues return codes, diagnostic records or result sets on the
 * fake's calls, then runs one operation, and last looks at the connection's last error, the calls
 * the driver received and the text that reached the receiver. The script must be in place before
 * the operation that uses it. Table cases that touch a connection build a fresh fake each, so that
 * no queued return or pending error carries over to the next.
 */
#include "engine/io/database/database_connection.h"

#include "engine/io/database/database_password.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/odbc_test_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;

// Each case checks the message, whether a retry is worthwhile, and that the same text reached the
// receiver, since a failure both becomes the last error and is published.
TEST(CheckODBCResult, NamesTheCodeAndEveryDiagnosticRecord) {
  struct SCase {
    std::int16_t m_nCode;
    std::vector<std::pair<std::string, std::string>> m_vecRecords;
    std::string m_strMessage;
    bool m_bRetryable;
  };
  // A single record follows its heading on the same line, while two records stand on lines of
  // their own. The unknown code -3 is shown as its unsigned 16-bit value, 65536 - 3 = 65533.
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
    // rfind from position 0 can match only at the start, so the expected text is a prefix of the
    // message. The empty text of the HYT00 case matches anything, which leaves that case to test
    // the retry flag alone.
    EXPECT_EQ(db.m_connection.GetLastError().rfind(c.m_strMessage, 0), 0u) << db.m_connection.GetLastError();
    EXPECT_EQ(db.m_connection.IsLastErrorRetryable(), c.m_bRetryable) << c.m_strMessage;
    EXPECT_NE(db.m_pReceiver->AllText().find(db.m_connection.GetLastError()), std::string::npos);
  }
}

// One connection serves all the codes: the first success must clear the earlier error, and the
// others must leave it empty. SQL_NO_DATA is tried both ways, because the end of a result set is
// normal for most fetches and a failure only where the caller says so.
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
  // A reader that went on until SQL_NO_DATA would use up many of these hundred failures, so the
  // single call counted below shows that the first failure ended the loop.
  for (int i = 0; i < 100; ++i) db.m_calls.QueueReturn("GetDiagRec", odbc::kError);
  EXPECT_FALSE(db.m_connection.CheckODBCResult(odbc::kHandleDbc, nullptr, odbc::kError, false, "", true));
  EXPECT_EQ(CallsNamed(db.m_calls.GetCalls(), "GetDiagRec").size(), 1u);
  EXPECT_NE(db.m_connection.GetLastError().find("[StateCode: 00000], `SQLGetDiagRec failed.`"), std::string::npos);
}

// Oracle's driver can report a failed PL/SQL block as SQL_SUCCESS_WITH_INFO with state HY000. The
// same code and record run under MySQL as the counter-case: there the call passes and the record's
// text stays out of the last error.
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
  // The PostgreSQL row names two products and must not be taken for Oracle, so the order in which
  // the names are looked for matters. The fourth row is a version text in the place of a product
  // name, and it still gives MYSQL.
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

// A MariaDB server shares MySQL's dialect but is named as itself, by the
// driver's product name or, failing that, by its version text.
TEST(DatabaseProduct, IsNamedAsTheUserKnowsIt) {
  // The version text may change the title only within the MYSQL type: the second row turns MySQL
  // into MariaDB by its version, while the PostgreSQL row has mariadb in its version and keeps its
  // own title.
  const struct {
    EDatabaseServerType type;
    const char* product;
    const char* version;
    const char* title;
  } cases[] = {
      {EDatabaseServerType::MYSQL, "MariaDB", "10.11.6", "MariaDB"},
      {EDatabaseServerType::MYSQL, "MySQL", "10.11.6-MariaDB-0+deb12u1", "MariaDB"},
      {EDatabaseServerType::MYSQL, "MySQL", "8.0.36", "MySQL"},
      {EDatabaseServerType::SQL_SERVER, "Microsoft SQL Server", "16.00", "SQL Server"},
      {EDatabaseServerType::POSTGRESQL, "PostgreSQL", "mariadb-compatible", "PostgreSQL"},
  };
  for (const auto& c : cases) EXPECT_EQ(DatabaseServerTitle(c.type, c.product, c.version), c.title) << c.product;
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

// Enciphers the password as a saved connection holds it, since the code under test deciphers it
// before use; a plain text put into the field would not be the form it expects.
SDBConnectionProperties Saved(EConnectionStringType type, std::string source, std::string user,
                              std::string password) {
  SDBConnectionProperties properties;
  properties.m_eConnectionType = type;
  properties.m_sDatasource = std::move(source);
  properties.m_sUserName = std::move(user);
  properties.m_sPassword = EncryptDatabasePassword(password);
  return properties;
}

TEST(ConnectionString, QuotesTheCredentialsSoTheyCannotAddAttributes) {
  struct SCase {
    SDBConnectionProperties m_properties;
    std::string m_strPlain;
    std::string m_strMasked;
  };
  const auto odbc = EConnectionStringType::ODBC;
  const auto own = EConnectionStringType::USER_DEFINED;
  // Credentials are added only when both user and password are there, after a semicolon that is
  // supplied where the string lacks one. The password `a;b}c` becomes `{a;b}}c}`: the braces keep
  // the semicolon inside the value and the doubled brace keeps it from ending early. The mask is
  // eight asterisks for `p` and `s3cret` alike, so it does not give the length away. In `ana{lyst`
  // the brace is not the value's first character and opens no quoting, so the Password attribute
  // after it is still found.
  const std::vector<SCase> cases{
      {Saved(odbc, "WindData", "ada", "s3cret"), "DSN=WindData;UID={ada}; PWD={s3cret};",
       "DSN=WindData;UID={ada}; PWD={********};"},
      {Saved(own, "DRIVER={X};SERVER=h;", "ada", "a;b}c"), "DRIVER={X};SERVER=h;UID={ada}; PWD={a;b}}c};",
       "DRIVER={X};SERVER=h;UID={ada}; PWD={********};"},
      {Saved(own, "DRIVER={X}", "x};DRIVER={evil", "p"), "DRIVER={X};UID={x}};DRIVER={evil}; PWD={p};",
       "DRIVER={X};UID={x}};DRIVER={evil}; PWD={********};"},
      {Saved(odbc, "WindData", "ada", ""), "DSN=WindData;", "DSN=WindData;"},
      {Saved(odbc, "WindData", "", "s3cret"), "DSN=WindData;", "DSN=WindData;"},
      {Saved(odbc, "", "ada", "s3cret"), "", ""},
      // A password typed into the string is masked as the field's is.
      {Saved(own, "DRIVER={X};\nUID=a;\nPWD=S3cretJ10;\nDATABASE=w", "", ""),
       "DRIVER={X};\nUID=a;\nPWD=S3cretJ10;\nDATABASE=w;", "DRIVER={X};\nUID=a;\nPWD=********;\nDATABASE=w;"},
      // One attribute a line, the last line ended: the line ends after it
      // would stand as an attribute before the user, where the driver
      // stops reading.
      {Saved(own, "DRIVER={X};\r\nSERVER=h;\r\n", "ada", "pw"), "DRIVER={X};\r\nSERVER=h;UID={ada}; PWD={pw};",
       "DRIVER={X};\r\nSERVER=h;UID={ada}; PWD={********};"},
      {Saved(own, "\n", "ada", "pw"), "", ""},
      {Saved(own, "UID=ana{lyst;Password={a;b}}c};DATABASE=w", "ada", "pw"),
       "UID=ana{lyst;Password={a;b}}c};DATABASE=w;UID={ada}; PWD={pw};",
       "UID=ana{lyst;Password=********;DATABASE=w;UID={ada}; PWD={********};"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(BuildConnectionString(c.m_properties, false), c.m_strPlain);
    EXPECT_EQ(BuildConnectionString(c.m_properties, true), c.m_strMasked);
  }
}

// The MariaDB and MySQL drivers get connect, read and write time-outs of
// the connection's time-out (reads and writes a second later); a value the
// user's string sets stays, and other drivers' strings are sent as they
// are.
TEST(Connect, BoundsTheMariaDBDriversWaitsByTheConnectionTimeout) {
  struct SCase {
    const char* m_szSource;
    const char* m_szSent;
  };
  // With a time-out of 7 the connect limit is 7 and the read and write limits are 7 + 1 = 8. The
  // second row already sets read_timeout in lower case, so only the other two are added: attribute
  // names are compared without regard to case.
  const std::vector<SCase> cases{
      {"DRIVER={/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so};SOCKET=/s",
       "DRIVER={/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so};SOCKET=/s;CONN_TIMEOUT=7;READ_TIMEOUT=8;WRITE_TIMEOUT=8;"},
      {"Driver={MySQL ODBC 8.0 Unicode Driver};read_timeout=30;",
       "Driver={MySQL ODBC 8.0 Unicode Driver};read_timeout=30;CONN_TIMEOUT=7;WRITE_TIMEOUT=8;"},
      {"DRIVER={ODBC Driver 18 for SQL Server};SERVER=h;", "DRIVER={ODBC Driver 18 for SQL Server};SERVER=h;"},
  };
  for (const SCase& c : cases) {
    // Must come before the fake database, because the connection reads the preferences in its
    // constructor. The value is negative on purpose: the limits sent are built from its absolute
    // value, 7.
    const CQueryTimeoutPreferences preferences(-7);
    CFakeDatabase db(EDatabaseServerType::NA);
    db.m_connection.ConnectToDatabase(Saved(EConnectionStringType::USER_DEFINED, c.m_szSource, "", ""));
    EXPECT_TRUE(Contains(db.m_calls.GetCalls(), "DriverConnect(h2, " + std::string(c.m_szSent) + ")"))
        << CallsNamed(db.m_calls.GetCalls(), "DriverConnect").front();
  }
}

// A connect the server did not answer in time is told as such (the import
// names the time-out); a refusal the server gave is not.
TEST(Connect, TellsAConnectThatTimedOutFromARefusal) {
  // The second row has its time-out state in the second record, so looking at the first record
  // alone would miss it. The last row fails at once, well within the seven seconds, so neither its
  // state nor the time it waited makes it a time-out.
  const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, bool>> cases{
      {{{"HYT00", "Login timeout expired"}}, true},
      {{{"08001", "Can't connect to server"}, {"HYT01", "Connection timeout expired"}}, true},
      {{{"28000", "Access denied for user 'a'"}}, false},
      {{{"08001", "Can't connect to server (111)"}}, false},
  };
  for (const auto& [records, timedOut] : cases) {
    SCOPED_TRACE(records.front().second);
    const CQueryTimeoutPreferences preferences(-7);
    CFakeDatabase db(EDatabaseServerType::NA);
    db.m_calls.QueueReturn("DriverConnect", odbc::kError);
    db.m_calls.SetDiagnostics(records);
    EXPECT_FALSE(db.m_connection.ConnectToDatabase(Saved(EConnectionStringType::USER_DEFINED, "DRIVER={X};", "", "")));
    EXPECT_EQ(db.m_connection.HasConnectTimedOut(), timedOut);
  }
}

// A string the grammar refuses is never sent, whoever connects (Test
// Connection, an export, an import): the reason is told, no password.
TEST(Connect, AStringTheGrammarRefusesIsNeverSent) {
  const auto own = EConnectionStringType::USER_DEFINED;
  // The rows are a database named twice, a password in double quotes with a semicolon inside, a
  // comma in place of a semicolon, and a line end and a space in place of semicolons. In the last
  // three a driver could end a value elsewhere than the user meant and take part of the password
  // for something else.
  const SDBConnectionProperties refused[] = {
      Saved(own, "DRIVER={X};SERVER=h;DATABASE=wind_a;UID=a;DATABASE=wind_b", "", ""),
      Saved(own, "DRIVER={X};UID=a;PWD=\"se;cretS1\"", "", ""),
      Saved(own, "DRIVER={X};UID=a,PWD=S3cretS2", "", ""),
      Saved(own, "DRIVER={X}\nUID=a PWD=S3cretS3", "", ""),
      // The login fields after a string that names the user too.
      Saved(own, "DRIVER={X};UID=a", "b", "S3cretS4"),
  };
  for (const SDBConnectionProperties& properties : refused) {
    SCOPED_TRACE(properties.m_sDatasource);
    CFakeDatabase db(EDatabaseServerType::NA);
    EXPECT_FALSE(db.m_connection.ConnectToDatabase(properties));
    EXPECT_TRUE(CallsNamed(db.m_calls.GetCalls(), "DriverConnect").empty());
    const std::string reason = db.m_connection.DescribeConnectFailure("Could not connect.");
    EXPECT_NE(reason.find(ConnectionStringFaultReason(ConnectionPropertiesFault(properties))), std::string::npos)
        << reason;
    // Two fragments are searched for, because the second row's password is split by its semicolon
    // and does not contain `S3cret`; its tail `cretS1` would show a leak of the part after the
    // split.
    const std::string seen = db.m_pReceiver->AllText() + reason;
    EXPECT_EQ(seen.find("S3cret"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("cretS1"), std::string::npos) << seen;
  }
}

// A password typed into the string, in any spelling the driver reads,
// shows masked in the verbose connection line and in the log of a failed
// connect, and not even a driver's echo of it reaches the failure's reason.
TEST(Connect, ATypedPasswordIsNeverShownNorLogged) {
  // Three spellings that a search for `PWD=` after a plain semicolon could miss or misread:
  // attributes on lines of their own, a user name with an unclosed brace before the password, and
  // a lower-case long keyword with spaces around a braced value.
  const char* typed[] = {"DRIVER={X};\r\nSERVER=h;\r\nUID=a;\r\nPWD=S3cretJ10;\r\nDATABASE=wind",
                         "DRIVER={X};UID=ana{lyst;PWD=S3cretJ10;DATABASE=wind",
                         "DRIVER={X};\n  password = {S3cretJ10} ;DATABASE=wind"};
  for (const char* source : typed) {
    for (const bool verbose : {true, false}) {
      SCOPED_TRACE(std::string(source) + (verbose ? " verbose" : ""));
      const CQueryTimeoutPreferences preferences(-7, verbose);
      CFakeDatabase db(EDatabaseServerType::NA);
      db.m_calls.QueueReturn("DriverConnect", odbc::kError);
      db.m_calls.SetDiagnostics({{"28000", "Access denied for user 'a' using password S3cretJ10"}});
      EXPECT_FALSE(db.m_connection.ConnectToDatabase(Saved(EConnectionStringType::USER_DEFINED, source, "", "")));
      // The driver must still get the real password, with only the closing semicolon added:
      // masking applies to what is shown and never to what is sent. Without this check a masked
      // string sent by mistake would pass the searches below.
      ASSERT_TRUE(Contains(CallsNamed(db.m_calls.GetCalls(), "DriverConnect"),
                           "DriverConnect(h2, " + std::string(source) + ";)"));
      const std::string seen = db.m_pReceiver->AllText();
      // The `Connection string:` line appears only under the verbose switch, but the failed call's
      // description is told either way, so the password has to be masked in both places.
      EXPECT_EQ(seen.find("Connection string: `") != std::string::npos, verbose) << seen;
      EXPECT_NE(seen.find("SQLDriverConnect with connection string = "), std::string::npos) << seen;
      EXPECT_NE(seen.find(std::string(kPasswordMask) + ";"), std::string::npos) << seen;
      EXPECT_NE(seen.find("using password *****"), std::string::npos) << seen;
      EXPECT_EQ(seen.find("S3cretJ10"), std::string::npos) << seen;
      const std::string reason = db.m_connection.DescribeConnectFailure("Could not connect.");
      EXPECT_NE(reason.find("using password *****"), std::string::npos) << reason;
      EXPECT_EQ(reason.find("S3cretJ10"), std::string::npos) << reason;
      // The file is closed before it is read, so that text still held in a buffer is on disk and
      // the search for the password covers the whole log.
      db.m_pReceiver->CloseLogFile();
      std::ostringstream log;
      log << std::ifstream(db.m_logPath).rdbuf();
      // Without verbose logging the log is cut back after steps that succeed. This connect failed,
      // so its detail must have survived the cut.
      if (!verbose) {
        EXPECT_NE(log.str().find("SQLDriverConnect"), std::string::npos) << log.str();
      }
      EXPECT_EQ(log.str().find("S3cretJ10"), std::string::npos) << log.str();
    }
  }
}

TEST(Connect, WithoutADataSourceCallsNoDriver) {
  CFakeDatabase db(EDatabaseServerType::NA);
  EXPECT_FALSE(db.m_connection.ConnectToDatabase(Saved(EConnectionStringType::ODBC, "", "ada", "pw")));
  // The whole list is empty, not just its DriverConnect entries: the check on the data source
  // comes before any handle is allocated.
  EXPECT_TRUE(db.m_calls.GetCalls().empty());
  EXPECT_NE(db.m_pReceiver->AllText().find("must have either an ODBC data source or a connection string"),
            std::string::npos);
}

// The waits between commit attempts pass through the connection's clock.
TEST(Commit, RetriesSerialisationFailuresOnlyAndGivesUpAfterThree) {
  struct SCase {
    std::string m_strState;
    int m_nFailures;
    bool m_bCommitted;
    int m_nAttempts;
    const char* m_szStatus;
  };
  // Two 40001 failures leave the third attempt to succeed, and a third failure uses up the limit.
  // HYT00 is retried in the same way, while 23000, a constraint violation, would fail again
  // unchanged and so ends after one attempt with its own message.
  const std::vector<SCase> cases{
      {"40001", 2, true, 3, ""},
      {"40001", 3, false, 3, "Failed to commit transaction"},
      {"HYT00", 1, true, 2, ""},
      {"23000", 1, false, 1, "ODBC error while attempting to commit transaction: The ODBC driver returned 'SQL_ERROR'"},
  };
  for (const SCase& c : cases) {
    CFakeDatabase db(EDatabaseServerType::MYSQL);
    db.m_calls.SetInfoText(platform::odbc::kInfoDbmsName, "MariaDB");
    db.m_calls.QueueReturn("DriverConnect", platform::odbc::kSuccess);
    SDBConnectionProperties properties = Saved(EConnectionStringType::USER_DEFINED, "DRIVER={X}", "", "");
    db.m_connection.ConnectToDatabase(properties);  // the description fail, the handles stay open
    ASSERT_TRUE(db.m_connection.IsConnected());
    std::vector<std::chrono::milliseconds> waits;
    db.m_connection.SetWaitFunction([&](std::chrono::milliseconds wait) { waits.push_back(wait); });
    db.m_calls.SetDiagnostics({{c.m_strState, "Deadlock or time-out"}});
    for (int i = 0; i < c.m_nFailures; ++i) db.m_calls.QueueReturn("EndTran", platform::odbc::kError);
    // Forgets the calls made while connecting, so that the count of EndTran below covers Commit
    // alone.
    db.m_calls.ClearCalls();
    EXPECT_EQ(db.m_connection.Commit(), c.m_bCommitted) << c.m_strState;
    EXPECT_EQ(CallsNamed(db.m_calls.GetCalls(), "EndTran").size(), static_cast<std::size_t>(c.m_nAttempts));
    // One wait is expected for each retryable failure, so three failures with 40001 give three
    // waits; 23000 gives none.
    EXPECT_EQ(waits.size(), static_cast<std::size_t>(c.m_nFailures == 1 && c.m_strState == "23000" ? 0 : c.m_nFailures));
    for (const auto wait : waits) EXPECT_EQ(wait, std::chrono::milliseconds(5000));
    if (*c.m_szStatus) {
      EXPECT_NE(db.m_pReceiver->AllText().find(c.m_szStatus), std::string::npos) << c.m_strState;
    }
  }
}

// A driver without a database name gives the current catalogue instead;
// the product comes from its name.
TEST(Connect, RecognisesTheProductAndTheDatabase) {
  struct SCase {
    const char* m_szInfoName;
    const char* m_szCatalog;
    const char* m_szProduct;
    std::string m_strDescription;
  };
  // The first row has both names and the driver's database name wins over the catalogue; the
  // second has only the catalogue, which then stands in. The last has neither, and the sentence
  // leaves the name out rather than showing empty quotes.
  const std::vector<SCase> cases{
      {"winddata", "other", "Microsoft SQL Server", "Connected to the `winddata` database on a SQL Server server"},
      {"", "masts", "Oracle", "Connected to the `masts` database on an Oracle server"},
      {"farm", "", "MariaDB", "Connected to the `farm` database on a MariaDB server"},
      {"", "", "SQLite", "Connected to a database on a Unknown server"},
  };
  for (const SCase& c : cases) {
    CFakeDatabase db(EDatabaseServerType::NA);
    db.m_calls.SetInfoText(platform::odbc::kInfoDatabaseName, c.m_szInfoName);
    db.m_calls.SetConnectAttrText(platform::odbc::kAttrCurrentCatalog, c.m_szCatalog);
    db.m_calls.SetInfoText(platform::odbc::kInfoDbmsName, c.m_szProduct);
    db.m_connection.ConnectToDatabase(Saved(EConnectionStringType::USER_DEFINED, "DRIVER={X}", "", ""));
    EXPECT_EQ(db.m_connection.DescribeConnection(), c.m_strDescription);
  }
}

TEST(Rollback, KeepsTheErrorThatCausedIt) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_connection.ConnectToDatabase(Saved(EConnectionStringType::USER_DEFINED, "DRIVER={X}", "", ""));
  ASSERT_TRUE(db.m_connection.IsConnected());
  // Set after connecting, so that nothing the connect flow reports can replace it. A successful
  // ODBC check clears the last error, so Rollback has to put this text back after its own call
  // succeeds.
  db.m_connection.SetLastError("The ODBC driver returned 'SQL_ERROR'");
  EXPECT_TRUE(db.m_connection.Rollback());
  EXPECT_EQ(db.m_connection.GetLastError(), "The ODBC driver returned 'SQL_ERROR'");
  // In ODBC's numbering the 2 is a connection handle and the final 1 is a rollback; a commit would
  // be 0.
  EXPECT_TRUE(Contains(db.m_calls.GetCalls(), "EndTran(2, h2, 1)"));
}

TEST(DescribeConnection, NamesTheDatabaseAndTheProduct) {
  CFakeDatabase oracle(EDatabaseServerType::ORACLE);
  EXPECT_EQ(oracle.m_connection.DescribeConnection(), "Connected to the `winddata` database on an Oracle server");
  CFakeDatabase none(EDatabaseServerType::NA);
  // A default description has neither a name nor a known type, so the sentence stops after the
  // database and says nothing of a server.
  SDatabaseDescription unnamed;
  none.m_connection.SetDatabaseDescription(unnamed);
  EXPECT_EQ(none.m_connection.DescribeConnection(), "Connected to a database");
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

TEST(FormatProcedureCall, ShowsInputValuesAndOnlyTheTypesOfOutputs) {
  CFakeDatabase db(EDatabaseServerType::SQL_SERVER);
  // Each row gives a parameter's name, its ODBC direction and its data type: 5 is the return
  // value, 1 an input and 2 an input that is also an output. `@message` has direction 2 and is
  // still shown as an output, without a value.
  db.m_calls.QueueResultSet(ProcedureColumnsResult({{"@RETURN_VALUE", 5, 4, "int", 10},
                                                    {"@dataset_id", 1, 12, "varchar", 50},
                                                    {"@concluded", 1, 4, "int", 10},
                                                    {"@message", 2, 12, "varchar", 255}}));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteConcluded"));
  // Parameters are counted from the return value at 0, so 1 is `@dataset_id` and 2 is
  // `@concluded`. That first placeholder stands before CALL, which leaves three inside the
  // parentheses.
  ASSERT_TRUE(statement.SetParameterNull(1));
  ASSERT_TRUE(statement.SetParameterInteger(2, 7));
  EXPECT_EQ(CDatabaseInteractionWorkhorse::FormatProcedureCall(statement),
            "Executing Aeolyte write SP with SQL text: `{ ? = CALL aeolyx_WriteConcluded (?, ?, ?)}` and the "
            "following parameter values:\n"
            "RETURN_VALUE: <output parameter, type = int>\n"
            "dataset_id = `<null>`, type = varchar\n"
            "concluded = `7`, type = int\n"
            "message: <output parameter, type = varchar>");

  // Without parameters the MySQL form has no parentheses and the text ends at the call, with no
  // heading for parameter values.
  CFakeDatabase mysql(EDatabaseServerType::MYSQL);
  mysql.m_calls.QueueResultSet(ProcedureColumnsResult({}));
  CODBCStatement bare(mysql.m_connection);
  ASSERT_TRUE(bare.Initialize("aeolyx_ReadInterfaceDescription"));
  EXPECT_EQ(CDatabaseInteractionWorkhorse::FormatProcedureCall(bare),
            "Executing Aeolyte write SP with SQL text: `CALL aeolyx_ReadInterfaceDescription;`");
}

// A write call after a failure that no check has cleared is not sent.
TEST(ExecuteWriteProcedure, SendsNothingWhileAnErrorIsPending) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  db.m_calls.QueueResultSet(ProcedureColumnsResult({{"status", 4, -5, "bigint", 19},
                                                    {"p_dataset_id", 1, 12, "varchar", 255},
                                                    {"p_concluded", 1, 4, "int", 10},
                                                    {"message", 4, 12, "varchar", 1000}}));
  CODBCStatement statement(db.m_connection);
  ASSERT_TRUE(statement.Initialize("aeolyx_WriteConcluded"));
  // Set after Initialize has succeeded, so that the write is the first step to meet the pending
  // error. The recorded calls are then cleared, and any call found afterwards must come from the
  // write itself.
  db.m_connection.SetLastError("The ODBC driver returned 'SQL_ERROR'");
  db.m_calls.ClearCalls();
  CDatabaseInteractionWorkhorse workhorse(db.m_connection);
  EXPECT_FALSE(workhorse.ExecuteWriteProcedure(statement));
  EXPECT_TRUE(db.m_calls.GetCalls().empty());

  // With the error cleared the same statement is sent. SQL_NEED_DATA passes the central check of
  // return codes, so ExecuteWriteProcedure must refuse it itself and record an error that names
  // the procedure.
  db.m_connection.SetLastError({});
  db.m_calls.QueueReturn("ExecDirect", odbc::kNeedData);
  EXPECT_FALSE(workhorse.ExecuteWriteProcedure(statement));
  EXPECT_EQ(db.m_connection.GetLastError(), "SQL_NEED_DATA is not a valid return for `aeolyx_WriteConcluded`;");
}

}  // namespace
}  // namespace aeolyx_engine_lib
