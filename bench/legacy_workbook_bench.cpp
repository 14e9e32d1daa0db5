// Reading an older workbook of ten years of 10-minute data in 35 columns
// (73.6 MB of values, "akz"-compressed), against its anchor in the same
// run: zlib's uncompress of the same container plus a plain copy of the
// values. Peak memory is reported against the values' size; recognition
// of the workbook and of an MCP file naming it reads only the start of the
// content.
//
// Converting the workbook read into a dataset, against its anchors in the
// same run: the same frame built directly from the same float lists,
// moved into its columns through the import changer, with and without the
// frame's consistency check that the conversion makes. The file is read
// outside the timing; peak memory of read and conversion together is
// reported against the values' size.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/counting_allocator.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::bench::g_iAllocated;
using aeolyx_engine_lib::bench::g_iPeak;
namespace lt = LegacyFileOpen::testing;

constexpr std::size_t kSteps = 525'960;  // ten years of 10-minute steps
constexpr std::size_t kColumns = 35;
constexpr double kMB = 1'000'000.0;

// Speeds, directions and temperatures as a logger writes them: smooth, on
// a hundredth, with noise, so that they compress as real columns do.
std::vector<float> ColumnValues(std::size_t column) {
  std::vector<float> values(kSteps);
  std::uint32_t state = 2654435761U * static_cast<std::uint32_t>(column + 1);
  for (std::size_t i = 0; i < kSteps; ++i) {
    state = state * 1664525U + 1013904223U;
    const double noise = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
    const double daily = std::sin(static_cast<double>(i) * 2.0 * 3.14159265 / 144.0);
    values[i] = static_cast<float>(std::round((7.0 + column * 0.1 + 2.0 * daily + 1.5 * noise) * 100.0) / 100.0);
  }
  return values;
}

struct SFixture {
  SFixture() {
    // Columns that name no other column, so that the workbook also
    // converts into a dataset.
    lt::SWorkbookContents contents = lt::ConvertibleWorkbookContents();
    contents.sequence.columns.clear();
    for (std::size_t c = 0; c < kColumns; ++c) {
      lt::SColumnContents column{.name = "Column " + std::to_string(c), .values = ColumnValues(c)};
      column.calculatedSwitch = 0;
      column.extraIndexes.clear();
      column.related.clear();
      contents.sequence.columns.push_back(column);
    }
    content = lt::WorkbookBytes(contents);
    container = lt::Container(content);
    path = folder.GetPath() + "ten_years.aeolyx";
    std::ofstream(path, std::ios::binary) << container;
    mcpPath = folder.GetPath() + "ten_years.aeolyxMCP";
    std::ofstream(mcpPath, std::ios::binary) << lt::Container(lt::McpFileBytes(11, {".\\ten_years.aeolyx"}, {}));
  }
  file_functions::CTemporaryFolder folder{"legacy_bench_"};
  std::string content;
  std::string container;
  std::string path;
  std::string mcpPath;
};

const SFixture& Fixture() {
  static const SFixture fixture;
  return fixture;
}

constexpr double ValuesMB() { return static_cast<double>(kSteps * kColumns * sizeof(float)) / kMB; }

void ReadOlderWorkbook(benchmark::State& state) {
  const auto& fixture = Fixture();
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    LegacyFileOpen::SLegacyWindDataSequence sequence;
    sequence.OpenLegacyFile(fixture.path);
    peak = std::max(peak, g_iPeak.load() - base);
    benchmark::DoNotOptimize(sequence.m_aColumns.data());
  }
  state.counters["values_MB"] = ValuesMB();
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["peak_per_values"] = static_cast<double>(peak) / kMB / ValuesMB();
}
BENCHMARK(ReadOlderWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the file read into memory, uncompress into a buffer of the
// announced size, and every column's values copied out of it.
void UncompressAndCopyValues(benchmark::State& state) {
  const auto& fixture = Fixture();
  const std::size_t valueBytes = kSteps * sizeof(float);
  for (auto _ : state) {
    std::ifstream file(fixture.path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(fixture.path)), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::uint32_t announced = 0;
    std::memcpy(&announced, bytes.data() + 4, sizeof(announced));
    std::vector<char> inflated(announced);
    uLongf length = announced;
    if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                   reinterpret_cast<const Bytef*>(bytes.data() + 12), static_cast<uLong>(bytes.size() - 12)) != Z_OK) {
      state.SkipWithError("uncompress failed");
      break;
    }
    std::vector<std::vector<float>> columns(kColumns, std::vector<float>(kSteps));
    // The values are spread through the content; one plain copy per column.
    for (std::size_t c = 0; c < kColumns; ++c) {
      std::memcpy(columns[c].data(), inflated.data() + (c * valueBytes) % (inflated.size() - valueBytes), valueBytes);
    }
    benchmark::DoNotOptimize(columns.data());
  }
  state.counters["container_MB"] = static_cast<double>(fixture.container.size()) / kMB;
}
BENCHMARK(UncompressAndCopyValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void RecogniseOlderWorkbook(benchmark::State& state) {
  const auto& fixture = Fixture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LegacyFileOpen::SLegacyWindDataSequence::IsLegacyFile(fixture.path));
  }
}
BENCHMARK(RecogniseOlderWorkbook)->Unit(benchmark::kMicrosecond);

void RecogniseOlderMcpFile(benchmark::State& state) {
  const auto& fixture = Fixture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LegacyFileOpen::IsLegacyMCPFile(fixture.mcpPath));
  }
}
BENCHMARK(RecogniseOlderMcpFile)->Unit(benchmark::kMicrosecond);

void ConvertOlderWorkbook(benchmark::State& state) {
  const auto& fixture = Fixture();
  std::int64_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    auto legacy = std::make_unique<LegacyFileOpen::SLegacyWindDataSequence>();
    legacy->OpenLegacyFile(fixture.path);
    CWorkbook workbook;
    CModResultsFileImport results;
    results.m_sFilePath = fixture.path;
    CWorkbookImporter importer;
    state.ResumeTiming();
    importer.ConvertLegacyData(*legacy, workbook, results);
    state.PauseTiming();
    peak = std::max(peak, g_iPeak.load() - base);
    if (workbook.GetFirstDataset() == nullptr ||
        workbook.GetFirstDataset()->m_pDataFrame->GetColumnSlots().size() != kColumns) {
      state.SkipWithError("the conversion made no dataset of every column");
    }
    legacy.reset();
    state.ResumeTiming();
  }
  state.counters["values_MB"] = ValuesMB();
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["peak_per_values"] = static_cast<double>(peak) / kMB / ValuesMB();
}
// A fixed count: each iteration first reads the 73.6 MB file, untimed.
BENCHMARK(ConvertOlderWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The anchor: the same frame from the same float lists, each moved into a
// new column that the import changer takes; with `check`, followed by the
// frame's own consistency check, which the conversion makes (it scans
// every flagged column's values for flags on missing values).
void BuildFrame(benchmark::State& state, bool check) {
  const auto& fixture = Fixture();
  for (auto _ : state) {
    state.PauseTiming();
    LegacyFileOpen::SLegacyWindDataSequence legacy;
    legacy.OpenLegacyFile(fixture.path);
    CWorkbook workbook;
    state.ResumeTiming();
    auto dataset = std::make_unique<CDataset>();
    {
      CDataFrameChangerForImport changer(*dataset->m_pDataFrame);
      changer.SetTimeContext(CTimeContext(SDateTime::FromTicks(0), kMicrosecondsPerTenMinutes));
      for (const auto& older : legacy.m_aColumns) {
        auto column = std::make_unique<CDataColumn>();
        column->GetIDForWriting(changer.WriteKey()) = older.m_sName;
        column->GetTypeForWriting(changer.WriteKey()) = 3;
        column->GetSubtypeForWriting(changer.WriteKey()) = 1;
        column->GetUnitsForWriting(changer.WriteKey()) = SUnits{ToCode(EUnit::METRES_PER_SECOND), {}};
        column->GetValuesForWriting(changer.WriteKey()) = std::move(*older.m_pValues);
        if (CDataColumn* added = changer.AddColumn(column)) {
          // The older file's one flagged pair on every column, as the
          // conversion carries it over.
          added->GetFlaggedSegmentsForWriting(changer.WriteKey())
              .SetChain("Icing", CSegmentChain(*dataset->m_pDataFrame, CSegment(0, 1)));
        }
      }
      if (check && !dataset->m_pDataFrame->IsConsistent()) {
        state.SkipWithError("the frame built directly is not consistent");
      }
    }
    workbook.AddDataset(dataset);
    benchmark::DoNotOptimize(workbook.GetFirstDataset());
  }
}
void BuildFrameFromTheSameLists(benchmark::State& state) { BuildFrame(state, false); }
BENCHMARK(BuildFrameFromTheSameLists)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
void BuildFrameAndCheckIt(benchmark::State& state) { BuildFrame(state, true); }
BENCHMARK(BuildFrameAndCheckIt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
