#include "engine/io/export/column_table.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "engine/io/export/column_reader.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

// Rows written in a preview.
constexpr std::int64_t kPreviewRows = 1002;

std::string GetHeading(const CDataColumn& column, bool withFrameName) {
  std::string heading = column.GetLabel(withFrameName);
  const std::string units = column.GetUnitsText();
  if (!units.empty()) {
    heading += " [" + units + "]";
  }
  return heading;
}

}  // namespace

std::map<std::string, std::string> GetFlagAbbreviationsOfColumns(const CDataColumn& first) {
  std::map<std::string, std::string> abbreviations;
  const CDataFrame* frame = first.GetDataFrame();
  if (frame == nullptr) {
    return abbreviations;
  }
  std::vector<const CDataColumn*> columns;
  for (const CDataColumn* column : frame->GetColumns()) {
    columns.push_back(column);
  }
  const std::set<std::string> used = frame->GetFlagManager().GetFlagIDsInColumns(columns, false);
  for (auto& [flagID, code] : GetFlagAbbreviations(*frame)) {
    if (used.count(flagID) != 0) {
      abbreviations.emplace(flagID, code);
    }
  }
  return abbreviations;
}

void WriteColumnTable(CWorkbookExporter& exporter, const std::vector<CDataColumn*>& columns,
                      const CSmartSegment& rows, const SColumnTableLayout& layout,
                      const std::map<std::string, std::string>& abbreviations, bool preview) {
  const SFileExportSettings& settings = exporter.GetSettings();
  std::ostream& file = exporter.GetFile();
  const char delimiter = settings.m_cDelimiter;
  const bool flagColumns = settings.m_bExportFlagColumn;
  std::string line;
  if (settings.m_bExportTimeStamps) {
    line = layout.m_sTimeStampHeading;
  }
  for (const CDataColumn* column : columns) {
    if (!line.empty()) {
      line += delimiter;
    }
    line += GetHeading(*column, layout.m_bLabelsWithFrameName);
    if (flagColumns) {
      line += delimiter;
      line += column->GetLabel(layout.m_bLabelsWithFrameName) + "_flags";
    }
  }
  line += '\n';
  file << line;

  exporter.BuildColumnTables(columns, rows);
  // The abbreviation of each flag mask of each column (empty for a flag
  // without one).
  std::vector<std::vector<std::string>> flagCodes(columns.size());
  if (flagColumns) {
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
        line += CWorkbookExporter::FormatExportValue(value, decimals[c], layout.m_bSystemNumbers);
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
}

}  // namespace aeolyx_engine_lib
