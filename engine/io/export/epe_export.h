#pragma once
// The writer of the EPE met-mast file (kind 11).

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterEPEExport();

}  // namespace aeolyx_engine_lib
