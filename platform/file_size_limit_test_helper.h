#pragma once
// For tests of failed writes: while it lives, no file of the process may
// grow beyond the limit, and a write beyond it fails as on a full disk
// (EFBIG) instead of raising SIGXFSZ.

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace platform::testing {

class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_previous;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;
  ~CFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::signal(SIGXFSZ, m_previousHandler);
  }

 private:
  rlimit m_previous{};
  sighandler_t m_previousHandler = SIG_DFL;
};

}  // namespace platform::testing
