/*
 * Times a large frame's trip through the binary archive with no disk involved: one benchmark saves
 * it to a byte string, the other loads it from one. Both draw on a single frame, built at the
 * first request and kept for the whole run, and SaveToMemory serves both, as the timed work of the
 * first and the untimed setup of the second.
 */
#include <benchmark/benchmark.h>

#include <istream>
#include <ostream>
#include <string>

#include "bench/large_frame.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/streams/memory_streambuf.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 1'000'000;
constexpr int kColumns = 60;

// A 60-column frame of a million ten-minute steps.
const CDataFrame& LargeFrame() {
  static const CDataFrame* frame = bench::BuildLargeFrame(kSteps, kColumns);
  return *frame;
}

// Throughput counts the float values alone: 1,000,000 steps times 60 columns times 4 bytes is
// 240,000,000 bytes a round, whatever else the archive holds.
std::int64_t ValueBytes() { return static_cast<std::int64_t>(kSteps) * kColumns * static_cast<std::int64_t>(sizeof(float)); }

std::string SaveToMemory(const CDataFrame& frame, std::string bytes) {
  {
    // The inner block destroys archive, stream and buffer, in that order, before the string is
    // returned, so nothing writes to it afterwards.
    utilities::file_export_streambuf buffer(bytes);
    std::ostream stream(&buffer);
    utilities::CBinaryOutputArchive ar(stream, true);
    frame.save(ar);
  }
  return bytes;
}

// The archive's own speed: the buffer is the size of the record already,
// as the workbook writer's buffer is after its first growth.
void BM_SaveFrameWithValues(benchmark::State& state) {
  const CDataFrame& frame = LargeFrame();
  std::string bytes = SaveToMemory(frame, std::string());
  for (auto _ : state) {
    // Moving the string in and back out hands the same storage from round to round; a copy here
    // would add its own cost to the timing.
    bytes = SaveToMemory(frame, std::move(bytes));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * ValueBytes());
}
BENCHMARK(BM_SaveFrameWithValues)->Unit(benchmark::kMillisecond);

void BM_LoadFrameWithValues(benchmark::State& state) {
  const std::string bytes = SaveToMemory(LargeFrame(), std::string());
  for (auto _ : state) {
    // A new frame each round keeps loads independent, so its construction and destruction are
    // timed too.
    CDataFrame frame;
    utilities::file_import_streambuf buffer(bytes.data(), bytes.data() + bytes.size());
    std::istream stream(&buffer);
    utilities::CBinaryInputArchive ar(stream);
    frame.load(ar);
    benchmark::DoNotOptimize(frame.GetColumnSlots().data());
  }
  state.SetBytesProcessed(state.iterations() * ValueBytes());
}
BENCHMARK(BM_LoadFrameWithValues)->Unit(benchmark::kMillisecond);

}  // namespace
