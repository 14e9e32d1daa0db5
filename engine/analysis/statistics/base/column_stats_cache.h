#pragma once
// The statistics of a column kept in its cache under the filter that selected
// the steps, so that tables, plots and worker threads compute each only once.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataColumnCache;
class CMonthOfTimeStep;
class CStatsDataColumn;
class CVizadivaBoxplot;
class CVizadivaDiurnalProfile;
class CVizadivaFrequencyByBin;
class CVizadivaPeriodStatsAnnual;
class CVizadivaPeriodStatsMonthly;
class CWorkbook;
class TriKey;

// Every result here is shared and read-only, and may be read on any thread;
// the cache locks itself. Two threads that miss at once both compute,
// outside the cache's lock; the first result stored stays.

// The column's statistics under the filter (CDataColumn::ComputeStats),
// with the median and Weibull fit when `extended`, kept under the filter's
// hash: a later request with an equal filter is a look-up, a request
// without the distribution also takes statistics made with it, and a
// request with it replaces statistics made without it.
std::shared_ptr<const CStatsDataColumn> GetCachedStats(const CDataColumnCache& cache, const CFilterCriteria& filter,
                                                       bool extended,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same from the cache that serves the filter: the column's own, or,
// when the filter names another grid, that of the column resampled there,
// so that every count is of the filter's grid.
std::shared_ptr<const CStatsDataColumn> GetCachedStatsOfColumn(
    const CDataColumn& column, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The statistics of one column under a base filter narrowed by many chains
// on the column's frame grid, as a table asks for its cells: each is kept
// and found under the narrowed filter as GetCachedStatsOfColumn keeps it.
// A miss is computed from the base's steps, evaluated once here and cut to
// the chain, which selects what evaluating the narrowed filter selects;
// where that may not hold (value or sector conditions, a filter or its
// owned chain on another grid, a mean direction) each miss evaluates the
// narrowed filter. One object serves one thread.
class CNarrowedColumnStats {
 public:
  CNarrowedColumnStats(const CDataColumn& column, const CFilterCriteria& base,
                       std::weak_ptr<callbacks::ICallbackReceiver> receiver = {});
  CNarrowedColumnStats(const CNarrowedColumnStats&) = delete;
  CNarrowedColumnStats& operator=(const CNarrowedColumnStats&) = delete;
  ~CNarrowedColumnStats();

  // The statistics under the base; under the base and the chain.
  std::shared_ptr<const CStatsDataColumn> GetWhole() const;
  std::shared_ptr<const CStatsDataColumn> GetNarrowed(const CSegmentChain& chain);

  // For a caller that cuts many cells out of a few rows: a row's steps that
  // the base selects in the frame and those it keeps of the column, cut
  // once per row. False when the base is not cut (or the chain is on
  // another grid): each cell is then asked for by GetNarrowed.
  bool CutToBase(const CSegmentChain& chain, CSegmentChain& selected, CSegmentChain& columnSteps) const;
  // GetNarrowed(chain), where a miss takes the chain's steps from `cut`
  // (as CutToBase gives them, for instance a row's cut kept for its
  // cells), called only on a miss. The chains it
  // writes are kept for the next miss, which reuses their storage.
  using FCut = std::function<void(CSegmentChain& selected, CSegmentChain& columnSteps)>;
  std::shared_ptr<const CStatsDataColumn> GetNarrowedCut(const CSegmentChain& chain, const FCut& cut);
  // GetNarrowed of each part of one row (a table row's cells: ascending
  // chains within the row, on the frame's grid), into results[p]. The parts
  // are looked up together, and their misses computed together from the
  // row's cut, which `rowCut` gives (as CutToBase gives it) only when some
  // part misses; where it answers false each miss is asked for alone.
  using FRowCut = std::function<bool(const CSegmentChain*& selected, const CSegmentChain*& columnSteps)>;
  void GetNarrowedParts(const std::vector<const CSegmentChain*>& parts, const FRowCut& rowCut,
                        std::vector<std::shared_ptr<const CStatsDataColumn>>& results);
  // The same for chains cut from the base's own steps (a table's hours).
  void GetNarrowedParts(const std::vector<const CSegmentChain*>& parts,
                        std::vector<std::shared_ptr<const CStatsDataColumn>>& results);

 private:
  const CDataColumn& m_column;
  // The base, as GetCachedStatsOfColumn keeps it (on the grid it names).
  const CFilterCriteria m_base;
  std::weak_ptr<callbacks::ICallbackReceiver> m_pReceiver;
  bool m_bCutsBase = false;
  // The column keeps every step the base selects (a base that owns the
  // column's filtered steps): a cut's column steps are its selected steps.
  bool m_bColumnKeepsSelected = false;
  CSegmentChain m_baseSelected;     // the base's steps in the frame
  CSegmentChain m_baseColumnSteps;  // those the column's flags and data requirement keep
  CFilterCriteria::CAndedHashes m_hashes;
  // A miss's cut, the storage kept from miss to miss.
  CSegmentChain m_cutSelected;
  CSegmentChain m_cutColumnSteps;
  // A row's parts' hashes, entries and misses, the storage kept from row
  // to row.
  std::vector<std::uint64_t> m_aPartHashes;
  std::vector<std::shared_ptr<const void>> m_aPartEntries;
  std::vector<std::size_t> m_aMissedParts;
  std::vector<const CSegmentChain*> m_aMissedChains;
  std::vector<CStatsDataColumn*> m_aMissedStats;
  std::vector<std::uint64_t> m_aMissedHashes;
  std::vector<std::shared_ptr<const void>> m_aMissedEntries;
  // Whether a chain narrows the base by its steps alone.
  bool IsCut(const CSegmentChain& chain) const;
  // The calendar months of the frame's steps, read once for all misses.
  std::unique_ptr<CMonthOfTimeStep> m_pMonths;
};

// The keyed column's cached statistics, the column taken on the filter's
// grid; reset statistics when the key finds no column.
CStatsDataColumn GetCachedStatsForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                      bool extended, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same figures kept in a second entry of their own, which the period
// statistics read; a copy of the first entry's when that serves.
std::shared_ptr<const CStatsDataColumn> GetCachedStatsSecondCopy(
    const CDataColumnCache& cache, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The column's statistics for each calendar year under the filter (the
// filter's grid must be the column's own), kept like the statistics.
std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetCachedAnnualStats(const CDataColumnCache& cache,
                                                                       const CFilterCriteria& filter);
// Each month of the record under the filter. A cancelled run is not kept
// and gives null.
std::shared_ptr<const CVizadivaPeriodStatsMonthly> GetCachedMonthlyStats(
    const CDataColumnCache& cache, const CFilterCriteria& filter,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The diurnal profile of the column under the filter, reporting to the
// receiver. Null, and nothing kept, when the profile cannot be computed
// (no frame on an hour-aligned grid for the column) or was cancelled.
std::shared_ptr<const CVizadivaDiurnalProfile> GetCachedDiurnalProfile(
    const CDataColumnCache& cache, const CFilterCriteria& filter,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The frequency distribution of the column (automatic bins, the frame's
// Weibull method for a mean speed), found through its workbook by its key;
// an empty unit for a column of no workbook.
std::shared_ptr<const CVizadivaFrequencyByBin> GetCachedFrequencyDistribution(const CDataColumnCache& cache,
                                                                             const CFilterCriteria& filter);
// The box plot of the column by month of the year under the filter.
std::shared_ptr<const CVizadivaBoxplot> GetCachedBoxplot(const CDataColumnCache& cache, const CFilterCriteria& filter);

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
