// The representative year of the comparison unit written as the text table
// of the representative-year export, from the unit's own workbook.

#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {

bool CVizadivaRepresentativeYearComparison::ExportToTextFile(const std::string& path) {
  if (m_Workbook.m_apDatasets.empty()) {
    return false;
  }
  // The year is taken from the front dataset. A frame that does not know its dataset fails too,
  // because the export is addressed by that dataset's ID.
  const CDataFrame* year = m_Workbook.m_apDatasets.front()->m_pDataFrame.get();
  if (year == nullptr || year->GetDataset() == nullptr) {
    return false;
  }
  SFileExportSettings settings;
  settings.m_asDatasetIDs = {year->GetDataset()->m_sDatasetID};
  settings.m_sFileName = path;
  settings.m_eFormat = EExportKind::REPRESENTATIVE_YEAR;
  // One key per column, in the frame's order, which becomes the order of the table's columns.
  std::vector<TriKey> keys;
  for (const CDataColumn* column : year->GetColumns()) {
    keys.push_back(column->GetTriKey());
  }
  settings.m_oakColumnsToExport = keys;
  // The keys must be resolved in the workbook they came from, so the exporter gets the unit's own.
  CWorkbookExporter exporter(m_Workbook, settings);
  exporter.SetCallbackReceiver(GetReceiver());
  // The first argument asks for the full table, not the preview. Any result but success becomes
  // false.
  return exporter.ExportToTextFile(false, nullptr) == kExportSucceeded;
}

}  // namespace aeolyx_engine_lib
