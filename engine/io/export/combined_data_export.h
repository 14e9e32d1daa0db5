#pragma once
// The writers of the combined-data export (kind 2) and the RSD calibration
// export (kind 20): columns of several datasets side by side on the export
// time grid, each labelled with its dataset's nickname, values in the
// system's number format.

namespace aeolyx_engine_lib {

// Enters both writers in the registry of export writers.
void RegisterCombinedDataExports();

}  // namespace aeolyx_engine_lib
