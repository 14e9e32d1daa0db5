// The MM2, EPE and resource-file exports of a 35-column mast over ten years
// of ten-minute steps with flags, each beside its same-run anchor: the
// time-series text export of the columns that export reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;

struct SColumnContents {
  std::string m_sID;
  std::int32_t m_iType;
  std::int32_t m_iSubtype;
  float m_fHeight;
  EUnit m_eUnit;
  float m_fBase;   // values run from the base over the span
  float m_fSpan;
};

const float kSpeedHeights[] = {100.0f, 80.0f, 60.0f, 40.0f, 30.0f, 20.0f};
const float kVaneHeights[] = {98.0f, 78.0f, 58.0f};

// 6 anemometers with deviation, maximum and minimum, 3 vanes with
// deviation, 2 temperatures, pressure, humidity and turbulence intensity:
// 35 columns.
std::vector<SColumnContents> ColumnSpecs() {
  std::vector<SColumnContents> specs;
  for (const float height : kSpeedHeights) {
    const std::string id = "Spd" + std::to_string(static_cast<int>(height));
    specs.push_back({id, 3, 1, height, EUnit::METRES_PER_SECOND, 0.5f, 15.0f});
    specs.push_back({id + "SD", 3, 2, height, EUnit::METRES_PER_SECOND, 0.1f, 2.0f});
    specs.push_back({id + "Max", 3, 4, height, EUnit::METRES_PER_SECOND, 1.0f, 22.0f});
    specs.push_back({id + "Min", 3, 3, height, EUnit::METRES_PER_SECOND, 0.0f, 10.0f});
  }
  for (const float height : kVaneHeights) {
    const std::string id = "Dir" + std::to_string(static_cast<int>(height));
    specs.push_back({id, 5, 1, height, EUnit::DEGREES, 0.0f, 359.0f});
    specs.push_back({id + "SD", 5, 2, height, EUnit::DEGREES, 1.0f, 30.0f});
  }
  specs.push_back({"Tmp98", 6, 1, 98.0f, EUnit::DEGREES_CELSIUS, -5.0f, 30.0f});
  specs.push_back({"Tmp2", 6, 1, 2.0f, EUnit::DEGREES_CELSIUS, -5.0f, 30.0f});
  specs.push_back({"Pres", 7, 1, 2.0f, EUnit::KILOPASCALS, 95.0f, 6.0f});
  specs.push_back({"RH", 8, 1, 2.0f, EUnit::PERCENT, 20.0f, 80.0f});
  specs.push_back({"TI100", 10, 1, 100.0f, EUnit::UNITLESS, 0.02f, 0.3f});
  return specs;
}

// "M1" with the columns above, every seventh column missing every fifth
// value, both flags of the test helpers on a few segments of every column;
// built once and never freed.
CWorkbook& MastWorkbook() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    CDataFrame& frame = *testing::AddExportDataset(*built, "M1", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(-22.5, -43.25);
    const std::vector<SColumnContents> specs = ColumnSpecs();
    std::vector<CDataColumn*> columns;
    for (std::size_t c = 0; c < specs.size(); ++c) {
      const SColumnContents& contents = specs[c];
      CDataColumn& column = testing::AddColumn(frame, contents.m_sID, contents.m_iType, contents.m_iSubtype, contents.m_fHeight);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(contents.m_eUnit);
      std::vector<float> values(kSteps);
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const double fraction = std::fmod(static_cast<double>(i) * 0.6180339887 + static_cast<double>(c) * 0.1, 1.0);
        values[i] = (c % 7 == 0 && i % 5 == 0) ? -999999.0f
                                               : contents.m_fBase + contents.m_fSpan * static_cast<float>(fraction);
      }
      column.GetValuesForWriting(TestWriteKey()) = std::move(values);
      const auto start0 = static_cast<std::int64_t>(c) * 1000;
      for (std::int64_t start = start0; start + 500 < static_cast<std::int64_t>(kSteps); start += 40'000) {
        testing::SetFlag(column, "Check", start, start + 300);
        testing::SetFlag(column, "Icing", start + 200, start + 500);
      }
      columns.push_back(&column);
    }
    // Each mean with its statistics, as the sensors' files link them.
    for (std::size_t c = 0; c < specs.size(); ++c) {
      for (std::size_t s = c + 1; s < specs.size() && specs[s].m_sID.rfind(specs[c].m_sID, 0) == 0; ++s) {
        if (specs[c].m_iSubtype == 1) {
          columns[c]->AddLink(LINK_TO_STATISTIC, columns[s], true);
        }
      }
    }
    return built;
  }();
  return *workbook;
}

std::string BenchFile(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("aeolyte_bench_mast_") + std::to_string(::getpid()) + name))
      .string();
}

SFileExportSettings Settings(EExportKind kind, const char* name, const std::vector<std::string>& columns) {
  SFileExportSettings settings;
  settings.m_eFormat = kind;
  settings.m_asDatasetIDs = {"M1"};
  settings.m_sFileName = BenchFile(name);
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
  for (const SColumnContents& contents : ColumnSpecs()) {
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
