/*
 * Tests the whole extreme-winds window: its speed column and mode controls, its two tables, its
 * method tabs and its refresh. The fixture imports a mast file and opens the window on it; a test
 * then acts on the controls or sends the refresh message. The tables are compared with those of a
 * unit computed apart from the window, while the window's settings and those kept by its last run
 * are checked separately, since a choice may be stored without being computed. The last test uses
 * small generated masts instead, with and without gusts.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest/QTest>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/window_messages.h"
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_extreme_winds_ewts.h"
#include "ui/analysis/dlg_analyze_extreme_winds_pp.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_extreme_wind_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaExtremeWind;
using aeolyx_engine_lib::CVizadivaModeBase;
using aeolyx_engine_lib::CVizadivaSettingsExtremeWind;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;
using testing::TableText;
using testing::Text;

// The window the program makes over the workbook of the real mast file.
class ExtremeWindsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The import comes first, as the window takes its columns from the workbook when it is made
    // and refreshed.
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeExtremeWinds>(IDD_ANALYZE_EXTREME_WINDS, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_NE(m_pWindow->GetSettings(), nullptr);
  }
  CComboBoxOfColumns& SpeedCombo() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_EXTREME_SPEED_COLUMN); }
  // The unit computed apart from the window with its column, mode and
  // filter.
  CVizadivaExtremeWind Direct() const {
    // Only the column, mode and filter are copied; the rest stay as a new settings object has
    // them. The unit therefore matches the window only while no other setting that affects the
    // compared tables has been changed.
    CVizadivaSettingsExtremeWind settings(m_workbook);
    settings.m_kSpeedColumn = SpeedCombo().GetSelectedColumnKey();
    settings.m_eMode = m_pWindow->GetSettings()->m_eMode;
    settings.m_filterCriteria = *m_pWindow->GetFilterCriteria();
    CVizadivaExtremeWind unit;
    EXPECT_TRUE(unit.Generate(m_workbook, settings));
    return unit;
  }
  void ExpectTablesOf(const CVizadivaExtremeWind& unit) const {
    CGridFormatterExtremeWindObservations observations(unit);
    // The gust part of the table depends on whether the unit counted any gusts, not on the mode
    // chosen.
    observations.m_bGusts = unit.m_statsGusts.m_nCount > 0;
    observations.m_nDecimalsSpeed = unit.m_nDecimalsSpeed;
    observations.m_nDecimalsDirection = unit.m_nDecimalsDirection;
    EXPECT_EQ(TableText(*m_pWindow, IDC_EXTREME_OBSERVATIONS_GRID), TableText(observations));
    CGridFormatterExtremeWindsResults results(unit.m_results);
    EXPECT_EQ(TableText(*m_pWindow, IDC_EXTREME_WINDOW_RESULTS_GRID), TableText(results));
    // Two empty tables would compare equal, so the unit must have results for the comparison to
    // mean anything.
    ASSERT_FALSE(unit.m_results.m_aResults.empty());
  }
  void Click(const QWidget& parent, int nID) {
    QTest::mouseClick(&Control<QAbstractButton>(parent, nID), Qt::LeftButton, {}, QPoint(5, 5));
  }

  // Declared before the window so that it outlives it: members are destroyed in reverse order.
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeExtremeWinds> m_pWindow;
};

// Both tables are the direct unit's for each speed column and each mode;
// another column refreshes the tables and every page; gusts are offered
// for a column with a linked maximum.
TEST_F(ExtremeWindsWindow, TablesAndPagesFollowTheColumnAndMode) {
  // Entry 1 is chosen below, so there must be at least two speed columns.
  ASSERT_GE(SpeedCombo().count(), 2);
  EXPECT_EQ(m_pWindow->GetSettings()->m_kSpeedColumn, SpeedCombo().GetSelectedColumnKey());
  ExpectTablesOf(Direct());
  auto& pp = dynamic_cast<CDlgAnalyzeExtremeWindsPP&>(m_pWindow->GetTab(CDlgAnalyzeExtremeWinds::TAB_PERIODIC_MAXIMA));
  const std::string firstInfo = Text(pp, IDC_EXTREME_FIT_INFO);
  EXPECT_FALSE(firstInfo.empty());

  testing::Choose(SpeedCombo(), 1);
  EXPECT_EQ(m_pWindow->GetSettings()->m_kSpeedColumn, SpeedCombo().GetSelectedColumnKey());
  const CVizadivaExtremeWind second = Direct();
  ExpectTablesOf(second);
  // The settings of the last run, as against those of the window: the new column was computed
  // with, not only stored.
  EXPECT_EQ(m_pWindow->GetVizadiva()->m_pSettings->m_kSpeedColumn, SpeedCombo().GetSelectedColumnKey());
  // The page was fetched before the column changed and is not told of the change here, so new
  // parameters show that the window passed its results on.
  EXPECT_EQ(Text(pp, IDC_EXTREME_GUMBEL_PARAMETERS),
            CDlgAnalyzeExtremeWindsGumbel::GetParametersText(second.m_pm.m_fit, second.m_nDecimalsSpeed, false));

  const aeolyx_engine_lib::CDataColumn* pSpeed = m_workbook.GetDataColumn(SpeedCombo().GetSelectedColumnKey());
  ASSERT_NE(pSpeed, nullptr);
  // Gusts need a maximum column linked to the speed; without one the button below would be
  // disabled and the click would do nothing.
  const bool bLinked =
      pSpeed->FindLinkedColumnWithSubtype(ToCode(aeolyx_engine_lib::EMeasurementSubtype::MAX)) != nullptr;
  ASSERT_TRUE(bLinked) << "the mast file's speeds have their maxima";
  auto& gusts = Control<QRadioButton>(*m_pWindow, IDC_EXTREME_MODE_GUSTS);
  ASSERT_TRUE(gusts.isEnabled());
  // Clicked near the left edge, on the button's circle. Qt ignores clicks on a radio button beyond
  // its label, and the middle of a wide one may lie there.
  QTest::mouseClick(&gusts, Qt::LeftButton, {}, QPoint(5, gusts.height() / 2));
  EXPECT_EQ(m_pWindow->GetSettings()->m_eMode, CVizadivaModeBase::GUSTS);
  EXPECT_EQ(m_pWindow->GetVizadiva()->m_pSettings->m_eMode, CVizadivaModeBase::GUSTS);
  ExpectTablesOf(Direct());
}

// The refresh that follows a change of the data computes again, though
// the settings are those of the last run.
TEST_F(ExtremeWindsWindow, RefreshAfterADataChangeComputesAgain) {
  const std::string before = TableText(*m_pWindow, IDC_EXTREME_WINDOW_RESULTS_GRID);
  const aeolyx_engine_lib::CDataColumn* pSpeed = m_workbook.GetDataColumn(SpeedCombo().GetSelectedColumnKey());
  ASSERT_NE(pSpeed, nullptr);
  // The workbook lookup gives a column that is only for reading, so the one to change is found by
  // its ID in the first dataset's frame.
  aeolyx_engine_lib::CDataColumn* pChanged = m_workbook.GetFirstDataset()->m_pDataFrame->FindColumnByID(pSpeed->GetID());
  ASSERT_NE(pChanged, nullptr);
  for (float& value : pChanged->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())) {
    // A missing value is a marker and not a speed: scaled by 1.5 it would no longer be recognised
    // and would count as data.
    if (value != aeolyx_engine_lib::MissingValue) {
      value *= 1.5f;
    }
  }
  // The values were changed in place, so the cache is cleared before the refresh, lest anything
  // kept from the old speeds be used.
  m_workbook.GetFirstDataset()->m_pDataFrame->ClearCache(1);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  ExpectTablesOf(Direct());
  // Needed beside the comparison above, which would also pass if the scaling had changed nothing.
  EXPECT_NE(TableText(*m_pWindow, IDC_EXTREME_WINDOW_RESULTS_GRID), before);
}

// Tabs show one page at a time and leave the unit's run as it was.
TEST_F(ExtremeWindsWindow, SwitchingTabsShowsOnePage) {
  auto& tabs = Control<CSmartTabCtrl>(*m_pWindow, IDC_EXTREME_METHOD_TABS);
  ASSERT_EQ(tabs.count(), 3);
  EXPECT_EQ(tabs.tabText(1), "Method of Independent Storms");
  const std::string before = TableText(*m_pWindow, IDC_EXTREME_WINDOW_RESULTS_GRID);
  // Each index differs from the one before, as Qt signals no change when the current tab is set
  // again.
  for (const int nTab : {2, 1, 0}) {
    tabs.setCurrentIndex(nTab);
    EXPECT_EQ(m_pWindow->GetCurrentTab(), nTab);
    for (int i = 0; i < 3; ++i) {
      // Checks the hidden pages as well as the shown one. A widget is visible only if its parents
      // are, so the window must be on screen too.
      EXPECT_EQ(m_pWindow->GetTab(i).isVisible(), i == nTab) << nTab << " " << i;
    }
  }
  EXPECT_EQ(TableText(*m_pWindow, IDC_EXTREME_WINDOW_RESULTS_GRID), before);
}

// A refresh starts the periodic-maxima settings and the mode again from
// their defaults, keeps the EWTS II choices and the tab, and the mode
// panel shows the mode computed.
TEST_F(ExtremeWindsWindow, RefreshKeepsOnlyTheEwtsChoices) {
  auto& pp = m_pWindow->GetTab(CDlgAnalyzeExtremeWinds::TAB_PERIODIC_MAXIMA);
  // Entry 0 is a period of one month, unlike the default of 12, so a reset by the refresh can be
  // seen.
  testing::Choose(Control<CComboBoxOfIntegers>(pp, IDC_EXTREME_PERIOD_MONTHS), 0);
  ASSERT_EQ(m_pWindow->GetSettings()->m_settingsPM.m_nMonthsPerPeriod, 1u);
  auto& ewts = m_pWindow->GetTab(CDlgAnalyzeExtremeWinds::TAB_EWTS);
  auto& windiest = Control<QCheckBox>(ewts, IDC_EXTREME_WINDIEST_SECTOR);
  ASSERT_TRUE(windiest.isEnabled()) << "a direction at 78 m beside the speed at 80 m";
  windiest.click();
  // Confirms that the click reached the settings; otherwise the check after the refresh would not
  // show that a choice was kept.
  ASSERT_TRUE(m_pWindow->GetSettings()->m_settingsEWTS.m_bUseWindiestSector);
  Control<CSmartTabCtrl>(*m_pWindow, IDC_EXTREME_METHOD_TABS).setCurrentIndex(CDlgAnalyzeExtremeWinds::TAB_EWTS);
  Control<QRadioButton>(*m_pWindow, IDC_EXTREME_MODE_GUSTS).click();
  ASSERT_EQ(m_pWindow->GetSettings()->m_eMode, CVizadivaModeBase::GUSTS);

  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  // Fetched after the refresh, which starts much of the settings afresh, so the checks read the
  // present state.
  const CVizadivaSettingsExtremeWind& settings = *m_pWindow->GetSettings();
  EXPECT_EQ(settings.m_settingsPM.m_nMonthsPerPeriod, 12u);
  EXPECT_EQ(Control<CComboBoxOfIntegers>(pp, IDC_EXTREME_PERIOD_MONTHS).currentText(), "12 months");
  EXPECT_TRUE(settings.m_settingsEWTS.m_bUseWindiestSector);
  // The same check box as before the refresh, which therefore must keep the pages and their
  // controls alive.
  EXPECT_TRUE(windiest.isChecked());
  EXPECT_EQ(settings.m_eMode, CVizadivaModeBase::MEAN_SPEEDS);
  EXPECT_TRUE(Control<QRadioButton>(*m_pWindow, IDC_EXTREME_MODE_MEAN).isChecked());
  // The run's own settings are checked too: the mode went back to mean speeds and the sector
  // choice was kept in the computation, not only in the controls.
  EXPECT_EQ(m_pWindow->GetVizadiva()->m_pSettings->m_eMode, CVizadivaModeBase::MEAN_SPEEDS);
  EXPECT_TRUE(m_pWindow->GetVizadiva()->m_pSettings->m_settingsEWTS.m_bUseWindiestSector);
  EXPECT_EQ(m_pWindow->GetCurrentTab(), CDlgAnalyzeExtremeWinds::TAB_EWTS);
  EXPECT_TRUE(ewts.isVisible());
}

// Gusts, and the filter's concurrency across datasets, are offered only
// for a speed column with a linked maximum.
TEST(ExtremeWindsWindowGusts, OfferedOnlyWithALinkedMaximum) {
  for (const bool bGusts : {false, true}) {
    SCOPED_TRACE(bGusts);
    // Ten days of data are enough, since only the controls are checked. The last argument decides
    // whether the speed has a linked maximum.
    aeolyx_engine_lib::testing::SExtremeWindMast mast("2021-01-01T00:00:00Z",
                                                      10 * aeolyx_engine_lib::testing::kStepsPerDay,
                                                      aeolyx_engine_lib::EUnit::METRES_PER_SECOND, bGusts);
    auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeExtremeWinds>(IDD_ANALYZE_EXTREME_WINDS, mast.m_workbook);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetSettings()->m_kSpeedColumn, mast.m_pSpeed->GetTriKey());
    EXPECT_EQ(Control<QRadioButton>(*pWindow, IDC_EXTREME_MODE_GUSTS).isEnabled(), bGusts);
    // Without gusts the mean button is disabled as well, as there is no choice left to make.
    EXPECT_EQ(Control<QRadioButton>(*pWindow, IDC_EXTREME_MODE_MEAN).isEnabled(), bGusts);
    // findText gives -1 when no entry has the text, so >= 0 means that the entry is offered.
    EXPECT_EQ(Control<QComboBox>(*pWindow, IDC_FILTER_CONCURRENCY_SCOPE).findText("across datasets") >= 0, bGusts);
  }
}

}  // namespace
}  // namespace ui
