/*
 * Checks the diurnal plot in two ways: with profiles filled by hand, whose values are known for
 * each hour, and with sets generated from a real workbook. MakeProfile serves the first kind,
 * which needs only a plot size. SProfileSet serves the second, where SetProfiles also needs a plot
 * with a window. The tests cover where points and gaps lie, how titles and axes follow the number
 * and kind of profiles, and what survives a rebuild.
 */
#include "ui/plots/plot_diurnal_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "ui/plots/plots_test_helpers.h"

namespace ui {
namespace diurnal_profile_test {

using aeolyx_engine_lib::CVizadivaDiurnalProfile;
using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::EUnit;

// The raw y value of an hour without a mean.
constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 160, 0);
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);

// A profile whose hour h has the mean base + h, the listed hours empty.
CVizadivaDiurnalProfile MakeProfile(const std::string& label, float base, std::vector<std::size_t> emptyHours = {},
                                    std::int32_t units = 0, const std::string& unitsText = "") {
  CVizadivaDiurnalProfile profile;
  // Hour h gets base + h, so a base of 5 gives 5 at midnight and 28 in the last hour. The listed
  // hours stay without data.
  testing::FillRisingMeans(profile.m_aHours, base, emptyHours);
  profile.m_sLabel = label;
  profile.m_iUnits = units;
  profile.m_sUnitsLabel = unitsText;
  return profile;
}

// Checks the geometry of one line: x positions, gaps and the range of both axes.
TEST(DiurnalProfilePlot, PointsSitAtTheHourCentresAndEmptyHoursAreGaps) {
  CPlotDiurnalProfile plot;
  plot.SetPlotSize(500, 300);
  plot.SetData(MakeProfile("Speed 60 m", 5.0f, {7, 8}), "Speed 60 m", kBlue);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_FLOAT_EQ(plot.GetXValue(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(plot.GetXValue(0, 23), 23.5f);
  // Base 5 plus hour 6 gives 11, which shows that the means are not shifted against the hours.
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 6), 11.0f);
  for (std::size_t h : {7u, 8u}) {
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, h), kMissing);
    EXPECT_FALSE(plot.HasValueAt(0, h));
  }
  EXPECT_TRUE(plot.HasValueAt(0, 9));
  // The x axis ends at 24; the missing hours take no part in the y range,
  // which reaches down to 0 although every mean is 5 or more.
  EXPECT_FLOAT_EQ(plot.GetXMax(), 24.0f);
  // A missing hour counted as a value would pull this minimum down to about -999999.
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.0f);
  // The highest mean is 5 + 23 = 28, so the axis must reach it. The bound of 40 leaves room for
  // rounding up to a tick but not for a range that is far too wide.
  EXPECT_GE(plot.GetYMax(), 28.0f);
  EXPECT_LT(plot.GetYMax(), 40.0f);
}

// A plot of one profile names its column; one of several names none of
// them, as the legend tells them apart.
TEST(DiurnalProfilePlot, TitleNamesTheColumnOfASingleProfile) {
  struct SCase {
    std::vector<std::string> labels;
    const char* title;
  };
  // The first case adds no profile and so checks the title from the constructor. In the last one
  // the title names "Speed 60 m" after the first call and must drop it again after the second.
  const SCase cases[] = {
      {{}, "Mean Diurnal Profile"},
      {{"", ""}, "Mean Diurnal Profile"},
      {{"Speed 60 m"}, "Mean Diurnal Profile, Speed 60 m"},
      {{"Speed 60 m", "Temp 2 m"}, "Mean Diurnal Profile"},
  };
  for (const SCase& c : cases) {
    CPlotDiurnalProfile plot;
    plot.SetPlotSize(500, 300);
    for (const std::string& label : c.labels) {
      // Repeated calls without clearing add series, which the count below confirms.
      plot.SetData(MakeProfile(label, 1.0f), label, kBlue);
    }
    EXPECT_EQ(plot.GetTitle(), c.title);
    EXPECT_EQ(plot.GetSeriesCount(), c.labels.size());
  }
}

// Adds two profiles with different units and checks the text, axis and style that each one gets.
TEST(DiurnalProfilePlot, SeriesTakeUnitTextsAxesAndLineAndMarkers) {
  CPlotDiurnalProfile plot;
  plot.SetPlotSize(500, 300);
  const auto ms = static_cast<std::int32_t>(EUnit::METRES_PER_SECOND);
  // This profile has both a unit code and a text of its own. The code must win, so "ignored" may
  // not show up.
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
  // The style is set again for all channels whenever a profile is added, so the first series is
  // checked along with the second.
  for (const auto& channel : plot.GetCurvilinearSettings().m_channels) {
    EXPECT_EQ(channel.m_eSeriesKind, 1);
    EXPECT_EQ(channel.m_iMarkerType, 5);
  }
  EXPECT_EQ(plot.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT);
  EXPECT_EQ(plot.GetSettings().m_fontSizes.m_nGraphTitle, 12);
}

// Rebuilds the same plot several times and checks that the data and default texts change while the
// user's colour, marker size and title stay.
TEST(DiurnalProfilePlot, SetProfileRebuildsKeepingTheUsersEdits) {
  CPlotDiurnalProfile plot;
  plot.SetPlotSize(500, 300);
  plot.SetProfile(MakeProfile("Speed 60 m", 5.0f), "Speed 60 m", kBlue);
  // The builder passes blue on each call, so red after the next rebuild can only come from the
  // user's choice.
  plot.SetSeriesUserColor(0, kRed);
  plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize = 7;
  plot.SetProfile(MakeProfile("Speed 40 m", 4.0f), "Speed 40 m", kBlue);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 7);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Speed 40 m");
  // The new base is 4 and hour 0 adds nothing. A value of 5 would mean that the old line is still
  // there.
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 0), 4.0f);
  // The builder's next title shows while the user typed none, and yields
  // to a typed one across rebuilds.
  EXPECT_EQ(plot.GetTitle(), "Mean Diurnal Profile, Speed 40 m");
  // User texts are kept apart from default texts. The typed title is shown, while the default
  // underneath still moves on to the new column, as the last check confirms.
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE] = "My profile";
  plot.SetProfile(MakeProfile("Speed 20 m", 3.0f), "Speed 20 m", kBlue);
  EXPECT_EQ(plot.GetTitle(), "My profile");
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Mean Diurnal Profile, Speed 20 m");
}

// Two days of ten-minute data of one dataset, a column per (id, type),
// each equal to its hour of the day.
struct SProfileSet {
  SProfileSet(const char* start, const std::vector<std::pair<std::string, EMeasurementType>>& columns) {
    // Two days of 144 steps each give every hour twelve values, six per day.
    CDataFrame& frame = *aeolyx_engine_lib::testing::AddDataset(m_workbook, "Mast", start, 2 * 144).m_pDataFrame;
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const auto& [id, type] : columns) {
      CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(
          frame, id, static_cast<std::int32_t>(type), static_cast<std::int32_t>(EMeasurementSubtype::MEAN));
      std::vector<float>& values = column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
      for (std::size_t i = 0; i < values.size(); ++i) {
        // Six steps make an hour and the remainder starts each day anew: step 80 gives 13, and
        // step 150 gives 25 % 24 = 1. The mean of hour h is therefore exactly h.
        values[i] = static_cast<float>(i / 6 % 24);
      }
      keys.push_back(column.GetTriKey());
    }
    // GoogleTest's fatal assertions return from the function and cannot be used in a constructor,
    // so this is an EXPECT. The tests assert the number of entries themselves.
    EXPECT_TRUE(m_caboodle.GenerateVizadivasForColumns(m_workbook, keys, CFilterCriteria(m_workbook)));
  }
  CWorkbook m_workbook;
  CVizadivaDiurnalProfileCaboodle m_caboodle;
};

// Runs SetProfiles on whole sets and checks that the x title follows the dataset's time zone and
// the y title what the columns have in common.
TEST(DiurnalProfilePlot, SetProfilesLabelsTheAxesForTheSet) {
  struct SCase {
    const char* start;
    std::vector<std::pair<std::string, EMeasurementType>> columns;
    const char* xTitle;
    const char* yTitle;
  };
  // A start time without an offset is shown as "UTC*", one with an offset by its value. Two wind
  // speeds share a name, speed and temperature only "Mean Value". The null y title stands for the
  // entry's own label, which is known only once the set exists.
  const SCase cases[] = {
      {"2020-01-01T00:00", {{"WS1", EMeasurementType::HWS}, {"WS2", EMeasurementType::HWS}}, "Hour of Day (UTC*)",
       "Mean Wind Speed"},
      {"2020-01-01T00:00+01:00",
       {{"WS1", EMeasurementType::HWS}, {"T", EMeasurementType::TMP}},
       "Hour of Day (UTC+01)",
       "Mean Value"},
      {"2020-01-01T00:00-03:30", {{"T", EMeasurementType::TMP}}, "Hour of Day (UTC-03:30)", nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.xTitle);
    SProfileSet set(c.start, c.columns);
    const auto& entries = set.m_caboodle.GetEntries();
    // Stops the test before entries.front() is read and before the loops compare entry by entry.
    ASSERT_EQ(entries.size(), c.columns.size());
    CPlotDiurnalProfile plot;
    plot.resize(500, 300);
    // Asking a Qt widget for its window id creates the native window. Without one SetProfiles
    // would return early and leave the plot empty.
    plot.winId();
    plot.SetProfiles(set.m_caboodle);
    ASSERT_EQ(plot.GetSeriesCount(), c.columns.size());
    // One entry names the axis after itself.
    const std::string yTitle = c.yTitle != nullptr ? c.yTitle : entries.front().m_Vizadiva.m_sLabel;
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), yTitle);
    // The right axis must carry the same title as the left, since a series in other units is drawn
    // against it.
    EXPECT_EQ(plot.GetCartesianSettings().GetTitle(), yTitle);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), c.xTitle);
    // One entry names the title after itself; several leave it to the
    // legend.
    EXPECT_EQ(plot.GetTitle(), entries.size() == 1 ? "Mean Diurnal Profile, " + entries.front().m_Vizadiva.m_sLabel
                                                   : std::string("Mean Diurnal Profile"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(plot.GetSeriesLabel(i), entries[i].m_Vizadiva.m_sLabel);
      EXPECT_EQ(plot.GetSeriesColor(i), static_cast<platform::ColorRef>(entries[i].m_iColor));
      // Each column equals its hour of the day, so the mean of hour 13 is 13 whatever the column's
      // type.
      EXPECT_FLOAT_EQ(plot.GetRawYValue(i, 13), 13.0f);
    }
  }
}

// Takes the two reasons for SetProfiles to do nothing one at a time: a full set without a window,
// then a window with an empty set.
TEST(DiurnalProfilePlot, SetProfilesWithoutAWindowOrEntriesKeepsTheOldSeries) {
  SProfileSet set("2020-01-01T00:00", {{"WS1", EMeasurementType::HWS}});
  CPlotDiurnalProfile windowless;
  // This gives the plot a size but no window, which is enough for SetData but not for SetProfiles.
  windowless.SetPlotSize(500, 300);
  windowless.SetData(MakeProfile("Old", 1.0f), "Old", kBlue);
  windowless.SetProfiles(set.m_caboodle);
  ASSERT_EQ(windowless.GetSeriesCount(), 1u);
  EXPECT_EQ(windowless.GetSeriesLabel(0), "Old");

  CPlotDiurnalProfile shown;
  shown.resize(500, 300);
  shown.winId();
  shown.SetData(MakeProfile("Old", 1.0f), "Old", kBlue);
  // A newly constructed set has no entries. The plot has its window here, so only the empty set
  // can be what keeps the old line.
  shown.SetProfiles(CVizadivaDiurnalProfileCaboodle());
  ASSERT_EQ(shown.GetSeriesCount(), 1u);
  EXPECT_EQ(shown.GetSeriesLabel(0), "Old");
}

}  // namespace diurnal_profile_test
}  // namespace ui
