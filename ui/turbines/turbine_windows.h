#pragma once
// The wind turbines' family in the program's window factory.

namespace ui {

class CAnalysisWindowFactory;

// Enters the turbine windows into the factory; the family has none yet,
// so no command of it is enabled.
void RegisterTurbineWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
