/*
 * Finds the worksheet columns that hold dates or times and records a parser for each in the import
 * settings. DetectExcelDateTimeColumns scans growing areas of the sheet; every cell goes through
 * SetDateTimeParserForExcelCell, which classifies it by number format first and by value and label
 * second. The settings are the shared state: a column that has a parser is not looked at again, in
 * this scan or the next. In the end the recorded parsers are turned into the list of stamp
 * columns.
 */
#include "engine/io/import/formats/excel_date_time.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_parsing::EDateTimePart;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::SDateTimeParser;
using platform::ESpreadsheetCellKind;
using platform::SSpreadsheetCell;

// Day serials from 1968 to 2050: a value that can be a date of a record.
constexpr double kLeastDateSerial = 25000.0;
constexpr double kGreatestDateSerial = 55000.0;
// Labels are looked for only this near the top of the worksheet.
constexpr std::size_t kLabelledRows = 100;

// Takes 1-based positions and accepts any of them, as rows may differ in length. The zero tests
// come first because row - 1 would wrap around. The empty cell is static so that a reference to it
// stays valid.
const SSpreadsheetCell& CellAt(const platform::SpreadsheetRows& values, std::size_t row, std::size_t column) {
  static const SSpreadsheetCell kEmpty;
  if (row == 0 || column == 0 || row > values.size() || column > values[row - 1].size()) {
    return kEmpty;
  }
  return values[row - 1][column - 1];
}

// Both bounds are excluded. 45000.5 passes, while 0.5 (a time without a date) and 20200131 (a date
// written as digits) do not.
bool IsDateSerial(double value) { return value > kLeastDateSerial && value < kGreatestDateSerial; }

// The parsers are the shared tables' own records, so that they always
// agree with what the importer reads.
SDateTimeParser ParserOfKind(EExcelDateTimeKind kind) {
  // The numbers below are positions in the shared tables, so reordering those tables changes what
  // is recorded here.
  const std::vector<SDateTimeParser>& stamps = date_time_parsing::GetStampParsers();
  switch (kind) {
    case EExcelDateTimeKind::DateTime:
      return stamps[1];  // year-month-day hour:minute:second
    case EExcelDateTimeKind::Date:
      return stamps[7];  // year-month-day
    case EExcelDateTimeKind::TimeOfDateValue:
      return stamps[23];  // hour:minute:second
    case EExcelDateTimeKind::DayOfYear:
      return date_time_parsing::GetComponentParsers()[5];
    case EExcelDateTimeKind::YyyymmddNumber:
      return stamps[11];
    case EExcelDateTimeKind::HhmmNumber:
      return stamps[27];
    case EExcelDateTimeKind::None:
      break;
  }
  return {};
}

bool ReachesTheHour(EDateTimePart part) {
  return part == EDateTimePart::Hour || part == EDateTimePart::Minute || part == EDateTimePart::Second ||
         part == EDateTimePart::SecondFraction;
}

}  // namespace

bool IsExcelTimeFormat(const std::string& format) {
  // Every time format of the list contains "h:mm": "hh:mm", "h:mm:ss" and
  // their AM/PM forms.
  return format.find("h:mm") != std::string::npos;
}

bool HeaderAboveMatches(const platform::SpreadsheetRows& values, std::size_t row, std::size_t column, bool exact,
                        const std::vector<std::string>& words) {
  // Walks upwards from the row just above: row 4 visits 3, 2 and 1, and row 1 visits none. Cells
  // without text are passed over and do not end the search.
  for (std::size_t above = row; above-- > 1;) {
    const SSpreadsheetCell& cell = CellAt(values, above, column);
    if (cell.m_eKind != ESpreadsheetCellKind::Text) {
      continue;
    }
    std::string label = cell.m_sText;
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // All words must be met by one and the same cell. Only the label is lower-cased, so the words
    // have to be given in lower case.
    const bool matches = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
      return exact ? label == word : label.find(word) != std::string::npos;
    });
    if (matches) {
      return true;
    }
  }
  return false;
}

EExcelDateTimeKind ClassifyExcelDateTimeCell(const platform::SpreadsheetRows& values, std::size_t row,
                                             std::size_t column) {
  const SSpreadsheetCell& cell = CellAt(values, row, column);
  const std::string& format = cell.m_sNumberFormat;
  // For "yyyy-mm-dd" this is 8. A format without any d, such as "mmm yyyy", still counts as a
  // date.
  const std::size_t firstDay = format.find('d');
  // "dd.mm.yyyy" and "m/d/yyyy" are dates; a "d" second ("[d]...") is not.
  const bool date = format.find('y') != std::string::npos && format.find('m') != std::string::npos &&
                    (firstDay == std::string::npos || firstDay != 1);
  const bool time = IsExcelTimeFormat(format);
  if (date) {
    return time ? EExcelDateTimeKind::DateTime : EExcelDateTimeKind::Date;
  }
  const double value = cell.m_dNumber;
  if (time) {
    // A time format on 45000.5 carries a date as well; on 0.5 it gives None and the column gets no
    // parser from this cell.
    return IsDateSerial(value) ? EExcelDateTimeKind::TimeOfDateValue : EExcelDateTimeKind::None;
  }
  // From here on only plain numbers are left, and they need a label above them. Row 99 is the last
  // one considered.
  if (format.find("General") == std::string::npos || row >= kLabelledRows) {
    return EExcelDateTimeKind::None;
  }
  const auto above = [&](bool exact, const std::vector<std::string>& words) {
    return HeaderAboveMatches(values, row, column, exact, words);
  };
  if (IsDateSerial(value)) {
    // Must come before the test for "date" alone, which a label such as "Date/Time" would meet
    // too.
    if (above(false, {"date", "time"})) {
      return EExcelDateTimeKind::DateTime;
    }
    return above(false, {"date"}) ? EExcelDateTimeKind::Date : EExcelDateTimeKind::None;
  }
  if (value > 0.0 && value <= 366.0) {
    // "day" has to match exactly, since a search within the label would also accept "Monday".
    return above(false, {"julianday"}) || above(false, {"dayofyear"}) || above(true, {"day"})
               ? EExcelDateTimeKind::DayOfYear
               : EExcelDateTimeKind::None;
  }
  // Reached by numbers outside both ranges above, such as 20200131 or 1430.
  if (above(true, {"yyyymmdd"})) {
    return EExcelDateTimeKind::YyyymmddNumber;
  }
  return above(true, {"hhmm"}) ? EExcelDateTimeKind::HhmmNumber : EExcelDateTimeKind::None;
}

void SetDateTimeParserForExcelCell(const platform::SpreadsheetRows& values, std::size_t row, std::size_t column,
                                   CTextFileReadSettings& settings) {
  // The configuration counts columns from 0, the worksheet from 1: column 3 becomes index 2.
  const std::uint64_t index = column - 1;
  date_time_parsing::CDateTimeConfiguration configuration = settings.m_dateTimeConfiguration.value;
  // The first number of a column decides it.
  if (CellAt(values, row, column).m_eKind != ESpreadsheetCellKind::Number ||
      configuration.GetParsers().contains(index)) {
    return;
  }
  const EExcelDateTimeKind kind = ClassifyExcelDateTimeCell(values, row, column);
  // Nothing is stored for None, so a later number in the same column may still decide it.
  if (kind == EExcelDateTimeKind::None) {
    return;
  }
  configuration[index].m_parser1 = ParserOfKind(kind);
  // Only a default is marked as detected; any other origin is kept.
  if (settings.m_dateTimeConfiguration.how_value_zid_set == EHowValueZidSet::DEFAULT) {
    settings.m_dateTimeConfiguration.how_value_zid_set = EHowValueZidSet::DETECTED;
  }
  settings.m_dateTimeConfiguration.value = std::move(configuration);
}

bool TestExcelFileForDateTimeColumns(std::size_t rows, std::size_t columns, const platform::SpreadsheetRows& values,
                                     CTextFileReadSettings& settings,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  callbacks::CProgressTask task(receiver, "TestExcelFileForDateTimeColumns", rows,
                                callbacks::kDefaultProgressIntervalMs);
  for (std::size_t row = 1; row <= rows; ++row) {
    for (std::size_t column = 1; column <= columns; ++column) {
      SetDateTimeParserForExcelCell(values, row, column, settings);
    }
    // Asked before the result is looked at, so a cancelled scan returns false even if this row
    // supplied the hour. Without a receiver the scan ends after its first row.
    const std::shared_ptr<callbacks::ICallbackReceiver> alive = receiver.lock();
    if (!alive || alive->IsCancelRequested()) {
      return false;
    }
    // Tested once the row is complete, so a date in column 1 and a time in column 2 of that row
    // are both recorded.
    if (ReachesTheHour(settings.m_dateTimeConfiguration.value.GetFinestPart())) {
      return true;
    }
    task.Step();
  }
  return false;
}

platform::StampColumns DetectExcelDateTimeColumns(const platform::SpreadsheetRows& values,
                                                  CTextFileReadSettings& settings,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // A configuration set by the user skips the scan, but its parsers still yield the stamp columns
  // below.
  if (settings.m_dateTimeConfiguration.how_value_zid_set != EHowValueZidSet::BY_USER) {
    std::size_t columns = 0;
    for (const std::vector<SSpreadsheetCell>& row : values) {
      columns = std::max(columns, row.size());
    }
    // Few rows and columns first: most workbooks have their stamps there.
    const std::array<std::array<std::size_t, 2>, 4> runs{{{std::min<std::size_t>(values.size(), 5),
                                                           std::min<std::size_t>(columns, 10)},
                                                          {std::min<std::size_t>(values.size(), 5), columns},
                                                          {values.size(), std::min<std::size_t>(columns, 10)},
                                                          {values.size(), columns}}};
    // For 1000 rows and 30 columns the areas are 5 x 10, 5 x 30, 1000 x 10 and 1000 x 30. A sheet
    // with dates but no times goes through all four, and the dates found are kept.
    for (const auto& [rows, width] : runs) {
      if (TestExcelFileForDateTimeColumns(rows, width, values, settings, receiver)) {
        break;
      }
    }
  }
  platform::StampColumns stamps;
  // The keys are the 0-based indexes of the configuration and are passed on unchanged. A column
  // whose parser type fits none of the branches gets no entry.
  for (const auto& [column, parsers] : settings.m_dateTimeConfiguration.value.GetParsers()) {
    const SDateTimeParser& parser = parsers.m_parser1;
    if (!parser.m_bSeparated) {
      continue;  // numbers such as 20200131 are written as their digits
    }
    if (parser.m_eType == EDateTimeParserType::DateTime) {
      stamps[column] = platform::EStampColumn::DateTime;
    } else if (date_time_parsing::IsDateType(parser.m_eType)) {
      stamps[column] = platform::EStampColumn::Date;
    } else if (parser.m_eType == EDateTimeParserType::Time) {
      stamps[column] = platform::EStampColumn::Time;
    }
  }
  return stamps;
}

}  // namespace aeolyx_engine_lib
