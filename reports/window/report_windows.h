#pragma once
// The report windows' registration: the report pane of View > Reports.

namespace ui {

class CAnalysisWindowFactory;

// Enters the report pane (template 661) into the program's window factory.
void RegisterReportWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
