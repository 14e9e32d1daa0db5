/*
 * Keeps one chain of flagged steps per flag ID for a data column, and answers which flags hold at
 * a step either by binary search or, for scans, through cursors held in a separate lookup object.
 * Writers draw a new change stamp and edit the map of chains; some then clear the column's cache,
 * while others leave that to the caller. AddSegments and InheritFromSourceColumns also cut chains
 * down to the steps at which the column has a value. Removing steps can leave a flag with an empty
 * chain, so a listed ID does not prove a flagged step.
 */
#include "engine/model/frame/column_segment_chain_collection.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/change_stamp.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

// Cursors keep addresses, not copies. The ID pointer goes to the map's own key, since the loop's
// string belongs to a temporary set that dies with the loop. An unordered_map keeps its elements
// in place on a rehash, but erasing a flag would leave its cursor dangling.
CFlagLookup::CFlagLookup(const CColumnSegmentChainCollection& flags) {
  for (const std::string& flagID : flags.GetFlagIDs()) {
    const CSegmentChain& chain = flags.GetChain(flagID);
    if (!chain.IsEmpty()) {
      m_aCursors.push_back(SCursor{&flags.GetChains().find(flagID)->first, &chain});
    }
  }
}

std::set<std::string> CFlagLookup::GetFlagsAtIndex(std::int64_t index) {
  std::set<std::string> flags;
  if (index < 0) {
    return flags;
  }
  for (SCursor& cursor : m_aCursors) {
    const std::vector<CSegment>& segments = cursor.m_pChain->GetSegments();
    // Going on from the stored segment is right only when the index is not below the stored one,
    // because the segments before it then end too early. Otherwise the walk starts at segment 0.
    std::size_t position = cursor.m_iIndex >= 0 && cursor.m_iIndex <= index ? cursor.m_uSegment : 0;
    while (position < segments.size() && segments[position].m_iLast < index) {
      ++position;
    }
    if (position < segments.size() && segments[position].m_iFirst <= index) {
      flags.insert(*cursor.m_pFlagID);
      // The cursor moves on a hit alone. With segments 0-4 and 9-12, index 4 stores segment 0;
      // indices 5 to 8 step past it, miss and store nothing; index 9 hits and stores segment 1.
      cursor.m_iIndex = index;
      cursor.m_uSegment = position;
    }
  }
  return flags;
}

CColumnSegmentChainCollection::CColumnSegmentChainCollection(CDataColumn* column)
    : m_pColumn(column), m_uChangeStamp(TakeNewChangeStamp()) {}

void CColumnSegmentChainCollection::TakeChangeStamp() {
  m_uChangeStamp = TakeNewChangeStamp();
}

CColumnSegmentChainCollection& CColumnSegmentChainCollection::operator=(const CColumnSegmentChainCollection& other) {
  // Self-assignment keeps the stamp. Otherwise the stamp is drawn anew rather than copied, so it
  // differs from the other collection's even though the chains are equal.
  if (&other != this) {
    TakeChangeStamp();
    m_mapChains = other.m_mapChains;
  }
  return *this;
}

void CColumnSegmentChainCollection::Clear() {
  TakeChangeStamp();
  m_mapChains.clear();
}

CColumnSegmentChainCollection::~CColumnSegmentChainCollection() = default;

bool CColumnSegmentChainCollection::operator==(const CColumnSegmentChainCollection& other) const {
  if (m_mapChains.size() != other.m_mapChains.size()) {
    return false;
  }
  // With equal sizes and unique IDs, finding each ID of this side on the other also rules out
  // extra IDs there. Owner and stamp take no part.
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

const CSegmentChain* CColumnSegmentChainCollection::FindChain(const std::string& flagID) const {
  const auto found = m_mapChains.find(flagID);
  return found != m_mapChains.end() ? &found->second : nullptr;
}

bool CColumnSegmentChainCollection::HasFlaggedSteps(const std::string& flagID) const {
  // An entry may hold a chain without steps, for example after RemoveSegments took out its last
  // one, so finding the chain is not enough.
  const CSegmentChain* chain = FindChain(flagID);
  return chain != nullptr && !chain->IsEmpty();
}

std::set<std::string> CColumnSegmentChainCollection::GetFlagsAtIndex(std::int64_t index) const {
  std::set<std::string> flags;
  if (index < 0) {
    return flags;
  }
  for (const auto& [flagID, chain] : m_mapChains) {
    const std::vector<CSegment>& segments = chain.GetSegments();
    // The search needs the segments ascending and disjoint. It finds the first one that ends at or
    // after the index: with 0-4 and 9-12, index 7 finds 9-12, whose first step 9 is larger, so the
    // flag is not set.
    const auto found = std::lower_bound(segments.begin(), segments.end(), index,
                                        [](const CSegment& segment, std::int64_t i) { return segment.m_iLast < i; });
    if (found != segments.end() && found->m_iFirst <= index) {
      flags.insert(flagID);
    }
  }
  return flags;
}

std::set<std::string> CColumnSegmentChainCollection::GetFlagsAtTimeStep(const ITimeContext& grid,
                                                                        std::int64_t index) const {
  // Without a data frame the index is not converted and is used as given.
  if (m_pColumn != nullptr && m_pColumn->GetDataFrame() != nullptr) {
    const CTimeContext columnGrid = GetColumnTimeContext();
    if (!date_time_functions::AreTimeContextsEqual(grid, columnGrid)) {
      // A grid that does not meet the column's names none of its steps.
      const std::optional<std::int64_t> moved = date_time_functions::ConvertTimeStepIndex(columnGrid, grid, index);
      // The moved index must lie between 0 and the number of steps less one. With 20 steps, a grid
      // that starts two steps later turns 18 into 20, which gives no flag.
      if (!moved || *moved < 0 || *moved >= m_pColumn->GetNumberOfTimeSteps()) {
        return {};
      }
      index = *moved;
    }
  }
  return GetFlagsAtIndex(index);
}

CTimeContext CColumnSegmentChainCollection::GetColumnTimeContext() const {
  return m_pColumn != nullptr ? m_pColumn->GetTimeContext() : CTimeContext();
}

void CColumnSegmentChainCollection::ClearColumnCache() const {
  if (m_pColumn != nullptr) {
    m_pColumn->ClearCache(0);
  }
}

void CColumnSegmentChainCollection::LimitToDataTimeSteps(CSegmentChain& chain) const {
  if (m_pColumn == nullptr || m_pColumn->GetDataFrame() == nullptr) {
    return;
  }
  chain.And(*m_pColumn->GetCache().GetSegmentChain(CDataColumnCache::VALID));
}

CSegmentChain CColumnSegmentChainCollection::AddSegments(const std::string& flagID, CSegmentChain chain) {
  TakeChangeStamp();
  // Limiting comes before the test for emptiness, so a request that meets no value creates no
  // entry for the flag.
  LimitToDataTimeSteps(chain);
  if (chain.IsEmpty()) {
    return CSegmentChain(GetColumnTimeContext());
  }
  const auto found = m_mapChains.find(flagID);
  if (found != m_mapChains.end()) {
    CSegmentChain added(GetColumnTimeContext());
    // Or unites the chain into the stored one and puts the newly flagged steps in added, which
    // decides whether the cache must go.
    found->second.Or(chain, added);
    if (!added.IsEmpty()) {
      ClearColumnCache();
    }
    return added;
  }
  SetChain(flagID, std::move(chain));
  ClearColumnCache();
  // Read back from the map, because SetChain may have re-anchored the chain it was given. For a
  // flag that had no entry, the whole chain is new.
  return m_mapChains.at(flagID);
}

bool CColumnSegmentChainCollection::AddTimeStep(const std::set<std::string>& flagIDs, std::int64_t index) {
  TakeChangeStamp();
  bool changed = false;
  for (const std::string& flagID : flagIDs) {
    const auto found = m_mapChains.find(flagID);
    if (found == m_mapChains.end()) {
      // The call stands left of || so that a change found for an earlier flag does not skip it.
      changed = SetChain(flagID, CSegmentChain(GetColumnTimeContext(), CSegment(index, index))) || changed;
    } else {
      changed = found->second.AddTimeStep(index) || changed;
    }
  }
  if (changed) {
    ClearColumnCache();
  }
  return changed;
}

bool CColumnSegmentChainCollection::SetChain(const std::string& flagID, CSegmentChain chain) {
  TakeChangeStamp();
  if (m_mapChains.contains(flagID)) {
    return MergeChain(flagID, chain);
  }
  const CTimeContext grid = GetColumnTimeContext();
  // Without a valid reference date on the column there is nothing to re-anchor to, and the chain
  // keeps its own. An empty chain is stored as well, and the answer is still true.
  if (grid.GetReferenceDate().IsValid() && !date_time_functions::AreTimeContextsEqual(chain, grid)) {
    chain.SetReferenceDate(grid.GetReferenceDate());
  }
  m_mapChains.emplace(flagID, std::move(chain));
  return true;
}

bool CColumnSegmentChainCollection::MergeChain(const std::string& flagID, const CSegmentChain& chain) {
  TakeChangeStamp();
  // try_emplace adds an empty chain when the ID is absent and otherwise yields the present one, so
  // both cases end in the same Or.
  return m_mapChains.try_emplace(flagID, GetColumnTimeContext()).first->second.Or(chain);
}

bool CColumnSegmentChainCollection::RemoveFlag(const std::string& flagID) {
  TakeChangeStamp();
  if (m_mapChains.erase(flagID) == 0) {
    return false;
  }
  ClearColumnCache();
  return true;
}

bool CColumnSegmentChainCollection::RemoveSegments(const std::string& flagID, const CSegmentChain& chain) {
  TakeChangeStamp();
  const auto found = m_mapChains.find(flagID);
  // A chain emptied here stays in the map under its ID, unlike in EditChains, which drops it.
  if (found == m_mapChains.end() || !found->second.Not(chain)) {
    return false;
  }
  ClearColumnCache();
  return true;
}

bool CColumnSegmentChainCollection::RemoveSegmentsFromAllFlags(const CSegmentChain& chain) {
  bool changed = false;
  for (const std::string& flagID : GetFlagIDs()) {
    changed = RemoveSegments(flagID, chain) || changed;
  }
  return changed;
}

bool CColumnSegmentChainCollection::RenameFlag(const std::string& oldID, const std::string& newID) {
  TakeChangeStamp();
  const auto found = m_mapChains.find(oldID);
  if (found == m_mapChains.end() || oldID == newID) {
    return false;
  }
  // The chain is moved out before its entry is erased. The insert comes last, since it can rehash
  // the map and invalidate the iterator.
  CSegmentChain chain = std::move(found->second);
  m_mapChains.erase(found);
  m_mapChains.insert_or_assign(newID, std::move(chain));
  return true;
}

void CColumnSegmentChainCollection::InheritFromSourceColumns() {
  TakeChangeStamp();
  if (m_pColumn == nullptr || !m_pColumn->IsCalculated() ||
      !m_pColumn->GetCalculator()->GetDefinition()->m_bUnfilteredInputs) {
    return;
  }
  // The old chains go first, so a flag that no source has any more does not linger.
  m_mapChains.clear();
  for (const CDataColumn* source : m_pColumn->GetCalculator()->GetSourceColumns()) {
    // The column itself is skipped because its flags would be read from the very map being filled.
    if (source == nullptr || source == m_pColumn) {
      continue;
    }
    for (const auto& [flagID, chain] : source->GetFlaggedSegments().GetChains()) {
      MergeChain(flagID, chain);
    }
  }
  if (m_pColumn->GetDataFrame() != nullptr) {
    // EditChains is used for its dropping of empty chains: a source flag set just where this
    // column has no value leaves no entry. The answer true goes unused.
    EditChains([this](CSegmentChain& chain) {
      LimitToDataTimeSteps(chain);
      return true;
    });
  }
}

bool CColumnSegmentChainCollection::EditChains(const std::function<bool(CSegmentChain&)>& edit) {
  TakeChangeStamp();
  bool changed = false;
  for (auto entry = m_mapChains.begin(); entry != m_mapChains.end();) {
    changed = edit(entry->second) || changed;
    // erase returns the following entry, which keeps the walk valid while entries go. The test
    // runs whatever the edit answered, so chains that were empty beforehand go too.
    entry = entry->second.IsEmpty() ? m_mapChains.erase(entry) : std::next(entry);
  }
  return changed;
}

void CColumnSegmentChainCollection::save(cereal::BinaryOutputArchive& ar) const {
  // The count covers chains without a step as well, because they are written below like the rest.
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_mapChains.size()));
  // In ID order, so that the same flags always give the same bytes.
  for (const std::string& flagID : GetFlagIDs()) {
    ar(flagID);
    m_mapChains.at(flagID).save(ar);
  }
}

void CColumnSegmentChainCollection::load(cereal::BinaryInputArchive& ar) {
  TakeChangeStamp();
  utilities::LoadArchiveSchema(ar, 0, "CColumnSegmentChainCollection");
  std::uint64_t count = 0;
  ar(count);
  // Chains are gathered in a local map and swapped in at the end, so a read that throws leaves the
  // old chains in place, though under a new stamp. When an ID comes twice, the later chain with
  // steps wins.
  std::unordered_map<std::string, CSegmentChain> chains;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string flagID;
    CSegmentChain chain;
    utilities::LoadArchiveText(ar, flagID);
    chain.load(ar);
    if (!chain.IsEmpty()) {
      chains.insert_or_assign(std::move(flagID), std::move(chain));
    }
  }
  m_mapChains.swap(chains);
}

}  // namespace aeolyx_engine_lib
