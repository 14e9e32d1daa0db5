// The probability of exceedence and wind speed distribution windows on
// the workbook of the ten-year 10-minute mast file, its first column typed
// as an 80 m speed. Each full refresh (the refresh message, then the
// window's plots, 1000 x 700, drawn into off-screen images) stands beside
// its anchor from the same run: the window's units run alone with its
// column, filter and options, and the same plots drawn again. The target
// is within 1.2 x the anchor. The speed distribution's choice of plot,
// which computes nothing, is timed on its own (target under 100 ms). Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <memory>
#include <string>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "bench/typed_mast_workbook.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/analysis/dlg_analyze_probability_of_exceedence.h"
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_probability_of_exceedence.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/plot_weibull_comparison.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::bench::RenderShown;
using aeolyx_engine_lib::bench::TypedMastWorkbook;
using Exceedence = ui::CDlgAnalyzeProbabilityOfExceedence;
using SpeedDistribution = ui::CDlgAnalyzeWindSpeedDistribution;

template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(int nDialogID, int nPlotID) {
  TypedMastWorkbook();
  auto pWindow = aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<TWindow>(nDialogID);
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *ui::FindControl(*pWindow, nPlotID));
  return pWindow;
}

TriKey SelectedColumn(const QWidget& window, int nComboID) {
  return ui::FindControlAs<ui::CComboBoxOfColumns>(window, nComboID)->GetSelectedColumnKey();
}

// ---- Probability of exceedence: annual means, their histogram, both plots ----

std::unique_ptr<Exceedence> MakeExceedence() {
  return MakeWindow<Exceedence>(ui::IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE, ui::IDC_POE_EXCEEDENCE_PLOT);
}

void RenderExceedence(const Exceedence& window) {
  RenderShown(*window.GetHistogramPlot());
  RenderShown(*window.GetExceedencePlot());
}

void BM_ExceedenceFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeExceedence();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderExceedence(*pWindow);
  }
  state.counters["years"] = static_cast<double>(pWindow->GetExceedence().m_afSortedValues.size());
}
BENCHMARK(BM_ExceedenceFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The window's three units in its order, with its bin limits; with the
// window's filled plots drawn again, or alone (the anchor the refresh's
// target names).
void ExceedenceAnchor(benchmark::State& state, bool bDrawPlots) {
  const auto pWindow = MakeExceedence();
  CWorkbook& workbook = TypedMastWorkbook();
  const TriKey key = SelectedColumn(*pWindow, ui::IDC_POE_COLUMN);
  const aeolyx_engine_lib::CDataColumn& column = *workbook.GetDataColumn(key);
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  const float fCoverage = pWindow->GetMinimumCoverage();
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& shown = pWindow->GetHistogram();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaPeriodStatsAnnual annual;
    annual.GenerateForColumnKey(workbook, key, criteria);
    const std::vector<float> means = annual.GetMeansWithCoverage(fCoverage);
    aeolyx_engine_lib::CVizadivaFrequencyByBin histogram;
    histogram.m_nMinBins = shown.m_nMinBins;
    histogram.m_nMaxBins = shown.m_nMaxBins;
    histogram.BinValues(means, column.GetUnits().m_iUnits, column.GetUnitsText());
    aeolyx_engine_lib::CVizadivaProbabilityOfExceedence exceedence;
    benchmark::DoNotOptimize(exceedence.Generate(means, column.GetUnits().m_iUnits, column.GetUnitsText()));
    if (bDrawPlots) {
      RenderExceedence(*pWindow);
    }
  }
}

void BM_ExceedenceUnitsAnchor(benchmark::State& state) { ExceedenceAnchor(state, true); }
BENCHMARK(BM_ExceedenceUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ExceedenceUnitsAloneAnchor(benchmark::State& state) { ExceedenceAnchor(state, false); }
BENCHMARK(BM_ExceedenceUnitsAloneAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Wind speed distribution: the four fits and their comparison ----

std::unique_ptr<SpeedDistribution> MakeSpeedDistribution() {
  return MakeWindow<SpeedDistribution>(ui::IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, ui::IDC_SPEED_DISTRIBUTION_PLOT);
}

void BM_SpeedDistributionFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeSpeedDistribution();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderShown(*pWindow->GetPlot());
  }
  state.counters["plot_width"] = pWindow->GetPlot()->width();
}
BENCHMARK(BM_SpeedDistributionFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SpeedDistributionUnitAnchor(benchmark::State& state) {
  const auto pWindow = MakeSpeedDistribution();
  const TriKey key = SelectedColumn(*pWindow, ui::IDC_SPEED_DISTRIBUTION_COLUMN);
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  const aeolyx_engine_lib::CBinSettings bins(pWindow->GetBinPanel()->m_BinSettings);
  const std::string description = pWindow->GetFilterDescription();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaWeibullComparison unit;
    unit.Generate(TypedMastWorkbook(), key, criteria, bins, description);
    RenderShown(*pWindow->GetPlot());
  }
}
BENCHMARK(BM_SpeedDistributionUnitAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Cumulative, then frequency: only shown again.
void BM_SpeedDistributionPlotChoice(benchmark::State& state) {
  const auto pWindow = MakeSpeedDistribution();
  auto* pCumulative = ui::FindControlAs<QAbstractButton>(*pWindow, ui::IDC_SPEED_DISTRIBUTION_CUMULATIVE_CHOICE);
  auto* pFrequency = ui::FindControlAs<QAbstractButton>(*pWindow, ui::IDC_SPEED_DISTRIBUTION_FREQUENCY_CHOICE);
  const int nRuns = pWindow->GetCalculationCount();
  for (auto _ : state) {
    pCumulative->click();
    pFrequency->click();
  }
  state.counters["runs_during_choices"] = pWindow->GetCalculationCount() - nRuns;
}
BENCHMARK(BM_SpeedDistributionPlotChoice)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
