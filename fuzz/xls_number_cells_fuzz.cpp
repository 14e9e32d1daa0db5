// The records of an Excel 97-2003 workbook read for its number formats: the
// compound file's tables, chains and directory and the workbook's records
// come from the input. The reader answers true or false, whatever the
// bytes, and keeps only cells of the rows asked for within 256 columns.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xls_number_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  platform::SXlsNumberCells cells;
  for (const char* worksheet : {"Data", "Notes"}) {
    if (platform::ReadXlsNumberCells(file, worksheet, 100, cells)) {
      for (const auto& [position, cell] : cells.m_mapCells) {
        if (position.first >= 100 || position.second >= 256) {
          std::abort();
        }
      }
    } else if (!cells.m_mapCells.empty() || !cells.m_mapCodes.empty()) {
      std::abort();
    }
  }
  return 0;
}
