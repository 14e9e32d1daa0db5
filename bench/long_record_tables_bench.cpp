// The tables of long records and extremes on the ten-year 10-minute mast
// file with eight of its columns as wind speeds: each table's display into
// a formatted-data grid against computing its unit from empty caches on the
// same frame in the same run. The grid keeps the styled HTML table of
// tables under 1000 rows by writing it when first asked for;
// BM_DisplayTableAndHtml times a display followed by that first ask. The tables and their units are those of the
// preview window, so that every table of the family is measured as it is
// shown. Target: the display within 0.1 x the unit and under 20 ms. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/reference_periods_table.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::size_t kSpeedColumns = 8;

struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    dataset = bench::ImportMastFile(workbook);
    {
      // The file's columns carry no type: the first eight become speeds.
      CDataFrameChangerBasic changer(*dataset->m_pDataFrame);
      for (std::size_t c = 0; c < kSpeedColumns; ++c) {
        changer.SetColumnType(dataset->m_pDataFrame->GetColumns()[c]->GetID(), ToCode(EMeasurementType::HWS));
      }
    }
    // The grid after the application, which every widget needs first.
    grid = std::make_unique<ui::CGridFormattedData>();
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  CDataset* dataset = nullptr;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// The tables and how to compute them; the workbook comes with the first
// benchmark, after the program registered its families.
const ui::preview::CPreviewTableRegistry& Registry() {
  static const ui::preview::CPreviewTableRegistry registry = [] {
    ui::preview::CPreviewTableRegistry tables;
    ui::preview::RegisterLongRecordPreviews(tables);
    return tables;
  }();
  return registry;
}

void BM_ComputeUnit(benchmark::State& state, const ui::preview::SPreviewTable* table) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    state.PauseTiming();
    e.dataset->m_pDataFrame->ClearCache(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(table->m_fnMake(e.workbook, *e.dataset).m_pFormatter);
  }
}

// A display of the table, then (with bAskHtml) the first ask for its HTML.
void DisplayTable(benchmark::State& state, const ui::preview::SPreviewTable* table, bool bAskHtml) {
  SEnvironment& e = Environment();
  const ui::preview::SPreviewTableInstance instance = table->m_fnMake(e.workbook, *e.dataset);
  if (instance.m_pFormatter == nullptr) {
    state.SkipWithError("the unit has no result");
    return;
  }
  for (auto _ : state) {
    e.grid->DisplayFormatter(*instance.m_pFormatter, false);
    if (bAskHtml) {
      benchmark::DoNotOptimize(e.grid->GetStoredHtmlTable().size());
    }
  }
  state.counters["rows"] = e.grid->GetNumberOfRows();
  state.counters["columns"] = e.grid->GetNumberOfColumns();
}

// The reference periods as a window shows them: the formatter made (it
// takes its periods and their date texts) and displayed, on units computed
// once.
void BM_MakeAndDisplayReferencePeriods(benchmark::State& state) {
  SEnvironment& e = Environment();
  const auto& tables = Registry().GetTables();
  const auto table = std::find_if(tables.begin(), tables.end(), [](const ui::preview::SPreviewTable& t) {
    return t.m_sTitle == QStringLiteral("Reference Periods");
  });
  const ui::preview::SPreviewTableInstance instance =
      table != tables.end() ? table->m_fnMake(e.workbook, *e.dataset) : ui::preview::SPreviewTableInstance{};
  if (instance.m_pFormatter == nullptr) {
    state.SkipWithError("the unit has no result");
    return;
  }
  const auto& unit = *static_cast<const CVizadivaReferencePeriods*>(instance.m_pUnit.get());
  for (auto _ : state) {
    ui::CGridFormatterReferencePeriods formatter(unit, false);
    e.grid->DisplayFormatter(formatter, false);
  }
  state.counters["rows"] = e.grid->GetNumberOfRows();
}
BENCHMARK(BM_MakeAndDisplayReferencePeriods)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kRegistered = [] {
  for (const ui::preview::SPreviewTable& table : Registry().GetTables()) {
    std::string name = table.m_sTitle.toStdString();
    for (char& c : name) {
      c = c == ' ' ? '_' : c;
    }
    benchmark::RegisterBenchmark(("BM_ComputeUnit/" + name).c_str(), BM_ComputeUnit, &table)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_DisplayTable/" + name).c_str(), DisplayTable, &table, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_DisplayTableAndHtml/" + name).c_str(), DisplayTable, &table, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
