#pragma once
// The writer of the time-series text export (kind 1).

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterTimeSeriesExport();

}  // namespace aeolyx_engine_lib
