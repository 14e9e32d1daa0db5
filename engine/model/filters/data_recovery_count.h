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
// of the grid the filter's steps lie on: a filter that names another grid
// than the dataset's counts the dataset's frame resampled onto it, each of
// its columns read there (FindColumnOnGrid), so that the tables, the
// recovery units, the coverage rows and the statistics of one selection
// count one set of steps.
//
// The long-term reference periods count their possible steps by calendar
// month over the whole of each month, past the workbook's record too: a
// month a dataset has no record for is a month of missing steps there, not
// one of no possible steps. Within the record they count these steps.

// Possible: the IDs times the frame's steps that pass the filter's time
// part, own chain, sector and value conditions, whatever the columns hold.
// Per ID (0 for one that names no column): the steps that pass the filter
// for all the IDs together, its data requirement set aside, at which the
// column holds a value and its flags pass the flag set alone. Valid: their
// sum. Counted on the filter's grid, as above.
void CountDataRecovery(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                       const std::set<std::string>& flagIDs, const CFilterCriteria& filter,
                       std::uint64_t& possibleCount, std::uint64_t& validCount,
                       std::vector<std::uint64_t>& validCountsByColumn, const FilterReceiver& receiver = {});

}  // namespace aeolyx_engine_lib
