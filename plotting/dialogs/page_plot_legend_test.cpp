/*
 * Drives the legend page through its numbered controls and checks what reaches the MPlotSettings
 * record behind it. Each test builds its own record, hands the page a pointer to it and calls
 * show() before touching a control. Clicks are expected to change the record at once, while
 * selections made from code are saved through OnKillActive. The controls are looked up afresh on
 * each use, so the helpers hold no state.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include <array>

#include "plotting/dialogs/page_plot_legend.h"
#include "plotting/plot_settings.h"
#include "widgets/control_ids.h"

namespace {

using plotting::CPageMPlotLegend;
using plotting::MPlotSettings;

// The position in each array is the value the record stores: 6252 stands at index 1 of the modes,
// so clicking it must store mode 1. Reordering an entry changes what the tests expect.
constexpr std::array<int, 3> kModeIDs{6244, 6252, 6232};
constexpr std::array<int, 6> kPlacementIDs{6146, 6144, 6140, 6142, 6138, 6136};

QCheckBox& ShowLegend(CPageMPlotLegend& page) { return *ui::FindControlAs<QCheckBox>(page, 2412); }
QRadioButton& Radio(CPageMPlotLegend& page, int nID) { return *ui::FindControlAs<QRadioButton>(page, nID); }

void ExpectRadiosEnabled(CPageMPlotLegend& page, bool bEnabled) {
  for (int nID : kModeIDs) {
    EXPECT_EQ(Radio(page, nID).isEnabled(), bEnabled) << nID;
  }
  for (int nID : kPlacementIDs) {
    EXPECT_EQ(Radio(page, nID).isEnabled(), bEnabled) << nID;
  }
}

TEST(LegendPage, OpensOnTheRecordsValuesWithTheRadioButtonsFollowingShowLegend) {
  for (bool bShown : {true, false}) {
    for (int nMode = 0; nMode < 3; ++nMode) {
      SCOPED_TRACE(::testing::Message() << "shown " << bShown << " mode " << nMode);
      MPlotSettings settings;
      settings.m_legend.m_bShown = bShown;
      settings.m_legend.m_nMode = nMode;
      // Modes 0, 1 and 2 give placements 5, 3 and 1, so the two groups differ in every pass and a
      // mix-up between them would show.
      settings.m_legend.m_nPlacement = 5 - 2 * nMode;
      CPageMPlotLegend page(&settings);
      page.show();
      EXPECT_EQ(ShowLegend(page).isChecked(), bShown);
      EXPECT_TRUE(Radio(page, kModeIDs[static_cast<std::size_t>(nMode)]).isChecked());
      EXPECT_TRUE(Radio(page, kPlacementIDs[static_cast<std::size_t>(5 - 2 * nMode)]).isChecked());
      ExpectRadiosEnabled(page, bShown);
    }
  }
}

TEST(LegendPage, ShowLegendSwitchesTheRadioButtonsAndIsWrittenAtOnce) {
  MPlotSettings settings;
  CPageMPlotLegend page(&settings);
  page.show();
  // The default record has the legend shown, so the first click turns it off. The record is read
  // without OnKillActive, which proves that the click itself saves.
  ShowLegend(page).click();
  EXPECT_FALSE(settings.m_legend.m_bShown);
  ExpectRadiosEnabled(page, false);
  ShowLegend(page).click();
  EXPECT_TRUE(settings.m_legend.m_bShown);
  ExpectRadiosEnabled(page, true);
}

TEST(LegendPage, EachRadioButtonWritesItsValue) {
  MPlotSettings settings;
  CPageMPlotLegend page(&settings);
  page.show();
  for (std::size_t n = 0; n < kModeIDs.size(); ++n) {
    Radio(page, kModeIDs[n]).click();
    EXPECT_EQ(settings.m_legend.m_nMode, static_cast<int>(n)) << kModeIDs[n];
  }
  for (std::size_t n = 0; n < kPlacementIDs.size(); ++n) {
    Radio(page, kPlacementIDs[n]).click();
    EXPECT_EQ(settings.m_legend.m_nPlacement, static_cast<int>(n)) << kPlacementIDs[n];
  }
}

TEST(LegendPage, TheWhenToShowValueIsKeptWhileTheLegendIsOff) {
  MPlotSettings settings;
  settings.m_legend.m_nMode = MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  CPageMPlotLegend page(&settings);
  page.show();
  // Switching the legend off disables the radio buttons, and Qt's click() does nothing on a
  // disabled button. The selections below are therefore moved with setChecked.
  ShowLegend(page).click();
  // Whatever the disabled group shows, the record keeps its mode.
  Radio(page, 6232).setChecked(true);
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_FALSE(settings.m_legend.m_bShown);
  EXPECT_EQ(settings.m_legend.m_nMode, MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS);
  // The placement is written whatever the box.
  Radio(page, 6138).setChecked(true);
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_EQ(settings.m_legend.m_nPlacement, MPlotSettings::LEGEND_INSIDE_BOTTOM_RIGHT);
  // Loaded again and switched on, the group offers the kept mode.
  EXPECT_TRUE(page.DoDataExchange(false));
  ShowLegend(page).click();
  // The reload dropped the 6232 selected earlier and went back to the record, where the mode still
  // has the value of 6252.
  EXPECT_TRUE(Radio(page, 6252).isChecked());
  EXPECT_EQ(settings.m_legend.m_nMode, MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS);
}

}  // namespace
