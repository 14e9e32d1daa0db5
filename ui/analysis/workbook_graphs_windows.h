#pragma once
// The summary-graph panes' registration: the main frame's default pane
// and its variant that computes on a background task, by their templates.

namespace ui {

class CAnalysisWindowFactory;

void RegisterWorkbookGraphsWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
