#include "engine/analysis/statistics/column_stats_cache.h"

#include "engine/analysis/statistics/column_statistics.h"
#include "engine/analysis/statistics/vizadiva_period_stats_annual.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_cache.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/vocabulary/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

std::shared_ptr<const CStatsDataColumn> GetStatsInSlot(const CDataColumnCache& cache, CDataColumnCache::EResultSlot slot,
                                                       const CSegmentChain& chain, const CFilterCriteria& filter) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CStatsDataColumn>(
      cache.GetResult(filter.GetHash(), slot, [&column, &chain, &filter]() -> std::shared_ptr<const void> {
        auto stats = std::make_shared<CStatsDataColumn>(CalculateColumnStatistics(column, chain));
        // The recovery counts the values against every step of the
        // filter's period, not against the steps that passed.
        stats->m_nPossibleTimeSteps =
            column.m_pDataFrame != nullptr
                ? static_cast<std::uint64_t>(
                      GetFilterPeriodSegmentChain(*column.m_pDataFrame, filter).GetNumberOfTimeSteps())
                : 0;
        return stats;
      }));
}

}  // namespace

std::shared_ptr<const CStatsDataColumn> GetCachedStats(const CDataColumnCache& cache, const CSegmentChain& chain,
                                                       const CFilterCriteria& filter, bool withDistribution) {
  return GetStatsInSlot(cache, withDistribution ? CDataColumnCache::STATS_WITH_DISTRIBUTION : CDataColumnCache::STATS,
                        chain, filter);
}

std::shared_ptr<const CStatsDataColumn> GetCachedStatsSecondCopy(const CDataColumnCache& cache,
                                                                 const CSegmentChain& chain,
                                                                 const CFilterCriteria& filter, bool withDistribution) {
  return GetStatsInSlot(cache,
                        withDistribution ? CDataColumnCache::STATS_SECOND_COPY_WITH_DISTRIBUTION
                                         : CDataColumnCache::STATS_SECOND_COPY,
                        chain, filter);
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
