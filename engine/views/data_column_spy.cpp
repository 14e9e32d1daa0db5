#include "engine/views/data_column_spy.h"

#include <vector>

#include "engine/analysis/statistics/column_stats_cache.h"
#include "engine/foundation/numeric_helpers.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/vocabulary/stats_data_column.h"

namespace aeolyx_engine_lib {

CDataColumnSpy CDataColumn::GetSpy() const { return CDataColumnSpy(this); }

CDataColumnSpy::~CDataColumnSpy() = default;

std::shared_ptr<const CStatsDataColumn> CDataColumnSpy::GetStatsForFilter(const CFilterCriteria& filter,
                                                                          bool withDistribution) const {
  const CDataColumn& serving = GetColumnForFilter(filter);
  return GetCachedStats(serving.GetCache(), filter, withDistribution);
}

std::shared_ptr<const CVizadivaPeriodStatsAnnual> CDataColumnSpy::GetAnnualStatsForFilter(
    const CFilterCriteria& filter) const {
  return GetCachedAnnualStats(GetCacheForFilter(filter), filter);
}

std::int32_t CDataColumnSpy::GetDisplayDecimalPlaces() const {
  const std::int32_t preferred = m_pColumn->GetPreferredUnits();
  if (preferred >= 0) {
    return preferred;
  }
  if (m_pColumn->GetDataFrame() == nullptr) {
    return 0;
  }
  // The frame's default filter lies on the frame's own grid, so this
  // column's own cache serves it.
  const CFilterCriteria filter(*m_pColumn->GetDataFrame());
  const std::shared_ptr<const CStatsDataColumn> stats =
      GetCachedStats(m_pColumn->GetCache(), filter, false);
  return utilities::GetDecimalPlacesForSignificantDigits(std::vector<float>{stats->m_fMin, stats->m_fMax}, 3);
}

}  // namespace aeolyx_engine_lib
