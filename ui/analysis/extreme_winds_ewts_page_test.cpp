/*
 * Drives the EWTS II page with clicks and combo choices and compares what it shows with the same
 * unit computed directly. Open builds the mast, the host and the page over them. The host holds
 * the settings that the page changes and counts the computations, which tells a real change from a
 * repeated choice. Direct uses the host's current settings, so it has to be called after the
 * change under test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QtTest/QTest>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "ui/analysis/dlg_analyze_extreme_winds_ewts.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "ui/plots/plot_extreme_value_ewts.h"

namespace ui {
namespace {

using aeolyx_engine_lib::testing::kStepsPerDay;
using aeolyx_engine_lib::testing::SExtremeWindMast;
using testing::Control;
using testing::CRecordingHost;
using testing::TableText;

// Two months of the test mast (speed at 80 m, direction at 78 m unless
// left out) on the EWTS II page.
class EwtsPage : public ::testing::Test {
 protected:
  void Open(bool bWithDirection, std::int32_t nMode = aeolyx_engine_lib::CVizadivaModeBase::MEAN_SPEEDS) {
    m_pMast = std::make_unique<SExtremeWindMast>("2021-01-01T00:00:00Z", 60 * kStepsPerDay,
                                                 aeolyx_engine_lib::EUnit::METRES_PER_SECOND, true, bWithDirection);
    m_pHost = std::make_unique<CRecordingHost>(m_pMast->m_workbook);
    m_pHost->m_settings = m_pMast->Settings();
    // Set before the page is hosted, so the page already opens in the wanted mode.
    m_pHost->m_settings->m_eMode = nMode;
    m_pPage = std::make_unique<CDlgAnalyzeExtremeWindsEWTS>(&m_pMast->m_workbook, m_pHost.get(), nullptr);
    testing::HostPage(*m_pHost, *m_pPage, m_parent, 900, 650);
  }
  // Needs the host's settings to be present. The check is an EXPECT because a fatal assertion
  // cannot be used in a function that returns a value.
  aeolyx_engine_lib::CVizadivaExtremeWind Direct() const {
    aeolyx_engine_lib::CVizadivaExtremeWind unit;
    EXPECT_TRUE(unit.Generate(m_pMast->m_workbook, *m_pHost->m_settings));
    return unit;
  }
  // Qt reports a widget as visible only when its ancestors are shown too, so a true result also
  // depends on the parent window being up.
  bool Visible(int nID) const { return Control<QWidget>(*m_pPage, nID).isVisible(); }

  // Destruction runs in reverse: the page goes first, while the parent, the host and the workbook
  // it points to still exist. A page deleted before its Qt parent also takes itself off the
  // parent's list of children.
  std::unique_ptr<SExtremeWindMast> m_pMast;
  std::unique_ptr<CRecordingHost> m_pHost;
  QWidget m_parent;
  std::unique_ptr<CDlgAnalyzeExtremeWindsEWTS> m_pPage;
};

// The results table and the characteristics are the direct unit's, in
// the column's decimals (the mean always in m/s); the windiest sector
// shows the characteristics and takes their room from the plot.
TEST_F(EwtsPage, ResultsAndWindiestSector) {
  Open(true);
  // A column that gives no positive number falls back to three decimals: 2 stays 2, while 0
  // becomes 3.
  const int nDecimals = m_pMast->m_pSpeed->GetPreferredUnits() > 0 ? m_pMast->m_pSpeed->GetPreferredUnits() : 3;
  {
    // The formatter holds a pointer into this unit, so both live in the same block.
    const aeolyx_engine_lib::CVizadivaExtremeWind unit = Direct();
    CGridFormatterExtremeWindsEWTS results;
    results.m_pResult = &unit.m_ewts;
    results.m_nDecimals = nDecimals;
    EXPECT_EQ(TableText(*m_pPage, IDC_EXTREME_MAXIMA_GRID), TableText(results));
  }
  EXPECT_FALSE(Visible(IDC_EXTREME_CHARACTERISTICS_GRID));
  EXPECT_FALSE(Control<QWidget>(*m_pPage, IDC_EXTREME_SECTORS).isEnabled());
  // Measured with the characteristics hidden; the later checks compare against it.
  const int nPlotHeight = m_pPage->GetPlot().height();

  auto& check = Control<QCheckBox>(*m_pPage, IDC_EXTREME_WINDIEST_SECTOR);
  ASSERT_TRUE(check.isEnabled()) << "a direction at 78 m beside the speed at 80 m";
  // The click lands near the left edge, on the box itself. The default position is the widget's
  // centre, which may lie beyond the label, where a check box ignores clicks.
  QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(5, check.height() / 2));
  EXPECT_EQ(m_pHost->m_nComputations, 1);
  // Direct below reads this setting, so going on without it would compare against a unit computed
  // without the windiest sector.
  ASSERT_TRUE(m_pHost->m_settings->m_settingsEWTS.m_bUseWindiestSector);
  EXPECT_TRUE(Visible(IDC_EXTREME_CHARACTERISTICS_GRID));
  EXPECT_TRUE(Visible(IDC_EXTREME_CHARACTERISTICS_BEVEL));
  EXPECT_TRUE(Control<QWidget>(*m_pPage, IDC_EXTREME_SECTORS).isEnabled());
  EXPECT_LT(m_pPage->GetPlot().height(), nPlotHeight);
  // Computed again, because the click changed the host's settings since the first unit.
  const aeolyx_engine_lib::CVizadivaExtremeWind unit = Direct();
  ASSERT_GE(unit.m_ewts.m_iWindiestSector, 0);
  auto& grid = Control<CUltimateGrid>(*m_pPage, IDC_EXTREME_CHARACTERISTICS_GRID);
  // Row -1 is the header row; the values stand in row 0.
  EXPECT_EQ(grid.GetText(-1, 0), "Mean wind speed (m/s)");
  EXPECT_EQ(grid.GetText(-1, 1), "Weibull k");
  EXPECT_EQ(grid.GetText(0, 0).toStdString(),
            utilities::FormatFixed(unit.m_ewts.m_fMeanSpeed, nDecimals, static_cast<std::size_t>(nDecimals + 2)));
  EXPECT_EQ(grid.GetText(0, 1).toStdString(), utilities::FormatFixed(unit.m_ewts.m_fWeibullK, 3, 5));

  QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(5, check.height() / 2));
  // Switching back computes a second time and must return exactly the height taken from the plot.
  EXPECT_EQ(m_pHost->m_nComputations, 2);
  EXPECT_FALSE(Visible(IDC_EXTREME_CHARACTERISTICS_GRID));
  EXPECT_EQ(m_pPage->GetPlot().height(), nPlotHeight);
}

// The stored number of sectors again computes nothing, another once; a
// refresh over fresh defaults keeps the page's choices.
TEST_F(EwtsPage, SectorsAndRefreshKeepTheChoices) {
  Open(true);
  auto& sectors = Control<CComboBoxOfSectors>(*m_pPage, IDC_EXTREME_SECTORS);
  std::int64_t nSelected = 0;
  ASSERT_TRUE(sectors.GetSelectedItemData(nSelected));
  EXPECT_EQ(nSelected, 12);
  testing::Choose(sectors, sectors.currentIndex());
  EXPECT_EQ(m_pHost->m_nComputations, 0);
  // Picks index 0 unless that is already selected, so the choice is a real change whatever the
  // default.
  const int nOther = sectors.currentIndex() == 0 ? 1 : 0;
  testing::Choose(sectors, nOther);
  EXPECT_EQ(m_pHost->m_nComputations, 1);
  EXPECT_EQ(static_cast<std::int64_t>(m_pHost->m_settings->m_settingsEWTS.m_nSectors), sectors.GetItemData(nOther));

  // These defaults no longer hold the sector count chosen above, so the combo can keep it after
  // the refresh only if the page does not load it from them.
  m_pHost->m_settings = m_pMast->Settings();
  platform::SendWindowMessage(m_pPage.get(), platform::WMU_REFRESH);
  EXPECT_EQ(sectors.currentIndex(), nOther);
}

// Without a direction column the option cannot be switched; in gust mode
// the page says the method has no gust form and hides the rest.
TEST_F(EwtsPage, NoDirectionAndGustMode) {
  Open(false);
  EXPECT_FALSE(Control<QWidget>(*m_pPage, IDC_EXTREME_WINDIEST_SECTOR).isEnabled());
  EXPECT_FALSE(Visible(IDC_EXTREME_NO_GUST_MESSAGE));
  // Opened with a direction column this time, so the controls hidden below are hidden by the mode
  // and not by a missing direction.
  Open(true, aeolyx_engine_lib::CVizadivaModeBase::GUSTS);
  EXPECT_TRUE(Visible(IDC_EXTREME_NO_GUST_MESSAGE));
  EXPECT_EQ(Control<QLabel>(*m_pPage, IDC_EXTREME_NO_GUST_MESSAGE).text(),
            "The EWTS II method cannot calculate the 50 year gust.");
  for (const int nID : {IDC_EXTREME_WINDIEST_SECTOR, IDC_EXTREME_SECTORS, IDC_EXTREME_EWTS_PLOT,
                        IDC_EXTREME_MAXIMA_GRID, IDC_EXTREME_CHARACTERISTICS_GRID}) {
    EXPECT_FALSE(Visible(nID)) << nID;
  }
}

}  // namespace
}  // namespace ui
