// The exports that copy datasets, each beside its same-run anchor: the new
// workbook file of a dataset against saving the same dataset's workbook
// with the workbook saver, and the representative-year table against the
// time-series text export of the same columns. The export benchmarks'
// workbook: 35 columns of ten years of ten-minute steps.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/export_workbook.h"
#include "bench/scratch_files.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/views/data_column_spy.h"

namespace {

using namespace aeolyx_engine_lib;

// The export benchmarks' workbook, with the display decimals worked out
// once per column before timing.
CWorkbook& LargeWorkbook() {
  static CWorkbook& workbook = [] () -> CWorkbook& {
    CWorkbook& built = bench::LargeExportWorkbook();
    for (const CDataColumn* column : built.GetDataset("M1")->m_pDataFrame->GetColumns()) {
      benchmark::DoNotOptimize(CDataColumnSpy(column).GetDisplayDecimalPlaces());
    }
    return built;
  }();
  return workbook;
}

void RunExport(benchmark::State& state, EExportKind kind, const char* name) {
  CWorkbook& workbook = LargeWorkbook();
  const SFileExportSettings settings = bench::MakeExportSettings(kind, bench::ScratchFile(name));
  for (auto _ : state) {
    CWorkbookExporter exporter(workbook, settings);
    if (exporter.ExportToTextFile(false, nullptr) != kExportSucceeded) {
      state.SkipWithError("the export failed");
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(settings.m_sFileName)) / 1048576.0;
  std::filesystem::remove(settings.m_sFileName);
}

void BM_WorkbookCopyExport(benchmark::State& state) { RunExport(state, EExportKind::AEOLYX, "copy.aeolyx"); }
BENCHMARK(BM_WorkbookCopyExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor: the workbook holding the dataset, saved as it is.
void BM_WorkbookSave(benchmark::State& state) {
  CWorkbook& workbook = LargeWorkbook();
  const std::string path = bench::ScratchFile("saved.aeolyx");
  const SWorkbookFileHeader header = MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo());
  for (auto _ : state) {
    if (!SWorkbookSaver().SaveWorkbook(path, workbook, header)) {
      state.SkipWithError("the save failed");
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
  std::filesystem::remove(path);
}
BENCHMARK(BM_WorkbookSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepresentativeYearExport(benchmark::State& state) {
  RunExport(state, EExportKind::REPRESENTATIVE_YEAR, "year.txt");
}
BENCHMARK(BM_RepresentativeYearExport)->Unit(benchmark::kMillisecond)->Iterations(2);

// Anchor: the time-series text export of the same columns.
void BM_TimeSeriesTextExport(benchmark::State& state) { RunExport(state, EExportKind::TIME_SERIES, "series.txt"); }
BENCHMARK(BM_TimeSeriesTextExport)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
