#pragma once
// The long-term adjustment windows' entry in the program's window factory.

namespace ui {

class CAnalysisWindowFactory;

// Revise > Long Term Adjustments.
void RegisterLongTermCommands(CAnalysisWindowFactory& windows);

}  // namespace ui
