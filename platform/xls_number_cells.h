#pragma once
// The number cells of the first rows of one worksheet of an Excel 97-2003
// workbook (a BIFF8 "Workbook" stream in a compound file), each with the
// number format of its cell style. libfreexl gives a time-formatted cell
// as its time text alone and tells no format, so a time format over a value
// that carries a date could not be told through it. The bytes come from
// outside: every sector chain, offset and length is checked, no chain is
// longer than the file has sectors, and only the rows asked for are kept.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct SXlsNumberCell {
  double m_dValue = 0.0;        // as stored: a day serial of the workbook's date system for dates
  std::uint16_t m_nFormat = 0;  // the number format's ID
};

struct SXlsNumberCells {
  // By (row, column), both 0-based.
  std::map<std::pair<std::uint32_t, std::uint32_t>, SXlsNumberCell> m_mapCells;
  // The workbook's own format codes by ID; the built-in IDs have none.
  std::map<std::uint16_t, std::string> m_mapCodes;
  // Day serials count from 1904-01-01 rather than from 1899-12-30 + 1.
  bool m_bDate1904 = false;
};

// The number cells (numbers, RK numbers, numeric formula results) whose row
// is below `rows` of the worksheet named `worksheet` (UTF-8) of the
// compound file in `file`. False, with `cells` empty, for bytes that are
// no BIFF8 workbook or without that worksheet.
bool ReadXlsNumberCells(std::string_view file, const std::string& worksheet, std::uint32_t rows,
                        SXlsNumberCells& cells);

}  // namespace platform
