#include "engine/foundation/threads/thread_pool.h"

#include <algorithm>
#include <exception>
#include <new>
#include <system_error>

#include "engine/foundation/threads/parallel_run.h"
#include "platform/processes.h"

namespace task_manager {

CThreadPool g_ThreadPool;

std::uint32_t CThreadPool::WorkerCountFor(std::uint32_t usableCores) {
  const std::uint32_t count = 2u * usableCores;
  return count == 0 ? 2u : count;
}

CThreadPool::CThreadPool() : CThreadPool(WorkerCountFor(platform::GetUsableProcessorCount())) {}

CThreadPool::CThreadPool(std::uint32_t workerCount) : m_nWorkerCount(std::max(workerCount, 1u)) {}

CThreadPool::~CThreadPool() {
  {
    std::lock_guard lock(m_mtxQueue);
    m_bStop = true;
  }
  m_cvWork.notify_all();
  // A restart still under way adds its workers first; they run what is
  // queued like the others.
  {
    std::lock_guard restart(m_mtxRestart);
    if (m_restarter.joinable()) {
      m_restarter.join();
    }
  }
  JoinAll();
}

void CThreadPool::StartLocked() {
  if (m_bStarted) {
    return;
  }
  m_vecWorkers.reserve(m_nWorkerCount);
  for (std::uint32_t i = 0; i < m_nWorkerCount; ++i) {
    try {
      m_vecWorkers.emplace_back(&CThreadPool::WorkerLoop, this, m_nGeneration);
    } catch (const std::system_error&) {
      break;  // the pool goes on with the workers it could start
    }
  }
  if (m_vecWorkers.empty()) {
    // What the system lacks for a thread is memory or address space; the
    // caller reports it as it reports any other want of memory.
    throw std::bad_alloc();
  }
  m_bStarted = true;
}

void CThreadPool::JoinAll() {
  for (std::thread& worker : m_vecWorkers) {
    if (worker.joinable()) {
      worker.join();
    }
  }
}

void CThreadPool::WorkerLoop(std::uint64_t generation) {
  std::unique_lock lock(m_mtxQueue);
  for (;;) {
    // Idle workers sleep until there is a job, until their generation is
    // retired, or until the pool stops and the last running job has ended;
    // they never spin.
    m_cvWork.wait(lock, [this, generation] {
      return !m_queJobs.empty() || m_nGeneration != generation || (m_bStop && m_iRunningJobs == 0);
    });
    if (m_nGeneration != generation) {
      // A wake-up meant for a job goes on to a worker that may take it.
      if (!m_queJobs.empty()) {
        m_cvWork.notify_one();
      }
      return;
    }
    if (m_queJobs.empty()) {
      if (m_bStop) {
        return;
      }
      continue;
    }
    std::function<void()> job = std::move(m_queJobs.front());
    m_queJobs.pop_front();
    ++m_iRunningJobs;
    const bool bMoreQueued = !m_queJobs.empty();
    lock.unlock();
    if (bMoreQueued) {
      m_cvWork.notify_one();  // pass the wake-up on: see AddJob
    }
    try {
      job();
    } catch (...) {
      // A job's failure is its own business; the pool keeps working.
    }
    job = nullptr;  // release what the job holds outside the mutex
    lock.lock();
    if (--m_iRunningJobs == 0 && m_queJobs.empty()) {
      if (m_bStop) {
        m_cvWork.notify_all();
      }
      m_cvIdle.notify_all();
    }
  }
}

// A job put into an empty queue wakes one worker; a worker that takes a job
// and leaves others queued wakes the next. So a queue that holds jobs always
// has a worker on its way, a burst wakes as many workers as it needs, and a
// long burst costs one wake-up per worker instead of one per job.
void CThreadPool::AddJob(std::function<void()> job) {
  bool bWasEmpty;
  {
    std::lock_guard lock(m_mtxQueue);
    StartLocked();
    bWasEmpty = m_queJobs.empty();
    m_queJobs.push_back(std::move(job));
  }
  if (bWasEmpty) {
    m_cvWork.notify_one();
  }
}

void CThreadPool::AddJobs(std::size_t count, const std::function<void()>& job) {
  {
    std::lock_guard lock(m_mtxQueue);
    if (count == 0) {
      return;
    }
    StartLocked();
    for (std::size_t n = 0; n < count; ++n) {
      m_queJobs.push_back(job);
    }
  }
  for (std::size_t n = 0; n < std::min<std::size_t>(count, m_nWorkerCount); ++n) {
    m_cvWork.notify_one();
  }
}

void CThreadPool::ClearQueue() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(m_mtxQueue);
    dropped.swap(m_queJobs);
    if (m_iRunningJobs == 0) {
      m_cvIdle.notify_all();
    }
  }
  // The dropped jobs are destroyed here, outside the mutex.
}

void CThreadPool::RestartWhenIdle() {
  std::lock_guard restart(m_mtxRestart);
  // The previous restart's thread ends first: the workers it still adds
  // belong to the generation that this restart retires.
  if (m_restarter.joinable()) {
    m_restarter.join();
  }
  std::vector<std::thread> retired;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(m_mtxQueue);
    if (!m_bStarted || !IsIdleLocked() || m_bStop) {
      return;
    }
    // Retired under the mutex: from here on no worker of the old
    // generation takes a job, so what is queued next runs on fresh ones.
    generation = ++m_nGeneration;
    retired.swap(m_vecWorkers);
  }
  m_cvWork.notify_all();
  // Starting the fresh workers and joining the old ones take a thread each,
  // a few milliseconds in all: the caller (the user interface, before a
  // new batch) does not wait for them. A queued job waits for the first
  // fresh worker only.
  auto pRetired = std::make_shared<std::vector<std::thread>>(std::move(retired));
  try {
    m_restarter = std::thread([this, generation, pRetired] { StartGeneration(generation, *pRetired); });
  } catch (const std::system_error&) {
    StartGeneration(generation, *pRetired);  // no thread to spare: the caller does it
  }
}

void CThreadPool::StartGeneration(std::uint64_t generation, std::vector<std::thread>& retired) {
  for (std::uint32_t i = 0; i < m_nWorkerCount; ++i) {
    std::thread worker;
    try {
      worker = std::thread(&CThreadPool::WorkerLoop, this, generation);
    } catch (const std::system_error&) {
      break;  // the pool goes on with the workers it could start
    }
    const std::lock_guard lock(m_mtxQueue);
    m_vecWorkers.push_back(std::move(worker));
  }
  for (std::thread& worker : retired) {
    worker.join();
  }
}

bool CThreadPool::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mtxQueue);
  return m_cvIdle.wait_for(lock, timeout, [this] { return IsIdleLocked(); });
}

std::size_t CThreadPool::GetQueuedJobCount() {
  std::lock_guard lock(m_mtxQueue);
  return m_queJobs.size();
}

void EnqueueJob(CThreadPool& pool, const std::shared_ptr<Task>& task) {
  if (task->m_pSkipFlag && *task->m_pSkipFlag != 0) {
    return;
  }
  pool.AddJob(task->m_fnJob);
}

std::pair<std::future<ETaskResults>, std::shared_ptr<Task>> MakeTask(std::function<ETaskResults()> function) {
  auto promise = std::make_shared<std::promise<ETaskResults>>();
  std::future<ETaskResults> future = promise->get_future();
  auto task = std::make_shared<Task>();
  task->m_fnJob = [promise, function = std::move(function)] {
    ETaskResults result;
    try {
      result = function();
    } catch (...) {
      promise->set_exception(std::current_exception());
      return;
    }
    promise->set_value(result);
  };
  return {std::move(future), std::move(task)};
}

namespace {

// The pieces of one RunPieces call, shared with the pool's jobs: a job that
// starts after the call returned finds nothing to take.
struct SPieces {
  explicit SPieces(std::size_t count) : m_nCount(count) {}

  // Runs pieces until none is left to take.
  void TakeAndRun(const std::function<void(std::size_t)>& piece) {
    for (std::size_t index = m_nNext++; index < m_nCount; index = m_nNext++) {
      std::exception_ptr failure;
      try {
        piece(index);
      } catch (...) {
        failure = std::current_exception();
      }
      std::lock_guard lock(m_mutex);
      if (failure && !m_pFailure) {
        m_pFailure = std::move(failure);
      }
      if (++m_nEnded == m_nCount) {
        m_cvEnded.notify_all();
      }
    }
  }

  const std::size_t m_nCount;
  std::atomic<std::size_t> m_nNext{0};
  std::mutex m_mutex;
  std::condition_variable m_cvEnded;
  std::size_t m_nEnded = 0;
  std::exception_ptr m_pFailure;
};

}  // namespace

void RunPieces(CThreadPool& pool, std::size_t count, std::uint32_t threads,
               const std::function<void(std::size_t)>& piece) {
  if (count == 0) {
    return;
  }
  auto pieces = std::make_shared<SPieces>(count);
  const std::size_t jobs = std::min<std::size_t>(std::max(threads, 1u) - 1, count - 1);
  pool.AddJobs(jobs, [pieces, &piece] { pieces->TakeAndRun(piece); });
  pieces->TakeAndRun(piece);
  std::unique_lock lock(pieces->m_mutex);
  pieces->m_cvEnded.wait(lock, [&pieces] { return pieces->m_nEnded == pieces->m_nCount; });
  if (pieces->m_pFailure) {
    std::rethrow_exception(pieces->m_pFailure);
  }
}

void RunPiecesWhileWaiting(CThreadPool& pool, std::size_t count, std::uint32_t threads,
                           const std::function<void(std::size_t)>& piece, std::chrono::milliseconds interval,
                           const std::function<void()>& waiting) {
  if (utilities::CPiecesStayOnThisThread::IsInForce()) {
    for (std::size_t index = 0; index < count; ++index) {
      piece(index);
      waiting();
    }
    return;
  }
  if (count == 0) {
    return;
  }
  auto pieces = std::make_shared<SPieces>(count);
  pool.AddJobs(std::min<std::size_t>(std::max(threads, 1u), count), [pieces, &piece] { pieces->TakeAndRun(piece); });
  std::unique_lock lock(pieces->m_mutex);
  const auto allEnded = [&pieces] { return pieces->m_nEnded == pieces->m_nCount; };
  while (!pieces->m_cvEnded.wait_for(lock, interval, allEnded)) {
    lock.unlock();
    waiting();
    if (pieces->m_nNext.load() == 0) {
      pieces->TakeAndRun(piece);
    }
    lock.lock();
  }
  if (pieces->m_pFailure) {
    std::rethrow_exception(pieces->m_pFailure);
  }
}

std::size_t CountRanges(std::size_t count, std::size_t perRange) {
  perRange = std::max<std::size_t>(perRange, 1);
  return (count + perRange - 1) / perRange;
}

void RunRanges(std::size_t count, std::size_t perRange,
               const std::function<void(std::size_t index, std::size_t begin, std::size_t end)>& range) {
  perRange = std::max<std::size_t>(perRange, 1);
  const std::size_t ranges = CountRanges(count, perRange);
  const auto run = [&](std::size_t index) {
    const std::size_t begin = index * perRange;
    range(index, begin, std::min(count, begin + perRange));
  };
  if (ranges == 1) {
    run(0);
    return;
  }
  RunPieces(g_ThreadPool, ranges, platform::GetUsableProcessorCount(), run);
}

std::uint64_t SumOverRanges(std::size_t count, std::size_t perRange,
                            const std::function<std::uint64_t(std::size_t begin, std::size_t end)>& counted) {
  std::vector<std::uint64_t> counts(CountRanges(count, perRange));
  RunRanges(count, perRange,
            [&](std::size_t index, std::size_t begin, std::size_t end) { counts[index] = counted(begin, end); });
  std::uint64_t sum = 0;
  for (const std::uint64_t inRange : counts) {
    sum += inRange;
  }
  return sum;
}

}  // namespace task_manager
