/*
 * Runs the database connection check against a live server whose stored procedures have been
 * altered, and reads its verdict from the text collected by a callback receiver. An admin
 * connection first makes the alterations, then the check reports on them, and the admin connection
 * finally puts the procedures back. The alterations live in the server, not in the connection, so
 * they would outlast the test without that last step.
 */
#include "engine/io/database/database_connection_check.h"
#include "engine/io/database/mariadb_test_helpers.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

// One procedure dropped and one of an older revision added: the test names
// both, and every procedure it finds initialises.
TEST(MariaDBConnectionCheck, NamesAMissingAndAnUnneededProcedure) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "DROP PROCEDURE aeolyx_WriteConcluded"));
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection,
                             "CREATE PROCEDURE aeolyx_ReadListOfDataSetsR2(IN p_user_name VARCHAR(255)) "
                             "SELECT * FROM datasets"));

  // Only the receiver of this second server object is used. TestDatabaseConnection is handed
  // properties, not a connection, so it opens its own.
  CTestServer check;
  SDBConnectionProperties ada = TestDatabaseProperties();
  ada.m_sUserName = "ada";
  TestDatabaseConnection(ada, "ada", false, check.m_pReceiver);
  const std::string seen = check.m_pReceiver->AllText();
  EXPECT_NE(seen.find("Found 2 Aeolyte datasets in the database."), std::string::npos) << seen;
  EXPECT_NE(seen.find("Found 28 stored procedures where the name contained `aeolyx`."), std::string::npos) << seen;
  EXPECT_NE(seen.find("The `aeolyx_ReadListOfDataSetsR2` stored procedure is not necessary for Aeolyte DB "
                      "interface rev 8."),
            std::string::npos);
  EXPECT_NE(seen.find("Did not find the `aeolyx_WriteConcluded` stored procedure in the database."),
            std::string::npos);
  EXPECT_NE(seen.find("The `aeolyx_AddOrUpdateDatasetR4` stored procedure initialized correctly."),
            std::string::npos);
  // Not needed with query method 0 and without the web page.
  EXPECT_EQ(seen.find("Did not find the `aeolyx_ReadWebBasedDatasetInfo`"), std::string::npos);
  // Each search resumes one character past the last hit, so every message counts once. Of the 28
  // procedures found, the added R2 one is not needed, which leaves 28 - 1 = 27 to initialise.
  std::size_t initialised = 0;
  for (std::size_t at = seen.find("initialized correctly."); at != std::string::npos;
       at = seen.find("initialized correctly.", at + 1)) {
    ++initialised;
  }
  EXPECT_EQ(initialised, 27u) << seen;

  // EXPECT rather than ASSERT, so a failed drop does not keep the dropped procedure from being
  // created again.
  EXPECT_TRUE(ExecuteTestSql(admin.m_connection, "DROP PROCEDURE aeolyx_ReadListOfDataSetsR2"));
  EXPECT_TRUE(ExecuteTestSql(admin.m_connection,
                             "CREATE PROCEDURE aeolyx_WriteConcluded(OUT status BIGINT, IN p_dataset_id VARCHAR(255), "
                             "IN p_user_name VARCHAR(255), OUT message VARCHAR(1000)) BEGIN SET status = 1, "
                             "message = ''; CALL test_apply_hooks_before(); UPDATE datasets SET concluded = 1, "
                             "concluded_by = p_user_name WHERE dataset_id = p_dataset_id; "
                             "CALL test_apply_hooks_after(status, message); END"));
}

}  // namespace
}  // namespace aeolyx_engine_lib
