#pragma once
// The program's windows and dialogs: every family's registration function,
// called once at start-up before the main window exists. A new family adds
// one line here; a new window adds one line to its family's function.

namespace ui {
class CAnalysisWindowFactory;
}

void RegisterWindowFamilies(ui::CAnalysisWindowFactory& windows);
