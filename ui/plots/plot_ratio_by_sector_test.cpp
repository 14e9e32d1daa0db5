/*
 * Builds the rectangular sector-comparison plot in each of its forms and checks the lines, gaps,
 * shades, texts and reference line that result. Most tests feed it synthetic comparisons from the
 * shared helpers, in which chosen sectors hold no values; one computes a comparison from raw
 * speeds and directions. The plot is filled through the host and then read back through
 * GetCurvilinearPlot(), which gives access to the same plot the host fills. The last test draws to
 * an image and looks at pixels, to show that a gap in the data is also a gap on the screen.
 */
#include "ui/plots/plot_ratio_by_sector.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/draw_context.h"
#include "ui/plots/sector_comparison_test_helpers.h"

namespace ui {
namespace ratio_by_sector_test {

using aeolyx_engine_lib::CVizadivaDifferenceBySector;
using aeolyx_engine_lib::CVizadivaRatioBySector;
using aeolyx_engine_lib::MissingValue;
using plotting::MPlotCurvilinear;

constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);

using testing::MakeDifference;
using testing::MakeRatio;

using testing::LightnessOf;
using testing::YCustomValues;

// Each way of building the plot, from 12 sectors whose first midpoint is
// given and whose sectors 2 and 3 hold no values.
struct SForm {
  const char* name;
  // Fills a fresh plot; `first` is the midpoint of sector 0 in degrees, which decides whether the
  // lines close.
  std::function<void(CPlotRatioBySector&, float first)> build;
  // The number of lines the form must give: three with the quartiles, one for a median alone.
  std::size_t series;
  // Where the two sensors agree: 1 for a ratio, 0 for a difference.
  float reference;
};

// The table is built on the first call and kept for the whole run, so the reference handed out
// stays valid. Its lambdas capture nothing and so depend on no local of a test.
const std::vector<SForm>& Forms() {
  static const std::vector<SForm> forms = {
      {"ratio with percentiles",
       [](CPlotRatioBySector& plot, float first) {
         plot.SetData(MakeRatio(12, first, {2, 3}), kBlue, true);
       },
       3, 1.0f},
      {"ratio median",
       [](CPlotRatioBySector& plot, float first) {
         plot.SetData(MakeRatio(12, first, {2, 3}), kBlue, false);
       },
       1, 1.0f},
      {"added ratio",
       [](CPlotRatioBySector& plot, float first) {
         // Added to a plot that was never filled: an adder must bring its own reference line and
         // not count on an earlier SetData.
         plot.AddRatioSeries(MakeRatio(12, first, {2, 3}), kBlue, "A");
       },
       1, 1.0f},
      {"difference",
       [](CPlotRatioBySector& plot, float first) {
         plot.SetDifferenceData(MakeDifference(12, first, {2, 3}), kBlue);
       },
       3, 0.0f},
      {"added difference",
       [](CPlotRatioBySector& plot, float first) {
         plot.AddDifferenceSeries(MakeDifference(12, first, {2, 3}), kBlue, "A");
       },
       1, 0.0f},
  };
  return forms;
}

// A first sector on north closes every line at 360 with its first value;
// any other first midpoint leaves the lines open. Empty sectors are gaps
// in every form (a 0 would read as a perfect agreement of differences).
TEST(RatioBySectorPlot, LinesCloseOverNorthOnlyFromASectorOnNorthAndEmptySectorsAreGaps) {
  for (const SForm& form : Forms()) {
    for (const float first : {0.0f, 15.0f}) {
      SCOPED_TRACE(std::string(form.name) + (first == 0.0f ? ", from north" : ", from 15"));
      CPlotRatioBySector host;
      host.GetCurvilinearPlot().SetPlotSize(500, 300);
      form.build(host, first);
      const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
      ASSERT_EQ(plot.GetSeriesCount(), form.series);
      // Twelve sectors, plus one closing point when the first midpoint is exactly 0.
      const std::size_t points = first == 0.0f ? 13 : 12;
      for (std::size_t s = 0; s < form.series; ++s) {
        ASSERT_EQ(plot.GetXValueList(s).size(), points) << s;
        ASSERT_EQ(plot.GetYValueList(s).size(), points) << s;
        EXPECT_FLOAT_EQ(plot.GetXValue(s, 0), first);
        // Sectors are 30 degrees wide, so sector 11 lies 11 * 30 = 330 degrees after the first: at
        // 330 from north, at 345 from 15.
        EXPECT_FLOAT_EQ(plot.GetXValue(s, 11), first + 330.0f);
        for (std::size_t j : {2u, 3u}) {
          // The gap is checked twice: in the stored value, which must be the engine's marker for
          // no value, and in the plot's own answer, which must recognise that marker.
          EXPECT_FLOAT_EQ(plot.GetRawYValue(s, j), MissingValue) << s << ", " << j;
          EXPECT_FALSE(plot.HasValueAt(s, j)) << s << ", " << j;
        }
        // The first sector after the gap has its value, so the empty sectors take no neighbour
        // with them.
        EXPECT_TRUE(plot.HasValueAt(s, 4)) << s;
        if (first == 0.0f) {
          EXPECT_FLOAT_EQ(plot.GetXValue(s, 12), 360.0f);
          // The closing point repeats the value of sector 0, so the line reaches the right edge at
          // the height where it began on the left.
          EXPECT_FLOAT_EQ(plot.GetRawYValue(s, 12), plot.GetRawYValue(s, 0)) << s;
        }
      }
      // The comparison is with a whole list, so a second reference line would fail it as well.
      EXPECT_EQ(YCustomValues(plot), std::vector<float>{form.reference});
    }
  }
}

// Quartiles below and above the median in the order the legend lists
// them, the median in the colour itself.
TEST(RatioBySectorPlot, QuartilesInTheShadesOfTheColour) {
  CPlotRatioBySector host;
  host.SetData(MakeRatio(12, 0.0f), kBlue, true);
  const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "25th percentile");
  EXPECT_EQ(plot.GetSeriesLabel(1), "Median");
  EXPECT_EQ(plot.GetSeriesLabel(2), "75th percentile");
  // In sector 4 the median is 1.4 and the quartiles lie 0.05 to either side of it.
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 4), 1.35f);
  EXPECT_FLOAT_EQ(plot.GetRawYValue(1, 4), 1.4f);
  EXPECT_FLOAT_EQ(plot.GetRawYValue(2, 4), 1.45f);
  EXPECT_EQ(plot.GetSeriesColor(1), kBlue);

  // The lighter shade stops at white, the darker at black; in between
  // they lie 70 above and 40 below. A round trip through the colour
  // space may lose a step each way.
  struct SCase {
    // The lightness of the series colour, from 0 to 255, followed by those expected of the lighter
    // and the darker shade.
    std::uint32_t lightness;
    std::uint32_t lighter;
    std::uint32_t darker;
  };
  // Two of the cases sit just past a limit: 186 + 70 = 256 stops at 255, and 39 - 40 = -1 stops at
  // 0. In unsigned arithmetic without the stop the latter would wrap to a huge value.
  for (const SCase& c :
       {SCase{200, 255, 160}, SCase{186, 255, 146}, SCase{120, 190, 80}, SCase{39, 109, 0}, SCase{20, 90, 0}}) {
    SCOPED_TRACE(c.lightness);
    // Hue and saturation stay fixed in the two lower bytes; the lightness under test goes in the
    // third.
    const platform::ColorRef color = utilities::HSLToRGB(150 | (200u << 8) | (c.lightness << 16));
    CPlotRatioBySector shaded;
    // The shades are checked on a difference here and on a ratio above, since both forms draw
    // quartiles.
    shaded.SetDifferenceData(MakeDifference(12, 15.0f), color);
    const MPlotCurvilinear& lines = shaded.GetCurvilinearPlot();
    // Both sides become int before the subtraction, because an unsigned result one step below the
    // expected shade would wrap and fail the tolerance.
    EXPECT_LE(std::abs(static_cast<int>(LightnessOf(lines.GetSeriesColor(0))) - static_cast<int>(c.lighter)), 2);
    EXPECT_LE(std::abs(static_cast<int>(LightnessOf(lines.GetSeriesColor(2))) - static_cast<int>(c.darker)), 2);
  }
}

TEST(RatioBySectorPlot, TitlesAndUnitsNameTheComparison) {
  struct SCase {
    const char* name;
    std::function<void(CPlotRatioBySector&)> build;
    const char* title;
    const char* units;
  };
  // Captured by reference in the table below and used again after the loop, so it has to outlive
  // both.
  CVizadivaDifferenceBySector ownUnits = MakeDifference(12, 0.0f);
  // With the unit code at 0 the plot must take its units from the label, and so show "knots" where
  // the other differences show "m/s".
  ownUnits.m_iUnits = 0;
  ownUnits.m_sUnitsLabel = "knots";
  const SCase cases[] = {
      {"with percentiles", [](CPlotRatioBySector& p) { p.SetData(MakeRatio(12, 0.0f), kBlue, true); },
       "Ratio of Speed 80m A to Speed 80m B", ""},
      {"median", [](CPlotRatioBySector& p) { p.SetData(MakeRatio(12, 0.0f), kBlue, false); },
       "Median Ratio of Speed 80m A to Speed 80m B", ""},
      {"difference", [](CPlotRatioBySector& p) { p.SetDifferenceData(MakeDifference(12, 0.0f), kBlue); },
       "Difference Between 'Speed 80m A' and 'Speed 80m B'", "m/s"},
      {"own units", [&ownUnits](CPlotRatioBySector& p) { p.SetDifferenceData(ownUnits, kBlue); },
       "Difference Between 'Speed 80m A' and 'Speed 80m B'", "knots"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPlotRatioBySector host;
    c.build(host);
    const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
    EXPECT_EQ(plot.GetTitle(), c.title);
    // The y axis carries the same text as the plot's title, so one expected string serves both.
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.title);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Sector Midpoint");
    for (std::size_t s = 0; s < plot.GetSeriesCount(); ++s) {
      // A ratio has no units, so the expected text is empty; for a difference each line, quartiles
      // included, carries the units.
      EXPECT_EQ(plot.GetSeriesUnits(s), c.units) << s;
    }
  }
  CPlotRatioBySector added;
  // The adder follows the same rule for units as the setter, but labels its line with the name it
  // was given.
  added.AddDifferenceSeries(ownUnits, kBlue, "2021");
  EXPECT_EQ(added.GetCurvilinearPlot().GetSeriesUnits(0), "knots");
  EXPECT_EQ(added.GetCurvilinearPlot().GetSeriesLabel(0), "2021");
}

// Several comparisons overlaid after a clear: one line each, one
// reference line; a rebuild replaces them all. The x axis keeps the whole
// circle whatever the sectors.
TEST(RatioBySectorPlot, OverlaidComparisonsShareOneReferenceLine) {
  CPlotRatioBySector host;
  host.GetCurvilinearPlot().SetPlotSize(500, 300);
  // Leaves three lines and a reference at 1 behind, so the overlay below starts from a used plot.
  // The three ratios added later must still end with a single reference line.
  host.SetData(MakeRatio(12, 0.0f), kBlue, true);
  host.GetCurvilinearPlot().RemoveAllSeries();
  const platform::ColorRef colors[] = {kBlue, platform::MakeColorRef(0, 160, 0), platform::MakeColorRef(220, 0, 0)};
  const char* const names[] = {"2019", "2020", "2021"};
  for (int i = 0; i < 3; ++i) {
    // Eight sectors of 45 degrees from 22.5 have none centred on north, so each line has 8 points
    // and no closing one.
    host.AddRatioSeries(MakeRatio(8, 22.5f), colors[i], names[i]);
  }
  // Refers to the host's own plot, so the checks after the rebuild below see its new contents.
  MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(plot.GetSeriesLabel(s), names[s]);
    EXPECT_EQ(plot.GetSeriesColor(s), colors[s]);
    EXPECT_EQ(plot.GetXValueList(s).size(), 8u);
  }
  EXPECT_EQ(YCustomValues(plot), std::vector<float>{1.0f});
  // No clear before this call: the setter does that itself. The count of 3 is now a median with
  // its two quartiles; appending would have given 6, and a reference line left from the ratios
  // would still stand at 1.
  host.SetDifferenceData(MakeDifference(12, 0.0f), kBlue);
  EXPECT_EQ(plot.GetSeriesCount(), 3u);
  EXPECT_EQ(YCustomValues(plot), std::vector<float>{0.0f});
  // The axis limits are read after a refresh, once the new lines and the plot size are in place.
  plot.Refresh();
  EXPECT_FLOAT_EQ(plot.GetXMin(), 0.0f);
  EXPECT_FLOAT_EQ(plot.GetXMax(), 360.0f);
}

// Computed from side-by-side speeds: the sector that no direction falls
// in is a gap, the others carry the pair's ratio.
TEST(RatioBySectorPlot, ComputedComparisonLeavesTheSectorWithoutDirectionsOpen) {
  std::vector<float> a;
  std::vector<float> b;
  std::vector<float> directions;
  // The first speed is 1.1 times the second at each step, so the ratio of a sector is 1.1
  // whichever of the speeds 5 to 11 fall into it.
  for (int i = 0; i < 60; ++i) {
    b.push_back(5.0f + static_cast<float>(i % 7));
    a.push_back(b.back() * 1.1f);
    // Twenty steps each from 10, 100 and 280 degrees. Four sectors centred on 0, 90, 180 and 270
    // take them in as sectors 0, 1 and 3, which leaves sector 2, from 135 to 225, without a step.
    directions.push_back(i % 3 == 0 ? 10.0f : (i % 3 == 1 ? 100.0f : 280.0f));
  }
  CVizadivaRatioBySector ratio;
  ratio.m_sFirstLabel = "A";
  ratio.m_sSecondLabel = "B";
  ASSERT_TRUE(ratio.GenerateFromValues(a, b, directions, 4));
  CPlotRatioBySector host;
  host.SetData(ratio, kBlue, false);
  const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  // Four sectors and the closing point, since the first sector is centred on north.
  ASSERT_EQ(plot.GetYValueList(0).size(), 5u);
  EXPECT_NEAR(plot.GetRawYValue(0, 0), 1.1f, 1e-4f);
  EXPECT_NEAR(plot.GetRawYValue(0, 1), 1.1f, 1e-4f);
  // The southern sector has no ratio and must stay a gap; a 0 there would draw the line down to a
  // value nobody measured.
  EXPECT_FALSE(plot.HasValueAt(0, 2));
  EXPECT_NEAR(plot.GetRawYValue(0, 3), 1.1f, 1e-4f);
  // Index 4 is the closing point at 360 and repeats sector 0.
  EXPECT_NEAR(plot.GetRawYValue(0, 4), 1.1f, 1e-4f);
}

// A unit without sectors still gives its named lines, without points,
// and the reference line.
TEST(RatioBySectorPlot, UnitWithoutSectorsGivesEmptyLines) {
  // This plot differs from the rose here: a comparison without sectors adds nothing to the rose,
  // but still gives its lines to this plot.
  const CVizadivaRatioBySector ratio = MakeRatio(0, 0.0f);
  const CVizadivaDifferenceBySector difference = MakeDifference(0, 0.0f);
  struct SCase {
    const char* name;
    std::function<void(CPlotRatioBySector&)> build;
    std::size_t series;
    float reference;
  };
  const SCase cases[] = {
      {"ratio", [&](CPlotRatioBySector& p) { p.SetData(ratio, kBlue, true); }, 3, 1.0f},
      {"added ratio", [&](CPlotRatioBySector& p) { p.AddRatioSeries(ratio, kBlue, "A"); }, 1, 1.0f},
      {"difference", [&](CPlotRatioBySector& p) { p.SetDifferenceData(difference, kBlue); }, 3, 0.0f},
      {"added difference", [&](CPlotRatioBySector& p) { p.AddDifferenceSeries(difference, kBlue, "A"); }, 1, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPlotRatioBySector host;
    host.GetCurvilinearPlot().SetPlotSize(500, 300);
    c.build(host);
    const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
    ASSERT_EQ(plot.GetSeriesCount(), c.series);
    for (std::size_t s = 0; s < c.series; ++s) {
      // No closing point either: that point copies the first value, and without sectors there is
      // none to copy.
      EXPECT_TRUE(plot.GetYValueList(s).empty()) << s;
    }
    EXPECT_EQ(YCustomValues(plot), std::vector<float>{c.reference});
  }
}

// Drawn: the median runs between neighbouring sectors with values, breaks
// across the empty ones, and the reference line crosses the plot at 1.
TEST(RatioBySectorPlot, DrawnWithGapsAndTheReferenceLine) {
  CPlotRatioBySector host;
  MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.SetPlotSize(500, 300);
  // The median alone, so each blue pixel looked for below can come from one line only.
  host.SetData(MakeRatio(12, 15.0f, {2, 3}), kBlue, false);
  platform::CImageDC dc(500, 300);
  plot.Draw(dc);
  const QImage image = dc.GetImage();
  // Whether a pixel within two of the data point has the colour.
  const auto near = [&](float x, float y, platform::ColorRef color) {
    // Uses the same plot, at the same size, as the drawing, so the point lands where Draw put it.
    const platform::SDrawPoint p = plot.DataToPixelXY(x, y, true);
    // A square of 5 by 5 pixels allows for rounding and the width of the line. The colour must
    // match exactly, so a pixel blended with the background doesn't count. Points asked for must
    // lie at least two pixels inside the image.
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        const QRgb rgb = image.pixel(p.x + dx, p.y + dy);
        if (platform::MakeColorRef(qRed(rgb), qGreen(rgb), qBlue(rgb)) == color) {
          return true;
        }
      }
    }
    return false;
  };
  // Midpoints run 15, 45, 75 and so on, with medians of 1 plus a tenth of the sector number.
  // Halfway from sector 0 to 1 the line passes 30 degrees at 1.05, and halfway from sector 4 (135,
  // 1.4) to 5 (165, 1.5) it passes 150 degrees at 1.45.
  EXPECT_TRUE(near(30.0f, 1.05f, kBlue));
  EXPECT_TRUE(near(150.0f, 1.45f, kBlue));
  // Sectors 1 and 4 are not joined across the empty two.
  EXPECT_FALSE(near(90.0f, 1.25f, kBlue));
  // At 100 degrees the median has its gap and at 250 it runs near 1.78, so the black found at 1
  // belongs to the reference line, which has no gap itself.
  for (const float x : {100.0f, 250.0f}) {
    EXPECT_TRUE(near(x, 1.0f, platform::MakeColorRef(0, 0, 0))) << x;
  }
}

}  // namespace ratio_by_sector_test
}  // namespace ui
