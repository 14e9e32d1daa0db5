#pragma once
// How much of the data that columns could hold under a filter is there and
// usable: the rule every data-recovery analysis counts by.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/model/filters/filtered_segment_chain.h"

namespace aeolyx_engine_lib {

class TriKey;
class CWorkbook;

// Every count of a dataset's steps under a filter, possible and valid, is
// of the dataset's own grid: a condition is read on the grid the filter
// names and its steps taken onto the dataset's (GetFilterOnGridOf), never
// the steps of the condition's grid counted in their place, so that a
// ten-minute mast counts six steps in each hour an hourly condition passes
// and an hourly dataset one. The statistics, the recovery units, the coverage rows and
// the report's tables count through the functions below.
//
// The long-term reference periods count their possible steps by calendar
// month over the whole of each month, past the workbook's record too: a
// month a dataset has no record for is a month of missing steps there, not
// one of no possible steps. Within the record they count these steps.

// The frame's possible steps (GetPossibleStepsChain) on its own grid.
CSegmentChain GetPossibleStepsOnOwnGrid(const CDataFrame& frame, const CFilterCriteria& filter,
                                        const FilterReceiver& receiver = {});
// The frame's steps at which the filter passes for the columns
// (GetFilteredSegmentChain), on its own grid.
CSegmentChain GetFilteredStepsOnOwnGrid(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                        const CFilterCriteria& filter, const FilterReceiver& receiver = {});
// The frame's steps at which the filter passes for the keyed columns of any
// dataset, each read at the frame's steps (GetFilteredSegmentChainForKeysOnFrame).
CSegmentChain GetFilteredStepsOfKeysOnOwnGrid(const CWorkbook& workbook, const CDataFrame& frame,
                                              const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                                              const FilterReceiver& receiver = {});
// The column's possible steps and the steps its figures are made of (the
// filter's flag criterion and data requirement on the column), on its own
// grid (GetFilteredSegmentChainsForFrameAndColumn).
void GetPossibleAndColumnStepsOnOwnGrid(const CDataColumn& column, const CFilterCriteria& filter,
                                        CSegmentChain& possible, CSegmentChain& columnSteps,
                                        const FilterReceiver& receiver = {});

// Possible: the IDs times the frame's steps that pass the filter's time
// part, own chain, sector and value conditions, whatever the columns hold.
// Per ID (0 for one that names no column): the steps that pass the filter
// for all the IDs together, its data requirement set aside, at which the
// column holds a value and its flags pass the flag set alone. Valid: their
// sum. Counted on the frame's own grid, as above.
void CountDataRecovery(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                       const std::set<std::string>& flagIDs, const CFilterCriteria& filter,
                       std::uint64_t& possibleCount, std::uint64_t& validCount,
                       std::vector<std::uint64_t>& validCountsByColumn, const FilterReceiver& receiver = {});

}  // namespace aeolyx_engine_lib
