// Two servers on one address, told apart by their ports alone, with the
// same database and user names and records of the same IDs: an update
// writes only into the dataset's own record, whatever the data source it
// goes through reaches now. What was written, or not, is read back by SQL.

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/io/database/mariadb_export_test_helpers.h"
#include "engine/io/database/record_confirmation.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/linked_record_facts.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/import/db_connection_properties.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

using testing::LoadBinary;
using testing::SaveBinary;

#define AEOLYTE_REQUIRE_TWIN_SERVERS()                                           \
  AEOLYTE_REQUIRE_TEST_DATABASE();                                               \
  ASSERT_EQ(TwinServerStrings().size(), 2u) << "the fixture started no two servers of one address"

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::optional<std::int64_t> HistoryRows(CTestServer& server, const std::string& id) {
  return QueryTestInteger(server.m_connection,
                          "SELECT COUNT(*) FROM document_history WHERE dataset_id = " + Quoted(id));
}

std::optional<std::int64_t> RecordsNamed(CTestServer& server, const std::string& id, const std::string& name) {
  return QueryTestInteger(server.m_connection, "SELECT COUNT(*) FROM datasets WHERE dataset_id = " + Quoted(id) +
                                                   " AND dataset_name = " + Quoted(name));
}

// Ten times the first value of the column, as the server holds it.
std::optional<std::int64_t> FirstValueTimesTen(CTestServer& server, const std::string& id, const std::string& column) {
  return QueryTestInteger(server.m_connection, "SELECT ROUND(value * 10) FROM data_points WHERE dataset_id = " +
                                                   Quoted(id) + " AND column_id = " + Quoted(column) +
                                                   " ORDER BY time_stamp LIMIT 1");
}

enum class ELinkForm { CURRENT, NAMES_ONLY, OLDER };
enum class EMove { TO_THE_OTHER_PORT, TO_THE_OTHER_DATABASE };

// The dataset "t8" of the home database, linked through a data source, and
// another mast of the same name and time step, with a history of its own,
// whose record has the same ID: on the second server under the same
// database name, or in another database of the first.
struct STwinCase {
  explicit STwinCase(EMove move) : m_eMove(move) {
    m_sHome = CTestRunDatabase::MakeDatabase(m_servers[0], m_sName);
    const bool port = move == EMove::TO_THE_OTHER_PORT;
    m_sOtherServer = port ? m_servers[1] : m_servers[0];
    m_sOtherName = port ? m_sName : CTestRunDatabase::NewName();
    m_sOther = CTestRunDatabase::MakeDatabase(m_sOtherServer, m_sOtherName);
  }
  ~STwinCase() {
    CTestRunDatabase::DropDatabase(m_servers[0], m_sName);
    CTestRunDatabase::DropDatabase(m_sOtherServer, m_sOtherName);
  }

  void Export(const std::string& sourceName) {
    {
      CTestServer other;
      ASSERT_TRUE(other.Connect(CTestRunDatabase::Properties(m_sOther))) << other.m_pReceiver->AllText();
      ASSERT_TRUE(PrepareCopy(other.m_connection, "t8", m_otherMast)) << other.m_pReceiver->AllText();
      if (m_bOtherHasItsOwnCheck) {
        CRevision revision;
        revision.m_sDescription = "The other mast's own check";
        m_otherMast.m_revisionStack.Push(revision);
      }
      ASSERT_NE(CDatabaseExporter(other.m_connection, "aeolyte").ExportDataset(m_otherMast), CDatabaseExporter::FAILED)
          << other.m_pReceiver->AllText();
    }
    m_dataSource = TestDataSourceProperties(sourceName, m_sHome);
    m_source.emplace(sourceName, m_sHome);
    CTestServer home;
    ASSERT_TRUE(home.Connect(m_dataSource)) << home.m_pReceiver->AllText();
    ASSERT_TRUE(PrepareCopy(home.m_connection, "t8", m_home)) << home.m_pReceiver->AllText();
    ASSERT_NE(CDatabaseExporter(home.m_connection, "aeolyte").ExportDataset(m_home), CDatabaseExporter::FAILED)
        << home.m_pReceiver->AllText();
    m_sID = m_home.m_pDatabaseLink->m_sDatabaseKey;
    ASSERT_EQ(m_sID, m_otherMast.m_pDatabaseLink->m_sDatabaseKey) << "both records have one ID";
    m_sColumn = m_home.m_pDataFrame->GetColumnSlots()[0]->GetDatabaseID();
  }

  void MoveAway() const {
    if (m_eMove == EMove::TO_THE_OTHER_PORT) {
      ASSERT_TRUE(m_source->SetEntry("PORT", ConnectionStringAttribute(m_servers[1], "PORT")));
    } else {
      ASSERT_TRUE(m_source->SetEntry("DATABASE", m_sOtherName));
    }
  }
  void MoveBack() const {
    ASSERT_TRUE(m_source->SetEntry("PORT", ConnectionStringAttribute(m_servers[0], "PORT")));
    ASSERT_TRUE(m_source->SetEntry("DATABASE", m_sName));
  }

  EMove m_eMove;
  bool m_bOtherHasItsOwnCheck = true;
  std::vector<std::string> m_servers = TwinServerStrings();
  std::string m_sName = CTestRunDatabase::NewName();
  std::string m_sHome;
  std::string m_sOtherServer;
  std::string m_sOtherName;
  std::string m_sOther;
  SDBConnectionProperties m_dataSource;
  std::optional<CTestDataSource> m_source;
  CDataset m_home;
  CDataset m_otherMast;
  std::string m_sID;
  std::string m_sColumn;
};

// A data source moved to the other server (same address, another port,
// the same database and user names) or edited to another database, whose
// record of the link's ID is another mast of the same name and step: no
// form of link writes there (its name, history and values read back as
// they were), none is re-bound, and back home each updates its own record.
TEST(MariaDBTwinServers, AnUpdateWritesOnlyIntoTheDatasetsOwnRecord) {
  AEOLYTE_REQUIRE_TWIN_SERVERS();
  const struct {
    EMove m_eMove;
    ELinkForm m_eForm;
    const char* m_szWhat;
  } cases[] = {
      {EMove::TO_THE_OTHER_PORT, ELinkForm::CURRENT, "moved, a link of the server's answers"},
      {EMove::TO_THE_OTHER_PORT, ELinkForm::NAMES_ONLY, "moved, a link of the driver's names alone"},
      {EMove::TO_THE_OTHER_PORT, ELinkForm::OLDER, "moved, a link without names"},
      {EMove::TO_THE_OTHER_DATABASE, ELinkForm::CURRENT, "edited, a link of the server's answers"},
      {EMove::TO_THE_OTHER_DATABASE, ELinkForm::NAMES_ONLY, "edited, a link of the driver's names alone"},
      {EMove::TO_THE_OTHER_DATABASE, ELinkForm::OLDER, "edited, a link without names"},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szWhat);
    STwinCase twin(c.m_eMove);
    ASSERT_NO_FATAL_FAILURE(twin.Export("aeolyte_twin_source_" + std::to_string(++number)));
    const SReachedDatabase& recorded = twin.m_home.m_pDatabaseLink->m_reachedDatabase;
    ASSERT_EQ(recorded.m_sServerPort, ConnectionStringAttribute(twin.m_servers[0], "PORT"));
    ASSERT_EQ(recorded.m_sServerDatabase, twin.m_sName);
    ASSERT_TRUE(twin.m_home.m_pDatabaseLink->m_recordFacts.m_bKnown);
    SDatasetDatabaseLink form = *twin.m_home.m_pDatabaseLink;
    if (c.m_eForm != ELinkForm::CURRENT) {
      TakeServerAnswers(form.m_reachedDatabase, {});
      form.m_recordFacts = {};
    }
    if (c.m_eForm == ELinkForm::OLDER) form.m_reachedDatabase = {};
    {
      CDatasetChanger changer(twin.m_home);
      changer.SetDatabaseLink(form);
    }
    // Through the workbook file, as a user's next session reads it.
    CDataset reopened;
    LoadBinary(reopened, SaveBinary(twin.m_home));
    ASSERT_NE(reopened.m_pDatabaseLink, nullptr);
    EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase, form.m_reachedDatabase);
    EXPECT_EQ(reopened.m_pDatabaseLink->m_recordFacts, form.m_recordFacts);
    reopened.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
    CRevision revision;
    revision.m_sDescription = "Edited after the data source moved";
    reopened.m_revisionStack.Push(revision);
    const SDatasetDatabaseLink before = *reopened.m_pDatabaseLink;

    ASSERT_NO_FATAL_FAILURE(twin.MoveAway());
    {
      CTestServer moved;
      ASSERT_TRUE(moved.Connect(twin.m_dataSource)) << moved.m_pReceiver->AllText();
      ASSERT_EQ(moved.m_connection.GetReachedDatabase().m_sServerDatabase, twin.m_sOtherName);
      const std::optional<std::int64_t> otherValue = FirstValueTimesTen(moved, twin.m_sID, twin.m_sColumn);
      ASSERT_TRUE(otherValue.has_value());
      EXPECT_EQ(CDatabaseExporter(moved.m_connection, "aeolyte").ExportDataset(reopened), CDatabaseExporter::FAILED);
      EXPECT_TRUE(moved.m_pReceiver->HasReportedKey("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE"))
          << moved.m_pReceiver->AllText();
      EXPECT_EQ(HistoryRows(moved, twin.m_sID), 3);
      EXPECT_EQ(RecordsNamed(moved, twin.m_sID, "t8"), 1);
      EXPECT_EQ(FirstValueTimesTen(moved, twin.m_sID, twin.m_sColumn), otherValue);
      EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase, before.m_reachedDatabase);
      EXPECT_EQ(reopened.m_pDatabaseLink->m_connectionProperties, before.m_connectionProperties);
    }
    ASSERT_NO_FATAL_FAILURE(twin.MoveBack());
    CTestServer back;
    ASSERT_TRUE(back.Connect(twin.m_dataSource)) << back.m_pReceiver->AllText();
    // A link without the record's facts is written on the user's yes.
    EXPECT_NE(ExportConfirmed(back.m_connection, reopened), CDatabaseExporter::FAILED) << back.m_pReceiver->AllText();
    EXPECT_EQ(HistoryRows(back, twin.m_sID), 3);
    EXPECT_EQ(FirstValueTimesTen(back, twin.m_sID, twin.m_sColumn), 425);
    // The link keeps its connection, and learns the server it did not know.
    EXPECT_EQ(reopened.m_pDatabaseLink->m_connectionProperties, before.m_connectionProperties);
    EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase.m_sServerPort,
              ConnectionStringAttribute(twin.m_servers[0], "PORT"));
    EXPECT_TRUE(reopened.m_pDatabaseLink->m_recordFacts.m_bKnown);
    EXPECT_EQ(reopened.m_pDatabaseLink->m_recordFacts.m_history.size(), 3u);
  }
}

std::optional<std::int64_t> Points(CTestServer& server, const std::string& id) {
  return QueryTestInteger(server.m_connection, "SELECT COUNT(*) FROM data_points WHERE dataset_id = " + Quoted(id));
}

// The other server's record of the link's ID is a copy of the dataset's
// own (the same name, period, step, columns and history) but for one data
// point, reached through a data source moved there by a link that knows
// the driver's names alone: the update is refused for the count, and
// nothing is written there.
TEST(MariaDBTwinServers, ARecordOfAnotherPointCountIsNotTheDatasetsOwn) {
  AEOLYTE_REQUIRE_TWIN_SERVERS();
  STwinCase twin(EMove::TO_THE_OTHER_PORT);
  twin.m_bOtherHasItsOwnCheck = false;
  // A name of its own each run: the driver keeps what it read of a data
  // source by its name.
  static int runs = 0;
  ASSERT_NO_FATAL_FAILURE(twin.Export("aeolyte_twin_points_" + std::to_string(++runs)));
  const SLinkedRecordFacts recorded = twin.m_home.m_pDatabaseLink->m_recordFacts;
  ASSERT_TRUE(recorded.m_nPoints.has_value());
  {
    CTestServer home;
    ASSERT_TRUE(home.Connect(CTestRunDatabase::Properties(twin.m_sHome))) << home.m_pReceiver->AllText();
    EXPECT_EQ(Points(home, twin.m_sID), recorded.m_nPoints);
  }
  EXPECT_EQ(twin.m_otherMast.m_pDatabaseLink->m_recordFacts, recorded)
      << "the other record differs in more than its points";
  // A link of the driver's names alone: the server cannot tell, the record
  // must.
  SDatasetDatabaseLink namesOnly = *twin.m_home.m_pDatabaseLink;
  TakeServerAnswers(namesOnly.m_reachedDatabase, {});
  {
    CDatasetChanger changer(twin.m_home);
    changer.SetDatabaseLink(namesOnly);
  }
  {
    CTestServer other;
    ASSERT_TRUE(other.Connect(CTestRunDatabase::Properties(twin.m_sOther))) << other.m_pReceiver->AllText();
    ASSERT_TRUE(ExecuteTestSql(other.m_connection, "DELETE FROM data_points WHERE dataset_id = " +
                                                       Quoted(twin.m_sID) + " ORDER BY time_stamp DESC LIMIT 1"));
  }

  ASSERT_NO_FATAL_FAILURE(twin.MoveAway());
  CTestServer moved;
  ASSERT_TRUE(moved.Connect(twin.m_dataSource)) << moved.m_pReceiver->AllText();
  ASSERT_EQ(moved.m_connection.GetReachedDatabase().m_sServerPort, ConnectionStringAttribute(twin.m_servers[1], "PORT"));
  ASSERT_EQ(Points(moved, twin.m_sID), *recorded.m_nPoints - 1);
  const std::optional<std::int64_t> rows = HistoryRows(moved, twin.m_sID);
  const std::optional<std::int64_t> value = FirstValueTimesTen(moved, twin.m_sID, twin.m_sColumn);
  ASSERT_TRUE(value.has_value());
  twin.m_home.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
  CRevision revision;
  revision.m_sDescription = "Edited after the data source moved";
  twin.m_home.m_revisionStack.Push(revision);
  EXPECT_EQ(CDatabaseExporter(moved.m_connection, "aeolyte").ExportDataset(twin.m_home), CDatabaseExporter::FAILED);
  const std::string seen = moved.m_pReceiver->AllText();
  EXPECT_TRUE(moved.m_pReceiver->HasReportedKey("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE")) << seen;
  EXPECT_NE(seen.find("it holds " + std::to_string(*recorded.m_nPoints - 1) + " data points, not the " +
                      std::to_string(*recorded.m_nPoints)),
            std::string::npos)
      << seen;
  EXPECT_EQ(Points(moved, twin.m_sID), *recorded.m_nPoints - 1);
  EXPECT_EQ(HistoryRows(moved, twin.m_sID), rows);
  EXPECT_EQ(FirstValueTimesTen(moved, twin.m_sID, twin.m_sColumn), value);
  EXPECT_EQ(twin.m_home.m_pDatabaseLink->m_recordFacts, recorded);
}

// A link saved by the last release (the driver's names alone, neither the
// server's answers nor the record's facts), through its data source moved
// to the other server, whose record of its ID has the dataset's name,
// period, step, columns and history: nothing tells the two apart, so the
// user is asked, with the server and the record beside the dataset. With
// no one to ask, or on no, nothing is written (read back by SQL) and the
// link learns nothing; back home, on yes, the update writes, the link
// records the record's facts, and the next update asks nothing.
TEST(MariaDBTwinServers, AnOlderLinkIsWrittenOnlyOnTheUsersYes) {
  AEOLYTE_REQUIRE_TWIN_SERVERS();
  STwinCase twin(EMove::TO_THE_OTHER_PORT);
  twin.m_bOtherHasItsOwnCheck = false;
  static int runs = 0;
  ASSERT_NO_FATAL_FAILURE(twin.Export("aeolyte_twin_older_" + std::to_string(++runs)));
  SDatasetDatabaseLink older = *twin.m_home.m_pDatabaseLink;
  TakeServerAnswers(older.m_reachedDatabase, {});
  older.m_recordFacts = {};
  {
    CDatasetChanger changer(twin.m_home);
    changer.SetDatabaseLink(older);
  }
  CDataset reopened;
  LoadBinary(reopened, SaveBinary(twin.m_home));
  reopened.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
  CRevision revision;
  revision.m_sDescription = "Edited after the data source moved";
  reopened.m_revisionStack.Push(revision);
  const SDatasetDatabaseLink before = *reopened.m_pDatabaseLink;
  std::int64_t datasetPoints = 0;
  for (const CDataColumn* column : reopened.m_pDataFrame->GetColumns()) {
    if (!column->GetDatabaseID().empty()) {
      datasetPoints += static_cast<std::int64_t>(reopened.m_pDataFrame->GetNumberOfTimeSteps());
    }
  }
  const std::string otherPort = ConnectionStringAttribute(twin.m_servers[1], "PORT");

  ASSERT_NO_FATAL_FAILURE(twin.MoveAway());
  {
    CTestServer moved;
    ASSERT_TRUE(moved.Connect(twin.m_dataSource)) << moved.m_pReceiver->AllText();
    const std::optional<std::int64_t> rows = HistoryRows(moved, twin.m_sID);
    const std::optional<std::int64_t> points = Points(moved, twin.m_sID);
    const std::optional<std::int64_t> value = FirstValueTimesTen(moved, twin.m_sID, twin.m_sColumn);
    ASSERT_TRUE(value.has_value() && points.has_value());
    CScriptedRecordConfirmation no(false);
    for (IRecordConfirmation* confirmation : {static_cast<IRecordConfirmation*>(nullptr),
                                              static_cast<IRecordConfirmation*>(&no)}) {
      SCOPED_TRACE(confirmation == nullptr ? "no one to ask" : "the user says no");
      CDatabaseExporter exporter(moved.m_connection, "aeolyte");
      exporter.SetRecordConfirmation(confirmation);
      EXPECT_EQ(exporter.ExportDataset(reopened), CDatabaseExporter::FAILED);
      EXPECT_FALSE(exporter.HadTemporaryProblem());
      EXPECT_TRUE(moved.m_pReceiver->HasReportedKey("ERROR_DB_RECORD_NOT_CONFIRMED")) << moved.m_pReceiver->AllText();
      EXPECT_NE(moved.m_pReceiver->AllText().find(":" + otherPort + ", database " + twin.m_sName + ")"),
                std::string::npos)
          << moved.m_pReceiver->AllText();
      EXPECT_EQ(HistoryRows(moved, twin.m_sID), rows);
      EXPECT_EQ(Points(moved, twin.m_sID), points);
      EXPECT_EQ(FirstValueTimesTen(moved, twin.m_sID, twin.m_sColumn), value);
      EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase, before.m_reachedDatabase);
      EXPECT_EQ(reopened.m_pDatabaseLink->m_recordFacts, before.m_recordFacts);
      EXPECT_EQ(reopened.m_pDatabaseLink->m_asRevisionsInDatabase, before.m_asRevisionsInDatabase);
    }
    ASSERT_EQ(no.m_questions.size(), 1u);
    const SRecordToConfirm& asked = no.m_questions.front();
    EXPECT_FALSE(asked.m_sServerHost.empty());
    EXPECT_EQ(asked.m_sServerPort, otherPort);
    EXPECT_EQ(asked.m_sDatabase, twin.m_sName);
    EXPECT_EQ(asked.m_sRecordID, twin.m_sID);
    EXPECT_EQ(asked.m_sRecordName, "t8");
    EXPECT_EQ(asked.m_nRecordPoints, points);
    EXPECT_EQ(asked.m_sDatasetName, "t8");
    EXPECT_EQ(asked.m_nDatasetPoints, datasetPoints);
    EXPECT_EQ(asked.m_sDatasetPeriod, asked.m_sRecordPeriod) << "the other record has the dataset's period";
    EXPECT_FALSE(asked.m_sRecordPeriod.empty());
    const std::string text = RecordToConfirmText(asked);
    for (const std::string& part : {asked.m_sServerHost + ":" + otherPort, "Database: " + twin.m_sName,
                                    "`" + twin.m_sID + "`: `t8`, " + asked.m_sRecordPeriod,
                                    "Dataset: `t8`, " + asked.m_sDatasetPeriod}) {
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
  }
  ASSERT_NO_FATAL_FAILURE(twin.MoveBack());
  CTestServer back;
  ASSERT_TRUE(back.Connect(twin.m_dataSource)) << back.m_pReceiver->AllText();
  CScriptedRecordConfirmation yes(true);
  {
    CDatabaseExporter exporter(back.m_connection, "aeolyte");
    exporter.SetRecordConfirmation(&yes);
    ASSERT_NE(exporter.ExportDataset(reopened), CDatabaseExporter::FAILED) << back.m_pReceiver->AllText();
  }
  ASSERT_EQ(yes.m_questions.size(), 1u);
  EXPECT_EQ(yes.m_questions.front().m_sServerPort, ConnectionStringAttribute(twin.m_servers[0], "PORT"));
  EXPECT_EQ(FirstValueTimesTen(back, twin.m_sID, twin.m_sColumn), 425);
  EXPECT_TRUE(reopened.m_pDatabaseLink->m_recordFacts.m_bKnown);
  EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase.m_sServerPort,
            ConnectionStringAttribute(twin.m_servers[0], "PORT"));
  // Recorded now: the next update tells the record by its facts.
  CScriptedRecordConfirmation unasked(false);
  CDatabaseExporter next(back.m_connection, "aeolyte");
  next.SetRecordConfirmation(&unasked);
  EXPECT_NE(next.ExportDataset(reopened), CDatabaseExporter::FAILED) << back.m_pReceiver->AllText();
  EXPECT_TRUE(unasked.m_questions.empty());
}

// A copy of the home database on another server, reached through a forward
// that answers the home server's host name, port, database and user: the
// server's own ID (MariaDB's @@server_uid) tells it. The two servers of one
// address answer IDs of their own, each the same at every connection; a
// link that recorded the other's ID is refused through home, writing
// nothing, and one that recorded none learns home's at its update.
TEST(MariaDBTwinServers, TheServersOwnIDTellsACopyThatAnswersTheSameNames) {
  AEOLYTE_REQUIRE_TWIN_SERVERS();
  STwinCase twin(EMove::TO_THE_OTHER_PORT);
  twin.m_bOtherHasItsOwnCheck = false;
  static int runs = 0;
  ASSERT_NO_FATAL_FAILURE(twin.Export("aeolyte_twin_identity_" + std::to_string(++runs)));
  std::string identities[2];
  for (int server = 0; server < 2; ++server) {
    CTestServer through;
    ASSERT_TRUE(through.Connect(CTestRunDatabase::Properties(server == 0 ? twin.m_sHome : twin.m_sOther)))
        << through.m_pReceiver->AllText();
    identities[server] = through.m_connection.GetReachedDatabase().m_sServerIdentity;
    EXPECT_FALSE(identities[server].empty()) << "the server " << server << " answered no ID of its own";
  }
  EXPECT_NE(identities[0], identities[1]);
  const SReachedDatabase recorded = twin.m_home.m_pDatabaseLink->m_reachedDatabase;
  EXPECT_EQ(recorded.m_sServerIdentity, identities[0]);

  // As if the link had been made on the copy: every name the same as
  // home's but the server's own ID.
  SDatasetDatabaseLink copyLink = *twin.m_home.m_pDatabaseLink;
  copyLink.m_reachedDatabase.m_sServerIdentity = identities[1];
  {
    CDatasetChanger changer(twin.m_home);
    changer.SetDatabaseLink(copyLink);
  }
  CDataset reopened;
  LoadBinary(reopened, SaveBinary(twin.m_home));
  ASSERT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase.m_sServerIdentity, identities[1]);
  reopened.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 42.5f;
  CRevision revision;
  revision.m_sDescription = "Edited for the copy";
  reopened.m_revisionStack.Push(revision);
  CTestServer home;
  ASSERT_TRUE(home.Connect(twin.m_dataSource)) << home.m_pReceiver->AllText();
  const std::optional<std::int64_t> rows = HistoryRows(home, twin.m_sID);
  const std::optional<std::int64_t> value = FirstValueTimesTen(home, twin.m_sID, twin.m_sColumn);
  EXPECT_EQ(CDatabaseExporter(home.m_connection, "aeolyte").ExportDataset(reopened), CDatabaseExporter::FAILED);
  EXPECT_TRUE(home.m_pReceiver->HasReportedKey("ERROR_DB_DATASET_LINKED_TO_ANOTHER_DATABASE"))
      << home.m_pReceiver->AllText();
  EXPECT_EQ(HistoryRows(home, twin.m_sID), rows);
  EXPECT_EQ(FirstValueTimesTen(home, twin.m_sID, twin.m_sColumn), value);

  // Recorded by a release that did not ask it: the update goes and learns it.
  copyLink.m_reachedDatabase.m_sServerIdentity.clear();
  {
    CDatasetChanger changer(reopened);
    changer.SetDatabaseLink(copyLink);
  }
  EXPECT_NE(CDatabaseExporter(home.m_connection, "aeolyte").ExportDataset(reopened), CDatabaseExporter::FAILED)
      << home.m_pReceiver->AllText();
  EXPECT_EQ(FirstValueTimesTen(home, twin.m_sID, twin.m_sColumn), 425);
  EXPECT_EQ(reopened.m_pDatabaseLink->m_reachedDatabase.m_sServerIdentity, identities[0]);
}

// A dataset renamed since its link, updated through its own database: a
// link that recorded its record follows the rename (the record reads the
// new name back); one made before records were recorded is refused with
// the real cause and the way that works, and nothing is written.
TEST(MariaDBTwinServers, ARenamedDatasetUpdatesItsOwnRecordOrSaysWhatWorks) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  {
    SExportedCopy exported("Named after the logger");
    ASSERT_TRUE(exported.m_bExported) << exported.Seen();
    exported.m_dataset.ChangeDatasetID("North mast");
    ASSERT_NE(exported.Update(), CDatabaseExporter::FAILED) << exported.Seen();
    EXPECT_EQ(RecordsNamed(exported.m_admin, exported.m_strDatabaseID, "North mast"), 1);
    EXPECT_EQ(exported.m_dataset.m_pDatabaseLink->m_recordFacts.m_sName, "North mast");
  }
  SExportedCopy exported("Logger 17");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  SDatasetDatabaseLink older = *exported.m_dataset.m_pDatabaseLink;
  older.m_recordFacts = {};
  older.m_reachedDatabase = {};
  {
    CDatasetChanger changer(exported.m_dataset);
    changer.SetDatabaseLink(older);
  }
  exported.m_dataset.ChangeDatasetID("South mast");
  const std::optional<std::int64_t> rows = HistoryRows(exported.m_admin, exported.m_strDatabaseID);
  EXPECT_EQ(exported.Update(), CDatabaseExporter::FAILED);
  const std::string seen = exported.Seen();
  EXPECT_NE(seen.find("is the dataset `Logger 17`, not `South mast`"), std::string::npos) << seen;
  EXPECT_NE(seen.find("give it its name `Logger 17` back and export it"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("export a duplicate"), std::string::npos) << seen;
  EXPECT_EQ(RecordsNamed(exported.m_admin, exported.m_strDatabaseID, "Logger 17"), 1);
  EXPECT_EQ(HistoryRows(exported.m_admin, exported.m_strDatabaseID), rows);
  // What the message says works, on the user's yes.
  exported.m_dataset.ChangeDatasetID("Logger 17");
  CScriptedRecordConfirmation yes(true);
  ASSERT_NE(exported.Update(&yes), CDatabaseExporter::FAILED) << exported.Seen();
  exported.m_dataset.ChangeDatasetID("South mast");
  ASSERT_NE(exported.Update(), CDatabaseExporter::FAILED) << exported.Seen();
  EXPECT_EQ(RecordsNamed(exported.m_admin, exported.m_strDatabaseID, "South mast"), 1);
}

// Typed strings to the first server, spelled with braces under every key
// the driver reads them for, with an attribute of a key it does not know
// that hides another port, database or password behind a brace, and with
// attributes of blanks: each the grammar takes reaches, by the server's
// own answer, the port, database and user the program reads in it.
TEST(MariaDBTwinServers, EveryStringTakenReachesTheServerTheProgramReads) {
  AEOLYTE_REQUIRE_TWIN_SERVERS();
  const std::vector<std::string> servers = TwinServerStrings();
  const std::string name = CTestRunDatabase::NewName();
  const std::string otherName = CTestRunDatabase::NewName();
  CTestRunDatabase::MakeDatabase(servers[0], name);
  CTestRunDatabase::MakeDatabase(servers[0], otherName);
  CTestRunDatabase::MakeDatabase(servers[1], name);
  const std::string driver = ConnectionStringAttribute(servers[0], "DRIVER");
  const std::string port = ConnectionStringAttribute(servers[0], "PORT");
  const std::string otherPort = ConnectionStringAttribute(servers[1], "PORT");
  std::mt19937 random(20270103);
  const auto maybeBraced = [&random](const std::string& value) {
    return random() % 2 == 0 ? "{" + value + "}" : value;
  };
  // An attribute of blanks ("; ;") now and then, or an empty one.
  const auto blanks = [&random] {
    const unsigned kind = random() % 8;
    return kind == 0 ? std::string(" ;") : kind == 1 ? std::string(";") : std::string();
  };
  const std::vector<std::string> hidden{"DATABASE=" + otherName, "PORT=" + otherPort, "PWD={not the password}",
                                        "DATABASE=" + name};
  const std::vector<std::string> unknownKeys{"APP", "TRACE", "INITSTMT", "Comment"};
  int taken = 0;
  int refused = 0;
  for (int draw = 0; draw < 240; ++draw) {
    std::string typed = "DRIVER={" + driver + "};" + blanks();
    typed += "SERVER=" + maybeBraced("127.0.0.1") + ";" + blanks();
    typed += "PORT=" + maybeBraced(port) + ";";
    typed += (random() % 2 ? "DATABASE=" : "DB=") + maybeBraced(random() % 2 ? name : otherName) + ";" + blanks();
    typed += "UID=" + maybeBraced("aeolyte") + ";PWD={w;n}}d=PWD{x};";
    typed += "CHARSET=" + maybeBraced("utf8mb4") + ";";
    switch (random() % 3) {
      case 0:
        typed += unknownKeys[random() % unknownKeys.size()] + "={x;" + hidden[random() % hidden.size()] + ";}";
        break;
      case 1:
        typed += "DESCRIPTION={x;" + hidden[random() % hidden.size()] + ";}";
        break;
      default:
        typed += "OPTION=" + maybeBraced("3") + ";";
        break;
    }
    SDBConnectionProperties candidate = CTestRunDatabase::Properties(typed);
    candidate.m_sUserName.clear();
    candidate.m_sPassword.clear();
    SCOPED_TRACE(::testing::PrintToString(typed));
    CTestServer through;
    if (ConnectionPropertiesFault(candidate) != EConnectionStringFault::NONE) {
      ++refused;
      EXPECT_FALSE(through.Connect(candidate)) << "a refused string is never sent";
      continue;
    }
    ++taken;
    // Taken, the string either reaches what the program reads, or is
    // refused once the server tells otherwise.
    if (!through.Connect(candidate)) {
      ADD_FAILURE() << "a string the grammar takes did not connect: " << through.m_pReceiver->AllText();
      continue;
    }
    const SReachedDatabase& reached = through.m_connection.GetReachedDatabase();
    EXPECT_EQ(reached.m_sServerPort, ConnectionStringAttribute(typed, "PORT"));
    EXPECT_EQ(reached.m_sServerDatabase,
              ConnectionStringAttribute(typed, "DATABASE") + ConnectionStringAttribute(typed, "DB"));
    EXPECT_EQ(LoggedInUserName(reached), "aeolyte");
  }
  EXPECT_GE(taken, 30);
  EXPECT_GE(refused, 30);
  // A string the grammar reads plainly whose driver lands elsewhere (its
  // first statement changes the database): the server's answer closes it.
  {
    SDBConnectionProperties elsewhere = CTestRunDatabase::Properties(
        "DRIVER={" + driver + "};SERVER=127.0.0.1;PORT=" + port + ";DATABASE=" + name + ";INITSTMT=USE " + otherName +
        ";CHARSET=utf8mb4;");
    ASSERT_EQ(ConnectionPropertiesFault(elsewhere), EConnectionStringFault::NONE);
    CTestServer through;
    EXPECT_FALSE(through.Connect(elsewhere));
    EXPECT_NE(through.m_connection.DescribeConnectFailure("").find("The server reached the database `" + otherName +
                                                                   "`, not the `" + name + "`"),
              std::string::npos)
        << through.m_connection.DescribeConnectFailure("");
    EXPECT_NE(through.m_connection.DescribeConnectFailure("").find("the INITSTMT statement"), std::string::npos)
        << through.m_connection.DescribeConnectFailure("");
    EXPECT_FALSE(through.m_connection.IsConnected());
  }
  // Each refused with its own cause: a port with a leading zero and a
  // socket beside a port before anything is sent; a string of no database
  // once the server says it is in none.
  const struct {
    std::string m_sTyped;
    const char* m_szCause;
  } causes[] = {
      {"DRIVER={" + driver + "};SERVER=127.0.0.1;PORT=0" + port + ";DATABASE=" + name + ";CHARSET=utf8mb4;",
       "A PORT is the server's port as a number"},
      {"DRIVER={" + driver + "};SERVER=127.0.0.1;PORT=" + otherPort + ";SOCKET=" +
           ConnectionStringAttribute(TestDatabaseConnectionString(), "SOCKET") + ";DATABASE=" + name + ";",
       "names both a SOCKET and a PORT"},
      {"DRIVER={" + driver + "};SERVER=127.0.0.1;PORT=" + port + ";CHARSET=utf8mb4;",
       "reached the server but no database"},
  };
  for (const auto& r : causes) {
    SCOPED_TRACE(r.m_sTyped);
    CTestServer through;
    EXPECT_FALSE(through.Connect(CTestRunDatabase::Properties(r.m_sTyped)));
    EXPECT_NE(through.m_connection.DescribeConnectFailure("").find(r.m_szCause), std::string::npos)
        << through.m_connection.DescribeConnectFailure("");
    EXPECT_FALSE(through.m_connection.IsConnected());
  }
  CTestRunDatabase::DropDatabase(servers[0], name);
  CTestRunDatabase::DropDatabase(servers[0], otherName);
  CTestRunDatabase::DropDatabase(servers[1], name);
}

}  // namespace
}  // namespace aeolyx_engine_lib
