/*
 * Keeps statistics, period tables, profiles, plots and sector splits of a column in that column's
 * cache, found by a hash of the filter plus a slot for the kind of result. The getters hand the
 * cache a function to run on a miss, and cast the untyped entry that comes back to the type its
 * slot holds. Column statistics go through one helper that also records whether the distribution
 * was asked for. For many cells under one base filter, a class evaluates the base once at
 * construction and intersects chains with it, falling back to evaluating the whole narrowed filter
 * where cutting is not allowed.
 */
#include "engine/analysis/statistics/base/column_stats_cache.h"

#include <functional>
#include <utility>

#include "engine/analysis/statistics/base/column_statistics.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/mean_of_monthly_means.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

// Statistics as kept, with the switch they were computed with.
struct SCachedStats {
  CStatsDataColumn m_stats;
  bool m_bExtended = false;
};

// Statistics serve a request without the distribution always, one with it
// only when made with it.
CDataColumnCache::FUsable ServesStatsRequest(bool extended) {
  // The cast holds only while the slots queried with this predicate contain SCachedStats and
  // nothing else. The flag is captured by value, so the predicate can outlive this call.
  return [extended](const void* result) { return !extended || static_cast<const SCachedStats*>(result)->m_bExtended; };
}

// `compute` writes the statistics into the entry that keeps them: one
// allocation per entry.
using FFillStats = std::function<void(CStatsDataColumn& stats)>;
// Common path for both statistics slots. A found entry that the predicate turns down counts as a
// miss: one made with extended = false is computed anew for a request with extended = true, while
// the reverse is a hit.
std::shared_ptr<const CStatsDataColumn> GetStatsInSlot(const CDataColumnCache& cache, CDataColumnCache::EResultSlot slot,
                                                       std::uint64_t filterHash, bool extended,
                                                       const FFillStats& compute) {
  const std::shared_ptr<const void> entry = cache.GetResult(
      filterHash, slot,
      [&compute, extended]() -> std::shared_ptr<const void> {
        auto cached = std::make_shared<SCachedStats>();
        // Records what was asked for, since this flag is what later requests are judged by.
        cached->m_bExtended = extended;
        compute(cached->m_stats);
        return cached;
      },
      ServesStatsRequest(extended));
  const auto* stats = static_cast<const SCachedStats*>(entry.get());
  // Aliasing pointer: it points at the statistics but shares ownership of the whole entry, so they
  // stay alive for the caller even if the cache lets the entry go.
  return std::shared_ptr<const CStatsDataColumn>(entry, &stats->m_stats);
}

// Sector results are kept under the filter and the sector count together.
std::uint64_t GetSectorKey(const CFilterCriteria& filter, std::uint64_t sectors) {
  // With the count in the hash, a split into 12 sectors and one into 16 under the same filter get
  // different keys.
  CHashAccumulator hash;
  hash.Add(filter.GetHash());
  hash.Add(sectors);
  return hash.GetValue();
}

}  // namespace

// The receiver takes part in the computation but not in the key, so a result computed for one
// receiver serves callers with another.
std::shared_ptr<const CStatsDataColumn> GetCachedStats(const CDataColumnCache& cache, const CFilterCriteria& filter,
                                                       bool extended,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn& column = cache.GetColumn();
  return GetStatsInSlot(cache, CDataColumnCache::STATS, filter.GetHash(), extended, [&](CStatsDataColumn& stats) {
    // The computed object is a temporary owned by this expression, so its contents are moved into
    // the entry instead of copied.
    stats = std::move(*CDataColumn::ComputeStats(column, filter, extended, receiver));
  });
}

std::shared_ptr<const CStatsDataColumn> GetCachedStatsOfColumn(
    const CDataColumn& column, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Counted on the filter's grid, by the column resampled there when that
  // is not its own.
  return GetCachedStats(CDataColumnQuery(&column).GetCacheForFilter(filter), filter, extended, receiver);
}

// The hashes are built from the member m_base, not the parameter, which relies on m_base being
// declared before m_hashes in the class. The column is held by reference and must outlive this
// object.
CNarrowedColumnStats::CNarrowedColumnStats(const CDataColumn& column, const CFilterCriteria& base,
                                           std::weak_ptr<callbacks::ICallbackReceiver> receiver)
    : m_column(column),
      m_base(base),
      m_pReceiver(std::move(receiver)),
      m_hashes(m_base) {
  const CDataFrame* frame = column.GetDataFrame();
  // The cast is there only because the route function takes a list of non-const pointers.
  const std::vector<CDataColumn*> list{const_cast<CDataColumn*>(&column)};
  // A base's owned chain on another grid than the frame's is re-anchored
  // when the filter is evaluated: such a base is not cut.
  const CSegmentChain* owned = m_base.GetSegmentChain();
  // Each condition rules out a case where intersecting steps could differ from evaluating the
  // narrowed filter. The null test on the frame comes first because later terms dereference it,
  // and IsCut relies on it too.
  m_bCutsBase = frame != nullptr &&
                (owned == nullptr || (owned->GetReferenceDate() == frame->GetReferenceDate() &&
                                      owned->GetTimeStep() == frame->GetTimeStep())) &&
                m_base.m_aDataCriteria.empty() &&
                m_base.m_sectorCriteria.m_aSectors.empty() &&
                !IsMeanDirection(column) &&
                GetFilterRouteForFrame(*frame, m_base) == EFilterRoute::NONE &&
                GetFilterRouteForColumns(list, m_base) == EFilterRoute::NONE;
  if (m_bCutsBase) {
    // The one evaluation of the base. Both chains stay fixed afterwards, and every cut is taken
    // from them.
    GetFilteredSegmentChainsForFrameAndColumn(column, m_base, m_baseSelected, m_baseColumnSteps, m_pReceiver);
    // A base that owns the column's filtered steps keeps all it selects.
    m_bColumnKeepsSelected = m_baseColumnSteps == m_baseSelected;
    const CTimeContext grid = column.GetTimeContext();
    if (grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0 && !m_baseColumnSteps.IsEmpty()) {
      // The emptiness test above is what permits front() and back() here. Months are prepared from
      // the first to the last column step of the base, which covers any cut because a cut is a
      // subset of those steps. Without a valid grid or any steps the pointer stays null and is
      // passed on as null.
      m_pMonths = std::make_unique<CMonthOfTimeStep>(grid);
      m_pMonths->PrepareSteps(m_baseColumnSteps.GetSegments().front().m_iFirst,
                              m_baseColumnSteps.GetSegments().back().m_iLast);
    }
  }
}

// Defined here and not in the header because the unique_ptr to CMonthOfTimeStep needs the complete
// type to delete it, and the header only forward-declares it.
CNarrowedColumnStats::~CNarrowedColumnStats() = default;

std::shared_ptr<const CStatsDataColumn> CNarrowedColumnStats::GetWhole() const {
  return GetCachedStatsOfColumn(m_column, m_base, false, m_pReceiver);
}

bool CNarrowedColumnStats::IsCut(const CSegmentChain& chain) const {
  const CDataFrame* frame = m_column.GetDataFrame();
  // m_bCutsBase must be tested first: it is true only when the frame is not null, which guards the
  // dereferences after it.
  return m_bCutsBase && chain.GetReferenceDate() == frame->GetReferenceDate() &&
         chain.GetTimeStep() == frame->GetTimeStep();
}

std::shared_ptr<const CStatsDataColumn> CNarrowedColumnStats::GetNarrowed(const CSegmentChain& chain) {
  // A chain on the frame's own grid narrows the base by its steps alone,
  // and the narrowed filter is served by the column's own cache.
  if (!IsCut(chain)) {
    // The slow route copies the base, adds the chain as a further condition and evaluates the
    // result like any other filter.
    CFilterCriteria narrowed(m_base);
    narrowed.AndSegmentChain(chain);
    return GetCachedStatsOfColumn(m_column, narrowed, false, m_pReceiver);
  }
  // Keyed by the hash the base would have with the chain added, so this entry and one made by the
  // slow route can serve each other. The column's own cache is the right one because a cut chain
  // is on the frame's grid.
  return GetStatsInSlot(m_column.GetCache(), CDataColumnCache::STATS, m_hashes.Get(chain), false,
                        [&](CStatsDataColumn& stats) {
                          // The short chain is cut, never the base's long ones.
                          CutToBase(chain, m_cutSelected, m_cutColumnSteps);
                          // The false matches the flag given to GetStatsInSlot; the two must
                          // agree, or the entry would claim a distribution it lacks.
                          ComputeStatsOnSelectedSteps(m_column, m_cutSelected, m_cutColumnSteps, false,
                                                      m_pMonths.get(), stats);
                        });
}

bool CNarrowedColumnStats::CutToBase(const CSegmentChain& chain, CSegmentChain& selected,
                                     CSegmentChain& columnSteps) const {
  // On this path both outputs are left untouched, so a caller must look at the result before using
  // them.
  if (!IsCut(chain)) {
    return false;
  }
  // With a chain over steps 0 to 99 and a base selecting 50 to 149, the selected steps are 50 to
  // 99. If the column keeps only 60 to 200 of the base's range, here 60 to 149, the column steps
  // become 60 to 99.
  selected.AssignIntersection(chain, m_baseSelected);
  if (m_bColumnKeepsSelected) {
    // The second intersection would give the selected steps back unchanged, so a copy replaces it.
    columnSteps = selected;
  } else {
    columnSteps.AssignIntersection(selected, m_baseColumnSteps);
  }
  return true;
}

std::shared_ptr<const CStatsDataColumn> CNarrowedColumnStats::GetNarrowedCut(const CSegmentChain& chain,
                                                                             const FCut& cut) {
  if (!IsCut(chain)) {
    return GetNarrowed(chain);
  }
  return GetStatsInSlot(m_column.GetCache(), CDataColumnCache::STATS, m_hashes.Get(chain), false,
                        [&](CStatsDataColumn& stats) {
                          // Both chains still hold the steps of the previous miss at this point,
                          // so the callback must overwrite them and not add to them.
                          cut(m_cutSelected, m_cutColumnSteps);
                          ComputeStatsOnSelectedSteps(m_column, m_cutSelected, m_cutColumnSteps, false,
                                                      m_pMonths.get(), stats);
                        });
}

// Works in passes: resolve parts that cannot be cut, look up the rest together, compute the misses
// in one go, then ask singly for whatever is left. A null results[p] marks a part as still open
// throughout, and the passes depend on that.
void CNarrowedColumnStats::GetNarrowedParts(const std::vector<const CSegmentChain*>& parts, const FRowCut& rowCut,
                                            std::vector<std::shared_ptr<const CStatsDataColumn>>& results) {
  const std::size_t count = parts.size();
  // assign wipes what the previous row left while keeping the vectors' capacity.
  results.assign(count, nullptr);
  m_aPartHashes.assign(count, 0);
  m_aPartEntries.assign(count, nullptr);
  for (std::size_t p = 0; p < count; ++p) {
    if (IsCut(*parts[p])) {
      // Parts that take the other branch keep the hash 0 as a placeholder, so that index p means
      // the same part in all arrays.
      m_aPartHashes[p] = m_hashes.Get(*parts[p]);
    } else {
      results[p] = GetNarrowed(*parts[p]);
    }
  }
  const CDataColumnCache& cache = m_column.GetCache();
  const CDataColumnCache::FUsable usable = ServesStatsRequest(false);
  // The placeholders are looked up as well. Whatever that yields is ignored, because the passes
  // below test results[p] before using an entry.
  cache.FindResults(count, m_aPartHashes.data(), CDataColumnCache::STATS, usable, m_aPartEntries.data());
  m_aMissedParts.clear();
  for (std::size_t p = 0; p < count; ++p) {
    if (results[p] == nullptr && m_aPartEntries[p] == nullptr) {
      m_aMissedParts.push_back(p);
    }
  }
  const CSegmentChain* rowSelected = nullptr;
  const CSegmentChain* rowColumnSteps = nullptr;
  // The order of the two tests keeps the row from being cut when every part was found.
  if (!m_aMissedParts.empty() && rowCut(rowSelected, rowColumnSteps)) {
    m_aMissedChains.clear();
    m_aMissedStats.clear();
    m_aMissedHashes.clear();
    m_aMissedEntries.clear();
    // The m_aMissed arrays run in parallel and are indexed by miss, not by part. If parts 1 and 3
    // of four miss, index 0 stands for part 1 and index 1 for part 3.
    for (const std::size_t p : m_aMissedParts) {
      // The flag keeps its default of false, which is correct here as these statistics are made
      // without the distribution.
      auto cached = std::make_shared<SCachedStats>();
      m_aMissedChains.push_back(parts[p]);
      // A raw pointer into the entry. It stays valid because the entry is kept alive by
      // m_aMissedEntries, and moving a shared_ptr does not move the object it owns.
      m_aMissedStats.push_back(&cached->m_stats);
      m_aMissedHashes.push_back(m_aPartHashes[p]);
      m_aMissedEntries.push_back(std::move(cached));
    }
    // On false nothing is stored: the new entries are not used, and m_aMissedParts stays filled so
    // that the loop further down handles those parts.
    if (ComputeStatsOnParts(m_column, *rowSelected, *rowColumnSteps, m_aMissedChains, m_pMonths.get(),
                            m_aMissedStats)) {
      cache.StoreResults(m_aMissedEntries.size(), m_aMissedHashes.data(), CDataColumnCache::STATS, usable,
                         m_aMissedEntries.data());
      for (std::size_t m = 0; m < m_aMissedParts.size(); ++m) {
        // Translates the miss index back to the part index, so the last pass treats found and
        // newly computed entries alike.
        m_aPartEntries[m_aMissedParts[m]] = std::move(m_aMissedEntries[m]);
      }
      // Emptied to mark the misses as done; otherwise each would be requested a second time below.
      m_aMissedParts.clear();
    }
  }
  // Reached with parts left only when the row could not be cut or the joint computation declined.
  for (const std::size_t p : m_aMissedParts) {
    results[p] = GetNarrowed(*parts[p]);
  }
  for (std::size_t p = 0; p < count; ++p) {
    if (results[p] == nullptr && m_aPartEntries[p] != nullptr) {
      const auto* stats = static_cast<const SCachedStats*>(m_aPartEntries[p].get());
      // Shares ownership with the entry, as in GetStatsInSlot. m_aPartEntries also holds on to the
      // row's entries until the next call or the end of this object.
      results[p] = std::shared_ptr<const CStatsDataColumn>(m_aPartEntries[p], &stats->m_stats);
    }
  }
}

// Treats the whole base as the row: its two chains are lent by pointer with no copy or
// intersection, which works because they do not change after construction.
void CNarrowedColumnStats::GetNarrowedParts(const std::vector<const CSegmentChain*>& parts,
                                            std::vector<std::shared_ptr<const CStatsDataColumn>>& results) {
  GetNarrowedParts(
      parts,
      [this](const CSegmentChain*& selected, const CSegmentChain*& columnSteps) {
        selected = &m_baseSelected;
        columnSteps = &m_baseColumnSteps;
        return m_bCutsBase;
      },
      results);
}

// Returns a copy by value, so the caller may change it without touching the shared entry, and a
// missing column needs no null check.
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
  // A miss here goes through the first slot, so the figures are computed only if that slot cannot
  // serve them either. This nests one cache request inside another, which depends on the cache
  // computing outside its lock. The flag kept is the one requested: a copy made for extended =
  // false is not reused for a request with the distribution, even if its source had one.
  return GetStatsInSlot(cache, CDataColumnCache::STATS_SECOND_COPY, filter.GetHash(), extended,
                        [&](CStatsDataColumn& stats) { stats = *GetCachedStats(cache, filter, extended, receiver); });
}

std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetCachedAnnualStats(const CDataColumnCache& cache,
                                                                       const CFilterCriteria& filter) {
  const CDataColumn& column = cache.GetColumn();
  // The cast is unchecked, so the slot name and the type must be changed together; the same holds
  // for the getters below.
  return std::static_pointer_cast<const CVizadivaPeriodStatsAnnual>(cache.GetResult(
      filter.GetHash(), CDataColumnCache::ANNUAL_STATS, [&column, &filter]() -> std::shared_ptr<const void> {
        auto annual = std::make_shared<CVizadivaPeriodStatsAnnual>();
        annual->Calculate(column, filter);
        return annual;
      }));
}

std::shared_ptr<const CVizadivaPeriodStatsMonthly> GetCachedMonthlyStats(
    const CDataColumnCache& cache, const CFilterCriteria& filter,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CVizadivaPeriodStatsMonthly>(cache.GetResult(
      filter.GetHash(), CDataColumnCache::MONTHLY_STATS, [&]() -> std::shared_ptr<const void> {
        auto monthly = std::make_shared<CVizadivaPeriodStatsMonthly>();
        // Set before Calculate so that the receiver is in place while the months are being worked
        // out.
        monthly->SetCallbackReceiver(receiver);
        // Null stands for a run that did not finish, so a later request computes again instead of
        // finding a partial result.
        return monthly->Calculate(column, filter, false) ? monthly : nullptr;
      }));
}

std::shared_ptr<const CVizadivaDiurnalProfile> GetCachedDiurnalProfile(
    const CDataColumnCache& cache, const CFilterCriteria& filter,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CVizadivaDiurnalProfile>(cache.GetResult(
      filter.GetHash(), CDataColumnCache::DIURNAL_PROFILE, [&]() -> std::shared_ptr<const void> {
        auto profile = std::make_shared<CVizadivaDiurnalProfile>();
        profile->SetCallbackReceiver(receiver);
        // A profile left dirty was cancelled during its hours.
        return profile->CalculateForColumn(&column, filter) && !profile->IsDirty() ? profile : nullptr;
      }));
}

std::shared_ptr<const CVizadivaFrequencyByBin> GetCachedFrequencyDistribution(const CDataColumnCache& cache,
                                                                             const CFilterCriteria& filter) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CVizadivaFrequencyByBin>(cache.GetResult(
      filter.GetHash(), CDataColumnCache::FREQUENCY_DISTRIBUTION, [&]() -> std::shared_ptr<const void> {
        auto distribution = std::make_shared<CVizadivaFrequencyByBin>();
        const CDataFrame* frame = column.GetDataFrame();
        const CDataset* dataset = frame != nullptr ? frame->GetDataset() : nullptr;
        // The distribution is worked out from a frame and a column ID, so the column is first
        // looked up by key in its workbook. Each link on the way (frame, dataset, workbook,
        // column, its frame) may be null and is tested before use.
        const CDataColumn* keyed =
            dataset != nullptr && dataset->m_pWorkbook != nullptr ? dataset->m_pWorkbook->GetDataColumn(column.GetTriKey())
                                                                 : nullptr;
        if (keyed != nullptr && keyed->GetDataFrame() != nullptr) {
          CBinSettings bins;
          // Names the same column as the ID passed to Calculate; both come from the looked-up
          // column and not from the one that owns the cache.
          bins.m_RelevantColumnID = keyed->GetID();
          distribution->Calculate(*keyed->GetDataFrame(), keyed->GetID(), filter, bins);
        }
        // Returned even if nothing was calculated, so callers get an object and not null, and the
        // empty one is kept too.
        return distribution;
      }));
}

std::shared_ptr<const CVizadivaBoxplot> GetCachedBoxplot(const CDataColumnCache& cache, const CFilterCriteria& filter) {
  const CDataColumn& column = cache.GetColumn();
  return std::static_pointer_cast<const CVizadivaBoxplot>(
      cache.GetResult(filter.GetHash(), CDataColumnCache::BOXPLOT, [&]() -> std::shared_ptr<const void> {
        auto boxplot = std::make_shared<CVizadivaBoxplot>();
        boxplot->GenerateByMonth(column, filter, true);
        return boxplot;
      }));
}

std::shared_ptr<const std::vector<CFilterCriteria>> GetCachedSectorFiltersForKey(
    const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter, std::uint64_t sectors,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* direction = workbook.GetResampledDataColumn(directionKey, filter.GetTimeContext());
  if (direction == nullptr) {
    // Nothing is cached on this path, since the cache belongs to the direction column that was not
    // found. A later call looks the column up afresh.
    return std::make_shared<const std::vector<CFilterCriteria>>();
  }
  const auto compute = [&]() -> std::shared_ptr<const void> {
    const std::vector<CSegmentChain> chains =
        GetSegmentChainsBySectorForKey(workbook, directionKey, filter, sectors, receiver);
    auto filters = std::make_shared<std::vector<CFilterCriteria>>();
    filters->reserve(chains.size());
    for (const CSegmentChain& chain : chains) {
      // Filters follow the order of the chains, so index i is the i-th sector. Each starts from a
      // full copy of the filter and is then narrowed in place; the reserve above avoids moving
      // them as the vector grows.
      filters->emplace_back(filter).AndSegmentChain(chain);
    }
    return filters;
  };
  // The sector counts use the same key for the same filter and count; the slot alone keeps the two
  // kinds of result apart.
  return std::static_pointer_cast<const std::vector<CFilterCriteria>>(
      direction->GetCache().GetResult(GetSectorKey(filter, sectors), CDataColumnCache::SECTOR_FILTERS, compute));
}

std::shared_ptr<const std::vector<std::uint64_t>> GetCachedSectorCountsForKey(
    const CWorkbook& workbook, const TriKey& directionKey, const CFilterCriteria& filter, std::uint64_t sectors,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* direction = workbook.GetResampledDataColumn(directionKey, filter.GetTimeContext());
  if (direction == nullptr) {
    // Null tells a missing column apart from one with no matching steps, which gives a vector of
    // zeros.
    return nullptr;
  }
  const auto compute = [&]() -> std::shared_ptr<const void> {
    const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {directionKey}, filter, receiver);
    // Fetched again for the grid of the chain itself, because the counting pairs the chain's steps
    // with the column's values and both must share one grid.
    const CDataColumn* onGrid = workbook.GetResampledDataColumn(directionKey, chain);
    // The fallback has one zero per sector: 4 sectors give 0, 0, 0, 0, so a caller can index by
    // sector.
    return std::make_shared<const std::vector<std::uint64_t>>(
        onGrid != nullptr ? CountSegmentChainBySectors(*onGrid, chain, sectors)
                          : std::vector<std::uint64_t>(static_cast<std::size_t>(sectors), 0));
  };
  return std::static_pointer_cast<const std::vector<std::uint64_t>>(
      direction->GetCache().GetResult(GetSectorKey(filter, sectors), CDataColumnCache::SECTOR_COUNTS, compute));
}

}  // namespace aeolyx_engine_lib
