#include "engine/foundation/threads/thread_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/pool_gate_test_helpers.h"
#include "platform/processes.h"

namespace {

using namespace std::chrono_literals;
using task_manager::CThreadPool;
using task_manager::ETaskResults;

constexpr auto kLongWait = 10s;

// A serial number per thread, given the first time a thread asks: tells
// whether two jobs ran on the same worker.
std::atomic<int> g_iThreadsSeen{0};
int ThreadSerial() {
  thread_local const int serial = ++g_iThreadsSeen;
  return serial;
}

// Blocks the jobs that wait on it until it is opened.
class CGate {
 public:
  void Wait() const { m_future.wait(); }
  void Open() { m_promise.set_value(); }

 private:
  std::promise<void> m_promise;
  std::shared_future<void> m_future = m_promise.get_future().share();
};

void WaitForQueueLength(CThreadPool& pool, std::size_t length) {
  while (pool.GetQueuedJobCount() != length) {
    std::this_thread::yield();
  }
}

std::shared_ptr<task_manager::Task> PlainTask(std::function<void()> job) {
  auto task = std::make_shared<task_manager::Task>();
  task->m_fnJob = std::move(job);
  return task;
}

TEST(ThreadPool, WorkerCountIsTwiceTheUsableCores) {
  EXPECT_EQ(CThreadPool::WorkerCountFor(0), 2u);
  EXPECT_EQ(CThreadPool::WorkerCountFor(1), 2u);
  EXPECT_EQ(CThreadPool::WorkerCountFor(8), 16u);
  EXPECT_EQ(task_manager::g_ThreadPool.GetWorkerCount(),
            CThreadPool::WorkerCountFor(platform::GetUsableProcessorCount()));
  EXPECT_EQ(CThreadPool(0).GetWorkerCount(), 1u);  // a pool always has a worker
}

// A process pinned to two cores of a larger machine (taskset -c 0,1) sizes
// its pool from those two: a thread's affinity is what the process's
// first thread passes on.
TEST(ThreadPool, APoolMadeOnTwoCoresCountsTwo) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(::sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  if (CPU_COUNT(&allowed) < 2) {
    GTEST_SKIP() << "the test runs on one core";
  }
  std::uint32_t workers = 0;
  std::thread([&allowed, &workers] {
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; CPU_COUNT(&two) < 2; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) {
        CPU_SET(cpu, &two);
      }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof(two), &two), 0);
    workers = CThreadPool().GetWorkerCount();
  }).join();
  EXPECT_EQ(workers, CThreadPool::WorkerCountFor(2));
}

// The threads of the process, as the system lists them.
std::size_t ThreadsOfThisProcess() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    ++count;
  }
  return count;
}

// A pool starts its workers with its first job: a program that makes the
// process's pool and queues nothing starts no thread (and needs no address
// space for their stacks). Other tests' pools may end a worker meanwhile,
// hence the margin.
TEST(ThreadPool, WorkersStartWithTheFirstJob) {
  constexpr std::uint32_t kWorkers = 48;
  const std::size_t before = ThreadsOfThisProcess();
  CThreadPool pool(kWorkers);
  EXPECT_LT(ThreadsOfThisProcess(), before + kWorkers / 2);
  std::promise<void> ran;
  pool.AddJob([&ran] { ran.set_value(); });
  ASSERT_EQ(ran.get_future().wait_for(kLongWait), std::future_status::ready);
  EXPECT_GE(ThreadsOfThisProcess() + kWorkers / 2, before + kWorkers);
  EXPECT_TRUE(pool.WaitUntilIdle(kLongWait));
  // A restart before the first job has nothing to restart and starts none.
  CThreadPool idle(kWorkers);
  const std::size_t beforeRestart = ThreadsOfThisProcess();
  idle.RestartWhenIdle();
  EXPECT_LT(ThreadsOfThisProcess(), beforeRestart + kWorkers / 2);
}

TEST(ThreadPool, RunsJobsFirstInFirstOut) {
  CThreadPool pool(1);
  std::mutex mutex;
  std::string order;
  for (char name : std::string("ABC")) {
    task_manager::EnqueueJob(pool, PlainTask([&, name] {
                               std::lock_guard lock(mutex);
                               order += name;
                             }));
  }
  ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
  EXPECT_EQ(order, "ABC");
}

// Four jobs that each wait for all four to have started finish only when a
// burst wakes four workers.
TEST(ThreadPool, ABurstWakesAsManyWorkersAsItNeeds) {
  // Jobs added one by one and the same jobs added at once: each must meet
  // the other three running, which only four awake workers allow.
  const std::pair<const char*, std::function<void(CThreadPool&, const std::function<void()>&)>> ways[] = {
      {"one by one", [](CThreadPool& pool, const std::function<void()>& job) {
         for (int i = 0; i < 4; ++i) {
           pool.AddJob(job);
         }
       }},
      {"at once", [](CThreadPool& pool, const std::function<void()>& job) { pool.AddJobs(4, job); }},
  };
  for (const auto& [name, add] : ways) {
    SCOPED_TRACE(name);
    CThreadPool pool(4);
    std::mutex mutex;
    std::condition_variable allStarted;
    int started = 0;
    std::atomic<int> metTheOthers{0};
    add(pool, [&] {
      std::unique_lock lock(mutex);
      ++started;
      allStarted.notify_all();
      if (allStarted.wait_for(lock, kLongWait, [&] { return started == 4; })) {
        ++metTheOthers;
      }
    });
    ASSERT_TRUE(pool.WaitUntilIdle(2 * kLongWait));
    EXPECT_EQ(metTheOthers, 4);
  }
}

TEST(ThreadPool, SkipFlagSetAtEnqueueingDropsTheJob) {
  CThreadPool pool(2);
  std::atomic<int> runs{0};
  auto skipped = PlainTask([&] { runs += 100; });
  skipped->m_pSkipFlag = std::make_shared<std::int32_t>(1);
  auto kept = PlainTask([&] { runs += 1; });
  kept->m_pSkipFlag = std::make_shared<std::int32_t>(0);
  task_manager::EnqueueJob(pool, skipped);
  task_manager::EnqueueJob(pool, kept);
  task_manager::EnqueueJob(pool, PlainTask([&] { runs += 1; }));  // no flag at all
  ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
  EXPECT_EQ(runs, 2);
}

TEST(ThreadPool, DestructionRunsEveryQueuedJob) {
  std::atomic<int> runs{0};
  {
    CThreadPool pool(1);
    pool.AddJob([] { std::this_thread::sleep_for(50ms); });
    for (int i = 0; i < 10; ++i) {
      pool.AddJob([&] { ++runs; });
    }
  }
  EXPECT_EQ(runs, 10);
}

TEST(ThreadPool, ClearQueueDropsWaitingJobsOnly) {
  CGate gate;  // outlives the pool's workers
  CThreadPool pool(1);
  std::atomic<int> runs{0};
  pool.AddJob([&] {
    gate.Wait();
    ++runs;
  });
  for (int i = 0; i < 5; ++i) {
    pool.AddJob([&] { runs += 100; });
  }
  WaitForQueueLength(pool, 5);  // the first job is running
  EXPECT_FALSE(pool.WaitUntilIdle(10ms));
  pool.ClearQueue();
  EXPECT_EQ(pool.GetQueuedJobCount(), 0u);
  gate.Open();
  ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
  EXPECT_EQ(runs, 1);
}

TEST(ThreadPool, RestartWhenIdleWaitsForNoBusyPool) {
  CGate gate;  // outlives the pool's workers
  CThreadPool pool(1);
  std::promise<int> busySerial;
  pool.AddJob([&] {
    busySerial.set_value(ThreadSerial());
    gate.Wait();
  });
  const int before = busySerial.get_future().get();
  pool.RestartWhenIdle();  // a job runs: returns at once and keeps the worker
  gate.Open();
  auto [sameWorker, task] = task_manager::MakeTask([&] {
    return ThreadSerial() == before ? task_manager::TASK_RESULT_COMPLETED : task_manager::TASK_RESULT_FAILED;
  });
  task_manager::EnqueueJob(pool, task);
  EXPECT_EQ(sameWorker.get(), task_manager::TASK_RESULT_COMPLETED);
}

TEST(ThreadPool, RestartWhenIdleStartsFreshWorkers) {
  CThreadPool pool(3);
  auto serialOfAJob = [&pool] {
    std::promise<int> serial;
    pool.AddJob([&] { serial.set_value(ThreadSerial()); });
    return serial.get_future().get();
  };
  serialOfAJob();
  ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
  int threadsBefore = g_iThreadsSeen;
  pool.RestartWhenIdle();
  EXPECT_EQ(pool.GetWorkerCount(), 3u);
  EXPECT_EQ(pool.GetQueuedJobCount(), 0u);
  EXPECT_GT(serialOfAJob(), threadsBefore);  // a thread never seen before
  ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
  threadsBefore = g_iThreadsSeen;
  pool.RestartWhenIdle();  // a restarted pool restarts as well
  EXPECT_GT(serialOfAJob(), threadsBefore);
}

// A restart returns before its fresh workers are up: jobs queued at once,
// a second restart at once and the pool's end right after lose no job, and
// no old worker takes one.
TEST(ThreadPool, JobsQueuedRightAfterARestartRunOnFreshWorkers) {
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> runs{0};
    std::atomic<int> onOldWorkers{0};
    {
      CThreadPool pool(4);
      std::promise<int> serial;
      pool.AddJob([&] { serial.set_value(ThreadSerial()); });
      serial.get_future().get();
      ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
      const int threadsBefore = g_iThreadsSeen;
      pool.RestartWhenIdle();
      for (int i = 0; i < 10; ++i) {
        pool.AddJob([&] {
          onOldWorkers += ThreadSerial() <= threadsBefore ? 1 : 0;
          ++runs;
        });
      }
      if (round % 2 == 0) {
        ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
      }
      pool.RestartWhenIdle();  // idle or busy, depending on the round
      pool.AddJob([&] { ++runs; });
    }
    EXPECT_EQ(runs, 11) << "round " << round;
    EXPECT_EQ(onOldWorkers, 0) << "round " << round;
  }
}

TEST(ThreadPool, ExceptionsOfJobsNeverReachThePool) {
  CThreadPool pool(1);
  pool.AddJob([] { throw std::runtime_error("plain job"); });
  pool.AddJob([] { throw 42; });
  auto [failed, failing] = task_manager::MakeTask([]() -> ETaskResults { throw std::logic_error("boom"); });
  auto [done, working] = task_manager::MakeTask([] { return task_manager::TASK_RESULT_CANCELLED; });
  task_manager::EnqueueJob(pool, failing);
  task_manager::EnqueueJob(pool, working);
  EXPECT_EQ(done.get(), task_manager::TASK_RESULT_CANCELLED);
  EXPECT_THROW(failed.get(), std::logic_error);
}

TEST(ThreadPool, ATaskRunTwiceRaisesAFutureErrorInsideThePool) {
  CThreadPool pool(1);
  auto [result, task] = task_manager::MakeTask([] { return task_manager::TASK_RESULT_COMPLETED; });
  task_manager::EnqueueJob(pool, task);
  task_manager::EnqueueJob(pool, task);  // the second result is refused, and the pool goes on
  ASSERT_TRUE(pool.WaitUntilIdle(kLongWait));
  EXPECT_EQ(result.get(), task_manager::TASK_RESULT_COMPLETED);
  auto [after, next] = task_manager::MakeTask([] { return task_manager::TASK_RESULT_FAILED; });
  task_manager::EnqueueJob(pool, next);
  EXPECT_EQ(after.get(), task_manager::TASK_RESULT_FAILED);
}

TEST(ThreadPool, JobsDroppedUnrunBreakTheirPromise) {
  CGate gate;  // outlives the pool's workers
  CThreadPool pool(1);
  pool.AddJob([&] { gate.Wait(); });
  auto [result, task] = task_manager::MakeTask([] { return task_manager::TASK_RESULT_COMPLETED; });
  task_manager::EnqueueJob(pool, task);
  task.reset();
  WaitForQueueLength(pool, 1);
  pool.ClearQueue();
  gate.Open();
  try {
    result.get();
    FAIL() << "a dropped job has no result";
  } catch (const std::future_error& error) {
    EXPECT_EQ(error.code(), std::future_errc::broken_promise);
  }
}

// While the last job runs, a stopping pool's other workers sleep.
TEST(ThreadPool, IdleWorkersDoNotSpinWhileTheLastJobRuns) {
  auto pool = std::make_unique<CThreadPool>(4);
  CGate gate;
  std::promise<void> started;
  pool->AddJob([&] {
    started.set_value();
    gate.Wait();
  });
  started.get_future().wait();
  std::thread destroyer([&pool] { pool.reset(); });  // stops the pool; three workers are idle
  std::this_thread::sleep_for(20ms);
  const std::clock_t cpuBefore = std::clock();
  std::this_thread::sleep_for(200ms);
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  gate.Open();
  destroyer.join();
  // Three spinning workers would burn about 600 ms of processor time here.
  EXPECT_LT(cpuMs, 100.0);
}

TEST(ThreadPool, ManySubmittersWithRestartsLoseNoJob) {
  CThreadPool pool(4);
  std::atomic<int> runs{0};
  std::vector<std::future<ETaskResults>> futures[4];
  std::vector<std::thread> submitters;
  for (auto& mine : futures) {
    submitters.emplace_back([&pool, &runs, &mine] {
      for (int i = 0; i < 500; ++i) {
        if (i % 100 == 0) {
          pool.RestartWhenIdle();
        }
        auto [future, task] = task_manager::MakeTask([&runs] {
          ++runs;
          return task_manager::TASK_RESULT_COMPLETED;
        });
        mine.push_back(std::move(future));
        task_manager::EnqueueJob(pool, task);
      }
    });
  }
  for (std::thread& submitter : submitters) {
    submitter.join();
  }
  for (auto& mine : futures) {
    for (auto& future : mine) {
      ASSERT_EQ(future.wait_for(kLongWait), std::future_status::ready);
      EXPECT_EQ(future.get(), task_manager::TASK_RESULT_COMPLETED);
    }
  }
  EXPECT_EQ(runs, 2000);
}

TEST(ThreadPool, GlobalPoolRunsABatch) {
  task_manager::g_ThreadPool.RestartWhenIdle();
  std::vector<std::future<ETaskResults>> results;
  for (int i = 0; i < 100; ++i) {
    auto [future, task] = task_manager::MakeTask(
        [i] { return i % 2 == 0 ? task_manager::TASK_RESULT_COMPLETED : task_manager::TASK_RESULT_FAILED; });
    task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
    results.push_back(std::move(future));
  }
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(results[i].get(), i % 2 == 0 ? task_manager::TASK_RESULT_COMPLETED : task_manager::TASK_RESULT_FAILED);
  }
}

TEST(RunPieces, EveryPieceRunsOnceAndTheFirstFailureIsRethrown) {
  CThreadPool pool(4);
  for (const std::uint32_t threads : {1u, 3u, 16u}) {
    std::vector<std::atomic<int>> runs(50);
    task_manager::RunPieces(pool, runs.size(), threads, [&runs](std::size_t index) { ++runs[index]; });
    for (const std::atomic<int>& count : runs) {
      EXPECT_EQ(count.load(), 1) << threads << " threads";
    }
  }
  std::atomic<int> ran{0};
  EXPECT_THROW(task_manager::RunPieces(pool, 20, 4,
                                       [&ran](std::size_t index) {
                                         ++ran;
                                         if (index % 7 == 3) {
                                           throw std::runtime_error("piece");
                                         }
                                       }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 20);  // a failure stops no other piece
  task_manager::RunPieces(pool, 0, 4, [](std::size_t) { FAIL(); });
}

TEST(RunRanges, TheRangesCoverEveryItemOnceInOrderOfTheirIndexAndSumTheirCounts) {
  struct SCase {
    std::size_t count;
    std::size_t perRange;
    std::size_t ranges;
  };
  for (const SCase& c : std::vector<SCase>{{0, 10, 0}, {1, 10, 1}, {10, 10, 1}, {11, 10, 2}, {1000, 7, 143}, {5, 0, 5}}) {
    SCOPED_TRACE(std::to_string(c.count) + " items, " + std::to_string(c.perRange) + " a range");
    ASSERT_EQ(task_manager::CountRanges(c.count, c.perRange), c.ranges);
    std::vector<std::atomic<int>> items(c.count);
    std::vector<std::pair<std::size_t, std::size_t>> bounds(c.ranges);
    std::atomic<int> elsewhere{0};
    const std::thread::id caller = std::this_thread::get_id();
    task_manager::RunRanges(c.count, c.perRange, [&](std::size_t index, std::size_t begin, std::size_t end) {
      bounds[index] = {begin, end};
      elsewhere += std::this_thread::get_id() != caller ? 1 : 0;
      for (std::size_t i = begin; i < end; ++i) {
        ++items[i];
      }
    });
    for (const std::atomic<int>& item : items) {
      EXPECT_EQ(item.load(), 1);
    }
    for (std::size_t index = 1; index < bounds.size(); ++index) {
      EXPECT_EQ(bounds[index].first, bounds[index - 1].second);
    }
    if (c.ranges == 1) {
      EXPECT_EQ(elsewhere.load(), 0);  // a single range stays on the caller
    }
    const auto weighed = [](std::size_t begin, std::size_t end) { return std::uint64_t{3} * (end - begin); };
    EXPECT_EQ(task_manager::SumOverRanges(c.count, c.perRange, weighed), 3 * c.count);
  }
}

TEST(RunPieces, ACallerOnTheOnlyWorkerRunsThePiecesItself) {
  // The pool's one worker runs the caller: the jobs it queues cannot start
  // before it returns, so it must take every piece.
  CThreadPool pool(1);
  auto [future, task] = task_manager::MakeTask([&pool] {
    std::atomic<int> sum{0};
    task_manager::RunPieces(pool, 10, 4, [&sum](std::size_t index) { sum += static_cast<int>(index); });
    return sum == 45 ? task_manager::TASK_RESULT_COMPLETED : task_manager::TASK_RESULT_FAILED;
  });
  task_manager::EnqueueJob(pool, task);
  ASSERT_EQ(future.wait_for(kLongWait), std::future_status::ready);
  EXPECT_EQ(future.get(), task_manager::TASK_RESULT_COMPLETED);
}

// The waiting caller: while pieces run on the pool it runs none of them and
// keeps being called back, which is what keeps a window's progress and its
// Cancel alive; a pool with no free worker, pieces kept on the caller's
// thread and a failing piece must still see every piece run once.
TEST(RunPiecesWhileWaiting, TheCallerWaitsAndReportsWhileThePoolRunsEveryPieceOnce) {
  struct SCase {
    const char* name;
    bool busyPool;
    bool keptOnThisThread;
  };
  for (const SCase& c : std::vector<SCase>{{"free pool", false, false}, {"busy pool", true, false},
                                           {"kept on this thread", false, true}}) {
    SCOPED_TRACE(c.name);
    CThreadPool pool(4);
    std::optional<task_manager::testing::CPoolGate> gate;
    if (c.busyPool) {
      gate.emplace(pool);
    }
    std::optional<utilities::CPiecesStayOnThisThread> here;
    if (c.keptOnThisThread) {
      here.emplace();
    }
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::atomic<int>> runs(6);
    std::atomic<int> onCaller{0};
    std::atomic<int> waits{0};
    std::vector<std::size_t> order;
    std::mutex orderMutex;
    task_manager::RunPiecesWhileWaiting(
        pool, runs.size(), 3,
        [&](std::size_t index) {
          // A piece on the pool ends only once the caller has been called
          // back, so that the callback is seen however the threads are
          // scheduled, never by how long a piece takes.
          if (!c.keptOnThisThread && std::this_thread::get_id() != caller) {
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (waits.load() == 0 && std::chrono::steady_clock::now() < deadline) {
              std::this_thread::sleep_for(1ms);
            }
            if (waits.load() == 0) {
              ADD_FAILURE() << "the waiting caller was not called back within 60 s while a piece ran on the pool";
            }
          }
          ++runs[index];
          onCaller += std::this_thread::get_id() == caller ? 1 : 0;
          const std::lock_guard lock(orderMutex);
          order.push_back(index);
        },
        100ms, [&waits] { ++waits; });
    for (const std::atomic<int>& count : runs) {
      EXPECT_EQ(count.load(), 1);
    }
    EXPECT_GT(waits.load(), 0);
    if (c.busyPool || c.keptOnThisThread) {
      EXPECT_EQ(onCaller.load(), 6);
    } else {
      EXPECT_EQ(onCaller.load(), 0);
    }
    if (c.keptOnThisThread) {
      EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    }
  }
  CThreadPool pool(2);
  std::atomic<int> ran{0};
  EXPECT_THROW(task_manager::RunPiecesWhileWaiting(
                   pool, 9, 2,
                   [&ran](std::size_t index) {
                     ++ran;
                     if (index == 4) {
                       throw std::runtime_error("piece");
                     }
                   },
                   1ms, [] {}),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 9);
  task_manager::RunPiecesWhileWaiting(pool, 0, 2, [](std::size_t) { FAIL(); }, 1ms, [] {});
}

}  // namespace
