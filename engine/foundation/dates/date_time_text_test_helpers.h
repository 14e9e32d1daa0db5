/*
 * Builds ticks and date-times from plain calendar numbers, so that test tables can be written as
 * dates.
 */
#pragma once
// Date-time values for the date-time text tests, from calendar fields.
// Tests only.

#include <cstdint>
#include <optional>

#include "engine/foundation/dates/date_time.h"

namespace date_time_functions::testing {

using OptOffset = std::optional<std::int32_t>;

// Takes the full year and a month from 1, and shifts both to the tm convention. The validity flag
// is dropped, so pass only dates that exist.
inline std::int64_t TicksOf(int year, int month1, int day, int h = 0, int m = 0, int s = 0, std::int64_t ns = 0) {
  aeolyx_engine_lib::SDateTimeFields f;
  f.tm_year = year - 1900;
  f.tm_mon = month1 - 1;
  f.tm_mday = day;
  f.tm_hour = h;
  f.tm_min = m;
  f.tm_sec = s;
  f.m_iNanoseconds = ns;
  return CalendarFieldsToTicks(f).m_iTicks;
}

// The fields are the wall clock; the offset is stored beside them and does not shift the ticks.
inline aeolyx_engine_lib::SDateTime At(OptOffset offset, int year, int month1, int day, int h = 0, int m = 0, int s = 0, std::int64_t ns = 0) {
  return aeolyx_engine_lib::SDateTime(offset, aeolyx_engine_lib::STimePoint{true, TicksOf(year, month1, day, h, m, s, ns)});
}

}  // namespace date_time_functions::testing
