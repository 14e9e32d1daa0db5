#pragma once
// The time steps of a series that the time part of a filter selects: date
// range, years and months, days of the year, months, hour or time-of-day
// window and weekday, each narrowing the steps the earlier ones kept.

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDateRange;
class CFilterCriterionTime;
class ITimeSeries;

// A new chain on the series' grid. `range` is the date range the caller
// resolved for the criterion (used only when its date mode is not 0; an
// unset range then selects nothing). Calendar selections use the series'
// calendar chains, read on the wall clock of the series' own start; only
// the time-of-day window and the weekday visit the steps still kept.
CSegmentChain GetSegmentChainForTimeCriterion(const ITimeSeries& series, const CFilterCriterionTime& criterion,
                                              const CDateRange& range);

}  // namespace aeolyx_engine_lib
