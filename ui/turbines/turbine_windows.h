#pragma once
// The wind turbines' family in the program's window factory: the Tools
// menu's turbine library.

class QWidget;

namespace ui {

class CAnalysisWindowFactory;

// Tools > Wind Turbine Library, modally; its answer.
int RunTurbineLibraryTool(QWidget* pParent);

void RegisterTurbineWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
