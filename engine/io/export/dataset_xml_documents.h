#pragma once
// The XML documents that describe one dataset, the first of the export's
// dataset IDs, written into the exporter's file: its description (site,
// period, columns with their calibration history), the flagged segments of
// chosen flags and columns (a flag segments file the program opens again)
// and the files its imports and appends read. Each returns whether the whole
// document was written; the writers report their own failures.

namespace aeolyx_engine_lib {

class CWorkbookExporter;

bool WriteDatasetDescriptionXML(CWorkbookExporter& exporter);
bool WriteFlaggedSegmentsXML(CWorkbookExporter& exporter);
bool WriteImportedFilesXML(CWorkbookExporter& exporter);

}  // namespace aeolyx_engine_lib
