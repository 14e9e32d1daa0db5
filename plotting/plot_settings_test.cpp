/*
 * Checks the plain setting records that plots hand around: general look, export options,
 * rectangular axes and texts, and channel properties. The tests need no plot window; they fill a
 * record, copy or reset it and read the fields back. What they pin down is mostly which values a
 * copy takes along and which of two competing values wins, the user's or the default. Font presets
 * are the recurring exception, left out of comparison and out of an export record's copy.
 */
#include "plotting/plot_settings.h"

#include <gtest/gtest.h>

#include "plotting/channel_properties.h"
#include "plotting/export_settings.h"
#include "plotting/rectangular_settings.h"

namespace plotting {
namespace {

using Sizes = MPlotSettings::CFontSizeSetting;

TEST(PlotSettings, ANewRecordHasTheDefaultsAndSevenPresetsSmallestFirst) {
  const MPlotSettings settings;
  EXPECT_EQ(settings.m_fontSizes, Sizes(15, 13, 11, 14, 11));
  EXPECT_TRUE(settings.m_legend.m_bShown);
  EXPECT_EQ(settings.m_legend.m_nMode, MPlotSettings::LEGEND_ALWAYS);
  EXPECT_EQ(settings.m_legend.m_nPlacement, MPlotSettings::LEGEND_OUTSIDE_RIGHT);
  EXPECT_EQ(settings.m_nColorScheme, 0);
  EXPECT_FALSE(settings.m_bInvertedScheme);
  EXPECT_EQ(settings.m_crBackground, platform::MakeColorRef(255, 255, 255));
  ASSERT_EQ(settings.m_fontPresets.size(), 7u);
  EXPECT_EQ(settings.m_fontPresets.front(), Sizes(11, 10, 10, 11, 9));
  // Index 3 is level 0, the middle of the slider, and equals the default sizes checked above.
  EXPECT_EQ(settings.m_fontPresets[3], Sizes(15, 13, 11, 14, 11));
  EXPECT_EQ(settings.m_fontPresets.back(), Sizes(21, 20, 17, 20, 17));
}

TEST(PlotSettings, PresetsOutsideTheSevenLevelsChangeNothing) {
  for (int level : {4, -4, 100}) {
    // Five different starting values, so that a write to a field or a swap between two would show.
    Sizes sizes(1, 2, 3, 4, 5);
    sizes.SetPreset(level);
    EXPECT_EQ(sizes, Sizes(1, 2, 3, 4, 5)) << level;
  }
  Sizes sizes;
  sizes.SetPreset(2);
  EXPECT_EQ(sizes, Sizes(12, 11, 10, 12, 11));
}

TEST(PlotSettings, DiffersComparesEverythingButThePresets) {
  const MPlotSettings base;
  MPlotSettings other = base;
  // The plain copy brought the presets along, so they are cleared to make them the one thing that
  // differs.
  other.m_fontPresets.clear();
  EXPECT_FALSE(base.Differs(other));
  // Lambdas without captures convert to plain function pointers, which lets one list hold them
  // all. A value newly compared by Differs needs an entry here.
  const std::vector<void (*)(MPlotSettings&)> changes{
      [](MPlotSettings& s) { s.m_bInvertedScheme = true; },
      [](MPlotSettings& s) { s.m_crBackground = 0; },
      [](MPlotSettings& s) { s.m_legend.m_nPlacement = 3; },
      [](MPlotSettings& s) { s.m_legend.m_bShown = false; },
      [](MPlotSettings& s) { s.m_fontSizes.m_nLegendText = 12; },
      [](MPlotSettings& s) { s.m_nColorScheme = 4; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Each pass starts from an untouched copy, so a single change has to be enough to make Differs
    // answer true.
    MPlotSettings changed = base;
    changes[i](changed);
    EXPECT_TRUE(base.Differs(changed)) << i;
  }
}

TEST(PlotSettings, ACopiedExportRecordLeavesThePresetsBehind) {
  MPlotExportSettings record;
  record.m_nImageWidth = 800;
  record.m_bShowPlotLegend = true;
  record.m_settings.m_nColorScheme = 7;
  record.m_fLineWidthFactor = 2.0f;
  const MPlotExportSettings copy = record;
  EXPECT_EQ(copy.m_nImageWidth, 800);
  EXPECT_TRUE(copy.m_bShowPlotLegend);
  EXPECT_EQ(copy.m_settings.m_nColorScheme, 7);
  EXPECT_EQ(copy.m_fLineWidthFactor, 2.0f);
  // The copy's preset list is empty, not filled with seven defaults, while the source keeps its
  // own seven.
  EXPECT_TRUE(copy.m_settings.m_fontPresets.empty());
  EXPECT_EQ(record.m_settings.m_fontPresets.size(), 7u);
}

TEST(RectangularSettings, UserTextsReplaceDefaultsAndCanBeCopiedAlone) {
  MPlotRectangularSettings source;
  source.m_astrDefaultTexts[TEXT_TITLE] = "Source default";
  source.m_astrUserTexts[TEXT_TITLE] = "User title";
  source.yAxis.logarithmic = true;
  source.showOneToOneLine = true;
  source.m_nPageOption = 5;
  EXPECT_EQ(source.GetText(TEXT_TITLE), "User title");
  // Clearing the user's text is the way back to the default text; no separate flag is involved.
  source.m_astrUserTexts[TEXT_TITLE].clear();
  EXPECT_EQ(source.GetText(TEXT_TITLE), "Source default");
  source.m_astrUserTexts[TEXT_TITLE] = "User title";
  // The two indices just outside the valid range, -1 and the count itself, are answered without
  // touching the arrays' contents.
  EXPECT_EQ(source.GetText(-1), "");
  EXPECT_EQ(source.GetText(kRectangularTextCount), "");

  MPlotRectangularSettings plot;
  plot.m_astrDefaultTexts[TEXT_TITLE] = "Own default";
  // With true the plot keeps its own default texts and takes over the rest checked here; the later
  // call with false replaces the default title too.
  plot.CopyFrom(source, true);
  EXPECT_EQ(plot.m_astrDefaultTexts[TEXT_TITLE], "Own default");
  EXPECT_EQ(plot.m_astrUserTexts[TEXT_TITLE], "User title");
  EXPECT_TRUE(plot.yAxis.logarithmic);
  EXPECT_TRUE(plot.showOneToOneLine);
  EXPECT_EQ(plot.m_nPageOption, 5);
  plot.CopyFrom(source, false);
  EXPECT_EQ(plot.m_astrDefaultTexts[TEXT_TITLE], "Source default");
}

TEST(ChannelProperties, TheUsersLabelAndColourWinOnlyWhenSet) {
  CChannelPropertiesMPlot record;
  // Assigned over a default-constructed record rather than constructed directly, so the values
  // read below have also passed through assignment.
  record = CChannelPropertiesMPlot("Speed 80 m", "m/s", platform::MakeColorRef(1, 2, 3), true);
  record.m_eSeriesKind = 6;
  EXPECT_EQ(record.GetText(), "Speed 80 m");
  EXPECT_EQ(record.m_iLineWidth, 2);
  EXPECT_EQ(record.m_iMarkerSize, 4);
  EXPECT_TRUE(record.m_bExcludedFromApplyToAll);
  record.m_sLabel = "Hub height";
  EXPECT_EQ(record.GetText(), "Hub height");
  record.m_sLabel.clear();
  EXPECT_EQ(record.GetText(), "Speed 80 m");
  // A user colour alone has no effect: GetColor goes on answering (1, 2, 3) until m_bUserColor is
  // set. The label has no such flag and counts as soon as it holds text.
  record.m_crUserColor = platform::MakeColorRef(9, 9, 9);
  EXPECT_EQ(record.GetColor(), platform::MakeColorRef(1, 2, 3));
  record.m_bUserColor = true;
  EXPECT_EQ(record.GetColor(), platform::MakeColorRef(9, 9, 9));
  const CChannelPropertiesMPlot copy(record);
  EXPECT_EQ(copy.m_eSeriesKind, 6);
  EXPECT_EQ(copy.m_sUnits, "m/s");
  EXPECT_EQ(copy.GetColor(), record.GetColor());
  CChannelProperties reset = copy;
  reset.Reset();
  EXPECT_EQ(reset.GetText(), "");
  EXPECT_FALSE(reset.m_bUserColor);
}

}  // namespace
}  // namespace plotting
