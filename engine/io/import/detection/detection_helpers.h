#pragma once
// Decisions on one line or one row of fields that the delimiter, header and
// time-stamp detection share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace aeolyx_engine_lib {

// The candidate that splits the line into the most sensible fields: the
// one whose fields with digits are most often numbers (and least often
// other texts with digits), else the one with the most fields with digits;
// 0 when none stands out. Time-stamp fields do not count. `dateKindHint`
// (1 to 3, 0 for any) restricts the date formats tried.
char ChooseDelimiterForLine(std::int32_t dateKindHint, std::string_view candidates, const std::string& line);

// Whether the fields, read from the left, hold a time of day with its
// date: a date and time in one field, or a date field and a time field.
// `configuration` gets the time-stamp columns found.
bool DetectDateTimeInFields(const std::vector<std::string>& fields,
                            date_time_parsing::CDateTimeConfiguration& configuration, std::int32_t dateKindHint);

// The number of occurrences per line that dominates a candidate: the run
// with the most fields (lines x count; the smaller count on a tie). `run`
// gets that run, null for no runs (count 0).
std::uint64_t GetDominantCount(const TimedScanCounts& counts, const STimedScanRun*& run);

// The date kind (1 to 3) of a configuration's first date column; 0 when it
// has none.
inline std::int32_t GetDateKindHint(const date_time_parsing::CDateTimeConfiguration& configuration) {
  return static_cast<std::int32_t>(configuration.GetDateParserType());
}

// Whether a parser that failed on a row read a date (with or without its
// time): such failures, many in a row, show a wrong order of day and month.
inline bool IsDateParserKind(date_time_parsing::EDateTimeParserType type) {
  using date_time_parsing::EDateTimeParserType;
  return type == EDateTimeParserType::DateTime || type == EDateTimeParserType::Date ||
         type == EDateTimeParserType::DateTwoDigitYear;
}

// Whether the text holds a letter a-z or A-Z.
bool HasAsciiLetter(const std::string& text);

}  // namespace aeolyx_engine_lib
