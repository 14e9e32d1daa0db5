#pragma once
// Where one filter serves the columns of several datasets: whose columns
// its conditions read, and which of the datasets it leaves without a step.
// A condition on one mast's sensor passes another mast's steps only where
// the two share a time, so a window that analyses every dataset under one
// filter says so rather than drop a dataset without a word.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CWorkbook;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

// The datasets of the keys, in their first key's order, none of whose
// keys keeps a step under the filter.
std::vector<std::string> GetDatasetsLeftWithoutStep(const aeolyx_engine_lib::CWorkbook& workbook,
                                                    const aeolyx_engine_lib::CFilterCriteria& criteria,
                                                    const std::vector<aeolyx_engine_lib::TriKey>& keys);

// "The filter reads north's Spd 80m for every dataset; no step of south
// passes it.", either part alone; empty when the keys are of one dataset,
// or when the filter reads no column and leaves every dataset a step.
std::string DescribeFilterReach(const aeolyx_engine_lib::CWorkbook& workbook,
                                const aeolyx_engine_lib::CFilterCriteria& criteria,
                                const std::vector<aeolyx_engine_lib::TriKey>& keys);

}  // namespace ui
