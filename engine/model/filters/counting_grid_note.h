#pragma once
// The note of a table that counts a dataset on another grid than its own:
// under a filter whose steps lie on another grid (GetFilterGrid), or under
// concurrency across datasets on the grid of their one chain, every figure
// of the dataset is counted on that grid, its columns resampled there, so
// the table says whose steps it counts rather than leave the reader to take
// them for the dataset's own.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;
class ITimeContext;

// "Counted on demo_ref's 30-minute steps." when the filter's grid (under
// concurrency across datasets without one, the grid of the first of the
// datasets in the workbook, that of their one chain) is not the own grid
// of one of the datasets (IDs) the table counts: the grid by
// the nickname of the first dataset of the workbook whose own grid it is
// and by its step, by its step alone when it is no dataset's; empty when
// the filter names no grid or every dataset counted lies on it.
std::string DescribeCountingGrid(const CWorkbook& workbook, const CFilterCriteria& filter,
                                 const std::vector<std::string>& datasetIDs);
// The same of a table that counts its datasets on the given grid whatever
// the filter (the reference periods, on the first dataset's): empty when
// every dataset counted lies on it.
std::string DescribeCountingGridOf(const CWorkbook& workbook, const ITimeContext& grid,
                                   const std::vector<std::string>& datasetIDs);

// "30-minute", "1-hour", "1-day", "90-second": a step in words.
std::string DescribeStepLength(std::int64_t stepMicroseconds);

}  // namespace aeolyx_engine_lib
