/*
 * Writes one dataset as XML: the settings of its text-file import, while its history is still
 * short enough, then its ID and current frame. RegisterRegressionXMLExport enters the writer in
 * the registry, and WriteRegressionXML takes settings, workbook and stream from the exporter it is
 * handed. Without a dataset it gives up before an archive is opened on the stream.
 */
#include "engine/io/export/regression_xml_export.h"

#include <ostream>
#include <string>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

// The settings the dataset was imported with, while at most one change
// followed the import.
bool FindImportSettings(const CDataset& dataset, CTextFileReadSettings& settings) {
  // The size test comes first, so front() is not reached on an empty list. With three revisions
  // the answer is false even if the first one is a text-file import.
  const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
  return (revisions.size() == 1 || revisions.size() == 2) &&
         revisions.front().m_iSettingsKind == MOD_KIND_TEXT_FILE_READ &&
         revisions.front().GetTextFileReadSettings(settings);
}

bool WriteRegressionXML(CWorkbookExporter& exporter, bool) {
  const SFileExportSettings& settings = exporter.GetSettings();
  // An empty ID list becomes a null dataset and shares the failure return below. IDs after the
  // first are ignored.
  const CDataset* dataset =
      settings.m_asDatasetIDs.empty() ? nullptr : exporter.GetWorkbook().GetDataset(settings.m_asDatasetIDs.front());
  if (dataset == nullptr) {
    return false;
  }
  {
    // The inner scope ends the archive's life before the stream is flushed and tested, so anything
    // its destructor writes counts in the result.
    utilities::CSettingsXMLOutputArchive ar(exporter.GetFile(), std::string(), 6);
    CTextFileReadSettings importSettings;
    if (FindImportSettings(*dataset, importSettings)) {
      ar.setNextName(importSettings.GetElementName());
      ar.startNode();
      importSettings.save(ar);
      ar.finishNode();
    }
    ar.setNextName("dataset");
    ar.startNode();
    // A dataset without a frame leaves its node empty, and the export can still succeed.
    if (dataset->m_pDataFrame != nullptr) {
      ar(cereal::make_nvp("dataset_id", dataset->m_sDatasetID));
      ar.setNextName("current_dataframe");
      ar.startNode();
      dataset->m_pDataFrame->save(ar);
      ar.finishNode();
    }
    ar.finishNode();
  }
  exporter.GetFile().flush();
  return exporter.GetFile().good();
}

}  // namespace

void RegisterRegressionXMLExport() {
  // The registry gets this object's address, so it has static storage and outlives the call.
  static const SExportWriter writer{&WriteRegressionXML, false};
  RegisterExportWriter(EExportKind::XML_FOR_REGRESSION, "XML_FOR_REGRESSION", &writer);
}

}  // namespace aeolyx_engine_lib
