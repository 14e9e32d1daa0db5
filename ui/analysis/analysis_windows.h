#pragma once
// The analysis windows' registration: one entry per window in the
// program's window factory, which also enables its Analyze command.

namespace ui {

class CAnalysisWindowFactory;

void RegisterAnalysisWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
