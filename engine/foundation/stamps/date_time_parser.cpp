/*
 * Maps each time-stamp column of a split line to its parsers, answers which column holds which
 * part, and stores that mapping in archives. The queries walk the map from the lowest column and
 * return at the first entry that fits, so column order decides between several candidates.
 * GetFinestPart builds on GetColumnOfPart and HasTimeOfDay on GetFinestPart, so a change to the
 * part lookup reaches all three. The binary form carries no field names: save and load must keep
 * the same order and widths. The XML form holds part names without the expressions.
 */
#include "engine/foundation/stamps/date_time_parser.h"

#include <algorithm>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/texts/enum_name_table.h"

namespace date_time_parsing {
namespace {

// NONE (0) has no row here, so its name is the one for an unknown code. GetParserText puts these
// names into the XML form, so renaming one changes what is written there.
constexpr aeolyx_engine_lib::CEnumNameTable kPartNames({{1, "Year2Digit"},
                                                        {2, "Year"},
                                                        {3, "Month"},
                                                        {4, "DayOfMonth"},
                                                        {5, "Remainder"},
                                                        {6, "Hour"},
                                                        {7, "Minute"},
                                                        {8, "Second"},
                                                        {9, "SecondFraction"},
                                                        {10, "AM/PM"},
                                                        {11, "DayOfYear"}});

constexpr std::uint16_t kParserSchema = 0;
constexpr std::uint16_t kDualParserSchema = 0;
// Written as 0 but accepted up to 1: load reads both with the same layout, and a higher number is
// refused.
constexpr std::uint16_t kConfigurationSchemaWritten = 0;
constexpr std::uint16_t kConfigurationSchemaRead = 1;

bool IsDateOrDateTimeType(EDateTimeParserType type) {
  return type == EDateTimeParserType::DateTime || IsDateType(type);
}

// Zero-based position of the first occurrence, or -1. In {DayOfMonth, Month, Year} the part Year
// gives 2.
std::int64_t IndexOfPart(const PartList& parts, EDateTimePart part) {
  const auto found = std::find(parts.begin(), parts.end(), part);
  return found == parts.end() ? -1 : static_cast<std::int64_t>(found - parts.begin());
}

}  // namespace

std::string_view GetPartName(EDateTimePart part) { return aeolyx_engine_lib::GetEnumName(kPartNames, part); }

EDateTimePart GetPartFromName(std::string_view name) {
  return aeolyx_engine_lib::GetEnumFromName<EDateTimePart>(kPartNames, name);
}

SDateTimeParser::SDateTimeParser(EDateTimeParserType type, bool separated, PartList parts, std::string regex)
    : m_eType(type), m_bSeparated(separated), m_aeParts(std::move(parts)), m_sRegex(std::move(regex)) {}

bool SDateTimeParser::HasPart(EDateTimePart part) const { return IndexOfPart(m_aeParts, part) >= 0; }

// The separator goes in only once some text exists, so a list that is empty or starts with
// Remainder gives an empty string rather than a stray comma.
std::string GetParserText(const SDateTimeParser& parser) {
  std::string text;
  for (const EDateTimePart part : parser.m_aeParts) {
    if (part == EDateTimePart::Remainder) {
      break;
    }
    if (!text.empty()) {
      text += ", ";
    }
    text += GetPartName(part);
  }
  return text;
}

// A second parser with parts but no expression makes the pair incomplete, whereas an entirely
// empty one does not. HasSecondParser answers false in both cases, so it can't replace this check.
bool SDateTimeDualParser::IsComplete() const {
  return m_parser1.HasPatternAndParts() && (m_parser2.m_aeParts.empty() || !m_parser2.m_sRegex.empty());
}

CDateTimeConfiguration::~CDateTimeConfiguration() = default;

// A parser of another type, DateTime included, is ignored without any signal to the caller.
void CDateTimeConfiguration::SetDateParser(Column column, const SDateTimeParser& parser) {
  if (!IsDateType(parser.m_eType)) {
    return;
  }
  // Just the first parser is replaced, so a time pattern that reads the remainder of this column
  // stays in place.
  const auto existing = m_mapParsers.find(column);
  if (existing != m_mapParsers.end()) {
    existing->second.m_parser1 = parser;
    return;
  }
  // Whole entries go, second parsers included: moving the date from column 0 to column 1 also
  // drops a time pattern that was paired with it in column 0.
  RemoveParsersOfType(EDateTimeParserType::DateTwoDigitYear);
  RemoveParsersOfType(EDateTimeParserType::Date);
  m_mapParsers[column] = SDateTimeDualParser{parser, SDateTimeParser()};
}

SDateTimeParser CDateTimeConfiguration::GetDateParser() const {
  for (const auto& [column, dual] : m_mapParsers) {
    if (IsDateOrDateTimeType(dual.m_parser1.m_eType)) {
      return dual.m_parser1;
    }
  }
  return SDateTimeParser();
}

EDateTimeParserType CDateTimeConfiguration::GetDateParserType() const { return GetDateParser().m_eType; }

// Within one entry the first parser is asked before the second. TimeComponent parsers do not
// count, even when they hold an hour.
SDateTimeParser CDateTimeConfiguration::GetTimeParser() const {
  for (const auto& [column, dual] : m_mapParsers) {
    if (dual.m_parser1.m_eType == EDateTimeParserType::Time) {
      return dual.m_parser1;
    }
    if (dual.m_parser2.m_eType == EDateTimeParserType::Time) {
      return dual.m_parser2;
    }
  }
  return SDateTimeParser();
}

// Looks at the part lists alone, whatever the parser's type and whether or not it has an
// expression. kNoColumn is the largest Column value, so compare with it before using the result as
// an index.
CDateTimeConfiguration::Column CDateTimeConfiguration::GetColumnOfPart(EDateTimePart part) const {
  for (const auto& [column, dual] : m_mapParsers) {
    if (dual.m_parser1.HasPart(part) || dual.m_parser2.HasPart(part)) {
      return column;
    }
  }
  return kNoColumn;
}

// Two passes, so a first parser in a high column wins over a second parser in a low one: with Date
// plus Time in column 0 and Time alone in column 2, asking for Time gives 2.
CDateTimeConfiguration::Column CDateTimeConfiguration::GetColumnOfParserType(EDateTimeParserType type) const {
  for (const auto& [column, dual] : m_mapParsers) {
    if (dual.m_parser1.m_eType == type) {
      return column;
    }
  }
  if (IsDateOrDateTimeType(type)) {
    return kNoColumn;
  }
  for (const auto& [column, dual] : m_mapParsers) {
    if (dual.m_parser2.m_eType == type) {
      return column;
    }
  }
  return kNoColumn;
}

// The search ends at the first Date or DateTwoDigitYear entry, even when that entry lacks the
// part; DateTime entries are passed over. The index counts within the list where the part was
// found: Minute in a second parser {Hour, Minute} gives 1, with nothing added for the first list.
std::int64_t CDateTimeConfiguration::GetIndexOfPartInDateParser(EDateTimePart part) const {
  for (const auto& [column, dual] : m_mapParsers) {
    if (IsDateType(dual.m_parser1.m_eType)) {
      const std::int64_t index = IndexOfPart(dual.m_parser1.m_aeParts, part);
      return index >= 0 ? index : IndexOfPart(dual.m_parser2.m_aeParts, part);
    }
  }
  return -1;
}

CDateTimeConfiguration::Column CDateTimeConfiguration::GetLastColumn() const {
  return m_mapParsers.empty() ? kNoColumn : m_mapParsers.rbegin()->first;
}

// Walks from the year to finer units and stops at the first gap, so a Minute without an Hour is
// not counted. The parts may come from different columns: year, day of year and hour in three
// columns give Hour.
EDateTimePart CDateTimeConfiguration::GetFinestPart() const {
  const auto has = [this](EDateTimePart part) { return GetColumnOfPart(part) != kNoColumn; };
  const bool hasTwoDigitYear = has(EDateTimePart::Year2Digit);
  if (!hasTwoDigitYear && !has(EDateTimePart::Year)) {
    return EDateTimePart::NONE;
  }
  EDateTimePart dayPart = EDateTimePart::NONE;
  // Month takes precedence over DayOfYear: with both present but no DayOfMonth, the result is
  // Month.
  if (has(EDateTimePart::Month)) {
    if (!has(EDateTimePart::DayOfMonth)) {
      return EDateTimePart::Month;
    }
    dayPart = EDateTimePart::DayOfMonth;
  } else {
    if (!has(EDateTimePart::DayOfYear)) {
      return hasTwoDigitYear ? EDateTimePart::Year2Digit : EDateTimePart::Year;
    }
    dayPart = EDateTimePart::DayOfYear;
  }
  if (!has(EDateTimePart::Hour)) {
    return dayPart;
  }
  if (!has(EDateTimePart::Minute)) {
    return EDateTimePart::Hour;
  }
  if (!has(EDateTimePart::Second)) {
    return EDateTimePart::Minute;
  }
  return has(EDateTimePart::SecondFraction) ? EDateTimePart::SecondFraction : EDateTimePart::Second;
}

// Needs a complete date as well: an Hour column without a year and a day gives false, because
// GetFinestPart stops before it reaches the hour.
bool CDateTimeConfiguration::HasTimeOfDay() const {
  const EDateTimePart finest = GetFinestPart();
  return finest == EDateTimePart::Hour || finest == EDateTimePart::Minute || finest == EDateTimePart::Second ||
         finest == EDateTimePart::SecondFraction;
}

bool CDateTimeConfiguration::RemoveParsersOfType(EDateTimeParserType type) {
  return std::erase_if(m_mapParsers, [type](const auto& entry) { return entry.second.m_parser1.m_eType == type; }) > 0;
}

// The expression and the separated flag are left out of the comparison, so a parser with a
// different pattern but the same type and parts still removes the entry.
bool CDateTimeConfiguration::RemoveParser(const SDateTimeParser& parser) {
  return std::erase_if(m_mapParsers, [&parser](const auto& entry) {
           const SDateTimeParser& first = entry.second.m_parser1;
           return first.m_eType == parser.m_eType && first.m_aeParts == parser.m_aeParts;
         }) > 0;
}

// Enums and the count are cast to fixed widths so that the layout does not depend on the
// platform's size_t.
void save(cereal::BinaryOutputArchive& ar, const SDateTimeParser& parser) {
  ar(kParserSchema, static_cast<std::int32_t>(parser.m_eType), parser.m_bSeparated,
     static_cast<std::uint64_t>(parser.m_aeParts.size()));
  for (const EDateTimePart part : parser.m_aeParts) {
    ar(static_cast<std::int32_t>(part));
  }
  ar(parser.m_sRegex);
}

void load(cereal::BinaryInputArchive& ar, SDateTimeParser& parser) {
  utilities::LoadArchiveSchema(ar, kParserSchema, "SDateTimeParser");
  std::int32_t type = 0;
  // Read as a byte and compared with zero, since a bool must not be filled with a bit pattern
  // other than its own two.
  std::uint8_t separated = 0;
  std::uint64_t count = 0;
  ar(type, separated, count);
  parser.m_eType = static_cast<EDateTimeParserType>(type);
  parser.m_bSeparated = separated != 0;
  parser.m_aeParts.clear();
  // Grown as the parts arrive: a damaged count must not reserve memory.
  for (std::uint64_t i = 0; i < count; ++i) {
    std::int32_t part = 0;
    ar(part);
    parser.m_aeParts.push_back(static_cast<EDateTimePart>(part));
  }
  ar(parser.m_sRegex);
}

void CDateTimeConfiguration::save(cereal::BinaryOutputArchive& ar) const {
  const std::uint32_t reserved = 0;
  ar(kConfigurationSchemaWritten, reserved, reserved, reserved, static_cast<std::uint64_t>(m_mapParsers.size()));
  for (const auto& [column, dual] : m_mapParsers) {
    ar(column, kDualParserSchema);
    date_time_parsing::save(ar, dual.m_parser1);
    date_time_parsing::save(ar, dual.m_parser2);
  }
}

// A refused schema leaves the old entries untouched. A read that fails later leaves the entries
// loaded up to that point, because the map is cleared before the loop.
void CDateTimeConfiguration::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kConfigurationSchemaRead, "CDateTimeConfiguration");
  std::uint32_t reserved = 0;
  std::uint64_t count = 0;
  ar(reserved, reserved, reserved, count);
  m_mapParsers.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    Column column = 0;
    ar(column);
    utilities::LoadArchiveSchema(ar, kDualParserSchema, "SDateTimeDualParser");
    SDateTimeDualParser dual;
    date_time_parsing::load(ar, dual.m_parser1);
    date_time_parsing::load(ar, dual.m_parser2);
    // emplace does not overwrite, so when a column number is repeated the first entry stays and
    // the later one is dropped.
    m_mapParsers.emplace(column, std::move(dual));
  }
}

void CDateTimeConfiguration::save(cereal::XMLOutputArchive& ar) const {
  for (const auto& [column, dual] : m_mapParsers) {
    // The name applies to the next node started, so it has to be set again for each entry.
    ar.setNextName("dtc_column");
    ar.startNode();
    ar(cereal::make_nvp("column_number", column), cereal::make_nvp("date_time_parser1", GetParserText(dual.m_parser1)));
    if (!dual.m_parser2.m_aeParts.empty()) {
      ar(cereal::make_nvp("date_time_parser2", GetParserText(dual.m_parser2)));
    }
    ar.finishNode();
  }
}

}  // namespace date_time_parsing
