/*
 * Writes one XML document about the first dataset in the exporter's settings into the exporter's
 * file. The description and the list of imported files go through an archive that lives in an
 * inner block: its end completes the XML, and only then can FinishDocument flush and judge the
 * stream. The flagged segments are first gathered into a CModSettingsFlagSegments, which writes
 * the file itself. A false result tells the caller that the document is not complete.
 */
#include "engine/io/export/dataset_xml_documents.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

// The numbers of these documents: scientific notation, six decimals.
constexpr int kFloatDecimals = 6;

// Gives null in three cases that callers treat alike: no dataset IDs, an ID the workbook does not
// know, or a dataset without a frame.
const CDataFrame* FindFirstFrame(const CWorkbookExporter& exporter) {
  const std::vector<std::string>& ids = exporter.GetSettings().m_asDatasetIDs;
  const CDataset* dataset = ids.empty() ? nullptr : exporter.GetWorkbook().GetDataset(ids.front());
  return dataset == nullptr ? nullptr : dataset->m_pDataFrame.get();
}

// A document is written when the archive has closed and every byte went
// out; a full disk otherwise leaves a cut document behind a success.
bool FinishDocument(CWorkbookExporter& exporter) {
  // Bytes still in the buffer have not met the disk yet, so without the flush good() could report
  // a success that a later write undoes.
  exporter.GetFile().flush();
  if (exporter.GetFile().good()) {
    return true;
  }
  exporter.ReportError("ERROR_XML_FILE_UNABLE_TO_CREATE_FILE", exporter.GetSettings().m_sFileName);
  return false;
}

std::string PeriodText(const SDateTime& instant) {
  const std::string text = date_time_functions::FormatDateTime(instant, date_time_functions::kDateStyleISO, 5, ' ',
                                                               false, false);
  return text.empty() ? "<invalid date/time>" : text;
}

}  // namespace

bool WriteDatasetDescriptionXML(CWorkbookExporter& exporter) {
  // Checked before the archive exists, so nothing goes into the file here, unlike the missing
  // frame below.
  if (exporter.GetSettings().m_asDatasetIDs.empty()) {
    return false;
  }
  const CDataFrame* frame = FindFirstFrame(exporter);
  {
    utilities::CSettingsXMLOutputArchive ar(exporter.GetFile(), GetSettingsFileCreatorText(), kFloatDecimals);
    if (frame == nullptr) {
      return false;  // the bare root
    }
    const SDataFrameMetadata& metadata = frame->GetMetadata();
    const auto [latitude, longitude] = GetExportCoordinateTexts(metadata.m_location);
    const CDateRange period = frame->GetDateRange();
    ar.setNextName("metadata");
    ar.startNode();
    ar(cereal::make_nvp("site_name", frame->GetDatasetID()),
       cereal::make_nvp("site_description", metadata.m_sSiteDescription), cereal::make_nvp("latitude", latitude),
       cereal::make_nvp("longitude", longitude), cereal::make_nvp("elevation", metadata.m_location.GetElevationText()),
       cereal::make_nvp("POR_start", PeriodText(period.GetStart())),
       cereal::make_nvp("POR_end", PeriodText(period.GetEnd())));
    if (metadata.m_displacementHeightSettings.HasDisplacementHeight()) {
      ar.setNextName("displacement_height");
      ar.startNode();
      metadata.m_displacementHeightSettings.save(ar);
      ar.finishNode();
    }
    // Columns become sibling elements of the same name, in the frame's order. The name is set
    // again for each node, and each startNode needs its finishNode, or the next column would nest
    // inside this one.
    for (const CDataColumn* column : frame->GetColumns()) {
      ar.setNextName("column");
      ar.startNode();
      column->SaveXmlDescription(ar);
      ar.finishNode();
    }
    ar.finishNode();
  }
  return FinishDocument(exporter);
}

bool WriteFlaggedSegmentsXML(CWorkbookExporter& exporter) {
  const SFileExportSettings& settings = exporter.GetSettings();
  const CDataFrame* frame = FindFirstFrame(exporter);
  if (frame == nullptr || !settings.m_oakColumnsToExport) {
    return false;
  }
  std::vector<std::string> columnIDs;
  // Keys of other datasets are dropped: the document names one dataset, and a column ID means
  // something only within it.
  for (const TriKey& key : *settings.m_oakColumnsToExport) {
    if (key.m_sDatasetID == frame->GetDatasetID()) {
      columnIDs.push_back(key.m_sColumnID);
    }
  }
  CModSettingsFlagSegments segments;
  segments.m_idDataset = frame->GetDatasetID();
  std::vector<SFlagInstruction> instructions;
  // One flag can give several instructions, since only columns with the same segments form a
  // group. Icing at steps 10 to 20 on two columns and 30 to 31 on a third gives two.
  for (const auto& [flagID, groups] :
       CDataFrameQuery(frame).GetFlaggedSegmentsByFlag(settings.m_setIncludedFlagIDs, columnIDs)) {
    for (const CDataFrameQuery::SFlaggedColumns& group : groups) {
      instructions.emplace_back(flagID, FLAG_INSTRUCTION_APPLY, group.m_asColumnIDs, group.m_chain);
    }
  }
  // Assigned even when the list is empty, so the optional holds a value and the document still
  // names its dataset.
  segments.m_oPendingInstructions = std::move(instructions);
  if (!segments.ExportXMLFile(exporter.GetFile(),
                              frame->GetFlagManager().GetFlagsByIDs(settings.m_setIncludedFlagIDs))) {
    exporter.ReportError("ERROR_XML_FILE_UNABLE_TO_CREATE_FILE", settings.m_sFileName);
    return false;
  }
  return true;
}

bool WriteImportedFilesXML(CWorkbookExporter& exporter) {
  const std::vector<std::string>& ids = exporter.GetSettings().m_asDatasetIDs;
  // Only an empty ID list fails here; an ID the workbook does not know still gives a document,
  // with no files in it.
  if (ids.empty()) {
    return false;
  }
  {
    utilities::CSettingsXMLOutputArchive ar(exporter.GetFile(), std::string(), kFloatDecimals);
    ar.setNextName("imported_and_appended_files");
    ar.startNode();
    exporter.GetWorkbook().GetSpy().GetImportedFiles(ids.front()).save(ar);
    ar.finishNode();
  }
  return FinishDocument(exporter);
}

}  // namespace aeolyx_engine_lib
