/*
 * Checks the distribution overlay with one small sample of four values, varied in units and bin
 * edges. The tests cover the plotted points, the refusal of other units, distributions with
 * nothing to draw, and user edits that must outlast later additions. Those that loop over cases
 * build a fresh plot for each, so that a units binding cannot carry over.
 */
#include "ui/plots/plot_multiple_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"

namespace ui {
namespace multiple_pdf_test {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;

constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
constexpr platform::ColorRef kRed = platform::MakeColorRef(200, 0, 0);
constexpr std::int32_t kMetersPerSecond = 2;

// Four values over the edges 0, 2, 4, 8: counts 1, 0, 3.
CVizadivaFrequencyByBin Distribution(std::int32_t unitsCode, const std::string& unitsText,
                                     std::vector<float> edges = {0, 2, 4, 8}) {
  CVizadivaFrequencyByBin distribution;
  // Fewer than two edges enclose no bin, so binning is left out and the distribution stays without
  // counts.
  if (edges.size() >= 2) {
    EXPECT_TRUE(distribution.BinWithEdges({1.0f, 5.0f, 6.0f, 7.5f}, unitsCode, unitsText, edges, 0));
  }
  // Set by hand so that edges and units are there even when nothing was binned; the move has to
  // follow BinWithEdges, which reads the edges.
  distribution.m_afEdges = std::move(edges);
  distribution.m_iUnits = unitsCode;
  distribution.m_sUnits = unitsText;
  return distribution;
}

TEST(MultiplePDFPlot, LinesThroughTheBinCentresInPercentOrCounts) {
  CPlotMultiplePDF plot;
  EXPECT_EQ(plot.GetTitle(), "Frequency by Bin");
  ASSERT_TRUE(plot.AddDistribution(Distribution(kMetersPerSecond, ""), true, "Mast A", kBlue));
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Frequency");
  // The same distribution goes in again as counts, so the two lines differ in their y values but
  // share the x axis and its units.
  ASSERT_TRUE(plot.AddDistribution(Distribution(kMetersPerSecond, ""), false, "Mast B", kRed));
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  for (std::size_t series : {0u, 1u}) {
    EXPECT_EQ(plot.GetLineStyle(series), plotting::STYLE_LINE);
    // Centres of unequal bins: (0 + 2) / 2 = 1, (2 + 4) / 2 = 3, (4 + 8) / 2 = 6.
    EXPECT_EQ(plot.GetXValueList(series), (std::vector<float>{1, 3, 6}));
  }
  // One of the four values lies in the first bin and three in the last: 1 / 4 is 25 %, 3 / 4 is 75
  // %.
  const std::vector<float> percent = {25, 0, 75};
  const std::vector<float> counts = {1, 0, 3};
  for (std::size_t bin = 0; bin < 3; ++bin) {
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, bin), percent[bin]) << bin;
    EXPECT_FLOAT_EQ(plot.GetRawYValue(1, bin), counts[bin]) << bin;
  }
  EXPECT_EQ(plot.GetSeriesUnits(0), "%");
  EXPECT_EQ(plot.GetSeriesUnits(1), "");
  EXPECT_EQ(plot.GetSeriesLabel(1), "Mast B");
  EXPECT_EQ(plot.GetSeriesColor(1), kRed);
  // The last added decides the y texts.
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Occurrences");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "m/s");
}

TEST(MultiplePDFPlot, OtherUnitsAreRefusedUntilThePlotIsCleared) {
  struct SCase {
    const char* name;
    std::int32_t unitsCode;
    const char* unitsText;
    // Whether it may join a line in m/s; on a cleared plot each case is accepted.
    bool accepted;
  };
  // The first is in m/s through its code.
  const SCase cases[] = {
      {"the same code", kMetersPerSecond, "", true},
      {"the same text without a code", 0, "m/s", true},
      {"another text", 0, "mph", false},
      {"another case", 0, "M/S", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPlotMultiplePDF plot;
    ASSERT_TRUE(plot.AddDistribution(Distribution(kMetersPerSecond, ""), true, "First", kBlue));
    EXPECT_EQ(plot.AddDistribution(Distribution(c.unitsCode, c.unitsText), true, "Second", kRed), c.accepted);
    EXPECT_EQ(plot.GetSeriesCount(), c.accepted ? 2u : 1u);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "m/s");
    // Clearing drops the binding to m/s, so even a distribution refused above is now accepted and
    // its own units go to the x axis.
    plot.RemoveAllSeries();
    EXPECT_TRUE(plot.AddDistribution(Distribution(c.unitsCode, c.unitsText), true, "Second", kRed));
    EXPECT_EQ(plot.GetSeriesCount(), 1u);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS),
              c.unitsCode != 0 ? "m/s" : c.unitsText);
  }
}

// A distribution without a value in its bins (none, or no bin; a filter
// that lets no step through) adds no line, whose zeros would be counted
// from nothing, nor binds the plot to its units.
TEST(MultiplePDFPlot, ADistributionWithoutAValueInItsBinsAddsNoLine) {
  CVizadivaFrequencyByBin binnedNothing;
  // Here the edges make three bins but no value falls in them; the other case has a single edge
  // and so no bin at all.
  ASSERT_TRUE(binnedNothing.BinWithEdges({}, 0, "mph", {0, 2, 4, 8}, 0));
  for (const CVizadivaFrequencyByBin& nothing : {Distribution(0, "mph", {3.0f}), binnedNothing}) {
    for (const bool bPercent : {true, false}) {
      CPlotMultiplePDF plot;
      EXPECT_TRUE(plot.AddDistribution(nothing, bPercent, "Nothing", kBlue));
      EXPECT_EQ(plot.GetSeriesCount(), 0u) << bPercent;
      // This would be refused if the empty distribution in mph had bound the plot to its units.
      EXPECT_TRUE(plot.AddDistribution(Distribution(kMetersPerSecond, ""), bPercent, "Speed", kRed));
      ASSERT_EQ(plot.GetSeriesCount(), 1u);
      EXPECT_EQ(plot.GetSeriesLabel(0), "Speed");
    }
  }
}

TEST(MultiplePDFPlot, TheUsersSeriesStylesSurviveLaterAdditions) {
  CPlotMultiplePDF plot;
  plot.AddDistribution(Distribution(kMetersPerSecond, ""), true, "Mast A", kBlue);
  plot.SetSeriesUserColor(0, kRed);
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE] = "Both masts";
  plot.AddDistribution(Distribution(kMetersPerSecond, ""), true, "Mast B", kBlue);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  // The new line keeps the blue it was added with; the red belongs to the first line alone.
  EXPECT_EQ(plot.GetSeriesColor(1), kBlue);
  EXPECT_EQ(plot.GetTitle(), "Both masts");
}

}  // namespace multiple_pdf_test
}  // namespace ui
