#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/counting_allocator.h"
#include "bench/mast_file.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/streams/parallel_deflate.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/processes.h"
#include "platform/vector_registers.h"

namespace {

using namespace aeolyx_engine_lib;
namespace helpers = aeolyx_engine_lib::testing;

// Ten years of ten-minute steps, 35 columns of logger-like values (two
// decimals, slowly varying, a few gaps), as a file import leaves them: the
// frame and the import revision holding the same values.
constexpr std::uint64_t kSteps = 6 * 24 * 3653;
constexpr int kColumns = 35;
constexpr double kMB = 1024.0 * 1024.0;
// Row counts are given in quarters of the ten years.
constexpr std::int64_t kWhole = 4;

// How the logger's values run: a random walk throughout, or with months in
// which the logger is stuck and long gaps filled.
enum class EValues { RANDOM, STUCK_AND_FILLED };

// A stuck logger repeats each column's last value for three months; two
// long gaps are filled, one with the column's mean day repeated (as a
// diurnal profile fills it), the other left missing. The rest of the year
// is the random walk. Each year of the mast has them.
void StickAndFill(std::vector<float>& values) {
  constexpr std::uint64_t kDay = 144;
  constexpr std::uint64_t kYear = 365 * kDay;
  const auto stepsOf = [&values](std::uint64_t from, std::uint64_t days) {
    return std::pair{std::min<std::uint64_t>(from, values.size()), std::min<std::uint64_t>(from + days * kDay, values.size())};
  };
  for (std::uint64_t year = 0; year * kYear < values.size(); ++year) {
    const std::uint64_t start = year * kYear;
    const auto [stuckBegin, stuckEnd] = stepsOf(start + 90 * kDay, 91);
    for (std::uint64_t step = stuckBegin; step < stuckEnd; ++step) {
      values[step] = values[stuckBegin - 1];
    }
    const auto [filledBegin, filledEnd] = stepsOf(start + 220 * kDay, 45);
    for (std::uint64_t step = filledBegin; step < filledEnd; ++step) {
      values[step] = values[start + step % kDay];
    }
    const auto [missingBegin, missingEnd] = stepsOf(start + 300 * kDay, 30);
    for (std::uint64_t step = missingBegin; step < missingEnd; ++step) {
      values[step] = -999999.0f;
    }
  }
}

std::unique_ptr<CWorkbook> BuildWorkbook(std::uint64_t steps, int columns = kColumns,
                                         EValues kind = EValues::RANDOM) {
  auto built = std::make_unique<CWorkbook>();
  auto owned = std::make_unique<CDataset>();
  owned->m_sDatasetID = "Mast";
  CDataset& dataset = *built->AddDataset(owned);
  CDataFrame& frame = *dataset.m_pDataFrame;
  helpers::SetGrid(frame, "2015-01-01T00:00:00Z", helpers::kTenMinutes, steps);
  std::uint32_t random = 12345;
  for (int i = 0; i < columns; ++i) {
    CDataColumn& column = helpers::AddColumn(frame, std::string("C").append(std::to_string(i)), 3 + i % 5, 1, 10.0f + i);
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    double level = 8.0;
    for (std::uint64_t step = 0; step < steps; ++step) {
      random = random * 1664525u + 1013904223u;
      level += (static_cast<double>(random >> 8) / 16777216.0 - 0.5) * 0.4 - (level - 8.0) * 0.01;
      values[step] = step % 997 < 3 ? -999999.0f : static_cast<float>(std::round(level * 100.0) / 100.0);
    }
    if (kind == EValues::STUCK_AND_FILLED) {
      StickAndFill(values);
    }
  }
  CDatasetChanger(dataset).RecordFileImport(CTextFileReadSettings(), CModResultsFileImport());
  return built;
}

// One workbook at a time: the largest holds about 600 MB. A wider one has
// the ten years' cells in fewer rows.
const CWorkbook& WorkbookOf(std::int64_t quarters, int columns = kColumns) {
  static std::pair<std::int64_t, int> built{0, 0};
  static std::unique_ptr<CWorkbook> workbook;
  if (built != std::make_pair(quarters, columns)) {
    workbook.reset();
    const std::uint64_t cells = kSteps * static_cast<std::uint64_t>(quarters) / kWhole * kColumns;
    workbook = BuildWorkbook(cells / static_cast<std::uint64_t>(columns), columns);
    built = {quarters, columns};
  }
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

const file_functions::CTemporaryFolder& Folder() {
  static const file_functions::CTemporaryFolder folder("aeolyte_bench_");
  return folder;
}

std::string FilePath(const std::string& name) { return Folder().GetPath() + name; }

std::size_t BlockOffset() { return MakeWorkbookFileHeaderLines(Header()).size() + kCompressionMarker.size() + 1; }

// The whole ten years' archive, as the workbook writes it.
const std::string& Archive() {
  static const std::string archive = helpers::SaveBinary(WorkbookOf(kWhole));
  return archive;
}

// The file this release's saver writes.
const std::string& SavedFile() {
  static const std::string path = [] {
    const std::string saved = FilePath("parallel.aeolyx");
    SWorkbookSaver().SaveCompressed(saved, WorkbookOf(kWhole), Header());
    return saved;
  }();
  return path;
}

// The file the saver before wrote: the archive in one zlib stream at the
// default level, from zlib's one-call compression.
const std::string& OneStreamFile() {
  static const std::string path = [] {
    const std::string& archive = Archive();
    uLongf length = compressBound(archive.size());
    std::string block(length, '\0');
    compress2(reinterpret_cast<Bytef*>(block.data()), &length, reinterpret_cast<const Bytef*>(archive.data()),
              archive.size(), Z_DEFAULT_COMPRESSION);
    block.resize(length);
    const std::uint64_t lengths[2] = {archive.size(), length};
    const std::string file = FilePath("one_stream.aeolyx");
    std::ofstream stream(file, std::ios_base::binary);
    const std::string start = MakeWorkbookFileHeaderLines(Header()) + std::string(kCompressionMarker) + '\n';
    stream.write(start.data(), static_cast<std::streamsize>(start.size()));
    stream.write(reinterpret_cast<const char*>(lengths), sizeof(lengths));
    stream.write(block.data(), static_cast<std::streamsize>(block.size()));
    return file;
  }();
  return path;
}

std::string ReadBlock(const std::string& path) {
  std::ifstream file(path, std::ios_base::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str().substr(BlockOffset() + 16);
}

double FileMB(const std::string& path) { return static_cast<double>(std::filesystem::file_size(path)) / kMB; }

void SetCounters(benchmark::State& state, std::int64_t archiveBytes, std::int64_t peak) {
  state.counters["archive_MB"] = static_cast<double>(archiveBytes) / kMB;
  state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
  state.counters["peak_per_archive"] = static_cast<double>(peak) / static_cast<double>(archiveBytes);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  state.SetBytesProcessed(state.iterations() * archiveBytes);
}

// Seconds of processor time the whole process has used: with the pool's
// workers, the work a parallel step did whatever the other load.
double ProcessSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The archive length the saved file records.
std::int64_t ArchiveLengthOf(const std::string& path) {
  std::ifstream file(path, std::ios_base::binary);
  file.seekg(static_cast<std::streamoff>(BlockOffset()));
  std::uint64_t length = 0;
  file.read(reinterpret_cast<char*>(&length), sizeof(length));
  return static_cast<std::int64_t>(length);
}

void SaveWorkbookFileOf(benchmark::State& state, const CWorkbook& workbook) {
  const std::string path = FilePath("saved.aeolyx");
  std::int64_t peak = 0;
  const double processBefore = ProcessSeconds();
  for (auto _ : state) {
    const std::int64_t before = bench::g_iAllocated.load();
    bench::g_iPeak = before;
    SWorkbookSaver saver;
    if (!saver.SaveCompressed(path, workbook, Header())) {
      state.SkipWithError("save failed");
    }
    peak = std::max(peak, bench::g_iPeak.load() - before);
  }
  state.counters["process_s"] = (ProcessSeconds() - processBefore) / static_cast<double>(state.iterations());
  SetCounters(state, ArchiveLengthOf(path), peak);
  state.counters["file_MB"] = FileMB(path);
}

// The whole save: archive, compression, write, sync and rename. The
// argument is the rows in quarters of the ten years.
void BM_SaveWorkbookFile(benchmark::State& state) { SaveWorkbookFileOf(state, WorkbookOf(state.range(0))); }
BENCHMARK(BM_SaveWorkbookFile)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same cells as the ten years in more columns and fewer rows: each
// column's arrays are a short run of blocks of their own. The argument is
// the columns.
void BM_SaveWideWorkbookFile(benchmark::State& state) {
  SaveWorkbookFileOf(state, WorkbookOf(kWhole, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SaveWideWorkbookFile)->Arg(kColumns)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the main job saves: the generated mast file imported.
const CWorkbook& ImportedMastWorkbook() {
  static const std::unique_ptr<CWorkbook> workbook = [] {
    auto built = std::make_unique<CWorkbook>();
    CTextFileReadSettings settings;
    settings.m_sFilePath = bench::MastFile().GetPath();
    CWorkbookImporter().ReadFileAddDatasetsToWorkbook(*built, settings);
    return built;
  }();
  return *workbook;
}

const std::string& ImportedMastArchive() {
  static const std::string archive = helpers::SaveBinary(ImportedMastWorkbook());
  return archive;
}

// The imported mast file's workbook as this release saves it.
const std::string& SavedMastFile() {
  static const std::string path = [] {
    const std::string saved = FilePath("mast.aeolyx");
    SWorkbookSaver().SaveCompressed(saved, ImportedMastWorkbook(), Header());
    return saved;
  }();
  return path;
}

// The file's bytes per value cell of the workbook's frames (every column
// of every dataset, each step).
double BytesPerValueCell(const std::string& path, const CWorkbook& workbook) {
  std::uint64_t cells = 0;
  for (const CDataset* dataset : workbook.GetAllDatasets()) {
    cells += dataset->m_pDataFrame->GetColumns().size() * dataset->m_pDataFrame->GetNumberOfTimeSteps();
  }
  return static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(std::max<std::uint64_t>(cells, 1));
}

// The files the open's benchmarks read (the argument): the file this
// release writes (0), the one-stream file the saver wrote before (1), and
// the imported mast file's as this release writes it (2).
const std::string& OpenedFile(std::int64_t which) {
  return which == 0 ? SavedFile() : which == 1 ? OneStreamFile() : SavedMastFile();
}
const std::string& OpenedArchive(std::int64_t which) { return which == 2 ? ImportedMastArchive() : Archive(); }

// The save's anchor: pigz at zlib's level 4 (the level the workbook file
// had with zlib, that the save's budget was set against) on every core of
// the run, on the archive bytes in a file (a whole process, its start
// included). The pigz command line of the anchor, for the ten years'
// archive (0) or the imported mast file's (1); empty where pigz is not
// installed.
constexpr int kPigzLevel = 4;
std::string PigzCommand(std::int64_t workbook = 0) {
  if (std::system("command -v pigz > /dev/null") != 0) {
    return {};
  }
  const std::string& archive = workbook == 0 ? Archive() : ImportedMastArchive();
  const std::string input = FilePath("archive" + std::to_string(workbook) + ".bin");
  if (!std::filesystem::exists(input)) {
    std::ofstream(input, std::ios_base::binary).write(archive.data(), static_cast<std::streamsize>(archive.size()));
  }
  return "pigz -" + std::to_string(kPigzLevel) + " -z -c -p " +
         std::to_string(platform::GetUsableProcessorCount()) + " " + input + " > " + FilePath("archive.zz");
}

void BM_PigzArchive(benchmark::State& state) {
  const std::string command = PigzCommand();
  if (command.empty()) {
    state.SkipWithError("pigz not installed");
    return;
  }
  const std::uint32_t threads = platform::GetUsableProcessorCount();
  const double childrenBefore = ProcessSeconds(RUSAGE_CHILDREN);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("pigz failed");
    }
  }
  // pigz's processor time beside the save's own process_s.
  state.counters["process_s"] = (ProcessSeconds(RUSAGE_CHILDREN) - childrenBefore) / static_cast<double>(state.iterations());
  state.counters["threads"] = threads;
  state.counters["file_MB"] = FileMB(FilePath("archive.zz"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Archive().size()));
}
BENCHMARK(BM_PigzArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save and its pigz anchor timed in turn inside each iteration, so that
// both meet the same load: the iteration's time is the save's, "anchor"
// pigz's mean time and "ratio" the save's total over pigz's. False when
// either failed.
bool SaveInTurnWith(benchmark::State& state, const CWorkbook& workbook, const std::string& command) {
  const std::string path = FilePath("saved.aeolyx");
  using Clock = std::chrono::steady_clock;
  Clock::duration saveTotal{};
  Clock::duration anchorTotal{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (!SWorkbookSaver().SaveCompressed(path, workbook, Header())) {
      state.SkipWithError("save failed");
      return false;
    }
    const Clock::time_point between = Clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("pigz failed");
      return false;
    }
    const Clock::time_point end = Clock::now();
    saveTotal += between - start;
    anchorTotal += end - between;
    state.SetIterationTime(std::chrono::duration<double>(between - start).count());
  }
  const double anchorSeconds = std::chrono::duration<double>(anchorTotal).count();
  state.counters["file_MB"] = FileMB(path);
  state.counters["anchor"] = anchorSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = std::chrono::duration<double>(saveTotal).count() / anchorSeconds;
  return true;
}

// The argument: the ten years' workbook (0) or the imported mast file's (1).
void BM_SaveWorkbookFileInTurnWithPigz(benchmark::State& state) {
  const std::string command = PigzCommand(state.range(0));
  if (command.empty()) {
    state.SkipWithError("pigz not installed");
    return;
  }
  const CWorkbook& workbook = state.range(0) == 0 ? WorkbookOf(kWhole) : ImportedMastWorkbook();
  if (SaveInTurnWith(state, workbook, command)) {
    state.counters["bytes_per_value_cell"] = BytesPerValueCell(FilePath("saved.aeolyx"), workbook);
  }
}
BENCHMARK(BM_SaveWorkbookFileInTurnWithPigz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The ten years' save against pigz at zlib's fastest level, on as many
// cores.
void BM_SaveWorkbookFileInTurnWithPigzFastest(benchmark::State& state) {
  std::string command = PigzCommand(0);
  if (command.empty()) {
    state.SkipWithError("pigz not installed");
    return;
  }
  command.replace(command.find("pigz -") + 6, 1, "1");
  if (SaveInTurnWith(state, WorkbookOf(kWhole), command)) {
    state.counters["anchor_file_MB"] = FileMB(FilePath("archive.zz"));
  }
}
BENCHMARK(BM_SaveWorkbookFileInTurnWithPigzFastest)->Unit(benchmark::kMillisecond)->UseManualTime();

// The workbooks whose saved size is held against zlib's fastest level:
// the ten years of random-walk values, the generated ten-year mast file
// imported (the main job's), three years of a mast with a stuck logger and
// long filled gaps, the demo site (scripts/demo_site) imported, and the
// test data's workbooks.
const char* const kSizedWorkbookFiles[] = {
    "workbooks/two_imports_values_written_twice.aeolyx", "workbooks/duplicate_storing_its_history_again.aeolyx",
    "workbooks/mast_10min_demo.aeolyx", "workbooks/toa5_mast_demo.aeolyx", "workbooks/nrg_symphoniepro_meas.aeolyx"};
constexpr std::int64_t kSizedWorkbooks = 4 + std::size(kSizedWorkbookFiles);

std::unique_ptr<CWorkbook> DemoSiteWorkbook() {
  const std::string folder = FilePath("demo_site");
  const std::string command = std::string("python3 ") + AEOLYTE_TEST_DATA_DIR + "/../scripts/demo_site " + folder +
                              " > /dev/null";
  if (std::system(command.c_str()) != 0) {
    return nullptr;
  }
  auto workbook = std::make_unique<CWorkbook>();
  for (const char* file : {"/demo_mast.dat", "/demo_reference.dat"}) {
    CTextFileReadSettings settings;
    settings.m_sFilePath = folder + file;
    CWorkbookImporter().ReadFileAddDatasetsToWorkbook(*workbook, settings);
  }
  return workbook;
}

// The workbook of the case, kept in `made` unless the bench holds it.
const CWorkbook* SizedWorkbook(std::int64_t which, std::string& name, std::unique_ptr<CWorkbook>& made) {
  if (which == 0) {
    name = "random ten years";
    return &WorkbookOf(kWhole);
  }
  if (which == 1) {
    name = "imported ten-year mast file";
    return &ImportedMastWorkbook();
  }
  if (which == 2) {
    name = "stuck logger, filled gaps, three years";
    made = BuildWorkbook(3 * 365 * 144, kColumns, EValues::STUCK_AND_FILLED);
  } else if (which == 3) {
    name = "demo site";
    made = DemoSiteWorkbook();
  } else {
    name = kSizedWorkbookFiles[which - 4];
    made = OpenWorkbookFile(std::string(AEOLYTE_TEST_DATA_DIR) + "/" + name, Header());
  }
  return made.get();
}

// The save of each workbook, its file against zlib's level 1 of its
// archive in one stream (zlib1_MB): ratio is the file's size over it.
void BM_SaveSizeAgainstZlibFastest(benchmark::State& state) {
  std::string name;
  std::unique_ptr<CWorkbook> made;
  const CWorkbook* workbook = SizedWorkbook(state.range(0), name, made);
  if (workbook == nullptr) {
    state.SkipWithError("the workbook could not be made");
    return;
  }
  const std::string archive = helpers::SaveBinary(*workbook);
  uLongf length = compressBound(archive.size());
  std::string block(length, '\0');
  compress2(reinterpret_cast<Bytef*>(block.data()), &length, reinterpret_cast<const Bytef*>(archive.data()),
            archive.size(), 1);
  const std::string path = FilePath("sized.aeolyx");
  for (auto _ : state) {
    if (!SWorkbookSaver().SaveCompressed(path, *workbook, Header())) {
      state.SkipWithError("save failed");
      return;
    }
  }
  state.SetLabel(name);
  state.counters["archive_MB"] = static_cast<double>(archive.size()) / kMB;
  state.counters["file_MB"] = FileMB(path);
  state.counters["zlib1_MB"] = static_cast<double>(length) / kMB;
  state.counters["ratio"] = FileMB(path) * kMB / static_cast<double>(length);
}
BENCHMARK(BM_SaveSizeAgainstZlibFastest)->DenseRange(0, kSizedWorkbooks - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: zlib's one-call compression on one thread, in memory, of
// the same archive bytes; at the default level (-1) its block is the size
// of the file the saver wrote before. The other levels give each level's
// speed on one core.
void BM_Compress2Archive(benchmark::State& state) {
  const std::string& archive = Archive();
  std::string block(compressBound(archive.size()), '\0');
  uLongf length = 0;
  for (auto _ : state) {
    length = block.size();
    compress2(reinterpret_cast<Bytef*>(block.data()), &length, reinterpret_cast<const Bytef*>(archive.data()),
              archive.size(), static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(block.data());
  }
  SetCounters(state, static_cast<std::int64_t>(archive.size()), 0);
  state.counters["block_MB"] = static_cast<double>(length) / kMB;
  if (state.range(0) == Z_DEFAULT_COMPRESSION) {
    state.counters["one_stream_file_MB"] = FileMB(OneStreamFile());
  }
}
BENCHMARK(BM_Compress2Archive)
    ->DenseRange(-1, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// Puts every byte through the deflater's free room and ends the stream.
bool DeflateAll(utilities::CParallelDeflater& deflater, std::string_view input) {
  for (std::size_t done = 0; done < input.size();) {
    const std::span<char> room = deflater.GetFreeRoom();
    const std::size_t part = std::min(room.size(), input.size() - done);
    std::memcpy(room.data(), input.data() + done, part);
    deflater.Commit(part);
    done += part;
  }
  return deflater.Finish();
}

// The compression alone on every core, in memory, by the deflater's level
// (ISA-L's levels 0 and 3: it takes 1 and 2 as 3, whose bytes follow the
// input alone) and block size.
void BM_ParallelDeflateArchive(benchmark::State& state) {
  const std::string& archive = Archive();
  std::uint64_t out = 0;
  const double processBefore = ProcessSeconds();
  for (auto _ : state) {
    std::ostringstream block;
    utilities::CParallelDeflater deflater(block, task_manager::g_ThreadPool, static_cast<int>(state.range(0)),
                                          static_cast<std::size_t>(state.range(1)));
    if (!DeflateAll(deflater, archive)) {
      state.SkipWithError("deflate failed");
    }
    out = deflater.GetBytesOut();
  }
  state.counters["process_s"] = (ProcessSeconds() - processBefore) / static_cast<double>(state.iterations());
  SetCounters(state, static_cast<std::int64_t>(archive.size()), 0);
  state.counters["block_MB"] = static_cast<double>(out) / kMB;
}
BENCHMARK(BM_ParallelDeflateArchive)
    ->ArgsProduct({{0, 3}, {static_cast<std::int64_t>(utilities::kWorkbookDeflateBlockBytes)}})
    ->Args({utilities::kWorkbookDeflateLevel, 1 << 19})
    ->Args({utilities::kWorkbookDeflateLevel, 1 << 20})
    ->Args({utilities::kWorkbookDeflateLevel, 1 << 22})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole open: header, inflation and the workbook built from the
// archive (the files of OpenedFile). Peak counts the new workbook too;
// held_MB is what the opened workbook keeps, and peak_per_held how far the
// open rose above it.
void BM_OpenWorkbookFile(benchmark::State& state) {
  const std::string& path = OpenedFile(state.range(0));
  std::int64_t peak = 0;
  std::int64_t held = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_iAllocated.load();
    bench::g_iPeak = before;
    std::unique_ptr<CWorkbook> workbook = OpenWorkbookFile(path, Header());
    peak = std::max(peak, bench::g_iPeak.load() - before);
    held = bench::g_iAllocated.load() - before;
    benchmark::DoNotOptimize(workbook.get());
  }
  SetCounters(state, static_cast<std::int64_t>(OpenedArchive(state.range(0)).size()), peak);
  state.counters["file_MB"] = FileMB(path);
  if (state.range(0) == 2) {
    state.counters["bytes_per_value_cell"] = BytesPerValueCell(path, ImportedMastWorkbook());
  }
  state.counters["held_MB"] = static_cast<double>(held) / kMB;
  state.counters["peak_per_held"] = static_cast<double>(peak) / static_cast<double>(std::max<std::int64_t>(held, 1));
}
BENCHMARK(BM_OpenWorkbookFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib alone: the saved file's block back into the archive bytes, in
// memory (the files of OpenedFile).
void BM_UncompressArchive(benchmark::State& state) {
  const std::string block = ReadBlock(OpenedFile(state.range(0)));
  std::string archive(OpenedArchive(state.range(0)).size(), '\0');
  for (auto _ : state) {
    uLongf length = archive.size();
    if (uncompress(reinterpret_cast<Bytef*>(archive.data()), &length, reinterpret_cast<const Bytef*>(block.data()),
                   block.size()) != Z_OK) {
      state.SkipWithError("uncompress failed");
    }
    benchmark::DoNotOptimize(archive.data());
  }
  SetCounters(state, static_cast<std::int64_t>(archive.size()), 0);
}
BENCHMARK(BM_UncompressArchive)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into memory taken for each open, as a reader must: the first
// touch of every page counts, as it does for the columns of an open.
void BM_UncompressArchiveIntoNewMemory(benchmark::State& state) {
  const std::string block = ReadBlock(OpenedFile(state.range(0)));
  const std::size_t archiveBytes = OpenedArchive(state.range(0)).size();
  for (auto _ : state) {
    uLongf length = archiveBytes;
    std::unique_ptr<char[]> archive(new char[length]);
    uncompress(reinterpret_cast<Bytef*>(archive.get()), &length, reinterpret_cast<const Bytef*>(block.data()),
               block.size());
    benchmark::DoNotOptimize(archive.get());
  }
  SetCounters(state, static_cast<std::int64_t>(archiveBytes), 0);
}
BENCHMARK(BM_UncompressArchiveIntoNewMemory)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open and its anchor, zlib's one-thread `uncompress` of the same
// file's block into new memory, timed in turn inside each iteration, so
// that both meet the same load: the iteration's time is the open's,
// "anchor" uncompress's mean time and "ratio" the open's total over
// uncompress's (the files of OpenedFile).
void BM_OpenWorkbookFileInTurnWithUncompress(benchmark::State& state) {
  const std::string& path = OpenedFile(state.range(0));
  const std::string block = ReadBlock(path);
  const std::size_t archiveBytes = OpenedArchive(state.range(0)).size();
  using Clock = std::chrono::steady_clock;
  Clock::duration openTotal{};
  Clock::duration anchorTotal{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<CWorkbook> workbook = OpenWorkbookFile(path, Header());
    const Clock::time_point between = Clock::now();
    if (!workbook) {
      state.SkipWithError("open failed");
      return;
    }
    workbook.reset();
    const Clock::time_point anchorStart = Clock::now();
    uLongf length = archiveBytes;
    std::unique_ptr<char[]> archive(new char[length]);
    if (uncompress(reinterpret_cast<Bytef*>(archive.get()), &length, reinterpret_cast<const Bytef*>(block.data()),
                   block.size()) != Z_OK) {
      state.SkipWithError("uncompress failed");
      return;
    }
    benchmark::DoNotOptimize(archive.get());
    const Clock::time_point end = Clock::now();
    openTotal += between - start;
    anchorTotal += end - anchorStart;
    state.SetIterationTime(std::chrono::duration<double>(between - start).count());
  }
  const double anchorSeconds = std::chrono::duration<double>(anchorTotal).count();
  state.counters["anchor"] = anchorSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = std::chrono::duration<double>(openTotal).count() / anchorSeconds;
  state.counters["file_MB"] = FileMB(path);
}
BENCHMARK(BM_OpenWorkbookFileInTurnWithUncompress)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

// The level of the workbook file, whose bytes are mostly imported frames'
// records: the import revision's record of the real logger files of the
// test data (files 0 to 2) and of the generated mast file (3), and this
// benchmark's whole archive (4), deflated in the save's blocks by zlib
// (engine 0, levels 1 to 6), by ISA-L (engine 1, levels 0 to 3) and by the
// workbook's deflater (engine 2, its level), on one thread or five: the
// blocks taken in turn by the threads, or the deflater on a pool of that
// many workers. ratio_percent is the deflated size against the input's,
// process_s the processor time of a pass.
const char* const kRecordFiles[] = {"campbell/toa5_mast_demo.csv", "generic/mast_10min_demo.csv",
                                    "nrg/004310_2022-03-17_06.10_000836_meas.txt"};

std::string_view DeflateInput(std::size_t file) {
  if (file > std::size(kRecordFiles)) {
    return Archive();
  }
  static std::map<std::size_t, std::vector<std::uint8_t>> records;
  auto found = records.find(file);
  if (found == records.end()) {
    CWorkbook workbook;
    if (file < std::size(kRecordFiles)) {
      CTextFileReadSettings settings;
      settings.m_sFilePath = std::string(AEOLYTE_TEST_DATA_DIR) + "/" + kRecordFiles[file];
      CWorkbookImporter().ReadFileAddDatasetsToWorkbook(workbook, settings);
    }
    const CDataset* dataset =
        file < std::size(kRecordFiles) ? workbook.GetFirstDataset() : ImportedMastWorkbook().GetFirstDataset();
    std::vector<std::uint8_t> record;
    if (dataset != nullptr) {
      record = dataset->m_revisionStack.m_aRevisions.front().m_frameSnapshot.Unpack();
    }
    found = records.emplace(file, std::move(record)).first;
  }
  return {reinterpret_cast<const char*>(found->second.data()), found->second.size()};
}

std::uint64_t DeflateBlockWithZlib(const std::uint8_t* input, std::size_t count, int level, std::vector<Bytef>& out) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  z.next_in = const_cast<Bytef*>(input);
  z.avail_in = static_cast<uInt>(count);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_SYNC_FLUSH);
  const std::uint64_t written = z.total_out;
  deflateEnd(&z);
  return written;
}

std::uint64_t DeflateBlockWithIsal(const std::uint8_t* input, std::size_t count, int level, std::vector<Bytef>& out,
                                   std::vector<std::uint8_t>& levelBuffer) {
  isal_zstream z{};
  isal_deflate_init(&z);
  z.level = static_cast<std::uint32_t>(level);
  z.level_buf = levelBuffer.data();
  z.level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
  z.flush = SYNC_FLUSH;
  z.next_in = const_cast<std::uint8_t*>(input);
  z.avail_in = static_cast<std::uint32_t>(count);
  z.next_out = out.data();
  z.avail_out = static_cast<std::uint32_t>(out.size());
  const bool deflated = isal_deflate(&z) == COMP_OK && z.avail_in == 0;
  // As the workbook's own ISA-L calls do, so that a zlib case after it on
  // the same thread is not slowed.
  platform::ClearWideVectorUppers();
  return deflated ? z.total_out : 0;
}

// The workbook's deflater on a pool of `threads` workers. The zlib
// stream's header and check are not counted.
std::uint64_t DeflateWithTheWorkbooksDeflater(std::string_view input, int level, int threads) {
  static std::map<int, std::unique_ptr<task_manager::CThreadPool>> pools;
  std::unique_ptr<task_manager::CThreadPool>& pool = pools[threads];
  if (!pool) {
    pool = std::make_unique<task_manager::CThreadPool>(threads);
  }
  std::ostringstream out;
  utilities::CParallelDeflater deflater(out, *pool, level);
  return DeflateAll(deflater, input) ? deflater.GetBytesOut() - 6 : 0;
}

// One thread's output and ISA-L level buffers, made once for every pass.
struct SDeflateBuffers {
  // ISA-L's level 0 can give more than zlib's bound.
  std::vector<Bytef> m_abOut = std::vector<Bytef>(2 * utilities::kWorkbookDeflateBlockBytes);
  std::vector<std::uint8_t> m_abLevel = std::vector<std::uint8_t>(ISAL_DEF_LVL3_DEFAULT);
};

// The input's blocks deflated one by one, taken in turn by as many threads
// as there are buffers; 0 when a block did not deflate.
std::uint64_t DeflateBlocksOnThreads(std::string_view input, bool isal, int level,
                                     std::vector<SDeflateBuffers>& buffers) {
  const auto* record = reinterpret_cast<const std::uint8_t*>(input.data());
  const std::size_t blocks = (input.size() + utilities::kWorkbookDeflateBlockBytes - 1) /
                             utilities::kWorkbookDeflateBlockBytes;
  std::atomic<std::size_t> next{0};
  std::atomic<std::uint64_t> deflated{0};
  std::atomic<bool> failed{false};
  const auto work = [&](SDeflateBuffers& mine) {
    std::uint64_t written = 0;
    for (std::size_t k = next++; k < blocks; k = next++) {
      const std::size_t at = k * utilities::kWorkbookDeflateBlockBytes;
      const std::size_t count = std::min(utilities::kWorkbookDeflateBlockBytes, input.size() - at);
      const std::uint64_t block = isal ? DeflateBlockWithIsal(record + at, count, level, mine.m_abOut, mine.m_abLevel)
                                       : DeflateBlockWithZlib(record + at, count, level, mine.m_abOut);
      failed = failed || block == 0;
      written += block;
    }
    deflated += written;
  };
  std::vector<std::thread> others;
  for (std::size_t t = 1; t < buffers.size(); ++t) {
    others.emplace_back(work, std::ref(buffers[t]));
  }
  work(buffers.front());
  for (std::thread& other : others) {
    other.join();
  }
  return failed ? 0 : deflated.load();
}

void BM_DeflateRecordByEngineAndLevel(benchmark::State& state) {
  const std::string_view input = DeflateInput(static_cast<std::size_t>(state.range(0)));
  if (input.empty()) {
    state.SkipWithError("the file was not imported");
    return;
  }
  const std::int64_t engine = state.range(1);
  const int level = static_cast<int>(state.range(2));
  const int threads = static_cast<int>(state.range(3));
  std::vector<SDeflateBuffers> buffers(engine == 2 ? 0 : static_cast<std::size_t>(threads));
  std::uint64_t deflated = 0;
  const double processBefore = ProcessSeconds();
  for (auto _ : state) {
    deflated = engine == 2 ? DeflateWithTheWorkbooksDeflater(input, level, threads)
                           : DeflateBlocksOnThreads(input, engine == 1, level, buffers);
    if (deflated == 0) {
      state.SkipWithError("a block did not deflate");
      return;
    }
  }
  state.counters["process_s"] = (ProcessSeconds() - processBefore) / static_cast<double>(state.iterations());
  state.counters["ratio_percent"] = 100.0 * static_cast<double>(deflated) / static_cast<double>(input.size());
  state.counters["input_MB"] = static_cast<double>(input.size()) / kMB;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}
BENCHMARK(BM_DeflateRecordByEngineAndLevel)
    ->ArgNames({"file", "engine", "level", "threads"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0}, {1, 2, 3, 4, 5, 6}, {1, 5}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}, {0, 1, 2, 3}, {1, 5}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2}, {utilities::kWorkbookDeflateLevel}, {1, 5}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
