#include <benchmark/benchmark.h>

#include <barrier>
#include <thread>
#include <vector>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/frame/time_series_helper.h"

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

// A month's chain as analyses ask for it: copied from the frame's cache
// (argument 1) or computed from scratch (argument 0), for comparison.
void BM_FrameMonthChain(benchmark::State& state) {
  CDataFrame frame;
  MakeTwentyYears(frame);
  const SDateTime zone = frame.GetReferenceDate();
  const bool cached = state.range(0) != 0;
  std::int32_t month = 0;
  for (auto _ : state) {
    const std::int32_t wanted = month++ % 12 + 1;
    benchmark::DoNotOptimize(cached ? frame.GetMonthOfYearSegmentChain(wanted, zone)
                                    : frame.ITimeSeries::GetMonthOfYearSegmentChain(wanted, zone));
  }
}
BENCHMARK(BM_FrameMonthChain)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
