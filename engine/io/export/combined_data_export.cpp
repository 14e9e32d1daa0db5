// The combined-data and RSD calibration tables differ only in the heading of
// the time stamps: the combined data name the zone of the export grid, the
// RSD calibration table reads "Timestamp" alone.

#include "engine/io/export/combined_data_export.h"

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/io/export/column_table.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

bool WriteCombinedTable(CWorkbookExporter& exporter, bool preview, bool namesZone) {
  const SFileExportSettings& settings = exporter.GetSettings();
  if (settings.m_bMentionAeolyxInHeader) {
    exporter.WriteCreatedLine();
  }
  std::vector<CDataColumn*> columns;
  if (settings.m_oakColumnsToExport.has_value()) {
    for (const TriKey& key : *settings.m_oakColumnsToExport) {
      if (CDataColumn* column = exporter.GetExportColumn(key)) {
        columns.push_back(column);
      }
    }
  }
  if (columns.empty()) {
    // As for the time-series export: a table without a column is no export.
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  const CDataFrame* frame = columns.front()->GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  exporter.WriteFlagNotes(*frame);

  // The rows: the export grid over the export period; none without a step
  // of a minute or more, or without a period.
  const CTimeContext grid = exporter.GetExportTimeContext();
  const CDateRange period = exporter.GetExportDateRange();
  CSmartSegment rows;
  if (settings.m_iExportTimeStepInMinutes >= 1 && period.GetStart().IsValid() && period.GetEnd().IsValid()) {
    rows = CSmartSegment(grid, period);
  }
  SColumnTableLayout layout;
  layout.m_sTimeStampHeading = "Timestamp";
  if (namesZone) {
    layout.m_sTimeStampHeading.append(" ").append(
        date_time_functions::GetTimeZoneText(grid.GetReferenceDate().m_oiUTCOffsetMinutes, true));
  }
  layout.m_bLabelsWithFrameName = true;
  layout.m_bSystemNumbers = true;
  std::map<std::string, std::string> abbreviations;
  if (settings.m_bExportFlagColumn) {
    abbreviations = GetFlagAbbreviationsOfColumns(*columns.front());
  }
  WriteColumnTable(exporter, columns, rows, layout, abbreviations, preview);
  return true;
}

bool WriteCombinedData(CWorkbookExporter& exporter, bool preview) { return WriteCombinedTable(exporter, preview, true); }

bool WriteRSDCalibration(CWorkbookExporter& exporter, bool preview) {
  return WriteCombinedTable(exporter, preview, false);
}

}  // namespace

void RegisterCombinedDataExports() {
  static const SExportWriter combined{&WriteCombinedData, false};
  static const SExportWriter calibration{&WriteRSDCalibration, false};
  RegisterExportWriter(EExportKind::COMBINED_DATA, "COMBINED_DATA", &combined);
  RegisterExportWriter(EExportKind::RSD_CALIBRATION, "RSD_CALIBRATION", &calibration);
}

}  // namespace aeolyx_engine_lib
