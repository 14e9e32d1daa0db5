#include "engine/analysis/statistics/base/column_display_decimals.h"

#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

std::int32_t GetColumnDisplayDecimalPlaces(const CDataColumn& column) {
  const std::int32_t preferred = column.GetPreferredUnits();
  if (preferred >= 0) {
    return preferred;
  }
  if (column.GetDataFrame() == nullptr) {
    return 0;
  }
  // The frame's default filter lies on the frame's own grid, so this
  // column's own cache serves it.
  const CFilterCriteria filter(*column.GetDataFrame());
  const std::shared_ptr<const CStatsDataColumn> stats = GetCachedStats(column.GetCache(), filter, false);
  return utilities::GetDecimalPlacesForSignificantDigits(std::vector<float>{stats->m_fMin, stats->m_fMax}, 3);
}

}  // namespace aeolyx_engine_lib
