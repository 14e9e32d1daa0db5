#pragma once
// The flag part of a filter: which flagged and unflagged time steps take
// part in an analysis.

#include <set>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CHashAccumulator;
class CWorkbook;

class CFilterCriterionFlag {
 public:
  // The cleared criterion: both sets empty, not applied, every column.
  CFilterCriterionFlag() = default;
  // Applied to every column: the frame's flags that count in calculations
  // and the unflagged steps taken in, the flags its columns carry that do
  // not count taken out. A frame of a workbook's dataset takes the
  // workbook's (SetFromWorkbook).
  explicit CFilterCriterionFlag(const CDataFrame& frame);
  // SetFromWorkbook.
  explicit CFilterCriterionFlag(const CWorkbook& workbook);
  // Those flags taken in, none taken out; applied to every column.
  explicit CFilterCriterionFlag(const std::set<std::string>& selectedFlagIDs);
  CFilterCriterionFlag(const CFilterCriterionFlag&) = default;
  CFilterCriterionFlag& operator=(const CFilterCriterionFlag&) = default;
  virtual ~CFilterCriterionFlag();

  bool operator==(const CFilterCriterionFlag& other) const;

  // Applied to every column: for each active dataset with a current frame,
  // its flags that count in calculations and the unflagged steps taken in,
  // the flags its columns carry that do not count taken out.
  void SetFromWorkbook(const CWorkbook& workbook);
  // Takes the flag in (and no longer out); true when that changed anything.
  bool IncludeFlag(const std::string& flagID);
  // The flag, found in either set ignoring letter case, takes the new ID;
  // true when either set held it.
  bool RenameFlag(const std::string& flagID, const std::string& newID);
  // The flag, found in either set ignoring letter case, is joined there by
  // the other ID, so that the criterion takes in or out the steps of both
  // (an arriving dataset's flag kept under a new ID); true when that
  // changed either set.
  bool AddFlagAlongside(const std::string& flagID, const std::string& otherID);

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

// Remove the IDs from the set; true when any was there.
bool RemoveFlagIDs(std::set<std::string>& flagIDs, const std::set<std::string>& remove);
bool RemoveFlagID(std::set<std::string>& flagIDs, const std::string& remove);

}  // namespace aeolyx_engine_lib
