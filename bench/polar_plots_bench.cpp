// The polar plots' drawing: a rose of 72 sectors with ten bar series and a
// polar surface of 72 sectors by 20 classes, each into a 600 x 600 image,
// against the same wedges and annular sectors filled as paths straight
// through QPainter; and an aggregated rose of twelve such roses against
// the twelve roses drawn one by one at their cell size. Part of the
// plotting benchmark program, whose main makes the offscreen application.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_aggregated_rose.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_surface.h"

namespace {

constexpr int kSectors = 72;
constexpr int kSeries = 10;
constexpr int kClasses = 20;
constexpr int kSize = 600;

// Ten bar series of smoothly varying values.
std::unique_ptr<plotting::MPlotRose> MakeRose(int size) {
  auto pRose = std::make_unique<plotting::MPlotRose>();
  pRose->GetSettings().m_legend.m_bShown = false;
  for (int s = 0; s < kSeries; ++s) {
    std::vector<float> values(kSectors);
    for (int i = 0; i < kSectors; ++i) {
      values[static_cast<std::size_t>(i)] = 2.0f + 8.0f * std::fabs(std::sin(0.1f * static_cast<float>(i + 7 * s)));
    }
    pRose->AddSeries(values, platform::MakeColorRef(20 * s, 90, 200 - 15 * s), "Series " + std::to_string(s), true);
    pRose->GetRoseSettings().m_channels.back().m_eSeriesKind = plotting::ROSE_BARS;
  }
  pRose->SetPlotSize(size, size);
  return pRose;
}

void DrawRose72x10(benchmark::State& state) {
  const auto pRose = MakeRose(kSize);
  for (auto _ : state) {
    platform::CImageDC dc(kSize, kSize);
    pRose->Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(DrawRose72x10)->Unit(benchmark::kMillisecond);

// The anchor: the rose's 720 wedges as pie paths through QPainter.
void QPainterWedges72x10(benchmark::State& state) {
  const auto pRose = MakeRose(kSize);
  const platform::SDrawPoint c = pRose->GetCentre();
  const double slot = 360.0 / kSectors / kSeries;
  for (auto _ : state) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int s = 0; s < kSeries; ++s) {
      const std::vector<float>& values = pRose->GetData().m_series[static_cast<std::size_t>(s)].m_values;
      painter.setBrush(QColor(20 * s, 90, 200 - 15 * s));
      for (int i = 0; i < kSectors; ++i) {
        const double r = pRose->ValueToRadius(values[static_cast<std::size_t>(i)]);
        const double from = i * 360.0 / kSectors - 2.5 + s * slot;
        QPainterPath path(QPointF(c.x, c.y));
        path.arcTo(QRectF(c.x - r, c.y - r, 2 * r, 2 * r), 90.0 - from, -slot);
        path.closeSubpath();
        painter.drawPath(path);
      }
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QPainterWedges72x10)->Unit(benchmark::kMillisecond);

std::unique_ptr<plotting::MPlotPolarSurface> MakeSurface() {
  auto pSurface = std::make_unique<plotting::MPlotPolarSurface>();
  pSurface->m_values.Resize(kSectors, kClasses);
  for (int j = 0; j < kSectors; ++j) {
    for (int i = 0; i < kClasses; ++i) {
      pSurface->m_values(static_cast<std::size_t>(j), static_cast<std::size_t>(i)) =
          0.1f + std::fabs(std::sin(0.05f * static_cast<float>(j * i + j)));
    }
  }
  for (int i = 0; i <= kClasses; ++i) {
    pSurface->m_aClassLimits.push_back(static_cast<float>(i));
  }
  pSurface->SetPlotSize(kSize, kSize);
  pSurface->Refresh();
  return pSurface;
}

void DrawPolarSurface72x20(benchmark::State& state) {
  const auto pSurface = MakeSurface();
  for (auto _ : state) {
    platform::CImageDC dc(kSize, kSize);
    pSurface->Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(DrawPolarSurface72x20)->Unit(benchmark::kMillisecond);

// The anchor: the 1440 annular sectors as ring-segment paths.
void QPainterAnnularSectors72x20(benchmark::State& state) {
  const auto pSurface = MakeSurface();
  const platform::SDrawPoint c = pSurface->GetCentre();
  const double span = 360.0 / kSectors;
  for (auto _ : state) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kClasses; ++i) {
      const double ri = pSurface->ValueToRadius(static_cast<float>(i));
      const double ro = pSurface->ValueToRadius(static_cast<float>(i + 1));
      for (int j = 0; j < kSectors; ++j) {
        const double from = (j - 0.5) * span;
        painter.setBrush(QColor(3 * j, 10 * i, 120));
        QPainterPath path;
        path.arcMoveTo(QRectF(c.x - ro, c.y - ro, 2 * ro, 2 * ro), 90.0 - from);
        path.arcTo(QRectF(c.x - ro, c.y - ro, 2 * ro, 2 * ro), 90.0 - from, -span);
        path.arcTo(QRectF(c.x - ri, c.y - ri, 2 * ri, 2 * ri), 90.0 - from - span, span);
        path.closeSubpath();
        painter.drawPath(path);
      }
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QPainterAnnularSectors72x20)->Unit(benchmark::kMillisecond);

constexpr int kAggregatedWidth = 1200;
constexpr int kAggregatedHeight = 900;
constexpr int kRoses = 12;
// Twelve roses in 1200 x 900 take four columns of three 300 x 300 cells.
constexpr int kCell = 300;

void DrawAggregatedRose12(benchmark::State& state) {
  QWidget parent;
  parent.resize(kAggregatedWidth, kAggregatedHeight);
  plotting::MPlotAggregatedRose plot(&parent);
  plot.GetSettings().m_legend.m_bShown = false;
  for (int k = 0; k < kRoses; ++k) {
    std::shared_ptr<plotting::MPlot> pRose(MakeRose(kCell).release());
    pRose->setParent(&plot);
    plot.AddRoseSubPlot(pRose);
  }
  plot.resize(kAggregatedWidth, kAggregatedHeight);
  parent.show();
  plot.SetPlotSize(kAggregatedWidth, kAggregatedHeight);
  for (auto _ : state) {
    platform::CImageDC dc(kAggregatedWidth, kAggregatedHeight);
    plot.Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}
BENCHMARK(DrawAggregatedRose12)->Unit(benchmark::kMillisecond);

// The anchor: the twelve roses one by one into images of their cell size.
void TwelveRosesOneByOne(benchmark::State& state) {
  std::vector<std::unique_ptr<plotting::MPlotRose>> roses;
  for (int k = 0; k < kRoses; ++k) {
    roses.push_back(MakeRose(kCell));
  }
  for (auto _ : state) {
    for (const auto& pRose : roses) {
      platform::CImageDC dc(kCell, kCell);
      pRose->Render(dc);
      benchmark::DoNotOptimize(dc.PeekImage().constBits());
    }
  }
}
BENCHMARK(TwelveRosesOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
