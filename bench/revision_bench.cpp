/*
 * Times taking a frame snapshot with values and dropping those values again, with a plain memory
 * copy as the yardstick for the first. All three benchmarks read one shared frame, built on first
 * use. The snapshot benchmark also resets and reads the global allocation counters to find how
 * much memory is needed beyond what the snapshot keeps.
 */
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"
#include "bench/large_frame.h"
#include "engine/model/modifications/revision.h"

namespace {

using namespace aeolyx_engine_lib;
using bench::g_iAllocated;
using bench::g_iPeak;

constexpr std::uint64_t kSteps = 1'050'000;  // 60 columns: about 250 MB of values
constexpr int kColumns = 60;

const CDataFrame& LargeFrame() {
  static const CDataFrame* frame = bench::BuildLargeFrame(kSteps, kColumns);
  return *frame;
}

constexpr double kMB = 1024.0 * 1024.0;

// The snapshot a revision takes of the frame before a change, with values.
void BM_RevisionSnapshotWithValues(benchmark::State& state) {
  const CDataFrame& frame = LargeFrame();
  // Four bytes a value: 1,050,000 x 60 x 4 = 252,000,000 bytes, shown as about 240 in the MB
  // counters, which divide by 1024 x 1024.
  const std::int64_t valueBytes = static_cast<std::int64_t>(kSteps) * kColumns * 4;
  std::int64_t extraPeak = 0;
  for (auto _ : state) {
    CRevision revision;
    const std::int64_t before = g_iAllocated.load();
    // The peak restarts from the current level; otherwise an earlier, higher peak would be counted
    // against this snapshot.
    g_iPeak = before;
    revision.SnapshotFrame(frame, true);
    const std::int64_t snapshot = static_cast<std::int64_t>(revision.m_frameSnapshot.GetHeldBytes());
    // Keeps the worst iteration: the peak's rise less the bytes the snapshot still holds, which
    // leaves the temporary memory.
    extraPeak = std::max(extraPeak, g_iPeak.load() - before - snapshot);
    benchmark::DoNotOptimize(revision.m_frameSnapshot.GetSize());
  }
  state.SetBytesProcessed(state.iterations() * valueBytes);
  state.counters["snapshot_MB"] = static_cast<double>(valueBytes) / kMB;
  state.counters["extra_peak_MB"] = static_cast<double>(extraPeak) / kMB;
  state.counters["column_MB"] = static_cast<double>(kSteps * 4) / kMB;
}
BENCHMARK(BM_RevisionSnapshotWithValues)->Unit(benchmark::kMillisecond);

// The reference: the columns' values copied into a new buffer of the same size.
void BM_MemoryCopyOfTheValues(benchmark::State& state) {
  const CDataFrame& frame = LargeFrame();
  const std::size_t columnBytes = kSteps * sizeof(float);
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    // Reserving the full size keeps the inserts from reallocating and copying earlier columns
    // again.
    bytes.reserve(columnBytes * kColumns);
    for (const auto& column : frame.GetColumnSlots()) {
      const auto* first = reinterpret_cast<const std::uint8_t*>(column->GetValues().data());
      // The length comes from kSteps, not from the column, so each column must hold at least that
      // many floats.
      bytes.insert(bytes.end(), first, first + columnBytes);
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(columnBytes) * kColumns);
}
BENCHMARK(BM_MemoryCopyOfTheValues)->Unit(benchmark::kMillisecond);

// The trimming of an older revision: its values are dropped, its structure kept.
void BM_RevisionDropValues(benchmark::State& state) {
  CRevision full;
  full.SnapshotFrame(LargeFrame(), true);
  for (auto _ : state) {
    state.PauseTiming();
    // Dropping empties the revision, so each iteration needs a new copy, made while the clock is
    // stopped.
    CRevision revision(full);
    state.ResumeTiming();
    benchmark::DoNotOptimize(revision.DropValues());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(full.m_frameSnapshot.GetSize()));
}
BENCHMARK(BM_RevisionDropValues)->Unit(benchmark::kMillisecond);

}  // namespace
