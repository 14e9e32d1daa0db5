// The turbine-spacing, wind-frequency and inflow-angle roses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/plot_inflow_angle_rose.h"
#include "ui/plots/plot_turbine_spacing_by_sector.h"
#include "ui/plots/plot_wind_frequency_rose_new.h"

namespace ui {
namespace roses_test {

using aeolyx_engine_lib::CVizadivaTurbineSpacing;
using plotting::MPlotRose;

// The two lists differ in the last sector alone: 2.5 is stored there, but a required separation
// without data reads as missing. The fixed mode expects the first list, the required mode the
// second.
const std::vector<float> kSpacings = {2.0f, 3.5f, 5.0f, 2.5f};
const std::vector<float> kRequired = {2.0f, 3.5f, 5.0f, aeolyx_engine_lib::MissingValue};

// The last sector's steps gave no TI: it requires no separation, while a
// fixed one, the analysis's setting, stands in every sector without data.
TEST(TurbineSpacingRose, SeparationsAsWedgesFromZeroTitledByTheSpacingMode) {
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataFrame& frame =
      *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    // Both modes get the same sectors from a new unit and a new host, so nothing of the first pass
    // can reach the second.
    CVizadivaTurbineSpacing unit;
    unit.m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing>(frame);
    unit.m_pSettings->m_bFixedSpacing = fixed;
    for (const float spacing : kSpacings) {
      auto& sector = unit.m_aSectors.emplace_back();
      sector.m_fSpacing = spacing;
      // The sector is already in the list when its count is set, so the size runs from 1 to 4
      // here. The first three sectors get 6 steps, and the fourth, where 4 < 4 fails, gets none.
      sector.m_allSpeeds.m_nCount = unit.m_aSectors.size() < kSpacings.size() ? 6 : 0;
    }
    CPlotTurbineSpacingBySector host;
    MPlotRose& rose = host.GetRose();
    // A maximum the user fixed stays fixed; the builder's 10 is its value.
    rose.GetPolarSettings().m_radialAxis.fixedMaximum = fixed;
    host.SetData(unit);
    // An assertion rather than an expectation, because the at(0) calls below need the series to
    // exist.
    ASSERT_EQ(rose.GetSeriesCount(), 1u);
    const plotting::CChannelPropertiesMPlotRose& channel = rose.GetRoseSettings().m_channels.at(0);
    EXPECT_EQ(channel.m_sName, "Upwind Separation");
    EXPECT_EQ(channel.GetColor(), platform::MakeColorRef(207, 95, 41));
    EXPECT_EQ(channel.m_eSeriesKind, plotting::ROSE_OUTLINED_BARS);
    EXPECT_EQ(channel.m_bStandsWithoutData, fixed);
    // The vectors are compared with ==, so the missing value has to be an ordinary number that
    // equals itself; a NaN would fail here.
    EXPECT_EQ(rose.GetData().m_series.at(0).m_values, fixed ? kSpacings : kRequired);
    const plotting::MPlotPolarSettings& polar = rose.GetPolarSettings();
    EXPECT_EQ(polar.m_strTitle, fixed ? "Fixed Upwind Separation in Rotor Diameters"
                                      : "Required Upwind Separation in Rotor Diameters");
    EXPECT_TRUE(polar.m_radialAxis.fixedMinimum);
    EXPECT_EQ(polar.m_radialAxis.minimum, 0.0f);
    EXPECT_EQ(polar.m_radialAxis.maximum, 10.0f);
    EXPECT_EQ(polar.m_radialAxis.fixedMaximum, fixed);
  }
  // No sectors: one empty series under the title.
  CPlotTurbineSpacingBySector host;
  // This unit is given neither sectors nor settings, and the title must then fall back to the
  // required separation.
  host.SetData(CVizadivaTurbineSpacing());
  ASSERT_EQ(host.GetRose().GetSeriesCount(), 1u);
  EXPECT_TRUE(host.GetRose().GetData().m_series.at(0).m_values.empty());
  EXPECT_EQ(host.GetRose().GetPolarSettings().m_strTitle, "Required Upwind Separation in Rotor Diameters");
}

// Eight steps: two to the north, two to the east, one to the south, three
// to the west.
TEST(WindFrequencyRose, EachCallAddsOneColumnsFrequencies) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataFrame& frame =
      *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 8).m_pDataFrame;
  // Eight directions for the dataset's eight steps. With four sectors the first takes 0 and 10,
  // the second 90 and 95, the third 180, and the last 270, 275 and 280.
  aeolyx_engine_lib::testing::AddColumn(frame, "WD", 5, 1, 80.0f).GetValuesForWriting(
      aeolyx_engine_lib::TestWriteKey()) = {0.0f, 10.0f, 90.0f, 95.0f, 180.0f, 270.0f, 275.0f, 280.0f};
  aeolyx_engine_lib::testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(
      aeolyx_engine_lib::TestWriteKey()) = std::vector<float>(8, 7.0f);
  const aeolyx_engine_lib::CFilterCriteria filter(frame);
  CPlotWindFrequencyRoseNew rose;
  // Title and units are there before a series is added, so they come from the constructor and not
  // from AddFrequencySeries.
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Wind Frequency Rose");
  EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, "%");
  constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 200);
  // The function is static and works on the rose it is given. It adds to the series already there,
  // which is why two calls leave two.
  CPlotWindFrequencyRoseNew::AddFrequencySeries(rose, frame, filter, "WD", "Vane 80 m", kBlue, 4);
  // A speed column is no direction: a series without sectors.
  CPlotWindFrequencyRoseNew::AddFrequencySeries(rose, frame, filter, "WS", "Speed", kBlue, 4);
  ASSERT_EQ(rose.GetSeriesCount(), 2u);
  const std::vector<float>& shares = rose.GetData().m_series.at(0).m_values;
  ASSERT_EQ(shares.size(), 4u);
  // Percent of the eight steps: 2/8 is 25, 1/8 is 12.5 and 3/8 is 37.5, together 100.
  const float expected[] = {25.0f, 25.0f, 12.5f, 37.5f};
  for (std::size_t s = 0; s < 4; ++s) {
    EXPECT_NEAR(shares[s], expected[s], 1e-4) << s;
  }
  EXPECT_EQ(rose.GetRoseSettings().m_channels.at(0).m_sName, "Vane 80 m");
  for (const float value : rose.GetData().m_series.at(1).m_values) {
    EXPECT_EQ(value, 0.0f);
  }
}

// Sector s, pair c: horizontal 5 + s + c, vertical 0.1 s, angle s - c,
// count 10 s + c; sector 2 holds nothing for the second pair.
TEST(InflowAngleRose, EachQuantityPerPairWithItsTitleAndUnits) {
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataFrame& frame =
      *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  aeolyx_engine_lib::CVizadivaInflowAngleBySector unit;
  // The labels of the sensor pairs live in the settings, while the figures live in the bins. Both
  // are indexed by pair, so the order of the labels must match the order of the pushes below.
  unit.m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInflowAngle>(frame);
  for (const char* label : {"VWS 80 m", "VWS 60 m"}) {
    unit.m_pSettings->m_aSensorPairs.emplace_back().m_sVWSLabel = label;
  }
  for (std::size_t s = 0; s < 4; ++s) {
    aeolyx_engine_lib::CVizadivaInflowAngleBySectorBin& bin = unit.m_aBins.emplace_back();
    // Sector 2 gets one entry instead of two, so its vectors are shorter than the list of pairs. A
    // reader that indexes them by pair has to check their size first.
    for (std::size_t c = 0; c < (s == 2 ? 1u : 2u); ++c) {
      // Every quantity gets its own formula, so a mix-up shows. Sector 3 with the second pair
      // holds count 31, horizontal mean 5 + 4 = 9, vertical mean 0.3 and angle 3 - 1 = 2.
      bin.m_anCounts.push_back(10 * s + c);
      bin.m_afFirstMeans.push_back(5.0f + static_cast<float>(s + c));
      bin.m_afSecondMeans.push_back(0.1f * static_cast<float>(s));
      bin.m_afAngles.push_back(static_cast<float>(s) - static_cast<float>(c));
    }
  }
  struct SCase {
    std::int32_t quantity;
    const char* title;
    const char* units;
    float second;  // the second pair's value in sector 3
  };
  // Quantities 0 to 2 pick the two means and the angle. The last row shows that a number outside
  // the known ones, here 7, is drawn as the counts, just like 3.
  const SCase cases[] = {
      {0, "Mean Horizontal Wind Speed", "m/s", 9.0f},
      {1, "Mean Vertical Wind Speed", "m/s", 0.3f},
      {2, "Mean Inflow Angle", "\u00b0", 2.0f},
      {3, "Number of Time Steps", "", 31.0f},
      {7, "Number of Time Steps", "", 31.0f},
  };
  // One host serves all the cases, so the series count of 2 in each pass also shows that SetData
  // replaces the series instead of adding to them.
  CPlotInflowAngleRose host;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.quantity);
    host.SetData(unit, c.quantity);
    const MPlotRose& rose = host.GetRose();
    EXPECT_EQ(rose.GetPolarSettings().m_strTitle, c.title);
    EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, c.units);
    ASSERT_EQ(rose.GetSeriesCount(), 2u);
    EXPECT_EQ(rose.GetRoseSettings().m_channels.at(1).m_sName, "VWS 60 m");
    const std::vector<float>& second = rose.GetData().m_series.at(1).m_values;
    ASSERT_EQ(second.size(), 4u);
    // Compared with a tolerance of a few float steps, since 0.1f * 3 need not be the same float as
    // 0.3f.
    EXPECT_FLOAT_EQ(second[3], c.second);
    // The sector without the pair's figures is a gap, not a 0.
    EXPECT_EQ(second[2], aeolyx_engine_lib::MissingValue);
  }
  // A unit without sectors empties the rose and keeps the title.
  host.SetData(aeolyx_engine_lib::CVizadivaInflowAngleBySector(), 0);
  EXPECT_EQ(host.GetRose().GetSeriesCount(), 0u);
  EXPECT_EQ(host.GetRose().GetPolarSettings().m_strTitle, "Number of Time Steps");
}

}  // namespace roses_test
}  // namespace ui
