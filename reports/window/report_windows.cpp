#include "reports/window/report_windows.h"

#include "reports/window/dlg_view_reports.h"
#include "reports/window/report_definitions.h"
#include "widgets/panes/window_factory.h"

namespace ui {

void RegisterReportWindows(CAnalysisWindowFactory& windows) {
  windows.Add(IDD_VIEW_REPORTS, [](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
    return std::make_unique<CDlgViewReports>(&workbook, GetProgramReportFolders(), pParent);
  });
}

}  // namespace ui
