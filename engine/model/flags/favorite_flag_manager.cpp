/*
 * Keeps a library of flags in a folder, with one XML file for each flag and one file for the IDs
 * of the three flags that serve a special purpose. Construction only sets the built-in flags; Load
 * must run before the folder's contents are seen. Load reads the folder, makes the IDs unique,
 * fills gaps in the three choices and writes the result back where it had to repair something.
 * Setting a choice or replacing the flags works on copies, which are checked against each other
 * before they are stored and saved, so a refused change leaves memory and disk alone.
 */
#include "engine/model/flags/favorite_flag_manager.h"

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>
#include <exception>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/flags/default_flags.h"
#include "engine/vocabulary/flags/legacy_flag.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// The writer and the reader both pass this name, so it has to stay the same for files already on
// disk.
constexpr const char* kIDsElement = "SpecialPurposeFlagIDs";

// The whole ID matches ".*(word|word).*" ignoring case: one of the words
// occurs in it. A plain search, so that no stored ID can exhaust a regular
// expression's stack.
bool NamesSlot(const std::string& flagID, const SSpecialPurposeSlot& slot) {
  if (flagID.find_first_of("\n\r") != std::string::npos) {
    return false;  // '.' matches no line end
  }
  // Only the ID is lowered, so the words of a slot must be stored in lower case. They also match
  // inside longer words: "Unshaded" contains "shade".
  std::string lower = flagID;
  utilities::ToLowerCase(lower);
  return std::any_of(slot.m_asWords.begin(), slot.m_asWords.end(),
                     [&lower](const std::string& word) { return lower.find(word) != std::string::npos; });
}

const CFlag* FindFlagWithSwitches(const std::vector<CFlag>& flags, bool shown, bool included,
                                  const SSpecialPurposeSlot* namedFor) {
  for (const CFlag& flag : flags) {
    // The first match wins, so the order of the flags decides between equals. A null `namedFor`
    // leaves the name out of the test.
    if (flag.m_bDisplayInTimeSeriesGraphs == shown && flag.m_bIncludeInCalculations == included &&
        (namedFor == nullptr || NamesSlot(flag.m_sFlagID, *namedFor))) {
      return &flag;
    }
  }
  return nullptr;
}

const CFlag* FindByID(const std::vector<CFlag>& flags, const std::string& flagID) {
  // The pointer returned leads into the vector, so it must not be used after a flag is added or
  // erased.
  const auto found = std::find_if(flags.begin(), flags.end(), [&flagID](const CFlag& flag) {
    return utilities::AreEqualIgnoringCase(flag.m_sFlagID, flagID);
  });
  return found != flags.end() ? &*found : nullptr;
}

template <class Archive>
void SaveIDs(Archive& ar, const SSpecialPurposeFlagIDs& ids) {
  // These names are the file format and must match those in LoadIDs.
  ar(cereal::make_nvp("Schema", std::uint16_t{1}), cereal::make_nvp("TowerShading", ids.m_idTowerShading),
     cereal::make_nvp("Invalid", ids.m_idInvalidData), cereal::make_nvp("Synthesized", ids.m_idSynthesizedData));
}

template <class Archive>
void LoadIDs(Archive& ar, SSpecialPurposeFlagIDs& ids) {
  std::uint16_t schema = 0;
  ar(cereal::make_nvp("Schema", schema), cereal::make_nvp("TowerShading", ids.m_idTowerShading),
     cereal::make_nvp("Invalid", ids.m_idInvalidData), cereal::make_nvp("Synthesized", ids.m_idSynthesizedData));
}

bool IsFlagFile(const std::string& path) { return CFlag().LoadFromFile(path); }

}  // namespace

std::vector<std::string> ListFavoriteFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> paths = file_functions::FindFiles(folder, pattern);
  // Sorting makes the result independent of the order in which the folder is listed. That order
  // decides which IDs file is read first and which of two flags with one ID keeps it.
  std::sort(paths.begin(), paths.end());
  return paths;
}

const std::vector<SSpecialPurposeSlot>& GetSpecialPurposeSlots() {
  // Invalid data looks for a flag that is hidden and excluded from calculations, then for one
  // shown and excluded. Tower shading takes the same two in reverse order. Synthesized data needs
  // a flag that is shown and included, and has no second choice.
  static const std::vector<SSpecialPurposeSlot> slots{
      {&SSpecialPurposeFlagIDs::m_idInvalidData, &GetDefaultInvalidDataFlag, {"invalid", "error"}, false, false, true,
       true, false},
      {&SSpecialPurposeFlagIDs::m_idSynthesizedData, &GetDefaultSynthesizedDataFlag, {"synthesize", "gap"}, true, true,
       false, false, false},
      {&SSpecialPurposeFlagIDs::m_idTowerShading, &GetDefaultTowerShadingFlag, {"tower", "shading", "shade"}, true,
       false, true, false, false},
  };
  return slots;
}

const CFlag* FindSpecialPurposeCandidate(const std::vector<CFlag>& flags, const SSpecialPurposeSlot& slot) {
  // A telling name counts only together with the right switches. Given "Icing" and then "Sensor
  // error", both hidden and excluded, the invalid data slot takes "Sensor error" because its name
  // matches, although "Icing" comes first. Without that name, the second search would take
  // "Icing". The last search turns to the other switches.
  if (const CFlag* flag = FindFlagWithSwitches(flags, slot.m_bShown, slot.m_bIncluded, &slot)) {
    return flag;
  }
  if (const CFlag* flag = FindFlagWithSwitches(flags, slot.m_bShown, slot.m_bIncluded, nullptr)) {
    return flag;
  }
  return slot.m_bHasSecondChoice ? FindFlagWithSwitches(flags, slot.m_bSecondShown, slot.m_bSecondIncluded, nullptr)
                                 : nullptr;
}

bool HasFlagWithID(const std::vector<CFlag>& flags, const std::string& flagID) {
  return FindByID(flags, flagID) != nullptr;
}

bool ChooseDefaultSpecialPurposeFlagIDs(const std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& ids) {
  const SSpecialPurposeFlagIDs before = ids;
  for (const SSpecialPurposeSlot& slot : GetSpecialPurposeSlots()) {
    std::string& id = ids.*slot.m_pID;
    // An ID already set is kept even when no flag has it. A caller that wants it replaced must
    // clear it first, as ReplaceFlags does.
    if (!id.empty()) {
      continue;
    }
    const CFlag& builtIn = slot.m_pGetBuiltInFlag();
    const CFlag* same = FindByID(flags, builtIn.m_sFlagID);
    // A flag with the built-in ID is preferred only while its switches are still the built-in
    // ones. Once they are changed it competes with the others as an ordinary candidate.
    if (same != nullptr && same->m_bDisplayInTimeSeriesGraphs == builtIn.m_bDisplayInTimeSeriesGraphs &&
        same->m_bIncludeInCalculations == builtIn.m_bIncludeInCalculations) {
      id = same->m_sFlagID;
    } else if (const CFlag* candidate = FindSpecialPurposeCandidate(flags, slot)) {
      id = candidate->m_sFlagID;
    } else {
      // This ID may name a flag that is not in the list; AddMissingSpecialPurposeFlags can add it
      // afterwards.
      id = builtIn.m_sFlagID;
    }
  }
  return !(ids == before);
}

void AddMissingSpecialPurposeFlags(std::vector<CFlag>& flags, const SSpecialPurposeFlagIDs& ids) {
  for (const SSpecialPurposeSlot& slot : GetSpecialPurposeSlots()) {
    const std::string& id = ids.*slot.m_pID;
    // The list is searched afresh for each slot, so two slots that share an ID add one flag, not
    // two. Run ChooseDefaultSpecialPurposeFlagIDs first, so that no ID is empty here.
    if (HasFlagWithID(flags, id)) {
      continue;
    }
    if (const CFlag* builtIn = FindDefaultFlag(id)) {
      flags.push_back(*builtIn);
    } else {
      // An ID unknown to the built-in flags gets a copy of the slot's own flag under that name. If
      // the invalid data ID is "Bad", the new flag "Bad" has the switches of the built-in invalid
      // data flag.
      CFlag copy = slot.m_pGetBuiltInFlag();
      copy.SetFlagID(id);
      flags.push_back(std::move(copy));
    }
  }
}

bool SaveSpecialPurposeFlagIDsToFile(const SSpecialPurposeFlagIDs& ids, const std::string& path) {
  return SaveTextArchiveFile(
      path, kIDsElement, [&ids](cereal::XMLOutputArchive& ar) { SaveIDs(ar, ids); },
      [&ids](cereal::JSONOutputArchive& ar) { SaveIDs(ar, ids); }, {});
}

bool LoadSpecialPurposeFlagIDsFromFile(SSpecialPurposeFlagIDs& ids, const std::string& path) {
  // Reading into a local keeps the caller's IDs intact when a file fails halfway. Exceptions count
  // as a plain failure, because Load and Save also try this on files that may hold something else.
  SSpecialPurposeFlagIDs read;
  try {
    if (!LoadTextArchiveFile(
            path, kIDsElement, [&read](cereal::XMLInputArchive& ar) { LoadIDs(ar, read); },
            [&read](cereal::JSONInputArchive& ar) { LoadIDs(ar, read); }, {})) {
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  ids = std::move(read);
  return true;
}

bool ReadOlderFavoriteFlags(const std::string& folder, std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& ids) {
  LegacyFileOpen::SLegacyFavoriteFlags older;
  // On failure the caller's flags and IDs are left as they were; they are cleared only after the
  // older library has been read.
  if (!older.LoadFolder(folder)) {
    return false;
  }
  flags.clear();
  ids = SSpecialPurposeFlagIDs{};
  // The older library refers to its flags by number, the current one by ID. A number that no flag
  // has becomes an empty ID, which ChooseDefaultSpecialPurposeFlagIDs treats as open.
  const auto nameOf = [&older](std::uint16_t number) {
    const auto found = std::find_if(older.m_aFlags.begin(), older.m_aFlags.end(),
                                    [number](const LegacyFileOpen::SLegacyFlag& flag) { return flag.m_iID == number; });
    return found != older.m_aFlags.end() ? found->m_sName : std::string();
  };
  for (const LegacyFileOpen::SLegacyFlag& flag : older.m_aFlags) {
    flags.push_back(FlagFromLegacyFlag(flag));
  }
  ids.m_idTowerShading = nameOf(older.m_iTowerShadingID);
  ids.m_idInvalidData = nameOf(older.m_iInvalidID);
  ids.m_idSynthesizedData = nameOf(older.m_iSynthesizedID);
  return true;
}

CFavoriteFlagManager::CFavoriteFlagManager() : CFavoriteFlagManager(GetUserPreferences().GetFavoriteFlagsFolder()) {}

// The folder in the system's own form: the writers and the folder listing
// take paths as they are, so a backslash between folders must not reach
// them.
CFavoriteFlagManager::CFavoriteFlagManager(const std::string& folder)
    : m_sFolder(folder.empty() ? std::string() : platform::NativePath(folder).string() + '/'),
      m_aFlags(GetDefaultFlagSet()),
      m_SpecialPurposeFlagIDs{GetDefaultTowerShadingFlag().m_sFlagID, GetDefaultInvalidDataFlag().m_sFlagID,
                              GetDefaultSynthesizedDataFlag().m_sFlagID} {}

CFavoriteFlagManager::~CFavoriteFlagManager() = default;

void CFavoriteFlagManager::Load() {
  // The built-in flags go in first, so that an early return or a failed read still leaves a usable
  // library.
  m_aFlags = GetDefaultFlagSet();
  m_SpecialPurposeFlagIDs = SSpecialPurposeFlagIDs{GetDefaultTowerShadingFlag().m_sFlagID,
                                                   GetDefaultInvalidDataFlag().m_sFlagID,
                                                   GetDefaultSynthesizedDataFlag().m_sFlagID};
  if (m_sFolder.empty()) {
    return;
  }
  try {
    std::vector<CFlag> flags;
    SSpecialPurposeFlagIDs ids;
    bool found = false;
    if (!ReadFavoriteFlagsFolder(flags, ids, found)) {
      // Nothing was found in the folder, so the built-in flags just set are written there.
      Save();
      return;
    }
    // This has to come before the IDs are checked and chosen, since a lookup by ID stops at the
    // first match.
    MakeFlagIDsUnique(flags);
    if (AreSpecialPurposeFlagIDsValid(flags, ids)) {
      m_aFlags = std::move(flags);
      m_SpecialPurposeFlagIDs = std::move(ids);
      // The flags and choices fit together and only a complete IDs file is lacking, so that file
      // alone is written and the flag files are not touched.
      if (!found) {
        SaveSpecialPurposeFlagIDsToFile(m_SpecialPurposeFlagIDs, m_sFolder + GetSpecialPurposeFlagFileName());
      }
      return;
    }
    // Empty IDs are filled from the flags present. An ID that names a missing flag is left alone
    // by this call, and the flag is added for it below. If the two still do not fit, the built-in
    // flags stay in memory and the folder is not rewritten.
    ChooseDefaultSpecialPurposeFlagIDs(flags, ids);
    if (!AreSpecialPurposeFlagIDsValid(flags, ids)) {
      AddMissingSpecialPurposeFlags(flags, ids);
      if (!AreSpecialPurposeFlagIDsValid(flags, ids)) {
        return;
      }
    }
    m_aFlags = std::move(flags);
    m_SpecialPurposeFlagIDs = std::move(ids);
    Save();
  } catch (const std::exception& e) {
    utilities::OutputDebugText(std::string("Failed to load the favourite flags: ") + e.what());
  }
}

bool CFavoriteFlagManager::ReadFavoriteFlagsFolder(std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& ids,
                                                   bool& found) const {
  flags.clear();
  ids = SSpecialPurposeFlagIDs{};
  found = false;
  file_functions::CreateDirectoryPath(m_sFolder);
  for (const std::string& path : ListFavoriteFiles(m_sFolder, GetSpecialPurposeFlagFilePattern())) {
    SSpecialPurposeFlagIDs read;
    if (LoadSpecialPurposeFlagIDsFromFile(read, path)) {
      // A file with one of the three IDs blank does not count as found. What it held is then
      // dropped, either by ReadOlderFavoriteFlags or by the reset before the last loop.
      found = !read.m_idTowerShading.empty() && !read.m_idInvalidData.empty() && !read.m_idSynthesizedData.empty();
      ids = std::move(read);
      break;
    }
  }
  const std::vector<std::string> files = ListFavoriteFiles(m_sFolder, "*.xml");
  if (found) {
    // Files that do not load in the current form wait for a second pass. A current flag thus wins
    // over an older one with the same ID, whichever file sorts first.
    std::vector<std::string> others;
    for (const std::string& path : files) {
      CFlag flag;
      if (flag.LoadFromFile(path)) {
        flags.push_back(std::move(flag));
      } else {
        others.push_back(path);
      }
    }
    // Flag files of the older form, where they add a flag.
    for (const std::string& path : others) {
      CFlag flag;
      if (flag.ImportFromFile(path) && !HasFlagWithID(flags, flag.m_sFlagID)) {
        flags.push_back(std::move(flag));
      }
    }
    // This is true even when no flag was read, so that Load keeps the IDs and can add flags for
    // them.
    return true;
  }
  if (ReadOlderFavoriteFlags(m_sFolder, flags, ids)) {
    // Current flag files join the older library; one whose ID the older
    // library has for another flag keeps both under a new ID.
    for (const std::string& path : files) {
      CFlag flag;
      if (!flag.LoadFromFile(path)) {
        continue;
      }
      const CFlag* same = FindByID(flags, flag.m_sFlagID);
      if (same == nullptr) {
        flags.push_back(std::move(flag));
      } else if (!(*same == flag)) {
        // Equal flags are dropped and differing ones both stay. If the older library has "Icing"
        // and a file holds another "Icing", the one from the file gets a unique ID built from
        // "Icing_v5".
        flag.SetFlagID(CFlagManager::MakeUniqueFlagID(flags, flag.m_sFlagID + "_v5"));
        flags.push_back(std::move(flag));
      }
    }
    return true;
  }
  flags.clear();
  ids = SSpecialPurposeFlagIDs{};
  for (const std::string& path : files) {
    CFlag flag;
    if (flag.ImportFromFile(path)) {
      flags.push_back(std::move(flag));
    }
  }
  // False tells Load that the folder holds no flags, and Load then saves the built-in ones.
  return !flags.empty();
}

bool CFavoriteFlagManager::SetTowerShadingFlagID(const std::string& flagID) {
  return SetSpecialPurposeFlagID(&SSpecialPurposeFlagIDs::m_idTowerShading, flagID);
}

bool CFavoriteFlagManager::SetInvalidFlagID(const std::string& flagID) {
  return SetSpecialPurposeFlagID(&SSpecialPurposeFlagIDs::m_idInvalidData, flagID);
}

bool CFavoriteFlagManager::SetSynthesizedFlagID(const std::string& flagID) {
  return SetSpecialPurposeFlagID(&SSpecialPurposeFlagIDs::m_idSynthesizedData, flagID);
}

// The pointer to member picks which of the three IDs to change. The change is made on a copy, so
// an ID that does not fit the flags returns false without altering or saving anything.
bool CFavoriteFlagManager::SetSpecialPurposeFlagID(std::string SSpecialPurposeFlagIDs::*slot,
                                                   const std::string& flagID) {
  SSpecialPurposeFlagIDs ids = m_SpecialPurposeFlagIDs;
  ids.*slot = flagID;
  if (!AreSpecialPurposeFlagIDsValid(m_aFlags, ids)) {
    return false;
  }
  m_SpecialPurposeFlagIDs = std::move(ids);
  Save();
  return true;
}

void CFavoriteFlagManager::MakeFlagIDsUnique(std::vector<CFlag>& flags) {
  // The flags before `i` already have distinct IDs. Erasing moves the next flag into place `i`, so
  // the index advances only when a flag is kept: with equal flags A, A and then B, the second A
  // goes and B is examined at 1.
  for (std::size_t i = 1; i < flags.size();) {
    const auto earlier = std::find_if(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&flags, i](const CFlag& flag) {
                                        return utilities::AreEqualIgnoringCase(flag.m_sFlagID, flags[i].m_sFlagID);
                                      });
    if (earlier == flags.begin() + static_cast<std::ptrdiff_t>(i)) {
      ++i;
    } else if (*earlier == flags[i]) {
      flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      flags[i].SetFlagID(CFlagManager::MakeUniqueFlagID(flags, flags[i].m_sFlagID));
      ++i;
    }
  }
}

std::vector<std::string> MakeFavoriteFlagFileNames(const std::vector<CFlag>& flags) {
  // Names are compared ignoring case, as on the file systems the library
  // also lives on; the IDs file keeps its own name.
  std::vector<std::string> used{GetSpecialPurposeFlagFileName()};
  const auto isUsed = [&used](const std::string& name) {
    return std::any_of(used.begin(), used.end(),
                       [&name](const std::string& other) { return utilities::AreEqualIgnoringCase(other, name); });
  };
  // The names are in the order of the flags, and Save pairs the two by index.
  std::vector<std::string> names;
  for (const CFlag& flag : flags) {
    std::string title = file_functions::MakeValidFileName(flag.m_sFlagID);
    if (title.empty() || title.front() == '.') {
      title.insert(0, "_");  // the folder listing passes over names that begin with "."
    }
    std::string name = title + ".xml";
    // Two flags that both give the title "Icing" become "Icing.xml" and "Icing (2).xml".
    for (int copy = 2; isUsed(name); ++copy) {
      name = title + " (" + std::to_string(copy) + ").xml";
    }
    used.push_back(name);
    names.push_back(name);
  }
  return names;
}

void CFavoriteFlagManager::Save() const {
  // A set whose three IDs do not fit its flags is not written, so the library on disk stays as it
  // was.
  if (m_sFolder.empty() || !AreSpecialPurposeFlagIDsValid(m_aFlags, m_SpecialPurposeFlagIDs)) {
    return;
  }
  file_functions::CreateDirectoryPath(m_sFolder);
  // Every new file is written under a hidden name first; the old library is
  // touched only once all of them are complete, so a full disk or a crash
  // never leaves the folder without flags.
  const std::vector<std::string> names = MakeFavoriteFlagFileNames(m_aFlags);
  std::vector<std::pair<std::string, std::string>> staged;  // hidden path, final name
  const auto stage = [this, &staged](const std::string& name) {
    // The leading "." keeps these files out of the folder listing. They lie in the same folder as
    // the final ones, so the last step is a move within it. Each path is recorded before its file
    // is written, so that a partly written file is also removed on failure.
    staged.emplace_back(m_sFolder + ".saving-" + name, name);
    return staged.back().first;
  };
  bool written = SaveSpecialPurposeFlagIDsToFile(m_SpecialPurposeFlagIDs, stage(GetSpecialPurposeFlagFileName()));
  for (std::size_t i = 0; written && i < m_aFlags.size(); ++i) {
    written = SaveToXMLFile(stage(names[i]), m_aFlags[i], {});
  }
  if (!written) {
    for (const auto& [path, name] : staged) {
      file_functions::RemoveFile(path);
    }
    utilities::OutputDebugText("The favourite flags could not be saved; the library on disk is unchanged.");
    return;
  }
  for (const std::string& path : ListFavoriteFiles(m_sFolder, "*.xml")) {
    const std::string name = file_functions::GetFileNameWithExtension(path);
    // Names are compared exactly here, so an old file that differs from a new one only in case is
    // removed. Doing this before the moves keeps the removal from hitting the new file on a file
    // system that ignores case.
    const bool replaced = std::any_of(staged.begin(), staged.end(),
                                      [&name](const auto& entry) { return entry.second == name; });
    SSpecialPurposeFlagIDs ids;
    // Only files that load as a current flag or as an IDs file are removed. Other XML files in the
    // folder stay, including flag files that only ImportFromFile can read.
    if (!replaced && (IsFlagFile(path) || LoadSpecialPurposeFlagIDsFromFile(ids, path))) {
      file_functions::RemoveFile(path);
    }
  }
  for (const auto& [path, name] : staged) {
    if (!platform::MoveFileReplacing(path, m_sFolder + name)) {
      file_functions::RemoveFile(path);
    }
  }
}

std::vector<CFlag> CFavoriteFlagManager::CopySortedFlags() const {
  std::vector<CFlag> flags = m_aFlags;
  // The order is case-sensitive, so "Wake" comes before "icing", although lookups by ID ignore
  // case. The stored flags keep their own order.
  std::stable_sort(flags.begin(), flags.end(),
                   [](const CFlag& a, const CFlag& b) { return a.m_sFlagID < b.m_sFlagID; });
  return flags;
}

bool CFavoriteFlagManager::FindFlag(const std::string& flagID, CFlag& flag) const {
  const CFlag* found = FindByID(m_aFlags, flagID);
  if (found == nullptr) {
    return false;
  }
  flag = *found;
  return true;
}

// The library is asked first, then the built-in flags; an ID unknown to both gives a reset flag
// that carries it. The result therefore does not show whether the flag exists; use FindFlag for
// that. A flag that is found keeps its own spelling of the ID, which may differ in case from the
// one asked for.
CFlag CFavoriteFlagManager::GetFlag(const std::string& flagID) const {
  CFlag flag;
  if (FindFlag(flagID, flag)) {
    return flag;
  }
  if (const CFlag* builtIn = FindDefaultFlag(flagID)) {
    return *builtIn;
  }
  flag.Reset();
  flag.SetFlagID(flagID);
  return flag;
}

bool CFavoriteFlagManager::AddFlag(const CFlag& flag) {
  std::vector<CFlag> copy{flag};
  NormalizeFlagIDs(copy);
  // A taken ID is refused even if the two flags are equal, whereas ReplaceFlags merges equal flags
  // and renames differing ones.
  if (HasFlagWithID(m_aFlags, copy.front().m_sFlagID)) {
    return false;
  }
  m_aFlags.push_back(std::move(copy.front()));
  Save();
  return true;
}

void CFavoriteFlagManager::NormalizeFlagIDs(std::vector<CFlag>& flags) const {
  for (CFlag& flag : flags) {
    // An ID made only of blanks counts as missing; any other is kept with its surrounding blanks.
    if (!utilities::Trim(flag.m_sFlagID).empty()) {
      continue;
    }
    std::string id = file_functions::GetFileTitleFromPath(flag.m_sSourcePath);
    if (id.empty()) {
      // The name is made unique among the stored flags, not within the list passed in, so two
      // nameless flags in one list can get the same ID.
      id = CFlagManager::MakeUniqueFlagID(m_aFlags, "Flag");
    }
    flag.SetFlagID(id);
  }
}

bool CFavoriteFlagManager::ReplaceFlags(std::vector<CFlag> flags, const SSpecialPurposeFlagIDs& ids) {
  // The order matters: filling in missing IDs can create duplicates, which MakeFlagIDsUnique then
  // merges or renames.
  NormalizeFlagIDs(flags);
  MakeFlagIDsUnique(flags);
  // A special-purpose choice of a flag added in the same edit stays; one
  // whose flag is gone gives way to a default.
  SSpecialPurposeFlagIDs kept = ids;
  for (const SSpecialPurposeSlot& slot : GetSpecialPurposeSlots()) {
    if (!HasFlagWithID(flags, kept.*slot.m_pID)) {
      (kept.*slot.m_pID).clear();
    }
  }
  // Only the IDs cleared above are chosen anew. Unlike Load, this adds no missing flags, so the
  // list given must itself hold flags that fit; otherwise the edit is refused and the old library
  // stays.
  ChooseDefaultSpecialPurposeFlagIDs(flags, kept);
  if (!AreSpecialPurposeFlagIDsValid(flags, kept)) {
    return false;
  }
  m_aFlags = std::move(flags);
  m_SpecialPurposeFlagIDs = kept;
  Save();
  return true;
}

}  // namespace aeolyx_engine_lib
