#pragma once
// What a data column keeps of the results computed from it, shared so that
// tables, plots and worker threads compute each only once: statistics and
// annual period statistics by filter, segment chains of the column's time
// steps by kind (flagged, unflagged, missing, valid, excluded by flags,
// displayed) and by flag selection. The column clears the cache whenever it
// changes.
//
// Segment chains keep a look-up cursor, so a chain handed out must not be
// read from two threads at once: callers hold the lock of LockSegmentChains
// while they fetch and read a chain by kind.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;
class CFilterCriterionFlag;
class CSegmentChain;
class CStatsDataColumn;
class CVizadivaPeriodStatsAnnual;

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

  // The lock that every fetch and read of a chain by kind is made under.
  std::unique_lock<std::mutex> LockSegmentChains() const { return std::unique_lock(m_chainsByKindMutex); }
  // The chain of a kind on the column's time context, built on first
  // request and rebuilt when the column's grid moved since; the caller holds
  // LockSegmentChains. An unknown kind gives an empty chain.
  std::shared_ptr<const CSegmentChain> GetSegmentChain(std::int32_t kind) const;
  // The steps whose flags pass the criterion's flag sets: the selected
  // flags' chains ("<Unflagged data>" adds the unflagged steps) minus the
  // excluded flags' chains; kept under the criterion's hash.
  std::shared_ptr<const CSegmentChain> GetFlagSelectionChain(const CFilterCriterionFlag& criterion) const;

  // The statistics of the column's valid values at the chain's steps (the
  // steps that pass the filter; CalculateColumnStatistics), with the number
  // of the frame's steps in the filter's period as the possible steps. Kept
  // under the filter's hash and the distribution switch, so that a later
  // request with an equal filter is a look-up;
  // computed on a miss without holding the lock, so that several threads
  // may compute different entries at once.
  std::shared_ptr<const CStatsDataColumn> GetStats(const CSegmentChain& chain, const CFilterCriteria& filter,
                                                   bool withDistribution) const;
  // The same figures kept in a second entry of their own, which the period
  // statistics read.
  std::shared_ptr<const CStatsDataColumn> GetStatsSecondCopy(const CSegmentChain& chain,
                                                             const CFilterCriteria& filter,
                                                             bool withDistribution) const;
  // The column's statistics for each calendar year under the filter (the
  // filter's grid must be the column's own), kept under the filter's hash
  // like the statistics.
  std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetAnnualStats(const CFilterCriteria& filter) const;

  // Mode 1 after the values or time steps changed: everything goes. Any
  // other mode after flags or settings changed: the chains of missing and
  // valid steps, which depend on the values only, stay.
  void Invalidate(std::int32_t mode);

 private:
  // The results kept for one filter, each empty until first asked for.
  struct SUnitResults {
    std::shared_ptr<const CStatsDataColumn> m_apStats[2];  // without and with distribution
    std::shared_ptr<const CStatsDataColumn> m_apStatsSecondCopy[2];
    std::shared_ptr<const CVizadivaPeriodStatsAnnual> m_pAnnualStats;
  };

  std::shared_ptr<CSegmentChain> BuildSegmentChain(std::int32_t kind) const;
  // The slot's result, computed on a miss without holding the lock; a
  // thread that filled the slot meanwhile keeps its object.
  template <typename Result, typename Slot, typename Compute>
  std::shared_ptr<const Result> GetUnitResult(std::uint64_t filterHash, Slot slot, Compute compute) const;
  std::shared_ptr<const CStatsDataColumn> GetStatsInSlot(bool secondCopy, const CSegmentChain& chain,
                                                         const CFilterCriteria& filter, bool withDistribution) const;

  const CDataColumn* m_pColumn;  // the owner; never owned
  mutable std::unordered_map<std::uint64_t, std::shared_ptr<const CSegmentChain>> m_mapFlagSelectionChains;
  mutable std::mutex m_flagSelectionMutex;
  mutable std::unordered_map<std::int32_t, std::shared_ptr<const CSegmentChain>> m_mapChainsByKind;
  mutable std::mutex m_chainsByKindMutex;
  mutable std::unordered_map<std::uint64_t, SUnitResults> m_mapUnitResults;
  mutable std::mutex m_unitResultsMutex;
};

}  // namespace aeolyx_engine_lib
