#pragma once
// Worker threads for work that must not block the user interface or that
// splits into many independent pieces. Jobs run first in, first out; an
// exception escaping a job never reaches the pool (a job made by MakeTask
// hands it to its future). One process-wide pool serves most callers; an
// operation may make a private pool for one batch and wait for it to drain.
// A pool starts its workers with its first job, so that a program that
// queues none (a command line's `-help`) starts no thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace task_manager {

// What a job's function reports; no job produces another value.
enum ETaskResults : std::int32_t {
  TASK_RESULT_COMPLETED = 2,  // the work was done
  TASK_RESULT_CANCELLED = 4,  // the user cancelled between pieces
  TASK_RESULT_FAILED = 5,     // the work, or part of it, was not done
};

struct Task {
  std::function<void()> m_fnJob;
  // When set and not 0 at the time of enqueueing, the job is skipped.
  std::shared_ptr<std::int32_t> m_pSkipFlag;
};

class CThreadPool {
 public:
  // Twice the cores the process may run on (its processor affinity, not
  // the machine's cores); 2 when that product is 0.
  CThreadPool();
  explicit CThreadPool(std::uint32_t workerCount);
  CThreadPool(const CThreadPool&) = delete;
  CThreadPool& operator=(const CThreadPool&) = delete;
  // Runs every job still queued, then ends and joins the workers.
  ~CThreadPool();

  static std::uint32_t WorkerCountFor(std::uint32_t usableCores);

  // Appends a job at the back of the queue and wakes one waiting worker.
  // The first job starts the workers; when not one of them can start (no
  // memory or address space left for a thread), throws std::bad_alloc and
  // queues nothing. A pool that starts some goes on with those.
  void AddJob(std::function<void()> job);
  // Appends `count` copies of a job and wakes as many waiting workers at
  // once, so that work meant for several threads starts on all of them
  // together instead of each woken worker waking the next. Starts the
  // workers as AddJob does.
  void AddJobs(std::size_t count, const std::function<void()>& job);
  // Drops every queued job; running jobs are not affected.
  void ClearQueue();
  // On a pool with no job running or queued, ends the workers and starts as
  // many fresh ones; otherwise, or before the first job, does nothing. Called before a new batch; a job
  // that calls it finds the pool busy. Returns once the old workers are
  // retired (none of them takes another job); a thread of the pool's own
  // starts the fresh ones and joins the old ones meanwhile.
  void RestartWhenIdle();
  // Waits until no job runs or is queued, at most `timeout`; true when idle.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  std::size_t GetQueuedJobCount();
  // The workers it has, or will start with its first job.
  std::uint32_t GetWorkerCount() const { return m_nWorkerCount; }

 private:
  // Under the mutex: the workers of the first job.
  void StartLocked();
  void JoinAll();
  // A restart's second half: workers of the generation started, the
  // retired ones joined.
  void StartGeneration(std::uint64_t generation, std::vector<std::thread>& retired);
  // A worker of one generation of the pool: it ends when a restart retires
  // its generation.
  void WorkerLoop(std::uint64_t generation);
  // Under the mutex: nothing queued and nothing running.
  bool IsIdleLocked() const { return m_queJobs.empty() && m_iRunningJobs == 0; }

  std::mutex m_mtxQueue;
  std::atomic<bool> m_bStop{false};
  std::uint64_t m_nGeneration = 0;  // under the mutex
  bool m_bStarted = false;          // under the mutex
  std::atomic<std::int32_t> m_iRunningJobs{0};
  std::condition_variable m_cvWork;
  // Woken when the pool becomes idle, for callers of WaitUntilIdle.
  std::condition_variable m_cvIdle;
  std::vector<std::thread> m_vecWorkers;
  std::deque<std::function<void()>> m_queJobs;
  std::uint32_t m_nWorkerCount = 0;
  // Serialises restarts, so that two threads never join the same workers.
  std::mutex m_mtxRestart;
  // Starts a restart's fresh workers and joins its old ones.
  std::thread m_restarter;
};

// The process-wide pool, made when the program starts; its workers start
// with its first job.
extern CThreadPool g_ThreadPool;

// Queues the task's job unless its skip flag is set.
void EnqueueJob(CThreadPool& pool, const std::shared_ptr<Task>& task);

// A task whose job runs `function` and delivers its result, or the exception
// it throws, through the returned future.
std::pair<std::future<ETaskResults>, std::shared_ptr<Task>> MakeTask(std::function<ETaskResults()> function);

// Runs piece(0) .. piece(count - 1) on at most `threads` threads: the
// calling thread and jobs of the pool, which take the pieces in turn. Returns
// when every piece ran, so that a caller on a worker of a busy pool never
// waits for a job that cannot start: it takes the pieces no job took. The
// first exception a piece throws is rethrown once all have ended.
void RunPieces(CThreadPool& pool, std::size_t count, std::uint32_t threads,
               const std::function<void(std::size_t)>& piece);

// Runs piece(0) .. piece(count - 1) on at most `threads` jobs of the pool
// while the calling thread, which runs none of them, calls waiting() every
// `interval` until all have ended: for a caller that must keep reporting
// progress and answering a cancel while long pieces run. When no job has
// taken a piece within an interval (a pool busy with other work) the caller
// runs the pieces left itself, as RunPieces would. Under
// utilities::CPiecesStayOnThisThread the pieces run in order on the calling
// thread, waiting() between them. The first exception a piece throws is
// rethrown once all have ended.
void RunPiecesWhileWaiting(CThreadPool& pool, std::size_t count, std::uint32_t threads,
                           const std::function<void(std::size_t)>& piece, std::chrono::milliseconds interval,
                           const std::function<void()>& waiting);
// [0, count) cut into ranges of `perRange` items (the last one shorter):
// how many there are, and range(index, begin, end) for each, run as
// RunPieces runs its pieces on the process's pool and on every core. A
// single range runs on the calling thread alone.
std::size_t CountRanges(std::size_t count, std::size_t perRange);
void RunRanges(std::size_t count, std::size_t perRange,
               const std::function<void(std::size_t index, std::size_t begin, std::size_t end)>& range);
// The sum of counted(begin, end) over those ranges, run as RunRanges runs
// them.
std::uint64_t SumOverRanges(std::size_t count, std::size_t perRange,
                            const std::function<std::uint64_t(std::size_t begin, std::size_t end)>& counted);

}  // namespace task_manager
