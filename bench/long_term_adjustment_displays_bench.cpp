// The plots and tables of a long-term adjustment's comparison and MCP
// test on the long-term sites (ten years of ten-minute target data against
// twenty years of hourly reference data, on the hourly comparison grid),
// their results computed before the clock: a test of fifty random halves,
// the discontinuity test, the candidate references, the month selection.
// Each plot is built from its result and drawn at 1000 x 700 (a grab of
// the shown window on Qt's offscreen platform); each table is shown for
// the first time in a formatted-data grid.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/mcp_dataset_properties_table.h"
#include "grids/formatters/mcp_discontinuity_tables.h"
#include "grids/formatters/mcp_scorecard_tables.h"
#include "grids/formatters/onsite_vs_reference_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/plots/plot_lta_resulting_shear.h"
#include "ui/plots/plot_mcp_discontinuity_analysis.h"
#include "ui/plots/plot_mcp_performance.h"
#include "ui/plots/plot_mcp_scatter_plot.h"
#include "ui/plots/plot_monthly_selection_bar_charts.h"
#include "ui/plots/plot_onsite_reference_discrepancy_bar_charts.h"
#include "ui/plots/plot_onsite_reference_profiles.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
// The two MCP test charts pass this code as it stands. The evolution plot sets further bits on top
// of it: 0x50000 | 0x556 gives 0x50556.
constexpr std::int32_t kMAESpeed = 0x556;

// The shared state of the benchmarks below, filled in one pass by the constructor. The order of
// its steps matters: the application comes before the grid, the sites before the adjustment, and
// the finished test before the figures, so that the timed loops start from stored results.
struct SResults {
  SResults() {
    EnsureOffscreenApplication();
    bench::AddLongTermSites(m_workbook);
    m_pAdjustment = &bench::AddSiteAdjustment(m_workbook);
    // The reference is named before any figure is asked for. The candidate tables further down
    // pass the same "Ref", so the two have to change together.
    m_workbook.SetLongTermReferenceDatasets({"Ref"}, true);
    // The test type has to stand in the inputs before the run reads them. The test results table
    // later takes these same inputs from m_workhorse, which is why the object is kept as a member.
    m_workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
    m_workhorse.RunTestScenarios(*m_pAdjustment);
    // Waiting here keeps the test's work out of the timed loops and has its results in place
    // before anything reads them.
    m_workhorse.WaitForTest();
    CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
    m_pDiscontinuity = &figures.GetDiscontinuityTest(*m_pAdjustment);
    m_pCandidates = &figures.GetOnsiteVsAllOtherDatasets(*m_pAdjustment);
    m_pCandidatesExtra = &figures.GetOnsiteVsAllOtherDatasetsExtra(*m_pAdjustment, 12);
    m_pSelection = &m_pAdjustment->GetExpurgatedDatasetStats();
    // Every figure the profile plots and the properties read, made once.
    for (const std::int32_t side : {CLongTermAdjustment::TARGET, CLongTermAdjustment::REFERENCE}) {
      for (const std::int32_t frame : {CLongTermAdjustment::OWN_FRAME, CLongTermAdjustment::COMPARISON_FRAME}) {
        for (const std::int32_t period : {0, 1}) {
          // Two sides, two frames and two periods make eight blocks. Asking each for its
          // statistics and its diurnal profile here leaves the first computation outside every
          // timing.
          CFascinatingDataByType& block = m_pAdjustment->GetResultsBlock(side, frame, period, false);
          block.GetDataFrameStats(*m_pAdjustment);
          block.m_speed.GetDiurnalProfile(*m_pAdjustment);
        }
      }
      // The monthly profile is asked for by side and period but not by frame, so this loop stands
      // outside the frame loop: two sides by two periods, four calls.
      for (const std::int32_t period : {0, 1}) {
        m_pAdjustment->GetMonthlyProfile(side, period, 3, false);
      }
    }
    // A grid held as a plain member would be constructed before this constructor's body runs, and
    // so before EnsureOffscreenApplication. Qt needs the application before any widget, hence the
    // pointer filled here.
    m_pGrid = std::make_unique<ui::CGridFormattedData>();
    m_pGrid->resize(kWidth, kHeight);
    m_pGrid->show();
  }
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  CWorkhorseMCP m_workhorse;
  // This pointer and the three after it hold the addresses of objects the getters returned by
  // reference. They are taken once in the constructor and not freed here, so they hold only as
  // long as those objects stay where they are.
  const CVizadivaMCPDiscontinuityTest* m_pDiscontinuity = nullptr;
  const CVizadivaOnsiteVsAllOtherDatasets* m_pCandidates = nullptr;
  const CVizadivaOnsiteVsAllOtherDatasetsExtra* m_pCandidatesExtra = nullptr;
  const CVizadivaExpurgatedDatasetStats* m_pSelection = nullptr;
  std::unique_ptr<ui::CGridFormattedData> m_pGrid;  // made once the application is
};

// Builds the results on the first call and returns the same object afterwards. It is never
// deleted, so the grid and the workbook are not torn down among the program's static objects at
// exit, when the Qt application may already be gone.
SResults& Results() {
  static SResults* results = new SResults();
  return *results;
}

// The window shown at 1000 x 700, then built and drawn on every iteration.
template <class TPlot, class TBuild>
void BuildAndDraw(benchmark::State& state, TBuild build) {
  // The return value is dropped on purpose. The call makes the application before the plot is
  // constructed and keeps the long set-up out of the loop; the calls to Results() inside the build
  // functions then only fetch the finished object.
  Results();
  TPlot plot;
  plot.resize(kWidth, kHeight);
  plot.show();
  for (auto _ : state) {
    // One plot serves all iterations, so the time covers giving it data again and drawing it, not
    // constructing or showing the window.
    build(plot);
    // grab() renders the widget into a pixmap before it returns, so the drawing falls within the
    // iteration instead of waiting for the event loop.
    benchmark::DoNotOptimize(plot.grab());
  }
}

// For the plots beside their legend column.
template <class TPlot, class TBuild>
void BuildAndDrawHosted(benchmark::State& state, TBuild build) {
  Results();
  TPlot plot;
  // These plots get their size from the rectangle given to Create, with no parent, where the plain
  // ones are resized.
  plot.Create(nullptr, {0, 0, kWidth, kHeight});
  plot.show();
  for (auto _ : state) {
    build(plot);
    benchmark::DoNotOptimize(plot.grab());
  }
}

void BM_MCPTestBarChart(benchmark::State& state) {
  BuildAndDraw<ui::CPlotMCPPerformanceTestBarChart>(
      state, [](auto& plot) { plot.SetData(Results().m_pAdjustment, kMAESpeed); });
}
// Wall time, here and in the registrations below, also covers work done on other threads, which
// the CPU time of the benchmark's own thread would miss.
BENCHMARK(BM_MCPTestBarChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MCPTestBoxplot(benchmark::State& state) {
  BuildAndDraw<ui::CPlotMCPPerformanceTestBoxplot>(
      state, [](auto& plot) { plot.SetData(Results().m_pAdjustment, kMAESpeed); });
}
BENCHMARK(BM_MCPTestBoxplot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MCPTestEvolution(benchmark::State& state) {
  BuildAndDrawHosted<ui::CPlotMCPPerformanceTestEvolution>(
      state, [](auto& plot) { plot.SetData(Results().m_pAdjustment, 0x50000 | kMAESpeed); });
}
BENCHMARK(BM_MCPTestEvolution)->Unit(benchmark::kMillisecond)->UseRealTime();

// 87,660 concurrent hours.
void BM_MCPScatterPlot(benchmark::State& state) {
  // The count above is ten years of hours: 10 x 365.25 x 24 = 87,660.
  BuildAndDraw<ui::CPlotMCPScatterPlot>(state, [](auto& plot) {
    CLongTermAdjustment& adjustment = *Results().m_pAdjustment;
    // The concurrent data is asked for inside the timed build and is not among the figures the
    // set-up asks for, so whatever work that call does counts here.
    plot.SetData(adjustment, adjustment.GetFigures(false).GetConcurrentData(adjustment, 3), 3, "m/s",
                 platform::MakeColorRef(51, 128, 204));
  });
}
BENCHMARK(BM_MCPScatterPlot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiscontinuityPlot(benchmark::State& state) {
  BuildAndDrawHosted<ui::CPlotMCPDiscontinuityAnalysis>(state,
                                                        [](auto& plot) { plot.SetData(*Results().m_pDiscontinuity); });
}
BENCHMARK(BM_DiscontinuityPlot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultingShear(benchmark::State& state) {
  // The plot takes the workbook and a list of adjustment IDs; the list holds just the one
  // adjustment.
  BuildAndDraw<ui::CPlotLTAResultingShear>(
      state, [](auto& plot) { plot.SetData(Results().m_workbook, {Results().m_pAdjustment->GetID()}); });
}
BENCHMARK(BM_ResultingShear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthlySelection(benchmark::State& state) {
  BuildAndDraw<ui::CPlotMonthlySelectionBarCharts>(state, [](auto& plot) {
    // SetData is static and fills a list of plots from one selection result. Passing only this
    // plot times a single chart.
    ui::CPlotMonthlySelectionBarCharts::SetData(*Results().m_pSelection, {&plot});
  });
}
BENCHMARK(BM_MonthlySelection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiscrepancyBarCharts(benchmark::State& state) {
  // The steps of BuildAndDraw are written out because this plot is also given its size through
  // SetPlotSize, before it is shown and gets its data.
  Results();
  ui::CPlotOnsiteReferenceDiscrepancyBarCharts plot;
  plot.resize(kWidth, kHeight);
  plot.SetPlotSize(kWidth, kHeight);
  plot.show();
  for (auto _ : state) {
    plot.SetData(Results().m_pCandidatesExtra->m_aCandidates);
    benchmark::DoNotOptimize(plot.grab());
  }
}
BENCHMARK(BM_DiscrepancyBarCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiurnalProfiles(benchmark::State& state) {
  BuildAndDraw<ui::CPlotOnsiteReferenceDiurnalProfile>(
      state, [](auto& plot) { plot.SetData(Results().m_workbook, *Results().m_pAdjustment, 3, true, false); });
}
BENCHMARK(BM_DiurnalProfiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthlyProfiles(benchmark::State& state) {
  BuildAndDraw<ui::CPlotOnsiteReferenceMonthlyMeans>(
      state, [](auto& plot) { plot.SetDataProcessed(*Results().m_pAdjustment, false); });
}
BENCHMARK(BM_MonthlyProfiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new formatter shown in the grid on every iteration.
template <class TMake>
void FirstDisplay(benchmark::State& state, TMake make) {
  // Fetched before the loop, so that a first call builds the results outside the timing.
  SResults& results = Results();
  for (auto _ : state) {
    // The formatter lives for one iteration, so its making, its preparation and its destruction
    // are all timed. The grid is shared by all the table benchmarks and still holds the previous
    // table when the next one is displayed.
    auto formatter = make(results);
    formatter->PrepareData();
    results.m_pGrid->DisplayFormatter(*formatter, false);
    benchmark::DoNotOptimize(results.m_pGrid->GetNumberOfRows());
  }
}

void BM_ScorecardTable(benchmark::State& state) {
  // Nothing here resets the fits between iterations, so a fit made for one display can serve the
  // next. The benchmark after this one takes that reuse away.
  FirstDisplay(state, [](SResults& r) {
    return std::make_unique<ui::CGridFormatterMCPScorecardSummary>(r.m_pAdjustment, 0x50, 0x500, true);
  });
}
BENCHMARK(BM_ScorecardTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scorecard reads an algorithm not fitted yet only after fitting it,
// on the thread that shows it: every fit forgotten before each display.
void BM_ScorecardTableFittingTheAlgorithms(benchmark::State& state) {
  // Written out because FirstDisplay has no place for an untimed step between iterations.
  SResults& results = Results();
  for (auto _ : state) {
    // Only the forgetting is left out of the clock. The formatter gets the same arguments as in
    // BM_ScorecardTable, so the difference between the two timings shows what the fitting costs.
    state.PauseTiming();
    results.m_pAdjustment->ResetAlgorithmFits();
    state.ResumeTiming();
    ui::CGridFormatterMCPScorecardSummary formatter(results.m_pAdjustment, 0x50, 0x500, true);
    formatter.PrepareData();
    results.m_pGrid->DisplayFormatter(formatter, false);
  }
}
BENCHMARK(BM_ScorecardTableFittingTheAlgorithms)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TestResultsTable(benchmark::State& state) {
  FirstDisplay(state, [](SResults& r) {
    return std::make_unique<ui::CGridFormatterMCPTestResults>(r.m_workhorse.m_inputs, r.m_pAdjustment, true, true);
  });
}
BENCHMARK(BM_TestResultsTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DatasetPropertiesTable(benchmark::State& state) {
  FirstDisplay(state, [](SResults& r) {
    // Takes the adjustment by ID together with the workbook, and shows the target side only.
    return std::make_unique<ui::CGridFormatterMCPDataSetProperties>(&r.m_workbook, r.m_pAdjustment->GetID(),
                                                                    CLongTermAdjustment::TARGET, false);
  });
}
BENCHMARK(BM_DatasetPropertiesTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiscontinuityTable(benchmark::State& state) {
  FirstDisplay(state,
               [](SResults& r) { return std::make_unique<ui::CGridFormatterMCPDiscontinuityTest>(*r.m_pDiscontinuity); });
}
BENCHMARK(BM_DiscontinuityTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiscontinuityConclusions(benchmark::State& state) {
  // Reads the same stored discontinuity result as the table before it, so neither timing includes
  // the test itself.
  FirstDisplay(state, [](SResults& r) {
    return std::make_unique<ui::CGridFormatterMCPDiscontinuityTestConclusions>(*r.m_pDiscontinuity, 95.0f);
  });
}
BENCHMARK(BM_DiscontinuityConclusions)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CandidateReferencesTable(benchmark::State& state) {
  FirstDisplay(state, [](SResults& r) {
    return std::make_unique<ui::CGridFormatterPrimaryOnsiteVsAllReferenceDatasets>(*r.m_pCandidates, "Ref", false);
  });
}
BENCHMARK(BM_CandidateReferencesTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CandidateReferencesExtraTable(benchmark::State& state) {
  // Uses the extra candidates result, the one the discrepancy bar charts draw from, where the
  // table before it uses the plain one.
  FirstDisplay(state, [](SResults& r) {
    return std::make_unique<ui::CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra>(*r.m_pCandidatesExtra, "Ref");
  });
}
BENCHMARK(BM_CandidateReferencesExtraTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
