#include "engine/io/database/mariadb_test_helpers.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

TEST(MariaDBConnection, ConnectsByConnectionStringAndReadsTheSpecifications) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect()) << server.m_pReceiver->AllText();
  const SDatabaseSpecifications& specifications = server.m_connection.GetSpecifications();
  EXPECT_EQ(specifications.m_eDBMSType, EDatabaseServerType::MYSQL);
  EXPECT_EQ(specifications.m_strDBMSVersion.rfind("10.", 0), 0u) << specifications.m_strDBMSVersion;
  EXPECT_EQ(specifications.m_strDatabaseName, "aeolyte_test");
  EXPECT_EQ(specifications.m_nInterfaceVersion, 8u);
  EXPECT_EQ(specifications.m_iDataColumnQueryMethod, 0);
  EXPECT_EQ(specifications.m_iForceReviewerPopup, 1);
  EXPECT_EQ(specifications.m_strReviewerName, "Reviewer Ada");
  // Read on SQL Server only.
  EXPECT_FALSE(specifications.m_bWriteAllDatapointsAtOnce);
  EXPECT_EQ(server.m_connection.DescribeConnection(), "Connected to the `aeolyte_test` database on a MySQL server");
}

// The password reaches the driver in braces and nowhere else: not in a
// status line, the log or an error, where only its masked form appears.
TEST(MariaDBConnection, ThePasswordAppearsOnlyMasked) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  for (const std::string& password : {kTestDatabasePassword, std::string("wrong}};password")}) {
    CTestServer server;
    server.m_connection.SetCallbackReceiver(server.m_pReceiver);
    const bool connected = server.Connect(TestDatabaseProperties(password));
    EXPECT_EQ(connected, password == kTestDatabasePassword) << server.m_pReceiver->AllText();
    const std::string seen = server.m_pReceiver->AllText() + server.m_connection.GetLastError();
    EXPECT_EQ(seen.find(password), std::string::npos) << seen;
    EXPECT_EQ(seen.find("w;n}d"), std::string::npos);
    if (!connected) {
      EXPECT_NE(seen.find("PWD={" + std::string(password.size(), '*') + "}"), std::string::npos) << seen;
      EXPECT_NE(seen.find("28000"), std::string::npos) << seen;  // the server's refusal, with its state
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
