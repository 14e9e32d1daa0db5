/*
 * Answers a column's statistics and display decimals by passing the request on to the statistics
 * caches, so the view computes and stores nothing itself.
 */
#include "engine/views/data_column_spy.h"

#include "engine/analysis/statistics/base/column_display_decimals.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

// The view can't be copied, so it is built in place in the caller's object. It holds a pointer to
// this column and must not outlive it.
CDataColumnSpy CDataColumn::GetSpy() const { return CDataColumnSpy(this); }

CDataColumnSpy::~CDataColumnSpy() = default;

std::shared_ptr<const CStatsDataColumn> CDataColumnSpy::GetStatsForFilter(const CFilterCriteria& filter,
                                                                          bool withDistribution) const {
  // The filter decides which column's cache serves the request, so don't read m_pColumn's cache
  // directly here.
  const CDataColumn& serving = GetColumnForFilter(filter);
  return GetCachedStats(serving.GetCache(), filter, withDistribution);
}

std::shared_ptr<const CVizadivaPeriodStatsAnnual> CDataColumnSpy::GetAnnualStatsForFilter(
    const CFilterCriteria& filter) const {
  return GetCachedAnnualStats(GetCacheForFilter(filter), filter);
}

std::int32_t CDataColumnSpy::GetDisplayDecimalPlaces() const { return GetColumnDisplayDecimalPlaces(*m_pColumn); }

}  // namespace aeolyx_engine_lib
