#include "engine/foundation/file_functions.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/foundation/system_helpers.h"

namespace {

namespace fs = std::filesystem;

TEST(FileFunctions, FindsFilesWithOrWithoutTrailingSeparator) {
  std::string folder = file_functions::GetTempFolder() + "aeolyte_ff_XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  std::ofstream(folder + "/a.txt") << "x";
  std::ofstream(folder + "/.hidden.txt") << "x";
  fs::create_directory(folder + "/dir.txt");

  for (const std::string& dir : {folder, folder + "/"}) {
    const auto paths = file_functions::FindFiles(dir, "*.txt");
    EXPECT_EQ(paths, std::vector<std::string>{folder + "/a.txt"}) << dir;
  }
  EXPECT_TRUE(file_functions::FindFiles(folder + "/none", "*").empty());
  EXPECT_TRUE(file_functions::FileExists(folder + "/a.txt"));
  EXPECT_FALSE(file_functions::FileExists(folder));
  EXPECT_FALSE(file_functions::DirectoryExists(folder + "/a.txt"));
  EXPECT_FALSE(file_functions::FileExists(folder + "/missing"));
  EXPECT_FALSE(file_functions::DirectoryExists(folder + "/missing"));
  EXPECT_TRUE(file_functions::RemoveFile(folder + "/a.txt"));
  EXPECT_FALSE(file_functions::RemoveFile(folder + "/a.txt"));
  fs::remove_all(folder);
}

TEST(SystemHelpers, GuidsAreUniqueAndProcessNamesExact) {
  EXPECT_EQ(utilities::CreateGUIDText().size(), 36u);
  EXPECT_NE(utilities::CreateGUIDText(), utilities::CreateGUIDText());
  EXPECT_EQ(utilities::FindProcessId("surely-not-running-aeolyte"), 0u);
}

}  // namespace
