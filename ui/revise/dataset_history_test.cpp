// The dataset history: the revision list's rows, the revisions page on a
// real mast file (undo, trims, the filter, the export), the notes page
// with the window's Close and Escape, and the revision properties over
// the kinds of results a revision keeps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "grids/grid_formatted_data.h"
#include "ui/common/application_services_test_helper.h"
#include "ui/common/control_ids.h"
#include "ui/common/control_test_helpers.h"
#include "ui/common/controls/check_list_boxes.h"
#include "ui/common/ui_test_helpers.h"
#include "ui/common/lists/list_ctrl_append_status.h"
#include "ui/revise/dlg_revise_apply_scale_and_offset.h"
#include "ui/revise/dlg_revise_dataset_history.h"
#include "ui/revise/dlg_revision_properties.h"
#include "ui/revise/list_ctrl_revision_stack.h"
#include "ui/revise/non_select_edit.h"
#include "ui/revise/page_history_notes.h"
#include "ui/revise/page_history_revisions.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRevision;
using platform::EPromptAnswer;
using testing::Control;

// A revision of the kind with a settings snapshot of that many bytes.
CRevision MakeRevision(const char* szID, std::int32_t kind, std::size_t nBytes, bool bHasValues) {
  CRevision revision;
  revision.m_idRevision = szID;
  revision.m_iSettingsKind = kind;
  revision.m_abSettingsSnapshot.assign(nBytes, 0);
  revision.m_bHasValues = bHasValues;
  return revision;
}

std::vector<std::string> Column(const platform::CListViewCtrl& list, int nColumn) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    texts.push_back(list.GetItemText(row, nColumn).toStdString());
  }
  return texts;
}

TEST(ListCtrlRevisionStack, NewestFirstWithMarksSizesAndTheCategoryFilter) {
  std::vector<CRevision> revisions;
  revisions.push_back(MakeRevision("A", aeolyx_engine_lib::MOD_KIND_APPEND, 1536, true));
  revisions.push_back(MakeRevision("B", 99, 2000000, false));  // no category
  revisions.push_back(MakeRevision("C", aeolyx_engine_lib::MOD_KIND_APPLY_SCALE_AND_OFFSET, 0, false));
  revisions.back().m_bKeepValues = true;  // its kept values are gone: no undo
  revisions.push_back(MakeRevision("D", aeolyx_engine_lib::MOD_KIND_APPLY_SCALE_AND_OFFSET, 10, true));
  revisions.back().m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(2048, 1);

  CListCtrlRevisionStack list;
  list.InsertColumns();
  struct SCase {
    const char* szName;
    std::vector<std::int32_t> categories;
    std::vector<std::string> ids;
  };
  const SCase cases[] = {{"every category", {0, 2, 8}, {"D", "C", "B", "A"}},
                         {"without unknown", {2, 8}, {"D", "C", "A"}},
                         {"append only", {2}, {"A"}},
                         {"none", {}, {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    list.Fill(revisions, c.categories);
    EXPECT_EQ(Column(list, 0), c.ids);
    ASSERT_EQ(list.m_aRowRevisions.size(), c.ids.size()) << "one record per row";
    for (std::size_t n = 0; n < c.ids.size(); ++n) {
      EXPECT_EQ(list.m_aRowRevisions[n].m_idRevision, c.ids[n]);
    }
  }
  list.Fill(revisions, {0, 2, 8});
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"", "", "Yes", "Yes"})) << "older record, dropped kept values";
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"Yes", "", "", "Yes"}));
  EXPECT_EQ(Column(list, 5), (std::vector<std::string>{"2.0", "0.0", "1,953.1", "1.5"})) << "an older record's bytes";
  EXPECT_EQ(list.GetColumnCount(), 7);
  EXPECT_EQ(list.GetColumnHeading(6).toStdString(), "Description");
}

// The Campbell mast imported, and scaled once through the Revise command.
class DatasetHistoryTest : public ::testing::Test {
 protected:
  DatasetHistoryTest() : m_real(testing::kCampbellMast) {}

  void ScaleThroughTheCommand() {
    m_services.Prompts().AnswerDialog([](QDialog& shown) {
      Control<CCheckboxListOfColumns>(shown, IDC_SCALE_OFFSET_COLUMNS).SetCheck(0, 1);
      Control<QRadioButton>(shown, kScaleOffsetModeButtons[0]).click();
      Control<QLineEdit>(shown, IDC_SCALE_OFFSET_SCALE).setText("1.5");
      QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
      return shown.result() == QDialog::Accepted;
    });
    testing::RunCommandOverView(m_real.m_workbook, RunApplyScaleAndOffset);
  }
  void Open(QWidget* pParent = nullptr) {
    m_pDialog = std::make_unique<CDlgReviseDatasetHistory>(m_real.m_workbook, pParent);
    m_pDialog->show();
  }
  CPageHistoryRevisions& Revisions() const { return m_pDialog->GetRevisionsPage(); }
  CPageHistoryNotes& Notes() const { return m_pDialog->GetNotesPage(); }
  std::vector<std::string> TypeNames() const {
    std::vector<std::string> names;
    for (const auto& item : Revisions().GetTypeList().GetItems()) {
      names.push_back(item.first.toStdString());
    }
    return names;
  }
  QPushButton& Button(int nID) const { return Control<QPushButton>(Revisions(), nID); }
  const std::vector<CRevision>& Stack() { return m_real.Dataset().m_revisionStack.m_aRevisions; }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
  testing::SRealDataset m_real;
  std::unique_ptr<CDlgReviseDatasetHistory> m_pDialog;
};

TEST_F(DatasetHistoryTest, TheNewestUndoesFromThePageAndItsCategoryGoes) {
  const std::string imported = testing::FrameState(*m_real.Dataset().m_pDataFrame);
  ScaleThroughTheCommand();
  ASSERT_EQ(Stack().size(), 2u);
  QWidget view;
  platform::testing::CMessageRecorder recorder(view);
  Open(&view);
  const CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{Stack()[1].m_idRevision, Stack()[0].m_idRevision}));
  EXPECT_EQ(TypeNames(), (std::vector<std::string>{"File import", "Apply scale and offset"}));
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"Yes", "Yes"}));
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"Yes", "Yes"}));
  EXPECT_EQ(Column(list, 5)[1], RevisionSizeText(Stack()[0].GetSizeInKB()));
  EXPECT_NE(Column(list, 5)[1], "0.0") << "the import keeps the frame before it";

  ASSERT_TRUE(Button(IDC_HISTORY_UNDO_LAST).isEnabled());
  QTest::mouseClick(&Button(IDC_HISTORY_UNDO_LAST), Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(testing::FrameState(*m_real.Dataset().m_pDataFrame) == imported) << "the frame before the scaling";
  EXPECT_EQ(recorder.m_messages, std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  EXPECT_EQ(TypeNames(), std::vector<std::string>{"File import"}) << "the last scaling went";
  EXPECT_EQ(Column(list, 0), std::vector<std::string>{Stack()[0].m_idRevision});
  m_pDialog.reset();  // before its parent goes
}

TEST_F(DatasetHistoryTest, TrimmingMarksTheRowsAndATrimmedNewestIsNotUndone) {
  ScaleThroughTheCommand();
  ScaleThroughTheCommand();
  ASSERT_EQ(Stack().size(), 3u);
  Open();
  CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  // The middle row: the first scaling and the import lose their values.
  list.SetItemSelected(1, true);
  Revisions().UpdateButtons();
  ASSERT_TRUE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled());
  QTest::mouseClick(&Button(IDC_HISTORY_TRIM_THIS_AND_OLDER), Qt::LeftButton);
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"Yes", "", ""}));
  EXPECT_TRUE(m_real.m_workbook.m_bWorkbookChangedSinceLastFileSave);

  list.SetItemSelected(0, true);
  Revisions().UpdateButtons();
  EXPECT_TRUE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled()) << "the newest keeps its values";
  list.SetItemSelected(1, true);
  Revisions().UpdateButtons();
  EXPECT_FALSE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled()) << "two rows selected";
  QTest::mouseClick(&Button(IDC_HISTORY_TRIM_ALL), Qt::LeftButton);
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(Button(IDC_HISTORY_TRIM_ALL).isEnabled()) << "nothing left to trim";
  // A scaling changes values: without its kept frame it cannot be undone;
  // the import needs no values to be taken back.
  EXPECT_FALSE(Button(IDC_HISTORY_UNDO_LAST).isEnabled());
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"", "", "Yes"}));
  Revisions().OnUndoLastRevision();
  EXPECT_EQ(Stack().size(), 3u);
}

TEST_F(DatasetHistoryTest, TheFilterAndTheWidthsAtWhichTheTrimButtonsHide) {
  ScaleThroughTheCommand();
  // A revision of no category recorded beside them.
  m_real.Dataset().m_revisionStack.m_aRevisions.push_back(MakeRevision("odd", 99, 0, false));
  Open();
  EXPECT_EQ(TypeNames(), (std::vector<std::string>{"<unknown>", "File import", "Apply scale and offset"}));
  EXPECT_EQ(Revisions().GetSelectedCategories(), (std::vector<std::int32_t>{1, 8})) << "<unknown> unchecked";
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 2);
  auto& selectAll = Control<QCheckBox>(Revisions(), IDC_HISTORY_SELECT_ALL);
  EXPECT_EQ(selectAll.checkState(), Qt::PartiallyChecked);
  Revisions().GetTypeList().SetCheck(0, true, true);
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 3);
  Revisions().OnSetActive();
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 2) << "unchecked again at each activation";

  Revisions().GetTypeList().UncheckAll();
  Revisions().OnSelectAll();  // none checked: all become checked
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 3);
  Revisions().OnSelectAll();
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 0);
  EXPECT_EQ(selectAll.checkState(), Qt::Unchecked);
  EXPECT_FALSE(Button(IDC_HISTORY_TRIM_ALL).isEnabled());
  m_real.Dataset().m_revisionStack.m_aRevisions.pop_back();
  Revisions().UpdateButtons();
  EXPECT_TRUE(Button(IDC_HISTORY_UNDO_LAST).isEnabled()) << "undo follows the stack, not the filter";

  struct SCase {
    int nListWidth;
    bool bTrimThis;
    bool bTrimAll;
  };
  const SCase cases[] = {{501, true, true}, {500, false, true}, {401, false, true}, {400, false, false}};
  const QRect list = Revisions().GetRevisionList().geometry();
  const int nExtra = Revisions().width() - list.width();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nListWidth);
    Revisions().resize(c.nListWidth + nExtra, Revisions().height());
    ASSERT_EQ(Revisions().GetRevisionList().width(), c.nListWidth);
    EXPECT_EQ(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isVisibleTo(&Revisions()), c.bTrimThis);
    EXPECT_EQ(Button(IDC_HISTORY_TRIM_ALL).isVisibleTo(&Revisions()), c.bTrimAll);
    EXPECT_EQ(Button(IDC_HISTORY_EXPORT_LIST).geometry().right(), Revisions().GetRevisionList().geometry().right());
  }
}

TEST_F(DatasetHistoryTest, ExportWritesTheShownRowsAndRefusesXML) {
  ScaleThroughTheCommand();
  Open();
  CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  list.SetColumnWidth(1, 0);  // the user column hidden
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aeolyte_history_export";
  std::filesystem::create_directories(folder);
  const std::string text = (folder / "history.csv").string();
  m_services.Prompts().AnswerSaveFile(text);
  Revisions().OnExportList();
  std::ifstream in(text);
  std::stringstream stream;
  stream << in.rdbuf();
  const std::string content = stream.str();
  const std::string expected = "Revision\tDate/Time\tUndoable?\tTrimmable?\tSize (kB)\tDescription\n";
  EXPECT_EQ(content.substr(0, expected.size()), expected);
  EXPECT_NE(content.find(Stack()[1].m_idRevision + "\t"), std::string::npos);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 3) << "headings and two rows";

  for (const char* szName : {"history.xml", "history.XmL"}) {
    SCOPED_TRACE(szName);
    const std::string xml = (folder / szName).string();
    m_services.Prompts().AnswerSaveFile(xml);
    m_services.Prompts().AnswerMessageBoxSaying(
        "Aeolyte could not export the dataset history to XML. Please contact support for assistance.",
        EPromptAnswer::Ok);
    Revisions().OnExportList();
    EXPECT_FALSE(std::filesystem::exists(xml));
  }
  std::filesystem::remove_all(folder);
}

TEST_F(DatasetHistoryTest, NotesAddNewestFirstAndCloseKeepsAPendingNote) {
  Open();
  const auto& notes = m_real.Dataset().m_esUserNotes;
  QPlainTextEdit& box = Notes().GetNewNoteEdit();
  QPushButton& add = Notes().GetAddButton();
  EXPECT_FALSE(add.isEnabled());
  box.setPlainText("mast moved");
  EXPECT_TRUE(add.isEnabled());
  add.click();
  EXPECT_TRUE(box.toPlainText().isEmpty());
  EXPECT_FALSE(add.isEnabled());
  // Two notes within one tick of the clock would share their time.
  QTest::qWait(2);
  box.setPlainText("boom replaced");
  add.click();
  ASSERT_EQ(notes.GetNumberOfEvents(), 2u);
  const std::string shown = Notes().GetPreviousNotesEdit().toPlainText().toStdString();
  const std::size_t newer = shown.find("boom replaced\n\n");
  const std::size_t older = shown.find("mast moved\n\n");
  ASSERT_NE(newer, std::string::npos);
  ASSERT_NE(older, std::string::npos);
  EXPECT_LT(newer, older);
  EXPECT_NE(shown.find(" " + std::string(72, '-') + "\nmast moved"), std::string::npos);

  box.setPlainText("");
  Notes().OnAddNote();
  EXPECT_EQ(notes.GetNumberOfEvents(), 2u) << "an empty text adds nothing";

  box.setPlainText("typed, not added");
  m_pDialog->reject();
  EXPECT_EQ(notes.GetNumberOfEvents(), 2u) << "Escape leaves it";
  Open();
  Notes().GetNewNoteEdit().setPlainText("typed, not added");
  QTest::mouseClick(&Control<QPushButton>(*m_pDialog, IDOK), Qt::LeftButton);
  ASSERT_EQ(notes.GetNumberOfEvents(), 3u) << "Close stores it";
  EXPECT_EQ(notes.GetEvents().rbegin()->second, "typed, not added");
}

// A dataset linked to the database keeps one note: the box edits the note
// that the update writes over, the earliest.
TEST_F(DatasetHistoryTest, ALinkedDatasetEditsTheNoteItsUpdateReplaces) {
  auto& dataset = m_real.Dataset();
  dataset.m_esUserNotes.AddEvent("earliest", aeolyx_engine_lib::testing::T("2020-01-01T00:00"));
  dataset.m_esUserNotes.AddEvent("newest", aeolyx_engine_lib::testing::T("2021-01-01T00:00"));
  dataset.m_pDatabaseLink = std::make_unique<aeolyx_engine_lib::SDatasetDatabaseLink>();
  dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision = 7;
  Open();
  EXPECT_EQ(Notes().GetAddButton().text().toStdString(), "Update Note");
  EXPECT_EQ(Notes().GetNewNoteEdit().toPlainText().toStdString(), "earliest");
  EXPECT_TRUE(Notes().GetPreviousNotesEdit().toPlainText().isEmpty());
  Notes().GetNewNoteEdit().setPlainText("earliest, edited");
  Notes().GetAddButton().click();
  EXPECT_EQ(dataset.m_esUserNotes.GetEvents().begin()->second, "earliest, edited");
  EXPECT_EQ(dataset.m_esUserNotes.GetEvents().rbegin()->second, "newest") << "the other note is kept";
  EXPECT_EQ(Notes().GetNewNoteEdit().toPlainText().toStdString(), "earliest, edited");
}

TEST(NonSelectEdit, FocusPutsTheCaretAfterTheText) {
  QWidget window;
  CNonSelectEdit edit(&window);
  QLineEdit other(&window);
  edit.setPlainText("some note");
  edit.selectAll();
  window.show();
  other.setFocus();
  edit.setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(edit.textCursor().hasSelection());
  EXPECT_EQ(edit.textCursor().position(), edit.toPlainText().size());
}

TEST_F(DatasetHistoryTest, PropertiesShowTheResultsTheRevisionKept) {
  ScaleThroughTheCommand();
  struct SCase {
    const char* szName;
    std::size_t nRevision;
    bool bCorruptResults;
    bool bTable;
  };
  const SCase cases[] = {{"before and after", 1, false, true},
                         {"results that do not read", 1, true, false},
                         {"an import keeps no table", 0, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    CRevision revision = Stack()[c.nRevision];
    if (c.bCorruptResults) {
      revision.m_abResultsSnapshot.assign(5, 0xff);
    }
    CDlgRevisionProperties dialog(revision, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.IsResultsTableShown(), c.bTable);
    EXPECT_EQ(dialog.GetResultsTable().isVisibleTo(&dialog), c.bTable);
    EXPECT_FALSE(Control<QLabel>(dialog, IDC_REVISION_TYPE).text().isEmpty());
    EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_USER).text().toStdString(), revision.m_sUserName);
    EXPECT_FALSE(Control<QLabel>(dialog, IDC_REVISION_DESCRIPTION).text().isEmpty()) << "the other fields show";
    EXPECT_TRUE(Control<QPlainTextEdit>(dialog, IDC_REVISION_SETTINGS).isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetAppendList().isVisibleTo(&dialog));
    if (c.bTable) {
      EXPECT_GT(dialog.GetResultsTable().GetNumberOfRows(), 0);
      EXPECT_GT(dialog.GetPreferredResultsHeight(), 28);
    }
  }
}

}  // namespace
}  // namespace ui
