#pragma once
// The mean of monthly means (engine/vocabulary/statistics/mean_of_monthly_means.h) of a
// column at the steps a filter selects, of a frame's column and of a column
// named by a key. None reports an error: a missing dataset, revision or
// column, or a chain with steps that hold no value, gives 0. A mean
// direction column is never averaged as numbers: its months are averaged
// as wind vectors, weighted by its associated speed column (unit vectors
// without one), at the steps where both pass the filter, and the months'
// vectors are combined.

#include <memory>
#include <string>

#include "engine/vocabulary/statistics/mean_of_monthly_means.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
class CWorkbook;
class TriKey;

// The fractional or the all-or-nothing form.
float GetColumnMeanOfMonthlyMeans(const CDataColumn& column, const CFilterCriteria& filter, bool fractional);
// Both forms, for the steps at which the frame's column passes the filter.
void GetMeanOfMonthlyMeans(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                           float& fractional, float& allOrNothing);
// The steps at which a direction column and its associated speed column
// pass the filter: those its vector means take.
CSegmentChain GetFilteredVectorSteps(const CDataColumn& direction, const CFilterCriteria& filter,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The wind vectors of a direction by calendar month over the chain's steps
// (read on the chain's grid: the columns resampled onto it when it is
// another than theirs), lengths from the speed column's values (unit
// vectors without one), steps where either is missing left out; none when
// the columns cannot be read on the chain's grid.
SMonthlyVectorSums GetMonthlyVectorSums(const CDataColumn& direction, const CDataColumn* speed,
                                        const CSegmentChain& chain);
// Both forms for a direction from those vectors.
SMeansOfMonthlyMeans GetMeanOfMonthlyMeanDirections(const CDataColumn& direction, const CDataColumn* speed,
                                                    const CSegmentChain& chain);
// The key's revision of its dataset (the current frame for an empty one).
float GetMeanOfMonthlyMeansForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                  bool fractional);

}  // namespace aeolyx_engine_lib
