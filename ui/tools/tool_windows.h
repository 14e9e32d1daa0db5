#pragma once
// The Tools menu's family in the program's window factory: the standard
// atmosphere tool and the options sheet, and the one way every opener runs
// each.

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

// The standard atmosphere tool, modally, with its remembered placement; it
// needs no workbook.
int RunStandardAtmosphereTool(QWidget* pParent);

void RegisterToolWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
