#pragma once
// Date-times as text: the system's fixed styles (exports, tables, histories,
// archives), the user's regional styles (display), strftime patterns (text
// exports), and the ISO 8601 reader.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/texts/string_utilities.h"

namespace date_time_functions {

// Date styles: 0 and 1 ISO "YYYY-MM-DD"; 2 the user's short date; 3 the
// user's long date; others nothing.
inline constexpr std::int32_t kDateStyleISO = 1;
// Time styles: 0, 2 "HHMM"; 1 nothing; 3 "HH:MM"; 4 "HHMMSS"; 5 "HH:MM:SS";
// 6, 7, 8 "HH:MM:SS" with 3, 6 or 9 fraction digits; 9 the user's short
// time; 10 the user's long time; 11 "HH:MM" with seconds and the shortest of
// 3, 6 or 9 fraction digits only when not zero; others nothing.
inline constexpr std::int32_t kTimeStyleMicroseconds = 7;
inline constexpr std::int32_t kTimeStyleISO = 11;

// The wall clock of the value (its offset is not applied again). Empty for
// an invalid value. With a time style other than 0, `separator` (unless it
// is '\0'), the time and, when asked, the offset follow the date: as
// " (UTC+01)" in words, else as the ISO suffix ("Z", "+01:00").
std::string FormatDateTime(const SDateTime& value, std::int32_t dateStyle, std::int32_t timeStyle, char separator,
                           bool showOffset, bool offsetInWords);
std::string FormatDate(const SDateTime& value, std::int32_t dateStyle);
std::string FormatTime(const SDateTime& value, std::int32_t timeStyle, bool showOffset, bool offsetInWords);
// The canonical text: 2015-03-01T10:20, 2015-03-01T10:20:30.500+01:00.
std::string FormatISO8601DateTime(const SDateTime& value);

// The user's regional date and time texts; "<Date before 1900>" for years
// before 1900 and for fields that are not valid.
std::string FormatLocaleDate(const SDateTimeFields& fields, bool shortForm);
std::string FormatLocaleTime(const SDateTimeFields& fields, bool shortForm);
std::string FormatLocaleDateTime(const SDateTimeFields& fields);

// strftime of the ticks rounded to the whole second, years clamped to
// 0..9999, in the classic locale; empty beyond 80 characters.
std::string FormatWithPattern(std::int64_t ticks, const std::string& pattern);
// Export time stamps. Date orders: 0 Y-m-d, 1 y-m-d, 2 d-m-Y, 3 d-m-y,
// 4 m-d-y, 5 m-d-Y, others no date; a date separator of '\b' (8) writes
// the date without separators. Time kinds: 2 HHMM, 3 HH:MM, 4 HHMMSS,
// others HH:MM:SS.
std::string FormatExportDateTime(std::int64_t ticks, char separator, char dateSeparator, std::int32_t dateOrder,
                                 std::int32_t timeKind);

// The groups of the first ISO-like pattern that matches the whole text:
// 9 (date, hours, minutes, seconds, fraction with its point, offset) or 7
// (date, hours, minutes, offset), the whole match first; empty otherwise.
// Any single non-digit may separate the parts.
utilities::StringList SplitISO8601Text(const std::string& text);
// The unset value for texts that no pattern matches and for dates that do
// not exist; an offset that cannot be read leaves the time without one.
SDateTime ParseISO8601DateTime(const std::string& text);
// Fraction digits (without the point) as nanoseconds, rounded at the tenth
// digit; 0 for an empty text or any character other than digits and ".".
std::int64_t FractionToNanoseconds(std::string_view digits);

}  // namespace date_time_functions
