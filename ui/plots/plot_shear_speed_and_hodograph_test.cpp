/*
 * Fills the shear-and-speed plot and the hodograph with small units built in the tests, then reads
 * back their series, axes and texts. The shear tests take their settings from a CShearMast, whose
 * fitted exponents serve as the expected values. Both plots are filled more than once with changes
 * made in between, to show what a refill overwrites and what it keeps: the shear plot sets its
 * second axis and line widths anew, while the hodograph leaves a radial maximum fixed by the user
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "platform/draw_context.h"
#include "ui/plots/plot_hodograph.h"
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"

namespace ui {
namespace shear_speed_and_hodograph_test {

using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;

TEST(WindShearAndSpeedByHourPlot, HeightsAreMergedWithinTheTolerance) {
  const CShearMast mast(EShearDivision::HOUR, 0.0f, "2021-01-01T00:00:00Z", 24);
  // Two heights are written with their own units around a slash, three share one "m" after a comma
  // list. The heights come out ascending whatever their order. 40 and 40.2 lie close enough to
  // become one height, their mean 40.1, which leaves two and so the slash form. No height leaves
  // the bare unit.
  const struct {
    std::vector<float> m_heights;
    const char* m_szText;
  } cases[] = {
      {{80.0f, 40.0f}, "40m / 80m"},
      {{40.0f, 60.0f, 80.0f}, "40, 60, 80m"},
      {{80.0f, 40.0f, 40.2f}, "40.1m / 80m"},
      {{12.5f}, "12.5m"},
      {{}, "m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szText);
    CVizadivaWindShearProfile profile(mast.Settings(), 0.5f, 1);
    for (const float height : c.m_heights) {
      CVizadivaWindShearProfile::CMeasurement measurement;
      measurement.m_fHeight = height;
      profile.GetMeasurementsForChange().push_back(measurement);
    }
    EXPECT_EQ(GetShearHeightsText(profile), c.m_szText);
  }
}

TEST(WindShearAndSpeedByHourPlot, SpeedOnTheFirstAxisAndTheHoursShearOnTheSecond) {
  const CShearMast mast(EShearDivision::HOUR, 0.0f, "2021-01-01T00:00:00Z", 240);
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour unit;
  unit.Generate(*mast.m_pFrame, mast.Settings());
  auto& fifth = unit.m_ShearByHour.m_aHourProfiles[5];
  // Hour 5 gets a default parameter pair, with its aggregation method passed back unchanged, so
  // that one hour stands without a shear value among hours that have one.
  fifth.SetShearParameters(fifth.GetAggregationMethod(), CVizadivaWindShearProfile::SShearParameterPair());
  CPlotWindShearAndSpeedByHour plot;
  plot.SetPlotSize(600, 400);
  plot.SetData(unit, 1);
  // This and the line width are changed between two fills on purpose: the second SetData must undo
  // both, and the checks below would fail on a 9 or a width of 1.
  plot.GetCartesianSettings().m_axis.maximum = 9.0f;  // the user's maximum
  plot.GetCurvilinearSettings().SetAllChannelsLineWidth(1);
  plot.SetData(unit, 1);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), unit.m_sSpeedColumnLabel);
  EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(39, 113, 194));
  EXPECT_EQ(plot.GetSeriesLabel(1), "Shear Exponent 40, 60, 80m");
  EXPECT_EQ(plot.GetSeriesUnits(1), "");
  EXPECT_EQ(plot.GetSeriesColor(1), platform::MakeColorRef(54, 176, 75));
  EXPECT_EQ(plot.GetLineStyle(1), plotting::STYLE_LINE_AND_MARKERS);
  // An hour is plotted at its middle, so hour 5 stands at 5.5 even though it has no value. Its raw
  // y is then the missing number checked next.
  EXPECT_FLOAT_EQ(plot.GetXValue(1, 5), 5.5f);
  EXPECT_EQ(plot.GetRawYValue(1, 5), -999999.0f);
  EXPECT_NEAR(plot.GetRawYValue(1, 4), mast.Law(4).m_fFittedAlpha, 1e-4f);
  const std::vector<float> speeds = unit.GetSpeedByHour();
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 7), speeds[7]);
  // Twice the largest exponent (0.3) is 0.6, whose nice bound is the axis top.
  const auto& second = plot.GetCartesianSettings();
  EXPECT_TRUE(second.m_axis.fixedMaximum);
  // A range and not one number, because the rounding to a nice bound is left to the plot: at least
  // 0.6, and far below the 9 set above.
  EXPECT_GE(second.m_axis.maximum, 0.6f);
  EXPECT_LT(second.m_axis.maximum, 1.01f);
  EXPECT_EQ(second.m_strAutoTitle, "Power Law Exponent");
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE], "Wind Speed");
  for (const auto& channel : plot.GetCurvilinearSettings().m_channels) {
    EXPECT_EQ(channel.m_iLineWidth, 3);
    EXPECT_EQ(channel.m_iMarkerType, 5);
    EXPECT_EQ(channel.m_iMarkerSize, 5);
  }

  // The second argument picks the shear parameter: 1 gave the exponent, which has no units, and 0
  // gives the roughness length in metres. The same plot is reused, so label, units and axis title
  // must all change over.
  plot.SetData(unit, 0);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Surface Roughness 40, 60, 80m");
  EXPECT_EQ(plot.GetSeriesUnits(1), "m");
  EXPECT_EQ(plot.GetCartesianSettings().m_strAutoTitle, "Surface Roughness");
  platform::CImageDC dc(600, 400);
  // Nothing is compared here; the call shows that drawing gets through with a missing hour in the
  // second series.
  plot.Draw(dc);
}

TEST(HodographPlot, AnArrowPerHeightWithItsColourAndLabel) {
  aeolyx_engine_lib::CVizadivaHodographData data;
  const float heights[] = {4.0f, 6.25f, 12.5f};
  // The points get speeds 5, 6 and 7, directions 200, 210 and 220, and a blue part of 0, 30 and
  // 60, so an arrow that took another point's figures would show.
  for (std::size_t i = 0; i < 3; ++i) {
    auto& point = data.m_aPoints.emplace_back();
    point.m_fScalarMeanSpeed = 5.0f + static_cast<float>(i);
    point.m_fVectorMeanDirection = 200.0f + 10.0f * static_cast<float>(i);
    point.m_fHeight = heights[i];
    point.m_iColor = static_cast<std::int32_t>(platform::MakeColorRef(10, 20, static_cast<int>(30 * i)));
  }
  CPlotHodograph plot;
  EXPECT_EQ(plot.GetPolarSettings().m_strTitle, "Mean Speed and Direction");
  plot.SetData(data);
  const auto& channels = plot.GetHodographSettings().m_channels;
  ASSERT_EQ(channels.size(), 3u);
  // Heights are written without trailing zeros: 4.0 becomes "4m", while 6.25 keeps both decimals.
  const char* const labels[] = {"4m", "6.25m", "12.5m"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(channels[i].m_sName, labels[i]) << i;
    EXPECT_EQ(channels[i].m_crDefaultColor, platform::MakeColorRef(10, 20, static_cast<int>(30 * i))) << i;
  }
  // The largest of the speeds 5, 6 and 7.
  EXPECT_FLOAT_EQ(plot.GetRadialMaximum(), 7.0f);
  EXPECT_EQ(plot.GetPolarSettings().m_strTitle, "Mean Speed and Direction");

  // A rebuild replaces the arrows and keeps the user's radial maximum.
  plot.GetPolarSettings().m_radialAxis.fixedMaximum = true;
  plot.GetPolarSettings().m_radialAxis.maximum = 20.0f;
  // The fastest point goes, so a maximum taken from the data would now be 6. The 20 checked below
  // can only be the user's.
  data.m_aPoints.pop_back();
  data.m_sFilterDescription = "Night";
  plot.SetData(data);
  EXPECT_EQ(plot.GetHodographSettings().m_channels.size(), 2u);
  EXPECT_TRUE(plot.GetPolarSettings().m_radialAxis.fixedMaximum);
  EXPECT_FLOAT_EQ(plot.GetPolarSettings().m_radialAxis.maximum, 20.0f);
  // The filter's description follows the title after a comma. With an empty description, as in the
  // first fill, the title stands alone.
  EXPECT_EQ(plot.GetPolarSettings().m_strTitle, "Mean Speed and Direction, Night");
  data.m_aPoints.clear();
  plot.SetData(data);
  EXPECT_TRUE(plot.GetHodographSettings().m_channels.empty());
}

}  // namespace shear_speed_and_hodograph_test
}  // namespace ui
