#pragma once
// For tests of work that runs on a pool: every worker of the pool kept busy
// until Open, so that jobs queued meanwhile have been started by their
// caller but cannot run yet.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/foundation/threads/thread_pool.h"

namespace task_manager::testing {

class CPoolGate {
 public:
  // Returns once every worker waits at the gate.
  explicit CPoolGate(CThreadPool& pool) {
    const std::uint32_t workers = pool.GetWorkerCount();
    for (std::uint32_t i = 0; i < workers; ++i) {
      auto [future, task] = MakeTask([this] {
        std::unique_lock lock(m_mutex);
        ++m_nWaiting;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_bOpen; });
        --m_nWaiting;
        m_cv.notify_all();
        return TASK_RESULT_COMPLETED;
      });
      EnqueueJob(pool, task);
    }
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this, workers] { return m_nWaiting == workers; });
  }
  CPoolGate(const CPoolGate&) = delete;
  CPoolGate& operator=(const CPoolGate&) = delete;
  ~CPoolGate() { Open(); }

  // Lets the workers go and waits until they have left the gate.
  void Open() {
    std::unique_lock lock(m_mutex);
    m_bOpen = true;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return m_nWaiting == 0; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::uint32_t m_nWaiting = 0;
  bool m_bOpen = false;
};

}  // namespace task_manager::testing
