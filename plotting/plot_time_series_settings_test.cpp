/*
 * Checks the settings of a time series plot in two ways: taken as a group, changed and applied
 * again, and edited through a scripted dialog that is cancelled or confirmed. Both tests change
 * the autoscale flag and the colour of the one series, then read them back from the plot. The
 * dialog test also counts the calls to the owner, which may come only after a confirmed edit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "plotting/plot_test_helpers.h"
#include "plotting/plot_time_series.h"
#include "plotting/settings_copies.h"

namespace plotting::time_series_settings_test {
namespace {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::SDateTime;
using testing::CScriptedPlotDialogs;
using testing::kGreen;
using testing::kRed;

class CCountingOwner : public ITimeSeriesPlotOwner {
 public:
  void OnPaneSettingsChanged() override { ++m_nSettingsChanged; }
  void OnTimeClicked(const SDateTime&) override {}
  void OnMarkedRangeChanged() override {}
  void OnZoomToMarkedRange() override {}
  int m_nSettingsChanged = 0;
};

// Adds one red series, so a group holds a single channel at index 0 and a change to green is
// visible.
void AddSpeed(MPlotTimeSeries& plot) {
  STimeSeriesDescriptor d;
  d.m_sName = "Speed";
  d.m_sUnits = "m/s";
  d.m_crColor = kRed;
  d.m_timeContext = CTimeContext(SDateTime::FromTicks(0), 10 * aeolyx_engine_lib::kMicrosecondsPerMinute);
  d.m_afValues.assign(30, 4.0f);
  d.m_chain = CSegmentChain(d.m_timeContext, CSegment(0, 29));
  plot.AddTimeSeries({d});
}

TEST(TimeSeriesSettings, TheGroupRoundTripKeepsThePlotsDefaultTextsWhenAsked) {
  for (const bool keep : {true, false}) {
    MPlotTimeSeries plot;
    AddSpeed(plot);
    // The plot and the group get different default texts, so the last check can tell whose text
    // was kept. The typed title is a user text and is applied either way.
    plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_Y_TITLE] = "Program title";
    CSettingsGroupTimeSeriesPlot group = plot.GetTimeSeriesSettingsGroup();
    EXPECT_TRUE(group.m_TimeSeries.m_bAutoscale);
    EXPECT_EQ(group.m_Curvilinear.m_channels.size(), 1u);
    group.m_TimeSeries.m_bAutoscale = false;
    group.m_Rectangular.m_astrDefaultTexts[TEXT_Y_TITLE] = "Group default";
    group.m_Rectangular.m_astrUserTexts[TEXT_TITLE] = "Typed title";
    group.m_Curvilinear.m_channels[0].m_crUserColor = kGreen;
    group.m_Curvilinear.m_channels[0].m_bUserColor = true;
    plot.ApplyTimeSeriesSettingsGroup(group, keep);
    EXPECT_FALSE(plot.GetTimeSeriesSettings().m_bAutoscale) << keep;
    EXPECT_EQ(plot.GetTitle(), "Typed title") << keep;
    EXPECT_EQ(plot.GetSeriesColor(0), kGreen) << keep;
    EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_Y_TITLE], keep ? "Program title" : "Group default");
  }
}

TEST(TimeSeriesSettings, CancelChangesNothingAndOkTellsTheOwner) {
  MPlotTimeSeries plot;
  EXPECT_FALSE(plot.ShowSettingsDialog());  // no dialogs installed
  AddSpeed(plot);
  CCountingOwner owner;
  plot.m_pOwner = &owner;
  // The object is not handed to the plot: constructing it installs it, which is why the call above
  // still found no dialogs.
  CScriptedPlotDialogs dialogs;
  SPlotSettingsCopies seen;
  dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
    // Copied before the edits, so it holds what the plot offered. The edit runs before a cancel
    // too, and the checks after it show that the plot was left alone.
    seen = copies;
    copies.timeSeries->m_bAutoscale = false;
    copies.curvilinear->m_channels[0].m_crUserColor = kGreen;
    copies.curvilinear->m_channels[0].m_bUserColor = true;
  };
  dialogs.m_bConfirm = false;
  EXPECT_FALSE(plot.ShowSettingsDialog());
  EXPECT_EQ(seen.placementName, "MPlotTimeSeries");
  EXPECT_EQ(seen.shownOrder, (std::vector<std::size_t>{0}));
  EXPECT_TRUE(plot.GetTimeSeriesSettings().m_bAutoscale);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(owner.m_nSettingsChanged, 0);

  dialogs.m_bConfirm = true;
  EXPECT_TRUE(plot.ShowSettingsDialog());
  EXPECT_FALSE(plot.GetTimeSeriesSettings().m_bAutoscale);
  EXPECT_EQ(plot.GetSeriesColor(0), kGreen);
  EXPECT_EQ(owner.m_nSettingsChanged, 1);
}

}  // namespace
}  // namespace plotting::time_series_settings_test
