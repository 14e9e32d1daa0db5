#pragma once
// The writer of the layout tool's MM2 met-mast file (kind 7).

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterMM2Export();

}  // namespace aeolyx_engine_lib
