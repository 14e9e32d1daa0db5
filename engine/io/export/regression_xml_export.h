#pragma once
// The writer of the XML for regression (kind 21): one dataset's import
// settings and current frame, to compare results between program versions.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterRegressionXMLExport();

}  // namespace aeolyx_engine_lib
