#include "engine/analysis/statistics/column_stats_cache.h"

#include "engine/analysis/statistics/vizadiva_period_stats_annual.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_cache.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/workbook.h"
#include "engine/vocabulary/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

std::shared_ptr<const CStatsDataColumn> GetStatsInSlot(const CDataColumnCache& cache, CDataColumnCache::EResultSlot slot,
                                                       const CFilterCriteria& filter, bool extended,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CStatsDataColumn>(
      cache.GetResult(filter.GetHash(), slot, [&column, &filter, extended, &receiver]() -> std::shared_ptr<const void> {
        return CDataColumn::ComputeStats(column, filter, extended, receiver);
      }));
}

}  // namespace

std::shared_ptr<const CStatsDataColumn> GetCachedStats(const CDataColumnCache& cache, const CFilterCriteria& filter,
                                                       bool extended,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetStatsInSlot(cache, extended ? CDataColumnCache::STATS_WITH_DISTRIBUTION : CDataColumnCache::STATS, filter,
                        extended, receiver);
}

CStatsDataColumn GetCachedStatsForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                      bool extended, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* column = workbook.GetResampledDataColumn(key, filter.GetTimeContext());
  if (column == nullptr) {
    CStatsDataColumn none;
    none.Reset();
    return none;
  }
  return *GetCachedStats(column->GetCache(), filter, extended, receiver);
}

std::shared_ptr<const CStatsDataColumn> GetCachedStatsSecondCopy(
    const CDataColumnCache& cache, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetStatsInSlot(cache,
                        extended ? CDataColumnCache::STATS_SECOND_COPY_WITH_DISTRIBUTION
                                 : CDataColumnCache::STATS_SECOND_COPY,
                        filter, extended, receiver);
}

std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetCachedAnnualStats(const CDataColumnCache& cache,
                                                                       const CFilterCriteria& filter) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CVizadivaPeriodStatsAnnual>(cache.GetResult(
      filter.GetHash(), CDataColumnCache::ANNUAL_STATS, [&column, &filter]() -> std::shared_ptr<const void> {
        auto annual = std::make_shared<CVizadivaPeriodStatsAnnual>();
        annual->Calculate(column, filter);
        return annual;
      }));
}

}  // namespace aeolyx_engine_lib
