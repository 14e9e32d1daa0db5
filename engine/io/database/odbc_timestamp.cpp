/*
 * Converts between the engine's ticks, the driver's timestamp structure and text for the log.
 * Values going to the driver are rounded as a count of microseconds before they are split into
 * calendar fields, so a carry can reach the year. Values coming back are checked as calendar
 * fields first and give a default SDateTime when they do not form a date.
 */
#include "engine/io/database/odbc_timestamp.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/integer_arithmetic.h"

#include <cstdio>

namespace aeolyx_engine_lib {

platform::SOdbcTimestamp ToSQLTimestamp(std::int64_t ticks, std::int16_t decimalDigits) {
  std::int64_t microseconds = utilities::FloorDivide(ticks, kTicksPerMicrosecond);
  // Rounding towards minus infinity keeps the fraction between 0 and 999999 for negative ticks
  // too: -1 microsecond is second -1 with fraction 999999.
  const std::int64_t seconds = utilities::FloorDivide(microseconds, kMicrosecondsPerSecond);
  std::int64_t fraction = microseconds - seconds * kMicrosecondsPerSecond;
  if (fraction != 0 && decimalDigits >= 0 && decimalDigits < 6) {
    std::int64_t step = 1;
    // Gives ten to the power of 6 minus the digits, in microseconds: 1000 for 3 digits. A fraction
    // of 123501 then leaves 501, more than half, and becomes 124000.
    for (std::int16_t i = decimalDigits; i < 6; ++i) step *= 10;
    const std::int64_t remainder = fraction % step;
    fraction -= remainder;
    if (remainder > step / 2) fraction += step;
  }
  // The fraction may now be a full 1000000, so the sum is built again before the fields and the
  // final fraction are taken from it.
  microseconds = seconds * kMicrosecondsPerSecond + fraction;
  const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(microseconds * kTicksPerMicrosecond);
  platform::SOdbcTimestamp timestamp;
  timestamp.year = static_cast<std::int16_t>(fields.tm_year + 1900);
  timestamp.month = static_cast<std::uint16_t>(fields.tm_mon + 1);
  timestamp.day = static_cast<std::uint16_t>(fields.tm_mday);
  timestamp.hour = static_cast<std::uint16_t>(fields.tm_hour);
  timestamp.minute = static_cast<std::uint16_t>(fields.tm_min);
  timestamp.second = static_cast<std::uint16_t>(fields.tm_sec);
  timestamp.fraction = static_cast<std::uint32_t>(
      (microseconds - utilities::FloorDivide(microseconds, kMicrosecondsPerSecond) * kMicrosecondsPerSecond) * 1000);
  return timestamp;
}

SDateTime TimestampToDateTime(const platform::SOdbcTimestamp& timestamp) {
  SDateTimeFields fields;
  fields.tm_year = timestamp.year - 1900;
  fields.tm_mon = timestamp.month - 1;
  fields.tm_mday = timestamp.day;
  fields.tm_hour = timestamp.hour;
  fields.tm_min = timestamp.minute;
  fields.tm_sec = timestamp.second;
  fields.m_iNanoseconds = timestamp.fraction / 1000 * 1000;
  if (!date_time_functions::AreCalendarFieldsValid(fields)) return {};
  STimePoint point = date_time_functions::CalendarFieldsToTicks(fields);
  if (!point.m_bValid) return {};
  // Added to the ticks, not to the fields, so that 999999500 ns moves on to the next second.
  if (timestamp.fraction > 999'999'499u) point.m_iTicks += kTicksPerMicrosecond;
  return SDateTime(std::nullopt, point);
}

std::string TimestampToText(const platform::SOdbcTimestamp& timestamp, bool build) {
  if (!build) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", timestamp.year, timestamp.month, timestamp.day,
                timestamp.hour, timestamp.minute, timestamp.second);
  std::string result = text;
  if (timestamp.fraction != 0) {
    // Appended apart: GCC 12 at -O3 takes "." + a temporary for an unbounded copy.
    result += '.';
    result += std::to_string(timestamp.fraction);
  }
  return result;
}

}  // namespace aeolyx_engine_lib
