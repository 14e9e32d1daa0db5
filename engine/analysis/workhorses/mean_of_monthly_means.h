#pragma once
// The mean of monthly means (engine/vocabulary/statistics/mean_of_monthly_means.h) of a
// column at the steps a filter selects, of a frame's column and of a column
// named by a key. None reports an error: a missing dataset, revision or
// column, or a chain with steps that hold no value, gives 0.

#include <string>

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkbook;
class TriKey;

// The fractional or the all-or-nothing form.
float GetColumnMeanOfMonthlyMeans(const CDataColumn& column, const CFilterCriteria& filter, bool fractional);
// Both forms, for the steps at which the frame's column passes the filter.
void GetMeanOfMonthlyMeans(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                           float& fractional, float& allOrNothing);
// The key's revision of its dataset (the current frame for an empty one).
float GetMeanOfMonthlyMeansForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                  bool fractional);

}  // namespace aeolyx_engine_lib
