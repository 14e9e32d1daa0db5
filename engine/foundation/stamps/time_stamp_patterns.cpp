// The stamp and component tables, and the application of one parser.
#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <unordered_map>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/stamps/stamp_pattern.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"

namespace date_time_parsing {
namespace {

using P = EDateTimePart;
using T = EDateTimeParserType;

// A row holds a type, the separated flag, the parts and a pattern; the nth capture group fills the
// nth part, and ApplyParser refuses a row whose two counts differ. Among the year-first stamps the
// longer rows stand before the shorter, which match the same text less exactly: "2024-03-05
// 12:30:15.25" fits the first row with fraction 25, and also the second with ".25" as its
// remainder. The test helpers address rows by position, so an insertion renumbers the rows after
// it.
std::vector<SDateTimeParser> BuildStampParsers() {
  constexpr bool kSeparated = true;
  constexpr bool kCompact = false;
  return {
      {T::DateTime, kSeparated,
       {P::Year, P::Month, P::DayOfMonth, P::Hour, P::Minute, P::Second, P::SecondFraction, P::Remainder},
       R"(^([0-9]{4})[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:]([0-1][0-9]|2[0-4]|[0-9])[^0-9]([0-5][0-9]|60|[0-9])[^0-9]([0-5][0-9]|60|[0-9])[.]([0-9]+)(.*)$)"},
      {T::DateTime, kSeparated, {P::Year, P::Month, P::DayOfMonth, P::Hour, P::Minute, P::Second, P::Remainder},
       R"(^([0-9]{4})[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:]([0-1][0-9]|2[0-4]|[0-9])[^0-9]([0-5][0-9]|60|[0-9])[^0-9]([0-5][0-9]|60|[0-9])(.*)$)"},
      {T::DateTime, kSeparated, {P::Year, P::Month, P::DayOfMonth, P::Hour, P::Minute, P::Remainder},
       R"(^([0-9]{4})[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:]([0-1][0-9]|2[0-4]|[0-9])[^0-9]([0-5][0-9]|60|[0-9])(.*)$)"},
      {T::DateTime, kSeparated, {P::Year, P::Month, P::DayOfMonth, P::Hour, P::Remainder},
       R"(^([0-9]{4})[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:]([0-1][0-9]|2[0-4]|[0-9])(.*)$)"},
      {T::DateTime, kCompact, {P::Year, P::Month, P::DayOfMonth, P::Hour, P::Minute, P::Second, P::Remainder},
       R"(^([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]*([0-1][0-9]|2[0-4])([0-5][0-9]|60)([0-5][0-9]|60)(.*)$)"},
      {T::DateTime, kCompact, {P::Year, P::Month, P::DayOfMonth, P::Hour, P::Minute, P::Remainder},
       R"(^([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]*([0-1][0-9]|2[0-4])([0-5][0-9]|60)(.*)$)"},
      {T::DateTime, kCompact, {P::Year, P::Month, P::DayOfMonth, P::Hour},
       R"(^([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]*([0-1][0-9]|2[0-4]))"},
      {T::Date, kSeparated, {P::Year, P::Month, P::DayOfMonth, P::Remainder},
       R"(^([0-9]{4})[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])(.*)$)"},
      {T::Date, kSeparated, {P::DayOfMonth, P::Month, P::Year, P::Remainder},
       R"(^(0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:]([0-9]{4})(.*)$)"},
      {T::Date, kSeparated, {P::Month, P::DayOfMonth, P::Year, P::Remainder},
       R"(^(0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:]([0-9]{4})(.*)$)"},
      {T::Date, kSeparated, {P::Month, P::Year, P::DayOfMonth, P::Remainder},
       R"(^(0[1-9]|1[0-2]|[1-9])[^0-9:]([0-9]{4})[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])(.*)$)"},
      {T::Date, kCompact, {P::Year, P::Month, P::DayOfMonth, P::Remainder},
       R"(^([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])(.*)$)"},
      {T::Date, kCompact, {P::DayOfMonth, P::Month, P::Year, P::Remainder},
       R"(^(0[1-9]|[1-2][0-9]|3[0-1])(0[1-9]|1[0-2])([0-9]{4})(.*)$)"},
      {T::Date, kCompact, {P::Month, P::DayOfMonth, P::Year, P::Remainder},
       R"(^(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])([0-9]{4})(.*)$)"},
      {T::DateTwoDigitYear, kSeparated, {P::DayOfMonth, P::Month, P::Year2Digit, P::Remainder},
       R"(^(0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:]([0-9]{2})(.*)$)"},
      {T::DateTwoDigitYear, kSeparated, {P::Month, P::DayOfMonth, P::Year2Digit, P::Remainder},
       R"(^(0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9:]([0-9]{2})(.*)$)"},
      {T::DateTwoDigitYear, kSeparated, {P::Year2Digit, P::Month, P::DayOfMonth, P::Remainder},
       R"(^([0-9]{2})[^0-9:](0[1-9]|1[0-2]|[1-9])[^0-9:](0[1-9]|[1-2][0-9]|3[0-1]|[1-9])(.*)$)"},
      {T::DateTwoDigitYear, kCompact, {P::DayOfMonth, P::Month, P::Year2Digit, P::Remainder},
       R"(^(0[1-9]|[1-2][0-9]|3[0-1])(0[1-9]|1[0-2])([0-9]{2})(.*)$)"},
      {T::DateTwoDigitYear, kCompact, {P::Month, P::DayOfMonth, P::Year2Digit, P::Remainder},
       R"(^(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])([0-9]{2})(.*)$)"},
      {T::DateTwoDigitYear, kCompact, {P::Year2Digit, P::Month, P::DayOfMonth, P::Remainder},
       R"(^([0-9]{2})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])(.*)$)"},
      {T::Time, kSeparated, {P::Hour, P::Minute, P::Second, P::SecondFraction, P::AmPm},
       R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9]):([0-5][0-9]|60|[0-9]):([0-5][0-9]|60|[0-9])[.,:]([0-9]+)[^0-9]*(am|pm|a[.]m[.]|p[.]m[.]|a|p)\b.*)"},
      {T::Time, kSeparated, {P::Hour, P::Minute, P::Second, P::SecondFraction},
       R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9]):([0-5][0-9]|60|[0-9]):([0-5][0-9]|60|[0-9])[.,:]([0-9]+)\b.*)"},
      {T::Time, kSeparated, {P::Hour, P::Minute, P::Second, P::AmPm},
       R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9])[:.]([0-5][0-9]|60|[0-9])[:.]([0-5][0-9]|60|[0-9])[^0-9]*(am|pm|a[.]m[.]|p[.]m[.]|a|p)\b.*)"},
      {T::Time, kSeparated, {P::Hour, P::Minute, P::Second},
       R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9])[:.]([0-5][0-9]|60|[0-9])[:.]([0-5][0-9]|60|[0-9])\b.*)"},
      {T::Time, kCompact, {P::Hour, P::Minute, P::Second}, R"(^([0-1][0-9]|2[0-4])([0-5][0-9]|60)([0-5][0-9]|60)$)"},
      {T::Time, kSeparated, {P::Hour, P::Minute, P::AmPm},
       R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9]):([0-5][0-9]|60|[0-9])[^0-9]*(am|pm|a[.]m[.]|p[.]m[.]|a|p)\b.*)"},
      {T::Time, kSeparated, {P::Hour, P::Minute}, R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9]):([0-5][0-9]|60|[0-9])\b.*)"},
      {T::Time, kCompact, {P::Hour, P::Minute}, R"(^([0-1][0-9]|2[0-4])([0-5][0-9]|60)$)"},
      {T::Time, kSeparated, {P::Hour, P::AmPm},
       R"(^[^0-9]*([0-1][0-9]|2[0-4]|[0-9])[^0-9]?(am|pm|a[.]m[.]|p[.]m[.]|a|p)[^0-9]*$)"},
      {T::Time, kCompact, {P::Hour}, R"(^[^0-9]*([0-1][0-9]|2[0-4])[^0-9]*$)"},
      {T::Time, kCompact, {P::Hour}, R"(^([0-1][0-9]|2[0-4]|[0-9])$)"},
      {T::Time, kCompact, {P::Hour, P::Minute}, R"(^([0-2]{0,1}?[0-9]{0,1}?)([0-5]{0,1}[0-9])$)"},
  };
}

// These patterns read a text that holds one field or a pair such as second and fraction. They are
// anchored at both ends and have no Remainder, so extra characters make a row fail. The text alone
// does not settle the field: "12" fits the two-digit year, month, day, day of year, hour, minute
// and second rows alike.
std::vector<SDateTimeParser> BuildComponentParsers() {
  constexpr bool kCompact = false;
  return {
      {T::DateComponent, kCompact, {P::Year}, R"(^([0-9]{4})$)"},
      {T::DateComponent, kCompact, {P::Year2Digit}, R"(^([0-9]{2})$)"},
      {T::DateComponent, kCompact, {P::Month}, R"(^(0[1-9]|1[0-2]|[1-9])$)"},
      {T::DateComponent, kCompact, {P::DayOfMonth}, R"(^(0[1-9]|[1-2][0-9]|3[0-1]|[1-9])$)"},
      {T::DateComponent, kCompact, {P::DayOfMonth, P::Year}, R"(^(0[1-9]|[1-2][0-9]|3[0-1]|[1-9])[^0-9]+([0-9]{4})$)"},
      {T::DateComponent, kCompact, {P::DayOfYear}, R"(^([0-9]{1,3})$)"},
      {T::TimeComponent, kCompact, {P::Hour}, R"(^([0-1][0-9]|2[0-4]|[0-9])$)"},
      {T::TimeComponent, kCompact, {P::Minute}, R"(^([0-5][0-9]|60|[0-9])$)"},
      {T::TimeComponent, kCompact, {P::Second, P::SecondFraction}, R"(^([0-5][0-9]|60|[0-9])[.,:]([0-9]+)$)"},
      {T::TimeComponent, kCompact, {P::Second}, R"(^([0-5][0-9]|60|[0-9])$)"},
  };
}

// The table patterns, compiled once. Parsers read from files may carry any
// expression; those are compiled by std::regex and kept per thread.
class CPatternCache {
 public:
  // Entries are keyed by the expression's text, so rows with the same expression, such as the
  // minute and second components, share the first entry. An expression that CStampPattern does not
  // compile is left out, and MatchWhole then falls back to std::regex for it.
  CPatternCache() {
    for (const auto* table : {&GetStampParsers(), &GetComponentParsers()}) {
      for (const SDateTimeParser& parser : *table) {
        std::optional<CStampPattern> compiled = CStampPattern::Compile(parser.m_sRegex, true);
        if (compiled) {
          m_mapCompiled.emplace(parser.m_sRegex, std::move(*compiled));
        }
      }
    }
  }

  // The map is filled in the constructor and not changed afterwards, so a returned pointer stays
  // valid as long as the cache does. FindCompiledPattern relies on this when it keeps such
  // pointers.
  const CStampPattern* Find(const std::string& regex) const {
    const auto found = m_mapCompiled.find(regex);
    return found == m_mapCompiled.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::string, CStampPattern> m_mapCompiled;
};

const CPatternCache& GetPatternCache() {
  // Built on the first call, with the language guarding against two threads doing so at once.
  // Later lookups only read it and need no lock.
  static const CPatternCache cache;
  return cache;
}

// A row of a file applies the same few parsers over and over: comparing the
// expression with the last ones used is cheaper than hashing it.
const CStampPattern* FindCompiledPattern(const std::string& regex) {
  struct SRecent {
    std::string m_sRegex;
    const CStampPattern* m_pCompiled = nullptr;
  };
  constexpr std::size_t kRecent = 4;
  // Per thread, so the slots are used without a lock. They hold a copy of the expression and a
  // pointer into the shared cache, which owns the compiled pattern.
  thread_local std::array<SRecent, kRecent> recent;
  thread_local std::size_t next = 0;
  for (const SRecent& entry : recent) {
    // An unused slot has an empty expression; without the null test an empty regex would match it
    // and end the search early with nullptr.
    if (entry.m_pCompiled != nullptr && entry.m_sRegex == regex) {
      return entry.m_pCompiled;
    }
  }
  const CStampPattern* compiled = GetPatternCache().Find(regex);
  // Only table patterns take a slot. An expression from a file comes back as nullptr and is looked
  // up again next time, without pushing a useful entry out.
  if (compiled != nullptr) {
    recent[next] = SRecent{regex, compiled};
    // The slots are overwritten in turn, 0, 1, 2, 3, then 0 again; a hit does not renew an entry's
    // stay.
    next = (next + 1) % kRecent;
  }
  return compiled;
}

// nullptr for an expression that does not compile.
const std::regex* GetStandardRegex(const std::string& regex) {
  constexpr std::size_t kMaxCached = 64;
  thread_local std::unordered_map<std::string, std::optional<std::regex>> cache;
  auto found = cache.find(regex);
  if (found == cache.end()) {
    // Bounds the memory when many different expressions come in: the 65th empties the cache before
    // it is added. This destroys the earlier std::regex objects, so a returned pointer must not be
    // kept across another call.
    if (cache.size() >= kMaxCached) {
      cache.clear();
    }
    // Stays empty when the constructor throws, and is stored that way, so a bad expression costs
    // one failed compilation and not one for each text until the cache is emptied.
    std::optional<std::regex> compiled;
    try {
      compiled.emplace(regex, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error&) {
    }
    found = cache.emplace(regex, std::move(compiled)).first;
  }
  return found->second ? &*found->second : nullptr;
}

// The whole text against the expression; the texts of groups 1 to n.
bool MatchWhole(const std::string& regex, std::string_view text, std::vector<std::string_view>& groups) {
  thread_local std::vector<std::size_t> positions;
  // The views put in here point into the caller's text, which must outlive them. A failed match
  // leaves the list empty.
  groups.clear();
  if (const CStampPattern* compiled = FindCompiledPattern(regex)) {
    if (!compiled->MatchWhole(text, positions)) {
      return false;
    }
    // Positions come in begin and end pairs, and pair 0 is already the first capture group, unlike
    // std::cmatch below, where index 0 is the whole match.
    for (std::size_t g = 0; g < compiled->GetGroupCount(); ++g) {
      const std::size_t begin = positions[2 * g];
      // A group that took no part in the match still adds an empty view; skipping it would shift
      // later groups onto the wrong parts.
      groups.push_back(begin == CStampPattern::kNoPosition ? std::string_view()
                                                             : text.substr(begin, positions[2 * g + 1] - begin));
    }
    return true;
  }
  const std::regex* standard = GetStandardRegex(regex);
  std::cmatch match;
  if (standard == nullptr || !std::regex_match(text.data(), text.data() + text.size(), match, *standard)) {
    return false;
  }
  for (std::size_t g = 1; g < match.size(); ++g) {
    groups.push_back(match[g].matched ? std::string_view(match[g].first, static_cast<std::size_t>(match[g].length()))
                                      : std::string_view());
  }
  return true;
}

// As atol: leading blanks, a sign, then the leading digits; 0 without any.
std::int64_t LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Tested before multiplying: a value up to this limit grows to at most ten times as much plus
    // 9, which still fits in 64 bits.
    if (value > 100'000'000'000'000'000) {
      break;  // far beyond every field's range; the checks reject it
    }
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// Clamps before narrowing, so that a huge number cannot wrap into a plausible one: 4294967297
// would turn into 1 by a plain cast, but becomes 1000000000 here. The limit also leaves room for
// adding 1900 back to a year.
std::int32_t ToField(std::int64_t value) {
  constexpr std::int64_t kLimit = 1'000'000'000;
  return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

bool ContainsAnyOf(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

}  // namespace

// Built once on the first call and returned by reference; the pattern cache reads both tables
// through these functions.
const std::vector<SDateTimeParser>& GetStampParsers() {
  static const std::vector<SDateTimeParser> parsers = BuildStampParsers();
  return parsers;
}

const std::vector<SDateTimeParser>& GetComponentParsers() {
  static const std::vector<SDateTimeParser> parsers = BuildComponentParsers();
  return parsers;
}

// Writes only the fields its parts name, so values set by earlier calls stay and several parsers
// can fill one row together. A false result may come after some fields were already written. A
// requiredMonth of 0 accepts any month; otherwise it is 1 to 12.
bool ApplyParser(std::string_view text, const SDateTimeParser& parser, SDateTimeFields& fields,
                 std::string& remainder, std::int32_t requiredMonth) {
  // Unless the parser has a Remainder part, the caller gets the whole text back here, even after a
  // match.
  remainder.assign(text);
  thread_local std::vector<std::string_view> groups;
  // Parsers from files can have any number of groups, so the count is compared before groups are
  // indexed by part.
  if (!MatchWhole(parser.m_sRegex, text, groups) || groups.size() != parser.m_aeParts.size()) {
    return false;
  }
  // A parser without parts is a mere test of the text: it succeeds and leaves the fields and their
  // cached value alone.
  if (parser.m_aeParts.empty()) {
    return true;
  }
  // Dropped before the first field changes, so that the early returns below cannot leave a cached
  // value that disagrees with the fields.
  fields.m_pCachedDateTime.reset();
  bool yearSeen = false;
  bool daySeen = false;
  bool dayOfYearSeen = false;
  for (std::size_t i = 0; i < parser.m_aeParts.size(); ++i) {
    const std::string_view group = groups[i];
    const std::int64_t value = LeadingNumber(group);
    switch (parser.m_aeParts[i]) {
      case EDateTimePart::Year2Digit: {
        std::int64_t year = value;
        // Exactly two characters get a century: "69" becomes 2069 and is stored as 169, "70"
        // becomes 1970 and is stored as 70.
        if (group.size() == 2) {
          year += value < 70 ? 2000 : 1900;
        }
        fields.tm_year = ToField(year - 1900);
        yearSeen = true;
        break;
      }
      case EDateTimePart::Year:
        fields.tm_year = ToField(value - 1900);
        yearSeen = true;
        break;
      case EDateTimePart::Month:
        fields.tm_mon = ToField(value - 1);
        // tm_mon counts from 0 but requiredMonth from 1, hence the comparison with value. A group
        // without digits reads as 0, giving -1, and is refused.
        if (fields.tm_mon < 0 || fields.tm_mon > 11 || (requiredMonth != 0 && requiredMonth != value)) {
          return false;
        }
        break;
      case EDateTimePart::DayOfMonth:
        // No range check here, since the last day depends on month and year; the return at the end
        // does it when this parser also read a year.
        fields.tm_mday = ToField(value);
        daySeen = true;
        break;
      case EDateTimePart::Remainder:
        remainder.assign(group);
        break;
      case EDateTimePart::Hour:
        fields.tm_hour = ToField(value);
        // Hour 24 is let through, as in the patterns, and stays 24 in the field.
        if (value > 24) {
          return false;
        }
        break;
      case EDateTimePart::Minute:
        fields.tm_min = ToField(value);
        // Stricter than the patterns, which also take 60: "12:60" matches as hour and minute but
        // is refused here.
        if (value > 59) {
          return false;
        }
        break;
      case EDateTimePart::Second:
        fields.tm_sec = ToField(value);
        // Allows 60, the number of a leap second.
        if (value > 60) {
          return false;
        }
        break;
      case EDateTimePart::SecondFraction: {
        const std::int64_t nanoseconds = date_time_functions::FractionToNanoseconds(group);
        if (nanoseconds >= 0 && nanoseconds <= 999'999'999) {
          fields.m_iNanoseconds = nanoseconds;
        } else if (nanoseconds == 1'000'000'000) {
          // A fraction of ten or more nines rounds up to a whole second.
          fields.m_iNanoseconds = 0;
          // Second must come before SecondFraction in the parts, or its assignment would overwrite
          // this increment. "58.9999999999" ends as second 59 with 0 nanoseconds.
          ++fields.tm_sec;
        }
        if (fields.m_iNanoseconds < 0 || fields.m_iNanoseconds > 999'999'999) {
          return false;
        }
        break;
      }
      case EDateTimePart::AmPm:
        // Works on the hour already in the fields, so Hour has to be read first. "3 pm" gives 15,
        // "12 pm" stays 12, "12 am" gives 0, and "15 pm" stays 15.
        if (ContainsAnyOf(group, "pP") && fields.tm_hour < 12) {
          fields.tm_hour += 12;
        } else if (ContainsAnyOf(group, "aA") && fields.tm_hour == 12) {
          fields.tm_hour = 0;
        }
        break;
      case EDateTimePart::DayOfYear:
        // Checked against its year below, once every part is read, so that
        // the year may follow the day of year in the pattern; a year from
        // another column is checked with the whole row.
        fields.tm_yday = ToField(value - 1);
        // Day 366 is stored as 365 and passes for now, because the year may be a leap year.
        if (fields.tm_yday < 0 || fields.tm_yday > 365) {
          return false;
        }
        dayOfYearSeen = true;
        break;
      default:
        return false;
    }
  }
  if (dayOfYearSeen && yearSeen) {
    const std::int32_t year = fields.tm_year + 1900;
    // Day 366 is stored as 365, so it is refused for 2023 (365 >= 365) and accepted for 2024 (365
    // < 366).
    if (year < 0 || fields.tm_yday >= (date_time_functions::IsLeapYear(year) ? 366 : 365)) {
      return false;
    }
  }
  // Without both a day and a year from this parser the day goes unchecked. The component row with
  // day and year has no month, so tm_mon must already be set when that row is applied.
  return !(daySeen && yearSeen) || date_time_functions::IsDayOfMonthValid(fields);
}

}  // namespace date_time_parsing
