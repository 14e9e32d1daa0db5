#pragma once
// The writer of the XML exports (kind 14): by the settings' XML format the
// KML document of the sites, or the description, the flagged segments or
// the imported files of a dataset.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterXMLExport();

}  // namespace aeolyx_engine_lib
