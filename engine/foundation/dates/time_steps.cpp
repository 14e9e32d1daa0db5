/*
 * Does integer arithmetic on time steps and converts durations to and from words. Three units meet
 * here: ticks of 100 ns, microseconds for steps and nanoseconds for durations, so most functions
 * begin or end with a conversion. FloorToTimeStep builds on GetTimeStepsAndRemainder and relies on
 * its checks of the step. Overflow is met in three ways: the step functions throw, AddTimeSteps
 * returns nothing, and ParseDurationText returns 0.
 */
#include "engine/foundation/dates/time_steps.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"

namespace date_time_functions {
namespace {

using aeolyx_engine_lib::kNanosecondsPerDay;
using aeolyx_engine_lib::kNanosecondsPerHour;
using aeolyx_engine_lib::kNanosecondsPerMicrosecond;
using aeolyx_engine_lib::kNanosecondsPerMillisecond;
using aeolyx_engine_lib::kNanosecondsPerMinute;
using aeolyx_engine_lib::kNanosecondsPerSecond;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerMicrosecond;

// The whole text as an unsigned decimal number, without overflow.
bool ReadCount(std::string_view text, std::int64_t& value) {
  // Parsing as unsigned makes from_chars refuse a minus sign; it accepts no plus sign or leading
  // space either.
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end check rejects trailing text, so "10 min" is no bare count. The last test keeps the
  // cast below from turning negative. On failure the caller's value stays untouched.
  if (error != std::errc() || end != text.data() + text.size() ||
      n > static_cast<std::uint64_t>(INT64_MAX)) {
    return false;
  }
  value = static_cast<std::int64_t>(n);
  return true;
}

}  // namespace

STimeStepsAndRemainder GetTimeStepsAndRemainder(std::int64_t differenceTicks, std::int64_t timeStepMicroseconds) {
  if (timeStepMicroseconds <= 0) {
    throw std::runtime_error("Negative or zero time step in date_time_functions::GetTimeStepsAndRemainder");
  }
  // A remainder is shorter than the step, so its nanoseconds fit whenever
  // the step's do.
  std::int64_t stepNanoseconds = 0;
  if (__builtin_mul_overflow(timeStepMicroseconds, kNanosecondsPerMicrosecond, &stepNanoseconds)) {
    throw std::overflow_error("Time step too long in date_time_functions::GetTimeStepsAndRemainder");
  }
  // Cannot overflow: a step that fits after multiplying by 1,000 also fits in ticks, 10 to the
  // microsecond.
  const std::int64_t step = timeStepMicroseconds * kTicksPerMicrosecond;
  // Division truncates toward zero, so the remainder keeps the sign of the difference: -650 s in
  // steps of 600 s gives -1 step and -50 s. The factor 100 below turns ticks into nanoseconds.
  const std::int64_t steps = differenceTicks / step;
  return {steps, (differenceTicks - steps * step) * 100};
}

std::optional<std::int64_t> AddTimeSteps(std::int64_t ticks, std::int64_t count, std::int64_t timeStepMicroseconds) {
  std::int64_t span = 0;
  std::int64_t result = 0;
  // The short circuit matters: each operation uses the result of the one before, which is
  // meaningful only if that one did not overflow.
  if (__builtin_mul_overflow(count, timeStepMicroseconds, &span) || __builtin_mul_overflow(span, kTicksPerMicrosecond, &span) ||
      __builtin_add_overflow(ticks, span, &result)) {
    return std::nullopt;
  }
  return result;
}

std::int64_t RoundTicksToMicroseconds(std::int64_t ticks) {
  std::int64_t microseconds = ticks / 10;
  const std::int64_t remainder = ticks % 10;
  // The remainder has the sign of the ticks, and the two limits differ on purpose of halves going
  // up: 15 gives 2, -15 gives -1, and -16 gives -2.
  if (remainder >= 5) {
    ++microseconds;
  } else if (remainder < -5) {
    --microseconds;
  }
  return microseconds;
}

SDateTime FloorToTimeStep(const SDateTime& value, std::int64_t timeStepMicroseconds) {
  std::int64_t difference = 0;
  // The origin is negative, so subtracting it overflows for ticks near the upper end of the range.
  if (__builtin_sub_overflow(value.GetTicks(), kGridOriginTicks, &difference)) {
    throw std::overflow_error("Date out of range in date_time_functions::FloorToTimeStep");
  }
  STimeStepsAndRemainder sr = GetTimeStepsAndRemainder(difference, timeStepMicroseconds);
  // Dividing by 100 returns to ticks without loss, as the remainder was made by multiplying by
  // 100. The result is the step boundary on the side toward the origin.
  std::int64_t floor = difference - sr.m_iRemainderNanoseconds / 100;
  // Before 1900 that boundary lies after the value, so one more step is taken off. 1899-12-31
  // 23:55:01 is 299 s before the origin: with 10-minute steps the boundary is 0, then -600 s,
  // which is 23:50. A value on the grid has remainder 0 and stays put. The product was already
  // bounded by the call above.
  if (sr.m_iRemainderNanoseconds < 0 && __builtin_sub_overflow(floor, timeStepMicroseconds * kTicksPerMicrosecond, &floor)) {
    throw std::overflow_error("Date out of range in date_time_functions::FloorToTimeStep");
  }
  std::int64_t ticks = 0;
  // Fails for ticks near the lower end, where the start of the step lies below the range.
  if (__builtin_add_overflow(kGridOriginTicks, floor, &ticks)) {
    throw std::overflow_error("Date out of range in date_time_functions::FloorToTimeStep");
  }
  return SDateTime::FromTicks(ticks, value.m_oiUTCOffsetMinutes);
}

std::string TimeSpanToText(std::int64_t nanoseconds) {
  if (nanoseconds == 0) {
    return "0.0 sec";
  }
  std::string text = nanoseconds < 0 ? "minus " : "";
  // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude does not fit a signed
  // 64-bit integer.
  const std::uint64_t span = nanoseconds < 0 ? 0 - static_cast<std::uint64_t>(nanoseconds)
                                             : static_cast<std::uint64_t>(nanoseconds);
  const auto per = [span](std::int64_t unit) { return span / static_cast<std::uint64_t>(unit); };
  const auto within = [span](std::int64_t whole, std::int64_t unit) {
    return span % static_cast<std::uint64_t>(whole) / static_cast<std::uint64_t>(unit);
  };
  // Below one microsecond none of the branches applies: the amount stays 0, the unit stays empty,
  // and the plural ending alone makes "0 s".
  std::uint64_t amount = 0;
  std::string_view unit;
  if (per(kNanosecondsPerDay) >= 1) {
    // Amounts are truncated, so hours are kept up to 3 days to lose less: 60 hours stay "60
    // hours", but 3 days and 20 hours become "3 days".
    const bool fewDays = per(kNanosecondsPerDay) < 3;
    amount = fewDays ? per(kNanosecondsPerHour) : per(kNanosecondsPerDay);
    unit = fewDays ? "hour" : "day";
  } else if (per(kNanosecondsPerHour) >= 1) {
    // Minutes are used below 2 hours or when whole minutes are left over: 2.5 hours read "150
    // minutes", 2 hours "2 hours". Leftover seconds are ignored.
    const bool minutes = within(kNanosecondsPerHour, kNanosecondsPerMinute) != 0 || per(kNanosecondsPerHour) < 2;
    amount = minutes ? per(kNanosecondsPerMinute) : per(kNanosecondsPerHour);
    unit = minutes ? "minute" : "hour";
  } else if (per(kNanosecondsPerMinute) >= 1) {
    const bool seconds = within(kNanosecondsPerMinute, kNanosecondsPerSecond) != 0;
    amount = seconds ? per(kNanosecondsPerSecond) : per(kNanosecondsPerMinute);
    unit = seconds ? "second" : "minute";
  } else if (per(kNanosecondsPerSecond) >= 1) {
    // Fractions finer than a microsecond do not count, so 1 s and 500 ns still read "1 second",
    // while 1.5 s reads "1,500 ms".
    const bool whole = within(kNanosecondsPerSecond, kNanosecondsPerMicrosecond) == 0;
    amount = whole ? per(kNanosecondsPerSecond) : per(kNanosecondsPerMillisecond);
    unit = whole ? "second" : "ms";
  } else if (per(kNanosecondsPerMillisecond) >= 1) {
    amount = per(kNanosecondsPerMillisecond);
    unit = "ms";
  } else if (per(kNanosecondsPerMicrosecond) >= 1) {
    amount = per(kNanosecondsPerMicrosecond);
    unit = "microsec";
  }
  text += utilities::UInt64ToString(amount, true);
  text += ' ';
  text += unit;
  if (amount != 1 && unit != "ms" && unit != "microsec") {
    text += 's';
  }
  return text;
}

std::int64_t ParseDurationText(std::string_view text) {
  std::int64_t count = 0;
  if (text.empty()) {
    return 0;
  }
  // A bare number is taken as microseconds: "600000000" is 600 s. If it does not fit as
  // nanoseconds, the result is 0 and no unit is tried.
  if (ReadCount(text, count)) {
    std::int64_t ns = 0;
    return __builtin_mul_overflow(count, kNanosecondsPerMicrosecond, &ns) ? 0 : ns;
  }
  struct SUnit {
    const char* m_sPattern;
    std::int64_t m_iNanoseconds;
  };
  // A year is 8,766 hours, that is 365.25 days, unlike the 365 days in GetYearsFromRecordCount.
  static constexpr std::array<SUnit, 5> kUnits = {{
      {"^([0-9]+)[ ]?(?:seconds|second|sec|s)", kNanosecondsPerSecond},
      {"^([0-9]+)[ ]?(?:minutes|minute|min)", kNanosecondsPerMinute},
      {"^([0-9]+)[ ]?(?:hours|hour|hr)", kNanosecondsPerHour},
      {"^([0-9]+)[ ]?(?:days|day)", kNanosecondsPerDay},
      {"^([0-9]+)[ ]?(?:years|year|yrs|yr)", 8'766 * kNanosecondsPerHour},
  }};
  const std::string whole(text);
  utilities::StringList groups;
  for (const SUnit& unit : kUnits) {
    std::int64_t ns = 0;
    // groups[1] holds the digits and may be read only after the group count is known to exceed 1.
    // A count too large for its unit does not return here, and the text ends up as 0.
    if (utilities::RegexMatchGroups(whole, unit.m_sPattern, false, groups) > 1 && ReadCount(groups[1], count) &&
        !__builtin_mul_overflow(count, unit.m_iNanoseconds, &ns)) {
      return ns;
    }
  }
  return 0;
}

std::int64_t RoundToMicroseconds(std::int64_t nanoseconds) {
  std::int64_t q = nanoseconds / 1'000;
  const std::int64_t r = nanoseconds % 1'000;
  // Same rule as for ticks: 1,500 gives 2, -1,500 gives -1, and -1,501 gives -2.
  if (r >= 500) {
    ++q;
  } else if (r < -500) {
    --q;
  }
  return q;
}

SAxisTimeSteps GetAxisTimeSteps(std::int64_t spanTicks) {
  struct SRow {
    // Inclusive upper limit in ticks, whereas the steps beside it are microseconds.
    std::int64_t m_iUpTo;
    SAxisTimeSteps m_steps;
  };
  static constexpr std::array<SRow, 17> kRows = {{
      {2'499'999, {10'000, 1'000}},
      {9'999'999, {100'000, 10'000}},
      {49'999'999, {500'000, 50'000}},
      {299'999'999, {2'000'000, 250'000}},
      {1'199'999'999, {10'000'000, 1'000'000}},
      {2'999'999'999, {30'000'000, 5'000'000}},
      {5'999'999'999, {60'000'000, 10'000'000}},
      {35'999'999'999, {300'000'000, 30'000'000}},
      {143'999'999'999, {600'000'000, 120'000'000}},
      {431'999'999'999, {3'600'000'000, 600'000'000}},
      {2'591'999'999'999, {14'400'000'000, 1'800'000'000}},
      {6'047'999'999'999, {43'200'000'000, 14'400'000'000}},
      {25'919'999'999'999, {86'400'000'000, 21'600'000'000}},
      {77'759'999'999'999, {604'800'000'000, 86'400'000'000}},
      {431'999'999'999'999, {2'592'000'000'000, 86'400'000'000}},
      {1'892'159'999'999'999, {7'776'000'000'000, 259'200'000'000}},
      {7'883'999'999'999'999, {31'536'000'000'000, 864'000'000'000}},
  }};
  // The first row that reaches the span wins, so the rows must stay in ascending order. One day,
  // 864,000,000,000 ticks, passes the row ending at 431,999,999,999 and takes the next: 4-hour
  // major and 30-minute minor steps. Zero and negative spans take the first row.
  for (const SRow& row : kRows) {
    if (spanTicks <= row.m_iUpTo) {
      return row.m_steps;
    }
  }
  // From 25 years of 365 days upwards: major steps of 3,650 days, minor steps of 30 days. These
  // are fixed lengths and do not follow the calendar.
  return {315'360'000'000'000, 2'592'000'000'000};
}

float GetYearsFromRecordCount(std::uint64_t recordCount, std::int64_t recordLengthTicks) {
  if (recordLengthTicks <= 0) {
    return 0.0f;
  }
  const auto recordsPerDay =
      static_cast<float>(static_cast<double>(kTicksPerDay) / static_cast<double>(recordLengthTicks));
  if (!(recordsPerDay > 0.0f)) {
    return 0.0f;
  }
  // For 10-minute records, 52,560 / 144 a day / 365 gives 1 year.
  return static_cast<float>(recordCount) / recordsPerDay / 365.0f;
}

}  // namespace date_time_functions
