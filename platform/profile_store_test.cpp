/*
 * These tests run CProfileStore against a scratch user home, so the INI file they write, edit and
 * inspect lies in a temporary folder. They cover values passed from one store to another,
 * defaults, hand-edited text and the file's permissions. The last two check the user and system
 * data folders, which depend on the same redirected environment.
 */
#include "platform/profile_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/held_environment_variable_test_helper.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/user_folders.h"

namespace {

// Points the user's configuration and data folders at a new temporary
// folder for the test's lifetime.
class ProfileStoreTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp skips the test body, so without a scratch folder no test goes on to
  // write a profile.
  void SetUp() override { ASSERT_FALSE(m_sFolder.empty()); }

  platform::testing::CScratchUserHome m_home{"profile_store_"};
  // This refers to the path held by m_home, so it must be declared after it: members are
  // initialized in declaration order.
  const std::string& m_sFolder = m_home.GetPath();
};

TEST_F(ProfileStoreTest, KeepsValuesInAnIniFileOfTheCompanyAndProduct) {
  const std::string path = platform::GetProfileFilePath("ZK Zuderuveve", "Aeolyte");
  EXPECT_EQ(path, m_sFolder + "config/ZK Zuderuveve/Aeolyte.ini");
  {
    // The inner block destroys this store before the next one is built, so the values read later
    // cannot come from this object.
    platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
    EXPECT_EQ(store.GetFilePath(), path);
    EXPECT_TRUE(store.WriteProfileInt("Settings", "ReloadCrash", 1));
    // The comma matters because an INI value with a bare comma reads back as a list; text written
    // through the store has to return as one string.
    EXPECT_TRUE(store.WriteProfileString("Folders", "FavoriteFlags", "/home/u/flags, with comma"));
    EXPECT_TRUE(store.WriteProfileString("WindowPlacement-Options", "Rect", "0100 0050 1300 0900"));
  }
  // Another store, as in the next run of the program, reads them back.
  platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
  EXPECT_EQ(store.ReadProfileInt("Settings", "ReloadCrash", 0), 1);
  EXPECT_EQ(store.ReadProfileString("Folders", "FavoriteFlags", ""), "/home/u/flags, with comma");
  EXPECT_EQ(store.ReadProfileString("WindowPlacement-Options", "Rect", ""), "0100 0050 1300 0900");
  EXPECT_TRUE(store.RemoveProfileValue("Settings", "ReloadCrash"));
  // The default 7 differs from the removed value 1, so a value that survived the removal would
  // show.
  EXPECT_EQ(store.ReadProfileInt("Settings", "ReloadCrash", 7), 7);
}

TEST_F(ProfileStoreTest, MissingOrNonIntegerValuesGiveTheDefault) {
  platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
  EXPECT_EQ(store.ReadProfileInt("Settings", "Missing", 5), 5);
  EXPECT_EQ(store.ReadProfileString("Settings", "Missing", "default"), "default");
  ASSERT_TRUE(store.WriteProfileString("Settings", "DecimalsHWS", "abc"));
  // The entry exists but "abc" does not parse, which gives the same default as a missing entry.
  EXPECT_EQ(store.ReadProfileInt("Settings", "DecimalsHWS", 3), 3);
  ASSERT_TRUE(store.WriteProfileString("Settings", "DecimalsHWS", "-12"));
  // Integers are parsed from the stored text, so a number written as a string reads back as an
  // integer, sign included.
  EXPECT_EQ(store.ReadProfileInt("Settings", "DecimalsHWS", 3), -12);
  ASSERT_TRUE(store.WriteProfileString("Settings", "Empty", ""));
  // An empty text that was stored counts as present, so the default is not used.
  EXPECT_EQ(store.ReadProfileString("Settings", "Empty", "default"), "");
}

TEST_F(ProfileStoreTest, ReadsAFileEditedByHand) {
  const std::string path = platform::GetProfileFilePath("ZK Zuderuveve", "Aeolyte");
  // std::ofstream creates no folders, and no store has written yet to make this one.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The text tries three things a hand edit can bring: a blank before a number, a bare comma in a
  // path, and a section name whose spaces are written as %20, the form QSettings uses in INI
  // files.
  std::ofstream(path)
      << "[Settings]\nDecimalsHWS= 4\nSDRLocation=/opt/a,b\n\n[Recent%20File%20List]\nFile1=/d/x.aeolyx\n";
  const platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
  EXPECT_EQ(store.ReadProfileInt("Settings", "DecimalsHWS", 3), 4);
  // Unquoted commas make a list of an INI text; the text is kept whole.
  EXPECT_EQ(store.ReadProfileString("Settings", "SDRLocation", ""), "/opt/a,b");
  EXPECT_EQ(store.ReadProfileString("Recent File List", "File1", ""), "/d/x.aeolyx");
}

TEST_F(ProfileStoreTest, FileIsReadableByItsOwnerOnly) {
  const std::string path = platform::GetProfileFilePath("ZK Zuderuveve", "Aeolyte");
  platform::CProfileStore store("ZK Zuderuveve", "Aeolyte");
  ASSERT_TRUE(store.WriteProfileInt("Settings", "ReloadLastProject", 1));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // st_mode also carries the file type, so the mask leaves just the permission bits: 0600 is read
  // and write for the owner.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A file left readable by others is narrowed by the next write.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(store.WriteProfileInt("Settings", "ReloadLastProject", 0));
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ProfileStoreTest, UserDataFolderAndName) {
  EXPECT_EQ(platform::GetUserDataFolder(), m_sFolder + "data");
  EXPECT_FALSE(platform::GetLogOnUserName().empty());
}

// The machine's data folders in their order, trailing separators dropped,
// and never the user's own folder.
TEST_F(ProfileStoreTest, SystemDataFoldersFollowTheirVariable) {
  for (const char* name : {"sys1", "sys2"}) {
    std::filesystem::create_directories(m_sFolder + name);
  }
  // The list has a plain folder, one with a trailing slash and the user's own data folder. The
  // expected result keeps the first two in order, turns "sys2/" into "sys2" and drops the third.
  const platform::testing::CHeldEnvironmentVariable dataDirs(
      "XDG_DATA_DIRS", m_sFolder + "sys1:" + m_sFolder + "sys2/:" + m_sFolder + "data");
  const std::vector<std::string> folders = platform::GetSystemDataFolders();
  EXPECT_EQ(folders, (std::vector<std::string>{m_sFolder + "sys1", m_sFolder + "sys2"}));
}

}  // namespace
