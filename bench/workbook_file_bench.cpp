#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/counting_allocator.h"
#include "engine/foundation/archive_test_helpers.h"
#include "engine/foundation/file_functions.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/dataset.h"
#include "engine/model/workbook.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"

namespace {

using namespace aeolyx_engine_lib;

// Ten years of ten-minute steps, 35 columns of logger-like values (two
// decimals, slowly varying, a few gaps).
constexpr std::uint64_t kSteps = 6 * 24 * 3653;
constexpr int kColumns = 35;
constexpr double kMB = 1024.0 * 1024.0;

const CWorkbook& TenYearWorkbook() {
  static const CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    auto dataset = std::make_unique<CDataset>();
    dataset->m_sDatasetID = "Mast";
    CDataFrame& frame = *dataset->m_pDataFrame;
    testing::SetGrid(frame, "2015-01-01T00:00:00Z", testing::kTenMinutes, kSteps);
    std::uint32_t random = 12345;
    for (int i = 0; i < kColumns; ++i) {
      CDataColumn& column = testing::AddColumn(frame, std::string("C").append(std::to_string(i)), 3 + i % 5, 1, 10.0f + i);
      double level = 8.0;
      for (std::uint64_t step = 0; step < kSteps; ++step) {
        random = random * 1664525u + 1013904223u;
        level += (static_cast<double>(random >> 8) / 16777216.0 - 0.5) * 0.4 - (level - 8.0) * 0.01;
        column.m_afValues[step] =
            step % 997 < 3 ? -999999.0f : static_cast<float>(std::round(level * 100.0) / 100.0);
      }
    }
    built->AddDataset(dataset);
    return built;
  }();
  return *workbook;
}

const SWorkbookFileHeader& Header() {
  static const SWorkbookFileHeader header = [] {
    SWorkbookFileHeader h;
    h.m_sMagicText = "Aeolyte";
    h.m_sVersionText = "5.2.14";
    return h;
  }();
  return header;
}

const std::string& FilePath() {
  static const file_functions::CTemporaryFolder folder("aeolyte_bench_");
  static const std::string path = folder.GetPath() + "ten_years.aeolyx";
  return path;
}

const std::string& Archive() {
  static const std::string archive = testing::SaveBinary(TenYearWorkbook());
  return archive;
}

// The zlib stream of the saved file, as the open reads it.
std::string SavedBlock() {
  SWorkbookSaver().SaveCompressed(FilePath(), TenYearWorkbook(), Header());
  std::ifstream file(FilePath(), std::ios_base::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  const std::string whole = bytes.str();
  const std::size_t start = MakeWorkbookFileHeaderLines(Header()).size() + kCompressionMarker.size() + 1 + 16;
  return whole.substr(start);
}

void SetSizeCounters(benchmark::State& state, std::int64_t peak) {
  const double archive = static_cast<double>(Archive().size());
  state.counters["archive_MB"] = archive / kMB;
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["peak_per_archive"] = static_cast<double>(peak) / archive;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Archive().size()));
}

// The whole save: archive, compression, write, sync and rename.
void BM_SaveWorkbookFile(benchmark::State& state) {
  const CWorkbook& workbook = TenYearWorkbook();
  Archive();
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_iAllocated.load();
    bench::g_iPeak = before;
    SWorkbookSaver saver;
    if (!saver.SaveCompressed(FilePath(), workbook, Header())) {
      state.SkipWithError("save failed");
    }
    peak = std::max(peak, bench::g_iPeak.load() - before);
  }
  SetSizeCounters(state, peak);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(FilePath())) / kMB;
}
BENCHMARK(BM_SaveWorkbookFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib alone on the same archive bytes, in memory.
void BM_Compress2Archive(benchmark::State& state) {
  const std::string& archive = Archive();
  std::string block(compressBound(archive.size()), '\0');
  for (auto _ : state) {
    uLongf length = block.size();
    compress2(reinterpret_cast<Bytef*>(block.data()), &length, reinterpret_cast<const Bytef*>(archive.data()),
              archive.size(), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(block.data());
  }
  SetSizeCounters(state, 0);
}
BENCHMARK(BM_Compress2Archive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole open: header, inflation and the workbook built from the
// archive. Peak counts the new workbook too.
void BM_OpenWorkbookFile(benchmark::State& state) {
  SWorkbookSaver().SaveCompressed(FilePath(), TenYearWorkbook(), Header());
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_iAllocated.load();
    bench::g_iPeak = before;
    std::unique_ptr<CWorkbook> workbook = OpenWorkbookFile(FilePath(), Header());
    peak = std::max(peak, bench::g_iPeak.load() - before);
    benchmark::DoNotOptimize(workbook.get());
  }
  SetSizeCounters(state, peak);
}
BENCHMARK(BM_OpenWorkbookFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib alone: the saved file's block back into the archive bytes, in
// memory.
void BM_UncompressArchive(benchmark::State& state) {
  const std::string block = SavedBlock();
  std::string archive(Archive().size(), '\0');
  for (auto _ : state) {
    uLongf length = archive.size();
    uncompress(reinterpret_cast<Bytef*>(archive.data()), &length, reinterpret_cast<const Bytef*>(block.data()),
               block.size());
    benchmark::DoNotOptimize(archive.data());
  }
  SetSizeCounters(state, 0);
}
BENCHMARK(BM_UncompressArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into memory taken for each open, as a reader must: the first
// touch of every page counts, as it does for the columns of an open.
void BM_UncompressArchiveIntoNewMemory(benchmark::State& state) {
  const std::string block = SavedBlock();
  for (auto _ : state) {
    uLongf length = Archive().size();
    std::unique_ptr<char[]> archive(new char[length]);
    uncompress(reinterpret_cast<Bytef*>(archive.get()), &length, reinterpret_cast<const Bytef*>(block.data()),
               block.size());
    benchmark::DoNotOptimize(archive.get());
  }
  SetSizeCounters(state, 0);
}
BENCHMARK(BM_UncompressArchiveIntoNewMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
