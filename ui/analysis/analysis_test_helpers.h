#pragma once
// For the analysis windows' tests: a workbook imported from the
// repository's real mast files, one dataset per file, and the program's
// factory with the analysis windows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_steps.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_windows.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui::testing {

inline const char* const kGenericMastFile = "generic/mast_10min_demo.csv";
inline const char* const kCampbellMastFile = "campbell/toa5_mast_demo.csv";
// Hourly, from half-way through the generic mast's last day to half a day
// past its end.
inline const char* const kHourlyPartOfTheMastFile = "generic/mast_hourly_part.csv";
// The same hours at the mast's three heights, with their turbulence.
inline const char* const kHourlyProfileOfTheMastFile = "generic/mast_hourly_profile.csv";

// The datasets of the named files, in order.
inline void ImportMastFiles(aeolyx_engine_lib::CWorkbook& workbook, std::initializer_list<const char*> files) {
  for (const char* szFile : files) {
    ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(szFile));
  }
}

// The window the program makes for the template, refreshed as its new pane
// does.
template <class TWindow>
std::unique_ptr<TWindow> MakeRefreshedWindow(int nDialogID, aeolyx_engine_lib::CWorkbook& workbook) {
  CAnalysisWindowFactory windows;
  RegisterAnalysisWindows(windows);
  std::unique_ptr<IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, workbook, nullptr);
  auto* pTyped = dynamic_cast<TWindow*>(pWindow.get());
  EXPECT_NE(pTyped, nullptr) << nDialogID;
  if (pTyped == nullptr) {
    return nullptr;
  }
  pWindow.release();
  std::unique_ptr<TWindow> pResult(pTyped);
  pResult->show();
  platform::SendWindowMessage(pResult.get(), platform::WMU_REFRESH);
  return pResult;
}

// The pairs the engine's own calls give for two columns under a filter on
// a grid.
struct SEnginePairs {
  std::vector<float> x;
  std::vector<float> y;
  aeolyx_engine_lib::CTimeContext grid;
};

inline aeolyx_engine_lib::CTimeContext ResampledGrid(const aeolyx_engine_lib::CTimeContext& grid,
                                                     std::int64_t step) {
  return aeolyx_engine_lib::CTimeContext(date_time_functions::FloorToTimeStep(grid.GetReferenceDate(), step), step);
}

inline SEnginePairs PairThroughTheEngine(const aeolyx_engine_lib::CWorkbook& workbook,
                                         const aeolyx_engine_lib::TriKey& xKey, const aeolyx_engine_lib::TriKey& yKey,
                                         aeolyx_engine_lib::CFilterCriteria criteria,
                                         const aeolyx_engine_lib::CTimeContext& grid) {
  SEnginePairs pairs;
  pairs.grid = grid;
  criteria.SetTimeContext(grid);
  const aeolyx_engine_lib::CSegmentChain chain =
      aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {xKey, yKey}, criteria);
  pairs.x = workbook.GetResampledDataColumn(xKey, chain)->GetValues(chain, false);
  pairs.y = workbook.GetResampledDataColumn(yKey, chain)->GetValues(chain, false);
  return pairs;
}

// The column's boom points that way over its whole record, whatever its
// calibration entries said.
inline void SetBoomOrientation(aeolyx_engine_lib::CDataFrame& frame, const std::string& columnID, float degrees) {
  aeolyx_engine_lib::CCalibrationEvent event;
  event.m_fBoomOrientation = degrees;
  auto& events = frame.FindColumnByID(columnID)->GetOwnCalibrationEventsForWriting(aeolyx_engine_lib::TestWriteKey());
  events.GetEvents().clear();
  events.GetEvents()[aeolyx_engine_lib::testing::T("2000-01-01T00:00").GetTicks()] = event;
}

// The controls shown left of nResultsLeft stand under each other without
// a gap above any of them larger than nMostGap pixels; the window's own
// children only (a panel counts as one control).
inline void ExpectNoGapsInLeftColumn(const QWidget& window, int nResultsLeft, int nMostGap) {
  std::vector<QRect> shown;
  for (const QWidget* pChild : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (pChild->isVisibleTo(&window) && pChild->x() < nResultsLeft) {
      shown.push_back(pChild->geometry());
    }
  }
  std::ranges::sort(shown, {}, [](const QRect& r) { return r.top(); });
  ASSERT_GT(shown.size(), 2u);
  int nBottom = shown.front().bottom();
  for (const QRect& rect : shown) {
    EXPECT_LE(rect.top() - nBottom, nMostGap) << "a gap above the control at " << rect.x() << ", " << rect.y();
    nBottom = std::max(nBottom, rect.bottom());
  }
}

// The entry chosen as the user does.
inline void Choose(QComboBox& combo, int nIndex) {
  combo.setCurrentIndex(nIndex);
  emit combo.activated(nIndex);
}

// The entry of the dataset chosen as the user does; an empty ID: the
// all-datasets entry.
inline void ChooseDatasetEntry(CComboBoxOfDatasets& datasets, const std::string& datasetID) {
  for (int i = 0; i < datasets.count(); ++i) {
    datasets.setCurrentIndex(i);
    if (datasets.GetSelectedDatasetID() == datasetID) {
      Choose(datasets, i);
      return;
    }
  }
  ADD_FAILURE() << "no entry for " << datasetID;
}

inline std::string Text(const QWidget& window, int nID) {
  return Control<QLabel>(window, nID).text().toStdString();
}

// The window's filter restricted to a year of no record, and the window
// recomputed as after an edit in its panel.
inline void FilterToAYearOfNoRecord(CDlgWorkbookFiltered& window) {
  ASSERT_NE(window.GetFilterSubdialog(), nullptr);
  RestrictToAYearOfNoRecord(*window.GetFilterSubdialog());
  window.OnFilterSettingsChanged();
}

// The window's filter restricted the kind's way for its panel's dataset
// (none: the one it analyses, else all), and the window recomputed as after
// an edit in its panel; false, changing nothing, where the workbook offers
// that none of the kind.
inline bool FilterToNothing(CDlgWorkbookFiltered& window, const aeolyx_engine_lib::CWorkbook& workbook,
                            ENothingKind kind) {
  EXPECT_NE(window.GetFilterSubdialog(), nullptr);
  return window.GetFilterSubdialog() != nullptr && FilterPanelToNothing(*window.GetFilterSubdialog(), workbook, kind);
}

}  // namespace ui::testing
