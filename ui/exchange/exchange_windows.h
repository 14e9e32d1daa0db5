#pragma once
// The exchange family's entries in the program's window factory.

namespace ui {

class CAnalysisWindowFactory;

// File > Export to Database (offered while a dataset is active) and File >
// Import from Database (always offered).
void RegisterExchangeWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
