/*
 * One mutex guards the flags and the kept error, while the condition variable wakes a loop that
 * lets go of the lock for the length of each fdatasync.
 */
#include "platform/background_file_sync.h"

#include <errno.h>
#include <unistd.h>

#include <system_error>

namespace platform {

void CBackgroundFileSync::Request() {
  std::unique_lock lock(m_mutex);
  if (m_bStopped || m_bRunning || m_bRequested) {
    return;
  }
  if (!m_thread.joinable()) {
    try {
      m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // The closing sync does it all.
      m_bStopped = true;
      return;
    }
  }
  m_bRequested = true;
  lock.unlock();
  m_wake.notify_one();
}

int CBackgroundFileSync::Stop() {
  {
    std::lock_guard lock(m_mutex);
    m_bStopped = true;
  }
  m_wake.notify_one();
  // The join runs without the lock, because Run takes it again after its sync and could not end
  // otherwise.
  if (m_thread.joinable()) {
    m_thread.join();
  }
  std::lock_guard lock(m_mutex);
  return m_iError;
}

void CBackgroundFileSync::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bRequested || m_bStopped; });
    // A stop comes before a pending request, which is then dropped and left to the writer's
    // closing sync.
    if (m_bStopped) {
      return;
    }
    m_bRequested = false;
    m_bRunning = true;
    lock.unlock();
    const int error = ::fdatasync(m_iFd) == 0 ? 0 : errno;
    lock.lock();
    m_bRunning = false;
    // A file system that takes no sync leaves it to the closing one.
    if ((error == EIO || error == ENOSPC || error == EDQUOT) && m_iError == 0) {
      m_iError = error;
    }
  }
}

}  // namespace platform
