#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/database/db_connection_file.h"
#include "engine/io/database/mariadb_export_test_helpers.h"
#include "engine/io/database/saved_connection_for_link.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

namespace aeolyx_engine_lib {
namespace {

using testing::LoadBinary;
using testing::SaveBinary;

// An update writes what changed into the same database copy: values, a new
// column with its values, flags changed, renamed, removed and added with
// their segments, calibration events and the new revision; a second update
// without changes writes nothing twice.
TEST(MariaDBUpdate, AnUpdateMakesTheRoundTrip) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SExportedCopy exported("Updated mast");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  exported.ChangeEverything();
  ASSERT_EQ(exported.Update(), CDatabaseExporter::EXPORTED) << exported.Seen();
  EXPECT_EQ(exported.m_dataset.m_pDatabaseLink->m_sDatabaseKey, exported.m_strDatabaseID);
  EXPECT_FALSE(ColumnNamed(exported.m_dataset, "WS60")->GetDatabaseID().empty());
  EXPECT_FALSE(exported.m_dataset.m_pDataFrame->GetFlagManager().FindFlag("Checked")->m_sDatabaseID.empty());

  for (const int round : {1, 2}) {
    CDataset copy;
    ASSERT_TRUE(exported.ReadBack(copy)) << round << exported.Seen();
    EXPECT_EQ(copy.m_sDatasetID, "Updated mast");
    ExpectColumnsAsSent(*exported.m_dataset.m_pDataFrame, copy, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
    EXPECT_EQ(ColumnNamed(copy, "WS60")->GetValues()[5], 6.5f);
    EXPECT_EQ(FlagIDs(copy), (std::vector<std::string>{"Checked", "Invalid", "Shadow", "Synthesized"})) << round;
    EXPECT_EQ(copy.m_pDataFrame->GetFlagManager().FindFlag("Invalid")->m_sDescription, "Out of range");
    EXPECT_EQ(copy.m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading, "Shadow");
    const auto events = ColumnNamed(copy, "WS80")->GetCalibrationEvents();
    std::vector<std::string> serials;
    for (const auto& [time, event] : events.GetEvents()) serials.push_back(event.m_sSerialNumber);
    EXPECT_EQ(serials, (std::vector<std::string>{"A1", "A2", "A3"})) << round;
    ASSERT_EQ(copy.m_revisionStack.m_aRevisions.size(), 3u) << round;
    EXPECT_EQ(copy.m_revisionStack.m_aRevisions[2].m_sDescription, "Edited before the update");

    if (round == 1) {
      exported.m_server.m_pReceiver->ClearExceptions();
      ASSERT_EQ(exported.Update(), CDatabaseExporter::EXPORTED) << exported.Seen();
      EXPECT_NE(exported.Seen().find("Successfully verified column roster match in "), std::string::npos);
    }
  }
}

// An update sends the values of the columns changed since the last
// exchange and leaves out the others, and says so before the values go: a
// description change sends none; a value changed in one column sends that
// column whole. A column left out keeps what the record holds (a value
// raised there by SQL stays), and the record reads back with the dataset's
// description and the values sent. After an import the columns read are
// left out alike; a period grown sends every column.
TEST(MariaDBUpdate, AnUpdateSendsOnlyTheColumnsChangedSinceTheLastExchange) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SExportedCopy exported("Described again");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  const std::string id = exported.m_strDatabaseID;
  const std::optional<std::int64_t> columns = QueryTestInteger(
      exported.m_admin.m_connection, "SELECT COUNT(*) FROM data_columns WHERE dataset_id = '" + id + "'");
  ASSERT_TRUE(columns.has_value() && *columns > 2);
  const std::string said = "Sending the values of the columns changed since the last exchange: ";
  // Nothing sent, every column of the record left out.
  const auto sentNothing = [&](const std::string& seen) {
    return seen.find(said + "0 values of 0 columns; " + std::to_string(*columns) +
                     " columns are as the database holds them and left out.") != std::string::npos;
  };
  exported.m_dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sSiteDescription = "Second mast, north";
  ASSERT_EQ(exported.Update(), CDatabaseExporter::EXPORTED) << exported.Seen();
  std::string seen = exported.Seen();
  EXPECT_TRUE(sentNothing(seen)) << seen;
  EXPECT_LT(seen.find(said), seen.rfind("Successfully exported time series data")) << "said before the values go";

  // A value raised by SQL in the second column, one changed in the first.
  CDataFrame& frame = *exported.m_dataset.m_pDataFrame;
  const std::string first = frame.GetColumnSlots()[0]->GetDatabaseID();
  const std::string second = frame.GetColumnSlots()[1]->GetDatabaseID();
  const std::string secondValue = "SELECT ROUND(value * 100) FROM data_points WHERE dataset_id = '" + id +
                                  "' AND column_id = '" + second + "' ORDER BY time_stamp LIMIT 1";
  const std::optional<std::int64_t> before = QueryTestInteger(exported.m_admin.m_connection, secondValue);
  ASSERT_TRUE(before.has_value());
  const auto raise = [&](const char* by) {
    return ExecuteTestSql(exported.m_admin.m_connection, std::string("UPDATE data_points SET value = value ") + by +
                                                             " WHERE dataset_id = '" + id + "' AND column_id = '" +
                                                             second + "' ORDER BY time_stamp LIMIT 1");
  };
  ASSERT_TRUE(raise("+ 1"));
  frame.GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[1] = 17.25f;
  CompleteCalculatedColumns(frame);
  CRevision revision;
  revision.m_sDescription = "One value changed";
  exported.m_dataset.m_revisionStack.Push(revision);
  ASSERT_EQ(exported.Update(), CDatabaseExporter::EXPORTED) << exported.Seen();
  seen = exported.Seen();
  // The speed goes, with the columns calculated from it; the others not.
  EXPECT_NE(seen.find(" columns are as the database holds them and left out."), std::string::npos) << seen;
  EXPECT_EQ(QueryTestInteger(exported.m_admin.m_connection, secondValue), *before + 100) << "left out";
  EXPECT_EQ(QueryTestInteger(exported.m_admin.m_connection,
                             "SELECT ROUND(value * 100) FROM data_points WHERE dataset_id = '" + id +
                                 "' AND column_id = '" + first + "' ORDER BY time_stamp LIMIT 1, 1"),
            1725);
  ASSERT_TRUE(raise("- 1"));
  CDataset copy;
  ASSERT_TRUE(exported.ReadBack(copy));
  EXPECT_EQ(copy.m_pDataFrame->GetMetadata().m_sSiteDescription, "Second mast, north");
  ExpectColumnsAsSent(frame, copy, "after the updates");

  // Imported: the columns read are left out as well.
  copy.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sSiteDescription = "Third description";
  {
    CTestServer importer;
    ASSERT_TRUE(importer.Connect()) << importer.m_pReceiver->AllText();
    ASSERT_EQ(CDatabaseExporter(importer.m_connection, "aeolyte").ExportDataset(copy), CDatabaseExporter::EXPORTED)
        << importer.m_pReceiver->AllText();
    EXPECT_NE(importer.m_pReceiver->AllText().find("; " + std::to_string(*columns) + " columns are as the database holds"),
              std::string::npos)
        << importer.m_pReceiver->AllText();
  }
}

// What an exchange costs the server in reads of the record's values, and
// the point count it leaves in the link, against the server's own COUNT(*):
// an addition reads none (it counts what it wrote), an update reads each
// column once, to tell the record before it writes, and not again after
// the commit; an import by column reads each column once and counts what it
// read; a read of all columns at once cannot tell a row without a value
// from no row, and counts the columns afterwards.
TEST(MariaDBUpdate, AnExchangeReadsTheRecordsValuesOnceAndCountsWhatItMoved) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer admin;
  ASSERT_TRUE(admin.Connect()) << admin.m_pReceiver->AllText();
  const auto reads = [&]() { return QueryTestInteger(admin.m_connection, "SELECT value_reads FROM test_read_gate"); };
  const auto count = [&](const std::string& sql) { return QueryTestInteger(admin.m_connection, sql); };
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE test_read_gate SET value_reads = 0"));
  SExportedCopy exported("Counted mast");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  const std::string id = exported.m_strDatabaseID;
  const std::string points = "SELECT COUNT(*) FROM data_points WHERE dataset_id = '" + id + "'";
  const std::optional<std::int64_t> columns =
      count("SELECT COUNT(*) FROM data_columns WHERE dataset_id = '" + id + "'");
  ASSERT_TRUE(columns.has_value() && *columns > 1);
  // The copy's import read T-IMP's columns once each; its addition none.
  const std::optional<std::int64_t> imported = count("SELECT COUNT(*) FROM data_columns WHERE dataset_id = 'T-IMP'");
  EXPECT_EQ(reads(), imported);
  EXPECT_EQ(exported.m_dataset.m_pDatabaseLink->m_recordFacts.m_nPoints, count(points));

  exported.m_dataset.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[1] = 7.25f;
  CRevision revision;
  revision.m_sDescription = "Counted again";
  exported.m_dataset.m_revisionStack.Push(revision);
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE test_read_gate SET value_reads = 0"));
  ASSERT_EQ(exported.Update(), CDatabaseExporter::EXPORTED) << exported.Seen();
  EXPECT_EQ(reads(), columns);
  EXPECT_EQ(exported.m_dataset.m_pDatabaseLink->m_recordFacts.m_nPoints, count(points));

  for (const int method : {0, 2, 1}) {
    SCOPED_TRACE("query method " + std::to_string(method));
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE database_description SET data_column_query_method = " +
                                                       std::to_string(method)));
    CTestServer reader;
    ASSERT_TRUE(reader.Connect()) << reader.m_pReceiver->AllText();
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE test_read_gate SET value_reads = 0"));
    CDataset copy;
    const bool read = ImportInto(reader.m_connection, id, copy);
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE database_description SET data_column_query_method = 0"));
    ASSERT_TRUE(read) << reader.m_pReceiver->AllText();
    EXPECT_EQ(reads(), method == 1 ? *columns + 1 : *columns);
    EXPECT_EQ(copy.m_pDatabaseLink->m_recordFacts.m_nPoints, count(points));
  }
}

// A revision written after the exchange and a workbook save (which marks
// it saved) still reaches the database: what the last exchange wrote
// counts, not what the last save marked.
TEST(MariaDBUpdate, ARevisionSavedInTheWorkbookIsStillWritten) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SExportedCopy exported("Saved before update");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  CRevision revision;
  revision.m_sDescription = "Saved in the workbook";
  exported.m_dataset.m_revisionStack.Push(revision);
  exported.m_dataset.m_revisionStack.MarkAsSaved();
  ASSERT_NE(exported.Update(), CDatabaseExporter::FAILED) << exported.Seen();
  CDataset copy;
  ASSERT_TRUE(exported.ReadBack(copy));
  ASSERT_EQ(copy.m_revisionStack.m_aRevisions.size(), 3u);
  EXPECT_EQ(copy.m_revisionStack.m_aRevisions[2].m_sDescription, "Saved in the workbook");
}

// A failure at any write of an update, or a lost connection, rolls it all
// back: the database copy reads back as it was, and the dataset keeps its
// link without IDs for what was not written.
TEST(MariaDBUpdate, AFailedUpdateLeavesTheDatabaseAsItWas) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  // The write calls of the changed dataset's update, counted from 1: the
  // dataset, the new speed and its power density, eight column records
  // (five stored, three automatic), 60 values and the follow-up, the flags
  // and their segments, the calibration events, one history event, the
  // note, the reviewers, the conclusion.
  struct SCase {
    const char* m_szHook;
    int m_iCall;
    const char* m_szStep;
  };
  const std::vector<SCase> cases{
      {"fail_after_calls", 1, "dataset properties"}, {"fail_after_calls", 2, "column roster"},
      {"fail_after_calls", 4, "column properties"},  {"fail_after_calls", 20, "time series"},
      {"fail_after_calls", 49, "flags"},             {"fail_after_calls", 51, "flags"},
      {"fail_after_calls", 58, "calibration events"}, {"fail_after_calls", 77, "history"},
      {"fail_after_calls", 78, "user notes"},         {"fail_after_calls", 79, "reviewer information"},
      {"fail_after_calls", 83, "conclusion"},
      {"drop_connection_after_calls", 30, "time series"}};
  for (const SCase& c : cases) {
    const std::string name = std::string("Failed update ") + c.m_szHook + " " + std::to_string(c.m_iCall);
    SExportedCopy exported(name);
    ASSERT_TRUE(exported.m_bExported) << exported.Seen();
    exported.ChangeEverything();
    ASSERT_TRUE(ExecuteTestSql(exported.m_admin.m_connection,
                               std::string("UPDATE test_hooks SET ") + c.m_szHook + " = " + std::to_string(c.m_iCall)));
    const std::int32_t result = exported.Update();
    ASSERT_TRUE(ExecuteTestSql(exported.m_admin.m_connection, std::string("UPDATE test_hooks SET ") + c.m_szHook +
                                                                  " = NULL"));
    EXPECT_EQ(result, CDatabaseExporter::FAILED) << name;
    EXPECT_NE(exported.Seen().find(std::string("(step: ") + c.m_szStep + ")"), std::string::npos)
        << name << exported.Seen();
    EXPECT_TRUE(ColumnNamed(exported.m_dataset, "WS60")->GetDatabaseID().empty()) << name;
    CDataset copy;
    ASSERT_TRUE(exported.ReadBack(copy)) << name;
    EXPECT_EQ(ColumnNamed(copy, "WS60"), nullptr) << name;
    EXPECT_NE(ColumnNamed(copy, "WS80")->GetValues()[0], 12.5f) << name;
    EXPECT_EQ(FlagIDs(copy), (std::vector<std::string>{"Icing", "Invalid", "Shaded", "Synthesized"})) << name;
    EXPECT_EQ(copy.m_revisionStack.m_aRevisions.size(), 2u) << name;
  }
}

// The link as made through a connection of another name to another
// database of the server.
void ToAnotherDatabase(SDatasetDatabaseLink& link) {
  std::string& text = link.m_connectionProperties.m_sDatasource;
  const std::size_t database = text.find("DATABASE=");
  ASSERT_NE(database, std::string::npos) << text;
  text.insert(database + 9, "elsewhere_");
  link.m_connectionProperties.m_sName = "Elsewhere";
  // What the driver reported there.
  link.m_reachedDatabase.m_sDatabase = "elsewhere_" + link.m_reachedDatabase.m_sDatabase;
}

// Updates refused before anything is written: a dataset the database no
// longer lists (asked once, then a wait), one from another database whether
// or not that database lists its ID, one that may not gain columns.
TEST(MariaDBUpdate, RefusedUpdatesWriteNothing) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  struct SCase {
    const char* m_szName;
    void (*m_fnChange)(SDatasetDatabaseLink&);
    const char* m_szSeen;  // a status line, or the key reported
    bool m_bTemporary;
    std::chrono::milliseconds m_waited;
  };
  const std::vector<SCase> cases{
      {"Unlisted copy", [](SDatasetDatabaseLink& link) { link.m_sDatabaseKey = "X-NONE"; },
       "ERROR_DB_COULD_NOT_UPDATE_DATASET_IN_DATABASE", true, std::chrono::seconds(5)},
      // What names the database, not the connection's name, tells
      // databases apart.
      {"Other database", [](SDatasetDatabaseLink& link) { ToAnotherDatabase(link); },
       "because the dataset is linked to a record of another database.", false, std::chrono::milliseconds(0)},
      // Another database lists no record of the link's ID: the refusal
      // still names the other database, at once and not as temporary.
      {"Other database, unlisted there",
       [](SDatasetDatabaseLink& link) {
         ToAnotherDatabase(link);
         link.m_sDatabaseKey = "X-NONE";
       },
       "ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE", false, std::chrono::milliseconds(0)},
      {"No new columns", [](SDatasetDatabaseLink& link) { link.m_abDatabasePermissions[4] = false; },
       "Database permissions prevented addition of columns to database.", false, std::chrono::milliseconds(0)},
  };
  for (const SCase& c : cases) {
    SExportedCopy exported(c.m_szName);
    ASSERT_TRUE(exported.m_bExported) << exported.Seen();
    exported.ChangeEverything();
    SDatasetDatabaseLink link = *exported.m_dataset.m_pDatabaseLink;
    c.m_fnChange(link);
    CDatasetChanger(exported.m_dataset).SetDatabaseLink(link);
    EXPECT_EQ(exported.Update(), CDatabaseExporter::FAILED) << c.m_szName;
    EXPECT_TRUE(exported.Seen().find(c.m_szSeen) != std::string::npos ||
                exported.m_server.m_pReceiver->HasReportedKey(c.m_szSeen))
        << c.m_szName << exported.Seen();
    EXPECT_EQ(exported.m_bTemporary, c.m_bTemporary) << c.m_szName;
    EXPECT_EQ(exported.m_waited, c.m_waited) << c.m_szName;
    CDataset copy;
    ASSERT_TRUE(exported.ReadBack(copy)) << c.m_szName;
    EXPECT_EQ(ColumnNamed(copy, "WS60"), nullptr) << c.m_szName;
    EXPECT_NE(ColumnNamed(copy, "WS80")->GetValues()[0], 12.5f) << c.m_szName;
  }
}

// Two databases of the same server, each with its own record of the same
// ID. A string that names the second database after the first (the driver
// reads the last, this program would the first) is refused before it is
// sent; and through a connection to the second, a dataset linked to the
// first's record is not written into the second's: that record keeps its
// own name, description and values.
TEST(MariaDBUpdate, ARecordOfAnotherDatabaseWithTheSameIDIsNeverWritten) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::string server = TestDatabaseStateLine("connection_string");
  struct SDatabase {
    std::string m_sName = CTestRunDatabase::NewName();
    std::string m_sString;
    CDataset m_dataset;
    std::string m_sID;
  };
  SDatabase first;
  SDatabase second;
  for (SDatabase* pDatabase : {&first, &second}) {
    pDatabase->m_sString = CTestRunDatabase::MakeDatabase(server, pDatabase->m_sName);
    CTestServer through;
    ASSERT_TRUE(through.Connect(CTestRunDatabase::Properties(pDatabase->m_sString))) << through.m_pReceiver->AllText();
    ASSERT_TRUE(PrepareCopy(through.m_connection, "Mast of " + pDatabase->m_sName, pDatabase->m_dataset))
        << through.m_pReceiver->AllText();
    ASSERT_NE(CDatabaseExporter(through.m_connection, "aeolyte").ExportDataset(pDatabase->m_dataset),
              CDatabaseExporter::FAILED)
        << through.m_pReceiver->AllText();
    pDatabase->m_sID = pDatabase->m_dataset.m_pDatabaseLink->m_sDatabaseKey;
  }
  // Both databases numbered their first record alike.
  ASSERT_EQ(first.m_sID, second.m_sID);
  first.m_dataset.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
  CRevision revision;
  revision.m_sDescription = "Edited in the first database's copy";
  first.m_dataset.m_revisionStack.Push(revision);

  const std::string twice = first.m_sString + (first.m_sString.back() == ';' ? "" : ";") + "DATABASE=" + second.m_sName;
  CTestServer repeated;
  EXPECT_FALSE(repeated.Connect(CTestRunDatabase::Properties(twice)));
  EXPECT_NE(repeated.m_connection.DescribeConnectFailure("").find("given twice"), std::string::npos);

  CTestServer other;
  ASSERT_TRUE(other.Connect(CTestRunDatabase::Properties(second.m_sString))) << other.m_pReceiver->AllText();
  EXPECT_EQ(CDatabaseExporter(other.m_connection, "aeolyte").ExportDataset(first.m_dataset), CDatabaseExporter::FAILED);
  EXPECT_TRUE(other.m_pReceiver->HasReportedKey("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE"))
      << other.m_pReceiver->AllText();
  CDataset kept;
  ASSERT_TRUE(ImportInto(other.m_connection, second.m_sID, kept)) << other.m_pReceiver->AllText();
  EXPECT_EQ(kept.m_sDatasetID, "Mast of " + second.m_sName);
  EXPECT_EQ(kept.m_revisionStack.m_aRevisions.size(), second.m_dataset.m_revisionStack.m_aRevisions.size());
  EXPECT_EQ(kept.m_pDataFrame->GetColumnSlots()[0]->GetValues()[0],
            second.m_dataset.m_pDataFrame->GetColumnSlots()[0]->GetValues()[0]);
  other.m_connection.Disconnect();
  for (const SDatabase* pDatabase : {&first, &second}) CTestRunDatabase::DropDatabase(server, pDatabase->m_sName);
}

// Two databases whose first records share an ID: the second's exported
// directly, the first's through a data source that the test can edit.
struct SMovedDataSource {
  std::string m_sServer = TestDatabaseStateLine("connection_string");
  std::string m_sFirstName = CTestRunDatabase::NewName();
  std::string m_sSecondName = CTestRunDatabase::NewName();
  std::string m_sFirstString = CTestRunDatabase::MakeDatabase(m_sServer, m_sFirstName);
  std::string m_sSecondString = CTestRunDatabase::MakeDatabase(m_sServer, m_sSecondName);
  SDBConnectionProperties m_dataSource;
  std::optional<CTestDataSource> m_source;
  CDataset m_first;
  CDataset m_second;

  ~SMovedDataSource() {
    for (const std::string& name : {m_sFirstName, m_sSecondName}) CTestRunDatabase::DropDatabase(m_sServer, name);
  }

  void Export(const std::string& sourceName) {
    {
      CTestServer through;
      ASSERT_TRUE(through.Connect(CTestRunDatabase::Properties(m_sSecondString))) << through.m_pReceiver->AllText();
      ASSERT_TRUE(PrepareCopy(through.m_connection, "Mast of the second", m_second)) << through.m_pReceiver->AllText();
      ASSERT_NE(CDatabaseExporter(through.m_connection, "aeolyte").ExportDataset(m_second), CDatabaseExporter::FAILED)
          << through.m_pReceiver->AllText();
    }
    m_dataSource = TestDataSourceProperties(sourceName, m_sFirstString);
    m_source.emplace(m_dataSource.m_sDatasource, m_sFirstString);
    CTestServer through;
    ASSERT_TRUE(through.Connect(m_dataSource)) << through.m_pReceiver->AllText();
    EXPECT_EQ(through.m_connection.GetReachedDatabase().m_sDatabase, m_sFirstName);
    ASSERT_TRUE(PrepareCopy(through.m_connection, "Mast of the first", m_first)) << through.m_pReceiver->AllText();
    ASSERT_NE(CDatabaseExporter(through.m_connection, "aeolyte").ExportDataset(m_first), CDatabaseExporter::FAILED)
        << through.m_pReceiver->AllText();
    ASSERT_EQ(m_first.m_pDatabaseLink->m_sDatabaseKey, m_second.m_pDatabaseLink->m_sDatabaseKey);
  }

  // The second database's record keeps its own name, revisions and values.
  void ExpectSecondKept(CTestServer& moved) const {
    CDataset kept;
    ASSERT_TRUE(ImportInto(moved.m_connection, m_second.m_pDatabaseLink->m_sDatabaseKey, kept))
        << moved.m_pReceiver->AllText();
    EXPECT_EQ(kept.m_sDatasetID, "Mast of the second");
    EXPECT_EQ(kept.m_revisionStack.m_aRevisions.size(), m_second.m_revisionStack.m_aRevisions.size());
    EXPECT_EQ(kept.m_pDataFrame->GetColumnSlots()[0]->GetValues()[0],
              m_second.m_pDataFrame->GetColumnSlots()[0]->GetValues()[0]);
  }

  // Back where the link was made, the update goes through.
  // `older`: the link recorded nothing of its record, and the user says yes.
  void ExpectUpdateBack(CDataset& dataset, bool older = false) const {
    ASSERT_TRUE(m_source->SetEntry("DATABASE", m_sFirstName));
    CTestServer back;
    ASSERT_TRUE(back.Connect(m_dataSource)) << back.m_pReceiver->AllText();
    CScriptedRecordConfirmation yes(true);
    CDatabaseExporter exporter(back.m_connection, "aeolyte");
    if (older) exporter.SetRecordConfirmation(&yes);
    EXPECT_NE(exporter.ExportDataset(dataset), CDatabaseExporter::FAILED) << back.m_pReceiver->AllText();
    EXPECT_EQ(yes.m_questions.size(), older ? 1u : 0u);
  }
};

// A data source (DSN) whose entry is edited to another database keeps its
// name, so the strings cannot tell; the link keeps what the driver reported
// it reached, through the workbook file too, and an update through the
// data source that now reaches another database's record of the same ID is
// refused: that record keeps its name, revisions and values.
TEST(MariaDBUpdate, ADataSourceEditedToAnotherDatabaseIsRefusedByWhatTheDriverReached) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SMovedDataSource databases;
  ASSERT_NO_FATAL_FAILURE(databases.Export("aeolyte_moved_source"));
  const std::string& firstName = databases.m_sFirstName;
  const std::string& secondName = databases.m_sSecondName;
  const SDBConnectionProperties& dataSource = databases.m_dataSource;
  const CTestDataSource& source = *databases.m_source;
  CDataset& first = databases.m_first;
  EXPECT_EQ(first.m_pDatabaseLink->m_reachedDatabase.m_sDatabase, firstName);
  EXPECT_FALSE(first.m_pDatabaseLink->m_reachedDatabase.m_sServer.empty());
  EXPECT_EQ(first.m_pDatabaseLink->m_reachedDatabase.m_sUser, "aeolyte");
  CDataset reopened;
  LoadBinary(reopened, SaveBinary(first));
  ASSERT_NE(reopened.m_pDatabaseLink, nullptr);
  EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase, first.m_pDatabaseLink->m_reachedDatabase);
  reopened.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
  CRevision revision;
  revision.m_sDescription = "Edited after the data source moved";
  reopened.m_revisionStack.Push(revision);

  {
    ASSERT_TRUE(source.SetEntry("DATABASE", secondName));
    CTestServer moved;
    ASSERT_TRUE(moved.Connect(dataSource)) << moved.m_pReceiver->AllText();
    ASSERT_EQ(moved.m_connection.GetReachedDatabase().m_sDatabase, secondName);
    ASSERT_TRUE(IsSameDatabase(reopened.m_pDatabaseLink->m_connectionProperties,
                               moved.m_connection.GetConnectionProperties()))
        << "the strings alone cannot tell";
    EXPECT_EQ(CDatabaseExporter(moved.m_connection, "aeolyte").ExportDataset(reopened), CDatabaseExporter::FAILED);
    EXPECT_TRUE(moved.m_pReceiver->HasReportedKey("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE"))
        << moved.m_pReceiver->AllText();
    databases.ExpectSecondKept(moved);
  }
  databases.ExpectUpdateBack(reopened);
}

// A link of the older form holds no names of what the driver reached (an
// older release made it, or saved the workbook once): through a data
// source edited to another database whose record has the link's ID, no
// update writes, and the reason names that record; back where it was
// made, the update goes through and the link records the names.
TEST(MariaDBUpdate, ALinkWithoutTheDriversNamesWritesOnlyIntoTheDatasetsOwnRecord) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SMovedDataSource databases;
  ASSERT_NO_FATAL_FAILURE(databases.Export("aeolyte_older_source"));
  const std::string& firstName = databases.m_sFirstName;
  const std::string& secondName = databases.m_sSecondName;
  const SDBConnectionProperties& dataSource = databases.m_dataSource;
  const CTestDataSource& source = *databases.m_source;
  CDataset& first = databases.m_first;
  SDatasetDatabaseLink older = *first.m_pDatabaseLink;
  older.m_reachedDatabase = {};
  older.m_recordFacts = {};
  CDataset reopened;
  {
    CDatasetChanger changer(first);
    changer.SetDatabaseLink(older);
  }
  LoadBinary(reopened, SaveBinary(first));
  ASSERT_FALSE(reopened.m_pDatabaseLink->m_reachedDatabase.IsKnown());
  reopened.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
  CRevision revision;
  revision.m_sDescription = "Edited after the older data source moved";
  reopened.m_revisionStack.Push(revision);
  {
    ASSERT_TRUE(source.SetEntry("DATABASE", secondName));
    CTestServer moved;
    ASSERT_TRUE(moved.Connect(dataSource)) << moved.m_pReceiver->AllText();
    ASSERT_EQ(moved.m_connection.GetReachedDatabase().m_sDatabase, secondName);
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_EQ(CDatabaseExporter(moved.m_connection, "aeolyte").ExportDataset(reopened), CDatabaseExporter::FAILED);
    }
    EXPECT_TRUE(moved.m_pReceiver->HasReportedKey("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE"))
        << moved.m_pReceiver->AllText();
    EXPECT_NE(moved.m_pReceiver->AllText().find("is the dataset `Mast of the second`"), std::string::npos)
        << moved.m_pReceiver->AllText();
    EXPECT_FALSE(reopened.m_pDatabaseLink->m_reachedDatabase.IsKnown());
    databases.ExpectSecondKept(moved);
  }
  databases.ExpectUpdateBack(reopened, true);
  EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase.m_sDatabase, firstName);
}

// A link whose saved string has since gained an attribute compares as
// another database's by the strings; the driver's report of the link's
// names brings it back to its record, which it updates and then holds
// this string; another dataset's record of the same ID stays refused.
TEST(MariaDBUpdate, ALinkWhoseStringGainedAnAttributeFindsItsRecordByTheDriversNames) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SMovedDataSource databases;
  ASSERT_NO_FATAL_FAILURE(databases.Export("aeolyte_gained_source"));
  CDataset& first = databases.m_first;
  SDBConnectionProperties gained = CTestRunDatabase::Properties(databases.m_sFirstString + ";OPTION=3;");
  gained.m_sName = databases.m_dataSource.m_sName;
  CTestServer through;
  ASSERT_TRUE(through.Connect(gained)) << through.m_pReceiver->AllText();
  ASSERT_FALSE(IsSameDatabase(first.m_pDatabaseLink->m_connectionProperties, gained));
  EXPECT_EQ(MatchLinkDatabase(*first.m_pDatabaseLink, gained, through.m_connection.GetReachedDatabase()),
            ELinkDatabaseMatch::BY_REACHED_NAMES);
  const SDBConnectionProperties linkedThrough = first.m_pDatabaseLink->m_connectionProperties;
  CRevision revision;
  revision.m_sDescription = "Edited after the string gained an attribute";
  first.m_revisionStack.Push(revision);
  EXPECT_NE(CDatabaseExporter(through.m_connection, "aeolyte").ExportDataset(first), CDatabaseExporter::FAILED)
      << through.m_pReceiver->AllText();
  // The update wrote into the record and left the link bound as it was.
  EXPECT_EQ(QueryTestInteger(through.m_connection, "SELECT COUNT(*) FROM document_history WHERE dataset_id = '" +
                                                       first.m_pDatabaseLink->m_sDatabaseKey + "'"),
            3);
  EXPECT_EQ(first.m_pDatabaseLink->m_connectionProperties, linkedThrough);
}

// Flags of a dataset that covers part of the database's period: a removed
// flag cannot be taken out (its segments outside would stay without it);
// segments alone cannot be rewritten on revision 8. Both roll back.
TEST(MariaDBUpdate, APartOfThePeriodCannotRewriteTheFlags) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  struct SCase {
    const char* m_szName;
    bool m_bRemoveAFlag;
    const char* m_szSeen;
  };
  const std::vector<SCase> cases{{"Part with a removed flag", true, "Failed due to incomplete POR"},
                                 {"Part with its flags", false, "Unsupported database interface revision."}};
  for (const SCase& c : cases) {
    SExportedCopy exported(c.m_szName);
    ASSERT_TRUE(exported.m_bExported) << exported.Seen();
    CDataset part;
    SDatasetParameters record;
    record.m_strDatasetID = exported.m_strDatabaseID;
    const SDateTime start = exported.m_dataset.m_pDataFrame->GetReferenceDate();
    record.m_requestedRange = CDateRange(start, SDateTime::FromTicks(start.GetTicks() + 30 * kTicksPerMinute,
                                                                     start.m_oiUTCOffsetMinutes));
    CDateRange range;
    ASSERT_EQ(CDatabaseImporter(exported.m_server.m_connection).ImportDataset(record, "aeolyte", part, range),
              CDatabaseImporter::IMPORTED)
        << exported.Seen();
    ASSERT_EQ(part.m_pDataFrame->GetNumberOfTimeSteps(), 3u);
    if (c.m_bRemoveAFlag) part.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).RemoveFlag("Icing");
    exported.m_server.m_pReceiver->ClearExceptions();
    EXPECT_EQ(CDatabaseExporter(exported.m_server.m_connection, "aeolyte").ExportDataset(part),
              CDatabaseExporter::FAILED)
        << c.m_szName;
    EXPECT_NE(exported.Seen().find(c.m_szSeen), std::string::npos) << c.m_szName << exported.Seen();
    EXPECT_EQ(exported.m_server.m_pReceiver->HasReportedKey("ERROR_DB_CANNOT_UPDATE_DATABASE_INCOMPLETE_POR"),
              c.m_bRemoveAFlag)
        << c.m_szName;
    CDataset copy;
    ASSERT_TRUE(exported.ReadBack(copy)) << c.m_szName;
    EXPECT_EQ(FlagIDs(copy), (std::vector<std::string>{"Icing", "Invalid", "Shaded", "Synthesized"})) << c.m_szName;
    EXPECT_EQ(copy.m_pDataFrame->GetNumberOfTimeSteps(), 6u) << c.m_szName;
  }
}

// A database whose flags cannot be read stops the update: going on with
// no flags would add every flag of the dataset a second time.
TEST(MariaDBUpdate, AnUnreadableFlagListStopsTheUpdate) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SExportedCopy exported("Unreadable flags");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  exported.ChangeEverything();
  ASSERT_TRUE(ExecuteTestSql(exported.m_admin.m_connection, "ALTER TABLE flags RENAME COLUMN flag_colour TO hidden"));
  const std::int32_t result = exported.Update();
  ASSERT_TRUE(ExecuteTestSql(exported.m_admin.m_connection, "ALTER TABLE flags RENAME COLUMN hidden TO flag_colour"));
  EXPECT_EQ(result, CDatabaseExporter::FAILED);
  EXPECT_NE(exported.Seen().find("(step: flags)"), std::string::npos) << exported.Seen();
  CDataset copy;
  ASSERT_TRUE(exported.ReadBack(copy));
  EXPECT_EQ(FlagIDs(copy), (std::vector<std::string>{"Icing", "Invalid", "Shaded", "Synthesized"}));
  EXPECT_EQ(ColumnNamed(copy, "WS60"), nullptr);
}

// A revision that reached the database and was undone since: an interface
// below revision 8 cannot take it back, so the update is refused before
// anything is written; revision 8 takes it.
TEST(MariaDBUpdate, AnUndoneRevisionNeedsInterfaceRevisionEight) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  for (const int revision : {7, 8}) {
    const std::string name = "Undone on " + std::to_string(revision);
    SExportedCopy exported(name);
    ASSERT_TRUE(exported.m_bExported) << exported.Seen();
    exported.m_dataset.m_revisionStack.m_aRevisions.pop_back();
    ASSERT_TRUE(ExecuteTestSql(exported.m_admin.m_connection,
                               "UPDATE database_description SET interface_version = " + std::to_string(revision)));
    CTestServer older;
    ASSERT_TRUE(older.Connect());
    CDatabaseExporter exporter(older.m_connection, "aeolyte");
    const std::int32_t result = exporter.ExportDataset(exported.m_dataset);
    ASSERT_TRUE(ExecuteTestSql(exported.m_admin.m_connection, "UPDATE database_description SET interface_version = 8"));
    EXPECT_EQ(result == CDatabaseExporter::FAILED, revision == 7) << older.m_pReceiver->AllText();
    EXPECT_EQ(older.m_pReceiver->HasReportedKey("ERROR_DB_UNSUPPORTED_MODIFICATION"), revision == 7) << revision;
  }
}

// The update connects through the user's saved connection of the link's
// name, or else another to the same database, which brings the password
// the link does not keep; the password is shown nowhere. Without such a
// file there is nothing to connect with.
TEST(MariaDBUpdate, TheUpdateConnectsThroughTheSavedConnection) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SExportedCopy exported("Through the saved connection");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  exported.ChangeEverything();
  file_functions::CTemporaryFolder folder("saved_connections_");
  SDBConnectionProperties other = TestDatabaseProperties("elsewhere");
  other.m_sName = "Another database";
  other.m_sDatasource.insert(other.m_sDatasource.find("DATABASE=") + 9, "elsewhere_");
  ASSERT_TRUE(SaveDBConnectionFile(folder.GetPath() + "a_other.xml", other, {}));
  std::ofstream(folder.GetPath() + "b_broken.xml") << "<not a connection";
  const SDatasetDatabaseLink& link = *exported.m_dataset.m_pDatabaseLink;
  SDBConnectionProperties found;
  EXPECT_FALSE(FindSavedConnectionForLink(link, folder.GetPath(), found, exported.m_server.m_connection));
  EXPECT_NE(exported.Seen().find("No saved connection `Local test server` was found"), std::string::npos);
  // Another connection of its own name to the link's database serves;
  // the link's own name comes first.
  SDBConnectionProperties sameDatabase = TestDatabaseProperties();
  sameDatabase.m_sName = "Same database";
  sameDatabase.m_sDescription = "another description";
  ASSERT_TRUE(SaveDBConnectionFile(folder.GetPath() + "b_same.xml", sameDatabase, {}));
  ASSERT_TRUE(FindSavedConnectionForLink(link, folder.GetPath(), found, exported.m_server.m_connection));
  EXPECT_EQ(found.m_sName, "Same database");
  ASSERT_TRUE(SaveDBConnectionFile(folder.GetPath() + "c_local.xml", TestDatabaseProperties(), {}));
  ASSERT_TRUE(FindSavedConnectionForLink(link, folder.GetPath(), found, exported.m_server.m_connection));
  EXPECT_EQ(found.m_sName, "Local test server");
  EXPECT_EQ(found.GetPassword(false), kTestDatabasePassword);

  CTestServer saved;
  ASSERT_TRUE(saved.Connect(found));
  EXPECT_EQ(CDatabaseExporter(saved.m_connection, "aeolyte").ExportDataset(exported.m_dataset),
            CDatabaseExporter::EXPORTED)
      << saved.m_pReceiver->AllText();
  EXPECT_EQ(saved.m_pReceiver->AllText().find(kTestDatabasePassword), std::string::npos);
  EXPECT_TRUE(exported.m_dataset.m_pDatabaseLink->m_connectionProperties.m_sPassword.empty());
  CDataset copy;
  ASSERT_TRUE(exported.ReadBack(copy));
  EXPECT_NE(ColumnNamed(copy, "WS60"), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

// A data source whose entry logs in another user ("ada") than the user
// name field names ("aeolyte", sent to the driver only with a password):
// the records are listed, owned and concluded by the user the server let
// in, and an update finds its record again.
TEST(MariaDBUpdate, TheUserTheServerLetInListsAndOwnsTheRecords) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const CTestDataSource source("aeolyte_other_user_source");
  ASSERT_TRUE(source.SetEntry("USER", "ada"));
  ASSERT_TRUE(source.SetEntry("PASSWORD", kTestDatabasePassword));
  SDBConnectionProperties dataSource = TestDataSourceProperties("aeolyte_other_user_source", {});
  dataSource.m_sPassword.clear();
  ASSERT_EQ(dataSource.m_sUserName, "aeolyte");
  CTestServer through;
  ASSERT_TRUE(through.Connect(dataSource)) << through.m_pReceiver->AllText();
  ASSERT_EQ(LoggedInUserName(through.m_connection.GetReachedDatabase()), "ada");
  std::vector<SDatasetParameters> listed;
  ASSERT_TRUE(CDatabaseInteractionWorkhorse(through.m_connection).ReadListOfDatasets("aeolyte", listed));
  const auto has = [&listed](const std::string& id) {
    return std::any_of(listed.begin(), listed.end(), [&id](const SDatasetParameters& r) { return r.m_strDatasetID == id; });
  };
  EXPECT_TRUE(has("M-001")) << "the record of ada's";

  CDataset dataset;
  {
    CTestServer source;
    ASSERT_TRUE(source.Connect());
    ASSERT_TRUE(PrepareCopy(source.m_connection, "Mast of ada", dataset)) << source.m_pReceiver->AllText();
  }
  ASSERT_NE(CDatabaseExporter(through.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
      << through.m_pReceiver->AllText();
  const std::string id = dataset.m_pDatabaseLink->m_sDatabaseKey;
  EXPECT_EQ(QueryTestInteger(through.m_connection, "SELECT COUNT(*) FROM datasets WHERE dataset_id = '" + id +
                                                       "' AND owner_name = 'ada' AND concluded_by = 'ada'"),
            1);
  CRevision revision;
  revision.m_sDescription = "Edited as ada";
  dataset.m_revisionStack.Push(revision);
  EXPECT_NE(CDatabaseExporter(through.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
      << through.m_pReceiver->AllText();
  EXPECT_EQ(QueryTestInteger(through.m_connection, "SELECT COUNT(*) FROM document_history WHERE dataset_id = '" + id + "'"),
            3);
}

}  // namespace
}  // namespace aeolyx_engine_lib
