// The time-series text export: an optional header block, a heading line,
// then one line per time step with an optional time stamp, one field per
// column and an optional flag field after each column.

#include "engine/foundation/dates/time_zones.h"
#include "engine/io/export/column_table.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/time_series_export.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

bool WriteTimeSeries(CWorkbookExporter& exporter, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  std::ostream& file = exporter.GetFile();
  std::vector<CDataColumn*> columns;
  if (settings.m_oakColumnsToExport.has_value()) {
    for (const TriKey& key : *settings.m_oakColumnsToExport) {
      if (CDataColumn* column = exporter.GetExportColumn(key)) {
        columns.push_back(column);
      }
    }
  } else if (!settings.m_asDatasetIDs.empty()) {
    if (const CDataset* dataset = exporter.GetWorkbook().GetDataset(settings.m_asDatasetIDs.front())) {
      columns = dataset->m_pDataFrame->GetColumns();
    }
  }
  const CDataFrame* frame = columns.empty() ? nullptr : columns.front()->GetDataFrame();
  if (settings.m_bExportFileHeader) {
    if (settings.m_bMentionAeolyxInHeader) {
      exporter.WriteCreatedLine();
    }
    if (frame != nullptr) {
      exporter.WriteSiteAndFlagNotes(*frame);
    }
  }
  if (!exporter.GetErrorText().empty()) {
    file << exporter.GetErrorText() << "\n\n";
  }
  if (columns.empty()) {
    // A table without a column is no export: it fails and the earlier file
    // of the name stays, where a file of one line saying so would pass for
    // a finished export (to a batch run above all).
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  if (frame == nullptr) {
    return false;
  }

  CSmartSegment rows(*frame);
  const CDateRange period = exporter.GetExportDateRange();
  if (period.GetStart().IsValid() && period.GetEnd().IsValid()) {
    rows = CSmartSegment(*frame, period);
  }

  SColumnTableLayout layout;
  layout.m_sTimeStampHeading =
      "Timestamp " + date_time_functions::GetTimeZoneText(frame->GetReferenceDate().m_oiUTCOffsetMinutes, true);
  layout.m_bSystemNumbers = settings.m_eNumberFormat == ENumberFormat::OS_SETTINGS;
  WriteColumnTable(exporter, columns, rows, layout, GetFlagAbbreviations(*frame), preview);
  return true;
}

}  // namespace

void RegisterTimeSeriesExport() {
  static const SExportWriter writer{&WriteTimeSeries, false};
  RegisterExportWriter(EExportKind::TIME_SERIES, "TIME_SERIES", &writer);
}

}  // namespace aeolyx_engine_lib
