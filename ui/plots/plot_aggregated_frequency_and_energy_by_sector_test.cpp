/*
 * Checks the row of roses through its public state, without comparing pictures. SPeriods makes
 * results with known shares; one test follows names, dates, legend and radial range into the
 * roses, the other rebuilds a plot to see which looks and texts survive. The results are owned by
 * SPeriods, so it has to outlive the pointers handed to SetData.
 */
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "plotting/plot_polar_rose.h"

namespace ui {
namespace aggregated_frequency_and_energy_test {

using aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector;
using aeolyx_engine_lib::testing_support::R;

// Differs from the default colours of both channels, so a colour lost in the rebuild would show.
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);

// Periods of one speed, each with four sectors: period k's time shares
// rise with k, so that later roses reach further out.
struct SPeriods {
  explicit SPeriods(const std::vector<std::pair<std::string, aeolyx_engine_lib::CDateRange>>& periods) {
    for (std::size_t k = 0; k < periods.size(); ++k) {
      auto& result = m_results.emplace_back(std::make_unique<CVizadivaSpeedAndEnergyBySector>());
      // The sectors must exist before the loop below indexes them.
      result->SetNumberOfSectors(4);
      for (std::size_t s = 0; s < 4; ++s) {
        // Sector 0 has 1 + k of 4 + k time steps: 1 of 4 or 25 % for the first period, 2 of 5 or
        // 40 % for the second, 3 of 6 or 50 % for the third.
        result->m_aSectorData[s].m_SpeedStats.m_nCount = s == 0 ? 1 + k : 1;
        result->m_aSectorData[s].m_fEnergyPercent = 25.0f;
      }
      result->m_AllData.m_SpeedStats.m_nCount = 4 + k;
      result->m_sName = periods[k].first;
      result->m_DateRange = periods[k].second;
    }
  }
  std::vector<const CVizadivaSpeedAndEnergyBySector*> Pointers() const {
    std::vector<const CVizadivaSpeedAndEnergyBySector*> pointers;
    for (const auto& result : m_results) {
      pointers.push_back(result.get());
    }
    return pointers;
  }
  std::vector<std::unique_ptr<CVizadivaSpeedAndEnergyBySector>> m_results;
};

TEST(AggregatedFrequencyAndEnergyRoses, ARoseForEachPeriodNamedByItsPeriod) {
  // The three names cover the three ways a title is cut: an apostrophe after a blank, no
  // apostrophe but blanks to trim, and an apostrophe at the very start, where the whole name
  // stays.
  const SPeriods periods({{"2019 'WS80'", R("2019-01-01T00:00", "2020-01-01T00:00")},
                          {" Summer ", R("2020-06-01T00:00", "2020-09-01T00:00")},
                          {"'WS80' 2021", R("2021-01-01T00:00", "2021-07-01T00:00")}});
  struct SCase {
    bool addDates;
    std::vector<std::string> titles;
  };
  // The end of a range is exclusive and is printed as it is, so the year 2019 reads "Jan 2019 -
  // Jan 2020".
  const SCase cases[] = {
      {false, {"2019", "Summer", "'WS80' 2021"}},
      {true, {"2019: Jan 2019 - Jan 2020", "Summer: Jun 2020 - Sep 2020", "'WS80' 2021: Jan 2021 - Jul 2021"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.addDates);
    // A new plot for each case, so that no looks are carried over from the one before.
    CPlotAggregatedFrequencyAndEnergyBySector plot;
    plot.resize(900, 400);
    plot.show();
    plot.SetData(periods.Pointers(), "WS 80 m", c.addDates);
    ASSERT_EQ(plot.GetSubPlots().size(), 3u);
    ASSERT_EQ(plot.GetRoses().size(), 3u);
    EXPECT_EQ(plot.GetTitle(), "Frequency & Energy by Sector, WS 80 m");
    EXPECT_TRUE(plot.GetSettings().m_legend.m_bShown);
    EXPECT_EQ(plot.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW);
    for (std::size_t k = 0; k < 3; ++k) {
      const plotting::MPlotRose& rose = *plot.GetRoses()[k];
      EXPECT_EQ(rose.GetTitle(), c.titles[k]);
      EXPECT_FALSE(rose.GetSettings().m_legend.m_bShown);
      EXPECT_EQ(rose.GetPolarSettings().m_nInnerHolePercent, 0);
      ASSERT_EQ(rose.GetSeriesCount(), 2u);
      EXPECT_EQ(rose.GetRoseSettings().m_channels[0].GetText(), "Percent of Total Time");
      EXPECT_EQ(rose.GetRoseSettings().m_channels[1].m_crDefaultColor, platform::MakeColorRef(77, 129, 173));
      EXPECT_EQ(rose.GetRoseSettings().m_channels[1].m_eSeriesKind, plotting::ROSE_OUTLINED_BARS);
      EXPECT_TRUE(rose.HasWindow());
      // One radial range: the last period's 50 % north share.
      EXPECT_GE(rose.GetRadialMax(), 50.0f);
    }
    // The first period's own share stays 1 of 4, or 25 %: the shared range changes the scale, not
    // the values.
    EXPECT_FLOAT_EQ(plot.GetRoses()[0]->GetData().m_series[0].m_values[0], 25.0f);
  }
}

TEST(AggregatedFrequencyAndEnergyRoses, RebuildsKeepTheLooksAndNoResultsKeepTheTitle) {
  const SPeriods periods({{"2019 'WS80'", R("2019-01-01T00:00", "2020-01-01T00:00")},
                          {"2020 'WS80'", R("2020-01-01T00:00", "2021-01-01T00:00")}});
  CPlotAggregatedFrequencyAndEnergyBySector plot;
  plot.SetData(periods.Pointers(), "WS 80 m", false);
  // This refers into a rose that the next SetData replaces, so it must not be used after that
  // call.
  auto& energy = plot.GetRoses()[0]->GetRoseSettings().m_channels[1];
  energy.m_bUserColor = true;
  energy.m_crUserColor = kRed;
  plot.SetData(periods.Pointers(), "WS 60 m", false);
  ASSERT_EQ(plot.GetRoses().size(), 2u);
  // The colour was changed on the first rose only and no rose was selected by hand. Red on both
  // shows that a build leaves the first rose selected and that its looks go to all.
  for (const auto& rose : plot.GetRoses()) {
    EXPECT_EQ(rose->GetRoseSettings().m_channels[1].GetColor(), kRed);
    EXPECT_EQ(rose->GetRoseSettings().m_channels[0].GetColor(), platform::MakeColorRef(195, 197, 194));
  }
  // The label "Other" must not reach the title, since an empty list returns before the title is
  // set.
  plot.SetData({}, "Other", false);
  EXPECT_TRUE(plot.GetSubPlots().empty());
  EXPECT_TRUE(plot.GetRoses().empty());
  EXPECT_EQ(plot.GetSelected(), -1);
  EXPECT_EQ(plot.GetTitle(), "Frequency & Energy by Sector, WS 60 m");
}

}  // namespace aggregated_frequency_and_energy_test
}  // namespace ui
