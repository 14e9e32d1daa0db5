/*
 * Labels the bins of a day and finds the bin that holds an hour or a month. Labels are computed in
 * minutes since midnight and written through the clock helpers; bin lookups reduce a time point to
 * a small zero-based number and hand it to BinOf. The functions keep no state.
 */
#include "engine/foundation/dates/time_of_day_bins.h"

#include <cmath>

#include "engine/foundation/dates/time_units.h"

namespace date_time_functions {
namespace {

using aeolyx_engine_lib::kMinutesPerDay;
using aeolyx_engine_lib::kTicksPerMinute;

// Expects 0 to 99; a hundreds digit would be dropped.
void AppendTwoDigits(std::string& text, std::int32_t value) {
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

// The hour is not wrapped at midnight, so 1,440 minutes read "24:00" and the last bin of a day
// ends there.
void AppendClock(std::string& text, std::int32_t minutes) {
  AppendTwoDigits(text, minutes / 60);
  text += ':';
  AppendTwoDigits(text, minutes % 60);
}

// Bin i of n over the values 0..period-1 covers floor(period i / n) mod
// period to floor(period (i + 1) / n) - 1, the quotients in single
// precision; more bins than values leave some bins empty.
std::int32_t BinOf(std::int32_t value, std::int32_t period, std::int32_t binCount) {
  // For 24 hours in 7 bins, bin 1 runs from floor(24 / 7) = 3 to floor(48 / 7) - 1 = 5. For 12
  // months in 24 bins, bin 8 runs from 4 to 3 and is empty, so month 4 lands in bin 9.
  const auto p = static_cast<float>(period);
  const auto n = static_cast<float>(binCount);
  for (std::int32_t i = 0; i < binCount; ++i) {
    const auto first = static_cast<std::int32_t>(std::floor(p * static_cast<float>(i) / n)) % period;
    const auto last = static_cast<std::int32_t>(std::floor(p * static_cast<float>(i + 1) / n)) - 1;
    if (value >= first && value <= last) {
      return i;
    }
  }
  // A negative bin count also ends here, as the loop never runs.
  return -1;
}

}  // namespace

std::string GetTimeOfDayBinText(std::int32_t binIndex, std::int32_t binsPerDay, bool compact) {
  if (binsPerDay <= 0) {
    return {};
  }
  // Integer division: 7 bins get 205 minutes each, so the last ends at 7 * 205 = 1,435, "23:55",
  // short of midnight.
  const std::int32_t minutes = kMinutesPerDay / binsPerDay;
  std::string text;
  AppendClock(text, binIndex * minutes);
  text += compact ? "-" : " - ";
  AppendClock(text, (binIndex + 1) * minutes);
  return text;
}

std::vector<std::string> GetHourlyBinTexts() {
  std::vector<std::string> texts;
  texts.reserve(24);
  for (std::int32_t i = 0; i < 24; ++i) {
    texts.push_back(GetTimeOfDayBinText(i, 24, false));
  }
  return texts;
}

std::string GetHourRangeText(std::int32_t binIndex, std::int32_t binsPerDay) {
  // The zero test must come first, since it guards the remainder. A divisor of 24 makes both bin
  // edges whole hours.
  if (binsPerDay <= 0 || 24 % binsPerDay != 0) {
    return {};
  }
  const std::int32_t minutes = kMinutesPerDay / binsPerDay;
  std::string text;
  AppendTwoDigits(text, binIndex * minutes / 60);
  text += '-';
  // The end hour is not padded, hence "00-3" beside "21-24".
  text += std::to_string((binIndex + 1) * minutes / 60);
  return text;
}

std::vector<std::int32_t> GetPossibleBinsPerDay(std::int64_t recordLengthTicks) {
  // Whole minutes, a half minute rounding up.
  const std::int64_t minutes = (recordLengthTicks + kTicksPerMinute / 2) / kTicksPerMinute;
  std::vector<std::int32_t> bins;
  // Lengths under half a minute round to 0, which would be a division by zero in the loop below.
  if (minutes <= 0) {
    return bins;
  }
  for (const std::int32_t n : {1, 2, 3, 4, 6, 8, 12, 24}) {
    // The day must hold a whole number of record groups of size n. For 9 minutes, n = 8 gives
    // 1,440 % 72 = 0 and passes; n = 3 gives 1,440 % 27 = 9 and fails.
    if (kMinutesPerDay % (minutes * n) == 0) {
      bins.push_back(n);
    }
  }
  return bins;
}

std::int32_t GetHourBinIndex(const STimePoint& tp, std::int32_t binCount) {
  if (!tp.m_bValid || binCount == 0) {
    return -1;
  }
  std::int64_t timeOfDay = tp.m_iTicks % aeolyx_engine_lib::kTicksPerDay;
  // The remainder takes the sign of the ticks, which are negative before 1970. Adding a day turns
  // -1 into the last tick of the day, hour 23, instead of hour 0.
  if (timeOfDay < 0) {
    timeOfDay += aeolyx_engine_lib::kTicksPerDay;
  }
  return BinOf(static_cast<std::int32_t>(timeOfDay / aeolyx_engine_lib::kTicksPerHour), 24, binCount);
}

std::int32_t GetMonthBinIndex(const STimePoint& tp, std::int32_t binCount) {
  if (!tp.m_bValid || binCount == 0) {
    return -1;
  }
  // tm_mon counts from 0, as BinOf expects for a period of 12.
  return BinOf(TicksToCalendarFields(tp.m_iTicks).tm_mon, 12, binCount);
}

}  // namespace date_time_functions
