/*
 * Chooses one XML document by the format in the export settings and writes it for the exporter.
 * The KML text is built whole and streamed into the exporter's file; the other three writers get
 * the exporter itself, and their result becomes the result of the export.
 */
#include "engine/io/export/xml_export.h"

#include "engine/io/export/dataset_xml_documents.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/kml_export.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

// Any other document number fails without a report.
bool WriteXML(CWorkbookExporter& exporter, bool) {
  const SFileExportSettings& settings = exporter.GetSettings();
  switch (settings.m_eXMLFormat) {
    case EXMLExportFormat::KML:
      exporter.GetFile() << MakeKMLDocument(exporter.GetWorkbook(), settings.m_asDatasetIDs);
      return true;
    case EXMLExportFormat::XML_METADATA: return WriteDatasetDescriptionXML(exporter);
    case EXMLExportFormat::FLAG_SEGMENTS: return WriteFlaggedSegmentsXML(exporter);
    case EXMLExportFormat::IMPORTED_FILES: return WriteImportedFilesXML(exporter);
    default: return false;
  }
}

}  // namespace

void RegisterXMLExport() {
  // Static, so the address passed to the registry stays valid after this function returns.
  static const SExportWriter writer{&WriteXML, false};
  RegisterExportWriter(EExportKind::XML, "XML", &writer);
}

}  // namespace aeolyx_engine_lib
