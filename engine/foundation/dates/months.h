#pragma once
// Months, quarters and days of the year: labels for tables and plots,
// calendar weights of monthly values, and day-of-year conversions. A month
// index is 0..11, a month number 1..12.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/dates/date_time.h"

namespace date_time_functions {

using MonthlyValues = std::array<float, 12>;

// Labels; indices are taken modulo 12.
std::string_view GetMonthShortName(std::int64_t monthIndex);       // "Jan"
std::string GetYearAndMonthText(std::int32_t year, std::int64_t monthIndex);        // "2015 Jan"
std::string GetMonthAndShortYearText(std::int32_t year, std::int64_t monthIndex);   // "Jan15"
std::string GetMonthRangeText(std::int64_t firstMonthIndex, std::int64_t lastMonthIndex);  // "Jan - Mar"
// "Feb 1" for day 32 of a year of 365 days; empty for days outside 1..365.
std::string GetDayOfYearText(std::int32_t dayOfYear, std::string_view separator);
// "2015 Q1"; "Unknown" for a quarter index above 3.
std::string GetYearQuarterText(std::int32_t year, std::int32_t quarterIndex);
// The month numbers of a quarter index 0..3; empty for others.
std::vector<std::int32_t> GetMonthsOfQuarter(std::int32_t quarterIndex);

// Calendar weights.
// 31, 28.24 or 30 days; 0 for an index outside 0..11.
float GetAverageMonthLength(std::int32_t monthIndex);
// The days of month number 1..12 (taken modulo 12) of the year: February
// has 29 in leap years.
std::int32_t GetDaysInMonth(std::int32_t year, std::int32_t month);
// Days before the month in years of 365 days: 12 gives 365, 13 gives 396.
std::int64_t GetDaysBeforeMonth(std::int64_t monthCount);
// The month number of an hour 0..8,759 of a year of 365 days; -1 beyond.
std::int32_t GetMonthOfHourOfYear(std::int64_t hourOfYear);
// Month number and day of month of a day of the year; false unless the year
// is 1,000..2,999 and the day lies in it.
bool DayOfYearToMonthAndDay(std::int32_t year, std::int32_t dayOfYear, std::int32_t& month, std::int32_t& day);
// Each month's weight in a mean of monthly values: its mean length times
// its coverage (clamped to 0..1), which counts as 0 or 1 unless
// keepFractions is set (1 above 0.001).
MonthlyValues GetMonthWeights(const MonthlyValues& coverages, bool keepFractions);
// The mean of monthly values weighted so.
float GetAnnualMeanFromMonths(const MonthlyValues& values, const MonthlyValues& coverages, bool keepFractions);
// Each month's record count over the records expected in an average month,
// at most 1; zeros unless there are exactly 12 counts.
MonthlyValues GetMonthlyRecoveryRates(std::span<const std::uint64_t> recordCounts, double expectedRecordsPerDay);

// Day-of-year conversions.
// 00:00 of a day 1..365 numbered as in a year of 365 days: day 60 is always
// 1 March.
STimePoint NonLeapDayOfYearToTicks(std::int32_t year, std::int32_t dayNumber);
// 1.0 at 1 January 00:00, 60.0 at 1 March 00:00 in every year (29 February
// shares day 60), on the time point's own wall clock; 0 when not valid.
float GetFractionalDayOfYear(const STimePoint& tp);
// The year of a two-digit year: within the century of the computer's
// current local year, unless that would lie 15 or more years ahead.
std::int32_t ExpandTwoDigitYear(std::int32_t twoDigitYear);
std::int32_t ExpandTwoDigitYear(std::int32_t twoDigitYear, std::int32_t currentYear);

}  // namespace date_time_functions
