// Splitting a chain of 50,000 ten-minute steps (with a gap every 5,000
// steps) into 10 folds of random blocks of 72 to 360 steps, against a plain
// loop that draws blocks the same way from the same generator and marks
// the fold of each of their steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/vocabulary/segments/fold_split.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int64_t kSteps = 50'000;
constexpr std::int64_t kFolds = 10;
constexpr std::int64_t kShortest = 72;
constexpr std::int64_t kLongest = 360;
constexpr std::int32_t kSeed = -6912;

CSegmentChain MakeChain() {
  CSegmentChain chain(
      CTimeContext(date_time_functions::ParseISO8601DateTime("2020-01-01T00:00:00"), kMicrosecondsPerTenMinutes));
  // Ten runs of 5,000 steps, each 100 steps after the last.
  for (std::int64_t run = 0; run < 10; ++run) {
    chain.AppendSegment(CSegment(run * 5'100, run * 5'100 + 4'999));
  }
  return chain;
}

void SplitIntoTenFolds(benchmark::State& state) {
  const CSegmentChain chain = MakeChain();
  std::int64_t imbalance = 0;
  for (auto _ : state) {
    std::int32_t seed = kSeed;
    SFoldSplit split;
    benchmark::DoNotOptimize(chain.SplitIntoFolds(kFolds, kShortest, kLongest, seed, split));
    imbalance = split.m_nImbalance;
  }
  state.counters["imbalance"] = static_cast<double>(imbalance);
}
BENCHMARK(SplitIntoTenFolds)->Unit(benchmark::kMillisecond);

// The anchor: one pass of block drawing, each step's fold marked.
void PlainBlockLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::int32_t seed = kSeed;
    std::vector<std::int8_t> foldOfStep(static_cast<std::size_t>(kSteps));
    std::int64_t position = 0;
    std::int32_t previous = -1;
    while (position < kSteps) {
      const std::int32_t fold = utilities::GetRandomInteger(0, kFolds - 1, seed);
      if (fold == previous) {
        continue;
      }
      const std::int64_t length = std::min<std::int64_t>(
          utilities::GetRandomInteger(kShortest, kLongest, seed), kSteps - position);
      for (std::int64_t i = position; i < position + length; ++i) {
        foldOfStep[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(fold);
      }
      position += length;
      previous = fold;
    }
    benchmark::DoNotOptimize(foldOfStep.data());
  }
}
BENCHMARK(PlainBlockLoop)->Unit(benchmark::kMillisecond);

}  // namespace
