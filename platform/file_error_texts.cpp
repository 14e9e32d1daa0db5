/*
 * Turns a system error number into a phrase for the user. The write and read functions first
 * handle the errors whose meaning depends on the operation, then pass the rest to
 * DescribeCommonError, which falls back on the system's own text. DescribeWhyUnreadable finds the
 * error number itself by trying to open the file.
 */
#include "platform/file_error_texts.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"

namespace platform {
namespace {

// The folder that holds the path, as the user gave it.
std::string FolderForUser(const std::string& path) {
  // A bare file name has no parent path, so the current folder is named instead.
  const std::string folder = NativePath(path).parent_path().string();
  return folder.empty() ? std::filesystem::current_path().string() : folder;
}

std::string SystemErrorText(int error) { return "the system reports \"" + std::string(::strerror(error)) + "\""; }

// The errors a read and a write share.
std::string DescribeCommonError(int error) {
  switch (error) {
    case EISDIR: return "it is a folder, not a file";
    case ENAMETOOLONG: return "its name is longer than the system allows";
    case EIO: return "the disk reported a fault";
    case ENOMEM: return "there was not enough memory";
    case EMFILE:
    case ENFILE: return "too many files are open";
    default: return SystemErrorText(error);
  }
}

}  // namespace

std::string DescribeWriteError(int error, const std::string& path) {
  switch (error) {
    // A write would create a missing file, so ENOENT here means that the folder is missing.
    case ENOENT:
    case ENOTDIR: return "the folder " + FolderForUser(path) + " does not exist";
    case EACCES:
    case EPERM: return "Aeolyte has no permission to write in the folder " + FolderForUser(path);
    case EROFS: return "the folder " + FolderForUser(path) + " is on a read-only disk";
    case ENOSPC: return "the disk is full";
#ifdef EDQUOT
    case EDQUOT: return "the disk quota is used up";
#endif
    case EFBIG: return "the file would be larger than the system allows";
    default: return DescribeCommonError(error);
  }
}

std::string DescribeReadError(int error, const std::string& path) {
  switch (error) {
    case ENOENT: return "the file does not exist";
    case ENOTDIR: return "the folder " + FolderForUser(path) + " does not exist";
    case EACCES:
    case EPERM: return "Aeolyte has no permission to read it";
    default: return DescribeCommonError(error);
  }
}

// Folders are tested first because opening one read-only succeeds and would make it look like a
// readable file.
std::string DescribeWhyUnreadable(const std::string& path) {
  if (IsDirectory(path)) {
    return DescribeReadError(EISDIR, path);
  }
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe.
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return DescribeReadError(errno, path);
  }
  ::close(fd);
  return {};
}

}  // namespace platform
