// The summary and Weibull tables of a dataset and of the workbook on the ten-year
// 10-minute mast file: each table's display into a formatted-data grid
// (its HTML kept, as the grid keeps it for tables under 1000 rows) against
// computing its unit from empty caches on the same frame. Target: the
// display within 0.1 x the unit and under 20 ms. The daily period table
// (3,653 rows, no HTML) against a QStandardItemModel filled with the same
// texts in the same run: within 3 x and under 50 ms. Qt's offscreen
// platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <memory>
#include <string>
#include <vector>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/analysis/statistics/periods/vizadiva_momm.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/bin_and_sector_tables.h"
#include "grids/formatters/calibration_history_table.h"
#include "grids/formatters/column_summary_tables.h"
#include "grids/formatters/flag_statistics_tables.h"
#include "grids/formatters/mean_of_monthly_means_table.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/weibull_by_month_table.h"
#include "grids/formatters/workbook_summary_tables.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    dataset = bench::ImportMastFile(workbook);
    settings = std::make_unique<CVizadivaSettings>(*dataset);
    // The grid after the application, which every widget needs first.
    grid = std::make_unique<ui::CGridFormattedData>();
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  CDataset* dataset = nullptr;
  std::unique_ptr<CVizadivaSettings> settings;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// Generates the unit of the dataset's default filter; the flag units take
// the primary speed.
bool GenerateUnit(CVizadivaDiscerning& unit) {
  SEnvironment& e = Environment();
  return unit.Generate(e.workbook, *e.settings);
}
bool GenerateUnit(CVizadivaMonthlyFlagStatistics& unit) {
  SEnvironment& e = Environment();
  return unit.Generate(e.workbook, e.settings->m_kValueColumn, e.settings->m_FilterCriteria, false);
}
bool GenerateUnit(CVizadivaAnnualFlagStatistics& unit) {
  SEnvironment& e = Environment();
  return unit.Generate(e.workbook, e.settings->m_kValueColumn, e.settings->m_FilterCriteria);
}
// The period units describe the frame's first column: the file's columns
// carry no type, so the dataset has no primary speed.
bool GenerateUnit(CVizadivaPeriodStats& unit) {
  SEnvironment& e = Environment();
  CVizadivaSettings settings = *e.settings;
  settings.m_kValueColumn = e.dataset->m_pDataFrame->GetColumns().front()->GetTriKey();
  return unit.Generate(e.workbook, settings);
}

template <class TUnit>
void BM_ComputeUnit(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    state.PauseTiming();
    e.dataset->m_pDataFrame->ClearCache(1);
    TUnit unit;
    state.ResumeTiming();
    benchmark::DoNotOptimize(GenerateUnit(unit));
  }
}

// The tables as both of their creators make them: rows coloured, the mean
// of monthly means with completeness factors.
template <class TFormatter, class TUnit>
class CColoured final : public TFormatter {
 public:
  explicit CColoured(const TUnit& unit) : TFormatter(unit, true, true) {}
};

template <class TUnit, class TFormatter>
void BM_DisplayTable(benchmark::State& state) {
  SEnvironment& e = Environment();
  TUnit unit;
  if (!GenerateUnit(unit)) {
    state.SkipWithError("the unit has no result");
    return;
  }
  TFormatter formatter(unit);
  for (auto _ : state) {
    e.grid->DisplayFormatter(formatter, false);
  }
  state.counters["rows"] = e.grid->GetNumberOfRows();
}

template <class TUnit, class TFormatter>
void RegisterTable(const char* name) {
  benchmark::RegisterBenchmark((std::string("BM_ComputeUnit/") + name).c_str(), BM_ComputeUnit<TUnit>)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark((std::string("BM_DisplayTable/") + name).c_str(), BM_DisplayTable<TUnit, TFormatter>)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// The anchor of the daily table: its texts, headings included, into a
// standard item model.
void BM_AnchorStandardItemModel_DailyStatistics(benchmark::State& state) {
  CVizadivaPeriodStatsDaily unit;
  if (!GenerateUnit(unit)) {
    state.SkipWithError("the unit has no result");
    return;
  }
  ui::CGridFormatterPeriodStatsDaily formatter(unit);
  formatter.PrepareData();
  const int rows = formatter.GetNumberOfRows();
  const int cols = formatter.GetNumberOfColumns();
  const int headingRows = formatter.GetNumberOfHeadingRows();
  std::vector<QString> texts;
  for (int row = -headingRows; row < rows; ++row) {
    for (int col = -1; col < cols; ++col) {
      if (row < 0) {
        texts.push_back(formatter.GetColumnHeadingText(col, row + headingRows));
      } else {
        texts.push_back(col < 0 ? formatter.GetRowHeadingText(row, 0) : formatter.GetCellText(col, row));
      }
    }
  }
  for (auto _ : state) {
    QStandardItemModel model(rows + headingRows, cols + 1);
    std::size_t text = 0;
    for (int row = 0; row < rows + headingRows; ++row) {
      for (int col = 0; col <= cols; ++col) {
        model.setItem(row, col, new QStandardItem(texts[text++]));
      }
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["rows"] = rows;
}

const bool kRegistered = [] {
  RegisterTable<CVizadivaDataColumns, CColoured<ui::CGridFormatterDataColumns, CVizadivaDataColumns>>(
      "DataColumns");
  RegisterTable<CVizadivaDataChannelSummary,
                CColoured<ui::CGridFormatterDataChannelSummary, CVizadivaDataChannelSummary>>("DataChannelSummary");
  RegisterTable<CVizadivaEnvironmentalSummary,
                CColoured<ui::CGridFormatterEnvironmentalSummary, CVizadivaEnvironmentalSummary>>(
      "EnvironmentalSummary");
  RegisterTable<CVizadivaMoMM, ui::CGridFormatterMoMM>("MoMM");
  RegisterTable<CVizadivaCalibrationHistory, ui::CGridFormatterCalibrationHistory>("CalibrationHistory");
  RegisterTable<CVizadivaWorkbookSummary, ui::CGridFormatterWorkbookSummary>("WorkbookSummary");
  RegisterTable<CVizadivaWorkbookSummary, ui::CGridFormatterWorkbookPORs>("WorkbookPORs");
  RegisterTable<CVizadivaWeibullParametersBySensorAndMonth, ui::CGridFormatterWeibullParametersBySensorAndMonth>(
      "WeibullParametersBySensorAndMonth");
  RegisterTable<CVizadivaStatisticsByBin, ui::CGridFormatterStatisticsByBin>("StatisticsByBin");
  RegisterTable<CVizadivaStatisticsBySector, ui::CGridFormatterStatisticsBySector>("StatisticsBySector");
  RegisterTable<CVizadivaMonthlyFlagStatistics, ui::CGridFormatterMonthlyFlagStatistics>("MonthlyFlagStatistics");
  RegisterTable<CVizadivaAnnualFlagStatistics, ui::CGridFormatterAnnualFlagStatistics>("AnnualFlagStatistics");
  RegisterTable<CVizadivaPeriodStatsAnnual, ui::CGridFormatterPeriodStatsAnnual>("AnnualStatistics");
  RegisterTable<CVizadivaPeriodStatsQuarterly, ui::CGridFormatterPeriodStatsQuarterly>("QuarterlyStatistics");
  RegisterTable<CVizadivaPeriodStatsMonthly, ui::CGridFormatterPeriodStatsMonthly>("MonthlyStatistics");
  RegisterTable<CVizadivaPeriodStatsDaily, ui::CGridFormatterPeriodStatsDaily>("DailyStatistics");
  benchmark::RegisterBenchmark("BM_AnchorStandardItemModel/DailyStatistics",
                               BM_AnchorStandardItemModel_DailyStatistics)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
