#pragma once
// The fixed tables of time-stamp patterns and the reading of one text (a
// cell, a stamp, a row of cells) into calendar fields with them.
//
// Texts are prepared by trimming control characters and lower-casing; the
// Try... operations and ParseDateAndTime prepare their own copy and write
// their out-arguments only when they succeed. ApplyParser,
// ParseWithDualParser and ParseRowWithConfiguration write the fields group
// by group, so a failed call may leave some fields changed. Every parse
// starts from default fields (SDateTimeFields()), whose month and day of
// year are unset.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/stamps/date_time_parser.h"

namespace date_time_parsing {

using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::SDateTimeFields;

// The 32 stamp parsers, in the order every first-fit search relies on: four-
// digit years before two-digit years, day-month-year before month-day-year,
// separated before compact, longer times before shorter ones.
const std::vector<SDateTimeParser>& GetStampParsers();
// The 10 parsers of a column that holds one field (or day and year) alone.
const std::vector<SDateTimeParser>& GetComponentParsers();

// Accepts or rejects a parser; an empty filter stands for the operation's
// default.
using ParserFilter = std::function<bool(const SDateTimeParser&)>;

// Reads the text with one parser into the fields, which keep what they held
// for the parts the parser lacks. `remainder` receives the Remainder group,
// or the whole text when there is none. `requiredMonth` (1 to 12, or 0 for
// any) is the month the text must name.
bool ApplyParser(std::string_view text, const SDateTimeParser& parser, SDateTimeFields& fields, std::string& remainder,
                 std::int32_t requiredMonth);

// The first DateTime parser (default filter) that reads the whole stamp and
// leaves no "am"/"pm" behind.
bool TryParseDateTime(std::string text, SDateTimeParser& parser, SDateTimeFields& fields,
                      const ParserFilter& filter = {});
// The first Date or DateTwoDigitYear parser that reads the text; a month
// name is replaced by its number first and must then be the month read.
bool TryParseDate(std::string text, SDateTimeParser& parser, SDateTimeFields& fields, std::string& remainder,
                  const ParserFilter& filter = {});
bool TryParseTime(std::string text, SDateTimeParser& parser, SDateTimeFields& fields);
// A whole stamp: one DateTime parser, else a date parser and a time parser
// for what follows the date (which must begin with a non-digit).
bool ParseDateAndTime(std::string text, SDateTimeParser& dateParser, SDateTimeParser& timeParser,
                      SDateTimeFields& fields, const ParserFilter& filter = {});
// The first date found from any position of the text, preferring
// year-month-day with separators.
bool FindDateInText(std::string text, SDateTimeParser& parser, SDateTimeFields& fields);
// A date or date-time typed by a user or stored as text: ISO 8601, else a
// stamp, else a date alone that fills the whole text; unset otherwise.
SDateTime ParseDateTimeText(std::string text);

// A prepared cell with a dual parser. The second parser reads what the first
// leaves when that begins with a non-digit; a compact two-digit-year date
// may run straight into a compact time ("2103041020").
bool ParseWithDualParser(std::string_view text, const SDateTimeDualParser& dualParser, SDateTimeFields& fields);
// One split line: every column of the configuration, in column order, into
// fields that start from the defaults. On failure `failedType` names the
// parser that failed, or is None when the row as a whole does not make a
// valid date-time.
bool ParseRowWithConfiguration(std::span<const std::string> cells, const CDateTimeConfiguration& configuration,
                               SDateTimeFields& fields, EDateTimeParserType& failedType);

// The stamps of many rows of one configuration, read as
// ParseRowWithConfiguration reads them (the same fields, result and failed
// type), from views of the cells. The usual separated date-time stamps
// ("2010-01-01 00:10") are read without the pattern matcher. The
// configuration must outlive the reader.
class CRowStampReader {
 public:
  explicit CRowStampReader(const CDateTimeConfiguration& configuration);

  bool Read(std::span<const std::string_view> cells, SDateTimeFields& fields, EDateTimeParserType& failedType) const;

 private:
  struct SColumn {
    CDateTimeConfiguration::Column m_nColumn;
    const SDateTimeDualParser* m_pDual;
    // 1 to 3 (hour, minute, second) for a parser read directly, else 0.
    std::size_t m_nTimeParts;
  };

  static bool ReadDirectly(std::string_view text, std::size_t timeParts, SDateTimeFields& fields);

  std::vector<SColumn> m_aColumns;
};

// Whether `parts` equals `tableParts`, or `tableParts` without its final
// Remainder.
bool PartsMatch(const PartList& parts, const PartList& tableParts);
// The first stamp parser with that type, flag and first part; the empty
// parser when there is none.
SDateTimeParser FindTableParser(EDateTimeParserType type, bool separated, EDateTimePart firstPart);
// A parser from its text form ("Year, Month, DayOfMonth"): one part gives a
// component parser, several the parts of the first stamp parser that
// matches them. No type and no expression: they come from sample lines.
std::optional<SDateTimeParser> ParserFromPartNames(std::string text);

}  // namespace date_time_parsing
