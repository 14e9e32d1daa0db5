#pragma once
// For the analysis windows' tests: a workbook imported from the
// repository's real mast files, one dataset per file, and the program's
// factory with the analysis windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/common/panes/dlg_for_dockable_pane_base.h"
#include "ui/common/panes/window_factory.h"
#include "ui/common/utilities/append_files_test_helper.h"

namespace ui::testing {

inline const char* const kGenericMastFile = "generic/mast_10min_demo.csv";
inline const char* const kCampbellMastFile = "campbell/toa5_mast_demo.csv";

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

}  // namespace ui::testing
