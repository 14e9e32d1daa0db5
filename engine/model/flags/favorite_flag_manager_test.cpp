/*
 * Exercises the favourites library against real files in a temporary folder. The tests put flag
 * and ID files there, or let Load create them, change the library through its methods, and compare
 * the IDs in memory with what a second manager or the IDs file loader reads back. Files of the
 * current store go through the XML archive, while those of the older store are written as plain
 * text. The last two tests need no folder.
 */
#include "engine/model/flags/favorite_flag_manager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/vocabulary/flags/default_flags.h"

namespace {

using namespace aeolyx_engine_lib;

// Sorted here, so that comparisons with literal lists do not hang on the order FindFiles gives.
// The pattern takes in the IDs file as well as the flag files.
std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& path : file_functions::FindFiles(folder, "*.xml")) {
    names.push_back(file_functions::GetFileNameWithExtension(path));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> IDs(const std::vector<CFlag>& flags) {
  std::vector<std::string> ids;
  for (const CFlag& flag : flags) {
    ids.push_back(flag.m_sFlagID);
  }
  return ids;
}

// The file title is independent of the flag's ID, so a test can fix the read order by titles such
// as "1" and "2". A failed assertion leaves only this helper; the calling test goes on, marked as
// failed.
void WriteFlag(const std::string& folder, const std::string& fileTitle, const CFlag& flag) {
  ASSERT_TRUE(SaveToXMLFile(folder + fileTitle + ".xml", flag, {}));
}

// GoogleTest builds a new fixture for each test, so no test sees another's files. Names are
// appended to Folder() directly, which relies on the path ending in a separator.
class FavoriteFlagManagerTest : public ::testing::Test {
 protected:
  file_functions::CTemporaryFolder m_folder{"favorite_flags"};
  const std::string& Folder() const { return m_folder.GetPath(); }
};

TEST_F(FavoriteFlagManagerTest, EmptyFolderGetsTheBuiltInFlags) {
  // Neither level of this folder exists yet, and the name has a backslash and no final separator.
  // Load has to create it where the forward-slash form below finds it.
  CFavoriteFlagManager favorites(Folder() + "Favorites\\Flags");
  favorites.Load();
  EXPECT_EQ(IDs(favorites.GetFlags()), IDs(GetDefaultFlagSet()));
  EXPECT_EQ(favorites.GetSpecialPurposeFlagIDs(), (SSpecialPurposeFlagIDs{"Tower shading", "Invalid", "Synthesized"}));
  const std::string folder = Folder() + "Favorites/Flags/";
  EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"Icing.xml", "Invalid.xml", "Low quality.xml",
                                                         "SpecialPurposeFlagsV5.xml", "Synthesized.xml",
                                                         "Tower shading.xml"}));
  SSpecialPurposeFlagIDs stored;
  ASSERT_TRUE(LoadSpecialPurposeFlagIDsFromFile(stored, folder + "SpecialPurposeFlagsV5.xml"));
  EXPECT_EQ(stored, favorites.GetSpecialPurposeFlagIDs());

  // Read back as written (in the order of the file names).
  CFavoriteFlagManager again(folder);
  again.Load();
  EXPECT_EQ(again.CopySortedFlags(), favorites.CopySortedFlags());
  EXPECT_EQ(IDs(again.CopySortedFlags()),
            (std::vector<std::string>{"Icing", "Invalid", "Low quality", "Synthesized", "Tower shading"}));
}

TEST_F(FavoriteFlagManagerTest, FlagFilesWithoutIDsFileChooseByNameAndSwitches) {
  // Only "Sensor ERROR" is both hidden and excluded, as invalid data prefers. "Shade" and "Icing"
  // both have tower shading's switches, shown but excluded, and "Shade" wins. No flag is shown and
  // included, so synthesized data falls back to the built-in ID.
  WriteFlag(Folder(), "a", CFlag("Sensor ERROR", 0x10, false, false, ""));
  WriteFlag(Folder(), "b", CFlag("Shade", 0x20, true, false, ""));
  WriteFlag(Folder(), "c", CFlag("Icing", 0x30, true, false, ""));
  CFavoriteFlagManager favorites(Folder());
  favorites.Load();
  EXPECT_EQ(favorites.GetSpecialPurposeFlagIDs(), (SSpecialPurposeFlagIDs{"Shade", "Sensor ERROR", "Synthesized"}));
  CFlag synthesized;
  ASSERT_TRUE(favorites.FindFlag("synthesized", synthesized));  // the built-in flag was added
  EXPECT_EQ(synthesized, GetDefaultSynthesizedDataFlag());
  SSpecialPurposeFlagIDs stored;
  EXPECT_TRUE(LoadSpecialPurposeFlagIDsFromFile(stored, Folder() + "SpecialPurposeFlagsV5.xml"));
  EXPECT_EQ(stored, favorites.GetSpecialPurposeFlagIDs());
}

TEST_F(FavoriteFlagManagerTest, EqualIDsAreMadeUniqueOrDropped) {
  SaveSpecialPurposeFlagIDsToFile({"Tower shading", "Invalid", "Synthesized"},
                                  Folder() + "SpecialPurposeFlagsV5.xml");
  WriteFlag(Folder(), "1", CFlag("Mark", 0x10, true, false, ""));
  WriteFlag(Folder(), "2", CFlag("MARK", 0x20, true, false, ""));  // same ID, other colour
  WriteFlag(Folder(), "3", CFlag("Mark", 0x10, true, false, ""));  // identical
  // The titles fix the order: "Mark" is read first and keeps its ID, "MARK" differs in colour and
  // becomes "MARK (1)", and the third equals the first and is dropped. Two marks and three
  // built-in flags make five.
  CFavoriteFlagManager favorites(Folder());
  favorites.Load();
  std::vector<std::string> ids = IDs(favorites.GetFlags());
  std::sort(ids.begin(), ids.end());
  // The missing special-purpose flags came from the built-in ones.
  EXPECT_EQ(ids, (std::vector<std::string>{"Invalid", "MARK (1)", "Mark", "Synthesized", "Tower shading"}));
}

TEST_F(FavoriteFlagManagerTest, LookupsAddingAndFileNames) {
  CFavoriteFlagManager favorites(Folder());
  favorites.Load();
  EXPECT_EQ(favorites.GetFlag("ICING").m_sFlagID, "Icing");
  const CFlag unknown = favorites.GetFlag("Birds");
  EXPECT_EQ(unknown.m_sFlagID, "Birds");
  EXPECT_EQ(unknown.m_iColor, 0u);

  EXPECT_FALSE(favorites.AddFlag(CFlag("low QUALITY", 1, true, true, "")));
  EXPECT_TRUE(favorites.AddFlag(CFlag("a/b:c", 1, true, true, "")));
  // Only the file name is altered, slash and colon each becoming a hyphen. The ID is stored inside
  // the file, so the reload below finds "a/b:c" unchanged.
  EXPECT_TRUE(file_functions::FileExists(Folder() + "a-b-c.xml"));
  CFavoriteFlagManager again(Folder());
  again.Load();
  CFlag read;
  EXPECT_TRUE(again.FindFlag("a/b:c", read));

  std::vector<CFlag> unnamed{CFlag("  ", 0, true, false, ""), CFlag(" Padded ", 0, true, false, "")};
  // Only the title of this path is used, so the file need not exist: the blank ID becomes "From
  // file". Without a source path an empty ID becomes "Flag".
  unnamed[0].m_sSourcePath = "/x/From file.xml";
  favorites.NormalizeFlagIDs(unnamed);
  EXPECT_EQ(IDs(unnamed), (std::vector<std::string>{"From file", " Padded "}));
  std::vector<CFlag> nameless{CFlag("", 0, true, false, "")};
  favorites.NormalizeFlagIDs(nameless);
  EXPECT_EQ(nameless[0].m_sFlagID, "Flag");
}

void WriteText(const std::string& path, const std::string& content) {
  std::ofstream file(path);
  file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar>\n" << content << "</virarurar>\n";
}

// The name is both file title and flag name and goes in unescaped, so it must hold no XML markup.
// One switch is written as yes or no, the other as true or false, so the reader has to take both
// spellings.
void WriteOlderFlag(const std::string& folder, int id, const char* name, bool shown, bool included) {
  WriteText(folder + name + ".xml", "<flag_properties><flag_id>" + std::to_string(id) + "</flag_id><flag_name>" +
                                        name + "</flag_name><flag_description>older</flag_description>" +
                                        "<flag_color>255</flag_color><display_in_time_series_graph>" +
                                        (shown ? "yes" : "no") + "</display_in_time_series_graph>" +
                                        "<include_in_calculations>" + (included ? "true" : "false") +
                                        "</include_in_calculations></flag_properties>\n");
}

// This store refers to its special flags by number; a value resolves only when some flag file has
// it as its flag_id.
void WriteOlderIDs(const std::string& folder, int towerShading, int invalid, int synthesized) {
  WriteText(folder + "special.xml", "<special_purpose_flag_ids><schema>0</schema><tower_shading>" +
                                        std::to_string(towerShading) + "</tower_shading><invalid>" +
                                        std::to_string(invalid) + "</invalid><synthesized>" +
                                        std::to_string(synthesized) + "</synthesized></special_purpose_flag_ids>\n");
}

TEST_F(FavoriteFlagManagerTest, OlderLibraryIsTakenOverWithItsSpecialPurposeFlags) {
  const std::string folder = Folder();
  WriteOlderFlag(folder, 1, "Shade", true, false);
  WriteOlderFlag(folder, 2, "Bad", false, false);
  WriteOlderFlag(folder, 3, "Filled", true, true);
  WriteOlderFlag(folder, 0, "NoNumber", true, true);  // a flag without a number is no flag
  std::vector<CFlag> flags;
  SSpecialPurposeFlagIDs ids;
  EXPECT_FALSE(ReadOlderFavoriteFlags(folder, flags, ids));  // no ID file yet

  WriteOlderIDs(folder, 1, 2, 7);  // no flag 7
  // Numbers 1 and 2 resolve to "Shade" and "Bad", and 7 to an empty ID. The flags come in
  // file-name order, not in the order written, so index 0 below is "Bad" and index 1 is "Filled".
  ASSERT_TRUE(ReadOlderFavoriteFlags(folder, flags, ids));
  EXPECT_EQ(IDs(flags), (std::vector<std::string>{"Bad", "Filled", "Shade"}));
  EXPECT_EQ(ids, (SSpecialPurposeFlagIDs{"Shade", "Bad", ""}));
  EXPECT_FALSE(flags[0].m_bDisplayInTimeSeriesGraphs);
  EXPECT_TRUE(flags[1].m_bIncludeInCalculations);

  // A current flag file beside them: a new ID joins, an equal ID with other
  // properties is kept under a new ID.
  WriteFlag(folder, "Current", CFlag("Icing", 0x119FFF, true, false, ""));
  WriteFlag(folder, "Shade5", CFlag("Shade", 0x00FF00, true, false, ""));
  CFavoriteFlagManager favorites(folder);
  favorites.Load();
  const std::vector<std::string> loaded = IDs(favorites.GetFlags());
  for (const char* id : {"Bad", "Filled", "Shade", "Icing", "Shade_v5"}) {
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), id), loaded.end()) << id;
  }
  // The empty synthesized slot is filled from the flags' switches.
  EXPECT_EQ(favorites.GetSpecialPurposeFlagIDs(), (SSpecialPurposeFlagIDs{"Shade", "Bad", "Filled"}));
}

TEST_F(FavoriteFlagManagerTest, SpecialPurposeIDsChangeOnlyToFavourites) {
  const std::string folder = Folder();
  CFavoriteFlagManager favorites(folder);
  favorites.Load();
  EXPECT_FALSE(favorites.SetTowerShadingFlagID("No such flag"));
  EXPECT_FALSE(favorites.SetInvalidFlagID(""));
  EXPECT_EQ(favorites.GetSpecialPurposeFlagIDs(), (SSpecialPurposeFlagIDs{"Tower shading", "Invalid", "Synthesized"}));
  EXPECT_TRUE(favorites.SetTowerShadingFlagID("Icing"));
  EXPECT_TRUE(favorites.SetSynthesizedFlagID("low quality"));  // any letter case names the favourite
  EXPECT_TRUE(favorites.SetInvalidFlagID("Low quality"));
  // IDs are stored in the spelling passed in, hence "low quality" beside "Low quality". Two
  // purposes may share one flag.
  SSpecialPurposeFlagIDs stored;
  ASSERT_TRUE(LoadSpecialPurposeFlagIDsFromFile(stored, folder + "SpecialPurposeFlagsV5.xml"));
  EXPECT_EQ(stored, (SSpecialPurposeFlagIDs{"Icing", "Low quality", "low quality"}));
}

// An edited library is stored with its special-purpose IDs in one step: a
// choice of a flag added in the same edit stays, a choice whose flag was
// deleted gives way to a default, and an empty list stores nothing.
TEST_F(FavoriteFlagManagerTest, ReplacedFlagsKeepTheSpecialPurposeIDsThatNameThem) {
  const std::string folder = Folder();
  CFavoriteFlagManager favorites(folder);
  favorites.Load();
  std::vector<CFlag> edited;
  for (const CFlag& flag : favorites.GetFlags()) {
    if (flag.m_sFlagID != "Tower shading") {
      edited.push_back(flag);
    }
  }
  edited.emplace_back("Mast shadow", 0x808080, false, false, "");
  edited.emplace_back("  ", 0x10, true, false, "");
  // The IDs stand in the order tower shading, invalid data, synthesized data. "Gone" names no flag
  // of the list, so invalid data falls to "Invalid", which the edit kept.
  ASSERT_TRUE(favorites.ReplaceFlags(edited, {"Mast shadow", "Gone", "Synthesized"}));
  CFavoriteFlagManager reread(folder);
  reread.Load();
  for (const CFavoriteFlagManager* pLibrary : {&favorites, &reread}) {
    EXPECT_EQ(pLibrary->GetSpecialPurposeFlagIDs().m_idTowerShading, "Mast shadow");
    EXPECT_EQ(pLibrary->GetSpecialPurposeFlagIDs().m_idInvalidData, "Invalid") << "the default";
    EXPECT_EQ(pLibrary->GetSpecialPurposeFlagIDs().m_idSynthesizedData, "Synthesized");
    EXPECT_FALSE(HasFlagWithID(pLibrary->GetFlags(), "Tower shading"));
    EXPECT_FALSE(HasFlagWithID(pLibrary->GetFlags(), "  ")) << "a blank ID gets a usable one";
    // Five built-in flags less one plus two make six. A seventh would mean that the deleted tower
    // shading flag had been put back.
    EXPECT_EQ(pLibrary->GetFlags().size(), edited.size());
  }
  EXPECT_FALSE(favorites.ReplaceFlags({}, {"Mast shadow", "Invalid", "Synthesized"}));
  EXPECT_EQ(favorites.GetFlags().size(), edited.size());
}

// Files of the process may not grow beyond the limit while it lives: a
// stand-in for a full disk.
class CFileSizeLimit {
 public:
  // By default SIGXFSZ ends the process, so it is ignored before the limit is set; a write past
  // the limit then fails with an error that the save can detect.
  explicit CFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_before;
    // Only the soft limit is lowered. The hard limit stays, since a process without privileges
    // could not raise it again afterwards.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the old signal handling returns, so that no write meets the limit
  // while the signal could end the process.
  ~CFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    ::signal(SIGXFSZ, m_previousHandler);
  }

 private:
  rlimit m_before{};
  void (*m_previousHandler)(int) = SIG_DFL;
};

TEST_F(FavoriteFlagManagerTest, SaveThatFailsPartWayKeepsTheLibrary) {
  CFavoriteFlagManager favorites(Folder());
  favorites.Load();
  const std::vector<std::string> filesBefore = FileNames(Folder());
  // The new flag's file cannot be written in full; the ones before it could.
  CFlag large("Zz large", 1, true, true, std::string(20000, 'x'));
  {
    // The 20000-character description alone exceeds 4096 bytes. The limit ends with this block, so
    // the checks and the reload run without it.
    CFileSizeLimit limit(4096);
    // True tells that the flag joined the list in memory, not that the folder was rewritten.
    EXPECT_TRUE(favorites.AddFlag(large));
  }
  EXPECT_EQ(FileNames(Folder()), filesBefore);
  EXPECT_TRUE(file_functions::FindFiles(Folder(), ".saving*").empty());
  CFavoriteFlagManager again(Folder());
  again.Load();
  EXPECT_EQ(IDs(again.CopySortedFlags()),
            (std::vector<std::string>{"Icing", "Invalid", "Low quality", "Synthesized", "Tower shading"}));
}

TEST_F(FavoriteFlagManagerTest, EveryFlagSavedIsFoundAgain) {
  CFavoriteFlagManager favorites(Folder());
  favorites.Load();
  // "a/b" and "a:b" make one file name; ".hidden" would make a name the
  // folder listing passes over; "specialpurposeflagsv5" that of the IDs file.
  for (const char* id : {"a/b", "a:b", ".hidden", "SpecialPurposeFlagsV5", "A-B"}) {
    EXPECT_TRUE(favorites.AddFlag(CFlag(id, 7, true, true, id))) << id;
  }
  CFavoriteFlagManager again(Folder());
  again.Load();
  EXPECT_EQ(again.CopySortedFlags(), favorites.CopySortedFlags());
  // Names are compared ignoring letter case: "a:b" meets a-b.xml and gets (2), while "A-B" meets
  // both and gets (3) but keeps its capitals.
  EXPECT_EQ(MakeFavoriteFlagFileNames({CFlag("a/b", 0, true, true, ""), CFlag("a:b", 0, true, true, ""),
                                       CFlag(".x", 0, true, true, ""), CFlag("A-B", 0, true, true, "")}),
            (std::vector<std::string>{"a-b.xml", "a-b (2).xml", "_.x.xml", "A-B (3).xml"}));
}

TEST(FavoriteFlagManager, NoFolderKeepsTheBuiltInFlags) {
  // The braces matter: with std::string() this line would declare a function.
  CFavoriteFlagManager favorites(std::string{});
  favorites.Load();
  EXPECT_EQ(favorites.GetFlags(), GetDefaultFlagSet());
  // Refused because the built-in "Icing" has the ID, not because there is no folder.
  EXPECT_FALSE(favorites.AddFlag(CFlag("Icing", 0, true, false, "")));
}

TEST(FavoriteFlagManager, ChoosingAndAddingSpecialPurposeFlags) {
  std::vector<CFlag> flags{CFlag("Gap filled", 1, true, true, ""), CFlag("Other", 2, true, true, ""),
                           CFlag("Hidden", 3, false, false, "")};
  // "Mine" is not empty, so the choice leaves it alone although no flag has it. That keeps the IDs
  // invalid until AddMissingSpecialPurposeFlags appends a copy of the built-in synthesized flag
  // under that ID.
  SSpecialPurposeFlagIDs ids{"", "", "Mine"};
  EXPECT_TRUE(ChooseDefaultSpecialPurposeFlagIDs(flags, ids));
  // No shown, excluded flag: tower shading takes its second choice.
  EXPECT_EQ(ids, (SSpecialPurposeFlagIDs{"Hidden", "Hidden", "Mine"}));
  EXPECT_FALSE(ChooseDefaultSpecialPurposeFlagIDs(flags, ids));
  EXPECT_FALSE(AreSpecialPurposeFlagIDsValid(flags, ids));
  AddMissingSpecialPurposeFlags(flags, ids);
  ASSERT_EQ(flags.size(), 4u);
  EXPECT_EQ(flags.back().m_sFlagID, "Mine");
  EXPECT_EQ(flags.back().m_iColor, GetDefaultSynthesizedDataFlag().m_iColor);
  EXPECT_TRUE(AreSpecialPurposeFlagIDsValid(flags, ids));

  SSpecialPurposeFlagIDs none;
  EXPECT_TRUE(ChooseDefaultSpecialPurposeFlagIDs({}, none));
  EXPECT_EQ(none, (SSpecialPurposeFlagIDs{"Tower shading", "Invalid", "Synthesized"}));
}

}  // namespace
