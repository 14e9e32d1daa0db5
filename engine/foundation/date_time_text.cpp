#include "engine/foundation/date_time_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <regex>

#include "engine/foundation/time_zones.h"
#include "platform/locale_date_time.h"

namespace date_time_functions {
namespace {

// Room for 250 characters of any script.
constexpr std::size_t kLocaleTextMaxBytes = 1'000;
constexpr std::size_t kPatternTextMaxBytes = 80;
constexpr const char* kDateBefore1900 = "<Date before 1900>";

void AppendDigits(std::string& text, std::int64_t value, int width) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  const int n = static_cast<int>(result.ptr - buffer);
  text.append(static_cast<std::size_t>(std::max(0, width - n)), '0');
  text.append(buffer, result.ptr);
}

std::tm ToTm(const SDateTimeFields& f) {
  std::tm t{};
  t.tm_sec = f.tm_sec;
  t.tm_min = f.tm_min;
  t.tm_hour = f.tm_hour;
  t.tm_mday = f.tm_mday;
  t.tm_mon = f.tm_mon;
  t.tm_year = f.tm_year;
  t.tm_wday = f.tm_wday;
  t.tm_yday = f.tm_yday;
  return t;
}

// The fields as a plain calendar date (a day of year, 24:00 and second 60
// resolved), or nothing when they are not valid or lie before 1900.
std::optional<std::tm> LocaleFields(const SDateTimeFields& fields) {
  if (!AreCalendarFieldsValid(fields)) {
    return std::nullopt;
  }
  SDateTimeFields whole(fields);
  whole.m_iNanoseconds = 0;  // no picture shows them; they must not round into the next second
  const SDateTimeFields f = TicksToCalendarFields(CalendarFieldsToTicks(whole).m_iTicks);
  if (f.tm_year < 0) {
    return std::nullopt;
  }
  return ToTm(f);
}

std::string DatePart(const SDateTimeFields& f, std::int32_t dateStyle) {
  switch (dateStyle) {
    case 0:
    case 1: {
      std::string text;
      const std::int64_t year = static_cast<std::int64_t>(f.tm_year) + 1900;
      if (year < 0) {
        text += '-';
      }
      AppendDigits(text, std::abs(year), 4);
      text += '-';
      AppendDigits(text, f.tm_mon + 1, 2);
      text += '-';
      AppendDigits(text, f.tm_mday, 2);
      return text;
    }
    case 2: return FormatLocaleDate(f, true);
    case 3: return FormatLocaleDate(f, false);
    default: return {};
  }
}

std::string TimePart(const SDateTimeFields& f, std::int32_t timeStyle) {
  std::string text;
  const auto hhmm = [&](bool colon) {
    AppendDigits(text, f.tm_hour, 2);
    if (colon) {
      text += ':';
    }
    AppendDigits(text, f.tm_min, 2);
  };
  const auto hhmmss = [&](bool colon) {
    hhmm(colon);
    if (colon) {
      text += ':';
    }
    AppendDigits(text, f.tm_sec, 2);
  };
  const auto fraction = [&](int digits) {
    text += '.';
    std::int64_t value = f.m_iNanoseconds;
    for (int i = digits; i < 9; ++i) {
      value /= 10;
    }
    AppendDigits(text, value, digits);
  };
  switch (timeStyle) {
    case 0:
    case 2: hhmm(false); break;
    case 3: hhmm(true); break;
    case 4: hhmmss(false); break;
    case 5: hhmmss(true); break;
    case 6: hhmmss(true); fraction(3); break;
    case 7: hhmmss(true); fraction(6); break;
    case 8: hhmmss(true); fraction(9); break;
    case 9: return FormatLocaleTime(f, true);
    case 10: return FormatLocaleTime(f, false);
    case 11:
      hhmm(true);
      if (f.tm_sec != 0 || f.m_iNanoseconds != 0) {
        text += ':';
        AppendDigits(text, f.tm_sec, 2);
      }
      if (f.m_iNanoseconds > 0) {
        fraction(f.m_iNanoseconds % 1'000'000 == 0 ? 3 : (f.m_iNanoseconds % 1'000 != 0 ? 9 : 6));
      }
      break;
    default: break;
  }
  return text;
}

std::string OffsetPart(std::optional<std::int32_t> offset, std::int32_t timeStyle, bool showOffset,
                       bool offsetInWords) {
  if (!showOffset || timeStyle == 9) {
    return {};
  }
  return offsetInWords ? " " + GetTimeZoneText(offset, true) : GetISO8601OffsetText(offset);
}

SDateTimeFields WallClockFields(const SDateTime& value) {
  SDateTimeFields f = TicksToCalendarFields(value.GetTicks());
  f.m_oiUTCOffsetMinutes = value.m_oiUTCOffsetMinutes;
  return f;
}

std::int32_t ToInt(const std::string& digits) {
  std::int32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace

std::string FormatDateTime(const SDateTime& value, std::int32_t dateStyle, std::int32_t timeStyle, char separator,
                           bool showOffset, bool offsetInWords) {
  if (!value.IsValid()) {
    return {};
  }
  const SDateTimeFields f = WallClockFields(value);
  std::string text = DatePart(f, dateStyle);
  if (timeStyle != 0) {
    if (separator != '\0') {
      text += separator;
    }
    text += TimePart(f, timeStyle);
    text += OffsetPart(value.m_oiUTCOffsetMinutes, timeStyle, showOffset, offsetInWords);
  }
  return text;
}

std::string FormatDate(const SDateTime& value, std::int32_t dateStyle) {
  return DatePart(WallClockFields(value), dateStyle);
}

std::string FormatTime(const SDateTime& value, std::int32_t timeStyle, bool showOffset, bool offsetInWords) {
  return TimePart(WallClockFields(value), timeStyle) +
         OffsetPart(value.m_oiUTCOffsetMinutes, timeStyle, showOffset, offsetInWords);
}

std::string FormatISO8601DateTime(const SDateTime& value) {
  return FormatDateTime(value, kDateStyleISO, kTimeStyleISO, 'T', true, false);
}

std::string FormatLocaleDate(const SDateTimeFields& fields, bool shortForm) {
  const std::optional<std::tm> t = LocaleFields(fields);
  if (!t) {
    return kDateBefore1900;
  }
  const auto& formatter = platform::CLocaleDateTimeFormatter::User();
  const auto& pictures = formatter.GetPictures();
  return formatter.Format(*t, shortForm ? pictures.m_sShortDate : pictures.m_sLongDate, kLocaleTextMaxBytes);
}

std::string FormatLocaleTime(const SDateTimeFields& fields, bool shortForm) {
  const std::optional<std::tm> t = LocaleFields(fields);
  if (!t) {
    return kDateBefore1900;
  }
  const auto& formatter = platform::CLocaleDateTimeFormatter::User();
  const auto& pictures = formatter.GetPictures();
  return formatter.Format(*t, shortForm ? pictures.m_sShortTime : pictures.m_sLongTime, kLocaleTextMaxBytes);
}

std::string FormatLocaleDateTime(const SDateTimeFields& fields) {
  return FormatLocaleDate(fields, true) + " " + FormatLocaleTime(fields, true);
}

std::string FormatWithPattern(std::int64_t ticks, const std::string& pattern) {
  SDateTimeFields f = TicksToCalendarFieldsRounded(ticks);
  f.tm_year = std::clamp(f.tm_year, -1900, 8099);
  return platform::CLocaleDateTimeFormatter::Classic().Format(ToTm(f), pattern, kPatternTextMaxBytes);
}

std::string FormatExportDateTime(std::int64_t ticks, char separator, char dateSeparator, std::int32_t dateOrder,
                                 std::int32_t timeKind) {
  static constexpr std::array<const char*, 6> kSeparated = {"%Y-%m-%d", "%y-%m-%d", "%d-%m-%Y",
                                                             "%d-%m-%y", "%m-%d-%y", "%m-%d-%Y"};
  static constexpr std::array<const char*, 6> kCompact = {"%Y%m%d", "%y%m%d", "%d%m%Y",
                                                           "%d%m%y", "%m%d%y", "%m%d%Y"};
  std::string pattern;
  if (dateOrder >= 0 && dateOrder < 6) {
    if (dateSeparator == '\b') {
      pattern = kCompact[static_cast<std::size_t>(dateOrder)];
    } else {
      pattern = kSeparated[static_cast<std::size_t>(dateOrder)];
      std::replace(pattern.begin(), pattern.end(), '-', dateSeparator);
    }
  }
  pattern += separator;
  switch (timeKind) {
    case 2: pattern += "%H%M"; break;
    case 3: pattern += "%H:%M"; break;
    case 4: pattern += "%H%M%S"; break;
    default: pattern += "%H:%M:%S"; break;
  }
  return FormatWithPattern(ticks, pattern);
}

utilities::StringList SplitISO8601Text(const std::string& text) {
  struct SPattern {
    std::regex m_re;
    std::size_t m_iGroups;
  };
  static const std::array<SPattern, 4> kPatterns = {{
      {std::regex("([0-9]{4})[^0-9](0[1-9]|1[0-2])[^0-9](0[1-9]|[1-2][0-9]|3[0-1])[^0-9]([0-1][0-9]|2[0-3])"
                  "[^0-9]([0-5][0-9])[^0-9]([0-5][0-9])([.][0-9]+|)([Zz]|[+-](?:[0-9:]{2,5})|)"),
       9},
      {std::regex("([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]?([0-1][0-9]|2[0-3])([0-5][0-9])"
                  "([0-5][0-9])([.][0-9]+|)([Zz]|[+-](?:[0-9]{2,4})|)"),
       9},
      {std::regex("([0-9]{4})[^0-9](0[1-9]|1[0-2])[^0-9](0[1-9]|[1-2][0-9]|3[0-1])[^0-9]([0-1][0-9]|2[0-3])"
                  "[^0-9.]([0-5][0-9])([Zz]|[+-](?:[0-9:]{2,5})|)"),
       7},
      {std::regex("([0-9]{4})(0[1-9]|1[0-2])(0[1-9]|[1-2][0-9]|3[0-1])[^0-9]?([0-1][0-9]|2[0-3])([0-5][0-9])"
                  "([Zz]|[+-](?:[0-9]{2,4})|)"),
       7},
  }};
  utilities::StringList groups;
  std::smatch match;
  for (const SPattern& p : kPatterns) {
    if (std::regex_match(text, match, p.m_re) && match.size() == p.m_iGroups) {
      for (const auto& group : match) {
        groups.push_back(group.str());
      }
      break;
    }
  }
  return groups;
}

SDateTime ParseISO8601DateTime(const std::string& text) {
  const utilities::StringList g = SplitISO8601Text(text);
  if (g.size() < 6) {
    return SDateTime();
  }
  SDateTimeFields f;
  f.tm_year = ToInt(g[1]) - 1900;
  f.tm_mon = ToInt(g[2]) - 1;
  f.tm_mday = ToInt(g[3]);
  f.tm_hour = ToInt(g[4]);
  f.tm_min = ToInt(g[5]);
  f.tm_wday = 0;
  // No day of year: a day that its month does not have (30 February) must
  // fail rather than be read as a day of the year.
  f.tm_yday = -1;
  std::int64_t extraTicks = 0;
  std::string offsetText;
  if (g.size() == 9) {
    f.tm_sec = ToInt(g[6]);
    if (!g[7].empty()) {
      const std::int64_t ns = FractionToNanoseconds(std::string_view(g[7]).substr(1));
      extraTicks = ns / 100 + (ns % 100 >= 50 ? 1 : 0);
    }
    offsetText = g[8];
  } else {
    offsetText = g[6];
  }
  STimePoint tp = CalendarFieldsToTicks(f);
  if (!tp.m_bValid) {
    return SDateTime();
  }
  tp.m_iTicks += extraTicks;
  return SDateTime(ParseISO8601Offset(offsetText), tp);
}

std::int64_t FractionToNanoseconds(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != '.') {
      return 0;
    }
  }
  if (digits.empty()) {
    return 0;
  }
  const bool roundUp = digits.size() > 9 && digits[9] > '4';
  digits.resize(9, '0');
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value + (roundUp ? 1 : 0);
}

}  // namespace date_time_functions
