/*
 * Checks the histogram plot at three levels: its series and texts, its band after a second
 * SetData, and the pixels it draws. MakeResult supplies the same binned speeds and round curve
 * parameters throughout, so the expected labels can be worked out by hand.
 */
#include "ui/plots/plot_frequency_distribution_bss.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace ui {
namespace frequency_distribution_bss_test {

using aeolyx_engine_lib::CVizadivaFrequencyByBinBSS;
using aeolyx_engine_lib::CWeibullDistribution;

// Speeds binned on 0 to 12 m/s and the three curves, given round fits:
// fitted k 2, A 8 (mean 8 Γ(1.5) = 7.0898); rescaled k 2.5, A 9 (mean
// 9 Γ(1.4) = 7.9854); Rayleigh A 11.2838 (k 2, mean 10).
CVizadivaFrequencyByBinBSS MakeResult() {
  CVizadivaFrequencyByBinBSS result;
  std::vector<float> edges;
  // Thirteen edges make twelve bins of 1 m/s. The ten speeds lie between 3.5 and 11.2, so each one
  // falls in a bin.
  for (int i = 0; i <= 12; ++i) {
    edges.push_back(static_cast<float>(i));
  }
  const std::vector<float> speeds = {3.5f, 4.2f, 5.5f, 5.9f, 6.1f, 7.4f, 7.8f, 8.3f, 9.9f, 11.2f};
  // EXPECT, since the fatal ASSERT can't be used in a function that returns a value.
  EXPECT_TRUE(result.m_FrequencyByBin.BinWithEdges(
      speeds, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND), "", edges, 1));
  result.m_sColumnLabel = "Speed 80 m";
  result.m_iBarColor = static_cast<std::int32_t>(platform::MakeColorRef(111, 155, 197));
  result.m_Stats.m_fMean = 7.0f;
  result.UpdateCurves(-1.0f, 10.0f);
  // The parameters are replaced after UpdateCurves, so the labels follow these round numbers and
  // not a fit to ten speeds. The points of the curves are not computed again; the tests compare
  // them only with what the result itself holds.
  result.m_FittedCurve.m_Weibull = CWeibullDistribution(2.0f, 8.0f, 1);
  result.m_ScaledCurve.m_Weibull = CWeibullDistribution(2.5f, 9.0f, 1);
  // The scale is chosen for a mean of 10: 10 / Γ(1.5) = 10 / 0.886227 = 11.2838.
  result.m_RayleighCurve.m_Weibull = CWeibullDistribution(2.0f, 11.2837917f, 1);
  return result;
}

TEST(FrequencyDistributionBSSPlot, HistogramCurvesAndTheReferenceBand) {
  struct SCase {
    bool scaled;
    float rayleighA;
    std::vector<std::string> curves;
  };
  // The labels carry three decimals with their trailing zeros, so 7.0898 reads 7.090 and k reads
  // 2.000.
  const std::string fitted = "Weibull with k = 2.000, mean = 7.090 m/s";
  const std::string rescaled = "Weibull with k = 2.500, mean = 7.985 m/s";
  const std::string rayleigh = "Rayleigh with mean = 10.000 m/s";
  const SCase cases[] = {
      {true, 11.2837917f, {fitted, rescaled, rayleigh}},
      {false, 11.2837917f, {fitted, rayleigh}},
      // An unfitted scale draws no curve.
      {true, 0.0f, {fitted, rescaled}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.scaled) + " " + std::to_string(c.rayleighA));
    CVizadivaFrequencyByBinBSS result = MakeResult();
    // A scale of 0 gives a mean of 0, which is not above the smallest mean of 0.1, so the third
    // case loses its Rayleigh curve.
    result.m_RayleighCurve.m_Weibull.m_fA = c.rayleighA;
    CPlotFrequencyDistributionBSS plot;
    plot.SetData(result, c.scaled, 50.0f);
    // The bars are one series and the curves follow: 4, 3 and 3 series in the three cases. Fatal,
    // as the checks below read by index.
    ASSERT_EQ(plot.GetSeriesCount(), 1 + c.curves.size());
    EXPECT_EQ(plot.GetSeriesLabel(0), "Speed 80 m");
    EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_BARS);
    EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(111, 155, 197));
    EXPECT_EQ(plot.GetXValueList(0), result.m_FrequencyByBin.m_afEdges);
    EXPECT_EQ(plot.GetYValueList(0), result.m_FrequencyByBin.GetFrequencies());
    for (std::size_t i = 0; i < c.curves.size(); ++i) {
      EXPECT_EQ(plot.GetSeriesLabel(1 + i), c.curves[i]);
      EXPECT_EQ(plot.GetLineStyle(1 + i), plotting::STYLE_LINE);
      EXPECT_EQ(plot.GetSeriesUnits(1 + i), "%");
    }
    EXPECT_EQ(plot.GetYValueList(1), result.m_FittedCurve.m_afFrequency);
    // With the bars at index 0, the number of curves is also the index of the last one. That is
    // the Rayleigh curve in the first two cases and the rescaled Weibull in the third.
    EXPECT_EQ(plot.GetSeriesColor(c.curves.size()), c.curves.back() == rayleigh
                                                        ? static_cast<platform::ColorRef>(result.m_RayleighCurve.m_iColor)
                                                        : static_cast<platform::ColorRef>(result.m_ScaledCurve.m_iColor));
    ASSERT_EQ(plot.GetHighlightBands().size(), 1u);
    // 0.2 * 50 = 10 and 0.4 * 50 = 20.
    EXPECT_FLOAT_EQ(plot.GetHighlightBands()[0].fXFrom, 10.0f);
    EXPECT_FLOAT_EQ(plot.GetHighlightBands()[0].fXTo, 20.0f);
    EXPECT_EQ(plot.GetHighlightBands()[0].crColor, platform::kWhite);
    EXPECT_EQ(plot.GetSettings().m_crBackground, platform::MakeColorRef(244, 244, 244));
    const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    EXPECT_EQ(texts.GetText(plotting::TEXT_CORNER_TOP_LEFT), "Highlighted range is 0.2Vref to 0.4Vref");
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Wind Speed");
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), "m/s");
    EXPECT_EQ(plot.GetTitle(), "Frequency Distribution");
  }
}

// The band follows the reference speed and replaces the one before.
TEST(FrequencyDistributionBSSPlot, TheBandMovesWithTheReferenceSpeed) {
  const CVizadivaFrequencyByBinBSS result = MakeResult();
  CPlotFrequencyDistributionBSS plot;
  // One plot takes both speeds, so a count of one band shows that the former band is gone. 42.5
  // gives 8.5 to 17 m/s, and 0 gives a band of no width that is still in the list.
  for (const float vref : {42.5f, 0.0f}) {
    plot.SetData(result, false, vref);
    ASSERT_EQ(plot.GetHighlightBands().size(), 1u);
    EXPECT_FLOAT_EQ(plot.GetHighlightBands()[0].fXFrom, 0.2f * vref);
    EXPECT_FLOAT_EQ(plot.GetHighlightBands()[0].fXTo, 0.4f * vref);
  }
}

// Drawn: the plot area is grey but for the white band, the bars over both.
TEST(FrequencyDistributionBSSPlot, TheBandIsDrawnWhiteOnTheGreyArea) {
  CPlotFrequencyDistributionBSS plot;
  plot.SetPlotSize(600, 400);
  // A reference speed of 20 m/s puts the band at 4 to 8 m/s, well inside the binned speeds, with
  // grey on both sides.
  plot.SetData(MakeResult(), false, 20.0f);
  platform::CImageDC dc(600, 400);
  plot.Draw(dc);
  const QImage image = dc.GetImage();
  // Near the top of the area, above the bars: inside the band from 4 to
  // 8 m/s, and beyond it.
  const int y = plot.GetPlotRect().nTop + 3;
  // 6.5 lies in the band and 2.5 below it. The bin at 6.5 holds a speed and has a bar, which is
  // why the pixel is taken close to the top edge.
  EXPECT_EQ(plotting::testing::PixelAt(image, plot.XToPixel(6.5f), y), platform::kWhite);
  EXPECT_EQ(plotting::testing::PixelAt(image, plot.XToPixel(2.5f), y), platform::MakeColorRef(244, 244, 244));
}

}  // namespace frequency_distribution_bss_test
}  // namespace ui
