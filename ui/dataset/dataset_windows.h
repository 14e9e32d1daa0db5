#pragma once
// The dataset configuration family's entries in the program's window
// factory, and the one way every opener runs the configuration dialog.

#include <cstdint>
#include <string>

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CAnalysisWindowFactory;

// Runs the dialog modally on the dataset (empty: the list's first) with
// its remembered placement; IDOK or IDCANCEL. The status windows take it
// as the configuration of an import (SetImportConfigurationDialog).
int RunConfigureDatasetDialog(aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID,
                              std::int32_t nTimeStampPosition, QWidget* pParent);

// Revise > Configure Dataset: the dialog on the list's first dataset, then
// the refresh of every window, whatever the answer.
void RegisterDatasetWindows(CAnalysisWindowFactory& windows);

}  // namespace ui
