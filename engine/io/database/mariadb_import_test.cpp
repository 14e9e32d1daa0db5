#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/io/database/test_read_gate.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/io/workbookfiles/arriving_data_test_helpers.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/time/date_range.h"

#include "engine/foundation/system/engine_user_preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

const CDataColumn* ColumnOf(const CDataset& dataset, const std::string& databaseID) {
  for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
    if (column->GetDatabaseID() == databaseID) return column.get();
  }
  return nullptr;
}

bool HasLink(const CDataColumn& from, std::int32_t kind, const CDataColumn& to) {
  for (const SColumnLink& link : from.GetLinks()) {
    if (link.m_eKind == kind && link.m_idColumn == to.GetID()) return true;
  }
  return false;
}

// The detail of the receiver's error or warning of that key; nothing when
// there is none.
std::optional<std::string> DetailOf(const CDatabaseTestReceiver& receiver, const std::string& key) {
  for (const auto& exception : receiver.GetExceptions()) {
    if (exception.what() == key) return exception.GetDetail();
  }
  return std::nullopt;
}

// Connects, reads the dataset's record as the import dialog does (by the
// list of revision 8: the schema lists no other), then imports it with the
// description changed as the case asks.
struct SImport {
  SImport(const std::string& datasetID, std::int32_t queryMethod, std::uint64_t revision,
          callbacks::IBlockingReadRunner* pRunner = nullptr,
          const std::function<void(SDatasetParameters&)>& edit = {}) {
    m_bConnected = m_server.Connect();
    if (!m_bConnected) return;
    m_server.m_connection.SetBlockingReadRunner(pRunner);
    SDatasetParameters record;
    record.m_strDatasetID = datasetID;
    CDatabaseInteractionWorkhorse workhorse(m_server.m_connection);
    record.m_bComplete = workhorse.FindDatasetProperties("aeolyte", datasetID, record);
    if (edit) edit(record);
    SDatabaseDescription description = m_server.m_connection.GetDatabaseDescription();
    description.m_iDataColumnQueryMethod = queryMethod;
    description.m_nInterfaceVersion = revision;
    m_server.m_connection.SetDatabaseDescription(description);
    CDatabaseImporter importer(m_server.m_connection);
    m_iResult = importer.ImportDataset(record, "aeolyte", m_dataset, m_range);
  }
  CTestServer m_server;
  bool m_bConnected = false;
  CDataset m_dataset;
  CDateRange m_range;
  std::int32_t m_iResult = 0;
};

// Each query method reads the same values, on the import's thread and
// through a runner's thread: method 2's rows come newest first and are
// placed by their step numbers.
TEST(MariaDBImport, EveryQueryMethodImportsTheWholeDataset) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::vector<float> speeds{5.5f, 6.25f, 6.5f, 7.0f, MissingValue, 9.75f};
  CThreadRunner runner;
  for (const auto& [method, pRunner] : std::vector<std::pair<std::int32_t, callbacks::IBlockingReadRunner*>>{
           {0, nullptr}, {1, nullptr}, {2, nullptr}, {0, &runner}, {1, &runner}, {2, &runner}}) {
    SCOPED_TRACE(pRunner != nullptr ? "through a runner" : "on the import's thread");
    SImport import("T-IMP", method, 8, pRunner);
    ASSERT_TRUE(import.m_bConnected);
    const std::string seen = import.m_server.m_pReceiver->AllText();
    ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << "method " << method << "\n" << seen;
    const CDataset& dataset = import.m_dataset;
    const CDataFrame& frame = *dataset.m_pDataFrame;
    EXPECT_EQ(dataset.m_sDatasetID, "Import mast");
    ASSERT_EQ(frame.GetNumberOfTimeSteps(), 6u) << method;
    EXPECT_EQ(frame.GetReferenceDate().GetOffsetOrZero(), 60);
    EXPECT_EQ(frame.GetTimeStep(), 600'000'000);
    // The five stored columns and the automatic air density, turbulence
    // intensity and power density.
    ASSERT_EQ(frame.GetColumnSlots().size(), 8u);

    const CDataColumn* speed = ColumnOf(dataset, "C1");
    const CDataColumn* deviation = ColumnOf(dataset, "C2");
    const CDataColumn* direction = ColumnOf(dataset, "C3");
    const CDataColumn* temperature = ColumnOf(dataset, "C4");
    const CDataColumn* quality = ColumnOf(dataset, "C5");
    ASSERT_TRUE(speed && deviation && direction && temperature && quality);
    EXPECT_EQ(speed->GetValues(), speeds) << "method " << method;
    EXPECT_EQ(direction->GetValues()[5], 295.0f) << method;
    EXPECT_EQ(temperature->GetValues()[0], 4.5f) << method;
    EXPECT_EQ(quality->GetValues()[5], 0.0f) << method;

    // Families: the deviation under its mean, the quality column over the
    // two columns its group names.
    EXPECT_EQ(speed->GetType(), 3);
    EXPECT_EQ(deviation->GetSubtype(), 2);
    EXPECT_TRUE(HasLink(*speed, LINK_TO_STATISTIC, *deviation));
    EXPECT_EQ(quality->GetType(), 1);
    EXPECT_TRUE(HasLink(*quality, LINK_TO_QUALIFIED, *speed));
    EXPECT_TRUE(HasLink(*quality, LINK_TO_QUALIFIED, *direction));
    EXPECT_FALSE(HasLink(*quality, LINK_TO_QUALIFIED, *temperature));

    // The automatic columns that the import of a logger file adds, made
    // from the stored columns and tied to the speed: turbulence intensity
    // = deviation / mean, power density = density * mean^3 / 2.
    const CDataColumn* density = frame.FindColumnByID("Air Density");
    const CDataColumn* turbulence = frame.FindColumnByID("WS80 TI");
    const CDataColumn* power = frame.FindColumnByID("WS80 WPD");
    ASSERT_TRUE(density && turbulence && power);
    for (const CDataColumn* automatic : {density, turbulence, power}) {
      ASSERT_NE(automatic->GetCalculator(), nullptr) << automatic->GetID();
      EXPECT_TRUE(automatic->GetCalculator()->IsAutoGenerated()) << automatic->GetID();
      // The database has no copy of them yet.
      EXPECT_TRUE(automatic->GetDatabaseID().empty()) << automatic->GetID();
    }
    EXPECT_TRUE(HasLink(*speed, LINK_TO_CALCULATED_TI, *turbulence));
    EXPECT_TRUE(HasLink(*speed, LINK_TO_CALCULATED_WPD, *power));
    for (std::size_t step = 0; step < 6; ++step) {
      SCOPED_TRACE(step);
      const float mean = speed->GetValues()[step];
      const float rho = density->GetValues()[step];
      EXPECT_GT(rho, 1.1f);
      EXPECT_LT(rho, 1.35f);
      if (mean == MissingValue) {
        EXPECT_EQ(turbulence->GetValues()[step], MissingValue);
        EXPECT_EQ(power->GetValues()[step], MissingValue);
        continue;
      }
      EXPECT_FLOAT_EQ(turbulence->GetValues()[step], deviation->GetValues()[step] / mean);
      EXPECT_NEAR(power->GetValues()[step], 0.5 * rho * mean * mean * mean, 1e-4 * power->GetValues()[step]);
    }
    // The second "WD78" gets a unique ID, the database ID stays.
    EXPECT_EQ(direction->GetID(), "WD78");
    EXPECT_NE(temperature->GetID(), "WD78");
    EXPECT_EQ(direction->GetVisibility(), EColumnVisibility::HIDDEN);
    EXPECT_EQ(DetailOf(*import.m_server.m_pReceiver, "WARNING_DB_COLUMN_LABEL_CHANGED_TO_MAKE_IT_UNIQUE_ID"),
              "Old: `WD78`, New: `" + temperature->GetID() + "`");

    // Flags: the marks give the special-purpose flags; the two "Icing"
    // flags keep both their segments.
    const CFlagManager& flags = frame.GetFlagManager();
    EXPECT_EQ(flags.GetSpecialPurposeFlagIDs().m_idTowerShading, "Shaded");
    EXPECT_EQ(flags.GetSpecialPurposeFlagIDs().m_idInvalidData, "Invalid");
    EXPECT_EQ(flags.GetSpecialPurposeFlagIDs().m_idSynthesizedData, "Synthesized");
    for (std::int64_t step = 0; step < 6; ++step) {
      const bool iced = step <= 2;
      EXPECT_EQ(speed->GetFlaggedSegments().GetFlagsAtIndex(step).count("Icing"), iced ? 1u : 0u) << step;
      EXPECT_EQ(direction->GetFlaggedSegments().GetFlagsAtIndex(step).count("Icing"), step == 3 ? 1u : 0u) << step;
      // A segment of no length flags nothing.
      EXPECT_EQ(direction->GetFlaggedSegments().GetFlagsAtIndex(step).count("Invalid"), 0u) << step;
    }
    EXPECT_EQ(DetailOf(*import.m_server.m_pReceiver, "WARNING_DB_FLAGS_SHARE_ONE_NAME"), "`Icing`: `F4`, `F5`");

    // Calibration history of the speed; the row of a column the dataset
    // lacks is skipped.
    const auto events = speed->GetCalibrationEvents();
    ASSERT_EQ(events.GetEvents().size(), 2u);
    EXPECT_FLOAT_EQ(events.GetEvents().begin()->second.m_fScale, 0.765f);
    EXPECT_EQ(events.GetEvents().begin()->second.m_sSerialNumber, "A1");
    EXPECT_FLOAT_EQ(events.GetEvents().rbegin()->second.m_fBoomOrientation, 270.0f);

    // Ada reviews the hour, Bo a part of it: Ada resumes after Bo.
    std::vector<std::string> reviewers;
    for (const auto& [time, name] : dataset.m_esReviewerEvents.GetEvents()) reviewers.push_back(name);
    EXPECT_EQ(reviewers, (std::vector<std::string>{"Ada", "Bo", "Ada"}));

    // Place, heights and the link without the password.
    const SDataFrameMetadata& metadata = frame.GetMetadata();
    EXPECT_EQ(metadata.m_location.m_eCoordinateSystem, CLocation::DD);
    EXPECT_DOUBLE_EQ(metadata.m_location.m_DD.m_dLatitude, 51.5);
    EXPECT_NEAR(metadata.m_displacementHeightSettings.m_fHeight, 1.0f, 1e-4f);
    ASSERT_NE(dataset.m_pDatabaseLink, nullptr);
    EXPECT_EQ(dataset.m_pDatabaseLink->m_sDatabaseKey, "T-IMP");
    EXPECT_TRUE(dataset.m_pDatabaseLink->m_connectionProperties.m_sPassword.empty());
    EXPECT_EQ(dataset.m_pDatabaseLink->m_connectionProperties.m_sName, "Local test server");
    EXPECT_EQ(dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision, 8);
    EXPECT_FALSE(dataset.m_esUserNotes.IsEmpty());

    // History: one saved revision a row, each keeping its record.
    const std::vector<std::string> revisions = dataset.m_revisionStack.GetRevisionIDs();
    ASSERT_EQ(revisions.size(), 2u);
    EXPECT_EQ(dataset.m_pDatabaseLink->m_asRevisionsInDatabase, dataset.m_revisionStack.GetRevisionGUIDs());
    EXPECT_FALSE(dataset.IsModified());
    const auto first = LegacyModificationFromRevision(dataset.m_revisionStack.m_aRevisions[0], {});
    const auto second = LegacyModificationFromRevision(dataset.m_revisionStack.m_aRevisions[1], {});
    EXPECT_EQ(first.m_sUser, "ada");
    EXPECT_EQ(first.m_asDataColumns, (std::vector<std::string>{"WS80", "WD78"}));
    EXPECT_EQ(first.m_afValues, (std::vector<float>{1.5f, 2.5f}));
    // 10:00:00.5 rounds up to the next second.
    EXPECT_DOUBLE_EQ(first.m_dtModified.m_dDays, 44987.0 + (10 * 3600 + 1) / 86400.0);
    EXPECT_EQ(second.m_asDataColumns, (std::vector<std::string>{"WS80", "", "WD78"}));
    EXPECT_EQ(second.m_nTimeSteps, 3);
  }
}

// Older interfaces: no reviewers below revision 5, no boom orientation
// below 6.
TEST(MariaDBImport, OlderInterfacesLeaveOutWhatTheyCannotStore) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  struct SCase {
    std::uint64_t m_nRevision;
    float m_fBoomOrientation;
    bool m_bReviewers;
  };
  for (const SCase& c : {SCase{4, 0.0f, false}, SCase{5, 0.0f, true}, SCase{6, 270.0f, true}}) {
    SImport import("T-IMP", 0, c.m_nRevision);
    ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << import.m_server.m_pReceiver->AllText();
    const CDataColumn* speed = ColumnOf(import.m_dataset, "C1");
    ASSERT_NE(speed, nullptr);
    const auto events = speed->GetCalibrationEvents();
    ASSERT_EQ(events.GetEvents().size(), 2u) << c.m_nRevision;
    EXPECT_EQ(events.GetEvents().begin()->second.m_fBoomOrientation, c.m_fBoomOrientation) << c.m_nRevision;
    EXPECT_EQ(import.m_dataset.m_esReviewerEvents.IsEmpty(), !c.m_bReviewers) << c.m_nRevision;
  }
}

// Through a runner, a cancel while the server holds a column's read ends
// that read on the server (the driver's cancel, made on the watchdog's
// thread), and the same connection imports the dataset afterwards.
TEST(MariaDBImport, ACancelEndsTheReadTheServerWorksOnAndTheConnectionStaysUsable) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  CThreadRunner runner;
  server.m_connection.SetBlockingReadRunner(&runner);
  SDatasetParameters record;
  record.m_strDatasetID = "T-IMP";
  record.m_bComplete = CDatabaseInteractionWorkhorse(server.m_connection).FindDatasetProperties("aeolyte", "T-IMP", record);
  ASSERT_TRUE(record.m_bComplete);
  CTestReadGate gate(TestDatabaseProperties(), 0);
  ASSERT_TRUE(gate.IsSet());
  // Until the import ends, the gate's connection is this thread's alone.
  bool bHeld = false;
  std::thread canceller([&server, &gate, &bHeld] {
    for (int nPoll = 0; nPoll < 6000 && !bHeld; ++nPoll) {
      bHeld = gate.ReadsHeld() == 1;
      if (!bHeld) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server.m_pReceiver->RequestCancel();
  });
  CDataset cancelled;
  CDateRange range;
  const std::int32_t result = CDatabaseImporter(server.m_connection).ImportDataset(record, "aeolyte", cancelled, range);
  canceller.join();
  EXPECT_TRUE(bHeld) << "the server held a column's read";
  EXPECT_EQ(result, CDatabaseImporter::CANCELLED) << server.m_pReceiver->AllText();
  // Ended, not let through: the server works for no connection any more.
  for (int nPoll = 0; nPoll < 6000 && gate.BusyConnections() != 0; ++nPoll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(gate.BusyConnections(), 0) << "the cancel ended the read on the server";
  EXPECT_EQ(gate.ReadsHeld(), 1);
  gate.Open();

  const std::filesystem::path logPath = server.m_logPath.string() + ".again";
  auto receiver = std::make_shared<CDatabaseTestReceiver>(logPath);
  server.m_connection.SetCallbackReceiver(receiver);
  CDataset again;
  EXPECT_EQ(CDatabaseImporter(server.m_connection).ImportDataset(record, "aeolyte", again, range),
            CDatabaseImporter::IMPORTED)
      << receiver->AllText();
  const CDataColumn* speed = ColumnOf(again, "C1");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->GetValues()[0], 5.5f);
  server.m_connection.SetCallbackReceiver(server.m_pReceiver);
  receiver->CloseLogFile();
  std::error_code ignored;
  std::filesystem::remove(logPath, ignored);
}

// The import's connection killed on the server while a column's read is
// held there: the import fails as a lost connection, in words, and not as
// a time-out, which never passed.
TEST(MariaDBImport, AConnectionKilledDuringTheImportIsToldAsLostNotAsATimeOut) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  SDatasetParameters record;
  record.m_strDatasetID = "T-IMP";
  record.m_bComplete = CDatabaseInteractionWorkhorse(server.m_connection).FindDatasetProperties("aeolyte", "T-IMP", record);
  ASSERT_TRUE(record.m_bComplete);
  const std::optional<std::int64_t> id = QueryTestInteger(server.m_connection, "SELECT CONNECTION_ID()");
  ASSERT_TRUE(id.has_value());
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  CTestReadGate gate(TestDatabaseProperties(), 0);
  ASSERT_TRUE(gate.IsSet());
  // Until the import ends, the gate's and the admin's connections are this
  // thread's alone.
  bool bHeld = false;
  bool bKilled = false;
  std::thread killer([&] {
    for (int nPoll = 0; nPoll < 6000 && !bHeld; ++nPoll) {
      bHeld = gate.ReadsHeld() == 1;
      if (!bHeld) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bKilled = ExecuteTestSql(admin.m_connection, "KILL CONNECTION " + std::to_string(*id));
  });
  CDataset lost;
  CDateRange range;
  const std::int32_t result = CDatabaseImporter(server.m_connection).ImportDataset(record, "aeolyte", lost, range);
  killer.join();
  gate.Open();
  EXPECT_TRUE(bHeld) << "the server held a column's read";
  EXPECT_TRUE(bKilled);
  EXPECT_EQ(result, CDatabaseImporter::FAILED);
  const std::string seen = server.m_pReceiver->AllText();
  EXPECT_NE(seen.find("The connection to the database server was lost during the import: the dataset was not "
                      "imported, and the import can be made again once the server answers."),
            std::string::npos)
      << seen;
  EXPECT_EQ(seen.find("did not answer within"), std::string::npos) << seen;
  EXPECT_TRUE(server.m_pReceiver->HasReportedKey("ERROR_DB_CONNECTION_LOST_IMPORTING")) << seen;
  EXPECT_FALSE(server.m_pReceiver->HasReportedKey("ERROR_DB_TIMEOUT_EXPIRED_IMPORTING"));
}

// A dataset stored without coordinates has an unknown place, not 0°, 0°;
// without flags the defaults make the flag set complete.
TEST(MariaDBImport, MissingCoordinatesLeaveThePlaceUnknown) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SImport import("T-NOLOC", 1, 8);
  ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << import.m_server.m_pReceiver->AllText();
  const CDataFrame& frame = *import.m_dataset.m_pDataFrame;
  EXPECT_EQ(frame.GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  EXPECT_TRUE(frame.GetFlagManager().AreFlagsComplete());
  EXPECT_NE(import.m_server.m_pReceiver->AllText().find("did not pass the integrity check"), std::string::npos);
}

// The all-columns query without a column's field: that column stays
// missing, the others are read, and a warning names the field.
TEST(MariaDBImport, AFieldMissingFromTheAllColumnsQueryIsNamed) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE test_hooks SET hidden_field = 'C3'"));
  SImport import("T-IMP", 1, 8);
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE test_hooks SET hidden_field = NULL"));
  ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << import.m_server.m_pReceiver->AllText();
  const CDataColumn* direction = ColumnOf(import.m_dataset, "C3");
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(direction->GetValues(), std::vector<float>(6, MissingValue));
  EXPECT_EQ(ColumnOf(import.m_dataset, "C1")->GetValues()[0], 5.5f);
  EXPECT_EQ(DetailOf(*import.m_server.m_pReceiver, "WARNING_DB_FIELD_MISSING_FROM_RECORDSET"), "C3");
  EXPECT_NE(import.m_server.m_pReceiver->AllText().find("Failed to find the `C3` field in the recordset."),
            std::string::npos);
}

// The import task: the chosen datasets become datasets of the workbook,
// one that is not there is left out.
TEST(MariaDBImport, TheImportTaskAddsTheChosenDatasetsToTheWorkbook) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::filesystem::path logPath = std::filesystem::temp_directory_path() / "aeolyte_import_task.log";
  auto receiver = std::make_shared<CDatabaseTestReceiver>(logPath);
  CWorkbook workbook;
  CWorkbookSettingsAddData request(CWorkbookSettingsAddData::MODE_ADD, {});
  request.m_pDatabaseImportRequest = std::make_unique<SDatabaseImportRequest>();
  request.m_pDatabaseImportRequest->m_connectionProperties = TestDatabaseProperties();
  request.m_pDatabaseImportRequest->m_strDBUserName = "aeolyte";
  request.m_pDatabaseImportRequest->m_aItems = {MakeDatasetImportItem("T-IMP", "Import mast"),
                                                MakeDatasetImportItem("T-NONE", "Nowhere"),
                                                MakeDatasetImportItem("T-NOLOC", "No place")};
  const auto results = AddDataToWorkbook(workbook, request, receiver);
  receiver->CloseLogFile();
  std::error_code ignored;
  std::filesystem::remove(logPath, ignored);
  EXPECT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  ASSERT_EQ(workbook.GetAllDatasets().size(), 2u) << receiver->AllText();
  // One outcome a dataset, in the request's order.
  ASSERT_EQ(results->m_aImportResults.size(), 3u);
  // Each dataset's outcome holds its own warnings, which the user is told:
  // the import mast's label made unique and its two flags of one name.
  std::vector<std::string> warnings;
  for (const SErrorOrWarningMessage& warning : results->m_aImportResults[0].m_aWarnings) {
    warnings.push_back(warning.m_sKey);
  }
  EXPECT_EQ(results->m_aImportResults[0].m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
  EXPECT_EQ(warnings, (std::vector<std::string>{"WARNING_DB_COLUMN_LABEL_CHANGED_TO_MAKE_IT_UNIQUE_ID",
                                                "WARNING_DB_FLAGS_SHARE_ONE_NAME"}));
  EXPECT_EQ(results->m_aImportResults[1].m_iStatus, CModResultsFileImport::STATUS_FAILED);
  EXPECT_EQ(results->m_aImportResults[1].m_sErrorKey, "ERROR_DB_COULD_NOT_IMPORT_DATASET_FROM_DATABASE");
  // The dataset without a place holds no flags either.
  EXPECT_EQ(results->m_aImportResults[2].m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
  ASSERT_EQ(results->m_aImportResults[2].m_aWarnings.size(), 1u);
  EXPECT_EQ(results->m_aImportResults[2].m_aWarnings[0].m_sKey, "WARNING_DB_DID_NOT_FIND_ANY_FLAGS_FOR_DATASET");
  const CDataset* imported = workbook.FindDataset("Import mast");
  ASSERT_NE(imported, nullptr);
  // With the automatic air density, turbulence intensity and power density.
  EXPECT_EQ(imported->m_pDataFrame->GetColumnSlots().size(), 8u);
  EXPECT_NE(receiver->AllText().find("Importing dataset `Import mast` from the database..."), std::string::npos);

  // The same datasets again: the workbook holds them, and each says so
  // without being read again.
  const auto again = AddDataToWorkbook(workbook, request, receiver);
  EXPECT_EQ(workbook.GetAllDatasets().size(), 2u);
  ASSERT_EQ(again->m_aImportResults.size(), 3u);
  EXPECT_EQ(again->m_aImportResults[0].m_sErrorKey, "ERROR_DB_DATASET_ALREADY_IN_WORKBOOK");
  EXPECT_EQ(again->m_aImportResults[2].m_sErrorKey, "ERROR_DB_DATASET_ALREADY_IN_WORKBOOK");

  // A server that cannot be reached gives the connection's key.
  request.m_pDatabaseImportRequest->m_connectionProperties = TestDatabaseProperties("not the password");
  CWorkbook other;
  EXPECT_EQ(AddDataToWorkbook(other, request, receiver)->m_sErrorKey, "ERROR_DB_CONNECTING_TO_DATABASE");
  EXPECT_TRUE(other.GetAllDatasets().empty());
}

// A column's rows that give one step number twice (stamps within one
// step): the row read last stands, and the import says how many steps
// repeated, the first of them and the rows merged. The rows come newest
// first, so the speed of 00:00 is its own row's.
TEST(MariaDBImport, RowsOfOneStepNumberAreToldWithTheRowKept) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection,
                             "INSERT INTO data_points VALUES ('T-IMP', 'C1', '2023-03-01 00:00:30', 0, 8)"));
  SImport import("T-IMP", 2, 8);
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection,
                             "DELETE FROM data_points WHERE dataset_id = 'T-IMP' AND column_id = 'C1' AND "
                             "time_stamp = '2023-03-01 00:00:30'"));
  ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << import.m_server.m_pReceiver->AllText();
  EXPECT_EQ(ColumnOf(import.m_dataset, "C1")->GetValues()[0], 5.5f);
  const std::optional<std::string> detail =
      DetailOf(*import.m_server.m_pReceiver, "WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT");
  ASSERT_TRUE(detail) << import.m_server.m_pReceiver->AllText();
  EXPECT_EQ(*detail, "1 time stamp repeated, the first 2023-03-01 00:00:00; 1 row merged into them");
  // Without the repeat, nothing is told.
  SImport clean("T-IMP", 2, 8);
  ASSERT_EQ(clean.m_iResult, CDatabaseImporter::IMPORTED);
  EXPECT_FALSE(DetailOf(*clean.m_server.m_pReceiver, "WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT"));
}

// A database's dataset arriving in a workbook that counts its flag keeps
// its figures under its own setting, and the import says so: the import
// mast's icing, not counted, lies on 00:10 and 00:20 of its speed, and the
// workbook's mast counts icing. The speed's rows are the schema's.
TEST(MariaDBImport, AnArrivingDatasetKeepsItsFlagSettingAndSaysSo) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  using namespace aeolyx_engine_lib::testing;
  const std::filesystem::path logPath = std::filesystem::temp_directory_path() / "aeolyte_import_flags.log";
  auto receiver = std::make_shared<CDatabaseTestReceiver>(logPath);
  CWorkbook workbook;
  AddDataToWorkbook(workbook, DocumentRequest(CWorkbookSettingsAddData::MODE_ADD, {TestDataPath("generic/mast_10min_demo.csv")}),
                    nullptr);
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  SetCountedInCalculations(*workbook.GetFirstDataset()->m_pDataFrame, "Icing", true);

  CWorkbookSettingsAddData request(CWorkbookSettingsAddData::MODE_ADD, {});
  request.m_pDatabaseImportRequest = std::make_unique<SDatabaseImportRequest>();
  request.m_pDatabaseImportRequest->m_connectionProperties = TestDatabaseProperties();
  request.m_pDatabaseImportRequest->m_strDBUserName = "aeolyte";
  request.m_pDatabaseImportRequest->m_aItems = {MakeDatasetImportItem("T-IMP", "Import mast")};
  const auto results = AddDataToWorkbook(workbook, request, receiver);
  receiver->CloseLogFile();
  std::error_code ignored;
  std::filesystem::remove(logPath, ignored);
  const CDataset* imported = workbook.FindDataset("Import mast");
  ASSERT_NE(imported, nullptr) << receiver->AllText();
  const CFlagManager& arriving = imported->m_pDataFrame->GetFlagManager();
  ASSERT_NE(arriving.FindFlag("Icing (1)"), nullptr);
  EXPECT_FALSE(arriving.FindFlag("Icing (1)")->m_bIncludeInCalculations);
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  const std::vector<SErrorOrWarningMessage>& warnings = results->m_aImportResults.front().m_aWarnings;
  const auto kept = std::find_if(warnings.begin(), warnings.end(), [](const SErrorOrWarningMessage& warning) {
    return warning.m_sKey == "WARNING_IMPORT_FLAG_KEPT_UNDER_NEW_ID";
  });
  ASSERT_NE(kept, warnings.end());
  EXPECT_EQ(kept->m_sDetail,
            "`Icing` of `Import mast` does not count in calculations, the workbook's does: kept as `Icing (1)`");
  // 5.5, 6.25, 6.5, 7, none and 9.75 m/s; the icing from 00:05 to 00:25
  // lies in the steps of 00:00, 00:10 and 00:20, which are left out, as
  // in a workbook of the dataset alone.
  const SFigures speed = AsCalculated(*imported->m_pDataFrame, ColumnOf(*imported, "C1")->GetID());
  EXPECT_EQ(speed.m_nSteps, 2);
  EXPECT_NEAR(speed.m_fMean, (7 + 9.75) / 2, 1e-6);
  CWorkbook alone;
  AddDataToWorkbook(alone, request, nullptr);
  ASSERT_NE(alone.FindDataset("Import mast"), nullptr);
  const SFigures before = AsCalculated(*alone.FindDataset("Import mast")->m_pDataFrame, ColumnOf(*imported, "C1")->GetID());
  EXPECT_EQ(before.m_nSteps, speed.m_nSteps);
  EXPECT_NEAR(before.m_fMean, speed.m_fMean, 1e-6);
}

// The caller's connect (made where its wait can be cancelled) serves the
// import task: on it the import does not connect again, here with
// properties that could not, and without it the task gives the
// connection's key whatever its properties.
TEST(MariaDBImport, TheImportTaskImportsOnTheCallersConnect) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  auto receiver = std::make_shared<CDatabaseTestReceiver>(std::filesystem::temp_directory_path() /
                                                          "aeolyte_import_on_connect.log");
  CWorkbookSettingsAddData request(CWorkbookSettingsAddData::MODE_ADD, {});
  request.m_pDatabaseImportRequest = std::make_unique<SDatabaseImportRequest>();
  request.m_pDatabaseImportRequest->m_connectionProperties = TestDatabaseProperties("not the password");
  request.m_pDatabaseImportRequest->m_strDBUserName = "aeolyte";
  request.m_pDatabaseImportRequest->m_aItems = {MakeDatasetImportItem("T-NOLOC", "No place")};
  CTestServer connected;
  ASSERT_TRUE(connected.Connect());
  request.m_pDatabaseImportRequest->m_pConnection = &connected.m_connection;
  CWorkbook workbook;
  const auto results = AddDataToWorkbook(workbook, request, receiver);
  EXPECT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  EXPECT_NE(workbook.FindDataset("No place"), nullptr) << receiver->AllText();

  CDatabaseConnection unconnected;
  request.m_pDatabaseImportRequest->m_connectionProperties = TestDatabaseProperties();
  request.m_pDatabaseImportRequest->m_pConnection = &unconnected;
  CWorkbook other;
  EXPECT_EQ(AddDataToWorkbook(other, request, receiver)->m_sErrorKey, "ERROR_DB_CONNECTING_TO_DATABASE");
  EXPECT_TRUE(other.GetAllDatasets().empty());
  receiver->CloseLogFile();
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::temp_directory_path() / "aeolyte_import_on_connect.log", ignored);
}

// A failing step fails the import and names the step; a dataset the
// list does not hold is not imported.
TEST(MariaDBImport, AFailedStepOrAnUnknownDatasetFailsTheImport) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  {
    SImport import("T-NONE", 0, 8);
    EXPECT_EQ(import.m_iResult, CDatabaseImporter::FAILED);
  }
  {
    SImport import("T-IMP", 3, 8);  // a query method the importer does not know
    EXPECT_EQ(import.m_iResult, CDatabaseImporter::FAILED);
    EXPECT_NE(import.m_server.m_pReceiver->AllText().find("Dataset import failed without throwing error"),
              std::string::npos);
  }
  {
    CTestServer admin;
    ASSERT_TRUE(admin.Connect());
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "RENAME TABLE flagged_segments TO flagged_segments_away"));
    SImport import("T-IMP", 0, 8);
    EXPECT_TRUE(ExecuteTestSql(admin.m_connection, "RENAME TABLE flagged_segments_away TO flagged_segments"));
    EXPECT_EQ(import.m_iResult, CDatabaseImporter::FAILED);
    EXPECT_NE(import.m_server.m_pReceiver->AllText().find("failed to retrieve flagged segments for dataset with "
                                                          "database ID : `T-IMP`"),
              std::string::npos)
        << import.m_server.m_pReceiver->AllText();
  }
}

// A record the database gives out of bounds is refused with the key that
// names its field, and nothing of it is imported: a period of 4.7 x 10^9
// one-minute steps once asked for gigabytes, steps of 0 and -10 minutes
// and a reversed period gave empty datasets, a step of 2^31 - 1 minutes
// folded the rows into one, offsets and heights beyond any site were kept,
// and so were periods that no rows fill.
TEST(MariaDBImport, ARecordOutOfBoundsImportsNothing) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const struct {
    const char* update;
    const char* key;
  } cases[] = {
      {"UPDATE datasets SET dataset_start = '1000-01-01 00:00:00', dataset_end = '9999-12-31 00:00:00', "
       "dataset_timestep = 1 WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_PERIOD_TOO_LONG"},
      {"UPDATE datasets SET dataset_timestep = -10 WHERE dataset_id = 'T-IMP'", "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED"},
      {"UPDATE datasets SET dataset_timestep = 0 WHERE dataset_id = 'T-IMP'", "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED"},
      {"UPDATE datasets SET dataset_timestep = 2147483647 WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_TIME_STEP_NOT_SUPPORTED"},
      {"UPDATE datasets SET dataset_end = '2023-02-01 00:00:00' WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_PERIOD_REVERSED"},
      {"UPDATE datasets SET dataset_timezone = -2147483648 WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_TIME_ZONE_OUT_OF_RANGE"},
      {"UPDATE datasets SET dataset_displacement_height = 1e308 WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_HEIGHT_NOT_A_NUMBER"},
      {"UPDATE data_columns SET height = 1e308 WHERE dataset_id = 'T-IMP' AND column_id = 'C3'",
       "ERROR_DB_COLUMN_HEIGHT_NOT_A_NUMBER"},
      // Periods within a frame's bound that the six rows do not fill: 473
      // million ten-minute steps grew the import to 7.4 GB, 105 million
      // one-minute steps imported as a dataset of 2.5 GB.
      {"UPDATE datasets SET dataset_start = '1000-01-01 00:00:00', dataset_end = '9999-12-31 23:59:59', "
       "dataset_timestep = 10 WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_PERIOD_NOT_FILLED"},
      {"UPDATE datasets SET dataset_start = '1900-01-01 00:00:00', dataset_end = '2100-01-01 00:00:00', "
       "dataset_timestep = 1 WHERE dataset_id = 'T-IMP'",
       "ERROR_DB_DATASET_PERIOD_NOT_FILLED"},
  };
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const auto restore = [&admin] {
    EXPECT_TRUE(ExecuteTestSql(admin.m_connection,
                               "UPDATE datasets SET dataset_start = '2023-03-01 00:00:00', dataset_end = "
                               "'2023-03-01 01:00:00', dataset_timestep = 10, dataset_timezone = 60, "
                               "dataset_displacement_height = 3.28084, dataset_latitude = 51.5, "
                               "dataset_longitude = -2.25 WHERE dataset_id = 'T-IMP'"));
    EXPECT_TRUE(ExecuteTestSql(admin.m_connection,
                               "UPDATE data_columns SET height = 78 WHERE dataset_id = 'T-IMP' AND column_id = 'C3'"));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.update);
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, c.update));
    SImport import("T-IMP", 0, 8);
    restore();
    ASSERT_TRUE(import.m_bConnected);
    EXPECT_EQ(import.m_iResult, CDatabaseImporter::FAILED);
    EXPECT_TRUE(DetailOf(*import.m_server.m_pReceiver, c.key).has_value()) << import.m_server.m_pReceiver->AllText();
    EXPECT_TRUE(import.m_dataset.m_pDataFrame->GetColumnSlots().empty());
    EXPECT_EQ(import.m_dataset.m_pDataFrame->GetNumberOfTimeSteps(), 0u);
  }
  SImport import("T-IMP", 0, 8);
  EXPECT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << import.m_server.m_pReceiver->AllText();
}

// The rows a record holds decide the frame it may have, by the logger
// files' rule of at most a hundred time steps a row: two rows at the ends
// of a long period, or a period without rows, are refused before the frame
// is sized (two rows over 9,000 years of ten minutes once grew the import
// to 3.7 GB; over 1900-2100 at one minute they imported as 105 million
// steps), while a record its rows fill imports at any step and length (a
// one-second record once could not exceed its rows by 11.6 days).
TEST(MariaDBImport, ARecordIsSizedByWhatItsRowsFill) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  constexpr std::int64_t kThreeWeeksOfSeconds = 21 * 24 * 3600;
  const struct {
    const char* name;
    const char* start;
    const char* end;
    std::int64_t stepSeconds;
    std::string rows;  // the rows' (time stamp, step number, value) as a query
    std::uint64_t steps;  // 0: refused
  } cases[] = {
      {"two rows at the ends of 9,000 years of ten minutes", "1000-01-01 00:00:00", "9999-12-31 23:50:00", 600,
       "SELECT '1000-01-01 00:00:00', 0, 5 UNION ALL SELECT '9999-12-31 23:40:00', 1, 6", 0},
      {"two rows at the ends of 1900 to 2100 at one minute", "1900-01-01 00:00:00", "2100-01-01 00:00:00", 60,
       "SELECT '1900-01-01 00:00:00', 0, 5 UNION ALL SELECT '2099-12-31 23:59:00', 1, 6", 0},
      {"a year without rows", "2023-01-01 00:00:00", "2024-01-01 00:00:00", 600, "", 0},
      {"two rows at the ends of 200 steps", "2023-03-01 00:00:00", "2023-03-02 09:20:00", 600,
       "SELECT '2023-03-01 00:00:00', 0, 5 UNION ALL SELECT '2023-03-02 09:10:00', 199, 6", 200},
      {"two rows at the ends of 201 steps", "2023-03-01 00:00:00", "2023-03-02 09:30:00", 600,
       "SELECT '2023-03-01 00:00:00', 0, 5 UNION ALL SELECT '2023-03-02 09:20:00', 1, 6", 0},
      {"a filled one-second record of three weeks", "2023-03-01 00:00:00", "2023-03-22 00:00:00", 1,
       "SELECT TIMESTAMPADD(SECOND, seq, '2023-03-01 00:00:00'), seq, 5 + seq % 7 FROM seq_0_to_" +
           std::to_string(kThreeWeeksOfSeconds - 1),
       kThreeWeeksOfSeconds},
  };
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const auto sql = [&admin](const std::string& text) { EXPECT_TRUE(ExecuteTestSql(admin.m_connection, text)) << text; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list gives steps of whole minutes; the record takes the case's.
    sql(std::string("INSERT INTO datasets (dataset_id, dataset_name, dataset_start, dataset_end, dataset_timestep, "
                    "dataset_timezone, permission_change_data_structure, permission_change_dataset_info, "
                    "permission_change_numeric_data, permission_change_column_properties, "
                    "permission_change_flag_properties, permission_change_flagged_segments, "
                    "permission_change_calibration_constants, owner_name) VALUES ('T-ROWS', 'Rows', '") +
        c.start + "', '" + c.end + "', 10, 0, '1', '1', 1, 1, 1, 1, 1, 'aeolyte')");
    sql("INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, sub_type, height, units, "
        "group_id) VALUES ('T-ROWS', 'R1', 'WS50', 1, 1, 50, 'm/s', 'G50')");
    if (!c.rows.empty()) {
      sql("INSERT INTO data_points (dataset_id, column_id, time_stamp, step_number, value) SELECT 'T-ROWS', 'R1', "
          "rows_.* FROM (" + c.rows + ") AS rows_");
    }
    // By step number: two rows stand at their own steps.
    SImport import("T-ROWS", 2, 8, nullptr,
                   [&c](SDatasetParameters& record) { record.m_nTimeStep = c.stepSeconds * 1'000'000; });
    sql("DELETE FROM data_points WHERE dataset_id = 'T-ROWS'");
    sql("DELETE FROM data_columns WHERE dataset_id = 'T-ROWS'");
    sql("DELETE FROM datasets WHERE dataset_id = 'T-ROWS'");
    ASSERT_TRUE(import.m_bConnected);
    const CDatabaseTestReceiver& receiver = *import.m_server.m_pReceiver;
    const CDataFrame& frame = *import.m_dataset.m_pDataFrame;
    if (c.steps == 0) {
      EXPECT_EQ(import.m_iResult, CDatabaseImporter::FAILED);
      EXPECT_TRUE(DetailOf(receiver, "ERROR_DB_DATASET_PERIOD_NOT_FILLED").has_value()) << receiver.AllText();
      // The status line gives the key's sentence (the catalogue's in the
      // program), not the key as an exception's ID.
      const std::string told = "Failed to import the dataset: " +
                               GetUserPreferences().TranslateMessage("ERROR_DB_DATASET_PERIOD_NOT_FILLED") + " (";
      EXPECT_NE(receiver.AllText().find(told), std::string::npos) << receiver.AllText();
      EXPECT_EQ(receiver.AllText().find("General exception"), std::string::npos) << receiver.AllText();
      EXPECT_TRUE(frame.GetColumnSlots().empty());
      EXPECT_EQ(frame.GetNumberOfTimeSteps(), 0u);
      continue;
    }
    ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << receiver.AllText();
    ASSERT_EQ(frame.GetNumberOfTimeSteps(), c.steps);
    const CDataColumn* speed = ColumnOf(import.m_dataset, "R1");
    ASSERT_NE(speed, nullptr);
    const std::vector<float>& values = speed->GetValues();
    EXPECT_EQ(values.front(), 5.0f);
    EXPECT_EQ(values.back(), c.steps == 200 ? 6.0f : static_cast<float>(5 + (c.steps - 1) % 7));
  }
}

// The record's speed column C1 as the record stores it, under the label.
void ExpectStoredSpeed(const CDataset& dataset, const std::string& label) {
  const CDataColumn* speed = ColumnOf(dataset, "C1");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->GetID(), label);
  EXPECT_EQ(speed->GetType(), ToCode(EMeasurementType::HWS));
  EXPECT_EQ(speed->GetSubtype(), ToCode(EMeasurementSubtype::MEAN));
  EXPECT_FLOAT_EQ(speed->GetHeightInMetres(), 80.0f * 0.3048f) << "80 ft, as stored";
  const CDataColumn* deviation = ColumnOf(dataset, "C2");
  ASSERT_NE(deviation, nullptr);
  EXPECT_TRUE(HasLink(*speed, LINK_TO_STATISTIC, *deviation)) << "the family stays";
}

// What a record says of its place and its columns' names comes as far as
// it can: coordinates off the globe leave the dataset without its location
// (they once refused the dataset, where an older workbook's import drops
// them), and a NUL in a column's name or units cuts the text there, with
// the dataset name's warning naming the column (it once cut them
// silently); the column keeps its stored height, type and family.
TEST(MariaDBImport, APlaceOffTheGlobeOrANulInAColumnTextIsDroppedWithAWarning) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const struct {
    const char* update;
    const char* restore;
    const char* key;
    const char* detail;  // what the warning's detail holds
    std::function<void(const CDataset&)> check;
  } cases[] = {
      {"UPDATE datasets SET dataset_latitude = 91, dataset_longitude = 40 WHERE dataset_id = 'T-IMP'",
       "UPDATE datasets SET dataset_latitude = 51.5, dataset_longitude = -2.25 WHERE dataset_id = 'T-IMP'",
       "WARNING_DB_LOCATION_OFF_THE_GLOBE", "latitude 91", {}},
      {"UPDATE datasets SET dataset_longitude = 400 WHERE dataset_id = 'T-IMP'",
       "UPDATE datasets SET dataset_longitude = -2.25 WHERE dataset_id = 'T-IMP'",
       "WARNING_DB_LOCATION_OFF_THE_GLOBE", "longitude 400", {}},
      // Once imported with degrees of -2147483648 in their
      // degrees-minutes-seconds form.
      {"UPDATE datasets SET dataset_latitude = 1e300, dataset_longitude = -1e300 WHERE dataset_id = 'T-IMP'",
       "UPDATE datasets SET dataset_latitude = 51.5, dataset_longitude = -2.25 WHERE dataset_id = 'T-IMP'",
       "WARNING_DB_LOCATION_OFF_THE_GLOBE", "`T-IMP`: latitude more than 1,000,000, longitude less than -1,000,000",
       {}},
      {"UPDATE data_columns SET column_name = CONCAT('WS', CHAR(0), '80') WHERE dataset_id = 'T-IMP' AND "
       "column_id = 'C1'",
       "UPDATE data_columns SET column_name = 'WS80' WHERE dataset_id = 'T-IMP' AND column_id = 'C1'",
       "WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER", "`label` of column `C1`: `WS`",
       [](const CDataset& dataset) { ExpectStoredSpeed(dataset, "WS"); }},
      {"UPDATE data_columns SET column_name = CONCAT('Spd 80m', CHAR(0), 'x') WHERE dataset_id = 'T-IMP' AND "
       "column_id = 'C1'",
       "UPDATE data_columns SET column_name = 'WS80' WHERE dataset_id = 'T-IMP' AND column_id = 'C1'",
       "WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER", "`label` of column `C1`: `Spd 80m`",
       [](const CDataset& dataset) { ExpectStoredSpeed(dataset, "Spd 80m"); }},
      {"UPDATE data_columns SET units = CONCAT('m/s', CHAR(0), 'x') WHERE dataset_id = 'T-IMP' AND "
       "column_id = 'C1'",
       "UPDATE data_columns SET units = 'm/s' WHERE dataset_id = 'T-IMP' AND column_id = 'C1'",
       "WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER", "`units` of column `C1`: `m/s`",
       [](const CDataset& dataset) {
         EXPECT_EQ(ColumnOf(dataset, "C1")->GetType(), ToCode(EMeasurementType::HWS)) << "the units still fit";
       }},
      // What is left of "m/s" names a length: a speed stays a speed at its
      // height, with the units of the dataset's other speeds (it once
      // became "other" without a word of its kind, and its calculations
      // with it); the first speed has none to take, so its units are not
      // known and the warning says it is kept as "other".
      {"UPDATE data_columns SET units = CONCAT('m', CHAR(0), '/s') WHERE dataset_id = 'T-IMP' AND "
       "column_id = 'C1'",
       "UPDATE data_columns SET units = 'm/s' WHERE dataset_id = 'T-IMP' AND column_id = 'C1'",
       "WARNING_DB_COLUMN_UNITS_CUT_AT_NUL_CHARACTER",
       "`WS80` (column `C1`): `m`, units not known: kept as 'Other, Mean'",
       [](const CDataset& dataset) {
         const CDataColumn* speed = ColumnOf(dataset, "C1");
         EXPECT_EQ(speed->GetID(), "WS80");
         EXPECT_EQ(speed->GetType(), ToCode(EMeasurementType::OTHER));
         EXPECT_FLOAT_EQ(speed->GetHeightInMetres(), 80.0f * 0.3048f);
       }},
      {"UPDATE data_columns SET units = CONCAT('m', CHAR(0), '/s') WHERE dataset_id = 'T-IMP' AND "
       "column_id = 'C2'",
       "UPDATE data_columns SET units = 'm/s' WHERE dataset_id = 'T-IMP' AND column_id = 'C2'",
       "WARNING_DB_COLUMN_UNITS_CUT_AT_NUL_CHARACTER", "`WS80SD` (column `C2`): `m`, taken as `m/s`",
       [](const CDataset& dataset) {
         ExpectStoredSpeed(dataset, "WS80");
         const CDataColumn* deviation = ColumnOf(dataset, "C2");
         EXPECT_EQ(deviation->GetType(), ToCode(EMeasurementType::HWS));
         EXPECT_EQ(deviation->GetUnits().m_iUnits, ColumnOf(dataset, "C1")->GetUnits().m_iUnits);
         EXPECT_NE(deviation->GetUnits().m_iUnits, 0);
       }},
  };
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.update);
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, c.update));
    SImport import("T-IMP", 0, 8);
    EXPECT_TRUE(ExecuteTestSql(admin.m_connection, c.restore));
    ASSERT_TRUE(import.m_bConnected);
    const CDatabaseTestReceiver& receiver = *import.m_server.m_pReceiver;
    ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << receiver.AllText();
    const std::optional<std::string> detail = DetailOf(receiver, c.key);
    ASSERT_TRUE(detail.has_value()) << receiver.AllText();
    EXPECT_NE(detail->find(c.detail), std::string::npos) << *detail;
    const CLocation& location = import.m_dataset.m_pDataFrame->GetMetadata().m_location;
    if (std::string(c.key) == "WARNING_DB_LOCATION_OFF_THE_GLOBE") {
      EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UNKNOWN);
    } else {
      EXPECT_DOUBLE_EQ(location.m_DD.m_dLatitude, 51.5);
    }
    if (c.check) c.check(import.m_dataset);
  }
}

// Memory that runs out during the import is named as such, not as an
// unknown failure.
TEST(MariaDBImport, RunningOutOfMemoryGivesTheMemoryKey) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  class CNoMemoryRunner final : public callbacks::IBlockingReadRunner {
   public:
    void RunBlockingRead(const std::function<void()>& /*read*/, const std::function<void()>& /*whileWaiting*/) override {
      throw std::bad_alloc();
    }
  } runner;
  SImport import("T-IMP", 0, 8, &runner);
  const CDatabaseTestReceiver& receiver = *import.m_server.m_pReceiver;
  EXPECT_EQ(import.m_iResult, CDatabaseImporter::FAILED);
  EXPECT_EQ(DetailOf(receiver, "ERROR_DB_NOT_ENOUGH_MEMORY_IMPORTING_FROM_DATABASE"), "`T-IMP`") << receiver.AllText();
  EXPECT_FALSE(DetailOf(receiver, "ERROR_DB_UNKNOWN_IMPORTING_FROM_DATABASE").has_value());
}

// The import mast as imported, under a name of its own and without its
// link, for an export as a new dataset.
void MakeNewDatasetOf(SImport& import, const std::string& name) {
  ASSERT_EQ(import.m_iResult, CDatabaseImporter::IMPORTED) << import.m_server.m_pReceiver->AllText();
  CDatasetChanger(import.m_dataset).SetDatasetID(name);
  import.m_dataset.m_pDatabaseLink.reset();
}

// A speed whose name was cut at a NUL gives its calculations new names: the
// stored copy that agrees with one takes it in its place, with its database
// record, and the box names the new name (the copy once stayed a plain
// column beside its calculation without a word).
TEST(MariaDBImport, AStoredCalculationOfASpeedWhoseNameWasCutTakesItsNewName) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SImport first("T-IMP", 0, 8);
  ASSERT_NO_FATAL_FAILURE(MakeNewDatasetOf(first, "Cut speed name"));
  CDataset& original = first.m_dataset;
  std::vector<std::string> calculations;
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    if (column->IsCalculated()) calculations.push_back(column->GetID());
  }
  ASSERT_FALSE(calculations.empty());
  ASSERT_NE(CDatabaseExporter(first.m_server.m_connection, "aeolyte").ExportDataset(original), CDatabaseExporter::FAILED)
      << first.m_server.m_pReceiver->AllText();
  const std::string databaseID = original.m_pDatabaseLink->m_sDatabaseKey;
  const CDataFrame& sent = *original.m_pDataFrame;
  ASSERT_NE(sent.FindColumnByID("WS80"), nullptr);
  const std::string speedDatabaseID = sent.FindColumnByID("WS80")->GetDatabaseID();
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE data_columns SET column_name = CONCAT('WS8', CHAR(0), '0') "
                                                 "WHERE dataset_id = '" + databaseID + "' AND column_id = '" +
                                                     speedDatabaseID + "'"));

  SImport again(databaseID, 0, 8);
  const CDatabaseTestReceiver& receiver = *again.m_server.m_pReceiver;
  ASSERT_EQ(again.m_iResult, CDatabaseImporter::IMPORTED) << receiver.AllText();
  const CDataFrame& frame = *again.m_dataset.m_pDataFrame;
  ASSERT_NE(frame.FindColumnByID("WS8"), nullptr) << "the name cut at the NUL";
  std::vector<std::string> renamed;
  for (const auto& exception : receiver.GetExceptions()) {
    if (std::string(exception.what()) == "WARNING_DB_STORED_COLUMN_RENAMED_AS_ITS_CALCULATION") {
      renamed.push_back(exception.GetDetail());
    }
  }
  std::ptrdiff_t calculationsOfTheSpeed = 0;
  for (const std::string& id : calculations) {
    SCOPED_TRACE(id);
    const CDataColumn& before = *sent.FindColumnByID(id);
    const CDataColumn* back = frame.FindColumnByID(id);
    if (back == nullptr) {
      // Named after the speed: the calculation under the speed's new name.
      ASSERT_EQ(id.rfind("WS80", 0), 0u);
      const std::string newID = "WS8" + id.substr(4);
      back = frame.FindColumnByID(newID);
      ASSERT_NE(back, nullptr) << newID;
      // A stored copy that took its calculation's place says so.
      calculationsOfTheSpeed +=
          std::count(renamed.begin(), renamed.end(), "Old: `" + id + "`, New: `" + newID + "`");
    }
    EXPECT_TRUE(back->IsCalculated()) << "no plain copy beside it";
    EXPECT_EQ(back->GetDatabaseID(), before.GetDatabaseID());
    EXPECT_EQ(back->GetType(), before.GetType());
    EXPECT_EQ(back->GetHeightInMetres(), before.GetHeightInMetres());
  }
  EXPECT_GT(calculationsOfTheSpeed, 0);
  EXPECT_EQ(static_cast<std::ptrdiff_t>(renamed.size()), calculationsOfTheSpeed) << receiver.AllText();
  EXPECT_EQ(frame.GetColumnSlots().size(), sent.GetColumnSlots().size()) << "no column added";
  EXPECT_FALSE(DetailOf(receiver, "WARNING_DB_STORED_COLUMN_DIFFERS_FROM_ITS_CALCULATION").has_value());
}

// A stored copy of an automatic column is replaced by its calculation only
// where the two agree: values another client wrote, or edited before the
// export, stay as a plain column under the stored ID, the calculation goes
// beside it, and a warning names the column (they were once replaced
// unseen).
TEST(MariaDBImport, AStoredColumnThatDiffersFromItsCalculationIsKept) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SImport first("T-IMP", 0, 8);
  ASSERT_NO_FATAL_FAILURE(MakeNewDatasetOf(first, "Stored copies"));
  CDataset& original = first.m_dataset;
  const CDataColumn* intensity = nullptr;
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    if (column->GetType() == ToCode(EMeasurementType::TI) && column->IsCalculated()) intensity = column.get();
  }
  ASSERT_NE(intensity, nullptr);
  const std::string intensityID = intensity->GetID();
  ASSERT_NE(CDatabaseExporter(first.m_server.m_connection, "aeolyte").ExportDataset(original), CDatabaseExporter::FAILED)
      << first.m_server.m_pReceiver->AllText();
  ASSERT_NE(original.m_pDatabaseLink, nullptr);
  const std::string databaseID = original.m_pDatabaseLink->m_sDatabaseKey;
  const CDataColumn& sent = *original.m_pDataFrame->FindColumnByID(intensityID);
  const std::vector<float> sentValues = sent.GetValues();
  const auto firstValue = std::find_if(sentValues.begin(), sentValues.end(), [](float v) { return v != MissingValue; });
  ASSERT_NE(firstValue, sentValues.end());
  const auto edited = static_cast<std::size_t>(firstValue - sentValues.begin());
  // Another client's value at the column's first stored step.
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection, "UPDATE data_points SET value = value + 0.125 WHERE dataset_id = '" +
                                                     databaseID + "' AND column_id = '" + sent.GetDatabaseID() +
                                                     "' ORDER BY time_stamp LIMIT 1"));

  SImport again(databaseID, 0, 8);
  const CDatabaseTestReceiver& receiver = *again.m_server.m_pReceiver;
  ASSERT_EQ(again.m_iResult, CDatabaseImporter::IMPORTED) << receiver.AllText();
  const CDataFrame& frame = *again.m_dataset.m_pDataFrame;
  const CDataColumn* stored = frame.FindColumnByID(intensityID);
  ASSERT_NE(stored, nullptr);
  EXPECT_FALSE(stored->IsCalculated());
  EXPECT_EQ(stored->GetDatabaseID(), sent.GetDatabaseID());
  EXPECT_EQ(stored->GetHeightInMetres(), sent.GetHeightInMetres());
  EXPECT_FLOAT_EQ(stored->GetValues()[edited], sentValues[edited] + 0.125f);
  for (std::size_t step = edited + 1; step < sentValues.size(); ++step) {
    EXPECT_EQ(stored->GetValues()[step], sentValues[step]) << step;
  }
  const CDataColumn* calculated = frame.FindColumnByID(intensityID + " (calculated)");
  ASSERT_NE(calculated, nullptr);
  ASSERT_TRUE(calculated->IsCalculated());
  EXPECT_TRUE(calculated->GetCalculator()->IsAutoGenerated());
  EXPECT_NE(calculated->GetLabel(false), stored->GetLabel(false)) << "the two read apart in every list";
  EXPECT_FLOAT_EQ(calculated->GetValues()[edited], sentValues[edited]);
  std::vector<std::string> named;
  for (const auto& exception : receiver.GetExceptions()) {
    if (std::string(exception.what()) == "WARNING_DB_STORED_COLUMN_DIFFERS_FROM_ITS_CALCULATION") {
      named.push_back(exception.GetDetail());
    }
  }
  ASSERT_EQ(named.size(), 1u) << receiver.AllText();
  EXPECT_EQ(named.front().rfind("`" + intensityID + "`", 0), 0u) << named.front();
  // The columns that agree are their calculations again, in their places.
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    if (!column->IsCalculated() || column->GetID() == intensityID) continue;
    const CDataColumn* back = frame.FindColumnByID(column->GetID());
    ASSERT_NE(back, nullptr) << column->GetID();
    EXPECT_TRUE(back->IsCalculated()) << column->GetID();
    EXPECT_EQ(back->GetDatabaseID(), column->GetDatabaseID());
  }
}

// A name that holds a NUL reaches the program cut at it (the driver ends a
// text there): the import keeps what came before and says so, as the
// export refuses such a name.
TEST(MariaDBImport, ANameCutAtANulIsReported) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  ASSERT_TRUE(ExecuteTestSql(admin.m_connection,
                             "UPDATE datasets SET dataset_name = CONCAT('Import', CHAR(0), ' mast') "
                             "WHERE dataset_id = 'T-IMP'"));
  SImport import("T-IMP", 0, 8);
  EXPECT_TRUE(ExecuteTestSql(admin.m_connection,
                             "UPDATE datasets SET dataset_name = 'Import mast' WHERE dataset_id = 'T-IMP'"));
  ASSERT_TRUE(import.m_bConnected);
  const std::optional<std::string> detail = DetailOf(*import.m_server.m_pReceiver, "WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER");
  ASSERT_TRUE(detail.has_value()) << import.m_server.m_pReceiver->AllText();
  EXPECT_NE(detail->find("`Import`"), std::string::npos) << *detail;
  EXPECT_EQ(import.m_dataset.m_sDatasetID, "Import");
}

}  // namespace
}  // namespace aeolyx_engine_lib
