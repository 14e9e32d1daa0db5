// Splitting a chain of 50,000 ten-minute steps (with a gap every 5,000
// steps) into 10 folds of random blocks of 72 to 360 steps, against two
// plain loops on the same generator: one that replays every draw the split
// makes (each attempt's blocks and each try of its balancing) on plain
// arrays and marks the fold of each step, and one that draws a single pass
// of blocks without balancing them.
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


// The same random work as the split in plain form: the fold of each step
// in one array, each attempt's blocks in three, the balancing's tries on
// them; attempts as the split makes them, until one is nearly even.
struct SPlainBlocks {
  std::vector<std::int32_t> m_aiFold;
  std::vector<std::int64_t> m_aiOffset;
  std::vector<std::int64_t> m_anLength;
};

constexpr std::int64_t kLower = kSteps / kFolds;
constexpr std::int64_t kUpper = kSteps % kFolds == 0 ? kLower : kLower + 1;
constexpr std::int32_t kBalancingSeed = -4471;

std::int64_t PlainSpread(const std::int64_t* sizes) {
  const auto [smallest, largest] = std::minmax_element(sizes, sizes + kFolds);
  return *largest - *smallest;
}

// Blocks of random folds and lengths to the end of the chain, no two
// neighbours in one fold, as an attempt of the split draws them.
void DrawPlainBlocks(std::int32_t& seed, SPlainBlocks& blocks, std::int64_t* sizes) {
  blocks.m_aiFold.clear();
  blocks.m_aiOffset.clear();
  blocks.m_anLength.clear();
  std::int64_t position = 0;
  std::int32_t previous = -1;
  while (position < kSteps) {
    const std::int32_t fold = utilities::GetRandomInteger(0, kFolds - 1, seed);
    if (fold == previous) {
      continue;
    }
    const std::int64_t length =
        std::min<std::int64_t>(utilities::GetRandomInteger(kShortest, kLongest, seed), kSteps - position);
    blocks.m_aiFold.push_back(fold);
    blocks.m_aiOffset.push_back(position);
    blocks.m_anLength.push_back(length);
    sizes[fold] += length;
    position += length;
    previous = fold;
  }
}

void MarkPlainBlocks(const SPlainBlocks& blocks, std::vector<std::int8_t>& foldOfStep) {
  for (std::size_t b = 0; b < blocks.m_aiFold.size(); ++b) {
    std::fill_n(foldOfStep.begin() + blocks.m_aiOffset[b], blocks.m_anLength[b],
                static_cast<std::int8_t>(blocks.m_aiFold[b]));
  }
}

// One pass of block drawing, each step's fold marked: the floor of any
// split, but it leaves the folds unbalanced.
void PlainUnbalancedBlockLoop(benchmark::State& state) {
  std::vector<std::int8_t> foldOfStep(static_cast<std::size_t>(kSteps));
  SPlainBlocks blocks;
  for (auto _ : state) {
    std::int32_t seed = kSeed;
    std::int64_t sizes[kFolds] = {};
    DrawPlainBlocks(seed, blocks, sizes);
    MarkPlainBlocks(blocks, foldOfStep);
    benchmark::DoNotOptimize(foldOfStep.data());
  }
}
BENCHMARK(PlainUnbalancedBlockLoop)->Unit(benchmark::kMillisecond);

std::int64_t PlainAttempt(std::int32_t& seed, SPlainBlocks& blocks, std::vector<std::int8_t>& foldOfStep) {
  std::int64_t sizes[kFolds] = {};
  DrawPlainBlocks(seed, blocks, sizes);
  std::int64_t spread = PlainSpread(sizes);
  std::int32_t balancing = kBalancingSeed;
  const auto last = static_cast<std::int32_t>(blocks.m_aiFold.size() - 1);
  for (int failures = 0; spread >= 2 && failures < 100'000 && last + 1 >= kFolds;) {
    const std::int32_t picked = utilities::GetRandomIndex(last, balancing);
    std::int32_t neighbour = picked == 0 ? 1 : picked - 1;
    if (picked != 0 && picked != last && utilities::GetRandomIndex(1, balancing) == 1) {
      neighbour = picked + 1;
    }
    const auto l = static_cast<std::size_t>(std::min(picked, neighbour));
    const std::size_t m = l + 1;
    std::int64_t& lSize = sizes[blocks.m_aiFold[l]];
    std::int64_t& mSize = sizes[blocks.m_aiFold[m]];
    if (lSize > kUpper && mSize < kLower && blocks.m_anLength[l] > kShortest && blocks.m_anLength[m] < kLongest) {
      --blocks.m_anLength[l];
      --blocks.m_aiOffset[m];
      ++blocks.m_anLength[m];
      --lSize;
      ++mSize;
    } else if (mSize > kUpper && lSize < kLower && blocks.m_anLength[m] > kShortest &&
               blocks.m_anLength[l] < kLongest) {
      ++blocks.m_aiOffset[m];
      --blocks.m_anLength[m];
      ++blocks.m_anLength[l];
      ++lSize;
      --mSize;
    } else {
      ++failures;
      continue;
    }
    spread = PlainSpread(sizes);
    failures = 0;
  }
  MarkPlainBlocks(blocks, foldOfStep);
  return spread;
}

void PlainReplay(std::vector<std::int8_t>& foldOfStep) {
  std::int32_t seed = kSeed;
  SPlainBlocks blocks;
  std::vector<std::int8_t> best;
  std::int64_t bestSpread = -1;
  for (int attempt = 0, candidates = 0; attempt < 100 && candidates < 10; ++attempt) {
    const std::int64_t spread = PlainAttempt(seed, blocks, foldOfStep);
    if (spread < 2) {
      return;
    }
    if (bestSpread < 0 || spread < bestSpread) {
      bestSpread = spread;
      best = foldOfStep;
    }
    ++candidates;
  }
  foldOfStep = best;
}

// The fold of each step of the chain by the split, in the chain's order.
std::vector<std::int8_t> FoldsOfSplit(const CSegmentChain& chain, const SFoldSplit& split) {
  const std::vector<std::int64_t> indices = chain.GetTimeStepIndices();
  std::vector<std::int8_t> folds(indices.size(), -1);
  for (std::size_t f = 0; f < split.m_apFolds.size(); ++f) {
    for (const std::int64_t step : split.m_apFolds[f]->GetTimeStepIndices()) {
      const auto at = std::lower_bound(indices.begin(), indices.end(), step);
      folds[static_cast<std::size_t>(at - indices.begin())] = static_cast<std::int8_t>(f);
    }
  }
  return folds;
}

void PlainReplayOfTheSplitsDraws(benchmark::State& state) {
  std::vector<std::int8_t> foldOfStep(static_cast<std::size_t>(kSteps));
  for (auto _ : state) {
    PlainReplay(foldOfStep);
    benchmark::DoNotOptimize(foldOfStep.data());
  }
  // The replay is only an anchor when it gives the split's folds.
  const CSegmentChain chain = MakeChain();
  std::int32_t seed = kSeed;
  SFoldSplit split;
  chain.SplitIntoFolds(kFolds, kShortest, kLongest, seed, split);
  state.counters["same_folds"] = FoldsOfSplit(chain, split) == foldOfStep ? 1.0 : 0.0;
}
BENCHMARK(PlainReplayOfTheSplitsDraws)->Unit(benchmark::kMillisecond);

}  // namespace
