/*
 * Turns date-time values into text and reads ISO-like text back. The formatters break the ticks
 * down into wall-clock fields and join a date, a time and an offset part, picked by style numbers
 * and flags. Reading takes two steps: a matcher cuts the text into views without judging the
 * calendar, then the parser turns the pieces into fields, ticks and an offset. The XML and JSON
 * archives store the ISO text, so a change to its writing or reading also touches saved data.
 */
#include "engine/foundation/dates/date_time_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/texts/ascii_digit.h"
#include "platform/locale_date_time.h"

namespace date_time_functions {
namespace {

// Room for 250 characters of any script.
constexpr std::size_t kLocaleTextMaxBytes = 1'000;
constexpr std::size_t kPatternTextMaxBytes = 80;
constexpr const char* kDateBefore1900 = "<Date before 1900>";

// The width is a minimum: 7 at width 2 gives 07, while 12345 at width 4 stays whole. The value
// must not be negative, since the zeros would go in front of the minus sign.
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
  // Tested after the rollover: 24:00 on 31 December 1899 has become 1 January 1900 by now and is
  // accepted.
  if (f.tm_year < 0) {
    return std::nullopt;
  }
  return ToTm(f);
}

using SPictures = platform::SLocaleDateTimePictures;

// The fields with one of the user's pictures.
std::string FormatInUserLocale(const SDateTimeFields& fields, std::string SPictures::*picture) {
  const std::optional<std::tm> t = LocaleFields(fields);
  if (!t) {
    return kDateBefore1900;
  }
  const auto& formatter = platform::CLocaleDateTimeFormatter::User();
  return formatter.Format(*t, formatter.GetPictures().*picture, kLocaleTextMaxBytes);
}

std::string DatePart(const SDateTimeFields& f, std::int32_t dateStyle) {
  switch (dateStyle) {
    case 0:
    case 1: {
      std::string text;
      const std::int64_t year = static_cast<std::int64_t>(f.tm_year) + 1900;
      // The sign is written apart so that the zeros follow it: year -5 becomes -0005.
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
  // Cuts digits off instead of rounding, so the value cannot reach a full second: 123'456'789 ns
  // at 3 digits gives .123, and 5'000'000 ns gives .005 through the padding.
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
    // Stays short but loses nothing: seconds appear when they or the fraction are not zero, so
    // 10:05:00.500 keeps its 00. The fraction takes 3, 6 or 9 digits: 500'000'000 ns gives .500,
    // 250'000 ns .000250 and 1'234'500 ns .001234500.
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
  if (!offsetInWords) {
    return GetISO8601OffsetText(offset);
  }
  std::string text(1, ' ');
  text += GetTimeZoneText(offset, true);
  return text;
}

// The ticks already count wall-clock time, so the offset is carried along and not applied. The
// valid flag is not looked at.
SDateTimeFields WallClockFields(const SDateTime& value) {
  SDateTimeFields f = TicksToCalendarFields(value.GetTicks());
  f.m_oiUTCOffsetMinutes = value.m_oiUTCOffsetMinutes;
  return f;
}

// The parts of an ISO-like date-time. Four forms are tried in order, each
// against the whole text:
//   1. YYYY?MM?DD?hh?mm?ss[.f][offset]   2. YYYYMMDD[?]hhmmss[.f][offset]
//   3. YYYY?MM?DD?hh?mm[offset]          4. YYYYMMDD[?]hhmm[offset]
// where ? is any single non-digit (not "." before the minutes of form 3),
// months run 01..12, days 01..31, hours 00..23, minutes and seconds
// 00..59, and the offset is empty, "Z", "z", or a sign and 2 to 5 digits
// and colons (forms 1 and 3) or 2 to 4 digits (forms 2 and 4).
struct SIsoParts {
  // The views point into the matched text, which must outlive them.
  std::string_view m_sYear, m_sMonth, m_sDay, m_sHour, m_sMinute, m_sSecond;
  std::string_view m_sFraction;  // with its point
  std::string_view m_sOffset;
  // Tells whether m_sSecond and m_sFraction may be used. In 2020-01-01T10:30-05:00 form 1 takes 05
  // as the second and fails at the rest; form 3 then matches, but m_sSecond still holds 05.
  bool m_bSeconds = false;
};

using utilities::IsDigit;

std::int32_t TwoDigitValue(std::string_view t) { return (t[0] - '0') * 10 + (t[1] - '0'); }

// Two digits at pos whose value lies in lo..hi.
bool ReadTwoDigitsWithin(std::string_view t, std::size_t pos, std::int32_t lo, std::int32_t hi, std::string_view& out) {
  if (pos + 2 > t.size() || !IsDigit(t[pos]) || !IsDigit(t[pos + 1])) {
    return false;
  }
  out = t.substr(pos, 2);
  const std::int32_t value = TwoDigitValue(out);
  return value >= lo && value <= hi;
}

bool IsSeparator(std::string_view t, std::size_t pos) { return pos < t.size() && !IsDigit(t[pos]); }

bool MatchDate(std::string_view t, bool separated, std::size_t& pos, SIsoParts& p) {
  if (t.size() < 4 || !IsDigit(t[0]) || !IsDigit(t[1]) || !IsDigit(t[2]) || !IsDigit(t[3])) {
    return false;
  }
  p.m_sYear = t.substr(0, 4);
  pos = 4;
  if (separated && !IsSeparator(t, pos++)) {
    return false;
  }
  if (!ReadTwoDigitsWithin(t, pos, 1, 12, p.m_sMonth)) {
    return false;
  }
  pos += 2;
  if (separated && !IsSeparator(t, pos++)) {
    return false;
  }
  if (!ReadTwoDigitsWithin(t, pos, 1, 31, p.m_sDay)) {
    return false;
  }
  pos += 2;
  // Between date and time: one non-digit, optional in the compact forms.
  if (IsSeparator(t, pos)) {
    ++pos;
  } else if (separated) {
    return false;
  }
  if (!ReadTwoDigitsWithin(t, pos, 0, 23, p.m_sHour)) {
    return false;
  }
  pos += 2;
  return true;
}

// Takes what follows the last time digits. Whatever is not a fraction lands in the offset and must
// pass as one up to the end of the text, so no form accepts trailing characters.
bool MatchTail(std::string_view t, std::size_t pos, bool fraction, bool colons, SIsoParts& p) {
  p.m_sFraction = {};
  if (fraction && pos < t.size() && t[pos] == '.') {
    std::size_t end = pos + 1;
    while (end < t.size() && IsDigit(t[end])) {
      ++end;
    }
    if (end == pos + 1) {
      return false;
    }
    p.m_sFraction = t.substr(pos, end - pos);
    pos = end;
  }
  p.m_sOffset = t.substr(pos);
  const std::string_view o = p.m_sOffset;
  if (o.empty() || o == "Z" || o == "z") {
    return true;
  }
  // The length counts the sign: +05:00 is 6 characters and +0500 is 5. Only length and characters
  // are checked here; ParseISO8601Offset reads the value later.
  if ((o[0] != '+' && o[0] != '-') || o.size() < 3 || o.size() > (colons ? 6u : 5u)) {
    return false;
  }
  for (const char c : o.substr(1)) {
    if (!IsDigit(c) && !(colons && c == ':')) {
      return false;
    }
  }
  return true;
}

bool MatchForm(std::string_view t, bool separated, bool seconds, SIsoParts& p) {
  std::size_t pos = 0;
  if (!MatchDate(t, separated, pos, p)) {
    return false;
  }
  // Form 3 refuses a point here, so 2020-01-01 10.30 does not match, while form 1 takes 2020-01-01
  // 10.30.15. IsSeparator comes first because it also guards t[pos] against the end of the text.
  if (separated && (!IsSeparator(t, pos) || (!seconds && t[pos] == '.'))) {
    return false;
  }
  pos += separated ? 1 : 0;
  if (!ReadTwoDigitsWithin(t, pos, 0, 59, p.m_sMinute)) {
    return false;
  }
  pos += 2;
  p.m_bSeconds = seconds;
  if (seconds) {
    if (separated && !IsSeparator(t, pos++)) {
      return false;
    }
    if (!ReadTwoDigitsWithin(t, pos, 0, 59, p.m_sSecond)) {
      return false;
    }
    pos += 2;
  }
  return MatchTail(t, pos, seconds, separated, p);
}

bool MatchISO8601(std::string_view t, SIsoParts& p) {
  return MatchForm(t, true, true, p) || MatchForm(t, false, true, p) || MatchForm(t, true, false, p) ||
         MatchForm(t, false, false, p);
}

}  // namespace

std::string FormatDateTime(const SDateTime& value, std::int32_t dateStyle, std::int32_t timeStyle, char separator,
                           bool showOffset, bool offsetInWords) {
  if (!value.IsValid()) {
    return {};
  }
  const SDateTimeFields f = WallClockFields(value);
  std::string text = DatePart(f, dateStyle);
  // Style 0 means no time at all here, and then no separator or offset either; TimePart itself
  // would write hours and minutes for it.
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
  return FormatInUserLocale(fields, shortForm ? &SPictures::m_sShortDate : &SPictures::m_sLongDate);
}

std::string FormatLocaleTime(const SDateTimeFields& fields, bool shortForm) {
  return FormatInUserLocale(fields, shortForm ? &SPictures::m_sShortTime : &SPictures::m_sLongTime);
}

std::string FormatLocaleDateTime(const SDateTimeFields& fields) {
  return FormatLocaleDate(fields, true) + " " + FormatLocaleTime(fields, true);
}

std::string FormatWithPattern(std::int64_t ticks, const std::string& pattern) {
  SDateTimeFields f = TicksToCalendarFieldsRounded(ticks);
  // Holds the year within 0 to 9999, as tm_year counts from 1900. The other fields stay those of
  // the real date.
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
  // An order outside 0 to 5 leaves the date out, and the pattern begins with the separator.
  if (dateOrder >= 0 && dateOrder < 6) {
    // A backspace as date separator stands for none. Any other one can replace hyphens over the
    // whole pattern, because they occur only between its parts.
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

// Gives 9 entries with seconds, 7 without, and none when nothing matches. The offset is last in
// both cases, so entry 6 is the second in one and the offset in the other. The fraction keeps its
// point and may be empty.
utilities::StringList SplitISO8601Text(const std::string& text) {
  SIsoParts p;
  if (!MatchISO8601(text, p)) {
    return {};
  }
  utilities::StringList groups = {text, std::string(p.m_sYear), std::string(p.m_sMonth), std::string(p.m_sDay),
                                  std::string(p.m_sHour), std::string(p.m_sMinute)};
  if (p.m_bSeconds) {
    groups.emplace_back(p.m_sSecond);
    groups.emplace_back(p.m_sFraction);
  }
  groups.emplace_back(p.m_sOffset);
  return groups;
}

SDateTime ParseISO8601DateTime(const std::string& text) {
  SIsoParts p;
  if (!MatchISO8601(text, p)) {
    return SDateTime();
  }
  SDateTimeFields f;
  f.tm_year = TwoDigitValue(p.m_sYear.substr(0, 2)) * 100 + TwoDigitValue(p.m_sYear.substr(2)) - 1900;
  f.tm_mon = TwoDigitValue(p.m_sMonth) - 1;
  f.tm_mday = TwoDigitValue(p.m_sDay);
  f.tm_hour = TwoDigitValue(p.m_sHour);
  f.tm_min = TwoDigitValue(p.m_sMinute);
  f.tm_wday = 0;
  // No day of year: a day that its month does not have (30 February) must
  // fail rather than be read as a day of the year.
  f.tm_yday = -1;
  std::int64_t extraTicks = 0;
  if (p.m_bSeconds) {
    f.tm_sec = TwoDigitValue(p.m_sSecond);
    if (!p.m_sFraction.empty()) {
      // The fraction is added as ticks after the conversion and not through the fields, because
      // ten nines round to 1'000'000'000 ns, which the fields would reject. As ticks that is
      // 10'000'000, one whole second, and carries over by itself.
      const std::int64_t ns = FractionToNanoseconds(p.m_sFraction.substr(1));
      extraTicks = ns / 100 + (ns % 100 >= 50 ? 1 : 0);
    }
  }
  // The matcher lets days up to 31 through for every month; 31 April fails only here.
  STimePoint tp = CalendarFieldsToTicks(f);
  if (!tp.m_bValid) {
    return SDateTime();
  }
  tp.m_iTicks += extraTicks;
  // The ticks stay those of the written wall clock: 12:00+02:00 keeps 12:00 and stores the offset
  // beside it.
  return SDateTime(ParseISO8601Offset(p.m_sOffset), tp);
}

// Reads the digits as decimals of a second, so 5 means 500'000'000. Points are skipped; any other
// character, or no digit at all, gives 0.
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
  // The tenth digit decides the rounding and must be read before the resize cuts it off:
  // 1234567895 gives 123'456'790. Shorter input is padded with zeros by the same resize.
  const bool roundUp = digits.size() > 9 && digits[9] > '4';
  digits.resize(9, '0');
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value + (roundUp ? 1 : 0);
}

}  // namespace date_time_functions
