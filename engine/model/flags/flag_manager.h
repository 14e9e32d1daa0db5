#pragma once
// The flags of one data frame: the definitions of the flags that its
// columns may carry and the IDs of the three special-purpose flags that the
// engine applies itself. Flagged time steps live in the columns. Two flag
// IDs name the same flag when they are equal ignoring letter case.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace aeolyx_engine_lib {

class CAppendResult;
class CDataColumn;
class CDataFrame;
struct SConflictResolutionOptionBasic;

struct SSpecialPurposeFlagIDs {
  std::string m_idTowerShading;
  std::string m_idInvalidData;
  std::string m_idSynthesizedData;

  // Exact comparison.
  friend bool operator==(const SSpecialPurposeFlagIDs&, const SSpecialPurposeFlagIDs&) = default;
};

// All three IDs are set and each names a flag of the list.
bool AreSpecialPurposeFlagIDsValid(const std::vector<CFlag>& flags, const SSpecialPurposeFlagIDs& ids);

// Which special-purpose IDs a change replaced: (old ID, new ID) per slot.
struct SSpecialPurposeFlagIDChanges {
  std::vector<std::pair<std::string, std::string>> m_aTowerShading;
  std::vector<std::pair<std::string, std::string>> m_aInvalidData;
  std::vector<std::pair<std::string, std::string>> m_aSynthesizedData;
};

// A change of a frame's flag set: renames (old ID, new ID; an empty new ID
// removes the flag), flags to add or update, and the special-purpose IDs.
struct SFlagModification {
  std::vector<std::pair<std::string, std::string>> m_aRenames;
  std::vector<CFlag> m_aFlags;
  SSpecialPurposeFlagIDs m_SpecialPurposeFlagIDs;
};

class CFlagManager {
 public:
  explicit CFlagManager(const CDataFrame* frame) : m_pDataFrame(frame) {}
  CFlagManager(const CFlagManager&) = delete;
  // Copies the flags and the special-purpose IDs; the owning frame stays.
  CFlagManager& operator=(const CFlagManager& other);
  virtual ~CFlagManager();

  // No flags, three empty IDs.
  void Clear();
  // Equal flag lists (element by element) and the same three IDs.
  bool operator==(const CFlagManager& other) const;

  const std::vector<CFlag>& GetFlagList() const { return m_aFlags; }
  const SSpecialPurposeFlagIDs& GetSpecialPurposeFlagIDs() const { return m_SpecialPurposeFlagIDs; }
  bool HasFlag(const std::string& flagID) const { return FindFlag(flagID) != nullptr; }
  // nullptr when no flag has the ID.
  const CFlag* FindFlag(const std::string& flagID) const;
  // Appends a copy when the ID is not empty and not present.
  bool AddFlagIfNew(const CFlag& flag);
  // Appends a copy under its own ID when that is free, else under the ID
  // MakeUniqueFlagID makes of it; `usedID` tells which (empty when nothing
  // was added).
  bool AddFlagWithUniqueID(const CFlag& flag, std::string& usedID);
  // Copies every field, the ID's spelling included, onto the stored flag of
  // that ID; true when a field (or the ID's letter case) differed. False
  // for an empty or unknown ID.
  bool UpdateFlag(const CFlag& flag);
  bool AddOrUpdateFlag(const CFlag& flag);
  // The flag whose ID equals the old one ignoring case takes the new ID;
  // false when there is none.
  bool RenameFlag(const std::string& oldID, const std::string& newID);
  // Removes the flag whose ID equals the ID ignoring case (the others keep
  // their order); false when there is none.
  bool RemoveFlag(const std::string& flagID);
  // Forgets the flags' identifiers in a database the dataset left.
  void ClearDatabaseIDs();
  // The wanted ID ("Flag1" when empty), counted up with the next-name rule
  // until no flag of the list has it.
  static std::string MakeUniqueFlagID(const std::vector<CFlag>& flags, const std::string& wanted);

  // The flags carried by the frame's columns (with `onlyInColumns`) or all
  // flags; with `withUnflagged` the unflagged pseudo-flag first.
  std::vector<CFlag> GetFlags(bool onlyInColumns, bool withUnflagged) const;
  std::set<std::string> GetFlagIDs(bool onlyInColumns, bool withUnflagged) const;
  std::set<std::string> GetFlagIDsInColumns(const std::vector<const CDataColumn*>& columns, bool withUnflagged) const;
  // The IDs of GetFlagsInColumns split by their include-in-calculations
  // switch (the pseudo-flag counts as included).
  void SplitFlagIDsInColumns(const std::vector<const CDataColumn*>& columns, std::set<std::string>& included,
                             std::set<std::string>& excluded, bool withUnflagged) const;
  std::vector<CFlag> GetFlagsIncludedInCalculations() const;
  std::set<std::string> GetFlagIDsHiddenInGraphs() const;
  // The flags of the IDs, sorted by ID; unknown IDs are skipped.
  std::vector<CFlag> GetFlagsByIDs(const std::set<std::string>& flagIDs) const;

  // The flags, in list order, that at least one of the columns (of this
  // frame, told apart from columns of other frames by the frame number)
  // carries on some step; with `withUnflagged` the unflagged pseudo-flag
  // first.
  std::vector<CFlag> GetFlagsInColumns(const std::vector<const CDataColumn*>& columns, bool withUnflagged) const;
  // Every flag ID whose flag counts in calculations (only those carried by
  // the frame's columns with `onlyInColumns`), with "<Unflagged data>" when
  // asked.
  std::set<std::string> GetFlagIDsIncludedInCalculations(bool onlyInColumns, bool withUnflagged) const;
  // The IDs of the flags carried by the frame's columns that do not count in
  // calculations.
  std::set<std::string> GetFlagIDsExcludedFromCalculations() const;
  // The pseudo-flag of the unflagged steps: shown, included in
  // calculations, dark grey unless a stored flag of that ID gives a colour.
  CFlag GetUnflaggedDataFlag() const;

  // Special-purpose flags.
  // False when the IDs are the same as now (ignoring case). Throws
  // callbacks::general_exception "ERROR_INVALID_SPECIAL_PURPOSE_FLAG_IDS",
  // changing nothing, when an ID names no flag. Otherwise records each
  // replaced ID in `changes` (when given) and stores the IDs.
  bool SetSpecialPurposeFlagIDs(const SSpecialPurposeFlagIDs& ids, SSpecialPurposeFlagIDChanges* changes = nullptr);
  // Whether the flag set would be complete after the modification, tried
  // on a copy; throws as SetSpecialPurposeFlagIDs for new special-purpose
  // IDs that name no flag of the result.
  bool IsFlagModificationValid(const SFlagModification& modification) const;
  // The favourite flags sorted by ID and the favourite special-purpose IDs.
  void ResetToFavoriteFlags();
  // Completes the flag set: the three special-purpose flags (from the
  // favourites, by name or by their switches) and a definition for every
  // flag the columns and the dataset's flag rules use.
  void AssignDefaultSpecialPurposeFlags();
  // The three special-purpose IDs name flags, and so does every flag ID the
  // frame's columns or its dataset's flag rules use.
  bool AreFlagsComplete() const;

  // Brings in the flags that the appending frame's columns carry. A flag
  // whose properties differ is settled by the option: the master's kept
  // (2), the appended taken (3), or otherwise the error
  // "ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR" recorded and thrown as
  // std::runtime_error. Changes the database may not store (without
  // `mayChangeFlagDefinitions`) mark the result.
  void MergeFlagsForAppend(const CFlagManager& appending, bool mayChangeFlagDefinitions,
                           const SConflictResolutionOptionBasic& option, CAppendResult& result);

  // u16 schema 1 ("flag manager"), a second u16 1 (not checked), the three
  // special-purpose IDs, then the flags (u64 count, each in its binary form).
  // Reading replaces the flags and the IDs.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  std::vector<const CDataColumn*> GetFrameColumns() const;
  CFlag* FindFlagToChange(const std::string& flagID);
  // The flags set on some step of the frame's columns, and those the
  // dataset's flag rules set.
  std::set<std::string> GetFlagIDsUsedByFrame() const;
  std::set<std::string> GetFlagIDsUsedByFlagRules() const;

  const CDataFrame* m_pDataFrame;  // the owner; never owned
  std::vector<CFlag> m_aFlags;
  SSpecialPurposeFlagIDs m_SpecialPurposeFlagIDs;
};

}  // namespace aeolyx_engine_lib
