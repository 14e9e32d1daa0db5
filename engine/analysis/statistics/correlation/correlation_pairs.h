#pragma once
// What the correlation units share: the squared correlation of two columns
// over one chain of steps, and the record of the filter a unit last ran
// with, kept with its description so that tables show what was computed.

#include <memory>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/statistics/r_squared.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CSegmentChain;
class CWorkbook;

struct SDescribedFilter {
  CFilterCriteria m_Filter;
  std::string m_sDescription;
};

// A copy of the filter and its description over the workbook.
std::unique_ptr<SDescribedFilter> DescribeFilter(const CFilterCriteria& filter, const CWorkbook& workbook);

// r^2 of the two value lists, with their length as the count: the
// correlation of directions (around north) when `directions`, else
// Pearson's. Lists of different lengths give r^2 0 with count 0.
CRSquared GetRSquaredOfValues(const std::vector<float>& first, const std::vector<float>& second, bool directions);
// The values of each column at the chain's steps, missing values left out
// (no values for a column that is null), then GetRSquaredOfValues.
CRSquared GetRSquaredOnChain(const CDataColumn* first, const CDataColumn* second, const CSegmentChain& chain,
                             bool directions);

}  // namespace aeolyx_engine_lib
