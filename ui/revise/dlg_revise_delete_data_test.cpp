// Delete Data: the status line's rules, the question before anything is
// deleted, "<all selected>" over two datasets, and the whole command on
// real mast files, with a workbook-wide run that changes only one of them.
#include "ui/revise/dlg_revise_delete_data.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/model/workbook/workbook_query.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/revise/delete_data_message.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookSettingsDeleteData;
using aeolyx_engine_lib::EDeleteMechanism;
using aeolyx_engine_lib::EDeleteMode;
using aeolyx_engine_lib::SDateTime;
using platform::EPromptAnswer;
using testing::Control;

SDateTime At(const char* szText) { return aeolyx_engine_lib::testing::T(szText); }

// Four datasets of one day each with one column; the second starts 18
// hours earlier than the others, so it ends inside the others' first
// quarter day.
class DeleteDataMessageTest : public ::testing::Test {
 protected:
  // Every frame gets one column of the same name, so a key made of a dataset ID and "WS" picks
  // exactly one column. d1, d3 and d4 run from midnight to midnight of 1 January 2016, d2 from
  // 06:00 on 31 December to 06:00 on 1 January. The expected texts rest on these ends and on the
  // nicknames M1 to M4, because the message names datasets by nickname and not by ID.
  DeleteDataMessageTest() {
    const char* const starts[] = {"2016-01-01T00:00:00", "2015-12-31T06:00:00", "2016-01-01T00:00:00",
                                  "2016-01-01T00:00:00"};
    for (int n = 0; n < 4; ++n) {
      const std::string id = "d" + std::to_string(n + 1);
      auto& dataset = aeolyx_engine_lib::testing::AddDataset(m_workbook, id, starts[n], 144);
      dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname("M" + std::to_string(n + 1), 3);
      aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS", 1, 1);
    }
  }

  // The deletion of the datasets' columns with the action and the period.
  SDeleteDataMessage Message(const std::vector<std::string>& datasetIDs, EDeleteMechanism action,
                             const CDateRange& period, int nRevision = 0) {
    // SetColumns has to come first: the loop can only fill elements that exist by then. With no
    // dataset IDs there is no key either, which is how the "no column" case reaches its rule
    // although it passes a valid action and period.
    CWorkbookSettingsDeleteData settings;
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const std::string& id : datasetIDs) {
      keys.emplace_back(id, "", "WS");
    }
    settings.SetColumns(&m_workbook, keys);
    for (auto& element : settings.m_aSettings) {
      element.m_eDeleteMechanism = action;
      element.m_dateRange = period;
    }
    // The preview is worked out from the finished settings, so the action and the period must be
    // in place before this call. The revision goes to the message alone, which lets the revision
    // cases run without a database.
    const CWorkbookSettingsDeleteData::CPreviewOfEffects preview = settings.GetPreviewOfEffects(&m_workbook);
    return MakeDeleteDataMessage(settings, &preview, m_workbook, nRevision);
  }

  CWorkbook m_workbook;
};

TEST_F(DeleteDataMessageTest, TheFirstRuleThatAppliesIsShown) {
  // The periods are chosen against d1's day: the first touches its start, the second its end, the
  // third neither, and the last misses it by a year.
  const CDateRange firstHours(At("2016-01-01T00:00:00"), At("2016-01-01T03:00:00"));
  const CDateRange lastHours(At("2016-01-01T20:00:00"), At("2016-01-02T00:00:00"));
  const CDateRange middle(At("2016-01-01T06:00:00"), At("2016-01-01T12:00:00"));
  const CDateRange later(At("2017-01-01T00:00:00"), At("2017-01-02T00:00:00"));
  const std::string columns = "Revision ";
  struct SCase {
    const char* szName;
    std::vector<std::string> datasets;
    EDeleteMechanism action;
    CDateRange period;
    int nRevision;
    std::string text;
    bool bError;
  };
  const std::string lead = "Deleting this data segment will change the ";
  // In "start of one, end of another" the period from 00:00 to 06:00 takes the first six hours of
  // d1 and the last six of d2, which ends at 06:00, so one text names two datasets. In "starts of
  // four" the kept period begins at 02:00 and outlasts the data, so only starts move. Three
  // datasets are listed by nickname, four are only counted. A middle piece moves neither end: the
  // text is empty and no error is set, so nothing stands in the way of the deletion.
  const std::vector<SCase> cases = {
      {"no column", {}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, firstHours, 0,
       "You must choose at least one data column.", true},
      {"no period", {"d1"}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, CDateRange(), 0, "Invalid date range.",
       true},
      {"revision 1", {"d1"}, EDeleteMechanism::DELETE_COLUMNS, firstHours, 1,
       "Revision 1 of the database interface does not support removal of columns.", true},
      {"revision 7", {"d1"}, EDeleteMechanism::DELETE_COLUMNS, firstHours, 7,
       "Revision 7 of the database interface does not support removal of columns.", true},
      {"nothing inside the period", {"d1"}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, later, 0,
       "The current settings will cause no change.", true},
      {"everything inside the period", {"d1"}, EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE,
       CDateRange(At("2015-12-01T00:00:00"), At("2016-02-01T00:00:00")), 0,
       "The current settings will cause no change.", true},
      {"one start", {"d1"}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, firstHours, 0,
       lead + "start date of dataset M1", false},
      {"one end", {"d1"}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, lastHours, 0,
       lead + "end date of dataset M1", false},
      {"both ends of three", {"d1", "d3", "d4"}, EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE, middle, 0,
       lead + "start and end dates of datasets M1, M3 and M4", false},
      {"starts of four", {"d1", "d2", "d3", "d4"}, EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE,
       CDateRange(At("2016-01-01T02:00:00"), At("2016-01-03T00:00:00")), 0, lead + "start date of 4 datasets", false},
      {"start of one, end of another", {"d1", "d2"}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE,
       CDateRange(At("2016-01-01T00:00:00"), At("2016-01-01T06:00:00")), 0,
       lead + "start date of dataset M1 and the end date of dataset M2", false},
      {"a middle piece", {"d1"}, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE, middle, 0, "", false},
  };
  for (const SCase& c : cases) {
    const SDeleteDataMessage message = Message(c.datasets, c.action, c.period, c.nRevision);
    EXPECT_EQ(message.strText, c.text) << c.szName;
    EXPECT_EQ(message.bError, c.bError) << c.szName;
  }
  // The table shows 1 and 7 refused. Their neighbours 0 and 8 are allowed, which pins down both
  // ends of the refused range.
  for (const int nRevision : {0, 8}) {
    EXPECT_EQ(Message({"d1"}, EDeleteMechanism::DELETE_COLUMNS, firstHours, nRevision).strText.find("Revision"),
              std::string::npos)
        << nRevision << " allows removing columns";
  }

  // These settings are built by hand because Message() leaves the delete mode alone. The mode asks
  // for flagged segments while no flag is chosen.
  CWorkbookSettingsDeleteData flagged;
  flagged.SetColumns(&m_workbook, {aeolyx_engine_lib::TriKey("d1", "", "WS")});
  flagged.m_aSettings.front().m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  flagged.m_aSettings.front().m_dateRange = firstHours;
  flagged.m_aSettings.front().m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
  // The null preview shows that the flag rule is settled from the settings alone, without looking
  // at any effect of the deletion.
  EXPECT_EQ(MakeDeleteDataMessage(flagged, nullptr, m_workbook, 0).strText, "You must choose at least one flag.");
  // Only the mechanism changes here and the flagged mode stays set, so the empty text is due to
  // the action: the flag rule applies to deleting data, not to deleting columns.
  flagged.m_aSettings.front().m_eDeleteMechanism = EDeleteMechanism::DELETE_COLUMNS;
  EXPECT_EQ(MakeDeleteDataMessage(flagged, nullptr, m_workbook, 0).strText, "") << "deleting columns needs no flag";
}

class DlgReviseDeleteDataTest : public ::testing::Test {
 protected:
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  static CCheckboxListOfColumns& Columns(QDialog& dialog) {
    return Control<CCheckboxListOfColumns>(dialog, IDC_DELETE_COLUMN_LIST);
  }
  // Only the listed items of the column list stay checked.
  static void CheckOnly(QDialog& dialog, const std::vector<int>& items) {
    // All checks are cleared first, so the result does not depend on what was checked before.
    auto& columns = Columns(dialog);
    columns.UncheckAll();
    for (const int n : items) {
      columns.SetCheck(n, 1);
    }
    // The signal is sent by hand after the last check is in place, so that the dialog reads the
    // finished list at least once. With no items to check, item 0 stands in as the signal's
    // argument; the dialog still has to notice that the list is now empty.
    emit columns.itemChanged(columns.item(items.empty() ? 0 : items.front()));
  }
  // The period's end moved to a day after its start.
  static void FirstDayOnly(QDialog& dialog) {
    auto& to = Control<CAeolyxDateCtrl>(dialog, IDC_DELETE_TO_DATE);
    // The end is reckoned from the start picker's present value, so a test that wants another
    // start must set that before calling this.
    to.setDateTime(Control<CAeolyxDateCtrl>(dialog, IDC_DELETE_FROM_DATE).dateTime().addDays(1));
  }

  // The scripted prompts hold the answers a test queues for message boxes, dialogs and file
  // pickers, and keep a record of the questions asked. An answer must therefore be queued before
  // the click that brings up its prompt.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// Each case asks twice on the same dialog: No must leave it open and still usable, and Yes must
// then close it as accepted. The wording depends on the action and, for whole columns, on how many
// are checked; a segment is "this data segment" even with two columns.
TEST_F(DlgReviseDeleteDataTest, AQuestionComesFirstAndNoKeepsTheDialogOpen) {
  struct SCase {
    const char* szName;
    int nAction;  // radio index
    std::vector<int> columns;
    std::string question;
  };
  const std::vector<SCase> cases = {
      {"one column", 0, {0}, "Are you sure you want to delete this data column?"},
      {"two columns", 0, {0, 1}, "Are you sure you want to delete these data columns?"},
      {"a segment", 2, {0, 1}, "Are you sure you want to delete this data segment?"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // Each case gets its own workbook and dialog, so the choices of one case cannot colour the
    // next.
    testing::SRealDataset real(testing::kGenericMast);
    CDlgReviseDeleteData dialog(&real.m_workbook);
    dialog.show();
    // Index 0 picks whole columns and any other value the data inside the period, so the 2 in the
    // table stands for that last choice.
    Control<QRadioButton>(dialog, c.nAction == 0 ? IDC_DELETE_COLUMNS : IDC_DELETE_WITHIN).click();
    CheckOnly(dialog, c.columns);
    // Only the segment case depends on the period. One day gives it a piece of the data to delete,
    // while the column cases leave the pickers as they opened.
    if (c.nAction != 0) {
      FirstDayOnly(dialog);
    }
    // A disabled button takes no click, so without this stop the test would go on to look for a
    // question that was never asked. The status text in the failure output tells which rule kept
    // OK disabled.
    ASSERT_TRUE(OK(dialog).isEnabled()) << dialog.GetStatusText();
    m_services.Prompts().AnswerMessageBoxSaying(c.question, EPromptAnswer::No);
    QTest::mouseClick(&OK(dialog), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, c.question);
    // The buttons are checked as well as the text, since the way back into the dialog hangs on
    // there being a No.
    EXPECT_EQ(m_services.Prompts().GetQuestions().back().eButtons, platform::EMessageBoxButtons::YesNo);
    m_services.Prompts().AnswerMessageBoxSaying(c.question, EPromptAnswer::Yes);
    QTest::mouseClick(&OK(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

// With flags chosen, the question names them by their number and the mode.
TEST_F(DlgReviseDeleteDataTest, TheQuestionForFlaggedSegmentsFollowsTheModeAndTheFlags) {
  // The mode picks the sentence and the number of flags its ending: mode 1 deletes what is
  // flagged, mode 2 everything except that, and one flag gives "this flag" where two give "these
  // flags".
  struct SCase {
    int nMode;  // the flag mode's item
    std::vector<int> flags;
    std::string question;
  };
  const std::vector<SCase> cases = {
      {1, {0}, "Are you sure you want to delete data segments flagged with this flag?"},
      {1, {0, 1}, "Are you sure you want to delete data segments flagged with these flags?"},
      {2, {1}, "Are you sure you want to delete all data segments except those flagged with this flag?"},
      {2, {0, 1}, "Are you sure you want to delete all data segments except those flagged with these flags?"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.question);
    testing::SRealDataset real(testing::kGenericMast);
    {
      // The inner block ends the changer's life before the dialog is built, so the dialog opens on
      // a workbook nobody is still changing. Writing to the frame's flags and to the column's
      // segments both need the changer's key.
      aeolyx_engine_lib::CWorkbookChanger changer(real.m_workbook);
      aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
      auto& flags = frame.GetFlagManagerForWriting(changer.WriteKey());
      auto& segments = frame.GetColumns().front()->GetFlaggedSegmentsForWriting(changer.WriteKey());
      for (const char* szFlag : {"Rime", "Bird"}) {
        flags.AddFlagIfNew(aeolyx_engine_lib::CFlag(szFlag, 0x808080, true, false, ""));
        // Both flags cover the same records of the first column, so the choice between one flag
        // and two changes the wording without depending on where the flags lie.
        segments.AddSegments(szFlag, aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(10, 20)));
      }
    }
    CDlgReviseDeleteData dialog(&real.m_workbook);
    dialog.show();
    Control<QRadioButton>(dialog, IDC_DELETE_WITHIN).click();
    CheckOnly(dialog, {0});
    FirstDayOnly(dialog);
    auto& mode = Control<QComboBox>(dialog, IDC_DELETE_FLAG_MODE);
    mode.setCurrentIndex(c.nMode);
    // In Qt, setCurrentIndex does not send activated, which is kept for a choice made by the user.
    // The test sends it itself, as a real click on the item would.
    emit mode.activated(c.nMode);
    auto& flags = Control<CCheckboxListOfFlags>(dialog, IDC_DELETE_FLAGS);
    // The cases check items 0 and 1, so both must exist before SetCheck is called with them.
    ASSERT_GE(flags.count(), 2);
    flags.UncheckAll();
    for (const int n : c.flags) {
      flags.SetCheck(n, 1);
    }
    // Sent once after the last check, as in CheckOnly. front() needs at least one flag, and every
    // case in the table has one.
    emit flags.itemChanged(flags.item(c.flags.front()));
    ASSERT_TRUE(OK(dialog).isEnabled()) << dialog.GetStatusText();
    m_services.Prompts().AnswerMessageBoxSaying(c.question, EPromptAnswer::No);
    QTest::mouseClick(&OK(dialog), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, c.question);
  }
}

// Having no effect counts as an error for the button: OK stays disabled although columns are
// checked and the period is valid. Once no column is checked, the missing column is reported
// instead, and the choice of deleting inside a period is disabled too.
TEST_F(DlgReviseDeleteDataTest, OneDatasetStartsWithItsWholeRangeAndNoChange) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseDeleteData dialog(&real.m_workbook);
  dialog.show();
  EXPECT_EQ(Control<QComboBox>(dialog, IDC_REVISE_DATASET_COMBO).count(), 1) << "no <all selected> for one dataset";
  EXPECT_EQ(dialog.GetStatusText(), "The current settings will cause no change.");
  EXPECT_FALSE(OK(dialog).isEnabled());
  CheckOnly(dialog, {});
  EXPECT_EQ(dialog.GetStatusText(), "You must choose at least one data column.");
  EXPECT_FALSE(Control<QRadioButton>(dialog, IDC_DELETE_WITHIN).isEnabled());
}

// The checked columns are read again after every way of changing them,
// also when the period changed in between.
TEST_F(DlgReviseDeleteDataTest, TheSettingsFollowTheColumnChecksAfterAPeriodChange) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseDeleteData dialog(&real.m_workbook);
  dialog.show();
  Control<QRadioButton>(dialog, IDC_DELETE_WITHIN).click();
  FirstDayOnly(dialog);
  // Counts the columns of the first element only, which is enough for a single dataset. Settings
  // without any element count as zero, so the lambda can be called while no column is checked.
  const auto columnCount = [&dialog] {
    return dialog.m_settings.m_aSettings.empty() ? std::size_t{0}
                                                 : dialog.m_settings.m_aSettings.front().m_asColumnIDs.size();
  };
  // The dialog opens with every column checked, so the click on the select-all box that follows
  // clears the list instead of filling it.
  EXPECT_EQ(columnCount(), static_cast<std::size_t>(Columns(dialog).count()));
  Control<QCheckBox>(dialog, IDC_DELETE_SELECT_ALL_COLUMNS).click();
  EXPECT_EQ(columnCount(), 0u) << "the select-all box unchecked every column";
  EXPECT_EQ(dialog.GetStatusText(), "You must choose at least one data column.");
  // The dialog keeps the checked columns as last read and reads the lists again only when their
  // checks may have changed. Going back to the period between two changes of the checks is what
  // would bring out a stale copy: the empty selection must stay empty here, and the check set next
  // must still be seen.
  FirstDayOnly(dialog);
  // No signal is sent by hand this time: the dialog has to notice the change from the list itself.
  Columns(dialog).SetCheck(2, 1);
  EXPECT_EQ(columnCount(), 1u);
  EXPECT_EQ(Control<QCheckBox>(dialog, IDC_DELETE_SELECT_ALL_COLUMNS).checkState(), Qt::PartiallyChecked);
  FirstDayOnly(dialog);
  // The ID is compared and not just the count, because a stale selection of one other column would
  // also count as one.
  EXPECT_EQ(dialog.m_settings.m_aSettings.front().m_asColumnIDs,
            std::vector<std::string>{Columns(dialog).GetColumnKey(2).m_sColumnID});
  EXPECT_TRUE(OK(dialog).isEnabled()) << dialog.GetStatusText();
}

// The answers are queued first, since the command runs its dialog modally and returns only after
// it has closed. The lambda works the controls while the dialog is up.
TEST_F(DlgReviseDeleteDataTest, TheCommandDeletesAsTheEngineDoesAndUndoes) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
  CWorkbookSettingsDeleteData applied;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    Control<QRadioButton>(shown, IDC_DELETE_WITHIN).click();
    CheckOnly(shown, {0, 2});
    FirstDayOnly(shown);
    auto& dialog = dynamic_cast<CDlgReviseDeleteData&>(shown);
    // UpdateData(true) brings the settings up to date with the controls before they are copied.
    // The copy is needed because the dialog is gone by the time the result is compared with the
    // engine's.
    dialog.UpdateData(true);
    applied = dialog.m_settings;
    applied.SetSessionStep(aeolyx_engine_lib::kSessionStepClose);
    // OK, through the modal run, asks first.
    m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete this data segment?",
                                                EPromptAnswer::Yes);
    return OK(shown).isEnabled();
  });
  EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunDeleteData),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  // A stop, not just a failure: the lines after it call front() on this list.
  ASSERT_EQ(applied.m_aSettings.size(), 1u);
  EXPECT_EQ(applied.m_aSettings.front().m_asColumnIDs.size(), 2u);
  // Comparing inside EXPECT_FALSE keeps a failure from printing two whole frame states.
  EXPECT_FALSE(testing::FrameState(*real.Dataset().m_pDataFrame) == before);
  testing::ExpectSameAsTheEngine(real, applied.m_aSettings.front());
  // The undo comes last, because it takes away the very result that the comparison with the engine
  // looks at.
  testing::ExpectUndoRestores(real.Dataset(), before);
}

// The chosen day exists in the mast file, while the second dataset is made unable to change during
// the dialog. The run must carry on past that dataset, change the first one, and report the rest
// once.
TEST_F(DlgReviseDeleteDataTest, AllSelectedDeletesFromEveryDatasetInOneRun) {
  // The real mast file and a later day of one column.
  CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  auto& later = aeolyx_engine_lib::testing::AddDataset(workbook, "later", "2017-01-01T00:00:00", 144);
  aeolyx_engine_lib::testing::AddColumn(*later.m_pDataFrame, "WS", 1, 1);
  const aeolyx_engine_lib::CDataFrame& first = *workbook.m_apDatasets[0]->m_pDataFrame;
  const std::size_t firstRevisions = workbook.m_apDatasets[0]->m_revisionStack.m_aRevisions.size();
  const std::string before = testing::FrameState(first);
  std::string laterBefore;
  const std::size_t laterRevisions = later.m_revisionStack.m_aRevisions.size();
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& combo = Control<CComboBoxOfDatasets>(shown, IDC_REVISE_DATASET_COMBO);
    EXPECT_EQ(combo.itemText(0).toStdString(), "<all selected>");
    // With a chosen column in both datasets the settings hold two elements, and several elements
    // select the all-datasets entry, here item 0.
    EXPECT_EQ(combo.currentIndex(), 0) << "every dataset has a chosen column";
    EXPECT_EQ(Columns(shown).count(), static_cast<int>(first.GetColumnIDs().size()) + 1)
        << "the columns of both datasets";
    Control<QRadioButton>(shown, IDC_DELETE_WITHIN).click();
    // The first day of the mast file.
    const QDateTime start = utilities::ToPickerDateTime(CDateRange(first).GetStart());
    // The start goes in before the end, and both are set outright, because the pickers may have
    // opened on a range that spans both datasets.
    Control<CAeolyxDateCtrl>(shown, IDC_DELETE_FROM_DATE).setDateTime(start);
    Control<CAeolyxDateCtrl>(shown, IDC_DELETE_TO_DATE).setDateTime(start.addDays(1));
    EXPECT_EQ(dynamic_cast<CDlgReviseDeleteData&>(shown).m_settings.m_aSettings.size(), 2u);
    // The later dataset loses its column before the run: its deletion
    // finds nothing to change.
    later.m_pDataFrame->GetColumnSlotsForWriting(aeolyx_engine_lib::TestWriteKey()).clear();
    // Taken after the column is gone, so that a difference later on could only come from the run
    // itself.
    laterBefore = testing::FrameState(*later.m_pDataFrame);
    return OK(shown).isEnabled();
  });
  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete this data segment?",
                                              EPromptAnswer::Yes);
  // A second box follows the Yes: it tells of the dataset that could not be changed and is
  // answered with OK.
  m_services.Prompts().AnswerMessageBoxSaying("Aeolyte could not delete data from some of the datasets.",
                                              EPromptAnswer::Ok);
  EXPECT_EQ(testing::RunCommandOverView(workbook, RunDeleteData),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  // One run adds one revision to the dataset that changed, and further down none to the other.
  EXPECT_EQ(workbook.m_apDatasets[0]->m_revisionStack.m_aRevisions.size(), firstRevisions + 1);
  EXPECT_FALSE(testing::FrameState(first) == before);
  // The later dataset cannot change: the user hears so once, besides the
  // one list-changed message.
  EXPECT_TRUE(testing::FrameState(*later.m_pDataFrame) == laterBefore);
  EXPECT_EQ(later.m_revisionStack.m_aRevisions.size(), laterRevisions);
  // The record of prompts also holds the question answered with Yes, so only those with the
  // information icon are picked out. Comparing the whole list shows that the user was told exactly
  // once, not once for each dataset.
  std::vector<std::string> told;
  for (const auto& question : m_services.Prompts().GetQuestions()) {
    if (question.eIcon == platform::EMessageBoxIcon::Information) {
      told.push_back(question.strText);
    }
  }
  EXPECT_EQ(told, std::vector<std::string>{"Aeolyte could not delete data from some of the datasets."});
}

TEST_F(DlgReviseDeleteDataTest, SettingsFilesRoundTripAndAFailureChangesNothing) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aeolyte_delete_data_files";
  // create_directories accepts a folder that is already there, so one left behind by a run that
  // stopped early does no harm.
  std::filesystem::create_directories(folder);
  // The ending is in capitals while the dialog's filter says *.json, so both export and import
  // must cope with the case of the letters.
  const std::string path = (folder / "deletion.JSON").string();
  CDlgReviseDeleteData exporting(&real.m_workbook);
  exporting.show();
  Control<QRadioButton>(exporting, IDC_DELETE_WITHIN).click();
  CheckOnly(exporting, {1, 3});
  FirstDayOnly(exporting);
  m_services.Prompts().AnswerSaveFile(path);
  Control<QPushButton>(exporting, IDC_EXPORT_SETTINGS).click();
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strFilter,
            "XML Files (*.xml)|*.xml|JSON Files (*.json)|*.json|All Files (*.*)|*.*||");
  // Without the file the import half has nothing to read, so the test stops here.
  ASSERT_TRUE(std::filesystem::exists(path));

  // A second dialog on the same workbook opens with its own defaults. Checks on items 1 and 3
  // alone can therefore only have come from the file.
  CDlgReviseDeleteData importing(&real.m_workbook);
  importing.show();
  m_services.Prompts().AnswerOpenFiles({path});
  Control<QPushButton>(importing, IDC_IMPORT_SETTINGS).click();
  EXPECT_EQ(Columns(importing).GetCheckedIndices(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(Control<QRadioButton>(importing, IDC_DELETE_WITHIN).isChecked());
  // Reading the controls back into the settings makes the comparison cover the pickers too, and
  // not only what the import put into the settings.
  importing.UpdateData(true);
  EXPECT_TRUE(importing.m_settings.m_aSettings.front().m_dateRange.GetStart() ==
              exporting.m_settings.m_aSettings.front().m_dateRange.GetStart());
  EXPECT_TRUE(importing.m_settings.m_aSettings.front().m_dateRange.GetEnd() ==
              exporting.m_settings.m_aSettings.front().m_dateRange.GetEnd());

  const std::string broken = (folder / "broken.xml").string();
  // The text breaks off inside an element and names a mechanism that does not exist. The stream is
  // a temporary, so it is closed at the end of this statement and the text is on disk before the
  // import opens it.
  std::ofstream(broken) << "<virarurar version=\"2\"><delete_data_settings><mechanism>sideways";
  const auto before = importing.m_settings.GetColumnKeys();
  m_services.Prompts().AnswerOpenFiles({broken});
  m_services.Prompts().AnswerMessageBoxSaying("Unable to load settings file.", EPromptAnswer::Ok);
  Control<QPushButton>(importing, IDC_IMPORT_SETTINGS).click();
  // A failed import must leave both sides as they were: the settings keep their keys, and the list
  // keeps the checks from the good file.
  EXPECT_EQ(importing.m_settings.GetColumnKeys(), before);
  EXPECT_EQ(Columns(importing).GetCheckedIndices(), (std::vector<int>{1, 3}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ui
