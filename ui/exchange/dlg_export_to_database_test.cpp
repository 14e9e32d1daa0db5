// File > Export to Database on real files and the local server: the list's
// actions before and after an export, the up-to-date messages, a changed
// dataset exported as an update, a run stopped at a forced failure of the
// second of three datasets, no connection, the password in no text, the
// workbook still changed while its file lacks what an export stored, an
// edit saved before the export still sent, a dataset linked to another
// database's record, another connection to the same database, every
// database failure told in words, a linked row while the connection
// fails, and a user typed into the connection string alone.
#include "ui/exchange/dlg_export_to_database.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/combo_box_of_db_connections.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_datasets_export.h"
#include "widgets/lists/list_ctrl_datasets_import.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/exchange/cancelled_connect_test_helper.h"
#include "ui/exchange/connect_runner.h"
#include "ui/exchange/database_dialogs_test_helper.h"
#include "ui/exchange/dlg_import_from_database.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::QueryTestInteger;
using Column = CListCtrlDatasetsExport::EColumn;

class DlgExportToDatabaseTest : public testing::CDatabaseDialogTest {
 protected:
  void SetUp() override { UseTestServer(); }

  // The real file as a dataset of the name (the file's copy is named so).
  aeolyx_engine_lib::CDataset& AddDataset(const std::string& file, const std::string& name) {
    return AddDataset(m_workbook, file, name);
  }
  aeolyx_engine_lib::CDataset& AddDataset(CWorkbook& workbook, const std::string& file, const std::string& name) {
    const std::string copy = m_data + "/" + name + ".csv";
    std::filesystem::copy_file(std::string(std::getenv("AEOLYTE_TEST_DATA")) + "/generic/" + file, copy);
    return testing::ImportAsDataset(workbook, copy);
  }

  static std::vector<std::string> Column(const CListCtrlDatasetsExport& list, int nColumn) {
    std::vector<std::string> texts;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      texts.push_back(list.GetItemText(nRow, nColumn).toStdString());
    }
    return texts;
  }
  static std::vector<bool> Ticks(const CListCtrlDatasetsExport& list) {
    std::vector<bool> ticks;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      ticks.push_back(list.GetCheck(nRow));
    }
    return ticks;
  }
  static bool ExportEnabled(const QDialog& dialog) { return FindControl(dialog, IDOK)->isEnabled(); }

  // Saves the test server's connection, makes it the dialog's choice and
  // exports the workbook's one dataset through it, linking it.
  void ExportThroughTheTestServer(
      CWorkbook& workbook,
      const aeolyx_engine_lib::SDBConnectionProperties& connection = aeolyx_engine_lib::TestDatabaseProperties()) {
    ASSERT_TRUE(AddConnectionFile(m_folder, connection));
    m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", connection.m_sName);
    CDlgExportToDatabase first(workbook, nullptr);
    first.show();
    first.OnExport();
    ASSERT_EQ(Column(first.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
        << first.GetLogText();
  }

  // The one row of a dataset linked to a record the connection does not
  // reach: it cannot be exported and is not ticked; ticked all the same,
  // its export is refused with the reason.
  static void ExportTheRowThatCannotBeExported(CDlgExportToDatabase& dialog) {
    dialog.show();
    CListCtrlDatasetsExport& list = dialog.GetList();
    EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Cannot export"}) << dialog.GetLogText();
    EXPECT_EQ(Column(list, Column::COLUMN_DATABASE_ID), std::vector<std::string>{"<linked to another database>"});
    EXPECT_EQ(Ticks(list), std::vector<bool>{false});
    list.SetCheck(0, true);
    ASSERT_TRUE(ExportEnabled(dialog)) << dialog.GetMessage().toStdString();
    dialog.OnExport();
    EXPECT_NE(dialog.GetLogText().find("linked to a record of another database"), std::string::npos)
        << dialog.GetLogText();
  }

  CWorkbook m_workbook;
};

TEST_F(DlgExportToDatabaseTest, NewDatasetsAreAddedThenUpToDateAndAChangedOneIsUpdated) {
  AddDataset("mast_10min_demo.csv", "uix export demo");
  AddDataset("mast_10min_shifted.csv", "uix export shifted");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), (std::vector<std::string>{"Add", "Add"}));
  EXPECT_EQ(Column(list, Column::COLUMN_DATABASE_ID),
            (std::vector<std::string>{"<database will assign>", "<database will assign>"}));
  EXPECT_EQ(Ticks(list), (std::vector<bool>{true, true}));
  EXPECT_TRUE(dialog.GetMessage().isEmpty()) << dialog.GetMessage().toStdString();
  ASSERT_TRUE(ExportEnabled(dialog));

  dialog.OnExport();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), (std::vector<std::string>{"<unchanged>", "<unchanged>"}))
      << dialog.GetLogText();
  EXPECT_EQ(Ticks(list), (std::vector<bool>{false, false}));
  EXPECT_EQ(dialog.GetMessage(), "Please select at least one dataset to export.");
  list.SetCheck(0, true);
  EXPECT_EQ(dialog.GetMessage(),
            "The dataset you've selected is up to date in the DB. You don't need to export it.");
  EXPECT_FALSE(ExportEnabled(dialog));
  list.SetCheck(1, true);
  EXPECT_EQ(dialog.GetMessage(),
            "The datasets you've selected are up to date in the DB. You don't need to export them.");
  EXPECT_FALSE(ExportEnabled(dialog));
  const std::string databaseID = list.GetRowDatabaseID(0);
  ASSERT_FALSE(databaseID.empty());
  EXPECT_EQ(Column(list, Column::COLUMN_DATABASE_ID)[0], databaseID);

  // An edited property the database holds makes the dataset changed.
  m_workbook.GetAllDatasets().front()->m_pDatabaseLink->m_bChanged = true;
  dialog.OnConnectionChanged(true);
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), (std::vector<std::string>{"Update", "<unchanged>"}));
  EXPECT_EQ(Ticks(list), (std::vector<bool>{true, false}));
  EXPECT_TRUE(ExportEnabled(dialog));
  dialog.OnExport();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), (std::vector<std::string>{"<unchanged>", "<unchanged>"}))
      << dialog.GetLogText();
  EXPECT_EQ(list.GetRowDatabaseID(0), databaseID) << "updated, not added again";
  EXPECT_EQ(dialog.GetLogText().find(aeolyx_engine_lib::kTestDatabasePassword), std::string::npos);
}

// A workbook saved after an export and reopened keeps its link to the
// database record: unchanged it is up to date, and after an edit Export
// offers Update, which writes to the same record (it once offered Add,
// which the database refused as a dataset it holds).
TEST_F(DlgExportToDatabaseTest, AWorkbookSavedAfterAnExportUpdatesTheSameRecordWhenReopened) {
  AddDataset("mast_10min_demo.csv", "uix export reopened");
  std::string databaseID;
  {
    CDlgExportToDatabase dialog(m_workbook, nullptr);
    dialog.show();
    dialog.OnExport();
    ASSERT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
        << dialog.GetLogText();
    databaseID = dialog.GetList().GetRowDatabaseID(0);
    ASSERT_FALSE(databaseID.empty());
  }
  const std::string path = m_data + "/exported.aeolyx";
  const aeolyx_engine_lib::SWorkbookFileHeader header = aeolyx_engine_lib::testing::TestProgramHeader();
  ASSERT_TRUE(aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(path, m_workbook, header));
  const std::unique_ptr<CWorkbook> reopened = aeolyx_engine_lib::OpenWorkbookFile(path, header);
  ASSERT_NE(reopened, nullptr);
  aeolyx_engine_lib::CDataset& dataset = *reopened->GetAllDatasets().front();
  ASSERT_NE(dataset.m_pDatabaseLink, nullptr);
  EXPECT_EQ(dataset.m_pDatabaseLink->m_sDatabaseKey, databaseID);
  EXPECT_TRUE(dataset.m_pDatabaseLink->m_connectionProperties.m_sPassword.empty());

  CDlgExportToDatabase dialog(*reopened, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"});
  EXPECT_EQ(list.GetRowDatabaseID(0), databaseID);
  aeolyx_engine_lib::CRevision revision;
  revision.m_sDescription = "Edited after the reopen";
  dataset.m_revisionStack.Push(revision);
  dialog.OnConnectionChanged(true);
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Update"});
  ASSERT_TRUE(ExportEnabled(dialog)) << dialog.GetMessage().toStdString();
  dialog.OnExport();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"}) << dialog.GetLogText();
  EXPECT_EQ(list.GetRowDatabaseID(0), databaseID) << "updated, not added again";
  EXPECT_NE(dialog.GetLogText().find("Successfully exported dataset in "), std::string::npos) << dialog.GetLogText();
}

// A workbook linked by an older release (its link holds the driver's names
// and nothing of its record) asks before its first update, with the
// server and the record beside the dataset: on no nothing is written (read
// by SQL) and the row is still to update; on yes the update goes through
// and the link records its record, so the next update asks nothing.
TEST_F(DlgExportToDatabaseTest, AnOlderLinkAsksBeforeItsFirstUpdate) {
  aeolyx_engine_lib::CDataset& dataset = AddDataset("mast_10min_demo.csv", "uix older link");
  ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(m_workbook));
  const std::string databaseID = dataset.m_pDatabaseLink->m_sDatabaseKey;
  aeolyx_engine_lib::SDatasetDatabaseLink older = *dataset.m_pDatabaseLink;
  older.m_recordFacts = {};
  aeolyx_engine_lib::TakeServerAnswers(older.m_reachedDatabase, {});
  aeolyx_engine_lib::CDatasetChanger(dataset).SetDatabaseLink(older);
  const auto describe = [&](const char* text) {
    aeolyx_engine_lib::CModSettingsConfigChange settings;
    settings.Reset(&dataset, true);
    settings.m_sSessionTag.clear();
    settings.m_pDescription = text;
    return aeolyx_engine_lib::CWorkbookChanger(m_workbook).ModifyDataset(settings, {}) != nullptr;
  };
  ASSERT_TRUE(describe("Edited after an older release linked it"));
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const std::string written = "SELECT COUNT(*) FROM datasets WHERE dataset_id = '" + databaseID +
                              "' AND dataset_description = 'Edited after an older release linked it'";
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  ASSERT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Update"}) << dialog.GetLogText();
  const std::string port =
      aeolyx_engine_lib::ConnectionStringAttribute(aeolyx_engine_lib::TestDatabaseProperties().m_sDatasource, "PORT");
  m_services.Prompts().AnswerMessageBoxSaying("made by an older release", platform::EPromptAnswer::No);
  dialog.OnExport();
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  const std::string question = m_services.Prompts().GetQuestions().front().strText;
  for (const std::string& part : {std::string("Record `") + databaseID + "`: `uix older link`",
                                  std::string("Dataset: `uix older link`"), std::string("data points"),
                                  std::string("Database: ")}) {
    EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
  }
  if (!port.empty()) {
    EXPECT_NE(question.find(":" + port), std::string::npos) << question;
  }
  EXPECT_EQ(QueryTestInteger(admin.m_connection, written), 0);
  EXPECT_NE(dialog.GetLogText().find("was not confirmed as the dataset's own"), std::string::npos)
      << dialog.GetLogText();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Update"}) << dialog.GetLogText();
  EXPECT_FALSE(dataset.m_pDatabaseLink->m_recordFacts.m_bKnown);

  m_services.Prompts().AnswerMessageBoxSaying("made by an older release", platform::EPromptAnswer::Yes);
  list.SetCheck(0, true);
  dialog.OnExport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 2u);
  EXPECT_EQ(QueryTestInteger(admin.m_connection, written), 1);
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"}) << dialog.GetLogText();
  EXPECT_TRUE(dataset.m_pDatabaseLink->m_recordFacts.m_bKnown);
  ASSERT_TRUE(describe("Edited once the link recorded its record"));
  dialog.OnConnectionChanged(true);
  list.SetCheck(0, true);
  dialog.OnExport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 2u) << "asked again";
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"}) << dialog.GetLogText();
}

// An export records what the database holds, never the workbook as saved:
// after a first export the workbook's file lacks the link, and after an
// edit exported as an update it lacks the edit, so File > New, Open and
// Exit still ask; the file itself keeps what it had.
TEST_F(DlgExportToDatabaseTest, AnExportLeavesTheWorkbookChangedWhileItsFileLacksTheExport) {
  AddDataset("mast_10min_demo.csv", "uix export unsaved");
  const std::string path = m_data + "/unsaved.aeolyx";
  const aeolyx_engine_lib::SWorkbookFileHeader header = aeolyx_engine_lib::testing::TestProgramHeader();
  ASSERT_TRUE(aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(path, m_workbook, header));
  // A workbook as a file opens it: nothing to save.
  const std::unique_ptr<CWorkbook> first = aeolyx_engine_lib::OpenWorkbookFile(path, header);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->IsModified());
  const auto exportAll = [](CWorkbook& workbook) {
    CDlgExportToDatabase dialog(workbook, nullptr);
    dialog.show();
    dialog.OnExport();
    EXPECT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
        << dialog.GetLogText();
  };
  exportAll(*first);
  EXPECT_TRUE(first->IsModified()) << "the file has no link to the record";
  ASSERT_TRUE(aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(path, *first, header));

  const std::unique_ptr<CWorkbook> reopened = aeolyx_engine_lib::OpenWorkbookFile(path, header);
  ASSERT_NE(reopened, nullptr);
  aeolyx_engine_lib::CDataset& dataset = *reopened->GetAllDatasets().front();
  ASSERT_NE(dataset.m_pDatabaseLink, nullptr);
  const std::string saved = dataset.m_pDataFrame->GetMetadata().m_sSiteDescription;
  ASSERT_FALSE(reopened->IsModified());
  // Unchanged and exported again, the workbook is still as its file.
  exportAll(*reopened);
  EXPECT_FALSE(reopened->IsModified());

  aeolyx_engine_lib::CModSettingsConfigChange settings;
  settings.Reset(&dataset, true);
  settings.m_sSessionTag.clear();
  settings.m_pDescription = "Edited, exported, not saved";
  ASSERT_NE(aeolyx_engine_lib::CWorkbookChanger(*reopened).ModifyDataset(settings, {}), nullptr);
  ASSERT_TRUE(reopened->IsModified());
  exportAll(*reopened);
  EXPECT_TRUE(reopened->IsModified()) << "the file lacks the edit the database has";
  EXPECT_EQ(dataset.m_pDataFrame->GetMetadata().m_sSiteDescription, "Edited, exported, not saved");
  const std::unique_ptr<CWorkbook> onDisk = aeolyx_engine_lib::OpenWorkbookFile(path, header);
  ASSERT_NE(onDisk, nullptr);
  EXPECT_EQ(onDisk->GetAllDatasets().front()->m_pDataFrame->GetMetadata().m_sSiteDescription, saved);
}

// What the database holds is kept apart from what the workbook file holds:
// an edit saved before the export is still offered as an Update and
// written (it once showed "<unchanged>" and stayed out of the database),
// and the record of what the database got stays through save and reopen.
TEST_F(DlgExportToDatabaseTest, AnEditSavedBeforeTheExportIsOfferedAsAnUpdateAndWritten) {
  AddDataset("mast_10min_demo.csv", "uix export saved edit");
  const std::string path = m_data + "/saved_edit.aeolyx";
  const aeolyx_engine_lib::SWorkbookFileHeader header = aeolyx_engine_lib::testing::TestProgramHeader();
  // File > Save: the file and the revisions it holds.
  const auto save = [&](CWorkbook& workbook) {
    ASSERT_TRUE(aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(path, workbook, header));
    workbook.m_bWorkbookChangedSinceLastFileSave = false;
    for (aeolyx_engine_lib::CDataset* dataset : workbook.GetAllDatasets()) dataset->m_revisionStack.MarkAsSaved();
  };
  const auto actions = [](CWorkbook& workbook) {
    CDlgExportToDatabase dialog(workbook, nullptr);
    dialog.show();
    return Column(dialog.GetList(), Column::COLUMN_ACTION);
  };
  std::string databaseID;
  {
    CDlgExportToDatabase dialog(m_workbook, nullptr);
    dialog.show();
    dialog.OnExport();
    databaseID = dialog.GetList().GetRowDatabaseID(0);
    ASSERT_FALSE(databaseID.empty()) << dialog.GetLogText();
  }
  save(m_workbook);
  aeolyx_engine_lib::CDataset& dataset = *m_workbook.GetAllDatasets().front();
  aeolyx_engine_lib::CModSettingsConfigChange settings;
  settings.Reset(&dataset, true);
  settings.m_sSessionTag.clear();
  settings.m_pDescription = "Edited and saved before the export";
  ASSERT_NE(aeolyx_engine_lib::CWorkbookChanger(m_workbook).ModifyDataset(settings, {}), nullptr);
  save(m_workbook);
  ASSERT_FALSE(m_workbook.IsModified());

  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Update"});
  EXPECT_EQ(Ticks(list), std::vector<bool>{true});
  ASSERT_TRUE(ExportEnabled(dialog)) << dialog.GetMessage().toStdString();
  dialog.OnExport();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"}) << dialog.GetLogText();
  EXPECT_EQ(list.GetRowDatabaseID(0), databaseID) << "updated, not added again";
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const std::string written = "SELECT COUNT(*) FROM datasets WHERE dataset_id = '" + databaseID +
                              "' AND dataset_description = 'Edited and saved before the export'";
  EXPECT_EQ(QueryTestInteger(admin.m_connection, written), 1);
  // The file's record of what the database holds is older now.
  EXPECT_TRUE(m_workbook.IsModified());
  save(m_workbook);

  const std::unique_ptr<CWorkbook> reopened = aeolyx_engine_lib::OpenWorkbookFile(path, header);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(actions(*reopened), std::vector<std::string>{"<unchanged>"});
  EXPECT_FALSE(reopened->IsModified());
  aeolyx_engine_lib::CRevision revision;
  revision.m_sDescription = "Edited after the reopen";
  reopened->GetAllDatasets().front()->m_revisionStack.Push(revision);
  save(*reopened);
  const std::unique_ptr<CWorkbook> again = aeolyx_engine_lib::OpenWorkbookFile(path, header);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(actions(*again), std::vector<std::string>{"Update"}) << "saved, never exported";
}

// A dataset that fails does not stop the run: the next ticked one is
// tried (the hook, once run down, fails every later write, so it fails
// too), and the log names each dataset not exported.
TEST_F(DlgExportToDatabaseTest, ADatasetThatFailsIsNamedAndTheRunGoesOnToTheNext) {
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  // How many write calls one such dataset takes: the hook counts them down.
  {
    CWorkbook single;
    const std::string copy = m_data + "/uix probe.csv";
    std::filesystem::copy_file(std::string(std::getenv("AEOLYTE_TEST_DATA")) + "/generic/end_of_interval.csv", copy);
    testing::ImportAsDataset(single, copy);
    ASSERT_TRUE(aeolyx_engine_lib::ExecuteTestSql(admin.m_connection, "UPDATE test_hooks SET fail_after_calls = 100000"));
    CDlgExportToDatabase probe(single, nullptr);
    probe.show();
    probe.OnExport();
  }
  const std::optional<std::int64_t> left = QueryTestInteger(admin.m_connection, "SELECT fail_after_calls FROM test_hooks");
  ASSERT_TRUE(left.has_value());
  const std::int64_t callsPerDataset = 100000 - *left;
  ASSERT_GT(callsPerDataset, 0);

  AddDataset("end_of_interval.csv", "uix run first");
  AddDataset("end_of_interval.csv", "uix run second");
  AddDataset("end_of_interval.csv", "uix run third");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  ASSERT_TRUE(aeolyx_engine_lib::ExecuteTestSql(
      admin.m_connection, "UPDATE test_hooks SET fail_after_calls = " + std::to_string(callsPerDataset + 1)));
  dialog.OnExport();
  ASSERT_TRUE(aeolyx_engine_lib::ExecuteTestSql(admin.m_connection, "UPDATE test_hooks SET fail_after_calls = NULL"));
  const auto& datasets = m_workbook.GetAllDatasets();
  ASSERT_EQ(datasets.size(), 3u);
  EXPECT_NE(datasets[0]->m_pDatabaseLink, nullptr) << dialog.GetLogText();
  EXPECT_EQ(datasets[1]->m_pDatabaseLink, nullptr);
  EXPECT_EQ(datasets[2]->m_pDatabaseLink, nullptr);
  const std::string log = dialog.GetLogText();
  EXPECT_NE(log.find("Failure forced by the test hooks"), std::string::npos) << log;
  EXPECT_NE(log.find("Not exported: `uix run second`, `uix run third` (the reasons are above)."), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Not tried"), std::string::npos) << log;
  // Each row reads its state after the run: the first exported, under the
  // ID the database gave it; the refused ones still to add.
  EXPECT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION),
            (std::vector<std::string>{"<unchanged>", "Add", "Add"}));
  EXPECT_EQ(dialog.GetList().GetRowDatabaseID(0), datasets[0]->m_pDatabaseLink->m_sDatabaseKey);
}

TEST_F(DlgExportToDatabaseTest, WithoutAConnectionOnlyAddAndCloseAreOffered) {
  file_functions::RemoveFile(m_folder + "/Local test server.xml");
  AddDataset("end_of_interval.csv", "uix none");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.GetMessage(), "Please click Add to create a database connection.");
  for (const int nID : {IDOK, CDlgExportToDatabase::kEditID, CDlgExportToDatabase::kRemoveID,
                        CDlgExportToDatabase::kTestID}) {
    EXPECT_FALSE(FindControl(dialog, nID)->isEnabled()) << nID;
  }
  for (const int nID : {IDCANCEL, CDlgExportToDatabase::kAddID}) {
    EXPECT_TRUE(FindControl(dialog, nID)->isEnabled()) << nID;
  }
  const std::pair<std::string, std::string> entry{kExportDialogSection, "MostRecentlyUsedConnection"};
  EXPECT_EQ(m_application.m_values.count(entry), 1u) << "written even without a connection";
  EXPECT_EQ(m_application.m_values[entry], "");
}

TEST_F(DlgExportToDatabaseTest, AnUnreachableDatabaseDisablesTheListAndExport) {
  ASSERT_TRUE(AddConnectionFile(m_folder, [] {
    auto connection = aeolyx_engine_lib::TestDatabaseProperties("not the password");
    connection.m_sName = "Wrong password";
    return connection;
  }()));
  AddDataset("end_of_interval.csv", "uix unreachable");
  m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", "Wrong password");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  const std::string message = dialog.GetMessage().toStdString();
  if (aeolyx_engine_lib::TestDatabaseConnectionString().empty()) {
    EXPECT_EQ(message, "Aeolyte could not connect to the database.");
  } else {
    // With a server to refuse it, the driver's reason follows.
    EXPECT_EQ(message.rfind("Aeolyte could not connect to the database. The driver said: ", 0), 0u) << message;
    EXPECT_NE(message.find("Access denied for user 'aeolyte'"), std::string::npos) << message;
  }
  EXPECT_EQ(message.find("not the password"), std::string::npos);
  EXPECT_FALSE(dialog.GetList().isEnabled());
  EXPECT_FALSE(ExportEnabled(dialog));
}

// A dataset linked to a record of the run's database, shown with another
// connection: a second database on the server, or the first connection
// edited since the export. Its row says that Export cannot export it and
// why; ticked, it is refused with that reason at once, never as a
// problem that might be temporary, and the server holds nothing new of it.
// An unlinked dataset beside it is added to the second database.
TEST_F(DlgExportToDatabaseTest, ALinkedDatasetShownWithAnotherConnectionSaysWhyItCannotBeExported) {
  aeolyx_engine_lib::CTestSecondDatabase second;
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  struct SCase {
    const char* m_szName;
    bool m_bSecondDatabase;
    const char* m_szWhere;  // where the row says the record is
  };
  const std::vector<SCase> cases{
      {"second database", true, "of the database of the connection `Local test server`"},
      {"first connection edited to the second database", false,
       "of the connection `Local test server` as it was before it was edited"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    const std::string linkedName = std::string("uix linked ") + c.m_szName;
    const std::string unlinkedName = std::string("uix unlinked ") + c.m_szName;
    AddDataset(workbook, "mast_10min_demo.csv", linkedName);
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(workbook));
    const std::string databaseID = workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey;
    AddDataset(workbook, "mast_10min_shifted.csv", unlinkedName);
    std::string database = aeolyx_engine_lib::CTestRunDatabase::Name();
    if (c.m_bSecondDatabase) {
      ASSERT_TRUE(AddConnectionFile(m_folder, second.Properties()));
      m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", "Second test database");
      database = second.GetName();
    } else {
      // The same name, now reaching the second database.
      aeolyx_engine_lib::SDBConnectionProperties edited = second.Properties();
      edited.m_sName = "Local test server";
      ASSERT_TRUE(AddConnectionFile(m_folder, edited));
      database = second.GetName();
    }
    const auto recordsNamed = [&](const std::string& name) {
      return QueryTestInteger(admin.m_connection, "SELECT COUNT(*) FROM " +
                                                      aeolyx_engine_lib::QuotedTestIdentifier(database) +
                                                      ".datasets WHERE dataset_name = '" + name + "'");
    };

    CDlgExportToDatabase dialog(workbook, nullptr);
    dialog.show();
    CListCtrlDatasetsExport& list = dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Column(list, Column::COLUMN_ACTION), (std::vector<std::string>{"Cannot export", "Add"}));
    EXPECT_EQ(Column(list, Column::COLUMN_DATABASE_ID),
              (std::vector<std::string>{"<linked to another database>", "<database will assign>"}));
    EXPECT_EQ(Ticks(list), (std::vector<bool>{false, true}));
    const std::string reason = "The dataset `" + linkedName + "` is linked to the record `" + databaseID + "` " +
                               c.m_szWhere +
                               " and is exported only there. A duplicate of the dataset starts unlinked and can be "
                               "added to this database.";
    EXPECT_EQ(list.GetCellToolTip(0, Column::COLUMN_ACTION).toStdString(), reason);
    // The tooltip over the row shows the reason whole (it stopped at 79
    // characters, mid-word).
    const QPoint cell = list.visualRect(list.model()->index(0, Column::COLUMN_ACTION)).center();
    EXPECT_EQ(list.GetToolTipAt(cell).toStdString(), reason);

    dialog.OnExport();
    EXPECT_EQ(Column(list, Column::COLUMN_ACTION), (std::vector<std::string>{"Cannot export", "<unchanged>"}))
        << dialog.GetLogText();
    EXPECT_EQ(recordsNamed(unlinkedName), 1) << "the unlinked dataset is added";

    list.SetCheckAll(false);
    list.SetCheck(0, true);
    ASSERT_TRUE(ExportEnabled(dialog)) << dialog.GetMessage().toStdString();
    dialog.OnExport();
    const std::string log = dialog.GetLogText();
    EXPECT_NE(log.find(reason), std::string::npos) << log;
    EXPECT_EQ(log.find("might be temporary"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to find database ID"), std::string::npos) << log;
    EXPECT_EQ(log.find("imported from a different database"), std::string::npos) << log;
    EXPECT_EQ(recordsNamed(linkedName), 0) << "nothing added";
    EXPECT_EQ(workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey, databaseID) << "the link stays";
    file_functions::RemoveFile(m_folder + "/Second test database.xml");
  }
}

// A data source (DSN) whose entry is edited to another database keeps its
// name and its string: the row of a dataset linked through it says it
// cannot be exported, by what the driver reached, and an export of the row
// adds nothing there; back at its database the row is up to date again.
TEST_F(DlgExportToDatabaseTest, ADataSourceEditedToAnotherDatabaseCannotExportItsLinkedRow) {
  aeolyx_engine_lib::CTestSecondDatabase second;
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const aeolyx_engine_lib::CTestDataSource source("uix_moved_source");
  aeolyx_engine_lib::SDBConnectionProperties dataSource = aeolyx_engine_lib::TestDatabaseProperties();
  dataSource.m_eConnectionType = aeolyx_engine_lib::EConnectionStringType::ODBC;
  dataSource.m_sName = "Moved data source";
  dataSource.m_sDatasource = "uix_moved_source";
  const std::string name = "uix moved data source";
  AddDataset("end_of_interval.csv", name);
  ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(m_workbook, dataSource));
  const std::string databaseID = m_workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey;

  ASSERT_TRUE(source.SetEntry("DATABASE", second.GetName()));
  {
    CDlgExportToDatabase dialog(m_workbook, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExportTheRowThatCannotBeExported(dialog));
    EXPECT_EQ(QueryTestInteger(admin.m_connection, "SELECT COUNT(*) FROM " +
                                                       aeolyx_engine_lib::QuotedTestIdentifier(second.GetName()) +
                                                       ".datasets WHERE dataset_name = '" + name + "'"),
              0)
        << "nothing added";
    EXPECT_EQ(m_workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey, databaseID) << "the link stays";
  }
  ASSERT_TRUE(source.SetEntry("DATABASE", aeolyx_engine_lib::CTestRunDatabase::Name()));
  CDlgExportToDatabase back(m_workbook, nullptr);
  back.show();
  EXPECT_EQ(Column(back.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
      << back.GetLogText();
  // Edited while the window is open, the data source reaches the other
  // database at the next Test: the row no longer offers the update.
  aeolyx_engine_lib::CRevision revision;
  revision.m_sDescription = "Edited before the test";
  m_workbook.GetAllDatasets().front()->m_revisionStack.Push(revision);
  back.OnConnectionChanged(true);
  ASSERT_EQ(Column(back.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"Update"}) << back.GetLogText();
  ASSERT_EQ(Ticks(back.GetList()), std::vector<bool>{true});
  ASSERT_TRUE(source.SetEntry("DATABASE", second.GetName()));
  back.OnTestConnection();
  EXPECT_EQ(Column(back.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"Cannot export"})
      << back.GetLogText();
  EXPECT_EQ(Ticks(back.GetList()), std::vector<bool>{false});
}

// A data source moved to a second server on the same address (another
// port, the same database and user names) whose record of the link's ID
// is another mast: the row says it cannot be exported, by what the server
// itself answered, and an export of the row ticked writes nothing there
// (read back by SQL on that server).
TEST_F(DlgExportToDatabaseTest, ADataSourceMovedToAnotherServerOfTheSameNamesCannotExportItsLinkedRow) {
  const std::vector<std::string> servers = aeolyx_engine_lib::TwinServerStrings();
  ASSERT_EQ(servers.size(), 2u) << "the fixture started no two servers of one address";
  const std::string databaseName = aeolyx_engine_lib::CTestRunDatabase::NewName();
  const std::string home = aeolyx_engine_lib::CTestRunDatabase::MakeDatabase(servers[0], databaseName);
  const std::string other = aeolyx_engine_lib::CTestRunDatabase::MakeDatabase(servers[1], databaseName);
  struct SDropped {
    const std::vector<std::string>& m_servers;
    const std::string& m_sName;
    ~SDropped() {
      for (const std::string& server : m_servers) aeolyx_engine_lib::CTestRunDatabase::DropDatabase(server, m_sName);
    }
  } const dropped{servers, databaseName};
  // The other server's mast, of the same name, holds the ID first.
  CWorkbook otherWorkbook;
  AddDataset(otherWorkbook, "end_of_interval.csv", "uix twin mast");
  aeolyx_engine_lib::SDBConnectionProperties otherConnection = aeolyx_engine_lib::CTestRunDatabase::Properties(other);
  otherConnection.m_sName = "Other server";
  ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(otherWorkbook, otherConnection));
  const aeolyx_engine_lib::CTestDataSource source("uix_twin_source", home);
  const aeolyx_engine_lib::SDBConnectionProperties dataSource =
      aeolyx_engine_lib::TestDataSourceProperties("uix_twin_source", home);
  // Named alike, as datasets named after their logger are.
  AddDataset("end_of_interval.csv", "uix twin mast at home");
  m_workbook.GetAllDatasets().front()->ChangeDatasetID("uix twin mast");
  ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(m_workbook, dataSource));
  const std::string databaseID = m_workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey;
  ASSERT_EQ(databaseID, otherWorkbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey);
  aeolyx_engine_lib::CRevision revision;
  revision.m_sDescription = "Edited before the data source moved";
  m_workbook.GetAllDatasets().front()->m_revisionStack.Push(revision);

  ASSERT_TRUE(source.SetEntry("PORT", aeolyx_engine_lib::ConnectionStringAttribute(servers[1], "PORT")));
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExportTheRowThatCannotBeExported(dialog));
  EXPECT_NE(dialog.GetLogText().find("Not exported: `uix twin mast`"), std::string::npos) << dialog.GetLogText();
  aeolyx_engine_lib::CTestServer otherServer;
  ASSERT_TRUE(otherServer.Connect(otherConnection));
  EXPECT_EQ(QueryTestInteger(otherServer.m_connection,
                             "SELECT COUNT(*) FROM document_history WHERE dataset_id = '" + databaseID + "'"),
            static_cast<std::int64_t>(otherWorkbook.GetAllDatasets().front()->m_revisionStack.m_aRevisions.size()))
      << "no history row added";
  EXPECT_EQ(QueryTestInteger(otherServer.m_connection,
                             "SELECT COUNT(*) FROM datasets WHERE dataset_name = 'uix twin mast'"),
            1)
      << "nothing added";

  ASSERT_TRUE(source.SetEntry("PORT", aeolyx_engine_lib::ConnectionStringAttribute(servers[0], "PORT")));
  CDlgExportToDatabase back(m_workbook, nullptr);
  back.show();
  EXPECT_EQ(Column(back.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"Update"}) << back.GetLogText();
  back.OnExport();
  EXPECT_EQ(Column(back.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
      << back.GetLogText();
}

// A saved connection that names the same server, database and user as the
// link is the link's database, whatever its name, its description or a
// harmless attribute says: the dataset stays up to date there, and an
// edit goes as an update of its record (an edited description, or a
// description attribute added, once blocked every later update for good).
TEST_F(DlgExportToDatabaseTest, AConnectionToTheSameDatabaseUpdatesTheLinkedRecord) {
  struct SCase {
    const char* m_szName;
    std::function<void(aeolyx_engine_lib::SDBConnectionProperties&)> m_fnEdit;
  };
  const std::vector<SCase> cases{
      {"description edited",
       [](aeolyx_engine_lib::SDBConnectionProperties& c) { c.m_sDescription = "Edited after the export"; }},
      {"a harmless attribute added",
       [](aeolyx_engine_lib::SDBConnectionProperties& c) { c.m_sDatasource += "DESCRIPTION={north mast};"; }},
      {"another connection of its own name",
       [](aeolyx_engine_lib::SDBConnectionProperties& c) { c.m_sName = "Same server, other name"; }},
      {"one attribute a line",
       [](aeolyx_engine_lib::SDBConnectionProperties& c) {
         std::string lines;
         for (const char ch : c.m_sDatasource) lines += ch == ';' ? std::string(";\n") : std::string(1, ch);
         c.m_sDatasource = lines;
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    AddDataset(workbook, "end_of_interval.csv", std::string("uix same database ") + c.m_szName);
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(workbook));
    const std::string databaseID = workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey;
    aeolyx_engine_lib::SDBConnectionProperties edited = aeolyx_engine_lib::TestDatabaseProperties();
    c.m_fnEdit(edited);
    file_functions::RemoveFile(m_folder + "/Local test server.xml");
    ASSERT_TRUE(AddConnectionFile(m_folder, edited));
    m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", edited.m_sName);

    CDlgExportToDatabase dialog(workbook, nullptr);
    dialog.show();
    CListCtrlDatasetsExport& list = dialog.GetList();
    EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
        << dialog.GetMessage().toStdString() << dialog.GetLogText();
    EXPECT_EQ(Column(list, Column::COLUMN_DATABASE_ID), std::vector<std::string>{databaseID});
    aeolyx_engine_lib::CRevision revision;
    revision.m_sDescription = "Edited after the connection";
    workbook.GetAllDatasets().front()->m_revisionStack.Push(revision);
    dialog.OnConnectionChanged(true);
    ASSERT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Update"});
    dialog.OnExport();
    EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"}) << dialog.GetLogText();
    EXPECT_EQ(list.GetRowDatabaseID(0), databaseID) << "updated, not added again";
    EXPECT_NE(dialog.GetLogText().find("Successfully exported dataset in "), std::string::npos) << dialog.GetLogText();
    file_functions::RemoveFile(m_folder + "/" + edited.m_sName + ".xml");
  }
}

// Every failure of the database that a user meets is told in words and by
// its own cause: a server that refuses the connection, a login refused, a
// connection the server drops in the middle of an addition and of an
// update, a procedure the database lacks. No text the dialog shows is a
// message key (the catalogue's sentences stand in for them here), none
// names a time-out that never passed, and after the lost connection the
// export made again succeeds.
// A Test that fails tells its own cause in the status line, and the
// linked row no longer says "Update" as if the database were there; a Test
// that passes again brings the list back.
TEST_F(DlgExportToDatabaseTest, AFailedTestTellsItsCauseAndTheLinkedRowIsNoLongerUpdate) {
  auto pSecond = std::make_unique<aeolyx_engine_lib::CTestSecondDatabase>();
  AddDataset("end_of_interval.csv", "uix failed test");
  ASSERT_NO_FATAL_FAILURE(ExportThroughTheTestServer(m_workbook, pSecond->Properties()));
  aeolyx_engine_lib::CRevision revision;
  revision.m_sDescription = "Edited before the test";
  m_workbook.GetAllDatasets().front()->m_revisionStack.Push(revision);
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  ASSERT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"Update"});
  const std::string name = pSecond->GetName();
  pSecond.reset();  // the database is gone
  dialog.OnTestConnection();
  const std::string message = dialog.GetMessage().toStdString();
  EXPECT_EQ(message.rfind("Aeolyte could not connect to the database.", 0), 0u) << message;
  EXPECT_NE(message.find(name), std::string::npos) << "the driver's reason names the database: " << message;
  EXPECT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<not known>"})
      << dialog.GetLogText();
  EXPECT_FALSE(ExportEnabled(dialog));
}

TEST_F(DlgExportToDatabaseTest, EveryDatabaseFailureSaysItsCauseInWords) {
  m_preferences.m_bKeysInWords = true;
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  aeolyx_engine_lib::CTestSecondDatabase lacking;
  aeolyx_engine_lib::CTestServer lackingAdmin;
  ASSERT_TRUE(lackingAdmin.Connect(lacking.Properties()));
  ASSERT_TRUE(aeolyx_engine_lib::ExecuteTestSql(lackingAdmin.m_connection, "DROP PROCEDURE aeolyx_WriteDataFollowUp"));
  const auto setHook = [&admin](const std::string& value) {
    return aeolyx_engine_lib::ExecuteTestSql(admin.m_connection,
                                             "UPDATE test_hooks SET drop_connection_after_calls = " + value);
  };
  const auto connection = [](const std::string& name, aeolyx_engine_lib::SDBConnectionProperties properties) {
    properties.m_sName = name;
    return properties;
  };
  std::string socketless = aeolyx_engine_lib::TestDatabaseConnectionString();
  const std::size_t socket = socketless.find("SOCKET=");
  ASSERT_NE(socket, std::string::npos);
  socketless.insert(socketless.find(';', socket), ".absent");
  aeolyx_engine_lib::SDBConnectionProperties refused = aeolyx_engine_lib::TestDatabaseProperties();
  refused.m_sDatasource = socketless;

  enum class EWhen { Add, Update };
  struct SCase {
    const char* m_szName;
    aeolyx_engine_lib::SDBConnectionProperties m_connection;
    EWhen m_eWhen;
    const char* m_szHook;       // the write call whose connection the server drops
    std::vector<std::string> m_aSaid;  // each in the message or the log
    bool m_bLinkedAfter;        // the export made again links the dataset
  };
  const std::vector<SCase> cases{
      {"connect refused", connection("Refused", refused), EWhen::Add, nullptr,
       {"Aeolyte could not connect to the database. The driver said: ", "Can't connect"}, false},
      {"access denied", connection("Denied", aeolyx_engine_lib::TestDatabaseProperties("not the password")), EWhen::Add,
       nullptr, {"Aeolyte could not connect to the database. The driver said: ", "Access denied for user 'aeolyte'"},
       false},
      {"server gone while adding", aeolyx_engine_lib::TestDatabaseProperties(), EWhen::Add, "2",
       {"The connection to the database server was lost during the export: nothing of the dataset was written, and "
        "the export can be made again once the server answers.",
        "(step: column properties)"},
       true},
      {"server gone while updating", aeolyx_engine_lib::TestDatabaseProperties(), EWhen::Update, "1",
       {"The connection to the database server was lost during the export: nothing of the dataset was written, and "
        "the export can be made again once the server answers."},
       true},
      {"a procedure missing", connection("Lacking", lacking.Properties()), EWhen::Add, nullptr,
       {"Could not find the `aeolyx_WriteDataFollowUp` stored procedure"}, false},
  };
  const std::regex key("\\b(ERROR|WARNING)_[A-Z0-9_]+");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    const std::string name = std::string("uix failure ") + c.m_szName;
    aeolyx_engine_lib::CDataset& dataset = AddDataset(workbook, "end_of_interval.csv", name);
    ASSERT_TRUE(AddConnectionFile(m_folder, c.m_connection));
    if (c.m_eWhen == EWhen::Update) {
      m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", c.m_connection.m_sName);
      CDlgExportToDatabase first(workbook, nullptr);
      first.show();
      first.OnExport();
      ASSERT_NE(dataset.m_pDatabaseLink, nullptr) << first.GetLogText();
      aeolyx_engine_lib::CRevision revision;
      revision.m_sDescription = "Changed before the lost connection";
      dataset.m_revisionStack.Push(revision);
    }
    m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", c.m_connection.m_sName);
    const std::optional<std::string> linkedBefore =
        dataset.m_pDatabaseLink ? std::optional<std::string>(dataset.m_pDatabaseLink->m_sDatabaseKey) : std::nullopt;
    CDlgExportToDatabase dialog(workbook, nullptr);
    dialog.show();
    std::string shown = dialog.GetMessage().toStdString() + "\n" + dialog.GetLogText();
    if (ExportEnabled(dialog)) {
      if (c.m_szHook != nullptr) {
        ASSERT_TRUE(setHook(c.m_szHook));
      }
      dialog.OnExport();
      if (c.m_szHook != nullptr) {
        ASSERT_TRUE(setHook("NULL"));
      }
      shown = dialog.GetMessage().toStdString() + "\n" + dialog.GetLogText();
    }
    for (const std::string& said : c.m_aSaid) EXPECT_NE(shown.find(said), std::string::npos) << said << "\n" << shown;
    std::smatch found;
    EXPECT_FALSE(std::regex_search(shown, found, key)) << found.str() << "\n" << shown;
    for (const char* wrong : {"time-out", "did not answer", "might be temporary", "imported from"}) {
      EXPECT_EQ(shown.find(wrong), std::string::npos) << wrong << "\n" << shown;
    }
    if (c.m_eWhen == EWhen::Add) {
      EXPECT_EQ(dataset.m_pDatabaseLink, nullptr) << "nothing was written";
      EXPECT_EQ(QueryTestInteger(admin.m_connection, "SELECT COUNT(*) FROM datasets WHERE dataset_name = '" + name + "'"),
                0);
    } else {
      ASSERT_NE(dataset.m_pDatabaseLink, nullptr);
      EXPECT_EQ(dataset.m_pDatabaseLink->m_sDatabaseKey, *linkedBefore) << "the link stays";
      EXPECT_TRUE(dataset.IsChangedSinceExport()) << "the change is still to send";
    }
    if (c.m_bLinkedAfter) {
      // Made again, the export goes through.
      dialog.OnConnectionChanged(true);
      ASSERT_TRUE(ExportEnabled(dialog)) << dialog.GetMessage().toStdString();
      dialog.OnExport();
      EXPECT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
          << dialog.GetLogText();
    }
    file_functions::RemoveFile(m_folder + "/" + c.m_connection.m_sName + ".xml");
  }
}

// A linked dataset shown while its connection fails is not called "not
// listed for" the user: whether the database lists its record is not
// known.
TEST_F(DlgExportToDatabaseTest, ALinkedRowOfAFailedConnectionIsNotKnownNotUnlisted) {
  AddDataset("end_of_interval.csv", "uix linked, connection failed");
  {
    CDlgExportToDatabase first(m_workbook, nullptr);
    first.show();
    first.OnExport();
    ASSERT_EQ(Column(first.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
        << first.GetLogText();
  }
  const std::string databaseID = m_workbook.GetAllDatasets().front()->m_pDatabaseLink->m_sDatabaseKey;
  // The same connection, its password wrong now.
  ASSERT_TRUE(AddConnectionFile(m_folder, aeolyx_engine_lib::TestDatabaseProperties("not the password")));
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{CListCtrlDatasetsExport::kNotKnown});
  EXPECT_EQ(Column(list, Column::COLUMN_DATABASE_ID), std::vector<std::string>{databaseID});
  EXPECT_EQ(list.GetCellToolTip(0, Column::COLUMN_ACTION).toStdString(),
            "The database could not be read: whether it still lists the record `" + databaseID + "` is not known.");
  EXPECT_EQ(Ticks(list), std::vector<bool>{false});
}

// A connection whose user is typed into its string alone (the user name
// field empty): what an export writes is the server login's, and the lists
// are read for that login, so the exported dataset is up to date in the
// export list and offered by Import from Database.
TEST_F(DlgExportToDatabaseTest, AUserTypedIntoTheStringAloneOwnsTheListsOfItsExports) {
  aeolyx_engine_lib::SDBConnectionProperties typed;
  typed.m_eConnectionType = aeolyx_engine_lib::EConnectionStringType::USER_DEFINED;
  typed.m_sName = "Typed user";
  std::string password;
  for (const char ch : aeolyx_engine_lib::kTestDatabasePassword) password += ch == '}' ? std::string("}}") : std::string(1, ch);
  typed.m_sDatasource = aeolyx_engine_lib::TestDatabaseConnectionString() + "UID=aeolyte;PWD={" + password + "};";
  ASSERT_TRUE(AddConnectionFile(m_folder, typed));
  m_application.WriteProfileString(kExportDialogSection, "MostRecentlyUsedConnection", "Typed user");
  m_application.WriteProfileString(kImportDialogSection, "MostRecentlyUsedConnection", "Typed user");
  EXPECT_EQ(GetDatabaseUserName(typed), "aeolyte");
  AddDataset("mast_10min_demo.csv", "uix typed user");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  ASSERT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"Add"}) << dialog.GetLogText();
  dialog.OnExport();
  EXPECT_EQ(Column(dialog.GetList(), Column::COLUMN_ACTION), std::vector<std::string>{"<unchanged>"})
      << dialog.GetLogText();
  const std::string databaseID = dialog.GetList().GetRowDatabaseID(0);
  ASSERT_FALSE(databaseID.empty()) << dialog.GetLogText();
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  EXPECT_EQ(QueryTestInteger(admin.m_connection, "SELECT COUNT(*) FROM datasets WHERE dataset_id = '" + databaseID +
                                                     "' AND owner_name = 'aeolyte'"),
            1);

  CDlgImportFromDatabase import(m_workbook, nullptr);
  import.show();
  ASSERT_TRUE(QTest::qWaitFor([&import] { return !import.IsRetrieving(); }, 30000)) << "the list did not arrive";
  bool listed = false;
  for (int nRow = 0; nRow < import.GetList().GetItemCount(); ++nRow) {
    // The list's rows carry the dataset's name as the ID an import gives it.
    const std::string& shown = import.GetList().GetRowParameters(nRow)->m_strDatasetID;
    listed = listed || shown == "uix typed user" || shown == databaseID;
  }
  EXPECT_TRUE(listed) << import.GetLogText();
}

// The saved connection edited, behind the open dialog's back, to a server
// that does not answer: Export, Test and the list's refresh show that they
// connect and offer Cancel, and Cancel gives the dialog back at once as it
// was (the rows, their ticks, the log and the message; nothing written),
// while the connect still waits; its worker ends by itself once the
// server goes, and reports nothing to the dialog. The password shows
// nowhere.
TEST_F(DlgExportToDatabaseTest, AConnectToAServerThatDoesNotAnswerIsCancelledAtOnceAndChangesNothing) {
  AddDataset("end_of_interval.csv", "uix silent");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  ASSERT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Add"});
  ASSERT_TRUE(ExportEnabled(dialog));
  const std::vector<bool> ticks = Ticks(list);
  const std::string log = dialog.GetLogText();
  const std::string message = dialog.GetMessage().toStdString();

  testing::CSilentServer server;
  ASSERT_NE(server.GetPort(), 0);
  aeolyx_engine_lib::SDBConnectionProperties silent = aeolyx_engine_lib::TestDatabaseProperties("silent-server-word");
  silent.m_sDatasource = testing::SilentServerConnectionString(server);
  ASSERT_TRUE(AddConnectionFile(m_folder, silent));
  auto* pConnections = dynamic_cast<CComboBoxOfDBconnections*>(FindControl(dialog, CDlgExportToDatabase::kConnectionsID));
  ASSERT_NE(pConnections, nullptr);
  pConnections->FillFromFolder(m_folder);
  ASSERT_TRUE(pConnections->SelectConnectionByName(silent.m_sName));

  CWorkerConnectRunner runner;
  const CConnectRunnerChoice choice(runner);
  const std::vector<std::pair<const char*, std::function<void()>>> actions = {
      {"Export", [&dialog] { dialog.OnExport(); }},
      {"Test", [&dialog] { dialog.OnTestConnection(); }},
      {"the list's refresh", [&dialog] { dialog.OnConnectionChanged(false); }}};
  for (const auto& [name, action] : actions) {
    testing::AnswerTheConnect(dialog, server, testing::CCancellingUser::EAnswer::CANCEL, action, runner, name);
    EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Add"}) << name;
    EXPECT_EQ(Ticks(list), ticks) << name;
    EXPECT_EQ(dialog.GetLogText(), log) << name;
    EXPECT_EQ(dialog.GetMessage().toStdString(), message) << name;
    EXPECT_TRUE(ExportEnabled(dialog)) << name;
  }
  EXPECT_EQ(m_workbook.GetAllDatasets().front()->m_pDatabaseLink, nullptr) << "nothing exported";

  server.Close();
  EXPECT_TRUE(QTest::qWaitFor([&runner] { return runner.GetRunningWorkers() == 0; }, 120000))
      << "the abandoned connects' workers to end once the server went";
  EXPECT_EQ(dialog.GetLogText(), log) << "the abandoned connects report nothing to the dialog";
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Add"});
  EXPECT_EQ(dialog.GetLogText().find("silent-server-word"), std::string::npos);
}

// The server answers the connect of the list's refresh and holds the read
// of its list: the refresh shows that it connects and offers Cancel, which
// gives the dialog back at once with its list as it was; the read's worker
// ends once the server lets it go and writes nothing into the dialog.
TEST_F(DlgExportToDatabaseTest, AListReadTheServerHoldsIsCancelledAtOnceAndChangesNothing) {
  AddDataset("end_of_interval.csv", "uix held");
  CDlgExportToDatabase dialog(m_workbook, nullptr);
  dialog.show();
  CListCtrlDatasetsExport& list = dialog.GetList();
  ASSERT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Add"});
  const std::string log = dialog.GetLogText();
  aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::TestDatabaseProperties(), 0);
  ASSERT_TRUE(gate.IsSet());
  CWorkerConnectRunner runner;
  const CConnectRunnerChoice choice(runner);
  testing::CancelTheHeldRead(dialog, gate, [&dialog] { dialog.OnConnectionChanged(false); });
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Add"});
  EXPECT_TRUE(ExportEnabled(dialog));
  gate.Open();
  EXPECT_TRUE(QTest::qWaitFor([&runner] { return runner.GetRunningWorkers() == 0; }, 120000))
      << "the abandoned read's worker to end once the server let the read go";
  EXPECT_EQ(dialog.GetLogText(), log) << "the abandoned read reports nothing to the dialog";
  EXPECT_EQ(Column(list, Column::COLUMN_ACTION), std::vector<std::string>{"Add"});
}

}  // namespace
}  // namespace ui
