#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

TEST_F(MappedFileTest, ReleasedPagesReadTheSameBytes) {
  std::string bytes(3 * 65536 + 17, 'x');
  for (std::size_t i = 0; i < bytes.size(); i += 97) {
    bytes[i] = static_cast<char>('a' + i % 26);
  }
  platform::CMappedFile file;
  ASSERT_TRUE(file.Open(Write("big.txt", bytes)));
  ASSERT_TRUE(file.IsMapped());
  EXPECT_EQ(std::string(file.GetData(), file.GetSize()), bytes);  // every page read in
  file.ReleaseBefore(file.GetData() + 65536 + 3);
  file.ReleaseBefore(file.GetData() + 5);
  file.ReleaseBefore(file.GetData() + file.GetSize() + 3);
  EXPECT_EQ(std::string(file.GetData(), file.GetSize()), bytes);
  file.Release(file.GetData() + 7, file.GetData() + 2 * 65536 + 9);
  file.Release(file.GetData() - 4096, file.GetData() + file.GetSize() + 4096);
  EXPECT_EQ(std::string(file.GetData(), file.GetSize()), bytes);
  // A range outside the mapping (a decoded copy of the text) is left alone.
  std::vector<char> copy(bytes.begin(), bytes.end());
  file.Release(copy.data(), copy.data() + copy.size());
  EXPECT_EQ(std::string(copy.data(), copy.size()), bytes);
  EXPECT_FALSE(file.WasTruncated());
}

TEST_F(MappedFileTest, FileShortenedWhileMappedReadsZerosInsteadOfStoppingTheProcess) {
  const std::size_t size = 8 * 65536;
  const std::string path = Write("shrinks.txt", std::string(size, 'v'));
  platform::CMappedFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.IsMapped());
  EXPECT_EQ(file.GetData()[size - 1], 'v');
  file.ReleaseBefore(file.GetData() + size);
  fs::resize_file(path, 65536);
  EXPECT_EQ(file.GetData()[100], 'v');
  // The size tells before any read past the new end.
  EXPECT_TRUE(file.WasTruncated());
  // Past the new end: zeros, from a thread of its own as well.
  std::thread reader([&file, size] { EXPECT_EQ(file.GetData()[size - 1], '\0'); });
  reader.join();
  EXPECT_EQ(file.GetData()[3 * 65536], '\0');
  EXPECT_TRUE(file.WasTruncated());
  file.Close();
  EXPECT_FALSE(file.WasTruncated());
  // The next file maps unharmed.
  ASSERT_TRUE(file.Open(Write("next.txt", "a;b\n")));
  EXPECT_FALSE(file.WasTruncated());
  EXPECT_EQ(std::string(file.GetData(), file.GetSize()), "a;b\n");
}

// Shortened by a few bytes, the file ends on its last page: the bytes past
// the new end read as zeros with no bus error, and the shortening shows all
// the same.
TEST_F(MappedFileTest, FileShortenedWithinItsLastPageShowsAsTruncated) {
  const std::string path = Write("last_page.txt", std::string(65536 + 100, 'w'));
  platform::CMappedFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.IsMapped());
  EXPECT_FALSE(file.WasTruncated());
  fs::resize_file(path, 65536 + 40);
  EXPECT_EQ(file.GetData()[65536 + 60], '\0');
  EXPECT_TRUE(file.WasTruncated());
  // Written long again, it stays shortened for the reader that saw zeros.
  fs::resize_file(path, 65536 + 100);
  EXPECT_TRUE(file.WasTruncated());
}

}  // namespace
