// The data coverage, DMap, diurnal profile, seasonality profile and long
// term patterns windows' full refresh on the workbook of the ten-year 10-minute mast
// file: the refresh message, then the visible plot, 1000 x 700, drawn into
// an off-screen image. The anchor of each runs the same statistics units
// alone on the same columns and filter and draws their result with a bare
// plot of the same size; the target is within 1.2 x the anchor, and what
// the window adds under 300 ms. Changes that only redisplay (the coverage
// window's format switch, the map's colour scheme, the long term
// patterns' format switch) are timed on their own
// (target under 100 ms). Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/longterm/long_term_analysis.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/plots/plot_annual_means.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/seasonality_percentile_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "platform/draw_context.h"
#include "platform/window_messages.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_dmap.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "ui/analysis/dlg_analyze_dmap.h"
#include "ui/analysis/dlg_analyze_seasonality_profile.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/checkbox_list.h"
#include "widgets/panes/window_factory.h"
#include "ui/plots/dozen_plots.h"
#include "ui/plots/plot_data_recovery.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

using aeolyx_engine_lib::bench::kPlotHeight;
using aeolyx_engine_lib::bench::kPlotWidth;
using aeolyx_engine_lib::bench::RenderAtPlotSize;

// The anchors look up keys taken from a window in this workbook, so both must mean the same one.
// It is handed out by reference, because the statistics units work on the loaded columns
// themselves.
CWorkbook& Workbook() { return aeolyx_engine_lib::bench::AnalysisWindowEnvironment().workbook; }

// The window the program makes, refreshed once, sized so that its result
// widget is 1000 x 700.
template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(int nDialogID, QWidget* (*result)(const TWindow&)) {
  // The window comes back already refreshed once, so building it and its first refresh stay
  // outside every timed loop that uses it.
  std::unique_ptr<TWindow> pWindow = aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<TWindow>(nDialogID);
  // The widget is passed as a function because it belongs to a window that does not exist until
  // the step above. The function is called once the window is made and refreshed, and its result
  // is dereferenced at once, so it must not return null.
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *result(*pWindow));
  return pWindow;
}

// A widget that is no plot of its own (the twelve-plot panel, the triple
// plot) drawn the way the screen gets it.
void Grab(QWidget& widget) {
  // The image is made anew on each call, so its allocation is timed for the window and for its
  // anchor alike and cancels out when the two are compared.
  QImage image(kPlotWidth, kPlotHeight, QImage::Format_ARGB32_Premultiplied);
  // Qt's render() draws child widgets too by default, which brings the separate plots of a panel
  // into the one image. What lies beyond 1000 x 700 is cut off, hence the sizing of the widget
  // beforehand.
  widget.render(&image);
  // Handing over the pixel pointer keeps the compiler from treating the drawing as unused work.
  // constBits() reads without detaching, so no copy of the image can slip into the timing.
  benchmark::DoNotOptimize(image.constBits());
}

// The anchors' plots are shown as the windows' are: a plot without a
// window skips work that one on the screen does.

// ---- DMap: the first column ----

QWidget* DMapPlot(const ui::CDlgAnalyzeDMap& window) { return window.GetPlot(); }

// The window is made once, before the loop, and each pass refreshes that same window. The plot is
// drawn right after the message, so the measurement depends on the refresh being finished when
// SendWindowMessage returns.
void BM_DMapFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeWindow<ui::CDlgAnalyzeDMap>(ui::IDD_ANALYZE_DMAP, DMapPlot);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(*pWindow->GetPlot());
  }
  // Read after the loop, so it costs no measured time. It shows how much the map held, and a count
  // of 0 would reveal that an impressively quick run had drawn an empty map.
  state.counters["days"] = static_cast<double>(pWindow->GetPlot()->GetDayCount());
}
// MinTime repeats the loop until about a second has been measured, so a slow refresh still gets
// several passes. The unit affects only how the result is printed.
BENCHMARK(BM_DMapFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The filtered steps of the same column and a bare map of them.
void BM_DMapUnitsAnchor(benchmark::State& state) {
  // The anchor needs this window only for its selected column and filter. It is never refreshed
  // inside the loop, so none of its work is counted.
  const auto pWindow = MakeWindow<ui::CDlgAnalyzeDMap>(ui::IDD_ANALYZE_DMAP, DMapPlot);
  CWorkbook& workbook = Workbook();
  const TriKey key = pWindow->GetColumnCombo()->GetSelectedColumnKey();
  // The anchor holds a criteria object of its own, built once from the window's, so every pass
  // filters by the same conditions.
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  // The selected key has to name a column of this workbook, since the result is dereferenced
  // straight away.
  const aeolyx_engine_lib::CDataColumn& column = *workbook.GetDataColumn(key);
  plotting::MPlotDMap plot;
  plot.resize(kPlotWidth, kPlotHeight);
  plot.show();
  for (auto _ : state) {
    // Filtering sits inside the loop because the window's refresh has to do it as well. Moved
    // above the loop, it would make the anchor look faster and the window's own share look larger
    // than it is.
    const aeolyx_engine_lib::CSegmentChain steps =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {key}, criteria);
    // The date range, label and units are asked for again in each pass, so their cost counts
    // towards the anchor along with the map's own preparation.
    plot.SetData(column, column.GetValues(), steps,
                 criteria.GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true)), column.GetLabel(false),
                 column.GetUnitsText());
    RenderAtPlotSize(plot);
  }
}
BENCHMARK(BM_DMapUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// No refresh message is sent here, so a pass holds just the button's handler and one drawing.
// click() does nothing on a disabled button, so the button has to be enabled for the figure to
// mean anything.
void BM_DMapChangeColorScheme(benchmark::State& state) {
  const auto pWindow = MakeWindow<ui::CDlgAnalyzeDMap>(ui::IDD_ANALYZE_DMAP, DMapPlot);
  for (auto _ : state) {
    pWindow->GetChangeColorSchemeButton()->click();
    RenderAtPlotSize(*pWindow->GetPlot());
  }
}
BENCHMARK(BM_DMapChangeColorScheme)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Data coverage: valid data of all 35 columns ----

QWidget* CoverageViewer(const ui::CDlgAnalyzeDataRecovery& window) { return window.GetCoverageViewer(); }

// MakeWindow's refresh ran with the ticks the window opened with. The columns are ticked
// afterwards and the handler is then called directly, so the window has taken in the new selection
// before the caller starts timing.
std::unique_ptr<ui::CDlgAnalyzeDataRecovery> MakeCoverageOfAllColumns() {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeDataRecovery>(ui::IDD_ANALYZE_DATA_RECOVERY, CoverageViewer);
  pWindow->GetColumnList()->CheckAllEnabled();
  pWindow->OnFilterSettingsChanged();
  return pWindow;
}

void BM_DataCoverageValidDataFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeCoverageOfAllColumns();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(*pWindow->GetCoverageViewer());
  }
  // The anchor reports its number of checked keys under the same counter name, so the two can be
  // laid side by side to see that both runs covered the same amount of data.
  state.counters["rows"] = static_cast<double>(pWindow->GetCoverageViewer()->GetRows().size());
}
BENCHMARK(BM_DataCoverageValidDataFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DataCoverageValidDataUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeCoverageOfAllColumns();
  CWorkbook& workbook = Workbook();
  const std::vector<TriKey> keys = pWindow->GetColumnList()->GetCheckedColumnKeys();
  // The window itself turns its ticked flags into the filter, so the anchor cannot drift from the
  // conditions the window applies.
  const aeolyx_engine_lib::CFilterCriteria filter =
      pWindow->MakeValidFlagFilter(pWindow->GetFlagList()->GetCheckedFlagIDs());
  plotting::CDataCoverage viewer;
  viewer.resize(kPlotWidth, kPlotHeight);
  viewer.show();
  for (auto _ : state) {
    // A new unit in each pass means no result is carried over from the one before. It lives until
    // the end of the pass, so it still exists while the viewer draws from it.
    aeolyx_engine_lib::CVizadivaDataRecoveryStats unit;
    unit.Generate(workbook, keys, filter, false);
    viewer.SetCoverageInfo(unit);
    RenderAtPlotSize(viewer);
  }
  state.counters["rows"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_DataCoverageValidDataUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The table and back: nothing is computed.
void BM_DataCoverageFormatSwitch(benchmark::State& state) {
  const auto pWindow = MakeCoverageOfAllColumns();
  for (auto _ : state) {
    // Each pass makes two switches and one drawing, so a reading of 60 ms would be the cost of all
    // three together. Ending on button 0 matters: the viewer is the visible widget again when it
    // is drawn, and the next pass starts from the same state.
    pWindow->GetFormatButton(1)->click();
    pWindow->GetFormatButton(0)->click();
    RenderAtPlotSize(*pWindow->GetCoverageViewer());
  }
}
BENCHMARK(BM_DataCoverageFormatSwitch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Data coverage: recovery rate by year and month ----

QWidget* YearAndMonthPlot(const ui::CDlgAnalyzeDataRecovery& window) {
  return window.GetVersusPlot(ui::CDlgAnalyzeDataRecovery::BY_YEAR_AND_MONTH);
}

std::unique_ptr<ui::CDlgAnalyzeDataRecovery> MakeYearAndMonth() {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeDataRecovery>(ui::IDD_ANALYZE_DATA_RECOVERY, CoverageViewer);
  pWindow->GetDisplayCombo()->SelectItemData(ui::CDlgAnalyzeDataRecovery::RECOVERY_RATE);
  // Qt emits activated when a user picks an item, not when code changes the selection. It is
  // therefore emitted by hand, here and for the second combo box, so that the window acts on the
  // choice.
  emit pWindow->GetDisplayCombo()->activated(pWindow->GetDisplayCombo()->currentIndex());
  pWindow->GetVersusCombo()->SelectItemData(ui::CDlgAnalyzeDataRecovery::BY_YEAR_AND_MONTH);
  emit pWindow->GetVersusCombo()->activated(pWindow->GetVersusCombo()->currentIndex());
  // MakeWindow fitted the coverage viewer, but from here on a different widget is drawn, so the
  // window is sized a second time for that one.
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *YearAndMonthPlot(*pWindow));
  return pWindow;
}

void BM_DataCoverageByYearAndMonthFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeYearAndMonth();
  // The cast to a reference throws std::bad_cast if the window holds another kind of plot, rather
  // than letting the wrong one be timed. The reference is taken once, so it relies on a refresh
  // keeping the same plot widget.
  auto& plot = dynamic_cast<ui::CPlotDataRecoveryByYearAndMonth&>(*YearAndMonthPlot(*pWindow));
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    // The inner plot alone is drawn, as in the anchor, so both images show the same area.
    RenderAtPlotSize(plot.GetCurvilinearPlot());
  }
  state.counters["series"] = static_cast<double>(plot.GetCurvilinearPlot().GetSeriesCount());
}
BENCHMARK(BM_DataCoverageByYearAndMonthFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DataCoverageByYearAndMonthUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeYearAndMonth();
  CWorkbook& workbook = Workbook();
  const aeolyx_engine_lib::CVizadivaSettings settings(*pWindow->GetSettings());
  // The frame comes from the workbook's first dataset, which must therefore exist. It is looked up
  // once, as it stays the same for all passes.
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  ui::CPlotDataRecoveryByYearAndMonth plot;
  plot.resize(kPlotWidth, kPlotHeight);
  plot.show();
  for (auto _ : state) {
    // The plot takes two results, the rates by year and month and those by month, so both units
    // are run in every pass. Both stay alive until the drawing is done.
    aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth byYear;
    byYear.Generate(workbook, settings);
    aeolyx_engine_lib::CVizadivaDataRecoveryByMonth byMonth;
    byMonth.Generate(workbook, settings);
    plot.SetData(byYear, byMonth, frame, 0);
    RenderAtPlotSize(plot.GetCurvilinearPlot());
  }
}
BENCHMARK(BM_DataCoverageByYearAndMonthUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Diurnal profile by month: the file's columns are of no speed type,
// so the first three are ticked as a user does ----

QWidget* DozenPlots(const ui::CDlgAnalyzeDiurnalProfile& window) { return window.GetMonthlyPlots(); }

std::unique_ptr<ui::CDlgAnalyzeDiurnalProfile> MakeDiurnalByMonth() {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeDiurnalProfile>(ui::IDD_ANALYZE_DIURNAL_PROFILE, DozenPlots);
  pWindow->GetDisplayButton(ui::CDlgAnalyzeDiurnalProfile::BY_MONTH)->click();
  // The list must have at least three entries, as rows 0, 1 and 2 are ticked without a check. The
  // anchor asks for GetProfiledKeys right after this function, so the ticks must have reached the
  // window by the time it returns.
  for (int n = 0; n < 3; ++n) {
    pWindow->GetColumnList()->SetCheck(n, true, true);
  }
  return pWindow;
}

void BM_DiurnalProfileByMonthFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeDiurnalByMonth();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Grab(*pWindow->GetMonthlyPlots());
  }
  state.counters["columns"] = static_cast<double>(pWindow->GetMonthlyPlots()->GetChannelCount());
}
BENCHMARK(BM_DiurnalProfileByMonthFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Both units on the same keys and filter, their series on a bare panel.
void BM_DiurnalProfileByMonthUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeDiurnalByMonth();
  CWorkbook& workbook = Workbook();
  const std::vector<TriKey> keys = pWindow->GetProfiledKeys();
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  ui::CDozenPlots plots;
  plots.resize(kPlotWidth, kPlotHeight);
  plots.show();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle annual;
    annual.GenerateVizadivasForColumns(workbook, keys, criteria);
    aeolyx_engine_lib::CVizadivaDiurnalProfileByMonthCaboodle monthly;
    monthly.GenerateVizadivas(workbook, keys, criteria);
    // The panel is kept between passes and channels are added to what it holds. Without this step
    // three keys would give 3 channels in the first pass, 6 in the second and 9 in the third, and
    // every pass would be slower than the last.
    plots.RemoveAllChannels();
    for (const TriKey& key : keys) {
      std::vector<std::vector<float>> series;
      for (const auto& month : monthly.GetProfiles(key)->m_aMonths) {
        series.push_back(month.GetHourlyMeans());
      }
      // The annual profile goes in after the monthly ones, and the position in the list is all
      // that tells them apart. With twelve months it is the thirteenth series, at index 12.
      series.push_back(annual.GetDiurnalProfile(key)->GetHourlyMeans());
      plots.AddChannel(series, 0, key.m_sColumnID, "");
    }
    // Called once, after all channels are in, so the panel is not updated again for each key.
    plots.UpdatePlots();
    Grab(plots);
  }
}
BENCHMARK(BM_DiurnalProfileByMonthUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Seasonality profile: the first column ----

QWidget* TriplePlot(const ui::CDlgAnalyzeSeasonalityProfile& window) { return window.GetPlot(); }

void BM_SeasonalityProfileFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeWindow<ui::CDlgAnalyzeSeasonalityProfile>(ui::IDD_ANALYZE_SEASONALITY_PROFILE, TriplePlot);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Grab(*pWindow->GetPlot());
  }
  // Counts the columns of the profile frame left by the last refresh, outside the measured time.
  state.counters["series"] = static_cast<double>(pWindow->GetProfileFrame().GetColumnSlots().size());
}
BENCHMARK(BM_SeasonalityProfileFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SeasonalityProfileUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeWindow<ui::CDlgAnalyzeSeasonalityProfile>(ui::IDD_ANALYZE_SEASONALITY_PROFILE, TriplePlot);
  CWorkbook& workbook = Workbook();
  const TriKey key = pWindow->GetColumnCombo()->GetSelectedColumnKey();
  const aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
  // Declared before the plot, which shows its columns: it goes last.
  aeolyx_engine_lib::CDataFrame frame;
  plotting::CTripleTimeSeriesPlot plot;
  plot.resize(kPlotWidth, kPlotHeight);
  plot.show();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaSeasonalityProfile unit;
    unit.Generate(workbook, key, criteria, false);
    {
      // The inner braces end the changer's life before ShowDataFrame reads the frame, so anything
      // it does on destruction is complete by then. It is created ahead of Clear() so that
      // emptying and refilling fall within the same change.
      aeolyx_engine_lib::CDataFrameChangerComplete changer(frame);
      // The same frame serves every pass, so the previous pass's columns have to go before new
      // ones are made.
      frame.Clear();
      aeolyx_engine_lib::CreatePercentileColumns(unit, changer, 10.0f);
    }
    // The frame has to be shown again in each pass, because the columns the plot was given last
    // time were cleared above.
    plot.ShowDataFrame(frame, {}, {}, false);
    Grab(plot);
  }
}
BENCHMARK(BM_SeasonalityProfileUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);


// ---- Long term patterns: the trend analysis of the first column's annual
// means, and the frequency histogram by year ----

using LongTerm = ui::CDlgAnalyzeLongTermPatterns;

QWidget* TrendPlot(const LongTerm& window) { return window.GetDisplayPlot(LongTerm::TREND_ANALYSIS, false); }

std::unique_ptr<LongTerm> MakeLongTerm(int nDisplay) {
  auto pWindow = MakeWindow<LongTerm>(ui::IDD_ANALYZE_LONG_TERM_PATTERNS, TrendPlot);
  // The graphical format is chosen first, since the callers go on to draw a plot and not the
  // table.
  pWindow->GetFormatButton(LongTerm::GRAPHICAL)->click();
  pWindow->GetDisplayCombo()->SelectItemData(nDisplay);
  emit pWindow->GetDisplayCombo()->activated(pWindow->GetDisplayCombo()->currentIndex());
  // For the trend analysis this is the widget MakeWindow already fitted. For any other display it
  // is a different one, which has not been sized yet.
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *pWindow->GetDisplayPlot(nDisplay, false));
  return pWindow;
}

// The plot is looked up on every call, so callers inside a loop get the current one even after a
// refresh. The display asked for must be a curvilinear plot with a legend, or the cast throws
// std::bad_cast.
plotting::MPlotCurvilinear& CurvilinearOf(const LongTerm& window, int nDisplay) {
  return dynamic_cast<plotting::MPlotCurvilinearWithLegend&>(*window.GetDisplayPlot(nDisplay, false))
      .GetCurvilinearPlot();
}

void BM_LongTermTrendAnalysisFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeLongTerm(LongTerm::TREND_ANALYSIS);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(CurvilinearOf(*pWindow, LongTerm::TREND_ANALYSIS));
  }
}
BENCHMARK(BM_LongTermTrendAnalysisFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The window fills the statistics of all three periods, so the anchor
// makes them too.
void BM_LongTermTrendAnalysisUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeLongTerm(LongTerm::TREND_ANALYSIS);
  const aeolyx_engine_lib::CVizadivaSettings settings(*pWindow->GetSettings());
  ui::CPlotAnnualMeans plot;
  plot.Create(nullptr, {0, 0, kPlotWidth, kPlotHeight});
  plot.show();
  for (auto _ : state) {
    // A new analysis in each pass keeps results of an earlier pass from being reused. The inputs
    // must be set before any of the getters below is called.
    aeolyx_engine_lib::CVizadivaLongTermAnalysis analysis(&Workbook());
    analysis.SetInputs(settings, TriKey(), 0);
    // The quarterly and monthly statistics are not drawn, so DoNotOptimize marks them as used. The
    // annual ones need no such help, because the plot takes them.
    benchmark::DoNotOptimize(analysis.GetPeriodStatsQuarterly());
    benchmark::DoNotOptimize(analysis.GetPeriodStatsMonthly());
    plot.SetData(*analysis.GetPeriodStatsAnnual(), *analysis.GetTrendTestsAnnual(), "Mean", "m/s", 0x0000FF,
                 aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month());
    RenderAtPlotSize(plot.GetCurvilinearPlot());
  }
}
BENCHMARK(BM_LongTermTrendAnalysisUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_LongTermHistogramByYearFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeLongTerm(LongTerm::FREQUENCY_HISTOGRAM_BY_YEAR);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderAtPlotSize(CurvilinearOf(*pWindow, LongTerm::FREQUENCY_HISTOGRAM_BY_YEAR));
  }
  // The number of curves tells how many years the histogram covered, which makes timings from
  // different data comparable.
  state.counters["series"] =
      static_cast<double>(CurvilinearOf(*pWindow, LongTerm::FREQUENCY_HISTOGRAM_BY_YEAR).GetSeriesCount());
}
BENCHMARK(BM_LongTermHistogramByYearFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_LongTermHistogramByYearUnitsAnchor(benchmark::State& state) {
  const auto pWindow = MakeLongTerm(LongTerm::FREQUENCY_HISTOGRAM_BY_YEAR);
  const aeolyx_engine_lib::CVizadivaSettings settings(*pWindow->GetSettings());
  plotting::MPlotCurvilinearWithLegend plot;
  plot.Create(nullptr, {0, 0, kPlotWidth, kPlotHeight});
  plot.show();
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaFrequencyByBinAndYear years;
    years.Generate(Workbook(), settings);
    plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
    // The plot outlives the pass, so its curves are removed first. Ten years give 10 curves and
    // one for all years, 11 in total; without this line the second pass would draw 22.
    curves.RemoveAllSeries();
    for (const aeolyx_engine_lib::CVizadivaFrequencyByBin& year : years.m_aYears) {
      // Frequencies belong to bins while the unit stores bin edges, so the midpoints serve as x
      // values. They must be as many as the frequencies they are paired with.
      curves.AddXYSeries(utilities::GetMidpoints(year.m_afEdges), year.GetFrequencies(), 0x0000FF, "year", "%", true,
                         plotting::STYLE_LINE, false);
    }
    curves.AddXYSeries(utilities::GetMidpoints(years.m_AllYears.m_afEdges), years.m_AllYears.GetFrequencies(), 0,
                       "All", "%", true, plotting::STYLE_LINE, false);
    // The order matters: the curves have to be in place before the buttons that stand for them,
    // and the layout follows because the buttons take up room.
    plot.CreateLegendButtons();
    plot.RecalcLayout();
    RenderAtPlotSize(curves);
  }
}
BENCHMARK(BM_LongTermHistogramByYearUnitsAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The table and back: nothing is computed.
void BM_LongTermFormatSwitch(benchmark::State& state) {
  const auto pWindow = MakeLongTerm(LongTerm::TREND_ANALYSIS);
  for (auto _ : state) {
    // As with the coverage window, a pass covers two switches and one drawing, and it ends in the
    // graphical format so that the plot being drawn is the one on display.
    pWindow->GetFormatButton(LongTerm::TABULAR)->click();
    pWindow->GetFormatButton(LongTerm::GRAPHICAL)->click();
    RenderAtPlotSize(CurvilinearOf(*pWindow, LongTerm::TREND_ANALYSIS));
  }
}
BENCHMARK(BM_LongTermFormatSwitch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
