#pragma once
// The descriptive statistics of one data column over a selection of its
// time steps: what the modification results record of every column they
// touch, before and after the change.

#include "engine/vocabulary/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CSegmentChain;

// Count, mean, extremes, standard deviation (Yamartino for directions),
// median and the means of monthly means (with and without fractional
// completeness factors; 0 for a column of no frame) of the column's valid
// values at the chain's steps (on the column's grid; steps outside the
// column are ignored), the number of selected steps as the possible steps,
// and the column's units. The Weibull fit is left at its reset value.
CStatsDataColumn CalculateColumnStatistics(const CDataColumn& column, const CSegmentChain& selection);

// The statistics under the frame's default filter: the steps whose flags
// pass the frame's flag criterion (every step when it is not applied), over
// the whole record.
CStatsDataColumn CalculateColumnStatisticsUnderDefaultFilter(const CDataColumn& column, const CDataFrame& frame);

}  // namespace aeolyx_engine_lib
