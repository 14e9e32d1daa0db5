/*
 * Builds the texts a save dialog needs for an export from its settings and data frame. The
 * extension is settled first, since the filter's description and pattern both depend on it; the
 * caller then hands it back for the proposed name, which keeps name and filter in agreement.
 */
#include "ui/export/export_file_types.h"

#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EExportKind;

// The description of the files of an extension in the filter.
std::string DescribeFiles(EExportKind kind, const std::string& extension) {
  switch (kind) {
    case EExportKind::TAB: return "TAB Files";
    case EExportKind::WINDSIM_TWS: return "TWS Files";
    case EExportKind::WINDSIM_WWS: return "WWS Files";
    case EExportKind::METEODYN_TIMSIGMA: return "Meteodyn Data Files";
    case EExportKind::LAYOUTRA: return "Layoutra Data Files";
    case EExportKind::WINDFARMER_WTI: return "WTI Files";
    case EExportKind::WRA: return "CSV Files";
    // The one kind whose description depends on the extension; the comparison is case-sensitive
    // and expects no dot.
    case EExportKind::XML: return extension == "kml" ? "KML Files" : "XML Files";
    case EExportKind::JSON: return "JSON Files";
    case EExportKind::AEOLYX: return "Aeolyte Files";
    case EExportKind::NETCDF: return "NetCDF Files";
    // Kinds without a case of their own, such as TIME_SERIES, end here.
    default: return "Text Files";
  }
}

}  // namespace

SExportFileType GetExportFileType(const aeolyx_engine_lib::SFileExportSettings& settings,
                                  const aeolyx_engine_lib::CDataFrame* pFrame) {
  std::string extension = settings.GetDefaultExtension();
  if (settings.m_eFormat == EExportKind::METEODYN_TIMSIGMA) {
    const aeolyx_engine_lib::CDataColumn* pSpeed =
        pFrame != nullptr ? pFrame->FindColumnByID(settings.m_kSpdColumn.m_sColumnID) : nullptr;
    // No frame, a speed column ID the frame lacks and a speed without a linked deviation all lead
    // to "tim".
    if (pSpeed == nullptr || pSpeed->FindLinkedColumnWithSubtype(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD)) == nullptr) {
      extension = "tim";
    }
  }
  const std::string pattern = "*." + extension;
  // With "tim" this gives "Meteodyn Data Files (*.tim)|*.tim|All Files (*.*)|*.*||"; the second
  // closing bar ends the list.
  return {DescribeFiles(settings.m_eFormat, extension) + " (" + pattern + ")|" + pattern + "|All Files (*.*)|*.*||",
          extension};
}

std::string GetProposedExportFileName(aeolyx_engine_lib::CWorkbook& workbook,
                                      const aeolyx_engine_lib::SFileExportSettings& settings,
                                      const aeolyx_engine_lib::CDataFrame* pFrame, const std::string& extension) {
  const std::string base = pFrame != nullptr ? pFrame->GetDatasetID() : settings.m_sAltFileName;
  const aeolyx_engine_lib::CWorkbookExporter exporter(workbook, settings);
  // A dataset ID "Mast" and "txt" pass "Mast_Exported.txt" to the exporter, whose answer is
  // returned unchanged.
  return exporter.GetDefaultExportFileName(base + "_Exported." + extension);
}

}  // namespace ui
