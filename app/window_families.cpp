/*
 * Passes one window factory by reference through the registration functions of the window
 * families, one after another, so that what they add gathers in that single factory. It keeps no
 * state and returns nothing: what can be opened afterwards depends on the factory the caller
 * handed in, such as the one from ui::GetProgramWindowFactory().
 */
#include "app/window_families.h"

#include "reports/window/report_windows.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/analysis/workbook_graphs_windows.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "ui/dataset/dataset_windows.h"
#include "ui/exchange/exchange_windows.h"
#include "ui/export/export_windows.h"
#include "ui/flags/flag_commands.h"
#include "ui/longterm/long_term_commands.h"
#include "ui/revise/revise_commands.h"
#include "ui/tools/tool_windows.h"
#include "ui/turbines/turbine_windows.h"

void RegisterWindowFamilies(ui::CAnalysisWindowFactory& windows) {
  ui::RegisterEmptyWindow(windows);
  ui::RegisterAnalysisWindows(windows);
  ui::RegisterWorkbookGraphsWindows(windows);
  ui::RegisterFlagCommands(windows);
  ui::RegisterDatasetWindows(windows);
  ui::RegisterToolWindows(windows);
  ui::RegisterTurbineWindows(windows);
  ui::RegisterExportWindows(windows);
  ui::RegisterExchangeWindows(windows);
  ui::RegisterReviseCommands(windows);
  ui::RegisterLongTermCommands(windows);
  ui::RegisterReportWindows(windows);
}
