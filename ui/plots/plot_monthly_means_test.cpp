/*
 * Feeds hand-made monthly profiles to the monthly means plot and reads back its series, title and
 * axis. The means rise by one a month, so an expected value follows from the base and the month's
 * index. One test adds a profile with a gap, the other sets data twice on the same plot.
 */
#include "ui/plots/plot_monthly_means.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "ui/plots/plots_test_helpers.h"

namespace ui {
namespace monthly_means_test {

using aeolyx_engine_lib::CVizadivaSingleMonthlyProfile;

constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);

// Month m (0 January) has the mean base + m; the listed months are empty.
CVizadivaSingleMonthlyProfile MakeProfile(const std::string& label, float base, std::vector<std::size_t> empty = {}) {
  CVizadivaSingleMonthlyProfile profile;
  testing::FillRisingMeans(profile.m_aMonths, base, empty);
  profile.m_sLabel = label;
  profile.m_sUnitsLabel = "m/s";
  return profile;
}

TEST(MonthlyMeansPlot, MonthsSitAtTheirMiddlesWithGapsAndTheAxisFromZero) {
  CPlotMonthlyMeans plot;
  plot.SetPlotSize(500, 300);
  plot.AddMonthlyMeans(MakeProfile("WS 80 m", 5.0f, {1}), "WS 80 m", kBlue);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  // January, index 0, sits at 0.5 and December, index 11, at 11.5.
  EXPECT_FLOAT_EQ(plot.GetXValue(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(plot.GetXValue(0, 11), 11.5f);
  // The empty February keeps its place as a missing value, so December is still index 11, with 5 +
  // 11 = 16.
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 1), kMissing);
  EXPECT_FALSE(plot.HasValueAt(0, 1));
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 11), 16.0f);
  // The smallest mean is 5, so a minimum of 0 cannot come from the data.
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.0f);
  EXPECT_EQ(plot.GetSeriesUnits(0), "m/s");
  // No prefix: the title is the label alone.
  EXPECT_EQ(plot.GetTitle(), "WS 80 m");
  for (const auto& channel : plot.GetCurvilinearSettings().m_channels) {
    EXPECT_EQ(channel.m_eSeriesKind, 1);
    EXPECT_EQ(channel.m_iMarkerType, 4);
  }
}

TEST(MonthlyMeansPlot, SetDataRebuildsOneSeriesKeepingTheUsersEdits) {
  CPlotMonthlyMeans plot;
  plot.SetPlotSize(500, 300);
  plot.SetData(MakeProfile("WS 80 m", 5.0f), "WS 80 m", kBlue);
  plot.SetSeriesUserColor(0, kRed);
  // Blue is passed again, so the red found below can come only from the user's edit.
  plot.SetData(MakeProfile("WS 60 m", 4.0f), "WS 60 m", kBlue);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(plot.GetSeriesLabel(0), "WS 60 m");
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 0), 4.0f);
  EXPECT_EQ(plot.GetTitle(), "WS 60 m");
}

}  // namespace monthly_means_test
}  // namespace ui
