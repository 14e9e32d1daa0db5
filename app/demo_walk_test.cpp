// The README's walk on the demo site (scripts/demo_site; the CTest entry
// demo_site_walk writes the site first and names its folder in
// AEOLYTE_DEMO_SITE), in the program's own window as a user walks it: each
// step its menu command, its window's controls, the prompts answered, and
// the figures the walk states for it read from what the window made. One
// opened workbook carries the steps, in the walk's order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/app_test_helpers.h"
#include "app/main_frame.h"
#include "app/window_families.h"
#include "app/window_mode.h"
#include "engine/editing/mcp_algorithms/mcp_outputs.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/vocabulary/time/year_month.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/io/workbookfiles/demo_site_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag_rule_vocabulary.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/grid_vertical_extrapolation_heights.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/flags/dlg_flag_icing_events.h"
#include "ui/flags/dlg_flag_rule_properties.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/page_flag_rules_define.h"
#include "ui/flags/page_flag_rules_execute.h"
#include "ui/flags/page_flag_icing_events_observed.h"
#include "ui/longterm/dlg_lta_long_term_reference_datasets.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/longterm/page_revise_lta_scaling_targets.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_results.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset.h"
#include "ui/revise/dlg_revise_shear_model.h"
#include "ui/revise/dlg_revise_vertical_extrapolation.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "reports/window/dlg_view_reports.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "ui/turbines/dlg_turbine_shortlist_add.h"
#include "grids/grid_formatted_data.h"
#include "ui/dataset/dataset_windows.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/application_services.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/panes/window_factory.h"

namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CLongTermAdjustment;
using app_testing::Drain;
using platform::CScriptedUserPrompts;

using aeolyx_engine_lib::testing::Figures;
using aeolyx_engine_lib::testing::FlaggedSteps;

// The rows of a web page's tables as their cells' texts, each cell
// closed by "|".
std::vector<std::string> TableRows(const std::string& page) {
  // Works on plain text, not on a parsed document: "<tr" and "</tr>" are matched literally, and
  // entities such as "&amp;" stay as they are written, so an expected row must hold the characters
  // the page itself holds.
  std::vector<std::string> rows;
  // The search resumes one character past the last "<tr", not at that row's end, so a row without
  // a closing tag cannot hide the ones after it. Such a row takes in all the text up to the end of
  // the page.
  for (std::size_t at = page.find("<tr"); at != std::string::npos; at = page.find("<tr", at + 1)) {
    const std::size_t end = page.find("</tr>", at);
    std::string text;
    bool bInTag = false;
    for (const char c : page.substr(at, end == std::string::npos ? std::string::npos : end - at)) {
      // The start of a tag closes the cell before it, and tags in a run give a single bar.
      // "<tr><td>Weibull k</td><td>2.103</td>" becomes "|Weibull k|2.103|". An empty cell
      // therefore leaves no trace, unlike in GridRows, where it shows as "||".
      if (c == '<') {
        bInTag = true;
        if (text.empty() || text.back() != '|') {
          text += '|';
        }
      } else if (c == '>') {
        // Only line breaks are dropped between tags. Spaces are kept, so indentation between two
        // cells would come out as a cell of its own.
        bInTag = false;
      } else if (!bInTag && c != '\n' && c != '\r') {
        text += c;
      }
    }
    rows.push_back(text);
  }
  return rows;
}

// Each row's cells of the grid from the column given, closed by "|" (-1
// for the row heading, where it is not a number).
std::vector<std::string> GridRows(const ui::CGridFormattedData& grid, int nFirst) {
  std::vector<std::string> texts;
  // The bar follows every cell, empty ones too, so positions in the row text stay fixed: "80m
  // orig.||7.429||102,744|" has empty second and fourth cells. The texts are the formatted ones,
  // with thousands separators and the grid's own rounding.
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    std::string text;
    for (int col = nFirst; col < grid.GetNumberOfColumns(); ++col) {
      text += grid.GetText(col, row).toStdString() + "|";
    }
    texts.push_back(text);
  }
  return texts;
}

// A match is the whole row, character for character. One digit or one added column makes the row
// count as absent, which is how these checks pin down formats as well as figures.
bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Ticks the entry of the list that shows the label.
void Tick(ui::CCommonCheckListBox& list, const std::string& label) {
  // The text must match exactly and the first match wins. An entry already ticked stays ticked. An
  // absent label is recorded as a failure without stopping the walk, so the checks that follow
  // still report.
  for (int n = 0; n < list.count(); ++n) {
    if (list.item(n)->text().toStdString() == label) {
      list.item(n)->setCheckState(Qt::Checked);
      return;
    }
  }
  ADD_FAILURE() << label << " is not listed";
}

// Finds a control by its ID and type, and throws when there is none, because a reference cannot
// say "not found" and a gtest ASSERT cannot be used in a function that returns a value. GoogleTest
// reports an exception that leaves the test as a failure, with the ID in its text.
template <class T>
T& Control(const QWidget& window, int nID) {
  T* pControl = ui::FindControlAs<T>(window, nID);
  if (pControl == nullptr) {
    throw std::runtime_error("no control " + std::to_string(nID));
  }
  return *pControl;
}

// The page of the sheet of this type, made the active one.
template <class TPage>
TPage* ShowPage(ui::CEmbeddedPropertySheet* pSheet) {
  // A null sheet falls straight through to the null result, so callers can pass on what a dialog
  // gave them and check once, on the page. With two pages of the same type the first is taken.
  for (int nPage = 0; pSheet != nullptr && nPage < pSheet->GetPageCount(); ++nPage) {
    if (auto* pPage = dynamic_cast<TPage*>(pSheet->GetPage(nPage))) {
      pSheet->SetActivePage(nPage);
      Drain();
      return pPage;
    }
  }
  return nullptr;
}

// Holds one running program for the test: the scratch home, the standing prompts, the application
// and its main window session. Run serves commands that open modal dialogs, OpenPane those that
// open a window in a pane. The small accessors look the document up again on each call, so nothing
// is kept from before a workbook was opened.
class DemoWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the variable the test is skipped, not failed, so the test program can also run where
    // no demo site was written. GTEST_SKIP returns from SetUp and the body does not run, but
    // TearDown still does, and there resetting an empty session is harmless.
    const char* folder = std::getenv("AEOLYTE_DEMO_SITE");
    if (folder == nullptr) {
      GTEST_SKIP() << "run by the CTest entry demo_site_walk, which writes the site first";
    }
    m_folder = folder;
    // The window factory is shared by the whole test program, so another test may have registered
    // the families already. One known template ID stands for all of them.
    if (!ui::GetProgramWindowFactory().Knows(ui::CDlgReviseLongTermAdjustments::kTemplateID)) {
      RegisterWindowFamilies(ui::GetProgramWindowFactory());
    }
    // The import dialog is reached through a program-wide hook. It is set before the application
    // starts, and TearDown empties it so that it does not carry over into the next test.
    ui::SetImportConfigurationDialog(&ui::RunConfigureDatasetDialog);
    m_pApp = std::make_unique<CAeolyteApp>();
    const CAeolyteApp::EStartupBranch branch = m_pApp->InitInstance({});
    m_pSession = StartMainWindow(*m_pApp, branch, m_prompts);
    // A fatal failure in SetUp keeps the body from running, so the steps can use the session
    // without checking it again.
    ASSERT_NE(m_pSession, nullptr);
  }
  void TearDown() override {
    // The session goes first, while the application, the standing prompts and the import hook it
    // may still use are all in place.
    m_pSession.reset();
    ui::SetImportConfigurationDialog({});
  }

  CMainFrame& Frame() { return m_pSession->GetFrame(); }
  aeolyx_engine_lib::CWorkbook& Workbook() { return m_pSession->GetDocument().GetWorkbook(); }
  // Dereferences the dataset without a check, so it may be called only once the first step has
  // opened the mast. That step asserts the dataset is there before its first use.
  CDataFrame& Mast() { return *Workbook().FindDataset("demo_mast")->m_pDataFrame; }
  std::string SitePath(const char* szName) const { return (std::filesystem::path(m_folder) / szName).string(); }

  // The menu command run with the script's answers (in the order asked),
  // every one of them used by the time it is done.
  void Run(int nCommandID, const std::function<void(CScriptedUserPrompts&)>& script) {
    {
      // The script only queues its answers, so it has to run before the command is triggered: the
      // dialogs open and are answered inside trigger(). The standing prompts are put back before
      // this local object is destroyed at the end of the block, so the program does not keep a
      // pointer to it.
      CScriptedUserPrompts prompts;
      ui::SetApplicationPrompts(&prompts);
      script(prompts);
      Frame().GetCommandAction(nCommandID)->trigger();
      // Drained while the script's prompts are still in place, so that a question raised by work
      // the command left pending also meets the script.
      Drain();
      ui::SetApplicationPrompts(&m_prompts);
    }
  }

  // The window of the pane the command opens, beside the summary graphs
  // the program opened with; null without one.
  template <class TWindow>
  TWindow* OpenPane(int nCommandID) {
    // Unlike Run, this installs no prompts: the window stays open afterwards, and its buttons may
    // ask questions later. A step that needs scripted answers sets them before calling this and
    // restores the standing ones when it is done.
    Frame().GetCommandAction(nCommandID)->trigger();
    Drain();
    TWindow* pWindow = nullptr;
    // The loop goes on after a match, so with several windows of the same type the last in the
    // pane list is returned.
    for (ui::CAeolytePane* pPane : Frame().GetPaneList()) {
      if (auto* pShown = dynamic_cast<TWindow*>(pPane->GetDialog())) {
        pWindow = pShown;
      }
    }
    return pWindow;
  }

  // Analyze > Data Coverage with its table (the format button T) shown.
  ui::CDlgAnalyzeDataRecovery* OpenCoverageTable() {
    auto* pWindow = OpenPane<ui::CDlgAnalyzeDataRecovery>(command_ids::ID_ANALYZE_DATA_COVERAGE);
    if (pWindow != nullptr) {
      pWindow->GetFormatButton(1)->click();
      Drain();
    }
    // Null is handed on for the caller to assert, since a fatal assertion works only in a function
    // returning void, as the test body does.
    return pWindow;
  }
  void ClosePaneOf(const QWidget* pWindow) {
    // The pane is found by the identity of its window. Callers do not use their pointer to the
    // window after this call.
    for (ui::CAeolytePane* pPane : Frame().GetPaneList()) {
      if (pPane->GetDialog() == pWindow) {
        pPane->close();
      }
    }
    Drain();
  }

  // Declared first, so it is set up before the application exists and is destroyed last, after the
  // session and the application. In the same way the prompts outlive both of those, and the
  // session is declared after the application it was started from.
  platform::testing::CScratchUserHome m_home{"aeolyte_demo_walk_"};
  CScriptedUserPrompts m_prompts;
  std::unique_ptr<CAeolyteApp> m_pApp;
  std::unique_ptr<CWindowSession> m_pSession;
  std::string m_folder;
};

// The steps are blocks of one test because each builds on the workbook the last one left. The 504
// steps flagged as icing in step 3 lower the valid counts from step 4 on, step 5 fills the March
// gap that step 8's recovery rates count as filled, and step 6 makes the 90 m columns that step 8
// reports. Moving a step changes the expected figures of those after it.
TEST_F(DemoWalk, EveryStepRunsInItsWindowAndGivesTheStatedFigures) {
  {
    SCOPED_TRACE("1. File > Open the mast");
    // Three answers in the order the program asks: the file, the import dialog, which is accepted
    // as it opens, and the message about the values read as missing.
    Run(command_ids::ID_FILE_OPEN, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerOpenFiles({SitePath("demo_mast.dat")});
      prompts.AnswerDialog([](QDialog&) { return true; });
      // The 40 m anemometer's "NAN" of March, said once.
      prompts.AnswerMessageBoxSaying("Values that are not finite numbers were read as missing (1440 values, lines ",
                                     platform::EPromptAnswer::Ok);
    });
    ASSERT_NE(Workbook().FindDataset("demo_mast"), nullptr);
    // 731 days of 144 ten-minute steps, 105,264 in all, gaps included. Later counts are taken from
    // this total.
    EXPECT_EQ(Mast().GetNumberOfTimeSteps(), 731 * 144);
    EXPECT_NEAR(Figures(Mast(), "Spd80mN").m_fMean, 7.42, 0.005);
  }
  {
    SCOPED_TRACE("1. Analyze > Data Coverage: its table, then its Missing Data display");
    auto* pWindow = OpenCoverageTable();
    ASSERT_NE(pWindow, nullptr);
    // Segments valid and invalid, points possible, valid and invalid, rate.
    const std::vector<std::string> coverage = GridRows(*pWindow->GetGrid(ui::CDlgAnalyzeDataRecovery::STATS_GRID), -1);
    // One gap splits the record into two valid segments: 14 days x 144 = 2,016 invalid points,
    // 105,264 - 2,016 = 103,248 valid, which is 98.08 %.
    EXPECT_TRUE(HasRow(coverage, "Spd 80m|10min|2|1|105,264|103,248|2,016|98.08|"));
    // The second gap adds 10 x 144 = 1,440 invalid points: 2,016 + 1,440 = 3,456, and two gaps
    // leave three valid segments.
    EXPECT_TRUE(HasRow(coverage, "Spd 40m|10min|3|2|105,264|101,808|3,456|96.72|"));
    auto& display = *pWindow->GetDisplayCombo();
    for (int n = 0; n < display.count(); ++n) {
      if (display.GetItemData(n) == ui::CDlgAnalyzeDataRecovery::MISSING_DATA) {
        display.setCurrentIndex(n);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand wherever this test chooses from a combo. Without it a window
        // listening for the user's choice would not react.
        emit display.activated(n);
      }
    }
    Drain();
    // Both gaps, the outage on every column.
    const std::vector<std::string> missing = GridRows(*pWindow->GetGrid(ui::CDlgAnalyzeDataRecovery::MISSING_GRID), 0);
    // The end time is the first step after the gap: 10 June 00:00 to 24 June 00:00 is 14 full
    // days, or 2,016 steps.
    EXPECT_TRUE(HasRow(missing, "Spd 80m|2019-06-10 00:00|2019-06-24 00:00|2,016|"));
    EXPECT_TRUE(HasRow(missing, "Spd 40m|2020-03-01 00:00|2020-03-11 00:00|1,440|"));
    ClosePaneOf(pWindow);
  }
  {
    SCOPED_TRACE("2. File > Add Dataset(s) the reference");
    Run(command_ids::ID_FILE_ADD_DATASETS, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerOpenFiles({SitePath("demo_reference.dat")});
      prompts.AnswerDialog([](QDialog&) { return true; });
      // The station has no barometer.
      app_testing::AnswerTheStandardPressureBox(prompts);
    });
    // Asserted because the lines below dereference the dataset.
    ASSERT_NE(Workbook().FindDataset("demo_reference"), nullptr);
    // The names the windows show, as the walk gives them.
    EXPECT_EQ(Workbook().FindDataset("demo_reference")->m_pDataFrame->GetMetadata().m_sNickname, "demo_ref");
    EXPECT_EQ(Mast().GetMetadata().m_sNickname, "demo");
    // Both names matter later: columns are looked up by ID, while the grids' rows and step 5's
    // check lists show the labels.
    for (const auto& [id, label] : {std::pair{"Spd80mN", "Spd 80m"}, std::pair{"Spd60mN", "Spd 60m"},
                                    std::pair{"Spd40mN", "Spd 40m"}, std::pair{"Dir78mS", "Dir 78m"},
                                    std::pair{"T2m", "Tmp 2m"}, std::pair{"RH2m", "RH 2m"}, std::pair{"P2m", "Pres 2m"}}) {
      EXPECT_EQ(Mast().FindColumnByID(id)->GetLabel(false), label) << id;
    }
    for (const auto& [id, label] : {std::pair{"WS50m", "Spd 50m"}, std::pair{"WD50m", "Dir 50m"}}) {
      EXPECT_EQ(Workbook().FindDataset("demo_reference")->m_pDataFrame->FindColumnByID(id)->GetLabel(false), label)
          << id;
    }
  }
  {
    SCOPED_TRACE("3. Flag Icing Events, its Flag button on the observed page, OK");
    // Filled inside the dialog's answer and checked after it, since the dialog can be read only
    // while that answer runs.
    std::string flagID;
    Run(command_ids::ID_FLAG_ICING_EVENTS, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ui::CDlgFlagIcingEvents&>(shown);
        dialog.GetSheet().SetActivePage(0);
        Drain();
        ui::CPageFlagIcingEventsObservedData& page = dialog.GetObservedPage();
        auto& flag = Control<QPushButton>(page, ui::IDC_ICING_FLAG_OBSERVED);
        // A click on a disabled button does nothing in Qt, so the button is checked first, and the
        // page's own message says why if it is not ready. The other steps check their buttons for
        // the same reason.
        EXPECT_TRUE(flag.isEnabled()) << page.GetMessage();
        flag.click();
        Drain();
        flagID = dialog.GetHelper().m_settingsObserved.GetFlagIDs().front();
        // The page's detection: the December episode alone.
        EXPECT_EQ(dialog.GetHelper().m_comparison.m_observed.m_nFormationTimeSteps, 504u);
        // 504 ten-minute steps are three and a half days (504 / 144).
        EXPECT_EQ(dialog.GetHelper().m_comparison.m_observed.m_nPresenceTimeSteps, 504u);
        return true;
      });
    });
    EXPECT_EQ(flagID, "Icing");
    // The flag goes on all three anemometers and the vane, with the same 504 steps on each.
    for (const char* id : {"Spd80mN", "Spd60mN", "Spd40mN", "Dir78mS"}) {
      EXPECT_EQ(FlaggedSteps(Mast(), id, "Icing"), 504) << id;
    }
  }
  {
    SCOPED_TRACE("3. Flag With Rules: Define, Add... the stuck-anemometer rule; Execute");
    Run(command_ids::ID_FLAG_WITH_RULES, [&](CScriptedUserPrompts& prompts) {
      // Two dialogs, one inside the other: clicking Add... in this answer opens the rule's dialog,
      // which takes the second queued answer before the click returns. The outer dialog must
      // therefore be queued first, although it finishes last.
      prompts.AnswerDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ui::CDlgFlagWithRules&>(shown);
        Drain();
        Control<QPushButton>(dialog.GetDefinePage(), ui::IDC_FLAG_RULES_ADD).click();
        Drain();
        ui::CPageFlagRulesExecute& execute = dialog.GetExecutePage();
        dialog.GetSheet().SetActivePage(1);
        Drain();
        auto& rules = Control<ui::CCommonCheckListBox>(execute, ui::IDC_EXECUTE_RULES);
        // Every listed rule is ticked, not just the new one, so the count checked after this step
        // holds for all the listed rules run together.
        for (int n = 0; n < rules.count(); ++n) {
          rules.item(n)->setCheckState(Qt::Checked);
        }
        Drain();
        auto& run = Control<QPushButton>(execute, ui::IDC_EXECUTE_RUN);
        EXPECT_TRUE(run.isEnabled());
        run.click();
        Drain();
        return true;
      });
      // Add...'s rule: on demo_mast's columns, Spd60mN below 0.5 while
      // Spd80mN is above 1 flags Spd60mN as Invalid.
      prompts.AnswerDialog([&](QDialog& rule) {
        Drain();
        // setText emits textChanged but not textEdited, which Qt keeps for typing, so the second
        // signal is sent by hand.
        const auto setText = [&rule](int nID, const char* szText) {
          auto& edit = Control<QLineEdit>(rule, nID);
          edit.setText(QString::fromUtf8(szText));
          emit edit.textEdited(edit.text());
        };
        // Takes the first entry with exactly this text. It also gathers every text offered, so
        // that a failure shows what the combo held. If there is no match, the index stays -1 and
        // the combo is left with no selection.
        const auto choose = [&rule](int nID, const char* szText) {
          auto& combo = Control<QComboBox>(rule, nID);
          int nIndex = -1;
          std::string offered;
          for (int n = 0; n < combo.count(); ++n) {
            offered += " [" + combo.itemText(n).toStdString() + "]";
            if (nIndex < 0 && combo.itemText(n) == QString::fromUtf8(szText)) {
              nIndex = n;
            }
          }
          EXPECT_GE(nIndex, 0) << szText << " offered by " << nID << ":" << offered;
          combo.setCurrentIndex(nIndex);
          emit combo.activated(nIndex);
        };
        setText(ui::IDC_FLAG_RULE_NAME, "Stuck 60 m");
        // The datasets by their nicknames.
        choose(ui::IDC_FLAG_RULE_DATASET, "demo");
        Drain();
        Control<QRadioButton>(rule, ui::IDC_FLAG_RULE_BY_NAMES).click();
        Drain();
        choose(ui::IDC_FLAG_RULE_ROW_FIRST_COLUMN, "Spd60mN");
        EXPECT_TRUE(Control<ui::CComboBoxOfIntegers>(rule, ui::IDC_FLAG_RULE_ROW_COMPARISON)
                        .SelectItemData(static_cast<std::int64_t>(aeolyx_engine_lib::EComparison::LESS_THAN)));
        setText(ui::IDC_FLAG_RULE_ROW_VALUE1, "0.5");
        // The same offset of 2 on each of the row's control IDs addresses another condition row.
        // Its in-use box is clicked before the row is filled; the first condition is filled
        // without such a click.
        Control<QCheckBox>(rule, ui::IDC_FLAG_RULE_ROW_IN_USE + 2).click();
        Drain();
        choose(ui::IDC_FLAG_RULE_ROW_FIRST_COLUMN + 2, "Spd80mN");
        EXPECT_TRUE(Control<ui::CComboBoxOfIntegers>(rule, ui::IDC_FLAG_RULE_ROW_COMPARISON + 2)
                        .SelectItemData(static_cast<std::int64_t>(aeolyx_engine_lib::EComparison::GREATER_THAN)));
        setText(ui::IDC_FLAG_RULE_ROW_VALUE1 + 2, "1");
        choose(ui::IDC_FLAG_RULE_FLAG, "Invalid");
        // This list shows column IDs, not the labels that step 5's lists show. Nothing fails here
        // if the column is absent, but the count of flagged steps after the command would then be
        // wrong.
        auto& flagged = Control<QListWidget>(rule, ui::IDC_FLAG_RULE_COLUMN_NAMES);
        for (int n = 0; n < flagged.count(); ++n) {
          if (flagged.item(n)->text() == QStringLiteral("Spd60mN")) {
            flagged.item(n)->setCheckState(Qt::Checked);
          }
        }
        Drain();
        auto& ok = Control<QPushButton>(rule, ui::IDOK);
        EXPECT_TRUE(ok.isEnabled()) << dynamic_cast<ui::CDlgFlagRuleProperties&>(rule).GetMessageText();
        ok.click();
        // The answer passes on how the dialog itself ended, so a rule that its OK button did not
        // accept is not forced through as accepted.
        return rule.result() == QDialog::Accepted;
      });
    });
    // The eleven stuck days but one calm ten minutes.
    EXPECT_EQ(FlaggedSteps(Mast(), "Spd60mN", "Invalid"), 11 * 144 - 1);
  }
  {
    SCOPED_TRACE("4. Long Term Adjustments: Reference Datasets, Add, both roads");
    Run(command_ids::ID_REVISE_LONG_TERM_ADJUSTMENTS, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ui::CDlgReviseLongTermAdjustments&>(shown);
        Drain();
        // The reference is settled before Add, in a dialog of its own that takes the second queued
        // answer while this one waits.
        Control<QPushButton>(dialog, ui::CDlgReviseLongTermAdjustments::kReferenceDatasetsID).click();
        Drain();
        Control<QPushButton>(dialog, ui::CDlgReviseLongTermAdjustments::kAddID).click();
        Drain();
        auto& step = Control<ui::CComboBoxOfIntegers>(dialog, ui::CDlgReviseLongTermAdjustments::kTimeStepComboID);
        // The step is in minutes: the mast's ten-minute record and the hourly reference are
        // brought to hourly values, which the count of the extended series below confirms.
        EXPECT_TRUE(step.SelectItemData(60));
        emit step.activated(step.currentIndex());
        Drain();
        // Checks inside a dialog's answer are EXPECTs because the answer returns a bool, and
        // gtest's ASSERTs cannot return from such a function. Where a null pointer would follow,
        // an explicit test guards it.
        EXPECT_EQ(Workbook().m_apAdjustments.size(), 1u);
        Control<QAbstractButton>(dialog, ui::CDlgReviseLongTermAdjustments::kExtendRadioID).click();
        Drain();
        auto* pSynthesis = ShowPage<ui::CPageReviseLTASynthesizeData>(dialog.GetExtensionSheet());
        EXPECT_NE(pSynthesis, nullptr);
        if (pSynthesis != nullptr) {
          auto& extend = Control<QPushButton>(*pSynthesis, ui::CPageReviseLTASynthesizeData::kExtendID);
          EXPECT_TRUE(extend.isEnabled());
          extend.click();
          Drain();
        }
        // The cast is to a reference, so an adjustment of another type throws here instead of
        // giving a null pointer to be used below.
        auto& adjustment = dynamic_cast<CLongTermAdjustment&>(*Workbook().m_apAdjustments.front());
        // The extension road: the fit Correlate Speed shows beside the
        // first algorithm, the extended series of Synthesize Data.
        const aeolyx_engine_lib::CMCPOutputs& outputs = adjustment.m_outputs;
        // The key is looked for before at() is called, so an algorithm without a description fails
        // as a comparison with an empty text and does not end the walk with an exception.
        EXPECT_EQ(outputs.m_mapAlgorithmDescriptions.count(3) != 0 ? outputs.m_mapAlgorithmDescriptions.at(3) : "",
                  "y = 1.135x + 0.4900 (R2 = 0.987)");
        // 7,305 days x 24 hours = 175,320 hourly values, the twenty years of the reference.
        EXPECT_EQ(outputs.m_statsExtended.m_speedStats.m_nCount, std::uint64_t{7305} * 24);
        EXPECT_NEAR(outputs.m_statsExtended.m_speedStats.m_fMean, 7.53, 0.005);
        // The scaling road, its pages shown in turn: a balanced year raised
        // to the long-term level and carried to the proposed heights.
        Control<QAbstractButton>(dialog, ui::CDlgReviseLongTermAdjustments::kScalingRadioID).click();
        Drain();
        ui::CEmbeddedPropertySheet* pScaling = dialog.GetScalingSheet();
        EXPECT_NE(pScaling, nullptr);
        for (int nPage = 0; pScaling != nullptr && nPage < pScaling->GetPageCount(); ++nPage) {
          pScaling->SetActivePage(nPage);
          Drain();
        }
        // Its table: the onsite speed over the twelve months and the
        // long-term one, changed from it.
        auto* pTargets = ShowPage<ui::CPageReviseLTAScalingTargets>(pScaling);
        EXPECT_NE(pTargets, nullptr);
        // Without the page the list is empty, so the row checks below fail one by one and nothing
        // is read through a null pointer.
        const std::vector<std::string> targets =
            pTargets == nullptr ? std::vector<std::string>{}
                                : GridRows(Control<ui::CGridFormattedData>(
                                               *pTargets, ui::CPageReviseLTAScalingTargets::kResultsTableID),
                                           -1);
        // 103,248 measured steps less the 504 iced ones leave 102,744.
        EXPECT_TRUE(HasRow(targets, "80m orig.||7.429||102,744|")) << "the record as measured, the iced steps left out";
        // Twelve months that include a leap day: 366 x 144 = 52,704 steps.
        EXPECT_TRUE(HasRow(targets, "80m conc.||7.611||52,704|")) << "the twelve months";
        // The change is taken from the twelve months' speed, not from the whole record: 7.529 /
        // 7.611 - 1 is about -1.08 %.
        EXPECT_TRUE(HasRow(targets, "80m LTA||7.529|-1.076%|52,704|"));
        EXPECT_EQ(adjustment.GetSelectedMonths().m_aMonths.size(), 12u);
        EXPECT_TRUE(adjustment.GetSelectedMonths().IsSeasonallyBalanced());
        const aeolyx_engine_lib::SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
        EXPECT_NEAR(package.m_targetSpeed.m_fMean, 7.45, 0.005);
        // Floats can be compared exactly here because these whole numbers have exact
        // representations.
        EXPECT_EQ(package.m_afHeights, (std::vector<float>{50.0f, 80.0f, 110.0f, 140.0f}));
        // The speeds follow a power law with an exponent of about 0.17: from 80 m to 110 m, 7.53 x
        // (110 / 80)^0.17 = 7.95.
        const double longTerm[] = {6.95, 7.53, 7.95, 8.28};
        // Bounded by the result's own length too, so a list that is too short is not read past its
        // end.
        for (std::size_t n = 0; n < 4 && n < package.m_aSpeedAtHeights.size(); ++n) {
          EXPECT_NEAR(package.m_aSpeedAtHeights[n].m_fMean, longTerm[n], 0.005) << package.m_afHeights[n] << " m";
        }
        return true;
      });
      // Its Reference Datasets button's dialog: the reference is ticked as
      // it opens (twenty gap-free hourly years are taken for a modelled
      // record, the kind proposed as a reference), and is left so.
      prompts.AnswerDialog([](QDialog& references) {
        EXPECT_EQ(Control<ui::CCheckboxListOfDatasets>(references, ui::CDlgLTALongTermReferenceDatasets::kListID)
                      .GetCheckedDatasetIDs(),
                  std::vector<std::string>{"demo_reference"});
        return true;
      });
    });
  }
  {
    SCOPED_TRACE("5. Reconstruct Single Dataset: Spd40mN from Spd60mN and Spd80mN");
    // Taken before the command runs, because the filling changes the column in place of adding a
    // new one.
    const std::size_t before = Figures(Mast(), "Spd40mN").m_nValues;
    Run(command_ids::ID_REVISE_RECONSTRUCT_SINGLE_DATASET, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerDialog([&](QDialog& shown) {
        const auto label = [&](const char* id) { return Mast().FindColumnByID(id)->GetLabel(false); };
        Tick(Control<ui::CCheckboxListOfColumns>(shown, ui::IDC_RECONSTRUCT_COLUMNS), label("Spd40mN"));
        Drain();
        auto& references = Control<ui::CCheckboxListOfColumns>(shown, ui::IDC_RECONSTRUCT_REFERENCES);
        Tick(references, label("Spd60mN"));
        Tick(references, label("Spd80mN"));
        Drain();
        auto& ok = Control<QPushButton>(shown, ui::IDOK);
        EXPECT_TRUE(ok.isEnabled());
        ok.click();
        return shown.result() == QDialog::Accepted;
      });
    });
    // 707 days x 144 = 101,808, the valid count of step 1's table. The iced steps are still in it:
    // flagged values keep their numbers and count here.
    EXPECT_EQ(before, std::size_t{(731 - 14 - 10) * 144});
    // Only March can be filled. In the June outage the two reference columns have no values
    // either, so those 14 days stay empty.
    EXPECT_EQ(Figures(Mast(), "Spd40mN").m_nValues, std::size_t{(731 - 14) * 144}) << "March is filled";
    // Data Coverage counts the iced steps, flagged to be left out, as not
    // valid.
    auto* pCoverage = OpenCoverageTable();
    ASSERT_NE(pCoverage, nullptr);
    // The workbook now holds two datasets, so the window is pointed at the mast explicitly.
    ASSERT_TRUE(pCoverage->GetDatasetCombo()->SelectDatasetID("demo_mast"));
    emit pCoverage->GetDatasetCombo()->activated(pCoverage->GetDatasetCombo()->currentIndex());
    Drain();
    const std::vector<std::string> coverage = GridRows(*pCoverage->GetGrid(ui::CDlgAnalyzeDataRecovery::STATS_GRID), -1);
    // 2,016 steps of the outage and 504 iced ones make 2,520 invalid points. The outage and the
    // icing are the two invalid segments; March is no longer one.
    EXPECT_TRUE(HasRow(coverage, "Spd 40m|10min|3|2|105,264|102,744|2,520|97.61|"));
    ClosePaneOf(pCoverage);
  }
  {
    SCOPED_TRACE("6. Revise > Shear Model: the observed shear as a table");
    Run(command_ids::ID_REVISE_SHEAR_MODEL, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ui::CDlgReviseShearModel&>(shown);
        Drain();
        Control<QRadioButton>(dialog, ui::IDC_FORMAT_TABULAR).click();
        Drain();
        // The steps where all three anemometers have valid data: their
        // means and the power law's exponent, observed and modelled.
        std::vector<std::string> rows;
        // Only the displays on show are read, so the table format has to be chosen first. The rows
        // of all shown grids are pooled, as the wanted row may be in any of them.
        for (QWidget* pShown : dialog.GetEditor().GetShownDisplays()) {
          if (const auto* pGrid = dynamic_cast<const ui::CGridFormattedData*>(pShown)) {
            for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
              std::string text;
              for (int col = -1; col < pGrid->GetNumberOfColumns(); ++col) {
                text += pGrid->GetText(col, row).toStdString() + "|";
              }
              rows.push_back(text);
            }
          }
        }
        EXPECT_TRUE(std::find(rows.begin(), rows.end(),
                              "demo|<all heights>|Spd 80m|80.0|80.0|80,127|8.630|8.545|0.170|0.170|TS-mean|") !=
                    rows.end())
            << (rows.empty() ? std::string("no table") : rows.front());
        // Cancel: the model stays as proposed.
        return false;
      });
    });
  }
  {
    SCOPED_TRACE("6. Vertical Extrapolation to 90 m");
    const std::vector<std::string> before = Mast().GetColumnIDs();
    Run(command_ids::ID_REVISE_VERTICAL_EXTRAPOLATION, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ui::CDlgReviseVerticalExtrapolation&>(shown);
        Drain();
        auto& heights = Control<ui::CGridVerticalExtrapolationHeights>(dialog, ui::IDC_VE_HEIGHTS);
        // The text is set in code, so the dialog's handler for a changed cell is called right
        // after it, as an edit by the user would lead to.
        heights.SetText(0, 0, QStringLiteral("90"));
        dialog.OnGridCellChanged(0, 0);
        Drain();
        EXPECT_FALSE(dialog.IsStatusError()) << dialog.GetStatusText();
        // One thermometer: the standard atmosphere's lapse, typed in.
        EXPECT_EQ(Control<QLineEdit>(dialog.GetTab(3), ui::IDC_VE_TAB_CONSTANT).text().toStdString(), "-0.650");
        // The dialog is accepted only if its OK button would allow it. If not, no columns are made
        // and the checks below fail.
        return Control<QPushButton>(shown, ui::IDOK).isEnabled();
      });
    });
    EXPECT_EQ(Mast().GetColumnIDs().size(), before.size() + 4) << "speed, direction, temperature, power density";
    for (const char* id : {"Speed 90m syn", "Direction 90m syn", "Temperature 90m syn", "Speed 90m syn WPD"}) {
      ASSERT_NE(Mast().FindColumnByID(id), nullptr) << id;
    }
    EXPECT_FLOAT_EQ(Mast().FindColumnByID("Speed 90m syn")->GetHeightInMetres(), 90.0f);
    // The new speed exists wherever the mast has unflagged data: 717 x 144 - 504 = 102,744 steps.
    EXPECT_EQ(Figures(Mast(), "Speed 90m syn").m_nValues, std::size_t{(731 - 14) * 144 - 504}) << "none where iced";
    EXPECT_NEAR(Figures(Mast(), "Speed 90m syn").m_fMean, 7.60, 0.005);
    // The lapse of -0.650 per 100 m acts over the 88 m from 2 m to 90 m: 0.0065 x 88 = 0.572
    // degrees colder. A constant shift of every value shifts the mean by the same amount.
    EXPECT_NEAR(Figures(Mast(), "Temperature 90m syn").m_fMean, Figures(Mast(), "T2m").m_fMean - 0.0065 * 88.0, 0.001);
  }
  {
    SCOPED_TRACE("7. Wind Turbine Output: Add... the NREL 5 MW reference at its hub height, Calculate Results");
    CScriptedUserPrompts prompts;
    // The window lives in a pane and its Add... button asks its question only later, so the
    // prompts are set for the whole step, not just for the command as Run does.
    ui::SetApplicationPrompts(&prompts);
    auto* pWindow = OpenPane<ui::CDlgTurbineOutput>(command_ids::ID_ANALYZE_WIND_TURBINE_OUTPUT);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetDatasetName(), "demo") << "the mast, by its nickname";
    // Queued before the click on Add..., because the dialog opens and is answered within that
    // click.
    prompts.AnswerDialog([](QDialog& shown) {
      auto& add = dynamic_cast<ui::CDlgTurbineShortlistAdd&>(shown);
      auto& turbines = add.GetTurbineCombo();
      const int nIndex = turbines.findText(QStringLiteral("NREL 5 MW reference"));
      EXPECT_GE(nIndex, 0);
      turbines.setCurrentIndex(nIndex);
      emit turbines.activated(nIndex);
      Drain();
      add.GetHeightRadio(0).click();
      EXPECT_EQ(add.GetHubHeight(), 90.0f);
      return true;
    });
    Control<QPushButton>(*pWindow, ui::IDC_TURBINE_OUTPUT_ADD).click();
    Drain();
    // The results are read from the first entry of the shortlist, so there must be one.
    ASSERT_EQ(pWindow->GetShortlist().size(), 1u);
    // No losses: the table shows net figures, so the loss factor goes to 0.
    auto& loss = Control<QLineEdit>(*pWindow, ui::IDC_TURBINE_OUTPUT_LOSS);
    EXPECT_EQ(loss.text().toStdString(), "16") << "the default losses";
    loss.setText(QStringLiteral("0"));
    // setText clears the field's modified mark and does not emit editingFinished. Setting the mark
    // and sending the signal make the field look as if the user had typed in it and left it.
    loss.setModified(true);
    emit loss.editingFinished();
    pWindow->GetCalculateButton().click();
    Drain();
    ui::SetApplicationPrompts(&m_prompts);
    const aeolyx_engine_lib::STurbineOutputResults& results =
        pWindow->GetShortlist().front().m_stats.m_WithCurtailment.m_ByMonth.m_Results;
    // The three figures agree with each other: 1,889.8 kW x 8,760 hours is about 16.55 million
    // kWh, and 1,889.8 of the 5,000 kW rated is 37.80 %.
    EXPECT_NEAR(results.m_fNetMeanPower, 1890.0f, 0.5f);
    EXPECT_NEAR(results.m_fNetAnnualEnergy, 16.554e6f, 0.005e6f);  // kWh a year
    EXPECT_NEAR(results.m_fNetCapacityFactor, 37.80f, 0.01f);
    // The table's row: the speed at the hub, then the simple means and
    // the means of monthly means of power, energy and capacity factor.
    const ui::CGridFormattedData& grid = pWindow->GetGrid();
    ASSERT_EQ(grid.GetNumberOfRows(), 1);
    std::string row;
    for (int col = -1; col < grid.GetNumberOfColumns(); ++col) {
      row += grid.GetText(col, 0).toStdString() + "|";
    }
    // The valid count of 102,744 is that of the 90 m speed made in step 6. The last three cells
    // are a little lower, since they weigh each month alike: 1,879.2 kW against 1,889.8 kW.
    EXPECT_EQ(row,
              "NREL 5 MW reference (90m)|102,744|7.60|102,744|7.60|0|102,744|102,744|9.85|15.25|1,889.8|16,554,413|37.80|"
              "1,879.2|16,461,931|37.58|");
  }
  {
    SCOPED_TRACE("8. View > Reports: the Overview, Create Report as a web page");
    const std::string path = (std::filesystem::temp_directory_path() / "aeolyte_demo_walk_report.htm").string();
    // A report left by an earlier run must not pass for the one made now.
    std::filesystem::remove(path);
    {
      CScriptedUserPrompts prompts;
      ui::SetApplicationPrompts(&prompts);
      auto* pWindow = OpenPane<ui::CDlgViewReports>(command_ids::ID_VIEW_REPORTS);
      ASSERT_NE(pWindow, nullptr);
      auto& reports = Control<QComboBox>(*pWindow, ui::IDC_REPORTS_REPORT);
      const int nOverview = reports.findText(QStringLiteral("Overview"));
      ASSERT_GE(nOverview, 0);
      reports.setCurrentIndex(nOverview);
      emit reports.activated(nOverview);
      Drain();
      // The save prompt comes up during the click on Create, so its answer is queued just before
      // it.
      prompts.AnswerSaveFile(path);
      Control<QPushButton>(*pWindow, ui::IDC_REPORTS_CREATE).click();
      Drain();
      ui::SetApplicationPrompts(&m_prompts);
    }
    std::ifstream file(path, std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // rfind from position 0 matches only at the very start. A file that was not written gives an
    // empty page and fails here, before any row is looked for.
    ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 40);
    const std::vector<std::string> rows = TableRows(page);
    const auto hasRow = [&rows](const std::string& row) {
      return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    // The wind resource at the top height, and the 90 m column's summary.
    EXPECT_TRUE(hasRow("|demo_mast|90.0|7.599|0.17 (90m, 40m)|SW|7.36|1.198|"));
    // The columns run from 90 m down through 80 m and 60 m to 40 m, so the synthesized height
    // stands first.
    EXPECT_TRUE(hasRow("|Mean wind speed (m/s)|7.599|7.448|7.086|6.623|"));
    EXPECT_TRUE(hasRow("|Weibull k|2.103|2.104|2.099|2.098|"));
    EXPECT_TRUE(hasRow("|Weibull A (m/s)|8.593|8.422|8.013|7.490|"));
    EXPECT_TRUE(hasRow("|Mean power density (W/m²)|490|461|398|325|"));
    // 60 m is lower because the 1,583 steps flagged Invalid in step 3 are left out as well:
    // (102,744 - 1,583) / 105,264 = 96.10 %. 40 m equals 80 m only because step 5 filled March.
    EXPECT_TRUE(hasRow("|Data recovery rate (%)|97.61|97.61|96.10|97.61|"));
  }
  {
    SCOPED_TRACE("9. Reconstruct Across Datasets: Spd80mN's outage from WS50m, Start, OK");
    // A copy, not a reference: the command changes the column's values, and the comparison below
    // needs the old ones.
    const std::vector<float> before = Mast().FindColumnByID("Spd80mN")->GetValues();
    const aeolyx_engine_lib::TriKey speed = Mast().FindColumnByID("Spd80mN")->GetTriKey();
    const aeolyx_engine_lib::TriKey reference =
        Workbook().FindDataset("demo_reference")->m_pDataFrame->FindColumnByID("WS50m")->GetTriKey();
    std::string flagID;
    Run(command_ids::ID_REVISE_RECONSTRUCT_ACROSS_DATASETS, [&](CScriptedUserPrompts& prompts) {
      prompts.AnswerDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<ui::CDlgReviseReconstructAcrossDatasets&>(shown);
        Drain();
        // One column to fill, from the reference alone.
        const auto tickOnly = [](ui::CCheckboxListOfColumns& list, const aeolyx_engine_lib::TriKey& key) {
          // Entries are compared by key, which tells columns of different datasets apart. Only
          // entries in the wrong state are changed, and the key must turn up once, or the list was
          // not offering the column at all.
          bool bListed = false;
          for (int n = 0; n < list.count(); ++n) {
            const bool bIt = list.GetColumnKey(n) == key;
            bListed = bListed || bIt;
            if ((list.item(n)->checkState() == Qt::Checked) != bIt) {
              list.item(n)->setCheckState(bIt ? Qt::Checked : Qt::Unchecked);
              Drain();
            }
          }
          EXPECT_TRUE(bListed) << key.m_sColumnID;
        };
        tickOnly(Control<ui::CCheckboxListOfColumns>(dialog, ui::IDC_ACROSS_COLUMNS), speed);
        tickOnly(Control<ui::CCheckboxListOfColumns>(dialog, ui::IDC_ACROSS_MCP_REFERENCES), reference);
        // The pattern references are cleared entirely, so the values filled can come only from the
        // one column ticked above.
        auto& patterns = Control<ui::CCheckboxListOfColumns>(dialog, ui::IDC_ACROSS_PATTERN_REFERENCES);
        for (int n = 0; n < patterns.count(); ++n) {
          if (patterns.item(n)->checkState() == Qt::Checked) {
            patterns.item(n)->setCheckState(Qt::Unchecked);
            Drain();
          }
        }
        // As it opens: the values flagged to exclude (the iced ones) are
        // replaced too, and what it fills is flagged.
        EXPECT_TRUE(Control<QCheckBox>(dialog, ui::IDC_ACROSS_REPLACE_EXCLUDED).isChecked());
        EXPECT_TRUE(Control<QCheckBox>(dialog, ui::IDC_ACROSS_FLAG_DATA).isChecked());
        auto& start = Control<QPushButton>(dialog, ui::IDC_ACROSS_START);
        EXPECT_TRUE(start.isEnabled());
        start.click();
        Drain();
        EXPECT_EQ(dialog.GetLastOutcome(), 1);
        // Show Results opens a second dialog inside this answer; it takes the second queued
        // answer, and only then does this one go on to OK.
        Control<QPushButton>(dialog, ui::IDC_ACROSS_SHOW_RESULTS).click();
        Drain();
        flagID = dialog.m_settings.m_idFlagAcrossDatasets;
        auto& ok = Control<QPushButton>(dialog, ui::IDOK);
        EXPECT_TRUE(ok.isEnabled());
        ok.click();
        return dialog.result() == QDialog::Accepted;
      });
      // Show Results: the summary table's row of the filled column, its
      // valid points (the iced ones are not valid), recovery, mean, least,
      // greatest and Weibull k before and after.
      prompts.AnswerDialog([&](QDialog& shown) {
        Drain();
        const auto& grid = Control<ui::CGridFormattedData>(shown, ui::IDC_RESULTS_SUMMARY);
        EXPECT_EQ(grid.GetNumberOfRows(), 1);
        std::string row;
        // This grid has two heading columns, at -2 and -1: the dataset's nickname and the column's
        // label.
        for (int col = -2; col < grid.GetNumberOfColumns(); ++col) {
          row += grid.GetText(col, 0).toStdString() + "|";
        }
        // The 2,520 added points are the outage and the iced steps together, and the mean's change
        // is after less before: 7.3781 - 7.4478 = -0.0697.
        EXPECT_EQ(row,
                  "demo|Spd 80m|102,744|105,264|2,520|97.61%|100.00%|2.39%|7.4478|7.3781|-0.0697|0.0000|0.0000|0.0000|"
                  "25.0500|25.0500|0.0000|2.104|2.086|-0.018|");
        return true;
      });
    });
    const std::vector<float>& after = Mast().FindColumnByID("Spd80mN")->GetValues();
    // The loop reads both lists by one index, so different lengths have to stop the test here.
    ASSERT_EQ(after.size(), before.size());
    std::size_t nFilled = 0;
    std::size_t nReplaced = 0;
    double sum = 0.0;
    for (std::size_t n = 0; n < after.size(); ++n) {
      // A step that was missing and now has a value is filled; any other change counts as
      // replaced. A gap left open is equal on both sides and counts as neither, and only filled
      // values enter the sum.
      if (before[n] == aeolyx_engine_lib::MissingValue && after[n] != aeolyx_engine_lib::MissingValue) {
        ++nFilled;
        sum += after[n];
      } else if (before[n] != after[n]) {
        ++nReplaced;
      }
    }
    EXPECT_EQ(nFilled, std::size_t{14 * 144}) << "the June outage, every ten minutes";
    // The reference read 3.57 m/s over those days; the relation the site was
    // made with gives 1.15 x 3.57 + 0.4 = 4.51.
    EXPECT_NEAR(sum / static_cast<double>(nFilled), 4.50, 0.005);
    // Replacing the iced values is what the ticked replace box above allows. Without it only the
    // outage would be filled.
    EXPECT_EQ(nReplaced, std::size_t{504}) << "the iced steps, flagged to exclude";
    EXPECT_EQ(flagID, "Synthesized");
    // Filled and replaced steps carry the same flag: 2,016 + 504 = 2,520, the number of points the
    // results table says were added.
    EXPECT_EQ(FlaggedSteps(Mast(), "Spd80mN", "Synthesized"), 14 * 144 + 504);
  }
}

}  // namespace
