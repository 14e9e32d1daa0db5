#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    ASSERT_TRUE(replacement.IsOpen());
    replacement.GetStream() << "half" << std::flush;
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
    replacement.GetStream() << "new";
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
  EXPECT_FALSE(replacement.IsOpen());
  EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::FOLDER_MISSING);
  EXPECT_EQ(replacement.GetErrorText(), "the folder " + (m_folder / "missing").string() + " does not exist");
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
      // The system's reason from the failed write on, before any commit.
      EXPECT_EQ(replacement.GetErrorText(), "the file would be larger than the system allows");
      EXPECT_FALSE(replacement.Commit());
    }
    EXPECT_TRUE(replacement.WriteFailed());
    EXPECT_EQ(replacement.GetErrorText(), "the file would be larger than the system allows");
  }
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

// What was written is read back from the working file before the commit:
// bytes still in the stream's buffer, bytes the buffer sent on long ago
// (stretches the disk was already asked to take), a stretch across both,
// bytes a positional write changed after that. Nothing is
// read from beyond what was written, nor once the file is committed, and
// reading changes nothing of what the target gets.
TEST_F(FileReplacement, WrittenBytesAreReadBackBeforeTheCommit) {
  const std::string target = (m_folder / "site.aeolyx").string();
  std::ofstream(target) << "old";
  std::string written(9 << 20, '\0');
  for (std::size_t i = 0; i < written.size(); ++i) {
    written[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
  }
  CFileReplacement replacement(target);
  ASSERT_TRUE(replacement.IsOpen());
  std::ostream& stream = replacement.GetStream();
  stream.write(written.data(), static_cast<std::streamsize>(written.size()));
  const std::string tail = "the last bytes, still buffered";
  stream << tail;
  written += tail;
  ASSERT_TRUE(replacement.WriteAt(100, "CHANGED", 7));
  written.replace(100, 7, "CHANGED");
  const struct {
    const char* name;
    std::uint64_t position;
    std::size_t count;
    bool read;
  } cases[] = {
      {"in the buffer", written.size() - tail.size(), tail.size(), true},
      {"long written", 12345, 1 << 20, true},
      {"across the buffer's start", written.size() - tail.size() - 5000, 5000 + tail.size(), true},
      {"changed in place", 90, 30, true},
      {"everything", 0, written.size(), true},
      {"nothing", 777, 0, true},
      {"beyond the end", written.size() - 3, 4, false},
      {"far beyond the end", written.size() + 100, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string read(c.count, '?');
    EXPECT_EQ(replacement.ReadAt(c.position, read.data(), c.count), c.read);
    if (c.read) {
      EXPECT_TRUE(read == written.substr(c.position, c.count));
    }
  }
  EXPECT_FALSE(replacement.WriteFailed());
  EXPECT_EQ(Read(target), "old");
  ASSERT_TRUE(replacement.Commit());
  EXPECT_TRUE(Read(target) == written);
  char after = 0;
  EXPECT_FALSE(replacement.ReadAt(0, &after, 1));
  EXPECT_EQ(Entries(), 1u);
}

// A folder, or a file that is write-protected, is never replaced, and no
// temporary file is made for it.
TEST_F(FileReplacement, FoldersAndWriteProtectedFilesAreRefused) {
  const std::string folder = (m_folder / "site.aeolyx").string();
  fs::create_directories(folder + "/inside");
  {
    CFileReplacement replacement(folder);
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::TARGET_IS_FOLDER);
    EXPECT_EQ(replacement.GetErrorText(), "it is a folder, not a file");
    EXPECT_FALSE(replacement.Commit());
  }
  const std::string locked = (m_folder / "locked.aeolyx").string();
  std::ofstream(locked) << "old";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    CFileReplacement replacement(locked);
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::TARGET_WRITE_PROTECTED);
    EXPECT_EQ(replacement.GetErrorText(), "the file is write-protected");
    EXPECT_FALSE(replacement.Commit());
  }
  EXPECT_EQ(Read(locked), "old");
  EXPECT_EQ(Entries(), 2u);
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

// A pipe, like a device, is no file to replace: renaming a new file over it
// would take its place for every other program.
TEST_F(FileReplacement, APipeIsRefusedAndStaysAPipe) {
  const std::string pipe = (m_folder / "export.txt").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  {
    CFileReplacement replacement(pipe);
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::TARGET_NOT_A_FILE);
    EXPECT_FALSE(replacement.Commit());
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Entries(), 1u);
}

// A folder that takes no new file protects its files as a file's own mode
// does; the refusal names the folder, not a file to replace.
TEST_F(FileReplacement, AFolderThatTakesNoFileIsWriteProtected) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "the superuser writes into any folder";
  }
  const fs::path folder = m_folder / "locked";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  {
    CFileReplacement replacement((folder / "site.aeolyx").string());
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_EQ(replacement.GetRefusal(), CFileReplacement::ERefusal::FOLDER_WRITE_PROTECTED);
    EXPECT_EQ(replacement.GetErrorText(), "Aeolyte has no permission to write in the folder " + folder.string());
  }
  fs::permissions(folder, fs::perms::owner_all);
}

// The finished file has the target's mode, or for a new file what the
// file-creation mask leaves, never more (the working file has it from the
// start).
TEST_F(FileReplacement, TheFinishedFileHasTheModeOfANewFile) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    const std::string target = (m_folder / ("new" + std::to_string(mask) + ".aeolyx")).string();
    const mode_t before = ::umask(mask);
    CFileReplacement fresh(target);
    ::umask(before);
    fresh.GetStream() << "new";
    ASSERT_TRUE(fresh.Commit());
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask)) << mask;
  }
}

// A save killed while it writes leaves the old target and nothing beside it.
TEST_F(FileReplacement, AKilledWriterLeavesNothingBesideTheTarget) {
  const std::string target = (m_folder / "site.aeolyx").string();
  std::ofstream(target) << "old";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CFileReplacement replacement(target);
    const std::string block(1 << 22, 'x');
    replacement.GetStream().write(block.data(), static_cast<std::streamsize>(block.size()));
    replacement.GetStream().flush();
    const char written = replacement.GetStream().good() ? 'y' : 'n';
    (void)!::write(ready[1], &written, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char written = 0;
  ASSERT_EQ(::read(ready[0], &written, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(written, 'y');
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1u);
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

// Descriptors of this process that lead into the folder, or to a file
// deleted from it.
std::size_t DescriptorsInto(const fs::path& folder) {
  std::size_t count = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    const fs::path target = fs::read_symlink(entry.path(), ec);
    if (!ec && target.string().rfind(folder.string(), 0) == 0) {
      ++count;
    }
  }
  return count;
}

// The file a commit replaces is let go of, whether it could be read or not
// and whether the rename succeeded or not: a descriptor kept would keep
// the old file's space taken until the program ends.
TEST_F(FileReplacement, TheReplacedFileIsLetGoOf) {
  enum class EOld { READABLE, WRITE_ONLY, NONE, NOW_A_FOLDER };
  const struct {
    EOld m_eOld;
    bool m_bCommitted;
  } cases[] = {{EOld::READABLE, true}, {EOld::WRITE_ONLY, true}, {EOld::NONE, true}, {EOld::NOW_A_FOLDER, false}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(round);
    const std::string target = (m_folder / ("site" + std::to_string(round++) + ".aeolyx")).string();
    if (c.m_eOld != EOld::NONE) {
      std::ofstream(target) << std::string(100000, 'o');
    }
    if (c.m_eOld == EOld::WRITE_ONLY) {
      fs::permissions(target, fs::perms::owner_write);
    }
    {
      CFileReplacement replacement(target);
      ASSERT_TRUE(replacement.IsOpen());
      replacement.GetStream() << "new";
      if (c.m_eOld == EOld::NOW_A_FOLDER) {
        fs::remove(target);
        fs::create_directories(fs::path(target) / "inside");
      }
      EXPECT_EQ(replacement.Commit(), c.m_bCommitted);
    }
    if (c.m_bCommitted) {
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(Read(target), "new");
    }
    for (int wait = 0; wait < 1000 && DescriptorsInto(m_folder) > 0; ++wait) {
      ::usleep(10000);
    }
    EXPECT_EQ(DescriptorsInto(m_folder), 0u);
  }
}

}  // namespace
}  // namespace platform
