/*
 * Times the frame's background statistics in three ways: the full job from start to finish, one
 * column asked for directly, and the stopping of a job under way. All three share one frame that
 * lives for the whole run, so each round first clears its caches with the timer paused; otherwise
 * a round could find the results of the one before.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/large_frame.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace {

using namespace aeolyx_engine_lib;

// Ten years of ten-minute steps.
constexpr std::uint64_t kSteps = 525'960;
constexpr int kColumns = 100;

CDataFrame& SharedFrame() {
  // The builder returns a pointer to const, while clearing caches and running the spy need a
  // mutable frame.
  static CDataFrame& frame = *const_cast<CDataFrame*>(bench::BuildLargeFrame(kSteps, kColumns));
  return frame;
}

// The whole job: the statistics of 100 columns into their caches, from
// empty caches.
void BM_BackgroundStatistics(benchmark::State& state) {
  CDataFrame& frame = SharedFrame();
  for (auto _ : state) {
    state.PauseTiming();
    frame.ClearCache(1);
    state.ResumeTiming();
    frame.GetSpy().StartBackgroundWork();
    benchmark::DoNotOptimize(frame.GetSpy().WaitForBackgroundWork());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSteps) * kColumns);
}
// Wall-clock time is what counts here, because the benchmark's own thread mostly waits while the
// work is done elsewhere.
BENCHMARK(BM_BackgroundStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// One column's statistics: the most a stop waits for.
void BM_OneColumnStatistics(benchmark::State& state) {
  CDataFrame& frame = SharedFrame();
  const CFilterCriteria filter(frame);
  for (auto _ : state) {
    state.PauseTiming();
    frame.ClearCache(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(frame.GetSpy().GetColumnStats("WS0", filter, false));
  }
}
BENCHMARK(BM_OneColumnStatistics)->Unit(benchmark::kMillisecond);

// Stopping a running job a little after it started.
void BM_StopRunningBackgroundWork(benchmark::State& state) {
  CDataFrame& frame = SharedFrame();
  for (auto _ : state) {
    state.PauseTiming();
    frame.ClearCache(1);
    frame.GetSpy().StartBackgroundWork();
    // The 20 ms let the job get going and fall in the paused stretch, so only the stop itself is
    // timed. Were the job to finish within them, the round would time a stop with nothing left to
    // interrupt.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.ResumeTiming();
    frame.GetSpy().StopBackgroundWork();
  }
}
BENCHMARK(BM_StopRunningBackgroundWork)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
