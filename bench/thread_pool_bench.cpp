#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "engine/foundation/threads/thread_pool.h"

namespace {

constexpr int kJobs = 100'000;

// 100,000 empty jobs queued one by one on a pool of the default size, timed
// until the pool is idle again.
void EmptyJobsThroughThePool(benchmark::State& state) {
  task_manager::CThreadPool pool;
  auto task = std::make_shared<task_manager::Task>();
  task->m_fnJob = [] {};
  for (auto _ : state) {
    for (int i = 0; i < kJobs; ++i) {
      task_manager::EnqueueJob(pool, task);
    }
    if (!pool.WaitUntilIdle(std::chrono::minutes(1))) {
      state.SkipWithError("the pool did not drain");
    }
  }
  state.counters["workers"] = pool.GetWorkerCount();
}
BENCHMARK(EmptyJobsThroughThePool)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same number of jobs made with MakeTask, each result read from its future.
void TasksWithFutures(benchmark::State& state) {
  task_manager::CThreadPool pool;
  std::vector<std::future<task_manager::ETaskResults>> results;
  results.reserve(kJobs);
  for (auto _ : state) {
    results.clear();
    for (int i = 0; i < kJobs; ++i) {
      auto [future, task] = task_manager::MakeTask([] { return task_manager::TASK_RESULT_COMPLETED; });
      task_manager::EnqueueJob(pool, task);
      results.push_back(std::move(future));
    }
    for (auto& result : results) {
      benchmark::DoNotOptimize(result.get());
    }
  }
}
BENCHMARK(TasksWithFutures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
