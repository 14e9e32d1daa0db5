#pragma once
// The writer of the XML exports (kind 14): the KML document of the sites;
// the other XML documents of a dataset are not written yet and fail.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterXMLExport();

}  // namespace aeolyx_engine_lib
