// The WindFarmer WTI file: a "#Created" line, the sector count, then three
// tables of 25 speed bins by sector: mean turbulence intensity (percent),
// sigma of the speed's standard deviation, and the sample counts. Numbers
// are never grouped.

#include <iomanip>

#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/speed_series_columns.h"
#include "engine/io/export/windfarmer_wti.h"
#include "engine/io/export/windfarmer_wti_export.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// Writes one line per speed bin, numbered from 1 to 25, with one field per sector. The getter is
// passed as a member pointer, so both tables of decimals share this layout.
void WriteTable(std::ostream& file, const CVizadivaWindFarmerWTI& table, float (CVizadivaWindFarmerWTI::*cell)(
                                                                              std::size_t, std::size_t) const) {
  for (std::size_t b = 0; b < CVizadivaWindFarmerWTI::kBins; ++b) {
    file << std::setw(2) << b + 1;
    for (std::size_t k = 0; k < table.GetSectors(); ++k) {
      // setw holds for the next output alone, so it is repeated for each field.
      file << std::setw(8) << utilities::FormatFixed((table.*cell)(b, k), 4, 6);
    }
    file << '\n';
  }
}

// Makes all its checks and the whole calculation before the first write to the file; a failure
// reports its error and returns false with nothing written by this function.
bool WriteWTIFile(CWorkbookExporter& exporter, bool /*preview: the tables are written whole*/) {
  const SFileExportSettings& settings = exporter.GetSettings();
  const CWorkbook& workbook = exporter.GetWorkbook();
  const CDataColumn* speed = workbook.GetDataColumn(settings.m_kSpdColumn);
  if (speed == nullptr || speed->GetDataFrame() == nullptr || workbook.GetDataColumn(settings.m_kDirColumn) == nullptr) {
    exporter.ReportError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", settings.m_sFileName, 3);
    return false;
  }
  // Starts from the exporter's flag filter and narrows it to the export period of the speed
  // column's frame, so flags and period both limit the samples.
  CFilterCriteria filter(exporter.GetFlagFilter());
  auto& window = filter.GetTimeCriterionForChange().m_dateRangeFilter;
  window.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  window.SetDateRange(GetExportPeriodOfFrame(exporter, *speed->GetDataFrame()));
  CVizadivaWindFarmerWTI table;
  if (!table.Calculate(workbook, filter, settings.m_kSpdColumn, settings.m_kDirColumn,
                       static_cast<std::uint64_t>(std::max<std::int64_t>(settings.m_nDirectionSectors, 0)))) {
    exporter.ReportError("ERROR_EXPORT_TURBULENCE_TABLE_NOT_CALCULATED", speed->GetLabel(true), 3);
    return false;
  }
  // A table of no sample is 0 in every cell: no climate to hand on.
  if (table.GetSampleCount() == 0) {
    exporter.ReportError("ERROR_EXPORT_TURBULENCE_TABLE_NO_DATA", speed->GetLabel(true), 3);
    return false;
  }
  std::ostream& file = exporter.GetFile();
  file << '#' << GetExportCreatedText(false);
  // The first line break ends the Created line; the sector count then has a line to itself.
  file << '\n' << table.GetSectors() << '\n';
  WriteTable(file, table, &CVizadivaWindFarmerWTI::GetTurbulencePercent);
  file << "\n#Sigma sigma\n";
  WriteTable(file, table, &CVizadivaWindFarmerWTI::GetSigmaOfSigma);
  file << "\n#Bin counts\n";
  // Not done by WriteTable: these lines start with '#', as the two headings do, and hold whole
  // numbers.
  for (std::size_t b = 0; b < CVizadivaWindFarmerWTI::kBins; ++b) {
    file << '#' << std::setw(2) << b + 1;
    for (std::size_t k = 0; k < table.GetSectors(); ++k) {
      file << std::setw(8) << table.GetCount(b, k);
    }
    file << '\n';
  }
  return true;
}

}  // namespace

void RegisterWindFarmerWTIExport() {
  // Static because the registry is handed its address, which must stay valid after this function
  // returns. The false means that the writer uses the exporter's file instead of making its own.
  static const SExportWriter writer{&WriteWTIFile, false};
  RegisterExportWriter(EExportKind::WINDFARMER_WTI, "WINDFARMER_WTI", &writer);
}

}  // namespace aeolyx_engine_lib
