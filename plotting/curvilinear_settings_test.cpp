/*
 * Covers how a settings group is applied to a plot's channels, how the setters treat excluded
 * channels, and how whole settings groups are copied. The helpers build channels that differ just
 * in name, kind and automatic colour, and the tests then change single fields to values that can
 * be told apart from the defaults. The number of channels on each side decides which route
 * ApplyGroupChannels takes, so equal or unequal counts in a test are part of what it checks.
 */
#include "plotting/curvilinear_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotting/plot_test_helpers.h"
#include "plotting/settings_groups.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::MakeColorRef;

using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// The units are the same for each channel built here, so a test that needs different units has to
// set them itself.
CChannelPropertiesMPlot Channel(const std::string& name, std::int32_t style, ColorRef color = kRed) {
  CChannelPropertiesMPlot channel(name, "m/s", color, false);
  channel.m_eSeriesKind = style;
  return channel;
}

MPlotCurvilinearSettings Channels(const std::vector<CChannelPropertiesMPlot>& channels) {
  MPlotCurvilinearSettings settings;
  for (const CChannelPropertiesMPlot& channel : channels) {
    settings.AddChannel(channel);
  }
  return settings;
}

TEST(CurvilinearSettings, AGroupByPositionKeepsBarsBarsAndMakesNothingElseABar) {
  // Three channels on each side select the route by position. The pairs are line with markers,
  // line with bars, and bars with line, which covers a plain change of kind and both directions of
  // the bar rule.
  MPlotCurvilinearSettings target =
      Channels({Channel("A", STYLE_LINE), Channel("B", STYLE_LINE), Channel("C", STYLE_BARS)});
  MPlotCurvilinearSettings group =
      Channels({Channel("A", STYLE_MARKERS), Channel("B", STYLE_BARS), Channel("C", STYLE_LINE)});
  group.m_channels[0].m_iLineWidth = 5;
  group.m_bStackAreas = false;
  group.m_strColorLegendTitle = "Speed";
  MPlotCurvilinearSettings::ApplyGroupChannels(target, group, false, false);
  // Neither side is a bar series here, so the kind comes from the group, while the next two
  // channels keep their own.
  EXPECT_EQ(target.m_channels[0].m_eSeriesKind, STYLE_MARKERS);
  EXPECT_EQ(target.m_channels[0].m_iLineWidth, 5);
  EXPECT_EQ(target.m_channels[1].m_eSeriesKind, STYLE_LINE);
  EXPECT_EQ(target.m_channels[2].m_eSeriesKind, STYLE_BARS);
  EXPECT_FALSE(target.m_bStackAreas);
  // The title follows the group because keepPlotTexts is false in this call.
  EXPECT_EQ(target.m_strColorLegendTitle, "Speed");
}

TEST(CurvilinearSettings, KeepingThePlotsTextsKeepsAUserColourOnlyWhereTheAutomaticColoursAgree) {
  // The automatic colours are set against the group's: red meets red in the first channel, blue
  // meets green in the second. The names differ as well, which does not matter when matching by
  // position.
  MPlotCurvilinearSettings target = Channels({Channel("Speed 80 m", STYLE_LINE, kRed),
                                              Channel("Speed 60 m", STYLE_LINE, kBlue)});
  target.m_channels[1].m_bExcludedFromApplyToAll = true;
  target.m_strColorLegendTitle = "Own title";
  MPlotCurvilinearSettings group = Channels({Channel("Old 80", STYLE_LINE, kRed), Channel("Old 60", STYLE_LINE, kGreen)});
  for (CChannelPropertiesMPlot& channel : group.m_channels) {
    // Both group channels get a user colour, so whether it survives depends on the automatic
    // colours alone.
    channel.m_crUserColor = MakeColorRef(1, 2, 3);
    channel.m_bUserColor = true;
    channel.m_sLabel = "Typed";
    channel.m_sUnits = "km/h";
  }
  group.m_strColorLegendTitle = "Group title";
  MPlotCurvilinearSettings::ApplyGroupChannels(target, group, true, false);
  const CChannelPropertiesMPlot& same = target.m_channels[0];
  const CChannelPropertiesMPlot& other = target.m_channels[1];
  EXPECT_EQ(same.m_sName, "Speed 80 m");
  EXPECT_EQ(same.m_sUnits, "m/s");
  EXPECT_EQ(same.m_sLabel, "Typed");  // the user's texts travel
  // The automatic colours agree, so the user colour is still in force. The second channel's blue
  // below is its own automatic colour, shown because the flag for the user colour was cleared.
  EXPECT_EQ(same.GetColor(), MakeColorRef(1, 2, 3));
  EXPECT_EQ(other.m_sName, "Speed 60 m");
  EXPECT_EQ(other.GetColor(), kBlue);
  EXPECT_TRUE(other.m_bExcludedFromApplyToAll);
  EXPECT_EQ(target.m_strColorLegendTitle, "Own title");
}

TEST(CurvilinearSettings, AGroupOfOtherChannelsIsMatchedByLabelOrGivesTheValuesItsChannelsShare) {
  // Applying a group changes the target in place, so each call needs a new one with the same start
  // values.
  const auto make = [] {
    MPlotCurvilinearSettings target =
        Channels({Channel("A", STYLE_LINE), Channel("B", STYLE_STEPS), Channel("C", STYLE_LINE)});
    target.m_bStackAreas = true;
    target.m_strColorLegendTitle = "Kept";
    return target;
  };
  // Two group channels against three in the target force the route by label. A matches by its
  // name, and C finds no partner.
  MPlotCurvilinearSettings group = Channels({Channel("A", STYLE_MARKERS, kBlue), Channel("X", STYLE_BARS)});
  group.m_channels[1].m_sLabel = "B";  // matched by its shown label
  // Width and marker size are equal in both group channels and count as shared, whereas the
  // pattern set below on one of them does not.
  for (CChannelPropertiesMPlot& channel : group.m_channels) {
    channel.m_iLineWidth = 4;
    channel.m_iMarkerSize = 7;
  }
  group.m_channels[1].m_iLinePattern = 2;  // not shared
  group.m_bStackAreas = false;

  MPlotCurvilinearSettings target = make();
  MPlotCurvilinearSettings::ApplyGroupChannels(target, group, true, false);
  // The blue arrives although keepPlotTexts is true, as that flag has an effect just in the route
  // by position.
  EXPECT_EQ(target.m_channels[0].GetColor(), kBlue);
  EXPECT_EQ(target.m_channels[0].m_eSeriesKind, STYLE_LINE);  // styles never travel by label
  EXPECT_EQ(target.m_channels[1].m_sLabel, "B");
  // B takes the pattern 2 from its partner, since a match by label copies the record whether or
  // not the group's channels agree.
  EXPECT_EQ(target.m_channels[1].m_iLinePattern, 2);
  EXPECT_EQ(target.m_channels[1].m_eSeriesKind, STYLE_STEPS);
  const CChannelPropertiesMPlot& unmatched = target.m_channels[2];
  EXPECT_EQ(unmatched.m_iLineWidth, 4);
  EXPECT_EQ(unmatched.m_iMarkerSize, 7);
  // The group's patterns are 0 and 2, so the unmatched channel keeps its own 0.
  EXPECT_EQ(unmatched.m_iLinePattern, 0);
  EXPECT_EQ(unmatched.m_eSeriesKind, STYLE_LINE);
  // The group has stacking off and no title of its own, and the route by label leaves both of the
  // plot's values alone.
  EXPECT_TRUE(target.m_bStackAreas);
  EXPECT_EQ(target.m_strColorLegendTitle, "Kept");

  // Without common values, or for an excluded channel, nothing is shared.
  for (bool bExcluded : {false, true}) {
    // Each pass has exactly one reason to block the shared values: the first sets noCommonValues,
    // the second excludes the channel. Either must be enough alone.
    MPlotCurvilinearSettings other = make();
    other.m_channels[2].m_bExcludedFromApplyToAll = bExcluded;
    MPlotCurvilinearSettings::ApplyGroupChannels(other, group, true, !bExcluded);
    // 2 and 4 are the values a new channel starts with, against 4 and 7 in the group, so any
    // sharing would show.
    EXPECT_EQ(other.m_channels[2].m_iLineWidth, 2) << bExcluded;
    EXPECT_EQ(other.m_channels[2].m_iMarkerSize, 4) << bExcluded;
  }
}

// Whether a series stands without data is the plot's own: a group of
// another plot or of saved settings, by position or by label, leaves it.
TEST(CurvilinearSettings, AGroupLeavesEachChannelsMarkOfAReferenceAsThePlotSetIt) {
  for (const bool bByPosition : {true, false}) {
    SCOPED_TRACE(bByPosition ? "by position" : "by label");
    MPlotCurvilinearSettings target = Channels({Channel("Data", STYLE_LINE), Channel("Standard", STYLE_LINE)});
    target.m_channels[1].m_bStandsWithoutData = true;
    MPlotCurvilinearSettings group = Channels({Channel("Data", STYLE_LINE), Channel("Standard", STYLE_LINE)});
    // The mark sits on the first channel in the group and on the second in the target. Copying it
    // from the group would therefore fail both expectations below.
    group.m_channels[0].m_bStandsWithoutData = true;
    if (!bByPosition) {
      // A third channel makes the counts differ, which switches from matching by position to
      // matching by label.
      group.AddChannel(Channel("Other", STYLE_LINE));
    }
    for (const bool bKeepTexts : {true, false}) {
      // A copy for each pass keeps the result of the first call out of the second.
      MPlotCurvilinearSettings applied = target;
      MPlotCurvilinearSettings::ApplyGroupChannels(applied, group, bKeepTexts, false);
      EXPECT_FALSE(applied.m_channels[0].m_bStandsWithoutData) << bKeepTexts;
      EXPECT_TRUE(applied.m_channels[1].m_bStandsWithoutData) << bKeepTexts;
    }
  }
}

TEST(CurvilinearSettings, SettersSkipExcludedChannelsWhileTheSameTestsCompareThemAll) {
  MPlotCurvilinearSettings settings;
  // With no channels, and below with one, there is nothing to disagree, so the answer is true.
  EXPECT_TRUE(settings.AllChannelsSameLineWidth());
  settings.AddChannel(Channel("A", STYLE_LINE));
  EXPECT_TRUE(settings.AllChannelsSameMarkerSize());
  settings.AddChannel(Channel("B", STYLE_LINE));
  // The second channel is excluded before the setters run and so keeps its starting values
  // throughout.
  settings.m_channels[1].m_bExcludedFromApplyToAll = true;
  // The value passed to each setter differs from the starting value. If one were equal, the
  // matching comparison below would be true even though the excluded channel had been skipped.
  settings.SetAllChannelsMarkerSize(7);
  settings.SetAllChannelsLineStyle(STYLE_MARKERS);
  settings.SetAllChannelsLineWidth(1);
  settings.SetAllChannelsLinePattern(3);
  settings.SetAllChannelsMarkerType(5);
  EXPECT_EQ(settings.m_channels[0].m_iMarkerSize, 7);
  EXPECT_EQ(settings.m_channels[1].m_iMarkerSize, 4);
  EXPECT_EQ(settings.m_channels[0].m_iMarkerType, 5);
  // The excluded channel still has size 4 against 7, and it is counted in the comparison.
  EXPECT_FALSE(settings.AllChannelsSameMarkerSize());
  EXPECT_FALSE(settings.AllChannelsSameLineStyle());
  EXPECT_FALSE(settings.AllChannelsSameLineWidth());
  EXPECT_FALSE(settings.AllChannelsSameLinePattern());
  EXPECT_FALSE(settings.AllChannelsSameMarkerType());
  // Writing the field directly goes past the excluded mark, which applies to the setters. Both
  // sizes are now 7 and the comparison turns true.
  settings.m_channels[1].m_iMarkerSize = 7;
  EXPECT_TRUE(settings.AllChannelsSameMarkerSize());
}

TEST(SettingsGroups, CopiesTakeEveryValueButThePresetsAndSelfAssignmentKeepsTheChannels) {
  CSettingsGroupMPlotCurvilinear source;
  source.m_Plot.m_nColorScheme = 5;
  source.m_Plot.m_fontSizes.m_nLegendText = 17;
  // Emptying the presets in the source makes the exception visible: the copy has as many as a
  // newly made MPlotSettings, not none.
  source.m_Plot.m_fontPresets.clear();
  source.m_Rectangular.m_astrDefaultTexts[TEXT_TITLE] = "Title";
  source.m_Cartesian.m_strUserUnits = "%";
  source.m_Curvilinear.AddChannel(Channel("A", STYLE_BARS));
  source.m_Curvilinear.m_strColorLegendTitle = "Speed";
  const CSettingsGroupMPlotCurvilinear copy = source;
  EXPECT_EQ(copy.m_Plot.m_nColorScheme, 5);
  EXPECT_EQ(copy.m_Plot.m_fontSizes.m_nLegendText, 17);
  EXPECT_EQ(copy.m_Plot.m_fontPresets.size(), MPlotSettings().m_fontPresets.size());
  EXPECT_EQ(copy.m_Rectangular.m_astrDefaultTexts[TEXT_TITLE], "Title");
  EXPECT_EQ(copy.m_Cartesian.m_strUserUnits, "%");
  // The assertion comes first because the next line reads element 0.
  ASSERT_EQ(copy.m_Curvilinear.m_channels.size(), 1u);
  EXPECT_EQ(copy.m_Curvilinear.m_channels[0].m_eSeriesKind, STYLE_BARS);
  EXPECT_EQ(copy.m_Curvilinear.m_strColorLegendTitle, "Speed");
  CSettingsGroupMPlotCurvilinear& same = source;
  // An assignment that cleared its target before copying would lose the channel here, as source
  // and target are the same object.
  source = same;
  EXPECT_EQ(source.m_Curvilinear.m_channels.size(), 1u);

  CSettingsGroupTimeSeriesPlot timeSeries;
  EXPECT_TRUE(timeSeries.m_TimeSeries.m_bAutoscale);
  // Autoscaling starts as true, so the value must be changed for a copy to be distinguishable from
  // a newly made group.
  timeSeries.m_TimeSeries.m_bAutoscale = false;
  timeSeries.m_Curvilinear.AddChannel(Channel("T", STYLE_LINE));
  const CSettingsGroupTimeSeriesPlot timeCopy = timeSeries;
  EXPECT_FALSE(timeCopy.m_TimeSeries.m_bAutoscale);
  EXPECT_EQ(timeCopy.m_Curvilinear.m_channels.size(), 1u);
}

}  // namespace
}  // namespace plotting
