/*
 * Serves a column's results from its cache and computes them on a miss. Each request pairs a
 * 64-bit key, made from the filter's hash, with a slot that names the kind of result, and passes a
 * lambda that does the computing. The cache holds results without their type, so each function
 * casts back to the type that its slot stores. The functions that take a workbook first find the
 * column on the filter's grid and then use that column's own cache, which is why sector results
 * live with the direction column.
 */
#include "engine/analysis/statistics/column_stats_cache.h"

#include "engine/analysis/statistics/vizadiva_period_stats_annual.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_cache.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/model/filtered_segment_chain_groups.h"
#include "engine/model/segment_chain_split.h"
#include "engine/model/workbook.h"
#include "engine/vocabulary/hash_accumulator.h"
#include "engine/vocabulary/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

// The key does not contain `extended`, so the caller must pass a slot that matches it. One slot
// used for both settings would hand plain statistics to a request for extended ones.
std::shared_ptr<const CStatsDataColumn> GetStatsInSlot(const CDataColumnCache& cache, CDataColumnCache::EResultSlot slot,
                                                       const CFilterCriteria& filter, bool extended,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn& column = cache.GetColumn();
  // The cast is unchecked: a slot must be filled with one type only, here CStatsDataColumn.
  return std::static_pointer_cast<const CStatsDataColumn>(
      cache.GetResult(filter.GetHash(), slot, [&column, &filter, extended, &receiver]() -> std::shared_ptr<const void> {
        return CDataColumn::ComputeStats(column, filter, extended, receiver);
      }));
}

// Sector results are kept under the filter and the sector count together.
std::uint64_t GetSectorKey(const CFilterCriteria& filter, std::uint64_t sectors) {
  // The sector count is part of the key because one filter can be split in several ways: 12 and 16
  // sectors under the same filter get separate entries.
  CHashAccumulator hash;
  hash.Add(filter.GetHash());
  hash.Add(sectors);
  return hash.GetValue();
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
  // Without a column there is no cache to ask, so the reset statistics are built on the spot and
  // not kept.
  if (column == nullptr) {
    CStatsDataColumn none;
    none.Reset();
    return none;
  }
  // The result is copied out, so the caller may change it without touching the entry that other
  // readers share.
  return *GetCachedStats(column->GetCache(), filter, extended, receiver);
}

std::shared_ptr<const CStatsDataColumn> GetCachedStatsSecondCopy(
    const CDataColumnCache& cache, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Having slots of its own, the first request here computes anew even when GetCachedStats already
  // holds the same figures.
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
        // Filled while still mutable and handed out as const, so an entry no longer changes
        // through the cache once it is stored.
        auto annual = std::make_shared<CVizadivaPeriodStatsAnnual>();
        annual->Calculate(column, filter);
        return annual;
      }));
}

std::shared_ptr<const std::vector<CFilterCriteria>> GetCachedSectorFiltersForKey(
    const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter, std::uint64_t sectors,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* direction = workbook.GetResampledDataColumn(directionKey, filter.GetTimeContext());
  if (direction == nullptr) {
    return std::make_shared<const std::vector<CFilterCriteria>>();
  }
  // The lambda refers to the arguments instead of copying them, so it is valid only during this
  // call.
  const auto compute = [&]() -> std::shared_ptr<const void> {
    const std::vector<CSegmentChain> chains =
        GetSegmentChainsBySectorForKey(workbook, directionKey, filter, sectors, receiver);
    auto filters = std::make_shared<std::vector<CFilterCriteria>>();
    filters->reserve(chains.size());
    for (const CSegmentChain& chain : chains) {
      // Each entry starts as a copy of the caller's filter and is then narrowed, so it keeps all
      // the other criteria. Entry i belongs to chain i, and callers can index the result by
      // sector.
      filters->emplace_back(filter).AndSegmentChain(chain);
    }
    return filters;
  };
  return std::static_pointer_cast<const std::vector<CFilterCriteria>>(
      direction->GetCache().GetResult(GetSectorKey(filter, sectors), CDataColumnCache::SECTOR_FILTERS, compute));
}

std::shared_ptr<const std::vector<std::uint64_t>> GetCachedSectorCountsForKey(
    const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter, std::uint64_t sectors,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* direction = workbook.GetResampledDataColumn(directionKey, filter.GetTimeContext());
  if (direction == nullptr) {
    return nullptr;
  }
  const auto compute = [&]() -> std::shared_ptr<const void> {
    // The chain is built from the direction column's own key, and the column is then fetched again
    // for that chain, so that the steps counted and the directions read share one grid.
    const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {directionKey}, filter, receiver);
    const CDataColumn* onGrid = workbook.GetResampledDataColumn(directionKey, chain);
    return std::make_shared<const std::vector<std::uint64_t>>(
        onGrid != nullptr ? CountSegmentChainBySectors(*onGrid, chain, sectors)
                          : std::vector<std::uint64_t>(static_cast<std::size_t>(sectors), 0));
  };
  return std::static_pointer_cast<const std::vector<std::uint64_t>>(
      direction->GetCache().GetResult(GetSectorKey(filter, sectors), CDataColumnCache::SECTOR_COUNTS, compute));
}

}  // namespace aeolyx_engine_lib
