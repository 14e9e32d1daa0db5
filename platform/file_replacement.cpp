#include "platform/file_replacement.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace platform {

CFileReplacement::CFileReplacement(std::string targetPath) : m_sTargetPath(std::move(targetPath)) {
  std::string path = NativePath(m_sTargetPath).string() + ".part-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd >= 0) {
    ::close(fd);
    m_sTemporaryPath = path;
  }
}

CFileReplacement::~CFileReplacement() {
  if (!m_bCommitted && !m_sTemporaryPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_sTemporaryPath, ec);
  }
}

bool CFileReplacement::Commit() {
  if (m_sTemporaryPath.empty() || m_bCommitted) {
    return false;
  }
  // The temporary file was made for this user alone; the finished file
  // keeps the permissions of the file it replaces, or gets the usual ones.
  std::error_code ec;
  const std::filesystem::path target = NativePath(m_sTargetPath);
  const std::filesystem::file_status old = std::filesystem::status(target, ec);
  const std::filesystem::perms perms = std::filesystem::exists(old) ? old.permissions()
                                                                    : std::filesystem::perms::owner_read |
                                                                          std::filesystem::perms::owner_write |
                                                                          std::filesystem::perms::group_read |
                                                                          std::filesystem::perms::others_read;
  std::filesystem::permissions(m_sTemporaryPath, perms, ec);
  std::filesystem::rename(m_sTemporaryPath, target, ec);
  m_bCommitted = !ec;
  return m_bCommitted;
}

}  // namespace platform
