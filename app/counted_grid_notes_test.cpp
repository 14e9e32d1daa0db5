// A table that counts a dataset on another grid than its own says whose
// steps it counts: every report table kind that counts the selection's
// steps, and every registered window with a filter (in its filter panel's
// note), under a selection on the hourly dataset's grid name the hourly
// steps for the ten-minute mast, and under one on the mast's own grid say
// nothing of it.

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/mast_beside_its_hourly_profile_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/counting_grid_note.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"

namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;

class CountedGridNotes : public app_testing::TMastBesideItsHourlyProfile<::testing::Test> {
 protected:
  // The note of steps counted on the frame's grid, its apostrophe as
  // markup writes it where asked.
  static std::string NoteOfTheGridOf(const CDataFrame& frame, const char* szSteps, const char* szApostrophe = "'") {
    return "Counted on " + frame.GetMetadata().m_sNickname + szApostrophe + "s " + szSteps + " steps.";
  }

  CFilterCriteria OnTheGridOf(const CDataFrame& frame) {
    CFilterCriteria filter(m_workbook);
    EXPECT_TRUE(filter.SetTimeContext(frame));
    return filter;
  }
};

// Under concurrency across datasets the datasets' one chain lies on the
// grid of the first of them in the workbook (the filter's where it names
// one): a table of both says so, a table of one dataset, whose chain is
// its own, does not; nor does one without concurrency.
TEST_F(CountedGridNotes, UnderConcurrencyTheNoteNamesTheOneChainsGrid) {
  aeolyx_engine_lib::CWorkbook hourlyFirst;
  ui::testing::ImportMastFiles(hourlyFirst, {ui::testing::kHourlyProfileOfTheMastFile, ui::testing::kGenericMastFile});
  ASSERT_EQ(hourlyFirst.m_apDatasets.size(), 2u);
  ASSERT_EQ(hourlyFirst.m_apDatasets[0]->m_pDataFrame->GetTimeStep(), aeolyx_engine_lib::kMicrosecondsPerHour);
  enum EDatasets { BOTH, THE_MAST, THE_HOURLY };
  const struct {
    const char* szName;
    bool bHourlyFirst;
    bool bConcurrent;
    bool bOnTheHourlyGrid;
    EDatasets eDatasets;
    bool bNoted;  // on the grid of the first dataset, or the filter's
  } cases[] = {
      {"both, the mast first", false, true, false, BOTH, true},
      {"both, the hourly dataset first", true, true, false, BOTH, true},
      {"both on the hourly grid", false, true, true, BOTH, true},
      {"the hourly dataset alone", false, true, false, THE_HOURLY, false},
      {"the mast alone", true, true, false, THE_MAST, false},
      {"both without concurrency", false, false, false, BOTH, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.szName);
    const aeolyx_engine_lib::CWorkbook& workbook = each.bHourlyFirst ? hourlyFirst : m_workbook;
    const CDataFrame& first = *workbook.m_apDatasets[0]->m_pDataFrame;
    const CDataFrame& second = *workbook.m_apDatasets[1]->m_pDataFrame;
    const CDataFrame& mast = each.bHourlyFirst ? second : first;
    const CDataFrame& hourly = each.bHourlyFirst ? first : second;
    std::vector<std::string> ids;
    if (each.eDatasets != THE_HOURLY) {
      ids.push_back(mast.GetDatasetID());
    }
    if (each.eDatasets != THE_MAST) {
      ids.push_back(hourly.GetDatasetID());
    }
    CFilterCriteria filter(workbook);
    if (each.bConcurrent) {
      filter.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
    }
    if (each.bOnTheHourlyGrid) {
      ASSERT_TRUE(filter.SetTimeContext(hourly));
    }
    const bool bHours = each.bHourlyFirst || each.bOnTheHourlyGrid;
    const std::string expected =
        each.bNoted ? NoteOfTheGridOf(bHours ? hourly : mast, bHours ? "1-hour" : "10-minute") : "";
    EXPECT_EQ(aeolyx_engine_lib::DescribeCountingGrid(workbook, filter, ids), expected);
  }
}

// The mast's report tables: each kind, made under the selection, opens
// with the note of the hourly grid, and none does on the mast's own grid.
TEST_F(CountedGridNotes, EveryReportTableNamesAnotherGrid) {
  const std::string hourlyNote = NoteOfTheGridOf(*m_pHourly, "1-hour", "&#39;");
  int nNoted = 0;
  for (const bool bOtherGrid : {true, false}) {
    const CFilterCriteria filter = OnTheGridOf(bOtherGrid ? *m_pHourly : *m_pMast);
    aeolyx_engine_lib::CReportDefinition definition;
    ui::CReportGenerator generator(m_workbook, {m_workbook.m_apDatasets[0]->m_sDatasetID}, {}, filter, definition);
    for (const std::int32_t kind : ui::GetReportTableKinds()) {
      const std::string name = ui::GetReportTableKindName(kind);
      SCOPED_TRACE(name + (bOtherGrid ? " on the hours" : " on the mast's grid"));
      const std::string table = ui::MakeReportTable(generator, kind, 8).strOutput;
      if (table.empty()) {
        continue;
      }
      const bool bNoted = table.rfind("<p class=MsoNormal>" + hourlyNote + "</p>", 0) == 0;
      EXPECT_EQ(bNoted, bOtherGrid) << table.substr(0, 200);
      EXPECT_EQ(table.find("Counted on") != std::string::npos, bOtherGrid);
      nNoted += bNoted ? 1 : 0;
    }
  }
  // A registry that lost its counting kinds would check nothing.
  EXPECT_GE(nNoted, 15);
}

// Every registered window with a filter and tables: the panel's note names the grid
// of the selection wherever a dataset it analyses lies on another (the
// hourly steps for the mast; the mast's for the hourly dataset of a window
// that analyses both), and is silent of grids where every one lies on it.
TEST_F(CountedGridNotes, EveryWindowThatCountsNamesAnotherGrid) {
  const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
  int nNoted = 0;
  for (const int nDialogID : windows.GetWindows()) {
    std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, m_workbook, nullptr);
    ASSERT_NE(pWindow, nullptr) << nDialogID;
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    app_testing::Drain();
    auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pWindow.get());
    bool bTables = false;
    for (const QWidget* pChild : pWindow->findChildren<QWidget*>()) {
      bTables = bTables || (dynamic_cast<const ui::CGridFormattedData*>(pChild) != nullptr &&
                            !app_testing::IsInAFilterPanel(*pChild));
    }
    if (pFiltered == nullptr || pFiltered->GetFilterSubdialog() == nullptr || !bTables) {
      continue;
    }
    for (const bool bOtherGrid : {true, false}) {
      SCOPED_TRACE(pWindow->GetPaneTitle() + " (" + std::to_string(nDialogID) + ")" +
                   (bOtherGrid ? " on the hours" : " on the mast's grid"));
      ui::CSubdlgFilterSettings& panel = *pFiltered->GetFilterSubdialog();
      CFilterCriteria filter(*panel.GetFilterCriteria());
      // A window that pairs its datasets on a step of its own keeps it.
      if (!filter.SetTimeContext(bOtherGrid ? *m_pHourly : *m_pMast)) {
        continue;
      }
      panel.SetFilterCriteria(filter);
      panel.UpdateData(false);
      // As the panel tells its window of the user's edit.
      platform::SendWindowMessage(pWindow.get(), platform::WM_FILTER_SETTINGS_CHANGED,
                                  reinterpret_cast<platform::WPARAM>(panel.GetFilterCriteria()), 0);
      app_testing::Drain();
      bool bOfTheMast = false;
      bool bOfTheHourly = false;
      for (const std::string& id : pFiltered->GetDatasetIDsCounted()) {
        bOfTheMast = bOfTheMast || id == m_workbook.m_apDatasets[0]->m_sDatasetID;
        bOfTheHourly = bOfTheHourly || id == m_workbook.m_apDatasets[1]->m_sDatasetID;
      }
      // A window of no dataset yet (one that waits for its columns) counts none.
      if (!bOfTheMast && !bOfTheHourly) {
        continue;
      }
      const std::string expected = bOtherGrid ? (bOfTheMast ? NoteOfTheGridOf(*m_pHourly, "1-hour") : "")
                                              : (bOfTheHourly ? NoteOfTheGridOf(*m_pMast, "10-minute") : "");
      const QLabel* pNote = panel.GetReachNote();
      ASSERT_NE(pNote, nullptr);
      const std::string shown = pNote->isHidden() ? std::string() : pNote->text().toStdString();
      if (expected.empty()) {
        EXPECT_EQ(shown.find("Counted on"), std::string::npos) << shown;
      } else {
        EXPECT_NE(shown.find(expected), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Counted on"), shown.rfind("Counted on")) << shown;
        nNoted += 1;
      }
    }
  }
  EXPECT_GE(nNoted, 15);
}

}  // namespace
