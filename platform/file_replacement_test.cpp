#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_size_limit_test_helper.h"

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
  static std::string Read(const std::string& path) {
    std::ifstream stream(path, std::ios_base::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }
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


TEST_F(FileReplacement, StreamedBytesReachTheTargetOnlyAtTheCommit) {
  const std::string target = (m_folder / "site.aeolyx").string();
  std::ofstream(target) << "old";
  {
    CFileReplacement replacement(target);
    replacement.GetStream() << "new content";
    EXPECT_TRUE(replacement.WriteAt(0, "N", 1));
    EXPECT_EQ(Read(target), "old");
    EXPECT_TRUE(replacement.Commit());
    EXPECT_FALSE(replacement.WriteFailed());
  }
  EXPECT_EQ(Read(target), "New content");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplacement, AFailedWriteIsNeverCommitted) {
  const std::string target = (m_folder / "site.aeolyx").string();
  std::ofstream(target) << "old";
  {
    CFileReplacement replacement(target);
    {
      const testing::CFileSizeLimit limit(4096);
      const std::string block(3 << 20, 'x');  // beyond the stream's own buffer
      replacement.GetStream().write(block.data(), static_cast<std::streamsize>(block.size()));
      EXPECT_FALSE(replacement.GetStream().good());
      EXPECT_FALSE(replacement.Commit());
    }
    EXPECT_TRUE(replacement.WriteFailed());
    EXPECT_FALSE(replacement.GetErrorText().empty());
  }
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

// A folder, or a file that is write-protected, is never replaced, and no
// temporary file is made for it.
TEST_F(FileReplacement, FoldersAndWriteProtectedFilesAreRefused) {
  const std::string folder = (m_folder / "site.aeolyx").string();
  fs::create_directories(folder + "/inside");
  {
    CFileReplacement replacement(folder);
    EXPECT_TRUE(replacement.GetTemporaryPath().empty());
    EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::TARGET_IS_FOLDER);
    EXPECT_FALSE(replacement.Commit());
  }
  const std::string locked = (m_folder / "locked.aeolyx").string();
  std::ofstream(locked) << "old";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    CFileReplacement replacement(locked);
    EXPECT_TRUE(replacement.GetTemporaryPath().empty());
    EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::TARGET_WRITE_PROTECTED);
    EXPECT_FALSE(replacement.Commit());
  }
  EXPECT_EQ(Read(locked), "old");
  EXPECT_EQ(Entries(), 2u);
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

// The temporary file has the finished file's mode from the start.
TEST_F(FileReplacement, TheTemporaryFileHasTheFinalMode) {
  const std::string target = (m_folder / "shared.aeolyx").string();
  std::ofstream(target) << "old";
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::group_write;
  fs::permissions(target, mode);
  CFileReplacement replacement(target);
  ASSERT_FALSE(replacement.GetTemporaryPath().empty());
  EXPECT_EQ(fs::status(replacement.GetTemporaryPath()).permissions(), mode);
  // A new file: what the file-creation mask leaves, never more.
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    const mode_t before = ::umask(mask);
    CFileReplacement fresh((m_folder / "new.aeolyx").string());
    ::umask(before);
    EXPECT_EQ(fs::status(fresh.GetTemporaryPath()).permissions(), static_cast<fs::perms>(0666 & ~mask)) << mask;
  }
}

TEST_F(FileReplacement, ALinkKeepsLeadingToTheReplacedFile) {
  const std::string target = (m_folder / "site.aeolyx").string();
  std::ofstream(target) << "old";
  const std::string link = (m_folder / "link.aeolyx").string();
  fs::create_symlink(target, link);
  CFileReplacement replacement(link);
  replacement.GetStream() << "new";
  EXPECT_TRUE(replacement.Commit());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "new");
}

TEST_F(FileReplacement, BackslashesSeparateFolders) {
  std::string target = (m_folder / "site.aeolyx").string();
  std::string windowsStyle = target;
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  CFileReplacement replacement(windowsStyle);
  replacement.GetStream() << "x";
  EXPECT_TRUE(replacement.Commit());
  EXPECT_EQ(Read(target), "x");
}

}  // namespace
}  // namespace platform
