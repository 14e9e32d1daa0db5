// The time-series text export: an optional header block, a heading line,
// then one line per time step with an optional time stamp, one field per
// column and an optional flag field after each column.

#include "engine/io/export/column_reader.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/time_series_export.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/foundation/time_zones.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/smart_segment.h"
#include "engine/model/dataset.h"
#include "engine/model/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// Rows written in a preview.
constexpr std::int64_t kPreviewRows = 1002;

std::string GetHeading(const CDataColumn& column) {
  std::string heading = column.GetLabel(false);
  const std::string units = column.GetUnitsText();
  if (!units.empty()) {
    heading += " [" + units + "]";
  }
  return heading;
}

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
  const CDataFrame* frame = columns.empty() ? nullptr : columns.front()->m_pDataFrame;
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
    // The line stays for readers of the file, but an export that wrote no
    // column is not a success.
    file << "***** No columns matched the export criteria *****";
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

  const char delimiter = settings.m_cDelimiter;
  const bool flagColumns = settings.m_bExportFlagColumn;
  std::string line;
  if (settings.m_bExportTimeStamps) {
    line = "Timestamp " + date_time_functions::GetTimeZoneText(frame->GetReferenceDate().m_oiUTCOffsetMinutes, true);
  }
  for (const CDataColumn* column : columns) {
    if (!line.empty()) {
      line += delimiter;
    }
    line += GetHeading(*column);
    if (flagColumns) {
      line += delimiter;
      line += column->GetLabel(false) + "_flags";
    }
  }
  line += '\n';
  file << line;

  exporter.BuildColumnTables(columns, rows);
  // The abbreviation of each flag mask of each column (empty for a flag
  // the frame does not define).
  std::vector<std::vector<std::string>> flagCodes(columns.size());
  if (flagColumns) {
    const std::map<std::string, std::string> abbreviations = GetFlagAbbreviations(*frame);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      for (const CWorkbookExporter::SFlagMask& mask : exporter.GetColumnTables()[c].m_aFlagMasks) {
        const auto it = abbreviations.find(mask.m_idFlag);
        flagCodes[c].push_back(it != abbreviations.end() ? it->second : std::string());
      }
    }
  }
  std::vector<std::int32_t> decimals;
  std::vector<CColumnReader> readers;
  for (const CDataColumn* column : columns) {
    decimals.push_back(column->GetPreferredUnits());
    readers.emplace_back(*column, rows);
  }
  const bool systemNumbers = settings.m_eNumberFormat == ENumberFormat::OS_SETTINGS;
  const auto criterion = settings.m_eTimeStepInclusionCriterion;
  std::int64_t count = rows.GetNumberOfTimeSteps();
  if (preview) {
    count = std::min(count, kPreviewRows);
  }
  for (std::int64_t i = 0; i < count; ++i) {
    line.clear();
    std::size_t items = 0;
    std::size_t written = 0;
    if (settings.m_bExportTimeStamps) {
      line = exporter.GetRowTimeStampText(rows, i);
      items = 1;
    }
    const auto row = static_cast<std::size_t>(i);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const float value = readers[c][i];
      if (items > 0) {
        line += delimiter;
      }
      // An included flag on a missing value still writes no number.
      const CWorkbookExporter::SColumnTables& tables = exporter.GetColumnTables()[c];
      if (value != MissingValue && exporter.IsValueExported(tables, row)) {
        line += CWorkbookExporter::FormatExportValue(value, decimals[c], systemNumbers);
        ++written;
      } else {
        line += settings.m_sMissingDataIndicator;
      }
      if (flagColumns) {
        line += delimiter;
        const std::vector<std::string>& codes = flagCodes[c];
        for (std::size_t f = 0; f < tables.m_aFlagMasks.size(); ++f) {
          const std::vector<bool>& steps = tables.m_aFlagMasks[f].m_abSteps;
          if (row < steps.size() && steps[row]) {
            line += codes[f];
          }
        }
      }
      ++items;
    }
    line += '\n';
    const bool write = criterion == ETimeStepInclusionCriterion::ALL_TIME_STEPS ||
                       (criterion == ETimeStepInclusionCriterion::CONTAINING_SOME_DATA && written > 0) ||
                       (criterion == ETimeStepInclusionCriterion::CONTAINING_ALL_DATA && written == columns.size());
    if (write) {
      file.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
  }
  return true;
}

}  // namespace

void RegisterTimeSeriesExport() {
  static const SExportWriter writer{&WriteTimeSeries, false};
  RegisterExportWriter(EExportKind::TIME_SERIES, "TIME_SERIES", &writer);
}

}  // namespace aeolyx_engine_lib
