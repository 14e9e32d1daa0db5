#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileReplacement : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_file_replacement_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  fs::path m_folder;
};

TEST_F(FileReplacement, UncommittedWorkLeavesTheTargetAlone) {
  const std::string target = (m_folder / "out.nc").string();
  std::ofstream(target) << "old";
  {
    CFileReplacement replacement(target);
    ASSERT_FALSE(replacement.GetTemporaryPath().empty());
    std::ofstream(replacement.GetTemporaryPath()) << "half";
    EXPECT_EQ(Entries(), 2u);
  }
  EXPECT_EQ(Entries(), 1u);
  std::ifstream file(target);
  std::string text;
  file >> text;
  EXPECT_EQ(text, "old");
}

TEST_F(FileReplacement, CommitPutsTheFileInPlaceWithTheOldPermissions) {
  const std::string target = (m_folder / "out.nc").string();
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    CFileReplacement replacement(target);
    std::ofstream(replacement.GetTemporaryPath()) << "new";
    EXPECT_TRUE(replacement.Commit());
  }
  EXPECT_EQ(Entries(), 1u);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::ifstream file(target);
  std::string text;
  file >> text;
  EXPECT_EQ(text, "new");
}

TEST_F(FileReplacement, NoFolderNoTemporaryFile) {
  CFileReplacement replacement((m_folder / "missing" / "out.nc").string());
  EXPECT_TRUE(replacement.GetTemporaryPath().empty());
  EXPECT_FALSE(replacement.Commit());
}

}  // namespace
}  // namespace platform
