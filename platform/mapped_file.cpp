#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace platform {

CMappedFile::~CMappedFile() { Close(); }

bool CMappedFile::Open(const std::string& path) {
  Close();
  const std::string native = NativePath(path).string();
  const int descriptor = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  struct stat status {};
  bool ok = ::fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode);
  if (ok && S_ISREG(status.st_mode) && status.st_size > 0) {
    // Its pages mapped at once: the readers go through the whole file, and
    // one call maps them far faster than a fault per few pages.
    void* mapping = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                           descriptor, 0);
    if (mapping != MAP_FAILED) {
      m_pMapping = mapping;
      m_pData = static_cast<const char*>(mapping);
      m_nSize = static_cast<std::uint64_t>(status.st_size);
    }
  }
  if (ok && m_pMapping == nullptr) {
    ok = ReadAll(descriptor);
  }
  // The mapping stays valid without the descriptor.
  ::close(descriptor);
  m_bOpen = ok;
  if (!ok) {
    Close();
  }
  return ok;
}

void CMappedFile::Close() {
  if (m_pMapping != nullptr) {
    ::munmap(m_pMapping, static_cast<std::size_t>(m_nSize));
    m_pMapping = nullptr;
  }
  std::vector<char>().swap(m_acBuffer);
  m_pData = nullptr;
  m_nSize = 0;
  m_bOpen = false;
}

bool CMappedFile::ReadAll(int descriptor) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(descriptor, chunk, sizeof chunk);
    if (n == 0) {
      break;
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    m_acBuffer.insert(m_acBuffer.end(), chunk, chunk + n);
  }
  m_nSize = m_acBuffer.size();
  m_pData = m_acBuffer.empty() ? nullptr : m_acBuffer.data();
  return true;
}

}  // namespace platform
