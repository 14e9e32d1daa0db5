// Reconstruct Single Dataset: the dialog as it opens, its warnings and
// lists, the command against the engine alone with its undo and its
// report, the settings files, and the uncertainty window's fields.
#include "ui/revise/dlg_revise_reconstruct_single_dataset.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "plotting/data_coverage.h"
#include "ui/revise/date_and_time_pickers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset_uncertainty.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/dialogs/number_field_notice_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsReconstruction;
using aeolyx_engine_lib::EReconstructionMechanism;
using aeolyx_engine_lib::TriKey;
using testing::Control;

// The frame's columns of a type and subtype, in frame order.
std::vector<std::string> ColumnsOf(const aeolyx_engine_lib::CDataFrame& frame, std::int32_t type,
                                   std::int32_t subtype) {
  // Both type and subtype must match. When no column does, the result is empty, which matters to
  // callers that take the front.
  std::vector<std::string> ids;
  for (const std::string& id : frame.GetColumnIDs()) {
    const aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(id);
    if (pColumn->GetType() == type && pColumn->GetSubtype() == subtype) {
      ids.push_back(id);
    }
  }
  return ids;
}

// The kinds list the mean speed first.
std::vector<std::string> MeanSpeeds(const aeolyx_engine_lib::CDataFrame& frame) {
  // The order of the kinds is part of what these tests rest on: the front entry decides what
  // counts as a speed to fill and as a reference. The list must not be empty here.
  const aeolyx_engine_lib::STypeSubtypeKey& speed = aeolyx_engine_lib::GetReconstructableKinds().front();
  return ColumnsOf(frame, speed.m_iType, speed.m_iSubtype);
}

// Row order and repeated labels are kept, so comparing the result with an expected vector checks
// the order and the number of the rows too.
std::vector<std::string> Labels(const CCheckboxListOfColumns& list) {
  std::vector<std::string> labels;
  for (int n = 0; n < list.count(); ++n) {
    labels.push_back(list.item(n)->text().toStdString());
  }
  return labels;
}

// Each test gets a fresh set of these members, built before its body runs and destroyed after it.
// Workbooks and dialogs local to a test are therefore gone before the services and preferences
// are.
class DlgReviseReconstructSingleDatasetTest : public ::testing::Test {
 protected:
  // A day of the first speed deleted in both workbooks, as Delete Data
  // deletes it.
  static void DeletePeriod(aeolyx_engine_lib::CDataset& dataset, const std::string& columnID) {
    // The changer edits the given dataset in place, so a test that compares two workbooks must
    // call this for both with the same column. The range runs from the stamp of step 20 to that of
    // step 60, so the frame must reach that far.
    aeolyx_engine_lib::CModSettingsDeleteData settings;
    settings.m_idDataset = dataset.m_sDatasetID;
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    settings.m_eDeleteMechanism = aeolyx_engine_lib::EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
    settings.m_asColumnIDs = {columnID};
    const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
    settings.m_dateRange =
        aeolyx_engine_lib::CDateRange(date_time_functions::GetTimeStamp(frame, 20, 0), date_time_functions::GetTimeStamp(frame, 60, 0));
    aeolyx_engine_lib::CDatasetChanger changer(dataset);
    // A null result means the deletion was not applied. ASSERT leaves this helper alone and not
    // the calling test, which runs on with the failure recorded.
    ASSERT_NE(changer.ApplyModification(settings, {}), nullptr);
  }
  static std::string FirstSpeed(const aeolyx_engine_lib::CDataFrame& frame) {
    // The frame must have at least one mean speed; front on an empty vector is undefined.
    return MeanSpeeds(frame).front();
  }
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  static std::string Warning(QDialog& dialog) {
    return Control<QLabel>(dialog, IDC_RECONSTRUCT_WARNING_TEXT).text().toStdString();
  }
  static void CheckColumn(QDialog& dialog, int nListID, const std::string& label) {
    // Rows are found by label, not by ID, and the first match wins, so a label shared by two
    // columns reaches the upper row. Setting the check state makes the list signal the change, and
    // callers read the dialog's settings right afterwards. A label that is not listed records a
    // failure without stopping the test.
    auto& list = Control<CCheckboxListOfColumns>(dialog, nListID);
    for (int n = 0; n < list.count(); ++n) {
      if (list.item(n)->text().toStdString() == label) {
        list.item(n)->setCheckState(Qt::Checked);
        return;
      }
    }
    ADD_FAILURE() << label << " is not listed";
  }
  static std::string Label(const aeolyx_engine_lib::CDataFrame& frame, const std::string& id) {
    // The ID must belong to this frame, as the column found is used directly. The tests rely on
    // this form of the label being the one the lists show.
    return frame.FindColumnByID(id)->GetLabel(false);
  }
  // The names are fixed, so a file from an earlier run may still be there. A test that must know
  // its file is new has to remove it first.
  std::string TempPath(const char* szName) const { return (std::filesystem::temp_directory_path() / szName).string(); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// One dialog is taken through all the stages below, and each starts from the state the last one
// left: the speed checked early on is still checked when the segment is tried. Moving a stage
// changes what the later ones prove.
TEST_F(DlgReviseReconstructSingleDatasetTest, ItOpensWithNothingToFillAndTheListsFollowTheChecks) {
  testing::SRealDataset real(testing::kGenericMast);
  const aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
  CDlgReviseReconstructSingleDataset dialog(&real.m_workbook);
  // A child widget counts as visible only while its window is shown. Without this call the
  // isVisible checks below would pass for any control, hidden on purpose or not.
  dialog.show();
  auto& columns = Control<CCheckboxListOfColumns>(dialog, IDC_RECONSTRUCT_COLUMNS);
  auto& references = Control<CCheckboxListOfColumns>(dialog, IDC_RECONSTRUCT_REFERENCES);
  EXPECT_TRUE(columns.GetCheckedIndices().empty());
  // The references depend on the columns to fill, so the list stays empty until one of those is
  // checked.
  EXPECT_EQ(references.count(), 0);
  EXPECT_EQ(Warning(dialog), "Selected subset contains no gaps to fill");
  EXPECT_FALSE(OK(dialog).isEnabled());
  EXPECT_FALSE(Control<QPushButton>(dialog, IDC_RECONSTRUCT_TEST).isVisible()) << "nothing offers the test";
  // With no column chosen the timeline spans the dataset's period.
  const aeolyx_engine_lib::CDateRange& shown = Control<plotting::CDataCoverage>(dialog, IDC_RECONSTRUCT_COVERAGE).m_drRange;
  EXPECT_TRUE(shown.GetStart() == frame.GetDateRange().GetStart() && shown.GetEnd() == frame.GetDateRange().GetEnd())
      << "an empty timeline spans the dataset's period";
  EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_RECONSTRUCT_EXPORT_REPORT).isVisible());
  EXPECT_EQ(dialog.m_settings.m_idFlagWithinDataset,
            frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData)
      << "the flag combos open on the defaults' flag";
  EXPECT_EQ(Control<CComboBoxOfFlags>(dialog, IDC_RECONSTRUCT_PATTERN_FLAG).GetSelectedFlagID(),
            dialog.m_settings.m_idFlagWithinDataset);

  // The patterns fill the speeds (means and deviations), the directions
  // and the temperature, in that order.
  std::vector<std::string> expected;
  // The outer loop goes by kind and the inner one by frame order, so columns are grouped by kind
  // even where the frame mixes them. A frame holding speed A, temperature, speed B would list A,
  // B, temperature.
  for (const auto& kind : aeolyx_engine_lib::GetReconstructableKinds()) {
    for (const std::string& id : ColumnsOf(frame, kind.m_iType, kind.m_iSubtype)) {
      expected.push_back(Label(frame, id));
    }
  }
  EXPECT_EQ(Labels(columns), expected);

  // A speed to fill offers the mean speeds as references, unchecked.
  const std::string speed = FirstSpeed(frame);
  // The row is checked by label, yet the settings must hold the column's ID. No UpdateData call
  // follows: the check alone has to carry the choice into the settings, the references and the
  // statistics.
  CheckColumn(dialog, IDC_RECONSTRUCT_COLUMNS, Label(frame, speed));
  EXPECT_EQ(dialog.m_settings.m_asColumnsToReconstruct, std::vector<std::string>{speed});
  std::vector<std::string> meanSpeeds;
  // The speed being filled is among the expected references as well, so a caller who checks all
  // the others has to skip it.
  for (const std::string& id : MeanSpeeds(frame)) {
    meanSpeeds.push_back(Label(frame, id));
  }
  EXPECT_EQ(Labels(references), meanSpeeds);
  EXPECT_TRUE(references.GetCheckedIndices().empty());
  EXPECT_GT(dialog.GetGapStatistics().m_nTotalMissing, 0) << "the mast file has gaps";
  EXPECT_EQ(Warning(dialog), "");
  EXPECT_TRUE(OK(dialog).isEnabled());

  // With the Markov chain every column can be filled; without it again the
  // other columns go, and the checked speed stays.
  Control<QCheckBox>(dialog, IDC_RECONSTRUCT_MARKOV).click();
  // The click switched the chain on, as it starts off; the same click further down switches it off
  // again. Each switch refills the list, so the counts are read anew rather than kept.
  EXPECT_EQ(columns.count(), static_cast<int>(frame.GetColumnIDs().size()));
  EXPECT_TRUE(Control<CComboBoxOfFlags>(dialog, IDC_RECONSTRUCT_MARKOV_FLAG).isEnabled());
  Control<QCheckBox>(dialog, IDC_RECONSTRUCT_MARKOV).click();
  EXPECT_EQ(Labels(columns), expected);
  // The speed must survive two refills of the list, one of them to a shorter list. Losing the
  // check there would silently drop the user's choice.
  EXPECT_EQ(dialog.m_settings.m_asColumnsToReconstruct, std::vector<std::string>{speed});
  EXPECT_FALSE(Control<CComboBoxOfFlags>(dialog, IDC_RECONSTRUCT_MARKOV_FLAG).isEnabled());

  // A segment: the pickers take part; an end past the data is refused, an
  // end before the start leaves nothing to fill.
  Control<QRadioButton>(dialog, IDC_RECONSTRUCT_SEGMENT).click();
  EXPECT_TRUE(Control<CAeolyxDateCtrl>(dialog, IDC_RECONSTRUCT_START_DATE).isEnabled());
  EXPECT_TRUE(dialog.m_settings.m_dateRange.IsSet());
  EXPECT_EQ(Warning(dialog), "");
  auto& endTime = Control<CAeolyxTimeCtrl>(dialog, IDC_RECONSTRUCT_END_TIME);
  // The end picker starts at the end of the data, so ten minutes more is past it. QTime wraps at
  // midnight without touching the date, so this step needs data whose last time of day is before
  // 23:50; 23:50 itself would become 00:00 of the same day.
  endTime.setTime(endTime.time().addSecs(600));
  EXPECT_EQ(Warning(dialog), "Invalid end date.");
  EXPECT_FALSE(OK(dialog).isEnabled());
  auto& endDate = Control<CAeolyxDateCtrl>(dialog, IDC_RECONSTRUCT_END_DATE);
  // A day before the start date lies before the start whatever the two times of day are, so the
  // changed end time needs no reset. Only the presence of a warning is checked, not its wording.
  endDate.setDate(Control<CAeolyxDateCtrl>(dialog, IDC_RECONSTRUCT_START_DATE).date().addDays(-1));
  EXPECT_FALSE(Warning(dialog).empty());
  EXPECT_FALSE(OK(dialog).isEnabled());
  // The pickers still hold the reversed period. The warning must go all the same, since the period
  // has no say once all steps are chosen.
  Control<QRadioButton>(dialog, IDC_RECONSTRUCT_ALL_STEPS).click();
  EXPECT_EQ(Warning(dialog), "");
  EXPECT_TRUE(OK(dialog).isEnabled());
}

// A segment without missing steps whose only gaps are steps flagged to
// exclude: something to fill only while they are replaced.
TEST_F(DlgReviseReconstructSingleDatasetTest, StepsFlaggedToExcludeCountOnlyWhenReplaced) {
  testing::SRealDataset real(testing::kGenericMast);
  aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
  const std::string speed = FirstSpeed(frame);
  const std::vector<float>& values = frame.FindColumnByID(speed)->GetValues();
  // Ten steps in a row that hold data.
  std::int64_t first = -1;
  // A missing value sets the run back to 0. With a gap at step 4 and data from step 5 on, the run
  // reaches 10 at step 14 and first becomes 14 - 9 = 5. If no such run exists, first stays -1 and
  // the assertion below ends the test.
  for (std::size_t t = 0, run = 0; t < values.size(); ++t) {
    run = values[t] == aeolyx_engine_lib::MissingValue ? 0 : run + 1;
    if (run == 10) {
      first = static_cast<std::int64_t>(t) - 9;
      break;
    }
  }
  ASSERT_GE(first, 0);
  frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
      .AddFlagIfNew(aeolyx_engine_lib::CFlag("Icing", 0, true, false, ""));
  // The flagged stretch lies inside the ten steps: with first at 5 it is given as 8 to 10 within 5
  // to 14. Flag and chain share the ID "Icing", and both are in place before the dialog is built,
  // so its statistics can count them.
  frame.FindColumnByID(speed)->GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey())
      .SetChain("Icing", aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(first + 3, first + 5)));

  CDlgReviseReconstructSingleDataset dialog(&real.m_workbook);
  dialog.show();
  CheckColumn(dialog, IDC_RECONSTRUCT_COLUMNS, Label(frame, speed));
  Control<QRadioButton>(dialog, IDC_RECONSTRUCT_SEGMENT).click();
  // The pairs point at the dialog's own controls, so setting them acts as a user's pick would. The
  // statistics below are read without any further call, which means the change has to reach them
  // through the controls' signals.
  SDateAndTimePickers start{nullptr, &Control<CAeolyxDateCtrl>(dialog, IDC_RECONSTRUCT_START_DATE),
                            &Control<CAeolyxTimeCtrl>(dialog, IDC_RECONSTRUCT_START_TIME)};
  SDateAndTimePickers end{nullptr, &Control<CAeolyxDateCtrl>(dialog, IDC_RECONSTRUCT_END_DATE),
                          &Control<CAeolyxTimeCtrl>(dialog, IDC_RECONSTRUCT_END_TIME)};
  ShowPickedTime(start, date_time_functions::GetTimeStamp(frame, first, 0));
  ShowPickedTime(end, date_time_functions::GetTimeStamp(frame, first + 9, 0));
  ASSERT_TRUE(dialog.m_settings.m_bReplaceFlaggedData) << "the default";
  // Missing and excluded steps are counted apart. Zero missing proves the segment has no real gap,
  // so the flagged steps alone keep OK enabled.
  EXPECT_EQ(dialog.GetGapStatistics().m_nTotalMissing, 0);
  EXPECT_GT(dialog.GetGapStatistics().m_nTotalExcluded, 0);
  EXPECT_EQ(Warning(dialog), "");
  EXPECT_TRUE(OK(dialog).isEnabled());
  // The box starts on, so this click turns replacing off. The flagged steps then no longer count
  // as something to fill, and with nothing missing the warning returns.
  Control<QCheckBox>(dialog, IDC_RECONSTRUCT_REPLACE_EXCLUDED).click();
  EXPECT_EQ(Warning(dialog), "Selected subset contains no gaps to fill");
  EXPECT_FALSE(OK(dialog).isEnabled());
  Control<QCheckBox>(dialog, IDC_RECONSTRUCT_REPLACE_EXCLUDED).click();
  EXPECT_EQ(Warning(dialog), "");
}

TEST_F(DlgReviseReconstructSingleDatasetTest, TheCommandFillsAsTheEngineDoesAndUndoes) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::string speed = FirstSpeed(*real.Dataset().m_pDataFrame);
  // The engine's copy gets the same deletion as the one the command works on. Without it the
  // comparison at the end would start from different data.
  DeletePeriod(real.Dataset(), speed);
  DeletePeriod(real.EngineDataset(), speed);
  // Taken after the deletion, so undo must bring back the frame with its gap, not the frame as
  // loaded.
  const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
  CModSettingsReconstruction applied;
  // The answer is set up before the command runs, and the handler is called when the command shows
  // its dialog. It captures locals by reference, so they must live until the command returns.
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    // The cast is to a reference, so a dialog of another type throws instead of passing unnoticed.
    auto& dialog = dynamic_cast<CDlgReviseReconstructSingleDataset&>(shown);
    const aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
    CheckColumn(shown, IDC_RECONSTRUCT_COLUMNS, Label(frame, speed));
    for (const std::string& id : MeanSpeeds(frame)) {
      // The speed to fill is offered as its own reference too; it is left out so that the other
      // mean speeds serve as references.
      if (id != speed) {
        CheckColumn(shown, IDC_RECONSTRUCT_REFERENCES, Label(frame, id));
      }
    }
    EXPECT_TRUE(OK(shown).isEnabled());
    OK(shown).click();
    // Copied after the click, because accept reads the controls into the settings first, and
    // inside the handler, where the dialog is at hand.
    applied = dialog.m_settings;
    return shown.result() == QDialog::Accepted;
  });
  EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunReconstructSingleDataset),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  EXPECT_EQ(applied.m_idDataset, real.Dataset().m_sDatasetID);
  EXPECT_EQ(applied.m_asColumnsToReconstruct, std::vector<std::string>{speed});
  EXPECT_EQ(applied.m_iSessionStep, aeolyx_engine_lib::kSessionStepClose);
  EXPECT_NE(testing::FrameState(*real.Dataset().m_pDataFrame), before) << "the deleted day is filled";
  testing::ExpectSameAsTheEngine(real, applied);

  // The filled steps carry the flag the settings name.
  const aeolyx_engine_lib::CDataColumn& column = *real.Dataset().m_pDataFrame->FindColumnByID(speed);
  EXPECT_TRUE(applied.m_bFlagReconstructedData);
  EXPECT_FALSE(applied.m_idFlagWithinDataset.empty());
  EXPECT_TRUE(column.GetFlaggedSegments().HasFlaggedSteps(applied.m_idFlagWithinDataset)) << "filled steps are flagged";
  testing::ExpectUndoRestores(real.Dataset(), before);
}

TEST_F(DlgReviseReconstructSingleDatasetTest, TheReportOptionSavesTheRunsAccountAndCancelRunsNothing) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::string speed = FirstSpeed(*real.Dataset().m_pDataFrame);
  const std::string path = TempPath("reconstruct_single_report.txt");
  // Removing an old report first means that any text found later was written by this run.
  std::filesystem::remove(path);
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    CheckColumn(shown, IDC_RECONSTRUCT_COLUMNS, Label(*real.Dataset().m_pDataFrame, speed));
    // The switch mirrors the hidden box.
    Control<QCheckBox>(shown, IDC_RECONSTRUCT_EXPORT_REPORT).setChecked(true);
    OK(shown).click();
    return shown.result() == QDialog::Accepted;
  });
  m_services.Prompts().AnswerSaveFile(path);
  testing::RunCommandOverView(real.m_workbook, RunReconstructSingleDataset);
  std::ifstream file(path);
  // If no file was written the stream fails to open and the text is empty, so the check below
  // fails as it should. The extra parentheses keep the compiler from reading this as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(text.empty()) << "the gap filling's account";
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");

  // Both counts are taken after the first run, which adds its own revision and questions, so what
  // follows measures the cancelled run alone.
  const std::size_t nRevisions = real.Dataset().m_revisionStack.m_aRevisions.size();
  const std::size_t nQuestions = m_services.Prompts().GetQuestions().size();
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    Control<QCheckBox>(shown, IDC_RECONSTRUCT_EXPORT_REPORT).setChecked(true);
    // Answering false cancels the dialog. The report box is on, so the run also shows that the
    // option by itself opens no file prompt.
    return false;
  });
  EXPECT_TRUE(testing::RunCommandOverView(real.m_workbook, RunReconstructSingleDataset).empty());
  EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(), nRevisions);
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), nQuestions + 1) << "the dialog only; no file dialog";
}

TEST_F(DlgReviseReconstructSingleDatasetTest, SettingsFilesRoundTripAndAnotherDatasetsFileIsRefused) {
  testing::SRealDataset real(testing::kGenericMast);
  const aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
  const std::string speed = FirstSpeed(frame);
  CDlgReviseReconstructSingleDataset dialog(&real.m_workbook);
  dialog.show();
  CheckColumn(dialog, IDC_RECONSTRUCT_COLUMNS, Label(frame, speed));
  // Replacing is on by default, so switching it off gives the file a value that a fresh dialog
  // does not have. Finding it off after the import proves it came from the file.
  Control<QCheckBox>(dialog, IDC_RECONSTRUCT_REPLACE_EXCLUDED).click();
  for (const char* szName : {"reconstruct_single.xml", "reconstruct_single.json"}) {
    SCOPED_TRACE(szName);
    const std::string path = TempPath(szName);
    m_services.Prompts().AnswerSaveFile(path);
    Control<QPushButton>(dialog, IDC_EXPORT_XML).click();
    EXPECT_NE(m_services.Prompts().GetQuestions().back().strInitialPath.find("ReconstructDatasetSettings.xml"),
              std::string::npos);
    // A new dialog for each format starts from the defaults, so nothing from the first pass can
    // make the second one succeed.
    CDlgReviseReconstructSingleDataset other(&real.m_workbook);
    other.show();
    m_services.Prompts().AnswerOpenFiles({path});
    Control<QPushButton>(other, IDC_IMPORT_XML).click();
    EXPECT_EQ(other.m_settings.m_asColumnsToReconstruct, std::vector<std::string>{speed});
    EXPECT_FALSE(other.m_settings.m_bReplaceFlaggedData);
    EXPECT_FALSE(Control<QCheckBox>(other, IDC_RECONSTRUCT_REPLACE_EXCLUDED).isChecked());
    EXPECT_EQ(Control<CCheckboxListOfColumns>(other, IDC_RECONSTRUCT_COLUMNS).GetCheckedIndices().size(), 1u);
  }

  // A file of another dataset changes nothing.
  CModSettingsReconstruction foreign = dialog.m_settings;
  // Only the dataset ID differs from settings that would be accepted, so the refusal can have no
  // other cause. The file is saved through the engine because the dialog's settings name its own
  // dataset.
  foreign.m_idDataset = "elsewhere";
  const std::string path = TempPath("reconstruct_single_foreign.xml");
  ASSERT_TRUE(aeolyx_engine_lib::SaveTextArchiveFile(path, foreign, {}));
  CDlgReviseReconstructSingleDataset other(&real.m_workbook);
  other.show();
  m_services.Prompts().AnswerOpenFiles({path});
  m_services.Prompts().AnswerMessageBoxSaying(
      "The imported settings specified a dataset ID that did not match the dataset currently selected.",
      platform::EPromptAnswer::Ok);
  Control<QPushButton>(other, IDC_IMPORT_XML).click();
  EXPECT_TRUE(other.m_settings.m_asColumnsToReconstruct.empty());
  // A file that does not parse is refused in words.
  const std::string broken = TempPath("reconstruct_single_broken.xml");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the import reads it. The elements are left open on purpose to make parsing fail.
  std::ofstream(broken) << "<virarurar><reconstruction_settings>";
  m_services.Prompts().AnswerOpenFiles({broken});
  m_services.Prompts().AnswerMessageBoxSaying("Unable to import file.", platform::EPromptAnswer::Ok);
  Control<QPushButton>(other, IDC_IMPORT_XML).click();
  EXPECT_TRUE(other.m_settings.m_asColumnsToReconstruct.empty());
}

TEST_F(DlgReviseReconstructSingleDatasetTest, TheUncertaintyWindowShowsItsFieldsAndProgress) {
  testing::SRealDataset real(testing::kGenericMast);
  CModSettingsReconstruction settings;
  // The settings are tied to the dataset before the window receives them.
  settings.ResetForDataset(&real.Dataset());
  CDlgReviseReconstructSingleDatasetUncertainty dialog(&real.m_workbook, settings, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Test Gap Fill Uncertainty");
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_UNCERTAINTY_FOLDS).text(), "10");
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_UNCERTAINTY_ITERATIONS).text(), "1");
  EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_UNCERTAINTY_BY_TYPE).isChecked());
  Control<QLineEdit>(dialog, IDC_UNCERTAINTY_FOLDS).setText("5");
  Control<QRadioButton>(dialog, IDC_UNCERTAINTY_BY_COLUMN).click();
  // Refresh comes between the edits and the getters, so the values checked are those typed above,
  // not the defaults of 10 folds and the view by type.
  dialog.Refresh();
  EXPECT_EQ(dialog.GetFolds(), 5);
  EXPECT_EQ(dialog.GetResultsView(), 1);
  // The range notice of a refused count leaves Iterations below clickable.
  for (const int nID : {IDC_UNCERTAINTY_FOLDS, IDC_UNCERTAINTY_ITERATIONS}) {
    // The valid text is put back at the end of each pass. Otherwise Folds would still hold 0 when
    // Iterations is tried, and the notice could belong to the wrong field.
    const QString kept = Control<QLineEdit>(dialog, nID).text();
    Control<QLineEdit>(dialog, nID).setText("0");
    EXPECT_FALSE(NumberFieldsKeepTheirRules(dialog));
    EXPECT_EQ(testing::ControlsUnderNumberFieldNotice(dialog), std::vector<std::string>{}) << nID;
    Control<QLineEdit>(dialog, nID).setText(kept);
  }
  // The bar takes whole numbers and the fraction is cut off, not rounded: 42.7 shows as 42, not
  // 43.
  dialog.SetProgress(42.7f);
  EXPECT_EQ(Control<QProgressBar>(dialog, IDC_UNCERTAINTY_PROGRESS).value(), 42);
  dialog.SetStatus1("Fold 1 of 5");
  EXPECT_EQ(Control<QLabel>(dialog, IDC_UNCERTAINTY_STATUS1).text(), "Fold 1 of 5");
}

}  // namespace
}  // namespace ui
