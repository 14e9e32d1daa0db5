/*
 * Checks the wind shear roses against masts whose shear laws are known in advance. Each test
 * builds a mast, gets profile units from its frame or hands the frame straight to the report rose,
 * calls SetData, then reads series, channels and polar settings back from the rose. Expected
 * values come from the mast's Law, so a wrong sector or hour shows up as a wrong number. Plots are
 * refilled on purpose within a test, because clearing old lines and keeping the user's looks show
 * up on a second fill.
 */
#include "ui/plots/plot_wind_shear_roses.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace wind_shear_roses_test {

using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;

// Compared exactly with the series value of a sector that has no fit, so it has to equal the
// marker the plot writes.
constexpr float kMissing = -999999.0f;

// The sectors of a mast whose every sector follows its own law; sector 3's
// fits dropped.
class CSectorMast : public CShearMast {
 public:
  // Generating comes first because it fills the sector profiles. Sector 3 then gets an empty
  // parameter pair under the aggregation method it already uses, so a lookup by that method finds
  // no fit there.
  CSectorMast() : CShearMast(EShearDivision::SECTOR, 0.0f, "2021-01-01T00:00:00Z", 24 * 32) {
    m_unit.GenerateFromSettings(*m_pFrame, Settings());
    auto& sector = m_unit.m_aSectorProfiles[3];
    sector.SetShearParameters(sector.GetAggregationMethod(), CVizadivaWindShearProfile::SShearParameterPair());
  }
  CVizadivaWindShearProfileBySector m_unit;
};

TEST(WindShearRoses, BySectorShowsTheQuantityChosenAndKeepsTheUsersLooks) {
  CSectorMast mast;
  // The profile's own name ends the title, after the suffix, which gives the ", Mast" expected
  // below.
  mast.m_unit.m_Profile.m_sName = "Mast";
  CPlotWindShearBySector plot;
  plotting::MPlotRose& rose = plot.GetRose();
  // The constructor already sets a title, before any data arrives.
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Power Law Exponent");
  struct {
    bool m_bExponent;
    const char* m_szTitle;
    const char* m_szName;
    const char* m_szUnits;
    platform::ColorRef m_crColor;
  } const cases[] = {
      {false, "Surface Roughness", "Surface roughness", "m", platform::MakeColorRef(203, 99, 24)},
      {true, "Power Law Exponent", "Power Law Exponent", "", platform::MakeColorRef(124, 170, 45)},
  };
  // Both quantities go through the same plot, roughness first. The second pass therefore refills a
  // rose that still has roughness looks, and name, units, default colour and axis all have to
  // change with the quantity.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szTitle);
    plot.SetData(mast.m_unit, c.m_bExponent);
    // Still one in the second pass: a refill replaces the line instead of adding another.
    ASSERT_EQ(rose.GetSeriesCount(), 1u);
    const auto& channel = rose.GetRoseSettings().m_channels[0];
    EXPECT_EQ(channel.m_sName, c.m_szName);
    EXPECT_EQ(channel.m_sUnits, c.m_szUnits);
    EXPECT_EQ(channel.m_crDefaultColor, c.m_crColor);
    EXPECT_EQ(channel.m_eSeriesKind, plotting::ROSE_LINE);
    EXPECT_EQ(rose.GetPolarSettings().m_strTitle,
              c.m_szTitle + mast.m_unit.m_Profile.GetProfileNameSuffix() + ", Mast");
    EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, c.m_szUnits);
    // Roughness is drawn on a logarithmic radius, the exponent on a linear one.
    EXPECT_EQ(rose.GetPolarSettings().m_radialAxis.logarithmic, !c.m_bExponent);
    const std::vector<float>& values = rose.GetData().m_series[0].m_values;
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values[3], kMissing);
    // Sector i follows Law(i), so value 5 is held to Law(5). The tolerance allows for the fit
    // being computed from the mast's data.
    const auto& law = mast.Law(5);
    EXPECT_NEAR(values[5], c.m_bExponent ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
  }
  // A colour the user chose survives the refill.
  auto& channel = rose.GetRoseSettings().m_channels[0];
  // The flag makes GetColor return the user's colour instead of the default one. The check after
  // the refill fetches the channel again, since a refill may rebuild the list this reference
  // points into.
  channel.m_bUserColor = true;
  channel.m_crUserColor = platform::MakeColorRef(1, 2, 3);
  plot.SetData(mast.m_unit, true);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].GetColor(), platform::MakeColorRef(1, 2, 3));

  // A caboodle: an entry each, of the quantity last set.
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle caboodle;
  caboodle.m_sLabel = "Night";
  // Both entries hold the same unit, so the checks below rest on the names, the units and the
  // number of lines.
  for (const char* name : {"A", "B"}) {
    auto& entry = caboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = name;
    entry.m_crColor = platform::MakeColorRef(9, 9, 9);
    entry.m_Vizadiva = mast.m_unit;
  }
  // The caboodle overload takes no quantity of its own. The plot was last filled with the
  // exponent, so without this call the units would be empty instead of "m".
  plot.SetQuantity(false);
  plot.SetData(caboodle);
  ASSERT_EQ(rose.GetSeriesCount(), 2u);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].m_sName, "B");
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].m_sUnits, "m");
  // The caboodle's label takes the place that a single unit's name has in the title.
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Surface Roughness, Night");
}

TEST(WindShearRoses, ByHourAndByMonthDrawALinePerDivision) {
  const CShearMast mast(EShearDivision::SECTOR_AND_HOUR, 0.0f, "2021-01-01T00:00:00Z", 24 * 32);
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour hours;
  CPlotWindShearBySectorAndHour byHour;
  plotting::MPlotRose& rose = byHour.GetRose();
  // A marker text: finding it unchanged shows that a unit not generated leaves the title alone.
  rose.GetPolarSettings().m_strTitle = "Before";
  byHour.SetData(hours, true);  // not generated: only cleared
  EXPECT_EQ(rose.GetSeriesCount(), 0u);
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Before");
  hours.Generate(*mast.m_pFrame, mast.Settings());
  // The widget gets a real size and is shown before the fill, so that SetData has an area to lay
  // out and the rectangles compared below mean something.
  byHour.resize(700, 500);
  byHour.show();
  byHour.SetData(hours, true);
  ASSERT_EQ(rose.GetSeriesCount(), 24u);
  // Every line shows in its order, and the rose is laid out with all of
  // them: laying it out again moves neither the plot nor its legend.
  std::vector<std::size_t> all(24);
  // Fills the list with 0 to 23, the order in which the hours were added.
  std::iota(all.begin(), all.end(), std::size_t{0});
  EXPECT_EQ(rose.GetShownOrder(), all);
  // Copies taken before the second layout. Had SetData laid the rose out before its last line was
  // in, the plot or legend would move when laid out again.
  const platform::SPixelRect area = rose.GetPlotRect();
  const platform::SPixelRect legend = rose.GetLegendRect();
  rose.RecomputeRadialRange();
  rose.RecalcLayout();
  EXPECT_EQ(rose.GetPlotRect(), area);
  EXPECT_EQ(rose.GetLegendRect(), legend);
  const auto& channels = rose.GetRoseSettings().m_channels;
  EXPECT_EQ(channels[0].m_sName, "00:00 - 01:00");
  EXPECT_EQ(channels[23].m_sName, "23:00 - 24:00");
  const auto gradient =
      utilities::GetColourGradient(platform::MakeColorRef(255, 0, 0), platform::MakeColorRef(128, 0, 255), 24);
  // Red first (a conversion may lose a unit), through the hues to violet.
  EXPECT_EQ(channels[0].m_crDefaultColor, gradient[0]);
  // The low byte of a colour is its red part and the mask 0xFFFF00 covers green and blue, so this
  // pair of checks asks for nearly full red and nothing else.
  EXPECT_GE(channels[0].m_crDefaultColor & 0xFF, 254u);
  EXPECT_EQ(channels[0].m_crDefaultColor & 0xFFFF00, 0u);
  EXPECT_EQ(channels[12].m_crDefaultColor, gradient[12]);
  EXPECT_EQ(channels[23].m_crDefaultColor, gradient[23]);
  EXPECT_NEAR(rose.GetData().m_series[7].m_values[2], mast.Law(2 + 7).m_fFittedAlpha, 2e-4f);
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Power Law Exponent by Hour" + hours.m_Profile.GetProfileNameSuffix());
  byHour.SetData(hours, false);
  EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, "m");

  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth months;
  // One set of sector profiles is generated and copied into the whole and into each month by hand.
  // The months are therefore alike, and the checks cover line count, names, colours and title
  // rather than values.
  const CVizadivaWindShearProfileBySector sectors = [&] {
    CVizadivaWindShearProfileBySector unit;
    unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings());
    return unit;
  }();
  months.m_BySector = sectors;
  for (auto& month : months.m_aMonths) {
    month = sectors;
  }
  CPlotWindShearBySectorAndMonth byMonth;
  byMonth.SetData(months, false);
  const plotting::MPlotRose& monthRose = byMonth.GetRose();
  ASSERT_EQ(monthRose.GetSeriesCount(), 12u);
  EXPECT_EQ(monthRose.GetRoseSettings().m_channels[0].m_sName, "Jan");
  EXPECT_EQ(monthRose.GetRoseSettings().m_channels[11].m_sName, "Dec");
  // Months count from zero, so index 4 is May in both the channel list and the colour table.
  EXPECT_EQ(monthRose.GetRoseSettings().m_channels[4].m_crDefaultColor, ::utilities::GetMonthColor(4));
  EXPECT_EQ(monthRose.GetPolarSettings().m_strTitle,
            "Surface Roughness by Month" + months.m_Profile.GetProfileNameSuffix());
}

TEST(WindShearRoses, TheReportRoseComputesItsOwnUnit) {
  CShearMast mast(EShearDivision::SECTOR, 0.0f, "2021-01-01T00:00:00Z", 24 * 32);
  CPlotWindShearBySectorNoLegends rose;
  // The frame and a filter are all it gets; no profile unit is passed in.
  rose.SetData(*mast.m_pFrame, mast.Settings().m_FilterCriteria);
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  const auto& channel = rose.GetRoseSettings().m_channels[0];
  EXPECT_EQ(channel.m_eSeriesKind, plotting::ROSE_OUTLINED_BARS);
  // The quantity is not an argument here but follows the frame's shear law, where non-zero means
  // the exponent. The test reads the same field, so it holds for either law.
  const bool exponent = mast.m_pFrame->GetMetadata().m_eShearLaw != 0;
  EXPECT_EQ(channel.m_sName, exponent ? "Power law exponent" : "Surface roughness");
  EXPECT_EQ(rose.GetData().m_series[0].m_values.size(), 16u);  // the default rose sectors
  EXPECT_EQ(rose.GetPolarSettings().m_radialAxis.logarithmic, !exponent);

  // One speed height, or no direction: an empty rose.
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataFrame& single = aeolyx_engine_lib::testing::AddShearMastDataset(
      workbook, "One", EShearDivision::SECTOR, 0.0f, "2021-01-01T00:00:00Z", 48, {40.0f});
  // The rose still holds the wedges of the first fill, so a count of zero also shows that the old
  // series was removed.
  rose.SetData(single, mast.Settings().m_FilterCriteria);
  EXPECT_EQ(rose.GetSeriesCount(), 0u);
}

}  // namespace wind_shear_roses_test
}  // namespace ui
