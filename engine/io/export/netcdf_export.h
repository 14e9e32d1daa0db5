#pragma once
// The writer of the NetCDF export (kind 18), which makes its file itself.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterNetCDFExport();

}  // namespace aeolyx_engine_lib
