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
  std::error_code ec;
  std::filesystem::rename(m_sTemporaryPath, NativePath(m_sTargetPath), ec);
  m_bCommitted = !ec;
  return m_bCommitted;
}

}  // namespace platform
