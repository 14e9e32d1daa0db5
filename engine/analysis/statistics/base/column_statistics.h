#pragma once
// The descriptive statistics of one data column under a filter (count,
// mean, extremes, spread, selected steps, means of monthly means, on
// request the median and a Weibull fit, the units of totals). The
// computation is CDataColumn::ComputeStats, defined here; the column's
// cache keeps its results (column_stats_cache.h).

#include <cstdint>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

// The unit in which totals of values of the unit are reported (a power
// summed over time becomes an energy) and the factor that turns a sum of
// values over steps of `stepHours` hours into a total in that unit.
std::int32_t GetTotalUnitCode(std::int32_t unitCode);
float GetTotalFactor(std::int32_t unitCode, double stepHours);

}  // namespace aeolyx_engine_lib
