/*
 * Times utilities::CalculateHistogram on one fixed array of random speeds, reusing the output
 * vectors between iterations.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/foundation/numbers/float_statistics.h"

namespace {

// Five million wind speeds into 40 bins of 0.5 m/s (a few fall outside).
void HistogramFiveMillionValues(benchmark::State& state) {
  // The fixed seed gives every run the same values.
  std::mt19937 random(5);
  std::weibull_distribution<float> speeds(2.0f, 8.0f);
  std::vector<float> values(5'000'000);
  for (float& v : values) {
    v = speeds(random);
  }
  std::vector<float> edges;
  // 41 edges bound the 40 bins, from 0 to 20 m/s; this distribution puts about 0.2% of the values
  // above 20.
  for (int i = 0; i <= 40; ++i) {
    edges.push_back(0.5f * static_cast<float>(i));
  }
  std::vector<float> percentages;
  std::vector<std::uint64_t> counts;
  std::uint64_t outside = 0;
  for (auto _ : state) {
    utilities::CalculateHistogram(values, edges, percentages, counts, outside);
    benchmark::DoNotOptimize(counts.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(HistogramFiveMillionValues)->Unit(benchmark::kMillisecond);

}  // namespace
