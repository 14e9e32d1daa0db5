#pragma once
// Where each flag is set on one data column: one segment chain of the
// column's time steps per flag ID. Flag definitions live in the data
// frame's flag manager; this only records the flagged steps. Flag IDs are
// compared byte for byte here.
//
// No lock of its own: writers run while no other thread reads the column.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/foundation/archive_fwd.h"
#include "engine/timeseries/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class CColumnSegmentChainCollection {
 public:
  explicit CColumnSegmentChainCollection(CDataColumn* column) : m_pColumn(column) {}
  CColumnSegmentChainCollection(const CColumnSegmentChainCollection&) = delete;
  // Copies the chains; the owner stays.
  CColumnSegmentChainCollection& operator=(const CColumnSegmentChainCollection& other);
  virtual ~CColumnSegmentChainCollection();

  void Clear() { m_mapChains.clear(); }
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
  // Whether the flag is set on at least one step.
  bool HasFlaggedSteps(const std::string& flagID) const;
  const std::unordered_map<std::string, CSegmentChain>& GetChains() const { return m_mapChains; }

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
  bool RemoveChain(const std::string& flagID, const CSegmentChain& chain);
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

  CDataColumn* m_pColumn;  // the owner; never owned
  std::unordered_map<std::string, CSegmentChain> m_mapChains;
};

}  // namespace aeolyx_engine_lib
