#include "platform/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/files.h"

namespace platform {
namespace {

// The mappings a bus error may come from, read by the signal handler: so
// only lock-free atomics. The handler looks at a slot while its start is
// not 0.
struct SGuardedRange {
  std::atomic<bool> m_bTaken{false};
  std::atomic<std::uintptr_t> m_start{0};
  std::atomic<std::uintptr_t> m_end{0};
  std::atomic<bool> m_bTruncated{false};
};
constexpr std::size_t kGuardSlots = 64;
std::array<SGuardedRange, kGuardSlots> g_guardedRanges;
std::uintptr_t g_pageSize = 4096;
struct sigaction g_previousAction {};
std::once_flag g_handlerInstalled;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (SGuardedRange& range : g_guardedRanges) {
    const std::uintptr_t start = range.m_start.load(std::memory_order_acquire);
    const std::uintptr_t end = range.m_end.load(std::memory_order_acquire);
    if (start == 0 || address < start || address >= end) {
      continue;
    }
    // The file ends before this page now: zeros from here to the end of
    // the mapping, and the read that faulted goes on.
    const std::uintptr_t page = address & ~(g_pageSize - 1);
    if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
               0) != MAP_FAILED) {
      range.m_bTruncated.store(true, std::memory_order_release);
      return;
    }
  }
  // Not a guarded mapping: what would have happened without this handler.
  if ((g_previousAction.sa_flags & SA_SIGINFO) != 0 && g_previousAction.sa_sigaction != nullptr) {
    g_previousAction.sa_sigaction(signal, info, context);
    return;
  }
  if (g_previousAction.sa_handler != SIG_DFL && g_previousAction.sa_handler != SIG_IGN) {
    g_previousAction.sa_handler(signal);
    return;
  }
  // The default action, when the faulting read runs again.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(SIGBUS, &fallback, nullptr);
}

void InstallBusErrorHandler() {
  g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &g_previousAction);
}

// A free slot now covering the mapping; -1 when all are taken.
int GuardMapping(const void* mapping, std::uint64_t size) {
  std::call_once(g_handlerInstalled, InstallBusErrorHandler);
  const auto start = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t end = start + (static_cast<std::uintptr_t>(size) + g_pageSize - 1) / g_pageSize * g_pageSize;
  for (std::size_t slot = 0; slot < kGuardSlots; ++slot) {
    SGuardedRange& range = g_guardedRanges[slot];
    if (!range.m_bTaken.exchange(true, std::memory_order_acq_rel)) {
      // The start last, so that the handler never sees it without the end.
      range.m_bTruncated.store(false, std::memory_order_relaxed);
      range.m_end.store(end, std::memory_order_relaxed);
      range.m_start.store(start, std::memory_order_release);
      return static_cast<int>(slot);
    }
  }
  return -1;
}

// The whole pages inside [begin, end), or false when there are none.
bool WholePages(const char* begin, const char* end, std::uintptr_t& first, std::uintptr_t& last) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  last = reinterpret_cast<std::uintptr_t>(end) / page * page;
  return begin != nullptr && last > first;
}

}  // namespace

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
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapping != MAP_FAILED) {
      m_iGuardSlot = GuardMapping(mapping, size);
      if (m_iGuardSlot >= 0) {
        m_pMapping = mapping;
        m_pData = static_cast<const char*>(mapping);
        m_nSize = static_cast<std::uint64_t>(status.st_size);
      } else {
        // Unguarded, a shortened file would stop the process: read instead.
        ::munmap(mapping, size);
      }
    }
  }
  if (ok && m_pMapping == nullptr) {
    ok = ReadAll(descriptor);
  }
  if (m_pMapping != nullptr) {
    m_iDescriptor = descriptor;
  } else {
    ::close(descriptor);
  }
  m_bOpen = ok;
  if (!ok) {
    Close();
  }
  return ok;
}

void CMappedFile::Close() {
  if (m_pMapping != nullptr) {
    if (m_iGuardSlot >= 0) {
      SGuardedRange& range = g_guardedRanges[static_cast<std::size_t>(m_iGuardSlot)];
      range.m_start.store(0, std::memory_order_release);
      range.m_bTaken.store(false, std::memory_order_release);
      m_iGuardSlot = -1;
    }
    ::munmap(m_pMapping, static_cast<std::size_t>(m_nSize));
    m_pMapping = nullptr;
  }
  if (m_iDescriptor >= 0) {
    ::close(m_iDescriptor);
    m_iDescriptor = -1;
  }
  m_pReleasedTo = nullptr;
  std::vector<char>().swap(m_acBuffer);
  m_pData = nullptr;
  m_nSize = 0;
  m_bOpen = false;
}

void CMappedFile::ReleaseBefore(const char* end) {
  std::uintptr_t first = 0;
  std::uintptr_t last = 0;
  const char* begin = m_pReleasedTo != nullptr ? m_pReleasedTo : m_pData;
  if (m_pMapping == nullptr || end <= begin || !WholePages(begin, std::min(end, m_pData + m_nSize), first, last)) {
    return;
  }
  // The mapping is private and never written: dropping its pages loses
  // nothing, the file's bytes come back when read.
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  m_pReleasedTo = reinterpret_cast<const char*>(last);
}

void CMappedFile::Release(const char* begin, const char* end) const {
  std::uintptr_t first = 0;
  std::uintptr_t last = 0;
  if (m_pMapping == nullptr || !WholePages(std::max(begin, m_pData), std::min(end, m_pData + m_nSize), first, last)) {
    return;
  }
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void CMappedFile::CopyBytes(const char* begin, const char* end, char* out) const {
  auto count = static_cast<std::size_t>(end - begin);
  if (m_pMapping == nullptr) {
    std::copy(begin, end, out);
    return;
  }
  auto offset = static_cast<off_t>(begin - m_pData);
  while (count > 0) {
    const ssize_t n = ::pread(m_iDescriptor, out, count, offset);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // Past the file's end now (or unreadable): the mapping gives zeros
      // there, or the bytes it still holds.
      const char* rest = m_pData + offset;
      std::copy(rest, rest + count, out);
      return;
    }
    out += n;
    offset += n;
    count -= static_cast<std::size_t>(n);
  }
}

bool CMappedFile::WasTruncated() const {
  if (m_iGuardSlot < 0) {
    return false;
  }
  std::atomic<bool>& truncated = g_guardedRanges[static_cast<std::size_t>(m_iGuardSlot)].m_bTruncated;
  if (truncated.load(std::memory_order_acquire)) {
    return true;
  }
  // Shortened within its last page, or not read past its new end yet.
  struct stat status {};
  if (::fstat(m_iDescriptor, &status) == 0 && static_cast<std::uint64_t>(status.st_size) < m_nSize) {
    truncated.store(true, std::memory_order_release);
    return true;
  }
  return false;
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
