#pragma once
// Why a file could not be written or read, in the program's words, from
// the system's error number: what failed (the folder missing, no
// permission, the disk full), naming the folder where the folder is what
// failed. The texts are phrases ("the disk is full") that a message puts
// after the file's name; an error without words of ours keeps the system's
// own text.

#include <string>

namespace platform {

// Why the file at `path` could not be made or written.
std::string DescribeWriteError(int error, const std::string& path);
// Why the file at `path` could not be opened or read.
std::string DescribeReadError(int error, const std::string& path);
// Why the file cannot be opened for reading (DescribeReadError); empty
// when it can.
std::string DescribeWhyUnreadable(const std::string& path);

}  // namespace platform
