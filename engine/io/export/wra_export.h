#pragma once
// The writer of the WRA CSV export (kind 12).

#include <vector>

#include "engine/io/export/workbook_exporter.h"

namespace aeolyx_engine_lib {

// The flag-name patterns of the WRA quality codes, in the order they are
// tried, with their codes; the export page shows the same table.
std::vector<CFlagQualityCodeTable::SEntry> GetWRAQualityCodeEntries();

// Enters the writer in the registry of export writers.
void RegisterWRAExport();

}  // namespace aeolyx_engine_lib
