#pragma once
// The Tools menu's family in the program's window factory: the options
// sheet, and the one way every opener runs it.

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CAnalysisWindowFactory;

// Runs the options sheet modally with its remembered placement; IDOK or
// IDCANCEL. When OK changed how data are averaged to longer time steps,
// the workbook's resampled data go and every window over the parent's
// main window is refreshed.
int RunToolsOptionsDialog(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);

void RegisterTurbineWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
