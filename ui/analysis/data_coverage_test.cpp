/*
 * Drives the data recovery window through its own controls and checks what its grids, plots and
 * coverage strips then hold. A test builds or imports a workbook in memory, opens the window on
 * it, chooses entries by their item data and reads the result. What is read is compared with texts
 * and step counts written out here, or with an engine unit run on settings read back from the same
 * window. The display has to be chosen before the versus entry, because the display decides which
 * versus entries are listed. The window goes on reading the workbook at later refreshes, so the
 * workbook has to outlive it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_test_helpers.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "grids/formatters/data_recovery_tables.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/kestran_data_recovery_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/grid_test_helpers.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/program_shear_defaults_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/list_texts_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_missing_data.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaSettings;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using CoverageWindow = CDlgAnalyzeDataRecovery;

// The workbook goes in by reference and stays in use: tests below alter it, send a refresh and
// expect the window to show the change. Callers check the returned pointer before they use it.
std::unique_ptr<CoverageWindow> OpenCoverageWindow(CWorkbook& workbook) {
  return testing::MakeRefreshedWindow<CoverageWindow>(IDD_ANALYZE_DATA_RECOVERY, workbook);
}

// Chooses the entry with that item data as the user does.
void ChooseData(CComboBoxOfIntegers& combo, int nData) {
  // Item data is compared rather than the position, because a combo's entries depend on the state:
  // the versus list has ten entries under the recovery rate and eight under the valid points. The
  // loop ends with the choice, so nothing is read from the combo after its handlers have run.
  for (int i = 0; i < combo.count(); ++i) {
    if (combo.GetItemData(i) == nData) {
      testing::Choose(combo, i);
      return;
    }
  }
  // Reached only when no entry matched. The failure is not fatal, so the test goes on with the
  // earlier choice still standing, and expectations after this one may fail only because of it.
  ADD_FAILURE() << "no entry " << nData;
}

// The settings the counting units get, made here from what the window
// shows: its ticked columns and flags, its combos and its panel's filter
// without its flag part.
CVizadivaSettings SettingsShownBy(const CoverageWindow& window, const CWorkbook& workbook) {
  // Call this after the last choice of a case: it takes a snapshot, and a later tick or combo
  // choice does not reach the settings it returned.
  CVizadivaSettings settings(workbook);
  settings.m_idDataset = window.GetDatasetCombo()->GetSelectedDatasetID();
  settings.m_akColumns = window.GetColumnList()->GetCheckedColumnKeys();
  // The value column is the first ticked one. With nothing ticked there is no front element to
  // read, so an empty key stands in.
  settings.m_kValueColumn = settings.m_akColumns.empty() ? TriKey() : settings.m_akColumns.front();
  settings.m_kBinColumn = window.GetBinColumnCombo()->GetSelectedColumnKey();
  settings.m_kWDColumn = window.GetDirectionCombo()->GetSelectedColumnKey();
  settings.m_iSectors = static_cast<std::uint64_t>(window.GetSectorsCombo()->GetNumberOfSectors());
  settings.m_aidSelectedFlags = window.GetFlagList()->GetCheckedFlagIDs();
  settings.m_FilterCriteria = *window.GetFilterCriteria();
  // The ticked flags already travel in m_aidSelectedFlags. The filter's own flag part is switched
  // off so that the flag choice comes from the window's list alone.
  settings.m_FilterCriteria.m_flagCriterion.m_bApply = false;
  return settings;
}

// Compared as a whole vector, so the order counts as well as the texts: it has to be the combo's
// order from top to bottom.
const std::vector<std::string> kOneDatasetDisplays{"valid data",
                                                   "invalid data",
                                                   "missing data",
                                                   "data recovery rate",
                                                   "number of valid data points",
                                                   "number of possible data points"};

// Each case names a workbook and a dataset entry and states both lists in full, so an entry too
// many fails just as a missing one does. The lone speed loses two of the eight versus entries, the
// height and the direction sector, and keeps six. With all datasets selected the versus list is
// empty.
TEST(DataCoverageWindow, OffersTheDisplaysAndVersusChoicesOfItsDatasetState) {
  // One 80 m speed and nothing else: no heights to compare, no direction.
  CWorkbook single;
  aeolyx_engine_lib::testing::AddDataset(single, "Lone", "2015-01-01T00:00:00Z", 288);
  aeolyx_engine_lib::testing::AddColumn(*single.GetDataset("Lone")->m_pDataFrame, "Spd80", 3, 1, 80.0f);
  CWorkbook generic;
  testing::ImportMastFiles(generic, {testing::kGenericMastFile});
  CWorkbook both;
  testing::ImportMastFiles(both, {testing::kGenericMastFile, testing::kCampbellMastFile});
  const std::vector<std::string> allVersus{"height",      "month of dataset",      "month of year",
                                           "hour of day", "direction sector",      "data column",
                                           "month and hour of day", "year and month"};
  // The cases hold pointers, so the two that need both masts share one workbook and each opens its
  // own window on it.
  const struct {
    const char* m_szCase;
    CWorkbook* m_pWorkbook;
    int m_nDatasetIndex;
    std::vector<std::string> m_displays;
    std::vector<std::string> m_versus;
  } cases[] = {
      {"mast with heights and vanes", &generic, 0, kOneDatasetDisplays, allVersus},
      {"one speed alone", &single, 0, kOneDatasetDisplays,
       {"month of dataset", "month of year", "hour of day", "data column", "month and hour of day", "year and month"}},
      {"all datasets", &both, 0, {"valid data", "periods of record"}, {}},
      {"second of two datasets", &both, 2, kOneDatasetDisplays, allVersus},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_szCase);
    auto pWindow = OpenCoverageWindow(*entry.m_pWorkbook);
    ASSERT_NE(pWindow, nullptr);
    // Entry 0 is left as the window opens. With one dataset that is the dataset itself; with two
    // it stands for all of them, which is why the second dataset is entry 2 and not 1.
    if (entry.m_nDatasetIndex != 0) {
      testing::Choose(*pWindow->GetDatasetCombo(), entry.m_nDatasetIndex);
    }
    EXPECT_EQ(testing::ComboItemTexts(*pWindow->GetDisplayCombo()), entry.m_displays);
    EXPECT_EQ(testing::ComboItemTexts(*pWindow->GetVersusCombo()), entry.m_versus);
  }
}

// Follows the two extra versus entries in and out: the recovery rate raises the list from eight to
// ten, and leaving it has to drop them again, even while one of them is the current choice.
TEST(DataCoverageWindow, TheTurbineMakersTablesComeAndGoWithTheRecoveryRate) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  auto pWindow = OpenCoverageWindow(workbook);
  ASSERT_NE(pWindow, nullptr);
  ChooseData(*pWindow->GetDisplayCombo(), CoverageWindow::RECOVERY_RATE);
  const std::vector<std::string> versus = testing::ComboItemTexts(*pWindow->GetVersusCombo());
  // The size is asserted before entries 8 and 9 are read, since indexing past the end of a vector
  // is undefined.
  ASSERT_EQ(versus.size(), 10u);
  EXPECT_EQ(versus[8], "data column and month");
  EXPECT_EQ(versus[9], "measurement height and month");
  ChooseData(*pWindow->GetVersusCombo(), CoverageWindow::BY_COLUMN_AND_MONTH);
  EXPECT_FALSE(pWindow->GetFormatButton(0)->isEnabled()) << "always a table";
  // A versus grid's number is FIRST_VERSUS_GRID plus the versus choice, so the order of the versus
  // choices and that of the grids have to stay in step.
  EXPECT_TRUE(pWindow->GetGrid(CoverageWindow::FIRST_VERSUS_GRID + static_cast<int>(CoverageWindow::BY_COLUMN_AND_MONTH))->isVisible());
  EXPECT_TRUE(pWindow->GetLegendStatic(0)->isVisible());

  // The chosen entry, column and month, does not exist for this display. The window has to settle
  // on another choice, hide the colour legend and enable the format button again.
  ChooseData(*pWindow->GetDisplayCombo(), CoverageWindow::VALID_POINTS);
  EXPECT_EQ(testing::ComboItemTexts(*pWindow->GetVersusCombo()).size(), 8u);
  EXPECT_EQ(pWindow->GetVersus(), CoverageWindow::BY_HEIGHT) << "falls back to the first entry";
  EXPECT_FALSE(pWindow->GetLegendStatic(0)->isVisible());
  EXPECT_TRUE(pWindow->GetFormatButton(0)->isEnabled());
}

// Opens the window on the generic mast for tests that need several columns, heights and a
// direction.
class DataCoverageOnTheMast : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = OpenCoverageWindow(m_workbook);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the window
    // without checking it again.
    ASSERT_NE(m_pWindow, nullptr);
  }

  // Declared before the window, because members are destroyed in reverse order: the window goes
  // first, while the workbook it refers to still exists.
  CWorkbook m_workbook;
  std::unique_ptr<CoverageWindow> m_pWindow;
};

// Each choice's table and plot hold what its unit gives when run here on
// the same columns, flags and filter.
TEST_F(DataCoverageOnTheMast, EachVersusTableReadsAsItsUnitRunDirectly) {
  using aeolyx_engine_lib::CVizadivaDataRecoveryByHour;
  using aeolyx_engine_lib::CVizadivaDataRecoveryByMonth;
  // Button 1 turns the window to tables. One click before the loop serves all the cases, and the
  // check that each grid is visible depends on it.
  m_pWindow->GetFormatButton(1)->click();
  // Two of the units below, the month of the dataset and the height and month, take the data frame
  // instead of the workbook.
  const aeolyx_engine_lib::CDataFrame& frame = *aeolyx_engine_lib::GetCurrentFrame(
      m_workbook, m_pWindow->GetDatasetCombo()->GetSelectedDatasetID());
  // Each of the ten versus choices comes up once, with the displays mixed among them. The last two
  // are listed only under the recovery rate, so they cannot be paired with another display.
  const struct {
    int m_nDisplay;
    int m_nVersus;
  } cases[] = {{CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_HEIGHT},        {CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_MONTH},
               {CoverageWindow::VALID_POINTS, CoverageWindow::BY_HOUR},           {CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_SECTOR},
               {CoverageWindow::POSSIBLE_POINTS, CoverageWindow::BY_BIN},         {CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_MONTH_AND_HOUR},
               {CoverageWindow::VALID_POINTS, CoverageWindow::BY_YEAR_AND_MONTH}, {CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_MONTH_OF_DATASET},
               {CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_COLUMN_AND_MONTH},
               {CoverageWindow::RECOVERY_RATE, CoverageWindow::BY_HEIGHT_AND_MONTH}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.m_nDisplay) + " vs " + std::to_string(entry.m_nVersus));
    ChooseData(*m_pWindow->GetDisplayCombo(), entry.m_nDisplay);
    ChooseData(*m_pWindow->GetVersusCombo(), entry.m_nVersus);
    // Read after both choices, because choosing a display or a versus entry can change which
    // columns are ticked. Settings taken earlier could describe columns the window no longer
    // counts.
    const CVizadivaSettings settings = SettingsShownBy(*m_pWindow, m_workbook);
    // Keeps the comparison from passing on a nearly empty selection, where the window's table and
    // the unit's could agree without showing much.
    ASSERT_GT(settings.m_akColumns.size(), 3u);
    const int nDecimals = 2;
    // The formatters number their quantities from the recovery rate, which gives 0 here. The
    // subtraction holds only while the display choices from the rate onwards run in the same order
    // as the formatters' quantities.
    const std::int32_t nQuantity = entry.m_nDisplay - CoverageWindow::RECOVERY_RATE;
    const CGridFormattedData& grid = *m_pWindow->GetGrid(CoverageWindow::FIRST_VERSUS_GRID + entry.m_nVersus);
    EXPECT_TRUE(grid.isVisible());
    // Run for every case, not just for their own two: the table by month and hour takes both
    // results besides its unit, and the one by year and month takes this one.
    CVizadivaDataRecoveryByMonth byMonth;
    byMonth.Generate(m_workbook, settings);
    CVizadivaDataRecoveryByHour byHour;
    byHour.Generate(m_workbook, settings);
    switch (entry.m_nVersus) {
      case CoverageWindow::BY_HEIGHT: {
        aeolyx_engine_lib::CVizadivaDataRecoveryByHeight unit;
        ASSERT_TRUE(unit.Generate(m_workbook, settings));
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByHeight(nQuantity, nDecimals, unit));
        break;
      }
      case CoverageWindow::BY_MONTH:
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByMonth(nQuantity, nDecimals, byMonth));
        break;
      case CoverageWindow::BY_HOUR:
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByHour(nQuantity, nDecimals, byHour));
        break;
      case CoverageWindow::BY_SECTOR: {
        aeolyx_engine_lib::CVizadivaDataRecoveryBySector unit;
        ASSERT_TRUE(unit.Generate(m_workbook, settings));
        // Ties the result to the sector combo: the unit has to make as many bins as the window
        // shows sectors, or both sides could agree on a wrong division.
        EXPECT_EQ(unit.m_aSectorBins.size(), settings.m_iSectors);
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryBySector(nQuantity, nDecimals, unit));
        break;
      }
      case CoverageWindow::BY_BIN: {
        aeolyx_engine_lib::CVizadivaDataRecoveryByBin unit;
        ASSERT_TRUE(unit.Generate(m_workbook, settings));
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByBin(nQuantity, nDecimals, unit));
        break;
      }
      case CoverageWindow::BY_MONTH_AND_HOUR: {
        aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour unit;
        unit.Generate(m_workbook, settings);
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByMonthAndHour(nQuantity, nDecimals, unit, byMonth, byHour));
        break;
      }
      case CoverageWindow::BY_YEAR_AND_MONTH: {
        aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth unit;
        ASSERT_TRUE(unit.Generate(m_workbook, settings));
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByYearAndMonth(nQuantity, nDecimals, unit, byMonth));
        break;
      }
      case CoverageWindow::BY_MONTH_OF_DATASET: {
        aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet unit;
        ASSERT_TRUE(unit.Generate(frame, settings));
        testing::ExpectGridReads(grid, CGridFormatterDataRecoveryByMonthOfDataSet(nQuantity, nDecimals, unit));
        break;
      }
      // The formatters of this case and the next take no quantity, as their tables hold recovery
      // rates only.
      case CoverageWindow::BY_COLUMN_AND_MONTH: {
        aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth unit;
        ASSERT_TRUE(unit.Generate(m_workbook, settings));
        testing::ExpectGridReads(grid, CGridFormatterKestranDRRByColumnAndMonth(nDecimals, unit));
        break;
      }
      // Stands for the height and month, the one choice left over. A versus choice added to the
      // cases needs a branch of its own, or it would be compared with this unit.
      default: {
        aeolyx_engine_lib::CVizadivaKESTRANDRRByHeightAndMonth unit;
        ASSERT_TRUE(unit.Generate(frame, settings));
        testing::ExpectGridReads(grid, CGridFormatterKestranDRRByHeightAndMonth(nDecimals, unit));
        break;
      }
    }
  }
}

TEST_F(DataCoverageOnTheMast, TheMonthPlotDrawsEveryTickedColumnAfterAllOfThemAndKeepsHiddenSeries) {
  ChooseData(*m_pWindow->GetDisplayCombo(), CoverageWindow::RECOVERY_RATE);
  ChooseData(*m_pWindow->GetVersusCombo(), CoverageWindow::BY_MONTH);
  // The window hands out its plots by a more general type. The cast reaches the legend, and a null
  // result means that this choice is drawn by another kind of plot.
  auto* pHost = dynamic_cast<plotting::MPlotCurvilinearWithLegend*>(m_pWindow->GetVersusPlot(CoverageWindow::BY_MONTH));
  ASSERT_NE(pHost, nullptr);
  EXPECT_TRUE(pHost->isVisible());
  const std::size_t nColumns = m_pWindow->GetColumnList()->GetCheckedColumnKeys().size();
  plotting::MPlotCurvilinear& plot = pHost->GetCurvilinearPlot();
  // Series 0 is of all the ticked columns together and the columns follow in order, so five ticked
  // columns would make six series. The count is asserted before series 0 and 1 are read.
  ASSERT_EQ(plot.GetSeriesCount(), nColumns + 1);
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonth unit;
  unit.Generate(m_workbook, SettingsShownBy(*m_pWindow, m_workbook));
  for (std::size_t month = 0; month < 12; ++month) {
    // Quantity 0 is the recovery rate, the display chosen above. Series 0 is checked against the
    // month's value over all columns, and series 1 against that of the first column.
    EXPECT_FLOAT_EQ(plot.GetYValueList(0)[month], unit.m_aMonthBins[month].GetValue(0)) << month;
    EXPECT_FLOAT_EQ(plot.GetYValueList(1)[month], unit.m_aMonthBins[month].GetColumnValue(0, 0)) << month;
  }
  // Button 1 belongs to series 1, the first column. The assertion after it makes sure that the
  // click did hide the series; otherwise the check after the refill would say nothing.
  pHost->ClickLegendButton(1);
  ASSERT_FALSE(plot.GetSeries()[1].bShown);
  // The sector count has no bearing on a plot by month. It is changed, and the filter handler
  // called, to make the window fill itself again while the same plot is showing.
  ChooseData(*m_pWindow->GetSectorsCombo(), 8);
  m_pWindow->OnFilterSettingsChanged();
  EXPECT_FALSE(plot.GetSeries()[1].bShown) << "hidden by the user, hidden after the refill";
  // The other half of the rule: a refill hides no series that the user left showing.
  EXPECT_TRUE(plot.GetSeries()[0].bShown);
}

// The recovery mast: Spd60 carries "Icing", left out of calculations, over
// its first day.
class DataCoverageOfFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pWindow = OpenCoverageWindow(m_mast.m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    // One ticked column makes one row in the coverage strip, which ShownSteps relies on. The
    // handler is called afterwards so that the window takes up the new ticks.
    CCheckboxListOfColumns& columns = *m_pWindow->GetColumnList();
    ASSERT_TRUE(columns.CheckColumnKeys({m_mast.Key("Spd60")}, true));
    m_pWindow->OnFilterSettingsChanged();
  }
  // Finds the flag by its text, so its place in the list does not matter, and leaves the other
  // rows as they are. The method can be const because it changes the window behind the pointer and
  // not the fixture. The handler call at the end makes the window count again.
  void TickIcing(bool bValid) const {
    CCheckboxListOfFlags& flags = *m_pWindow->GetFlagList();
    for (int i = 0; i < flags.count(); ++i) {
      if (flags.item(i)->text() == "Icing") {
        flags.SetCheck(i, bValid ? 1 : 0);
      }
    }
    m_pWindow->OnFilterSettingsChanged();
  }
  // Gives the number of time steps in the strip's only row. It returns a value, so it cannot use
  // the fatal assertions, which need a void function; instead an empty strip gives -1, a number no
  // real count can equal. The strip has to be showing, so the window must be set to plots when
  // this is called.
  std::int64_t ShownSteps() const {
    const plotting::CDataCoverage& viewer = *m_pWindow->GetCoverageViewer();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.GetRows().size(), 1u);
    return viewer.GetRows().empty() ? -1 : viewer.GetRows().front()->m_Chain.GetNumberOfTimeSteps();
  }

  // Holds the workbook the window is opened on, so it is declared first and destroyed last.
  aeolyx_engine_lib::testing::CDataRecoveryMast m_mast;
  std::unique_ptr<CoverageWindow> m_pWindow;
};

TEST_F(DataCoverageOfFlags, TheFlagsTickedAsValidDecideValidAndInvalidData) {
  using aeolyx_engine_lib::testing::kMastSteps;
  using aeolyx_engine_lib::testing::kStepsPerDay;
  // "Icing" covers one day of the record. Unticked, that day is missing from the valid data and is
  // the whole of the invalid data; ticked, the valid data is the full record and the invalid data
  // is empty. In both states the two counts add up to kMastSteps.
  const struct {
    int m_nDisplay;
    bool m_bIcingValid;
    std::int64_t m_nSteps;
  } cases[] = {
      {CoverageWindow::VALID_DATA, false, kMastSteps - kStepsPerDay},
      // The filter leaves "Icing" out; ticked as valid it no longer does.
      {CoverageWindow::VALID_DATA, true, kMastSteps},
      // Invalid: the flags left unticked are the ones counted.
      {CoverageWindow::INVALID_DATA, false, kStepsPerDay},
      {CoverageWindow::INVALID_DATA, true, 0},
  };
  // Copied before the loop. Without this exclusion the case in which ticking the flag brings the
  // day back would prove nothing.
  const std::set<std::string> excluded =
      m_pWindow->GetFilterCriteria()->m_flagCriterion.m_setExcludedFlagIDs;
  ASSERT_TRUE(excluded.contains("Icing")) << "the panel's filter leaves it out";
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.m_nDisplay) + (entry.m_bIcingValid ? " icing valid" : " icing invalid"));
    ChooseData(*m_pWindow->GetDisplayCombo(), entry.m_nDisplay);
    TickIcing(entry.m_bIcingValid);
    EXPECT_EQ(ShownSteps(), entry.m_nSteps);
    // The table: the unit over the same filter, built here.
    const std::set<std::string> flags = entry.m_nDisplay == CoverageWindow::VALID_DATA
                                            ? m_pWindow->GetFlagList()->GetCheckedFlagIDs()
                                            : m_pWindow->GetFlagList()->GetUncheckedFlagIDs();
    // Works on a copy, so the panel's filter stays as the window left it for the next case. The
    // panel's flag part is off, and the copy has to switch it on for its selection to count.
    CFilterCriteria filter(*m_pWindow->GetFilterCriteria());
    filter.m_flagCriterion.m_bApply = true;
    filter.m_flagCriterion.m_setSelectedFlagIDs = flags;
    // A flag that is both selected and excluded would still be left out. With "Icing" ticked as
    // valid, the exclusions lose "Icing" and its day is counted again. For invalid data the
    // unticked flags are the selected ones, so the same step lets the iced day through.
    for (const std::string& flag : flags) {
      filter.m_flagCriterion.m_setExcludedFlagIDs.erase(flag);
    }
    aeolyx_engine_lib::CVizadivaDataRecoveryStats unit;
    unit.Generate(m_mast.m_workbook, {m_mast.Key("Spd60")}, filter, false);
    // Switches to the table for the comparison. Invalid data has no table of its own on show, yet
    // its grid is filled all the same and is read below while hidden.
    m_pWindow->GetFormatButton(1)->click();
    const CGridFormattedData& grid = *m_pWindow->GetGrid(CoverageWindow::STATS_GRID);
    if (entry.m_nDisplay == CoverageWindow::VALID_DATA) {
      EXPECT_TRUE(grid.isVisible());
    } else {
      EXPECT_TRUE(m_pWindow->GetCoverageViewer()->isVisible()) << "invalid data is always the strip";
    }
    testing::ExpectGridReads(grid, CGridFormatterDataRecoveryStats(unit));
    // Back to the plot, because ShownSteps in the next case expects the strip to be visible.
    m_pWindow->GetFormatButton(0)->click();
  }
}

// A filter given to the panel with a flag selection (another window's,
// imported settings) ticks its flags in the window's list, which decides:
// under "Icing" alone Spd60's valid steps are its iced first day; then the
// user's ticks decide again, the panel's flag part switched off.
TEST_F(DataCoverageOfFlags, AFilterGivenToThePanelBringsItsFlagSelectionToTheList) {
  using aeolyx_engine_lib::testing::kStepsPerDay;
  // The selection is handed to the panel first, and the handler then moves it to the list.
  // Afterwards the list holds "Icing" alone and the panel's flag part is off, so the selection is
  // not applied in two places.
  ChooseData(*m_pWindow->GetDisplayCombo(), CoverageWindow::VALID_DATA);
  CFilterCriteria icing(*m_pWindow->GetFilterCriteria());
  icing.m_flagCriterion = aeolyx_engine_lib::CFilterCriterionFlag(std::set<std::string>{"Icing"});
  m_pWindow->GetFilterSubdialog()->SetFilterCriteria(icing);
  m_pWindow->OnFilterSettingsChanged();
  EXPECT_EQ(m_pWindow->GetFlagList()->GetCheckedFlagIDs(), std::set<std::string>{"Icing"});
  EXPECT_FALSE(m_pWindow->GetFilterCriteria()->m_flagCriterion.m_bApply);
  // Only steps that carry the flag count now, which is one day, although the same filter normally
  // leaves that flag out.
  EXPECT_EQ(ShownSteps(), kStepsPerDay);
  TickIcing(false);
  EXPECT_EQ(m_pWindow->GetFlagList()->GetCheckedFlagIDs(), std::set<std::string>{});
  // With the last tick gone the selection is empty, and an empty selection lets no step through;
  // it does not mean that flags are ignored.
  EXPECT_EQ(ShownSteps(), 0);
}

// Compares each cell's background with the legend's own colour and not with a fixed one, so a
// change of palette passes as long as table and legend change together.
TEST_F(DataCoverageOfFlags, TheTurbineMakersRatesTakeTheLegendsColours) {
  CCheckboxListOfColumns& columns = *m_pWindow->GetColumnList();
  columns.CheckColumnKeys({m_mast.Key("Spd80"), m_mast.Key("Spd80b"), m_mast.Key("Spd60")}, true);
  ChooseData(*m_pWindow->GetDisplayCombo(), CoverageWindow::RECOVERY_RATE);
  ChooseData(*m_pWindow->GetVersusCombo(), CoverageWindow::BY_COLUMN_AND_MONTH);
  // The cast gives access to the cell values and colours that the checks below read, and fails if
  // this grid is filled by a formatter of another family.
  const auto* pFormatter = dynamic_cast<const CGridFormatterKestranDRR*>(
      m_pWindow->GetFormatter(CoverageWindow::FIRST_VERSUS_GRID + static_cast<int>(CoverageWindow::BY_COLUMN_AND_MONTH)));
  ASSERT_NE(pFormatter, nullptr);
  std::set<int> bands;
  // The months' rows; the whole period's row is darker.
  for (int row = 0; row + 1 < pFormatter->GetNumberOfRows(); ++row) {
    for (int col = 0; col < pFormatter->GetNumberOfColumns(); ++col) {
      const float fRate = pFormatter->GetCellValue(col, row);
      // The lower bound belongs to the band: 95.0 gives legend entry 2, 94.9 gives 1, 70.0 gives 1
      // and 69.9 gives 0.
      const int nBand = fRate >= 95.0f ? 2 : fRate >= 70.0f ? 1 : 0;
      bands.insert(nBand);
      EXPECT_EQ(pFormatter->GetBackgroundColor(col, row), m_pWindow->GetLegendStatic(nBand)->GetBackgroundColor())
          << col << ", " << row << ": " << fRate;
    }
  }
  // At least two bands have to occur, or a table painted in a single colour could pass.
  EXPECT_GE(bands.size(), 2u);
}

// First both datasets are active and each has a row; then both are switched off and the same
// viewer has to come out empty, with no fixed range left from the fill before.
TEST(DataCoverageAcrossDatasets, PeriodsOfRecordRowPerActiveDatasetAndNoneWithout) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
  auto pWindow = OpenCoverageWindow(workbook);
  ASSERT_NE(pWindow, nullptr);
  // Periods of record are offered only while all datasets are selected, so this state is made sure
  // of before the display is chosen.
  ASSERT_EQ(pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
  ChooseData(*pWindow->GetDisplayCombo(), CoverageWindow::PERIODS_OF_RECORD);
  const plotting::CDataCoverage& viewer = *pWindow->GetWorkbookCoverageViewer();
  EXPECT_TRUE(viewer.isVisible());
  ASSERT_EQ(viewer.GetRows().size(), 2u);
  EXPECT_TRUE(viewer.m_bRangeFixed);
  // A period of record does not depend on flags or columns, so the flag list is disabled and the
  // column list hidden.
  EXPECT_FALSE(pWindow->GetFlagList()->isEnabled());
  EXPECT_FALSE(pWindow->GetColumnList()->isVisible());

  // The datasets are switched off directly in the workbook, which tells the window nothing. The
  // refresh message after the loop is what makes it look again.
  for (const auto& upDataset : workbook.m_apDatasets) {
    upDataset->m_bActive = false;
  }
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  // The display has to survive the loss of all datasets; had the window gone to another one, the
  // empty rows below would not be those of this fill.
  ASSERT_EQ(pWindow->GetDisplay(), CoverageWindow::PERIODS_OF_RECORD);
  EXPECT_TRUE(viewer.GetRows().empty()) << "the rows of the last fill are gone";
  EXPECT_FALSE(viewer.m_bRangeFixed);
}

// Checks positions and not just visibility: where the type choice is hidden, the rows below it
// have to move up and leave no gap. The positions are relative to the parent widget, so they can
// be compared only while these controls share one.
TEST(DataCoverageLayout, SelectAllStandsUnderTheTypeChoiceOnlyWhereItShows) {
  CWorkbook single;
  testing::ImportMastFiles(single, {testing::kGenericMastFile});
  CWorkbook both;
  testing::ImportMastFiles(both, {testing::kGenericMastFile, testing::kCampbellMastFile});
  const struct {
    const char* m_szCase;
    CWorkbook* m_pWorkbook;
    bool m_bTypeShown;
  } cases[] = {{"one dataset", &single, false}, {"all datasets", &both, true}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_szCase);
    auto pWindow = OpenCoverageWindow(*entry.m_pWorkbook);
    ASSERT_NE(pWindow, nullptr);
    // The list shows in both: valid data across datasets without primaries.
    if (entry.m_bTypeShown) {
      // The type combo appears once this box is ticked, and the box is of use only with several
      // datasets.
      pWindow->GetPrimaryOfTypeCheck()->click();
    }
    const QWidget& type = *pWindow->GetColumnTypeCombo();
    ASSERT_EQ(type.isVisible(), entry.m_bTypeShown);
    const QRect selectAll = pWindow->GetSelectAllCheck()->geometry();
    // The control that should stand directly above the box: the type combo where it shows,
    // otherwise the one with id 5082.
    const QWidget& above = entry.m_bTypeShown ? type : testing::Control<QWidget>(*pWindow, 5082);
    // QRect::bottom() is the last row of pixels inside the rectangle. With the upper control
    // ending at 100, the box may begin anywhere from 100 to 104.
    EXPECT_GE(selectAll.top(), above.geometry().bottom());
    EXPECT_LE(selectAll.top(), above.geometry().bottom() + 4) << "no room left for hidden rows";
    EXPECT_TRUE(pWindow->GetColumnList()->isVisible());
    EXPECT_GT(pWindow->GetColumnList()->geometry().top(), selectAll.bottom());
    EXPECT_LT(pWindow->GetColumnList()->geometry().bottom(), pWindow->GetFilterSubdialog()->geometry().top());
  }
}

// Starts from a filter that restricts nothing, where the plot is free to choose its range, then
// narrows the dates and expects the plot to take the range of the filter.
TEST_F(DataCoverageOnTheMast, TheMissingDataPlotFixesItsRangeOnlyForARestrictingFilter) {
  ChooseData(*m_pWindow->GetDisplayCombo(), CoverageWindow::MISSING_DATA);
  const CPlotMissingData& plot = *m_pWindow->GetMissingDataPlot();
  EXPECT_TRUE(plot.isVisible());
  EXPECT_FALSE(plot.m_bRangeFixed) << "all data";
  EXPECT_FALSE(plot.GetRows().empty());

  const aeolyx_engine_lib::CDataFrame& frame = *aeolyx_engine_lib::GetCurrentFrame(
      m_workbook, m_pWindow->GetDatasetCombo()->GetSelectedDatasetID());
  CFilterCriteria restricted(*m_pWindow->GetFilterCriteria());
  aeolyx_engine_lib::CFilterCriterionTime& time = restricted.GetTimeCriterionForChange();
  const aeolyx_engine_lib::SDateTime start = frame.GetStart();
  time.m_dateRangeFilter.m_iDateMode = aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  // The end is the start plus 3 * 24 * 60 = 4320 minutes, in ticks. It takes over the start's UTC
  // offset, so the two ends differ by exactly three days.
  time.m_dateRangeFilter.SetDateRange(aeolyx_engine_lib::CDateRange(
      start, aeolyx_engine_lib::SDateTime(start.m_oiUTCOffsetMinutes, aeolyx_engine_lib::STimePoint{true, start.m_tp.m_iTicks + 3 * 24 * 60 * aeolyx_engine_lib::kTicksPerMinute})));
  m_pWindow->GetFilterSubdialog()->SetFilterCriteria(restricted);
  m_pWindow->GetFilterSubdialog()->UpdateData(false);
  m_pWindow->OnFilterSettingsChanged();
  // Makes sure that the custom range came through the panel and back; otherwise the checks below
  // would compare the plot with an unrestricted filter.
  ASSERT_EQ(m_pWindow->GetFilterCriteria()->GetTimeCriterion().m_dateRangeFilter.m_iDateMode,
            aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE);
  EXPECT_TRUE(plot.m_bRangeFixed);
  // The expected ends are asked of the filter and not taken from the dates built above, so the
  // plot is held to the selection the filter itself makes on this frame.
  EXPECT_EQ(plot.m_drRange.GetStart(), m_pWindow->GetFilterCriteria()->GetSelectionStart(frame));
  EXPECT_EQ(plot.m_drRange.GetEnd(), m_pWindow->GetFilterCriteria()->GetSelectionEnd(frame));
}

// A reference that starts half a year earlier, hourly, added after the
// mast: the missing-data list shows each of the mast's stretches at its
// own time (where the mast's values are missing), not shifted by the
// reference's earlier start, and in the order of those times.
TEST(DataCoverageAcrossDatasets, TheMissingDataListShowsEachStretchAtItsOwnTime) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  // Taken while the mast is the only dataset, so the front entry is sure to be it.
  const std::string mastID = workbook.GetDatasetIDs(false).front();
  // 24 * 366 = 8784 hours from 1 June 2015 reach to the end of May 2016, since the span includes
  // 29 February. Row numbers of the two datasets therefore mean different times, and a mix-up
  // would show in the list.
  aeolyx_engine_lib::CDataFrame& reference =
      *aeolyx_engine_lib::testing::AddDataset(workbook, "Reference", "2015-06-01T00:00:00Z", 24 * 366).m_pDataFrame;
  aeolyx_engine_lib::testing::AddColumn(reference, "WS100", 3, 1, 100.0f);
  auto pWindow = OpenCoverageWindow(workbook);
  ASSERT_NE(pWindow, nullptr);
  CComboBoxOfDatasets& datasets = *pWindow->GetDatasetCombo();
  // Tries one entry after another until the mast is the selected dataset. If none matches, the
  // loop ends with the last entry and the assertion after it fails.
  for (int i = 0; i < datasets.count() && datasets.GetSelectedDatasetID() != mastID; ++i) {
    testing::Choose(datasets, i);
  }
  ASSERT_EQ(datasets.GetSelectedDatasetID(), mastID);
  ChooseData(*pWindow->GetDisplayCombo(), CoverageWindow::MISSING_DATA);
  ASSERT_EQ(pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ONE_DATASET);
  ASSERT_EQ(pWindow->GetDisplay(), CoverageWindow::MISSING_DATA);
  pWindow->GetFormatButton(1)->click();  // the table
  const CGridFormattedData& grid = *pWindow->GetGrid(CoverageWindow::MISSING_GRID);

  // Every missing stretch of the ticked columns, from their values, by its
  // first step and then in the order of the columns.
  const aeolyx_engine_lib::CDataFrame& mast = *workbook.GetDataset(mastID)->m_pDataFrame;
  // Turns a step of the mast into the text the list should show. It is also called with the index
  // just past the last value, for a stretch that runs to the end of the record. The format
  // arguments have to match those of the window's list, since whole texts are compared.
  const auto shown = [&mast](std::size_t step) {
    return date_time_functions::FormatDateTime(
        date_time_functions::GetTimeStamp(mast, static_cast<std::int64_t>(step), 0), 2, 3, ' ', false, false);
  };
  struct SStretch {
    std::size_t m_uFirst;
    std::size_t m_uColumn;
    std::string m_sRow;
  };
  std::vector<SStretch> stretches;
  const std::vector<TriKey> keys = pWindow->GetColumnList()->GetCheckedColumnKeys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const aeolyx_engine_lib::CDataColumn& column = *workbook.GetDataColumn(keys[k]);
    const std::vector<float>& values = column.GetValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // A stretch begins at a missing value whose predecessor is present, or at the very first
      // value; testing i == 0 first keeps values[i - 1] within the vector. Later missing steps of
      // the same stretch fail the test and add no second row.
      if (values[i] == aeolyx_engine_lib::MissingValue && (i == 0 || values[i - 1] != aeolyx_engine_lib::MissingValue)) {
        std::size_t end = i;
        // The end is the first step after the stretch: with steps 5, 6 and 7 missing, the row
        // shows the times of 5 and 8. The bound is tested before the value is read.
        while (end < values.size() && values[end] == aeolyx_engine_lib::MissingValue) {
          ++end;
        }
        stretches.push_back({i, k, column.GetLabel(false) + " | " + shown(i) + " | " + shown(end)});
      }
    }
  }
  // Without a missing value both lists would be empty and equal, and the test would show nothing.
  ASSERT_FALSE(stretches.empty()) << "the demo mast lacks values";
  // Stable, because the order of ties matters: stretches were added column by column, so two that
  // begin at the same step keep the order of their columns.
  std::stable_sort(stretches.begin(), stretches.end(),
                   [](const SStretch& a, const SStretch& b) { return a.m_uFirst < b.m_uFirst; });
  std::vector<std::string> expected;
  for (const SStretch& stretch : stretches) {
    expected.push_back(stretch.m_sRow);
  }
  // The first three cells of each row are joined with the same separator as above, so one
  // comparison covers the texts, their order and the number of rows.
  std::vector<std::string> listed;
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    listed.push_back(grid.GetText(0, row).toStdString() + " | " + grid.GetText(1, row).toStdString() + " | " +
                     grid.GetText(2, row).toStdString());
  }
  EXPECT_EQ(listed, expected);
}

// The first refresh leaves the focus on the Display combo; later ones
// leave it where the user put it.
TEST(DataCoverageFocus, TheFirstRefreshFocusesTheDisplayCombo) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeDataRecovery>(IDD_ANALYZE_DATA_RECOVERY, workbook);
  ASSERT_NE(pWindow, nullptr);
  // focusWidget() names the child that last asked for the focus within the window, so the check
  // does not need the window to be the active one on the desktop.
  EXPECT_EQ(pWindow->focusWidget(), pWindow->GetDisplayCombo());
  // Moves the focus away first, so that a refresh that set it again would be noticed.
  pWindow->GetColumnList()->setFocus();
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(pWindow->focusWidget(), pWindow->GetColumnList());
}

// A refresh that finds nothing the lists show changed keeps what the user
// ticked and chose; after a change the lists show, they read as in a new
// window on the changed workbook, but for the sector count and type the
// user chose, which stay while they are listed.
TEST(DataCoverageRefresh, KeepsTheUsersTicksUntilTheListsChangeAndThenFillsThemAsANewWindowWould) {
  using aeolyx_engine_lib::TestWriteKey;
  // A change is applied to the mast's frame in place and has to show in at least one of the two
  // lists, which the test checks near its end.
  struct SCase {
    const char* m_szName;
    std::function<void(aeolyx_engine_lib::CDataFrame&)> m_change;
  };
  const std::vector<SCase> cases{
      {"column added",
       [](aeolyx_engine_lib::CDataFrame& frame) { aeolyx_engine_lib::testing::AddColumn(frame, "Spd40", 3, 1, 40.0f); }},
      {"flag added", [](aeolyx_engine_lib::CDataFrame& frame) {
         // The flag is made known to the frame first and then laid over a stretch of Spd80 under
         // the same name.
         frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(aeolyx_engine_lib::CFlag("Tower", 0, true, true, ""));
         frame.FindColumnByID("Spd80")->GetFlaggedSegmentsForWriting(TestWriteKey())
             .SetChain("Tower", aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(20, 40)));
       }}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    // A new mast for each case, so that the column added in the first is not there in the second.
    aeolyx_engine_lib::testing::CDataRecoveryMast mast;
    const auto pWindow = OpenCoverageWindow(mast.m_workbook);
    ASSERT_NE(pWindow, nullptr);
    // The sector count and the type, chosen first: the type ticks columns.
    ChooseData(*pWindow->GetVersusCombo(), CoverageWindow::BY_SECTOR);
    auto& sectors = testing::Control<CComboBoxOfSectors>(*pWindow, IDC_DATA_RECOVERY_SECTORS);
    // Picks a count other than the present one, 16 if it is 8 and 8 otherwise. Had the test kept
    // the default, a window that fell back to it would pass.
    const int nSectors = sectors.GetNumberOfSectors() == 8 ? 16 : 8;
    ASSERT_TRUE(sectors.SelectItemData(nSectors));
    // Selecting an entry from code does not emit activated, which Qt keeps for choices by the
    // user, so the test emits it for the window's handler to run.
    emit sectors.activated(sectors.currentIndex());
    auto& types = testing::Control<CComboBoxOfColumnTypes>(*pWindow, IDC_DATA_RECOVERY_COLUMN_TYPE);
    // More than one entry is needed for the last to differ from the first, and the type it gives
    // must not be 0, so that keeping it can be told from a reset.
    ASSERT_GT(types.count(), 1);
    testing::Choose(types, types.count() - 1);
    const std::int32_t nType = types.GetSelectedType();
    ASSERT_NE(nType, 0);
    CCheckboxListOfColumns& columns = *pWindow->GetColumnList();
    // Done after the type was chosen, because that choice ticks columns itself and would undo
    // these.
    ASSERT_TRUE(columns.CheckColumnKeys({mast.Key("Spd60"), mast.Key("Dir")}, true));
    CCheckboxListOfFlags& flags = *pWindow->GetFlagList();
    for (int i = 0; i < flags.count(); ++i) {
      flags.SetCheck(i, flags.item(i)->text() == "Icing" ? 1 : 0);
    }
    ChooseData(*pWindow->GetDisplayCombo(), CoverageWindow::RECOVERY_RATE);
    ChooseData(*pWindow->GetVersusCombo(), CoverageWindow::BY_MONTH);
    // Counting ticks the columns without a height too.
    columns.SetCheck(columns.count() - 1, 0);
    // Taken after the last choice and checked at once: the two ticks have to be exactly these
    // before the refresh, or a loss could be blamed on the wrong step.
    const std::vector<TriKey> columnsTicked = columns.GetCheckedColumnKeys();
    ASSERT_EQ(columnsTicked, (std::vector<TriKey>{mast.Key("Spd60"), mast.Key("Dir")}));
    const std::set<std::string> flagsTicked = flags.GetCheckedFlagIDs();

    // Nothing in the workbook has changed, so this refresh must leave ticks, display, versus
    // choice and visible plot alone.
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    EXPECT_EQ(columns.GetCheckedColumnKeys(), columnsTicked);
    EXPECT_EQ(flags.GetCheckedFlagIDs(), flagsTicked);
    EXPECT_EQ(pWindow->GetDisplayCombo()->GetItemData(pWindow->GetDisplayCombo()->currentIndex()),
              CoverageWindow::RECOVERY_RATE);
    EXPECT_EQ(pWindow->GetVersusCombo()->GetItemData(pWindow->GetVersusCombo()->currentIndex()),
              CoverageWindow::BY_MONTH);
    EXPECT_TRUE(pWindow->GetVersusPlot(CoverageWindow::BY_MONTH)->isVisible());

    // The rows are kept as text before the change, to prove afterwards that the change did reach a
    // list.
    const std::vector<std::string> columnRows = testing::ListRowTexts(columns);
    const std::vector<std::string> flagRows = testing::ListRowTexts(flags);
    c.m_change(mast.m_frame);
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    // Opened only after the change, this window has never had other contents, so its lists are the
    // measure for those of the refreshed one.
    const auto pFresh = OpenCoverageWindow(mast.m_workbook);
    EXPECT_EQ(testing::ListRowTexts(columns), testing::ListRowTexts(*pFresh->GetColumnList()));
    EXPECT_EQ(testing::ListRowTexts(flags), testing::ListRowTexts(*pFresh->GetFlagList()));
    EXPECT_EQ(testing::ComboItemTexts(*pWindow->GetBinColumnCombo()), testing::ComboItemTexts(*pFresh->GetBinColumnCombo()));
    // Guards the comparisons above: a change that showed in neither list would let them pass
    // without any refill.
    EXPECT_TRUE(testing::ListRowTexts(columns) != columnRows || testing::ListRowTexts(flags) != flagRows) << "the change shows in a list";
    EXPECT_EQ(sectors.GetNumberOfSectors(), nSectors) << "the counts hang on no dataset";
    EXPECT_EQ(types.GetSelectedType(), nType) << "the type is still listed";
  }
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// The hourly file holds one speed at one height and a value every hour of
// its 24: under the program's shear defaults its dataset also has the
// automatic shear columns, of no value at one height. Whatever the order of
// the user's ticks and choices, the counts are of the ticked speed alone:
// 24 possible and 24 valid hours, a rate of 100 %.
TEST(DataCoverageOfTickedColumns, CountsTheTickedColumnsAloneInEveryOrder) {
  // Has to exist before the import, which is when the shear columns are added, and it stays in
  // place until the test ends.
  const testing::CProgramShearDefaults preferences;
  // The three user actions, called by their index in the orders below: 0 chooses the display, 1
  // the versus entry, 2 sets the ticks.
  const std::vector<std::function<void(CoverageWindow&)>> steps{
      [](CoverageWindow& window) { ChooseData(*window.GetDisplayCombo(), CoverageWindow::RECOVERY_RATE); },
      [](CoverageWindow& window) { ChooseData(*window.GetVersusCombo(), CoverageWindow::BY_MONTH); },
      [](CoverageWindow& window) {
        window.GetSelectAllCheck()->click();
        // The first click may tick everything or clear it, depending on what was ticked before. If
        // the box is not clear afterwards, a second click clears it, so the speed ticked next is
        // the only one.
        if (window.GetSelectAllCheck()->checkState() != Qt::Unchecked) {
          window.GetSelectAllCheck()->click();
        }
        CCheckboxListOfColumns& list = *window.GetColumnList();
        for (int i = 0; i < list.count(); ++i) {
          if (list.item(i)->text() == "Spd 80m") {
            list.item(i)->setCheckState(Qt::Checked);
          }
        }
      }};
  // The ticks come before, between and after the two choices. In each order 0 comes before 1,
  // since the display decides which versus entries are listed.
  for (const std::vector<int>& order : std::vector<std::vector<int>>{{2, 0, 1}, {0, 2, 1}, {0, 1, 2}}) {
    SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    CWorkbook workbook;
    testing::ImportMastFiles(workbook, {testing::kHourlyPartOfTheMastFile});
    const aeolyx_engine_lib::CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
    // Without these columns there would be nothing that could be counted by mistake, and the test
    // would pass for no reason.
    ASSERT_NE(frame.FindColumnByID("PowerLawExponent"), nullptr) << "the automatic shear columns";
    auto pWindow = OpenCoverageWindow(workbook);
    ASSERT_NE(pWindow, nullptr);
    pWindow->GetFormatButton(1)->click();
    for (const int step : order) {
      steps[static_cast<std::size_t>(step)](*pWindow);
    }
    const std::vector<TriKey> ticked = pWindow->GetColumnList()->GetCheckedColumnKeys();
    ASSERT_EQ(ticked.size(), 1u);
    EXPECT_EQ(ticked.front().m_sColumnID, "Spd80mN");
    ASSERT_NE(pWindow->GetSettings(), nullptr);
    // Compares the keys the window counts with against those its list shows. Equal counts alone
    // could hide an extra column that has no values.
    EXPECT_EQ(pWindow->GetSettings()->m_akColumns, ticked) << "what is counted is what is ticked";
    const CGridFormattedData& grid = *pWindow->GetGrid(CoverageWindow::FIRST_VERSUS_GRID + static_cast<int>(CoverageWindow::BY_MONTH));
    ASSERT_TRUE(grid.isVisible());
    std::vector<std::string> january;
    // Reads the first row, January, across all columns, so the test does not depend on which
    // column holds the rate. 24 valid of 24 possible hours give "100.00" at two decimals; a shear
    // column without values counted in would lower it.
    for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
      january.push_back(grid.GetText(col, 0).toStdString());
    }
    EXPECT_TRUE(std::find(january.begin(), january.end(), "100.00") != january.end()) << ::testing::PrintToString(january);
    // Possible and valid points both have to read 24, as the file has a value in every hour. A
    // second column counted in would raise the possible points.
    for (const std::function<void(CoverageWindow&)>& count :
         std::vector<std::function<void(CoverageWindow&)>>{
             [](CoverageWindow& window) { ChooseData(*window.GetDisplayCombo(), CoverageWindow::POSSIBLE_POINTS); },
             [](CoverageWindow& window) { ChooseData(*window.GetDisplayCombo(), CoverageWindow::VALID_POINTS); }}) {
      count(*pWindow);
      // Chosen again after each display, because a new display may fill the versus list anew. The
      // grid is the same object as before, now holding the new quantity.
      ChooseData(*pWindow->GetVersusCombo(), CoverageWindow::BY_MONTH);
      EXPECT_EQ(pWindow->GetColumnList()->GetCheckedColumnKeys(), ticked) << "a display keeps the user's ticks";
      std::vector<std::string> row;
      for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
        row.push_back(grid.GetText(col, 0).toStdString());
      }
      EXPECT_TRUE(std::find(row.begin(), row.end(), "24") != row.end()) << ::testing::PrintToString(row);
    }
  }
}

}  // namespace
}  // namespace ui
