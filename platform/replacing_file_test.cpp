/*
 * Exercises the replacing file on a real temporary folder: commit, abandonment, a failed write, a
 * failed rename, a link, a missing folder and backslashes. Several tests put the object in an
 * inner block, so that its destructor has run before the folder is examined. Counting the folder's
 * entries then shows whether a working file was left behind.
 */
#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_size_limit_test_helper.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class ReplacingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = platform::CreateUniqueTempFolder("aeolyte_replacing_");
    ASSERT_FALSE(m_folder.empty());
    // Names are appended without a slash, so the folder's path has to end with one.
    m_target = m_folder + "site.aeolyx";
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
  // proves that the file exists.
  static std::string Read(const std::string& path) {
    std::ifstream stream(path, std::ios_base::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  std::string m_folder;
  std::string m_target;
};

// Mode 0640 differs both from the 0600 that mkstemps gives and from the 0644 of a common mask, so
// only copying the target's mode passes.
TEST_F(ReplacingFileTest, CommitReplacesTheTargetAndKeepsItsMode) {
  std::ofstream(m_target) << "old";
  ::chmod(m_target.c_str(), 0640);
  {
    platform::CReplacingFile file(m_target, ".~aeolyx");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(fs::path(file.GetWorkingPath()).parent_path(), fs::path(m_target).parent_path());
    EXPECT_EQ(fs::path(file.GetWorkingPath()).extension(), ".~aeolyx");
    file.GetStream() << "new content";
    // The text is still in the stream's buffer here; WriteAt drains it and then overwrites byte 0,
    // turning "new content" into "New content".
    EXPECT_TRUE(file.WriteAt(0, "N", 1));
    EXPECT_EQ(Read(m_target), "old");  // untouched until the commit
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(Read(m_target), "New content");
  EXPECT_EQ(EntriesInFolder(), 1u);
  struct stat status {};
  ASSERT_EQ(::stat(m_target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ReplacingFileTest, WithoutCommitNothingChanges) {
  std::ofstream(m_target) << "old";
  {
    platform::CReplacingFile file(m_target, "~aeolyx");
    // These four bytes never leave the buffer: the destructor closes without draining and unlinks
    // the working file.
    file.GetStream() << "half";
  }
  EXPECT_EQ(Read(m_target), "old");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ReplacingFileTest, AFailedWriteIsNeverCommitted) {
  std::ofstream(m_target) << "old";
  {
    platform::CReplacingFile file(m_target, ".~aeolyx");
    {
      const platform::testing::CFileSizeLimit limit(4096);
      // 3 MiB exceeds the 1 MiB buffer, so the block is written directly and the failure shows in
      // the stream at once, not only at the commit.
      const std::string block(3 << 20, 'x');  // beyond the stream's own buffer
      file.GetStream().write(block.data(), static_cast<std::streamsize>(block.size()));
      EXPECT_FALSE(file.GetStream().good());
      EXPECT_FALSE(file.Commit());
    }
    EXPECT_TRUE(file.WriteFailed());
    EXPECT_FALSE(file.KeepsWorkingFile());
    EXPECT_FALSE(file.GetErrorText().empty());
  }
  EXPECT_EQ(Read(m_target), "old");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ReplacingFileTest, AFailedRenameKeepsTheCompleteWorkingFile) {
  fs::create_directories(m_target + "/inside");  // a folder cannot be replaced by a file
  std::string working;
  {
    platform::CReplacingFile file(m_target, ".~aeolyx");
    file.GetStream() << "complete";
    // Writing and syncing succeed and only the rename fails, which is why the file is kept and
    // WriteFailed stays false.
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(file.KeepsWorkingFile());
    EXPECT_FALSE(file.WriteFailed());
    working = file.GetWorkingPath();
  }
  EXPECT_EQ(Read(working), "complete");
  EXPECT_TRUE(fs::is_directory(m_target));
}

TEST_F(ReplacingFileTest, ALinkKeepsLeadingToTheReplacedFile) {
  std::ofstream(m_target) << "old";
  const std::string link = m_folder + "link.aeolyx";
  fs::create_symlink(m_target, link);
  platform::CReplacingFile file(link, ".~aeolyx");
  file.GetStream() << "new";
  EXPECT_TRUE(file.Commit());
  // Renaming over the link's own path would have turned it into a regular file and left the target
  // at "old".
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(m_target), "new");
}

TEST_F(ReplacingFileTest, AMissingFolderDoesNotOpen) {
  platform::CReplacingFile file(m_folder + "missing/site.aeolyx", ".~aeolyx");
  // mkstemps does not create folders, so there is no buffer: the error text comes from the failed
  // open, and Commit returns false.
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.GetErrorText().empty());
  EXPECT_FALSE(file.Commit());
}

TEST_F(ReplacingFileTest, BackslashesSeparateFolders) {
  std::string windowsStyle = m_target;
  // Without the conversion to slashes, Linux would take this whole string as one file name in the
  // current folder.
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  platform::CReplacingFile file(windowsStyle, ".~aeolyx");
  file.GetStream() << "x";
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(Read(m_target), "x");
}

}  // namespace
