#pragma once
// Hands a file that is being written to the disk on a thread of its own:
// each request starts an fdatasync there unless one is running. The file
// system then commits most of the file's blocks while the writer is still
// busy, and the writer's own closing sync, which stays the one that makes
// the file durable, waits only for what came after the last of them. The
// thread is started by the first request, so a small file never has one.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class CBackgroundFileSync {
 public:
  explicit CBackgroundFileSync(int fd) : m_iFd(fd) {}
  CBackgroundFileSync(const CBackgroundFileSync&) = delete;
  CBackgroundFileSync& operator=(const CBackgroundFileSync&) = delete;
  ~CBackgroundFileSync() { Stop(); }

  // Starts a sync unless one is running; nothing once stopped, or where no
  // thread can be had.
  void Request();
  // Waits for a running sync and ends the thread, before the descriptor is
  // closed. The error of a sync that lost written data, 0 if none: the
  // system reports it once, so the writer's own sync may not see it.
  int Stop();

 private:
  void Run();

  int m_iFd;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_bRequested = false;
  bool m_bRunning = false;
  bool m_bStopped = false;
  int m_iError = 0;
  std::thread m_thread;
};

}  // namespace platform
