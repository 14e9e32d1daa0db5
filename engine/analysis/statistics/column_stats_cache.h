#pragma once
// The statistics of a column kept in its cache under the filter that selected
// the steps, so that tables, plots and worker threads compute each only once.

#include <memory>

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

}  // namespace aeolyx_engine_lib
