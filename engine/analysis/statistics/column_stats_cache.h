#pragma once
// The statistics of a column kept in its cache under the filter that selected
// the steps, so that tables, plots and worker threads compute each only once.

#include <memory>

namespace aeolyx_engine_lib {

class CDataColumnCache;
class CFilterCriteria;
class CSegmentChain;
class CStatsDataColumn;
class CVizadivaPeriodStatsAnnual;

// The statistics of the column's valid values at the chain's steps (the
// steps that pass the filter; CalculateColumnStatistics), with the number of
// the frame's steps in the filter's period as the possible steps; kept under
// the filter's hash and the distribution switch, so that a later request with
// an equal filter is a look-up.
std::shared_ptr<const CStatsDataColumn> GetCachedStats(const CDataColumnCache& cache, const CSegmentChain& chain,
                                                       const CFilterCriteria& filter, bool withDistribution);
// The same figures kept in a second entry of their own, which the period
// statistics read.
std::shared_ptr<const CStatsDataColumn> GetCachedStatsSecondCopy(const CDataColumnCache& cache,
                                                                 const CSegmentChain& chain,
                                                                 const CFilterCriteria& filter, bool withDistribution);
// The column's statistics for each calendar year under the filter (the
// filter's grid must be the column's own), kept like the statistics.
std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetCachedAnnualStats(const CDataColumnCache& cache,
                                                                       const CFilterCriteria& filter);

}  // namespace aeolyx_engine_lib
