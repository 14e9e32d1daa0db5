#include "engine/foundation/dates/date_time.h"

#include <chrono>
#include <ctime>

#include "platform/local_time.h"

namespace aeolyx_engine_lib {

SDateTime SDateTime::Now() {
  using namespace std::chrono;
  const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
                         system_clock::now().time_since_epoch())
                         .count();
  return FromTicks(ticks);
}

SDateTimeFields::SDateTimeFields(std::int64_t ticks)
    : SDateTimeFields(date_time_functions::TicksToCalendarFields(ticks)) {
  m_pCachedDateTime = std::make_unique<SDateTime>(std::nullopt, STimePoint{true, ticks});
}

SDateTimeFields::SDateTimeFields(const STimePoint& tp)
    : SDateTimeFields(date_time_functions::TicksToCalendarFields(tp.m_iTicks)) {
  m_pCachedDateTime = std::make_unique<SDateTime>(std::nullopt, tp);
}

SDateTimeFields::SDateTimeFields(const SDateTimeFields& other)
    : tm_sec(other.tm_sec),
      tm_min(other.tm_min),
      tm_hour(other.tm_hour),
      tm_mday(other.tm_mday),
      tm_mon(other.tm_mon),
      tm_year(other.tm_year),
      tm_wday(other.tm_wday),
      tm_yday(other.tm_yday),
      tm_isdst(other.tm_isdst),
      m_iNanoseconds(other.m_iNanoseconds),
      m_oiUTCOffsetMinutes(other.m_oiUTCOffsetMinutes) {}

SDateTimeFields& SDateTimeFields::operator=(const SDateTimeFields& other) {
  if (this != &other) {
    SDateTimeFields copy(other);
    *this = std::move(copy);
  }
  return *this;
}

}  // namespace aeolyx_engine_lib

namespace date_time_functions {
namespace {

using aeolyx_engine_lib::kNanosecondsPerHour;
using aeolyx_engine_lib::kNanosecondsPerMinute;
using aeolyx_engine_lib::kNanosecondsPerSecond;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) {
    --q;
  }
  return q;
}

std::int32_t DaysInMonth(std::int32_t month0, std::int32_t year) {
  static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::int32_t m = month0 % 12;
  return (m == 1 && IsLeapYear(year)) ? 29 : kDays[m];
}

bool IsDayOfYearInYear(const SDateTimeFields& f) {
  const std::int32_t year = f.tm_year + 1900;
  return f.tm_yday >= 0 && year >= 0 && f.tm_yday < (IsLeapYear(year) ? 366 : 365);
}

}  // namespace

bool IsLeapYear(std::int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (day == 0) {
    return 0;
  }
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int32_t>(era * 146'097 + doe - 719'468);
}

SCivilDate CivilFromDays(std::int32_t days) {
  const std::int64_t z = static_cast<std::int64_t>(days) + 719'468;
  const std::int64_t era = FloorDiv(z, 146'097);
  const std::int64_t doe = z - era * 146'097;
  const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<std::int32_t>(day), static_cast<std::int32_t>(month), static_cast<std::int32_t>(year)};
}

bool IsDayOfMonthValid(const SDateTimeFields& f) {
  return f.tm_mday >= 1 && f.tm_mon >= 0 && f.tm_mday <= DaysInMonth(f.tm_mon, f.tm_year + 1900);
}

bool AreCalendarFieldsValid(const SDateTimeFields& f) {
  const bool dateValid = (f.tm_mon >= 0 && f.tm_mon <= 11 && IsDayOfMonthValid(f)) || IsDayOfYearInYear(f);
  return dateValid && f.tm_hour <= 24 && f.tm_min <= 59 && f.tm_sec <= 60 && f.m_iNanoseconds >= 0 &&
         f.m_iNanoseconds <= 999'999'999;
}

std::int32_t GetDayOfYear(const SDateTimeFields& f) {
  if (IsDayOfYearInYear(f)) {
    return f.tm_yday + 1;
  }
  if (!AreCalendarFieldsValid(f)) {
    return -1;
  }
  const std::int32_t days = DaysFromCivil(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
  const std::int64_t ticks = DaysAndTimeToTicks(days, f.tm_hour, f.tm_min, f.tm_sec, f.m_iNanoseconds);
  return TicksToCalendarFields(ticks).tm_yday + 1;
}

bool AreOnSameDay(std::int64_t ticksA, std::int64_t ticksB) {
  const SDateTimeFields a = TicksToCalendarFields(ticksA);
  const SDateTimeFields b = TicksToCalendarFields(ticksB);
  return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

std::int64_t DaysAndTimeToTicks(std::int64_t days, std::int64_t hour, std::int64_t minute,
                                std::int64_t second, std::int64_t nanoseconds) {
  const std::int64_t f =
      hour * kNanosecondsPerHour + minute * kNanosecondsPerMinute + second * kNanosecondsPerSecond + nanoseconds;
  std::int64_t ticks = f / 100;
  const std::int64_t rest = f % 100;
  if (f > 0 && rest >= 50) {
    ++ticks;
  } else if (f < 0 && rest < -50) {
    --ticks;
  }
  return days * aeolyx_engine_lib::kTicksPerDay + ticks;
}

SDateTimeFields TicksToCalendarFields(std::int64_t t) {
  using namespace aeolyx_engine_lib;
  const std::int64_t days = FloorDiv(t, kTicksPerDay);
  const std::int64_t rest = t - days * kTicksPerDay;
  const SCivilDate civil = CivilFromDays(static_cast<std::int32_t>(days));
  SDateTimeFields f;
  f.tm_mday = civil.day;
  f.tm_mon = civil.month - 1;
  f.tm_year = civil.year - 1900;
  f.tm_hour = static_cast<std::int32_t>(rest / kTicksPerHour);
  f.tm_min = static_cast<std::int32_t>((rest % kTicksPerHour) / kTicksPerMinute);
  const std::int64_t r = rest % kTicksPerMinute;
  f.tm_sec = static_cast<std::int32_t>(r / kTicksPerSecond);
  f.m_iNanoseconds = (r % kTicksPerSecond) * 100;
  f.tm_wday = static_cast<std::int32_t>(((days + 4) % 7 + 7) % 7);
  f.tm_yday = static_cast<std::int32_t>(days - DaysFromCivil(civil.year, 1, 1));
  f.tm_isdst = 0;
  return f;
}

SDateTimeFields TicksToCalendarFieldsRounded(std::int64_t t) {
  using aeolyx_engine_lib::kTicksPerSecond;
  std::int64_t q = t / kTicksPerSecond;
  const std::int64_t r = t - q * kTicksPerSecond;
  if (r >= kTicksPerSecond / 2) {
    ++q;
  } else if (r < -kTicksPerSecond / 2) {
    --q;
  }
  return TicksToCalendarFields(q * kTicksPerSecond);
}

STimePoint CalendarFieldsToTicks(const SDateTimeFields& f) {
  if (!AreCalendarFieldsValid(f)) {
    return {false, 0};
  }
  std::int32_t days = 0;
  if (f.tm_mon >= 0 && f.tm_mon <= 11 && IsDayOfMonthValid(f)) {
    days = DaysFromCivil(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
  } else {
    days = DaysFromCivil(f.tm_year + 1900, 1, 1) + f.tm_yday;
  }
  return {true, DaysAndTimeToTicks(days, f.tm_hour, f.tm_min, f.tm_sec, f.m_iNanoseconds)};
}

SDateTimeFields BreakDownDateTime(const SDateTime& value) {
  SDateTimeFields f = TicksToCalendarFields(value.GetTicks());
  f.m_oiUTCOffsetMinutes = value.m_oiUTCOffsetMinutes;
  f.m_pCachedDateTime = std::make_unique<SDateTime>(value);
  return f;
}

SDateTime GetDateTime(const SDateTimeFields& f) {
  if (f.m_pCachedDateTime) {
    return *f.m_pCachedDateTime;
  }
  if (!AreCalendarFieldsValid(f)) {
    return SDateTime();
  }
  f.m_pCachedDateTime = std::make_unique<SDateTime>(f.m_oiUTCOffsetMinutes, CalendarFieldsToTicks(f));
  return *f.m_pCachedDateTime;
}

bool SetTimeZone(SDateTimeFields& f, std::optional<std::int32_t> offset) {
  if (f.m_oiUTCOffsetMinutes == offset) {
    return false;
  }
  if (!f.m_oiUTCOffsetMinutes || !offset || !AreCalendarFieldsValid(f)) {
    f.m_oiUTCOffsetMinutes = offset;
    f.m_pCachedDateTime.reset();
    return true;
  }
  const SDateTime before = GetDateTime(f);
  const SDateTime moved = ConvertTimeZone(before.m_tp, before.m_oiUTCOffsetMinutes, offset);
  SDateTimeFields recomputed = TicksToCalendarFields(moved.GetTicks());
  recomputed.m_oiUTCOffsetMinutes = offset;
  recomputed.m_pCachedDateTime = std::make_unique<SDateTime>(moved);
  f = std::move(recomputed);
  return true;
}

SDateTime ConvertTimeZone(const STimePoint& tp, std::optional<std::int32_t> from,
                          std::optional<std::int32_t> to) {
  if (!tp.m_bValid) {
    return SDateTime(std::nullopt, tp);
  }
  const std::int64_t shift = static_cast<std::int64_t>(to.value_or(0)) - from.value_or(0);
  return SDateTime(to, STimePoint{true, tp.m_iTicks + shift * aeolyx_engine_lib::kTicksPerMinute});
}

bool ConvertToTimeZoneOf(SDateTime& value, const SDateTime& other) {
  if (value.m_oiUTCOffsetMinutes == other.m_oiUTCOffsetMinutes) {
    return false;
  }
  value = ConvertTimeZone(value.m_tp, value.m_oiUTCOffsetMinutes, other.m_oiUTCOffsetMinutes);
  return true;
}

bool AreEqual(const SDateTime& value, const SDateTime& other) {
  if (value.HasOffset() && value.IsValid() && other.HasOffset()) {
    if (!other.IsValid()) {
      return false;
    }
    const SDateTime converted =
        value.m_oiUTCOffsetMinutes == other.m_oiUTCOffsetMinutes
            ? other
            : ConvertTimeZone(other.m_tp, other.m_oiUTCOffsetMinutes, value.m_oiUTCOffsetMinutes);
    return value.GetTicks() == converted.GetTicks();
  }
  if (value.IsValid() != other.IsValid() || value.HasOffset() || other.HasOffset()) {
    return false;
  }
  return value.GetTicks() == other.GetTicks();
}

namespace {

// The other value's ticks on this value's wall clock.
std::int64_t TicksInOffsetOf(const SDateTime& value, const SDateTime& other) {
  if (value.m_oiUTCOffsetMinutes == other.m_oiUTCOffsetMinutes) {
    return other.GetTicks();
  }
  return ConvertTimeZone(other.m_tp, other.m_oiUTCOffsetMinutes, value.m_oiUTCOffsetMinutes).GetTicks();
}

}  // namespace

bool IsBefore(const SDateTime& value, const SDateTime& other) {
  return value.GetTicks() < TicksInOffsetOf(value, other);
}

std::int64_t GetDifference(const SDateTime& value, const SDateTime& other) {
  return value.GetTicks() - TicksInOffsetOf(value, other);
}

SDateTime ToLocalTime(const SDateTime& value) {
  const std::int64_t t = value.GetTicks() / aeolyx_engine_lib::kTicksPerSecond;
  std::tm utc{};
  std::tm local{};
  std::int32_t offset = 0;
  if (platform::BreakDownUtc(t, utc) && platform::BreakDownLocal(t, local)) {
    std::int64_t seconds =
        ((local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min) * 60 + local.tm_sec - utc.tm_sec;
    const int dd = local.tm_mday - utc.tm_mday;
    if (dd == 1 || dd < -1) {
      seconds += 86'400;
    } else if (dd == -1 || dd > 1) {
      seconds -= 86'400;
    }
    offset = static_cast<std::int32_t>(seconds / 60);
  }
  if (value.m_oiUTCOffsetMinutes == offset) {
    return value;
  }
  return ConvertTimeZone(value.m_tp, value.m_oiUTCOffsetMinutes, offset);
}

}  // namespace date_time_functions
