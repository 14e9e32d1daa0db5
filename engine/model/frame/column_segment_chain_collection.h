#pragma once
// Where each flag is set on one data column: one segment chain of the
// column's time steps per flag ID. Flag definitions live in the data
// frame's flag manager; this only records the flagged steps. Flag IDs are
// compared byte for byte here.
//
// No lock of its own: writers run while no other thread reads the column.
// Look-ups by step index never move the chains' own look-up cursors, so
// several threads may read one column at once; a scan over increasing
// indices keeps its cursors in its own CFlagLookup.
//
// Every writer takes a new change stamp, unique across all collections of
// the process, so a reader that kept the collection's address and stamp
// knows by one compare that nothing of it changed (and that no other
// collection took its place at that address).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CColumnSegmentChainCollection;
class CDataColumn;

// The flags of one column step by step, for a scan over increasing indices:
// each chain is searched on from where the previous look-up stopped, so a
// scan costs one step per segment boundary. A smaller index than the last
// one starts that chain afresh. The collection must outlive the lookup and
// not change while it is used.
class CFlagLookup {
 public:
  explicit CFlagLookup(const CColumnSegmentChainCollection& flags);
  // The IDs of the flags whose chain holds the column's step index; empty
  // for a negative index.
  std::set<std::string> GetFlagsAtIndex(std::int64_t index);

 private:
  struct SCursor {
    const std::string* m_pFlagID;
    const CSegmentChain* m_pChain;
    std::int64_t m_iIndex = -1;  // the last index looked up; -1 none yet
    std::size_t m_uSegment = 0;  // the segment found for it
  };
  std::vector<SCursor> m_aCursors;  // in flag ID order
};

class CColumnSegmentChainCollection {
 public:
  explicit CColumnSegmentChainCollection(CDataColumn* column);
  CColumnSegmentChainCollection(const CColumnSegmentChainCollection&) = delete;
  // Copies the chains; the owner stays.
  CColumnSegmentChainCollection& operator=(const CColumnSegmentChainCollection& other);
  virtual ~CColumnSegmentChainCollection();

  void Clear();
  bool IsEmpty() const { return m_mapChains.empty(); }
  std::size_t GetNumberOfFlags() const { return m_mapChains.size(); }
  // The same flag IDs, each with an equal chain (the same steps with the
  // reference dates written in the same offset).
  bool operator==(const CColumnSegmentChainCollection& other) const;

  // Ordered by ID.
  std::set<std::string> GetFlagIDs() const;
  // 0 for a flag without a chain.
  std::size_t GetSegmentCount(const std::string& flagID) const;
  // Throws callbacks::general_exception "ERROR_FLAGGED_SEGMENT_CHAIN_NOT_FOUND"
  // for a flag without a chain.
  const CSegmentChain& GetSegmentChainForFlag(const std::string& flagID) const;
  // nullptr for a flag without a chain.
  const CSegmentChain* FindChain(const std::string& flagID) const;
  // Throws std::out_of_range for a flag without a chain.
  const CSegmentChain& GetChain(const std::string& flagID) const { return m_mapChains.at(flagID); }
  // The flags set at the column's step index (see CFlagLookup).
  std::set<std::string> GetFlagsAtIndex(std::int64_t index) const;
  // The same for a step of another grid, moved onto the column's grid; a
  // step outside the column's values, or of a grid that does not meet the
  // column's, gives no flag.
  std::set<std::string> GetFlagsAtTimeStep(const ITimeContext& grid, std::int64_t index) const;
  // Whether the flag is set on at least one step.
  bool HasFlaggedSteps(const std::string& flagID) const;
  const std::unordered_map<std::string, CSegmentChain>& GetChains() const { return m_mapChains; }
  // New at construction and at every call of a writer, changed or not;
  // never 0.
  std::uint64_t GetChangeStamp() const { return m_uChangeStamp; }

  // Sets the flag on the chain's steps at which the column has a value
  // (every step for an orphan column) and returns the steps that were not
  // flagged before, on the column's grid; clears the column's cache when
  // there are some.
  CSegmentChain AddSegments(const std::string& flagID, CSegmentChain chain);
  // Sets every flag of the set on the step; clears the column's cache once
  // when a chain changed.
  bool AddTimeStep(const std::set<std::string>& flagIDs, std::int64_t index);
  // Stores the chain for a flag without one (re-anchored onto the column's
  // reference date when its grid differs), or unites it into the flag's
  // chain. The caller clears the column's cache.
  bool SetChain(const std::string& flagID, CSegmentChain chain);
  // Unites the chain into the flag's chain, made empty on the column's grid
  // first when the flag has none; whether the flag's chain changed.
  bool MergeChain(const std::string& flagID, const CSegmentChain& chain);
  // False when absent; the column's flag-dependent cached chains go.
  bool RemoveFlag(const std::string& flagID);
  // Takes the chain's steps out of the flag's chain; when that changed it,
  // the column's flag-dependent cached chains go.
  bool RemoveSegments(const std::string& flagID, const CSegmentChain& chain);
  // RemoveSegments for every flag; whether any chain changed.
  bool RemoveSegmentsFromAllFlags(const CSegmentChain& chain);
  // Moves the old flag's chain to the new ID (replacing a chain the new ID
  // had); false when the old flag has none or the IDs are equal. The caller
  // clears the column's cache.
  bool RenameFlag(const std::string& oldID, const std::string& newID);
  // Keeps only the steps at which the owning column has a value; unchanged
  // for an orphan column.
  void LimitToDataTimeSteps(CSegmentChain& chain) const;
  // For a calculated column whose definition inherits flags: the chains of
  // its source columns, united, on the steps at which it has a value. The
  // caller clears the column's cache.
  void InheritFromSourceColumns();
  // Applies the edit to every flag's chain and drops the chains left
  // without a step; whether any edit answered a change. The caller clears
  // the column's cache.
  bool EditChains(const std::function<bool(CSegmentChain&)>& edit);

  // Binary: u16 schema 0 ("CColumnSegmentChainCollection"), u64 count, then
  // per flag in ascending ID order its ID and its chain. Reading drops
  // flags whose chain has no step.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  // The grid of the owning column's data frame; none for an orphan column.
  CTimeContext GetColumnTimeContext() const;
  void ClearColumnCache() const;
  void TakeChangeStamp();

  CDataColumn* m_pColumn;  // the owner; never owned
  std::unordered_map<std::string, CSegmentChain> m_mapChains;
  std::uint64_t m_uChangeStamp;
};

}  // namespace aeolyx_engine_lib
