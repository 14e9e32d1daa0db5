// The summary graphs pane on the seeded ten-year 10-minute mast (525,960
// steps, speeds at four heights and a vane): its full recomputation (CreateGraphs, the five graphs loaded) and,
// as its anchor, the five statistics computations alone in the same order
// (coverage, shear profiles, rose, monthly means, diurnal profiles); the
// target is within 1.15 x the anchor. The pane's first paint after a
// recomputation, 1200 x 900 pixels into an off-screen image, is timed on
// its own (target under 100 ms), and each graph's share of it, warm and
// right after the statistics as the recomputation draws it. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <memory>

#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/data_coverage.h"
#include "ui/analysis/dlg_workbook_graphs.h"
#include "ui/analysis/workbook_summary_units.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_frequency_by_sector.h"
#include "ui/plots/plot_monthly_means_profile.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace {

using aeolyx_engine_lib::CWorkbook;

constexpr int kPaneWidth = 1200;
constexpr int kPaneHeight = 900;
constexpr std::int32_t kMonthsOfYear = 1;

// The pane with its status reports dropped instead of shown in a pop-up.
class CQuietGraphs final : public ui::CDlgWorkbookGraphs {
 public:
  using ui::CDlgWorkbookGraphs::CDlgWorkbookGraphs;

 protected:
  std::shared_ptr<callbacks::ICallbackReceiver> MakeStatusReceiver() override {
    return std::make_shared<callbacks::CQuietReceiver>();
  }
};

struct SEnvironment {
  SEnvironment() : mast(*aeolyx_engine_lib::bench::BuildSeededMast()), workbook(mast.m_workbook) {
    EnsureOffscreenApplication();
    pane = std::make_unique<CQuietGraphs>(&workbook, nullptr);
    pane->resize(kPaneWidth, kPaneHeight);
    pane->show();
  }
  aeolyx_engine_lib::bench::SSeededMast& mast;
  CWorkbook& workbook;
  std::unique_ptr<CQuietGraphs> pane;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

void BM_SummaryGraphsCreate(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    e.pane->CreateGraphs();
  }
  state.counters["rose_series"] = static_cast<double>(e.pane->GetRosePlot().GetSeriesCount());
  state.counters["coverage_rows"] = static_cast<double>(e.pane->GetCoverage().GetRows().size());
  state.counters["shear_series"] = static_cast<double>(e.pane->GetShearPlot().GetSeriesCount());
  state.counters["monthly_series"] = static_cast<double>(e.pane->GetMonthlyPlot().GetSeriesCount());
  state.counters["diurnal_series"] = static_cast<double>(e.pane->GetDiurnalPlot().GetSeriesCount());
}
BENCHMARK(BM_SummaryGraphsCreate)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The same with the pane hidden: nothing is painted during the run (no
// waiting texts, no repaints while messages are pumped), which tells the
// painting's share.
void BM_SummaryGraphsCreateHidden(benchmark::State& state) {
  SEnvironment& e = Environment();
  e.pane->hide();
  for (auto _ : state) {
    e.pane->CreateGraphs();
  }
  e.pane->show();
}
BENCHMARK(BM_SummaryGraphsCreateHidden)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The same statistics without the pane: the summary's units, the monthly
// means of the summary's speed columns as the monthly plot computes them.
void RunStatistics(SEnvironment& e) {
  const auto quiet = std::make_shared<callbacks::CQuietReceiver>();
  ui::SWorkbookSummaryUnits units;
  const aeolyx_engine_lib::CFilterCriteria filter(e.workbook);
  units.ComputeCoverage(e.workbook);
  units.ComputeShear(e.workbook, quiet);
  units.ComputeRose(e.workbook, filter, quiet);
  units.m_monthly.GenerateVizadivas(
      e.workbook,
      aeolyx_engine_lib::CWorkbookQuery(&e.workbook)
          .GetSummaryColumnKeys(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)),
      filter, kMonthsOfYear, aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month());
  units.ComputeDiurnal(e.workbook, filter, quiet);
  benchmark::DoNotOptimize(units.m_diurnal.GetEntries().size());
}

void BM_SummaryGraphsStatisticsAnchor(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    RunStatistics(e);
  }
}
BENCHMARK(BM_SummaryGraphsStatisticsAnchor)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The whole pane drawn once after a recomputation, as its first paint.
void BM_SummaryGraphsFirstPaint(benchmark::State& state) {
  SEnvironment& e = Environment();
  e.pane->CreateGraphs();
  e.pane->ShowGraphs();
  e.pane->LayoutGraphs();
  for (auto _ : state) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
    e.pane->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SummaryGraphsFirstPaint)->Unit(benchmark::kMillisecond);

// Each graph of that paint on its own, into an image of its size: where the
// recomputation's painting goes (0 coverage strip, 1 shear profile, 2 rose,
// 3 monthly profile, 4 diurnal profile).
// The graph of that number in the pane after a recomputation, shown and
// laid out.
QWidget& LoadedGraph(SEnvironment& e, std::int64_t number) {
  e.pane->CreateGraphs();
  e.pane->ShowGraphs();
  e.pane->LayoutGraphs();
  QWidget* const graphs[] = {&e.pane->GetCoverage(), &e.pane->GetShearPlot(), &e.pane->GetRosePlot(),
                             &e.pane->GetMonthlyPlot(), &e.pane->GetDiurnalPlot()};
  return *graphs[number];
}

void BM_SummaryGraphPaint(benchmark::State& state) {
  QWidget& graph = LoadedGraph(Environment(), state.range(0));
  QImage image(graph.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    graph.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SummaryGraphPaint)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Each graph drawn as the recomputation draws it: right after statistics
// that went through the ten years of columns (run untimed before every
// paint), which leave the caches holding their data instead of the
// drawing's code, fonts and pixels.
void BM_SummaryGraphPaintAfterStatistics(benchmark::State& state) {
  SEnvironment& e = Environment();
  QWidget& graph = LoadedGraph(e, state.range(0));
  QImage image(graph.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    RunStatistics(e);
    state.ResumeTiming();
    graph.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SummaryGraphPaintAfterStatistics)->DenseRange(0, 4)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
