/*
 * Exports datasets to a test database whose interface is set back to revisions 1 to 7, exports
 * them again as updates, and compares what is read back with what was sent. A guard object uses an
 * admin connection to create the older procedures and to write the revision into the database; its
 * destructor undoes both. The connection under test is therefore opened only once the guard
 * exists. For revisions 4 to 7 the guard is gone before the reading connection opens, so the data
 * is read through revision 8. For revisions 1 to 3 it stays until the end of the pass, so the old
 * revision also does the reading.
 */
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/database/mariadb_export_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// The procedures that older interfaces name, each handing its fields to
// the newest one with the fields it lacks left empty.
const std::vector<std::pair<const char*, const char*>> kOlderProcedures{
    {"aeolyx_ReadListOfDataSets",
     "CREATE PROCEDURE aeolyx_ReadListOfDataSets() SELECT * FROM datasets ORDER BY dataset_id"},
    {"aeolyx_ReadListOfDataSetsR2",
     "CREATE PROCEDURE aeolyx_ReadListOfDataSetsR2(IN p_user_name VARCHAR(255)) SELECT * FROM datasets WHERE "
     "p_user_name IS NOT NULL AND (owner_name IS NULL OR owner_name = p_user_name) ORDER BY dataset_id"},
    {"aeolyx_AddOrUpdateDataset",
     "CREATE PROCEDURE aeolyx_AddOrUpdateDataset(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_dataset_name "
     "VARCHAR(255), IN p_description TEXT, IN p_timestep INT, IN p_elevation DOUBLE, IN p_longitude DOUBLE, IN "
     "p_latitude DOUBLE, IN p_height_units VARCHAR(20), IN p_elevation_units VARCHAR(20), IN p_info INT, IN p_numeric "
     "INT, IN p_columns INT, IN p_structure INT, IN p_flags INT, IN p_segments INT, OUT o_dataset_id VARCHAR(255), OUT "
     "o_info INT, OUT o_numeric INT, OUT o_columns INT, OUT o_structure INT, OUT o_flags INT, OUT o_segments INT, OUT "
     "message VARCHAR(1000)) CALL aeolyx_AddOrUpdateDatasetR4(status, p_dataset_id, p_dataset_name, p_description, "
     "NULL, NULL, p_timestep, NULL, p_elevation, p_longitude, p_latitude, p_height_units, p_elevation_units, p_info, "
     "p_numeric, p_columns, p_structure, p_flags, p_segments, 1, o_dataset_id, o_info, o_numeric, o_columns, "
     "o_structure, o_flags, o_segments, @aeolyx_unused, message)"},
    {"aeolyx_AddOrUpdateDatasetR2",
     "CREATE PROCEDURE aeolyx_AddOrUpdateDatasetR2(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_dataset_name "
     "VARCHAR(255), IN p_description TEXT, IN p_timestep INT, IN p_elevation DOUBLE, IN p_longitude DOUBLE, IN "
     "p_latitude DOUBLE, IN p_height_units VARCHAR(20), IN p_elevation_units VARCHAR(20), IN p_info INT, IN p_numeric "
     "INT, IN p_columns INT, IN p_structure INT, IN p_flags INT, IN p_segments INT, IN p_calibration INT, OUT "
     "o_dataset_id VARCHAR(255), OUT o_info INT, OUT o_numeric INT, OUT o_columns INT, OUT o_structure INT, OUT "
     "o_flags INT, OUT o_segments INT, OUT o_calibration INT, OUT message VARCHAR(1000)) CALL "
     "aeolyx_AddOrUpdateDatasetR4(status, p_dataset_id, p_dataset_name, p_description, NULL, NULL, p_timestep, NULL, "
     "p_elevation, p_longitude, p_latitude, p_height_units, p_elevation_units, p_info, p_numeric, p_columns, "
     "p_structure, p_flags, p_segments, p_calibration, o_dataset_id, o_info, o_numeric, o_columns, o_structure, "
     "o_flags, o_segments, o_calibration, message)"},
    {"aeolyx_AddOrUpdateDatasetR3",
     "CREATE PROCEDURE aeolyx_AddOrUpdateDatasetR3(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_dataset_name "
     "VARCHAR(255), IN p_description TEXT, IN p_timestep INT, IN p_displacement_height DOUBLE, IN p_elevation DOUBLE, "
     "IN p_longitude DOUBLE, IN p_latitude DOUBLE, IN p_height_units VARCHAR(20), IN p_elevation_units VARCHAR(20), IN "
     "p_info INT, IN p_numeric INT, IN p_columns INT, IN p_structure INT, IN p_flags INT, IN p_segments INT, IN "
     "p_calibration INT, OUT o_dataset_id VARCHAR(255), OUT o_info INT, OUT o_numeric INT, OUT o_columns INT, OUT "
     "o_structure INT, OUT o_flags INT, OUT o_segments INT, OUT o_calibration INT, OUT message VARCHAR(1000)) CALL "
     "aeolyx_AddOrUpdateDatasetR4(status, p_dataset_id, p_dataset_name, p_description, NULL, NULL, p_timestep, "
     "p_displacement_height, p_elevation, p_longitude, p_latitude, p_height_units, p_elevation_units, p_info, "
     "p_numeric, p_columns, p_structure, p_flags, p_segments, p_calibration, o_dataset_id, o_info, o_numeric, "
     "o_columns, o_structure, o_flags, o_segments, o_calibration, message)"},
    {"aeolyx_WriteCalibrationEvent",
     "CREATE PROCEDURE aeolyx_WriteCalibrationEvent(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id "
     "VARCHAR(255), IN p_start DATETIME(6), IN p_end DATETIME(6), IN p_offset DOUBLE, IN p_slope DOUBLE, IN "
     "p_serial_number VARCHAR(255), OUT message VARCHAR(1000)) CALL aeolyx_WriteCalibrationEventR2(status, "
     "p_dataset_id, p_column_id, p_start, p_end, p_offset, p_slope, NULL, p_serial_number, message)"},
    {"aeolyx_WriteDocumentHistoryEventR2",
     "CREATE PROCEDURE aeolyx_WriteDocumentHistoryEventR2(OUT status BIGINT, IN p_event_number INT, IN p_dataset_id "
     "VARCHAR(255), IN p_type INT, IN p_user VARCHAR(255), IN p_description TEXT, IN p_modified DATETIME(6), IN "
     "p_start DATETIME(6), IN p_end DATETIME(6), IN p_time_steps INT, IN p_columns TEXT, IN p_text1 TEXT, IN p_text2 "
     "TEXT, IN p_values TEXT, OUT message VARCHAR(1000)) CALL aeolyx_WriteDocumentHistoryEventR3(status, "
     "p_event_number, p_dataset_id, p_type, p_user, p_description, p_modified, p_start, p_end, p_time_steps, "
     "p_columns, p_text1, p_text2, p_values, NULL, message)"},
    {"aeolyx_ReadDataColumnProperties",
     "CREATE PROCEDURE aeolyx_ReadDataColumnProperties(IN p_dataset_id VARCHAR(255)) SELECT measurement_type AS "
     "type, sub_type, height, column_name AS label, units, column_id, group_id, verbose_label, color FROM "
     "data_columns WHERE dataset_id = p_dataset_id ORDER BY column_order, column_id"},
    {"aeolyx_ReadDocumentHistory",
     "CREATE PROCEDURE aeolyx_ReadDocumentHistory(IN p_dataset_id VARCHAR(255)) SELECT event_id, event_time, "
     "event_text, type, user, modification_time, start_time, end_time, time_steps, data_columns, text1, text2 FROM "
     "document_history WHERE dataset_id = p_dataset_id ORDER BY event_id"},
    {"aeolyx_AddOrUpdateColumn",
     "CREATE PROCEDURE aeolyx_AddOrUpdateColumn(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_column_id "
     "VARCHAR(255), IN p_type INT, IN p_sub_type INT, IN p_column_name VARCHAR(255), IN p_height DOUBLE, IN p_units "
     "VARCHAR(50), IN p_label VARCHAR(255), IN p_color BIGINT, IN p_parents VARCHAR(1000), OUT o_column_id "
     "VARCHAR(255), OUT message VARCHAR(1000)) CALL aeolyx_AddOrUpdateColumnR2(status, p_dataset_id, p_column_id, "
     "p_type, p_sub_type, p_column_name, p_height, p_units, p_label, p_color, p_parents, 1, o_column_id, message)"},
    {"aeolyx_AddOrUpdateFlag",
     "CREATE PROCEDURE aeolyx_AddOrUpdateFlag(OUT status BIGINT, IN p_dataset_id VARCHAR(255), IN p_flag_id "
     "VARCHAR(255), IN p_flag_name VARCHAR(255), IN p_description VARCHAR(255), IN p_colour BIGINT, IN p_include "
     "INT, IN p_show INT, OUT o_flag_id VARCHAR(255), OUT message VARCHAR(1000)) CALL "
     "aeolyx_AddOrUpdateFlagR2(status, p_dataset_id, p_flag_id, p_flag_name, p_description, p_colour, p_include, "
     "p_show, 0, 0, 0, o_flag_id, message)"},
    {"aeolyx_WriteDocumentHistoryEvent",
     "CREATE PROCEDURE aeolyx_WriteDocumentHistoryEvent(OUT status BIGINT, IN p_event_number INT, IN p_dataset_id "
     "VARCHAR(255), IN p_type INT, IN p_user VARCHAR(255), IN p_description TEXT, IN p_modified DATETIME(6), IN "
     "p_start DATETIME(6), IN p_end DATETIME(6), IN p_time_steps INT, IN p_columns TEXT, IN p_text1 TEXT, IN p_text2 "
     "TEXT, OUT message VARCHAR(1000)) CALL aeolyx_WriteDocumentHistoryEventR3(status, p_event_number, p_dataset_id, "
     "p_type, p_user, p_description, p_modified, p_start, p_end, p_time_steps, p_columns, p_text1, p_text2, '', "
     "NULL, message)"},
};

// Before revision 4 the interface has no follow-up call after the values:
// its database keeps a dataset's period of record by itself, here by a
// trigger.
constexpr const char* kPeriodTrigger =
    "CREATE TRIGGER test_period_of_record AFTER INSERT ON data_points FOR EACH ROW UPDATE datasets d SET "
    "dataset_start = (SELECT MIN(time_stamp) FROM data_points p WHERE p.dataset_id = NEW.dataset_id), dataset_end = "
    "(SELECT MAX(time_stamp) FROM data_points p WHERE p.dataset_id = NEW.dataset_id) + INTERVAL d.dataset_timestep "
    "MINUTE WHERE d.dataset_id = NEW.dataset_id";

// The older procedures and the interface revision for one test; all put
// back after it.
class COlderInterface {
 public:
  // A constructor can't return a failure, so the outcome is left in m_bReady for the test to
  // assert. The procedures are created with plain CREATE PROCEDURE, which fails on a name that
  // already exists, so two of these objects can't be in force on one database at the same time.
  COlderInterface(CDatabaseConnection& admin, int revision) : m_admin(admin) {
    m_bReady = true;
    // The call stands to the left of && so that every statement runs even after one has failed.
    // With the operands swapped, the first failure would skip all the rest. A single false still
    // stays in m_bReady to the end.
    for (const auto& [name, text] : kOlderProcedures) m_bReady = ExecuteTestSql(m_admin, text) && m_bReady;
    // Revisions 1 to 3 get the trigger; from 4 on it isn't created, which is why the destructor
    // drops it with IF EXISTS.
    if (revision < 4) m_bReady = ExecuteTestSql(m_admin, kPeriodTrigger) && m_bReady;
    m_bReady = ExecuteTestSql(m_admin, "UPDATE database_description SET interface_version = " +
                                           std::to_string(revision)) &&
               m_bReady;
  }
  // This also runs when a failed ASSERT, a continue or a return leaves the scope, so the next pass
  // starts from revision 8 again. Results are ignored: after a constructor that only partly
  // succeeded some drops have nothing to remove, and the loop goes on to the other names. The
  // revision written is the fixed number 8, not one remembered from before.
  ~COlderInterface() {
    ExecuteTestSql(m_admin, "UPDATE database_description SET interface_version = 8");
    ExecuteTestSql(m_admin, "DROP TRIGGER IF EXISTS test_period_of_record");
    for (const auto& [name, text] : kOlderProcedures) ExecuteTestSql(m_admin, std::string("DROP PROCEDURE ") + name);
  }
  // A copy would run the destructor a second time and take the procedures and the revision away
  // while the other object was still relying on them.
  COlderInterface(const COlderInterface&) = delete;
  COlderInterface& operator=(const COlderInterface&) = delete;
  // True only if every statement of the constructor succeeded; the tests assert it before they
  // open the connection under test.
  bool m_bReady = false;

 private:
  // Held by reference and used again in the destructor, so the connection must outlive this
  // object. The tests declare the admin server first, which makes it the last to be destroyed.
  CDatabaseConnection& m_admin;
};

// On interface revisions 4 to 7 a dataset goes as new and then as an
// update through each revision's procedures, with what that revision
// stores: the values, calibration events from revision 4 on (the boom's
// orientation from 6), displacement height from 6, the notes in one text
// from 5; read back through revision 8 it is the dataset that was sent.
TEST(MariaDBRevisions, RevisionsFourToSevenExportAndUpdate) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  for (const int revision : {4, 5, 6, 7}) {
    // The revision is part of the name, so the four passes don't share a dataset name in the one
    // database.
    const std::string name = "Revision " + std::to_string(revision);
    CTestServer admin;
    ASSERT_TRUE(admin.Connect());
    CDataset dataset;
    // Here the copy is prepared through the admin connection before the older interface is in
    // place; the test of the early revisions prepares it through the connection that already
    // reports the old revision.
    ASSERT_TRUE(PrepareCopy(admin.m_connection, name, dataset));
    {
      // The zone came with revision 7.
      CDataFrameChangerDoNothingOnDestruction changer(*dataset.m_pDataFrame);
      // Only the ticks are carried over into the new reference date, so the dataset holds no zone
      // that revisions 4 to 6 would be unable to store. Revision 7 gets the same treatment, as the
      // loop makes no distinction.
      ASSERT_TRUE(changer.SetReferenceDate(SDateTime::FromTicks(dataset.m_pDataFrame->GetReferenceDate().GetTicks())));
    }
    // With this note and the imported one, the checks at the end can tell whether the whole text
    // of the notes arrived or just one of them.
    CDatasetChanger(dataset).AddHistoryNote("A second note");
    // Declared outside the block because the reader needs the key after the older interface has
    // been taken down.
    std::string databaseID;
    {
      // The block sets the lifetime: at its end the server connection is destroyed first, then
      // this object puts revision 8 back through the admin connection, which is still open.
      COlderInterface older(admin.m_connection, revision);
      ASSERT_TRUE(older.m_bReady) << revision << admin.m_pReceiver->AllText();
      CTestServer server;
      ASSERT_TRUE(server.Connect());
      // Without this check a connection that still saw revision 8 could pass the whole test
      // without touching an older procedure.
      ASSERT_EQ(server.m_connection.GetInterfaceVersion(), static_cast<std::uint64_t>(revision));
      // Any result other than FAILED is accepted. The export leaves a link on the dataset, and
      // that link makes the second call below an update instead of another addition.
      ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
          << revision << server.m_pReceiver->AllText();
      databaseID = dataset.m_pDatabaseLink->m_sDatabaseKey;
      // One stored value changes so that the update has something to send. The calculated columns
      // are completed again afterwards, since the comparison below covers every column of the
      // frame, not just the stored ones.
      dataset.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[3] = 21.5f;
      CompleteCalculatedColumns(*dataset.m_pDataFrame);
      ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
          << revision << server.m_pReceiver->AllText();
      EXPECT_EQ(dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision, revision);
    }
    CTestServer reader;
    ASSERT_TRUE(reader.Connect());
    CDataset copy;
    ASSERT_TRUE(ImportInto(reader.m_connection, databaseID, copy)) << revision << reader.m_pReceiver->AllText();
    // The loop below walks the columns that were sent, so by itself it would not notice a surplus
    // column in the copy; comparing the counts first closes that gap.
    ASSERT_EQ(copy.m_pDataFrame->GetColumnSlots().size(), dataset.m_pDataFrame->GetColumnSlots().size());
    for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
      const CDataColumn* back = ColumnNamed(copy, column->GetID());
      ASSERT_NE(back, nullptr) << revision << " " << column->GetID();
      // Values are compared exactly, with no tolerance, so they must survive the trip through the
      // database unrounded. The edited 21.5 in the first column is part of this and shows that the
      // update arrived.
      EXPECT_EQ(back->GetValues(), column->GetValues()) << revision << " " << column->GetID();
    }
    const auto events = ColumnNamed(copy, "WS80")->GetCalibrationEvents();
    // An ASSERT rather than an EXPECT, because the lines below dereference rbegin(), which needs
    // at least one event. It gives the last event in the order of the container's keys.
    ASSERT_EQ(events.GetNumberOfEvents(), 2u) << revision;
    EXPECT_EQ(events.GetEvents().rbegin()->second.m_sSerialNumber, "A2") << revision;
    // Revisions 4 and 5 have no field for the orientation, so 0 is expected there; 6 and 7 must
    // return 270.
    EXPECT_EQ(events.GetEvents().rbegin()->second.m_fBoomOrientation, revision >= 6 ? 270.0f : 0.0f) << revision;
    const double displacement = dataset.m_pDataFrame->GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
    // For revisions 4 and 5 the expected height is 0 whatever the dataset held; for 6 and 7 it is
    // the height that was sent, within 0.0001.
    EXPECT_NEAR(copy.m_pDataFrame->GetMetadata().m_displacementHeightSettings.GetDisplacementHeight(),
                revision >= 6 ? displacement : 0.0, 1e-4)
        << revision;
    EXPECT_EQ(copy.m_revisionStack.m_aRevisions.size(), 2u) << revision;
    // An empty history is turned into an empty string before the last event is asked for. For
    // revision 4 both searches then find nothing, and false equals the false of revision >= 5.
    const std::string notes = copy.m_esUserNotes.IsEmpty() ? std::string() : copy.m_esUserNotes.GetLastEvent();
    // Revision 4 keeps no notes.
    EXPECT_EQ(notes.find("A second note") != std::string::npos, revision >= 5) << revision << notes;
    EXPECT_EQ(notes.find("Imported note") != std::string::npos, revision >= 5) << revision << notes;
  }
}

// Revisions 2 and 3 have column, flag and history procedures of their own:
// a dataset goes through them as new and then as an update (a changed
// value, a new column, a removed flag, a new flag with a segment, a new
// revision) and reads back through the same revision's readers as it was
// sent. The special-purpose marks came with revision 3. Revision 1 offers
// no dataset procedure: its export fails at the first step and writes
// nothing.
TEST(MariaDBRevisions, RevisionsOneToThreeExportAndUpdate) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  for (const int revision : {1, 2, 3}) {
    const std::string name = "Early revision " + std::to_string(revision);
    CTestServer admin;
    ASSERT_TRUE(admin.Connect());
    // This lives until the end of the loop body, so the reader further down also works on the old
    // revision. It is declared between the admin and the server connection, so it is destroyed
    // after the server and before the admin connection it needs.
    COlderInterface older(admin.m_connection, revision);
    ASSERT_TRUE(older.m_bReady) << revision << admin.m_pReceiver->AllText();
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    ASSERT_EQ(server.m_connection.GetInterfaceVersion(), static_cast<std::uint64_t>(revision));
    CDataset dataset;
    ASSERT_TRUE(PrepareCopy(server.m_connection, name, dataset)) << revision << server.m_pReceiver->AllText();
    CDataFrame& frame = *dataset.m_pDataFrame;
    {
      CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
      // The whole set of marks is read, two are changed and the set is written back, so the other
      // marks keep their values.
      SSpecialPurposeFlagIDs special = flags.GetSpecialPurposeFlagIDs();
      special.m_idTowerShading = "Shaded";
      special.m_idInvalidData = "Invalid";
      flags.SetSpecialPurposeFlagIDs(special);
    }
    // The failed export must leave no trace on either side: no link on the dataset and no entry in
    // the list, which is looked up through the admin connection. The continue still runs the
    // destructors, so the next pass finds revision 8 restored.
    if (revision == 1) {
      EXPECT_EQ(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED);
      EXPECT_EQ(dataset.m_pDatabaseLink, nullptr);
      EXPECT_FALSE(IsListed(admin.m_connection, name));
      continue;
    }
    ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
        << revision << server.m_pReceiver->AllText();
    ASSERT_NE(dataset.m_pDatabaseLink, nullptr);
    const std::string databaseID = dataset.m_pDatabaseLink->m_sDatabaseKey;

    // The reference is to the column object behind the slot, not to the slot itself, and is used
    // again after a column has been added.
    CDataColumn& speed = *frame.GetColumnSlots()[0];
    speed.GetValuesForWriting(TestWriteKey())[1] = 13.25f;
    CDataColumn& added = testing::AddColumn(frame, "WS60", 3, 1, 60.0f);
    // The assignment replaces the whole list of values, so it must hold one value for each time
    // step of the frame. All six are multiples of 0.5, which a float holds exactly.
    added.GetValuesForWriting(TestWriteKey()) = {4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f};
    added.GetUnitsForWriting(TestWriteKey()) = speed.GetUnits();
    CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
    // The flag is listed in the manager and its segments are kept in each column, so it has to be
    // removed from both; otherwise columns would still carry segments of a flag that the frame no
    // longer lists.
    flags.RemoveFlag("Icing");
    for (const auto& column : frame.GetColumnSlots()) {
      column->GetFlaggedSegmentsForWriting(TestWriteKey()).RemoveFlag("Icing");
    }
    // The two switches have opposite values on purpose of the checks below: shown in graphs but
    // left out of calculations. If an older procedure swapped the two fields, both checks would
    // fail.
    flags.AddFlagIfNew(CFlag("Checked", 0x0000ff, true, false, "Checked by hand"));
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).AddSegments("Checked", CSegmentChain(frame, CSegment(1, 2)));
    CRevision edit;
    edit.m_sDescription = "Edited before the update";
    dataset.m_revisionStack.Push(edit);
    // This comes after the changed value and the added column and before the export, so that the
    // calculated columns sent match the data they are sent with.
    CompleteCalculatedColumns(frame);
    server.m_pReceiver->ClearExceptions();
    ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
        << revision << server.m_pReceiver->AllText();
    // An unchanged key shows that the second export updated the same dataset and did not add
    // another one.
    EXPECT_EQ(dataset.m_pDatabaseLink->m_sDatabaseKey, databaseID);
    EXPECT_EQ(dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision, revision);

    CTestServer reader;
    ASSERT_TRUE(reader.Connect());
    CDataset copy;
    ASSERT_TRUE(ImportInto(reader.m_connection, databaseID, copy)) << revision << reader.m_pReceiver->AllText();
    ExpectColumnsAsSent(frame, copy, "revision " + std::to_string(revision));
    // A fatal failure inside a helper function ends only that helper, not the test. Stopping here
    // matters because the loop below dereferences the result of ColumnNamed without a null check.
    if (HasFatalFailure()) return;
    for (const auto& column : frame.GetColumnSlots()) {
      EXPECT_EQ(ColumnNamed(copy, column->GetID())->GetType(), column->GetType()) << revision << column->GetID();
    }
    // The full list is compared, so the test fails if the removed Icing is still there as well as
    // if the new Checked is absent.
    EXPECT_EQ(FlagIDs(copy), (std::vector<std::string>{"Checked", "Invalid", "Shaded", "Synthesized"})) << revision;
    const CFlag* checked = copy.m_pDataFrame->GetFlagManager().FindFlag("Checked");
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->m_sDescription, "Checked by hand");
    EXPECT_TRUE(checked->m_bDisplayInTimeSeriesGraphs);
    EXPECT_FALSE(checked->m_bIncludeInCalculations);
    // Revision 2 passes without a look at the marks, although they were set before its export too.
    if (revision >= 3) {
      const SSpecialPurposeFlagIDs marks = copy.m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs();
      EXPECT_EQ(marks.m_idTowerShading, "Shaded");
      EXPECT_EQ(marks.m_idInvalidData, "Invalid");
    }
    const auto& revisions = copy.m_revisionStack.m_aRevisions;
    // Equal sizes are asserted before back() is called: the sent stack holds at least the revision
    // pushed above, so the one read back can't be empty here.
    ASSERT_EQ(revisions.size(), dataset.m_revisionStack.m_aRevisions.size()) << revision;
    EXPECT_EQ(revisions.back().m_sDescription, "Edited before the update") << revision;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
