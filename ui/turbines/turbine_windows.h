#pragma once
// The wind turbines' family in the program's window factory: the Tools
// menu's turbine library, output estimator and extreme wind tool.

class QWidget;

namespace ui {

class CAnalysisWindowFactory;

// Tools > Extreme Wind, modally; its answer.
int RunExtremeWindTool(QWidget* pParent);
// Tools > Wind Turbine Output Estimator, modally; its answer.
int RunTurbineOutputEstimator(QWidget* pParent);
// Tools > Wind Turbine Library, modally; its answer.
int RunTurbineLibraryTool(QWidget* pParent);

void RegisterTurbineWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
