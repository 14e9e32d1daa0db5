#pragma once
// What lists of datasets, columns and flags show, as one text: a window
// that filled its lists at one stamp may keep them while the stamp stays.

#include <string>

namespace aeolyx_engine_lib {

class CWorkbook;

// The data stamp (CWorkbookQuery::GetDataStamp) and, per dataset, its ID,
// nickname, frame period, zone and time step, primary-column settings and
// flag definitions with the flags its columns carry; per column its ID,
// label, type, subtype, units, visibility, properties and calibration
// events.
// Two equal stamps mean that a list filled at the first would be filled
// the same at the second.
std::string GetWorkbookListStamp(const CWorkbook& workbook);

}  // namespace aeolyx_engine_lib
