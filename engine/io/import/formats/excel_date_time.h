#pragma once
// The date and time columns of a worksheet read for the importer, found
// from the number formats of its first rows and from the labels above
// plain numbers, and recorded as the parsers of the import settings'
// date-time configuration before the worksheet is written as text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet_export.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CTextFileReadSettings;

// What one cell's format and value say about its column.
enum class EExcelDateTimeKind : std::int32_t {
  None = 0,
  DateTime = 1,
  Date = 2,
  TimeOfDateValue = 3,  // a time format showing a value that also carries a date
  DayOfYear = 4,        // a plain number 1 to 366
  YyyymmddNumber = 5,
  HhmmNumber = 6,
};

// Whether the number format shows the time of day ("h:mm" and its kin).
bool IsExcelTimeFormat(const std::string& format);

// Rows and columns are 1-based, as in the worksheet; a cell outside the
// rows given is empty.
// Whether a text above the cell, in its column, lower-cased equals (exact)
// or contains every word.
bool HeaderAboveMatches(const platform::SpreadsheetRows& values, std::size_t row, std::size_t column, bool exact,
                        const std::vector<std::string>& words);
EExcelDateTimeKind ClassifyExcelDateTimeCell(const platform::SpreadsheetRows& values, std::size_t row,
                                             std::size_t column);
// A number in a column without a parser yet gives the column the parser of
// its kind.
void SetDateTimeParserForExcelCell(const platform::SpreadsheetRows& values, std::size_t row, std::size_t column,
                                   CTextFileReadSettings& settings);
// Looks at `rows` x `columns` cells row by row: true as soon as the
// configuration reads stamps to the hour or finer; false after the last
// row, or when the receiver is gone or asks to cancel.
bool TestExcelFileForDateTimeColumns(std::size_t rows, std::size_t columns, const platform::SpreadsheetRows& values,
                                     CTextFileReadSettings& settings,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// The whole detection over the first rows (none when the user set the
// configuration), then the columns whose numbers are written as stamps.
platform::StampColumns DetectExcelDateTimeColumns(const platform::SpreadsheetRows& values,
                                                  CTextFileReadSettings& settings,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
