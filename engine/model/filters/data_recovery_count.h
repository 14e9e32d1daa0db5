#pragma once
// How much of the data that columns could hold under a filter is there and
// usable: the rule every data-recovery analysis counts by.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/model/filters/filtered_segment_chain.h"

namespace aeolyx_engine_lib {

// Possible: the IDs times the frame's steps that pass the filter's time
// part, own chain, sector and value conditions, whatever the columns hold.
// Per ID (0 for one that names no column): the steps that pass the filter
// for all the IDs together, its data requirement set aside, at which the
// column holds a value and its flags pass the flag set alone. Valid: their
// sum. A filter on another grid is evaluated, columns included, on the
// dataset's frame on that grid.
void CountDataRecovery(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                       const std::set<std::string>& flagIDs, const CFilterCriteria& filter,
                       std::uint64_t& possibleCount, std::uint64_t& validCount,
                       std::vector<std::uint64_t>& validCountsByColumn, const FilterReceiver& receiver = {});

}  // namespace aeolyx_engine_lib
