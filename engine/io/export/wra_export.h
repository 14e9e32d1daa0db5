#pragma once
// The writer of the WRA CSV export (kind 12).

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterWRAExport();

}  // namespace aeolyx_engine_lib
