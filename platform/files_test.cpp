/*
 * Runs the file services against the real file system. The fixture gives a test its own folder and
 * removes it afterwards, while the plain tests work directly in the temporary folder and delete
 * what they made there.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so `templ` holds the real folder name only after the
    // call.
    std::string templ = platform::TempFolder() + "aeolyte_files_XXXXXX";
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    m_folder = templ;
  }
  void TearDown() override { fs::remove_all(m_folder); }
  void Touch(const std::string& name) { std::ofstream(m_folder + "/" + name) << "x"; }

  std::string m_folder;
};

TEST_F(FilesTest, ListsMatchingFilesOnly) {
  Touch("a.txt");
  Touch("B.TXT");
  Touch("c.csv");
  // The folder's name matches the pattern, so only the check of its kind can keep it out of the
  // list.
  fs::create_directory(m_folder + "/sub.txt");
  auto names = platform::ListMatchingFiles(m_folder, "*.txt");
  // The system lists entries in no fixed order. Sorting compares bytes, which puts 'B' (66) before
  // 'a' (97).
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B.TXT", "a.txt"}));
  EXPECT_TRUE(platform::ListMatchingFiles(m_folder + "/missing", "*").empty());
}

TEST_F(FilesTest, TestsAndDeletesFiles) {
  Touch("f");
  const std::string file = m_folder + "/f";
  EXPECT_TRUE(platform::IsFile(file));
  EXPECT_FALSE(platform::IsDirectory(file));
  EXPECT_TRUE(platform::IsDirectory(m_folder));
  EXPECT_FALSE(platform::IsFile(m_folder));
  EXPECT_FALSE(platform::DeleteFile(m_folder));  // never a folder
  EXPECT_TRUE(platform::DeleteFile(file));
  EXPECT_FALSE(platform::IsFile(file));
  EXPECT_FALSE(platform::DeleteFile(file));
}

TEST_F(FilesTest, BackslashesSeparateFoldersAndFoldersAreCreatedOnce) {
  const std::string sub = m_folder + "\\sub";
  EXPECT_TRUE(platform::CreateFolder(sub));
  EXPECT_TRUE(platform::IsDirectory(m_folder + "/sub"));
  EXPECT_TRUE(platform::CreateFolder(sub));  // already there
  // mkdir makes one level only; a missing parent is an error other than EEXIST, so it isn't taken
  // for success.
  EXPECT_FALSE(platform::CreateFolder(m_folder + "/missing/sub"));
  Touch("sub/f");
  EXPECT_TRUE(platform::IsFile(sub + "\\f"));
  // The trailing '\' becomes '/', so the listing adds no second separator.
  EXPECT_EQ(platform::ListMatchingFiles(sub + "\\", "*"), std::vector<std::string>{"f"});
  EXPECT_EQ(platform::NativePath("a\\b/c"), fs::path("a/b/c"));
}

TEST(Files, TemporaryFilesAndFoldersHaveFreshPrivateNames) {
  const std::string a = platform::CreateUniqueTempFile("aeolyte_t_", ".log");
  const std::string b = platform::CreateUniqueTempFile("aeolyte_t_", ".log");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(a.rfind(platform::TempFolder() + "aeolyte_t_", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 4), ".log");
  EXPECT_EQ(fs::file_size(a), 0u);
  EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // A prefix with separators cannot lead out of the temporary folder.
  const std::string c = platform::CreateUniqueTempFile("../x/", "");
  ASSERT_FALSE(c.empty());
  // The prefix "../x/" becomes ".._x_", a plain name. parent_path turns "/tmp/" into "/tmp", so
  // both sides compare without the trailing separator.
  EXPECT_EQ(fs::path(c).parent_path(), fs::path(platform::TempFolder()).parent_path());

  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_d_");
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(platform::IsDirectory(folder));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  const std::string other = platform::CreateUniqueTempFolder("aeolyte_d_");
  EXPECT_NE(folder, other);
  // Neither creating function cleans up after itself, so the caller deletes the results.
  for (const std::string& path : {a, b, c, folder, other}) {
    fs::remove_all(path);
  }
}

TEST(Files, TempFolderEndsInSeparator) {
  const std::string folder = platform::TempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(platform::IsDirectory(folder));
}

}  // namespace
