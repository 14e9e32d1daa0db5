/*
 * Keeps what is derived from a column's values and flags: segment chains by kind, chains for a
 * flag criterion, and results of unspecified type by filter hash and slot. Each of the three
 * stores has its own mutex and is filled on demand by const methods. Chains are compared with the
 * column's present grid when found and rebuilt if it differs, while results are tested only by the
 * caller's predicate. Other changes of the column therefore need Invalidate. The flag selection
 * lock may be held when the chains' lock is taken, not the other way round.
 */
#include "engine/model/column/data_column_cache.h"

#include <algorithm>


#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {


// Whether a cached chain still lies on the column's grid.
bool IsOnColumnGrid(const CSegmentChain& chain, const CTimeContext& grid) {
  return date_time_functions::AreTimeContextsEqual(chain, grid);
}

// Whether a kept or computed result serves the request.
bool Serves(const CDataColumnCache::FUsable& usable, const std::shared_ptr<const void>& result) {
  // Without a predicate, any result but null serves. The predicate gets an untyped pointer, so it
  // must know which type the slot holds.
  return result != nullptr && (!usable || usable(result.get()));
}

}  // namespace

CDataColumnCache::~CDataColumnCache() = default;

// Takes the lock once for the whole build; the kinds that a chain depends on are then found or
// built under it.
std::shared_ptr<const CSegmentChain> CDataColumnCache::GetSegmentChain(std::int32_t kind) const {
  const std::lock_guard lock(m_chainsByKindMutex);
  return FindOrBuildSegmentChain(kind);
}

// The caller must hold m_chainsByKindMutex, since this method takes no lock itself.
std::shared_ptr<const CSegmentChain> CDataColumnCache::FindOrBuildSegmentChain(std::int32_t kind) const {
  const CTimeContext grid = m_pColumn->GetTimeContext();
  const auto found = m_mapChainsByKind.find(kind);
  if (found != m_mapChainsByKind.end()) {
    if (IsOnColumnGrid(*found->second, grid)) {
      return found->second;
    }
    // The grid has changed since the chain was built. Whoever still holds the old chain keeps it
    // alive through the shared pointer.
    m_mapChainsByKind.erase(found);
  }
  std::shared_ptr<const CSegmentChain> chain = BuildSegmentChain(kind);
  // Stored by key after the build, because the build may itself add entries: a first request for
  // DISPLAYED also leaves MISSING and VALID in the map.
  m_mapChainsByKind[kind] = chain;
  return chain;
}

// Called with the chains' lock held. The recursion ends because FLAGGED and VALID need no other
// kind: UNFLAGGED asks for FLAGGED, and DISPLAYED asks for MISSING, which asks for VALID. An
// unknown kind gives an empty chain.
std::shared_ptr<CSegmentChain> CDataColumnCache::BuildSegmentChain(std::int32_t kind) const {
  const CTimeContext grid = m_pColumn->GetTimeContext();
  auto chain = std::make_shared<CSegmentChain>(grid);
  const std::int64_t count = m_pColumn->GetNumberOfTimeSteps();
  // Both ends of a segment are included, so four steps give 0 to 3.
  const CSegment allSteps(0, count - 1);
  const CColumnSegmentChainCollection& flags = m_pColumn->GetFlaggedSegments();
  // A column outside a frame has no flag manager; its flags then neither exclude nor hide steps.
  const CFlagManager* manager = m_pColumn->GetDataFrame() != nullptr ? &m_pColumn->GetDataFrame()->GetFlagManager() : nullptr;
  switch (kind) {
    case FLAGGED:
      for (const auto& entry : flags.GetChains()) {
        chain->Or(entry.second);
      }
      break;
    case UNFLAGGED:
      FindOrBuildSegmentChain(FLAGGED)->GetComplementInSegment(allSteps, *chain);
      break;
    case MISSING:
      // As the complement of VALID, this also covers steps beyond the stored values: with six
      // steps and four values, 4 and 5 are missing.
      FindOrBuildSegmentChain(VALID)->GetComplementInSegment(allSteps, *chain);
      break;
    case VALID: {
      // Run by run: a segment per stretch of values.
      const std::vector<float>& values = m_pColumn->GetValues();
      // The values may be fewer or more than the grid's steps, so the scan stops at the smaller
      // count.
      const auto end = std::min<std::int64_t>(count, static_cast<std::int64_t>(values.size()));
      std::int64_t i = 0;
      while (i < end) {
        while (i < end && values[static_cast<std::size_t>(i)] == MissingValue) {
          ++i;
        }
        const std::int64_t first = i;
        while (i < end && values[static_cast<std::size_t>(i)] != MissingValue) {
          ++i;
        }
        // Values 1, missing, 3.5, 4 give the segments 0 to 0 and 2 to 3. After a missing run at
        // the end, i equals first and nothing is appended.
        if (i > first) {
          chain->AppendSegment(CSegment(first, i - 1));
        }
      }
      break;
    }
    case EXCLUDED_BY_FLAGS:
      for (const auto& [flagID, flagChain] : flags.GetChains()) {
        const CFlag* flag = manager != nullptr ? manager->FindFlag(flagID) : nullptr;
        // A flag ID that the manager does not know excludes nothing.
        if (flag != nullptr && !flag->m_bIncludeInCalculations) {
          chain->Or(flagChain);
        }
      }
      break;
    case DISPLAYED: {
      // Starts from all steps and takes away those under hidden flags, then the missing ones.
      chain->AppendSegment(allSteps);
      for (const auto& [flagID, flagChain] : flags.GetChains()) {
        const CFlag* flag = manager != nullptr ? manager->FindFlag(flagID) : nullptr;
        if (flag != nullptr && !flag->m_bDisplayInTimeSeriesGraphs) {
          chain->Not(flagChain);
        }
      }
      chain->Not(*FindOrBuildSegmentChain(MISSING));
      const std::vector<CSegment>& segments = chain->GetSegments();
      // Looking only at the first and last segment relies on the chain being in order; the cut to
      // the grid is made just when one of them reaches outside.
      if (!segments.empty() && (segments.front().m_iFirst < 0 || segments.back().m_iLast > count - 1)) {
        chain->And(CSegmentChain(grid, allSteps));
      }
      break;
    }
    default:
      break;
  }
  return chain;
}

std::shared_ptr<const CSegmentChain> CDataColumnCache::GetFlagSelectionChain(
    const CFilterCriterionFlag& criterion) const {
  CHashAccumulator hash;
  criterion.AddToHash(hash);
  // The hash alone is the key and the criterion is not kept, so whatever can change the chain must
  // go into AddToHash.
  const std::uint64_t key = hash.GetValue();
  const CTimeContext grid = m_pColumn->GetTimeContext();
  std::lock_guard lock(m_flagSelectionMutex);
  const auto found = m_mapFlagSelectionChains.find(key);
  if (found != m_mapFlagSelectionChains.end()) {
    if (date_time_functions::AreTimeContextsIdentical(*found->second, grid)) {
      return found->second;
    }
    m_mapFlagSelectionChains.erase(found);
  }
  auto chain = std::make_shared<CSegmentChain>(grid);
  const CColumnSegmentChainCollection& flags = m_pColumn->GetFlaggedSegments();
  bool unflagged = false;
  for (const std::string& flagID : criterion.m_setSelectedFlagIDs) {
    // This ID stands for steps without a flag and is not looked up among the chains; it is noted
    // here and added after the loop.
    if (flagID == kUnflaggedDataFlagID) {
      unflagged = true;
    } else if (const CSegmentChain* flagChain = flags.FindChain(flagID)) {
      chain->Or(*flagChain);
    }
  }
  if (unflagged) {
    chain->Or(*GetSegmentChain(UNFLAGGED));  // the chains' lock inside this one
  }
  // Exclusion comes last and wins: with a selected flag on 0 to 5 and an excluded one on 2 to 3,
  // steps 0 to 1 and 4 to 5 remain.
  for (const std::string& flagID : criterion.m_setExcludedFlagIDs) {
    if (const CSegmentChain* flagChain = flags.FindChain(flagID)) {
      chain->Not(*flagChain);
    }
  }
  m_mapFlagSelectionChains[key] = chain;
  return chain;
}

std::shared_ptr<const void> CDataColumnCache::GetResult(std::uint64_t filterHash, EResultSlot slot,
                                                        const std::function<std::shared_ptr<const void>()>& compute,
                                                        const FUsable& usable) const {
  const auto serves = [&usable](const std::shared_ptr<const void>& result) { return Serves(usable, result); };
  {
    std::lock_guard lock(m_unitResultsMutex);
    const SUnitResults* found = m_mapUnitResults.Find(filterHash);
    if (found != nullptr && serves((*found)[slot])) {
      return (*found)[slot];
    }
  }
  // Runs without the lock, so a long computation does not hold up other requests. Two threads may
  // compute the same result at once.
  std::shared_ptr<const void> result = compute();
  if (!serves(result)) {
    return result;  // never kept: the next request computes again
  }
  std::lock_guard lock(m_unitResultsMutex);
  std::shared_ptr<const void>& stored = m_mapUnitResults.FindOrAdd(filterHash)[slot];
  // A usable result stored by another thread meanwhile is kept and returned, so that callers share
  // one object; an unusable one is replaced.
  if (!serves(stored)) {
    stored = std::move(result);
  }
  return stored;
}

// Looks up many hashes under one lock. Entries of results without a usable match are left
// untouched, so the caller must set them beforehand to recognise a miss.
void CDataColumnCache::FindResults(std::size_t count, const std::uint64_t* hashes, EResultSlot slot,
                                   const FUsable& usable, std::shared_ptr<const void>* results) const {
  std::lock_guard lock(m_unitResultsMutex);
  // The slots fetched side by side, not one miss after another.
  for (std::size_t i = 0; i < count; ++i) {
    m_mapUnitResults.Prefetch(hashes[i]);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const SUnitResults* found = m_mapUnitResults.Find(hashes[i]);
    if (found != nullptr && Serves(usable, (*found)[slot])) {
      results[i] = (*found)[slot];
    }
  }
}

// Stores a batch and also writes back to results: where a usable result is already kept, the
// caller's pointer is replaced by it. With the same hash twice in a batch, the second entry
// receives the first one's object.
void CDataColumnCache::StoreResults(std::size_t count, const std::uint64_t* hashes, EResultSlot slot,
                                    const FUsable& usable, std::shared_ptr<const void>* results) const {
  std::lock_guard lock(m_unitResultsMutex);
  for (std::size_t i = 0; i < count; ++i) {
    // Null or unusable results are passed over and stay in the caller's array as they are.
    if (!Serves(usable, results[i])) {
      continue;
    }
    std::shared_ptr<const void>& stored = m_mapUnitResults.FindOrAdd(hashes[i])[slot];
    if (!Serves(usable, stored)) {
      stored = results[i];
    } else {
      results[i] = stored;
    }
  }
}

void CDataColumnCache::Invalidate(std::int32_t mode) {
  // The number rises before the stores are emptied, so a reader can see the new generation while
  // old entries are still there.
  m_nGeneration.fetch_add(1, std::memory_order_acq_rel);
  {
    std::lock_guard lock(m_unitResultsMutex);
    m_mapUnitResults.Clear();
  }
  {
    // Each lock is released before the next is taken, so this method cannot deadlock with
    // GetFlagSelectionChain, which holds two.
    std::lock_guard lock(m_flagSelectionMutex);
    m_mapFlagSelectionChains.clear();
  }
  std::lock_guard lock(m_chainsByKindMutex);
  if (mode == 1) {
    m_mapChainsByKind.clear();
    return;
  }
  // Modes other than 1 keep MISSING and VALID, which are built from the values and not from the
  // flags. A change of the values therefore needs mode 1.
  std::erase_if(m_mapChainsByKind, [](const auto& entry) { return entry.first != MISSING && entry.first != VALID; });
}

}  // namespace aeolyx_engine_lib
