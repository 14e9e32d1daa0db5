// The dataset history: the revision list's rows, the revisions page on a
// real mast file (undo, trims, the filter, the export), the notes page
// with the window's Close and Escape, and the revision properties over
// the kinds of results a revision keeps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/arriving_data_test_helpers.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/mast_file_parts_test_helpers.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "grids/grid_formatted_data.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/lists/list_ctrl_append_status.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "ui/revise/dlg_revise_apply_scale_and_offset.h"
#include "ui/revise/dlg_revise_apply_time_shift.h"
#include "ui/revise/dlg_revise_apply_time_shift_dataset.h"
#include "ui/revise/dlg_revise_delete_data.h"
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
using testing::ColumnTexts;
using testing::Control;

// A revision of the kind with a settings snapshot of that many bytes.
CRevision MakeRevision(const char* szID, std::int32_t kind, std::size_t nBytes, bool bHasValues) {
  // The snapshot's content does not matter to the list, its length does: 1536 bytes show as 1536 /
  // 1024 = "1.5" in the size column.
  CRevision revision;
  revision.m_idRevision = szID;
  revision.m_iSettingsKind = kind;
  revision.m_abSettingsSnapshot.assign(nBytes, 0);
  revision.m_bHasValues = bHasValues;
  return revision;
}

// Pushes four revisions oldest first, A to D, and expects the rows as D, C, B, A. Each differs in
// what decides its marks: kept values, the wish to keep them, and an older record.
TEST(ListCtrlRevisionStack, NewestFirstWithMarksSizesAndTheCategoryFilter) {
  std::vector<CRevision> revisions;
  revisions.push_back(MakeRevision("A", aeolyx_engine_lib::MOD_KIND_APPEND, 1536, true));
  // Kind 99 belongs to no category and is filed under 0, so the filter {0, 2, 8} shows it and {2,
  // 8} does not.
  revisions.push_back(MakeRevision("B", 99, 2000000, false));  // no category
  revisions.push_back(MakeRevision("C", aeolyx_engine_lib::MOD_KIND_APPLY_SCALE_AND_OFFSET, 0, false));
  // B has no values either, but its m_bKeepValues is left as constructed and it still reads as
  // undoable. It is the wish to keep values together with their absence that rules out the undo.
  revisions.back().m_bKeepValues = true;  // its kept values are gone: no undo
  revisions.push_back(MakeRevision("D", aeolyx_engine_lib::MOD_KIND_APPLY_SCALE_AND_OFFSET, 10, true));
  // Gives D an older record of 2048 bytes. That takes away its undo mark although it has values,
  // while the trim mark stays.
  revisions.back().m_pOlderRecord = std::make_unique<std::vector<std::uint8_t>>(2048, 1);

  CListCtrlRevisionStack list;
  list.InsertColumns();
  struct SCase {
    const char* szName;
    std::vector<std::int32_t> categories;
    std::vector<std::string> ids;
  };
  // Category 2 holds the append A, 8 the scalings C and D, and 0 the unknown B.
  const SCase cases[] = {{"every category", {0, 2, 8}, {"D", "C", "B", "A"}},
                         {"without unknown", {2, 8}, {"D", "C", "A"}},
                         {"append only", {2}, {"A"}},
                         {"none", {}, {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // The same list is filled again for each case, so rows left over from the case before would
    // show up as extra ids.
    list.Fill(revisions, c.categories);
    EXPECT_EQ(ColumnTexts(list, 0), c.ids);
    // Rows and m_aRowRevisions run in parallel; the sizes have to match before the loop indexes
    // one by the other.
    ASSERT_EQ(list.m_aRowRevisions.size(), c.ids.size()) << "one record per row";
    for (std::size_t n = 0; n < c.ids.size(); ++n) {
      EXPECT_EQ(list.m_aRowRevisions[n].m_idRevision, c.ids[n]);
    }
  }
  // The last case left the list empty, so it is filled once more for the column checks.
  list.Fill(revisions, {0, 2, 8});
  // Columns 3, 4 and 5 are "Undoable?", "Trimmable?" and "Size (kB)", read from D down to A.
  EXPECT_EQ(ColumnTexts(list, 3), (std::vector<std::string>{"", "", "Yes", "Yes"})) << "older record, dropped kept values";
  EXPECT_EQ(ColumnTexts(list, 4), (std::vector<std::string>{"Yes", "", "", "Yes"}));
  // Sizes are bytes / 1024 with one decimal: D 2048 gives 2.0, C 0 gives 0.0, B 2000000 gives
  // 1953.125 and so "1,953.1", A 1536 gives 1.5.
  EXPECT_EQ(ColumnTexts(list, 5), (std::vector<std::string>{"2.0", "0.0", "1,953.1", "1.5"})) << "an older record's bytes";
  EXPECT_EQ(list.GetColumnCount(), 7);
  EXPECT_EQ(list.GetColumnHeading(6).toStdString(), "Description");
}

// The rows read their revisions when shown: a revision taken from under
// the list (an undo before the list is filled again) leaves its row empty
// rather than read, and the others still show theirs.
TEST(ListCtrlRevisionStack, ARowWhoseRevisionWentReadsEmptyAndTooltipsShowTheText) {
  // Declared before the list, so it is destroyed after it: the rows look into this vector each
  // time they are read.
  std::vector<CRevision> revisions;
  // Longer than the 79 characters a tooltip shows, while the cell itself still gives all 100.
  const std::string longID(100, 'x');
  revisions.push_back(MakeRevision(longID.c_str(), aeolyx_engine_lib::MOD_KIND_APPEND, 0, true));
  revisions.push_back(MakeRevision("B", aeolyx_engine_lib::MOD_KIND_APPEND, 0, true));
  revisions.push_back(MakeRevision("C", aeolyx_engine_lib::MOD_KIND_APPEND, 0, true));
  CListCtrlRevisionStack list;
  list.InsertColumns();
  list.Fill(revisions, {2});
  const auto toolTip = [&list](int nRow) { return list.model()->index(nRow, 0).data(Qt::ToolTipRole).toString(); };
  EXPECT_EQ(toolTip(1).toStdString(), "B");
  EXPECT_EQ(toolTip(2).toStdString(), longID.substr(0, 79)) << "as far as the lists' tooltips reach";
  // Takes C, the newest, from under row 0. The remaining elements keep their places, so rows 1 and
  // 2 still read B and the long id.
  revisions.pop_back();
  EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"", "B", longID}));
  // Row 2 was filled for the long id. Its place in the vector now holds a revision with another
  // id, and the row reads empty instead of describing the wrong one.
  revisions.front().m_idRevision = "renamed";
  EXPECT_EQ(ColumnTexts(list, 6)[2], "") << "another revision in its place";
  // With the vector empty the three rows remain but have nothing to read; they go when the list is
  // filled or cleared.
  revisions.clear();
  EXPECT_EQ(ColumnTexts(list, 5), (std::vector<std::string>{"", "", ""}));
  // grab() renders the widget at once, so the painting code runs while no row has a revision.
  list.grab();  // painted without reading a revision
  // Clearing the list has to drop the records beside the rows too, or the two would no longer
  // match.
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_TRUE(list.m_aRowRevisions.empty());
}

// Checks two lower bounds for each column: its fixed starting width, and the width its heading
// needs in the current font and style.
TEST(ListCtrlRevisionStack, EachColumnStartsAtLeastAsWideAsItsHeading) {
  CListCtrlRevisionStack list;
  list.InsertColumns();
  // One width for each of the seven columns, in order; a new column needs an entry here, since the
  // loop indexes by column number.
  const int anFirst[] = {90, 140, 120, 65, 65, 75, 636};
  for (int nColumn = 0; nColumn < list.GetColumnCount(); ++nColumn) {
    SCOPED_TRACE(nColumn);
    EXPECT_GE(list.GetColumnWidth(nColumn), anFirst[nColumn]);
    const QHeaderView& header = *list.horizontalHeader();
    // The heading needs its text's width plus the header margin on both sides. With a large font
    // this can exceed the fixed width, and then it is the bound that counts.
    EXPECT_GE(list.GetColumnWidth(nColumn), header.fontMetrics().horizontalAdvance(list.GetColumnHeading(nColumn)) +
                                                2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header));
  }
}

// The Campbell mast imported, and scaled once through the Revise command.
class DatasetHistoryTest : public ::testing::Test {
 protected:
  DatasetHistoryTest() : m_real(testing::kCampbellMast) {}

  // Adds one revision to the stack with each call: the first column in the list, scaled by 1.5.
  // The answer has to be queued before the command runs, because the command shows its dialog and
  // does not return until that is closed.
  void ScaleThroughTheCommand() {
    m_services.Prompts().AnswerDialog([](QDialog& shown) {
      Control<CCheckboxListOfColumns>(shown, IDC_SCALE_OFFSET_COLUMNS).SetCheck(0, 1);
      // Chooses the first of the mode buttons before the scale is typed.
      Control<QRadioButton>(shown, kScaleOffsetModeButtons[0]).click();
      Control<QLineEdit>(shown, IDC_SCALE_OFFSET_SCALE).setText("1.5");
      // Clicks the real OK button, so the dialog's own checks run; the returned result tells
      // whether it was accepted or stayed open.
      QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
      return shown.result() == QDialog::Accepted;
    });
    testing::RunCommandOverView(m_real.m_workbook, RunApplyScaleAndOffset);
  }
  // A second call replaces the window: the new one is built first, then the assignment destroys
  // the old one. With a parent given, the test has to reset m_pDialog before that parent is
  // destroyed.
  void Open(QWidget* pParent = nullptr) {
    m_pDialog = std::make_unique<CDlgReviseDatasetHistory>(m_real.m_workbook, pParent);
    m_pDialog->show();
  }
  // This and the other page helpers go through m_pDialog, so they need Open, or a window made by
  // the test, first.
  CPageHistoryRevisions& Revisions() const { return m_pDialog->GetRevisionsPage(); }
  CPageHistoryNotes& Notes() const { return m_pDialog->GetNotesPage(); }
  // The names in the order the type list shows them, whether checked or not.
  std::vector<std::string> TypeNames() const {
    std::vector<std::string> names;
    for (const auto& item : Revisions().GetTypeList().GetItems()) {
      names.push_back(item.first.toStdString());
    }
    return names;
  }
  QPushButton& Button(int nID) const { return Control<QPushButton>(Revisions(), nID); }
  // Oldest first, the reverse of the list's rows: with two revisions, row 0 is Stack()[1].
  const std::vector<CRevision>& Stack() { return m_real.Dataset().m_revisionStack.m_aRevisions; }

  // The order of the members matters. The services, profile and preferences exist before the
  // import in m_real, and m_pDialog, declared last, is destroyed first, while the workbook it
  // shows is still there.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
  testing::SRealDataset m_real;
  std::unique_ptr<CDlgReviseDatasetHistory> m_pDialog;
};

// Scales once, undoes it with the page's button, and compares the frame with its state before the
// scaling. The list, the category names and the message to the parent have to follow the undo.
TEST_F(DatasetHistoryTest, TheNewestUndoesFromThePageAndItsCategoryGoes) {
  // Taken as text before the scaling, since the undo is judged by the frame's content.
  const std::string imported = testing::FrameState(*m_real.Dataset().m_pDataFrame);
  ScaleThroughTheCommand();
  ASSERT_EQ(Stack().size(), 2u);
  QWidget view;
  // Records the messages that reach view, the window's parent; the undo has to send exactly one.
  platform::testing::CMessageRecorder recorder(view);
  Open(&view);
  const CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{Stack()[1].m_idRevision, Stack()[0].m_idRevision}));
  // The type list offers the categories present in the stack, so it holds two names here and one
  // after the undo.
  EXPECT_EQ(TypeNames(), (std::vector<std::string>{"File import", "Apply scale and offset"}));
  EXPECT_EQ(ColumnTexts(list, 3), (std::vector<std::string>{"Yes", "Yes"}));
  EXPECT_EQ(ColumnTexts(list, 4), (std::vector<std::string>{"Yes", "Yes"}));
  // The size is compared through the program's own formatting, since the import's size depends on
  // the file.
  EXPECT_EQ(ColumnTexts(list, 5)[1], RevisionSizeText(Stack()[0].GetSizeInKB()));
  EXPECT_NE(ColumnTexts(list, 5)[1], "0.0") << "the import keeps the frame before it";

  ASSERT_TRUE(Button(IDC_HISTORY_UNDO_LAST).isEnabled());
  QTest::mouseClick(&Button(IDC_HISTORY_UNDO_LAST), Qt::LeftButton);
  // Delivers the events still queued after the click, so that a posted message has reached the
  // recorder before it is checked.
  QCoreApplication::sendPostedEvents();
  // Compared with == inside EXPECT_TRUE, so a failure does not print two whole frames.
  EXPECT_TRUE(testing::FrameState(*m_real.Dataset().m_pDataFrame) == imported) << "the frame before the scaling";
  EXPECT_EQ(recorder.m_messages, std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  EXPECT_EQ(TypeNames(), std::vector<std::string>{"File import"}) << "the last scaling went";
  EXPECT_EQ(ColumnTexts(list, 0), std::vector<std::string>{Stack()[0].m_idRevision});
  // view is a local and would be destroyed before the fixture's m_pDialog. As a parent it would
  // delete the window, and the unique_ptr would then delete it a second time.
  m_pDialog.reset();  // before its parent goes
}

// The whole road on real files: an import, an append of the file's next
// day, then a scaling, a whole-dataset time shift and a deletion through
// the Revise commands; the history lists them newest first and undoes the
// deletion.
TEST_F(DatasetHistoryTest, TheRevisionsOfTheReviseCommandsListAndTheNewestUndoes) {
  // Works on a workbook of its own instead of m_real, because the import has to be a part of the
  // mast file that the append can continue.
  const testing::CMastFileParts parts;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset = testing::ImportAsDataset(workbook, parts.Write("north.csv", 1, 145));
  // The second part starts at 145, where the first one ends, so the append carries on from the
  // import; each range spans 144.
  aeolyx_engine_lib::testing::AppendFiles(workbook, dataset.m_sDatasetID, {parts.Write("later.csv", 145, 289)});
  m_services.Prompts().AnswerDialog([](QDialog& shown) {
    Control<CCheckboxListOfColumns>(shown, IDC_SCALE_OFFSET_COLUMNS).SetCheck(0, 1);
    Control<QLineEdit>(shown, IDC_SCALE_OFFSET_SCALE).setText("1.5");
    QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
    return shown.result() == QDialog::Accepted;
  });
  testing::RunCommandOverView(workbook, RunApplyScaleAndOffset);
  m_services.Prompts().AnswerDialog([](QDialog& shown) {
    // Moves the proposed time by 3600 seconds, one hour. Date and time are separate controls and
    // both get the result, because the hour can pass midnight: 23:30 becomes 00:30 of the next
    // day.
    auto& time = Control<CAeolyxTimeCtrl>(shown, IDC_TIME_SHIFT_NEW_TIME);
    const QDateTime moved = time.dateTime().addSecs(3600);
    Control<CAeolyxDateCtrl>(shown, IDC_TIME_SHIFT_NEW_DATE).setDateTime(moved);
    time.setDateTime(moved);
    QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
    return shown.result() == QDialog::Accepted;
  });
  testing::RunCommandOverView(workbook, RunApplyTimeShift);
  // Holds the scaling and the time shift but not the deletion, which is what the undo has to bring
  // back.
  const std::string beforeDeletion = testing::FrameState(*dataset.m_pDataFrame);
  m_services.Prompts().AnswerDialog([this](QDialog& shown) {
    Control<QRadioButton>(shown, IDC_DELETE_WITHIN).click();
    auto& columns = Control<CCheckboxListOfColumns>(shown, IDC_DELETE_COLUMN_LIST);
    // Leaves the first column alone checked, whatever the dialog checked when it opened.
    columns.UncheckAll();
    columns.SetCheck(0, 1);
    // Emits the signal by hand, so that the dialog takes up the changed check before the dates are
    // set.
    emit columns.itemChanged(columns.item(0));
    auto& to = Control<CAeolyxDateCtrl>(shown, IDC_DELETE_TO_DATE);
    // The segment runs one day from the start date the dialog proposes.
    to.setDateTime(Control<CAeolyxDateCtrl>(shown, IDC_DELETE_FROM_DATE).dateTime().addDays(1));
    // Queued from inside the handler, before the dialog goes on, because the confirmation is asked
    // while the deletion dialog is still being answered.
    m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete this data segment?",
                                                EPromptAnswer::Yes);
    // Unlike the two handlers above, this one does not click OK itself but returns whether OK is
    // enabled.
    return Control<QPushButton>(shown, IDOK).isEnabled();
  });
  testing::RunCommandOverView(workbook, RunDeleteData);
  const auto& stack = dataset.m_revisionStack.m_aRevisions;
  std::vector<std::int32_t> kinds;
  for (const CRevision& revision : stack) {
    kinds.push_back(revision.m_iSettingsKind);
  }
  // Oldest first, one kind for each step. The later checks count on these five, so a missing step
  // ends the test here.
  ASSERT_EQ(kinds, (std::vector<std::int32_t>{aeolyx_engine_lib::MOD_KIND_TEXT_FILE_READ, aeolyx_engine_lib::MOD_KIND_APPEND,
                                              aeolyx_engine_lib::MOD_KIND_APPLY_SCALE_AND_OFFSET,
                                              aeolyx_engine_lib::MOD_KIND_TIME_SHIFT,
                                              aeolyx_engine_lib::MOD_KIND_DELETE_DATA}));

  QWidget view;
  platform::testing::CMessageRecorder recorder(view);
  // Built directly, since Open would show the workbook of m_real.
  m_pDialog = std::make_unique<CDlgReviseDatasetHistory>(workbook, &view);
  m_pDialog->show();
  const CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  std::vector<std::string> newestFirst;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    newestFirst.push_back(it->m_idRevision);
  }
  EXPECT_EQ(ColumnTexts(list, 0), newestFirst);
  // The names follow the category numbers, not the order of the changes: the deletion came after
  // the time shift but stands before it.
  EXPECT_EQ(TypeNames(),
            (std::vector<std::string>{"File import", "File append", "Apply scale and offset", "Delete data", "Time shift"}))
      << "by category number";
  EXPECT_EQ(ColumnTexts(list, 3), std::vector<std::string>(5, "Yes"));
  EXPECT_EQ(ColumnTexts(list, 4), std::vector<std::string>(5, "Yes"));
  for (const std::string& size : ColumnTexts(list, 5)) {
    EXPECT_NE(size, "0.0") << "every revision keeps its frame before it";
  }

  QTest::mouseClick(&Button(IDC_HISTORY_UNDO_LAST), Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(testing::FrameState(*dataset.m_pDataFrame) == beforeDeletion) << "the frame before the deletion";
  EXPECT_EQ(recorder.m_messages, std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  EXPECT_EQ(TypeNames(), (std::vector<std::string>{"File import", "File append", "Apply scale and offset", "Time shift"}))
      << "the only deletion went";
  // Five revisions less the deletion.
  EXPECT_EQ(list.GetItemCount(), 4);
  // Besides the parent, the workbook is a local here too, and both would be destroyed before the
  // fixture's window.
  m_pDialog.reset();  // before its parent goes
}

TEST_F(DatasetHistoryTest, ADoubleClickedRowShowsThePropertiesOfItsRevision) {
  ScaleThroughTheCommand();
  Open();
  CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  ASSERT_EQ(list.GetItemCount(), 2);
  std::string shown;
  // Stands in for the user while the properties dialog is up: it checks the dialog's type, copies
  // the description out and returns false, so nothing is accepted.
  m_services.Prompts().AnswerDialog([&shown](QDialog& dialog) {
    EXPECT_NE(dynamic_cast<CDlgRevisionProperties*>(&dialog), nullptr);
    shown = Control<QLabel>(dialog, IDC_REVISION_DESCRIPTION).text().toStdString();
    return false;
  });
  // Row 1 is the import, the older of the two. visualRect gives viewport coordinates, which is why
  // the clicks below go to the viewport and not to the list.
  const QPoint row = list.visualRect(list.model()->index(1, 2)).center();
  // The single click comes first to select the row, which the trim button depends on; the double
  // click then opens the properties.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
  EXPECT_TRUE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled()) << "the import keeps its values";
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
  EXPECT_EQ(shown, ColumnTexts(list, 6)[1]) << "the import's own description";
  EXPECT_FALSE(shown.empty());
}

TEST_F(DatasetHistoryTest, TrimmingMarksTheRowsAndATrimmedNewestIsNotUndone) {
  ScaleThroughTheCommand();
  // The second scaling gives three rows: 0 the second scaling, 1 the first scaling, 2 the import.
  ScaleThroughTheCommand();
  ASSERT_EQ(Stack().size(), 3u);
  Open();
  CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  // The middle row: the first scaling and the import lose their values.
  list.SetItemSelected(1, true);
  // The selection was made by code, so the test asks for the buttons' state to be brought up to
  // date itself.
  Revisions().UpdateButtons();
  ASSERT_TRUE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled());
  QTest::mouseClick(&Button(IDC_HISTORY_TRIM_THIS_AND_OLDER), Qt::LeftButton);
  // Trimming takes the selected row and those below it, which are older; row 0 keeps its values.
  EXPECT_EQ(ColumnTexts(list, 4), (std::vector<std::string>{"Yes", "", ""}));
  EXPECT_TRUE(m_real.m_workbook.m_bWorkbookChangedSinceLastFileSave);

  list.SetItemSelected(0, true);
  Revisions().UpdateButtons();
  EXPECT_TRUE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled()) << "the newest keeps its values";
  // Adds row 1 to the selection and leaves row 0 in it. Trimming from one row downwards needs a
  // single selected row, so the button goes off.
  list.SetItemSelected(1, true);
  Revisions().UpdateButtons();
  EXPECT_FALSE(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isEnabled()) << "two rows selected";
  QTest::mouseClick(&Button(IDC_HISTORY_TRIM_ALL), Qt::LeftButton);
  EXPECT_EQ(ColumnTexts(list, 4), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(Button(IDC_HISTORY_TRIM_ALL).isEnabled()) << "nothing left to trim";
  // A scaling changes values: without its kept frame it cannot be undone;
  // the import needs no values to be taken back.
  EXPECT_FALSE(Button(IDC_HISTORY_UNDO_LAST).isEnabled());
  EXPECT_EQ(ColumnTexts(list, 3), (std::vector<std::string>{"", "", "Yes"}));
  // Calls the handler past the disabled button: it has to check for itself and leave all three
  // revisions in place.
  Revisions().OnUndoLastRevision();
  EXPECT_EQ(Stack().size(), 3u);
}

// First the filter: its checks at opening, at activation and after Select All. Then the page is
// resized to the widths on both sides of each limit where a trim button hides.
TEST_F(DatasetHistoryTest, TheFilterAndTheWidthsAtWhichTheTrimButtonsHide) {
  ScaleThroughTheCommand();
  // A revision of no category recorded beside them.
  m_real.Dataset().m_revisionStack.m_aRevisions.push_back(MakeRevision("odd", 99, 0, false));
  Open();
  EXPECT_EQ(TypeNames(), (std::vector<std::string>{"<unknown>", "File import", "Apply scale and offset"}));
  // Import is category 1 and scaling 8. The unknown category is offered in the list but starts
  // unchecked, so two of the three revisions show.
  EXPECT_EQ(Revisions().GetSelectedCategories(), (std::vector<std::int32_t>{1, 8})) << "<unknown> unchecked";
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 2);
  auto& selectAll = Control<QCheckBox>(Revisions(), IDC_HISTORY_SELECT_ALL);
  // Partly checked, because two of the three types are.
  EXPECT_EQ(selectAll.checkState(), Qt::PartiallyChecked);
  // Index 0 is "<unknown>"; checking it fills the list again with the third revision.
  Revisions().GetTypeList().SetCheck(0, true, true);
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 3);
  Revisions().OnSetActive();
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 2) << "unchecked again at each activation";

  Revisions().GetTypeList().UncheckAll();
  Revisions().OnSelectAll();  // none checked: all become checked
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 3);
  // The second call finds all types checked and therefore unchecks them, which empties the list.
  Revisions().OnSelectAll();
  EXPECT_EQ(Revisions().GetRevisionList().GetItemCount(), 0);
  EXPECT_EQ(selectAll.checkState(), Qt::Unchecked);
  // Trim All works on the shown rows: with none shown it is off, although the stack still holds
  // values.
  EXPECT_FALSE(Button(IDC_HISTORY_TRIM_ALL).isEnabled());
  // Takes the odd revision off again, so that the scaling is the newest and the undo has something
  // it can take back.
  m_real.Dataset().m_revisionStack.m_aRevisions.pop_back();
  Revisions().UpdateButtons();
  EXPECT_TRUE(Button(IDC_HISTORY_UNDO_LAST).isEnabled()) << "undo follows the stack, not the filter";

  struct SCase {
    int nListWidth;
    bool bTrimThis;
    bool bTrimAll;
  };
  // The limits are a list width of 500 and of 400, both still counting as too narrow: at 501 both
  // buttons show, at 500 "trim this and older" goes, at 400 "trim all" goes too.
  const SCase cases[] = {{501, true, true}, {500, false, true}, {401, false, true}, {400, false, false}};
  const QRect list = Revisions().GetRevisionList().geometry();
  // The part of the page's width that is not the list. Adding it to the wanted list width gives
  // the page width: for 501 the page becomes 501 + nExtra.
  const int nExtra = Revisions().width() - list.width();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nListWidth);
    Revisions().resize(c.nListWidth + nExtra, Revisions().height());
    // The button checks mean nothing unless the layout really gave the list this width.
    ASSERT_EQ(Revisions().GetRevisionList().width(), c.nListWidth);
    EXPECT_EQ(Button(IDC_HISTORY_TRIM_THIS_AND_OLDER).isVisibleTo(&Revisions()), c.bTrimThis);
    EXPECT_EQ(Button(IDC_HISTORY_TRIM_ALL).isVisibleTo(&Revisions()), c.bTrimAll);
    // The export button stays in line with the list's right edge, whichever trim buttons are
    // hidden.
    EXPECT_EQ(Button(IDC_HISTORY_EXPORT_LIST).geometry().right(), Revisions().GetRevisionList().geometry().right());
  }
}

// Exports the list to a text file and reads it back, then tries names with an XML extension, which
// have to end in a message and no file.
TEST_F(DatasetHistoryTest, ExportWritesTheShownRowsAndRefusesXML) {
  ScaleThroughTheCommand();
  Open();
  CListCtrlRevisionStack& list = Revisions().GetRevisionList();
  // A width of 0 counts as hidden, and the export leaves the column out: the expected headings go
  // from "Revision" straight to "Date/Time".
  list.SetColumnWidth(1, 0);  // the user column hidden
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aeolyte_history_export";
  std::filesystem::create_directories(folder);
  const std::string text = (folder / "history.csv").string();
  // The file name has to be queued before the export, which asks for it at once.
  m_services.Prompts().AnswerSaveFile(text);
  Revisions().OnExportList();
  std::ifstream in(text);
  std::stringstream stream;
  stream << in.rdbuf();
  const std::string content = stream.str();
  // The fields are separated by tabs, although the name ends in .csv.
  const std::string expected = "Revision\tDate/Time\tUndoable?\tTrimmable?\tSize (kB)\tDescription\n";
  EXPECT_EQ(content.substr(0, expected.size()), expected);
  // The id together with the tab after it, so the whole field is matched and not the beginning of
  // a longer one.
  EXPECT_NE(content.find(Stack()[1].m_idRevision + "\t"), std::string::npos);
  // Three line ends for three lines, so the last row ends with one as well.
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 3) << "headings and two rows";

  // The second spelling checks that the extension is compared without regard to case.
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
  // A reference to the dataset's own notes, so the counts below see each change at once.
  const auto& notes = m_real.Dataset().m_esUserNotes;
  QPlainTextEdit& box = Notes().GetNewNoteEdit();
  QPushButton& add = Notes().GetAddButton();
  EXPECT_FALSE(add.isEnabled());
  box.setPlainText("mast moved");
  EXPECT_TRUE(add.isEnabled());
  add.click();
  // Adding empties the box, and the empty box in turn disables the button, so the same note is not
  // added twice.
  EXPECT_TRUE(box.toPlainText().isEmpty());
  EXPECT_FALSE(add.isEnabled());
  // Two notes within one tick of the clock would share their time.
  QTest::qWait(2);
  box.setPlainText("boom replaced");
  add.click();
  ASSERT_EQ(notes.GetNumberOfEvents(), 2u);
  const std::string shown = Notes().GetPreviousNotesEdit().toPlainText().toStdString();
  // Each note is followed by an empty line; the positions of the two then show that the newer one
  // stands above.
  const std::size_t newer = shown.find("boom replaced\n\n");
  const std::size_t older = shown.find("mast moved\n\n");
  ASSERT_NE(newer, std::string::npos);
  ASSERT_NE(older, std::string::npos);
  EXPECT_LT(newer, older);
  // The line above a note ends in a space and 72 dashes, directly followed by the note's text.
  EXPECT_NE(shown.find(" " + std::string(72, '-') + "\nmast moved"), std::string::npos);

  box.setPlainText("");
  // The button is disabled for an empty box, so the handler is called directly to check its own
  // test.
  Notes().OnAddNote();
  EXPECT_EQ(notes.GetNumberOfEvents(), 2u) << "an empty text adds nothing";

  box.setPlainText("typed, not added");
  // reject() is what QDialog calls for Escape. The pending text is dropped, which is why it is
  // typed again in the new window below.
  m_pDialog->reject();
  EXPECT_EQ(notes.GetNumberOfEvents(), 2u) << "Escape leaves it";
  Open();
  Notes().GetNewNoteEdit().setPlainText("typed, not added");
  QTest::mouseClick(&Control<QPushButton>(*m_pDialog, IDOK), Qt::LeftButton);
  ASSERT_EQ(notes.GetNumberOfEvents(), 3u) << "Close stores it";
  // The events are in order of time, so the last one is the note just stored.
  EXPECT_EQ(notes.GetEvents().rbegin()->second, "typed, not added");
}

// A dataset linked to the database keeps one note: the box edits the note
// that the update writes over, the earliest.
TEST_F(DatasetHistoryTest, ALinkedDatasetEditsTheNoteItsUpdateReplaces) {
  auto& dataset = m_real.Dataset();
  // Both times are given explicitly, so it is certain which note is the earliest.
  dataset.m_esUserNotes.AddEvent("earliest", aeolyx_engine_lib::testing::T("2020-01-01T00:00"));
  dataset.m_esUserNotes.AddEvent("newest", aeolyx_engine_lib::testing::T("2021-01-01T00:00"));
  // The presence of a link is what switches the notes page from adding notes to editing one.
  dataset.m_pDatabaseLink = std::make_unique<aeolyx_engine_lib::SDatasetDatabaseLink>();
  dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision = 7;
  Open();
  EXPECT_EQ(Notes().GetAddButton().text().toStdString(), "Update Note");
  EXPECT_EQ(Notes().GetNewNoteEdit().toPlainText().toStdString(), "earliest");
  // The other note is not shown in the list of previous notes, yet it has to survive the update,
  // as checked below.
  EXPECT_TRUE(Notes().GetPreviousNotesEdit().toPlainText().isEmpty());
  Notes().GetNewNoteEdit().setPlainText("earliest, edited");
  Notes().GetAddButton().click();
  // begin() is the earliest event, the one that was in the box; the update replaces its text and
  // adds no event after "newest".
  EXPECT_EQ(dataset.m_esUserNotes.GetEvents().begin()->second, "earliest, edited");
  EXPECT_EQ(dataset.m_esUserNotes.GetEvents().rbegin()->second, "newest") << "the other note is kept";
  EXPECT_EQ(Notes().GetNewNoteEdit().toPlainText().toStdString(), "earliest, edited");
}

// The writer line needs the header of a file read; a new workbook has none.
TEST_F(DatasetHistoryTest, TheWriterOfTheFileShowsOnlyForAFileRead) {
  Open();
  EXPECT_FALSE(m_pDialog->GetWriterText().isVisibleTo(m_pDialog.get()));
  // The header is set by hand, and the window opened anew so that it reads it; the line joins the
  // magic text and the version text.
  m_real.m_workbook.m_pFileHeader = std::make_unique<aeolyx_engine_lib::SWorkbookFileHeader>();
  m_real.m_workbook.m_pFileHeader->m_sMagicText = "Aeolyte";
  m_real.m_workbook.m_pFileHeader->m_sVersionText = "5.2.14";
  Open();
  EXPECT_TRUE(m_pDialog->GetWriterText().isVisibleTo(m_pDialog.get()));
  EXPECT_EQ(m_pDialog->GetWriterText().text().toStdString(), "This aeolyx file was written by Aeolyte 5.2.14");
}

TEST_F(DatasetHistoryTest, AnotherDatasetDropsTheNoteTypedForTheFirst) {
  aeolyx_engine_lib::CDataset& other =
      testing::ImportAsDataset(m_real.m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  Open();
  Notes().GetNewNoteEdit().setPlainText("for the first dataset");
  CComboBoxOfDatasets& combo = m_pDialog->GetDatasetCombo();
  // Choosing an entry by code does not send activated, which Qt reserves for the user's choice, so
  // the signal is emitted by hand to make the window change datasets.
  ASSERT_TRUE(combo.SelectDatasetID(other.m_sDatasetID));
  emit combo.activated(combo.currentIndex());
  EXPECT_EQ(Revisions().m_strDatasetID, other.m_sDatasetID);
  // The pending text has to go along with the box, because Close stores a pending note.
  EXPECT_TRUE(Notes().m_strPendingNote.empty());
  EXPECT_TRUE(Notes().GetNewNoteEdit().toPlainText().isEmpty());
  // If the text had survived the change, Close would store it in one of the two datasets; both
  // have to stay without notes.
  QTest::mouseClick(&Control<QPushButton>(*m_pDialog, IDOK), Qt::LeftButton);
  EXPECT_TRUE(m_real.Dataset().m_esUserNotes.IsEmpty());
  EXPECT_TRUE(other.m_esUserNotes.IsEmpty());
}

// A logger workbook arrives whose flag counts in calculations where the
// window's workbook excludes its flag of that name: the rename that kept
// it is the arriving dataset's newest revision, and Undo Last Revision
// refuses it, saying which flag, with the figures of both datasets as
// they were.
TEST_F(DatasetHistoryTest, TheKeptFlagsRenameIsRefusedWithItsFlagNamed) {
  namespace engine = aeolyx_engine_lib;
  const file_functions::CTemporaryFolder folder("aeolyte_history_kept_flag_");
  // The arriving workbook holds the generic mast with the flag on Spd80mN, and the flag counts in
  // calculations.
  const std::string arriving = engine::testing::SaveFlaggedWorkbook(
      engine::testing::TestDataPath(testing::kGenericMast), "Spd80mN", true, folder.GetPath() + "other.aeolyx");
  // The window's workbook: its high speeds flagged, the flag not counted.
  engine::CDataFrame& frame = *m_real.Dataset().m_pDataFrame;
  // The opposite setting under the same flag name, which is the conflict that makes the import
  // rename the arriving flag.
  engine::testing::SetCountedInCalculations(frame, engine::testing::kFlag, false);
  // Collects the time steps whose speed is at or above the limit. Missing values are left out
  // first, since they are stored as a number of their own that must not be compared as a speed.
  engine::CSegmentChain high(frame);
  const std::vector<float>& values = frame.FindColumnByID("Spd80mN")->GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != engine::MissingValue && values[i] >= engine::testing::kFlaggedFrom) {
      high.AddTimeStep(static_cast<std::int64_t>(i));
    }
  }
  {
    // The inner block ends the changer's life before the other workbook is added.
    engine::CDataFrameChangerBasic changer(frame);
    changer.FlagColumn("Spd80mN", engine::testing::kFlag, high, true);
  }
  engine::AddDataToWorkbook(
      m_real.m_workbook,
      engine::testing::DocumentRequest(engine::CWorkbookSettingsAddData::MODE_ADD, {arriving}), nullptr);
  engine::CDataset* added = m_real.m_workbook.FindDataset("mast_10min_demo");
  ASSERT_NE(added, nullptr);
  // Read off the files: every speed of the arriving file counts, those of
  // the window's file below the flagged.
  const std::vector<double> arrivingAll =
      engine::testing::ColumnOfFile(engine::testing::TestDataPath(testing::kGenericMast), "Spd80mN", 0, 1);
  const std::vector<double> openAll =
      engine::testing::ColumnOfFile(engine::testing::TestDataPath(testing::kCampbellMast), "Spd80mN", 1, 4);
  // Finds the dataset by its id at each call, so the same count can be taken before and after the
  // refused undo.
  const auto counted = [this](const char* szID) {
    return engine::testing::AsCalculated(*m_real.m_workbook.FindDataset(szID)->m_pDataFrame, "Spd80mN").m_nSteps;
  };
  const std::int64_t nArriving = static_cast<std::int64_t>(arrivingAll.size());
  const std::int64_t nOpen = static_cast<std::int64_t>(engine::testing::BelowFlagged(openAll).size());
  // At least one speed has to be flagged; otherwise counting and not counting the flag would give
  // the same figure and the checks below would prove nothing.
  ASSERT_LT(nOpen, static_cast<std::int64_t>(openAll.size()));
  EXPECT_EQ(counted("mast_10min_demo"), nArriving);
  EXPECT_EQ(counted("toa5_mast_demo"), nOpen);
  // Taken after the import, so that the refused undo can be seen to leave the stack alone.
  const std::size_t nRevisions = added->m_revisionStack.m_aRevisions.size();

  Open();
  CComboBoxOfDatasets& combo = m_pDialog->GetDatasetCombo();
  ASSERT_TRUE(combo.SelectDatasetID("mast_10min_demo"));
  emit combo.activated(combo.currentIndex());
  ASSERT_TRUE(Button(IDC_HISTORY_UNDO_LAST).isEnabled()) << "the click says why";
  const std::string detail =
      "`Low quality` of `mast_10min_demo` would count in calculations, that of `toa5_mast_demo` does not";
  // The queued answer is matched by a part of the message: the full text checked below has the
  // error's name in front and the detail in brackets.
  m_services.Prompts().AnswerMessageBoxSaying(detail, EPromptAnswer::Ok);
  QTest::mouseClick(&Button(IDC_HISTORY_UNDO_LAST), Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  ASSERT_FALSE(m_services.Prompts().GetQuestions().empty());
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText,
            std::string("ERROR_UNDO_WOULD_GIVE_FLAG_TWO_SETTINGS (") + detail + ")");
  EXPECT_EQ(added->m_revisionStack.m_aRevisions.size(), nRevisions);
  // In both datasets the flag with the shared name stays out of calculations, and the renamed "Low
  // quality (1)" stays in. An undo would have given one name two settings.
  for (const engine::CDataset* dataset : m_real.m_workbook.GetAllDatasets()) {
    EXPECT_FALSE(dataset->m_pDataFrame->GetFlagManager().FindFlag(engine::testing::kFlag)->m_bIncludeInCalculations)
        << dataset->m_sDatasetID;
  }
  EXPECT_TRUE(added->m_pDataFrame->GetFlagManager().FindFlag("Low quality (1)")->m_bIncludeInCalculations);
  EXPECT_EQ(counted("mast_10min_demo"), nArriving);
  EXPECT_EQ(counted("toa5_mast_demo"), nOpen);
}

TEST(NonSelectEdit, FocusPutsTheCaretAfterTheText) {
  QWidget window;
  CNonSelectEdit edit(&window);
  // Takes the focus first, so that giving it to edit is a real change of focus.
  QLineEdit other(&window);
  edit.setPlainText("some note");
  // Selects the whole text beforehand: the focus has to remove this selection, or the next key
  // typed would replace the note.
  edit.selectAll();
  window.show();
  other.setFocus();
  edit.setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(edit.textCursor().hasSelection());
  // The caret's position equals the text's length, so typing continues after the note.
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
  // Index 1 is the scaling, 0 the import. The same scaling is shown once with its results intact
  // and once with bytes that do not read.
  const SCase cases[] = {{"before and after", 1, false, true},
                         {"results that do not read", 1, true, false},
                         {"an import keeps no table", 0, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // A copy, so that damaging its results leaves the revision in the stack as it is.
    CRevision revision = Stack()[c.nRevision];
    if (c.bCorruptResults) {
      revision.m_abResultsSnapshot.assign(5, 0xff);
    }
    CDlgRevisionProperties dialog(revision, nullptr);
    dialog.show();
    // Results that do not read cost the dialog its table and nothing else: type, user, description
    // and settings still show.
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

// A revision the dataset changer records for results made elsewhere, as
// the gap filling will record its own.
template <class TSettings, class TResults>
CRevision RecordWithResults(aeolyx_engine_lib::CDataset& dataset, const TResults& results) {
  // Default settings are enough, since the tests look at the results. The settings type is named
  // by the caller, the results type is deduced from the argument.
  TSettings settings;
  // The dialog reads the revision only: the frame after it does not count.
  aeolyx_engine_lib::CDataFrame frame;
  aeolyx_engine_lib::CDatasetChanger changer(dataset);
  const aeolyx_engine_lib::SDateTime now = aeolyx_engine_lib::SDateTime::Now();
  // Hands over an empty frame as the dataset's new one, so whatever a test needs from the
  // dataset's frame has to be read before the first call.
  changer.RecordModificationAndReplaceFrame(settings, results, frame, now, now);
  return dataset.m_revisionStack.m_aRevisions.back();
}

TEST_F(DatasetHistoryTest, PropertiesTableTheNewColumnsAndTheFilledGaps) {
  aeolyx_engine_lib::CModResultsNewDataColumns newColumns;
  // One column with one set of statistics, the least that gives a table row.
  newColumns.m_aResults.emplace_back();
  newColumns.m_aResults.back().m_idColumn = "Speed 100m";
  newColumns.m_aResults.back().m_sLabel = "Speed 100m";
  newColumns.m_aResults.back().m_aStatistics.emplace_back();
  aeolyx_engine_lib::CModResultsReconstruction filled;
  const std::string columnID = m_real.Dataset().m_pDataFrame->GetColumnIDs().front();
  filled.AddIntraDatasetResults(*m_real.Dataset().m_pDataFrame, columnID,
                                aeolyx_engine_lib::SReconstructionResultsIntraDataset());
  struct SCase {
    const char* szName;
    CRevision revision;
  };
  // Both results were built above, before the first recording replaces the frame they read from.
  // The new columns are recorded with scale and offset settings: the table follows the results,
  // not the settings.
  const SCase cases[] = {
      {"new columns",
       RecordWithResults<aeolyx_engine_lib::CModSettingsApplyScaleAndOffset>(m_real.Dataset(), newColumns)},
      {"filled gaps", RecordWithResults<aeolyx_engine_lib::CModSettingsReconstruction>(m_real.Dataset(), filled)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    CDlgRevisionProperties dialog(c.revision, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.IsResultsTableShown());
    EXPECT_EQ(dialog.GetResultsTable().GetNumberOfRows(), 1) << "one row per column";
    EXPECT_TRUE(Control<QWidget>(dialog, IDC_REVISION_RESULTS_LABEL).isVisibleTo(&dialog));
  }
}

TEST(RevisionPropertiesOfAnAppend, TheAppendedFilesShowOneRowEachWithItsOutcome) {
  const testing::CTestApplicationServices services;
  const testing::COutcomeNamePreferences outcomes;
  const testing::CMastFileParts parts;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset = testing::ImportAsDataset(workbook, parts.Write("north.csv", 1, 145));
  // Counted before the append, so that the steps it added can be worked out as a difference.
  const std::int64_t nImported = dataset.m_pDataFrame->GetNumberOfTimeSteps();
  // Both files go into one append: the second has no data and fails, but the first is still
  // appended and one revision covers both.
  aeolyx_engine_lib::testing::AppendFiles(workbook, dataset.m_sDatasetID,
                                          {parts.Write("later.csv", 145, 289), parts.WriteText("junk.csv", "no data\n")});
  const CRevision& append = dataset.m_revisionStack.m_aRevisions.back();
  ASSERT_EQ(append.m_iSettingsKind, aeolyx_engine_lib::MOD_KIND_APPEND);
  CDlgRevisionProperties dialog(append, nullptr);
  dialog.show();
  EXPECT_TRUE(dialog.GetAppendList().isVisibleTo(&dialog));
  EXPECT_FALSE(Control<QWidget>(dialog, IDC_REVISION_SETTINGS).isVisibleTo(&dialog)) << "the list in its place";
  EXPECT_EQ(ColumnTexts(dialog.GetAppendList(), 1), (std::vector<std::string>{"later.csv", "junk.csv"}));
  EXPECT_EQ(ColumnTexts(dialog.GetAppendList(), 2), (std::vector<std::string>{"success", "failed"}));
  // The frame's growth has to equal the count shown for later.csv, as junk.csv adds nothing.
  const std::int64_t nAppended = dataset.m_pDataFrame->GetNumberOfTimeSteps() - nImported;
  EXPECT_EQ(ColumnTexts(dialog.GetAppendList(), 4), (std::vector<std::string>{std::to_string(nAppended), "0"}))
      << "a failed file counts none";
}

// A record of an older workbook as the revision carries it.
CRevision OlderRevision(std::int32_t kind, const std::string& freeText, const std::string& description,
                        std::vector<std::string> columns, const std::string& user = "older user") {
  LegacyFileOpen::CLegacyDataModification record;
  record.m_nType = kind;
  record.m_sText1 = freeText;
  record.m_sText2 = description;
  record.m_sUser = user;
  // Dates are days with the time as a fraction: .5 is noon. The start, 43800.0, lies 31 days
  // before this date, at midnight of 2019-12-01.
  record.m_dtModified = {LegacyFileOpen::kLegacyDateValid, 43831.5};  // 2020-01-01 12:00
  record.m_dtStart = {LegacyFileOpen::kLegacyDateValid, 43800.0};
  // Marked null, so the dialog has to hide the end of the period in each case.
  record.m_dtEnd = {LegacyFileOpen::kLegacyDateNull, 0.0};
  record.m_asDataColumns = std::move(columns);
  if (kind == 117) {
    // One text for each file, with fields split by bars. The name, outcome, reason and step count
    // go to the list; the count -1 shows as an empty cell.
    record.m_asFileRecords = {"0|north.csv|1|OK|appended|1500", "0|south.csv|5|failed|overlap|-1"};
  }
  return aeolyx_engine_lib::RevisionFromLegacyModification(record, {});
}

TEST(RevisionPropertiesOfOlderRecords, EachKindShowsItsOwnTextsPeriodAndColumns) {
  const testing::CTestApplicationServices services;
  struct SCase {
    const char* szName;
    CRevision revision;
    const char* szDescription;
    const char* szColumnCaption;  // null: no column list
    bool bPeriod;
    bool bAppend;
    bool bSettings;
  };
  // The stored sentence is cut where the column list takes over: this one shows as "Scaled 'Speed
  // 60m' from 2020 " and the caption "to data columns:" continues it.
  const std::string scaled = "Scaled 'Speed 60m' from 2020 to channel Speed 60m";
  // The second column name is empty and the list still shows; the third case, whose one name is
  // empty, shows no list at all.
  SCase cases[] = {
      {"made visible", OlderRevision(146, "", "", {"Speed 60m", ""}), "Made visible", "data columns:", false, false, false},
      {"made invisible", OlderRevision(147, "", "", {"Speed 60m"}), "Made invisible", "data columns:", false, false,
       false},
      {"made visible, no column", OlderRevision(146, "", "", {""}), "Made visible", nullptr, false, false, false},
      // The gap filling's list follows its words without a caption.
      {"gaps filled", OlderRevision(102, "", "whatever", {"Speed 60m"}), "Filled gaps in", "", true, false, false},
      {"gaps filled from a column", OlderRevision(102, "Filled 'Speed 60m' from 'Ref'", "", {"Speed 60m"}),
       "Filled 'Speed 60m", "", true, false, false},
      {"gaps filled from columns", OlderRevision(102, "Filled two columns from the reference", "", {"A"}),
       "Filled two columns", "", true, false, false},
      {"scaled into a channel", OlderRevision(105, scaled, "", {"Speed 60m"}), "Scaled 'Speed 60m' from 2020 ",
       "to data columns:", true, false, false},
      {"scaled into two channels", OlderRevision(105, "Scaled both to 2 channels", "", {"A", "B"}), "Scaled both",
       "to data columns:", true, false, false},
      {"scaled, no column named", OlderRevision(105, "Scaled 'Speed' from 2020", "", {}), "Scaled 'Speed'", nullptr,
       true, false, false},
      {"column type", OlderRevision(140, "Wind speed", "", {"Speed 60m"}), "Changed column type to 'Wind speed'",
       "for data columns:", false, false, false},
      // Settings that cannot be read leave the kind's name.
      {"scale summary without settings", OlderRevision(1105, "", "Applied scale and offset", {"Speed 60m"}),
       "Apply scale or offset", nullptr, false, false, true},
      // Told in the older version's words, not by the stored text.
      {"older append", OlderRevision(117, "", "Appended two files", {}), "Appended 2 files", nullptr, false, true,
       false},
  };
  for (SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    CDlgRevisionProperties dialog(c.revision, nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.HasOlderRecord());
    // Asks whether the control would show within the dialog, whatever the state of windows above
    // it.
    const auto shown = [&dialog](int nID) { return Control<QWidget>(dialog, nID).isVisibleTo(&dialog); };
    EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_DESCRIPTION).text().toStdString(), c.szDescription);
    EXPECT_EQ(shown(IDC_REVISION_COLUMNS), c.szColumnCaption != nullptr);
    if (c.szColumnCaption != nullptr) {
      EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_COLUMNS_LABEL).text().toStdString(), c.szColumnCaption);
      // Reads the record back out of the revision, so the first row is compared with what the
      // revision really carries.
      EXPECT_EQ(Control<QListWidget>(dialog, IDC_REVISION_COLUMNS).item(0)->text().toStdString(),
                c.revision.m_pOlderRecord ? aeolyx_engine_lib::LegacyModificationFromRevision(c.revision, {}).m_asDataColumns.front()
                                          : std::string());
    }
    // All these records carry a start date, but the gap fillings (102) and scalings (105) show it;
    // it is the kind that decides.
    EXPECT_EQ(shown(IDC_REVISION_START), c.bPeriod);
    EXPECT_FALSE(shown(IDC_REVISION_END)) << "an end marked absent";
    EXPECT_EQ(shown(IDC_REVISION_APPEND_LIST), c.bAppend);
    EXPECT_EQ(shown(IDC_REVISION_SETTINGS), c.bSettings);
    EXPECT_FALSE(shown(IDC_REVISION_ANY_OF)) << "nothing fills it";
    EXPECT_TRUE(shown(IDC_REVISION_USER));
    EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_DATE).text().toStdString(), "2020-01-01 12:00");
    EXPECT_FALSE(dialog.IsResultsTableShown());
  }
}

// An older scale and offset whose packed settings name the older
// dataset's column: the list and the properties tell it in words.
TEST(RevisionPropertiesOfOlderRecords, ReadSettingsGiveTheSummaryTheDetailsAndTheListRow) {
  const testing::CTestApplicationServices services;
  LegacyFileOpen::testing::CLegacyWriter packed;
  packed.I32(6).I32(1105).Byte(0);
  // The two floats near the end are the scale, then the offset; the summary names them the other
  // way round, "an offset of 0.5 and a scale of 2". The values have no names in the block, so
  // their order and widths must not change.
  packed.Put(std::uint16_t{1}).I32(0).I32(0).Byte(0).I32(0).Date({}).Date({}).I32(1).I32(0).I32(0).F32(2.0F).F32(0.5F);
  packed.Put(std::uint16_t{0}).I32(0).Raw(LegacyFileOpen::testing::SequenceBytes({}));
  LegacyFileOpen::CLegacyDataModification record;
  record.m_nType = 1105;
  // Has to appear nowhere below: settings that read give the summary, not the stored text.
  record.m_sText2 = "stored";
  const std::string bytes = packed.Bytes();
  record.m_acPackedData.assign(bytes.begin(), bytes.end());
  std::vector<CRevision> revisions;
  revisions.push_back(aeolyx_engine_lib::RevisionFromLegacyModification(record, {}));

  // Expected both in the dialog and in the list's description column, so the two places have to
  // word the record alike.
  const std::string summary = "Applied an offset of 0.5 and a scale of 2 to 'Speed 80'";
  CDlgRevisionProperties dialog(revisions.front(), nullptr);
  dialog.show();
  EXPECT_EQ(Control<QLabel>(dialog, IDC_REVISION_DESCRIPTION).text().toStdString(), summary);
  // The settings text puts the column on an indented line of its own, where the summary has it
  // quoted in the sentence.
  EXPECT_EQ(Control<QPlainTextEdit>(dialog, IDC_REVISION_SETTINGS).toPlainText().toStdString(),
            "Applied an offset of 0.5 and a scale of 2 to\n  Speed 80\n\n");
  CListCtrlRevisionStack list;
  list.InsertColumns();
  list.Fill(revisions, {0, 2, 8});
  EXPECT_EQ(ColumnTexts(list, 6), (std::vector<std::string>{summary}));
}

TEST(RevisionPropertiesOfOlderRecords, AnOlderAppendListsEachFileWithItsOutcomeAndNoUserHidesItsRow) {
  const testing::CTestApplicationServices services;
  // The last argument is an empty user name, which has to hide the label along with the value.
  const CRevision revision = OlderRevision(117, "", "Appended", {}, "");
  CDlgRevisionProperties dialog(revision, nullptr);
  dialog.show();
  EXPECT_FALSE(Control<QWidget>(dialog, IDC_REVISION_USER).isVisibleTo(&dialog));
  EXPECT_FALSE(Control<QWidget>(dialog, IDC_REVISION_USER_LABEL).isVisibleTo(&dialog));
  const CListCtrlAppendStatus& list = dialog.GetAppendList();
  EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"north.csv", "south.csv"}));
  // The outcomes are the words stored in the record, "OK" and not "success" as for a new append.
  EXPECT_EQ(ColumnTexts(list, 2), (std::vector<std::string>{"OK", "failed"}));
  EXPECT_EQ(ColumnTexts(list, 4)[1], "") << "not counted";
}

}  // namespace
}  // namespace ui
