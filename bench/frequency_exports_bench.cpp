// The exports of one speed and one direction column over ten years of
// ten-minute steps, each beside its same-run anchor: the TAB export scaled
// to a target mean (about 120 table rebuilds) against 120 plain
// two-dimensional histogram passes over the same values with the bins
// built once, and the TWS and Meteodyn exports against the time-series
// text export of the same columns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scratch_files.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr int kHistogramPasses = 120;

std::vector<float> Speeds() {
  std::vector<float> speeds(kSteps);
  for (std::uint64_t i = 0; i < kSteps; ++i) {
    const double fraction = std::fmod(static_cast<double>(i) * 0.6180339887, 1.0);
    speeds[i] = static_cast<float>(16.0 * fraction * fraction + 0.2);
  }
  return speeds;
}

std::vector<float> Directions() {
  std::vector<float> directions(kSteps);
  for (std::uint64_t i = 0; i < kSteps; ++i) {
    directions[i] = static_cast<float>(std::fmod(static_cast<double>(i) * 137.508, 360.0));
  }
  return directions;
}

// "M1" with a mean speed (m/s, with its standard deviation) and a mean
// direction, at a located site; built once and never freed.
CWorkbook& SpeedWorkbook() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    CDataFrame& frame = *testing::AddExportDataset(*built, "M1", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    // TAB and WindSim refuse a site that was never located.
    testing::PlaceSite(frame, 55.5, -8.25);
    CDataColumn& speed = testing::AddColumn(frame, "Spd", 3, 1, 80.0f);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    speed.GetValuesForWriting(TestWriteKey()) = Speeds();
    CDataColumn& deviation = testing::AddColumn(frame, "SpdSD", 3, 2, 80.0f);
    deviation.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    std::vector<float> deviations = Speeds();
    for (float& value : deviations) {
      value *= 0.12f;
    }
    deviation.GetValuesForWriting(TestWriteKey()) = deviations;
    speed.AddLink(LINK_TO_STATISTIC, &deviation, true);
    testing::AddColumn(frame, "Dir", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = Directions();
    return built;
  }();
  return *workbook;
}

SFileExportSettings Settings(EExportKind kind, const char* name) {
  SFileExportSettings settings;
  settings.m_eFormat = kind;
  settings.m_asDatasetIDs = {"M1"};
  settings.m_sFileName = bench::ScratchFile(name);
  settings.m_kSpdColumn = {"M1", "", "Spd"};
  settings.m_kDirColumn = {"M1", "", "Dir"};
  settings.m_nDirectionSectors = 12;
  settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd"}, {"M1", "", "Dir"}, {"M1", "", "SpdSD"}};
  return settings;
}

void RunExport(benchmark::State& state, const SFileExportSettings& settings) {
  CWorkbook& workbook = SpeedWorkbook();
  for (auto _ : state) {
    CWorkbookExporter exporter(workbook, settings);
    if (exporter.ExportToTextFile(false, nullptr) != kExportSucceeded) {
      state.SkipWithError("the export failed");
    }
  }
  std::filesystem::remove(settings.m_sFileName);
}

void BM_TabExportScaledToMean(benchmark::State& state) {
  SFileExportSettings settings = Settings(EExportKind::TAB, "scaled.tab");
  settings.m_bScaleToWindSpeed = true;
  settings.m_fScaledWindSpeed = 7.5f;
  RunExport(state, settings);
}
BENCHMARK(BM_TabExportScaledToMean)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor: 120 histogram passes by 1 m/s bin and 12 sectors, edges made once.
void BM_HistogramPasses(benchmark::State& state) {
  const std::vector<float> speeds = Speeds();
  const std::vector<float> directions = Directions();
  std::vector<float> edges;
  for (int e = 0; e <= 30; ++e) {
    edges.push_back(static_cast<float>(e));
  }
  for (auto _ : state) {
    for (int pass = 0; pass < kHistogramPasses; ++pass) {
      std::vector<std::int32_t> counts((edges.size() - 1) * 12, 0);
      const float ratio = 1.0f + static_cast<float>(pass) * 1e-4f;
      for (std::size_t i = 0; i < speeds.size(); ++i) {
        const auto above = std::upper_bound(edges.begin(), edges.end(), speeds[i] * ratio) - edges.begin();
        const std::size_t bin = std::min<std::size_t>(above == 0 ? 0 : static_cast<std::size_t>(above) - 1, 29);
        ++counts[bin * 12 + GetDirectionSectorOr<std::size_t>(directions[i], 12, 0)];
      }
      benchmark::DoNotOptimize(counts.data());
    }
  }
}
BENCHMARK(BM_HistogramPasses)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindSimTWSExport(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::WINDSIM_TWS, "series.tws"));
}
BENCHMARK(BM_WindSimTWSExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MeteodynExport(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::METEODYN_TIMSIGMA, "series.timsigma"));
}
BENCHMARK(BM_MeteodynExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor of both: the time-series text export of the same three columns.
void BM_TimeSeriesExportOfTheSameColumns(benchmark::State& state) {
  RunExport(state, Settings(EExportKind::TIME_SERIES, "series.txt"));
}
BENCHMARK(BM_TimeSeriesExportOfTheSameColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
