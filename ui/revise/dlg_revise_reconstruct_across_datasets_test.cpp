// Reconstruct Across Datasets on the two mast files of the test data: the
// enable rules before, during and after a run, a run against the
// reconstruction changer alone, a second run replacing the first, Stop,
// and the command's keeping after OK and undoing after Cancel.
#include "ui/revise/dlg_revise_reconstruct_across_datasets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_grid.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "grids/formatters/reconstruction_run_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "ui/plots/plot_reconstruction_bar_charts.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_results.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_uncertainty.h"
#include <QLineEdit>
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookSettingsReconstruction;
using aeolyx_engine_lib::TriKey;
using testing::Control;

// A period of the first speed of each dataset deleted, as Delete Data does.
void DeletePeriod(aeolyx_engine_lib::CDataset& dataset, std::int64_t first, std::int64_t last) {
  // The parameters first and last are positions of time steps in the frame, not dates: they become
  // time stamps of this frame below, so the same numbers can mean different times in two datasets.
  const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  // The query covers the whole workbook, so the loop below keeps to the keys of this dataset and
  // stops at the first one. The choice therefore depends on the order in which the query returns
  // its keys, and the tests rely on it when they fill the first entry of the column list.
  const std::vector<TriKey> speeds = aeolyx_engine_lib::CWorkbookQuery(dataset.m_pWorkbook).GetReconstructableColumnKeys();
  aeolyx_engine_lib::CModSettingsDeleteData settings;
  settings.m_idDataset = dataset.m_sDatasetID;
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  settings.m_eDeleteMechanism = aeolyx_engine_lib::EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  for (const TriKey& key : speeds) {
    if (key.m_sDatasetID == dataset.m_sDatasetID) {
      settings.m_asColumnIDs = {key.m_sColumnID};
      break;
    }
  }
  settings.m_dateRange = aeolyx_engine_lib::CDateRange(date_time_functions::GetTimeStamp(frame, first, 0),
                                                       date_time_functions::GetTimeStamp(frame, last, 0));
  aeolyx_engine_lib::CDatasetChanger changer(dataset);
  // A fatal assertion needs a function returning void, so it can stand here but not in the
  // constructor of STwoMasts. On a failure it leaves only this function: the constructor and the
  // test go on, with the failure recorded.
  ASSERT_NE(changer.ApplyModification(settings, {}), nullptr);
}

// The two mast files as two datasets, with gaps cut at different places.
struct STwoMasts {
  STwoMasts() {
    // Both workbooks are built by the same steps in the same order, so the dataset at place n of
    // one matches that at place n of the other. ForOtherWorkbook and the comparison of the frames
    // depend on this pairing; a change to one workbook here has to be made to both.
    for (CWorkbook* pWorkbook : {&m_workbook, &m_engineWorkbook}) {
      testing::ImportAsDataset(*pWorkbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
      testing::ImportAsDataset(*pWorkbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
      // The first mast loses positions 20 to 50 and the second 90 to 120. The tests need the gaps
      // in the first mast, because its first speed is the column they fill, and the revisions of
      // these deletions are already on the stacks when a test takes its count.
      DeletePeriod(*pWorkbook->m_apDatasets[0], 20, 50);
      DeletePeriod(*pWorkbook->m_apDatasets[1], 90, 120);
    }
  }
  // The sum runs over the datasets of m_workbook only. The engine workbook stays out, so a run of
  // the changer there does not disturb the counts that a test compares.
  std::size_t Revisions() const {
    std::size_t n = 0;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      n += pDataset->m_revisionStack.m_aRevisions.size();
    }
    return n;
  }
  // Joins the state of both frames into one string, with a mark after each dataset. Two equal
  // strings mean that neither frame changed, which the revision count alone cannot show.
  std::string State() const {
    std::string state;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      state += testing::FrameState(*pDataset->m_pDataFrame) + "#";
    }
    return state;
  }
  CWorkbook m_workbook;
  CWorkbook m_engineWorkbook;
};

// Exception sentences shown as their keys in angle brackets while it lives.
struct SMarkedSentences {
  SMarkedSentences() {
    // The replacement holds for the whole process, not for one dialog. A test declares this object
    // before its dialogs, so that it is destroyed after them and the marked sentences stay in
    // force as long as a window may build its text.
    SetExceptionSentences(
        [](const callbacks::general_exception& exception) { return std::string("<") + exception.what() + ">"; });
  }
  // A copy would reset the sentences in its own destructor while the first object still counts on
  // them, so copying is ruled out.
  SMarkedSentences(const SMarkedSentences&) = delete;
  SMarkedSentences& operator=(const SMarkedSentences&) = delete;
  ~SMarkedSentences() { SetExceptionSentences({}); }
};

// Every valid mean speed of the frame 0 m/s: a reference of which no Weibull
// distribution fits.
void MakeSpeedsCalm(const aeolyx_engine_lib::CDataFrame& frame) {
  for (const auto& pColumn : frame.GetColumnSlots()) {
    // Slots can be null, so the pointer is tested before the type and subtype are read.
    if (pColumn != nullptr && pColumn->GetType() == 3 && pColumn->GetSubtype() == 1) {
      std::vector<float>& values = pColumn->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
      // Missing values stay missing and only real values become 0, so the coverage of the mast is
      // the same as before and a refusal of it cannot come from a lack of data. The values are
      // written straight into the column with the test key, without a changer as in DeletePeriod.
      std::replace_if(
          values.begin(), values.end(), [](float v) { return v != aeolyx_engine_lib::MissingValue; }, 0.0f);
    }
  }
}

// The settings with their keys moved to the other workbook's datasets of
// the same places.
CWorkbookSettingsReconstruction ForOtherWorkbook(const CWorkbookSettingsReconstruction& settings, const CWorkbook& from,
                                                 const CWorkbook& to) {
  // Pairs the dataset IDs by place, so the second workbook needs at least as many datasets as the
  // first, in the same order. Only the dataset part of a key is translated: the column IDs are
  // taken over as they are and have to be the same in both workbooks.
  std::map<std::string, std::string> ids;
  for (std::size_t n = 0; n < from.m_apDatasets.size(); ++n) {
    ids[from.m_apDatasets[n]->m_sDatasetID] = to.m_apDatasets[n]->m_sDatasetID;
  }
  CWorkbookSettingsReconstruction moved = settings;
  for (std::vector<TriKey>* pKeys :
       {&moved.m_akColumnsToReconstruct, &moved.m_akMCPReferenceColumns, &moved.m_akPatternReferenceColumns}) {
    for (TriKey& key : *pKeys) {
      // The key has to belong to a dataset of the first workbook. For an unknown ID the map would
      // insert and return an empty one instead of reporting it.
      key.m_sDatasetID = ids[key.m_sDatasetID];
    }
  }
  // Comes after the keys are moved, because the refresh reads the target workbook and the old
  // dataset IDs mean nothing there.
  moved.RefreshMetadata(to);
  return moved;
}

// GoogleTest builds a new fixture for each test, so scripted answers, recorded questions and
// preferences do not pass from one test to the next. The members are built before the test body
// and destroyed after its local dialogs, which can thus use the services until their end.
class DlgReviseReconstructAcrossDatasetsTest : public ::testing::Test {
 protected:
  // Only the first speed of the first mast to fill, from the other mast:
  // a run short enough for the sanitizer build.
  static void FillOnlyTheFirstSpeed(QDialog& dialog) {
    // The dialog opens with columns already checked, so all are cleared before the first is set.
    // The settings follow the check marks: afterwards m_akColumnsToReconstruct holds just the key
    // of entry 0, as the last test of this suite verifies.
    auto& columns = Control<CCheckboxListOfColumns>(dialog, IDC_ACROSS_COLUMNS);
    columns.UncheckAll();
    columns.item(0)->setCheckState(Qt::Checked);
  }
  static bool Enabled(QDialog& dialog, int nID) { return Control<QWidget>(dialog, nID).isEnabled(); }
  static std::string CoverageLabel(QDialog& dialog) {
    return Control<QLabel>(dialog, IDC_ACROSS_COVERAGE_LABEL).text().toStdString();
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

TEST_F(DlgReviseReconstructAcrossDatasetsTest, ARunFillsAsTheChangerAloneAndTheRulesFollowIt) {
  STwoMasts masts;
  CDlgReviseReconstructAcrossDatasets dialog(&masts.m_workbook);
  dialog.show();
  // The deletions in STwoMasts are what gives the dialog something to fill. Without them the list
  // could be empty, and the steps that check its first entry would have nothing to work on.
  ASSERT_FALSE(dialog.m_settings.m_akColumnsToReconstruct.empty()) << "the cut periods are gaps";
  EXPECT_FALSE(Control<CCheckboxListOfColumns>(dialog, IDC_ACROSS_MCP_REFERENCES).GetCheckedIndices().empty());
  FillOnlyTheFirstSpeed(dialog);

  struct SState {
    const char* szWhen;
    bool bOK, bStart, bExportReport, bCancel;
    const char* szLabel;
  };
  // Used for the idle states only, which is why Stop is expected off without being part of SState.
  // The label is checked separately from the buttons because it tells what the workbook holds,
  // while Start tells whether the settings still differ from the last finished run.
  const auto expect = [&dialog](const SState& s) {
    SCOPED_TRACE(s.szWhen);
    EXPECT_EQ(Enabled(dialog, IDOK), s.bOK);
    EXPECT_EQ(Enabled(dialog, IDC_ACROSS_START), s.bStart);
    EXPECT_EQ(Enabled(dialog, IDC_ACROSS_EXPORT_REPORT), s.bExportReport);
    EXPECT_EQ(Enabled(dialog, IDCANCEL), s.bCancel);
    EXPECT_FALSE(Enabled(dialog, IDC_ACROSS_STOP));
    EXPECT_EQ(CoverageLabel(dialog), s.szLabel);
  };
  expect({"before a run", false, true, false, true, "Before reconstruction"});

  // While the run lasts every settings control and both settings buttons
  // are off; Stop is on.
  bool bSeenRunning = false;
  // A timer of zero length fires only when events are processed, and here that first happens
  // inside StartReconstruction, so the lambda looks at the dialog in the middle of the run. The
  // flag is needed because the expectations inside would pass unnoticed if the timer never fired
  // during the run.
  QTimer::singleShot(0, &dialog, [&] {
    bSeenRunning = dialog.IsRunning();
    EXPECT_TRUE(Enabled(dialog, IDC_ACROSS_STOP));
    for (const int nID : {IDOK, IDCANCEL, IDC_ACROSS_START, IDC_IMPORT_XML, IDC_EXPORT_XML, IDC_ACROSS_COLUMNS,
                          IDC_ACROSS_SPEED_ALGORITHM, IDC_ACROSS_REPLACE_EXCLUDED}) {
      EXPECT_FALSE(Enabled(dialog, nID)) << nID;
    }
  });
  dialog.StartReconstruction();
  EXPECT_TRUE(bSeenRunning);
  // StartReconstruction returns only when the run is over, so its outcome can be read at once: 1
  // for a run that finished, -1 for one that was stopped.
  ASSERT_EQ(dialog.GetLastOutcome(), 1);
  expect({"after the run", true, false, true, true, "After reconstruction"});
  const std::size_t nRevisions = masts.Revisions();
  EXPECT_GT(nRevisions, 2u) << "a reconstruction revision over a deletion";

  // The same settings through the changer alone fill the same values.
  {
    aeolyx_engine_lib::CWorkbookChangerReconstruction changer(masts.m_engineWorkbook);
    std::unique_ptr<aeolyx_engine_lib::CWorkbookResultsReconstruction> results;
    // The changer hands its results back through the pointer passed in, which starts out null, so
    // the assertion below also shows that it was set. The settings are those the dialog really
    // used, with only their keys moved to the second workbook.
    changer.Reconstruct(results,
                        ForOtherWorkbook(dialog.m_settings, masts.m_workbook, masts.m_engineWorkbook), "alone");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->m_iStatus, 1);
  }
  for (std::size_t n = 0; n < 2; ++n) {
    // The states are compared inside EXPECT_TRUE rather than with EXPECT_EQ, so that a failure
    // does not print two whole frames. The same is done wherever State is compared.
    EXPECT_TRUE(testing::FrameState(*masts.m_workbook.m_apDatasets[n]->m_pDataFrame) ==
                testing::FrameState(*masts.m_engineWorkbook.m_apDatasets[n]->m_pDataFrame))
        << "dataset " << n;
  }

  // A changed setting asks for a new run; the workbook still holds the last.
  Control<QCheckBox>(dialog, IDC_ACROSS_REPLACE_EXCLUDED).click();
  // OK goes off again although the workbook holds a finished run, because that run no longer
  // matches the settings on screen. The label stays at the last run, since the change alone undoes
  // nothing.
  expect({"after a change", false, true, false, true, "After reconstruction"});
  // The second run first undoes the first.
  dialog.StartReconstruction();
  ASSERT_EQ(dialog.GetLastOutcome(), 1);
  // An equal count shows that the runs do not pile up. If the first run took the stacks from 2
  // revisions to 3, a second one on top of it would give 4; undoing the first before filling again
  // gives 3.
  EXPECT_EQ(masts.Revisions(), nRevisions);
}

TEST_F(DlgReviseReconstructAcrossDatasetsTest, StopEndsTheRunWithoutARevision) {
  STwoMasts masts;
  // Count and state are taken before the dialog exists, so the comparison after the stop also
  // covers anything that opening the dialog might do to the workbook.
  const std::size_t nBefore = masts.Revisions();
  const std::string before = masts.State();
  CDlgReviseReconstructAcrossDatasets dialog(&masts.m_workbook);
  dialog.show();
  FillOnlyTheFirstSpeed(dialog);
  // The click has to come from within the run, since Stop is off at other times. The timer is
  // spent after one shot, so the second run further down is not stopped.
  QTimer::singleShot(0, &dialog, [&] { Control<QPushButton>(dialog, IDC_ACROSS_STOP).click(); });
  // The box opens while StartReconstruction is still on the stack, so its answer has to be
  // scripted before the call.
  m_services.Prompts().AnswerMessageBoxSaying("Reconstruction process cancelled.", platform::EPromptAnswer::Ok);
  dialog.StartReconstruction();
  EXPECT_EQ(dialog.GetLastOutcome(), -1);
  EXPECT_EQ(masts.Revisions(), nBefore);
  EXPECT_TRUE(masts.State() == before);
  EXPECT_EQ(CoverageLabel(dialog), "Before reconstruction");
  EXPECT_TRUE(Enabled(dialog, IDOK)) << "the cancelled run's results stay the dialog's";
  EXPECT_TRUE(Enabled(dialog, IDC_ACROSS_START)) << "the stopped run can be run again as it is";
  // Run again with the same settings, it finishes and Start waits for a
  // change.
  dialog.StartReconstruction();
  EXPECT_EQ(dialog.GetLastOutcome(), 1);
  EXPECT_FALSE(Enabled(dialog, IDC_ACROSS_START));
  EXPECT_TRUE(Enabled(dialog, IDOK));
}

TEST_F(DlgReviseReconstructAcrossDatasetsTest, OKKeepsTheRunForGoodAndCancelLeavesNoRevision) {
  STwoMasts masts;
  const std::size_t nBefore = masts.Revisions();
  const std::string before = masts.State();
  // Two runs, then Cancel: neither stays.
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    // The cast to a reference throws if the command shows some other dialog, so a wrong window
    // ends the test here instead of being used through a null pointer.
    auto& dialog = dynamic_cast<CDlgReviseReconstructAcrossDatasets&>(shown);
    FillOnlyTheFirstSpeed(shown);
    dialog.StartReconstruction();
    // A finished run leaves Start off until a setting changes. The toggle gives the second run a
    // changed setting, as a user would have to do.
    Control<QCheckBox>(shown, IDC_ACROSS_REPLACE_EXCLUDED).click();
    dialog.StartReconstruction();
    // Measured while the dialog is still open: the runs are in the workbook at this point, so the
    // equal counts after the command prove an undo and not merely that nothing was done.
    EXPECT_GT(masts.Revisions(), nBefore);
    return false;
  });
  // The list returned by the command holds the messages it sent to the view. After Cancel there is
  // none, because the datasets are as they were; after OK, further down, there is exactly one.
  EXPECT_TRUE(testing::RunCommandOverView(masts.m_workbook, RunReconstructAcrossDatasets).empty());
  EXPECT_EQ(masts.Revisions(), nBefore);
  EXPECT_TRUE(masts.State() == before);

  // A run kept with OK carries no tag any more: the next dialog's runs and
  // its Cancel leave it in place.
  std::string tag;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseReconstructAcrossDatasets&>(shown);
    // The tag is copied out while the dialog is alive, because the check for it comes after the
    // command has returned.
    tag = dialog.GetTag();
    FillOnlyTheFirstSpeed(shown);
    dialog.StartReconstruction();
    // The real button is clicked so that the dialog's own handling of OK takes place. Its result
    // is then passed on, and a refused OK would reach the command as a Cancel and fail the
    // expectations below.
    Control<QPushButton>(shown, IDOK).click();
    return shown.result() == QDialog::Accepted;
  });
  EXPECT_EQ(testing::RunCommandOverView(masts.m_workbook, RunReconstructAcrossDatasets),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  const std::size_t nKept = masts.Revisions();
  const std::string kept = masts.State();
  EXPECT_GT(nKept, nBefore);
  for (const auto& pDataset : masts.m_workbook.m_apDatasets) {
    // A revision that still carried the tag could be taken for a run in progress and undone later.
    // Both datasets are looked at, whichever of them was filled.
    EXPECT_FALSE(pDataset->m_revisionStack.IsTopRevisionTagged(tag));
  }
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    FillOnlyTheFirstSpeed(shown);
    dynamic_cast<CDlgReviseReconstructAcrossDatasets&>(shown).StartReconstruction();
    return false;
  });
  testing::RunCommandOverView(masts.m_workbook, RunReconstructAcrossDatasets);
  // The last dialog filled on top of the kept run and was cancelled. An equal count and state mean
  // that it removed its own run and stopped there; removing one revision more would give a lower
  // count.
  EXPECT_EQ(masts.Revisions(), nKept);
  EXPECT_TRUE(masts.State() == kept);
}

void ExpectGridShows(const CGridFormattedData& grid, const CGridFormatter& expected) {
  // The sizes are fatal checks so that the loops never ask the grid for a cell it does not have.
  // They end only this function, and the calling test continues. Both getters take the column
  // before the row.
  ASSERT_EQ(grid.GetNumberOfRows(), expected.GetNumberOfRows());
  ASSERT_EQ(grid.GetNumberOfColumns(), expected.GetNumberOfColumns());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(grid.GetText(col, row), expected.GetCellText(col, row)) << col << ", " << row;
    }
  }
}

// The results window after a run: the summary first, each filled column's
// graphs or table, and the time series of all of them.
TEST_F(DlgReviseReconstructAcrossDatasetsTest, TheResultsWindowShowsTheRunsResults) {
  STwoMasts masts;
  CDlgReviseReconstructAcrossDatasets dialog(&masts.m_workbook);
  dialog.show();
  FillOnlyTheFirstSpeed(dialog);
  EXPECT_FALSE(Enabled(dialog, IDC_ACROSS_SHOW_RESULTS));
  dialog.StartReconstruction();
  ASSERT_EQ(dialog.GetLastOutcome(), 1);
  ASSERT_TRUE(Enabled(dialog, IDC_ACROSS_SHOW_RESULTS));
  // The results belong to the dialog, and the window keeps pointers to them and to the workbook.
  // The window is declared last and so destroyed first, as its constructor demands.
  const aeolyx_engine_lib::CWorkbookResultsReconstruction& results = *dialog.GetResults();
  const std::vector<TriKey> filled = results.GetDestinationColumnKeys();
  ASSERT_FALSE(filled.empty());

  CDlgReviseReconstructAcrossDatasetsResults window(masts.m_workbook, results, &dialog);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Reconstruction Results");
  auto& display = Control<CComboBoxOfColumns>(window, IDC_RESULTS_DISPLAY);
  // The two special entries come before the filled columns: with one column filled the combo has 3
  // entries, and that column stands at index 2.
  ASSERT_EQ(display.count(), static_cast<int>(filled.size()) + 2);
  EXPECT_EQ(display.itemText(0), "<summary table>");
  EXPECT_EQ(display.itemText(1), "<time series graph>");
  // Qt reports a child as visible only when its window is shown too, so these checks mean
  // something only after window.show().
  const auto visible = [&window](int nID) { return Control<QWidget>(window, nID).isVisible(); };
  EXPECT_TRUE(visible(IDC_RESULTS_SUMMARY));
  EXPECT_FALSE(visible(IDC_RESULTS_TIME_SERIES));
  EXPECT_FALSE(Control<QWidget>(window, IDC_RESULTS_GRAPHS).isEnabled());
  ExpectGridShows(Control<CGridFormattedData>(window, IDC_RESULTS_SUMMARY),
                  CGridFormatterReconstructionResultsSummary(masts.m_workbook, &results));

  // Setting the index in code does not emit activated, which Qt keeps for a choice by the user, so
  // the test emits it itself. Index 2 is the first entry after the special ones and is compared
  // with filled.front(), so the combo has to begin with the same column as the results.
  display.setCurrentIndex(2);
  emit display.activated(2);
  EXPECT_TRUE(Control<QWidget>(window, IDC_RESULTS_GRAPHS).isEnabled());
  for (const int nID : {IDC_RESULTS_COVERAGE, IDC_RESULTS_CORRELATION, IDC_RESULTS_SOURCES}) {
    EXPECT_TRUE(visible(nID)) << nID;
  }
  EXPECT_FALSE(visible(IDC_RESULTS_DETAILED));
  // A second chart, filled directly from the same results, supplies the expected title, so the
  // test does not repeat the wording. It is never shown.
  CPlotReconstructionSourcesBarChart sources;
  ASSERT_TRUE(sources.SetData(masts.m_workbook, &results, filled.front()));
  EXPECT_EQ(Control<CPlotReconstructionSourcesBarChart>(window, IDC_RESULTS_SOURCES).GetTitle(), sources.GetTitle());
  Control<QRadioButton>(window, IDC_RESULTS_TABLE).click();
  EXPECT_TRUE(visible(IDC_RESULTS_DETAILED));
  EXPECT_FALSE(visible(IDC_RESULTS_COVERAGE));
  ExpectGridShows(Control<CGridFormattedData>(window, IDC_RESULTS_DETAILED),
                  CGridFormatterReconstructionResultsDetailed(masts.m_workbook, results, filled.front()));

  // The Table format is still chosen from the step before. The time series shows nevertheless, as
  // the format applies only to the entries of single columns.
  display.setCurrentIndex(1);
  emit display.activated(1);
  EXPECT_TRUE(visible(IDC_RESULTS_TIME_SERIES));
  EXPECT_FALSE(visible(IDC_RESULTS_SUMMARY));
}

// A reference mast of calm speeds only: no relation is made of a reference
// without spread (a Weibull fit's, here), so it fills none of the gaps (its
// own speeds are no relation), and the window says which reference and
// why, in the engine's words.
TEST_F(DlgReviseReconstructAcrossDatasetsTest, AReferenceWhoseRelationWasNotMadeFillsNothingAndTheWindowSaysWhy) {
  const SMarkedSentences sentences;
  STwoMasts masts;
  // Done before the dialog is built, so that it meets the calm speeds from the start. Only the
  // second mast is changed; the column to fill is in the first and keeps its real speeds.
  MakeSpeedsCalm(*masts.m_workbook.m_apDatasets[1]->m_pDataFrame);
  CDlgReviseReconstructAcrossDatasets dialog(&masts.m_workbook);
  dialog.show();
  FillOnlyTheFirstSpeed(dialog);
  // All references have to be checked, because the six refusals expected below are one for each
  // speed of the calm mast. A click toggles the box, and the assertion after it makes sure that it
  // did not clear the list instead.
  Control<QCheckBox>(dialog, IDC_ACROSS_SELECT_ALL_MCP).click();
  ASSERT_FALSE(dialog.m_settings.m_akMCPReferenceColumns.empty());
  ASSERT_TRUE(Control<CComboBoxOfIntegers>(dialog, IDC_ACROSS_SPEED_ALGORITHM)
                  .SelectItemData(static_cast<std::int64_t>(aeolyx_engine_lib::EMCPAlgorithm::WEIBULL_FIT)));
  // With a minimum of 0 a low correlation is no reason to pass over a reference, which leaves the
  // missing spread as the reason under test.
  Control<QLineEdit>(dialog, IDC_ACROSS_MINIMUM_R2).setText("0");
  dialog.StartReconstruction();
  // A refused reference does not make the run fail: it finishes with outcome 1 and reports the
  // refusal as a notice in its results.
  ASSERT_EQ(dialog.GetLastOutcome(), 1);
  const aeolyx_engine_lib::CWorkbookResultsReconstruction& results = *dialog.GetResults();
  std::vector<aeolyx_engine_lib::SReconstructionNotice> refused;
  std::copy_if(results.m_aNotices.begin(), results.m_aNotices.end(), std::back_inserter(refused),
               [](const auto& notice) { return notice.m_iCode == aeolyx_engine_lib::kNoticeSourceMadeNoRelation; });
  ASSERT_FALSE(refused.empty());
  for (const TriKey& key : results.GetDestinationColumnKeys()) {
    const auto* pDataset = results.FindModResults(key.m_sDatasetID);
    const auto* pColumn = pDataset != nullptr ? pDataset->FindDestinationColumn(key) : nullptr;
    // No entry for the dataset or the column also counts as not filled, so null pointers pass.
    // Only an entry with fills from a reference breaks the expectation.
    EXPECT_TRUE(pColumn == nullptr || pColumn->m_aMCPBasedResults.empty()) << "no fill from the calm reference";
  }
  const auto& warning = Control<QLabel>(dialog, IDC_ACROSS_WARNING_TEXT);
  EXPECT_TRUE(warning.isVisible());
  const std::string text = warning.text().toStdString();
  // Every calm reference, once, in one line with the reason.
  std::set<std::string> sources;
  for (const auto& notice : refused) {
    sources.insert(notice.m_sSourceLabel);
    EXPECT_EQ(notice.m_sKey, "WARNING_LTA_REFERENCE_WITHOUT_SPREAD");
    EXPECT_EQ(notice.m_sTargetLabel, refused[0].m_sTargetLabel);
  }
  // The set drops repeated labels, so equal sizes mean that no reference was reported twice. The
  // window then joins the six notices, which share target and reason, into one line with their
  // number.
  EXPECT_EQ(sources.size(), refused.size());
  EXPECT_EQ(refused.size(), 6u) << "the reference mast's six speeds";
  EXPECT_EQ(text, "No gaps of '" + refused[0].m_sTargetLabel +
                      "' were filled from 6 reference columns: <WARNING_LTA_REFERENCE_WITHOUT_SPREAD>");
}

// The settings of a short test: one speed to fill, from the other mast.
CWorkbookSettingsReconstruction OneSpeed(const CWorkbook& workbook) {
  CWorkbookSettingsReconstruction settings;
  settings.FillFromWorkbook(workbook);
  // The list is narrowed first, because both reference queries below derive their keys from it; in
  // another order they would return references for columns that are no longer to be filled.
  // Calling front() needs at least one column with gaps, which the deletions in STwoMasts provide.
  settings.SetColumnsToReconstruct(workbook, {settings.m_akColumnsToReconstruct.front()});
  const aeolyx_engine_lib::CWorkbookQuery query(&workbook);
  settings.m_akMCPReferenceColumns = query.GetMeanColumnKeysOfTypesInActiveDatasets(settings.m_akColumnsToReconstruct);
  settings.m_akPatternReferenceColumns = query.GetMeanColumnKeysOfTypesPerDataset(settings.m_akColumnsToReconstruct);
  // Last, so that the metadata belongs to the final lists and not to those that FillFromWorkbook
  // chose.
  settings.RefreshMetadata(workbook);
  return settings;
}

TEST_F(DlgReviseReconstructAcrossDatasetsTest, TheUncertaintyTestStartsOnlyOnValidNumbersAndForgetsOnAChange) {
  STwoMasts masts;
  struct SCase {
    const char* szFolds;
    const char* szIterations;
    bool bColumns;
    bool bStart;
  };
  // The second case holds the lowest counts accepted, 2 folds and 1 iteration, and the next ones
  // lie just below: 1 fold, 0 folds, 0 iterations. The last has valid counts but no column, which
  // alone keeps Start off.
  const SCase cases[] = {{"5", "10", true, true},   {"2", "1", true, true},    {"1", "10", true, false},
                         {"0", "10", true, false},  {"5", "0", true, false},   {"5", "10", false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.szFolds) + " " + c.szIterations);
    CWorkbookSettingsReconstruction settings = OneSpeed(masts.m_workbook);
    if (!c.bColumns) {
      settings.SetColumnsToReconstruct(masts.m_workbook, {});
    }
    CDlgReviseReconstructAcrossDatasetsUncertainty dialog(masts.m_workbook, settings, nullptr);
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_TEST_FOLDS).text(), "5");
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_TEST_ITERATIONS).text(), "10");
    Control<QLineEdit>(dialog, IDC_TEST_FOLDS).setText(c.szFolds);
    // Changing the text in code does not emit textEdited, which Qt sends only for typing, so the
    // signal is emitted by hand. Without it the dialog would not learn of the new count.
    emit Control<QLineEdit>(dialog, IDC_TEST_FOLDS).textEdited(c.szFolds);
    Control<QLineEdit>(dialog, IDC_TEST_ITERATIONS).setText(c.szIterations);
    emit Control<QLineEdit>(dialog, IDC_TEST_ITERATIONS).textEdited(c.szIterations);
    EXPECT_EQ(Enabled(dialog, IDC_TEST_START), c.bStart);
    EXPECT_FALSE(Enabled(dialog, IDOK)) << "no results yet";
  }
}

// A count that is no whole number in its field's range is refused before
// Start: Start waits, a notice names the field and its range, the count
// in force stays, and Start pressed anyway runs nothing and asks nothing.
TEST_F(DlgReviseReconstructAcrossDatasetsTest, TheUncertaintyTestRefusesCountsOutsideTheirRanges) {
  STwoMasts masts;
  const struct {
    int m_nID;
    const char* m_szNotice;
  } fields[] = {{IDC_TEST_FOLDS, "Folds must be a number from 2 to 1000."},
                {IDC_TEST_ITERATIONS, "Iterations must be a number from 1 to 1000."}};
  for (const auto& field : fields) {
    // The texts are no number at all, nothing, a number too large for a double, one below both
    // ranges, and 1001, the first whole number above the upper limit of both fields.
    for (const char* szText : {"abc", "", "1e400", "-3", "1001"}) {
      SCOPED_TRACE(std::string(field.m_szNotice) + " \"" + szText + "\"");
      CDlgReviseReconstructAcrossDatasetsUncertainty dialog(masts.m_workbook, OneSpeed(masts.m_workbook), nullptr);
      dialog.show();
      Control<QLineEdit>(dialog, field.m_nID).setText(szText);
      emit Control<QLineEdit>(dialog, field.m_nID).textEdited(szText);
      EXPECT_FALSE(Enabled(dialog, IDC_TEST_START));
      const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
      // The notice is searched for among all labels by its text, and it has to be visible: a
      // hidden label with the right words would not tell the user anything.
      EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* pLabel) {
        return pLabel->isVisible() && pLabel->text() == QString(field.m_szNotice);
      }));
      // The defaults 5 and 10 are still in force, as the refused text is never taken over, not
      // even as a number cut to the range.
      EXPECT_EQ(dialog.GetInputs().m_nFolds, 5);
      EXPECT_EQ(dialog.GetInputs().m_nIterations, 10);
      // Called directly, past the disabled button, to show that the method checks for itself.
      // Empty outputs and no recorded question mean that it returned before doing or asking
      // anything.
      dialog.StartTest();
      EXPECT_TRUE(dialog.GetOutputs().m_aDatasets.empty());
      EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());
    }
  }
}

TEST_F(DlgReviseReconstructAcrossDatasetsTest, TheUncertaintyTestSummarisesAsTheWorkhorseAlone) {
  STwoMasts masts;
  const CWorkbookSettingsReconstruction settings = OneSpeed(masts.m_workbook);
  CDlgReviseReconstructAcrossDatasetsUncertainty dialog(masts.m_workbook, settings, nullptr);
  dialog.show();
  // The smallest counts allowed, 2 folds and 1 iteration, keep the test short; it runs twice here,
  // once in the dialog and once alone.
  for (const auto& [nID, szText] : {std::pair{IDC_TEST_FOLDS, "2"}, std::pair{IDC_TEST_ITERATIONS, "1"}}) {
    Control<QLineEdit>(dialog, nID).setText(szText);
    emit Control<QLineEdit>(dialog, nID).textEdited(szText);
  }
  dialog.StartTest();
  ASSERT_EQ(dialog.GetOutputs().m_iStatus, 1);
  EXPECT_FALSE(dialog.GetOutputs().m_aDatasets.empty());
  EXPECT_TRUE(Enabled(dialog, IDOK));
  EXPECT_FALSE(Enabled(dialog, IDC_TEST_START)) << "complete: nothing new to test";
  EXPECT_TRUE(Control<QWidget>(dialog, IDC_TEST_GRID_FIRST).isVisible()) << "by type first";

  aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs alone;
  {
    aeolyx_engine_lib::CWorkhorseReconstructionUncertainty workhorse;
    // Takes the inputs from the dialog rather than building them again, so a count that the dialog
    // failed to take over would not show here. The expected side is what the workhorse makes of
    // those same inputs.
    workhorse.Run(masts.m_workbook, dialog.GetInputs(), alone);
  }
  alone.BuildSummariesByColumn();
  alone.BuildSummariesByDataset();
  alone.BuildSummariesByType();
  for (const auto& [pShown, pAlone] :
       {std::pair{&dialog.GetOutputs().m_aSummariesByType, &alone.m_aSummariesByType},
        std::pair{&dialog.GetOutputs().m_aSummariesByDataset, &alone.m_aSummariesByDataset},
        std::pair{&dialog.GetOutputs().m_aSummariesByColumn, &alone.m_aSummariesByColumn}}) {
    ASSERT_EQ(pShown->size(), pAlone->size());
    for (std::size_t n = 0; n < pShown->size(); ++n) {
      EXPECT_EQ((*pShown)[n].m_nTests, (*pAlone)[n].m_nTests);
      EXPECT_EQ((*pShown)[n].m_sColumnLabel, (*pAlone)[n].m_sColumnLabel);
      // The biases are compared exactly, without a tolerance. This holds only as long as two runs
      // with equal inputs divide the data into the same folds and compute in the same order.
      EXPECT_EQ((*pShown)[n].m_fSimilarityBias, (*pAlone)[n].m_fSimilarityBias);
    }
  }

  // Other numbers forget the outcome.
  Control<QLineEdit>(dialog, IDC_TEST_FOLDS).setText("3");
  emit Control<QLineEdit>(dialog, IDC_TEST_FOLDS).textEdited("3");
  // The new count alone clears the outputs, before any new test, so that OK cannot hand on results
  // that belong to other numbers than those on screen.
  EXPECT_TRUE(dialog.GetOutputs().m_aDatasets.empty());
  EXPECT_FALSE(Enabled(dialog, IDOK));
  EXPECT_TRUE(Enabled(dialog, IDC_TEST_START));
  EXPECT_FALSE(Control<QWidget>(dialog, IDC_TEST_GRID_FIRST).isVisible());
}

// The same calm reference mast under the uncertainty test: no fold fills
// from it, and the window names it once, with the reason, in the
// words of the gap-filling window, until other counts forget the outcome.
TEST_F(DlgReviseReconstructAcrossDatasetsTest, TheUncertaintyTestNamesTheReferencesWhoseRelationWasNotMade) {
  const SMarkedSentences sentences;
  STwoMasts masts;
  MakeSpeedsCalm(*masts.m_workbook.m_apDatasets[1]->m_pDataFrame);
  CWorkbookSettingsReconstruction settings = OneSpeed(masts.m_workbook);
  settings.m_eSpeedAlgorithm = aeolyx_engine_lib::EMCPAlgorithm::WEIBULL_FIT;
  settings.m_fMinimumRSquared = 0.0f;
  const TriKey target = settings.m_akColumnsToReconstruct.front();
  ASSERT_FALSE(settings.m_akMCPReferenceColumns.empty());
  CDlgReviseReconstructAcrossDatasetsUncertainty dialog(masts.m_workbook, settings, nullptr);
  dialog.show();
  const auto& text = Control<QLabel>(dialog, IDC_TEST_REFUSED_TEXT);
  EXPECT_FALSE(text.isVisible()) << "nothing refused before a test";
  // Two folds in two iterations try each reference up to 4 times, so the six calm speeds can be
  // refused up to 24 times. With a single try the test could not tell whether repeats are merged.
  for (const auto& [nID, szText] : {std::pair{IDC_TEST_FOLDS, "2"}, std::pair{IDC_TEST_ITERATIONS, "2"}}) {
    Control<QLineEdit>(dialog, nID).setText(szText);
    emit Control<QLineEdit>(dialog, nID).textEdited(szText);
  }
  dialog.StartTest();
  const auto& outputs = dialog.GetOutputs();
  ASSERT_EQ(outputs.m_iStatus, 1);

  // Every calm reference once, of the tested dataset's own column, however
  // many folds and iterations refused it.
  const auto* pTarget = masts.m_workbook.FindDataset(target.m_sDatasetID)->m_pDataFrame->FindColumnByID(
      target.m_sColumnID);
  // The expected label comes from the column in the workbook and not from the notices, so a notice
  // naming some other column would be found out.
  ASSERT_NE(pTarget, nullptr);
  std::set<std::string> sources;
  for (const auto& notice : outputs.m_aNoRelationNotices) {
    EXPECT_EQ(notice.m_iCode, aeolyx_engine_lib::kNoticeSourceMadeNoRelation);
    EXPECT_EQ(notice.m_sDatasetID, target.m_sDatasetID);
    EXPECT_EQ(notice.m_sTargetLabel, pTarget->GetLabel(true));
    EXPECT_EQ(notice.m_sKey, "WARNING_LTA_REFERENCE_WITHOUT_SPREAD");
    sources.insert(notice.m_sSourceLabel);
  }
  EXPECT_EQ(outputs.m_aNoRelationNotices.size(), 6u) << "the reference mast's six speeds";
  EXPECT_EQ(sources.size(), outputs.m_aNoRelationNotices.size());
  // No fold filled a step from them.
  std::size_t nTests = 0;
  for (const auto& dataset : outputs.m_aDatasets) {
    for (const auto& column : dataset.m_aColumns) {
      for (const auto& entry : column.m_aSingleTests) {
        ++nTests;
        // Counts the time steps filled through a relation with a reference. Steps filled in other
        // ways do not matter here, so only this one subdivision has to be 0.
        EXPECT_EQ(entry.m_test.m_aSubdivisions[static_cast<std::size_t>(
                                                   aeolyx_engine_lib::EUncertaintySubdivision::MCP)]
                      .m_nTimeSteps,
                  0);
      }
    }
  }
  // Guards the loops above: with no single test in the outputs they would check nothing and still
  // pass.
  EXPECT_GT(nTests, 0u);

  EXPECT_TRUE(text.isVisible());
  EXPECT_TRUE(Control<QLabel>(dialog, IDC_TEST_REFUSED_ICON).isVisible());
  EXPECT_EQ(text.text().toStdString(), "No gaps of '" + pTarget->GetLabel(true) +
                                           "' were filled from 6 reference columns: "
                                           "<WARNING_LTA_REFERENCE_WITHOUT_SPREAD>");

  // Other counts forget the outcome and its refusals.
  Control<QLineEdit>(dialog, IDC_TEST_FOLDS).setText("3");
  emit Control<QLineEdit>(dialog, IDC_TEST_FOLDS).textEdited("3");
  EXPECT_TRUE(dialog.GetOutputs().m_aNoRelationNotices.empty());
  EXPECT_FALSE(text.isVisible());
}

TEST_F(DlgReviseReconstructAcrossDatasetsTest, AStoppedUncertaintyTestCanRunAgain) {
  STwoMasts masts;
  CDlgReviseReconstructAcrossDatasetsUncertainty dialog(masts.m_workbook, OneSpeed(masts.m_workbook), nullptr);
  dialog.show();
  // The lambda runs inside StartTest, the only time when Stop can be clicked and Cancel and the
  // counts are locked. If it did not run, the test would finish with status 1 and the check of the
  // status below would fail.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.IsRunning());
    EXPECT_FALSE(Enabled(dialog, IDCANCEL));
    EXPECT_FALSE(Enabled(dialog, IDC_TEST_FOLDS));
    Control<QPushButton>(dialog, IDC_TEST_STOP).click();
  });
  dialog.StartTest();
  EXPECT_FALSE(dialog.IsRunning());
  EXPECT_NE(dialog.GetOutputs().m_iStatus, 1);
  EXPECT_TRUE(Enabled(dialog, IDC_TEST_START));
  EXPECT_TRUE(Enabled(dialog, IDCANCEL));
}

// While a run lasts, a close of the window system (Alt+F4: neither window
// has a close box) leaves the window open, saying why in a box under its
// title; the run goes on to its end.
TEST_F(DlgReviseReconstructAcrossDatasetsTest, WhileARunLastsTheWindowRefusesACloseSayingWhy) {
  STwoMasts masts;
  const auto expectRefused = [this](QDialog& dialog, const std::string& why) {
    // Scripted before the close is sent, because the box opens while the event is being handled.
    // The number of questions is noted next, so that an earlier box cannot pass for this one.
    m_services.Prompts().AnswerMessageBoxSaying(why, platform::EPromptAnswer::Ok);
    const std::size_t before = m_services.Prompts().GetQuestions().size();
    // A dialog has a window handle only once its native window exists, hence the wait for exposure
    // in both blocks below before a run begins.
    QWindow* pWindow = dialog.windowHandle();
    ASSERT_NE(pWindow, nullptr) << "the window is not on screen";
    QCloseEvent request;
    // The event goes to the QWindow, the way the window system delivers a close, and not through a
    // call on the dialog. A close event starts out accepted, so finding it not accepted proves
    // that it was refused.
    QCoreApplication::sendEvent(pWindow, &request);
    EXPECT_FALSE(request.isAccepted()) << "the close was taken during the run";
    EXPECT_TRUE(dialog.isVisible()) << "the close ended the window during the run";
    const auto& questions = m_services.Prompts().GetQuestions();
    ASSERT_EQ(questions.size(), before + 1) << "the close was refused without a word";
    EXPECT_EQ(questions.back().strText, why);
    EXPECT_EQ(questions.back().strTitle, dialog.windowTitle().toStdString());
  };
  {
    CDlgReviseReconstructAcrossDatasets dialog(&masts.m_workbook);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    FillOnlyTheFirstSpeed(dialog);
    bool bRunning = false;
    QTimer::singleShot(0, &dialog, [&] {
      bRunning = dialog.IsRunning();
      expectRefused(dialog,
                    "The reconstruction is running: click Stop Reconstruction to end it, then close the window.");
    });
    dialog.StartReconstruction();
    // The flag shows that the close arrived during the run; a close after the run would be an
    // ordinary one and prove nothing. The outcome of 1 shows that the refused close did not act as
    // a Stop.
    EXPECT_TRUE(bRunning) << "the close came after the run";
    EXPECT_EQ(dialog.GetLastOutcome(), 1) << "the refused close stopped the run";
    EXPECT_TRUE(dialog.isVisible());
  }
  {
    CDlgReviseReconstructAcrossDatasetsUncertainty dialog(masts.m_workbook, OneSpeed(masts.m_workbook), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    bool bRunning = false;
    QTimer::singleShot(0, &dialog, [&] {
      bRunning = dialog.IsRunning();
      expectRefused(dialog, "The test is running: click Stop Test to end it, then close the window.");
    });
    dialog.StartTest();
    EXPECT_TRUE(bRunning) << "the close came after the test";
    EXPECT_EQ(dialog.GetOutputs().m_iStatus, 1) << "the refused close stopped the test";
    EXPECT_TRUE(dialog.isVisible());
  }
}

TEST_F(DlgReviseReconstructAcrossDatasetsTest, NewReferencesStartUncheckedAndThoseNoLongerOfferedDropOut) {
  STwoMasts masts;
  CDlgReviseReconstructAcrossDatasets dialog(&masts.m_workbook);
  dialog.show();
  auto& columns = Control<CCheckboxListOfColumns>(dialog, IDC_ACROSS_COLUMNS);
  auto& mcp = Control<CCheckboxListOfColumns>(dialog, IDC_ACROSS_MCP_REFERENCES);
  // Only the first column to fill: references of other types drop out.
  columns.UncheckAll();
  columns.item(0)->setCheckState(Qt::Checked);
  // A copy, not a reference, since the settings change again when all columns are selected below.
  const std::vector<TriKey> narrowed = dialog.m_settings.m_akMCPReferenceColumns;
  EXPECT_EQ(static_cast<int>(mcp.GetCheckedIndices().size()), static_cast<int>(narrowed.size()));
  EXPECT_EQ(dialog.m_settings.m_akColumnsToReconstruct, std::vector<TriKey>{columns.GetColumnKey(0)});
  // Every column again: the references of the new types are offered
  // unchecked.
  const int nOfferedBefore = mcp.count();
  Control<QCheckBox>(dialog, IDC_ACROSS_SELECT_ALL_COLUMNS).click();
  EXPECT_GT(mcp.count(), nOfferedBefore);
  // The list has grown while the checked keys are the same and in the same order. An entry newly
  // offered thus never becomes a reference until the user checks it.
  EXPECT_EQ(dialog.m_settings.m_akMCPReferenceColumns, narrowed);
}

}  // namespace
}  // namespace ui
