#include <benchmark/benchmark.h>

#include <barrier>
#include <thread>
#include <vector>

#include "engine/modifications/data_frame_test_helpers.h"
#include "engine/modifications/time_series_helper.h"

namespace {

using namespace aeolyx_engine_lib;

// 20 years of 10-minute steps (1,051,920 steps).
void MakeTwentyYears(CDataFrame& frame) {
  testing::SetGrid(frame, "2000-01-01T00:00:00", testing::kTenMinutes, 7305 * 144);
}

// All four kinds built on a fresh cache.
void BM_BuildAllPrefabChains(benchmark::State& state) {
  CDataFrame frame;
  MakeTwentyYears(frame);
  for (auto _ : state) {
    CTimeSeriesHelper helper(frame, frame.GetReferenceDate());
    benchmark::DoNotOptimize(helper.GetSegmentChain(PREFAB_HOUR_OF_DAY, 0));
    benchmark::DoNotOptimize(helper.GetSegmentChain(PREFAB_MONTH_OF_YEAR, 1));
    benchmark::DoNotOptimize(helper.GetSegmentChain(PREFAB_DAY_OF_YEAR, 1));
    benchmark::DoNotOptimize(helper.GetSegmentChain(PREFAB_YEAR, 2010));
  }
  state.SetItemsProcessed(state.iterations() * frame.GetNumberOfTimeSteps());
}
BENCHMARK(BM_BuildAllPrefabChains)->Unit(benchmark::kMillisecond);

// Twelve threads ask for every kind at once on a fresh cache.
void BM_TwelveThreadsAskAtOnce(benchmark::State& state) {
  CDataFrame frame;
  MakeTwentyYears(frame);
  constexpr int kThreads = 12;
  for (auto _ : state) {
    CTimeSeriesHelper helper(frame, frame.GetReferenceDate());
    std::barrier start(kThreads);
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        for (int k = 0; k < 4; ++k) {
          const std::int32_t type = (t + k) % 4;
          benchmark::DoNotOptimize(helper.GetSegmentChain(type, type == PREFAB_YEAR ? 2010 : 1));
        }
      });
    }
  }
}
BENCHMARK(BM_TwelveThreadsAskAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// A month's chain copied from the frame's cache, as analyses ask for it.
void BM_FrameMonthChainFromCache(benchmark::State& state) {
  CDataFrame frame;
  MakeTwentyYears(frame);
  const SDateTime zone = frame.GetReferenceDate();
  std::int32_t month = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.GetMonthOfYearSegmentChain(month % 12 + 1, zone));
    ++month;
  }
}
BENCHMARK(BM_FrameMonthChainFromCache)->Unit(benchmark::kMicrosecond);

// The same chain computed from scratch, for comparison.
void BM_FrameMonthChainComputed(benchmark::State& state) {
  CDataFrame frame;
  MakeTwentyYears(frame);
  const SDateTime zone = frame.GetReferenceDate();
  std::int32_t month = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.ITimeSeries::GetMonthOfYearSegmentChain(month % 12 + 1, zone));
    ++month;
  }
}
BENCHMARK(BM_FrameMonthChainComputed)->Unit(benchmark::kMicrosecond);

}  // namespace
