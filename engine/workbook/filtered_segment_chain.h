#pragma once
// A filter turned into the time steps of one data frame that an analysis
// of some of its columns uses: the filter's period, its flag criterion, its
// data requirement on the named columns and its own segment chain.
//
// Filters that need more than the frame itself (another grid, columns of
// other datasets, value or direction-sector conditions) give an empty chain
// on the frame's grid here: such a filter never passes as if its
// conditions were not there.

#include <string>
#include <vector>

#include "engine/timeseries/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;

// Whether this frame can evaluate the filter by itself (see above).
bool CanEvaluateFilterOnFrame(const CDataFrame& frame, const CFilterCriteria& filter);
// The frame's steps inside the filter's period: its time criterion's date
// range over the frame, or, for a frame of a workbook's dataset, the
// overall range of the workbook's active datasets (and the frame's own)
// narrowed by the time criterion, then by its months, days of the year,
// hour or time-of-day window and weekday.
CSegmentChain GetFilterPeriodSegmentChain(const CDataFrame& frame, const CFilterCriteria& filter);
// The steps of the filter's period that also pass its flag criterion in
// the named columns (in every one, or in at least one), its data
// requirement on each named column (valid values, missing values, or none)
// and its own chain. Unknown IDs are skipped.
CSegmentChain GetFilteredSegmentChain(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                      const CFilterCriteria& filter);
// The same for one column of a frame; an empty chain for an orphan.
CSegmentChain GetFilteredSegmentChainForColumn(const CDataColumn& column, const CFilterCriteria& filter);

}  // namespace aeolyx_engine_lib
