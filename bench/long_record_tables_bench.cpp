// The tables of long records and extremes on the ten-year 10-minute mast
// file with eight of its columns as wind speeds: each table's display into
// a formatted-data grid against computing its unit from empty caches on the
// same frame in the same run. The grid keeps the styled HTML table of
// tables under 1000 rows by writing it when first asked for;
// BM_DisplayTableAndHtml times a display followed by that first ask, and
// BM_MakeAndDisplayTable the formatter made from the unit and displayed, as
// the windows make one at each display. The tables and their units are
// those of the preview window, so that every table of the family is
// measured as it is shown. Target: the display within 0.1 x the unit and under 20 ms. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/annual_means_caboodle_table.h"
#include "grids/formatters/annual_means_table.h"
#include "grids/formatters/diurnal_profile_by_year_table.h"
#include "grids/formatters/homogeneity_tests_table.h"
#include "grids/formatters/monthly_means_caboodle_narrow_tables.h"
#include "grids/formatters/monthly_profile_of_columns_table.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/probability_of_exceedence_table.h"
#include "grids/formatters/reference_long_term_trends_table.h"
#include "grids/formatters/reference_periods_table.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::size_t kSpeedColumns = 8;
// The level the long-term window judges trends and breaks at by default.
constexpr float kSignificance = 95.0f;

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

// How a window makes each table's formatter afresh from its unit, for the
// tables whose windows make one at each display.
using TMakeFormatter = std::function<std::unique_ptr<ui::CGridFormatter>(const void* pUnit)>;

template <class TUnit, class TFormatter, class... TArgs>
TMakeFormatter FormatterOf(TArgs... args) {
  return [args...](const void* pUnit) {
    return std::make_unique<TFormatter>(*static_cast<const TUnit*>(pUnit), args...);
  };
}

const std::map<QString, TMakeFormatter>& FreshFormatters() {
  static const std::map<QString, TMakeFormatter> formatters = {
      {QStringLiteral("Annual Means of Speeds"),
       FormatterOf<CVizadivaAnnualMeansCaboodle, ui::CGridFormatterAnnualMeansCaboodle>()},
      {QStringLiteral("Annual Means"),
       FormatterOf<CVizadivaPeriodStatsAnnual, ui::CGridFormatterAnnualMeans>(
           GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month())},
      {QStringLiteral("Diurnal Profile by Year"),
       FormatterOf<CVizadivaDiurnalProfileByYear, ui::CGridFormatterDiurnalProfileByYear>()},
      {QStringLiteral("Monthly Means of Speeds"),
       FormatterOf<CVizadivaMonthlyMeansCaboodle, ui::CGridFormatterMonthlyMeansCaboodle>()},
      {QStringLiteral("Monthly Coverage and Means"),
       FormatterOf<CVizadivaMonthlyMeansCaboodle, ui::CGridFormatterMonthlyMeansCaboodleRSD>()},
      {QStringLiteral("Monthly Recovery Rates"),
       FormatterOf<CVizadivaMonthlyMeansCaboodle, ui::CGridFormatterMonthlyDRR>()},
      {QStringLiteral("Monthly Profile of Speeds"),
       FormatterOf<CVizadivaMonthlyMeansCaboodle, ui::CGridFormatterMonthlyProfile>()},
      {QStringLiteral("Homogeneity Tests"),
       FormatterOf<CVizadivaTrendTests, ui::CGridFormatterHomogeneityTests>(kSignificance)},
      {QStringLiteral("Reference Periods"),
       FormatterOf<CVizadivaReferencePeriods, ui::CGridFormatterReferencePeriods>(false)},
      {QStringLiteral("Long-Term Trends"),
       FormatterOf<CVizadivaReferenceLongTermTrends, ui::CGridFormatterReferenceLongTermTrends>(kSignificance)},
      {QStringLiteral("Probability of Exceedance"),
       FormatterOf<CVizadivaProbabilityOfExceedence, ui::CGridFormatterProbabilityOfExceedence>()},
  };
  return formatters;
}

// The table as its window shows it: the formatter made from the unit
// (computed once) and displayed.
void MakeAndDisplayTable(benchmark::State& state, const ui::preview::SPreviewTable* table,
                         const TMakeFormatter* make) {
  SEnvironment& e = Environment();
  const ui::preview::SPreviewTableInstance instance = table->m_fnMake(e.workbook, *e.dataset);
  if (instance.m_pFormatter == nullptr) {
    state.SkipWithError("the unit has no result");
    return;
  }
  for (auto _ : state) {
    const std::unique_ptr<ui::CGridFormatter> pFormatter = (*make)(instance.m_pUnit.get());
    e.grid->DisplayFormatter(*pFormatter, false);
  }
  state.counters["rows"] = e.grid->GetNumberOfRows();
}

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
    const auto fresh = FreshFormatters().find(table.m_sTitle);
    if (fresh != FreshFormatters().end()) {
      benchmark::RegisterBenchmark(("BM_MakeAndDisplayTable/" + name).c_str(), MakeAndDisplayTable, &table,
                                   &fresh->second)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  return true;
}();

}  // namespace
