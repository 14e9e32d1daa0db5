#pragma once
// The descriptive statistics of one data column under a filter (count,
// mean, extremes, spread, selected steps, means of monthly means, on
// request the median and a Weibull fit, the units of totals) and the counts
// of valid values that the data-recovery analyses use. The computation is
// CDataColumn::ComputeStats, defined here; the column's cache keeps its
// results (column_stats_cache.h).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/vocabulary/stats_data_column.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;

// The steps of the frame that the filter selects for no particular column.
std::uint64_t CountSelectedTimeSteps(const CDataFrame& frame, const CFilterCriteria& filter,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// For each ID, its values at the steps that pass the filter for all the
// columns together and whose flags pass the flag set (0 for an ID that
// names no column); their total, and the IDs times the selected steps as
// the possible count.
void CountValidValuesByColumn(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                              const std::set<std::string>& flagIDs, const CFilterCriteria& filter,
                              std::uint64_t& possibleCount, std::uint64_t& totalCount,
                              std::vector<std::uint64_t>& countsByColumn,
                              const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// The unit in which totals of values of the unit are reported (a power
// summed over time becomes an energy) and the factor that turns a sum of
// values over steps of `stepHours` hours into a total in that unit.
std::int32_t GetTotalUnitCode(std::int32_t unitCode);
float GetTotalFactor(std::int32_t unitCode, double stepHours);

}  // namespace aeolyx_engine_lib
