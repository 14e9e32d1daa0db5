/*
 * Times two statistics calculations beside a simpler anchor each: a summing pass for the basic
 * statistics, a sort for those with a distribution. The four benchmarks read one shared vector,
 * built on first use and before the timed loop, so its cost stays out of the results. Each reports
 * values per second, which makes a calculation directly comparable with its anchor.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/vocabulary/statistics/stats_basic.h"

namespace {

// A year of ten-minute Weibull speeds (seeded) with 3 % of the steps
// missing; the statistics see the valid values only, as their callers hand
// them over.
const std::vector<float>& YearOfValidSpeeds() {
  static const std::vector<float> values = [] {
    std::mt19937 random(525960);
    std::weibull_distribution<float> speeds(2.0f, 8.0f);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    std::vector<float> valid;
    valid.reserve(525960);
    for (int i = 0; i < 525960; ++i) {
      // Drawn even for a step that is then dropped, so the random sequence advances alike whether
      // or not the value is kept.
      const float speed = speeds(random);
      if (chance(random) >= 0.03f) {
        valid.push_back(speed);
      }
    }
    return valid;
  }();
  return values;
}

// Anchor: the values and their squares summed in double precision.
void PlainSumOfValuesAndSquares(benchmark::State& state) {
  const std::vector<float>& values = YearOfValidSpeeds();
  for (auto _ : state) {
    double sum = 0.0;
    double squares = 0.0;
    for (const float v : values) {
      sum += v;
      // The cast comes before the product: a float's square needs up to 48 significant bits, which
      // a double holds exactly and a float would round to 24.
      squares += static_cast<double>(v) * v;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(squares);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(PlainSumOfValuesAndSquares)->Unit(benchmark::kMillisecond);

void StatsBasicCalculate(benchmark::State& state) {
  const std::vector<float>& values = YearOfValidSpeeds();
  aeolyx_engine_lib::CStatsBasic stats;
  for (auto _ : state) {
    stats.Calculate(values, false);
    benchmark::DoNotOptimize(stats.m_fSD);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(StatsBasicCalculate)->Unit(benchmark::kMillisecond);

// Anchor: std::sort of a copy of the values.
void SortOfACopy(benchmark::State& state) {
  const std::vector<float>& values = YearOfValidSpeeds();
  for (auto _ : state) {
    // Copied anew in each iteration because the sort works in place; a reused copy would be sorted
    // already from the second pass on. The timing therefore includes the copy.
    std::vector<float> copy(values);
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(SortOfACopy)->Unit(benchmark::kMillisecond);

void StatsWithDistributionCalculate(benchmark::State& state) {
  const std::vector<float>& values = YearOfValidSpeeds();
  aeolyx_engine_lib::CStatsWithDistribution stats;
  stats.m_nDistributionPoints = 1000;  // as the box plots ask
  for (auto _ : state) {
    stats.Calculate(values, false);
    benchmark::DoNotOptimize(stats.m_afDistributionValues.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(StatsWithDistributionCalculate)->Unit(benchmark::kMillisecond);

}  // namespace
