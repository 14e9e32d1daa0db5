#include "engine/io/export/xml_export.h"

#include <ostream>
#include <string>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/kml_export.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

bool WriteXML(CWorkbookExporter& exporter, bool) {
  const SFileExportSettings& settings = exporter.GetSettings();
  if (settings.m_eXMLFormat == EXMLExportFormat::KML) {
    exporter.GetFile() << MakeKMLDocument(exporter.GetWorkbook(), settings.m_asDatasetIDs);
    return true;
  }
  exporter.ReportError(kExportKindNotAvailableKey,
                       "No writer for the XML document " +
                           std::to_string(static_cast<std::int32_t>(settings.m_eXMLFormat)) + ".",
                       3);
  return false;
}

}  // namespace

void RegisterXMLExport() {
  static const SExportWriter writer{&WriteXML, false};
  RegisterExportWriter(EExportKind::XML, "XML", &writer);
}

}  // namespace aeolyx_engine_lib
