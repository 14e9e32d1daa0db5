#pragma once
// The writer of the JSON export (kind 15): the measurement-station document
// of the IEA Task 43 data model for the workbook's active datasets.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterJSONExport();

}  // namespace aeolyx_engine_lib
