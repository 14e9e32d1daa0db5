// Every window the program registers, on the met mast of 2016, a lidar of
// six steps in 2020 and an hourly dataset that shares part of the mast's
// record, each dataset it offers chosen and each of its analyses, displays
// and options taken in turn, under a filter that lets no step through, of
// each kind in turn: no plot draws a line, bar, marker or fitted curve
// made from nothing (a reference that stands without data, a standard's
// curve, stays) nor names a period of no step in its title. A window joins
// by being registered, a kind by its entry; a window without a filter, or
// without a part of it a kind is made in, is named, with the reason, where
// every sweep reads it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/command_dialogs_of_nothing_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/known_figures_of_nothing_test_helpers.h"
#include "app/window_families.h"
#include "app/windows_without_a_filter_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/command_dialog_test_helper.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/window_factory.h"

namespace {

using app_testing::Drain;

class PlotsOfNothing : public ::testing::TestWithParam<ui::testing::ENothingKind> {
 protected:
  static void SetUpTestSuite() { RegisterWindowFamilies(ui::GetProgramWindowFactory()); }
  void SetUp() override {
    ui::testing::ImportMastFiles(m_workbook, {ui::testing::kGenericMastFile});
    ui::testing::ImportAsDataset(m_workbook, app_testing::TestDataPath("import_formats/windcube/windcube2.txt"));
    ui::testing::ImportMastFiles(m_workbook, {ui::testing::kHourlyPartOfTheMastFile});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 3u);
  }

  ui::testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
};

// The window as it opens, then each entry of each dataset combo chosen as
// the user does (a choice may rebuild the window's controls: those gone
// are passed by); each time the filter restricted to nothing of the kind.
TEST_P(PlotsOfNothing, NoPlotOfAnyWindowDrawsAFigureOfNothing) {
  const ui::testing::ENothingKind kind = GetParam();
  const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
  int nFiltered = 0;
  int nChoices = 0;
  int nOptions = 0;
  std::vector<std::size_t> matched;
  for (const int nDialogID : windows.GetWindows()) {
    std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, m_workbook, nullptr);
    ASSERT_NE(pWindow, nullptr) << nDialogID;
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Drain();
    SCOPED_TRACE(pWindow->GetPaneTitle() + " (" + std::to_string(nDialogID) + ")");
    auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pWindow.get());
    const bool named = app_testing::IsNamedAsWithoutAFilter(nDialogID);
    if (pFiltered == nullptr) {
      EXPECT_TRUE(named) << "a window without a filter is named with the reason";
      continue;
    }
    EXPECT_FALSE(named) << "a window named as without a filter has one";
    ++nFiltered;
    int nJudged = 0;
    bool bTaken = true;
    // The filter restricted, then each choice the window offers (its
    // analyses, displays and formats: the checkable buttons not checked)
    // taken in turn, each drawing under that filter.
    const auto filterAndCheck = [&] {
      ASSERT_NE(pFiltered->GetFilterSubdialog(), nullptr);
      bTaken = bTaken && app_testing::TakesTheKind(*pFiltered->GetFilterSubdialog(), nDialogID, kind);
      if (!bTaken || !ui::testing::FilterToNothing(*pFiltered, m_workbook, kind)) {
        return;
      }
      ++nJudged;
      Drain();
      const auto check = [&] {
        std::vector<std::string> found = ui::testing::FindPlotsFiguresOfNothing(*pWindow);
        if (ui::testing::SweepRuleOf(kind) == ui::testing::ESweepRule::NOTHING_COUNTED) {
          for (std::string& text : ui::testing::FindPlotsShownEmptyWithoutTheReason(*pWindow)) {
            found.push_back(std::move(text));
          }
        }
        EXPECT_EQ(app_testing::WithoutTheKnown(nDialogID, kind, found, matched), std::vector<std::string>{});
      };
      check();
      nOptions += app_testing::ForEachChoice(*pWindow, [&check](const std::string&) { check(); });
    };
    filterAndCheck();
    app_testing::ForEachDatasetEntry(*pWindow, app_testing::EDatasetCombos::ALL, [&] {
      ++nChoices;
      filterAndCheck();
    });
    EXPECT_TRUE(!bTaken || nJudged > 0) << "the workbook offers no entry of the window the kind ("
                                        << ui::testing::KindOfNothing(kind).m_szOfferedWhen << ")";
  }
  app_testing::ExpectEveryKnownFound(kind, matched, app_testing::ESweep::PLOTS);
  // The analysis windows with a filter, most of them with a dataset to
  // choose and several analyses, displays or options: a registry that lost
  // them would sweep nothing (28 windows, 173 dataset entries and 867
  // options when these lines were written).
  EXPECT_GE(nFiltered, 20);
  EXPECT_GE(nChoices, 20);
  EXPECT_GE(nOptions, 200);
}

// Every dialog of the registered commands that shows a filter panel, on
// any of its pages, opened as the program opens it: under the filter of
// each kind, each option, display and list entry taken in turn and each
// dataset it offers chosen, no plot draws a figure of nothing. A dialog
// joins by being registered with a panel in it.
TEST_P(PlotsOfNothing, NoPlotOfAnyCommandDialogDrawsAFigureOfNothing) {
  const ui::testing::ENothingKind kind = GetParam();
  const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
  std::vector<std::size_t> matched;
  app_testing::SDialogSweepCounts counts;
  for (const int nCommandID : windows.GetCommandDialogs()) {
    if (!windows.IsCommandAvailable(nCommandID, m_workbook)) {
      continue;
    }
    ui::testing::LookAtTheDialogOfCommand(windows, nCommandID, m_workbook, m_services.Prompts(), [&](QDialog& dialog) {
      Drain();
      app_testing::JudgeTheDialogUnderNothing(
          dialog, nCommandID, m_workbook, kind,
          [](const QWidget& shown) { return ui::testing::FindPlotsFiguresOfNothing(shown); }, true, matched, counts);
    });
    Drain();
  }
  app_testing::ExpectEveryKnownFound(kind, matched, app_testing::ESweep::DIALOG_PLOTS);
  // Flag By Scatter Plot, Power Curve Validity and Shear Model when these
  // lines were written: a registry that lost them would sweep nothing.
  EXPECT_GE(counts.m_nWithAPanel, 3);
  EXPECT_GE(counts.m_nChoices, 20);
}

INSTANTIATE_TEST_SUITE_P(UnderAFilterOfNoStep, PlotsOfNothing, ::testing::ValuesIn(ui::testing::EveryKindOfNothing()),
                         ui::testing::NameOfTheKindOfNothing);

}  // namespace
