#pragma once
// The bins into which a day (or a year) is cut for diurnal and seasonal
// statistics: their labels, the bin counts a record length allows, and the
// bin of a time point.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"

namespace date_time_functions {

// "00:00 - 01:00" ("00:00-01:00" compact); bins of 1,440 / bins whole
// minutes. Empty for a bin count of 0 or less.
std::string GetTimeOfDayBinText(std::int32_t binIndex, std::int32_t binsPerDay, bool compact);
// The 24 texts of hourly bins, "00:00 - 01:00" to "23:00 - 24:00".
std::vector<std::string> GetHourlyBinTexts();
// "00-3" .. "21-24" for 8 bins; empty unless the bin count divides 24.
std::string GetHourRangeText(std::int32_t binIndex, std::int32_t binsPerDay);
// Of 1, 2, 3, 4, 6, 8, 12 and 24 bins per day, those whose bins hold a whole
// number of records of the given length (ticks, rounded to whole minutes).
std::vector<std::int32_t> GetPossibleBinsPerDay(std::int64_t recordLengthTicks);
// The bin of the time point's hour (of 24) or month (of 12) when the day or
// year is cut into binCount bins; -1 for an invalid time point, a bin count
// of 0 or an hour that no bin covers.
std::int32_t GetHourBinIndex(const STimePoint& tp, std::int32_t binCount);
std::int32_t GetMonthBinIndex(const STimePoint& tp, std::int32_t binCount);

}  // namespace date_time_functions
