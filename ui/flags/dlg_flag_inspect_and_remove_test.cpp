// Inspect and Remove Flags on the demo masts of the project's logger
// files: the listed segments equal the engine's search for the ticked
// columns and flags, the statistics tables equal the engine's units, the
// selected rows of a sorted list are exactly what goes, the session ends
// by OK, Cancel or the preference, and the list exports through the
// engine or as text.
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "ui/flags/dlg_flag_inspect_and_remove.h"
#include "ui/flags/flag_commands.h"
#include "ui/flags/flag_window_close_test_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/flag_statistics_tables.h"
#include "grids/grid_formatted_data.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/lists/list_ctrl_flagged_segments.h"
#include "widgets/panes/command_dialog_test_helper.h"
#include "widgets/status/popup_status.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CVizadivaFlaggedSegments;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;

constexpr const char* kInspectedMast = "mast_10min_demo";

using SSegmentKey = std::tuple<std::string, std::string, std::int64_t, std::int64_t>;

std::vector<SSegmentKey> Keys(const CVizadivaFlaggedSegments& result) {
  std::vector<SSegmentKey> keys;
  for (const auto& segment : result.m_aFlaggedSegments) {
    keys.emplace_back(segment.m_sColumnID, segment.m_sFlagID, segment.m_Segment.m_iFirst, segment.m_Segment.m_iLast);
  }
  return keys;
}

class DlgFlagInspectAndRemoveTest : public ::testing::Test {
 protected:
  // Icing on two runs of the first three columns, Tower on one run of the
  // second; the TOA5 mast without flags.
  void SetUp() override {
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      CDataFrame& frame = *pDataset->m_pDataFrame;
      auto& flags = frame.GetFlagManagerForWriting(changer.WriteKey());
      flags.AddFlagIfNew(CFlag("Icing", 0xFF8000, false, true, ""));
      flags.AddFlagIfNew(CFlag("Tower", 0x00AA00, true, true, ""));
      if (pDataset->m_sDatasetID != kInspectedMast) {
        continue;
      }
      // Through a frame changer, so that the calculated columns that read
      // these columns carry their flags as well.
      aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction flagging(frame);
      for (std::size_t n = 0; n < 3; ++n) {
        const std::string columnID = frame.GetColumns()[n]->GetID();
        CSegmentChain icing(frame, CSegment(10 + static_cast<std::int64_t>(n), 20));
        icing.AppendSegment(CSegment(40, 44 + static_cast<std::int64_t>(n)));
        flagging.FlagColumn(columnID, "Icing", icing, false);
        if (n == 1) {
          flagging.FlagColumn(columnID, "Tower", CSegmentChain(frame, CSegment(60, 70)), false);
        }
      }
    }
  }

  CDataFrame& Frame() { return *m_workbook.FindDataset(kInspectedMast)->m_pDataFrame; }

  std::unique_ptr<CDlgFlagInspectAndRemove> Open() {
    auto pDialog = std::make_unique<CDlgFlagInspectAndRemove>(m_workbook, nullptr);
    pDialog->resize(1200, 800);
    pDialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    return pDialog;
  }

  // The engine's search for what the window has ticked.
  CVizadivaFlaggedSegments Search(const CDlgFlagInspectAndRemove& dialog) {
    CVizadivaFlaggedSegments expected;
    expected.Generate(Frame(), aeolyx_engine_lib::GetColumnIDsOfDataset(dialog.GetCheckedColumns(), kInspectedMast),
                      dialog.GetCheckedFlagIDs());
    return expected;
  }

  std::size_t Revisions() { return m_workbook.FindDataset(kInspectedMast)->m_revisionStack.m_aRevisions.size(); }

  testing::CMemoryProfileApplication m_profile{"/data/Aeolyte"};
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
};

TEST_F(DlgFlagInspectAndRemoveTest, TheListHoldsTheEnginesSegmentsOfTheTickedColumnsAndFlags) {
  auto pDialog = Open();
  auto& columns = Control<CCheckboxListOfColumns>(*pDialog, IDC_INSPECT_COLUMNS);
  auto& flags = Control<CCheckboxListOfFlags>(*pDialog, IDC_INSPECT_FLAGS);
  const auto& list = Control<CListCtrlFlaggedSegments>(*pDialog, IDC_INSPECT_SEGMENTS);
  const struct {
    const char* m_pName;
    std::function<void()> m_tick;
    std::size_t m_nSegments;
  } cases[] = {
      // The seven segments of the measured columns and the copies their
      // turbulence intensities and power densities carry.
      {"everything ticked", [] {}, 21},
      {"Tower off",
       [&] {
         for (int item = 0; item < flags.count(); ++item) {
           if (flags.item(item)->text() == QStringLiteral("Tower")) {
             flags.SetCheck(item, 0);
           }
         }
       },
       18},
      {"the first column off", [&] { columns.SetCheck(0, 0); }, 16},
      {"no column", [&] { columns.UncheckAll(); }, 0},
  };
  for (const auto& c : cases) {
    c.m_tick();
    EXPECT_EQ(Keys(pDialog->GetFlaggedSegments()), Keys(Search(*pDialog))) << c.m_pName;
    EXPECT_EQ(pDialog->GetFlaggedSegments().m_aFlaggedSegments.size(), c.m_nSegments) << c.m_pName;
    EXPECT_EQ(list.GetItemCount(), static_cast<int>(c.m_nSegments)) << c.m_pName;
    EXPECT_EQ(Control<QPushButton>(*pDialog, IDC_INSPECT_UNFLAG_THESE).isEnabled(), c.m_nSegments > 0) << c.m_pName;
    // The search's status box goes once the list is made.
    for (const QWidget* pWindow : QApplication::topLevelWidgets()) {
      const auto* pStatus = dynamic_cast<const CDlgPopUpStatus*>(pWindow);
      EXPECT_FALSE(pStatus != nullptr && pStatus->isVisible())
          << c.m_pName << " " << const_cast<CDlgPopUpStatus*>(pStatus)->GetStatusLabel()->text().toStdString();
    }
  }
}

TEST_F(DlgFlagInspectAndRemoveTest, StatisticsTablesShowTheEnginesUnits) {
  auto pDialog = Open();
  const CDataFrame& frame = Frame();
  aeolyx_engine_lib::CVizadivaFlaggedRecords overall;
  overall.GenerateForDataFrame(frame, false);
  const aeolyx_engine_lib::TriKey key = Control<CComboBoxOfColumns>(*pDialog, IDC_INSPECT_DATA_COLUMN).GetSelectedColumnKey();
  ASSERT_FALSE(key.m_sColumnID.empty());
  aeolyx_engine_lib::CVizadivaAnnualFlagStatistics annual;
  annual.Generate(m_workbook, key, aeolyx_engine_lib::CFilterCriteria(frame));
  aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics monthly;
  monthly.Generate(m_workbook, key, aeolyx_engine_lib::CFilterCriteria(frame), false);
  CGridFormatterFlaggedRecords overallTable(overall);
  CGridFormatterAnnualFlagStatistics annualTable(annual);
  CGridFormatterMonthlyFlagStatistics monthlyTable(monthly);
  const struct {
    int m_nRadio;
    int m_nGrid;
    CGridFormatter* m_pExpected;
  } modes[] = {
      {IDC_INSPECT_OVERALL, IDC_INSPECT_OVERALL_GRID, &overallTable},
      {IDC_INSPECT_BY_YEAR, IDC_INSPECT_ANNUAL_GRID, &annualTable},
      {IDC_INSPECT_BY_MONTH, IDC_INSPECT_MONTHLY_GRID, &monthlyTable},
  };
  for (const auto& mode : modes) {
    QTest::mouseClick(&Control<QRadioButton>(*pDialog, mode.m_nRadio), Qt::LeftButton);
    const auto& grid = Control<CGridFormattedData>(*pDialog, mode.m_nGrid);
    EXPECT_TRUE(grid.isVisible()) << mode.m_nRadio;
    EXPECT_FALSE(pDialog->GetFlaggedSegments().m_aFlaggedSegments.empty());
    ASSERT_EQ(grid.GetNumberOfRows(), mode.m_pExpected->GetNumberOfRows()) << mode.m_nRadio;
    ASSERT_EQ(grid.GetNumberOfColumns(), mode.m_pExpected->GetNumberOfColumns()) << mode.m_nRadio;
    ASSERT_GT(grid.GetNumberOfRows(), 0);
    for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
      for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
        EXPECT_EQ(grid.GetText(col, row), mode.m_pExpected->GetCellText(col, row)) << mode.m_nRadio << " " << col << "," << row;
      }
    }
  }
}

// After a sort by flag the selected rows stand for other segments than
// their row numbers: exactly theirs go, in one session that OK keeps.
TEST_F(DlgFlagInspectAndRemoveTest, UnflagSelectedAfterSortingRemovesExactlyTheSelectedSegments) {
  auto pDialog = Open();
  QTest::mouseClick(&Control<QCheckBox>(*pDialog, IDC_INSPECT_SHOW_LIST), Qt::LeftButton,
                    Qt::NoModifier, QPoint(6, 6));
  auto& list = Control<CListCtrlFlaggedSegments>(*pDialog, IDC_INSPECT_SEGMENTS);
  ASSERT_TRUE(list.isVisible());
  // The measured columns alone: a calculated column's flags follow its
  // inputs', so they go with the inputs' segments.
  auto& columns = Control<CCheckboxListOfColumns>(*pDialog, IDC_INSPECT_COLUMNS);
  for (int item = 0; item < columns.count(); ++item) {
    if (Frame().FindColumnByID(columns.GetColumnKey(item).m_sColumnID)->IsCalculated()) {
      columns.SetCheck(item, 0);
    }
  }
  const std::vector<SSegmentKey> before = Keys(pDialog->GetFlaggedSegments());
  ASSERT_EQ(before.size(), 7U);
  list.SortByColumn(1);
  list.SortByColumn(1);  // Tower first
  list.SetItemSelected(0, true);
  list.SetItemSelected(2, true);
  std::vector<SSegmentKey> removed;
  for (const std::int64_t segment : list.GetSelectedSegments()) {
    removed.push_back(before[static_cast<std::size_t>(segment)]);
  }
  EXPECT_EQ(std::get<1>(removed.front()), "Tower");
  const std::size_t revisions = Revisions();
  QTest::mouseClick(&Control<QPushButton>(*pDialog, IDC_INSPECT_UNFLAG_SELECTED), Qt::LeftButton);
  std::vector<SSegmentKey> expected;
  for (const SSegmentKey& key : before) {
    if (std::find(removed.begin(), removed.end(), key) == removed.end()) {
      expected.push_back(key);
    }
  }
  EXPECT_EQ(Keys(pDialog->GetFlaggedSegments()), expected);
  EXPECT_EQ(Keys(Search(*pDialog)), expected) << "the dataset itself lost them";
  QTest::mouseClick(&Control<QPushButton>(*pDialog, IDC_INSPECT_UNFLAG_ALL), Qt::LeftButton);
  EXPECT_TRUE(Search(*pDialog).m_aFlaggedSegments.empty());
  EXPECT_EQ(Revisions(), revisions + 1) << "one session";
  EXPECT_TRUE(Control<QPushButton>(*pDialog, IDOK).isEnabled());
  QTest::mouseClick(&Control<QPushButton>(*pDialog, IDOK), Qt::LeftButton);
  EXPECT_EQ(pDialog->result(), QDialog::Accepted);
  EXPECT_EQ(Revisions(), revisions + 1);
  EXPECT_FALSE(pDialog->HasSessionChanges()) << "OK closed the session";
}

// Escape keeps the removals, saying why; Cancel asks (unless the preference is off)
// and takes them back.
TEST_F(DlgFlagInspectAndRemoveTest, CancelTakesTheRemovalsBackOnlyWhenConfirmedOrUnasked) {
  const struct {
    const char* m_pName;
    bool m_bConfirm;
    platform::EPromptAnswer m_eAnswer;
    bool m_bUndone;
  } cases[] = {
      {"Yes", true, platform::EPromptAnswer::Yes, true},
      {"No", true, platform::EPromptAnswer::No, false},
      {"preference off", false, platform::EPromptAnswer::Ok, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pName);
    utilities::WriteConfirmCancelInFlagWindows(m_profile, c.m_bConfirm);
    const std::size_t revisions = Revisions();
    const std::size_t segments = Search(*Open()).m_aFlaggedSegments.size();
    auto pDialog = Open();
    QTest::mouseClick(&Control<QPushButton>(*pDialog, IDC_INSPECT_UNFLAG_THESE), Qt::LeftButton);
    ASSERT_TRUE(Search(*pDialog).m_aFlaggedSegments.empty());
    std::size_t questions = m_services.Prompts().GetQuestions().size();
    // Escape in the column list throws the removals away in no case.
    Control<CCheckboxListOfColumns>(*pDialog, IDC_INSPECT_COLUMNS).setFocus();
    questions += testing::ExpectEscapesRefusedSayingWhy(
        *pDialog, {&Control<CCheckboxListOfColumns>(*pDialog, IDC_INSPECT_COLUMNS)}, m_services.Prompts());
    questions += testing::ExpectClosesRefusedSayingWhy(*pDialog, m_services.Prompts());
    QTest::mouseClick(&Control<QRadioButton>(*pDialog, IDC_INSPECT_OVERALL), Qt::LeftButton);
    testing::ExpectEscapeInACellEditorGivesUpThatEditAlone(*pDialog, m_services.Prompts());
    ASSERT_EQ(Revisions(), revisions + 1) << "Escape undid the removals";
    if (c.m_bConfirm) {
      m_services.Prompts().AnswerMessageBox(c.m_eAnswer);
    }
    QTest::mouseClick(&Control<QPushButton>(*pDialog, IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions + (c.m_bConfirm ? 1 : 0));
    EXPECT_EQ(pDialog->isVisible(), !c.m_bUndone);
    EXPECT_EQ(Search(*pDialog).m_aFlaggedSegments.size(), c.m_bUndone ? segments : 0u);
    EXPECT_EQ(Revisions(), c.m_bUndone ? revisions : revisions + 1);
    if (!c.m_bUndone) {
      // Leave the workbook as the next case expects it.
      utilities::WriteConfirmCancelInFlagWindows(m_profile, false);
      QTest::mouseClick(&Control<QPushButton>(*pDialog, IDCANCEL), Qt::LeftButton);
      ASSERT_EQ(Revisions(), revisions);
    }
  }
}

// The segments a flag segments file holds, one key per column of each
// instruction.
std::vector<SSegmentKey> Keys(const std::vector<aeolyx_engine_lib::SFlagInstruction>& instructions) {
  std::vector<SSegmentKey> keys;
  for (const auto& instruction : instructions) {
    for (const std::string& column : instruction.m_asColumnIDs) {
      for (const CSegment& segment : instruction.m_segments.GetSegments()) {
        keys.emplace_back(column, instruction.m_idFlag, segment.m_iFirst, segment.m_iLast);
      }
    }
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

// XML and JSON in any letter case go through the engine's flag segments
// document (which opens again as a flag segments file); anything else is
// the list as tab-separated text in the list's order.
TEST_F(DlgFlagInspectAndRemoveTest, TheListExportsThroughTheEngineForXmlAndJsonAndAsTextOtherwise) {
  auto pDialog = Open();
  const aeolyx_engine_lib::testing::CScratchFolder folder;
  for (const char* name : {"segments.txt", "segments.csv"}) {
    pDialog->ExportList(folder.File(name));
    const std::vector<std::string> lines = Lines(folder.File(name));
    ASSERT_EQ(lines.size(), pDialog->GetFlaggedSegments().m_aFlaggedSegments.size() + 1) << name;
    EXPECT_EQ(lines.front(), "Column\tFlag\tStart Time\tEnd Time\tTime Steps") << name;
    EXPECT_EQ(lines[1].substr(lines[1].rfind('\t') + 1), "11") << "the first Icing run of the first column";
  }

  // One flag and two of the columns ticked, so that the document holds
  // what the window searched, not the whole frame.
  Control<CCheckboxListOfFlags>(*pDialog, IDC_INSPECT_FLAGS).SetCheck(1, 0);
  Control<CCheckboxListOfColumns>(*pDialog, IDC_INSPECT_COLUMNS).SetCheck(0, 0);
  ASSERT_EQ(pDialog->GetCheckedFlagIDs().size(), 1u);
  std::vector<SSegmentKey> listed = Keys(pDialog->GetFlaggedSegments());
  ASSERT_FALSE(listed.empty());
  std::sort(listed.begin(), listed.end());
  for (const char* name : {"segments.xml", "segments.JSON", "segments.Xml"}) {
    const std::string path = folder.File(name);
    const std::size_t questions = m_services.Prompts().GetQuestions().size();
    pDialog->ExportList(path);
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions) << name;
    aeolyx_engine_lib::CModSettingsFlagSegments read;
    std::vector<CFlag> flags;
    ASSERT_TRUE(read.ImportXMLFile(path, flags)) << name;
    EXPECT_EQ(read.m_idDataset, kInspectedMast) << name;
    ASSERT_TRUE(read.m_oPendingInstructions.has_value()) << name;
    EXPECT_EQ(Keys(*read.m_oPendingInstructions), listed) << name;
    ASSERT_EQ(flags.size(), 1u) << name;
    EXPECT_EQ(flags.front().m_sFlagID, *pDialog->GetCheckedFlagIDs().begin()) << name;
  }

  // A file that cannot be made is reported by the path it was to take.
  const struct {
    const char* m_pName;
    const char* m_pMessage;
  } failures[] = {
      {"missing/segments.xml", "Unable to export XML file."},
      {"missing/segments.json", "Unable to export JSON file."},
      {"missing/segments.txt", "Unable to create export file."},
  };
  for (const auto& failure : failures) {
    m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
    const std::size_t questions = m_services.Prompts().GetQuestions().size();
    pDialog->ExportList(folder.File(failure.m_pName));
    ASSERT_EQ(m_services.Prompts().GetQuestions().size(), questions + 1) << failure.m_pName;
    EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, failure.m_pMessage);
    EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, platform::EMessageBoxIcon::Warning);
  }
}

// Before a column is ticked in the plot's list, the plot says how to draw
// one instead of showing empty axes.
TEST_F(DlgFlagInspectAndRemoveTest, ThePlotSaysHowToDrawAColumnBeforeOneIsTicked) {
  auto pDialog = Open();
  auto& plot = Control<plotting::CTripleTimeSeriesPlot>(*pDialog, IDC_INSPECT_PLOT);
  const plotting::MPlot& lower = plot.GetPanel().GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER);
  EXPECT_NE(lower.GetNothingToShowReason().find("tick a column"), std::string::npos);
  plot.GetPanel().SetChannelVisible(plotting::CTripleTSPlotWithLegend::PANE_LOWER, 0, true, true);
  EXPECT_TRUE(lower.GetNothingToShowReason().empty());
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// A report's flag tables name the dialog by its template: the Flag menu's
// command opens it over the workbook, and a template no command shows
// opens nothing.
TEST_F(DlgFlagInspectAndRemoveTest, ItsTemplateOpensItThroughTheFlagCommand) {
  CAnalysisWindowFactory windows;
  RegisterFlagCommands(windows);
  EXPECT_EQ(windows.GetCommandOfTemplate(IDD_FLAG_INSPECT_AND_REMOVE), command_ids::ID_FLAG_INSPECT_AND_REMOVE);
  const std::size_t revisions = Revisions();
  std::string shown;
  EXPECT_TRUE(testing::LookAtCommandDialog(windows, IDD_FLAG_INSPECT_AND_REMOVE, m_workbook, m_services.Prompts(),
                                           [&shown](QDialog& dialog) {
                                             if (dynamic_cast<CDlgFlagInspectAndRemove*>(&dialog) != nullptr) {
                                               shown = dialog.windowTitle().toStdString();
                                             }
                                           }));
  EXPECT_EQ(shown, "Inspect and Remove Flags");
  EXPECT_EQ(Revisions(), revisions);
  for (const int nTemplateID : {0, IDD_FLAG_INSPECT_AND_REMOVE + 1}) {
    EXPECT_EQ(windows.GetCommandOfTemplate(nTemplateID), 0) << nTemplateID;
    EXPECT_FALSE(testing::LookAtCommandDialog(windows, nTemplateID, m_workbook, m_services.Prompts(),
                                              [](QDialog&) { ADD_FAILURE() << "no dialog is of the template"; }));
  }
}

}  // namespace
}  // namespace ui
