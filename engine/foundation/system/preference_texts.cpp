// The texts that the preferences interface writes itself: durations, time
// spans and weekday names.

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace aeolyx_engine_lib {
namespace {

// Indexed from Monday, unlike tm_wday of the C library, which starts at Sunday and would need
// shifting first.
constexpr std::array<std::string_view, 7> kWeekdayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                        "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 7> kWeekdayShortNames{"Mon", "Tue", "Wed", "Thr", "Fri", "Sat", "Sun"};

// The magnitude of a signed count, also for the most negative one.
std::uint64_t Magnitude(std::int64_t value) {
  // The subtraction is done in unsigned arithmetic, which wraps: -5 becomes 2^64 - 5, and 0 minus
  // that is 5. Negating the signed value instead would overflow for -2^63, whose magnitude does
  // not fit in 64 signed bits.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string PaddedToTwoDigits(std::uint64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// The fixed-notation text of a value with the given decimals, "." as the
// decimal point whatever the locale.
std::string FixedText(double value, std::int32_t decimals) {
  // The largest double has 309 digits before the point, so with a sign and the point about 200
  // decimals still fit. If the text does not fit, to_chars reports an error and the result is an
  // empty string. to_chars writes no terminating zero, hence the explicit end pointer below.
  std::array<char, 512> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                    decimals < 0 ? 0 : decimals);
  return result.ec == std::errc{} ? std::string(buffer.data(), result.ptr) : std::string{};
}

// "HH:MM:SS.ff" with the hours only when there are any; the fraction of the
// second is read to the millisecond and rounded to the decimals, carrying
// into the seconds, so that 3.999 s with one decimal reads 00:04.0.
std::string ClockText(std::uint64_t nanoseconds, std::int32_t decimals) {
  std::uint64_t milliseconds = nanoseconds / kNanosecondsPerMillisecond;
  const std::int32_t shownDecimals = decimals < 0 ? 0 : decimals;
  // Rounds half up to a multiple of the last shown place, before the value is split into fields,
  // so that a carry can run through to minutes and hours. With one decimal the unit is 100 ms:
  // 59,960 ms becomes 60,000 and reads 01:00.0. From three decimals on there is nothing to round.
  if (shownDecimals < 3) {
    std::uint64_t unit = 1;
    for (std::int32_t i = shownDecimals; i < 3; ++i) {
      unit *= 10;
    }
    milliseconds = (milliseconds + unit / 2) / unit * unit;
  }
  const std::uint64_t totalSeconds = milliseconds / 1'000;
  const std::uint64_t hours = totalSeconds / 3'600;
  std::string text;
  // Hours are not split into days, so 100 hours give a three-digit field.
  if (hours != 0) {
    text += PaddedToTwoDigits(hours) + ":";
  }
  text += PaddedToTwoDigits(totalSeconds / 60 % 60) + ":" + PaddedToTwoDigits(totalSeconds % 60);
  if (shownDecimals > 0) {
    // Adding 1,000 keeps the leading zeros: 50 ms gives "1050" and then "050". The resize cuts
    // only zeros, because the value is already rounded, or appends zeros beyond the third decimal.
    std::string digits = std::to_string(1'000 + milliseconds % 1'000).substr(1);
    digits.resize(static_cast<std::size_t>(shownDecimals), '0');
    text += "." + digits;
  }
  return text;
}

// Hour, minute and second 0 and less than a microsecond past the second.
bool IsAtMidnight(std::int64_t ticks) {
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again; one tick before 1970 then counts as the last tick of its day. Ten ticks of 100 ns
  // make the microsecond.
  const std::int64_t ofDay = ((ticks % kTicksPerDay) + kTicksPerDay) % kTicksPerDay;
  return ofDay < 10;
}

}  // namespace

// Picks one unit by size and, for shorter spans, by whether the count comes out whole. What the
// chosen unit cannot hold is dropped, not rounded: 26.5 hours read as 26 hours, and 3 days 5 hours
// as 3 days.
std::string IEngineLibUserPreferences::FormatDuration(std::int64_t nanoseconds, char separator, bool longWords) const {
  if (nanoseconds == 0) {
    return "0.0 sec";
  }
  const std::string prefix = nanoseconds < 0 ? "minus " : "";
  const std::uint64_t span = Magnitude(nanoseconds);
  const std::uint64_t days = span / kNanosecondsPerDay;
  const std::uint64_t hours = span / kNanosecondsPerHour;
  const std::uint64_t minutes = span / kNanosecondsPerMinute;
  const std::uint64_t seconds = span / kNanosecondsPerSecond;
  const std::uint64_t microseconds = span / kNanosecondsPerMicrosecond;

  const char* hourWord = longWords ? "hour" : "hr";
  const char* minuteWord = longWords ? "minute" : "min";
  const char* secondWord = longWords ? "second" : "sec";
  std::uint64_t number = 0;
  const char* word = nullptr;
  if (days >= 3) {
    number = days;
    word = "day";
  } else if (days >= 1) {
    number = hours;
    word = hourWord;
  } else if (hours >= 1) {
    // Minutes are used when they do not fill whole hours, so 1 h 30 min is 90 minutes. The long
    // form also writes exactly one hour as 60 minutes, while the short form keeps 1 hr.
    const bool inMinutes = minutes % 60 != 0 || (longWords && hours < 2);
    number = inMinutes ? minutes : hours;
    word = inMinutes ? minuteWord : hourWord;
  } else if (minutes >= 1) {
    const bool inMinutes = seconds % 60 == 0;
    number = inMinutes ? minutes : seconds;
    word = inMinutes ? minuteWord : secondWord;
  } else if (seconds >= 1) {
    // A fraction of a second moves the whole count to microseconds, as there is no millisecond
    // step.
    const bool inSeconds = microseconds % kMicrosecondsPerSecond == 0;
    number = inSeconds ? seconds : microseconds;
    word = inSeconds ? secondWord : "microsec";
  } else if (microseconds >= 1) {
    number = microseconds;
    word = "microsec";
  }

  std::string text = prefix + utilities::UInt64ToString(number, true);
  // Less than a microsecond is the bare number: no unit to separate or to
  // put in the plural.
  if (word == nullptr) {
    return text;
  }
  if (separator != '\0') {
    text += separator;
  }
  text += word;
  if (longWords && number != 1) {
    text += 's';
  }
  return text;
}

std::string IEngineLibUserPreferences::FormatDurationInUnit(std::int64_t nanoseconds, std::int32_t unit,
                                                            std::int32_t decimals, bool withUnitWord) const {
  const std::string prefix = nanoseconds < 0 ? "minus " : "";
  const std::uint64_t span = Magnitude(nanoseconds);
  // The clock form has no unit word, so withUnitWord has no effect on it.
  if (unit == 5) {
    return prefix + ClockText(span, decimals);
  }
  // The integer division drops the part below one second before the conversion, so units 1 to 4
  // never show it.
  const double minutes = static_cast<double>(span / kNanosecondsPerSecond) / 60.0;
  const double hours = minutes / 60.0;
  float value = 0.0f;
  const char* word = "";
  // Years have 365.24 days but months 30, so the two do not convert into each other: one such year
  // is 12.17 months.
  switch (unit) {
    case 1:
      value = static_cast<float>(hours / 24.0 / 365.24);
      word = "years";
      break;
    case 2:
      value = static_cast<float>(hours / 24.0 / 30.0);
      word = "months";
      break;
    case 3:
      value = static_cast<float>(hours / 24.0);
      word = "days";
      break;
    case 4:
      value = static_cast<float>(hours);
      word = "hours";
      break;
    default:
      break;
  }
  std::string text = FixedText(value, decimals);
  utilities::InsertDigitGrouping(text, false);
  if (withUnitWord) {
    text += ' ';
    text += word;
  }
  return prefix + text;
}

// Chooses the shortest text that still names both ends. The order of the cases matters: a span
// within one day is settled first, then a single whole day, then any end that is not midnight. The
// last two cases can therefore rely on an end at midnight, which they write as the close of the
// day before.
std::string IEngineLibUserPreferences::FormatTimeSpan(const SDateTime& start, const STimePoint& end, bool showTimeOfDay,
                                                      bool appendZone, bool isoDates) const {
  using date_time_functions::FormatDate;
  using date_time_functions::FormatDateTime;
  using date_time_functions::FormatTime;
  if (!start.IsValid()) {
    return "<invalid time span>";
  }
  if (!end.m_bValid) {
    return "<invalid date range end>";
  }
  constexpr std::int32_t kTimeStyle = date_time_functions::kTimeStyleISO;
  // The end gets the start's offset without its ticks being shifted, so the comparisons below can
  // set the two tick counts directly against each other.
  const SDateTime endTime(start.m_oiUTCOffsetMinutes, end);
  const SDateTimeFields startFields = date_time_functions::TicksToCalendarFields(start.GetTicks());
  const SDateTimeFields endFields = date_time_functions::TicksToCalendarFields(end.m_iTicks);
  std::int32_t dateStyle = date_time_functions::kDateStyleISO;
  // tm_year counts from 1900, so style 2 covers 1900 to 2099. Testing the start against the lower
  // bound and the end against the upper one is enough for a span that runs forward. One style
  // serves both dates, so they never differ in form.
  if (!isoDates && startFields.tm_year >= 0 && endFields.tm_year < 200) {
    dateStyle = 2;
  }
  const auto dateAndTime = [&](const SDateTime& value) {
    return showTimeOfDay ? FormatDateTime(value, dateStyle, kTimeStyle, ' ', false, false)
                         : FormatDate(value, dateStyle);
  };
  const std::int64_t length = end.m_iTicks - start.GetTicks();

  std::string text;
  if (date_time_functions::AreOnSameDay(start.GetTicks(), end.m_iTicks)) {
    text = dateAndTime(start) + " to " + FormatTime(endTime, kTimeStyle, false, false);
  } else if (!showTimeOfDay && IsAtMidnight(start.GetTicks()) && length == kTicksPerDay) {
    text = FormatDate(start, dateStyle);
  } else if (!IsAtMidnight(end.m_iTicks)) {
    text = dateAndTime(start) + " to " + dateAndTime(endTime);
  } else if (length >= kTicksPerDay) {
    // Going back a day turns the exclusive midnight into the last day covered: up to 2020-01-02
    // 00:00 becomes 2020-01-01, followed by 24:00 when times are shown.
    text = dateAndTime(start) + " to " + FormatDate(date_time_functions::AddTicks(endTime, -kTicksPerDay), dateStyle);
    if (showTimeOfDay) {
      text += " 24:00";
    }
  } else {
    // Less than a day, ending at midnight: the start's time is written whatever showTimeOfDay
    // says, since the date alone would suggest a whole day.
    text = FormatDateTime(start, dateStyle, kTimeStyle, ' ', false, false) + " to 24:00";
  }
  if (appendZone) {
    text += ' ';
    text += date_time_functions::GetTimeZoneText(start.m_oiUTCOffsetMinutes, false);
  }
  return text;
}

// Two fixed decimals and no digit grouping, unlike FloatToText.
std::string IEngineLibUserPreferences::DoubleToText(double value) const { return FixedText(value, 2); }

// Three significant digits (never fewer decimals than 0), grouped.
std::string IEngineLibUserPreferences::FloatToText(float value) const {
  // 1234.6 has order 3, and 2 - 3 is raised to 0 decimals, giving 1,235; 0.012345 has order -2 and
  // gets 4 decimals, giving 0.0123.
  const std::int32_t decimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(value));
  std::string text = FixedText(value, decimals);
  utilities::InsertDigitGrouping(text, false);
  return text;
}

std::string IEngineLibUserPreferences::GetWeekdayName(std::int32_t day) const {
  // The range test has to come before the cast: operator[] checks nothing, and -1 would turn into
  // a huge index.
  return day >= 0 && day < 7 ? std::string(kWeekdayNames[static_cast<std::size_t>(day)]) : "Unknown";
}

std::string IEngineLibUserPreferences::GetWeekdayShortName(std::int32_t day) const {
  return day >= 0 && day < 7 ? std::string(kWeekdayShortNames[static_cast<std::size_t>(day)]) : "Monday";
}

std::string IEngineLibUserPreferences::DescribeExecutedFlagRule(const CFlagRuleDefinition& /*rule*/,
                                                                bool /*detailed*/) const {
  return {};
}

}  // namespace aeolyx_engine_lib
