/*
 * Ties each summary pane's template number to a function that builds the pane, so registering
 * creates no window: one is built when the factory is asked for that number.
 */
#include "ui/analysis/workbook_graphs_windows.h"

#include "ui/analysis/dlg_workbook_graphs.h"
#include "ui/analysis/dlg_workbook_graphs_tester.h"
#include "widgets/panes/window_factory.h"

namespace ui {

void RegisterWorkbookGraphsWindows(CAnalysisWindowFactory& windows) {
  windows.Add(IDD_WORKBOOK_GRAPHS, [](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
    return std::make_unique<CDlgWorkbookGraphs>(&workbook, pParent);
  });
  windows.Add(IDD_WORKBOOK_GRAPHS_TESTER, [](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
    return std::make_unique<CDlgWorkbookGraphsTester>(&workbook, pParent);
  });
}

}  // namespace ui
