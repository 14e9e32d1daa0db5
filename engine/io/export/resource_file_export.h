#pragma once
// The writer of the program's own resource file (kind 17).

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterResourceFileExport();

}  // namespace aeolyx_engine_lib
