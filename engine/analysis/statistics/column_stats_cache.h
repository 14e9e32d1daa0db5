#pragma once
// The statistics of a column kept in its cache under the filter that selected
// the steps, so that tables, plots and worker threads compute each only once.

#include <cstdint>
#include <memory>
#include <vector>

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumnCache;
class CFilterCriteria;
class CStatsDataColumn;
class CVizadivaPeriodStatsAnnual;
class CWorkbook;
class TriKey;

// The column's statistics under the filter (CDataColumn::ComputeStats), kept
// under the filter's hash and the extended switch: a later request with an
// equal filter is a look-up. Two threads that miss at once both compute,
// outside the cache's lock; the first stored entry stays.
std::shared_ptr<const CStatsDataColumn> GetCachedStats(const CDataColumnCache& cache, const CFilterCriteria& filter,
                                                       bool extended,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The keyed column's cached statistics, the column taken on the filter's
// grid; reset statistics when the key finds no column.
CStatsDataColumn GetCachedStatsForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                      bool extended, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same figures kept in a second entry of their own, which the period
// statistics read.
std::shared_ptr<const CStatsDataColumn> GetCachedStatsSecondCopy(
    const CDataColumnCache& cache, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The column's statistics for each calendar year under the filter (the
// filter's grid must be the column's own), kept like the statistics.
std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetCachedAnnualStats(const CDataColumnCache& cache,
                                                                       const CFilterCriteria& filter);

// The filter narrowed to the steps of each sector of the keyed direction
// column (the chains of GetSegmentChainsBySectorForKey), kept in the cache
// of the direction column on the filter's grid under the filter and the
// sector count. The statistics of a sector asked for under its filter here
// are a look-up whose hash is computed once. Empty when the direction
// splits into no sectors (0 or more than 360, or no such column).
std::shared_ptr<const std::vector<CFilterCriteria>> GetCachedSectorFiltersForKey(
    const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter, std::uint64_t sectors,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// How many of the filter's steps have a direction in each sector, any
// number of sectors, kept likewise; null when the key finds no column on
// the filter's grid.
std::shared_ptr<const std::vector<std::uint64_t>> GetCachedSectorCountsForKey(
    const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter, std::uint64_t sectors,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

}  // namespace aeolyx_engine_lib
