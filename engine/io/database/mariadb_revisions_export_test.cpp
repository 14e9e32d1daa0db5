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
};

// The older procedures and the interface revision for one test; all put
// back after it.
class COlderInterface {
 public:
  COlderInterface(CDatabaseConnection& admin, int revision) : m_admin(admin) {
    m_bReady = true;
    for (const auto& [name, text] : kOlderProcedures) m_bReady = ExecuteTestSql(m_admin, text) && m_bReady;
    m_bReady = ExecuteTestSql(m_admin, "UPDATE database_description SET interface_version = " +
                                           std::to_string(revision)) &&
               m_bReady;
  }
  ~COlderInterface() {
    ExecuteTestSql(m_admin, "UPDATE database_description SET interface_version = 8");
    for (const auto& [name, text] : kOlderProcedures) ExecuteTestSql(m_admin, std::string("DROP PROCEDURE ") + name);
  }
  COlderInterface(const COlderInterface&) = delete;
  COlderInterface& operator=(const COlderInterface&) = delete;
  bool m_bReady = false;

 private:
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
    const std::string name = "Revision " + std::to_string(revision);
    CTestServer admin;
    ASSERT_TRUE(admin.Connect());
    CDataset dataset;
    ASSERT_TRUE(PrepareCopy(admin.m_connection, name, dataset));
    {
      // The zone came with revision 7.
      CDataFrameChangerDoNothingOnDestruction changer(*dataset.m_pDataFrame);
      ASSERT_TRUE(changer.SetReferenceDate(SDateTime::FromTicks(dataset.m_pDataFrame->GetReferenceDate().GetTicks())));
    }
    CDatasetChanger(dataset).AddHistoryNote("A second note");
    std::string databaseID;
    {
      COlderInterface older(admin.m_connection, revision);
      ASSERT_TRUE(older.m_bReady) << revision << admin.m_pReceiver->AllText();
      CTestServer server;
      ASSERT_TRUE(server.Connect());
      ASSERT_EQ(server.m_connection.GetInterfaceVersion(), static_cast<std::uint64_t>(revision));
      ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
          << revision << server.m_pReceiver->AllText();
      databaseID = dataset.m_pDatabaseLink->m_sDatabaseKey;
      dataset.m_pDataFrame->GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[3] = 21.5f;
      ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
          << revision << server.m_pReceiver->AllText();
      EXPECT_EQ(dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision, revision);
    }
    CTestServer reader;
    ASSERT_TRUE(reader.Connect());
    CDataset copy;
    ASSERT_TRUE(ImportInto(reader.m_connection, databaseID, copy)) << revision << reader.m_pReceiver->AllText();
    ASSERT_EQ(copy.m_pDataFrame->GetColumnSlots().size(), dataset.m_pDataFrame->GetColumnSlots().size());
    for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
      const CDataColumn* back = ColumnNamed(copy, column->GetID());
      ASSERT_NE(back, nullptr) << revision << " " << column->GetID();
      EXPECT_EQ(back->GetValues(), column->GetValues()) << revision << " " << column->GetID();
    }
    const auto events = ColumnNamed(copy, "WS80")->GetCalibrationEvents();
    ASSERT_EQ(events.GetNumberOfEvents(), 2u) << revision;
    EXPECT_EQ(events.GetEvents().rbegin()->second.m_sSerialNumber, "A2") << revision;
    EXPECT_EQ(events.GetEvents().rbegin()->second.m_fBoomOrientation, revision >= 6 ? 270.0f : 0.0f) << revision;
    const double displacement = dataset.m_pDataFrame->GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
    EXPECT_NEAR(copy.m_pDataFrame->GetMetadata().m_displacementHeightSettings.GetDisplacementHeight(),
                revision >= 6 ? displacement : 0.0, 1e-4)
        << revision;
    EXPECT_EQ(copy.m_revisionStack.m_aRevisions.size(), 2u) << revision;
    const std::string notes = copy.m_esUserNotes.IsEmpty() ? std::string() : copy.m_esUserNotes.GetLastEvent();
    // Revision 4 keeps no notes.
    EXPECT_EQ(notes.find("A second note") != std::string::npos, revision >= 5) << revision << notes;
    EXPECT_EQ(notes.find("Imported note") != std::string::npos, revision >= 5) << revision << notes;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
