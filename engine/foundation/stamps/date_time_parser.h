#pragma once
// How the time stamps of an imported file are read: the date and time parts
// a stamp can hold, a parser (one pattern and the meaning of each of its
// groups), a pair of parsers for one cell (a date pattern whose remainder a
// time pattern reads), and the configuration that maps each time-stamp
// column of a split line to its pair of parsers.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace date_time_parsing {

// Codes 1 to 4 and 11 are date parts, 6 to 10 time parts.
enum class EDateTimePart : std::int32_t {
  NONE = 0,
  Year2Digit = 1,
  Year = 2,
  Month = 3,
  DayOfMonth = 4,
  Remainder = 5,  // the rest of the text after the recognised fields
  Hour = 6,
  Minute = 7,
  Second = 8,
  SecondFraction = 9,
  AmPm = 10,
  DayOfYear = 11,  // 1-based
};

enum class EDateTimeParserType : std::int32_t {
  None = 0,
  DateTime = 1,  // date and time of day, four-digit year first
  Date = 2,      // four-digit year
  DateTwoDigitYear = 3,
  Time = 4,
  DateComponent = 5,  // one date field (or day and year) alone in a column
  TimeComponent = 6,  // one time field (or second and fraction) alone
};

// A parser of a date alone, with a four- or a two-digit year.
inline bool IsDateType(EDateTimeParserType type) {
  return type == EDateTimeParserType::Date || type == EDateTimeParserType::DateTwoDigitYear;
}

using PartList = std::vector<EDateTimePart>;

// The name of a part ("Year", "AM/PM"); "Year2Digit" for an unknown code.
std::string_view GetPartName(EDateTimePart part);
// The part of a name, compared exactly; Year2Digit for an unknown name.
EDateTimePart GetPartFromName(std::string_view name);

struct SDateTimeParser {
  EDateTimeParserType m_eType = EDateTimeParserType::None;
  // Fields delimited by separators, rather than a fixed-width run of digits.
  bool m_bSeparated = false;
  // One part per group of the expression, in group order.
  PartList m_aeParts;
  // ECMAScript, matched case-insensitively against the whole text.
  std::string m_sRegex;

  SDateTimeParser() = default;
  SDateTimeParser(EDateTimeParserType type, bool separated, PartList parts, std::string regex);

  bool HasPart(EDateTimePart part) const;
  // An expression and at least one part.
  bool HasPatternAndParts() const { return !m_sRegex.empty() && !m_aeParts.empty(); }

  friend bool operator==(const SDateTimeParser&, const SDateTimeParser&) = default;
};

// The names of the parts joined by ", ", ending before the first Remainder:
// "Year, Month, DayOfMonth, Hour, Minute, Second". Type, flag and
// expression are not part of it.
std::string GetParserText(const SDateTimeParser& parser);

struct SDateTimeDualParser {
  SDateTimeParser m_parser1;  // applied to the cell
  SDateTimeParser m_parser2;  // applied to what m_parser1 leaves as its remainder

  // m_parser2 counts only with an expression and a part.
  bool HasSecondParser() const { return m_parser2.HasPatternAndParts(); }
  // Both parsers can be applied: m_parser1 has an expression and parts, and
  // m_parser2, when it has parts, an expression.
  bool IsComplete() const;

  friend bool operator==(const SDateTimeDualParser&, const SDateTimeDualParser&) = default;
};

class CDateTimeConfiguration {
 public:
  using Column = std::uint64_t;
  using ParserMap = std::map<Column, SDateTimeDualParser>;
  static constexpr Column kNoColumn = std::numeric_limits<Column>::max();

  CDateTimeConfiguration() = default;
  CDateTimeConfiguration(const CDateTimeConfiguration&) = default;
  CDateTimeConfiguration& operator=(const CDateTimeConfiguration&) = default;
  virtual ~CDateTimeConfiguration();

  // Only for Date and DateTwoDigitYear parsers. An existing entry of the
  // column gets the parser as its first parser; otherwise every other date
  // entry is removed first, so there is one date column.
  void SetDateParser(Column column, const SDateTimeParser& parser);
  // The first parser of the first DateTime, Date or DateTwoDigitYear entry;
  // the empty parser when there is none.
  SDateTimeParser GetDateParser() const;
  EDateTimeParserType GetDateParserType() const;
  // The first Time parser, first or second, in column order.
  SDateTimeParser GetTimeParser() const;
  Column GetColumnOfPart(EDateTimePart part) const;
  // Date types look at first parsers only; other types also at second ones.
  Column GetColumnOfParserType(EDateTimeParserType type) const;
  // Position of the part in the first date entry's first parser, else in
  // its second parser; -1 when neither holds it.
  std::int64_t GetIndexOfPartInDateParser(EDateTimePart part) const;
  Column GetLastColumn() const;
  // The finest unit read: a year, month or day part, Hour, Minute, Second or
  // SecondFraction; NONE without a year.
  EDateTimePart GetFinestPart() const;
  bool HasTimeOfDay() const;
  bool RemoveParsersOfType(EDateTimeParserType type);
  // Removes the entries whose first parser has the parser's type and parts.
  bool RemoveParser(const SDateTimeParser& parser);

  // Direct access by column; creates an empty entry.
  SDateTimeDualParser& operator[](Column column) { return m_mapParsers[column]; }
  const ParserMap& GetParsers() const { return m_mapParsers; }
  void SetParsers(ParserMap parsers) { m_mapParsers = std::move(parsers); }
  bool IsEmpty() const { return m_mapParsers.empty(); }

  friend bool operator==(const CDateTimeConfiguration&, const CDateTimeConfiguration&) = default;

  // Binary form: schema (0; up to 1 read), three reserved words, the entries.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // Children of the owner's "date_time_configuration" element: one
  // "dtc_column" per entry with the parsers' texts. Written only: the text
  // form is completed from sample lines when it is read.
  void save(cereal::XMLOutputArchive& ar) const;

 private:
  ParserMap m_mapParsers;
};

// Binary form of one parser: schema 0, type, flag byte, parts, expression.
void save(cereal::BinaryOutputArchive& ar, const SDateTimeParser& parser);
void load(cereal::BinaryInputArchive& ar, SDateTimeParser& parser);

}  // namespace date_time_parsing
