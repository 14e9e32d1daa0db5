#pragma once
// The user's library of favourite flags: the flag definitions that new
// datasets receive, and which three of them serve the special purposes
// (tower shading, invalid data, synthesized data). It lives in a folder of
// XML files, one per flag, and "SpecialPurposeFlagsV5.xml" for the three
// IDs. A short-lived object: load it, read or change it, let it go. Flag
// IDs are compared ignoring letter case.

#include <string>
#include <vector>

#include "engine/model/flags/flag_manager.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {

// The files of a favourites folder that match the pattern, in name order,
// so that the same folder reads the same on every file system.
std::vector<std::string> ListFavoriteFiles(const std::string& folder, const std::string& pattern);

// One special-purpose slot: its ID in the record, its built-in flag, the
// words one of which its flag's ID contains (any letter case), and the
// switches (shown in graphs, included in calculations) its flag has by
// preference, then as a second choice when it has one.
struct SSpecialPurposeSlot {
  std::string SSpecialPurposeFlagIDs::*m_pID;
  const CFlag& (*m_pGetBuiltInFlag)();
  std::vector<std::string> m_asWords;
  bool m_bShown;
  bool m_bIncluded;
  bool m_bHasSecondChoice;
  bool m_bSecondShown;
  bool m_bSecondIncluded;
};
// Invalid data, synthesized data, tower shading: the order in which the
// slots are chosen.
const std::vector<SSpecialPurposeSlot>& GetSpecialPurposeSlots();
// The first flag with the slot's switches whose ID names the slot, else
// the first with its switches, else the first with its second choice;
// nullptr when none fits.
const CFlag* FindSpecialPurposeCandidate(const std::vector<CFlag>& flags, const SSpecialPurposeSlot& slot);

bool HasFlagWithID(const std::vector<CFlag>& flags, const std::string& flagID);
// Fills the empty IDs, invalid data first, then synthesized data, then
// tower shading: the built-in flag's ID when the list has it with the
// built-in switches, else the first flag with the slot's switches whose ID
// matches the slot's pattern, else the first with the slot's switches (or
// its second choice), else the built-in ID. True when an ID changed.
bool ChooseDefaultSpecialPurposeFlagIDs(const std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& ids);
// Appends, for each ID the list lacks, the built-in flag of that ID or a
// copy of the slot's built-in flag under that ID.
void AddMissingSpecialPurposeFlags(std::vector<CFlag>& flags, const SSpecialPurposeFlagIDs& ids);
// The IDs file: "SpecialPurposeFlagIDs" with "Schema" (1), "TowerShading",
// "Invalid" and "Synthesized". Saving gives false when the file cannot be
// written; loading gives false for any failure.
bool SaveSpecialPurposeFlagIDsToFile(const SSpecialPurposeFlagIDs& ids, const std::string& path);
bool LoadSpecialPurposeFlagIDsFromFile(SSpecialPurposeFlagIDs& ids, const std::string& path);

// The file name of each flag in the folder, in list order: the ID made a
// valid name that the folder listing finds (never beginning with "."),
// distinct from the others and from the IDs file ignoring letter case.
std::vector<std::string> MakeFavoriteFlagFileNames(const std::vector<CFlag>& flags);

// The older store of favourite flags in the folder: its flag files turned
// into current flags and, for each purpose, the ID of the flag whose number
// the older ID file names (empty when none has it). False unless a flag and
// the ID file were read.
bool ReadOlderFavoriteFlags(const std::string& folder, std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& ids);

class CFavoriteFlagManager {
 public:
  // The library in the favourite-flags folder of the user's preferences.
  CFavoriteFlagManager();
  // The library in that folder; an empty folder name gives the built-in
  // flags and never touches the file system.
  explicit CFavoriteFlagManager(const std::string& folder);
  virtual ~CFavoriteFlagManager();

  // Reads the folder, or starts from the built-in flags, and repairs what it
  // read (unique IDs, valid special-purpose IDs), writing the repaired
  // library back. Never fails: problems leave the built-in flags or what
  // could be read.
  void Load();
  // Rewrites the folder when the special-purpose IDs are valid; otherwise
  // writes nothing. The old files are replaced only once every new one is
  // written; a failed write leaves the folder as it was.
  void Save() const;

  const std::vector<CFlag>& GetFlags() const { return m_aFlags; }
  const SSpecialPurposeFlagIDs& GetSpecialPurposeFlagIDs() const { return m_SpecialPurposeFlagIDs; }
  // Sorted by ID (plain byte order, stable).
  std::vector<CFlag> CopySortedFlags() const;
  bool FindFlag(const std::string& flagID, CFlag& flag) const;
  // The favourite of that ID, else the built-in flag of that ID, else a
  // default flag with that ID.
  CFlag GetFlag(const std::string& flagID) const;
  // Adds a copy with a usable ID unless a favourite has it; saves.
  bool AddFlag(const CFlag& flag);
  // Each replaces one special-purpose ID and saves when the three IDs then
  // name favourites; otherwise changes nothing and gives false.
  bool SetTowerShadingFlagID(const std::string& flagID);
  bool SetInvalidFlagID(const std::string& flagID);
  bool SetSynthesizedFlagID(const std::string& flagID);
  // Gives every flag a usable ID: trimmed; an empty one the title of the
  // file it came from, else a free ID made from "Flag".
  void NormalizeFlagIDs(std::vector<CFlag>& flags) const;
  // The edited library in one store: the flags with usable, unique IDs and
  // the special-purpose IDs where they name one of them (the others chosen
  // as defaults), then saved. False, changing nothing, when the IDs cannot
  // be made to name flags of the list (an empty list).
  bool ReplaceFlags(std::vector<CFlag> flags, const SSpecialPurposeFlagIDs& ids);

 private:
  // Reads the current store; false when it holds nothing usable. `found`
  // tells whether the special-purpose IDs file was read.
  bool ReadFavoriteFlagsFolder(std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& ids, bool& found) const;
  bool SetSpecialPurposeFlagID(std::string SSpecialPurposeFlagIDs::*slot, const std::string& flagID);
  // Renames or drops flags of equal IDs, keeping the first.
  static void MakeFlagIDsUnique(std::vector<CFlag>& flags);

  std::string m_sFolder;  // ends in a separator; empty: no folder
  std::vector<CFlag> m_aFlags;
  SSpecialPurposeFlagIDs m_SpecialPurposeFlagIDs;
};

}  // namespace aeolyx_engine_lib
