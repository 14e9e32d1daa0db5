#pragma once
// The descriptive statistics of one data column under a filter (count,
// mean, extremes, spread, selected steps, means of monthly means, on
// request the median and a Weibull fit, the units of totals). The
// computation is CDataColumn::ComputeStats, defined here; the column's
// cache keeps its results (column_stats_cache.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CMonthOfTimeStep;
class CSegmentChain;

// The unit in which totals of values of the unit are reported (a power
// summed over time becomes an energy) and the factor that turns a sum of
// values over steps of `stepHours` hours into a total in that unit.
std::int32_t GetTotalUnitCode(std::int32_t unitCode);
float GetTotalFactor(std::int32_t unitCode, double stepHours);

// A mean direction: averaged as vectors, weighted by its speed.
bool IsMeanDirection(const CDataColumn& column);

// The statistics CDataColumn::ComputeStats makes under a filter whose
// steps in the frame are `selected` and whose steps of the column (after
// its flags and data requirement) are `columnSteps`, for callers that
// narrow one evaluated filter many times, written into `stats` (which
// starts as a default one). False, and `stats` untouched, for a mean
// direction, whose vector mean needs the filter itself, and for a column
// of no frame. `preparedMonths`, when given, reads the months of the
// column's grid (CMonthOfTimeStep::PrepareSteps) in place of the calendar.
bool ComputeStatsOnSelectedSteps(const CDataColumn& column, const CSegmentChain& selected,
                                 const CSegmentChain& columnSteps, bool extended,
                                 const CMonthOfTimeStep* preparedMonths, CStatsDataColumn& stats);
// The same without the distribution for each of several parts of one row
// (a table row's cells: ascending chains within the row), whose selected
// steps are the part's steps in `rowSelected` and whose column steps are
// those in `rowColumnSteps`: written into stats[p] as
// ComputeStatsOnSelectedSteps writes them from those two chains, without
// making them. False, and nothing written, where that one answers false or
// the lists differ in length.
bool ComputeStatsOnParts(const CDataColumn& column, const CSegmentChain& rowSelected,
                         const CSegmentChain& rowColumnSteps, const std::vector<const CSegmentChain*>& parts,
                         const CMonthOfTimeStep* preparedMonths, const std::vector<CStatsDataColumn*>& stats);

}  // namespace aeolyx_engine_lib
