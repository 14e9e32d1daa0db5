// File > Import from Database on the local server's datasets: the list read
// in the background and its name filter (typed before the list arrives
// too), the date restriction's checks and coverage strip, the import with
// its summary, already imported rows, Cancel during a slow retrieval (and
// a close that never waits for it) and during an import, the verbose
// pause, a connection that fails, a connect to a server that does not
// answer cancelled or closed, and the web-page mode on a machine without
// the web browser.
#include "ui/exchange/dlg_import_from_database.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

#include "engine/foundation/files/file_functions.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/test_read_gate.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/date_range_viewer_segment_chain.h"
#include "widgets/control_ids.h"
#include "widgets/controls/web_browser.h"
#include "widgets/lists/list_ctrl_datasets_import.h"
#include "ui/exchange/cancelled_connect_test_helper.h"
#include "ui/exchange/connect_runner.h"
#include "ui/exchange/database_dialogs_test_helper.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;

SDateTime UTC(int day, int hour, int minute) {
  // 2023-02-28 is day 0 here; the test's datasets lie around 2023-03-01.
  const std::int64_t start = 16775424000000000;  // 2023-02-28T00:00Z in ticks since 1970
  return SDateTime::FromTicks(start + ((static_cast<std::int64_t>(day) * 24 + hour) * 60 + minute) * 600000000LL, 0);
}

// Clicks the dialog's Cancel once, as soon as the condition holds, from
// within the dialog's own pumping.
class CCancelWhen {
 public:
  CCancelWhen(CDlgImportFromDatabase& dialog, std::function<bool()> condition) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this, &dialog, condition] {
      if (!m_bClicked && condition()) {
        m_bClicked = true;
        FindControlAs<QPushButton>(dialog, IDCANCEL)->click();
      }
    });
    m_timer.start();
  }
  bool Clicked() const { return m_bClicked; }

 private:
  QTimer m_timer;
  bool m_bClicked = false;
};

// Counts the paintings of a widget.
class CPaintCounter final : public QObject {
 public:
  explicit CPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int Count() const { return m_nPaints; }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) ++m_nPaints;
    return false;
  }

 private:
  int m_nPaints = 0;
};

class DlgImportFromDatabaseTest : public testing::CDatabaseDialogTest {
 protected:
  void SetUp() override { UseTestServer(); }

  // Pumps the events until the condition holds, half a minute at most.
  static bool WaitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }
  static void WaitForList(const CDlgImportFromDatabase& dialog) {
    ASSERT_TRUE(WaitUntil([&dialog] { return !dialog.IsRetrieving(); }));
  }
  // Shows the dialog and ticks the one dataset of the name "Import mast".
  static void TickImportMast(CDlgImportFromDatabase& dialog) {
    dialog.show();
    ASSERT_NO_FATAL_FAILURE(WaitForList(dialog));
    Filter(dialog, "^Import mast$");
    ASSERT_EQ(dialog.GetList().GetItemCount(), 1);
    dialog.GetList().SetCheck(0, true);
  }
  // The summary of an import of "Import mast" that was cancelled.
  static void ExpectCancelledSummary(const CDlgImportFromDatabase& dialog) {
    const std::string log = dialog.GetLogText();
    EXPECT_NE(log.find("Import cancelled."), std::string::npos) << log;
    EXPECT_NE(log.find("Cancelled the import of `Import mast` (T-IMP)"), std::string::npos) << log;
  }
  static std::vector<std::string> Names(const CListCtrlDatasetsImport& list) {
    std::vector<std::string> names;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      names.push_back(list.GetRowParameters(nRow)->m_strDatasetID);
    }
    return names;
  }
  static int RowOf(const CListCtrlDatasetsImport& list, const std::string& name) {
    const std::vector<std::string> names = Names(list);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  }
  // The import mast comes with warnings (a label made unique, two flags of
  // one name), which the import tells after it.
  void AnswerTheImportWarnings() {
    m_services.Prompts().AnswerMessageBoxSaying("Encountered warnings while importing", platform::EPromptAnswer::Ok);
  }
  static void Filter(CDlgImportFromDatabase& dialog, const char* pattern) {
    FindControlAs<QLineEdit>(dialog, CDlgImportFromDatabase::kFilterID)->setText(QString::fromUtf8(pattern));
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(DlgImportFromDatabaseTest, TheListFollowsTheFilterTypedBeforeAndAfterItArrives) {
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.GetMessage(), "Aeolyte is retrieving the list of datasets...");
  // Typed while the list is on its way.
  Filter(dialog, "mast");
  WaitForList(dialog);
  const std::vector<std::string> shown = Names(dialog.GetList());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Import mast"), shown.end()) << dialog.GetLogText();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Mast one"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "No place"), shown.end()) << "the filter holds for the new list";
  FindControlAs<QCheckBox>(dialog, CDlgImportFromDatabase::kMatchCaseID)->click();
  // Other programs of the run leave datasets of their own: every name shown
  // holds the pattern in its letter case.
  const std::vector<std::string> matched = Names(dialog.GetList());
  EXPECT_NE(std::find(matched.begin(), matched.end(), "Import mast"), matched.end());
  EXPECT_EQ(std::find(matched.begin(), matched.end(), "Mast one"), matched.end());
  for (const std::string& name : matched) {
    EXPECT_NE(name.find("mast"), std::string::npos) << name;
  }
  for (const char* refused : {"(", "(a)\\1", "[z-a]"}) {
    Filter(dialog, refused);
    EXPECT_EQ(dialog.GetList().GetItemCount(), 0) << refused;
  }
  EXPECT_EQ(dialog.GetMessage(), "Aeolyte found no datasets in the database.");
  Filter(dialog, "");
  EXPECT_GT(dialog.GetList().GetItemCount(), 2);
  EXPECT_EQ(dialog.GetMessage(), "Please select at least one dataset to import.");
  EXPECT_EQ(dialog.GetLogText().find(aeolyx_engine_lib::kTestDatabasePassword), std::string::npos);
}

TEST_F(DlgImportFromDatabaseTest, TheChosenPeriodIsCheckedAgainstTheTickedDatasetsAndShownInTheStrip) {
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  dialog.show();
  WaitForList(dialog);
  Filter(dialog, "^(Import mast|No place)$");
  CListCtrlDatasetsImport& list = dialog.GetList();
  ASSERT_EQ(list.GetItemCount(), 2);
  list.SetCheck(0, true);
  list.SetCheck(1, true);
  EXPECT_EQ(dialog.GetMessage(), "");
  EXPECT_EQ(dialog.GetStrip().GetRowCount(), 2);
  // Import mast lies an hour east of UTC: 23:00 to 00:00 UTC; No place
  // 00:00 to 01:00 UTC.
  struct SCase {
    const char* szName;
    CDateRange range;
    const char* szMessage;
    const char* szWarning;
    int nStripRows;
    bool bHighlighted;
  };
  const SCase cases[] = {
      {"both and more", CDateRange(UTC(0, 22, 0), UTC(1, 2, 0)), "",
       "Aeolyte will use a start time of 2023-03-01 00:00:00+01:00.", 2, false},
      {"inside both", CDateRange(UTC(0, 23, 0), UTC(1, 0, 50)), "",
       "", 2, true},
      {"one of two", CDateRange(UTC(0, 23, 10), UTC(0, 23, 50)), "User selected dates do not overlap with all of the selected datasets.",
       "", 1, true},
      {"neither", CDateRange(UTC(-30, 0, 0), UTC(-29, 0, 0)),
       "No data to import (user selected dates do not overlap with any of the selected datasets).", "", 0, true},
      {"no time steps", CDateRange(UTC(0, 23, 30), UTC(0, 23, 30)),
       "No data to import (user selected dates contain no time steps).", "", 0, true},
  };
  for (const SCase& test : cases) {
    dialog.SetDateRestriction(true, test.range);
    EXPECT_EQ(dialog.GetMessage().toStdString(), test.szMessage) << test.szName;
    EXPECT_EQ(dialog.GetWarning().toStdString(), test.szWarning) << test.szName;
    EXPECT_EQ(dialog.GetStrip().GetRowCount(), test.nStripRows) << test.szName;
    EXPECT_EQ(dialog.GetStrip().m_aHighlightedRanges.size(), test.bHighlighted ? 1u : 0u) << test.szName;
    EXPECT_EQ(FindControl(dialog, IDOK)->isEnabled(), std::string(test.szMessage).empty()) << test.szName;
  }
  dialog.SetDateRestriction(false, dialog.GetSelectedRange());
  EXPECT_EQ(dialog.GetStrip().GetRowCount(), 2);
  EXPECT_TRUE(dialog.GetStrip().m_aHighlightedRanges.empty());
}

TEST_F(DlgImportFromDatabaseTest, TickedDatasetsAreImportedAndAfterwardsMarkedAndSkipped) {
  {
    CDlgImportFromDatabase dialog(m_workbook, nullptr);
    dialog.show();
    WaitForList(dialog);
    Filter(dialog, "^(Import mast|No place)$");
    ASSERT_EQ(dialog.GetList().GetItemCount(), 2);
    dialog.GetList().SetCheck(0, true);
    dialog.GetList().SetCheck(1, true);
    // Restricted to the first half hour of each.
    dialog.SetDateRestriction(true, CDateRange(UTC(0, 22, 0), UTC(1, 0, 30)));
    ASSERT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << dialog.GetMessage().toStdString();
    AnswerTheImportWarnings();
    dialog.OnImport();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.GetLogText();
    EXPECT_NE(dialog.GetLogText().find("Connecting to the database to import 2 datasets..."), std::string::npos);
    EXPECT_NE(dialog.GetLogText().find("Successfully imported 2 datasets in "), std::string::npos)
        << dialog.GetLogText();
    EXPECT_EQ(dialog.GetLogText().find(aeolyx_engine_lib::kTestDatabasePassword), std::string::npos);
  }
  ASSERT_EQ(m_workbook.GetAllDatasets().size(), 2u);
  const aeolyx_engine_lib::CDataset* pNoPlace = m_workbook.FindDataset("No place");
  ASSERT_NE(pNoPlace, nullptr);
  EXPECT_EQ(pNoPlace->m_pDataFrame->GetNumberOfTimeSteps(), 3) << "only the chosen half hour";

  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  dialog.show();
  WaitForList(dialog);
  Filter(dialog, "^(Import mast|No place|Mast two)$");
  CListCtrlDatasetsImport& list = dialog.GetList();
  const int nImported = RowOf(list, "Import mast");
  const int nOther = RowOf(list, "Mast two");
  ASSERT_GE(nImported, 0);
  ASSERT_GE(nOther, 0);
  EXPECT_EQ(list.GetItemText(nImported, CListCtrlDatasetsImport::COLUMN_DATABASE_ID).toStdString(), "T-IMP*");
  list.SetCheck(nImported, true);
  EXPECT_EQ(dialog.GetMessage(), "Please select at least one dataset that you have not already imported.");
  EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled());
  list.SetCheck(nOther, true);
  EXPECT_EQ(dialog.GetWarning(), "Previously imported datasets will be ignored during import");
  dialog.OnImport();
  const std::string log = dialog.GetLogText();
  EXPECT_NE(log.find("You have already imported the `Import mast` (T-IMP) dataset."), std::string::npos) << log;
  EXPECT_NE(log.find("import dataset `Mast two`"), std::string::npos) << log;
}

// What an import keeps, drops or cuts is told after it and kept in the
// dataset's history: a stored automatic column that another client
// changed (kept under its label and at its height, its calculation beside
// it), a position off the globe (dropped) and a NUL in a column's name
// (cut). The dialog once closed without a word.
TEST_F(DlgImportFromDatabaseTest, WhatTheImportKeptDroppedOrCutIsToldAndInTheHistory) {
  using namespace aeolyx_engine_lib;
  // A copy of the import mast under a name of its own, as the program
  // exports it (with its automatic columns stored).
  CWorkbook source;
  {
    CWorkbookSettingsAddData request(CWorkbookSettingsAddData::MODE_ADD, {});
    request.m_pDatabaseImportRequest = std::make_unique<SDatabaseImportRequest>();
    request.m_pDatabaseImportRequest->m_connectionProperties = TestDatabaseProperties();
    request.m_pDatabaseImportRequest->m_aItems.push_back(MakeDatasetImportItem("T-IMP", "Import mast"));
    ASSERT_NE(AddDataToWorkbook(source, request, nullptr)->GetStatus(), RESULT_STATUS_FAILED);
  }
  ASSERT_EQ(source.GetAllDatasets().size(), 1u);
  CDataset& original = *source.GetAllDatasets().front();
  ASSERT_TRUE(CDatasetChanger(original).SetDatasetID("UI kept dropped cut"));
  original.m_pDatabaseLink.reset();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(original), CDatabaseExporter::FAILED)
      << server.m_pReceiver->AllText();
  const std::string databaseID = original.m_pDatabaseLink->m_sDatabaseKey;
  const CDataColumn* intensity = nullptr;
  const CDataColumn* speed = nullptr;
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    if (column->GetType() == ToCode(EMeasurementType::TI) && column->IsCalculated()) intensity = column.get();
    if (column->GetType() == ToCode(EMeasurementType::HWS) && !column->IsCalculated() && speed == nullptr) {
      speed = column.get();
    }
  }
  ASSERT_NE(intensity, nullptr);
  ASSERT_NE(speed, nullptr);
  // Another client's changes, committed on a connection of their own.
  CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const std::string where = " WHERE dataset_id = '" + databaseID + "'";
  for (const std::string& sql :
       {"UPDATE data_points SET value = value + 0.125" + where + " AND column_id = '" + intensity->GetDatabaseID() +
            "' AND value IS NOT NULL ORDER BY time_stamp LIMIT 1",
        "UPDATE datasets SET dataset_latitude = 91" + where,
        "UPDATE data_columns SET column_name = CONCAT('" + speed->GetID() + "', CHAR(0), 'x')" + where +
            " AND column_id = '" + speed->GetDatabaseID() + "'"}) {
    ASSERT_TRUE(ExecuteTestSql(admin.m_connection, sql)) << sql;
  }

  m_services.Prompts().AnswerMessageBoxSaying("WARNING_DB_STORED_COLUMN_DIFFERS_FROM_ITS_CALCULATION",
                                              platform::EPromptAnswer::Ok);
  {
    CDlgImportFromDatabase dialog(m_workbook, nullptr);
    dialog.show();
    ASSERT_NO_FATAL_FAILURE(WaitForList(dialog));
    Filter(dialog, "^UI kept dropped cut$");
    ASSERT_EQ(dialog.GetList().GetItemCount(), 1);
    dialog.GetList().SetCheck(0, true);
    dialog.OnImport();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.GetLogText();
  }
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  const std::string told = m_services.Prompts().GetQuestions().front().strText;
  for (const std::string& part :
       {std::string("WARNING_DB_STORED_COLUMN_DIFFERS_FROM_ITS_CALCULATION (`") + intensity->GetID() + "`",
        std::string("WARNING_DB_LOCATION_OFF_THE_GLOBE"), std::string("WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER"),
        "`label` of column `" + speed->GetDatabaseID() + "`: `" + speed->GetID() + "`",
        std::string("`UI kept dropped cut` (") + databaseID + ")"}) {
    EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
  }
  ASSERT_EQ(m_workbook.GetAllDatasets().size(), 1u);
  const CDataset& imported = *m_workbook.GetAllDatasets().front();
  const CDataFrame& frame = *imported.m_pDataFrame;
  const CDataColumn* kept = frame.FindColumnByID(intensity->GetID());
  ASSERT_NE(kept, nullptr) << "the stored column keeps its label";
  EXPECT_FALSE(kept->IsCalculated());
  EXPECT_EQ(kept->GetHeightInMetres(), intensity->GetHeightInMetres());
  ASSERT_NE(frame.FindColumnByID(intensity->GetID() + " (calculated)"), nullptr);
  // Every other column keeps its label and height.
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    if (column.get() == speed) continue;
    const CDataColumn* back = frame.FindColumnByID(column->GetID());
    ASSERT_NE(back, nullptr) << column->GetID();
    EXPECT_EQ(back->GetHeightInMetres(), column->GetHeightInMetres()) << column->GetID();
  }
  const CDataColumn* cut = frame.FindColumnByID(speed->GetID());
  ASSERT_NE(cut, nullptr) << "the name cut at the NUL";
  EXPECT_EQ(cut->GetType(), speed->GetType());
  EXPECT_EQ(cut->GetHeightInMetres(), speed->GetHeightInMetres());
  // The history's newest note says the same.
  ASSERT_FALSE(imported.m_esUserNotes.IsEmpty());
  const std::string note = imported.m_esUserNotes.GetEvents().rbegin()->second;
  for (const char* key : {"WARNING_DB_STORED_COLUMN_DIFFERS_FROM_ITS_CALCULATION", "WARNING_DB_LOCATION_OFF_THE_GLOBE",
                          "WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER"}) {
    EXPECT_NE(note.find(key), std::string::npos) << key << "\n" << note;
  }
}

// The server holds the list: Cancel gives the dialog back at once, while
// the server still holds it (the time it takes is database_dialogs_bench's),
// and a second Cancel closes; a dialog closed while its list is held goes
// at once too. The reads left go on alone, end once the server lets the
// list go, and report nothing to their dialog.
TEST_F(DlgImportFromDatabaseTest, CancelLeavesASlowRetrievalAndClosingNeverWaitsForIt) {
  aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::TestDatabaseProperties(), 0);
  ASSERT_TRUE(gate.IsSet());
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  dialog.show();
  ASSERT_TRUE(WaitUntil([&gate] { return gate.ReadsHeld() == 1; })) << dialog.GetLogText();
  ASSERT_TRUE(dialog.IsRetrieving());
  dialog.reject();
  EXPECT_EQ(gate.ReadsHeld(), 1) << "the server still holds the list";
  EXPECT_FALSE(dialog.IsRetrieving());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.GetLogText().find("Cancelled."), std::string::npos) << dialog.GetLogText();
  EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
  EXPECT_EQ(CDlgImportFromDatabase::GetRunningListReads(), 1) << "the read goes on alone";
  const std::string log = dialog.GetLogText();
  {
    CDlgImportFromDatabase closed(m_workbook, nullptr);
    closed.show();
    ASSERT_TRUE(WaitUntil([&gate] { return gate.ReadsHeld() == 2; })) << closed.GetLogText();
    ASSERT_TRUE(closed.IsRetrieving());
  }
  EXPECT_EQ(gate.ReadsHeld(), 2) << "the dialog went while the server held its list";
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
  gate.Open();
  EXPECT_TRUE(WaitUntil([] { return CDlgImportFromDatabase::GetRunningListReads() == 0; }))
      << "the reads left to end once the server let the list go";
  EXPECT_EQ(dialog.GetLogText(), log);
  EXPECT_EQ(dialog.GetList().GetItemCount(), 0);
}

// The server holds the second column's values: the import shows its
// progress bar, answers Cancel while the server still holds that read, reads
// no further column and adds nothing; the dialog stays, ready for another
// attempt.
TEST_F(DlgImportFromDatabaseTest, CancelDuringTheImportStopsItAndTheDialogStays) {
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  ASSERT_NO_FATAL_FAILURE(TickImportMast(dialog));
  aeolyx_engine_lib::CTestServer admin;
  ASSERT_TRUE(admin.Connect());
  const std::optional<std::int64_t> columns = aeolyx_engine_lib::QueryTestInteger(
      admin.m_connection, "SELECT COUNT(*) FROM data_columns WHERE dataset_id = 'T-IMP'");
  ASSERT_TRUE(columns.has_value());
  ASSERT_GT(*columns, 2);
  aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::TestDatabaseProperties(), 1);
  ASSERT_TRUE(gate.IsSet());
  bool bProgressShown = false;
  const CCancelWhen cancel(dialog, [&dialog, &gate, &bProgressShown] {
    if (gate.ReadsStarted() != 2 || gate.ReadsHeld() != 1) return false;
    bProgressShown = dialog.GetProgress().isVisible();
    return true;
  });
  dialog.OnImport();
  ASSERT_TRUE(cancel.Clicked()) << dialog.GetLogText();
  EXPECT_EQ(gate.ReadsHeld(), 1) << "the server held the column throughout";
  EXPECT_EQ(gate.ReadsStarted(), 2) << "no further column was read";
  EXPECT_TRUE(bProgressShown) << "the bar was shown during the read";
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.IsImporting());
  EXPECT_FALSE(dialog.GetProgress().isVisible());
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
  ExpectCancelledSummary(dialog);
  EXPECT_EQ(dialog.GetList().GetItemCount(), 1) << "the list is refilled for another attempt";
  EXPECT_EQ(dialog.GetList().GetCheckedItems().size(), 1u) << "its tick kept, as nothing of it was imported";
  EXPECT_EQ(dialog.GetMessage(), "");
}

// The server holds the first column's values: the dialog is painted and
// answers meanwhile, Cancel ends that read on the server and adds nothing,
// and the next import on the same connection succeeds. How long the
// dialog's events wait and Cancel takes is database_dialogs_bench's.
TEST_F(DlgImportFromDatabaseTest, CancelEndsTheReadTheServerIsWorkingOn) {
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  ASSERT_NO_FATAL_FAILURE(TickImportMast(dialog));
  {
    aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::TestDatabaseProperties(), 0);
    ASSERT_TRUE(gate.IsSet());
    const CPaintCounter paints(dialog);
    int nPaintsBeforeRead = -1;
    int nPaintsDuringRead = 0;
    int nRoundsDuringRead = 0;
    // Once the dialog was painted again while the server held the read
    // (asked to at every round meanwhile), or never within many rounds.
    const CCancelWhen cancel(dialog, [&] {
      if (gate.ReadsHeld() != 1) return false;
      if (nPaintsBeforeRead < 0) nPaintsBeforeRead = paints.Count();
      ++nRoundsDuringRead;
      nPaintsDuringRead = paints.Count() - nPaintsBeforeRead;
      dialog.update();
      return nPaintsDuringRead > 0 || nRoundsDuringRead > 200;
    });
    dialog.OnImport();
    ASSERT_TRUE(cancel.Clicked()) << dialog.GetLogText();
    EXPECT_GT(nPaintsDuringRead, 0) << "the dialog was painted during the read";
    EXPECT_TRUE(WaitUntil([&gate] { return gate.BusyConnections() == 0; })) << "Cancel ends the read the server works on";
    EXPECT_EQ(gate.ReadsHeld(), 1) << "the read was ended, not let through";
    EXPECT_EQ(gate.ReadsStarted(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsImporting());
    EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
    ExpectCancelledSummary(dialog);
  }
  ASSERT_EQ(dialog.GetList().GetItemCount(), 1);
  dialog.GetList().SetCheck(0, true);
  AnswerTheImportWarnings();
  dialog.OnImport();
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.GetLogText();
  ASSERT_EQ(m_workbook.GetAllDatasets().size(), 1u);
}

// Verbose, the request is shown for three seconds before the import's own
// reports, the dialog painted meanwhile; Cancel ends the pause and the
// import reads nothing (how soon is database_dialogs_bench's).
TEST_F(DlgImportFromDatabaseTest, TheVerbosePauseShowsTheRequestAndCancelEndsIt) {
  m_preferences.m_bVerboseDatabase = true;
  for (const bool bCancel : {false, true}) {
    aeolyx_engine_lib::CWorkbook workbook;
    CDlgImportFromDatabase dialog(workbook, nullptr);
    ASSERT_NO_FATAL_FAILURE(TickImportMast(dialog));
    // Closed for the cancelled import: a read that began would be held.
    std::optional<aeolyx_engine_lib::CTestReadGate> gate;
    if (bCancel) {
      gate.emplace(aeolyx_engine_lib::TestDatabaseProperties(), 0);
      ASSERT_TRUE(gate->IsSet());
    }
    bool bShownDuringPause = false;
    const CCancelWhen cancel(dialog, [&dialog, &bShownDuringPause, bCancel] {
      const std::string log = dialog.GetLogText();
      if (log.find("Dataset ID: `T-IMP`") != std::string::npos && log.find("Importing dataset") == std::string::npos) {
        bShownDuringPause = true;
      }
      return bCancel && bShownDuringPause;
    });
    QElapsedTimer timer;
    timer.start();
    if (!bCancel) {
      AnswerTheImportWarnings();
    }
    dialog.OnImport();
    EXPECT_TRUE(bShownDuringPause) << dialog.GetLogText();
    if (bCancel) {
      EXPECT_EQ(gate->ReadsStarted(), 0) << dialog.GetLogText();
      EXPECT_TRUE(workbook.GetAllDatasets().empty());
      EXPECT_NE(dialog.GetLogText().find("Import cancelled."), std::string::npos) << dialog.GetLogText();
    } else {
      // The pause's own length, on the monotonic clock: never shorter.
      EXPECT_GE(timer.elapsed(), 3000);
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.GetLogText();
      EXPECT_EQ(workbook.GetAllDatasets().size(), 1u);
    }
  }
}

TEST_F(DlgImportFromDatabaseTest, AConnectionThatFailsDisablesTheList) {
  auto connection = aeolyx_engine_lib::TestDatabaseProperties("not the password");
  connection.m_sName = "Wrong password";
  ASSERT_TRUE(AddConnectionFile(m_folder, connection));
  m_application.WriteProfileString(kImportDialogSection, "MostRecentlyUsedConnection", "Wrong password");
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  dialog.show();
  WaitForList(dialog);
  const std::string message = dialog.GetMessage().toStdString();
  EXPECT_EQ(message.rfind("Aeolyte failed to connect to the database. The driver said: ", 0), 0u) << message;
  EXPECT_NE(message.find("Access denied for user 'aeolyte'"), std::string::npos) << message;
  EXPECT_EQ(message.find("not the password"), std::string::npos);
  EXPECT_FALSE(dialog.GetList().isEnabled());
  EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled());
  EXPECT_EQ(dialog.GetLogText().find("not the password"), std::string::npos);
}

// An Import whose connect fails (the data source moved, behind the open
// dialog's back, to a port where no server listens, as a connect that
// timed out) imports nothing, says why, and keeps the rows the user ticked
// ticked, to try again.
TEST_F(DlgImportFromDatabaseTest, AnImportWhoseConnectFailsKeepsTheTicks) {
  const aeolyx_engine_lib::CTestDataSource source("uix_closed_source");
  const aeolyx_engine_lib::SDBConnectionProperties dataSource = aeolyx_engine_lib::TestDataSourceProperties(
      "uix_closed_source", aeolyx_engine_lib::TestDatabaseConnectionString());
  ASSERT_TRUE(AddConnectionFile(m_folder, dataSource));
  m_application.WriteProfileString(kImportDialogSection, "MostRecentlyUsedConnection", dataSource.m_sName);
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  ASSERT_NO_FATAL_FAILURE(TickImportMast(dialog));
  const std::vector<int> ticked = dialog.GetList().GetCheckedItems();
  ASSERT_FALSE(ticked.empty());
  ASSERT_TRUE(source.SetEntry("SERVER", "127.0.0.1"));
  ASSERT_TRUE(source.SetEntry("PORT", "1"));
  ASSERT_TRUE(source.SetEntry("SOCKET", ""));
  dialog.OnImport();
  EXPECT_NE(dialog.GetLogText().find("Aeolyte failed to connect to the database."), std::string::npos)
      << dialog.GetLogText();
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
  EXPECT_EQ(dialog.GetList().GetCheckedItems(), ticked);
  EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << dialog.GetMessage().toStdString();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// The saved connection's data source moved, behind the open dialog's back,
// to a server that does not answer: Import, Test and the list's connect
// show that they connect and offer Cancel, and Cancel gives the dialog
// back at once while the connect still waits. Import and Test leave the
// dialog as it was (the rows, their ticks, the log and the message;
// nothing imported); the list's connect keeps no list of another
// connection and says that it was cancelled. Closing the dialog instead
// closes it at once, also while it opens, and the dialog may go while its
// connect waits on. The connects' workers end by themselves once the
// server goes and report nothing to their dialogs; the password shows
// nowhere.
TEST_F(DlgImportFromDatabaseTest, AConnectToAServerThatDoesNotAnswerIsCancelledAtOnceAndChangesNothing) {
  const aeolyx_engine_lib::CTestDataSource source("uix_silent_source");
  aeolyx_engine_lib::SDBConnectionProperties dataSource = aeolyx_engine_lib::TestDatabaseProperties();
  dataSource.m_eConnectionType = aeolyx_engine_lib::EConnectionStringType::ODBC;
  dataSource.m_sName = "Silent data source";
  dataSource.m_sDatasource = "uix_silent_source";
  ASSERT_TRUE(AddConnectionFile(m_folder, dataSource));
  m_application.WriteProfileString(kImportDialogSection, "MostRecentlyUsedConnection", dataSource.m_sName);
  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  ASSERT_NO_FATAL_FAILURE(TickImportMast(dialog));
  ASSERT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << dialog.GetMessage().toStdString();
  const std::vector<std::string> names = Names(dialog.GetList());
  const std::vector<int> ticked = dialog.GetList().GetCheckedItems();
  const std::string log = dialog.GetLogText();
  const std::string message = dialog.GetMessage().toStdString();

  testing::CSilentServer server;
  ASSERT_NE(server.GetPort(), 0);
  // The driver manager keeps what it read of the data sources: the entries
  // go back through it, so that the next round's source reaches the server.
  struct SMovedSource {
    const aeolyx_engine_lib::CTestDataSource& m_source;
    ~SMovedSource() {
      const std::string text = ";" + aeolyx_engine_lib::TestDatabaseConnectionString();
      for (const std::string key : {"SERVER", "PORT", "SOCKET"}) {
        const std::size_t at = text.find(";" + key + "=");
        const std::size_t begin = at + key.size() + 2;
        m_source.SetEntry(key, at == std::string::npos ? "" : text.substr(begin, text.find(';', begin) - begin));
      }
    }
  } const moved{source};
  ASSERT_TRUE(source.SetEntry("SERVER", "127.0.0.1"));
  ASSERT_TRUE(source.SetEntry("PORT", std::to_string(server.GetPort())));
  ASSERT_TRUE(source.SetEntry("SOCKET", ""));

  CWorkerConnectRunner runner;
  const CConnectRunnerChoice choice(runner);
  using EAnswer = testing::CCancellingUser::EAnswer;
  const std::vector<std::tuple<const char*, EAnswer, std::function<void()>>> actions = {
      {"Import", EAnswer::CANCEL, [&dialog] { dialog.OnImport(); }},
      {"Test", EAnswer::CANCEL, [&dialog] { dialog.OnTestConnection(); }},
      {"Import closed", EAnswer::CLOSE_WINDOW, [&dialog] { dialog.OnImport(); }}};
  for (const auto& [name, answer, action] : actions) {
    testing::AnswerTheConnect(dialog, server, answer, action, runner, name);
    EXPECT_EQ(Names(dialog.GetList()), names) << name;
    EXPECT_EQ(dialog.GetList().GetCheckedItems(), ticked) << name;
    EXPECT_EQ(dialog.GetLogText(), log) << name;
    EXPECT_EQ(dialog.GetMessage().toStdString(), message) << name;
    EXPECT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << name;
    EXPECT_NE(dialog.result(), QDialog::Accepted) << name;
  }
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty()) << "nothing imported";

  CDlgImportFromDatabase reopened(m_workbook, nullptr);
  testing::AnswerTheConnect(reopened, server, EAnswer::CANCEL, [&reopened] { reopened.show(); }, runner,
                            "the list's connect");
  EXPECT_FALSE(reopened.IsRetrieving());
  EXPECT_EQ(reopened.GetList().GetItemCount(), 0);
  EXPECT_EQ(reopened.GetMessage().toStdString(), "The connection to the database was cancelled.");
  EXPECT_FALSE(reopened.GetList().isEnabled());
  EXPECT_FALSE(FindControl(reopened, IDOK)->isEnabled());
  const std::string reopenedLog = reopened.GetLogText();
  {
    CDlgImportFromDatabase closed(m_workbook, nullptr);
    testing::AnswerTheConnect(closed, server, EAnswer::CLOSE_WINDOW, [&closed] { closed.show(); }, runner,
                              "the list's connect closed");
  }
  EXPECT_GE(runner.GetRunningWorkers(), 2) << "the connects left go on alone";

  server.Close();
  EXPECT_TRUE(QTest::qWaitFor([&runner] { return runner.GetRunningWorkers() == 0; }, 120000))
      << "the abandoned connects' workers to end once the server went";
  EXPECT_EQ(dialog.GetLogText(), log) << "the abandoned connects report nothing to the dialog";
  EXPECT_EQ(reopened.GetLogText(), reopenedLog);
  EXPECT_EQ(Names(dialog.GetList()), names);
  EXPECT_TRUE(m_workbook.GetAllDatasets().empty());
  for (const std::string& text : {dialog.GetLogText(), reopenedLog}) {
    EXPECT_EQ(text.find(aeolyx_engine_lib::kTestDatabasePassword), std::string::npos);
  }
}

// The web-page mode chosen on a machine without the web browser's module
// (as without Qt WebEngine): the dialog says so with the loader's reason,
// lists the datasets instead, and imports from the list.
TEST_F(DlgImportFromDatabaseTest, WithoutTheWebBrowserTheListStandsInForThePageAndTheDialogSaysSo) {
  m_preferences.m_webPage = "file://" + m_data + "/dataset_page.html";
  const std::string emptyFolder = m_data + "/no_module";
  file_functions::CreateDirectoryPath(emptyFolder);
  struct SModuleFolder {
    explicit SModuleFolder(const std::string& folder) { SetWebBrowserModuleFolder(folder); }
    ~SModuleFolder() { SetWebBrowserModuleFolder({}); }
  } const moduleFolder(emptyFolder);
  const std::string sentence = aeolyx_engine_lib::GetUserPreferences().TranslateMessage("ERROR_WEB_BROWSER_UNAVAILABLE");
  m_services.Prompts().AnswerMessageBoxSaying(sentence, platform::EPromptAnswer::Ok);

  CDlgImportFromDatabase dialog(m_workbook, nullptr);
  EXPECT_FALSE(dialog.IsWebMode());
  EXPECT_EQ(dialog.GetBrowser(), nullptr);
  ASSERT_NO_FATAL_FAILURE(TickImportMast(dialog));
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  const std::string& box = m_services.Prompts().GetQuestions().front().strText;
  EXPECT_NE(box.find(kWebBrowserModuleName), std::string::npos) << "the reason is shown: " << box;
  EXPECT_TRUE(dialog.GetList().isVisible());
  EXPECT_TRUE(FindControl(dialog, CDlgImportFromDatabase::kFilterID)->isVisible());
  ASSERT_TRUE(FindControl(dialog, IDOK)->isEnabled()) << dialog.GetMessage().toStdString();
  AnswerTheImportWarnings();
  dialog.OnImport();
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.GetLogText();
  EXPECT_NE(m_workbook.FindDataset("Import mast"), nullptr);
}

}  // namespace
}  // namespace ui
