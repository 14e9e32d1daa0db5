// The triple time-series viewer and the segment-chain viewer, each beside
// its anchor from the same run: loading three datasets of a year, the
// redraw of the three panes and a keyboard scroll step over ten years, and
// a coverage picture of a hundred rows. Text is measured and drawn through
// Qt: each benchmark makes sure of the offscreen window application first.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "bench/column_strokes.h"
#include "bench/offscreen_application.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "platform/draw_context.h"
#include "plotting/date_range_viewer_segment_chain.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/utilities/graph_data_object.h"

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::SDateTime;

// The heap keeps what it is given back: a pass that frees its 22 MB of
// copies would otherwise hand them to the system and take them back as
// fresh pages on the next pass, timing page faults instead of copies (a
// run's order decided how much of that each benchmark paid).
[[maybe_unused]] const bool kHeapKept = [] {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

constexpr std::uint64_t kYearSteps = 52'560;
constexpr std::uint64_t kTenYearSteps = 525'960;
constexpr int kColumns = 35;

// Three datasets of a year of ten-minute speeds, 35 columns each, with a
// gap every few days.
aeolyx_engine_lib::CWorkbook& ThreeDatasets() {
  static aeolyx_engine_lib::CWorkbook* pWorkbook = [] {
    auto* workbook = new aeolyx_engine_lib::CWorkbook();
    for (int d = 0; d < 3; ++d) {
      aeolyx_engine_lib::CDataset& dataset =
          aeolyx_engine_lib::testing::AddDataset(*workbook, "Mast" + std::to_string(d), "2020-01-01T00:00Z", kYearSteps);
      for (int c = 0; c < kColumns; ++c) {
        aeolyx_engine_lib::CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(
            *dataset.m_pDataFrame, "WS" + std::to_string(c), 3, 1, 10.0f + static_cast<float>(c));
        std::vector<float>& values = column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
        for (std::uint64_t step = 0; step < kYearSteps; ++step) {
          values[step] = step % 997 < 3 ? -999999.0f : static_cast<float>((step + 13 * c) % 250) * 0.1f;
        }
      }
    }
    return workbook;
  }();
  return *pWorkbook;
}

void TripleShowWorkbook(benchmark::State& state) {
  EnsureOffscreenApplication();
  aeolyx_engine_lib::CWorkbook& workbook = ThreeDatasets();
  plotting::CTripleTimeSeriesPlot plot;
  plot.resize(1200, 800);
  plot.show();
  for (auto _ : state) {
    plot.ShowWorkbook(workbook, nullptr, {}, {}, "", false);
    benchmark::DoNotOptimize(plot.GetPanel().GetChannelCount());
  }
}
BENCHMARK(TripleShowWorkbook)->Unit(benchmark::kMillisecond);

// Its anchor: the same values and drawable chains copied into vectors in
// a plain loop.
void PlainLoopCopyingValuesAndChains(benchmark::State& state) {
  EnsureOffscreenApplication();
  aeolyx_engine_lib::CWorkbook& workbook = ThreeDatasets();
  for (auto _ : state) {
    std::vector<std::vector<float>> values;
    std::vector<CSegmentChain> chains;
    for (const std::string& id : workbook.GetDatasetIDs(true)) {
      for (const aeolyx_engine_lib::CDataColumn* pColumn : workbook.GetDataset(id)->m_pDataFrame->GetColumns()) {
        values.push_back(pColumn->GetValues());
        chains.push_back(*pColumn->GetCache().GetSegmentChain(aeolyx_engine_lib::CDataColumnCache::DISPLAYED));
      }
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(chains.data());
  }
}
BENCHMARK(PlainLoopCopyingValuesAndChains)->Unit(benchmark::kMillisecond);

// 35 channels of ten years, all in the lower pane at the whole range.
struct STenYearPlot {
  STenYearPlot() {
    const SDateTime start = SDateTime::FromTicks(
        date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(2010, 1, 1), 0, 0, 0, 0));
    ui::CGraphDataObject graph;
    for (int i = 0; i < kColumns; ++i) {
      ui::SGraphDataSeries& record = graph.m_aSeries.emplace_back();
      record.m_sLabel = "Speed " + std::to_string(i);
      record.m_sUnits = "m/s";
      record.m_crColor = platform::MakeColorRef(7 * i, 80, 200);
      record.m_bInitiallyShown = true;
      record.m_timeContext = CTimeContext(start, aeolyx_engine_lib::kMicrosecondsPerTenMinutes);
      std::vector<float> own(kTenYearSteps);
      for (std::uint64_t j = 0; j < kTenYearSteps; ++j) {
        own[j] = 8.0f + 6.0f * std::sin(static_cast<float>(j) * 0.001f + static_cast<float>(i));
      }
      values.push_back(own);
      record.SetValues(std::move(own));
      record.m_segments = CSegmentChain(record.m_timeContext, CSegment(0, static_cast<std::int64_t>(kTenYearSteps) - 1));
    }
    plot.resize(1200 + 160, 640);
    plot.show();
    plot.ShowGraphData(graph);
    // The lower pane 1200 pixels wide, whatever the legend takes.
    const int lower = plot.GetLowerPane().width();
    plot.resize(1200 + 160 + (1200 - lower), 640);
    plot.GetPanel().RecalcLayout();
    plot.ZoomAll();
  }
  plotting::CTripleTimeSeriesPlot plot;
  std::vector<std::vector<float>> values;
};

void TripleFullRedraw(benchmark::State& state) {
  EnsureOffscreenApplication();
  STenYearPlot fixture;
  plotting::CTripleTSPlotWithLegend& panel = fixture.plot.GetPanel();
  for (auto _ : state) {
    for (int pane = 0; pane < plotting::CTripleTSPlotWithLegend::kPanes; ++pane) {
      plotting::MPlotTimeSeriesWithCommonData& p = panel.GetPane(pane);
      platform::CImageDC dc(std::max(1, p.width()), std::max(1, p.height()));
      p.Draw(dc);
      benchmark::DoNotOptimize(dc.PeekImage().constBits());
    }
  }
  state.counters["lower_width"] = panel.GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER).width();
}
BENCHMARK(TripleFullRedraw)->Unit(benchmark::kMillisecond);

// Its anchor: each pixel column's lowest and highest value of every series
// over the same arrays, drawn as strokes through QPainter.
void PlainLoopDrawingTenYearStrokes(benchmark::State& state) {
  EnsureOffscreenApplication();
  STenYearPlot fixture;
  for (auto _ : state) {
    const QImage image = DrawColumnStrokes(fixture.values, 1200, 600);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(PlainLoopDrawingTenYearStrokes)->Unit(benchmark::kMillisecond);

// A keyboard step of a one-month view: the three panes move and the lower
// one paints itself again, as on the screen: into its kept off-screen image,
// then onto the window.
void TripleKeyboardScrollStep(benchmark::State& state) {
  EnsureOffscreenApplication();
  STenYearPlot fixture;
  fixture.plot.GetPanel().ZoomToSpan(30 * aeolyx_engine_lib::kTicksPerDay);
  fixture.plot.CentreOnTime(SDateTime::FromTicks(
      date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(2015, 6, 1), 0, 0, 0, 0)));
  plotting::MPlotTimeSeriesWithCommonData& lower = fixture.plot.GetLowerPane();
  // The window's own surface, kept as the screen keeps it.
  QImage window(lower.size(), QImage::Format_RGB32);
  bool forward = true;
  for (auto _ : state) {
    fixture.plot.OnHScroll(forward ? plotting::CTripleTimeSeriesPlot::SCROLL_LINE_RIGHT
                                   : plotting::CTripleTimeSeriesPlot::SCROLL_LINE_LEFT,
                           0);
    forward = !forward;
    lower.render(&window);
    benchmark::DoNotOptimize(window.constBits());
  }
  state.counters["painted"] = lower.GetOffScreenImage() != nullptr ? 1 : 0;
}
BENCHMARK(TripleKeyboardScrollStep)->Unit(benchmark::kMillisecond);

// A hundred rows over ten years, each a chain of 1,000 segments.
struct SCoverageFixture {
  SCoverageFixture() {
    const SDateTime start = SDateTime::FromTicks(
        date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(2010, 1, 1), 0, 0, 0, 0));
    const CTimeContext grid(start, aeolyx_engine_lib::kMicrosecondsPerTenMinutes);
    const CDateRange range(start, date_time_functions::AddTicks(start, static_cast<std::int64_t>(kTenYearSteps) *
                                                                           aeolyx_engine_lib::kTicksPerMicrosecond *
                                                                           aeolyx_engine_lib::kMicrosecondsPerTenMinutes));
    viewer.m_drRange = range;
    viewer.m_bRangeFixed = true;
    for (int row = 0; row < 100; ++row) {
      CSegmentChain chain(grid);
      for (std::int64_t s = 0; s < 1000; ++s) {
        const std::int64_t first = s * 525 + (row % 7);
        chain.AppendSegment(CSegment(first, first + 400));
      }
      viewer.AddRow(chain, range, "Column " + std::to_string(row), platform::MakeColorRef(2 * row, 90, 160), false);
    }
    viewer.SetPlotSize(1000, 1400);
  }
  plotting::CDateRangeViewerSegmentChain viewer;
};

void SegmentChainViewerDraw(benchmark::State& state) {
  EnsureOffscreenApplication();
  SCoverageFixture fixture;
  for (auto _ : state) {
    platform::CImageDC dc(1000, 1400);
    fixture.viewer.Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(SegmentChainViewerDraw)->Unit(benchmark::kMillisecond);

// Its anchor: the same rectangles filled through QPainter::fillRect in a
// plain loop.
void PlainLoopFillingSegmentRects(benchmark::State& state) {
  EnsureOffscreenApplication();
  SCoverageFixture fixture;
  plotting::CDateRangeViewerSegmentChain& viewer = fixture.viewer;
  platform::CImageDC probe(1000, 1400);
  viewer.Draw(probe);
  std::vector<QRect> rects;
  std::vector<QColor> colours;
  for (int row = 0; row < viewer.GetRowCount(); ++row) {
    const auto& object = *viewer.GetRows()[static_cast<std::size_t>(row)];
    platform::SPixelRect r;
    viewer.GetSpanRect(row, object.m_drRowRange.GetStart(), object.m_drRowRange.GetEnd(), r);
    rects.emplace_back(QPoint(r.nLeft, r.nTop), QPoint(r.nRight - 1, r.nBottom - 1));
    colours.emplace_back(200, 220, 240);
    for (const CSegment& segment : object.m_Chain.GetSegments()) {
      const CDateRange span = object.m_Chain.GetDateRangeOfSegment(segment);
      viewer.GetSpanRect(row, span.GetStart(), span.GetEnd(), r);
      rects.emplace_back(QPoint(r.nLeft, r.nTop), QPoint(r.nRight - 1, r.nBottom - 1));
      colours.emplace_back(2 * row, 90, 160);
    }
  }
  for (auto _ : state) {
    QImage image(1000, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      painter.fillRect(rects[i], colours[i]);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(PlainLoopFillingSegmentRects)->Unit(benchmark::kMillisecond);

}  // namespace
