/*
 * Checks how the engine reads the database description and the dataset list from a live server.
 * Several tests change the description row first and then connect, because the description is read
 * during the connect and a later change would not be seen. A guard object makes the change and
 * restores the row when its scope ends, so that later tests meet the usual values. The list tests
 * compare fields and permissions with the records M-001 and M-002, and check the messages for
 * records that cannot be read or found.
 */
#include "engine/io/database/database_dataset_list.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/io/database/record_set.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

// Sets the description row for one test and puts it back after.
class CDatabaseDescriptionRow {
 public:
  // The assignments go straight into the SET clause, for example "interface_version = 7". The
  // connect comes first and short-circuits the update, so m_bSet is true only if both succeeded; a
  // test has to assert it before relying on the changed row.
  explicit CDatabaseDescriptionRow(const std::string& assignments) {
    m_bSet = m_server.Connect() &&
             ExecuteTestSql(m_server.m_connection, "UPDATE database_description SET " + assignments);
  }
  // Works over the connection opened before the change, since a new one would be refused while the
  // row holds a value out of range. It writes fixed values rather than remembered ones, so
  // assignments should touch only these four columns, and a change to the usual values has to be
  // made here too.
  ~CDatabaseDescriptionRow() {
    ExecuteTestSql(m_server.m_connection,
                   "UPDATE database_description SET interface_version = 8, data_column_query_method = 0, "
                   "force_reviewer_popup = 1, reviewer_name = 'Reviewer Ada'");
  }
  bool m_bSet = false;

 private:
  // Stays open for the guard's whole life; members are destroyed after the destructor's body, so
  // the restoring update still has its connection.
  CTestServer m_server;
};

TEST(MariaDBDescription, RefuseVersionsAndQueryMethodsOutOfRange) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  struct SCase {
    const char* m_szAssignments;
    bool m_bAccepted;
    const char* m_szStatus;
  };
  // Query methods are tried just outside both ends of the range (-1 and 3) and at its upper end
  // (2). NULL is a failed read rather than a value out of range, hence its different message. The
  // accepted case leaves its status empty because the text is looked at only after a refusal.
  const std::vector<SCase> cases{
      {"interface_version = 0", false,
       "The `interface_version` returned by the `aeolyx_ReadInterfaceDescription` stored procedure must be at least 1"},
      {"data_column_query_method = 3", false,
       "The `data_column_query_method` returned by the `aeolyx_ReadInterfaceDescription` stored procedure must be between "
       "0 and 2"},
      {"data_column_query_method = -1", false, "must be between 0 and 2"},
      {"interface_version = NULL", false, "Failed to get DB interface version: "},
      {"data_column_query_method = 2", true, ""},
  };
  for (const SCase& c : cases) {
    // One guard per pass: the row is restored at the end of each case, and the next guard could
    // not connect if the refused value were still there.
    CDatabaseDescriptionRow row(c.m_szAssignments);
    ASSERT_TRUE(row.m_bSet);
    CTestServer server;
    EXPECT_EQ(server.Connect(), c.m_bAccepted) << c.m_szAssignments;
    const std::string seen = server.m_pReceiver->AllText();
    if (!c.m_bAccepted) {
      EXPECT_NE(seen.find(c.m_szStatus), std::string::npos) << seen;
      EXPECT_NE(seen.find("but failed to get Aeolyte database description."), std::string::npos);
      EXPECT_TRUE(server.m_connection.IsConnected());  // the handles stay open
    }
  }
}

// From revision 5 on the reviewer fields are read; the interface versions
// 4 to 8 are accepted as they are.
TEST(MariaDBDescription, ReadTheReviewerFieldsFromRevisionFive) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  for (const std::uint64_t version : {4u, 5u, 6u, 7u, 8u}) {
    CDatabaseDescriptionRow row("interface_version = " + std::to_string(version));
    ASSERT_TRUE(row.m_bSet);
    CTestServer server;
    ASSERT_TRUE(server.Connect()) << version;
    const SDatabaseDescription& description = server.m_connection.GetDatabaseDescription();
    EXPECT_EQ(description.m_nInterfaceVersion, version);
    // The guard changes only the version, so the row holds the reviewer's name and popup flag at
    // version 4 as well. The empty name and the 0 thus show that the engine leaves the columns
    // alone, not that they are empty.
    EXPECT_EQ(description.m_strReviewerName, version > 4 ? "Reviewer Ada" : "");
    EXPECT_EQ(description.m_iForceReviewerPopup, version > 4 ? 1 : 0);
  }
}

// The records are those of the user the server let in ("ada"), whatever
// name the caller gives.
TEST(MariaDBDatasets, TheListHoldsTheReadableRecordsAndNamesTheOthers) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  SDBConnectionProperties ada = TestDatabaseProperties();
  ada.m_sUserName = "ada";
  ASSERT_TRUE(server.Connect(ada));
  const std::vector<SDatasetParameters> datasets = GetDatasetList("aeolyte", server.m_connection);
  ASSERT_EQ(datasets.size(), 2u) << server.m_pReceiver->AllText();
  const std::string seen = server.m_pReceiver->AllText();
  // The check stops at "Details: ", leaving the wording of the cause open. One bad record is
  // reported and skipped without ending the list, so 3 are retrieved and 2 returned.
  EXPECT_NE(seen.find("Failed to add record number 3 from the dataset recordset (id = `M-003` and name = `No time "
                      "step`); Details: "),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("Successfully retrieved list of 3 datasets in "), std::string::npos);
  EXPECT_NE(seen.find(", but only successfully read properties of 2 datasets."), std::string::npos);

  const SDatasetParameters& first = datasets[0];
  EXPECT_EQ(first.m_strDatasetID, "M-001");
  EXPECT_EQ(first.m_strDatasetName, "Mast one");
  EXPECT_EQ(first.m_strDescription, "Coastal mast");
  EXPECT_EQ(first.m_nTimeStep, 600'000'000);
  EXPECT_EQ(first.m_timeZone, std::optional<std::int32_t>(60));
  EXPECT_EQ(first.m_strElevationUnits, "ft");
  EXPECT_EQ(first.m_strInstrumentHeightUnits, "m");
  EXPECT_FLOAT_EQ(first.m_fElevation, 12.5f);
  EXPECT_FLOAT_EQ(first.m_fDisplacementHeight, 0.5f);
  EXPECT_DOUBLE_EQ(first.m_dLatitude, 54.25);
  EXPECT_DOUBLE_EQ(first.m_dLongitude, -7.5);
  EXPECT_EQ(first.m_strDocHistoryNotes, "Checked twice");
  EXPECT_TRUE(first.m_bComplete);
  // The fields count as in the C library's tm: year 123 is 1900 + 123 = 2023 and month 0 is
  // January, giving 1 January 2023.
  SDateTimeFields start;
  start.tm_year = 123;
  start.tm_mon = 0;
  start.tm_mday = 1;
  EXPECT_EQ(first.m_start, date_time_functions::CalendarFieldsToTicks(start).m_iTicks);
  // Compared by position, so the order of the permissions matters. An entry missing at the end
  // would be filled with false without a compile error, which is worth knowing when the count
  // grows.
  const std::array<bool, kDatasetPermissionCount> firstPermissions{true, true, true, true, true, true, true, false,
                                                                   true};
  EXPECT_EQ(first.m_abPermissions, firstPermissions);

  // NULL fields: no time zone, the fallbacks for texts and numbers.
  const SDatasetParameters& second = datasets[1];
  EXPECT_EQ(second.m_strDatasetID, "M-002");
  EXPECT_FALSE(second.m_timeZone.has_value());
  EXPECT_EQ(second.m_strDescription, "");
  EXPECT_EQ(second.m_strElevationUnits, "m");
  EXPECT_EQ(second.m_fElevation, 0.0f);
  // Larger than a signed 32-bit integer can hold (2,147,483,647), so this also catches a time step
  // narrowed on its way.
  EXPECT_EQ(second.m_nTimeStep, 3'600'000'000);
  const std::array<bool, kDatasetPermissionCount> secondPermissions{false, false, false, true, false, false, false,
                                                                    false, true};
  EXPECT_EQ(second.m_abPermissions, secondPermissions);
}

// Below revision 8 the fourth permission follows the numeric-data one.
TEST(MariaDBDatasets, BelowRevisionEightTheFourthPermissionFollowsTheNumericData) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CDatabaseDescriptionRow row("interface_version = 7");
  ASSERT_TRUE(row.m_bSet);
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  CDatabaseInteractionWorkhorse workhorse(server.m_connection);
  SDatasetParameters dataset;
  // M-002 suits this test because its fourth permission is true in the list at revision 8 above;
  // the false expected here can then only come from the lower revision.
  ASSERT_TRUE(workhorse.FindDatasetProperties("ada", "M-002", dataset));
  EXPECT_FALSE(dataset.HasPermission(EDatasetPermission::Fourth));
  // The same object is passed again while it still holds M-002, so the empty ID checked next shows
  // that a failed search clears what an earlier one left.
  EXPECT_FALSE(workhorse.FindDatasetProperties("ada", "M-999", dataset));
  EXPECT_TRUE(dataset.m_strDatasetID.empty());
  EXPECT_NE(server.m_pReceiver->AllText().find("but this dataset did not appear in the list."), std::string::npos);
}

}  // namespace
}  // namespace aeolyx_engine_lib
