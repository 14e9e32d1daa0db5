// The flagging windows on the ten-year 10-minute mast of 35 columns, on
// Qt's offscreen platform, each against the same work done without the
// window in the same run:
// - Flag Manually opening (viewer loaded, table shown) against loading the
//   workbook into a triple time-series plot and showing the table through
//   the lazy grid alone;
// - one flag command on a one-month table selection of three columns
//   against the same instruction through the changer (undone outside the
//   timing);
// - Inspect and Remove Flags' search over 35 columns and three flags
//   against the flagged-segments unit alone, with the list hidden (as the
//   window opens) and with the list shown and its page painted after each
//   search;
// - Flag By Scatter Plot's full refresh of two speed columns coloured by
//   the three flags (and the unflagged data) against pairing the columns
//   and splitting the pairs by flag in a plain loop, and the least any
//   drawing of those points costs (each mapped to its pixel and set in a
//   bitmap).

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/editing/flags/flagged_segments.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/formatters/data_frame_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/draw_context.h"
#include "platform/vector_registers.h"
#include "plotting/linear_pixel_map.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/flags/dlg_flag_inspect_and_remove.h"
#include "ui/flags/dlg_flag_manually.h"
#include "ui/flags/dlg_flag_scatterplot.h"
#include "ui/flags/flag_manually_table_settings.h"

namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;

constexpr std::int64_t kMonthSteps = 31 * 144;
const char* const kFlags[] = {"Icing", "Tower", "Bad"};

// The mast with three flags, each on a run of steps every ten days of
// every column.
struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::ImportMastFile(workbook);
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
    for (int f = 0; f < 3; ++f) {
      frame.GetFlagManagerForWriting(changer.WriteKey()).AddFlagIfNew(CFlag(kFlags[f], 0x808080, true, false, ""));
      CSegmentChain chain(frame);
      for (std::int64_t start = f * 300; start + 50 < static_cast<std::int64_t>(frame.GetNumberOfTimeSteps());
           start += 1440) {
        chain.AppendSegment(CSegment(start, start + 50));
      }
      for (auto* pColumn : frame.GetColumns()) {
        pColumn->GetFlaggedSegmentsForWriting(changer.WriteKey()).AddSegments(kFlags[f], chain);
      }
    }
  }

  CDataFrame& Frame() { return *workbook.m_apDatasets.front()->m_pDataFrame; }

  void Undo() {
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    changer.UndoLastRevision(workbook.m_apDatasets.front()->m_sDatasetID);
  }

  CWorkbook workbook;
};

SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// Every window is timed at the same size, shown and laid out.
void ShowAtBenchSize(QWidget& window) {
  window.resize(1200, 800);
  window.show();
  QApplication::processEvents();
}

void BM_FlagManuallyOpen(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    ui::CDlgFlagManually dialog(e.workbook, {}, nullptr);
    ShowAtBenchSize(dialog);
    benchmark::DoNotOptimize(dialog.GetTable().GetNumberOfRows());
    state.counters["shown"] = dialog.GetPlot().isVisible() && dialog.GetTable().isVisible() ? 1.0 : 0.0;
    state.counters["rows"] = dialog.GetTable().GetNumberOfRows();
  }
}
BENCHMARK(BM_FlagManuallyOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same plot and table without the window.
void BM_PlotAndTableAlone(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  for (auto _ : state) {
    QWidget host;
    host.resize(1200, 800);
    plotting::CTripleTimeSeriesPlot plot(&host);
    plot.setGeometry(0, 0, 1000, 400);
    plot.ShowWorkbook(e.workbook, nullptr, {}, {}, std::string(), false);
    plot.GetPanel().RefreshPlots();
    plot.UpdateScrollBar();
    ui::CGridFormatterDataFrame formatter;
    formatter.m_pDataFrame = &e.Frame();
    formatter.SetColumnIDs(settings.GetVisibleColumnIDs(e.Frame()));
    ui::CGridFormattedDataLazyLoader grid(&host);
    grid.setGeometry(0, 400, 1000, 400);
    grid.m_pFormatter = &formatter;
    grid.DisplayFormatter(formatter, settings.m_bAutosizeColumns);
    host.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid.GetNumberOfRows());
  }
}
BENCHMARK(BM_PlotAndTableAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlagCommandOneMonthThreeColumns(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CDlgFlagManually dialog(e.workbook, {}, nullptr);
  ShowAtBenchSize(dialog);
  auto* pApply = dialog.findChild<QPushButton*>();
  for (QPushButton* pButton : dialog.findChildren<QPushButton*>()) {
    if (ui::GetControlID(*pButton) == ui::IDC_FLAG_MANUALLY_APPLY) {
      pApply = pButton;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    dialog.GetTable().SelectRange({0, 50'000, 2, 50'000 + static_cast<int>(kMonthSteps) - 1});
    state.ResumeTiming();
    pApply->click();
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlagCommandOneMonthThreeColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same instruction through the changer alone.
void BM_FlagInstructionThroughTheChanger(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CFlagManuallyTableSettings settings;
  settings.LoadFromProfile();
  const std::vector<std::string> shown = settings.GetVisibleColumnIDs(e.Frame());
  aeolyx_engine_lib::CModSettingsFlagSegments session;
  session.StartSession(e.workbook.m_apDatasets.front()->m_sDatasetID, true);
  const aeolyx_engine_lib::SFlagInstruction instruction(
      "Icing", aeolyx_engine_lib::FLAG_INSTRUCTION_APPLY, {shown[0], shown[1], shown[2]},
      CSegmentChain(e.Frame(), CSegment(50'000, 50'000 + kMonthSteps - 1)));
  for (auto _ : state) {
    session.SetPendingInstruction(instruction);
    session.m_iSessionStep = 2;
    {
      aeolyx_engine_lib::CWorkbookChanger changer(e.workbook);
      benchmark::DoNotOptimize(changer.ModifyDataset(session, {}));
    }
    state.PauseTiming();
    e.Undo();
    session.StartSession(e.workbook.m_apDatasets.front()->m_sDatasetID, true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlagInstructionThroughTheChanger)->Unit(benchmark::kMillisecond)->UseRealTime();

// A flag ticked off and on again: two searches; with argument 1 "Show
// list of segments" is ticked and the list's page painted after each
// search, which is what the user waits for.
void BM_InspectSearchTwice(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CDlgFlagInspectAndRemove dialog(e.workbook, nullptr);
  ShowAtBenchSize(dialog);
  const bool bShowList = state.range(0) == 1;
  if (bShowList) {
    ui::FindControlAs<QCheckBox>(dialog, ui::IDC_INSPECT_SHOW_LIST)->click();
    QApplication::processEvents();
  }
  auto* pFlags = dialog.findChild<ui::CCheckboxListOfFlags*>();
  QWidget& list = *qobject_cast<QAbstractScrollArea*>(ui::FindControl(dialog, ui::IDC_INSPECT_SEGMENTS))->viewport();
  const auto search = [&](int nCheck) {
    pFlags->SetCheck(0, nCheck);
    if (bShowList) {
      list.repaint();
    }
  };
  for (auto _ : state) {
    search(0);
    search(1);
    benchmark::DoNotOptimize(dialog.GetFlaggedSegments().m_aFlaggedSegments.size());
  }
  state.counters["segments"] = static_cast<double>(dialog.GetFlaggedSegments().m_aFlaggedSegments.size());
  state.counters["shown"] = list.isVisible() ? 1.0 : 0.0;
}
BENCHMARK(BM_InspectSearchTwice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the unit's two searches alone.
void BM_FlaggedSegmentsTwice(benchmark::State& state) {
  SEnvironment& e = Environment();
  std::vector<std::string> ids;
  for (const auto* pColumn : e.Frame().GetColumns()) {
    ids.push_back(pColumn->GetID());
  }
  const std::set<std::string> all(std::begin(kFlags), std::end(kFlags));
  std::set<std::string> two = all;
  two.erase(two.begin());
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaFlaggedSegments unit;
    unit.Generate(e.Frame(), ids, two);
    unit.Generate(e.Frame(), ids, all);
    benchmark::DoNotOptimize(unit.m_aFlaggedSegments.size());
  }
}
BENCHMARK(BM_FlaggedSegmentsTwice)->Unit(benchmark::kMillisecond)->UseRealTime();

// With colour coding by flag: the pairs under the filter, the fit, one
// series per flag and the unflagged one, the plot laid out and painted.
void BM_ScatterPlotFullRefreshByFlag(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CDlgFlagScatterplot dialog(e.workbook, nullptr);
  ShowAtBenchSize(dialog);
  ui::FindControlAs<QCheckBox>(dialog, ui::IDC_SCATTER_COLOR_BY_FLAG)->click();
  // Every flag of the filter panel and the unflagged data.
  auto* pFilterFlags = dialog.GetFilterSubdialog()->findChild<ui::CCheckboxListOfFlags*>();
  for (int item = 0; item < pFilterFlags->count(); ++item) {
    pFilterFlags->SetCheck(item, 1);
  }
  dialog.OnFilterSettingsChanged();
  QApplication::processEvents();
  for (auto _ : state) {
    dialog.OnFilterSettingsChanged();
    benchmark::DoNotOptimize(dialog.GetPlottedSeries().size());
  }
  std::size_t points = 0;
  for (const auto& series : dialog.GetPlottedSeries()) {
    points += static_cast<std::size_t>(series.m_chain.GetNumberOfTimeSteps());
  }
  state.counters["series"] = static_cast<double>(dialog.GetPlottedSeries().size());
  state.counters["points"] = static_cast<double>(points);
  state.counters["spots"] = static_cast<double>(dialog.GetPlot().GetHotSpots().size());
}
BENCHMARK(BM_ScatterPlotFullRefreshByFlag)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pairs of one series of the plain loop, with their time steps.
struct SPlainSeries {
  std::vector<float> m_afX;
  std::vector<float> m_afY;
  std::vector<std::int64_t> m_aiSteps;
};

// The two columns' values read once, and each step with both values kept
// for the fit and put into the series of every flag either column has
// there, or into the unflagged series (the last) when neither has one.
std::vector<SPlainSeries> PairAndSplitByFlag(const CDataFrame& frame, std::vector<float> (&pairs)[2]) {
  const auto* pX = frame.GetColumns()[0];
  const auto* pY = frame.GetColumns()[1];
  const auto steps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  const CSegmentChain all(frame, CSegment(0, static_cast<std::int64_t>(steps) - 1));
  const std::vector<float> xs = pX->GetValues(all, true);
  const std::vector<float> ys = pY->GetValues(all, true);
  std::vector<std::uint8_t> masks(steps, 0);
  for (int f = 0; f < 3; ++f) {
    for (const auto* pColumn : {pX, pY}) {
      for (const CSegment& segment : pColumn->GetFlaggedSegments().GetChain(kFlags[f]).GetSegments()) {
        for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
          masks[static_cast<std::size_t>(i)] |= static_cast<std::uint8_t>(1u << f);
        }
      }
    }
  }
  std::vector<SPlainSeries> series(4);
  for (std::size_t i = 0; i < steps; ++i) {
    if (xs[i] == aeolyx_engine_lib::MissingValue || ys[i] == aeolyx_engine_lib::MissingValue) {
      continue;
    }
    pairs[0].push_back(xs[i]);
    pairs[1].push_back(ys[i]);
    for (std::size_t f = 0; f < 4; ++f) {
      if (f < 3 ? (masks[i] & (1u << f)) != 0 : masks[i] == 0) {
        series[f].m_afX.push_back(xs[i]);
        series[f].m_afY.push_back(ys[i]);
        series[f].m_aiSteps.push_back(static_cast<std::int64_t>(i));
      }
    }
  }
  return series;
}

// The anchor: the plain loop alone (0), and followed by a bare plot of the
// window's plot size drawing the same four series into an image (1).
void BM_PairAndSplitByFlagInAPlainLoop(benchmark::State& state) {
  SEnvironment& e = Environment();
  const bool bDraw = state.range(0) == 1;
  QSize size(1, 1);
  if (bDraw) {
    ui::CDlgFlagScatterplot dialog(e.workbook, nullptr);
    ShowAtBenchSize(dialog);
    size = dialog.GetPlot().size();
  }
  std::size_t points = 0;
  for (auto _ : state) {
    std::vector<float> pairs[2];
    std::vector<SPlainSeries> series = PairAndSplitByFlag(e.Frame(), pairs);
    const aeolyx_engine_lib::CRegressionResultsLLS fit(pairs[0], pairs[1]);
    benchmark::DoNotOptimize(fit.m_fSlope);
    points = 0;
    for (const SPlainSeries& one : series) {
      points += one.m_afX.size();
    }
    if (bDraw) {
      plotting::MPlotCurvilinear plot;
      plot.resize(size);
      for (std::size_t f = 0; f < series.size(); ++f) {
        plot.AddColorSchemeSeries(std::move(series[f].m_afX), std::move(series[f].m_afY),
                                  std::make_unique<std::vector<std::int64_t>>(std::move(series[f].m_aiSteps)),
                                  0x808080, f < 3 ? kFlags[f] : "<Unflagged data>", "m/s", e.Frame(), true);
      }
      plot.Refresh();
      platform::CImageDC dc(size.width(), size.height());
      plot.Render(dc);
      benchmark::DoNotOptimize(dc.PeekImage().constBits());
    }
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_PairAndSplitByFlagInAPlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least any drawing of the four series costs: each point mapped to its
// pixel as the window's plot maps it and set in a bitmap of the plot's
// pixels, nothing else (the lists made outside the timing).
void BM_MapThePointsIntoABitmapAlone(benchmark::State& state) {
  SEnvironment& e = Environment();
  ui::CDlgFlagScatterplot dialog(e.workbook, nullptr);
  ShowAtBenchSize(dialog);
  ui::FindControlAs<QCheckBox>(dialog, ui::IDC_SCATTER_COLOR_BY_FLAG)->click();
  QApplication::processEvents();
  const plotting::SLinearPixelMap xMap = dialog.GetPlot().GetXPixelMap();
  const plotting::SLinearPixelMap yMap = dialog.GetPlot().GetYPixelMap();
  std::vector<float> pairs[2];
  const std::vector<SPlainSeries> series = PairAndSplitByFlag(e.Frame(), pairs);
  const int width = dialog.GetPlot().width();
  const int height = dialog.GetPlot().height();
  const auto words = static_cast<std::size_t>(width + 63) / 64;
  constexpr std::size_t kBlock = 512;
  for (auto _ : state) {
    platform::ClearWideVectorUppers();
    std::vector<std::uint64_t> bits(words * static_cast<std::size_t>(height), 0);
    int columns[kBlock];
    int rows[kBlock];
    for (const SPlainSeries& one : series) {
      for (std::size_t start = 0; start < one.m_afX.size(); start += kBlock) {
        const std::size_t n = std::min(kBlock, one.m_afX.size() - start);
        xMap.MapAll(one.m_afX.data() + start, columns, n);
        yMap.MapAll(one.m_afY.data() + start, rows, n);
        for (std::size_t k = 0; k < n; ++k) {
          const auto x = static_cast<std::size_t>(std::clamp(columns[k], 0, width - 1));
          const auto y = static_cast<std::size_t>(std::clamp(rows[k], 0, height - 1));
          bits[y * words + x / 64] |= std::uint64_t{1} << (x % 64);
        }
      }
    }
    benchmark::DoNotOptimize(bits.data());
  }
}
BENCHMARK(BM_MapThePointsIntoABitmapAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
