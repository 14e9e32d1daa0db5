#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/counting_allocator.h"
#include "bench/mast_file.h"
#include "bench/zephir_file.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "platform/files.h"
#include "platform/processes.h"

namespace {

using aeolyx_engine_lib::CMemoryMappedImportFile;
using aeolyx_engine_lib::bench::kMastRows;
using aeolyx_engine_lib::bench::MastFile;
using aeolyx_engine_lib::bench::WriteMastRows;
using aeolyx_engine_lib::bench::g_iAllocated;
using aeolyx_engine_lib::bench::g_iPeak;

constexpr double kMB = 1024.0 * 1024.0;
using aeolyx_engine_lib::CTimedScanResults;

std::unique_ptr<CMemoryMappedImportFile> OpenMastFile() {
  return std::make_unique<CMemoryMappedImportFile>(MastFile().GetPath(), false, nullptr);
}

std::int64_t TextSize(const CMemoryMappedImportFile& file) { return file.GetEnd() - file.GetFirstChar(); }

// Opening: the mapping, the encoding check and the binary test.
void OpenImportFile(benchmark::State& state) {
  MastFile();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    auto file = OpenMastFile();
    bytes += TextSize(*file);
    benchmark::DoNotOptimize(file->GetFirstChar());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(OpenImportFile)->Unit(benchmark::kMillisecond);

// The delimiter scan with the five candidates of the text formats, over
// as much of the file as it reads (bytes_per_second of those bytes).
void TimedScanOfFile(benchmark::State& state) {
  auto file = OpenMastFile();
  CTimedScanResults results;
  std::int64_t scanned = 0;
  for (auto _ : state) {
    results.SetCandidates("\t,;| ");
    file->TimedScan(results, -1);
    scanned += file->GetCursor() - file->GetFirstChar();
  }
  state.counters["whole_file"] = results.m_bWholeFile ? 1 : 0;
  state.SetBytesProcessed(scanned);
}
BENCHMARK(TimedScanOfFile)->Unit(benchmark::kMillisecond);

// Every line split into its fields.
void SplitEveryLine(benchmark::State& state) {
  auto file = OpenMastFile();
  CMemoryMappedImportFile::FieldList fields;
  for (auto _ : state) {
    std::uint64_t count = 0;
    file->MoveToLineAt(file->GetFirstChar());
    do {
      count += file->SplitLineByDelimiter(fields, ',');
    } while (file->MoveToNextLine());
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * TextSize(*file));
}
BENCHMARK(SplitEveryLine)->Unit(benchmark::kMillisecond);

// The rows as numbers: a float per value column and a time stamp per row,
// after the detection steps (run once, outside the timing). Row by row
// (in_chunks 0, the reader before chunks) or in chunks parsed on `threads`
// threads; peak_MB is the memory the reading allocates.
void ReadNumericRows(benchmark::State& state) {
  auto file = OpenMastFile();
  aeolyx_engine_lib::CTextFileReadSettings settings;
  CTimedScanResults results;
  if (!file->ScanForDelimiter("\t,;| ", results, -1)) {
    state.SkipWithError("no delimiter");
    return;
  }
  settings.m_cDelimiter.Set(results.GetCandidates().front(), aeolyx_engine_lib::EHowValueZidSet::DETECTED);
  aeolyx_engine_lib::CImportFileFormatHandler handler;
  file->DetectHeaderLinesAndFileType(handler, results, settings);
  file->DetectNumberStyle(settings, 1000);
  if (!file->CheckOrDetectDateTimeParameters(settings)) {
    state.SkipWithError("no time stamps");
    return;
  }
  aeolyx_engine_lib::SRowReadOptions options;
  options.m_bInChunks = state.range(0) != 0;
  options.m_nThreads = static_cast<std::uint32_t>(state.range(1));
  file->SetRowReadOptions(options);
  std::size_t rows = 0;
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    aeolyx_engine_lib::CRawDataContainer container;
    if (!file->ReadNumericDataRows(settings, container, 0)) {
      state.SkipWithError("the rows were not read");
      break;
    }
    rows = container.GetLastSection()->m_aTimeStamps.size();
    peak = std::max(peak, g_iPeak.load() - base);
    benchmark::DoNotOptimize(container.GetLastSection());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.SetBytesProcessed(state.iterations() * TextSize(*file));
}
BENCHMARK(ReadNumericRows)
    ->ArgNames({"in_chunks", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({1, 4})
    ->Args({1, 6})
    ->Args({1, 8})
    ->Args({1, 15})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole import as the user runs it: every detection, the rows, the
// preparation of the section and the new dataset in the workbook. The new
// dataset's frame; null, with the benchmark skipped, when the file was not
// imported.
const aeolyx_engine_lib::CDataFrame* ImportFile(benchmark::State& state, aeolyx_engine_lib::CWorkbook& workbook,
                                                const std::string& path) {
  aeolyx_engine_lib::CTextFileReadSettings settings;
  settings.m_sFilePath = path;
  aeolyx_engine_lib::CWorkbookImporter importer;
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  if (!results->HasEffect() || workbook.GetFirstDataset() == nullptr) {
    state.SkipWithError(("the file was not imported: " + results->m_sErrorKey).c_str());
    return nullptr;
  }
  return workbook.GetFirstDataset()->m_pDataFrame.get();
}

// The import of the file; peak_MB is the memory it allocates (the mapped
// file is not part of it). The workbook is taken down outside the timing:
// giving its columns back is no part of the import.
void ImportIntoDataset(benchmark::State& state, const std::string& path) {
  std::int64_t steps = 0;
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    auto workbook = std::make_unique<aeolyx_engine_lib::CWorkbook>();
    const aeolyx_engine_lib::CDataFrame* frame = ImportFile(state, *workbook, path);
    if (frame == nullptr) {
      break;
    }
    steps = frame->GetNumberOfTimeSteps();
    peak = std::max(peak, g_iPeak.load() - base);
    state.PauseTiming();
    workbook.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / kMB;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void ImportFileIntoDataset(benchmark::State& state) { ImportIntoDataset(state, MastFile().GetPath()); }
BENCHMARK(ImportFileIntoDataset)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The import's peak memory per value cell of the mast file, the figure the
// main job's peak is held to, on one thread per core the benchmark is
// given. Beside it the values alone, 4 bytes a cell: what no import can
// hold less than; the rest is the import's own (the room the estimate of
// the rows leaves, the time stamps, the threads' chunks). The mapped file
// is not part of either.
void ImportPeakPerValueCell(benchmark::State& state) {
  ImportIntoDataset(state, MastFile().GetPath());
  const double cells = state.counters["steps"].value * aeolyx_engine_lib::bench::kMastValueColumns;
  if (cells > 0.0) {
    state.counters["peak_B_per_cell"] = state.counters["peak_MB"].value * kMB / cells;
    state.counters["values_B_per_cell"] = static_cast<double>(sizeof(float));
    state.counters["values_MB"] = cells * sizeof(float) / kMB;
  }
  state.counters["threads"] = platform::GetUsableProcessorCount();
}
BENCHMARK(ImportPeakPerValueCell)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The ten-year ZephIR export and the same stamps and value cells as a
// plain CSV file, each written once into a temporary folder removed at exit.
class CZephirFiles {
 public:
  CZephirFiles() : m_sFolder(platform::CreateUniqueTempFolder("aeolyte_bench_zephir_")) {
    aeolyx_engine_lib::bench::WriteZephirRows(GetPath(true), aeolyx_engine_lib::bench::kZephirRows, true);
    aeolyx_engine_lib::bench::WriteZephirRows(GetPath(false), aeolyx_engine_lib::bench::kZephirRows, false);
  }
  CZephirFiles(const CZephirFiles&) = delete;
  CZephirFiles& operator=(const CZephirFiles&) = delete;
  ~CZephirFiles() { std::filesystem::remove_all(m_sFolder); }

  std::string GetPath(bool zephir) const { return m_sFolder + (zephir ? "zephir_10y.csv" : "plain_10y.csv"); }

 private:
  std::string m_sFolder;
};

// The whole import of the ten-year ZephIR export and of a plain CSV file
// of the same cells, in turn in every iteration, so that both see the same
// load of the machine. The iteration's time is the ZephIR import's;
// time_ratio and peak_ratio compare its time and its peak memory per value
// cell with the plain file's (the mapped files are no part of either).
void ImportZephirTextAndPlainCsvInTurn(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  static const CZephirFiles files;
  const double cellsPerRow = aeolyx_engine_lib::bench::ZephirValueColumns();
  struct SImported {
    double seconds = 0.0;
    double peakPerCell = 0.0;
  };
  const auto import = [&](bool zephir) -> std::optional<SImported> {
    auto workbook = std::make_unique<aeolyx_engine_lib::CWorkbook>();
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    const Clock::time_point start = Clock::now();
    const aeolyx_engine_lib::CDataFrame* frame = ImportFile(state, *workbook, files.GetPath(zephir));
    const Clock::duration took = Clock::now() - start;
    if (frame == nullptr) {
      return std::nullopt;
    }
    const double cells = static_cast<double>(frame->GetNumberOfTimeSteps()) * cellsPerRow;
    const double peak = static_cast<double>(g_iPeak.load() - base);
    workbook.reset();
    return SImported{std::chrono::duration<double>(took).count(), cells > 0.0 ? peak / cells : 0.0};
  };
  SImported zephirTotal;
  SImported plainTotal;
  for (auto _ : state) {
    const std::optional<SImported> zephir = import(true);
    const std::optional<SImported> plain = import(false);
    if (!zephir || !plain) {
      break;
    }
    zephirTotal.seconds += zephir->seconds;
    plainTotal.seconds += plain->seconds;
    zephirTotal.peakPerCell = std::max(zephirTotal.peakPerCell, zephir->peakPerCell);
    plainTotal.peakPerCell = std::max(plainTotal.peakPerCell, plain->peakPerCell);
    state.SetIterationTime(zephir->seconds);
  }
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double cells = static_cast<double>(aeolyx_engine_lib::bench::kZephirRows) * cellsPerRow;
  state.counters["zephir_ns_per_cell"] = zephirTotal.seconds / iterations / cells * 1e9;
  state.counters["plain_ns_per_cell"] = plainTotal.seconds / iterations / cells * 1e9;
  state.counters["time_ratio"] = plainTotal.seconds > 0.0 ? zephirTotal.seconds / plainTotal.seconds : 0.0;
  state.counters["zephir_peak_B_per_cell"] = zephirTotal.peakPerCell;
  state.counters["plain_peak_B_per_cell"] = plainTotal.peakPerCell;
  state.counters["peak_ratio"] =
      plainTotal.peakPerCell > 0.0 ? zephirTotal.peakPerCell / plainTotal.peakPerCell : 0.0;
  state.counters["value_columns"] = cellsPerRow;
}
BENCHMARK(ImportZephirTextAndPlainCsvInTurn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The program's own limit of the undo records' values a save keeps (its
// preferences' default "UndoStorageLimitDiskInMB"): beyond it a record but
// the last is saved without its values, as the program saves the ZephIR
// import's record, followed by that of its error-code flags.
class CProgramUndoLimitPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  float GetUndoStorageLimitDiskInMB() const override { return 50.0f; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "bench"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
};

// The main job of each file in turn in every iteration, as `aeolyte -open
// FILE -save WORKBOOK` runs it (the program's undo limit): the import of
// the ten-year ZephIR export or of the plain CSV file of its cells, then
// the save of the workbook. The
// iteration's time is the ZephIR job's; peak_ratio compares the peak memory
// of the two whole jobs (the mapped files are no part of either), the
// save_MB counters what the save adds to the memory held after the import,
// and import_time_ratio the two imports' times.
void ImportAndSaveZephirTextAndPlainCsvInTurn(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  static const CZephirFiles files;
  static CProgramUndoLimitPreferences preferences;
  aeolyx_engine_lib::IEngineLibUserPreferences& earlier = aeolyx_engine_lib::GetUserPreferences();
  aeolyx_engine_lib::SetUserPreferences(&preferences);
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_bench_zephir_save_");
  const aeolyx_engine_lib::SWorkbookFileHeader header =
      aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo());
  struct SJob {
    double importSeconds = 0.0;
    double seconds = 0.0;
    std::int64_t peak = 0;
    std::int64_t saveAdded = 0;
  };
  const auto job = [&](bool zephir) -> std::optional<SJob> {
    auto workbook = std::make_unique<aeolyx_engine_lib::CWorkbook>();
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    const Clock::time_point start = Clock::now();
    if (ImportFile(state, *workbook, files.GetPath(zephir)) == nullptr) {
      return std::nullopt;
    }
    const Clock::time_point imported = Clock::now();
    const std::int64_t importPeak = g_iPeak.load();
    const std::int64_t held = g_iAllocated.load();
    g_iPeak = held;
    if (!aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(folder + (zephir ? "zephir.aeolyx" : "plain.aeolyx"),
                                                           *workbook, header)) {
      state.SkipWithError("the workbook was not saved");
      return std::nullopt;
    }
    const Clock::time_point saved = Clock::now();
    SJob done;
    done.importSeconds = std::chrono::duration<double>(imported - start).count();
    done.seconds = std::chrono::duration<double>(saved - start).count();
    done.peak = std::max(importPeak, g_iPeak.load()) - base;
    done.saveAdded = g_iPeak.load() - held;
    workbook.reset();
    return done;
  };
  SJob zephirTotal;
  SJob plainTotal;
  for (auto _ : state) {
    const std::optional<SJob> zephir = job(true);
    const std::optional<SJob> plain = job(false);
    if (!zephir || !plain) {
      break;
    }
    for (auto [total, one] : {std::pair{&zephirTotal, &*zephir}, std::pair{&plainTotal, &*plain}}) {
      total->importSeconds += one->importSeconds;
      total->seconds += one->seconds;
      total->peak = std::max(total->peak, one->peak);
      total->saveAdded = std::max(total->saveAdded, one->saveAdded);
    }
    state.SetIterationTime(zephir->seconds);
  }
  std::filesystem::remove_all(folder);
  aeolyx_engine_lib::SetUserPreferences(&earlier);
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["zephir_peak_MB"] = static_cast<double>(zephirTotal.peak) / kMB;
  state.counters["plain_peak_MB"] = static_cast<double>(plainTotal.peak) / kMB;
  state.counters["peak_ratio"] =
      plainTotal.peak > 0 ? static_cast<double>(zephirTotal.peak) / static_cast<double>(plainTotal.peak) : 0.0;
  state.counters["zephir_save_MB"] = static_cast<double>(zephirTotal.saveAdded) / kMB;
  state.counters["plain_save_MB"] = static_cast<double>(plainTotal.saveAdded) / kMB;
  state.counters["zephir_import_ms"] = zephirTotal.importSeconds / iterations * 1e3;
  state.counters["plain_import_ms"] = plainTotal.importSeconds / iterations * 1e3;
  state.counters["import_time_ratio"] =
      plainTotal.importSeconds > 0.0 ? zephirTotal.importSeconds / plainTotal.importSeconds : 0.0;
}
BENCHMARK(ImportAndSaveZephirTextAndPlainCsvInTurn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Every thread of the process allowed on the first `cores` processors of
// `from` (threads started later inherit it from the thread that starts
// them); false when `from` holds fewer.
bool AllowThreadsOnFirstCores(const cpu_set_t& from, int cores) {
  cpu_set_t set;
  CPU_ZERO(&set);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (CPU_ISSET(cpu, &from)) {
      CPU_SET(cpu, &set);
      ++taken;
    }
  }
  if (taken < cores) {
    return false;
  }
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const auto tid = static_cast<pid_t>(std::stol(task.path().filename().string()));
    ::sched_setaffinity(tid, sizeof set, &set);
  }
  return true;
}

// The whole import on one core and on `cores` cores (the first of those
// the process may use), in turn in every iteration, so that the speed-up
// is of the same file under the same load of the machine. The iteration's
// time is the import on `cores` cores; one_core_ms and speedup compare it
// with the import on one. Every thread of the process moves between the
// two sets: on one core the threads of the pools take turns, as they do
// in a process started on one core.
void ImportOnOneCoreAndOnCoresInTurn(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& path = MastFile().GetPath();
  cpu_set_t started;
  CPU_ZERO(&started);
  ::sched_getaffinity(0, sizeof started, &started);
  const auto cores = static_cast<int>(state.range(0));
  if (CPU_COUNT(&started) < cores) {
    state.SkipWithError("fewer cores than asked for: start the benchmark on them (taskset)");
    return;
  }
  const auto importOn = [&](int on) {
    AllowThreadsOnFirstCores(started, on);
    auto workbook = std::make_unique<aeolyx_engine_lib::CWorkbook>();
    const Clock::time_point start = Clock::now();
    const bool imported = ImportFile(state, *workbook, path) != nullptr;
    const Clock::duration took = Clock::now() - start;
    workbook.reset();
    return imported ? std::optional<Clock::duration>(took) : std::nullopt;
  };
  // The thread pools start their threads on all the cores, and the file's
  // pages are read once.
  if (!importOn(cores)) {
    return;
  }
  Clock::duration oneTotal{};
  Clock::duration coresTotal{};
  for (auto _ : state) {
    const std::optional<Clock::duration> one = importOn(1);
    const std::optional<Clock::duration> many = importOn(cores);
    if (!one || !many) {
      break;
    }
    oneTotal += *one;
    coresTotal += *many;
    state.SetIterationTime(std::chrono::duration<double>(*many).count());
  }
  ::sched_setaffinity(0, sizeof started, &started);
  AllowThreadsOnFirstCores(started, CPU_COUNT(&started));
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["one_core_ms"] = std::chrono::duration<double, std::milli>(oneTotal).count() / iterations;
  state.counters["speedup"] = coresTotal.count() > 0 ? static_cast<double>(oneTotal.count()) /
                                                           static_cast<double>(coresTotal.count())
                                                     : 0.0;
}
BENCHMARK(ImportOnOneCoreAndOnCoresInTurn)
    ->ArgName("cores")
    ->Arg(5)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The level of the workbook file, whose bytes are mostly the imported
// frame's record (written for the frame and for the import's snapshot):
// the record of real logger files of the test data (0 to 2) and of the
// mast file (3), deflated in the save's block size, on one core, levels 1
// to 6. ratio_percent is the deflated size against the record's;
// bytes_per_second is of the record.
const char* const kLoggerFiles[] = {"campbell/toa5_mast_demo.csv", "generic/mast_10min_demo.csv",
                                    "nrg/004310_2022-03-17_06.10_000836_meas.txt"};

void DeflateSnapshotByLevel(benchmark::State& state) {
  const auto file = static_cast<std::size_t>(state.range(0));
  const std::string path = file < std::size(kLoggerFiles) ? std::string(AEOLYTE_TEST_DATA_DIR) + "/" + kLoggerFiles[file]
                                                          : MastFile().GetPath();
  aeolyx_engine_lib::CWorkbook workbook;
  if (ImportFile(state, workbook, path) == nullptr) {
    return;
  }
  const std::vector<std::uint8_t> snapshot =
      workbook.GetFirstDataset()->m_revisionStack.m_aRevisions.front().m_frameSnapshot.Unpack();
  constexpr std::size_t kBlock = std::size_t{1} << 18;
  std::vector<Bytef> out(compressBound(kBlock) + 64);
  std::uint64_t deflated = 0;
  for (auto _ : state) {
    deflated = 0;
    for (std::size_t at = 0; at < snapshot.size(); at += kBlock) {
      z_stream z{};
      deflateInit2(&z, static_cast<int>(state.range(1)), Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
      z.next_in = const_cast<Bytef*>(snapshot.data() + at);
      z.avail_in = static_cast<uInt>(std::min(kBlock, snapshot.size() - at));
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, Z_SYNC_FLUSH);
      deflated += z.total_out;
      deflateEnd(&z);
    }
    benchmark::DoNotOptimize(deflated);
  }
  state.counters["ratio_percent"] = 100.0 * static_cast<double>(deflated) / static_cast<double>(snapshot.size());
  state.counters["snapshot_MB"] = static_cast<double>(snapshot.size()) / kMB;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(snapshot.size()));
}
BENCHMARK(DeflateSnapshotByLevel)
    ->ArgNames({"file", "level"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMillisecond);

// The same import of a quarter, half, the whole and twice the mast file's
// rows (rows_in_quarters 1, 2, 4, 8): time and memory grow with the rows.
void ImportMastRows(benchmark::State& state) {
  static const std::string folder = platform::CreateUniqueTempFolder("aeolyte_bench_rows_");
  static const struct SRemoveFolder {
    ~SRemoveFolder() { std::filesystem::remove_all(folder); }
  } remove;
  const std::int64_t rows = kMastRows * state.range(0) / 4;
  const std::string path = folder + "mast_" + std::to_string(rows) + ".csv";
  if (!std::filesystem::exists(path)) {
    WriteMastRows(path, rows);
  }
  ImportIntoDataset(state, path);
  std::filesystem::remove(path);
}
BENCHMARK(ImportMastRows)
    ->ArgName("rows_in_quarters")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// Files of the same number of cells in different shapes, each written once
// into a temporary folder removed at exit: a stamp column, then groups of
// four statistics per sensor ("WS17_Avg", "WS17_SD", "WS17_Min",
// "WS17_Max"; speed, direction, temperature and pressure sensors in turn)
// with values of three decimals, 10-minute rows.
class CWideFiles {
 public:
  CWideFiles() : m_sFolder(platform::CreateUniqueTempFolder("aeolyte_bench_wide_")) {}
  CWideFiles(const CWideFiles&) = delete;
  CWideFiles& operator=(const CWideFiles&) = delete;
  ~CWideFiles() { std::filesystem::remove_all(m_sFolder); }

  std::string GetPath(std::int64_t columns, std::int64_t rows) {
    const std::string path = m_sFolder + "wide_" + std::to_string(columns) + "x" + std::to_string(rows) + ".csv";
    if (!std::filesystem::exists(path)) {
      Write(path, columns, rows);
    }
    return path;
  }

 private:
  static void Write(const std::string& path, std::int64_t columns, std::int64_t rows) {
    static const char* const kSensors[] = {"WS", "WD", "T", "P"};
    static const char* const kStatistics[] = {"_Avg", "_SD", "_Min", "_Max"};
    std::ofstream out(path, std::ios::binary);
    std::string line = "Timestamp";
    for (std::int64_t c = 0; c < columns; ++c) {
      const std::int64_t sensor = c / 4;
      line += ',' + std::string(kSensors[sensor % 4]) + std::to_string(sensor) + kStatistics[c % 4];
    }
    out << line << "\r\n";
    std::mt19937 random(5);
    std::uniform_real_distribution<double> value(0.0, 30.0);
    char number[32];
    const std::int64_t start = std::int64_t{date_time_functions::DaysFromCivil(2020, 1, 1)} *
                               aeolyx_engine_lib::kTicksPerDay;
    for (std::int64_t r = 0; r < rows; ++r) {
      line = date_time_functions::FormatISO8601DateTime(
          aeolyx_engine_lib::SDateTime::FromTicks(start + r * 10 * aeolyx_engine_lib::kTicksPerMinute));
      for (std::int64_t c = 0; c < columns; ++c) {
        const auto result =
            std::to_chars(number, number + sizeof number, value(random), std::chars_format::fixed, 3);
        line += ',';
        line.append(number, result.ptr);
      }
      out << line << "\r\n";
    }
  }

  std::string m_sFolder;
};

// The whole import of a file of `columns` x `rows` cells. A file of 8,000
// columns of 1,000 rows takes about as long as one of 1,000 columns of
// 8,000 rows: the import is linear in the columns as it is in the rows.
// 1,000 columns of 18,411 rows hold the mast file's cells (the wide file
// of bench/main_job --columns 1000 --same-cells).
void ImportWideFile(benchmark::State& state) {
  static CWideFiles files;
  const std::string path = files.GetPath(state.range(0), state.range(1));
  std::int64_t columns = 0;
  for (auto _ : state) {
    aeolyx_engine_lib::CWorkbook workbook;
    const aeolyx_engine_lib::CDataFrame* frame = ImportFile(state, workbook, path);
    if (frame == nullptr) {
      break;
    }
    columns = static_cast<std::int64_t>(frame->GetColumns().size());
  }
  state.counters["columns"] = static_cast<double>(columns);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(ImportWideFile)
    ->ArgNames({"columns", "rows"})
    ->Args({500, 1000})
    ->Args({1000, 1000})
    ->Args({2000, 1000})
    ->Args({4000, 1000})
    ->Args({8000, 1000})
    ->Args({1000, 8000})
    ->Args({1000, 18411})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Cells of a mast file ("12.345") converted to floats.
void ConvertCells(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(0.0, 30.0);
  std::vector<std::string> cells;
  for (int i = 0; i < 1'000'000; ++i) {
    char number[16];
    const auto result = std::to_chars(number, number + sizeof number, value(random), std::chars_format::fixed, 3);
    cells.emplace_back(number, result.ptr);
  }
  for (auto _ : state) {
    float sum = 0.0f;
    for (const std::string& cell : cells) {
      sum += aeolyx_engine_lib::ParseCellValue(cell, shared_constants::ENumberStyle::WESTERN);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(ConvertCells)->Unit(benchmark::kMillisecond);

// Ten years of 10-minute rows of 100 values with three decimals, as the
// text of a file (about 400 MB): cells split at ',' and line ends, then
// converted. The bare loop converts the same cells with std::from_chars
// alone, the bound of what a conversion can cost.
const std::string& HundredColumnText() {
  static const std::string text = [] {
    constexpr std::size_t kRows = 10 * 52'560;
    constexpr int kColumns = 100;
    std::string built;
    built.reserve(kRows * kColumns * 8);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(0.0, 30.0);
    char number[16];
    for (std::size_t row = 0; row < kRows; ++row) {
      for (int c = 0; c < kColumns; ++c) {
        const auto result = std::to_chars(number, number + sizeof number, value(random), std::chars_format::fixed, 3);
        built.append(number, result.ptr);
        built += c + 1 < kColumns ? ',' : '\n';
      }
    }
    return built;
  }();
  return text;
}

template <typename Convert>
float ConvertAllCells(const std::string& text, Convert convert) {
  const char* p = text.data();
  const char* end = p + text.size();
  float sum = 0.0f;
  while (p < end) {
    const char* cell = p;
    while (p < end && *p != ',' && *p != '\n') {
      ++p;
    }
    sum += convert(cell, p, end);
    ++p;
  }
  return sum;
}

void ParseValuesOfHundredColumns(benchmark::State& state) {
  const std::string& text = HundredColumnText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertAllCells(text, [](const char* cell, const char* cellEnd, const char* end) {
      return aeolyx_engine_lib::ParseCellValue(std::string_view(cell, static_cast<std::size_t>(cellEnd - cell)),
                                               shared_constants::ENumberStyle::WESTERN,
                                               static_cast<std::size_t>(end - cell));
    }));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseValuesOfHundredColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

void FromCharsOfHundredColumns(benchmark::State& state) {
  const std::string& text = HundredColumnText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertAllCells(text, [](const char* cell, const char* cellEnd, const char* /*end*/) {
      float value = 0.0f;
      std::from_chars(cell, cellEnd, value);
      return value;
    }));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(FromCharsOfHundredColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

// A million 10-minute stamps of ten columns with 10,000 single missing
// stamps (gaps) and 10,000 stamps five minutes off the grid: the stamps off
// the grid are dropped and the gaps filled.
void RepairTimeStamps(benchmark::State& state) {
  using aeolyx_engine_lib::SFileTimeSeriesSection;
  constexpr std::int64_t kStep = 6'000'000'000;
  constexpr std::size_t kStamps = 1'000'000;
  constexpr std::size_t kEvery = kStamps / 10'000;
  SFileTimeSeriesSection prepared;
  std::vector<std::int64_t> ticks;
  ticks.reserve(kStamps + 10'000);
  for (std::size_t i = 0; i < kStamps; ++i) {
    if (i % kEvery == 50) {
      continue;  // a gap
    }
    ticks.push_back(static_cast<std::int64_t>(i) * kStep);
    if (i % kEvery == 20) {
      ticks.push_back(static_cast<std::int64_t>(i) * kStep + kStep / 2);  // off the grid
    }
  }
  for (const std::int64_t t : ticks) {
    prepared.AddTimeStamp(t);
  }
  for (std::size_t c = 0; c < 10; ++c) {
    prepared.m_columnData.m_mapColumns[c].GetValuesToEdit().assign(ticks.size(), 1.0f);
  }
  aeolyx_engine_lib::CTextFileReadSettings settings;
  std::size_t result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SFileTimeSeriesSection section = prepared;
    for (auto& [number, column] : section.m_columnData.m_mapColumns) {
      column.m_pValues = std::make_shared<std::vector<float>>(*column.m_pValues);  // not shared with `prepared`
    }
    state.ResumeTiming();
    if (!section.HandleTimeStepProblems(settings)) {
      state.SkipWithError("the stamps were not repaired");
      break;
    }
    result = section.m_aTimeStamps.size();
  }
  state.counters["stamps"] = static_cast<double>(result);
}
BENCHMARK(RepairTimeStamps)->Unit(benchmark::kMillisecond);

}  // namespace
