#pragma once
// The export family's entries in the program's window factory.

namespace ui {

class CAnalysisWindowFactory;

// File > Export Data, offered while the workbook holds a dataset.
void RegisterExportWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
