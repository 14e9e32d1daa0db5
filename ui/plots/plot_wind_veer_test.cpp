/*
 * Builds small veer profiles by hand, passes them to the plots' SetData and reads back the series,
 * colours, texts and layout that result. The data starts in SetVanes, which writes measurements
 * into a profile; SetRate calls it with three directions on a line of the wanted slope, so the
 * fitted rate is known beforehand. The rate plots must then show that slope per division, with
 * kMissing where a division has no fit. The profile plot's tests cover directions across north,
 * vanes of no mean, and the fitted line with its label. The last test lays filled plots out a
 * second time and expects nothing to move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "platform/draw_context.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_wind_veer_profile.h"
#include "ui/plots/plot_wind_veer_rates.h"

namespace ui {
namespace wind_veer_test {

using aeolyx_engine_lib::CVizadivaWindVeerProfile;
using aeolyx_engine_lib::SVeerMeasurement;

// Compared with EXPECT_EQ, not with a tolerance, so a gap has to reach the series as exactly this
// value, neither scaled nor rounded on the way.
constexpr float kMissing = -999999.0f;
// Expected of the hourly series, the sector rose and the fitted line of the profile plot; the plot
// by bin is checked against a colour of its own.
constexpr platform::ColorRef kRateColor = platform::MakeColorRef(116, 10, 255);

// Vanes at 40 m and up, 20 m apart, with the directions given (each with
// steps): the fitted rate follows them.
void SetVanes(CVizadivaWindVeerProfile& profile, const std::vector<float>& directions) {
  std::vector<SVeerMeasurement> vanes;
  for (std::size_t i = 0; i < directions.size(); ++i) {
    SVeerMeasurement& vane = vanes.emplace_back();
    // Three directions stand at 40, 60 and 80 m. SetRate's factors rely on these heights, so the
    // two must be changed together.
    vane.m_fHeight = 40.0f + 20.0f * static_cast<float>(i);
    vane.m_fDirection = directions[i];
    vane.m_iTimeSteps = 10;
  }
  profile.SetMeasurements(std::move(vanes));
}

// A rate in degrees per 100 m from 200 degrees at the ground.
void SetRate(CVizadivaWindVeerProfile& profile, float rate) {
  // The factors are the heights over 100 m: a rate of 10 gives 204, 206 and 208 degrees at 40, 60
  // and 80 m, which is 4 degrees over 40 m, or 10 per 100 m.
  SetVanes(profile, {200.0f + 0.4f * rate, 200.0f + 0.6f * rate, 200.0f + 0.8f * rate});
}

TEST(WindVeerRatePlots, ByHourAndByBinDrawEachDivisionsRateWithGaps) {
  aeolyx_engine_lib::CVizadivaWindVeerProfileByHour hours;
  for (std::size_t hour = 0; hour < 24; ++hour) {
    // The rate equals the hour's index, so a value read back also tells which hour it came from.
    SetRate(hours.m_aHourProfiles[hour], static_cast<float>(hour));
  }
  SetVanes(hours.m_aHourProfiles[5], {200.0f});  // one vane fits nothing
  hours.m_Profile.m_sText = "Mast";
  CPlotWindVeerByHour byHour;
  byHour.SetPlotSize(600, 400);
  byHour.SetData(hours);
  ASSERT_EQ(byHour.GetSeriesCount(), 1u);
  EXPECT_EQ(byHour.GetSeriesLabel(0), "Wind Veer Rate");
  EXPECT_EQ(byHour.GetSeriesUnits(0), "\u00B0/100m");
  EXPECT_EQ(byHour.GetSeriesColor(0), kRateColor);
  ASSERT_EQ(byHour.GetXValueList(0).size(), 24u);
  // Hour 5 runs from 5 to 6 and is drawn at 5.5. Its x stays in the series although its rate is a
  // gap, so the later hours keep their indices.
  EXPECT_FLOAT_EQ(byHour.GetXValue(0, 5), 5.5f);
  EXPECT_EQ(byHour.GetRawYValue(0, 5), kMissing);
  EXPECT_NEAR(byHour.GetRawYValue(0, 7), 7.0f, 1e-3f);
  const auto& texts = byHour.GetRectangularSettings().m_astrDefaultTexts;
  EXPECT_EQ(texts[plotting::TEXT_TITLE], "Daily Wind Veer Profile, Mast");
  EXPECT_EQ(texts[plotting::TEXT_Y_TITLE], "Wind Veer Rate");
  EXPECT_EQ(texts[plotting::TEXT_X_TITLE], "Hour");
  // The axis runs to the end of the day, past the last point at 23.5.
  EXPECT_FLOAT_EQ(byHour.GetRectangularSettings().xAxis.maximum, 24.0f);

  aeolyx_engine_lib::CVizadivaWindVeerProfileByBin bins;
  bins.m_afBinEdges = {2.0f, 4.0f, 8.0f};
  bins.m_aBinProfiles.resize(2);
  // Only the first bin gets vanes; the second keeps its default profile and has to come out as a
  // gap.
  SetRate(bins.m_aBinProfiles[0], 3.0f);
  bins.m_sBinColumnLabel = "Mean Wind Speed";
  bins.m_sBinColumnUnits = "m/s";
  bins.m_Profile.m_sText = "Mast";
  CPlotWindVeerByBin byBin;
  byBin.SetData(bins);
  ASSERT_EQ(byBin.GetSeriesCount(), 1u);
  EXPECT_EQ(byBin.GetSeriesColor(0), platform::MakeColorRef(203, 99, 24));
  // Each centre is the middle of two neighbouring edges: (2 + 4) / 2 = 3 and (4 + 8) / 2 = 6.
  EXPECT_EQ(byBin.GetXValueList(0), (std::vector<float>{3.0f, 6.0f}));
  EXPECT_NEAR(byBin.GetRawYValue(0, 0), 3.0f, 1e-3f);
  EXPECT_EQ(byBin.GetRawYValue(0, 1), kMissing);
  EXPECT_TRUE(byBin.GetCurvilinearSettings().m_channels[0].m_bExcludedFromApplyToAll);
  const auto& binTexts = byBin.GetRectangularSettings().m_astrDefaultTexts;
  EXPECT_EQ(binTexts[plotting::TEXT_TITLE], "Wind Veer vs. Mean Wind Speed, Mast");
  EXPECT_EQ(binTexts[plotting::TEXT_X_TITLE], "Mean Wind Speed");
  EXPECT_EQ(binTexts[plotting::TEXT_X_UNITS], "m/s");
  // A single edge bounds no bin, though two bin profiles are still there. The rebuilt series must
  // exist but hold no points, instead of pairing profiles with edges that are not there.
  bins.m_afBinEdges = {2.0f};
  byBin.SetData(bins);
  EXPECT_TRUE(byBin.GetXValueList(0).empty());
}

TEST(WindVeerRatePlots, ByMonthIsOneSeriesOnTheMonthAxis) {
  aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth months;
  for (std::size_t month = 0; month < 12; ++month) {
    // The months get 10 to 21, so the twelfth value, at index 11, is 10 + 11 = 21.
    SetRate(months.m_aMonthProfiles[month], 10.0f + static_cast<float>(month));
  }
  CPlotWindVeerByMonth plot;
  plot.SetData(months);
  EXPECT_TRUE(plot.m_bMonthAxis);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetYValueList(0).size(), 12u);
  EXPECT_NEAR(plot.GetRawYValue(0, 11), 21.0f, 1e-3f);
  // The unit has no text of its own here, so the title ends without the comma and name seen in the
  // other tests.
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Monthly Wind Veer Profile");
}

TEST(WindVeerRatePlots, ByMonthAndHourHasAllDataBroadAndBlackBesideTheMonths) {
  aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour unit;
  // One hour is filled for all data and the same hour for the month at index 4, with different
  // rates, so a mix-up of the two sources would show.
  SetRate(unit.m_ByHour.m_aHourProfiles[3], 8.0f);
  SetRate(unit.m_aMonths[4].m_aHourProfiles[3], 2.5f);
  CPlotWindVeerByMonthAndHour plot;
  plotting::MPlotCurvilinear& hosted = plot.GetCurvilinearPlot();
  hosted.SetPlotSize(600, 400);
  plot.SetData(unit);
  // Set between two builds: the second SetData must bring the widths back to 4 for all data and 2
  // for the months, so a width of 5 must not survive it.
  hosted.GetCurvilinearSettings().SetAllChannelsLineWidth(5);  // the user's widths
  plot.SetData(unit);
  // One series for all data plus twelve months. The months without any fit still get their series,
  // and the second build replaces the first one's instead of adding to them.
  ASSERT_EQ(hosted.GetSeriesCount(), 13u);
  EXPECT_EQ(hosted.GetSeriesLabel(0), "All data");
  EXPECT_EQ(hosted.GetSeriesColor(0), platform::MakeColorRef(0, 0, 0));
  EXPECT_EQ(hosted.GetCurvilinearSettings().m_channels[0].m_iLineWidth, 4);
  EXPECT_NEAR(hosted.GetRawYValue(0, 3), 8.0f, 1e-3f);
  for (std::size_t month = 0; month < 12; ++month) {
    SCOPED_TRACE(month);
    // Series 0 is all data, so each month's series and channel lie one above the month's index.
    EXPECT_EQ(hosted.GetSeriesColor(month + 1), ::utilities::GetMonthColor(month));
    EXPECT_EQ(hosted.GetCurvilinearSettings().m_channels[month + 1].m_iLineWidth, 2);
  }
  // The month at index 4 is series 5, by the same shift of one.
  EXPECT_EQ(hosted.GetSeriesLabel(5), "May");
  EXPECT_NEAR(hosted.GetRawYValue(5, 3), 2.5f, 1e-3f);
  EXPECT_EQ(hosted.GetRawYValue(5, 4), kMissing);
}

TEST(WindVeerRatePlots, BySectorIsAWedgePerSectorWithGaps) {
  aeolyx_engine_lib::CVizadivaWindVeerProfileBySector unit;
  unit.m_aSectorProfiles.resize(4);
  for (std::size_t sector = 0; sector < 4; ++sector) {
    SetRate(unit.m_aSectorProfiles[sector], 1.0f + static_cast<float>(sector));
  }
  // No vanes at all, where the hourly test leaves one: the sector must stay in the list as a gap,
  // or the wedges after it would move to wrong directions.
  SetVanes(unit.m_aSectorProfiles[2], {});
  unit.m_Profile.m_sText = "Mast";
  CPlotWindVeerBySector plot;
  plot.SetData(unit);
  // Filling the plot twice shows that a build replaces the series and its channel; both counts
  // below must still be 1.
  plot.SetData(unit);
  const plotting::MPlotRose& rose = plot.GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  const std::vector<float>& values = rose.GetData().m_series[0].m_values;
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[1], 2.0f, 1e-3f);
  EXPECT_EQ(values[2], kMissing);
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Wind Veer Rate, Mast");
  EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, "\u00B0/100m");
  ASSERT_EQ(rose.GetRoseSettings().m_channels.size(), 1u);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].m_eSeriesKind, plotting::ROSE_OUTLINED_BARS);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].m_crDefaultColor, kRateColor);
}

TEST(WindVeerProfilePlot, DirectionsAcrossNorthAreUnwrapped) {
  // In the first case 350 lies 340 degrees from the 10 below it and becomes 350 - 360 = -10; 355
  // then becomes -5 to stay beside it. Steps such as 200 to 250 are left as they are.
  const struct {
    std::vector<float> m_directions;
    std::vector<float> m_expected;
  } cases[] = {
      {{10.0f, 350.0f, 355.0f}, {10.0f, -10.0f, -5.0f}},
      {{350.0f, 355.0f, 5.0f}, {350.0f, -5.0f, 5.0f}},
      {{200.0f, 250.0f, 300.0f}, {200.0f, 250.0f, 300.0f}},
      {{}, {}},
      // A vane of no mean (without its weighting speed) crosses nothing
      // and stays a gap; the levels beside it are compared.
      {{kMissing, 200.0f, 210.0f}, {kMissing, 200.0f, 210.0f}},
      {{10.0f, kMissing, 350.0f}, {10.0f, kMissing, -10.0f}},
      {{kMissing, 350.0f, 5.0f}, {kMissing, 350.0f, 5.0f}},
  };
  for (const auto& c : cases) {
    // Exact comparison holds here because whole degrees of this size, and their difference from
    // 360, have no rounding in a float.
    EXPECT_EQ(UnwrapVeerDirections(c.m_directions), c.m_expected);
  }
}

TEST(WindVeerProfilePlot, AVaneOfNoMeanDrawsNoPoint) {
  CVizadivaWindVeerProfile profile;
  SetVanes(profile, {200.0f, kMissing, 210.0f});
  CPlotWindVeerProfile plot;
  plot.SetPlotSize(500, 500);
  plot.SetData(profile);
  // Only the measured series is required; whether a fitted line joins it is left open in this
  // test.
  ASSERT_GE(plot.GetSeriesCount(), 1u);
  // The missing direction keeps its place in the list, since a direction belongs to its height by
  // index. HasValueAt is what must then keep the middle point from being drawn.
  EXPECT_EQ(plot.GetXValueList(0), (std::vector<float>{200.0f, kMissing, 210.0f}));
  EXPECT_TRUE(plot.HasValueAt(0, 0));
  EXPECT_FALSE(plot.HasValueAt(0, 1)) << "a point at the height of a vane of no mean";
  EXPECT_TRUE(plot.HasValueAt(0, 2));
}

TEST(WindVeerProfilePlot, MeasuredDirectionsAndTheFittedLineWithItsSlope) {
  CVizadivaWindVeerProfile profile;
  SetVanes(profile, {10.0f, 350.0f, 355.0f});
  CPlotWindVeerProfile plot;
  plot.SetPlotSize(500, 500);
  // Held by reference across the SetData calls below, so each later check reads the texts as they
  // are at that moment.
  const auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  EXPECT_EQ(texts[plotting::TEXT_TITLE], "Wind Veer Profile");
  plot.SetData(CVizadivaWindVeerProfile());  // no levels: no series, texts kept
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(texts[plotting::TEXT_TITLE], "Wind Veer Profile");

  SetRate(profile, 4.56f);
  profile.m_sText = "Mast";
  plot.SetData(profile);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Measured data");
  EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(0, 92, 49));
  EXPECT_EQ(plot.GetXValueList(0).size(), 3u);
  // The label carries the fitted rate with two decimals, so it also checks the fit itself.
  EXPECT_EQ(plot.GetSeriesLabel(1), "Linear fit (slope = 4.56 \u00B0/100m)");
  EXPECT_EQ(plot.GetSeriesColor(1), kRateColor);
  const std::vector<float>& lineHeights = plot.GetYValueList(1);
  ASSERT_FALSE(lineHeights.empty());
  // The fitted line goes on above the highest vane, which stands at 80 m.
  EXPECT_FLOAT_EQ(lineHeights.back(), 100.0f);  // the preferred profile height
  // At 100 m the line has turned by one full rate from the 200 degrees at the ground: 200 + 4.56 =
  // 204.56.
  EXPECT_NEAR(plot.GetXValueList(1).back(), 204.56f, 1e-3f);
  EXPECT_EQ(texts[plotting::TEXT_TITLE], "Vertical Wind Veer Profile, Mast");
  EXPECT_EQ(texts[plotting::TEXT_X_UNITS], "\u00B0");
  EXPECT_EQ(texts[plotting::TEXT_Y_TITLE], "Height Above Ground");

  plot.m_bShowSlope = false;
  plot.SetData(profile);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Linear fit");
  // An invalid fit leaves the line out.
  SetVanes(profile, {200.0f});
  // With one vane left the measured series is still drawn; only the line goes, which takes the
  // count from 2 to 1.
  plot.SetData(profile);
  EXPECT_EQ(plot.GetSeriesCount(), 1u);

  platform::CImageDC dc(500, 500);
  // Gives the profile a valid fit again, so that Draw has both the measured points and the line to
  // paint.
  SetRate(profile, 4.56f);
  plot.SetData(profile);
  plot.Draw(dc);
  EXPECT_FALSE(dc.GetImage().isNull());
}

// A build lays its plot out with all it sets (series, title, axis texts
// from the unit): laying it out once more at the same size moves nothing,
// for a plot shown in a window and for a bare one.
TEST(WindVeerPlots, ABuildLeavesItsLayoutCurrent) {
  aeolyx_engine_lib::CVizadivaWindVeerProfileByBin bins;
  bins.m_afBinEdges = {2.0f, 4.0f, 8.0f};
  bins.m_aBinProfiles.resize(2);
  SetRate(bins.m_aBinProfiles[0], 3.0f);
  SetRate(bins.m_aBinProfiles[1], 250.0f);
  bins.m_sBinColumnLabel = "Mean Wind Speed";
  bins.m_sBinColumnUnits = "m/s";
  bins.m_Profile.m_sText = "Mast";
  aeolyx_engine_lib::CVizadivaWindVeerProfileByHour hours;
  for (std::size_t hour = 0; hour < 24; ++hour) {
    // No rate is read back in this test; the values serve only to fill the plots whose layout is
    // compared.
    SetRate(hours.m_aHourProfiles[hour], 1000.0f * static_cast<float>(hour));
  }
  CVizadivaWindVeerProfile profile;
  SetRate(profile, 4.56f);
  profile.m_sText = "Mast";
  // m_make hands out the base class and m_fill casts back with an unchecked static_cast, so both
  // functions of one case must name the same plot class.
  struct SCase {
    const char* m_szName;
    std::function<std::unique_ptr<plotting::MPlotCurvilinear>()> m_make;
    std::function<void(plotting::MPlotCurvilinear&)> m_fill;
  };
  const SCase cases[] = {
      {"by bin", [] { return std::make_unique<CPlotWindVeerByBin>(); },
       [&](plotting::MPlotCurvilinear& plot) { static_cast<CPlotWindVeerByBin&>(plot).SetData(bins); }},
      {"by hour", [] { return std::make_unique<CPlotWindVeerByHour>(); },
       [&](plotting::MPlotCurvilinear& plot) { static_cast<CPlotWindVeerByHour&>(plot).SetData(hours); }},
      {"profile", [] { return std::make_unique<CPlotWindVeerProfile>(); },
       [&](plotting::MPlotCurvilinear& plot) { static_cast<CPlotWindVeerProfile&>(plot).SetData(profile); }},
  };
  for (const bool shown : {false, true}) {
    for (const SCase& test : cases) {
      SCOPED_TRACE(std::string(test.m_szName) + (shown ? ", shown" : ", bare"));
      const std::unique_ptr<plotting::MPlotCurvilinear> plot = test.m_make();
      // A shown plot gets its size as a widget, a bare one through SetPlotSize. Either way the
      // size is set before the data, so the build already works at its final size.
      if (shown) {
        plot->resize(600, 400);
        plot->show();
      } else {
        plot->SetPlotSize(600, 400);
      }
      test.m_fill(*plot);
      // Taken as copies right after the build, before UpdatePlotSize can change them; a build that
      // laid out too early would differ from the second layout.
      const platform::SPixelRect area = plot->GetPlotRect();
      const platform::SPixelRect region = plot->GetRegionRect();
      EXPECT_EQ(plot->GetPlotWidth(), 600);
      plot->UpdatePlotSize();
      plot->Refresh();
      EXPECT_EQ(plot->GetPlotRect(), area);
      EXPECT_EQ(plot->GetRegionRect(), region);
    }
  }
}

}  // namespace wind_veer_test
}  // namespace ui
