/*
 * Fills the sector-comparison rose and the regression rose from small synthetic comparisons and
 * checks what arrives in the polar plot: names, order, colours, units, titles, values and
 * reference circles. Each test drives a host through its setters or adders and reads the outcome
 * back through GetRose(), so it checks the plot's own state and not the call. The setters replace
 * what a rose holds, while the adders append, which is why the tests of the adders clear the rose
 * first. The regression test also draws into a recording context, since whether a hidden quantity
 * stays off the plot shows in the draw records.
 */
#include "ui/plots/plot_ratio_by_sector_rose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_polar_rose.h"
#include "ui/plots/plot_regression_by_sector.h"
#include "ui/plots/sector_comparison_test_helpers.h"

namespace ui {
namespace ratio_by_sector_rose_test {

using aeolyx_engine_lib::MissingValue;
using testing::MakeDifference;
using testing::MakeRatio;

constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);

// Keeps the channels' order, so comparing the result with a list checks the number and order of
// the series as well as their names.
std::vector<std::string> SeriesNames(const plotting::MPlotRose& rose) {
  std::vector<std::string> names;
  for (const plotting::CChannelPropertiesMPlotRose& channel : rose.GetRoseSettings().m_channels) {
    names.push_back(channel.GetText());
  }
  return names;
}

// Gathers the position of each custom axis label, so a comparison with a one-element list also
// fails when a second circle was added. A label with text fails the calling test here, because the
// circle is meant to be drawn bare.
std::vector<float> ReferenceCircles(const plotting::MPlotRose& rose) {
  std::vector<float> circles;
  for (const auto& label : rose.GetCustomAxisLabels()) {
    EXPECT_TRUE(label.strText.empty());
    circles.push_back(label.fPosition);
  }
  return circles;
}

TEST(RatioBySectorRose, QuartilesAndMedianOfOneComparison) {
  struct SCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing; they can still
    // use kBlue because it has static storage.
    void (*build)(CPlotRatioBySectorRose&);
    std::vector<std::string> series;
    const char* title;
    const char* units;
    float reference;
    // The median expected in sector 4, from which the loop derives the quartiles.
    float median4;
  };
  const SCase cases[] = {
      {"ratio with quartiles", [](CPlotRatioBySectorRose& p) { p.SetRatioData(MakeRatio(12, 15.0f, {2}), kBlue, true); },
       {"25th percentile", "Median", "75th percentile"}, "Ratio of Speed 80m A to Speed 80m B", "", 1.0f, 1.4f},
      {"ratio median", [](CPlotRatioBySectorRose& p) { p.SetRatioData(MakeRatio(12, 15.0f, {2}), kBlue, false); },
       {"Median"}, "Median Ratio of Speed 80m A to Speed 80m B", "", 1.0f, 1.4f},
      {"difference", [](CPlotRatioBySectorRose& p) { p.SetDifferenceData(MakeDifference(12, 15.0f, {2}), kBlue); },
       {"25th percentile", "Median", "75th percentile"},
       "Difference Between 'Speed 80m A' and 'Speed 80m B'", "m/s", 0.0f, 0.1f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPlotRatioBySectorRose host;
    c.build(host);
    const plotting::MPlotRose& rose = host.GetRose();
    EXPECT_EQ(SeriesNames(rose), c.series);
    EXPECT_EQ(rose.GetPolarSettings().GetTitleText(), c.title);
    EXPECT_EQ(rose.GetPolarSettings().GetRadialUnitsText(), c.units);
    EXPECT_EQ(ReferenceCircles(rose), std::vector<float>{c.reference});
    // Three series put the median between its quartiles at index 1; a median alone sits at index
    // 0.
    const std::size_t median = c.series.size() == 3 ? 1 : 0;
    EXPECT_EQ(rose.GetRoseSettings().m_channels[median].GetColor(), kBlue);
    for (std::size_t s = 0; s < c.series.size(); ++s) {
      // One value per sector, no closing value, a gap where no values are.
      const std::vector<float>& values = rose.GetData().m_series[s].m_values;
      // Stops the test on a wrong size, since the next checks index into the values.
      ASSERT_EQ(values.size(), 12u);
      EXPECT_FLOAT_EQ(values[2], MissingValue);
      // The quartiles lie 0.05 to either side of the median. With three series and a median of
      // 1.4, series 0 gives 1.4 + 0.05 * (0 - 1) = 1.35 and series 2 gives 1.45. The casts come
      // before the subtraction because 0 - 1 in std::size_t would wrap to a huge number.
      EXPECT_FLOAT_EQ(values[4], c.median4 + 0.05f * (static_cast<float>(s) - static_cast<float>(median)));
      EXPECT_TRUE(rose.IsSeriesShown(s));
      EXPECT_EQ(rose.GetRoseSettings().m_channels[s].m_sUnits, c.units);
    }
  }
}

TEST(RatioBySectorRose, QuartileShadesStopAtWhiteAndBlack) {
  // The expected shades are 70 above and 40 below the lightness, held within 0 to 255: 200 + 70 =
  // 270 stops at 255, 30 - 40 = -10 stops at 0, and 120 gives 190 and 80 without touching a limit.
  struct SCase {
    std::uint32_t lightness;
    int lighter;
    int darker;
  };
  for (const SCase& c : {SCase{200, 255, 160}, SCase{120, 190, 80}, SCase{30, 100, 0}}) {
    SCOPED_TRACE(c.lightness);
    // The lightness goes in the third byte, above a fixed hue and saturation, so the cases differ
    // in lightness alone.
    const platform::ColorRef color = utilities::HSLToRGB(40 | (180u << 8) | (c.lightness << 16));
    CPlotRatioBySectorRose host;
    host.SetRatioData(MakeRatio(8, 0.0f), color, true);
    const auto& channels = host.GetRose().GetRoseSettings().m_channels;
    ASSERT_EQ(channels.size(), 3u);
    // Channel 0, the lower quartile, has the lighter shade and channel 2 the darker one. The
    // tolerance of 2 takes up the rounding on the way to RGB and back.
    EXPECT_NEAR(static_cast<int>(testing::LightnessOf(channels[0].GetColor())), c.lighter, 2);
    EXPECT_NEAR(static_cast<int>(testing::LightnessOf(channels[2].GetColor())), c.darker, 2);
  }
}

TEST(RatioBySectorRose, SeveralPairsOrPeriodsShareOneReferenceCircle) {
  CPlotRatioBySectorRose host;
  // The adders append to what the rose holds, so an overlay starts from a cleared one.
  host.GetRose().ClearData();
  host.AddRatioSeries(MakeRatio(12, 0.0f), kBlue, "Pair 1");
  // The last argument gives this pair a median of 2 in sector 0, so its values can't be mistaken
  // for those of the first pair.
  host.AddRatioSeries(MakeRatio(12, 0.0f, {}, 2.0f), platform::MakeColorRef(1, 2, 3), "Pair 2");
  // A comparison without sectors adds nothing.
  host.AddRatioSeries(aeolyx_engine_lib::CVizadivaRatioBySector(), kBlue, "Empty");
  const plotting::MPlotRose& rose = host.GetRose();
  EXPECT_EQ(SeriesNames(rose), (std::vector<std::string>{"Pair 1", "Pair 2"}));
  EXPECT_EQ(ReferenceCircles(rose), std::vector<float>{1.0f});
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetColor(), platform::MakeColorRef(1, 2, 3));
  EXPECT_FLOAT_EQ(rose.GetData().m_series[1].m_values[0], 2.0f);

  CPlotRatioBySectorRose differences;
  differences.GetRose().ClearData();
  differences.AddDifferenceSeries(MakeDifference(12, 0.0f), kBlue, "2019");
  differences.AddDifferenceSeries(MakeDifference(12, 0.0f), kBlue, "2020");
  EXPECT_EQ(SeriesNames(differences.GetRose()), (std::vector<std::string>{"2019", "2020"}));
  // Two added differences must still leave a single circle, now at 0, where two equal sensors
  // meet.
  EXPECT_EQ(ReferenceCircles(differences.GetRose()), std::vector<float>{0.0f});
  EXPECT_EQ(differences.GetRose().GetPolarSettings().GetRadialUnitsText(), "m/s");
  EXPECT_EQ(differences.GetRose().GetRoseSettings().m_channels[1].m_sUnits, "m/s");
}

TEST(RatioBySectorRose, UserLooksSurviveARefillAndAnEmptyComparisonKeepsTheTitle) {
  CPlotRatioBySectorRose host;
  EXPECT_EQ(host.GetRose().GetPolarSettings().GetTitleText(), "Ratio");
  EXPECT_EQ(host.GetRose().GetSettings().m_legend.m_nMode, plotting::MPlotSettings::LEGEND_ONLY_ON_EXPORT);
  EXPECT_EQ(host.GetRose().GetSettings().m_fontSizes.m_nGraphTitle, 12);
  host.SetRatioData(MakeRatio(12, 0.0f), kBlue, true);
  // This reference is used before the refill and not after it, because a refill may rebuild the
  // channel vector it points into.
  auto& channel = host.GetRose().GetRoseSettings().m_channels[2];
  channel.m_bUserColor = true;
  channel.m_crUserColor = platform::MakeColorRef(9, 9, 9);
  // The same three series again, in blue: channel 2 must answer with the user's colour and not
  // with the darker blue that the refill assigns.
  host.SetRatioData(MakeRatio(12, 0.0f), kBlue, true);
  EXPECT_EQ(host.GetRose().GetRoseSettings().m_channels[2].GetColor(), platform::MakeColorRef(9, 9, 9));
  // The quartile flag is false here, so a title set from this call would begin with "Median
  // Ratio". The old title below shows that an empty comparison clears the series but leaves the
  // texts alone.
  host.SetRatioData(aeolyx_engine_lib::CVizadivaRatioBySector(), kBlue, false);
  EXPECT_EQ(host.GetRose().GetSeriesCount(), 0u);
  EXPECT_EQ(host.GetRose().GetPolarSettings().GetTitleText(), "Ratio of Speed 80m A to Speed 80m B");
}

// Sector s's fit: 10 s time steps, slope 1 + s / 10, intercept s / 100,
// R2 0.5 + s / 20; sector 0, of no step, has none.
aeolyx_engine_lib::CVizadivaRegressionBySector MakeRegression(std::size_t sectors) {
  aeolyx_engine_lib::CVizadivaRegressionBySector regression;
  for (std::size_t s = 0; s < sectors; ++s) {
    aeolyx_engine_lib::CVizadivaRegressionBySectorBin& bin = regression.m_aBins.emplace_back();
    const float f = static_cast<float>(s);
    bin.m_fSectorMidpoint = 360.0f * f / static_cast<float>(sectors);
    // Sector 0 gets a count of 0 and so an invalid fit. Sector 5 gets 50 steps, slope 1 + 5 / 10 =
    // 1.5, intercept 0.05 and R2 0.5 + 5 / 20 = 0.75, the figures the test expects.
    bin.m_Regression.m_iCount = 10 * s;
    bin.m_Regression.m_bValid = s > 0;
    // The figures are set for the invalid sector 0 too (slope 1, R2 0.5), so the plot passes the
    // test only if it leaves them out because of the fit's state and not because they are zero.
    bin.m_Regression.m_fSlope = 1.0f + f / 10.0f;
    bin.m_Regression.m_fIntercept = f / 100.0f;
    bin.m_Regression.m_fR2 = 0.5f + f / 20.0f;
  }
  return regression;
}

TEST(RegressionBySector, FourQuantitiesWithTheSlopeShown) {
  CPlotRegressionBySector host;
  EXPECT_EQ(host.GetRose().GetPolarSettings().GetTitleText(), "Regression by Sector");
  // Three sectors are too few and give no series at all, whereas the six below give all four
  // quantities.
  host.SetData(MakeRegression(3));
  EXPECT_EQ(host.GetRose().GetSeriesCount(), 0u);
  host.SetData(MakeRegression(6));
  const plotting::MPlotRose& rose = host.GetRose();
  EXPECT_EQ(SeriesNames(rose), (std::vector<std::string>{"Time steps", "Slope", "Intercept", "R2"}));
  const std::vector<bool> shown = {false, true, false, false};
  const std::vector<platform::ColorRef> colors = {
      platform::MakeColorRef(214, 39, 40), platform::MakeColorRef(44, 160, 44), platform::MakeColorRef(31, 119, 180),
      platform::MakeColorRef(255, 127, 14)};
  const std::vector<float> atSector5 = {50.0f, 1.5f, 0.05f, 0.75f};
  for (std::size_t q = 0; q < 4; ++q) {
    EXPECT_EQ(rose.IsSeriesShown(q), shown[q]) << q;
    EXPECT_EQ(rose.GetRoseSettings().m_channels[q].GetColor(), colors[q]) << q;
    ASSERT_EQ(rose.GetData().m_series[q].m_values.size(), 6u);
    EXPECT_FLOAT_EQ(rose.GetData().m_series[q].m_values[5], atSector5[q]) << q;
  }
  // The sector of no step: its count, and no figure of a line never fitted.
  EXPECT_FLOAT_EQ(rose.GetData().m_series[0].m_values[0], 0.0f);
  // Starts at 1 because a count of 0 is a real value, while slope, intercept and R2 must hold the
  // plot's marker for no value. The marker is compared exactly, being a sentinel and not a
  // computed number.
  for (std::size_t q = 1; q < 4; ++q) {
    EXPECT_EQ(rose.GetData().m_series[q].m_values[0], plotting::MPlotPolar::kMissing) << q;
  }
  // Drawn: the slope's line only; the hidden quantities wait for a tick.
  host.GetRose().SetPlotSize(400, 400);
  platform::CRecordingDC dc;
  host.GetRose().Draw(dc);
  // Counts the draw records made with a pen of this colour. That tells the quantities apart
  // because their four colours differ from one another.
  const auto inColor = [&](platform::ColorRef color) {
    return std::count_if(dc.GetRecords().begin(), dc.GetRecords().end(),
                         [&](const platform::SDrawRecord& r) { return r.state.pen.color == color; });
  };
  EXPECT_GT(inColor(colors[1]), 0);
  for (const std::size_t q : {0u, 2u, 3u}) {
    EXPECT_EQ(inColor(colors[q]), 0) << q;
  }
}

}  // namespace ratio_by_sector_rose_test
}  // namespace ui
