#pragma once
// The time budget of a detection step, on the monotonic clock. Internal to
// the import engine.

#include <chrono>
#include <cstdint>

namespace aeolyx_engine_lib::import_scanning {

class CTimeBudget {
 public:
  explicit CTimeBudget(std::int64_t milliseconds) { Restart(milliseconds); }

  void Restart(std::int64_t milliseconds) {
    m_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  }
  bool IsSpent() const { return std::chrono::steady_clock::now() >= m_end; }

 private:
  std::chrono::steady_clock::time_point m_end;
};

}  // namespace aeolyx_engine_lib::import_scanning
