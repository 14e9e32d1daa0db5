#pragma once
// The flag part of a filter: which flagged and unflagged time steps take
// part in an analysis.

#include <set>
#include <string>

#include "engine/foundation/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CHashAccumulator;

class CFilterCriterionFlag {
 public:
  // The cleared criterion: both sets empty, not applied, every column.
  CFilterCriterionFlag() = default;
  // Applied to every column: the frame's flags that count in calculations
  // and the unflagged steps taken in, the flags its columns carry that do
  // not count taken out.
  explicit CFilterCriterionFlag(const CDataFrame& frame);
  CFilterCriterionFlag(const CFilterCriterionFlag&) = default;
  CFilterCriterionFlag& operator=(const CFilterCriterionFlag&) = default;
  virtual ~CFilterCriterionFlag();

  bool operator==(const CFilterCriterionFlag& other) const;

  // The apply switch, the number and the IDs of each set, the all-columns
  // switch.
  void AddToHash(CHashAccumulator& hash) const;
  // The filter record's flag block: u16 schema 0 (not checked), the apply
  // and all-columns switches (u8), then the selected and the excluded IDs
  // (u64 count and texts).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // Off: flags do not restrict the selection at all.
  bool m_bApply = false;
  // Steps carrying any of these are taken in; "<Unflagged data>" takes in
  // the steps that carry no flag.
  std::set<std::string> m_setSelectedFlagIDs;
  // Steps carrying any of these are removed, even when also selected.
  std::set<std::string> m_setExcludedFlagIDs;
  // On: a step must pass in every column; off: in at least one.
  bool m_bAllColumns = true;
};

}  // namespace aeolyx_engine_lib
