// The MM2, EPE and resource-file exports of a 35-column mast over ten years
// of ten-minute steps with flags, each beside its same-run anchor: the
// time-series text export of the columns that export reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scratch_files.h"
#include "bench/typed_export_mast.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using bench::MastColumnContents;
using bench::MastWorkbook;
using bench::SColumnContents;

SFileExportSettings Settings(EExportKind kind, const char* name, const std::vector<std::string>& columns) {
  SFileExportSettings settings;
  settings.m_eFormat = kind;
  settings.m_asDatasetIDs = {"M1"};
  settings.m_sFileName = bench::ScratchFile(name);
  settings.m_cDelimiter = ',';
  std::vector<TriKey> keys;
  for (const std::string& column : columns) {
    keys.emplace_back("M1", "", column);
  }
  settings.m_oakColumnsToExport = keys;
  return settings;
}

void RunExport(benchmark::State& state, const SFileExportSettings& settings) {
  CWorkbook& workbook = MastWorkbook();
  for (auto _ : state) {
    CWorkbookExporter exporter(workbook, settings);
    if (exporter.ExportToTextFile(false, nullptr) != kExportSucceeded) {
      state.SkipWithError("the export failed");
    }
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(settings.m_sFileName)) / 1e6;
  std::filesystem::remove(settings.m_sFileName);
}

std::vector<std::string> AllColumns() {
  std::vector<std::string> ids;
  for (const SColumnContents& contents : MastColumnContents()) {
    ids.push_back(contents.m_sID);
  }
  return ids;
}

// What the MM2 file reads: six groups of speed, the nearest vane, a
// temperature and (at the top) the turbulence intensity, with the pressure
// and humidity of the air density.
const std::vector<std::string> kMM2Columns = {"Spd100", "Spd80", "Spd60", "Spd40", "Spd30", "Spd20", "Dir98",
                                              "Dir78",  "Dir58", "Tmp98", "Tmp2",  "TI100", "Pres",  "RH"};
// The EPE channels: three anemometers with their statistics, two vanes with
// their deviations, the top temperature, the pressure and the humidity.
const std::vector<std::string> kEPEColumns = {
    "Spd100", "Spd100SD", "Spd100Max", "Spd100Min", "Spd80", "Spd80SD", "Spd80Max", "Spd80Min", "Spd20", "Spd20SD",
    "Spd20Max", "Spd20Min", "Dir98", "Dir98SD", "Dir78", "Dir78SD", "Tmp98", "Pres", "RH"};

void BM_MM2Export(benchmark::State& state) {
  SFileExportSettings settings = Settings(EExportKind::LAYOUTRA, "mast.csv", kMM2Columns);
  for (std::size_t g = 0; g < 6; ++g) {
    settings.m_layoutraHeightGroups.push_back({kMM2Columns[g], kMM2Columns[6 + std::min<std::size_t>(g, 2)],
                                               g < 3 ? "Tmp98" : "Tmp2", g == 0 ? "TI100" : ""});
  }
  settings.m_kLayoutraHWSColumn = {"M1", "", "Spd100"};
  settings.m_bLayoutraScaleWindSpeed = true;
  settings.m_fLayoutraTargetWindSpeed = 8.0f;
  RunExport(state, settings);
}
BENCHMARK(BM_MM2Export)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TimeSeriesExportOfTheMM2Columns(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::TIME_SERIES, "mm2.txt", kMM2Columns));
}
BENCHMARK(BM_TimeSeriesExportOfTheMM2Columns)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_EPEExport(benchmark::State& state) {
  SFileExportSettings settings = Settings(EExportKind::EPE, "mast.epe", AllColumns());
  settings.m_eEPEFormat = EEPEFormat::AMA_REVISED_2023;
  RunExport(state, settings);
}
BENCHMARK(BM_EPEExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TimeSeriesExportOfTheEPEChannels(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::TIME_SERIES, "epe.txt", kEPEColumns));
}
BENCHMARK(BM_TimeSeriesExportOfTheEPEChannels)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ResourceFileExport(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::BKRO, "mast.rsc", AllColumns()));
}
BENCHMARK(BM_ResourceFileExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TimeSeriesExportOfAllColumns(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::TIME_SERIES, "all.txt", AllColumns()));
}
BENCHMARK(BM_TimeSeriesExportOfAllColumns)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
