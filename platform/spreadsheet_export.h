#pragma once
// The spreadsheet export for an import: one worksheet of an Excel file
// (".xls" through libfreexl, ".xlsx" by its worksheet XML) written as a
// tab-separated text file, one line per row. Spreadsheets come from
// outside: the sizes of an ".xlsx" part and the number of cells are
// checked before anything is inflated or read, so a small file cannot
// expand without bound.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Results of ExportSpreadsheetForImport (the codes of a conversion).
inline constexpr std::int32_t kSpreadsheetExportCancelled = 0;
inline constexpr std::int32_t kSpreadsheetExported = 3;
inline constexpr std::int32_t kSpreadsheetExportFailed = 6;

// The most cells a worksheet may hold, and the most bytes a part of an
// ".xlsx" file may inflate to.
inline constexpr std::uint64_t kMaximumWorksheetCells = 50'000'000;
inline constexpr std::uint64_t kMaximumXlsxPartBytes = 1'000'000'000;

// Given the worksheet names in their order, the index of the one to
// export; a negative index: the user cancelled; any other index outside
// them takes the first.
using FChooseWorksheet = std::function<std::int64_t(const std::vector<std::string>& names)>;

// A cell of the first rows of the chosen worksheet, as the detection of
// date and time columns sees it: dates and times are day serials, numbers
// carry their number format code ("General" when they have none).
enum class ESpreadsheetCellKind : std::int32_t { Empty = 0, Number = 1, Text = 2 };
struct SSpreadsheetCell {
  ESpreadsheetCellKind m_eKind = ESpreadsheetCellKind::Empty;
  double m_dNumber = 0.0;
  std::string m_sText;
  std::string m_sNumberFormat;
};
using SpreadsheetRows = std::vector<std::vector<SSpreadsheetCell>>;

// The rows, in the order they are written, that the detection is shown.
inline constexpr std::size_t kSpreadsheetHeadRows = 100;

// How the numbers of a date or time column are written.
enum class EStampColumn : std::int32_t { DateTime = 1, Date = 2, Time = 3 };
// By 0-based column index.
using StampColumns = std::map<std::size_t, EStampColumn>;
// Given the first rows, the columns whose numbers are written as stamps.
using FDetectStampColumns = std::function<StampColumns(const SpreadsheetRows& head)>;

// Told after each row written, with the worksheet's row count (0 when the
// worksheet does not declare it); false stops the writing, and the rows
// written until then make the text file.
using FRowWritten = std::function<bool(std::uint64_t rowCount)>;

// Writes the chosen worksheet of the ".xls" or ".xlsx" file at
// `spreadsheetPath` into a new text file at `textPath` (a file that exists
// there is left alone and the export fails): cells apart by
// tabs (a tab or line break inside a cell becomes a blank), numbers with
// the digits that read back as the same value, dates and times as
// "YYYY-MM-DD HH:MM:SS" (dates alone as "YYYY-MM-DD"). kSpreadsheetExported,
// or kSpreadsheetExportFailed when the file does not read, has no
// worksheet, is too large, or the text file does not write (it is then
// removed); `error` tells why. kSpreadsheetExportCancelled, with nothing
// written, when the choice of the worksheet was cancelled. With `detect`,
// the numbers of the columns it names are written as stamps, whatever
// their format; `rowWritten` follows the rows and can stop them.
std::int32_t ExportSpreadsheetForImport(const std::string& spreadsheetPath, const std::string& textPath,
                                        const FChooseWorksheet& choose, std::string& error,
                                        const FDetectStampColumns& detect = {}, const FRowWritten& rowWritten = {});

}  // namespace platform
