/*
 * Builds one table row for a column. The texts and colour come from the column itself, the figures
 * from the statistics cache, and the number of decimals is worked out last from those figures.
 * Because the figures depend on the filter, the same column can get different decimals under
 * another filter.
 */
#include "engine/analysis/statistics/summaries/column_summary.h"

#include <vector>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/known_statistics.h"

namespace aeolyx_engine_lib {
namespace {

// Four significant digits before the point leave 3 - order decimals.
constexpr int kSignificantDigits = 4;

}  // namespace

SColumnSummary MakeColumnSummary(const CDataColumn& column, const CFilterCriteria& filter, bool extended,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  SColumnSummary summary;
  summary.m_iUnits = column.GetUnits().m_iUnits;
  summary.m_sUnitsText = column.GetUnits().m_sUnits;
  summary.m_sLabel = column.GetLabel(false);
  summary.m_sHeight = IsHeightLevelType(column.GetType()) ? column.GetHeightText() : std::string();
  summary.m_iColor = GetMeanTypeColor(column);
  // Copied out of the cache into the row, and fetched before the decimals, which are derived from
  // them.
  summary.m_Stats = *GetCachedStatsOfColumn(column, filter, extended, receiver);
  summary.m_iDecimals = GetSummaryDecimals(column, summary.m_Stats);
  return summary;
}

std::int32_t GetSummaryDecimals(const CDataColumn& column, const CStatsBasic& stats) {
  if (stats.m_nCount == 0) {
    return 0;
  }
  const std::int32_t preferred = column.GetPreferredUnits();
  // A negative preference means none is set. A preference of 0 counts and gives whole numbers.
  if (preferred >= 0) {
    return preferred;
  }
  // A mean not made (a vane without its speed) has no digits to show.
  std::vector<float> figures = {stats.m_fMin, stats.m_fMax, stats.m_fSD};
  if (const std::optional<float> mean = GetKnownMean(stats)) {
    figures.insert(figures.begin(), *mean);
  }
  // An upper limit only: with figures from 0.4 to 12.3 the larger order is 1, so 3 - 1 = 2
  // decimals at most, and the next call may settle on fewer.
  const int most = utilities::GetDecimalPlacesForSignificantDigits(figures, kSignificantDigits);
  return static_cast<std::int32_t>(utilities::GetDecimalPlacesNeededForValues(figures, static_cast<unsigned>(most)));
}

}  // namespace aeolyx_engine_lib
