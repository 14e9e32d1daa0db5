// The polar plots against their reference pictures under testdata/plots/:
// a rose of areas, bars and a line, a stacked-bar rose with its class
// scale and a polar surface with its colour scale and a cell without a
// value. Rewritten only on purpose (AEOLYTE_WRITE_REFERENCE_IMAGES).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_stacked_bars.h"
#include "plotting/plot_polar_surface.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

// Values come from fixed formulas, so each run plots the same data: frequency stays within 3 to 9,
// energy within 2 to 10 and speed within 4 to 7.
std::unique_ptr<MPlot> PictureRose() {
  auto pRose = std::make_unique<MPlotRose>();
  pRose->GetPolarSettings().m_strTitle = "Frequency and speed by sector";
  pRose->GetPolarSettings().m_strRadialUnits = "%";
  std::vector<float> frequency(16);
  std::vector<float> energy(16);
  std::vector<float> speed(16);
  for (int i = 0; i < 16; ++i) {
    frequency[static_cast<std::size_t>(i)] = 3.0f + 6.0f * std::fabs(std::sin(0.4f * static_cast<float>(i)));
    energy[static_cast<std::size_t>(i)] = 2.0f + 8.0f * std::fabs(std::cos(0.3f * static_cast<float>(i)));
    speed[static_cast<std::size_t>(i)] = 4.0f + 3.0f * std::fabs(std::sin(0.7f * static_cast<float>(i)));
  }
  pRose->AddSeries(frequency, testing::kGreen, "Frequency", true);
  pRose->AddSeries(energy, testing::kBlue, "Energy", true);
  pRose->AddSeries(speed, testing::kRed, "Speed", true);
  // Channels are indexed in the order of the AddSeries calls, so the kinds are set after the
  // series have been added.
  pRose->GetRoseSettings().m_channels[0].m_eSeriesKind = ROSE_AREA;
  pRose->GetRoseSettings().m_channels[1].m_eSeriesKind = ROSE_OUTLINED_BARS;
  pRose->GetRoseSettings().m_channels[2].m_eSeriesKind = ROSE_LINE_AND_MARKERS;
  pRose->SetPlotSize(420, 360);
  return pRose;
}

std::unique_ptr<MPlot> PictureStackedBars() {
  auto pBars = std::make_unique<MPlotPolarStackedBars>();
  pBars->GetPolarSettings().m_strTitle = "Frequency by speed class";
  pBars->GetPolarSettings().m_strRadialUnits = "%";
  pBars->m_surfaceSettings.m_strLegendTitle = "m/s";
  // Five limits bound four classes, which is why the value table below has four columns; a change
  // to one needs a change to the other.
  pBars->m_aClassLimits = {0.0f, 4.0f, 8.0f, 12.0f, 25.0f};
  pBars->m_values.Resize(12, 4);
  for (std::size_t j = 0; j < 12; ++j) {
    for (std::size_t k = 0; k < 4; ++k) {
      pBars->m_values(j, k) = 1.0f + 2.0f * std::fabs(std::sin(0.5f * static_cast<float>(j + 3 * k)));
    }
  }
  // Each value lies between 1 and 3, so a stack of four classes cannot pass 12 and fits this
  // range.
  pBars->m_fRadialRangeMax = 12.0f;
  pBars->SetPlotSize(420, 360);
  pBars->Refresh();
  return pBars;
}

std::unique_ptr<MPlot> PictureSurface() {
  auto pSurface = std::make_unique<MPlotPolarSurface>();
  pSurface->GetPolarSettings().m_strTitle = "Shear by sector and speed";
  pSurface->GetPolarSettings().m_strRadialUnits = "m/s";
  pSurface->m_surfaceSettings.m_strLegendTitle = "Exponent";
  // Six limits bound the five columns of the table.
  pSurface->m_aClassLimits = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 14.0f};
  pSurface->m_values.Resize(8, 5);
  for (std::size_t j = 0; j < 8; ++j) {
    for (std::size_t k = 0; k < 5; ++k) {
      pSurface->m_values(j, k) = 0.05f + 0.3f * std::fabs(std::sin(0.6f * static_cast<float>(j) + 0.4f * k));
    }
  }
  // Set after the loop, which would otherwise overwrite it; column 4 is the outermost speed class.
  pSurface->m_values(3, 4) = MPlotPolar::kMissing;
  pSurface->SetPlotSize(420, 360);
  pSurface->Refresh();
  return pSurface;
}

TEST(PolarPictureTest, ThePlotsMatchTheirReferencePictures) {
  const char* testData = std::getenv("AEOLYTE_TEST_DATA");
  // Stops here if the variable is unset, because building a std::string from a null pointer below
  // is undefined.
  ASSERT_NE(testData, nullptr);
  struct SCase {
    const char* file;
    std::function<std::unique_ptr<MPlot>()> make;
  };
  const SCase cases[] = {{"rose_420x360.png", PictureRose},
                         {"stacked_bars_420x360.png", PictureStackedBars},
                         {"polar_surface_420x360.png", PictureSurface}};
  for (const SCase& c : cases) {
    const std::unique_ptr<MPlot> pPlot = c.make();
    const std::string reference = std::string(testData) + "/plots/" + c.file;
    // In write mode the picture is saved first and then loaded and compared like any other, so the
    // saved file is checked against a second rendering.
    if (std::getenv("AEOLYTE_WRITE_REFERENCE_IMAGES") != nullptr) {
      ASSERT_TRUE(pPlot->WritePng(reference, nullptr));
    }
    platform::CImageDC dc(pPlot->GetPlotWidth(), pPlot->GetPlotHeight());
    pPlot->Render(dc);
    const QImage& rendered = dc.PeekImage();
    QImage expected;
    ASSERT_TRUE(expected.load(QString::fromStdString(reference), "PNG")) << reference;
    // The PNG may load in another pixel format. RGB32 makes its pixels opaque, so stored
    // transparency does not count as a difference.
    expected = expected.convertToFormat(QImage::Format_RGB32);
    // The loops below take their bounds from the rendered image and read both, so the sizes must
    // agree first.
    ASSERT_EQ(expected.size(), rendered.size()) << c.file;
    int differing = 0;
    for (int y = 0; y < rendered.height(); ++y) {
      for (int x = 0; x < rendered.width(); ++x) {
        // A pixel counts as one difference however small its change in colour.
        differing += rendered.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
      }
    }
    // Glyphs may differ; fills, lines and their places may not.
    EXPECT_LT(differing, rendered.width() * rendered.height() / 100) << c.file;
  }
}

}  // namespace
}  // namespace plotting
