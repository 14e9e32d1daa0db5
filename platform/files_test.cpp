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
  fs::create_directory(m_folder + "/sub.txt");
  auto names = platform::ListMatchingFiles(m_folder, "*.txt");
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

TEST(Files, TempFolderEndsInSeparator) {
  const std::string folder = platform::TempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(platform::IsDirectory(folder));
}

}  // namespace
