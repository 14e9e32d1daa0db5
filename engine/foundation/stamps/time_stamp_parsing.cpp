/*
 * Turns text into calendar fields by applying pattern parsers, either by searching the fixed table
 * for the first that fits or with parsers a configuration has already chosen. The searches give
 * each candidate fresh fields and copy them out on success only, since ApplyParser may change
 * fields before it fails. The configured readers instead let all columns of a row write into one
 * set of fields and check the combined calendar values at the end. CRowStampReader adds a shortcut
 * for common stamps and falls back to the same cell reading as ParseRowWithConfiguration, so both
 * must keep giving equal results.
 */
#include "engine/foundation/stamps/time_stamp_parsing.h"

#include <algorithm>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/string_utilities.h"

namespace date_time_parsing {
namespace {

// Looks for ASCII letters only, so bytes of UTF-8 characters do not count. Callers use it to spare
// texts without letters the search for a month name.
bool HasLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

using utilities::IsDigit;

// Trimmed of control characters and lower-cased; false when nothing is left.
bool PrepareText(std::string& text) {
  utilities::TrimControlCharacters(text);
  utilities::ToLowerCase(text);
  return !text.empty();
}

// The date parsers in table order that the filter accepts; the first whose
// application succeeds (and, when asked, leaves nothing over) wins.
bool TryParseDateWhere(std::string text, SDateTimeParser& parser, SDateTimeFields& fields, std::string& remainder,
                       const ParserFilter& filter, bool wholeText) {
  if (!PrepareText(text)) {
    return false;
  }
  // Zero accepts any month. For "04-mar-2021" it becomes 3, so a month-first parser that would
  // read 04 as the month is refused.
  std::int32_t requiredMonth = 0;
  if (HasLetter(text)) {
    requiredMonth = date_time_functions::ReplaceMonthName(text);
  }
  std::string rest;
  for (const SDateTimeParser& candidate : GetStampParsers()) {
    // An empty std::function converts to false, so without a filter every date parser of the table
    // is a candidate.
    if (!IsDateType(candidate.m_eType) || (filter && !filter(candidate))) {
      continue;
    }
    SDateTimeFields candidateFields;
    // When the whole text is asked for, a candidate that leaves something over does not end the
    // search; a later one may still fill the text.
    if (ApplyParser(text, candidate, candidateFields, rest, requiredMonth) && (!wholeText || rest.empty())) {
      parser = candidate;
      fields = candidateFields;
      remainder = rest;
      return true;
    }
  }
  return false;
}

}  // namespace

bool TryParseDateTime(std::string text, SDateTimeParser& parser, SDateTimeFields& fields, const ParserFilter& filter) {
  if (!PrepareText(text)) {
    return false;
  }
  // Receives what a candidate leaves over and is only searched for a marker, never handed out.
  // PrepareText has lower-cased the text, so "PM" is found as "pm".
  std::string remainder;
  for (const SDateTimeParser& candidate : GetStampParsers()) {
    if (candidate.m_eType != EDateTimeParserType::DateTime || (filter && !filter(candidate))) {
      continue;
    }
    SDateTimeFields candidateFields;
    // A stamp with a marker is left to the split into date and time.
    if (ApplyParser(text, candidate, candidateFields, remainder, 0) && remainder.find("am") == std::string::npos &&
        remainder.find("pm") == std::string::npos) {
      parser = candidate;
      fields = candidateFields;
      return true;
    }
  }
  return false;
}

bool TryParseDate(std::string text, SDateTimeParser& parser, SDateTimeFields& fields, std::string& remainder,
                  const ParserFilter& filter) {
  return TryParseDateWhere(std::move(text), parser, fields, remainder, filter, false);
}

// What follows the time is dropped, so a caller that cares about trailing text cannot learn of it
// here. With longer times earlier in the table, "10:20:30" is not cut down to hour and minute.
bool TryParseTime(std::string text, SDateTimeParser& parser, SDateTimeFields& fields) {
  if (!PrepareText(text)) {
    return false;
  }
  std::string remainder;
  for (const SDateTimeParser& candidate : GetStampParsers()) {
    if (candidate.m_eType != EDateTimeParserType::Time) {
      continue;
    }
    SDateTimeFields candidateFields;
    if (ApplyParser(text, candidate, candidateFields, remainder, 0)) {
      parser = candidate;
      fields = candidateFields;
      return true;
    }
  }
  return false;
}

bool ParseDateAndTime(std::string text, SDateTimeParser& dateParser, SDateTimeParser& timeParser,
                      SDateTimeFields& fields, const ParserFilter& filter) {
  // On this path timeParser is not written and keeps what the caller passed in. The text is copied
  // because the split below still needs it.
  if (TryParseDateTime(text, dateParser, fields, filter)) {
    return true;
  }
  SDateTimeParser foundDateParser;
  SDateTimeParser foundTimeParser;
  SDateTimeFields dateFields;
  SDateTimeFields timeFields;
  std::string remainder;
  // The rest must exist and begin with a non-digit. "31.04.2021" shows why: a two-digit-year
  // parser reads 31.04.20 and leaves "21", which would otherwise pass for an hour. "20210304"
  // leaves nothing and fails as well, so a date alone is not a whole stamp.
  if (!TryParseDate(std::move(text), foundDateParser, dateFields, remainder, filter) || remainder.empty() ||
      IsDigit(remainder.front()) || !TryParseTime(remainder, foundTimeParser, timeFields)) {
    return false;
  }
  // Only the time members are taken over from timeFields. Its date members still hold defaults and
  // would wipe out the date if the whole object were copied.
  SDateTimeFields combined = dateFields;
  combined.tm_hour = timeFields.tm_hour;
  combined.tm_min = timeFields.tm_min;
  combined.tm_sec = timeFields.tm_sec;
  combined.m_iNanoseconds = timeFields.m_iNanoseconds;
  dateParser = foundDateParser;
  timeParser = foundTimeParser;
  fields = combined;
  return true;
}

bool FindDateInText(std::string text, SDateTimeParser& parser, SDateTimeFields& fields) {
  // Takes four-digit years only, because two-digit-year parsers have a type of their own.
  const ParserFilter yearFirstSeparated = [](const SDateTimeParser& candidate) {
    return candidate.m_eType == EDateTimeParserType::Date && candidate.m_bSeparated && !candidate.m_aeParts.empty() &&
           candidate.m_aeParts.front() == EDateTimePart::Year;
  };
  std::string remainder;
  // Two passes over all start positions: the first with the year-first filter, the second, marked
  // by the null pointer, with any date parser. A year-first date late in the text therefore beats
  // another date before it; within one pass the earliest start that reads wins. An empty text runs
  // neither inner loop and gives false.
  for (const ParserFilter* filter : {&yearFirstSeparated, static_cast<const ParserFilter*>(nullptr)}) {
    for (std::size_t start = 0; start < text.size(); ++start) {
      if (TryParseDate(text.substr(start), parser, fields, remainder, filter ? *filter : ParserFilter())) {
        return true;
      }
    }
  }
  return false;
}

SDateTime ParseDateTimeText(std::string text) {
  // ISO 8601 gets the text as it was given, before the other readings trim and lower-case their
  // copies.
  const SDateTime iso = date_time_functions::ParseISO8601DateTime(text);
  if (iso.IsValid()) {
    return iso;
  }
  SDateTimeParser dateParser;
  SDateTimeParser timeParser;
  SDateTimeFields fields;
  if (ParseDateAndTime(text, dateParser, timeParser, fields)) {
    return date_time_functions::GetDateTime(fields);
  }
  // A date alone must fill the text: "31.04.2021" is no date, even though a
  // two-digit-year pattern reads "31.04.20" and leaves "21".
  std::string remainder;
  // With the whole text required, "04/03/2021" is a date, but "04/03/2021 rubbish" ends up unset.
  if (TryParseDateWhere(std::move(text), dateParser, fields, remainder, {}, true)) {
    return date_time_functions::GetDateTime(fields);
  }
  return SDateTime();
}

bool ParseWithDualParser(std::string_view text, const SDateTimeDualParser& dualParser, SDateTimeFields& fields) {
  // The buffers keep their capacity from call to call, one pair for each thread. Two are needed
  // because the second ApplyParser reads from remainder while it writes its own rest.
  thread_local std::string remainder;
  thread_local std::string rest;
  const SDateTimeParser& first = dualParser.m_parser1;
  const SDateTimeParser& second = dualParser.m_parser2;
  if (!ApplyParser(text, first, fields, remainder, 0)) {
    return false;
  }
  // These parsers already cover the time, so a second parser beside them makes the pair unusable
  // and the result false, even though the text matched.
  if (first.m_eType == EDateTimeParserType::DateTime || first.m_eType == EDateTimeParserType::Time) {
    return !dualParser.HasSecondParser();
  }
  // A date alone suffices, and whatever follows it in the text is not looked at.
  if (!dualParser.HasSecondParser()) {
    return true;
  }
  if (second.m_eType != EDateTimeParserType::Time) {
    return false;
  }
  if (!remainder.empty() && !IsDigit(remainder.front())) {
    return ApplyParser(remainder, second, fields, rest, 0);
  }
  // Digits straight after the date: only a compact two-digit-year date that
  // starts with the year may run into a compact time.
  const bool compactYearFirst = first.m_eType == EDateTimeParserType::DateTwoDigitYear && !first.m_bSeparated &&
                                !first.m_aeParts.empty() && first.m_aeParts.front() == EDateTimePart::Year2Digit;
  // "2103041020" is read as 210304 and then 1020. "202103041020" is refused, since its date parser
  // has a four-digit year, and so is a time parser with a single part. Otherwise an empty
  // remainder, meaning a date whose time is absent, falls through to false.
  if (compactYearFirst && !second.m_bSeparated && second.m_aeParts.size() >= 2) {
    return ApplyParser(remainder, second, fields, rest, 0);
  }
  return false;
}

namespace {

// The range up to 0x20 takes in the space, tab and line ends but not the zero byte. Through the
// cast, bytes from 0x80 compare as 128 and more, so UTF-8 characters at the ends of a cell stay.
bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x01 && byte <= 0x20) || byte == 0x7F;
}

// The cell without the control characters at either end.
std::string_view TrimmedCell(std::string_view cell) {
  // Moves the ends of the view only; the result points into the caller's cell and is empty for a
  // blank one.
  while (!cell.empty() && IsControlCharacter(cell.front())) {
    cell.remove_prefix(1);
  }
  while (!cell.empty() && IsControlCharacter(cell.back())) {
    cell.remove_suffix(1);
  }
  return cell;
}

// One column of a row into the fields, as the configuration's dual parser
// reads it.
bool ParseStampCell(std::string_view cell, const SDateTimeDualParser& dual, SDateTimeFields& fields,
                    EDateTimeParserType& failedType) {
  thread_local std::string remainder;
  thread_local std::string rest;
  const std::string_view trimmed = TrimmedCell(cell);
  // The first attempt takes the cell as it is, with any month allowed. Only when that fails and
  // the cell has letters is a month name looked for, so numeric cells never pay for the copy.
  if (!ApplyParser(trimmed, dual.m_parser1, fields, remainder, 0)) {
    if (!HasLetter(cell)) {
      // A cell the parser cannot read makes no time stamp, even when the
      // other columns alone would make a valid one.
      return false;
    }
    std::string named(trimmed);
    const std::int32_t month = date_time_functions::ReplaceMonthName(named);
    if (month == 0) {
      return false;
    }
    // From here on a failure names the parser's type, because the cell did hold a month name.
    // "31-Apr-2021" ends here: April has no day 31.
    if (!ApplyParser(named, dual.m_parser1, fields, remainder, month)) {
      failedType = dual.m_parser1.m_eType;
      return false;
    }
  }
  if (dual.HasSecondParser()) {
    // Removes the gap between date and time, so "04/03/2021   10:20" hands "10:20" to the second
    // parser.
    utilities::TrimLeft(remainder, ' ');
    if (!ApplyParser(remainder, dual.m_parser2, fields, rest, 0)) {
      failedType = dual.m_parser2.m_eType;
      return false;
    }
  }
  return true;
}

// The separated date-time parsers of the table that a row's stamp is read
// with directly: year, month, day and hour, then the minute, then the
// second.
constexpr std::size_t kDirectStampEntries = 3;
// Zero-based, so the direct entries are the second to fourth of the table. They must stay adjacent
// and in the order seconds, minutes, hour only, because the reader's constructor derives the
// number of time parts from the position.
constexpr std::size_t kFirstDirectStampEntry = 1;

bool IsDigitIn(char c, char low, char high) { return c >= low && c <= high; }

// A separator that the pattern's class "[^0-9:]" (or "[^0-9]" with the
// colon) takes: printable ASCII only, anything else is left to the matcher.
bool IsPlainSeparator(char c, bool colon) { return c >= ' ' && c < 0x7F && !IsDigit(c) && (colon || c != ':'); }

// Both characters must exist and be digits, which callers check first; "07" gives 0 * 10 + 7 = 7.
std::int32_t TwoDigitValueAt(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

bool ParseRowWithConfiguration(std::span<const std::string> cells, const CDateTimeConfiguration& configuration,
                               SDateTimeFields& fields, EDateTimeParserType& failedType) {
  // Starting from defaults keeps values of an earlier row out of this one when the caller reuses
  // its fields.
  fields = SDateTimeFields();
  failedType = EDateTimeParserType::None;
  // All columns write into the same fields, which is how a date in one column and a time in
  // another become one stamp. A column beyond the end of the row fails it with the type still
  // None.
  for (const auto& [column, dual] : configuration.GetParsers()) {
    if (column >= cells.size() || !ParseStampCell(cells[column], dual, fields, failedType)) {
      return false;
    }
  }
  // Some rules span columns: day 366 can be judged only once the year has been read too, whichever
  // column came first.
  return date_time_functions::AreCalendarFieldsValid(fields);
}

CRowStampReader::CRowStampReader(const CDateTimeConfiguration& configuration) {
  for (const auto& [column, dual] : configuration.GetParsers()) {
    std::size_t timeParts = 0;
    // A dual parser with a second parser skips the loop and keeps 0, which sends its cells to the
    // pattern matcher.
    for (std::size_t entry = 0; entry < kDirectStampEntries && !dual.HasSecondParser(); ++entry) {
      if (dual.m_parser1 == GetStampParsers()[kFirstDirectStampEntry + entry]) {
        // Entry 0 gives 3 parts (hour, minute, second), entry 1 gives 2 and entry 2 gives 1.
        timeParts = kDirectStampEntries - entry;
      }
    }
    // Stores a pointer to the configuration's own dual parser, not a copy, so changing or
    // destroying the configuration invalidates the reader.
    m_aColumns.push_back({column, &dual, timeParts});
  }
}

bool CRowStampReader::Read(std::span<const std::string_view> cells, SDateTimeFields& fields,
                           EDateTimeParserType& failedType) const {
  fields = SDateTimeFields();
  failedType = EDateTimeParserType::None;
  for (const SColumn& column : m_aColumns) {
    if (column.m_nColumn >= cells.size()) {
      return false;
    }
    const std::string_view cell = cells[column.m_nColumn];
    // A false from ReadDirectly is no verdict on the cell; it only passes it on to ParseStampCell.
    // That works because ReadDirectly leaves the fields alone when it gives up. The test for 0
    // must come first, as ReadDirectly counts on at least one time part.
    if ((column.m_nTimeParts == 0 || !ReadDirectly(TrimmedCell(cell), column.m_nTimeParts, fields)) &&
        !ParseStampCell(cell, *column.m_pDual, fields, failedType)) {
      return false;
    }
  }
  return date_time_functions::AreCalendarFieldsValid(fields);
}

// "yyyy-mm-dd hh[:mm[:ss]]" and any rest, every field of two digits (four
// for the year) that the pattern's first alternative takes whole, between
// separators its classes take: the pattern then matches with each group on
// its field (no alternative before can match, and the rest matches its
// "(.*)$"), so the fields are what the parser reads. False, with the fields
// untouched, for any other text and for a day the month lacks.
bool CRowStampReader::ReadDirectly(std::string_view text, std::size_t timeParts, SDateTimeFields& fields) {
  // "yyyy-mm-dd hh" has 13 characters and each further part adds a separator and two digits: 16
  // with minutes, 19 with seconds. The check makes the fixed offsets below valid.
  const std::size_t length = 13 + 3 * (timeParts - 1);
  if (text.size() < length) {
    return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (!IsDigit(text[i])) {
      return false;
    }
  }
  const char m0 = text[5];
  const char m1 = text[6];
  const char d0 = text[8];
  const char d1 = text[9];
  const char h0 = text[11];
  const char h1 = text[12];
  if (!IsPlainSeparator(text[4], false) || !IsPlainSeparator(text[7], false) || !IsPlainSeparator(text[10], false) ||
      !((m0 == '0' && IsDigitIn(m1, '1', '9')) || (m0 == '1' && IsDigitIn(m1, '0', '2'))) ||
      !((d0 == '0' && IsDigitIn(d1, '1', '9')) || (IsDigitIn(d0, '1', '2') && IsDigit(d1)) ||
        (d0 == '3' && IsDigitIn(d1, '0', '1'))) ||
      !((IsDigitIn(h0, '0', '1') && IsDigit(h1)) || (h0 == '2' && IsDigitIn(h1, '0', '4')))) {
    return false;
  }
  // The minute starts at offset 14 and the second at 17. A value of 60 is not taken here, since
  // the first digit may be at most 5; the matcher decides on it.
  for (std::size_t part = 1; part < timeParts; ++part) {
    const std::size_t at = 11 + 3 * part;
    if (!IsPlainSeparator(text[at - 1], true) || !IsDigitIn(text[at], '0', '5') || !IsDigit(text[at + 1])) {
      return false;
    }
  }
  // What "." of the rest does not take.
  if (text.find_first_of("\r\n", length) != std::string_view::npos) {
    return false;
  }
  // Read into a local first, so that a day the month lacks, such as 31 April, leaves the caller's
  // fields as they were.
  SDateTimeFields read;
  // Years count from 1900 and months from 0: "2010-01" becomes 2 * 1000 + 0 * 100 + 10 - 1900 =
  // 110 and month 0.
  read.tm_year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + TwoDigitValueAt(text, 2) - 1900;
  read.tm_mon = TwoDigitValueAt(text, 5) - 1;
  read.tm_mday = TwoDigitValueAt(text, 8);
  if (!date_time_functions::IsDayOfMonthValid(read)) {
    return false;
  }
  // The cached date-time belongs to the old field values and must go when they change.
  fields.m_pCachedDateTime.reset();
  fields.tm_year = read.tm_year;
  fields.tm_mon = read.tm_mon;
  fields.tm_mday = read.tm_mday;
  fields.tm_hour = TwoDigitValueAt(text, 11);
  // Parts the parser lacks keep their earlier value, which may come from another column.
  if (timeParts > 1) {
    fields.tm_min = TwoDigitValueAt(text, 14);
  }
  if (timeParts > 2) {
    fields.tm_sec = TwoDigitValueAt(text, 17);
  }
  return true;
}

bool PartsMatch(const PartList& parts, const PartList& tableParts) {
  if (parts == tableParts) {
    return true;
  }
  // Only the table side may have the extra Remainder. The size test also keeps std::equal within
  // tableParts.
  return !tableParts.empty() && tableParts.back() == EDateTimePart::Remainder &&
         parts.size() + 1 == tableParts.size() && std::equal(parts.begin(), parts.end(), tableParts.begin());
}

SDateTimeParser FindTableParser(EDateTimeParserType type, bool separated, EDateTimePart firstPart) {
  for (const SDateTimeParser& parser : GetStampParsers()) {
    if (parser.m_eType == type && parser.m_bSeparated == separated && !parser.m_aeParts.empty() &&
        parser.m_aeParts.front() == firstPart) {
      return parser;
    }
  }
  return SDateTimeParser();
}

std::optional<SDateTimeParser> ParserFromPartNames(std::string text) {
  utilities::RemoveCharacter(text, ' ');
  utilities::StringList names;
  if (utilities::SplitAtCharacter(text, names, ',', false) == 0) {
    return std::nullopt;
  }
  SDateTimeParser parser;
  for (const std::string& name : names) {
    parser.m_aeParts.push_back(GetPartFromName(name));
  }
  if (parser.m_aeParts.size() == 1 && parser.m_aeParts.front() != EDateTimePart::Remainder) {
    // Relies on the order of EDateTimePart: everything up to DayOfMonth is a date part. DayOfYear
    // lies outside that range and is named separately; moving enumerators would change the type
    // given here.
    const auto code = static_cast<std::int32_t>(parser.m_aeParts.front());
    const bool datePart = code <= static_cast<std::int32_t>(EDateTimePart::DayOfMonth) ||
                          parser.m_aeParts.front() == EDateTimePart::DayOfYear;
    parser.m_eType = datePart ? EDateTimeParserType::DateComponent : EDateTimeParserType::TimeComponent;
    return parser;
  }
  for (const SDateTimeParser& tableParser : GetStampParsers()) {
    if (PartsMatch(parser.m_aeParts, tableParser.m_aeParts)) {
      // Takes the table's list rather than the one typed, so "Hour,Minute" also gains a final
      // Remainder if the table entry has one.
      parser.m_aeParts = tableParser.m_aeParts;
      return parser;
    }
  }
  return std::nullopt;
}

}  // namespace date_time_parsing
