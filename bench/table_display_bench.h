#pragma once
// For the table benchmarks: a pair of benchmarks per table, computing the
// units the table reads and displaying the table in a formatted-data grid
// (which keeps its HTML below 1000 rows), so that each display is judged
// against its own units in the same run.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"

namespace aeolyx_engine_lib::bench {

// `prepare` runs untimed before each computation (emptying caches);
// `grid` gives the grid, made on first use after the application.
template <class TUnits>
void RegisterTableBenchmarks(const std::string& name, std::function<void()> prepare,
                             std::function<ui::CGridFormattedData&()> grid, std::function<bool(TUnits&)> compute,
                             std::function<std::unique_ptr<ui::CGridFormatter>(const TUnits&)> make) {
  benchmark::RegisterBenchmark(("BM_ComputeUnits/" + name).c_str(),
                               [prepare, compute](benchmark::State& state) {
                                 for (auto _ : state) {
                                   state.PauseTiming();
                                   prepare();
                                   auto pUnits = std::make_unique<TUnits>();
                                   state.ResumeTiming();
                                   benchmark::DoNotOptimize(compute(*pUnits));
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark(("BM_DisplayTable/" + name).c_str(),
                               [prepare, grid, compute, make](benchmark::State& state) {
                                 prepare();
                                 auto pUnits = std::make_unique<TUnits>();
                                 if (!compute(*pUnits)) {
                                   state.SkipWithError("the units have no result");
                                   return;
                                 }
                                 const std::unique_ptr<ui::CGridFormatter> pFormatter = make(*pUnits);
                                 for (auto _ : state) {
                                   grid().DisplayFormatter(*pFormatter, false);
                                 }
                                 state.counters["rows"] = grid().GetNumberOfRows();
                                 state.counters["columns"] = grid().GetNumberOfColumns();
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace aeolyx_engine_lib::bench
