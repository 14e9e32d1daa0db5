/*
 * Turns month, quarter and day-of-year numbers into labels, weights and time points. Names come
 * from the month table; the two arrays below describe a year of 365 days, and GetDaysInMonth and
 * the day-of-year conversions account for the leap day themselves. Annual means build on
 * GetAverageMonthLength, then GetMonthWeights. Only the one-argument ExpandTwoDigitYear depends on
 * the clock.
 */
#include "engine/foundation/dates/months.h"

#include <algorithm>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/display/number_format.h"

namespace date_time_functions {
namespace {

constexpr std::array<std::int64_t, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<std::int32_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The remainder in C++ takes the sign of the value, so the divisor is added once more: -1 modulo
// 12 gives 11. GetMonthNames wraps differently for negative indices.
std::int32_t PositiveModulo(std::int64_t value, std::int32_t divisor) {
  return static_cast<std::int32_t>((value % divisor + divisor) % divisor);
}

// Needs a value of 0..99; a larger one would run past the digit characters.
std::string TwoDigitText(std::int32_t value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::int64_t TicksOfNewYear(std::int32_t year) {
  SDateTimeFields f;
  f.tm_year = year - 1900;
  f.tm_mon = 0;
  f.tm_mday = 1;
  return CalendarFieldsToTicks(f).m_iTicks;
}

}  // namespace

std::string_view GetMonthShortName(std::int64_t monthIndex) { return GetMonthNames(monthIndex).m_sShortName; }

std::string GetYearAndMonthText(std::int32_t year, std::int64_t monthIndex) {
  return utilities::IntToString(year) + " " + std::string(GetMonthShortName(monthIndex));
}

std::string GetMonthAndShortYearText(std::int32_t year, std::int64_t monthIndex) {
  return std::string(GetMonthShortName(monthIndex)) + TwoDigitText(PositiveModulo(year, 100));
}

std::string GetMonthRangeText(std::int64_t firstMonthIndex, std::int64_t lastMonthIndex) {
  std::string text(GetMonthShortName(firstMonthIndex));
  // Compares the indices before they are wrapped, so 0 and 12 give "Jan - Jan".
  if (firstMonthIndex != lastMonthIndex) {
    text += " - ";
    text += GetMonthShortName(lastMonthIndex);
  }
  return text;
}

std::string GetDayOfYearText(std::int32_t dayOfYear, std::string_view separator) {
  std::int32_t month = 0;
  std::int32_t day = 0;
  // A year of 365 days numbers the days.
  if (!DayOfYearToMonthAndDay(2015, dayOfYear, month, day)) {
    return {};
  }
  return std::string(GetMonthShortName(month - 1)) + std::string(separator) + utilities::IntToString(day);
}

std::string GetYearQuarterText(std::int32_t year, std::int32_t quarterIndex) {
  // The cast turns negative indices into large numbers, so one comparison refuses both ends.
  if (static_cast<std::uint32_t>(quarterIndex) > 3) {
    return "Unknown";
  }
  return utilities::IntToString(year) + " Q" + utilities::IntToString(quarterIndex + 1);
}

std::vector<std::int32_t> GetMonthsOfQuarter(std::int32_t quarterIndex) {
  if (quarterIndex < 0 || quarterIndex > 3) {
    return {};
  }
  const std::int32_t first = quarterIndex * 3 + 1;
  return {first, first + 1, first + 2};
}

float GetAverageMonthLength(std::int32_t monthIndex) {
  if (monthIndex < 0 || monthIndex > 11) {
    return 0.0f;
  }
  // With 28.24 days for February the twelve lengths add up to 365.24, the mean calendar year.
  return monthIndex == 1 ? 28.24f : static_cast<float>(kMonthDays[static_cast<std::size_t>(monthIndex)]);
}

std::int64_t GetDaysBeforeMonth(std::int64_t monthCount) {
  const std::int32_t month = PositiveModulo(monthCount, 12);
  // Taking the wrapped month off first makes the division exact, also below zero: -1 gives -12 /
  // 12 * 365 + 334 = -31, the start of the December before.
  return (monthCount - month) / 12 * 365 + kDaysBeforeMonth[static_cast<std::size_t>(month)];
}

std::int32_t GetMonthOfHourOfYear(std::int64_t hourOfYear) {
  for (std::int32_t i = 0; i < 12; ++i) {
    // January ends with hour 31 * 24 - 1 = 743, so hour 744 is the first of February.
    const std::int64_t lastHour = (GetDaysBeforeMonth(i) + kMonthDays[static_cast<std::size_t>(i)]) * 24 - 1;
    if (lastHour >= hourOfYear) {
      return i + 1;
    }
  }
  return -1;
}

// Leaves month and day untouched when it returns false.
bool DayOfYearToMonthAndDay(std::int32_t year, std::int32_t dayOfYear, std::int32_t& month, std::int32_t& day) {
  if (year < 1'000 || year > 2'999 || dayOfYear < 1) {
    return false;
  }
  std::int32_t before = 0;
  for (std::int32_t m = 0; m < 12; ++m) {
    const std::int32_t length = GetDaysInMonth(year, m + 1);
    if (dayOfYear <= before + length) {
      month = m + 1;
      day = dayOfYear - before;
      return true;
    }
    before += length;
  }
  // Day 366 of a year of 365 days (or later) is no date.
  return false;
}

std::int32_t GetDaysInMonth(std::int32_t year, std::int32_t month) {
  // Wraps the month but not the year: month 13 is January, and month 2 follows the leap rule of
  // the year passed in.
  const std::int32_t index = ((month - 1) % 12 + 12) % 12;
  return kMonthDays[static_cast<std::size_t>(index)] + (index == 1 && IsLeapYear(year) ? 1 : 0);
}

MonthlyValues GetMonthWeights(const MonthlyValues& coverages, bool keepFractions) {
  MonthlyValues weights{};
  for (std::size_t m = 0; m < 12; ++m) {
    float c = std::clamp(coverages[m], 0.0f, 1.0f);
    if (!keepFractions) {
      c = c > 0.001f ? 1.0f : 0.0f;
    }
    weights[m] = GetAverageMonthLength(static_cast<std::int32_t>(m)) * c;
  }
  return weights;
}

float GetAnnualMeanFromMonths(const MonthlyValues& values, const MonthlyValues& coverages, bool keepFractions) {
  const MonthlyValues weights = GetMonthWeights(coverages, keepFractions);
  float total = 0.0f;
  for (const float weight : weights) {
    total += weight;
  }
  // Written as a negation so that a NaN total is refused along with zero, before the division.
  if (!(total > 0.0f)) {
    return 0.0f;
  }
  float mean = 0.0f;
  for (std::size_t m = 0; m < 12; ++m) {
    // Months of weight 0 still take part, so their values must be finite: NaN times 0 is NaN.
    mean += values[m] * weights[m] / total;
  }
  return mean;
}

MonthlyValues GetMonthlyRecoveryRates(std::span<const std::uint64_t> recordCounts, double expectedRecordsPerDay) {
  MonthlyValues rates{};
  if (recordCounts.size() != 12 || !(expectedRecordsPerDay > 0.0)) {
    return rates;
  }
  for (std::size_t m = 0; m < 12; ++m) {
    // At 144 records a day January expects 31 * 144 = 4,464, so 2,232 records give 0.5.
    const double expected = GetAverageMonthLength(static_cast<std::int32_t>(m)) * expectedRecordsPerDay;
    rates[m] = static_cast<float>(std::min(1.0, static_cast<double>(recordCounts[m]) / expected));
  }
  return rates;
}

STimePoint NonLeapDayOfYearToTicks(std::int32_t year, std::int32_t dayNumber) {
  // In a leap year the numbers from 60 on move one day along: day 60 of 2016 becomes the 61st day,
  // 1 March. 29 February is never returned for a day 1..365.
  const std::int32_t day = dayNumber >= 60 && IsLeapYear(year) ? dayNumber + 1 : dayNumber;
  return {true, TicksOfNewYear(year) + (day - 1) * aeolyx_engine_lib::kTicksPerDay};
}

float GetFractionalDayOfYear(const STimePoint& tp) {
  if (!tp.m_bValid) {
    return 0.0f;
  }
  const SDateTimeFields f = TicksToCalendarFields(tp.m_iTicks);
  const std::int32_t year = f.tm_year + 1900;
  std::int64_t elapsed = tp.m_iTicks - TicksOfNewYear(year);
  // tm_yday counts from 0, so in a leap year 60 is 1 March. Taking a day off there gives 60.0
  // again, after 29 February has run from 60.0 up to 61.0.
  if (IsLeapYear(year) && f.tm_yday >= 60) {
    elapsed -= aeolyx_engine_lib::kTicksPerDay;
  }
  // The divisor is the number of 100 ns ticks in 365 days. The division is done in double because
  // a float cannot hold such tick counts exactly.
  return static_cast<float>(static_cast<double>(elapsed) / 315'360'000'000'000.0 * 365.0 + 1.0);
}

std::int32_t ExpandTwoDigitYear(std::int32_t twoDigitYear) {
  const SDateTime now = ToLocalTime(aeolyx_engine_lib::SDateTime::Now());
  return ExpandTwoDigitYear(twoDigitYear, TicksToCalendarFields(now.GetTicks()).tm_year + 1900);
}

std::int32_t ExpandTwoDigitYear(std::int32_t twoDigitYear, std::int32_t currentYear) {
  const std::int32_t a = PositiveModulo(twoDigitYear, 100);
  const std::int32_t century = currentYear - PositiveModulo(currentYear, 100);
  // For 2015 the limit is 15 + 15 = 30: 29 becomes 2029 and 30 becomes 1930. The result never lies
  // in the next century, so 5 in 2090 gives 2005.
  return a < PositiveModulo(currentYear, 100) + 15 ? century + a : century - 100 + a;
}

}  // namespace date_time_functions
