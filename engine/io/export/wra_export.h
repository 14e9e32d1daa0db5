#pragma once
// The writer of the WRA CSV export (kind 12).

#include <vector>

#include "engine/io/export/workbook_exporter.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
struct SFileExportSettings;

// The columns the file writes: the frame's mean wind speeds, then its
// directions, then its temperatures, those without a standard deviation
// only when the settings include them.
std::vector<CDataColumn*> FindWRAExportColumns(const CDataFrame& frame, const SFileExportSettings& settings);

// The flag-name patterns of the WRA quality codes, in the order they are
// tried, with their codes; the export page shows the same table.
std::vector<CFlagQualityCodeTable::SEntry> GetWRAQualityCodeEntries();

// Enters the writer in the registry of export writers.
void RegisterWRAExport();

}  // namespace aeolyx_engine_lib
