#pragma once
// The writer of the workbook-file export (kind 16): a new workbook file
// holding copies of the chosen datasets, with or without their history,
// reviewer events and flag rules, optionally resampled to the export step.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterWorkbookFileExport();

}  // namespace aeolyx_engine_lib
