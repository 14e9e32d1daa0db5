// The tables of long-term adjustments on the adjustment of the long-term
// sites (ten years of ten-minute data against twenty years of hourly data),
// its statistics made and its speed fitted, its months selected and its
// scaling run before the clock: each table's first display in a
// formatted-data grid, and the speed projection summary and validation
// spreadsheet of ten such adjustments. Targets: a display under 50 ms, the
// ten adjustments' tables under 100 ms. Also the summary's first display
// of an adjustment whose statistics and fit it makes itself. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/scale_predicted_results.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/bkro_extrapolation_results_table.h"
#include "grids/formatters/expurgated_dataset_stats_table.h"
#include "grids/formatters/lta_revision_table.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/formatters/mcp_before_and_after_tables.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr int kAdjustments = 10;

struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    bench::AddLongTermSites(workbook);
    for (int i = 0; i < kAdjustments; ++i) {
      CLongTermAdjustment& adjustment = bench::AddSiteAdjustment(workbook);
      adjustment.SetID(i + 1);
      ids.push_back(adjustment.GetID());
      adjustment.GetZKLTAStats();
      if (adjustment.HasConcurrentData(ToCode(EMeasurementType::HWS))) {
        adjustment.RunZKHWSAlgorithm();
      }
    }
    first = &dynamic_cast<CLongTermAdjustment&>(*workbook.m_apAdjustments.front());
    first->AutoSelectMonths();
    first->CreateExpurgatedDatasetStats();
    if (first->IsReadyForScaling()) {
      first->RunZKAdjustment();
    }
    first->m_outputs.m_beforeAfter.Update(*first, first->m_outputs);
    settings = std::make_unique<CDatasetScaleSettings>(&first->m_outputs.m_beforeAfter);
    predicted = MakeScalePredictedResults(first->m_outputs.m_beforeAfter.m_statsOriginal, *settings);
    grid = std::make_unique<ui::CGridFormattedData>();
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  std::vector<std::int64_t> ids;
  CLongTermAdjustment* first = nullptr;
  std::unique_ptr<CDatasetScaleSettings> settings;
  CDataFrameScalePredictedResults predicted;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

using TMake = std::function<std::unique_ptr<ui::CGridFormatter>(SEnvironment&)>;

// The table made and shown, as a page or dialog does for one filling.
void BM_Display(benchmark::State& state, const TMake& make) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    const std::unique_ptr<ui::CGridFormatter> table = make(e);
    e.grid->DisplayFormatter(*table, false);
  }
  state.counters["rows"] = e.grid->GetNumberOfRows();
  state.counters["columns"] = e.grid->GetNumberOfColumns();
}

// The summary's first display over adjustments without statistics or
// speed fit: it makes both on the interface thread as it reads.
void BM_ProjectionSummaryFirstRead(benchmark::State& state) {
  SEnvironment& e = Environment();
  CLongTermAdjustment& adjustment = dynamic_cast<CLongTermAdjustment&>(*e.workbook.m_apAdjustments.back());
  for (auto _ : state) {
    state.PauseTiming();
    adjustment.ResetScalingResults();
    adjustment.ResetAlgorithmFits();
    state.ResumeTiming();
    ui::CGridFormatterLTASpeedProjectionSummary table(e.workbook, std::vector{adjustment.GetID()});
    e.grid->DisplayFormatter(table, false);
  }
}
BENCHMARK(BM_ProjectionSummaryFirstRead)->Unit(benchmark::kMillisecond);

void Register() {
  const std::vector<std::pair<const char*, TMake>> tables = {
      {"Revision", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterReviseLTAHWSTMP>(e.workbook, e.first->GetID(), true);
       }},
      {"ProjectionSummaryOfOne", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterLTASpeedProjectionSummary>(e.workbook,
                                                                               std::vector{e.first->GetID()});
       }},
      {"ProjectionSummaryOfTen", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterLTASpeedProjectionSummary>(e.workbook, e.ids);
       }},
      {"ValidationSpreadsheetOfTen", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterLTAValidationSpreadsheet>(e.workbook, e.ids);
       }},
      {"DatasetBeforeAndAfter", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterMCPDatasetBeforeAfter>(*e.first);
       }},
      {"ScaleBeforeAndAfter", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterMCPScaleBeforeAfter>(e.first->m_outputs.m_beforeAfter, e.predicted,
                                                                         *e.settings);
       }},
      {"ExpurgatedDatasetStats", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterExpurgatedDatasetStats>(e.first->GetExpurgatedDatasetStats());
       }},
      {"ExtrapolationResults", [](SEnvironment& e) {
         return std::make_unique<ui::CGridFormatterBKROExtrapolationResults>(e.first->m_extrapolationResults, true);
       }},
  };
  for (const auto& [name, make] : tables) {
    benchmark::RegisterBenchmark((std::string("BM_Display/") + name).c_str(), BM_Display, make)
        ->Unit(benchmark::kMillisecond);
  }
}

const bool kRegistered = (Register(), true);

}  // namespace

