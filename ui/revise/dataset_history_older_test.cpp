// The history of a workbook written by an older version: its records of
// imports, appends and corrections, opened as the program opens the file,
// show their own summaries in the revision list and, in their properties,
// their details with the files they read or the means they changed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_test_helpers.h"
#include "widgets/lists/list_ctrl_append_status.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/revise/dlg_revise_dataset_history.h"
#include "ui/revise/dlg_revision_properties.h"
#include "ui/revise/list_ctrl_revision_stack.h"
#include "ui/revise/older_history_test_helpers.h"
#include "ui/revise/page_history_revisions.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRevision;
using testing::ColumnTexts;
using testing::Control;
using testing::OlderHistory;
using testing::WriteOlderWorkbook;

// Writes an older workbook into a temporary folder and imports it; the tests then read the
// dataset's revision stack directly or through the windows. GoogleTest builds a new fixture for
// each test, so no test sees another's changes.
class OlderWorkbookHistoryTest : public ::testing::Test {
 protected:
  // The initializer uses m_folder and m_workbook, and members are constructed in the order of
  // their declaration, so m_dataset has to stay declared after both.
  OlderWorkbookHistoryTest()
      : m_dataset(testing::ImportAsDataset(m_workbook, WriteOlderWorkbook(m_folder.GetPath() + "older.aeolyx"))) {}

  // Oldest first: index 0 is the record that made columns visible, index 7 the append of
  // 'august.csv'. The revision list shows the reverse order.
  const std::vector<CRevision>& Stack() const { return m_dataset.m_revisionStack.m_aRevisions; }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"older_history_"};
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataset& m_dataset;
};

TEST_F(OlderWorkbookHistoryTest, TheListTellsEachRecordByItsOwnSummary) {
  // The texts and indices below are fixed to the eight records of the helper, so a different count
  // ends the test here.
  ASSERT_EQ(Stack().size(), OlderHistory().size());
  CDlgReviseDatasetHistory window(m_workbook, nullptr);
  window.show();
  CPageHistoryRevisions& page = window.GetRevisionsPage();
  // The older kinds' own category included, "<unknown>" too.
  if (!page.GetTypeList().AreAllChecked()) {
    // OnSelectAll toggles: with all types already checked it would uncheck them and empty the
    // list, hence the test before it.
    page.OnSelectAll();
  }
  // Newest first, so row n tells Stack()[7 - n]: row 1, whose block does not read, is Stack()[6],
  // and the last row is Stack()[0].
  const std::vector<std::string> expected = {
      "Appended 'august.csv'",
      "Apply scale or offset",  // its block does not read
      "Corrected tower distortion in 5 columns for entire POR",
      "Applied RM Young adjustment to all or part of 'Spd 60'",
      "Applied an offset of -0.2 and a scale of 1.05 to 'Spd 80' and 'Spd 60'",
      "Appended 2 files",
      "Imported file: 'mast.csv'",
      "Configuration change",  // the older name of making columns visible
  };
  EXPECT_EQ(ColumnTexts(page.GetRevisionList(), 6), expected);

  // The properties say what the record did to which of the older columns.
  CDlgRevisionProperties dialog(Stack().front(), nullptr);
  // The same record reads "Configuration change" in the list's last row and "Made visible" here:
  // the dialog words the change itself, and the columns follow in their own list.
  dialog.show();
  EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_DESCRIPTION).text().toStdString(), "Made visible");
  EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_COLUMNS_LABEL).text().toStdString(), "data columns:");
  const QListWidget& columns = Control<QListWidget>(dialog, IDC_REVISION_COLUMNS);
  // item() gives null beyond the last row, so the count is asserted before the items are read.
  ASSERT_EQ(columns.count(), 2);
  EXPECT_EQ(columns.item(0)->text().toStdString(), "Speed 80");
  EXPECT_EQ(columns.item(1)->text().toStdString(), "Dir 78");
  EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_USER).text().toStdString(), "engineer");
}

TEST_F(OlderWorkbookHistoryTest, PropertiesShowTheFilesEachImportOrAppendRead) {
  struct SCase {
    const char* szName;
    std::size_t nRevision;
    std::vector<std::vector<std::string>> rows;  // "#" to "Time Steps"
  };
  // The expected counts go through the program's own number formatting, so the comparison does not
  // depend on how it groups digits.
  const std::string n1500 = utilities::IntToString(1500, true, true);
  const std::string n4320 = utilities::IntToString(4320, true, true);
  // nRevision indexes Stack(), oldest first. A file that failed still has a row, with its reason
  // and an empty count.
  const SCase cases[] = {
      {"import", 1, {{"1", "mast.csv", "OK", "imported", n1500}}},
      {"append of two files", 2, {{"1", "june.csv", "OK", "appended", n4320}, {"2", "july.csv", "failed", "overlap", ""}}},
      // Files whose results were not kept show no row.
      {"append without results", 7, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    CDlgRevisionProperties dialog(Stack()[c.nRevision], nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.HasOlderRecord());
    // For imports and appends the file list takes the place of the settings text, and no results
    // table shows.
    EXPECT_TRUE(dialog.GetAppendList().isVisibleTo(&dialog));
    EXPECT_FALSE(Control<QWidget>(dialog, IDC_REVISION_SETTINGS).isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.IsResultsTableShown());
    const CListCtrlAppendStatus& list = dialog.GetAppendList();
    // Has to hold before the loop, which indexes c.rows by the list's row numbers.
    ASSERT_EQ(list.GetItemCount(), static_cast<int>(c.rows.size()));
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      for (int nColumn = 0; nColumn < 5; ++nColumn) {
        EXPECT_EQ(list.GetItemText(nRow, nColumn).toStdString(),
                  c.rows[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(nColumn)])
            << nRow << "," << nColumn;
      }
    }
  }
}

TEST_F(OlderWorkbookHistoryTest, PropertiesTableTheMeansEachCorrectionChanged) {
  struct SCase {
    const char* szName;
    std::size_t nRevision;
    // Compared as the beginning of the settings text, not the whole of it.
    const char* szSettingsStart;
    // Row heading, then the change of its mean in percent; empty: no table.
    std::vector<std::pair<std::string, std::string>> rows;
  };
  // The two orders differ on purpose for the scaling: the settings text names Spd 60 first, the
  // table starts with Spd 80.
  const SCase cases[] = {
      {"scale and offset", 3, "Applied an offset of -0.2 and a scale of 1.05 to\n  Spd 60\n  Spd 80\n",
       {{"Spd 80", "5.000"}, {"Spd 60", "5.000"}}},
      {"special adjustment", 4, "Applied RM Young adjustment to:\n", {{"Spd 60", "0.000"}}},
      {"tower distortion", 5, "Corrected tower distortion in:\n", {{"Spd 80", "5.000"}}},
      // The older record's own words, no table.
      {"a block that does not read", 6, "", {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    const CRevision& revision = Stack()[c.nRevision];
    CDlgRevisionProperties dialog(revision, nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.HasOlderRecord());
    EXPECT_TRUE(Control<QWidget>(dialog, IDC_REVISION_SETTINGS).isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetAppendList().isVisibleTo(&dialog));
    const std::string settings = Control<QPlainTextEdit>(dialog, IDC_REVISION_SETTINGS).toPlainText().toStdString();
    // rfind from position 0 can match at the very start alone, so this is a "starts with" test.
    // The empty start of the last case matches whatever text is shown.
    EXPECT_EQ(settings.rfind(c.szSettingsStart, 0), 0u) << settings;
    // The dialog's own answer, the table widget and the label above it have to agree, or a caption
    // would stand over nothing.
    EXPECT_EQ(dialog.IsResultsTableShown(), !c.rows.empty());
    EXPECT_EQ(dialog.GetResultsTable().isVisibleTo(&dialog), !c.rows.empty());
    EXPECT_EQ(Control<QWidget>(dialog, IDC_REVISION_RESULTS_LABEL).isVisibleTo(&dialog), !c.rows.empty());
    if (c.rows.empty()) {
      continue;
    }
    const CGridFormattedData& table = dialog.GetResultsTable();
    ASSERT_EQ(table.GetNumberOfRows(), static_cast<int>(c.rows.size()));
    for (int nRow = 0; nRow < table.GetNumberOfRows(); ++nRow) {
      // Column -1 is the row heading, here the data column's name; column 2 holds the change of
      // the mean in percent.
      EXPECT_EQ(table.GetText(-1, nRow).toStdString(), c.rows[static_cast<std::size_t>(nRow)].first);
      EXPECT_EQ(table.GetText(2, nRow).toStdString(), c.rows[static_cast<std::size_t>(nRow)].second);
    }
    // The table takes its rows' height below the settings.
    EXPECT_GT(dialog.GetPreferredResultsHeight(), 28);
    // The settings have to end above the table's top edge, so the two do not overlap.
    EXPECT_LT(Control<QWidget>(dialog, IDC_REVISION_SETTINGS).geometry().bottom(), table.geometry().top());
  }
}

}  // namespace
}  // namespace ui
