/*
 * Checks the error phrases in two ways: by passing error numbers directly with a path that is
 * never opened, and by asking about real files in a temporary folder.
 */
#include "platform/file_error_texts.h"

#include <errno.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each failure in the program's words: the folder named where it is what
// failed, the system's own text kept for an error without words of ours.
TEST(FileErrorTexts, WhatFailedInTheProgramsWords) {
  // ENOENT and EACCES appear for both directions because their phrases differ, while EISDIR
  // appears twice to show that both reach the shared phrase. The EBUSY row depends on the C
  // library's English wording.
  const struct {
    int error;
    bool write;
    const char* expected;
  } cases[] = {
      {ENOENT, true, "the folder /data/site does not exist"},
      {ENOTDIR, true, "the folder /data/site does not exist"},
      {EACCES, true, "Aeolyte has no permission to write in the folder /data/site"},
      {EROFS, true, "the folder /data/site is on a read-only disk"},
      {ENOSPC, true, "the disk is full"},
      {EFBIG, true, "the file would be larger than the system allows"},
      {EISDIR, true, "it is a folder, not a file"},
      {ENOENT, false, "the file does not exist"},
      {EACCES, false, "Aeolyte has no permission to read it"},
      {EIO, false, "the disk reported a fault"},
      {EISDIR, false, "it is a folder, not a file"},
      {EBUSY, false, "the system reports \"Device or resource busy\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string path = "/data/site/mast.aeolyx";
    EXPECT_EQ(c.write ? platform::DescribeWriteError(c.error, path) : platform::DescribeReadError(c.error, path),
              c.expected);
  }
}

TEST(FileErrorTexts, WhyAFileCannotBeRead) {
  // The process number in the name keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("aeolyte_file_error_texts_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The temporary stream is destroyed at the end of the statement, which closes the file before it
  // is examined.
  std::ofstream(folder / "readable.txt") << "x";
  EXPECT_EQ(platform::DescribeWhyUnreadable((folder / "readable.txt").string()), "");
  EXPECT_EQ(platform::DescribeWhyUnreadable((folder / "missing.txt").string()), "the file does not exist");
  EXPECT_EQ(platform::DescribeWhyUnreadable(folder.string()), "it is a folder, not a file");
  fs::remove_all(folder);
}

}  // namespace
