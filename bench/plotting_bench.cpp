// The plots' drawing, tooltips, data text and image writing. Text is measured and drawn through
// Qt, so the program makes a window application on Qt's offscreen platform
// before the benchmarks run.
#include <benchmark/benchmark.h>
#include <png.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "bench/column_strokes.h"
#include "bench/scratch_files.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "platform/draw_context.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_cartesian.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_dmap.h"
#include "plotting/plot_time_series.h"

namespace {

// A Cartesian plot frame: axes, grid lines, titles and the legend of ten
// series, without their data.
class CFramePlot : public plotting::MPlotCartesian {
 public:
  CFramePlot() {
    for (int i = 0; i < 10; ++i) {
      m_labels.push_back("Speed " + std::to_string(40 + 10 * i) + " m");
      plotting::SCartesianSeries& series = m_series.emplace_back();
      series.nPoints = 2;
      series.bHasValues = true;
      series.fViewMin = static_cast<float>(i);
      series.fViewMax = 12.5f + static_cast<float>(i);
      SetSeriesVisible(m_series.size() - 1, true);
    }
    plotting::MPlotRectangularSettings& texts = GetRectangularSettings();
    texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Wind speed by height";
    texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of day";
    texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Speed";
  }
  std::string GetSeriesLabel(std::size_t i) const override { return i < m_labels.size() ? m_labels[i] : ""; }
  std::string GetSeriesUnits(std::size_t) const override { return "m/s"; }
  platform::ColorRef GetSeriesColor(std::size_t i) const override {
    return platform::MakeColorRef(static_cast<int>(25 * i), 80, 200);
  }
  void SetSeriesUserColor(std::size_t, platform::ColorRef) override {}
  void SetSeriesAutoColor(std::size_t, platform::ColorRef, bool) override {}
  std::size_t GetSeriesCount() const override { return m_labels.size(); }
  void GetDataXRange(float& min, float& max) const override {
    min = 0.0f;
    max = 24.0f;
  }
  bool ExportDataToTextFile(const std::string&) override { return false; }
  bool ShowSettingsDialog() override { return false; }

 private:
  std::vector<std::string> m_labels;
};

void RenderCartesianFrame(benchmark::State& state) {
  CFramePlot plot;
  plot.SetPlotSize(800, 600);
  plot.Refresh();
  for (auto _ : state) {
    platform::CImageDC dc(800, 600);
    plot.Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(RenderCartesianFrame)->Unit(benchmark::kMillisecond);

// The frame rendered at 1600 x 1200.
std::unique_ptr<platform::CImageDC> LargeRender() {
  CFramePlot plot;
  plot.SetPlotSize(1600, 1200);
  plot.Refresh();
  auto pDc = std::make_unique<platform::CImageDC>(1600, 1200);
  plot.Render(*pDc);
  return pDc;
}

// Its PNG written as the program writes it: complete or not at all,
// through a replaced file.
void WritePngOfARender(benchmark::State& state) {
  const std::unique_ptr<platform::CImageDC> pDc = LargeRender();
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("aeolyte_bench_plot.png");
  for (auto _ : state) {
    if (!pDc->SavePng(path)) {
      state.SkipWithError("the PNG could not be written");
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(WritePngOfARender)->Unit(benchmark::kMillisecond);

// The anchor: a bare libpng write of the same pixels with the same
// settings straight into a file.
void BareLibpngWrite(benchmark::State& state) {
  const std::unique_ptr<platform::CImageDC> pDc = LargeRender();
  const QImage& image = pDc->PeekImage();
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.constScanLine(y));
  }
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("aeolyte_bench_bare.png");
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
      state.SkipWithError("libpng failed");
    } else {
      png_init_io(png, file);
      png_set_IHDR(png, info, 1600, 1200, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      png_write_info(png, info);
      png_set_bgr(png);
      png_set_filler(png, 0, PNG_FILLER_AFTER);
      png_write_image(png, rows.data());
      png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BareLibpngWrite)->Unit(benchmark::kMillisecond);

// Ten years of ten-minute wind speeds: two decimals, 0 to about 20 m/s.
constexpr std::size_t kTenYears = 525'960;

std::vector<float> TenYearSpeeds(std::size_t n = kTenYears) {
  std::vector<float> values(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i);
    values[i] = static_cast<float>(std::round(100.0 * (8.0 + 5.0 * std::sin(t / 144.0) + 3.0 * std::sin(t / 7.3))) /
                                   100.0);
  }
  return values;
}

constexpr platform::ColorRef kSeriesColor = platform::MakeColorRef(0, 90, 200);

// A 1000 x 600 plot of one line series over the ten years' indices.
std::unique_ptr<plotting::MPlotCurvilinear> TenYearLinePlot() {
  auto pPlot = std::make_unique<plotting::MPlotCurvilinear>();
  pPlot->AddLineSeries(TenYearSpeeds(), kSeriesColor, "Speed 80 m", "m/s");
  pPlot->SetPlotSize(1000, 600);
  pPlot->Refresh();
  return pPlot;
}

// The whole plot drawn, the series as one line (the tooltip spots of every
// point registered on the way).
void DrawTenYearLine(benchmark::State& state) {
  const std::unique_ptr<plotting::MPlotCurvilinear> pPlot = TenYearLinePlot();
  platform::CImageDC dc(1000, 600);
  for (auto _ : state) {
    pPlot->Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTenYears));
}
BENCHMARK(DrawTenYearLine)->Unit(benchmark::kMillisecond);

QPen SeriesPen() {
  QPen pen(QColor(0, 90, 200));
  pen.setWidth(2);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

void DrawPolylines(benchmark::State& state, const std::vector<QPolygon>& polylines) {
  QImage image(1000, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QPen pen = SeriesPen();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    for (const QPolygon& polyline : polylines) {
      painter.drawPolyline(polyline);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The anchor: the polylines that the plot hands to its drawing context
// (each pixel column reduced to its first, lowest, highest and last point,
// in pieces of 16 points), straight through QPainter.
void QPainterPolylineAsThePlotDrawsIt(benchmark::State& state) {
  const std::unique_ptr<plotting::MPlotCurvilinear> pPlot = TenYearLinePlot();
  platform::CRecordingDC record;
  pPlot->DrawSeries(record);
  std::vector<QPolygon> polylines;
  for (const platform::SDrawRecord& r : record.GetRecords()) {
    if (r.eKind == platform::SDrawRecord::EKind::Polyline) {
      QPolygon& polyline = polylines.emplace_back();
      for (const platform::SDrawPoint& p : r.points) {
        polyline << QPoint(p.x, p.y);
      }
    }
  }
  DrawPolylines(state, polylines);
}
BENCHMARK(QPainterPolylineAsThePlotDrawsIt)->Unit(benchmark::kMillisecond);

// The polyline through the pixel of every one of the 525,960 points,
// straight through QPainter: what drawing the series point by point costs.
void QPainterPolylineThroughEveryPoint(benchmark::State& state) {
  const std::unique_ptr<plotting::MPlotCurvilinear> pPlot = TenYearLinePlot();
  const std::vector<float>& y = pPlot->GetYValueList(0);
  std::vector<QPolygon> polylines(1);
  polylines[0].reserve(static_cast<int>(y.size()));
  for (std::size_t j = 0; j < y.size(); ++j) {
    const platform::SDrawPoint p = pPlot->DataToPixelXY(static_cast<float>(j), y[j], true);
    polylines[0] << QPoint(p.x, p.y);
  }
  DrawPolylines(state, polylines);
}
BENCHMARK(QPainterPolylineThroughEveryPoint)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100,000 markers (diamonds of the default size) over a scatter of x values.
void DrawHundredThousandMarkers(benchmark::State& state) {
  const std::vector<float> y = TenYearSpeeds(100'000);
  std::vector<float> x(y.size());
  for (std::size_t j = 0; j < x.size(); ++j) {
    x[j] = static_cast<float>((j * 7919) % 100'000) / 1000.0f;
  }
  plotting::MPlotCurvilinear plot;
  plot.AddScatterSeries(x, y, kSeriesColor, "Speed 80 m", "m/s");
  plot.SetPlotSize(1000, 600);
  plot.Refresh();
  platform::CImageDC dc(1000, 600);
  for (auto _ : state) {
    plot.Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(DrawHundredThousandMarkers)->Unit(benchmark::kMillisecond);

// The tooltip's text at a place away from every point, with a spot for
// every point of the ten years registered: the whole list is searched.
void ToolTipLookupOverTenYears(benchmark::State& state) {
  const std::unique_ptr<plotting::MPlotCurvilinear> pPlot = TenYearLinePlot();
  platform::CImageDC dc(1000, 600);
  pPlot->Draw(dc);
  if (pPlot->GetHotSpots().size() != kTenYears) {
    state.SkipWithError("not every point has a tooltip spot");
  }
  const platform::SDrawPoint corner{1, 1};
  for (auto _ : state) {
    benchmark::DoNotOptimize(pPlot->GetNeededToolTipText(corner));
  }
}
BENCHMARK(ToolTipLookupOverTenYears)->Unit(benchmark::kMillisecond);

// Two such series as the plot's data text (a table over the indices).
void ExportTwoTenYearSeries(benchmark::State& state) {
  plotting::MPlotCurvilinear plot;
  const std::vector<float> speeds = TenYearSpeeds();
  std::vector<float> gusts(speeds.size());
  for (std::size_t j = 0; j < speeds.size(); ++j) {
    gusts[j] = speeds[j] * 1.25f;
  }
  plot.AddLineSeries(speeds, kSeriesColor, "Speed", "m/s");
  plot.AddLineSeries(gusts, kSeriesColor, "Gust", "m/s");
  plot.Refresh();
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("aeolyte_bench_curvilinear.txt");
  for (auto _ : state) {
    if (!plot.ExportDataToTextFile(path)) {
      state.SkipWithError("the text could not be written");
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(ExportTwoTenYearSeries)->Unit(benchmark::kMillisecond);

// The anchor: the same numbers with the same decimals written by a plain
// loop of std::to_chars into a file.
void PlainLoopWritingTwoTenYearSeries(benchmark::State& state) {
  const std::vector<float> speeds = TenYearSpeeds();
  std::vector<float> gusts(speeds.size());
  for (std::size_t j = 0; j < speeds.size(); ++j) {
    gusts[j] = speeds[j] * 1.25f;
  }
  // The decimals the export gives each value, worked out beforehand: the
  // series' digits from its range, less the value's integer digits, with
  // trailing zeros dropped.
  const auto decimalsOf = [](const std::vector<float>& values) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const int digits = std::max(0, 5 - std::max(utilities::GetOrderOfMagnitude(*hi), utilities::GetOrderOfMagnitude(*lo)));
    std::vector<int> decimals(values.size());
    for (std::size_t j = 0; j < values.size(); ++j) {
      const int n = std::max(0, digits - (utilities::GetOrderOfMagnitude(std::fabs(values[j])) + 1));
      decimals[j] = static_cast<int>(utilities::GetDecimalPlacesNeeded(std::fabs(values[j]), static_cast<unsigned>(n)));
    }
    return decimals;
  };
  const std::vector<int> speedDecimals = decimalsOf(speeds);
  const std::vector<int> gustDecimals = decimalsOf(gusts);
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("aeolyte_bench_plain.txt");
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("Speed\tGust\nm/s\tm/s\n", file);
    char buffer[128];
    for (std::size_t j = 0; j < speeds.size(); ++j) {
      char* p = std::to_chars(buffer, buffer + 60, static_cast<double>(speeds[j]), std::chars_format::fixed,
                              speedDecimals[j])
                    .ptr;
      *p++ = '\t';
      p = std::to_chars(p, buffer + 120, static_cast<double>(gusts[j]), std::chars_format::fixed, gustDecimals[j]).ptr;
      *p++ = '\n';
      std::fwrite(buffer, 1, static_cast<std::size_t>(p - buffer), file);
    }
    std::fclose(file);
  }
  std::filesystem::remove(path);
}
BENCHMARK(PlainLoopWritingTwoTenYearSeries)->Unit(benchmark::kMillisecond);

// Ten years of ten-minute steps, the size of a long mast record.
constexpr std::size_t kTenYearSteps = 525'960;

std::vector<float> TenYearValues(int seed) {
  std::vector<float> values(kTenYearSteps);
  for (std::size_t j = 0; j < values.size(); ++j) {
    values[j] = 8.0f + 6.0f * std::sin(0.0137f * static_cast<float>(j) + static_cast<float>(seed)) +
                static_cast<float>((j * 7919 + static_cast<std::size_t>(seed) * 104729) % 1000) / 500.0f;
  }
  return values;
}

// A time-series plot of `count` ten-year series, and the same values for
// the plain loops.
struct STimeSeriesFixture {
  explicit STimeSeriesFixture(int count) {
    const aeolyx_engine_lib::SDateTime start = aeolyx_engine_lib::SDateTime::FromTicks(
        date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(2010, 1, 1), 0, 0, 0, 0));
    std::vector<plotting::STimeSeriesDescriptor> descriptors;
    for (int i = 0; i < count; ++i) {
      plotting::STimeSeriesDescriptor d;
      d.m_sName = "Speed " + std::to_string(i);
      d.m_sUnits = "m/s";
      d.m_crColor = platform::MakeColorRef(7 * i, 80, 200);
      d.m_timeContext = aeolyx_engine_lib::CTimeContext(start, aeolyx_engine_lib::kMicrosecondsPerTenMinutes);
      d.m_afValues = TenYearValues(i);
      d.m_chain = aeolyx_engine_lib::CSegmentChain(
          d.m_timeContext, aeolyx_engine_lib::CSegment(0, static_cast<std::int64_t>(kTenYearSteps) - 1));
      values.push_back(d.m_afValues);
      descriptors.push_back(std::move(d));
    }
    plot.AddTimeSeries(descriptors);
  }
  plotting::MPlotTimeSeries plot;
  std::vector<std::vector<float>> values;
};

void TimeSeriesPlotFullRedraw(benchmark::State& state) {
  STimeSeriesFixture fixture(35);
  fixture.plot.SetPlotSize(1200, 600);
  fixture.plot.Refresh();
  for (auto _ : state) {
    platform::CImageDC dc(1200, 600);
    fixture.plot.Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(TimeSeriesPlotFullRedraw)->Unit(benchmark::kMillisecond);

// The anchor of the redraw: each pixel column's lowest and highest value
// of every series over the same arrays, drawn as strokes through QPainter.
void PlainLoopDrawingColumnStrokes(benchmark::State& state) {
  STimeSeriesFixture fixture(35);
  for (auto _ : state) {
    const QImage image = DrawColumnStrokes(fixture.values, 1200, 600);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(PlainLoopDrawingColumnStrokes)->Unit(benchmark::kMillisecond);

// One scroll step at a one-month view, the y axes following the data.
void TimeSeriesPlotScrollStep(benchmark::State& state) {
  STimeSeriesFixture fixture(35);
  fixture.plot.SetPlotSize(1200, 600);
  fixture.plot.ZoomToDuration(30 * aeolyx_engine_lib::kTicksPerDay, true, aeolyx_engine_lib::CDateRange());
  fixture.plot.SetScrollPosition(fixture.plot.GetScrollStepCount() / 2);
  bool forward = true;
  for (auto _ : state) {
    forward ? fixture.plot.ScrollForward() : fixture.plot.ScrollBack();
    forward = !forward;
    benchmark::DoNotOptimize(fixture.plot.GetSeries().front().fViewMax);
  }
}
BENCHMARK(TimeSeriesPlotScrollStep)->Unit(benchmark::kMicrosecond);

// Its anchor: the lowest and highest value in view of every series.
void PlainLoopMinMaxOfAMonth(benchmark::State& state) {
  STimeSeriesFixture fixture(35);
  const std::size_t first = kTenYearSteps / 2;
  const std::size_t count = 30 * 144 + 2;
  for (auto _ : state) {
    float lo = 0.0f;
    float hi = 0.0f;
    for (const std::vector<float>& v : fixture.values) {
      const auto [a, b] = std::minmax_element(v.begin() + static_cast<std::ptrdiff_t>(first),
                                              v.begin() + static_cast<std::ptrdiff_t>(first + count));
      lo = std::min(lo, *a);
      hi = std::max(hi, *b);
    }
    benchmark::DoNotOptimize(lo);
    benchmark::DoNotOptimize(hi);
  }
}
BENCHMARK(PlainLoopMinMaxOfAMonth)->Unit(benchmark::kMicrosecond);

void TimeSeriesPlotTextExport(benchmark::State& state) {
  STimeSeriesFixture fixture(2);
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("aeolyte_bench_ts.txt");
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.plot.ExportDataToTextFile(path));
  }
  std::filesystem::remove(path);
}
BENCHMARK(TimeSeriesPlotTextExport)->Unit(benchmark::kMillisecond);

// Its anchor: the same rows, the date texts from the same formatter and
// the values through std::to_chars with the same decimals.
void PlainLoopWritingTimeSeriesRows(benchmark::State& state) {
  STimeSeriesFixture fixture(2);
  const aeolyx_engine_lib::SDateTime start = fixture.plot.GetSeries()[0].timeContext.GetReferenceDate();
  std::vector<std::vector<int>> decimals(2, std::vector<int>(kTenYearSteps));
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t j = 0; j < kTenYearSteps; ++j) {
      const double a = std::fabs(static_cast<double>(fixture.values[i][j]));
      decimals[i][j] = static_cast<int>(utilities::GetDecimalPlacesNeeded(
          a, static_cast<unsigned>(std::max(0, 3 - utilities::GetOrderOfMagnitude(a) - 1))));
    }
  }
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("aeolyte_bench_ts_plain.txt");
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("Time stamps indicate the beginning of the time step.\n\nDate/Time\tS0\tS1\n\tm/s\tm/s\n", file);
    std::string row;
    char buffer[64];
    for (std::size_t j = 0; j < kTenYearSteps; ++j) {
      row = date_time_functions::FormatDateTime(
          date_time_functions::AddTicks(start, static_cast<std::int64_t>(j) * aeolyx_engine_lib::kTicksPerTenMinutes),
          2, 3, ' ', false, false);
      for (std::size_t i = 0; i < 2; ++i) {
        row += '\t';
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fixture.values[i][j]),
                                        std::chars_format::fixed, decimals[i][j])
                              .ptr;
        row.append(buffer, static_cast<std::size_t>(end - buffer));
      }
      row += '\n';
      std::fputs(row.c_str(), file);
    }
    std::fclose(file);
  }
  std::filesystem::remove(path);
}
BENCHMARK(PlainLoopWritingTimeSeriesRows)->Unit(benchmark::kMillisecond);

// A day-by-hour map of one ten-year ten-minute column, 1000 x 400.
struct SDayByHourFixture {
  SDayByHourFixture() : values(TenYearValues(3)) {
    const aeolyx_engine_lib::SDateTime start = aeolyx_engine_lib::SDateTime::FromTicks(
        date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(2010, 1, 1), 0, 0, 0, 0));
    const aeolyx_engine_lib::CSmartSegment series(
        aeolyx_engine_lib::CTimeContext(start, aeolyx_engine_lib::kMicrosecondsPerTenMinutes),
        static_cast<std::int64_t>(kTenYearSteps));
    const aeolyx_engine_lib::CSegmentChain steps(
        series, aeolyx_engine_lib::CSegment(0, static_cast<std::int64_t>(kTenYearSteps) - 1));
    plot.SetPlotSize(1000, 400);
    plot.SetData(series, values, steps, series.GetDateRange(), "Speed 80 m", "m/s");
  }
  plotting::MPlotDMap plot;
  std::vector<float> values;
};

void DayByHourMapDraw(benchmark::State& state) {
  SDayByHourFixture fixture;
  for (auto _ : state) {
    platform::CImageDC dc(1000, 400);
    fixture.plot.Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(DayByHourMapDraw)->Unit(benchmark::kMillisecond);

// Its anchor: the same cell rectangles in the same colours, taken from a
// recording of the map, filled through QPainter::fillRect in a plain loop.
void PlainLoopFillingTheMapsCells(benchmark::State& state) {
  SDayByHourFixture fixture;
  platform::CRecordingDC recording;
  fixture.plot.Render(recording);
  std::vector<QRect> rects;
  std::vector<QColor> colours;
  for (const platform::SDrawRecord& r : recording.GetRecords()) {
    if (r.eKind == platform::SDrawRecord::EKind::FillRect && r.state.brush.eKind == platform::EBrushKind::Solid &&
        r.rect.nRight <= fixture.plot.GetPlotRect().nRight + 1 && r.rect.nLeft >= fixture.plot.GetPlotRect().nLeft &&
        r.rect.Width() < 50) {
      rects.emplace_back(r.rect.nLeft, r.rect.nTop, r.rect.Width(), r.rect.Height());
      const platform::ColorRef c = r.state.brush.color;
      colours.emplace_back(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                           static_cast<int>((c >> 16) & 0xFF));
    }
  }
  state.counters["cells"] = static_cast<double>(rects.size());
  for (auto _ : state) {
    QImage image(1000, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t k = 0; k < rects.size(); ++k) {
      painter.fillRect(rects[k], colours[k]);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(PlainLoopFillingTheMapsCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
