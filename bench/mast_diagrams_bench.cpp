// The tower-distortion aggregated plot of one pair over 12 monthly periods
// (72 sectors and a month of ten-minute ratios each, with the points),
// built and drawn into 1200 x 800, beside its anchor from the same run:
// the same 12 sub-plots drawn one by one into images of their cells. And
// each mast diagram drawn into a 400 x 400 image, beside its anchor: the
// primitives it draws, recorded once, drawn straight through a QPainter.
// Plots and diagrams are windows on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/model/workbook/workbook.h"
#include "platform/draw_context.h"
#include "platform/recording_draw_context.h"
#include "plotting/diagrams/booms_and_valid_sector_diagram.h"
#include "plotting/diagrams/optimal_boom_orientation_diagram.h"
#include "plotting/diagrams/rews_diagram.h"
#include "plotting/diagrams/shaded_sector_diagrams.h"
#include "plotting/plot_curvilinear.h"
#include "ui/plots/plot_ratio_by_sector_aggregated.h"

namespace {

using aeolyx_engine_lib::CVizadivaTowerDistortion;

constexpr int kMonths = 12;
constexpr std::size_t kSectors = 72;
// Thirty days of 144 ten-minute steps, 4320 a month. Spread over 72 sectors that is 60 steps each,
// the count every bin is given below.
constexpr std::size_t kStepsPerMonth = 30 * 144;

// A linear congruential step that wraps modulo 2^32. The state advances in place, so a fixed seed
// repeats the same sequence on every run. The result comes from the upper 24 bits, as the low bits
// of such a generator repeat after short periods, and the added half keeps it above zero.
float Uniform(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
}

// One pair whose monthly list is made already: nothing is computed.
struct SUnit {
  SUnit() {
    CVizadivaTowerDistortion::CSensorPairData& pair = m_unit.m_aSensorPairs.emplace_back();
    pair.m_iColor = static_cast<std::int32_t>(platform::MakeColorRef(31, 119, 180));
    // Declared outside the month loop, so the sequence runs on and each month gets its own scatter
    // of points.
    std::uint32_t state = 4242;
    for (int month = 0; month < kMonths; ++month) {
      CVizadivaTowerDistortion::SPeriodResults& period = pair.m_aByYearAndMonth.emplace_back();
      period.m_sLabel = "2019 M" + std::to_string(month + 1);
      period.m_RatioBySector.m_sFirstLabel = "Spd 80m N";
      period.m_RatioBySector.m_sSecondLabel = "Spd 80m S";
      period.m_RatioBySector.m_aBins.resize(kSectors);
      for (std::size_t s = 0; s < kSectors; ++s) {
        auto& bin = period.m_RatioBySector.m_aBins[s];
        bin.m_fSectorMidpoint = 5.0f * static_cast<float>(s);
        bin.m_nCount = 60;
        // The factor 0.087 is about five degrees in radians, so the 72 sectors trace one full sine
        // wave round the circle. Each month lifts the curve by 0.01: the first swings around 1.00,
        // the twelfth around 1.11, which keeps the sub-plots distinct. The medians are set
        // directly and do not follow from the points below.
        bin.m_fMedian = 1.0f + 0.05f * std::sin(static_cast<float>(s) * 0.087f) + 0.01f * static_cast<float>(month);
      }
      for (std::size_t i = 0; i < kStepsPerMonth; ++i) {
        // The two arrays run in parallel: entry i of each belongs to the same time step. The
        // ratios spread from 0.9 to 1.1.
        period.m_afRatioDirections.push_back(360.0f * Uniform(state));
        period.m_afRatios.push_back(0.9f + 0.2f * Uniform(state));
      }
    }
  }
  aeolyx_engine_lib::CWorkbook m_workbook;
  CVizadivaTowerDistortion m_unit;
};

SUnit& Unit() {
  // The application has to exist before a benchmark creates its plot widget, so it is ensured on
  // every call, while the unit is filled on the first call only and shared afterwards.
  EnsureOffscreenApplication();
  static SUnit unit;
  return unit;
}

void BM_TowerDistortionTwelveMonthsBuiltAndDrawn(benchmark::State& state) {
  SUnit& unit = Unit();
  ui::CPlotRatioBySectorAggregated plot;
  plot.resize(1200, 800);
  plot.show();
  platform::CImageDC dc(1200, 800);
  const bool withPoints = state.range(0) != 0;
  const bool build = state.range(1) != 0;
  // Filled once ahead of the clock, so that the draw-only runs have curves to draw. When building
  // is measured, the loop makes them again.
  plot.SetData(unit.m_workbook, unit.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true, withPoints);
  for (auto _ : state) {
    if (build) {
      plot.SetData(unit.m_workbook, unit.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true, withPoints);
    }
    plot.Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
// Arguments: the time steps' points under the lines (1) or not (0); built
// anew for every drawing (1) or drawn only (0).
BENCHMARK(BM_TowerDistortionTwelveMonthsBuiltAndDrawn)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// Anchor: the built sub-plots, each drawn alone into an image of its cell.
void BM_TwelveSubPlotsDrawnOneByOne(benchmark::State& state) {
  SUnit& unit = Unit();
  ui::CPlotRatioBySectorAggregated plot;
  plot.resize(1200, 800);
  plot.show();
  plot.SetData(unit.m_workbook, unit.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true, state.range(0) != 0);
  // Lays out the cells once the sub-plots exist, as their rectangles are read by index just below.
  plot.RecalcLayout();
  // Each sub-plot at its cell's size, as the aggregated plot lays it out.
  std::vector<std::unique_ptr<platform::CImageDC>> images;
  for (std::size_t i = 0; i < plot.GetCurves().size(); ++i) {
    const platform::SPixelRect& cell = plot.GetSubPlotRects()[i];
    plot.GetCurves()[i]->setGeometry(cell.nLeft, cell.nTop, cell.Width(), cell.Height());
    plot.GetCurves()[i]->SetPlotSize(cell.Width(), cell.Height());
    // Images are allocated before the clock and kept in curve order, so the loop measures drawing
    // alone. Its counterpart is therefore the draw-only variant of the aggregated plot.
    images.push_back(std::make_unique<platform::CImageDC>(cell.Width(), cell.Height()));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < plot.GetCurves().size(); ++i) {
      plot.GetCurves()[i]->Draw(*images[i]);
      benchmark::DoNotOptimize(images[i]->PeekImage().constBits());
    }
  }
}
BENCHMARK(BM_TwelveSubPlotsDrawnOneByOne)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- Diagrams ----

QColor ToQColor(platform::ColorRef color) {
  return QColor(platform::GetRed(color), platform::GetGreen(color), platform::GetBlue(color));
}

// Sets both pen and brush in every branch, because the painter keeps its state from one record to
// the next and a skipped branch would leave the previous colours in force. A pen width of 0 is
// raised to 1.
void SetPenAndBrush(QPainter& painter, const platform::SDrawState& state) {
  if (state.pen.eStyle == platform::EPenStyle::Null) {
    painter.setPen(Qt::NoPen);
  } else {
    painter.setPen(QPen(ToQColor(state.pen.color), std::max(state.pen.nWidth, 1)));
  }
  if (state.brush.eKind == platform::EBrushKind::Null) {
    painter.setBrush(Qt::NoBrush);
  } else {
    painter.setBrush(ToQColor(state.brush.color));
  }
}

// Qt strokes an outline one pixel beyond the size of its QRect. With a one-pixel pen, a box 10
// wide becomes a QRect 9 wide whose outline covers 10 columns.
QRect ToQRect(const platform::SPixelRect& r) { return QRect(r.nLeft, r.nTop, r.Width() - 1, r.Height() - 1); }

// Degrees counterclockwise from three o'clock, as drawPie counts them; y is flipped because pixels
// grow downward. In a box from 0 to 100, the point (50, 0) gives atan2(50, 0), that is 90.
double AngleOf(const platform::SPixelRect& box, platform::SDrawPoint p) {
  const double cx = (box.nLeft + box.nRight) / 2.0;
  const double cy = (box.nTop + box.nBottom) / 2.0;
  return std::atan2(cy - p.y, p.x - cx) * 180.0 / 3.14159265358979;
}

// The recorded primitives again, straight through the painter.
void Replay(const std::vector<platform::SDrawRecord>& records, QPainter& painter) {
  using EKind = platform::SDrawRecord::EKind;
  for (const platform::SDrawRecord& r : records) {
    SetPenAndBrush(painter, r.state);
    switch (r.eKind) {
      case EKind::Line:
        painter.drawLine(r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y);
        break;
      case EKind::Rectangle:
        painter.drawRect(ToQRect(r.rect));
        break;
      case EKind::Ellipse:
        painter.drawEllipse(ToQRect(r.rect));
        break;
      case EKind::FillRect:
        painter.fillRect(ToQRect(r.rect), ToQColor(r.state.brush.color));
        break;
      case EKind::Pie: {
        const double start = AngleOf(r.rect, r.points[0]);
        double span = AngleOf(r.rect, r.points[1]) - start;
        // Angles jump from 180 to -180 at nine o'clock. From 170 to -170 the difference is -340,
        // and adding 360 gives the 20 degrees meant. Two equal angles become a full circle.
        if (span <= 0.0) {
          span += 360.0;
        }
        // Qt takes pie angles in sixteenths of a degree: 90 degrees is passed as 1440.
        painter.drawPie(ToQRect(r.rect), static_cast<int>(start * 16.0), static_cast<int>(span * 16.0));
        break;
      }
      case EKind::Text:
        painter.setFont(platform::ToQFont(r.state.font));
        painter.setPen(ToQColor(r.state.textColor));
        // Moving the origin to the text point first makes the rotation turn about that point.
        // Without the restore, later records would be drawn shifted and turned.
        painter.save();
        painter.translate(r.points[0].x, r.points[0].y);
        // The escapement is in tenths of a degree counterclockwise, while the painter turns
        // clockwise for positive angles, hence the minus: 900 becomes -90 and the text reads
        // upward.
        painter.rotate(-r.state.font.nEscapement / 10.0);
        painter.drawText(0, 0, QString::fromStdString(r.text));
        painter.restore();
        break;
      // Other kinds are passed over, so a primitive without a case here adds nothing to the
      // anchor's time.
      default:
        break;
    }
  }
}

// The kind is the benchmark argument and also the index into kDiagramNames, so cases and names
// must keep the same order.
std::unique_ptr<plotting::MPlotDiagram> MakeDiagram(int kind) {
  switch (kind) {
    case 0: {
      auto diagram = std::make_unique<plotting::CDiagramOptimalBoomOrientation>();
      diagram->m_aBooms = {{"Spd 80m N", 10.0f, platform::MakeColorRef(214, 39, 40), platform::MakeColorRef(250, 200, 200)},
                           {"Spd 80m S", 190.0f, platform::MakeColorRef(31, 119, 180), platform::MakeColorRef(200, 220, 250)}};
      diagram->m_aSectors = {{true, 100.0f, 280.0f, false, platform::MakeColorRef(250, 200, 200)},
                             {true, 280.0f, 100.0f, false, platform::MakeColorRef(200, 220, 250)}};
      return diagram;
    }
    case 1: {
      auto diagram = std::make_unique<plotting::CDiagramREWS>();
      // The rotor reaches from 30 to 130, so all five heights lie within it.
      diagram->m_fHubHeight = 80.0f;
      diagram->m_fRotorDiameter = 100.0f;
      diagram->m_afHeights = {40.0f, 60.0f, 80.0f, 100.0f, 120.0f};
      return diagram;
    }
    case 2: {
      auto diagram = std::make_unique<plotting::CDiagramShadedSectorCartesian>();
      diagram->m_aPeriods = {{0.0f, {}}, {200.0f, {}}};
      diagram->m_fSectorWidth = 60.0f;
      return diagram;
    }
    case 3: {
      auto diagram = std::make_unique<plotting::CDiagramShadedSectorPolar>();
      // The same periods and sector width as the Cartesian diagram, so the two timings differ by
      // the form of drawing and not by the data.
      diagram->m_aPeriods = {{0.0f, {}}, {200.0f, {}}};
      diagram->m_fSectorWidth = 60.0f;
      return diagram;
    }
    default: {
      auto diagram = std::make_unique<plotting::CDiagramBoomsAndValidSector>();
      diagram->m_aBooms = {{"Spd 80m N", 10.0f, platform::MakeColorRef(214, 39, 40)},
                           {"Spd 80m S", 190.0f, platform::MakeColorRef(31, 119, 180)}};
      diagram->m_aSectors = {{40.0f, 160.0f, platform::MakeColorRef(168, 220, 184)},
                             {160.0f, 40.0f, platform::MakeColorRef(246, 106, 105)}};
      return diagram;
    }
  }
}

// One name for each argument from 0 to 4. A further kind needs a case, a name and a wider
// DenseRange in both benchmarks; an argument past the end would read outside the array.
const char* const kDiagramNames[] = {"optimal boom orientation", "rotor-equivalent wind speed", "shaded strips",
                                     "shaded circles", "booms and valid sector"};

void BM_DiagramDrawn(benchmark::State& state) {
  EnsureOffscreenApplication();
  const auto diagram = MakeDiagram(static_cast<int>(state.range(0)));
  diagram->SetPlotSize(400, 400);
  platform::CImageDC dc(400, 400);
  for (auto _ : state) {
    // Clearing is part of the measured time here, and the anchor clears its image inside its loop
    // too, so the two stay comparable.
    dc.FillSolidRect({0, 0, 400, 400}, platform::kWhite);
    diagram->Draw(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
  state.SetLabel(kDiagramNames[state.range(0)]);
}
BENCHMARK(BM_DiagramDrawn)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Anchor: the same primitives straight through a QPainter.
void BM_DiagramPrimitivesThroughQPainter(benchmark::State& state) {
  EnsureOffscreenApplication();
  const auto diagram = MakeDiagram(static_cast<int>(state.range(0)));
  diagram->SetPlotSize(400, 400);
  platform::CRecordingDC record;
  // The diagram's own code runs once, before the clock; the loop then pays only for the painter
  // calls.
  diagram->Draw(record);
  const std::vector<platform::SDrawRecord> records = record.GetRecords();
  QImage image(400, 400, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    Replay(records, painter);
    // Ends the painting before the pixels are read, so the painter's set-up and finish both count
    // in each iteration.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(kDiagramNames[state.range(0)]);
}
BENCHMARK(BM_DiagramPrimitivesThroughQPainter)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
