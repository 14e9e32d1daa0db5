#include "ui/plots/plot_diurnal_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaDiurnalProfile;
using aeolyx_engine_lib::EUnit;

constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 160, 0);
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);

// A profile whose hour h has the mean base + h, the listed hours empty.
CVizadivaDiurnalProfile MakeProfile(const std::string& label, float base, std::vector<std::size_t> emptyHours = {},
                                    std::int32_t units = 0, const std::string& unitsText = "") {
  CVizadivaDiurnalProfile profile;
  for (std::size_t h = 0; h < CVizadivaDiurnalProfile::kHours; ++h) {
    profile.m_aHours[h].m_nCount = 6;
    profile.m_aHours[h].m_fMean = base + static_cast<float>(h);
  }
  for (std::size_t h : emptyHours) {
    profile.m_aHours[h].m_nCount = 0;
  }
  profile.m_sLabel = label;
  profile.m_iUnits = units;
  profile.m_sUnitsLabel = unitsText;
  return profile;
}

TEST(DiurnalProfilePlot, PointsSitAtTheHourCentresAndEmptyHoursAreGaps) {
  CPlotDiurnalProfile plot;
  plot.SetPlotSize(500, 300);
  plot.SetData(MakeProfile("Speed 60 m", 5.0f, {7, 8}), "Speed 60 m", kBlue);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_FLOAT_EQ(plot.GetXValue(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(plot.GetXValue(0, 23), 23.5f);
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 6), 11.0f);
  for (std::size_t h : {7u, 8u}) {
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, h), kMissing);
    EXPECT_FALSE(plot.HasValueAt(0, h));
  }
  EXPECT_TRUE(plot.HasValueAt(0, 9));
  // The x axis ends at 24; the missing hours take no part in the y range,
  // which reaches down to 0 although every mean is 5 or more.
  EXPECT_FLOAT_EQ(plot.GetXMax(), 24.0f);
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.0f);
  EXPECT_GE(plot.GetYMax(), 28.0f);
  EXPECT_LT(plot.GetYMax(), 40.0f);
}

TEST(DiurnalProfilePlot, TitleNamesTheLastLabelledColumn) {
  struct SCase {
    std::vector<std::string> labels;
    const char* title;
  };
  const SCase cases[] = {
      {{}, "Mean Diurnal Profile"},
      {{"", ""}, "Mean Diurnal Profile"},
      {{"Speed 60 m"}, "Mean Diurnal Profile, Speed 60 m"},
      {{"Speed 60 m", "Temp 2 m"}, "Mean Diurnal Profile, Temp 2 m"},
  };
  for (const SCase& c : cases) {
    CPlotDiurnalProfile plot;
    plot.SetPlotSize(500, 300);
    for (const std::string& label : c.labels) {
      plot.SetData(MakeProfile(label, 1.0f), label, kBlue);
    }
    EXPECT_EQ(plot.GetTitle(), c.title);
    EXPECT_EQ(plot.GetSeriesCount(), c.labels.size());
  }
}

TEST(DiurnalProfilePlot, SeriesTakeUnitTextsAxesAndLineAndMarkers) {
  CPlotDiurnalProfile plot;
  plot.SetPlotSize(500, 300);
  const auto ms = static_cast<std::int32_t>(EUnit::METRES_PER_SECOND);
  plot.SetData(MakeProfile("Speed", 5.0f, {}, ms, "ignored"), "Speed", kBlue);
  plot.SetData(MakeProfile("Temp", 10.0f, {}, 0, "degC"), "Temp", kGreen);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  // A unit code gives the vocabulary's text; without one the profile's own.
  EXPECT_EQ(plot.GetSeriesUnits(0), ::utilities::GetUnitText(ms));
  EXPECT_EQ(plot.GetSeriesUnits(1), "degC");
  EXPECT_EQ(plot.GetSeriesLabel(1), "Temp");
  EXPECT_EQ(plot.GetSeriesColor(1), kGreen);
  // Other units than the first series' go to the right axis.
  EXPECT_EQ(plot.GetLeftAxisSeries(), std::vector<std::size_t>{0});
  EXPECT_EQ(plot.GetRightAxisSeries(), std::vector<std::size_t>{1});
  for (const auto& channel : plot.GetCurvilinearSettings().m_channels) {
    EXPECT_EQ(channel.m_eSeriesKind, 1);
    EXPECT_EQ(channel.m_iMarkerType, 5);
  }
  EXPECT_EQ(plot.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT);
  EXPECT_EQ(plot.GetSettings().m_fontSizes.m_nGraphTitle, 12);
}

TEST(DiurnalProfilePlot, SetProfileRebuildsKeepingTheUsersEdits) {
  CPlotDiurnalProfile plot;
  plot.SetPlotSize(500, 300);
  plot.SetProfile(MakeProfile("Speed 60 m", 5.0f), "Speed 60 m", kBlue);
  plot.SetSeriesUserColor(0, kRed);
  plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize = 7;
  plot.SetProfile(MakeProfile("Speed 40 m", 4.0f), "Speed 40 m", kBlue);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 7);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Speed 40 m");
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 0), 4.0f);
  // The builder's next title shows while the user typed none, and yields
  // to a typed one across rebuilds.
  EXPECT_EQ(plot.GetTitle(), "Mean Diurnal Profile, Speed 40 m");
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE] = "My profile";
  plot.SetProfile(MakeProfile("Speed 20 m", 3.0f), "Speed 20 m", kBlue);
  EXPECT_EQ(plot.GetTitle(), "My profile");
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Mean Diurnal Profile, Speed 20 m");
}

}  // namespace
}  // namespace ui
