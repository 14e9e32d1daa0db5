/*
 * Holds one chain of flagged segments per flag ID, optionally tied to a column that supplies the
 * time grid and owns a cache. Chains come in through SetChain, MergeChain or load, and FindChain
 * is the shared lookup behind the queries. RemoveFlag and RemoveChain clear the column's cache
 * once something has really changed.
 */
#include "engine/workbook/column_segment_chain_collection.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/general_exception.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/time_grid.h"

namespace aeolyx_engine_lib {

CColumnSegmentChainCollection& CColumnSegmentChainCollection::operator=(const CColumnSegmentChainCollection& other) {
  if (&other != this) {
    // Only the chains are copied; the target stays tied to its own column.
    m_mapChains = other.m_mapChains;
  }
  return *this;
}

CColumnSegmentChainCollection::~CColumnSegmentChainCollection() = default;

bool CColumnSegmentChainCollection::operator==(const CColumnSegmentChainCollection& other) const {
  if (m_mapChains.size() != other.m_mapChains.size()) {
    return false;
  }
  // With equal sizes and unique keys, checking one direction is enough. The column plays no part
  // in equality.
  for (const auto& [flagID, chain] : m_mapChains) {
    const auto found = other.m_mapChains.find(flagID);
    if (found == other.m_mapChains.end() || !(found->second == chain)) {
      return false;
    }
  }
  return true;
}

std::set<std::string> CColumnSegmentChainCollection::GetFlagIDs() const {
  std::set<std::string> ids;
  for (const auto& entry : m_mapChains) {
    ids.insert(entry.first);
  }
  return ids;
}

std::size_t CColumnSegmentChainCollection::GetSegmentCount(const std::string& flagID) const {
  const CSegmentChain* chain = FindChain(flagID);
  return chain != nullptr ? chain->GetSegmentCount() : 0;
}

const CSegmentChain& CColumnSegmentChainCollection::GetSegmentChainForFlag(const std::string& flagID) const {
  const CSegmentChain* chain = FindChain(flagID);
  if (chain == nullptr) {
    throw callbacks::general_exception(
        "ERROR_FLAGGED_SEGMENT_CHAIN_NOT_FOUND",
        "No segment chain available in CColumnSegmentChainCollection::GetSegmentChainForFlag");
  }
  return *chain;
}

// The pointer refers into the map: it survives the adding of other flags but not the removal of
// this one, nor a load.
const CSegmentChain* CColumnSegmentChainCollection::FindChain(const std::string& flagID) const {
  const auto found = m_mapChains.find(flagID);
  return found != m_mapChains.end() ? &found->second : nullptr;
}

bool CColumnSegmentChainCollection::HasFlaggedSteps(const std::string& flagID) const {
  const CSegmentChain* chain = FindChain(flagID);
  // An entry can outlive its last segment, because RemoveChain keeps emptied chains, so finding
  // the ID is not enough.
  return chain != nullptr && !chain->IsEmpty();
}

CTimeContext CColumnSegmentChainCollection::GetColumnTimeContext() const {
  return m_pColumn != nullptr ? m_pColumn->GetTimeContext() : CTimeContext();
}

bool CColumnSegmentChainCollection::SetChain(const std::string& flagID, CSegmentChain chain) {
  // A flag that already exists is merged into, not replaced, and the result is then that of the
  // merge.
  if (m_mapChains.contains(flagID)) {
    return MergeChain(flagID, chain);
  }
  const CTimeContext grid = GetColumnTimeContext();
  // Without a valid reference date on the column's side, the chain keeps its own.
  if (grid.GetReferenceDate().IsValid() && !date_time_functions::AreTimeContextsEqual(chain, grid)) {
    chain.SetReferenceDate(grid.GetReferenceDate());
  }
  m_mapChains.emplace(flagID, std::move(chain));
  return true;
}

bool CColumnSegmentChainCollection::MergeChain(const std::string& flagID, const CSegmentChain& chain) {
  // try_emplace creates a chain on the column's time context only when the flag is new; otherwise
  // the existing chain is extended.
  return m_mapChains.try_emplace(flagID, GetColumnTimeContext()).first->second.Or(chain);
}

bool CColumnSegmentChainCollection::RemoveFlag(const std::string& flagID) {
  if (m_mapChains.erase(flagID) == 0) {
    return false;
  }
  if (m_pColumn != nullptr) {
    m_pColumn->ClearCache(0);
  }
  return true;
}

bool CColumnSegmentChainCollection::RemoveChain(const std::string& flagID, const CSegmentChain& chain) {
  const auto found = m_mapChains.find(flagID);
  // An unknown flag, or a subtraction that reports false, returns before the cache is cleared.
  if (found == m_mapChains.end() || !found->second.Not(chain)) {
    return false;
  }
  if (m_pColumn != nullptr) {
    m_pColumn->ClearCache(0);
  }
  return true;
}

bool CColumnSegmentChainCollection::EditChains(const std::function<bool(CSegmentChain&)>& edit) {
  bool changed = false;
  for (auto entry = m_mapChains.begin(); entry != m_mapChains.end();) {
    // The edit is called first, so that an earlier true cannot short-circuit it and skip the
    // remaining chains.
    changed = edit(entry->second) || changed;
    // erase hands back the next entry; advancing an iterator to an erased entry would be invalid.
    entry = entry->second.IsEmpty() ? m_mapChains.erase(entry) : std::next(entry);
  }
  return changed;
}

void CColumnSegmentChainCollection::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_mapChains.size()));
  // In ID order, so that the same flags always give the same bytes.
  for (const std::string& flagID : GetFlagIDs()) {
    ar(flagID);
    m_mapChains.at(flagID).save(ar);
  }
}

void CColumnSegmentChainCollection::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CColumnSegmentChainCollection");
  std::uint64_t count = 0;
  ar(count);
  // Reading goes into a local map that is swapped in at the end, so an exception midway leaves the
  // present chains as they were.
  std::unordered_map<std::string, CSegmentChain> chains;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string flagID;
    CSegmentChain chain;
    utilities::LoadArchiveText(ar, flagID);
    chain.load(ar);
    // Empty chains are dropped, so a reloaded collection can hold fewer IDs than the one saved.
    if (!chain.IsEmpty()) {
      chains.insert_or_assign(std::move(flagID), std::move(chain));
    }
  }
  m_mapChains.swap(chains);
}

}  // namespace aeolyx_engine_lib
