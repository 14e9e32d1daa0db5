#pragma once
// The engine's one point-in-time value: 100-ns ticks counted from
// 1970-01-01 00:00:00 on the wall clock of an optional fixed UTC offset, on
// the proleptic Gregorian calendar without leap seconds. Offsets are whole
// minutes; daylight saving enters only through ToLocalTime.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/time_units.h"

namespace aeolyx_engine_lib {

struct STimePoint {
  bool m_bValid = false;
  std::int64_t m_iTicks = 0;

  friend bool operator==(const STimePoint&, const STimePoint&) = default;
};

struct SDateTime {
  // Absent offset: the stored value stays 0. Positive east of Greenwich.
  std::optional<std::int32_t> m_oiUTCOffsetMinutes;
  STimePoint m_tp;

  SDateTime() = default;
  SDateTime(std::optional<std::int32_t> offsetMinutes, STimePoint tp)
      : m_oiUTCOffsetMinutes(offsetMinutes), m_tp(tp) {}
  // A valid value at the given ticks.
  static SDateTime FromTicks(std::int64_t ticks, std::optional<std::int32_t> offsetMinutes = std::nullopt) {
    return SDateTime(offsetMinutes, STimePoint{true, ticks});
  }
  // The system clock's UTC time, valid, without an offset.
  static SDateTime Now();

  bool IsValid() const { return m_tp.m_bValid; }
  std::int64_t GetTicks() const { return m_tp.m_iTicks; }
  bool HasOffset() const { return m_oiUTCOffsetMinutes.has_value(); }
  // The offset, 0 when absent.
  std::int32_t GetOffsetOrZero() const { return m_oiUTCOffsetMinutes.value_or(0); }

  // Member-wise identity (offset presence and value, flag, ticks); the
  // calendar comparison is date_time_functions::AreEqual.
  friend bool operator==(const SDateTime&, const SDateTime&) = default;
};

// A broken-down date-time, laid out like the runtime's calendar-time record
// for its first nine fields.
struct SDateTimeFields {
  std::int32_t tm_sec = 0;    // 0..60, 60 rolls into the next minute
  std::int32_t tm_min = 0;    // 0..59
  std::int32_t tm_hour = 0;   // 0..24, 24 rolls into the next day
  std::int32_t tm_mday = 0;   // 1..31
  std::int32_t tm_mon = -1;   // 0..11, -1 not set
  std::int32_t tm_year = 0;   // years since 1900
  std::int32_t tm_wday = 0;   // 0 Sunday .. 6 Saturday
  std::int32_t tm_yday = -1;  // 0-based, -1 not set
  std::int32_t tm_isdst = 0;  // always 0
  std::int64_t m_iNanoseconds = 0;
  std::optional<std::int32_t> m_oiUTCOffsetMinutes;
  // Derived from the fields; whoever changes a field or the offset resets it.
  mutable std::unique_ptr<SDateTime> m_pCachedDateTime;

  SDateTimeFields() = default;
  explicit SDateTimeFields(std::int64_t ticks);
  explicit SDateTimeFields(const STimePoint& tp);
  // Copies the fields and the offset, never the cache.
  SDateTimeFields(const SDateTimeFields& other);
  SDateTimeFields& operator=(const SDateTimeFields& other);
  SDateTimeFields(SDateTimeFields&&) noexcept = default;
  SDateTimeFields& operator=(SDateTimeFields&&) noexcept = default;
  ~SDateTimeFields() = default;
};

// Binary archive form: offset flag (1 byte), offset (4), valid flag (1),
// ticks (8), then a fixed text that readers discard.
void save(cereal::BinaryOutputArchive& ar, const SDateTime& value);
void load(cereal::BinaryInputArchive& ar, SDateTime& value);
// The time point alone: valid flag, ticks and the fixed text.
void save(cereal::BinaryOutputArchive& ar, const STimePoint& value);
void load(cereal::BinaryInputArchive& ar, STimePoint& value);
// XML form: one element whose attribute "valid" is "true" or "false" and
// whose text is the canonical ISO text. Reading gives the unset value when
// "valid" is there and not true, and when the text cannot be read.
void save(cereal::XMLOutputArchive& ar, const SDateTime& value);
void load(cereal::XMLInputArchive& ar, SDateTime& value);
// JSON form: the canonical ISO text (empty for a value that is not valid).
std::string save_minimal(const cereal::JSONOutputArchive& ar, const SDateTime& value);
void load_minimal(const cereal::JSONInputArchive& ar, SDateTime& value, const std::string& text);

}  // namespace aeolyx_engine_lib

namespace date_time_functions {

using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::SDateTimeFields;
using aeolyx_engine_lib::STimePoint;

struct SCivilDate {
  std::int32_t day;    // 1..31
  std::int32_t month;  // 1..12
  std::int32_t year;
};

// Calendar.
bool IsLeapYear(std::int32_t year);
// Days since 1970-01-01; 0 when the day is 0.
std::int32_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day);
SCivilDate CivilFromDays(std::int32_t days);
bool IsDayOfMonthValid(const SDateTimeFields& fields);
bool AreCalendarFieldsValid(const SDateTimeFields& fields);
// 1-based day of year, or -1.
std::int32_t GetDayOfYear(const SDateTimeFields& fields);
bool AreOnSameDay(std::int64_t ticksA, std::int64_t ticksB);

// Ticks and fields.
std::int64_t DaysAndTimeToTicks(std::int64_t days, std::int64_t hour, std::int64_t minute,
                                std::int64_t second, std::int64_t nanoseconds);
SDateTimeFields TicksToCalendarFields(std::int64_t ticks);
SDateTimeFields TicksToCalendarFieldsRounded(std::int64_t ticks);
STimePoint CalendarFieldsToTicks(const SDateTimeFields& fields);
SDateTimeFields BreakDownDateTime(const SDateTime& value);
SDateTime GetDateTime(const SDateTimeFields& fields);
bool SetTimeZone(SDateTimeFields& fields, std::optional<std::int32_t> offsetMinutes);

// Offsets, comparison, local time. An absent offset counts as UTC where two
// offsets meet.
SDateTime ConvertTimeZone(const STimePoint& tp, std::optional<std::int32_t> from,
                          std::optional<std::int32_t> to);
bool ConvertToTimeZoneOf(SDateTime& value, const SDateTime& other);
bool AreEqual(const SDateTime& value, const SDateTime& other);
bool IsBefore(const SDateTime& value, const SDateTime& other);
std::int64_t GetDifference(const SDateTime& value, const SDateTime& other);
SDateTime ToLocalTime(const SDateTime& value);
// The value moved by a number of ticks on its own wall clock; offset and
// valid flag stay.
inline SDateTime AddTicks(const SDateTime& value, std::int64_t ticks) {
  return SDateTime(value.m_oiUTCOffsetMinutes, STimePoint{value.IsValid(), value.GetTicks() + ticks});
}

}  // namespace date_time_functions
