#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/counting_allocator.h"
#include "bench/scratch_files.h"
#include "bench/export_workbook.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/netcdf_file.h"
#include "engine/io/export/workbook_exporter.h"
#include "platform/netcdf_library.h"


namespace {

using namespace aeolyx_engine_lib;
using bench::g_iAllocated;
using bench::g_iPeak;

constexpr std::uint64_t kSteps = bench::kExportSteps;
constexpr int kColumns = bench::kExportColumns;
constexpr double kMB = 1024.0 * 1024.0;

CWorkbook& LargeWorkbook() { return bench::LargeExportWorkbook(); }

// The bytes of the value arrays of the workbook's frame.
double FrameArraysMB(CWorkbook& workbook) {
  std::size_t bytes = 0;
  for (const auto& column : workbook.GetDataset("M1")->m_pDataFrame->GetColumnSlots()) {
    bytes += column->GetValues().capacity() * sizeof(float);
  }
  return static_cast<double>(bytes) / kMB;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), as MB.
double ProcessStatusMB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key + ":")) {
      return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
  }
  return 0.0;
}

SFileExportSettings MakeSettings(EExportKind kind, const std::string& path) {
  SFileExportSettings settings = bench::MakeExportSettings(kind, path);
  settings.m_bExportFlagColumn = true;
  return settings;
}

// Runs the export of the kind each iteration; reports the frame's value
// arrays, the peak memory the export took through operator new beyond the
// workbook, the peak of both over the arrays alone, the growth of the resident
// peak (which also holds what the libraries take with malloc, such as the
// netCDF file made in memory) and the size of the file.
void RunExport(benchmark::State& state, EExportKind kind, const std::string& path) {
  CWorkbook& workbook = LargeWorkbook();
  const SFileExportSettings settings = MakeSettings(kind, path);
  const std::int64_t base = g_iAllocated.load();
  g_iPeak = base;
  std::ofstream("/proc/self/clear_refs") << "5";  // the resident peak starts again from now
  const double resident = ProcessStatusMB("VmRSS");
  for (auto _ : state) {
    CWorkbookExporter exporter(workbook, settings);
    if (exporter.ExportToTextFile(false, nullptr) != kExportSucceeded) {
      state.SkipWithError("the export failed");
    }
  }
  const double frame = FrameArraysMB(workbook);
  const double peak = static_cast<double>(g_iPeak.load() - base) / kMB;
  state.counters["frame_MB"] = frame;
  state.counters["peak_MB"] = peak;
  state.counters["total_per_frame"] = (frame + peak) / frame;
  state.counters["rss_growth_MB"] = ProcessStatusMB("VmHWM") - resident;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / kMB;
}

void BM_NetCDFExport(benchmark::State& state) { RunExport(state, EExportKind::NETCDF, bench::ScratchFile("export.nc")); }
BENCHMARK(BM_NetCDFExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same arrays written straight through the library: the values and
// flags as ready-made contiguous blocks, the same dimensions and
// compression, no channel metadata.
void BM_BareNetCDFWrite(benchmark::State& state) {
  const platform::SNetCDFFunctions* library = platform::LoadNetCDFLibrary();
  if (library == nullptr) {
    state.SkipWithError("no netCDF library");
    return;
  }
  const std::size_t flags = 2;
  std::vector<std::int64_t> stamps(kSteps);
  for (std::size_t j = 0; j < kSteps; ++j) {
    stamps[j] = static_cast<std::int64_t>(j) * 600'000'000;
  }
  std::vector<float> values(kColumns * kSteps);
  std::vector<std::uint8_t> status(kColumns * kSteps * flags, 0);
  const CDataFrame& frame = *LargeWorkbook().GetDataset("M1")->m_pDataFrame;
  for (int c = 0; c < kColumns; ++c) {
    const CDataColumn& column = *frame.GetColumnSlots()[static_cast<std::size_t>(c)];
    std::copy(column.GetValues().begin(), column.GetValues().end(), values.begin() + c * kSteps);
  }
  const std::string path = bench::ScratchFile("export.nc");
  const std::int64_t base = g_iAllocated.load();
  g_iPeak = base;
  for (auto _ : state) {
    CNetCDFFile file(*library, path);
    const int time = file.DefineDimension("time_step", kSteps);
    const int channel = file.DefineDimension("channel", kColumns);
    const int flag = file.DefineDimension("flag", flags);
    const int start = file.DefineVariable("start_time", NETCDF_INT64, {time});
    const int data = file.DefineVariable("data_point", NETCDF_FLOAT, {channel, time});
    const int flagStatus = file.DefineVariable("flag_status", NETCDF_UBYTE, {channel, time, flag});
    file.EndDefinitions();
    file.Put(start, stamps);
    file.Put(data, values);
    file.Put(flagStatus, status);
    std::ofstream out(path, std::ios_base::binary | std::ios_base::trunc);
    file.Close(out);
  }
  state.counters["peak_MB"] = static_cast<double>(g_iPeak.load() - base) / kMB;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / kMB;
}
BENCHMARK(BM_BareNetCDFWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TimeSeriesTextExport(benchmark::State& state) {
  RunExport(state, EExportKind::TIME_SERIES, bench::ScratchFile("export.txt"));
  std::filesystem::remove(bench::ScratchFile("export.txt"));
  std::filesystem::remove(bench::ScratchFile("export.nc"));
}
BENCHMARK(BM_TimeSeriesTextExport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
