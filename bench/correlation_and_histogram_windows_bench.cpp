// The correlation and histogram windows' full refresh on the workbook of
// the ten-year 10-minute mast file, eight of its columns typed as speeds
// at 80 to 20 m: the refresh message, then what the window shows (the
// correlation matrix's table; the chosen column's histogram, 1000 x 700)
// drawn into an off-screen image. The anchor of each runs the window's
// statistics units alone on the same columns and filter in the same run
// (the histogram's also draws its plot on a bare plot of the same size);
// the target is within 1.2 x the anchor, and what the window adds under
// 300 ms. The correlation window's choice of display, which computes
// nothing once both units exist, is timed on its own (target under
// 100 ms). Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "bench/typed_mast_workbook.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/window_messages.h"
#include "ui/analysis/dlg_analyze_correlation.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/plots/plot_single_pdf.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::bench::RenderShown;
using Correlation = ui::CDlgAnalyzeCorrelation;
using Histogram = ui::CDlgAnalyzeHistogram;

constexpr int kSpeedColumns = 8;

// The typed workbook with seven more speeds below its 80 m one, once.
CWorkbook& SpeedsWorkbook() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    CWorkbook& typed = aeolyx_engine_lib::bench::TypedMastWorkbook();
    aeolyx_engine_lib::CDataFrame& frame = *typed.GetFirstDataset()->m_pDataFrame;
    const std::vector<std::string> ids = aeolyx_engine_lib::bench::GetColumnIDs(frame);
    aeolyx_engine_lib::CDataFrameChangerBasic changer(frame);
    for (int n = 1; n < kSpeedColumns; ++n) {
      const std::string& id = ids[static_cast<std::size_t>(n + 3)];
      changer.SetColumnType(id, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
      changer.SetColumnHeight(id, 80.0f - 10.0f * static_cast<float>(n - 1) - 5.0f);
    }
    return typed;
  }();
  return workbook;
}

template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(int nDialogID, int nResultID) {
  SpeedsWorkbook();
  auto pWindow = aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<TWindow>(nDialogID);
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *ui::FindControl(*pWindow, nResultID));
  return pWindow;
}

// The matrix on the grid the window computes on: the first dataset's.
aeolyx_engine_lib::CFilterCriteria CorrelationCriteria(const Correlation& window) {
  aeolyx_engine_lib::CFilterCriteria criteria(*window.GetFilterCriteria());
  criteria.SetTimeContext(aeolyx_engine_lib::CWorkbookQuery(&SpeedsWorkbook()).GetFirstDatasetTimeContext());
  return criteria;
}

// ---- Correlation: the matrix of the eight speeds ----

void BM_CorrelationMatrixFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeWindow<Correlation>(ui::IDD_ANALYZE_CORRELATION, ui::IDC_CORRELATION_GRID_R2);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderShown(*ui::FindControl(*pWindow, ui::IDC_CORRELATION_GRID_R2));
  }
  state.counters["columns"] = static_cast<double>(pWindow->GetDisplayedColumns().size());
}
BENCHMARK(BM_CorrelationMatrixFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CorrelationMatrixUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeWindow<Correlation>(ui::IDD_ANALYZE_CORRELATION, ui::IDC_CORRELATION_GRID_R2);
  const aeolyx_engine_lib::CFilterCriteria criteria = CorrelationCriteria(*pWindow);
  const aeolyx_engine_lib::STypeSubtypeKey speeds{
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaCorrelationMatrix matrix;
    matrix.Generate(SpeedsWorkbook(), speeds, criteria);
    benchmark::DoNotOptimize(&matrix);
  }
}
BENCHMARK(BM_CorrelationMatrixUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Against distance and back: the matrix is kept.
void BM_CorrelationDisplaySwitch(benchmark::State& state) {
  const auto pWindow = MakeWindow<Correlation>(ui::IDD_ANALYZE_CORRELATION, ui::IDC_CORRELATION_GRID_R2);
  auto* pDistance = ui::FindControlAs<QRadioButton>(*pWindow, ui::IDC_CORRELATION_VS_DISTANCE);
  auto* pMatrix = ui::FindControlAs<QRadioButton>(*pWindow, ui::IDC_CORRELATION_MATRIX);
  const int nRuns = pWindow->GetMatrixRuns();
  for (auto _ : state) {
    pDistance->click();
    pMatrix->click();
    RenderShown(*ui::FindControl(*pWindow, ui::IDC_CORRELATION_GRID_R2));
  }
  state.counters["runs_during_switches"] = pWindow->GetMatrixRuns() - nRuns;
}
BENCHMARK(BM_CorrelationDisplaySwitch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Histogram: the chosen column (the 80 m speed) ----

std::unique_ptr<Histogram> MakeHistogram() {
  auto pWindow = MakeWindow<Histogram>(ui::IDD_ANALYZE_HISTOGRAM, ui::IDC_HISTOGRAM_PRIMARY_COLUMN);
  pWindow->GetAnalysisButton(Histogram::SELECTED_COLUMN)->click();
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *pWindow->GetSinglePlot());
  return pWindow;
}

void BM_HistogramFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeHistogram();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderShown(*pWindow->GetSinglePlot());
  }
  state.counters["bins"] = pWindow->GetCaboodle().m_aVizadivas.empty()
                               ? 0.0
                               : static_cast<double>(pWindow->GetCaboodle().m_aVizadivas.front().m_vizadiva.GetNumberOfBins());
}
BENCHMARK(BM_HistogramFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_HistogramUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeHistogram();
  const TriKey key = pWindow->GetPrimaryCombo()->GetSelectedColumnKey();
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  ui::CPlotSinglePDF plot;
  plot.resize(aeolyx_engine_lib::bench::kPlotWidth, aeolyx_engine_lib::bench::kPlotHeight);
  plot.show();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle caboodle;
    caboodle.GenerateVizadivas(SpeedsWorkbook(), criteria, {key}, aeolyx_engine_lib::CBinSettings(), false);
    plot.SetData(caboodle.m_aVizadivas.front().m_vizadiva, 0x0000FF, false);
    RenderShown(plot);
  }
}
BENCHMARK(BM_HistogramUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
