// The cumulative frequency and boxplot windows' full refresh on the
// workbook of the ten-year 10-minute mast file: the refresh message, then
// the plot, 1000 x 700, drawn into an off-screen image. The anchor of each
// runs the same statistics through the engine's calls alone and draws the
// same series with a bare plot of the same size; the target is within
// 1.2 x the anchor. The Q-Q window's "G"/"T" switch, which computes
// nothing, is timed on its own (target under 100 ms). Qt's offscreen
// platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QListWidgetItem>
#include <memory>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "platform/draw_context.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_boxplot.h"
#include "ui/analysis/dlg_analyze_cdf.h"
#include "ui/analysis/dlg_analyze_qq_plot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/window_factory.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_qq.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

using aeolyx_engine_lib::bench::kPlotHeight;
using aeolyx_engine_lib::bench::kPlotWidth;

aeolyx_engine_lib::bench::SAnalysisWindowEnvironment& Environment() {
  return aeolyx_engine_lib::bench::AnalysisWindowEnvironment();
}

// The window the program makes, sized for a 1000 x 700 plot, refreshed once.
template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(int nDialogID) {
  std::unique_ptr<TWindow> pWindow = aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<TWindow>(nDialogID);
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *pWindow->GetPlot());
  return pWindow;
}

template <class TPlot>
void Render(TPlot& plot) {
  aeolyx_engine_lib::bench::RenderAtPlotSize(plot);
}

template <class TWindow>
void FullRefresh(benchmark::State& state, int nDialogID) {
  const std::unique_ptr<TWindow> pWindow = MakeWindow<TWindow>(nDialogID);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Render(*pWindow->GetPlot());
  }
  state.counters["plot_width"] = pWindow->GetPlot()->width();
}

// The file's columns are of no speed type: the first three are ticked as a
// user does, and stay ticked across refreshes.
std::unique_ptr<ui::CDlgAnalyzeCDF> MakeTickedCDF() {
  std::unique_ptr<ui::CDlgAnalyzeCDF> pWindow = MakeWindow<ui::CDlgAnalyzeCDF>(ui::IDD_ANALYZE_CDF);
  for (int n = 0; n < 3; ++n) {
    pWindow->GetColumnList()->item(n)->setCheckState(Qt::Checked);
  }
  return pWindow;
}

void BM_CumulativeFrequencyFullRefresh(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeCDF> pWindow = MakeTickedCDF();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Render(*pWindow->GetPlot());
  }
  state.counters["curves"] = static_cast<double>(pWindow->GetPlot()->GetSeriesCount());
  state.counters["plot_width"] = pWindow->GetPlot()->width();
}
BENCHMARK(BM_CumulativeFrequencyFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The ticked column's values under the filter and their curve on a bare plot.
void BM_CumulativeFrequencyEngineAnchor(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeCDF> pWindow = MakeTickedCDF();
  CWorkbook& workbook = Environment().workbook;
  const std::vector<TriKey> keys = pWindow->GetColumnList()->GetCheckedColumnKeys();
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  std::size_t values = 0;
  for (auto _ : state) {
    values = 0;
    ui::CPlotCDF plot;
    plot.resize(kPlotWidth, kPlotHeight);
    for (const TriKey& key : keys) {
      const aeolyx_engine_lib::CSegmentChain chain =
          aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {key}, criteria);
      const std::vector<float> x = workbook.GetResampledDataColumn(key, chain)->GetValues(chain, false);
      values += plot.AddDistributionSeries(x, "", 0xFF, false);
    }
    plot.Refresh();
    Render(plot);
  }
  state.counters["values"] = static_cast<double>(values);
  state.counters["curves"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_CumulativeFrequencyEngineAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BoxplotFullRefresh(benchmark::State& state) {
  FullRefresh<ui::CDlgAnalyzeBoxplot>(state, ui::IDD_ANALYZE_BOXPLOT);
}
BENCHMARK(BM_BoxplotFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The unit's combined monthly boxes of the same column on a bare plot.
void BM_BoxplotEngineAnchor(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeBoxplot> pWindow = MakeWindow<ui::CDlgAnalyzeBoxplot>(ui::IDD_ANALYZE_BOXPLOT);
  CWorkbook& workbook = Environment().workbook;
  const TriKey key =
      dynamic_cast<ui::CComboBoxOfColumns*>(ui::FindControl(*pWindow, ui::IDC_BOXPLOT_COLUMN))->GetSelectedColumnKey();
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaBoxplot unit;
    unit.GenerateByMonth(*workbook.GetDataColumn(key), criteria, true);
    ui::CPlotBoxplot plot;
    plot.resize(kPlotWidth, kPlotHeight);
    plot.SetData(unit, 0xFF);
    Render(plot);
  }
}
BENCHMARK(BM_BoxplotEngineAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_QQPlotFullRefresh(benchmark::State& state) {
  FullRefresh<ui::CDlgAnalyzeQQPlot>(state, ui::IDD_ANALYZE_QQ_PLOT);
}
BENCHMARK(BM_QQPlotFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The quantiles of the same two columns and their plot alone: a new plot
// each time that is never shown, or one plot shown as the window's is (a
// plot that was never shown skips layout work that one on the screen does),
// or no plot at all: the unit alone, the anchor the refresh's target names.
// IMAGE draws no plot but makes and fills the 1000 x 700 image a refresh
// draws into: the unit sorts two columns of ten years, and what the image
// takes of the caches between two runs slows the next one.
enum class EQQAnchorPlot { NONE, FRESH, SHOWN, IMAGE };

void QQAnchor(benchmark::State& state, EQQAnchorPlot plotKind) {
  const std::unique_ptr<ui::CDlgAnalyzeQQPlot> pWindow = MakeWindow<ui::CDlgAnalyzeQQPlot>(ui::IDD_ANALYZE_QQ_PLOT);
  const auto key = [&pWindow](int nID) {
    return dynamic_cast<ui::CComboBoxOfColumns*>(ui::FindControl(*pWindow, nID))->GetSelectedColumnKey();
  };
  const TriKey xKey = key(ui::IDC_QQ_X_COLUMN);
  const TriKey yKey = key(ui::IDC_QQ_Y_COLUMN);
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  const bool bShownPlot = plotKind == EQQAnchorPlot::SHOWN;
  ui::CPlotQQ shown;
  shown.resize(kPlotWidth, kPlotHeight);
  shown.setVisible(bShownPlot);
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaQQ unit;
    benchmark::DoNotOptimize(unit.Generate(Environment().workbook, criteria, xKey, yKey, false, ""));
    if (plotKind == EQQAnchorPlot::NONE) {
      continue;
    }
    if (plotKind == EQQAnchorPlot::IMAGE) {
      const platform::CImageDC dc(kPlotWidth, kPlotHeight);
      benchmark::DoNotOptimize(dc.PeekImage().constBits());
      continue;
    }
    std::unique_ptr<ui::CPlotQQ> upFresh;
    if (!bShownPlot) {
      upFresh = std::make_unique<ui::CPlotQQ>();
      upFresh->resize(kPlotWidth, kPlotHeight);
    }
    ui::CPlotQQ& plot = bShownPlot ? shown : *upFresh;
    plot.SetData(unit);
    Render(plot);
  }
}

void BM_QQPlotUnitAnchor(benchmark::State& state) { QQAnchor(state, EQQAnchorPlot::NONE); }
BENCHMARK(BM_QQPlotUnitAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_QQPlotUnitAndImageAnchor(benchmark::State& state) { QQAnchor(state, EQQAnchorPlot::IMAGE); }
BENCHMARK(BM_QQPlotUnitAndImageAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_QQPlotEngineAnchor(benchmark::State& state) { QQAnchor(state, EQQAnchorPlot::FRESH); }
BENCHMARK(BM_QQPlotEngineAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_QQPlotEngineAnchorShownPlot(benchmark::State& state) { QQAnchor(state, EQQAnchorPlot::SHOWN); }
BENCHMARK(BM_QQPlotEngineAnchorShownPlot)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The window's plot, filled once, drawn into the 1000 x 700 image with no
// calculation: with the unit alone, what any refresh that shows the plot
// must take at least.
void BM_QQPlotDrawingAlone(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeQQPlot> pWindow = MakeWindow<ui::CDlgAnalyzeQQPlot>(ui::IDD_ANALYZE_QQ_PLOT);
  for (auto _ : state) {
    Render(*pWindow->GetPlot());
  }
  state.counters["series"] = static_cast<double>(pWindow->GetPlot()->GetSeriesCount());
}
BENCHMARK(BM_QQPlotDrawingAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// "T" then "G": each shows the other element, computing nothing.
void BM_QQPlotFormatSwitch(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeQQPlot> pWindow = MakeWindow<ui::CDlgAnalyzeQQPlot>(ui::IDD_ANALYZE_QQ_PLOT);
  auto* pTabular = dynamic_cast<QAbstractButton*>(ui::FindControl(*pWindow, ui::IDC_FORMAT_TABULAR));
  auto* pGraphical = dynamic_cast<QAbstractButton*>(ui::FindControl(*pWindow, ui::IDC_FORMAT_GRAPHICAL));
  const int nRuns = pWindow->GetCalculationCount();
  bool bTable = true;
  for (auto _ : state) {
    (bTable ? pTabular : pGraphical)->click();
    bTable = !bTable;
  }
  state.counters["runs_during_switches"] = pWindow->GetCalculationCount() - nRuns;
}
BENCHMARK(BM_QQPlotFormatSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
