#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = platform::CreateUniqueTempFolder("aeolyte_mapped_");
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override { fs::remove_all(m_folder); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string m_folder;
};

TEST_F(MappedFileTest, MapsTheWholeFileReadOnly) {
  const std::string bytes("a,b\r\n\0x", 7);
  platform::CMappedFile file;
  ASSERT_TRUE(file.Open(Write("a.txt", bytes)));
  EXPECT_TRUE(file.IsOpen());
  ASSERT_EQ(file.GetSize(), bytes.size());
  EXPECT_EQ(std::string(file.GetData(), file.GetSize()), bytes);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(MappedFileTest, TakesBackslashPathsAndEmptyFiles) {
  Write("empty.txt", "");
  platform::CMappedFile file;
  std::string path = m_folder + "empty.txt";
  std::replace(path.begin(), path.end(), '/', '\\');
  ASSERT_TRUE(file.Open(path));
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.GetData(), nullptr);
}

TEST_F(MappedFileTest, RefusesMissingFilesAndFolders) {
  platform::CMappedFile file;
  EXPECT_FALSE(file.Open(m_folder + "missing.txt"));
  EXPECT_FALSE(file.Open(m_folder));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(MappedFileTest, ReadsWhatCannotBeMapped) {
  // A pipe has no size and cannot be mapped: its bytes are read.
  const std::string fifo = m_folder + "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&fifo] { std::ofstream(fifo, std::ios::binary) << "x;y\n1;2\n"; });
  platform::CMappedFile file;
  const bool opened = file.Open(fifo);
  writer.join();
  ASSERT_TRUE(opened);
  EXPECT_EQ(std::string(file.GetData(), file.GetSize()), "x;y\n1;2\n");
}

}  // namespace
