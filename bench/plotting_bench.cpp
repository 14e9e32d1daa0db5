// The plots' drawing and image writing. Text is measured and drawn through
// Qt, so the program makes a window application on Qt's offscreen platform
// before the benchmarks run.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_cartesian.h"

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

std::string ScratchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".png")).string();
}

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
  const std::string path = ScratchPath("aeolyte_bench_plot");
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
  const std::string path = ScratchPath("aeolyte_bench_bare");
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
