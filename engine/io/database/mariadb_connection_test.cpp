/*
 * Connects to a live test server and checks what a connection reports about itself: the database
 * description after success, the driver's reason after a refusal, and the log text in both cases.
 * Most tests go through CTestServer, whose receiver gathers the messages that are then searched
 * for expected phrases and for the password. The verbose test also installs its own user
 * preferences, which the engine reads through a global setting rather than through the connection.
 */
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/io/database/record_set.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

TEST(MariaDBConnection, ConnectsByConnectionStringAndReadsTheDatabaseDescription) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect()) << server.m_pReceiver->AllText();
  const SDatabaseDescription& description = server.m_connection.GetDatabaseDescription();
  EXPECT_EQ(description.m_eDBMSType, EDatabaseServerType::MYSQL);
  // rfind with position 0 can match only at the start, so this is a prefix test: a version such as
  // 10.6 passes and 5.10. does not.
  EXPECT_EQ(description.m_strDBMSVersion.rfind("10.", 0), 0u) << description.m_strDBMSVersion;
  EXPECT_EQ(description.m_strDatabaseName, CTestRunDatabase::Name());
  EXPECT_EQ(description.m_nInterfaceVersion, 8u);
  EXPECT_EQ(description.m_iDataColumnQueryMethod, 0);
  EXPECT_EQ(description.m_iForceReviewerPopup, 1);
  EXPECT_EQ(description.m_strReviewerName, "Reviewer Ada");
  // Read on SQL Server only.
  EXPECT_FALSE(description.m_bWriteAllDatapointsAtOnce);
  EXPECT_EQ(server.m_connection.DescribeConnection(),
            "Connected to the `" + CTestRunDatabase::Name() + "` database on a MariaDB server");
}

// The password reaches the driver in braces and nowhere else: not in a
// status line, the log or an error, where only its masked form appears.
TEST(MariaDBConnection, ThePasswordAppearsOnlyMasked) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  // The second password holds a closing brace pair and a semicolon, characters that have a meaning
  // of their own in a connection string. It must be refused as a wrong password and still be
  // masked whole.
  for (const std::string& password : {kTestDatabasePassword, std::string("wrong}};password")}) {
    CTestServer server;
    server.m_connection.SetCallbackReceiver(server.m_pReceiver);
    const bool connected = server.Connect(TestDatabaseProperties(password));
    EXPECT_EQ(connected, password == kTestDatabasePassword) << server.m_pReceiver->AllText();
    // The last error is joined to the receiver's text because it is a separate way for the
    // password to get out.
    const std::string seen = server.m_pReceiver->AllText() + server.m_connection.GetLastError();
    EXPECT_EQ(seen.find(password), std::string::npos) << seen;
    EXPECT_EQ(seen.find("w;n}d"), std::string::npos);
    // Only a refused connect is expected to show the masked string here. The verbose test below
    // looks for it after a connect that succeeds.
    if (!connected) {
      EXPECT_NE(seen.find("PWD={" + std::string(kPasswordMask) + "}"), std::string::npos) << seen;
      EXPECT_NE(seen.find("28000"), std::string::npos) << seen;  // the server's refusal, with its state
    }
  }
}

// A refused connect tells the driver's reason, for a wrong password as for
// a server that does not answer, and never the password it was given.
TEST(MariaDBConnection, ARefusedConnectGivesTheDriversReasonWithoutThePassword) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  struct SCase {
    const char* m_szName;
    std::string m_strPassword;
    bool m_bStoppedServer;
    const char* m_szReason;
  };
  // The first case reaches the server and is turned away; the second uses the right password but
  // finds no server. The reason therefore comes once from the server's refusal and once from the
  // failed connect itself.
  const std::vector<SCase> cases{
      {"wrong password", "wrong}};password", false, "Access denied for user 'aeolyte'"},
      {"stopped server", kTestDatabasePassword, true, "Can't connect"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    SDBConnectionProperties properties = TestDatabaseProperties(c.m_strPassword);
    if (c.m_bStoppedServer) {
      // The socket of a server that is not running.
      const std::size_t at = properties.m_sDatasource.find("SOCKET=");
      ASSERT_NE(at, std::string::npos);
      // "SOCKET=" is 7 characters long, so the text lands directly before the value:
      // SOCKET=/tmp/a.sock would become SOCKET=/nonexistent/tmp/a.sock. The rest of the string
      // stays valid, which leaves the missing socket as the only cause of failure.
      properties.m_sDatasource.insert(at + 7, "/nonexistent");
    }
    CDatabaseConnection connection;
    ASSERT_FALSE(connection.ConnectToDatabase(properties));
    const std::string& reason = connection.GetConnectFailureReason();
    EXPECT_NE(reason.find(c.m_szReason), std::string::npos) << reason;
    EXPECT_NE(reason.find("(SQLSTATE "), std::string::npos) << reason;
    const std::string text = connection.DescribeConnectFailure("Could not connect.");
    // The whole sentence is compared, so the caller's text, the joining words and the reason must
    // appear exactly once and in this order. With an empty reason the caller's text comes back
    // unchanged, as the last check of this test shows.
    EXPECT_EQ(text, "Could not connect. The driver said: " + reason);
    EXPECT_EQ(text.find(c.m_strPassword), std::string::npos) << text;
  }
  CDatabaseConnection connection;
  ASSERT_TRUE(connection.ConnectToDatabase(TestDatabaseProperties()));
  EXPECT_EQ(connection.GetConnectFailureReason(), "") << "a connect that passed leaves no reason";
  EXPECT_EQ(connection.DescribeConnectFailure("Could not connect."), "Could not connect.");
}

// User preferences with fixed identity texts, there to satisfy the interface; the verbose flag is
// the one the test below depends on.
class CVerbosePreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0", 0}; }
  bool GetVerboseDBUpdates() const override { return true; }
};

// The verbose log writes the connection string and the parameter values of
// every call, still with the password masked.
TEST(MariaDBConnection, TheVerboseLogShowsParameterValuesButNoPassword) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CVerbosePreferences preferences;
  // Must come before the connect, since the connection string expected in the log belongs to the
  // connecting itself.
  SetUserPreferences(&preferences);
  {
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    CRecordSet rows(server.m_connection);
    ASSERT_TRUE(rows.GetStatement().Initialize("aeolyx_ReadFlagProperties"));
    // Parameters are numbered from 1, and this procedure takes just one, hence the single
    // placeholder in the logged call. The test passes no parameter name or type, so the
    // p_dataset_id and varchar expected below are found by the engine.
    ASSERT_TRUE(rows.GetStatement().SetParameterString(1, "M-001"));
    CDatabaseInteractionWorkhorse workhorse(server.m_connection);
    ASSERT_TRUE(workhorse.ExecuteReadProcedure(rows));
    const std::string seen = server.m_pReceiver->AllText();
    EXPECT_NE(seen.find("Connection string: `DRIVER="), std::string::npos) << seen;
    EXPECT_NE(seen.find("PWD={" + std::string(kPasswordMask) + "}"), std::string::npos);
    EXPECT_NE(seen.find("Executing Aeolyte write SP with SQL text: `CALL aeolyx_ReadFlagProperties( ? );` and the "
                        "following parameter values:\np_dataset_id = `M-001`, type = varchar"),
              std::string::npos)
        << seen;
    EXPECT_EQ(seen.find(kTestDatabasePassword), std::string::npos);
  }
  SetUserPreferences(nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
