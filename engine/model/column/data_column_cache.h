#pragma once
// What a data column keeps of the results computed from it, shared so that
// tables, plots and worker threads compute each only once: segment chains of
// the column's time steps by kind (flagged, unflagged, missing, valid,
// excluded by flags, displayed) and by flag selection, and the analyses'
// results by filter (statistics, period statistics, the diurnal profile,
// the frequency distribution, the box plot, and of a direction column its
// steps by sector; computed by the analysis layer, which keeps them here
// under the filter's hash). The column clears the cache whenever it
// changes.
//
// The cache locks itself: each map has its own mutex, which no caller ever
// holds, and the flag-selection map takes the chains-by-kind mutex only
// inside its own (never the other way round). What it hands out is shared
// and read-only, and may be read on any thread without a lock (a segment
// chain's look-up cursor checks itself).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/model/column/hash_keyed_table.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriterionFlag;
class CSegmentChain;

class CDataColumnCache {
 public:
  enum EChainKind : std::int32_t {
    FLAGGED = 0,            // the union of the chains of all the column's flags
    UNFLAGGED = 1,          // every step minus FLAGGED
    MISSING = 2,            // every step minus VALID
    VALID = 3,              // the steps whose value is not the missing value
    EXCLUDED_BY_FLAGS = 4,  // the chains of the frame's flags excluded from calculations
    DISPLAYED = 5,          // every step minus the hidden flags' chains and MISSING
  };

  explicit CDataColumnCache(const CDataColumn* column) : m_pColumn(column) {}
  CDataColumnCache(const CDataColumnCache&) = delete;
  CDataColumnCache& operator=(const CDataColumnCache&) = delete;
  virtual ~CDataColumnCache();

  // The chain of a kind on the column's time context, built on first
  // request (under the chains' lock, so it is built once) and rebuilt when
  // the column's grid moved since. An unknown kind gives an empty chain.
  std::shared_ptr<const CSegmentChain> GetSegmentChain(std::int32_t kind) const;
  // The steps whose flags pass the criterion's flag sets: the selected
  // flags' chains ("<Unflagged data>" adds the unflagged steps) minus the
  // excluded flags' chains; kept under the criterion's hash.
  std::shared_ptr<const CSegmentChain> GetFlagSelectionChain(const CFilterCriterionFlag& criterion) const;

  // The slots of the analyses' results kept under a filter's hash.
  enum EResultSlot : std::size_t {
    STATS = 0,              // statistics of the valid values at the steps that pass the filter
    STATS_SECOND_COPY = 1,  // the same figures in an entry of their own, read by period statistics
    ANNUAL_STATS = 2,       // statistics of each calendar year
    MONTHLY_STATS = 3,      // statistics of each month of the record
    DIURNAL_PROFILE = 4,    // statistics of each hour of the day
    FREQUENCY_DISTRIBUTION = 5,
    BOXPLOT = 6,
    // Of a direction column, kept under the hash of the filter's hash and
    // the sector count: the filter narrowed to each sector's steps, and the
    // number of the filter's steps in each sector.
    SECTOR_FILTERS = 7,
    SECTOR_COUNTS = 8,
    // The share of the filter's period that holds the column's values (a
    // float): ranking a frame's columns asks for it again and again.
    DATA_RECOVERY = 9,
    RESULT_SLOT_COUNT = 10,
  };
  // Whether a result serves a request (a slot may hold one that does not:
  // statistics without their distribution for a request with it).
  using FUsable = std::function<bool(const void* result)>;
  // The result kept in the slot under the filter's hash when it is usable
  // (any is without `usable`). On a miss `compute` runs without holding the
  // lock, so that several threads may compute different entries at once;
  // its result is kept unless it is null or not usable itself (a cancelled
  // computation), and a usable result that another thread stored meanwhile
  // stays and is handed out.
  std::shared_ptr<const void> GetResult(std::uint64_t filterHash, EResultSlot slot,
                                        const std::function<std::shared_ptr<const void>()>& compute,
                                        const FUsable& usable = {}) const;
  // For a caller that asks for many entries at once (a table's row of
  // cells) and computes its misses together: GetResult's look-up of each
  // hashes[i], one lock for all, writing each usable result kept into
  // results[i] and leaving the others as they are; then the keeping of
  // each computed (non-null) results[i] that GetResult does, a usable one
  // stored meanwhile staying and replacing it in `results`.
  void FindResults(std::size_t count, const std::uint64_t* hashes, EResultSlot slot, const FUsable& usable,
                   std::shared_ptr<const void>* results) const;
  void StoreResults(std::size_t count, const std::uint64_t* hashes, EResultSlot slot, const FUsable& usable,
                    std::shared_ptr<const void>* results) const;
  const CDataColumn& GetColumn() const { return *m_pColumn; }

  // Mode 1 after the values or time steps changed: everything goes. Any
  // other mode after flags or settings changed: the chains of missing and
  // valid steps, which depend on the values only, stay.
  void Invalidate(std::int32_t mode);
  // How many times the cache was cleared: a result computed from the
  // column at one generation still holds while the generation is the same.
  std::uint64_t GetGeneration() const { return m_nGeneration.load(std::memory_order_acquire); }

 private:
  using SUnitResults = std::array<std::shared_ptr<const void>, RESULT_SLOT_COUNT>;

  // The two work under the chains' lock, which the caller holds.
  std::shared_ptr<const CSegmentChain> FindOrBuildSegmentChain(std::int32_t kind) const;
  std::shared_ptr<CSegmentChain> BuildSegmentChain(std::int32_t kind) const;
  const CDataColumn* m_pColumn;  // the owner; never owned
  mutable std::unordered_map<std::uint64_t, std::shared_ptr<const CSegmentChain>> m_mapFlagSelectionChains;
  mutable std::mutex m_flagSelectionMutex;
  mutable std::unordered_map<std::int32_t, std::shared_ptr<const CSegmentChain>> m_mapChainsByKind;
  mutable std::mutex m_chainsByKindMutex;
  // A table asks for thousands of entries at once: kept flat.
  mutable CHashKeyedTable<SUnitResults> m_mapUnitResults;
  mutable std::mutex m_unitResultsMutex;
  std::atomic<std::uint64_t> m_nGeneration{0};
};

}  // namespace aeolyx_engine_lib
