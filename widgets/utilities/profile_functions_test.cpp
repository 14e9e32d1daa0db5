/*
 * Runs the profile functions against an in-memory application whose stored texts the tests can
 * look at, and the registry reader against an export file. The fixture points XDG_CONFIG_DIRS at a
 * temporary folder, writes the file where the reader will look for it, and removes the variable
 * after each test. A last test without the fixture covers a file that cannot be opened.
 */
#include "widgets/utilities/profile_functions.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "widgets/ui_test_helpers.h"

namespace {

using ui::testing::CMemoryProfileApplication;

// Four decimals keep five significant digits, so 1234.5 is stored without loss, while the binary
// error of -0.001f is rounded away.
TEST(ProfileFunctions, FloatsAreStoredInExponentForm) {
  const struct {
    float value;
    const char* stored;
  } cases[] = {{0.5f, "5.0000e-01"}, {1234.5f, "1.2345e+03"}, {-0.001f, "-1.0000e-03"}, {0.0f, "0.0000e+00"}};
  CMemoryProfileApplication application("/data/Aeolyte");
  for (const auto& c : cases) {
    ASSERT_TRUE(utilities::WriteProfileDouble(application, "Settings", "Value", c.value));
    EXPECT_EQ(utilities::ReadProfileString(application, "Settings", "Value", ""), c.stored) << c.value;
  }
}

TEST(ProfileFunctions, DatabaseUserNameIsUsedOnlyForAStoredOneOrNone) {
  CMemoryProfileApplication application("/data/Aeolyte");
  // Nothing is stored yet, so the default of 1 gives the answer.
  EXPECT_TRUE(utilities::GetUseDatabaseUserName(application));
  const struct {
    int stored;
    bool use;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    utilities::WriteProfileInt(application, "Settings", "UseDatabaseUserName", c.stored);
    EXPECT_EQ(utilities::GetUseDatabaseUserName(application), c.use) << c.stored;
  }
}

TEST(ProfileFunctions, FlagWindowCancelConfirmationIsOnUnlessSwitchedOff) {
  CMemoryProfileApplication application("/data/Aeolyte");
  EXPECT_TRUE(utilities::ReadConfirmCancelInFlagWindows(application));
  utilities::WriteConfirmCancelInFlagWindows(application, false);
  // The in-memory profile holds the integer as text, so a false setting shows as "0".
  EXPECT_EQ(application.m_values.at({"Settings", "ConfirmCancelInFlagWindows"}), "0");
  EXPECT_FALSE(utilities::ReadConfirmCancelInFlagWindows(application));
  utilities::WriteConfirmCancelInFlagWindows(application, true);
  EXPECT_TRUE(utilities::ReadConfirmCancelInFlagWindows(application));
  // Only 1 means on; another nonzero number reads as off.
  utilities::WriteProfileInt(application, "Settings", "ConfirmCancelInFlagWindows", 2);
  EXPECT_FALSE(utilities::ReadConfirmCancelInFlagWindows(application));
}

TEST(ProfileFunctions, ConnectionsFolderHangsUnderTheDataFolderWithoutTrailingSeparator) {
  for (const char* folder : {"/home/u/.local/share/Aeolyte", "/home/u/.local/share/Aeolyte/"}) {
    const CMemoryProfileApplication application(folder);
    EXPECT_EQ(utilities::GetDBConnectionsFolder(application), "/home/u/.local/share/Aeolyte/DBConnections/v5");
  }
}

TEST(ProfileFunctions, TextsThatAreNotUtf8ReachTheProfileEmpty) {
  CMemoryProfileApplication application("/data");
  ASSERT_TRUE(utilities::WriteProfileString(application, "Settings", "Name", "caf\xC3\xA9"));
  // C3 opens a two-byte UTF-8 sequence: A9 completes it in "Name", but here the text ends first.
  // The write still succeeds and stores an empty text.
  ASSERT_TRUE(utilities::WriteProfileString(application, "Settings", "Broken", "bad \xC3"));
  EXPECT_EQ(application.m_values.at({"Settings", "Name"}), "caf\xC3\xA9");
  EXPECT_EQ(application.m_values.at({"Settings", "Broken"}), "");
}

class LocalMachineRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_DIRS", (m_folder.GetPath() + "xdg:/etc/xdg").c_str(), 1);
    // An ofstream creates a missing file but no missing folders, so the folders have to be there
    // before it opens.
    std::filesystem::create_directories(m_folder.GetPath() + "xdg/Aeolyte");
    ASSERT_EQ(utilities::GetLocalMachineRegistryFile(), m_folder.GetPath() + "xdg/Aeolyte/local_machine.reg");
    std::ofstream file(utilities::GetLocalMachineRegistryFile(), std::ios::binary);
    // The value lines cover a plain path, a number, escaped quotes, an overlong text, the unnamed
    // value and a value under another root key. The CR LF ends make the reader trim the CR that
    // getline leaves.
    file << "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\Site DB]\r\n"
            "\"Driver\"=\"/usr/lib/odbc/psqlodbcw.so\"\r\n"
            "\"Port\"=dword:00001538\r\n"
            "\"Description\"=\"M\xC3\xBCller \\\"north\\\" mast\"\r\n"
            "\"Long\"=\""
         << std::string(600, 'x')
         << "\"\r\n"
            "@=\"unnamed\"\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Site DB]\r\n"
            "\"Server\"=\"user's own\"\r\n";
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_DIRS"); }

  file_functions::CTemporaryFolder m_folder{"aeolyte_registry_"};
  // Members are built before SetUp runs, so this object exists when the file's path is first asked
  // for.
  const ui::testing::CTestPreferences m_preferences{false};
};

TEST_F(LocalMachineRegistry, OnlyStringValuesThatFitAreRead) {
  const std::string key = "Software\\ODBC\\ODBC.INI\\Site DB";
  // Keys and names match in any ASCII letter case, but a key must match whole: "Software\ODBC"
  // finds nothing, though the stored key begins with it. The 600 letters of "Long" would need 601
  // * 2 = 1202 bytes.
  const struct {
    std::string key;
    const char* value;
    const char* expected;
  } cases[] = {
      {key, "Driver", "/usr/lib/odbc/psqlodbcw.so"},
      {"SOFTWARE\\odbc\\ODBC.INI\\site db", "driver", "/usr/lib/odbc/psqlodbcw.so"},
      {key, "Description", "M\xC3\xBCller \"north\" mast"},
      {key, "", "unnamed"},
      {key, "Port", "default"},      // a number
      {key, "Long", "default"},      // beyond the 1024-byte buffer
      {key, "Missing", "default"},
      {key, "Server", "default"},    // only in the user's part
      {"Software\\ODBC", "Driver", "default"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utilities::ReadLocalMachineString(c.key, c.value, "default"), c.expected) << c.key << " " << c.value;
  }
}

TEST(LocalMachineRegistryFile, MissingFileGivesTheDefault) {
  ::setenv("XDG_CONFIG_DIRS", "/nonexistent-aeolyte-folder", 1);
  // The stream does not open, the first getline fails, and the default comes back without an
  // error.
  EXPECT_EQ(utilities::ReadLocalMachineString("Software\\ODBC\\ODBC.INI\\X", "Driver", "none"), "none");
  ::unsetenv("XDG_CONFIG_DIRS");
}

}  // namespace
