/*
 * Keeps a frame's flag definitions in one ordered list beside three special-purpose IDs, and finds
 * flags by a linear scan that ignores letter case. Editing methods change the list alone; the
 * special-purpose IDs are set separately and can name a missing flag until they are updated or
 * completed. Column queries match the list against the flagged segments of the frame's columns.
 * AssignDefaultSpecialPurposeFlags fills gaps from the favourites, and AreFlagsComplete tells
 * whether any remain. Proposed changes are tried on a copy, and loading replaces the content only
 * once everything has been read.
 */
#include "engine/model/flags/flag_manager.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/append/append_result.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"

namespace aeolyx_engine_lib {
namespace {

// The three channels are equal, so the colour is the same in RGB and BGR byte order.
constexpr std::uint32_t kUnflaggedDataColor = 0x404040;

// Leaves out the flag ID and the database ID. MergeFlagsForAppend relies on this: flags from two
// datasets that differ only in their database IDs are no conflict.
bool HaveSameProperties(const CFlag& a, const CFlag& b) {
  return a.m_sDescription == b.m_sDescription && a.m_iColor == b.m_iColor &&
         a.m_bDisplayInTimeSeriesGraphs == b.m_bDisplayInTimeSeriesGraphs &&
         a.m_bIncludeInCalculations == b.m_bIncludeInCalculations;
}

// Looser than the exact operator== of the struct: IDs that differ only in letter case count as the
// same here.
bool AreSameIDs(const SSpecialPurposeFlagIDs& a, const SSpecialPurposeFlagIDs& b) {
  return utilities::AreEqualIgnoringCase(a.m_idTowerShading, b.m_idTowerShading) &&
         utilities::AreEqualIgnoringCase(a.m_idInvalidData, b.m_idInvalidData) &&
         utilities::AreEqualIgnoringCase(a.m_idSynthesizedData, b.m_idSynthesizedData);
}

// Shared by SetSpecialPurposeFlagIDs and IsFlagModificationValid, so both raise the same error
// code and text.
[[noreturn]] void ThrowInvalidSpecialPurposeFlagIDs() {
  throw callbacks::general_exception(
      "ERROR_INVALID_SPECIAL_PURPOSE_FLAG_IDS",
      "The special purpose flags passed into CFlagManager::SetSpecialPurposeFlagIDs were not valid");
}

}  // namespace

bool AreSpecialPurposeFlagIDsValid(const std::vector<CFlag>& flags, const SSpecialPurposeFlagIDs& ids) {
  for (const std::string* id : {&ids.m_idTowerShading, &ids.m_idInvalidData, &ids.m_idSynthesizedData}) {
    // The test for an empty ID comes first, so an unset slot fails whatever the list holds.
    // Nothing asks for three different flags: one ID in all three slots passes.
    if (id->empty() || !HasFlagWithID(flags, *id)) {
      return false;
    }
  }
  return true;
}

// The frame pointer is left alone, so column queries after the copy still ask this manager's own
// frame.
CFlagManager& CFlagManager::operator=(const CFlagManager& other) {
  if (&other != this) {
    m_aFlags = other.m_aFlags;
    m_SpecialPurposeFlagIDs = other.m_SpecialPurposeFlagIDs;
  }
  return *this;
}

CFlagManager::~CFlagManager() = default;

void CFlagManager::Clear() {
  m_aFlags.clear();
  m_SpecialPurposeFlagIDs = SSpecialPurposeFlagIDs{};
}

// The order of the list counts, so the same flags in another order are unequal. The owning frame
// is not compared.
bool CFlagManager::operator==(const CFlagManager& other) const {
  return m_aFlags == other.m_aFlags && m_SpecialPurposeFlagIDs == other.m_SpecialPurposeFlagIDs;
}

// The pointer leads into m_aFlags, so adding or removing flags, Clear, assignment or load can
// leave it dangling. Use it before the list changes.
const CFlag* CFlagManager::FindFlag(const std::string& flagID) const {
  for (const CFlag& flag : m_aFlags) {
    if (utilities::AreEqualIgnoringCase(flag.m_sFlagID, flagID)) {
      return &flag;
    }
  }
  return nullptr;
}

bool CFlagManager::AddFlagIfNew(const CFlag& flag) {
  // Keeps two rules of the list: no empty ID, and no two IDs that differ only in letter case.
  if (flag.m_sFlagID.empty() || HasFlag(flag.m_sFlagID)) {
    return false;
  }
  m_aFlags.push_back(flag);
  return true;
}

// Reuses the const search. Casting const away is permitted because this method runs only on a
// non-const manager, whose flags are not const either.
CFlag* CFlagManager::FindFlagToChange(const std::string& flagID) {
  return const_cast<CFlag*>(static_cast<const CFlagManager*>(this)->FindFlag(flagID));
}

std::string CFlagManager::MakeUniqueFlagID(const std::vector<CFlag>& flags, const std::string& wanted) {
  std::string id = wanted.empty() ? std::string("Flag1") : wanted;
  // The ID is tested before it is counted up, so a free wanted ID comes back unchanged. The loop
  // ends only because IncrementCopyCounter keeps giving new names.
  while (HasFlagWithID(flags, id)) {
    id = utilities::IncrementCopyCounter(id);
  }
  return id;
}

bool CFlagManager::AddFlagWithUniqueID(const CFlag& flag, std::string& usedID) {
  if (AddFlagIfNew(flag)) {
    usedID = flag.m_sFlagID;
    return true;
  }
  // Reached when the ID is empty or taken. The caller's flag stays as it was; the copy gets the
  // new ID, "Flag1" for an empty one if that is free.
  CFlag copy = flag;
  copy.SetFlagID(MakeUniqueFlagID(m_aFlags, flag.m_sFlagID));
  if (AddFlagIfNew(copy)) {
    usedID = copy.m_sFlagID;
    return true;
  }
  usedID.clear();
  return false;
}

bool CFlagManager::UpdateFlag(const CFlag& flag) {
  CFlag* stored = flag.m_sFlagID.empty() ? nullptr : FindFlagToChange(flag.m_sFlagID);
  if (stored == nullptr) {
    return false;
  }
  // Compared before the assignment below, after which the two would no longer differ. Respelling
  // "icing" as "Icing" counts as a change.
  const bool changed = !HaveSameProperties(*stored, flag) || stored->m_sFlagID != flag.m_sFlagID;
  *stored = flag;
  return changed;
}

// The special-purpose IDs do not follow a rename. If the flag fills such a slot, the caller must
// set the new ID there as well.
bool CFlagManager::RenameFlag(const std::string& oldID, const std::string& newID) {
  CFlag* flag = FindFlagToChange(oldID);
  if (flag == nullptr) {
    return false;
  }
  flag->SetFlagID(newID);
  return true;
}

// A special-purpose ID that named the flag stays behind, and AreFlagsComplete is then false until
// the slot names a stored flag again.
bool CFlagManager::RemoveFlag(const std::string& flagID) {
  return std::erase_if(m_aFlags, [&flagID](const CFlag& flag) {
           return utilities::AreEqualIgnoringCase(flag.m_sFlagID, flagID);
         }) > 0;
}

// The result depends on the path: a flag that was added gives true, while an update gives true
// only when it changed something.
bool CFlagManager::AddOrUpdateFlag(const CFlag& flag) {
  if (HasFlag(flag.m_sFlagID)) {
    return UpdateFlag(flag);
  }
  std::string usedID;
  return AddFlagWithUniqueID(flag, usedID);
}

std::vector<CFlag> CFlagManager::GetFlags(bool onlyInColumns, bool withUnflagged) const {
  if (onlyInColumns) {
    return GetFlagsInColumns(GetFrameColumns(), withUnflagged);
  }
  std::vector<CFlag> flags;
  if (withUnflagged) {
    flags.push_back(GetUnflaggedDataFlag());
  }
  flags.insert(flags.end(), m_aFlags.begin(), m_aFlags.end());
  return flags;
}

// The set compares IDs exactly, so a caller has to look them up in their stored spelling, unlike
// in HasFlag.
std::set<std::string> CFlagManager::GetFlagIDs(bool onlyInColumns, bool withUnflagged) const {
  std::set<std::string> ids;
  for (const CFlag& flag : GetFlags(onlyInColumns, withUnflagged)) {
    ids.insert(flag.m_sFlagID);
  }
  return ids;
}

std::set<std::string> CFlagManager::GetFlagIDsInColumns(const std::vector<const CDataColumn*>& columns,
                                                        bool withUnflagged) const {
  std::set<std::string> ids;
  for (const CFlag& flag : GetFlagsInColumns(columns, withUnflagged)) {
    ids.insert(flag.m_sFlagID);
  }
  return ids;
}

void CFlagManager::SplitFlagIDsInColumns(const std::vector<const CDataColumn*>& columns,
                                         std::set<std::string>& included, std::set<std::string>& excluded,
                                         bool withUnflagged) const {
  // Old content of both sets is dropped first, so the two must be different objects. Afterwards an
  // ID stands in the one set its switch selects.
  included.clear();
  excluded.clear();
  for (const CFlag& flag : GetFlagsInColumns(columns, withUnflagged)) {
    (flag.m_bIncludeInCalculations ? included : excluded).insert(flag.m_sFlagID);
  }
}

std::vector<CFlag> CFlagManager::GetFlagsIncludedInCalculations() const {
  std::vector<CFlag> flags;
  std::copy_if(m_aFlags.begin(), m_aFlags.end(), std::back_inserter(flags),
               [](const CFlag& flag) { return flag.m_bIncludeInCalculations; });
  return flags;
}

std::set<std::string> CFlagManager::GetFlagIDsHiddenInGraphs() const {
  std::set<std::string> ids;
  for (const CFlag& flag : m_aFlags) {
    if (!flag.m_bDisplayInTimeSeriesGraphs) {
      ids.insert(flag.m_sFlagID);
    }
  }
  return ids;
}

std::vector<CFlag> CFlagManager::GetFlagsByIDs(const std::set<std::string>& flagIDs) const {
  std::vector<CFlag> flags;
  // Looping over the flags on the outside returns a flag once even when the set holds its ID in
  // two spellings, such as "ice" and "ICE".
  for (const CFlag& flag : m_aFlags) {
    if (std::any_of(flagIDs.begin(), flagIDs.end(),
                    [&flag](const std::string& id) { return utilities::AreEqualIgnoringCase(flag.m_sFlagID, id); })) {
      flags.push_back(flag);
    }
  }
  // Sorts by exact character order, so capitals come before small letters: "Zero" stands before
  // "ice".
  std::stable_sort(flags.begin(), flags.end(),
                   [](const CFlag& a, const CFlag& b) { return a.m_sFlagID < b.m_sFlagID; });
  return flags;
}

bool CFlagManager::SetSpecialPurposeFlagIDs(const SSpecialPurposeFlagIDs& ids, SSpecialPurposeFlagIDChanges* changes) {
  // Comes before the check for existing flags, so passing the current IDs never throws, not even
  // three empty ones on a cleared manager. New IDs that differ only in letter case are not stored.
  if (AreSameIDs(ids, m_SpecialPurposeFlagIDs)) {
    return false;
  }
  if (!HasFlag(ids.m_idTowerShading) || !HasFlag(ids.m_idInvalidData) || !HasFlag(ids.m_idSynthesizedData)) {
    ThrowInvalidSpecialPurposeFlagIDs();
  }
  // Must run before the IDs are overwritten, as it needs the old ones. Pairs are appended without
  // clearing the lists, so one object can collect several calls. Changing only "Invalid" to "Bad"
  // adds ("Invalid", "Bad") to m_aInvalidData and nothing to the other two.
  if (changes != nullptr) {
    const auto record = [](const std::string& before, const std::string& after,
                           std::vector<std::pair<std::string, std::string>>& list) {
      if (!utilities::AreEqualIgnoringCase(before, after)) {
        list.emplace_back(before, after);
      }
    };
    record(m_SpecialPurposeFlagIDs.m_idTowerShading, ids.m_idTowerShading, changes->m_aTowerShading);
    record(m_SpecialPurposeFlagIDs.m_idInvalidData, ids.m_idInvalidData, changes->m_aInvalidData);
    record(m_SpecialPurposeFlagIDs.m_idSynthesizedData, ids.m_idSynthesizedData, changes->m_aSynthesizedData);
  }
  m_SpecialPurposeFlagIDs = ids;
  return true;
}

bool CFlagManager::IsFlagModificationValid(const SFlagModification& modification) const {
  // The copy constructor is deleted, so the copy is built on the same frame and then assigned.
  // This manager stays unchanged whatever the outcome.
  CFlagManager copy(m_pDataFrame);
  copy = *this;
  // Renames come before the added flags, which therefore have to use the new IDs. They apply in
  // order, each seeing the result of the last: with only "A" stored, "A" to "B" and then "B" to
  // "C" leaves "C".
  for (const auto& [oldID, newID] : modification.m_aRenames) {
    if (newID.empty()) {
      copy.RemoveFlag(oldID);
    } else if (newID != oldID) {
      copy.RenameFlag(oldID, newID);
    }
  }
  for (const CFlag& flag : modification.m_aFlags) {
    copy.AddOrUpdateFlag(flag);
  }
  const SSpecialPurposeFlagIDs& ids = modification.m_SpecialPurposeFlagIDs;
  // The copy still holds the IDs from before the renames. If the invalid-data flag "X" became "Y",
  // a modification naming "Y" differs and is looked up in the changed list. One still naming "X"
  // skips this block and fails the final check.
  if (!AreSameIDs(ids, copy.m_SpecialPurposeFlagIDs)) {
    if (!copy.HasFlag(ids.m_idTowerShading) || !copy.HasFlag(ids.m_idInvalidData) ||
        !copy.HasFlag(ids.m_idSynthesizedData)) {
      ThrowInvalidSpecialPurposeFlagIDs();
    }
    copy.m_SpecialPurposeFlagIDs = ids;
  }
  return AreSpecialPurposeFlagIDsValid(copy.m_aFlags, copy.m_SpecialPurposeFlagIDs);
}

void CFlagManager::MergeFlagsForAppend(const CFlagManager& appending, bool mayChangeFlagDefinitions,
                                       const SConflictResolutionOptionBasic& option, CAppendResult& result) {
  for (const CFlag& flag : appending.GetFlags(true, false)) {
    // The pointer is used only on paths that add nothing to the list, so growth of m_aFlags cannot
    // invalidate it while it is in use.
    CFlag* master = FindFlagToChange(flag.m_sFlagID);
    if (master == nullptr) {
      // The flag is added even without permission to change definitions; the result is only
      // marked. A flag with an empty ID is neither added nor marked.
      if (AddFlagIfNew(flag) && !mayChangeFlagDefinitions) {
        result.m_bExceedsDatabasePermissions = true;
      }
      continue;
    }
    // With equal properties the master keeps its own spelling of the ID and its own database ID.
    if (HaveSameProperties(*master, flag)) {
      continue;
    }
    switch (option.m_eOption) {
      // Nothing stored changes here, so the permission mark is not needed.
      case EConflictResolutionOption::USE_MASTER:
        if (option.m_bWarnIfConflictResolved) {
          result.AddWarning("WARNING_FLAG_PROPERTIES_CONFLICT_APPENDED_IGNORED", flag.m_sFlagID);
        }
        break;
      // The whole flag is copied over the master's, its ID spelling and database ID included.
      case EConflictResolutionOption::USE_APPENDED:
        if (!mayChangeFlagDefinitions) {
          result.m_bExceedsDatabasePermissions = true;
        }
        *master = flag;
        if (option.m_bWarnIfConflictResolved) {
          result.AddWarning("WARNING_FLAG_PROPERTIES_CONFLICT_MASTER_OVERWRITTEN", flag.m_sFlagID);
        }
        break;
      default: {
        const std::string text =
            "There were unexpected, unresolved flag property conflicts between this flag in the primary dataset: "
            "\n" +
            master->m_sFlagID + " [" + master->m_sDatabaseID + "], \nand this flag in the appending dataset: \n" +
            flag.m_sFlagID + " [" + flag.m_sDatabaseID + "]";
        // Recorded before the throw, so whoever catches the exception still finds the error in the
        // result. Flags handled earlier in the loop stay merged.
        result.SetError("ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR", text);
        throw std::runtime_error(text);
      }
    }
  }
}

// Definitions that columns or flag rules still need are not added back here;
// AssignDefaultSpecialPurposeFlags does that.
void CFlagManager::ResetToFavoriteFlags() {
  Clear();
  CFavoriteFlagManager favorites;
  favorites.Load();
  m_aFlags = favorites.CopySortedFlags();
  m_SpecialPurposeFlagIDs = favorites.GetSpecialPurposeFlagIDs();
}

std::set<std::string> CFlagManager::GetFlagIDsUsedByFrame() const {
  return m_pDataFrame != nullptr ? CDataFrameQuery(m_pDataFrame).GetFlagIDsInUse() : std::set<std::string>{};
}

std::set<std::string> CFlagManager::GetFlagIDsUsedByFlagRules() const {
  // The rules belong to the dataset, reached through the frame. Without either there are none, and
  // the empty set passes the completeness test.
  if (m_pDataFrame == nullptr || m_pDataFrame->GetDataset() == nullptr) {
    return {};
  }
  return m_pDataFrame->GetDataset()->m_flagRuleManager.GetFlagIDs();
}

bool CFlagManager::AreFlagsComplete() const {
  if (!AreSpecialPurposeFlagIDsValid(m_aFlags, m_SpecialPurposeFlagIDs)) {
    return false;
  }
  const auto defined = [this](const std::set<std::string>& ids) {
    return std::all_of(ids.begin(), ids.end(), [this](const std::string& id) { return HasFlag(id); });
  };
  return defined(GetFlagIDsUsedByFrame()) && defined(GetFlagIDsUsedByFlagRules());
}

void CFlagManager::AssignDefaultSpecialPurposeFlags() {
  const bool hasColumns = !GetFrameColumns().empty();
  // A frame with columns and a complete flag set is left as it is, before the favourites are
  // loaded at all.
  if (hasColumns && AreFlagsComplete()) {
    return;
  }
  CFavoriteFlagManager favorites;
  favorites.Load();
  const SSpecialPurposeFlagIDs& favoriteIDs = favorites.GetSpecialPurposeFlagIDs();
  if (!hasColumns) {
    // A manager that is still blank on a frame without columns takes over the favourites as a
    // whole, with no need to fill slots one by one.
    if (m_aFlags.empty() && m_SpecialPurposeFlagIDs == SSpecialPurposeFlagIDs{}) {
      m_aFlags = favorites.CopySortedFlags();
      m_SpecialPurposeFlagIDs = favoriteIDs;
      return;
    }
    if (m_aFlags == favorites.GetFlags() && AreSameIDs(m_SpecialPurposeFlagIDs, favoriteIDs)) {
      return;
    }
  }
  // The slot's member pointer selects the same ID in this manager and in the favourites. `id` is a
  // reference, so assigning to it sets the slot.
  for (const SSpecialPurposeSlot& slot : GetSpecialPurposeSlots()) {
    std::string& id = m_SpecialPurposeFlagIDs.*slot.m_pID;
    const std::string& favoriteID = favoriteIDs.*slot.m_pID;
    // An unset slot is filled in order of preference: the stored flag with the favourite's ID and
    // the same two switches, then a stored flag FindSpecialPurposeCandidate picks, and last the
    // favourite's ID itself.
    if (id.empty()) {
      CFlag favorite;
      const CFlag* chosen = nullptr;
      if (favorites.FindFlag(favoriteID, favorite)) {
        const auto same = std::find_if(m_aFlags.begin(), m_aFlags.end(), [&favorite](const CFlag& flag) {
          return utilities::AreEqualIgnoringCase(flag.m_sFlagID, favorite.m_sFlagID) &&
                 flag.m_bDisplayInTimeSeriesGraphs == favorite.m_bDisplayInTimeSeriesGraphs &&
                 flag.m_bIncludeInCalculations == favorite.m_bIncludeInCalculations;
        });
        chosen = same != m_aFlags.end() ? &*same : nullptr;
      }
      if (chosen == nullptr) {
        chosen = FindSpecialPurposeCandidate(m_aFlags, slot);
      }
      // The ID is copied out of the list here, before a push_back below can move the flags that
      // `chosen` points to.
      id = chosen != nullptr ? chosen->m_sFlagID : favoriteID;
    }
    // The slot now has an ID that may still lack a definition, because it came from the favourites
    // or its flag was missing all along.
    if (!HasFlag(id)) {
      CFlag favorite;
      if (favorites.FindFlag(id, favorite)) {
        m_aFlags.push_back(favorite);
      } else if (favorites.FindFlag(favoriteID, favorite)) {
        favorite.SetFlagID(id);
        m_aFlags.push_back(favorite);
      }
    }
  }
  for (const std::set<std::string>& used : {GetFlagIDsUsedByFlagRules(), GetFlagIDsUsedByFrame()}) {
    for (const std::string& id : used) {
      // Flags added a moment ago count too, so an ID that a rule spells "ice" and a column "ICE"
      // gets one definition.
      if (!HasFlag(id)) {
        m_aFlags.push_back(favorites.GetFlag(id));
      }
    }
  }
}

// The pointers are borrowed from the frame. No frame gives an empty list, which
// AssignDefaultSpecialPurposeFlags treats like a frame without columns.
std::vector<const CDataColumn*> CFlagManager::GetFrameColumns() const {
  std::vector<const CDataColumn*> columns;
  if (m_pDataFrame != nullptr) {
    for (const CDataColumn* column : m_pDataFrame->GetColumns()) {  // empty slots skipped
      columns.push_back(column);
    }
  }
  return columns;
}

std::vector<CFlag> CFlagManager::GetFlagsInColumns(const std::vector<const CDataColumn*>& columns,
                                                   bool withUnflagged) const {
  std::vector<CFlag> flags;
  if (withUnflagged) {
    flags.push_back(GetUnflaggedDataFlag());
  }
  for (const CFlag& flag : m_aFlags) {
    for (const CDataColumn* column : columns) {
      // Null columns and columns without a frame are skipped. Frames are matched by number, not by
      // address. With no owning frame no stored flag qualifies, though the pseudo-flag is still
      // returned when asked for.
      if (column != nullptr && column->GetDataFrame() != nullptr && m_pDataFrame != nullptr &&
          column->GetDataFrame()->GetFrameNumber() == m_pDataFrame->GetFrameNumber() &&
          column->GetFlaggedSegments().HasFlaggedSteps(flag.m_sFlagID)) {
        flags.push_back(flag);
        // One carrying column is enough; going on would list the flag again for the next one.
        break;
      }
    }
  }
  return flags;
}

std::set<std::string> CFlagManager::GetFlagIDsIncludedInCalculations(bool onlyInColumns, bool withUnflagged) const {
  std::set<std::string> ids;
  const std::vector<CFlag> flags = onlyInColumns ? GetFlagsInColumns(GetFrameColumns(), false) : m_aFlags;
  for (const CFlag& flag : flags) {
    if (flag.m_bIncludeInCalculations) {
      ids.insert(flag.m_sFlagID);
    }
  }
  // Added after the loop whatever the switches of the stored flags say, because unflagged data
  // counts in calculations.
  if (withUnflagged) {
    ids.insert(kUnflaggedDataFlagID);
  }
  return ids;
}

// Looks only at flags the columns carry, so an excluded flag that no step uses is missing here.
// The pseudo-flag is left out because it is never excluded.
std::set<std::string> CFlagManager::GetFlagIDsExcludedFromCalculations() const {
  std::set<std::string> ids;
  for (const CFlag& flag : GetFlagsInColumns(GetFrameColumns(), false)) {
    if (!flag.m_bIncludeInCalculations) {
      ids.insert(flag.m_sFlagID);
    }
  }
  return ids;
}

CFlag CFlagManager::GetUnflaggedDataFlag() const {
  std::uint32_t color = kUnflaggedDataColor;
  for (const CFlag& flag : m_aFlags) {
    // Compares exactly, letter case included. Only the colour is taken from the stored flag: one
    // switched off for calculations still yields a pseudo-flag that is included.
    if (flag.m_sFlagID == kUnflaggedDataFlagID) {
      color = flag.m_iColor;
      break;
    }
  }
  return CFlag(kUnflaggedDataFlagID, color, true, true, {});
}

void CFlagManager::save(cereal::BinaryOutputArchive& ar) const {
  // The explicit integer types fix how many bytes are written, whatever the size of size_t. The
  // order must stay in step with load, which reads the fields back one after another.
  ar(std::uint16_t{1}, std::uint16_t{1}, m_SpecialPurposeFlagIDs.m_idTowerShading,
     m_SpecialPurposeFlagIDs.m_idInvalidData, m_SpecialPurposeFlagIDs.m_idSynthesizedData,
     static_cast<std::uint64_t>(m_aFlags.size()));
  for (const CFlag& flag : m_aFlags) {
    flag.save(ar);
  }
}

void CFlagManager::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 1, "flag manager");
  // Read only to move past it, so that the IDs behind it are taken from the right place.
  std::uint16_t second = 0;
  SSpecialPurposeFlagIDs ids;
  std::uint64_t count = 0;
  ar(second, ids.m_idTowerShading, ids.m_idInvalidData, ids.m_idSynthesizedData, count);
  // Everything is read into locals and moved in at the end, so an archive that ends early throws
  // and leaves the manager as it was. The list grows flag by flag instead of reserving memory for
  // the stored count.
  std::vector<CFlag> flags;
  for (std::uint64_t i = 0; i < count; ++i) {
    CFlag flag;
    flag.load(ar);
    flags.push_back(std::move(flag));
  }
  m_aFlags.swap(flags);
  m_SpecialPurposeFlagIDs = std::move(ids);
}

void CFlagManager::ClearDatabaseIDs() {
  for (CFlag& flag : m_aFlags) {
    flag.m_sDatabaseID.clear();
  }
}

}  // namespace aeolyx_engine_lib
