// The scatter plot and ratios windows' full refresh on the workbook of the
// ten-year 10-minute mast file, for two speed columns: the refresh message,
// then the plot, 1000 x 700, drawn into an off-screen image. The anchor of
// each does the same pairing and fit through the engine's calls alone and
// draws the same series with a bare plot of the same size; the target is
// within 1.25 x the anchor. The bootstrap selector's change, which computes
// nothing, is timed on its own (target under 100 ms). Qt's offscreen
// platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "platform/draw_context.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/panes/window_factory.h"

namespace {

using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

constexpr int kPlotWidth = 1000;
constexpr int kPlotHeight = 700;

// Master mode on, so that the bootstrap is offered.
class CMasterPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  bool GetMaster() const override { return true; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "bench"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
};

struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::SetUserPreferences(&preferences);
    aeolyx_engine_lib::bench::ImportMastFile(workbook);
    ui::RegisterAnalysisWindows(windows);
  }
  CMasterPreferences preferences;
  CWorkbook workbook;
  ui::CAnalysisWindowFactory windows;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// The window the program makes, sized for a 1000 x 700 plot, refreshed
// once, with its second column the next entry of the first's list.
template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(int nDialogID, int nYColumnID) {
  SEnvironment& e = Environment();
  std::unique_ptr<TWindow> pWindow(
      dynamic_cast<TWindow*>(e.windows.MakeWindow(nDialogID, e.workbook, nullptr).release()));
  pWindow->show();
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  pWindow->resize(pWindow->GetPlot()->x() + kPlotWidth, kPlotHeight);
  auto* pY = dynamic_cast<QComboBox*>(ui::FindControl(*pWindow, nYColumnID));
  pY->setCurrentIndex(1);
  emit pY->activated(1);
  return pWindow;
}

void Render(plotting::MPlotCurvilinear& plot) {
  platform::CImageDC dc(kPlotWidth, kPlotHeight);
  plot.Render(dc);
  benchmark::DoNotOptimize(dc.PeekImage().constBits());
}

template <class TWindow>
void FullRefresh(benchmark::State& state, int nDialogID, int nYColumnID) {
  const std::unique_ptr<TWindow> pWindow = MakeWindow<TWindow>(nDialogID, nYColumnID);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Render(*pWindow->GetPlot());
  }
  state.counters["pairs"] = static_cast<double>(pWindow->GetXValues().size());
  state.counters["plot_width"] = pWindow->GetPlot()->width();
}

// The same pairs, fit and drawing through the engine's calls and a bare
// plot.
template <class TWindow>
void EngineAnchor(benchmark::State& state, int nDialogID, int nXColumnID, int nYColumnID, bool bCoarsest) {
  const std::unique_ptr<TWindow> pWindow = MakeWindow<TWindow>(nDialogID, nYColumnID);
  CWorkbook& workbook = Environment().workbook;
  const auto key = [&pWindow](int nID) {
    return dynamic_cast<ui::CComboBoxOfColumns*>(ui::FindControl(*pWindow, nID))->GetSelectedColumnKey();
  };
  const TriKey xKey = key(nXColumnID);
  const TriKey yKey = key(nYColumnID);
  aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  std::size_t pairs = 0;
  for (auto _ : state) {
    const aeolyx_engine_lib::CWorkbookQuery query(&workbook);
    const CTimeContext grid =
        bCoarsest ? query.GetCoarsestTimeContext({xKey, yKey}) : query.GetCommonTimeContext({xKey, yKey});
    criteria.SetTimeContext(grid);
    const aeolyx_engine_lib::CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {xKey, yKey}, criteria);
    const std::vector<float> x = workbook.GetResampledDataColumn(xKey, chain)->GetValues(chain, false);
    const std::vector<float> y = workbook.GetResampledDataColumn(yKey, chain)->GetValues(chain, false);
    aeolyx_engine_lib::CStatsBasic statsX;
    aeolyx_engine_lib::CStatsBasic statsY;
    statsX.Calculate(x, false);
    statsY.Calculate(y, false);
    const CRegressionResultsLLS fit(x, y);
    plotting::MPlotCurvilinear plot;
    plot.resize(kPlotWidth, kPlotHeight);
    plot.AddColorSchemeSeries(x, y, std::make_unique<std::vector<std::int64_t>>(chain.GetTimeStepIndices()), 0xFF,
                              "Data", "m/s", grid, true);
    plot.Refresh();
    Render(plot);
    pairs = x.size();
    benchmark::DoNotOptimize(fit.m_fSlope);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}

void BM_ScatterPlotFullRefresh(benchmark::State& state) {
  FullRefresh<ui::CDlgAnalyzeScatterPlot>(state, ui::IDD_ANALYZE_SCATTER_PLOT, ui::IDC_SCATTER_Y_COLUMN);
}
BENCHMARK(BM_ScatterPlotFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ScatterPlotEngineAnchor(benchmark::State& state) {
  EngineAnchor<ui::CDlgAnalyzeScatterPlot>(state, ui::IDD_ANALYZE_SCATTER_PLOT, ui::IDC_SCATTER_X_COLUMN,
                                           ui::IDC_SCATTER_Y_COLUMN, false);
}
BENCHMARK(BM_ScatterPlotEngineAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RatiosFullRefresh(benchmark::State& state) {
  FullRefresh<ui::CDlgAnalyzeRatios>(state, ui::IDD_ANALYZE_RATIOS, ui::IDC_RATIOS_NUMERATOR_COLUMN);
}
BENCHMARK(BM_RatiosFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RatiosEngineAnchor(benchmark::State& state) {
  EngineAnchor<ui::CDlgAnalyzeRatios>(state, ui::IDD_ANALYZE_RATIOS, ui::IDC_RATIOS_DENOMINATOR_COLUMN,
                                      ui::IDC_RATIOS_NUMERATOR_COLUMN, true);
}
BENCHMARK(BM_RatiosEngineAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The bootstrap selector between two resamples: each change hands one
// resample's points and line to the plot, computing nothing; the plot's
// drawing is timed apart below.
void BM_ScatterPlotBootstrapSelectorChange(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeScatterPlot> pWindow =
      MakeWindow<ui::CDlgAnalyzeScatterPlot>(ui::IDD_ANALYZE_SCATTER_PLOT, ui::IDC_SCATTER_Y_COLUMN);
  dynamic_cast<QAbstractButton*>(ui::FindControl(*pWindow, ui::IDC_SCATTER_BOOTSTRAP))->click();
  auto* pSelector = dynamic_cast<QComboBox*>(ui::FindControl(*pWindow, ui::IDC_SCATTER_BOOTSTRAP_SELECTOR));
  const int nPairings = pWindow->GetPairingCount();
  int nEntry = 1;
  for (auto _ : state) {
    pSelector->setCurrentIndex(nEntry);
    nEntry = 3 - nEntry;
  }
  state.counters["pairings_during_run"] = pWindow->GetPairingCount() - nPairings;
}
BENCHMARK(BM_ScatterPlotBootstrapSelectorChange)->Unit(benchmark::kMillisecond);

// The drawing alone: the window's plot, as the refresh left it, drawn
// into the off-screen image.
void BM_ScatterPlotDrawingAlone(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgAnalyzeScatterPlot> pWindow =
      MakeWindow<ui::CDlgAnalyzeScatterPlot>(ui::IDD_ANALYZE_SCATTER_PLOT, ui::IDC_SCATTER_Y_COLUMN);
  for (auto _ : state) {
    Render(*pWindow->GetPlot());
  }
  state.counters["markers"] = static_cast<double>(pWindow->GetXValues().size());
}
BENCHMARK(BM_ScatterPlotDrawingAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
