/*
 * Drives the wind shear window through its own combos, radio buttons, lists and edits, then
 * compares what its grids, plots and settings hold with engine units computed directly in the
 * test. The fixture imports two mast files, builds the window on that workbook and chooses the
 * first dataset; ChooseDataset, ChooseItem and ChooseFormat move it from there. ExpectedSettings
 * and ExpectedVeerSettings rebuild a unit's settings partly from the controls, so the choices have
 * to be made before they are called. GetUnitRuns, read before and after a change, tells whether
 * the change computed something or only redisplayed. Many tests run a table of cases on one
 * window, where a case inherits the choices the earlier ones left, so the order of the cases
 * matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/wind_shear_2d_tables.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_fit_results_tables.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "grids/formatters/wind_shear_sector_height_pairs_table.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"
#include "grids/formatters/wind_veer_profile_tables.h"
#include "grids/formatters/hodograph_data_table.h"
#include "grids/formatters/frequency_tables.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/grid_test_helpers.h"
#include "ui/analysis/wind_shear_choices.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_hodograph.h"
#include "ui/plots/plot_wind_veer_rates.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/plots/plot_wind_shear_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle;
using aeolyx_engine_lib::CWorkbook;
using Window = CDlgAnalyzeWindShear;

// The texts of a combo, in order.
std::vector<std::string> Texts(const QComboBox& combo) {
  // Callers compare the whole vector with the expected one, so an extra, missing or moved entry
  // fails as well as a wrong text.
  std::vector<std::string> texts;
  for (int i = 0; i < combo.count(); ++i) {
    texts.push_back(combo.itemText(i).toStdString());
  }
  return texts;
}

// Two real mast files, each with speeds, deviations and vanes at three
// heights, so that the all-datasets entry is offered.
class WindShearWindow : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the workbook, the window and the choices
  // made in it do not pass from one test to the next. A failed ASSERT in here keeps the test body
  // from running, which is why the bodies use m_pWindow without testing it for null.
  void SetUp() override {
    // The order of the two files counts: the first dataset ID is taken as the generic mast's a few
    // lines down, and other tests take the last one as the Campbell mast's. The import also has to
    // come before the window is made, as the window is refreshed on the datasets the workbook then
    // holds.
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_WIND_SHEAR, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    m_sGeneric = m_workbook.GetDatasetIDs(true).front();
    // An explicit start on one dataset, because the all-datasets entry offers shorter display and
    // versus lists and keeps no breakdown from running again.
    ChooseDataset(m_sGeneric);
  }

  // An empty ID: the all-datasets entry.
  void ChooseDataset(const std::string& datasetID) {
    testing::ChooseDatasetEntry(*m_pWindow->GetDatasetCombo(), datasetID);
  }
  // Picks an entry by its item data, not by its position or text, since positions differ from list
  // to list: method 0, the time-series mean, is the third entry of the speeds' method combo and
  // absent from the deviations'. The entry is chosen even when it is already the current one;
  // several tests rely on that to see whether an unchanged choice computes anything.
  void ChooseItem(CComboBoxOfIntegers& combo, int nItemData) {
    for (int i = 0; i < combo.count(); ++i) {
      if (combo.itemData(i).toInt() == nItemData) {
        testing::Choose(combo, i);
        return;
      }
    }
    // ADD_FAILURE records the failure and goes on, so the combo keeps its former entry. Further
    // mismatches in the same case are then likely to follow from this one, which should be looked
    // at first.
    ADD_FAILURE() << "no item " << nItemData;
  }
  void ChooseFormat(int nFormat) {
    // A value other than GRAPHICAL selects the tables. The radio button is clicked, as a user
    // would, so the window's own handler does the switch.
    testing::Control<QRadioButton>(*m_pWindow, nFormat == CDlgAnalyze::GRAPHICAL ? IDC_FORMAT_GRAPHICAL
                                                                                 : IDC_FORMAT_TABULAR)
        .click();
  }

  // The settings the window's unit gets, built here from the frame's or
  // the workbook's defaults, the method and the window's filter.
  CVizadivaSettingsWindShear ExpectedSettings(const std::string& datasetID, std::int32_t statistic,
                                              std::int32_t method) const {
    // The statistic is 1 for the mean speeds and 2 for the speed deviations. With a dataset ID the
    // defaults come from that dataset's frame; with an empty one they come from the workbook and
    // the datasets that have speeds at several heights, which is the choice the window's
    // across-datasets units are compared against.
    std::unique_ptr<CVizadivaSettingsWindShear> pSettings =
        datasetID.empty()
            ? std::make_unique<CVizadivaSettingsWindShear>(
                  m_workbook,
                  aeolyx_engine_lib::CWorkbookQuery(&m_workbook)
                      .GetDatasetIDsWithSeveralHeights(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)),
                  statistic)
            : std::make_unique<CVizadivaSettingsWindShear>(*m_workbook.GetDataset(datasetID)->m_pDataFrame, statistic,
                                                           false);
    // The method is a parameter and not read from the combo, because a unit may run on another
    // method than the chosen one: for a breakdown of the speed deviations of one dataset, 3 is
    // chosen and the caller passes 2.
    pSettings->m_eShearAggregationMethod = method;
    // Taken from the window, like the sector count, the bin column and the bins below. Equality
    // with a unit's settings therefore shows that these choices arrived at the unit, not that they
    // have a particular value; tests that care about the value check it separately.
    pSettings->m_FilterCriteria = *m_pWindow->GetFilterCriteria();
    // The breakdowns' choices as the controls hold them.
    pSettings->m_iSectors = static_cast<std::uint64_t>(m_pWindow->GetSectorsCombo()->GetNumberOfSectors());
    // The key is copied even when the current choice does not bin by a column, since the
    // comparison covers the settings as a whole and the window fills this field from the same
    // combo.
    pSettings->m_kBinColumn = m_pWindow->GetBinColumnCombo()->GetSelectedColumnKey();
    // The bins as the window read them from its panel (the panel's own test
    // below follows them from the panel to the unit).
    pSettings->m_BinSettings = m_pWindow->GetSpeedSettings()->m_BinSettings;
    // Returned as a copy, so a caller can go on changing it, for example to put in the checked
    // columns, the layers or the veer limit, without touching the window's settings.
    return *pSettings;
  }

  // Declared ahead of the window so that it is destroyed after it: members go in reverse order of
  // declaration, and the window was built on this workbook.
  CWorkbook m_workbook;
  std::unique_ptr<Window> m_pWindow;
  // The ID of the first dataset, which the tests of a single dataset use both to choose it in the
  // window and to find the frame for the directly computed unit.
  std::string m_sGeneric;
};

// Compares complete lists in their order. One dataset offers nine displays and, for the speeds,
// fourteen versus choices; all datasets together offer two displays and six versus choices. A new
// display or breakdown has to be added here at the place where the combo shows it.
TEST_F(WindShearWindow, OffersTheProfilesAgainstHeightForOneDatasetAndAcross) {
  EXPECT_EQ(m_pWindow->GetPaneTitle(), "Wind Shear");
  for (const std::string& datasetID : {m_sGeneric, std::string()}) {
    ChooseDataset(datasetID);
    EXPECT_EQ(Texts(*m_pWindow->GetDisplayCombo()),
              (datasetID.empty() ? std::vector<std::string>{"mean speed shear", "mean speed SD shear"}
                                 : std::vector<std::string>{"mean speed shear", "mean speed shear by layer",
                                                            "mean shear and speed by hour",
                                                            "mean speed SD shear", "mean direction shear",
                                                            "mean speed & direction shear", "speed shear frequency",
                                                            "speed SD shear frequency", "direction shear frequency"}))
        << datasetID;
    // The versus lists that follow belong to the speed display, so this makes sure the change of
    // dataset left, or put, the window on it.
    EXPECT_EQ(m_pWindow->GetDisplay(), SPEED_SHEAR) << datasetID;
    // Both masts have vanes: the sector breakdown is offered.
    EXPECT_EQ(Texts(*m_pWindow->GetVersusCombo()),
              (datasetID.empty() ? std::vector<std::string>{"height", "hour of day", "month of year",
                                                            "month of dataset", "direction sector",
                                                            "direction sector - Valmerosa*"}
                                 : std::vector<std::string>{"height",
                                                            "hour of day",
                                                            "height and month",
                                                            "month of year",
                                                            "month of dataset",
                                                            "direction sector",
                                                            "direction sector - Valmerosa*",
                                                            "data column",
                                                            "data column and direction sector",
                                                            "month and hour of day",
                                                            "year and month",
                                                            "direction sector and month",
                                                            "direction sector and hour of day",
                                                            "direction sector and hour of day - Valmerosa*"}))
        << datasetID;
    // Only a single dataset offers the direction display. Across datasets ChooseItem would find no
    // such entry and report a failure.
    if (!datasetID.empty()) {
      // The direction change has no breakdown by month of the dataset.
      ChooseItem(*m_pWindow->GetDisplayCombo(), DIRECTION_SHEAR);
      EXPECT_EQ(Texts(*m_pWindow->GetVersusCombo()),
                (std::vector<std::string>{"height", "hour of day", "month of year", "direction sector",
                                          "direction sector - Valmerosa*", "data column", "month and hour of day"}));
      // Back to the speeds before the pass ends, because the next pass expects the speed display
      // and the versus list that goes with it.
      ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR);
    }
    EXPECT_EQ(Texts(*m_pWindow->GetMethodCombo()),
              (std::vector<std::string>{"Aggregate profile - mean", "Aggregate profile - MoMM", "Time series - mean",
                                        "Time series - median"}));
    // The deviations offer the two aggregate methods and no time-series ones. Their combo is
    // hidden under the speed display chosen here, but its entries are filled all the same and can
    // be read.
    EXPECT_EQ(Texts(*m_pWindow->GetMethodSDCombo()),
              (std::vector<std::string>{"Aggregate profile - mean", "Aggregate profile - MoMM"}));
  }
}

// Each table of a stack reads as the unit computed directly on the same
// settings, for one dataset and across datasets; the fits on height pairs
// only under an aggregate method, and the speed deviations keep the MoMM
// method against height.
TEST_F(WindShearWindow, EachTableReadsAsItsUnitComputedDirectly) {
  // The methods are given by item data: 2 is the aggregate profile's mean, 3 its MoMM, 0 the time
  // series' mean and 1 its median. The grids are listed in a fixed order that the checks index:
  // the profile first, the fit results second and, where present, the height pairs third. That is
  // why the time-series case with method 0 lists two grids and the aggregate cases of one dataset
  // three.
  const struct {
    int display;
    bool acrossDatasets;
    std::int32_t method;
    std::vector<int> grids;
  } cases[] = {
      {SPEED_SHEAR, false, 2, {Window::SPEED_PROFILE, Window::SPEED_RESULTS, Window::SPEED_HEIGHT_PAIRS}},
      {SPEED_SHEAR, false, 0, {Window::SPEED_PROFILE, Window::SPEED_RESULTS}},
      {SPEED_SHEAR, false, 3, {Window::SPEED_PROFILE, Window::SPEED_RESULTS, Window::SPEED_HEIGHT_PAIRS}},
      {SPEED_SD_SHEAR, false, 3, {Window::SD_PROFILE, Window::SD_RESULTS, Window::SD_HEIGHT_PAIRS}},
      {SPEED_SHEAR, true, 1, {Window::SPEED_CABOODLE, Window::SPEED_CABOODLE_RESULTS}},
      {SPEED_SD_SHEAR, true, 3, {Window::SD_CABOODLE, Window::SD_CABOODLE_RESULTS}},
  };
  ChooseFormat(CDlgAnalyze::TABULAR);
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << (test.acrossDatasets ? " across" : " one") << " method "
                                      << test.method);
    // From the general to the particular: the dataset decides which displays are offered, and the
    // display decides which of the two method combos applies. Choosing the display first could ask
    // for an entry the dataset then takes away.
    ChooseDataset(test.acrossDatasets ? std::string() : m_sGeneric);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    const bool bSD = test.display == SPEED_SD_SHEAR;
    ChooseItem(bSD ? *m_pWindow->GetMethodSDCombo() : *m_pWindow->GetMethodCombo(), test.method);
    // The height-pair fits follow the speed profile's method in both stacks.
    if (bSD) {
      // Puts the speeds' combo, hidden under this display, on a known aggregate method. Otherwise
      // a case would run on whatever the speed case before it left there; the last one, for
      // instance, would inherit the time-series median, 1, from the speeds across datasets.
      ChooseItem(*m_pWindow->GetMethodCombo(), 2);
    }
    // Goes over every grid of the window and not just the listed ones, so a table left standing
    // from the preceding case fails too.
    for (int nGrid = 0; nGrid < Window::kGrids; ++nGrid) {
      EXPECT_EQ(m_pWindow->GetGrid(nGrid)->isVisibleTo(m_pWindow.get()),
                std::ranges::find(test.grids, nGrid) != test.grids.end())
          << nGrid;
    }
    const CVizadivaSettingsWindShear expected =
        ExpectedSettings(test.acrossDatasets ? std::string() : m_sGeneric, bSD ? 2 : 1, test.method);
    // The settings are compared before the tables. When this holds, a table that differs below
    // points to the calculation or the formatting, and not to a choice that failed to reach the
    // unit. It is fatal for that reason: with different inputs the tables could not be expected to
    // agree.
    ASSERT_TRUE(*(bSD ? m_pWindow->GetSpeedSDSettings() : m_pWindow->GetSpeedSettings()) == expected);
    if (test.acrossDatasets) {
      CVizadivaWindShearProfileCaboodle caboodle;
      caboodle.GenerateVizadivas(m_workbook, expected);
      // One entry for each of the two masts. Without this check two empty tables could agree with
      // each other.
      ASSERT_EQ(caboodle.m_lstVizadivas.size(), 2u);
      // The second argument is false for entries that stand for datasets; the test of the layers
      // passes true for the same formatter.
      CGridFormatterWindShearProfileCaboodleSpeeds speeds(&caboodle, false);
      // The caboodle has the same type for speeds and deviations, so the formatter is told which
      // of them it shows. It has to be set before the cells are read.
      speeds.m_bSpeedSD = bSD;
      testing::ExpectGridReads(*m_pWindow->GetGrid(test.grids[0]), speeds);
      testing::ExpectGridReads(*m_pWindow->GetGrid(test.grids[1]), CGridFormatterWindShearProfileCaboodleResults(&caboodle));
      continue;
    }
    CVizadivaWindShearProfile profile;
    ASSERT_TRUE(profile.GenerateFromSettings(*m_workbook.GetDataset(m_sGeneric)->m_pDataFrame, expected));
    // Guards the comparison against being empty: the table has at least three heights to show,
    // which is also what makes height pairs worth listing.
    ASSERT_GE(profile.GetHeights().size(), 3u);
    testing::ExpectGridReads(*m_pWindow->GetGrid(test.grids[0]), CGridFormatterWindShearProfileSpeeds(profile));
    testing::ExpectGridReads(*m_pWindow->GetGrid(test.grids[1]), CGridFormatterWindShearProfileResults(profile));
    // The third grid, where a case has one, holds the fits on pairs of heights. The
    // across-datasets cases left the loop body above and do not get here.
    if (test.grids.size() == 3) {
      testing::ExpectGridReads(*m_pWindow->GetGrid(test.grids[2]),
                               CGridFormatterWindShearProfileResultsHeightPairs(profile));
    }
  }
}

// A change that only redisplays, or whose unit's settings are unchanged,
// runs nothing; a new method or dataset runs the unit once; across
// datasets the side-by-side profiles run every time.
TEST_F(WindShearWindow, RunsTheUnitOnlyWhenItsSettingsChanged) {
  // The last ID belongs to the mast file imported second.
  const std::string campbell = m_workbook.GetDatasetIDs(true).back();
  // The cases form a chain on one window, and each count depends on the choices before it. Going
  // to the deviations costs one run, as their unit has not run yet; going back to the speeds costs
  // none, as their settings still equal those of their last run. Moving a case or putting one in
  // between can change the numbers after it.
  const struct {
    const char* what;
    std::function<void()> change;
    int runs;
  } cases[] = {
      {"tables", [this] { ChooseFormat(CDlgAnalyze::TABULAR); }, 0},
      {"plot again", [this] { ChooseFormat(CDlgAnalyze::GRAPHICAL); }, 0},
      {"same method", [this] { ChooseItem(*m_pWindow->GetMethodCombo(), 2); }, 0},
      {"new method", [this] { ChooseItem(*m_pWindow->GetMethodCombo(), 0); }, 1},
      {"speed SD", [this] { ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SD_SHEAR); }, 1},
      {"speed again", [this] { ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR); }, 0},
      {"other dataset", [&] { ChooseDataset(campbell); }, 1},
      {"all datasets", [this] { ChooseDataset(std::string()); }, 1},
      {"versus again", [this] { ChooseItem(*m_pWindow->GetVersusCombo(), VS_HEIGHT); }, 1},
  };
  // Sets the starting point outside the counting. With method 2 already chosen, the "same method"
  // case chooses the current entry again and costs 0 runs, and the change to 0 after it costs 1.
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  for (const auto& test : cases) {
    // The counter only grows over the life of the window, so a case is judged by the difference
    // and not by the total.
    const int nBefore = m_pWindow->GetUnitRuns();
    test.change();
    EXPECT_EQ(m_pWindow->GetUnitRuns() - nBefore, test.runs) << test.what;
  }
  // The last two cases stood on all datasets, so the speeds' caboodle holds an entry for each
  // mast.
  EXPECT_EQ(m_pWindow->GetSpeedCaboodle().m_lstVizadivas.size(), 2u);
}

// By hour of day (one dataset only): the table reads as the unit computed
// directly; the law only redraws, a new method runs the unit again and
// keeps the series the user hid hidden.
TEST_F(WindShearWindow, ByHourOfDayReadsAsItsUnitTheLawOnlyRedrawsAndHiddenSeriesStayHidden) {
  // Method 2 is set first so that the later change to 0 is a real change and has to run the unit.
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_HOUR_OF_DAY);
  EXPECT_TRUE(m_pWindow->GetSpeedByHourPlot()->isVisibleTo(m_pWindow.get()));
  EXPECT_FALSE(m_pWindow->GetSpeedProfilePlot()->isVisibleTo(m_pWindow.get()));
  // Read after the breakdown was chosen, so its first run is already counted and the laws below
  // are measured on their own.
  const int nRuns = m_pWindow->GetUnitRuns();
  // The log law is clicked first and the power law second. The window opens on the power law, as
  // the label of the fitted curve in the profile plot's test shows, so both clicks change
  // something and the plot ends where it started.
  auto& logLaw = testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_LOG_LAW);
  ASSERT_TRUE(logLaw.isEnabled()) << "the breakdowns draw the chosen law";
  logLaw.click();
  testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_POWER_LAW).click();
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns) << "a law only redraws";
  // A series the user hid stays hidden when the new method's results fill
  // the plot again.
  CPlotWindShearByHour& plot = *m_pWindow->GetSpeedByHourPlot();
  ASSERT_GE(plot.GetSeriesCount(), 1u);
  // Kept because SetSeriesVisible takes a position while the visibility settings go by label. The
  // label is what can be recognised once the plot was filled again.
  const std::string label = plot.GetSeriesLabel(0);
  ASSERT_TRUE(plot.GetVisibilitySettings().IsShown(label));
  plot.SetSeriesVisible(0, false);
  ChooseItem(*m_pWindow->GetMethodCombo(), 0);
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1);
  // Comes before the visibility check and is fatal, because that check says something only if the
  // same series still stands first under the same label.
  ASSERT_EQ(plot.GetSeriesLabel(0), label);
  EXPECT_FALSE(plot.GetVisibilitySettings().IsShown(label));
  ChooseFormat(CDlgAnalyze::TABULAR);
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1);
  EXPECT_TRUE(m_pWindow->GetGrid(Window::SPEED_BY_HOUR)->isVisibleTo(m_pWindow.get()));
  EXPECT_FALSE(m_pWindow->GetGrid(Window::SPEED_PROFILE)->isVisibleTo(m_pWindow.get()));

  // Computed on method 0, the one chosen last, and not on the 2 the test began with.
  aeolyx_engine_lib::CVizadivaWindShearProfileByHour byHour;
  ASSERT_TRUE(byHour.GenerateFromSettings(*m_workbook.GetDataset(m_sGeneric)->m_pDataFrame,
                                          ExpectedSettings(m_sGeneric, 1, 0)));
  // A noon profile with fitted parameters proves that the table has real content, so the
  // comparison below is not one of blank cells.
  ASSERT_TRUE(byHour.m_aHourProfiles[12].HasValidShearParameters());
  testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_BY_HOUR), CGridFormatterWindShearProfileByHour(&byHour));
}

// The profile plot draws the unit's markers and fitted curve; the SD plot
// stays hidden until its display is chosen.
TEST_F(WindShearWindow, ThePlotShowsTheChosenProfile) {
  ChooseFormat(CDlgAnalyze::GRAPHICAL);
  EXPECT_TRUE(m_pWindow->GetSpeedProfilePlot()->isVisibleTo(m_pWindow.get()));
  EXPECT_FALSE(m_pWindow->GetSDProfilePlot()->isVisibleTo(m_pWindow.get()));
  // The series stand in a fixed order: position 0 has the measured points and position 1 the
  // fitted law, which is what the label check below reads.
  EXPECT_GE(m_pWindow->GetSpeedProfilePlot()->GetSeriesCount(), 2u) << "the markers and the fitted law";
  // The fitted law carries its exponent in the graph as in the table.
  const CPlotWindShearProfile& plot = *m_pWindow->GetSpeedProfilePlot();
  const std::string law = plot.GetSeriesLabel(1);
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" test. The text includes the leading "0.", so a label with alpha = 0.14 passes while 1.2
  // or a negative exponent fails.
  EXPECT_EQ(law.rfind("Power law fit (alpha = 0.", 0), 0u) << law;
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SD_SHEAR);
  EXPECT_FALSE(m_pWindow->GetSpeedProfilePlot()->isVisibleTo(m_pWindow.get()));
  EXPECT_TRUE(m_pWindow->GetSDProfilePlot()->isVisibleTo(m_pWindow.get()));
  // Only one series is asked for here, where the speeds need two, so the check does not insist on
  // a fitted curve for the deviations.
  EXPECT_GE(m_pWindow->GetSDProfilePlot()->GetSeriesCount(), 1u);
}

// A filter that passes no step leaves no mean speed at any height: the
// profile draws no point, where it drew every height at 0 m/s.
TEST_F(WindShearWindow, AnEmptySelectionDrawsNoHeight) {
  ChooseFormat(CDlgAnalyze::GRAPHICAL);
  const CPlotWindShearProfile& plot = *m_pWindow->GetSpeedProfilePlot();
  ASSERT_GE(plot.GetSeriesCount(), 1u);
  // Taken before the filter is set: there are at least three points to lose, so the empty lists at
  // the end must come from the filter. The reference to the plot stays in use because the same
  // plot is filled again.
  ASSERT_GE(plot.GetXValueList(0).size(), 3u) << "the measured heights";
  aeolyx_engine_lib::TriKey speed;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : m_workbook.GetDataset(m_sGeneric)->m_pDataFrame->GetColumns()) {
    // The first column of type HWS will do, as a criterion on a single column is enough to reject
    // the time steps.
    if (pColumn->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS) {
      speed = pColumn->GetTriKey();
      break;
    }
  }
  // Fails if the loop found no speed column; the criterion below would then refer to no column.
  ASSERT_FALSE(speed.m_sColumnID.empty());
  // Through the filter pane, which the window reads back.
  aeolyx_engine_lib::CFilterCriteria nothing(*m_pWindow->GetFilterCriteria());
  // A limit of 1000 lies far above any wind speed, so no time step can meet it.
  nothing.AddDataCriterionAtLeast(speed, 1000.0f);
  // The order matters: the criteria go into the pane, UpdateData(false) brings the pane's controls
  // up to them, and only then is the window told to read the pane. Told earlier, it would read
  // back the former criteria.
  m_pWindow->GetFilterSubdialog()->SetFilterCriteria(nothing);
  m_pWindow->GetFilterSubdialog()->UpdateData(false);
  m_pWindow->OnFilterSettingsChanged();
  // Confirms that the filter went all the way to the speed settings; otherwise the checks below
  // would judge a profile on the wrong criteria.
  ASSERT_EQ(m_pWindow->GetSpeedSettings()->m_FilterCriteria, nothing);
  // The series of measured data remains, under its label, and holds no points. Code that looks for
  // a point therefore has to test the list and not the number of series.
  ASSERT_GE(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Measured data");
  EXPECT_TRUE(plot.GetXValueList(0).empty()) << plot.GetXValueList(0).size() << " points";
  EXPECT_TRUE(plot.GetYValueList(0).empty());
}

// The checked keys of a column list, in item order.
std::vector<aeolyx_engine_lib::TriKey> Checked(const CCheckboxListOfColumns& list) { return list.GetCheckedColumnKeys(); }

// Each dataset keeps the speed and speed SD columns the user left checked
// there, through visits of the other dataset and of all datasets; the
// unit runs on exactly the checked columns.
TEST_F(WindShearWindow, EachDatasetKeepsItsCheckedColumnsAndTheUnitUsesThem) {
  const std::string campbell = m_workbook.GetDatasetIDs(true).back();
  // The list and the settings are fetched through functions, so each check reads what the window
  // holds at that moment and not what it held when the table was built.
  const struct {
    int display;
    std::function<CCheckboxListOfColumns*()> list;
    std::function<const CVizadivaSettingsWindShear*()> settings;
  } cases[] = {
      {SPEED_SHEAR, [this] { return m_pWindow->GetSpeedColumnList(); }, [this] { return m_pWindow->GetSpeedSettings(); }},
      {SPEED_SD_SHEAR, [this] { return m_pWindow->GetSpeedSDColumnList(); },
       [this] { return m_pWindow->GetSpeedSDSettings(); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.display);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    // One list control serves all the datasets: the reference is kept while the dataset changes,
    // and only the items in it are replaced.
    CCheckboxListOfColumns& list = *test.list();
    ASSERT_TRUE(list.isVisibleTo(m_pWindow.get()));
    // Unchecking the first column of each dataset leaves the others.
    std::vector<std::vector<aeolyx_engine_lib::TriKey>> kept;
    // Fills kept in this order, the generic mast at 0 and the Campbell mast at 1. The checks below
    // index it that way.
    for (const std::string& datasetID : {m_sGeneric, campbell}) {
      ChooseDataset(datasetID);
      ASSERT_GE(list.count(), 3) << datasetID;
      const int nRuns = m_pWindow->GetUnitRuns();
      // Changes the check state of the item itself, and the window has to react to that signal
      // with exactly one run.
      list.item(0)->setCheckState(Qt::Unchecked);
      EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1);
      kept.push_back(Checked(list));
      // One less than the number of items, so the check also proves that every column was ticked
      // when the dataset was first shown: with three columns, two must remain.
      ASSERT_EQ(kept.back().size(), static_cast<std::size_t>(list.count() - 1));
      EXPECT_EQ(test.settings()->m_akColumnsFromWhichToCalculate, kept.back());
    }
    // Across datasets both choices stand side by side.
    ChooseDataset(std::string());
    // The list across datasets has the columns of the first dataset followed by those of the
    // second, each without the one that was unticked there. The unit's settings must give the keys
    // in the same order.
    std::vector<aeolyx_engine_lib::TriKey> both = kept[0];
    both.insert(both.end(), kept[1].begin(), kept[1].end());
    EXPECT_EQ(Checked(list), both);
    EXPECT_EQ(test.settings()->m_akColumnsFromWhichToCalculate, both);
    // Back to each dataset after the visit to all of them, which must not have merged, reset or
    // exchanged the two choices.
    ChooseDataset(m_sGeneric);
    EXPECT_EQ(Checked(list), kept[0]);
    ChooseDataset(campbell);
    EXPECT_EQ(Checked(list), kept[1]);
  }
  // The profile of the generic mast runs on its two remaining speeds.
  ChooseDataset(m_sGeneric);
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR);
  // The method is read from the window, since this test never chooses one. The columns are then
  // replaced, because ExpectedSettings starts from the frame's defaults and knows nothing of the
  // unticked column.
  CVizadivaSettingsWindShear expected = ExpectedSettings(m_sGeneric, 1, m_pWindow->GetSpeedSettings()->m_eShearAggregationMethod);
  expected.m_akColumnsFromWhichToCalculate = Checked(*m_pWindow->GetSpeedColumnList());
  CVizadivaWindShearProfile profile;
  ASSERT_TRUE(profile.GenerateFromSettings(*m_workbook.GetDataset(m_sGeneric)->m_pDataFrame, expected));
  EXPECT_EQ(m_pWindow->GetSpeedProfile().GetHeights(), profile.GetHeights());
  // One measurement for each ticked column, so a profile that ran on all columns would be noticed
  // even where its heights look the same.
  EXPECT_EQ(m_pWindow->GetSpeedProfile().GetMeasurements().size(), expected.m_akColumnsFromWhichToCalculate.size());
}

// A refresh after a change to the workbook keeps the directions the user
// ticked and the vane the profile by sector bins by while the frame holds
// them.
TEST_F(WindShearWindow, ARefreshKeepsTheTickedDirectionsAndTheChosenVane) {
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR);
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_SECTOR);
  CComboBoxOfColumns& vanes = *m_pWindow->GetDirectionCombo();
  ASSERT_TRUE(vanes.isVisibleTo(m_pWindow.get()));
  ASSERT_GT(vanes.count(), 1);
  // Takes a vane other than the current one. Had the first choice been kept, a refresh that falls
  // back to it could not be told from one that remembers.
  testing::Choose(vanes, vanes.currentIndex() == 0 ? 1 : 0);
  // The key is kept and not the index, because the entries may stand elsewhere after the refresh.
  const aeolyx_engine_lib::TriKey vane = vanes.GetSelectedColumnKey();
  ChooseItem(*m_pWindow->GetDisplayCombo(), DIRECTION_SHEAR);
  CCheckboxListOfColumns& list = *m_pWindow->GetDirectionColumnList();
  ASSERT_TRUE(list.isVisibleTo(m_pWindow.get()));
  ASSERT_GE(list.count(), 3);
  // The last item is unticked, so the choice to be kept differs from the fully ticked list the
  // window starts with.
  list.item(list.count() - 1)->setCheckState(Qt::Unchecked);
  const std::vector<aeolyx_engine_lib::TriKey> ticked = Checked(list);
  ASSERT_EQ(ticked.size(), static_cast<std::size_t>(list.count() - 1));
  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetDataset(m_sGeneric)->m_pDataFrame;
  // Duplicating a speed column is a real change to the frame that leaves the direction columns
  // alone, so the ticked directions and the vane remain valid and have to be kept.
  ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).DuplicateColumns(
      {m_pWindow->GetSpeedSettings()->m_akColumnsFromWhichToCalculate.front().m_sColumnID}));
  // The checks follow at once, so the refresh must be finished when this call returns. At this
  // point the window still stands on the direction display, whose list is read first.
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(Checked(list), ticked);
  EXPECT_EQ(m_pWindow->GetVeerSettings()->m_akDirectionColumns, ticked);
  // Returns to the choice where the vane is shown and used, so both the combo and the settings the
  // sector breakdown gets can be checked.
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR);
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_SECTOR);
  EXPECT_EQ(vanes.GetSelectedColumnKey(), vane);
  EXPECT_EQ(m_pWindow->GetSpeedSettings()->m_kWDColumn, vane);
}

// "Select all" on a fully checked list unchecks every column, on any other
// state checks them all.
TEST_F(WindShearWindow, SelectAllTogglesTheList) {
  auto& selectAll = testing::Control<QCheckBox>(*m_pWindow, IDC_SHEAR_SELECT_ALL_SPEED);
  CCheckboxListOfColumns& list = *m_pWindow->GetSpeedColumnList();
  // The chain of cases begins with everything ticked; the first click is expected to clear the
  // list on that ground.
  ASSERT_EQ(selectAll.checkState(), Qt::Checked);
  const auto all = static_cast<std::size_t>(list.count());
  ASSERT_GE(all, 3u);
  // Each case starts from the state its predecessor left: the first click clears the list, the
  // second fills it again, and the third comes after one column was unticked. With three columns
  // the counts are 0, 3 and 3.
  const struct {
    const char* what;
    std::function<void()> before;
    std::size_t checked;
    Qt::CheckState state;
  } cases[] = {
      {"all checked", [] {}, 0, Qt::Unchecked},
      {"none checked", [] {}, all, Qt::Checked},
      {"some checked", [&] { list.item(1)->setCheckState(Qt::Unchecked); }, all, Qt::Checked},
  };
  for (const auto& test : cases) {
    test.before();
    selectAll.click();
    EXPECT_EQ(Checked(list).size(), test.checked) << test.what;
    // The settings follow down to an empty list. No column ticked means that no column is used,
    // not that the unit goes back to the default ones.
    EXPECT_EQ(m_pWindow->GetSpeedSettings()->m_akColumnsFromWhichToCalculate.size(), test.checked) << test.what;
    EXPECT_EQ(selectAll.checkState(), test.state) << test.what;
  }
}

// The minimum-speed and displacement rows reach the speed settings, and
// the profile, as typed; a displacement within 0.0001 of zero is zero; the
// speed deviations keep their own minimum speed.
TEST_F(WindShearWindow, TheMinimumSpeedAndDisplacementRowsReachTheSpeedSettings) {
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  ChooseFormat(CDlgAnalyze::TABULAR);
  // Both helpers look the control up by its ID at each use, so a case can name the row it changes
  // and the checks below can read it again.
  const auto edit = [this](int nID) -> CSmartEdit& { return testing::Control<CSmartEdit>(*m_pWindow, nID); };
  const auto check = [this](int nID) -> QCheckBox& { return testing::Control<QCheckBox>(*m_pWindow, nID); };
  // A copy and not the pointer, because the window goes on changing its settings and a pointer
  // would show the later values on both sides of the comparison.
  const CVizadivaSettingsWindShear sdBefore = *m_pWindow->GetSpeedSDSettings();
  // The optional numbers are written as value and flag. The cases add up, so each one expects what
  // the earlier ones set as well: after "no minimum" the value is still 6.5 with only its flag
  // off, and the height of 30 m stays to the end.
  const struct {
    const char* what;
    std::function<void()> change;
    aeolyx_engine_lib::COptionalFloat minSpeed;
    float targetHeight;
    aeolyx_engine_lib::COptionalFloat displacement;
  } cases[] = {
      {"minimum 6.5", [&] { edit(IDC_SHEAR_MIN_SPEED).SetTextImmediately("6.50"); }, {6.5f, true}, 50.0f, {0.0f, false}},
      {"nearest 30 m", [&] { edit(IDC_SHEAR_MIN_SPEED_HEIGHT).SetTextImmediately("30"); }, {6.5f, true}, 30.0f,
       {0.0f, false}},
      {"no minimum", [&] { check(IDC_SHEAR_MIN_SPEED_CHECK).click(); }, {6.5f, false}, 30.0f, {0.0f, false}},
      {"displacement on", [&] { check(IDC_SHEAR_DISPLACEMENT_CHECK).click(); }, {6.5f, false}, 30.0f, {0.0f, true}},
      {"displacement 12", [&] { edit(IDC_SHEAR_DISPLACEMENT).SetTextImmediately("12"); }, {6.5f, false}, 30.0f,
       {12.0f, true}},
      {"displacement tiny", [&] { edit(IDC_SHEAR_DISPLACEMENT).SetTextImmediately("0.00005"); }, {6.5f, false}, 30.0f,
       {0.0f, true}},
  };
  // Typed before the counting starts, so the 50 m the first case expects does not depend on the
  // window's own default and its run is not charged to that case.
  edit(IDC_SHEAR_MIN_SPEED_HEIGHT).SetTextImmediately("50");
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const int nRuns = m_pWindow->GetUnitRuns();
    test.change();
    EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1) << "each change runs the profile once";
    const CVizadivaSettingsWindShear& settings = *m_pWindow->GetSpeedSettings();
    EXPECT_EQ(settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet, test.minSpeed.m_bIsSet);
    EXPECT_FLOAT_EQ(settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_fValue, test.minSpeed.m_fValue);
    EXPECT_FLOAT_EQ(settings.m_fMinSpeedTargetHeightInMetres, test.targetHeight);
    EXPECT_EQ(settings.m_ofDisplacementHeightOverride.m_bIsSet, test.displacement.m_bIsSet);
    // Compared exactly and not as nearly equal floats: the 0.00005 typed last lies within 0.0001
    // of zero and must arrive as 0 itself. The 12 used before it is exact in a float.
    EXPECT_EQ(settings.m_ofDisplacementHeightOverride.m_fValue, test.displacement.m_fValue);
    // A number can be edited only while its check box is on, although the value is kept either
    // way.
    EXPECT_EQ(edit(IDC_SHEAR_MIN_SPEED).isEnabled(), test.minSpeed.m_bIsSet);
    EXPECT_EQ(edit(IDC_SHEAR_DISPLACEMENT).isEnabled(), test.displacement.m_bIsSet);
    CVizadivaWindShearProfile profile;
    // Runs on the window's own settings, whose fields were checked just above, so the tables show
    // that the profile on display was computed with the numbers typed.
    ASSERT_TRUE(profile.GenerateFromSettings(*m_workbook.GetDataset(m_sGeneric)->m_pDataFrame, settings));
    testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_PROFILE), CGridFormatterWindShearProfileSpeeds(profile));
    testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_RESULTS), CGridFormatterWindShearProfileResults(profile));
  }
  // What is typed stays as typed.
  EXPECT_EQ(edit(IDC_SHEAR_MIN_SPEED).text().toStdString(), "6.50");
  // The setting was taken as 0, but the text is not rewritten to match it.
  EXPECT_EQ(edit(IDC_SHEAR_DISPLACEMENT).text().toStdString(), "0.00005");
  EXPECT_TRUE(m_pWindow->GetSpeedSDSettings()->m_ofMinSpeedMPSForTargetHeightSpeedSensors ==
              sdBefore.m_ofMinSpeedMPSForTargetHeightSpeedSensors);
  EXPECT_TRUE(m_pWindow->GetSpeedSDSettings()->m_ofDisplacementHeightOverride ==
              sdBefore.m_ofDisplacementHeightOverride);
}

// The option groups each (display, versus) pair shows.
TEST_F(WindShearWindow, ShowsTheOptionGroupsOfTheChoice) {
  // A control is covered only if a case names it among the shown or the hidden ones; one in
  // neither list is not looked at. No case chooses a versus entry, so all of them stand on the one
  // the window holds by itself.
  const struct {
    int display;
    bool acrossDatasets;
    std::vector<int> shown;
    std::vector<int> hidden;
  } cases[] = {
      {SPEED_SHEAR, false,
       {IDC_SHEAR_SPEED_COLUMNS, IDC_SHEAR_SELECT_ALL_SPEED, IDC_SHEAR_MIN_SPEED_CHECK, IDC_SHEAR_DISPLACEMENT_CHECK,
        IDC_SHEAR_METHOD},
       {IDC_SHEAR_SPEED_SD_COLUMNS, IDC_SHEAR_METHOD_SD, IDC_SHEAR_DIRECTION, IDC_SHEAR_SECTORS, IDC_SHEAR_BIN_COLUMN}},
      {SPEED_SD_SHEAR, false,
       {IDC_SHEAR_SPEED_SD_COLUMNS, IDC_SHEAR_SELECT_ALL_SPEED_SD, IDC_SHEAR_MIN_SPEED_CHECK, IDC_SHEAR_METHOD_SD},
       {IDC_SHEAR_SPEED_COLUMNS, IDC_SHEAR_METHOD, IDC_SHEAR_DIRECTION, IDC_SHEAR_BIN_COLUMN}},
      {SPEED_SHEAR, true, {IDC_SHEAR_SPEED_COLUMNS, IDC_SHEAR_MIN_SPEED_CHECK}, {IDC_SHEAR_DIRECTION, IDC_SHEAR_SECTORS}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << (test.acrossDatasets ? " across" : " one"));
    ChooseDataset(test.acrossDatasets ? std::string() : m_sGeneric);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    for (const int nID : test.shown) {
      EXPECT_TRUE(testing::Control<QWidget>(*m_pWindow, nID).isVisibleTo(m_pWindow.get())) << nID;
    }
    for (const int nID : test.hidden) {
      EXPECT_FALSE(testing::Control<QWidget>(*m_pWindow, nID).isVisibleTo(m_pWindow.get())) << nID;
    }
  }
  // The column lists stand above the filter panel.
  const QWidget& list = *m_pWindow->GetSpeedSDColumnList();
  ASSERT_NE(m_pWindow->GetFilterSubdialog(), nullptr);
  // In Qt y grows downwards, so standing above the panel means that the list's bottom edge has the
  // smaller value.
  EXPECT_LT(list.geometry().bottom(), m_pWindow->GetFilterSubdialog()->geometry().top());
}

// Each breakdown's table reads as its unit computed directly, for one
// dataset and across datasets; the speed deviations' breakdowns take the
// mean profile where the MoMM method was chosen.
TEST_F(WindShearWindow, EachBreakdownTableReadsAsItsUnitComputedDirectly) {
  using aeolyx_engine_lib::CDataFrame;
  using FExpect = std::function<void(const CDataFrame*, const CVizadivaSettingsWindShear&, const CGridFormattedData&)>;
  // The unit and the formatter do not appear among the arguments, so they cannot be deduced and
  // have to be written out at the calls as .operator()<unit, formatter>. The generating function
  // is captured by value, because the returned function is stored and called long after this one
  // has returned.
  const auto oneDataset = []<class TUnit, class TFormatter>(auto generate) -> FExpect {
    return [generate](const CDataFrame* pFrame, const CVizadivaSettingsWindShear& settings,
                      const CGridFormattedData& grid) {
      // A new unit for each comparison, so nothing of an earlier case remains in it. The formatter
      // is given its address, and the unit therefore has to live until the grid was read.
      TUnit unit;
      generate(unit, *pFrame, settings);
      testing::ExpectGridReads(grid, TFormatter(&unit));
    };
  };
  // The tables of two breakdowns show the parameter of the law: the
  // exponent for the speed deviations, the chosen law's for the speeds.
  const auto twoWay = [this]<class TUnit, class TFormatter>() -> FExpect {
    return [this](const CDataFrame* pFrame, const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
      TUnit unit;
      unit.Generate(*pFrame, settings);
      TFormatter formatter(&unit);
      // Gives the parameter to show: 1, the power law's, for the deviations whatever the radio
      // button says, since their subtype is 2; for the speeds 0 with the log law chosen and 1 with
      // the power law. The button is read when the case runs, not when the table of cases is
      // built.
      formatter.m_eShownParameter =
          settings.m_eColumnSubtype == 2 ? 1 : testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_LOG_LAW).isChecked() ? 0 : 1;
      testing::ExpectGridReads(grid, formatter);
    };
  };
  // Works on the whole workbook and leaves the frame argument unused, which is why the loop may
  // pass null for these cases.
  const auto across = [this]<class TCaboodle, class TFormatter>() -> FExpect {
    return [this](const CDataFrame*, const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
      TCaboodle caboodle;
      caboodle.GenerateVizadivas(m_workbook, settings);
      // Inside a lambda a fatal check leaves only the lambda. The loop goes on with the next case.
      ASSERT_EQ(caboodle.m_lstVizadivas.size(), 2u);
      testing::ExpectGridReads(grid, TFormatter(&caboodle));
    };
  };
  // Some units are started with GenerateFromSettings and others with Generate. These two small
  // adapters hide the difference, so one comparison function serves both kinds.
  const auto fromSettings = [](auto& unit, const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
    unit.GenerateFromSettings(frame, settings);
  };
  const auto generate = [](auto& unit, const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
    unit.Generate(frame, settings);
  };
  using namespace aeolyx_engine_lib;
  const FExpect byMonthOfYear = oneDataset.operator()<CVizadivaWindShearProfileByMonthOfYear,
                                                      CGridFormatterWindShearProfileByMonthOfYear>(fromSettings);
  const FExpect byMonthOfDataset = oneDataset.operator()<CVizadivaWindShearProfileByMonthOfDataset,
                                                         CGridFormatterWindShearProfileByMonthOfDataset>(generate);
  const FExpect byHour =
      oneDataset.operator()<CVizadivaWindShearProfileByHour, CGridFormatterWindShearProfileByHour>(fromSettings);
  const FExpect bySector =
      oneDataset.operator()<CVizadivaWindShearProfileBySector, CGridFormatterWindShearProfileBySector>(fromSettings);
  const FExpect byBin = oneDataset.operator()<CVizadivaWindShearProfileByBin, CGridFormatterWindShearProfileByBin>(generate);
  const FExpect byBinAndSector =
      twoWay.operator()<CVizadivaWindShearProfileByBinAndSector, CGridFormatterWindShearProfileByBinAndSector>();
  const FExpect byMonthAndHour =
      twoWay.operator()<CVizadivaWindShearProfileByMonthAndHour, CGridFormatterWindShearProfileByMonthOfYearAndHour>();
  const FExpect byYearAndMonth =
      twoWay.operator()<CVizadivaWindShearProfileByYearAndMonth, CGridFormatterWindShearProfileByYearAndMonth>();
  const FExpect bySectorAndMonth =
      twoWay.operator()<CVizadivaWindShearProfileBySectorAndMonth, CGridFormatterWindShearProfileBySectorAndMonth>();
  const FExpect bySectorAndHour =
      twoWay.operator()<CVizadivaWindShearProfileBySectorAndHour, CGridFormatterWindShearProfileBySectorAndHour>();
  // The chosen method and the one the unit runs on are separate columns because they differ for
  // the deviations of one dataset: 3 is chosen and the breakdown runs on 2. Across datasets the 3
  // stays a 3. The profiles by height and month have no table of their own and are expected in the
  // grid of the months of the year.
  const struct {
    int display;
    int versus;
    bool acrossDatasets;
    std::int32_t method;    // chosen
    std::int32_t expected;  // the unit's
    int grid;
    FExpect expect;
  } cases[] = {
      {SPEED_SHEAR, VS_MONTH_OF_YEAR, false, 3, 3, Window::SPEED_BY_MONTH_OF_YEAR, byMonthOfYear},
      {SPEED_SHEAR, VS_MONTH_OF_DATASET, false, 2, 2, Window::SPEED_BY_MONTH_OF_DATASET, byMonthOfDataset},
      {SPEED_SHEAR, VS_HOUR_OF_DAY, false, 0, 0, Window::SPEED_BY_HOUR, byHour},
      {SPEED_SHEAR, VS_SECTOR, false, 2, 2, Window::SPEED_BY_SECTOR, bySector},
      {SPEED_SHEAR, VS_DATA_COLUMN, false, 2, 2, Window::SPEED_BY_BIN, byBin},
      {SPEED_SD_SHEAR, VS_MONTH_OF_YEAR, false, 3, 2, Window::SD_BY_MONTH_OF_YEAR, byMonthOfYear},
      {SPEED_SD_SHEAR, VS_MONTH_OF_DATASET, false, 3, 2, Window::SD_BY_MONTH_OF_DATASET, byMonthOfDataset},
      {SPEED_SD_SHEAR, VS_HOUR_OF_DAY, false, 3, 2, Window::SD_BY_HOUR, byHour},
      {SPEED_SD_SHEAR, VS_SECTOR, false, 3, 2, Window::SD_BY_SECTOR, bySector},
      {SPEED_SD_SHEAR, VS_DATA_COLUMN, false, 2, 2, Window::SD_BY_BIN, byBin},
      {SPEED_SHEAR, VS_DATA_COLUMN_AND_SECTOR, false, 2, 2, Window::SPEED_BY_BIN_AND_SECTOR, byBinAndSector},
      {SPEED_SHEAR, VS_MONTH_AND_HOUR, false, 3, 3, Window::SPEED_BY_MONTH_AND_HOUR, byMonthAndHour},
      {SPEED_SHEAR, VS_YEAR_AND_MONTH, false, 2, 2, Window::SPEED_BY_YEAR_AND_MONTH, byYearAndMonth},
      {SPEED_SHEAR, VS_SECTOR_AND_MONTH, false, 2, 2, Window::SPEED_BY_SECTOR_AND_MONTH, bySectorAndMonth},
      {SPEED_SHEAR, VS_SECTOR_AND_HOUR, false, 0, 0, Window::SPEED_BY_SECTOR_AND_HOUR, bySectorAndHour},
      {SPEED_SHEAR, VS_HEIGHT_AND_MONTH, false, 2, 2, Window::SPEED_BY_MONTH_OF_YEAR, byMonthOfYear},
      {SPEED_SD_SHEAR, VS_MONTH_AND_HOUR, false, 3, 2, Window::SD_BY_MONTH_AND_HOUR, byMonthAndHour},
      {SPEED_SD_SHEAR, VS_SECTOR_AND_HOUR, false, 3, 2, Window::SD_BY_SECTOR_AND_HOUR, bySectorAndHour},
      {SPEED_SHEAR, VS_MONTH_OF_YEAR, true, 2, 2, Window::SPEED_BY_MONTH_OF_YEAR_CABOODLE,
       across.operator()<CVizadivaWindShearProfileByMonthOfYearCaboodle,
                         CGridFormatterWindShearProfileByMonthOfYearCaboodle>()},
      {SPEED_SHEAR, VS_MONTH_OF_DATASET, true, 2, 2, Window::SPEED_BY_MONTH_OF_DATASET_CABOODLE,
       across.operator()<CVizadivaWindShearProfileByMonthOfDatasetCaboodle,
                         CGridFormatterWindShearProfileByMonthOfDatasetCaboodle>()},
      {SPEED_SHEAR, VS_HOUR_OF_DAY, true, 2, 2, Window::SPEED_BY_HOUR_CABOODLE,
       across.operator()<CVizadivaWindShearProfileByHourCaboodle, CGridFormatterWindShearProfileByHourCaboodle>()},
      {SPEED_SD_SHEAR, VS_SECTOR, true, 3, 3, Window::SD_BY_SECTOR_CABOODLE,
       across.operator()<CVizadivaWindShearProfileBySectorCaboodle, CGridFormatterWindShearProfileBySectorCaboodle>()},
  };
  ChooseFormat(CDlgAnalyze::TABULAR);
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << " vs " << test.versus
                                      << (test.acrossDatasets ? " across" : " one") << " method " << test.method);
    const std::string datasetID = test.acrossDatasets ? std::string() : m_sGeneric;
    ChooseDataset(datasetID);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    const bool bSD = test.display == SPEED_SD_SHEAR;
    ChooseItem(bSD ? *m_pWindow->GetMethodSDCombo() : *m_pWindow->GetMethodCombo(), test.method);
    // Exactly one grid may be visible for a breakdown, unlike the stacks of two or three for the
    // profile against height.
    for (int nGrid = 0; nGrid < Window::kGrids; ++nGrid) {
      EXPECT_EQ(m_pWindow->GetGrid(nGrid)->isVisibleTo(m_pWindow.get()), nGrid == test.grid) << nGrid;
    }
    CVizadivaSettingsWindShear expected = ExpectedSettings(datasetID, bSD ? 2 : 1, test.expected);
    // The settings of the last run are only asked for with one dataset. The cases include the
    // profiles by height and month, for which the window has to answer with the settings of the
    // monthly run they share.
    if (!test.acrossDatasets) {
      ASSERT_NE(m_pWindow->GetLastRunSettings(bSD, test.versus), nullptr);
      EXPECT_TRUE(*m_pWindow->GetLastRunSettings(bSD, test.versus) == expected);
    }
    // The frame is the generic mast's, the same one the window was set to above; across datasets
    // it is null, and the comparison uses the workbook.
    test.expect(test.acrossDatasets ? nullptr : m_workbook.GetDataset(m_sGeneric)->m_pDataFrame.get(), expected,
                *m_pWindow->GetGrid(test.grid));
  }
}

// A breakdown runs once for its settings: coming back to it, or changing
// the format or the law, runs nothing; the sector and bin choices apply to
// their breakdowns and show with them.
TEST_F(WindShearWindow, BreakdownsRunOnceForTheirSettingsAndShowTheirChoices) {
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  const auto shown = [this](QWidget* pControl) { return pControl->isVisibleTo(m_pWindow.get()); };
  // A chain again. "Month of year again" costs 0 runs although the hours ran in between, because
  // each breakdown remembers its own last settings and the hours do not overwrite the months'. The
  // sector count and the bin column cost 1 each, as they are changed while the breakdown that uses
  // them is on display.
  const struct {
    const char* what;
    std::function<void()> change;
    int runs;
    bool sectors;
    bool bins;
  } cases[] = {
      {"month of year", [this] { ChooseItem(*m_pWindow->GetVersusCombo(), VS_MONTH_OF_YEAR); }, 1, false, false},
      {"hour of day", [this] { ChooseItem(*m_pWindow->GetVersusCombo(), VS_HOUR_OF_DAY); }, 1, false, false},
      {"month of year again", [this] { ChooseItem(*m_pWindow->GetVersusCombo(), VS_MONTH_OF_YEAR); }, 0, false, false},
      {"log law", [this] { testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_LOG_LAW).click(); }, 0, false, false},
      {"tables", [this] { ChooseFormat(CDlgAnalyze::TABULAR); }, 0, false, false},
      {"sector", [this] { ChooseItem(*m_pWindow->GetVersusCombo(), VS_SECTOR); }, 1, true, false},
      {"8 sectors", [this] { ChooseItem(*m_pWindow->GetSectorsCombo(), 8); }, 1, true, false},
      {"data column", [this] { ChooseItem(*m_pWindow->GetVersusCombo(), VS_DATA_COLUMN); }, 1, false, true},
      {"bin column", [this] { testing::Choose(*m_pWindow->GetBinColumnCombo(), 1); }, 1, false, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const int nBefore = m_pWindow->GetUnitRuns();
    test.change();
    EXPECT_EQ(m_pWindow->GetUnitRuns() - nBefore, test.runs);
    // Read after every case, so the choices must also disappear again: the sector controls are
    // gone once the data column is chosen, and the bin controls were not there before it.
    EXPECT_EQ(shown(m_pWindow->GetSectorsCombo()), test.sectors);
    EXPECT_EQ(shown(m_pWindow->GetDirectionCombo()), test.sectors);
    EXPECT_EQ(shown(m_pWindow->GetBinColumnCombo()), test.bins);
    EXPECT_EQ(shown(m_pWindow->GetBinSettingsPanel()), test.bins);
  }
  // The argument picks one of the window's two sets: false for the speeds, true for the speed
  // deviations.
  const SWindShearSet& set = m_pWindow->GetSet(false);
  // The sector breakdown is no longer on display, but its set still holds the eight profiles of
  // its last run. That stored result is what makes coming back to it free.
  EXPECT_EQ(set.m_bySector.m_aSectorProfiles.size(), 8u);
  EXPECT_EQ(m_pWindow->GetLastRunSettings(false, VS_SECTOR)->m_kWDColumn,
            m_pWindow->GetDirectionCombo()->GetSelectedColumnKey());
  EXPECT_EQ(m_pWindow->GetLastRunSettings(false, VS_DATA_COLUMN)->m_kBinColumn,
            m_pWindow->GetBinColumnCombo()->GetSelectedColumnKey());
  // The sectors last ran before the bin column was changed, so their stored settings still have
  // the former column. This shows that a change made under one breakdown does not rewrite what
  // another one has recorded.
  EXPECT_FALSE(m_pWindow->GetBinColumnCombo()->GetSelectedColumnKey() ==
               m_pWindow->GetLastRunSettings(false, VS_SECTOR)->m_kBinColumn);
}

// A monthly series the user hid stays hidden when a new method refills
// the plot.
TEST_F(WindShearWindow, AHiddenMonthlySeriesStaysHidden) {
  // Method 2 now and 3 later, so the change is a real one and the plot is filled from new results.
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_MONTH_OF_YEAR);
  CPlotWindShearByMonthOfYear& plot = *m_pWindow->GetSet(false).m_pPlotByMonthOfYear;
  ASSERT_TRUE(plot.isVisibleTo(m_pWindow.get()));
  ASSERT_GE(plot.GetSeriesCount(), 1u);
  const std::string label = plot.GetSeriesLabel(0);
  plot.SetSeriesVisible(0, false);
  const int nRuns = m_pWindow->GetUnitRuns();
  ChooseItem(*m_pWindow->GetMethodCombo(), 3);
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1);
  // The label has to be the same first, or the visibility check would speak of a different series.
  ASSERT_EQ(plot.GetSeriesLabel(0), label);
  EXPECT_FALSE(plot.GetVisibilitySettings().IsShown(label));
}

// The tables of two breakdowns show the chosen law's parameter: a law
// change only redraws them.
TEST_F(WindShearWindow, TwoWayTablesShowTheChosenLawsParameter) {
  ChooseFormat(CDlgAnalyze::TABULAR);
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_MONTH_AND_HOUR);
  const CGridFormattedData& grid = *m_pWindow->GetGrid(Window::SPEED_BY_MONTH_AND_HOUR);
  // The unit the window itself holds, not one computed here: the law changes only which of its
  // parameters the table shows, so the same results must serve all three passes.
  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour& unit = m_pWindow->GetSet(false).m_byMonthAndHour;
  const int nRuns = m_pWindow->GetUnitRuns();
  // 0 stands for the log law and 1 for the power law. The third pass goes back to the log law, so
  // the table is seen to change in both directions.
  for (const int nLaw : {0, 1, 0}) {
    SCOPED_TRACE(nLaw);
    auto& radio = testing::Control<QRadioButton>(*m_pWindow, nLaw == 0 ? IDC_SHEAR_LOG_LAW : IDC_SHEAR_POWER_LAW);
    ASSERT_TRUE(radio.isEnabled());
    radio.click();
    CGridFormatterWindShearProfileByMonthOfYearAndHour expected(&unit);
    expected.m_eShownParameter = nLaw;
    testing::ExpectGridReads(grid, expected);
  }
  // Checked once at the end, for all three clicks together.
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns);
}

// Each choice shows exactly its own plot and draws it, for the speeds and
// for the speed deviations.
TEST_F(WindShearWindow, EachChoiceShowsItsPlot) {
  // The plots are found by control ID: 104 to 115 for the speeds, and the deviations' counterpart
  // 12 higher, so the profile against height is 104 and 116. The IDs do not follow the order of
  // the cases: the years and months have 114, after the sector pairs at 112 and 113. Across
  // datasets the same plots are used as for one.
  const struct {
    int versus;
    bool acrossDatasets;
    int speedPlot;
    int sdPlot;
  } cases[] = {
      {VS_HEIGHT, false, 104, 116},          {VS_MONTH_OF_YEAR, false, 105, 117},
      {VS_MONTH_OF_DATASET, false, 106, 118}, {VS_HOUR_OF_DAY, false, 107, 119},
      {VS_SECTOR, false, 108, 120},          {VS_DATA_COLUMN, false, 109, 121},
      {VS_DATA_COLUMN_AND_SECTOR, false, 110, 122}, {VS_MONTH_AND_HOUR, false, 111, 123},
      {VS_YEAR_AND_MONTH, false, 114, 126},  {VS_SECTOR_AND_MONTH, false, 112, 124},
      {VS_SECTOR_AND_HOUR, false, 113, 125}, {VS_HEIGHT_AND_MONTH, false, 115, 127},
      {VS_MONTH_OF_YEAR, true, 105, 117},    {VS_HOUR_OF_DAY, true, 107, 119},
      {VS_SECTOR, true, 108, 120},
  };
  // All 24 IDs are tested in every case, so a plot of the other set, or of the preceding choice,
  // that stays visible is caught.
  const std::vector<int> plots{104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                               116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127};
  for (const auto& test : cases) {
    ChooseDataset(test.acrossDatasets ? std::string() : m_sGeneric);
    // The versus entry is chosen again after each change of display, so a case does not depend on
    // whether the window keeps it when the display changes.
    for (const int nDisplay : {SPEED_SHEAR, SPEED_SD_SHEAR}) {
      SCOPED_TRACE(::testing::Message() << nDisplay << " vs " << test.versus
                                        << (test.acrossDatasets ? " across" : " one"));
      ChooseItem(*m_pWindow->GetDisplayCombo(), nDisplay);
      ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
      const int nShown = nDisplay == SPEED_SHEAR ? test.speedPlot : test.sdPlot;
      for (const int nID : plots) {
        EXPECT_EQ(testing::Control<QWidget>(*m_pWindow, nID).isVisibleTo(m_pWindow.get()), nID == nShown) << nID;
      }
      // Drawn without fault at the window's size.
      EXPECT_FALSE(testing::Control<QWidget>(*m_pWindow, nShown).grab().isNull());
    }
  }
}

// The settings of the time-series mean's breakdowns across datasets.
CVizadivaSettingsWindShear TimeSeriesMean(CVizadivaSettingsWindShear settings) {
  // The settings come by value, so the caller's own stay as they were. Method 0 is the time-series
  // mean, which these breakdowns use whatever method was chosen.
  settings.m_eShearAggregationMethod = 0;
  // Only the flag is cleared and the number stays. The row of the minimum speed at the target
  // height is hidden with these breakdowns, which have the every-sensor limit in its place.
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  return settings;
}

// How many cells two tables of the same shape read differently.
int CountDifferentCells(const CGridFormatter& a, const CGridFormatter& b) {
  // Counts over the area both tables have in common; rows or columns that only one of them has are
  // not counted, so tables of different shape need a check of their own. The cells are asked for
  // as column first, then row.
  int nDifferent = 0;
  for (int row = 0; row < std::min(a.GetNumberOfRows(), b.GetNumberOfRows()); ++row) {
    for (int col = 0; col < std::min(a.GetNumberOfColumns(), b.GetNumberOfColumns()); ++col) {
      nDifferent += a.GetCellText(col, row) != b.GetCellText(col, row) ? 1 : 0;
    }
  }
  return nDifferent;
}

// The sector breakdowns of the time-series mean, with the every-sensor
// exclusion enforced, read as their units computed directly; they run every
// time. Across datasets the speed deviations' breakdown runs on their own
// settings (not the speeds'), so it shows deviations.
TEST_F(WindShearWindow, TheTimeSeriesMeanSectorBreakdownsReadAsTheirUnits) {
  using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHourValmerosa;
  using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle;
  using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosa;
  using aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle;
  // The caboodles in these cases are given the datasets explicitly: those with speeds at several
  // heights, the same choice ExpectedSettings makes across datasets.
  const std::vector<std::string> datasetIDs =
      aeolyx_engine_lib::CWorkbookQuery(&m_workbook)
          .GetDatasetIDsWithSeveralHeights(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  const aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetDataset(m_sGeneric)->m_pDataFrame;
  using FExpect = std::function<void(const CVizadivaSettingsWindShear&, const CGridFormattedData&)>;
  // The comparison functions capture the frame and the dataset IDs by reference, which works
  // because the table is used up within this test. The expected method applies to the cases of one
  // dataset; those across datasets replace it with 0 through TimeSeriesMean.
  const struct {
    int display;
    int versus;
    bool acrossDatasets;
    std::int32_t method;    // chosen
    std::int32_t expected;  // the unit's, one dataset
    int grid;
    FExpect expect;
  } cases[] = {
      {SPEED_SHEAR, VS_SECTOR_VALMEROSA, false, 2, 2, Window::SPEED_BY_SECTOR,
       [&](const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
         CVizadivaWindShearProfileBySectorValmerosa unit;
         unit.Calculate(frame, settings);
         testing::ExpectGridReads(grid, CGridFormatterWindShearProfileBySectorValmerosa(&unit));
       }},
      {SPEED_SD_SHEAR, VS_SECTOR_VALMEROSA, false, 3, 2, Window::SD_BY_SECTOR,
       [&](const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
         CVizadivaWindShearProfileBySectorValmerosa unit;
         unit.Calculate(frame, settings);
         testing::ExpectGridReads(grid, CGridFormatterWindShearProfileBySectorValmerosa(&unit));
       }},
      {SPEED_SHEAR, VS_SECTOR_AND_HOUR_VALMEROSA, false, 2, 2, Window::SPEED_BY_SECTOR_AND_HOUR,
       [&](const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
         CVizadivaWindShearProfileBySectorAndHourValmerosa unit;
         unit.Generate(frame, settings);
         // The unit keeps its result in a member of the plain sector-and-hour type, so the plain
         // formatter can show it and no separate one is needed.
         CGridFormatterWindShearProfileBySectorAndHour expected(&unit.m_BySectorAndHour);
         expected.m_eShownParameter = m_pWindow->GetSpeedSettings() != nullptr &&
                                              testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_LOG_LAW).isChecked()
                                          ? 0
                                          : 1;
         testing::ExpectGridReads(grid, expected);
         // The plain hourly profiles beside it ran on the same settings.
         ASSERT_NE(m_pWindow->GetLastRunSettings(false, VS_HOUR_OF_DAY), nullptr);
         // The settings passed in carry the enforced exclusions and the cleared veer limit, so
         // this also proves that the hourly profiles ran with them and not with the settings of an
         // ordinary hourly breakdown.
         EXPECT_TRUE(*m_pWindow->GetLastRunSettings(false, VS_HOUR_OF_DAY) == settings);
       }},
      {SPEED_SHEAR, VS_SECTOR_VALMEROSA, true, 2, 2, Window::SPEED_BY_SECTOR_CABOODLE,
       [&](const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
         CVizadivaWindShearProfileBySectorValmerosaCaboodle caboodle;
         // Here the method and the minimum speed are replaced before the run. The cases of one
         // dataset hand the settings over unchanged.
         caboodle.GenerateVizadivas(m_workbook, datasetIDs, TimeSeriesMean(settings));
         ASSERT_EQ(caboodle.m_lstVizadivas.size(), 2u);
         testing::ExpectGridReads(grid, CGridFormatterWindShearProfileBySectorValmerosaCaboodle(caboodle));
       }},
      {SPEED_SD_SHEAR, VS_SECTOR_VALMEROSA, true, 3, 3, Window::SD_BY_SECTOR_CABOODLE,
       [&](const CVizadivaSettingsWindShear& settings, const CGridFormattedData& grid) {
         CVizadivaWindShearProfileBySectorCaboodle caboodle;
         caboodle.GenerateVizadivas(m_workbook, datasetIDs, TimeSeriesMean(settings));
         ASSERT_EQ(caboodle.m_lstVizadivas.size(), 2u);
         const CGridFormatterWindShearProfileBySectorCaboodle expected(&caboodle);
         testing::ExpectGridReads(grid, expected);
         // On the speeds' settings the table would read otherwise.
         CVizadivaWindShearProfileBySectorCaboodle speeds;
         speeds.GenerateVizadivas(m_workbook, datasetIDs, TimeSeriesMean(*m_pWindow->GetSpeedSettings()));
         // Shows that the comparison above can tell the two apart. If both settings gave the same
         // cells, it would pass whichever of them the window had used.
         EXPECT_GT(CountDifferentCells(expected, CGridFormatterWindShearProfileBySectorCaboodle(&speeds)), 0);
       }},
  };
  ChooseFormat(CDlgAnalyze::TABULAR);
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << " vs " << test.versus
                                      << (test.acrossDatasets ? " across" : " one"));
    const std::string datasetID = test.acrossDatasets ? std::string() : m_sGeneric;
    ChooseDataset(datasetID);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    const bool bSD = test.display == SPEED_SD_SHEAR;
    // The method is still chosen although its combo is hidden with this breakdown: for one dataset
    // the expected settings carry it, turned from 3 into 2 for the deviations.
    ChooseItem(bSD ? *m_pWindow->GetMethodSDCombo() : *m_pWindow->GetMethodCombo(), test.method);
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    EXPECT_FALSE(m_pWindow->GetMethodCombo()->isVisibleTo(m_pWindow.get())) << "the time-series mean is fixed";
    // The veer limit taken off (the masts have no veer column for it to
    // read): the expected settings hold none.
    auto& maxVeer = testing::Control<QCheckBox>(*m_pWindow, IDC_SHEAR_MAX_VEER_CHECK);
    // A click toggles, so it is made only when the box is on. Done without the test, the first
    // case would turn the limit off and the second would turn it on again.
    if (maxVeer.isChecked()) {
      maxVeer.click();
    }
    for (int nGrid = 0; nGrid < Window::kGrids; ++nGrid) {
      EXPECT_EQ(m_pWindow->GetGrid(nGrid)->isVisibleTo(m_pWindow.get()), nGrid == test.grid) << nGrid;
    }
    CVizadivaSettingsWindShear expected = ExpectedSettings(datasetID, bSD ? 2 : 1, test.expected);
    // The breakdown sets this flag itself, and ExpectedSettings does not know about it.
    expected.m_bEnforceAdditionalFilterCriteria = true;
    ASSERT_FALSE(m_pWindow->GetSpeedSettings()->m_ofMaxVeer.m_bIsSet);
    // The limit is off, but its number remains in the field. Copying the field whole keeps that
    // number the same on both sides.
    expected.m_ofMaxVeer = m_pWindow->GetSpeedSettings()->m_ofMaxVeer;
    test.expect(expected, *m_pWindow->GetGrid(test.grid));
    // Computed again on every change.
    const int nRuns = m_pWindow->GetUnitRuns();
    // The entry is already the current one, so nothing about the settings changes, and the run is
    // expected all the same. An ordinary breakdown of one dataset would cost 0 here.
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1);
  }
}

// The exclusions show with the time-series mean's breakdowns and reach
// both settings as typed.
TEST_F(WindShearWindow, TheExclusionsReachBothSettings) {
  const auto edit = [this](int nID) -> CSmartEdit& { return testing::Control<CSmartEdit>(*m_pWindow, nID); };
  const auto check = [this](int nID) -> QCheckBox& { return testing::Control<QCheckBox>(*m_pWindow, nID); };
  // The window opens without this breakdown, so the row must be hidden now and appear with the
  // choice made in the next line.
  EXPECT_FALSE(check(IDC_SHEAR_MAX_VEER_CHECK).isVisibleTo(m_pWindow.get()));
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_SECTOR_VALMEROSA);
  ASSERT_TRUE(check(IDC_SHEAR_MAX_VEER_CHECK).isVisibleTo(m_pWindow.get()));
  ASSERT_TRUE(check(IDC_SHEAR_MAX_VEER_CHECK).isEnabled()) << "the mast has vanes at three heights";
  // The minimum speed at the target height and the two exclusions do not show together.
  EXPECT_FALSE(check(IDC_SHEAR_MIN_SPEED_CHECK).isVisibleTo(m_pWindow.get()));
  // The cases add up, and turning a limit off keeps its number: after both clicks the veer limit
  // is still 20 and the speed limit 5, with the flags off. The first case changes only the veer,
  // so its 3.0 is the every-sensor speed the window starts with.
  const struct {
    const char* what;
    std::function<void()> change;
    aeolyx_engine_lib::COptionalFloat maxVeer;
    aeolyx_engine_lib::COptionalFloat everySensor;
  } cases[] = {
      {"veer 20", [&] { edit(IDC_SHEAR_MAX_VEER).SetTextImmediately("20"); }, {20.0f, true}, {3.0f, true}},
      {"speed 5", [&] { edit(IDC_SHEAR_EVERY_SENSOR_MIN_SPEED).SetTextImmediately("5"); }, {20.0f, true}, {5.0f, true}},
      {"no speed limit", [&] { check(IDC_SHEAR_EVERY_SENSOR_CHECK).click(); }, {20.0f, true}, {5.0f, false}},
      {"no veer limit", [&] { check(IDC_SHEAR_MAX_VEER_CHECK).click(); }, {20.0f, false}, {5.0f, false}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    test.change();
    // There is one row of controls for both sets, so speeds and deviations must get the same
    // limits and both be told to enforce them.
    for (const CVizadivaSettingsWindShear* pSettings : {m_pWindow->GetSpeedSettings(), m_pWindow->GetSpeedSDSettings()}) {
      EXPECT_TRUE(pSettings->m_ofMaxVeer == test.maxVeer);
      EXPECT_TRUE(pSettings->m_ofEverySensorMinSpeed == test.everySensor);
      EXPECT_TRUE(pSettings->m_bEnforceAdditionalFilterCriteria);
    }
    EXPECT_EQ(edit(IDC_SHEAR_MAX_VEER).isEnabled(), test.maxVeer.m_bIsSet);
    EXPECT_EQ(edit(IDC_SHEAR_EVERY_SENSOR_MIN_SPEED).isEnabled(), test.everySensor.m_bIsSet);
  }
}

// The hourly shear beside the hourly speed reads as its unit computed
// directly on the speed settings and is computed on every change; the
// format only redisplays.
TEST_F(WindShearWindow, TheShearAndSpeedByHourReadsAsItsUnit) {
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  // The method changes under this display, so the second case also shows that the speeds' method
  // combo governs it. The last case leaves the window on the tables, which are read below.
  const struct {
    const char* what;
    std::function<void()> change;
    int runs;
  } cases[] = {
      {"display", [this] { ChooseItem(*m_pWindow->GetDisplayCombo(), SHEAR_AND_SPEED_BY_HOUR); }, 1},
      {"method", [this] { ChooseItem(*m_pWindow->GetMethodCombo(), 0); }, 1},
      {"tables", [this] { ChooseFormat(CDlgAnalyze::TABULAR); }, 0},
  };
  for (const auto& test : cases) {
    const int nBefore = m_pWindow->GetUnitRuns();
    test.change();
    EXPECT_EQ(m_pWindow->GetUnitRuns() - nBefore, test.runs) << test.what;
  }
  // This display is by hour of day already, so there is nothing to choose under versus, while the
  // speed columns still matter.
  EXPECT_FALSE(m_pWindow->GetVersusCombo()->isVisibleTo(m_pWindow.get()));
  EXPECT_TRUE(m_pWindow->GetSpeedColumnList()->isVisibleTo(m_pWindow.get()));
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour unit;
  // Built for the mean speeds with method 0, the one chosen by the second case.
  unit.Generate(*m_workbook.GetDataset(m_sGeneric)->m_pDataFrame, ExpectedSettings(m_sGeneric, 1, 0));
  // A valid fit at noon, so that the table comparison has numbers to compare.
  ASSERT_TRUE(unit.m_ShearByHour.m_aHourProfiles[12].HasValidShearParameters());
  testing::ExpectGridReads(*m_pWindow->GetGrid(Window::HOURLY_SHEAR_AND_SPEED),
                           CGridFormatterWindShearProfileByHour(&unit.m_ShearByHour));
  // The table shows only the shear. The speeds drawn beside it are compared here straight from the
  // two units.
  EXPECT_EQ(m_pWindow->GetShearAndSpeedByHour().GetSpeedByHour(), unit.GetSpeedByHour());
  ChooseFormat(CDlgAnalyze::GRAPHICAL);
  EXPECT_TRUE(testing::Control<QWidget>(*m_pWindow, 103).isVisibleTo(m_pWindow.get()));
  EXPECT_TRUE(testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_LOG_LAW).isEnabled());
}

// The veer settings the window's units get: the frame's defaults with the
// window's breakdown choices and filter.
aeolyx_engine_lib::CVizadivaSettingsWindVeer ExpectedVeerSettings(const CDlgAnalyzeWindShear& window,
                                                                   const aeolyx_engine_lib::CDataFrame& frame,
                                                                   std::int32_t weighting) {
  // The direction columns are not set and stay at the frame's defaults, so this matches the window
  // only while the list of directions is as it started. A test that unticks one has to compare the
  // columns itself.
  aeolyx_engine_lib::CVizadivaSettingsWindVeer settings(frame);
  settings.m_eSpeedWeighting = weighting;
  settings.m_kBinColumn = window.GetBinColumnCombo()->GetSelectedColumnKey();
  settings.m_kWDColumn = window.GetDirectionCombo()->GetSelectedColumnKey();
  settings.m_iSectors = static_cast<std::uint64_t>(window.GetSectorsCombo()->GetNumberOfSectors());
  // The bins come from the speed settings, as there is a single bin panel and its bins go into the
  // speed and the veer settings alike.
  settings.m_BinSettings = window.GetSpeedSettings()->m_BinSettings;
  settings.m_FilterCriteria = *window.GetFilterCriteria();
  return settings;
}

// Each veer display's table reads as its unit computed directly on the
// frame's veer settings with the chosen weighting; a unit runs once for its
// settings.
TEST_F(WindShearWindow, EachVeerTableReadsAsItsUnit) {
  using namespace aeolyx_engine_lib;
  const CDataFrame& frame = *m_workbook.GetDataset(m_sGeneric)->m_pDataFrame;
  // The window formats directions with the user's number of decimals, so the expected tables have
  // to take the same preference. A fixed number would fail wherever it is set differently.
  const int nDecimals = GetUserPreferences().GetDecimalsWindDirection();
  using FExpect = std::function<void(const CVizadivaSettingsWindVeer&)>;
  const auto grid = [this](int nGrid) -> const CGridFormattedData& { return *m_pWindow->GetGrid(nGrid); };
  // The weighting is an index into the radio buttons listed below: 0 the associated speed, 1 the
  // primary speed, 2 none. The height appears twice, with 1 and then 2, so the second case has
  // nothing new but the weighting and must still run the profile again.
  const struct {
    int versus;
    std::int32_t weighting;
    std::vector<int> grids;
    FExpect expect;
  } cases[] = {
      {VS_HEIGHT, 1, {Window::VEER_PROFILE, Window::VEER_RESULTS},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfile unit;
         unit.Generate(frame, settings);
         // Two vanes at least, as a change of direction with height needs two of them.
         ASSERT_GE(unit.GetMeasurements().size(), 2u);
         testing::ExpectGridReads(grid(Window::VEER_PROFILE), CGridFormatterWindVeerProfileDirections(&unit, nDecimals));
         testing::ExpectGridReads(grid(Window::VEER_RESULTS), CGridFormatterWindVeerProfileResults(&unit, nDecimals));
       }},
      {VS_HEIGHT, 2, {Window::VEER_PROFILE, Window::VEER_RESULTS},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfile unit;
         unit.Generate(frame, settings);
         testing::ExpectGridReads(grid(Window::VEER_PROFILE), CGridFormatterWindVeerProfileDirections(&unit, nDecimals));
       }},
      {VS_MONTH_OF_YEAR, 2, {Window::VEER_BY_MONTH},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfileByMonth unit;
         unit.Generate(frame, settings);
         testing::ExpectGridReads(grid(Window::VEER_BY_MONTH), CGridFormatterWindVeerProfileByMonth(&unit, nDecimals));
       }},
      {VS_HOUR_OF_DAY, 0, {Window::VEER_BY_HOUR},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfileByHour unit;
         unit.Generate(frame, settings);
         testing::ExpectGridReads(grid(Window::VEER_BY_HOUR), CGridFormatterWindVeerProfileByHour(&unit, nDecimals));
       }},
      {VS_SECTOR, 1, {Window::VEER_BY_SECTOR},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfileBySector unit;
         unit.Generate(frame, settings);
         testing::ExpectGridReads(grid(Window::VEER_BY_SECTOR), CGridFormatterWindVeerProfileBySector(&unit, nDecimals));
       }},
      {VS_DATA_COLUMN, 1, {Window::VEER_BY_BIN},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfileByBin unit;
         unit.Generate(frame, settings);
         testing::ExpectGridReads(grid(Window::VEER_BY_BIN), CGridFormatterWindVeerProfileByBin(&unit, nDecimals));
       }},
      {VS_MONTH_AND_HOUR, 1, {Window::VEER_BY_MONTH_AND_HOUR},
       [&](const CVizadivaSettingsWindVeer& settings) {
         CVizadivaWindVeerProfileByMonthAndHour unit;
         unit.Generate(frame, settings);
         testing::ExpectGridReads(grid(Window::VEER_BY_MONTH_AND_HOUR),
                                  CGridFormatterWindVeerProfileByMonthAndHour(&unit, nDecimals));
       }},
  };
  ChooseFormat(CDlgAnalyze::TABULAR);
  ChooseItem(*m_pWindow->GetDisplayCombo(), DIRECTION_SHEAR);
  EXPECT_TRUE(m_pWindow->GetDirectionColumnList()->isVisibleTo(m_pWindow.get()));
  EXPECT_FALSE(m_pWindow->GetSpeedColumnList()->isVisibleTo(m_pWindow.get()));
  // The position in this array is the weighting's code in the settings, so the order of the
  // buttons must not be changed on its own.
  const int anWeightings[] = {IDC_SHEAR_WEIGHT_ASSOCIATED, IDC_SHEAR_WEIGHT_PRIMARY, IDC_SHEAR_WEIGHT_NONE};
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << "vs " << test.versus << " weighting " << test.weighting);
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    testing::Control<QRadioButton>(*m_pWindow, anWeightings[test.weighting]).click();
    for (int nGrid = 0; nGrid < Window::kGrids; ++nGrid) {
      EXPECT_EQ(m_pWindow->GetGrid(nGrid)->isVisibleTo(m_pWindow.get()),
                std::ranges::find(test.grids, nGrid) != test.grids.end())
          << nGrid;
    }
    const CVizadivaSettingsWindVeer expected = ExpectedVeerSettings(*m_pWindow, frame, test.weighting);
    // The settings are compared first, so the unit computed in the next line is known to run on
    // the same input as the window's.
    ASSERT_TRUE(*m_pWindow->GetVeerSettings() == expected);
    test.expect(expected);
    // Once for its settings.
    const int nRuns = m_pWindow->GetUnitRuns();
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    // With settings unchanged a veer unit is not run again, which the time-series breakdowns and
    // the side-by-side entries do on every choice.
    EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns);
  }
  // The profile runs on the direction columns left checked.
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_HEIGHT);
  // Read from the window's own unit before a vane is unticked. Afterwards exactly one measurement
  // must be missing, which shows that the change reached the calculation and not just the
  // settings.
  const std::size_t nAll = m_pWindow->GetVeerSet().m_profile.GetMeasurements().size();
  m_pWindow->GetDirectionColumnList()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(m_pWindow->GetVeerSettings()->m_akDirectionColumns, m_pWindow->GetDirectionColumnList()->GetCheckedColumnKeys());
  EXPECT_EQ(m_pWindow->GetVeerSet().m_profile.GetMeasurements().size(), nAll - 1);
}

// The hodograph's table reads as the points of the speed profile and the
// directions computed directly; the directions run every time, the speeds
// only when their settings changed.
TEST_F(WindShearWindow, TheHodographReadsAsItsUnits) {
  using namespace aeolyx_engine_lib;
  const CDataFrame& frame = *m_workbook.GetDataset(m_sGeneric)->m_pDataFrame;
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  ChooseFormat(CDlgAnalyze::TABULAR);
  int nRuns = m_pWindow->GetUnitRuns();
  // Arriving at the display costs two runs, while the change of weighting further down costs one,
  // because the weighting belongs to the directions and leaves the speed settings alone.
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_AND_DIRECTION_SHEAR);
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 2) << "the speeds, then the directions and the points";
  nRuns = m_pWindow->GetUnitRuns();
  testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_WEIGHT_NONE).click();
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1) << "the directions and the points only";
  EXPECT_TRUE(m_pWindow->GetGrid(Window::HODOGRAPH)->isVisibleTo(m_pWindow.get()));
  // The points are built from two finished profiles, so the speeds (method 2, the one chosen
  // above) and the directions (weighting 2, none) have to be generated before them.
  CVizadivaWindShearProfile speeds;
  speeds.GenerateFromSettings(frame, ExpectedSettings(m_sGeneric, 1, 2));
  CVizadivaWindVeerProfile directions;
  directions.Generate(frame, ExpectedVeerSettings(*m_pWindow, frame, 2));
  CVizadivaHodographData points;
  points.Generate(frame, speeds, directions);
  // At least two heights, so the curve and the table have something to show.
  ASSERT_GE(points.m_aPoints.size(), 2u);
  const CVizadivaHodographData& shown = m_pWindow->GetVeerSet().m_hodograph;
  // The number of points is compared first and is fatal, so a missing height is reported as such
  // and not as a row of differing cells.
  ASSERT_EQ(shown.m_aPoints.size(), points.m_aPoints.size());
  testing::ExpectGridReads(*m_pWindow->GetGrid(Window::HODOGRAPH),
                           CGridFormatterHodographData(points, GetUserPreferences().GetDecimalsHWS(),
                                                       GetUserPreferences().GetDecimalsWindDirection()));
  ChooseFormat(CDlgAnalyze::GRAPHICAL);
  EXPECT_TRUE(testing::Control<QWidget>(*m_pWindow, 134).isVisibleTo(m_pWindow.get()));
}

// The veer displays and the hodograph show their own plots and draw them.
TEST_F(WindShearWindow, EachVeerChoiceShowsItsPlot) {
  // A versus of -1 means that the display offers no such choice and the combo is left alone.
  const struct {
    int display;
    int versus;
    int plot;
  } cases[] = {
      {DIRECTION_SHEAR, VS_HEIGHT, 128},      {DIRECTION_SHEAR, VS_MONTH_OF_YEAR, 129},
      {DIRECTION_SHEAR, VS_HOUR_OF_DAY, 130}, {DIRECTION_SHEAR, VS_SECTOR, 131},
      {DIRECTION_SHEAR, VS_DATA_COLUMN, 132}, {DIRECTION_SHEAR, VS_MONTH_AND_HOUR, 133},
      {SPEED_AND_DIRECTION_SHEAR, -1, 134},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << " vs " << test.versus);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    if (test.versus >= 0) {
      ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    }
    // The IDs 128 to 134 are all the plots of this table, so exactly one of them may be visible.
    // The speed profile's plot, 104, is checked as well, since the window starts on it.
    for (int nID = 128; nID <= 134; ++nID) {
      EXPECT_EQ(testing::Control<QWidget>(*m_pWindow, nID).isVisibleTo(m_pWindow.get()), nID == test.plot) << nID;
    }
    EXPECT_FALSE(testing::Control<QWidget>(*m_pWindow, 104).isVisibleTo(m_pWindow.get()));
    EXPECT_FALSE(testing::Control<QWidget>(*m_pWindow, test.plot).grab().isNull());
  }
}

// The frequency displays plot exactly the valid values of the generated
// series of their settings (the law's parameter for the speeds, the
// absolute veer when asked), made once and then reused; the table reads as
// those values binned directly.
TEST_F(WindShearWindow, TheFrequencyDisplaysPlotTheValidValuesOfTheirSeries) {
  using namespace aeolyx_engine_lib;
  const CDataFrame& frame = *m_workbook.GetDataset(m_sGeneric)->m_pDataFrame;
  // Taken as a reference to the frame's own container, where the window finds its series too.
  // Asking it for a series with the window's settings should therefore return the one the window
  // plots and not add another.
  CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer(frame);
  const auto check = [this](int nID) -> QCheckBox& { return testing::Control<QCheckBox>(*m_pWindow, nID); };
  // The second and the last case change an option that the case before it left alone: the log law
  // for the speeds and the absolute veer, which is on at the start and turned off by the click.
  // Their order within the pairs matters.
  const struct {
    int display;
    std::function<void()> before;
    std::function<const CDataColumn&()> series;
    const char* label;
  } cases[] = {
      {SPEED_SHEAR_FREQUENCY, [] {},
       [&]() -> const CDataColumn& {
         return container.GetShearEntry(container.GetOrCreateShearColumn(*m_pWindow->GetSpeedSettings()))
             .m_columnPowerLawExponent;
       },
       "Power Law Exponent"},
      {SPEED_SHEAR_FREQUENCY,
       [this] {
         auto& logLaw = testing::Control<QRadioButton>(*m_pWindow, IDC_SHEAR_LOG_LAW);
         ASSERT_TRUE(logLaw.isEnabled());
         logLaw.click();
       },
       [&]() -> const CDataColumn& {
         return container.GetShearEntry(container.GetOrCreateShearColumn(*m_pWindow->GetSpeedSettings()))
             .m_columnSurfaceRoughness;
       },
       "Surface Roughness"},
      {SPEED_SD_SHEAR_FREQUENCY, [] {},
       [&]() -> const CDataColumn& {
         return container.GetSpeedSDShearEntry(container.GetOrCreateSpeedSDShearColumn(*m_pWindow->GetSpeedSDSettings()))
             .m_exponentColumn;
       },
       "Power Law Exponent"},
      {DIRECTION_SHEAR_FREQUENCY, [] {},
       [&]() -> const CDataColumn& {
         // The second argument asks for the absolute rate. The case after this one passes false,
         // in step with the box it unticks, and the label tells the two series apart.
         return container.GetVeerEntry(container.GetOrCreateVeerColumn(*m_pWindow->GetVeerSettings(), true)).m_column;
       },
       "Absolute Value of Wind Veer Rate"},
      {DIRECTION_SHEAR_FREQUENCY, [&] { check(IDC_SHEAR_ABSOLUTE_VEER).click(); },
       [&]() -> const CDataColumn& {
         return container.GetVeerEntry(container.GetOrCreateVeerColumn(*m_pWindow->GetVeerSettings(), false)).m_column;
       },
       "Wind Veer Rate"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << " " << test.label);
    ChooseFormat(CDlgAnalyze::GRAPHICAL);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    // Runs after the display was chosen, because the law and the absolute veer are options of the
    // display and may be out of reach before it.
    test.before();
    const CDataColumn& series = test.series();
    // Checks that the intended parameter was fetched; the counts below would not show a mix-up of
    // two series with equally many valid values.
    EXPECT_NE(series.GetLabel(false).find(test.label), std::string::npos) << series.GetLabel(false);
    std::vector<float> values;
    // The generated series has a value for each time step and marks those without a valid fit as
    // missing. Only the rest are plotted and binned, so they have to be sorted out in the same way
    // here.
    for (const float fValue : series.GetValues()) {
      if (fValue != MissingValue) {
        values.push_back(fValue);
      }
    }
    // Enough values for a meaningful distribution, so that the counts and the table below do not
    // agree merely because both are empty.
    ASSERT_GT(values.size(), 100u);
    EXPECT_EQ(m_pWindow->GetPlottedPoints(), values.size());
    EXPECT_EQ(m_pWindow->GetFrequencyPlots(test.display).m_pBelow->GetSeriesCount(), 1u);
    EXPECT_EQ(m_pWindow->GetFrequencyPlots(test.display).m_pBelow->GetTitle(), "Proportion Below");
    EXPECT_EQ(m_pWindow->GetFrequencyPlots(test.display).m_pAbove->GetTitle(), "Proportion Above");
    EXPECT_EQ(m_pWindow->GetFrequencyPlots(test.display).m_pHistogram->GetTitle(), "Frequency Histogram");
    EXPECT_TRUE(m_pWindow->GetFrequencyPlots(test.display).m_pHistogram->isVisibleTo(m_pWindow.get()));
    EXPECT_TRUE(m_pWindow->GetFrequencyPlots(test.display).m_pAbove->isVisibleTo(m_pWindow.get()));
    EXPECT_NE(testing::Text(*m_pWindow, IDC_SHEAR_PLOTTED_POINTS).find(test.display == DIRECTION_SHEAR_FREQUENCY
                                                                         ? "valid veer parameter"
                                                                         : "valid shear parameter"),
              std::string::npos);
    // The series is made once.
    const std::size_t nSets = container.GetShearEntries().size() + container.GetSpeedSDShearEntries().size();
    ChooseFormat(CDlgAnalyze::TABULAR);
    EXPECT_EQ(container.GetShearEntries().size() + container.GetSpeedSDShearEntries().size(), nSets);
    CVizadivaFrequencyByBin expected;
    // The speeds' distribution takes its bins from the speed settings, the other two from those of
    // the deviations.
    const CVizadivaSettingsWindShear& binsFrom =
        test.display == SPEED_SHEAR_FREQUENCY ? *m_pWindow->GetSpeedSettings() : *m_pWindow->GetSpeedSDSettings();
    ASSERT_TRUE(expected.BinAndFit(values, series.GetUnits().m_iUnits, series.GetUnitsText(), binsFrom.m_BinSettings, 0));
    // The three frequency tables stand in the same order as their displays, so the display's
    // distance from SPEED_SHEAR_FREQUENCY gives the grid's distance from the first table. An entry
    // put between them in only one of the two lists would shift the match.
    testing::ExpectGridReads(
        *m_pWindow->GetGrid(Window::SPEED_SHEAR_FREQUENCY_TABLE + test.display - SPEED_SHEAR_FREQUENCY),
        CGridFormatterFrequencyByBin(expected,
                                     static_cast<int>(utilities::GetDecimalPlacesNeededForValues(expected.m_afEdges, 7))));
  }
}

// By layer: the two-height combinations of the checked speed columns are
// offered and those checked become the side-by-side entries, computed on
// every change; the tables read as the layers computed directly.
TEST_F(WindShearWindow, TheLayersAreTheCheckedCombinations) {
  using namespace aeolyx_engine_lib;
  const CDataFrame& frame = *m_workbook.GetDataset(m_sGeneric)->m_pDataFrame;
  ChooseItem(*m_pWindow->GetMethodCombo(), 2);
  ChooseFormat(CDlgAnalyze::TABULAR);
  CCheckboxListOfColumnArrays& combinations = *m_pWindow->GetCombinationsList();
  // Hidden under the plain speed display, so its appearance below is due to the choice of the
  // layers.
  EXPECT_FALSE(combinations.isVisibleTo(m_pWindow.get()));
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR_BY_LAYER);
  ASSERT_TRUE(combinations.isVisibleTo(m_pWindow.get()));
  // Items 0 and 2 are ticked next, which takes three entries. Three heights are enough for that:
  // they make three pairs, first with second, first with third and second with third.
  ASSERT_GE(combinations.count(), 3);
  const int nOffered = combinations.count();
  // Two items that are not neighbours, so entries taken by position and not by their check mark
  // would be noticed.
  combinations.item(0)->setCheckState(Qt::Checked);
  combinations.item(2)->setCheckState(Qt::Checked);
  const std::vector<std::vector<std::string>> checked = combinations.GetCheckedColumnArrays();
  ASSERT_EQ(checked.size(), 2u);
  // The combinations are held through a pointer, so it has to be known to be set before the next
  // line reads through it.
  ASSERT_NE(m_pWindow->GetSpeedSettings()->m_paaTwoHeightColumnCombinations, nullptr);
  EXPECT_EQ(*m_pWindow->GetSpeedSettings()->m_paaTwoHeightColumnCombinations, checked);

  CVizadivaSettingsWindShear expected = ExpectedSettings(m_sGeneric, 1, 2);
  // Put in after the defaults were made, as ExpectedSettings knows nothing of the layers.
  expected.SetTwoHeightColumnCombinations(checked);
  const struct {
    int versus;
    std::vector<int> grids;
  } cases[] = {{VS_HEIGHT, {Window::SPEED_CABOODLE, Window::SPEED_CABOODLE_RESULTS}},
               {VS_HOUR_OF_DAY, {Window::SPEED_BY_HOUR_CABOODLE}},
               {VS_MONTH_OF_YEAR, {Window::SPEED_BY_MONTH_OF_YEAR_CABOODLE}}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.versus);
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    for (int nGrid = 0; nGrid < Window::kGrids; ++nGrid) {
      EXPECT_EQ(m_pWindow->GetGrid(nGrid)->isVisibleTo(m_pWindow.get()),
                std::ranges::find(test.grids, nGrid) != test.grids.end())
          << nGrid;
    }
    if (test.versus == VS_HEIGHT) {
      CVizadivaWindShearProfileCaboodle layers;
      // Works on the single frame, with an entry for each combination where the across-datasets
      // call makes one for each dataset. Two were ticked, so two are expected.
      layers.GenerateVizadivasForCombinations(frame, expected);
      ASSERT_EQ(layers.m_lstVizadivas.size(), 2u);
      testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_CABOODLE),
                               CGridFormatterWindShearProfileCaboodleSpeeds(&layers, true));
      testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_CABOODLE_RESULTS),
                               CGridFormatterWindShearProfileCaboodleResults(&layers));
      // The layers' results side by side at one width.
      const CGridFormattedData& results = *m_pWindow->GetGrid(Window::SPEED_CABOODLE_RESULTS);
      // Two columns at least, since one column alone could not show that the widths are equal.
      ASSERT_GE(results.GetNumberOfColumns(), 2);
      for (int nColumn = 0; nColumn < results.GetNumberOfColumns(); ++nColumn) {
        EXPECT_EQ(results.GetColumnWidth(nColumn), 100) << nColumn;
      }
    } else if (test.versus == VS_HOUR_OF_DAY) {
      CVizadivaWindShearProfileByHourCaboodle layers;
      layers.GenerateVizadivasForCombinations(frame, expected);
      testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_BY_HOUR_CABOODLE),
                               CGridFormatterWindShearProfileByHourCaboodle(&layers));
    } else {
      CVizadivaWindShearProfileByMonthOfYearCaboodle layers;
      layers.GenerateVizadivasForCombinations(frame, expected);
      testing::ExpectGridReads(*m_pWindow->GetGrid(Window::SPEED_BY_MONTH_OF_YEAR_CABOODLE),
                               CGridFormatterWindShearProfileByMonthOfYearCaboodle(&layers));
    }
    const int nRuns = m_pWindow->GetUnitRuns();
    ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    // Like the entries across datasets, and unlike the profile of one dataset, the layers run
    // again although the same entry was chosen.
    EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns + 1) << "computed every time";
  }
  // A speed column left out takes its combinations with it.
  m_pWindow->GetSpeedColumnList()->item(0)->setCheckState(Qt::Unchecked);
  // A pair needs both of its speeds. Of the three pairs that three speeds make, unticking one
  // speed leaves a single pair.
  EXPECT_LT(combinations.count(), nOffered);
}

// In master mode the window shows the speed settings and both column
// memories beside the displays, which start 400 pixels further right.
// Where the user set no width or start, the bin panel shows those of the
// bins the choice's unit made, beside the quantity it bins (the type of
// the bin column or of the generated series, the series' own name when it
// has no type). Those shown
// numbers are not the user's: coming back to a breakdown whose settings
// are unchanged computes nothing. A width the user types reaches the unit.
TEST_F(WindShearWindow, TheBinPanelShowsTheBinsOfTheUnitWhereTheUserSetNone) {
  using namespace aeolyx_engine_lib;
  const auto edit = [this](int nID) -> CSmartEdit& { return testing::Control<CSmartEdit>(*m_pWindow, nID); };
  // Reads the number as the panel shows it. Qt's toFloat gives 0 for a text that is no number, so
  // an empty or unreadable field fails the width check below.
  const auto shown = [&](int nID) { return edit(nID).text().toFloat(); };
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_DATA_COLUMN);
  // Bins of a direction column.
  CComboBoxOfColumns& binColumn = *m_pWindow->GetBinColumnCombo();
  // Moves the combo through its entries only to read their keys; the choice the window is to act
  // on is made with testing::Choose once a direction column is found, and the search stops at the
  // first one.
  for (int i = 0; i < binColumn.count(); ++i) {
    binColumn.setCurrentIndex(i);
    const CDataColumn* pColumn = m_workbook.GetDataColumn(binColumn.GetSelectedColumnKey());
    if (pColumn != nullptr && pColumn->GetMeasurementType() == EMeasurementType::WD) {
      testing::Choose(binColumn, i);
      break;
    }
  }
  // The edges are fetched through a function after the display was chosen, as the run that makes
  // them only happens then. Displays without a versus choice have -1.
  const struct {
    int display;
    int versus;
    std::function<const std::vector<float>&()> edges;
    const char* quantity;
  } cases[] = {
      {SPEED_SHEAR, VS_DATA_COLUMN, [this]() -> const auto& { return m_pWindow->GetSet(false).m_byBin.m_afBinEdges; },
       "Direction"},
      {SPEED_SHEAR, VS_DATA_COLUMN_AND_SECTOR,
       [this]() -> const auto& { return m_pWindow->GetSet(false).m_byBinAndSector.m_afBinEdges; }, "Direction"},
      {SPEED_SD_SHEAR, VS_DATA_COLUMN, [this]() -> const auto& { return m_pWindow->GetSet(true).m_byBin.m_afBinEdges; },
       "Direction"},
      {DIRECTION_SHEAR, VS_DATA_COLUMN, [this]() -> const auto& { return m_pWindow->GetVeerSet().m_byBin.m_afBinEdges; },
       "Direction"},
      {SPEED_SHEAR_FREQUENCY, -1, [this]() -> const auto& { return m_pWindow->GetFrequency(SPEED_SHEAR_FREQUENCY).m_afEdges; },
       "Shear"},
      {SPEED_SD_SHEAR_FREQUENCY, -1,
       [this]() -> const auto& { return m_pWindow->GetFrequency(SPEED_SD_SHEAR_FREQUENCY).m_afEdges; },
       "Power Law Exponent"},
      {DIRECTION_SHEAR_FREQUENCY, -1,
       [this]() -> const auto& { return m_pWindow->GetFrequency(DIRECTION_SHEAR_FREQUENCY).m_afEdges; }, "Veer"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << " vs " << test.versus);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    if (test.versus >= 0) {
      ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    }
    const std::vector<float>& edges = test.edges();
    // The width is taken as edges[2] - edges[1], which needs three edges.
    ASSERT_GE(edges.size(), 3u);
    // The second bin's width, as the first may be half.
    EXPECT_NEAR(shown(IDC_BIN_WIDTH_EDIT), edges[2] - edges[1], 1e-4f * std::fabs(edges[2] - edges[1]));
    // The tolerance is relative but never falls below 1e-4, because a start at or near 0 would
    // leave no room for the rounding of the shown text: 0 is allowed 0.0001, and 200 is allowed
    // 0.02.
    EXPECT_NEAR(shown(IDC_BIN_START_EDIT), edges[0], 1e-4f * std::max(1.0f, std::fabs(edges[0])));
    EXPECT_EQ(testing::Text(*m_pWindow, IDC_BIN_WIDTH_UNITS), test.quantity);
    EXPECT_EQ(m_pWindow->GetBinQuantityName(), test.quantity);
  }
  // The bins by direction, then the shear distribution's bins shown, then
  // the bins by direction again.
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR);
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_DATA_COLUMN);
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR_FREQUENCY);
  // Makes sure the panel really shows another width now. If both distributions happened to have
  // the same bins, the run count below would prove nothing.
  ASSERT_NE(shown(IDC_BIN_WIDTH_EDIT), m_pWindow->GetSet(false).m_byBin.m_afBinEdges[2] -
                                           m_pWindow->GetSet(false).m_byBin.m_afBinEdges[1]);
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_SHEAR);
  const int nRuns = m_pWindow->GetUnitRuns();
  ChooseItem(*m_pWindow->GetVersusCombo(), VS_DATA_COLUMN);
  // The panel has meanwhile held the numbers of another distribution. Had these been taken for the
  // user's own, the settings would differ from the last run's and the breakdown would run again.
  EXPECT_EQ(m_pWindow->GetUnitRuns(), nRuns) << "the shown bins changed no setting";
  // A width of the user's: 45 degrees wide bins.
  testing::Control<QCheckBox>(*m_pWindow, IDC_BIN_WIDTH_CHECK).click();
  // Typed after the box was ticked, which is what makes the width the user's own; until then the
  // field only shows the width the unit made.
  edit(IDC_BIN_WIDTH_EDIT).SetTextImmediately("45");
  // Fetched again after the change, since the bins were made anew.
  const std::vector<float>& edges = m_pWindow->GetSet(false).m_byBin.m_afBinEdges;
  ASSERT_GE(edges.size(), 3u);
  EXPECT_FLOAT_EQ(edges[2] - edges[1], 45.0f);
  EXPECT_FLOAT_EQ(shown(IDC_BIN_WIDTH_EDIT), 45.0f);
  // The flag tells a width the user set from one that is only shown, and it has to be in the
  // settings the unit ran on.
  EXPECT_TRUE(m_pWindow->GetLastRunSettings(false, VS_DATA_COLUMN)->m_BinSettings.m_fBinWidth.m_bIsSet);
}

// The units of the choice report their progress into a pop-up that is gone
// when they are done; those whose progress is not shown get none.
TEST_F(WindShearWindow, TheUnitsReportIntoAPopUpThatIsGoneAfterTheRun) {
  // Set and gone: an expired receiver; never set: an empty one.
  const auto reported = [](const callbacks::CCallbackTransmitter& unit) {
    const std::weak_ptr<callbacks::ICallbackReceiver> receiver = unit.GetReceiver();
    // Holds in both situations: no receiver may still be alive once the choice has been made, so
    // no unit can report into a pop-up that is gone.
    EXPECT_TRUE(receiver.expired());
    return receiver.owner_before(std::weak_ptr<callbacks::ICallbackReceiver>()) ||
           std::weak_ptr<callbacks::ICallbackReceiver>().owner_before(receiver);
  };
  // The hourly unit of the speeds appears twice in a row, first with a receiver and then without.
  // The second case has to clear what the first one left, so it would fail if the receiver were
  // merely not set again.
  const struct {
    bool acrossDatasets;
    int display;
    int versus;
    std::function<const callbacks::CCallbackTransmitter&()> unit;
    bool reported;
  } cases[] = {
      {false, SPEED_SHEAR, VS_HEIGHT, [this]() -> const auto& { return m_pWindow->GetSet(false).m_profile; }, true},
      {false, SPEED_SHEAR, VS_HOUR_OF_DAY, [this]() -> const auto& { return m_pWindow->GetSet(false).m_byHour; }, true},
      // Beside the hourly time-series mean the same unit reports nothing.
      {false, SPEED_SHEAR, VS_SECTOR_AND_HOUR_VALMEROSA,
       [this]() -> const auto& { return m_pWindow->GetSet(false).m_byHour; }, false},
      {false, SPEED_SD_SHEAR, VS_HEIGHT, [this]() -> const auto& { return m_pWindow->GetSet(true).m_profile; }, false},
      {false, SPEED_SD_SHEAR, VS_HOUR_OF_DAY, [this]() -> const auto& { return m_pWindow->GetSet(true).m_byHour; }, false},
      {false, SPEED_SD_SHEAR, VS_MONTH_AND_HOUR,
       [this]() -> const auto& { return m_pWindow->GetSet(true).m_byMonthAndHour; }, true},
      {false, SHEAR_AND_SPEED_BY_HOUR, -1, [this]() -> const auto& { return m_pWindow->GetShearAndSpeedByHour(); }, true},
      {false, DIRECTION_SHEAR, VS_HEIGHT, [this]() -> const auto& { return m_pWindow->GetVeerSet().m_profile; }, false},
      {true, SPEED_SHEAR, VS_HOUR_OF_DAY, [this]() -> const auto& { return m_pWindow->GetSet(false).m_byHourCaboodle; },
       true},
      {true, SPEED_SD_SHEAR, VS_HEIGHT, [this]() -> const auto& { return m_pWindow->GetSet(true).m_caboodle; }, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.display << " vs " << test.versus << (test.acrossDatasets ? " across" : ""));
    ChooseDataset(test.acrossDatasets ? std::string() : m_sGeneric);
    ChooseItem(*m_pWindow->GetDisplayCombo(), test.display);
    if (test.versus >= 0) {
      ChooseItem(*m_pWindow->GetVersusCombo(), test.versus);
    }
    EXPECT_EQ(reported(test.unit()), test.reported);
  }
}

// The veer rose, the hodograph and the histograms draw with the analysis
// plots' smaller fonts; the hodograph's speeds are named on its radial axis.
TEST_F(WindShearWindow, TheRoseTheHodographAndTheHistogramsTakeTheSmallerFonts) {
  const plotting::MPlotSettings::CFontSizeSetting smaller(12, 11, 10, 12, 11);
  // The veer rose keeps its plot inside and hands it out through GetPlot, while the others are
  // plots themselves. Gathered as pointers to the common base, all of them go through one loop.
  std::vector<const plotting::MPlot*> plots{&m_pWindow->GetVeerSet().m_pPlotBySector->GetPlot(),
                                            m_pWindow->GetVeerSet().m_pPlotHodograph};
  for (const int nDisplay : {SPEED_SHEAR_FREQUENCY, SPEED_SD_SHEAR_FREQUENCY, DIRECTION_SHEAR_FREQUENCY}) {
    plots.push_back(m_pWindow->GetFrequencyPlots(nDisplay).m_pHistogram);
  }
  for (const plotting::MPlot* pPlot : plots) {
    EXPECT_TRUE(pPlot->GetSettings().m_fontSizes == smaller) << pPlot->objectName().toStdString();
  }
  // Read before the hodograph is displayed and again after it was filled, so the units must be
  // there from the start and survive the drawing.
  EXPECT_EQ(m_pWindow->GetVeerSet().m_pPlotHodograph->GetPolarSettings().GetRadialUnitsText(), "m/s");
  ChooseItem(*m_pWindow->GetDisplayCombo(), SPEED_AND_DIRECTION_SHEAR);
  EXPECT_EQ(m_pWindow->GetVeerSet().m_pPlotHodograph->GetPolarSettings().GetRadialUnitsText(), "m/s");
}

// Stands outside the fixture because the setting has to be written before the window is built, and
// the fixture builds its window before the test body runs.
TEST(WindShearWindowMaster, ShowsTheDebugTextBesideTheDisplays) {
  // Declared first so that it is destroyed last, after the window and the workbook. It provides
  // the profile the next line writes to.
  testing::CTestApplicationServices services;
  // Switches the debug text on for the window made below.
  services.Profile().WriteProfileInt("Settings", "Master", 1);
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  const std::unique_ptr<Window> pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_WIND_SHEAR, workbook);
  ASSERT_NE(pWindow, nullptr);
  const auto& debug = testing::Control<QLabel>(*pWindow, IDC_SHEAR_DEBUG);
  // Fatal, since the text read next means little if the label is not on display.
  ASSERT_TRUE(debug.isVisibleTo(pWindow.get()));
  const std::string text = debug.text().toStdString();
  EXPECT_NE(text.find("m_akColumnsFromWhichToCalculateSpeed = "), std::string::npos);
  EXPECT_NE(text.find("m_akColumnsFromWhichToCalculateSpeedSD = "), std::string::npos);
  // The names alone could stand there without content, so the text must also contain the keys the
  // speed settings hold at this moment.
  EXPECT_NE(text.find(aeolyx_engine_lib::TriKeysToText(pWindow->GetSpeedSettings()->m_akColumnsFromWhichToCalculate)),
            std::string::npos);
  // The speed plot has to begin at least 5 pixels to the right of the debug text, so the two do
  // not overlap.
  EXPECT_GE(pWindow->GetSpeedProfilePlot()->x(), debug.geometry().right() + 5);
}

}  // namespace
}  // namespace ui
