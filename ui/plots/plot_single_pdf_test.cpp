/*
 * Feeds the histogram plot with units made by MakeUnit and checks the series, names and axis texts
 * that SetData leaves. Eight fixed values and a fit chosen apart from them make both the bars and
 * the curve predictable by hand. One test also records the drawing and compares the bars with the
 * pixel positions of the bin edges. The others go through the display modes, missing edges,
 * missing fits and empty bins, and refill one plot to see which of the user's changes last.
 */
#include "ui/plots/plot_single_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "platform/recording_draw_context.h"

namespace ui {
namespace single_pdf_test {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;
using aeolyx_engine_lib::CWeibullDistribution;

constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
// The units code that reads as "m/s" on the plot. With code 0 the unit's own units text is shown
// instead.
constexpr std::int32_t kMetersPerSecond = 2;

// Edges one apart from 0: a count of 31 gives 0 to 30 and so 30 bins, a count of 2 gives one bin
// from 0 to 1.
std::vector<float> Edges(int count) {
  std::vector<float> edges;
  for (int i = 0; i < count; ++i) {
    edges.push_back(static_cast<float>(i));
  }
  return edges;
}

// Eight values over edges 0 to 30: bins 0, 1 and 29 hold 2, 4 and 2 of
// them; the fit is set apart from the values, so the curve is known.
CVizadivaFrequencyByBin MakeUnit(std::vector<float> edges, const CWeibullDistribution& fit) {
  CVizadivaFrequencyByBin unit;
  const std::vector<float> values = {0.2f, 0.7f, 1.1f, 1.4f, 1.6f, 1.9f, 29.2f, 29.8f};
  // Binning takes at least two edges. With fewer the unit stays unbinned, and the label and fit
  // are set all the same.
  if (edges.size() >= 2) {
    // An expectation, because the function returns a value and gtest's ASSERT macros work only in
    // functions returning void.
    EXPECT_TRUE(unit.BinWithEdges(values, kMetersPerSecond, "", edges, 0));
  }
  // Moved only now, since the binning above still reads the edges.
  unit.m_afEdges = std::move(edges);
  unit.m_sLabel = "WS 80 m";
  unit.m_Weibull = fit;
  return unit;
}

// Percent per unit of speed, in double precision.
double WeibullPercent(double x, double k, double a) {
  // At x = a the last factor is exp(-1), so k = 2 and a = 7.5 give 100 * 0.2667 * 0.3679, about
  // 9.81 percent per unit.
  return 100.0 * (k / a) * std::pow(x / a, k - 1.0) * std::exp(-std::pow(x / a, k));
}

TEST(SinglePDFPlot, PercentBarsOverTheEdgesWithTheDensityPerBinOverTheirSpan) {
  CPlotSinglePDF plot;
  // The arguments are k, A and the method of the fit. The method must not be 0, or SetData takes
  // the unit as unfitted and draws no curve.
  const CVizadivaFrequencyByBin unit = MakeUnit(Edges(31), CWeibullDistribution(2.0f, 7.5f, 1));
  plot.SetData(unit, kBlue, false);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_BARS);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Data");
  EXPECT_EQ(plot.GetSeriesUnits(0), "%");
  EXPECT_EQ(plot.GetSeriesColor(0), kBlue);
  EXPECT_EQ(plot.GetXValueList(0), Edges(31));
  for (std::size_t bin = 0; bin < 30; ++bin) {
    // Shares of the eight values: 2/8 is 25 percent in bins 0 and 29, 4/8 is 50 percent in bin 1.
    const float expected = bin == 0 || bin == 29 ? 25.0f : bin == 1 ? 50.0f : 0.0f;
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, bin), expected) << bin;
  }

  // The curve: 200 midpoints 0.15 apart from 0.075, in percent per bin of 1.
  EXPECT_EQ(plot.GetLineStyle(1), plotting::STYLE_LINE);
  EXPECT_EQ(plot.GetSeriesColor(1), platform::ColorRef{0});
  EXPECT_EQ(plot.GetSeriesUnits(1), "%");
  const std::vector<float>& x = plot.GetXValueList(1);
  ASSERT_EQ(x.size(), 200u);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The span of 30 split into 200 steps gives 0.15, and the first midpoint lies half a step in.
    // As the bins are 1 wide, percent per bin equals percent per unit of speed, and WeibullPercent
    // can be compared directly.
    const double at = 0.075 + 0.15 * static_cast<double>(i);
    EXPECT_NEAR(x[i], at, 1e-4) << i;
    EXPECT_NEAR(plot.GetRawYValue(1, i), WeibullPercent(at, 2.0, 7.5), 1e-3) << i;
  }
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "WS 80 m");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "m/s");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Frequency");
  EXPECT_EQ(plot.GetTitle(), "Frequency Histogram");

  // Drawn: one bar per bin, each from its lower edge; the filled ones rise.
  plot.SetPlotSize(600, 400);
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.DrawBars(dc);
  // Empty bins are recorded too, as shapes without height, so the count is that of the bins and
  // not of the three filled ones.
  ASSERT_EQ(dc.GetRecords().size(), 30u);
  std::vector<int> lefts;
  std::vector<int> expectedLefts;
  for (std::size_t bin = 0; bin < 30; ++bin) {
    const std::vector<platform::SDrawPoint>& points = dc.GetRecords()[bin].points;
    ASSERT_FALSE(points.empty());
    // The outline's points may come in any order, so its sides are found as the smallest and
    // largest x, and below in the same way as the smallest and largest y.
    auto [low, high] = std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x; });
    lefts.push_back(low->x);
    expectedLefts.push_back(plot.XToPixel(static_cast<float>(bin)));
    auto [top, bottom] = std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; });
    // Pixel y grows downwards, so the bottom is the larger y. A bar has height exactly when its
    // bin holds a value.
    EXPECT_EQ(bottom->y - top->y > 0, plot.GetRawYValue(0, bin) > 0.0f) << bin;
    // At most the pixel of the next edge, so a bar may stop short of its neighbour but not run
    // into it.
    EXPECT_LE(high->x, plot.XToPixel(static_cast<float>(bin + 1))) << bin;
  }
  // The expected positions rise with the bins, so the drawn ones are put in the same order before
  // the two lists are compared.
  std::sort(lefts.begin(), lefts.end());
  EXPECT_EQ(lefts, expectedLefts);
}

TEST(SinglePDFPlot, TheCurveIsNamedByItsFitAndTheUnitsText) {
  struct SCase {
    std::int32_t unitsCode;
    const char* unitsLabel;
    bool shortLegend;
    const char* name;
  };
  // The k of 2.1234 is written as 2.123. The short legend leaves out A and with it the units, and
  // the last case takes its units from the text because its code is 0.
  for (const SCase& c : {SCase{kMetersPerSecond, "", false, "Weibull k=2.123, A=7.500 m/s"},
                         SCase{kMetersPerSecond, "", true, "Weibull k=2.123"},
                         SCase{0, "knots", false, "Weibull k=2.123, A=7.500 knots"}}) {
    SCOPED_TRACE(c.name);
    CVizadivaFrequencyByBin unit = MakeUnit(Edges(31), CWeibullDistribution(2.1234f, 7.5f, 2));
    // Set after MakeUnit, whose binning was given the code for metres per second; the plot reads
    // these two members for its units text.
    unit.m_iUnits = c.unitsCode;
    unit.m_sUnits = c.unitsLabel;
    CPlotSinglePDF plot;
    plot.SetData(unit, kBlue, c.shortLegend);
    ASSERT_EQ(plot.GetSeriesCount(), 2u);
    EXPECT_EQ(plot.GetSeriesLabel(1), c.name);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), c.unitsCode != 0 ? "m/s" : c.unitsLabel);
  }
}

TEST(SinglePDFPlot, ModesEdgesAndFitDecideWhatIsDrawn) {
  const CWeibullDistribution fitted(2.0f, 7.5f, 1);
  const CWeibullDistribution unfitted;
  struct SCase {
    const char* name;
    std::vector<float> edges;
    CWeibullDistribution fit;
    std::int32_t mode;
    bool bars;
    bool curve;
    const char* yTitle;
  };
  // Each row changes one thing from the first. The curve needs percent mode and a fit but no
  // edges, so "no edges" still has it, while the bars need edges and one of the two known modes.
  // The one-bin row has both, its curve lying flat at 0.
  const SCase cases[] = {
      {"percent", Edges(31), fitted, CPlotSinglePDF::DISPLAY_PERCENT, true, true, "Frequency"},
      {"counts, no curve over them", Edges(31), fitted, CPlotSinglePDF::DISPLAY_COUNTS, true, false, "Occurrences"},
      {"another mode", Edges(31), fitted, 2, false, false, "Frequency"},
      {"no fit", Edges(31), unfitted, CPlotSinglePDF::DISPLAY_PERCENT, true, false, "Frequency"},
      {"no edges", {}, fitted, CPlotSinglePDF::DISPLAY_PERCENT, false, true, "Frequency"},
      {"one bin", Edges(2), fitted, CPlotSinglePDF::DISPLAY_PERCENT, true, true, "Frequency"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new plot for each case, so that texts set by one mode cannot be taken for those of the
    // next.
    CPlotSinglePDF plot;
    plot.m_iDisplayMode = c.mode;
    const CVizadivaFrequencyByBin unit = MakeUnit(c.edges, c.fit);
    plot.SetData(unit, kBlue, false);
    ASSERT_EQ(plot.GetSeriesCount(), (c.bars ? 1u : 0u) + (c.curve ? 1u : 0u));
    if (c.bars) {
      EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_BARS);
      EXPECT_EQ(plot.GetSeriesUnits(0), c.mode == CPlotSinglePDF::DISPLAY_COUNTS ? "" : "%");
      // Taken from the unit and not written out, since the bins differ between the cases: with the
      // single bin from 0 to 1 only 0.2 and 0.7 lie inside.
      const std::vector<float> expected =
          c.mode == CPlotSinglePDF::DISPLAY_COUNTS ? unit.GetCounts() : unit.GetFrequencies();
      for (std::size_t bin = 0; bin < expected.size(); ++bin) {
        EXPECT_FLOAT_EQ(plot.GetRawYValue(0, bin), expected[bin]) << bin;
      }
    }
    if (c.curve && c.edges.size() < 3) {
      // Without a second bin there is no width to scale by: 200 points at 0.
      const std::size_t curve = c.bars ? 1 : 0;
      const std::vector<float>& x = plot.GetXValueList(curve);
      ASSERT_EQ(x.size(), 200u);
      for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(x[i], 0.0f);
        EXPECT_EQ(plot.GetRawYValue(curve, i), 0.0f);
      }
    }
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "WS 80 m");
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.yTitle);
    if (c.mode == CPlotSinglePDF::DISPLAY_COUNTS) {
      EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_UNITS), "");
    }
  }
}

// Bins of no value (a filter that lets no step through) draw no bar, in
// percent or as counts.
TEST(SinglePDFPlot, NoBarOfBinsWithoutAValue) {
  for (const std::int32_t mode : {CPlotSinglePDF::DISPLAY_PERCENT, CPlotSinglePDF::DISPLAY_COUNTS}) {
    // Built here because MakeUnit bins its eight values. The unit gets no fit either, so even in
    // percent mode no curve is added and the count can be 0.
    CVizadivaFrequencyByBin unit;
    ASSERT_TRUE(unit.BinWithEdges({}, kMetersPerSecond, "", Edges(31), 0));
    // The bins do exist, 30 of them, so it is their zero total and not a lack of edges that keeps
    // the bars away.
    ASSERT_EQ(unit.GetNumberOfBins(), 30u);
    CPlotSinglePDF plot;
    plot.m_iDisplayMode = mode;
    plot.SetData(unit, kBlue, false);
    EXPECT_EQ(plot.GetSeriesCount(), 0u) << mode;
  }
}

TEST(SinglePDFPlot, TheUsersTextsAndColoursSurviveARefillWhileTheNewLabelsShow) {
  CPlotSinglePDF plot;
  plot.SetData(MakeUnit(Edges(31), CWeibullDistribution(2.0f, 7.5f, 1)), kBlue, false);
  // Written to the user's texts, which stand apart from the default texts that SetData rewrites
  // and win over them when the title is read.
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE] = "My histogram";
  constexpr platform::ColorRef kRed = platform::MakeColorRef(200, 0, 0);
  // Series 1 is the curve. Its name changes with the new fit, from k=2.000 to k=2.500, and the
  // colour must stay with it all the same.
  plot.SetSeriesUserColor(1, kRed);
  CVizadivaFrequencyByBin other = MakeUnit(Edges(31), CWeibullDistribution(2.5f, 6.0f, 1));
  other.m_sLabel = "WS 60 m";
  plot.SetData(other, kBlue, false);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetTitle(), "My histogram");
  EXPECT_EQ(plot.GetSeriesColor(1), kRed);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Weibull k=2.500, A=6.000 m/s");
  // The user gave no text for the x title, so the new unit's label shows there.
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "WS 60 m");
  // Counts after percentages: the y texts follow the mode.
  plot.m_iDisplayMode = CPlotSinglePDF::DISPLAY_COUNTS;
  plot.SetData(other, kBlue, false);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Occurrences");
  // Back to percent on the same plot: the title "Occurrences" left by the fill before must give
  // way again.
  plot.m_iDisplayMode = CPlotSinglePDF::DISPLAY_PERCENT;
  plot.SetData(other, kBlue, false);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Frequency");
}

}  // namespace single_pdf_test
}  // namespace ui
