/*
 * Covers the long-term patterns window, mostly on made-up masts with daily data over several
 * years. A test chooses dataset, display, column or type, format and filter through the window,
 * then builds the engine's unit for the same inputs and compares its formatted table, and often
 * the plotted series, with what is shown. Other tests cover the stored options, which controls
 * each display offers, when results are kept or made again, and what is said when nothing can be
 * drawn. The helpers at the top create the data and choose combo entries by their data, since the
 * position of a display changes with the dataset.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/longterm/long_term_analysis.h"
#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/annual_means_caboodle_table.h"
#include "grids/formatters/diurnal_profile_by_year_table.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "grids/formatters/homogeneity_tests_table.h"
#include "grids/formatters/monthly_means_caboodle_table.h"
#include "grids/formatters/monthly_profile_of_columns_table.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/reference_long_term_trends_table.h"
#include "grids/formatters/reference_periods_table.h"
#include "grids/formatters/single_statistic_tables.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/trend_tests_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"
#include "engine/foundation/numbers/float_statistics.h"
#include <QLabel>

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;
using Window = CDlgAnalyzeLongTermPatterns;

// From 1 July 2012, 2,191 days lead to 1 July 2018 and nine more follow. The record therefore
// touches seven calendar years, 2012 to 2018, but covers only 2013 to 2017 whole. Counts of 7
// years, 8 series and 5 annual means further down rest on this.
constexpr std::uint64_t kRecordDays = 2200;  // mid-2012 to mid-2018

// Daily values over six calendar years: a speed that rises year by year
// with a seasonal swing, a temperature, and on the first mast a direction.
void AddMast(CWorkbook& workbook, const std::string& id, bool bWithDirection, float fOffset) {
  // Created without a start and without steps; SetGrid then gives it its start, its daily step and
  // its length.
  aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0);
  aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2012-07-01T00:00:00Z", aeolyx_engine_lib::kMicrosecondsPerDay, kRecordDays);
  std::vector<float> speeds;
  std::vector<float> temperatures;
  std::vector<float> directions;
  for (std::uint64_t i = 0; i < kRecordDays; ++i) {
    const float fDay = static_cast<float>(i);
    // The trend of 0.0006 a day adds about 0.22 in a year. The sine has a period of 2 pi times
    // 58.1, about 365 days, and swings by 1.5 either way. The last term runs from 0 to 0.6 within
    // each seven days. Day 0 gives 6.0 plus the offset.
    speeds.push_back(fOffset + 6.0f + 0.0006f * fDay + 1.5f * std::sin(fDay / 58.1f) + static_cast<float>(i % 7) * 0.1f);
    temperatures.push_back(8.0f + 9.0f * std::sin(fDay / 58.1f));
    // As 37 and 360 have no common factor, each run of 360 days meets every whole degree once: day
    // 1 gives 37, day 10 gives 370 less 360, which is 10.
    directions.push_back(static_cast<float>((i * 37) % 360));
  }
  // The whole vector is replaced. It has one value for each of the kRecordDays steps, which is the
  // length the grid was given.
  aeolyx_engine_lib::testing::AddColumn(frame, "Speed", 3, 1, 80.0f).GetValuesForWriting(
      aeolyx_engine_lib::TestWriteKey()) = speeds;
  aeolyx_engine_lib::testing::AddColumn(frame, "Temp", 6, 1, 2.0f).GetValuesForWriting(
      aeolyx_engine_lib::TestWriteKey()) = temperatures;
  // A mast without this column has no mean direction, and the window then offers no rose by year.
  if (bWithDirection) {
    aeolyx_engine_lib::testing::AddColumn(frame, "Dir", 5, 1, 78.0f).GetValuesForWriting(
        aeolyx_engine_lib::TestWriteKey()) = directions;
  }
}

// Keeps the combo's order, so a comparison checks the sequence of the entries as well as the set.
std::vector<std::int64_t> ItemData(const CComboBoxOfIntegers& combo) {
  std::vector<std::int64_t> data;
  for (int i = 0; i < combo.count(); ++i) {
    data.push_back(combo.GetItemData(i));
  }
  return data;
}

// The type can be read only for the current entry, so each entry is made current in turn and the
// earlier one is put back at the end. Doing this in code does not send activated, the signal of a
// user's choice.
std::vector<std::int32_t> OfferedTypes(CComboBoxOfColumnTypes& combo) {
  const int nKept = combo.currentIndex();
  std::vector<std::int32_t> types;
  for (int i = 0; i < combo.count(); ++i) {
    combo.setCurrentIndex(i);
    types.push_back(combo.GetSelectedType());
  }
  combo.setCurrentIndex(nKept);
  return types;
}

// Chooses by the item's data, because the position varies: the display with the number 10 is the
// third entry, and the rose is missing for a mast without a direction. If the value is not listed,
// the test is marked as failed and the combo stays as it was.
void ChooseItemData(CComboBoxOfIntegers& combo, std::int64_t value) {
  for (int i = 0; i < combo.count(); ++i) {
    if (combo.GetItemData(i) == value) {
      testing::Choose(combo, i);
      return;
    }
  }
  ADD_FAILURE() << "no item " << value;
}

// North has a direction, South has none and reads 1.0 higher in speed. With two datasets the
// window opens on all of them, so tests of a single mast choose it first. Results of one mast left
// standing after a change to the other show up as wrong numbers.
class LongTermPatternsOfTwoMasts : public ::testing::Test {
 protected:
  void SetUp() override {
    AddMast(m_workbook, "North", true, 0.0f);
    AddMast(m_workbook, "South", false, 1.0f);
    m_pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_LONG_TERM_PATTERNS, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  // One mast chosen: the first entry stands for all datasets.
  void ChooseDataset(const std::string& datasetID) {
    // The dataset's ID can be read only for the current entry, so entries are made current until
    // one matches, and that one is then chosen as a user would.
    CComboBoxOfDatasets& datasets = *m_pWindow->GetDatasetCombo();
    for (int i = 0; i < datasets.count(); ++i) {
      datasets.setCurrentIndex(i);
      if (datasets.GetSelectedDatasetID() == datasetID) {
        testing::Choose(datasets, i);
        return;
      }
    }
    ADD_FAILURE() << datasetID;
  }
  // The IDs that a unit made in the test has to cover to match the window: every dataset when the
  // window stands on all, otherwise the single one chosen.
  std::vector<std::string> OneOrAll() const {
    return m_pWindow->GetDatasetSelectionState() == CDlgWorkbookBase::ALL_DATASETS
               ? m_workbook.GetDatasetIDs(true)
               : std::vector<std::string>{m_pWindow->GetDatasetCombo()->GetSelectedDatasetID()};
  }

  CWorkbook m_workbook;
  // Declared after the workbook and so destroyed before it.
  std::unique_ptr<Window> m_pWindow;
};

TEST(LongTermPatternsOfOneMast, AFirstOpeningShowsTheAnnualTrendAnalysisAt95Percent) {
  CWorkbook workbook;
  AddMast(workbook, "North", true, 0.0f);
  const auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_LONG_TERM_PATTERNS, workbook);
  ASSERT_NE(pWindow, nullptr);
  // A workbook with one dataset opens on that dataset, not on all, and so the trend analysis is on
  // offer from the start.
  EXPECT_EQ(pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ONE_DATASET);
  EXPECT_EQ(pWindow->GetDisplayMode(), Window::TREND_ANALYSIS);
  EXPECT_EQ(pWindow->GetSignificance(), 95.0f);
  EXPECT_EQ(pWindow->GetMeansFrequency(), Window::ANNUALLY);
  EXPECT_TRUE(pWindow->GetDisplayPlot(Window::TREND_ANALYSIS, false)->isVisible());
  EXPECT_TRUE(pWindow->GetTestsGrid(Window::TREND_ANALYSIS)->isVisible());
}

// The stored options are in force from the first computation; a level
// that rounds to none of the offered ones selects the first.
TEST(LongTermPatternsOfOneMast, ReadsItsStoredOptionsAndWritesThemWhenItCloses) {
  const struct {
    const char* szDisplay;  // null: not stored
    const char* szSignificance;
    const char* szFormat;
    const char* szFrequency;
    int nDisplay;
    float fSignificance;
    int nFormat;
    int nFrequency;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Window::TREND_ANALYSIS, 95.0f, Window::GRAPHICAL, Window::ANNUALLY},
      {"0", "", "1", "0", Window::ANNUAL_MEANS, 95.0f, Window::TABULAR, Window::ANNUALLY},
      {"9", "99.0", "0", "2", Window::DISCONTINUITY_ANALYSIS, 99.0f, Window::GRAPHICAL, Window::MONTHLY},
      {"8", "9.0000e+01", "0", "1", Window::TREND_ANALYSIS, 90.0f, Window::GRAPHICAL, Window::QUARTERLY},
      {"8", "97.4", "0", "0", Window::TREND_ANALYSIS, 90.0f, Window::GRAPHICAL, Window::ANNUALLY},
      {"8", "99.5", "0", "0", Window::TREND_ANALYSIS, 90.0f, Window::GRAPHICAL, Window::ANNUALLY},
  };
  // The rows walk through the ways a level can be stored. Missing and empty both give 95. "99.0"
  // and "9.0000e+01" are read as numbers. 97.4 rounds to 97 and 99.5 to 100, neither of which is
  // offered, so both end at 90, the first entry, and not at the nearest one.
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.szSignificance == nullptr ? "nothing stored" : entry.szSignificance);
    // Fresh services in each round keep one case's options out of the next. They are declared
    // before the window, so they are still there when it closes and writes.
    testing::CTestApplicationServices services;
    const std::pair<const char*, const char*> stored[] = {{"DisplayMode", entry.szDisplay},
                                                          {"SignificanceInPercent", entry.szSignificance},
                                                          {"FormatGraphicalOrTabular", entry.szFormat},
                                                          {"FrequencyAnnualQuarterlyOrMonthly", entry.szFrequency}};
    for (const auto& [szKey, szValue] : stored) {
      // A null entry is not written at all, which keeps a missing key apart from one stored as an
      // empty text.
      if (szValue != nullptr) {
        ASSERT_TRUE(services.Profile().WriteProfileString("DlgAnalyzeLongTerm", szKey, szValue));
      }
    }
    CWorkbook workbook;
    AddMast(workbook, "North", true, 0.0f);
    // Opened only after the profile is filled, since the stored options have to count from the
    // first computation on.
    auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_LONG_TERM_PATTERNS, workbook);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetDisplayMode(), entry.nDisplay);
    EXPECT_EQ(pWindow->GetSignificance(), entry.fSignificance);
    EXPECT_EQ(pWindow->GetMeansFrequency(), entry.nFrequency);
    EXPECT_TRUE(pWindow->GetFormatButton(entry.nFormat)->isChecked());
    // The discontinuity case is the one with monthly means. Its tests must exist and its plot must
    // show without another click, which would not be so if the options were applied after the
    // first run.
    if (entry.nDisplay == Window::DISCONTINUITY_ANALYSIS) {
      ASSERT_NE(pWindow->GetAnalysis()->GetTrendTestsMonthly(), nullptr);
      EXPECT_TRUE(pWindow->GetDisplayPlot(entry.nDisplay, false)->isVisible()) << "computed on the stored options";
    }

    // Display and format are changed, while frequency and significance stay as opened, so the
    // values written on closing are partly new and partly those read before.
    ChooseItemData(*pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS_HISTOGRAM);
    pWindow->GetFormatButton(Window::TABULAR)->click();
    // The window has to be gone before the profile is read, as it writes its options when it
    // closes.
    pWindow.reset();
    // The fallback of -1 is none of the expected numbers, so a key that was not written cannot
    // pass for a right answer.
    EXPECT_EQ(services.Profile().ReadProfileInt("DlgAnalyzeLongTerm", "DisplayMode", -1), 2);
    EXPECT_EQ(services.Profile().ReadProfileInt("DlgAnalyzeLongTerm", "FormatGraphicalOrTabular", -1), 1);
    EXPECT_EQ(services.Profile().ReadProfileInt("DlgAnalyzeLongTerm", "FrequencyAnnualQuarterlyOrMonthly", -1),
              entry.nFrequency);
    // The level is stored as text, so it is read back as a number. The test does not care how many
    // decimals or which notation the text uses.
    EXPECT_EQ(QString::fromStdString(services.Profile().ReadProfileString("DlgAnalyzeLongTerm",
                                                                          "SignificanceInPercent", ""))
                  .toFloat(),
              entry.fSignificance);
  }
}

// A change to the workbook that refills the lists keeps the column the
// user chose while it is listed; gone, the primary speed stands in.
TEST_F(LongTermPatternsOfTwoMasts, ARefreshKeepsTheChosenColumnWhileItIsListed) {
  const std::string datasetID = m_workbook.GetDatasetIDs(true).front();
  ChooseDataset(datasetID);
  auto& columns = testing::Control<CComboBoxOfColumns>(*m_pWindow, IDC_LONG_TERM_COLUMN);
  ASSERT_GT(columns.count(), 1);
  // The column selected before any choice, the primary speed. It is the one expected again at the
  // end.
  const TriKey speed = columns.GetSelectedColumnKey();
  testing::Choose(columns, columns.count() - 1);
  const TriKey chosen = columns.GetSelectedColumnKey();
  ASSERT_NE(chosen, speed);
  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetDataset(datasetID)->m_pDataFrame;
  // The duplicate makes the list longer, so entries may move. The check therefore compares column
  // keys, not positions.
  ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).DuplicateColumns({speed.m_sColumnID}));
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(columns.GetSelectedColumnKey(), chosen);

  // Now the chosen column itself goes, while the speed column is still in the frame to fall back
  // on.
  ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).RemoveColumn(chosen.m_sColumnID));
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(columns.GetSelectedColumnKey(), speed);
}

TEST_F(LongTermPatternsOfTwoMasts, OffersTheDisplaysOfItsModeAndFallsBackToTheFirst) {
  EXPECT_EQ(m_pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
  ChooseDataset("North");
  // The list is compared in order. South's differs from North's only in the missing 6, the rose by
  // year. With all datasets, the displays that need one column go and 12 appears.
  EXPECT_EQ(ItemData(*m_pWindow->GetDisplayCombo()),
            (std::vector<std::int64_t>{0, 1, 10, 3, 4, 5, 7, 6, 2, 8, 9, 11}));
  ChooseDataset("South");
  EXPECT_EQ(ItemData(*m_pWindow->GetDisplayCombo()), (std::vector<std::int64_t>{0, 1, 10, 3, 4, 5, 7, 2, 8, 9, 11}))
      << "no rose without a mean direction";
  ChooseDataset("North");
  EXPECT_EQ(m_pWindow->GetColumnCombo()->GetSelectedColumnKey(),
            m_workbook.GetDataset("North")->m_pDataFrame->FindColumnByID("Speed")->GetTriKey());

  // Entry 0 stands for all datasets.
  testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
  ASSERT_EQ(m_pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
  EXPECT_EQ(ItemData(*m_pWindow->GetDisplayCombo()), (std::vector<std::int64_t>{0, 1, 10, 3, 11, 12}));
  EXPECT_EQ(m_pWindow->GetDisplayMode(), Window::ANNUAL_MEANS) << "the trend analysis is not offered across";
}

// Which option rows each display shows, in both formats.
TEST_F(LongTermPatternsOfTwoMasts, ShowsTheOptionRowsOfTheDisplay) {
  ChooseDataset("North");
  const struct {
    int nDisplay;
    int nFormat;
    bool bType;
    bool bColumn;
    bool bTests;
    bool bNormalize;
  } cases[] = {
      {Window::ANNUAL_MEANS, Window::GRAPHICAL, true, false, false, true},
      {Window::ANNUAL_MEANS, Window::TABULAR, true, false, false, false},
      {Window::MONTHLY_MEANS, Window::GRAPHICAL, true, false, false, true},
      {Window::ROLLING_MEANS, Window::GRAPHICAL, true, false, false, true},
      {Window::TREND_ANALYSIS, Window::GRAPHICAL, false, true, true, false},
      {Window::DISCONTINUITY_ANALYSIS, Window::TABULAR, false, true, true, false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.nDisplay);
    // The format is set before the display, so the display opens directly in the format under
    // test.
    m_pWindow->GetFormatButton(entry.nFormat)->click();
    ChooseItemData(*m_pWindow->GetDisplayCombo(), entry.nDisplay);
    EXPECT_EQ(m_pWindow->GetTypeCombo()->isVisible(), entry.bType);
    EXPECT_EQ(m_pWindow->GetColumnCombo()->isVisible(), entry.bColumn);
    EXPECT_EQ(m_pWindow->GetSignificanceCombo()->isVisible(), entry.bTests);
    // The quarterly button stands for the choice of means frequency, which appears together with
    // the significance.
    EXPECT_EQ(m_pWindow->GetMeansButton(Window::QUARTERLY)->isVisible(), entry.bTests);
    EXPECT_EQ(m_pWindow->GetNormalizeBox()->isVisible(), entry.bNormalize);
    // Exactly one of plot and table is shown for each case, whichever display it is.
    const bool bGraph = entry.nFormat == Window::GRAPHICAL;
    EXPECT_EQ(m_pWindow->GetDisplayPlot(entry.nDisplay, false)->isVisible(), bGraph);
    EXPECT_EQ(m_pWindow->GetDisplayGrid(entry.nDisplay)->isVisible(), !bGraph);
    if (entry.bTests) {
      EXPECT_TRUE(m_pWindow->GetTestsGrid(entry.nDisplay)->isVisible()) << "the tests show in both formats";
    }
  }
  // Temperatures are not normalized, whatever the box says.
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS);
  m_pWindow->GetFormatButton(Window::GRAPHICAL)->click();
  // One click turns the box on. The normalized results then have a plot of their own, asked for
  // with true.
  m_pWindow->GetNormalizeBox()->click();
  EXPECT_TRUE(m_pWindow->IsNormalized());
  EXPECT_TRUE(m_pWindow->GetDisplayPlot(Window::ANNUAL_MEANS, true)->isVisible());
  ASSERT_TRUE(m_pWindow->GetTypeCombo()->SelectType(ToCode(EMeasurementType::TMP)));
  // SelectType changes the entry without sending activated, so the signal is sent by hand to make
  // the window take the new type.
  emit m_pWindow->GetTypeCombo()->activated(m_pWindow->GetTypeCombo()->currentIndex());
  EXPECT_FALSE(m_pWindow->GetNormalizeBox()->isVisible());
  // The box was clicked on and is now hidden. The window must answer for the type in force, not
  // for the state of the box, and go back to the plain plot.
  EXPECT_FALSE(m_pWindow->IsNormalized());
  EXPECT_TRUE(m_pWindow->GetDisplayPlot(Window::ANNUAL_MEANS, false)->isVisible());
}

TEST_F(LongTermPatternsOfTwoMasts, TheRollingMeansNeverOfferDirections) {
  ChooseDataset("North");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS);
  // Directions are selected first in a display that allows them, so the change to rolling means
  // has to replace a type already chosen, not just leave it off the list.
  ASSERT_TRUE(m_pWindow->GetTypeCombo()->SelectType(ToCode(EMeasurementType::WD)));
  emit m_pWindow->GetTypeCombo()->activated(m_pWindow->GetTypeCombo()->currentIndex());
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ROLLING_MEANS);
  const std::vector<std::int32_t> types = OfferedTypes(*m_pWindow->GetTypeCombo());
  EXPECT_EQ(std::count(types.begin(), types.end(), ToCode(EMeasurementType::WD)), 0);
  EXPECT_NE(m_pWindow->GetTypeCombo()->GetSelectedType(), ToCode(EMeasurementType::WD));
  // Shows that only directions were taken out, and that the list was not simply emptied or cut
  // down to speeds.
  EXPECT_NE(std::count(types.begin(), types.end(), ToCode(EMeasurementType::TMP)), 0);
}

// The means tables read as the caboodles made directly for the same
// datasets, type and filter, one mast and across both.
TEST_F(LongTermPatternsOfTwoMasts, TheMeansTablesReadAsTheirUnits) {
  const struct {
    const char* szDataset;  // empty: all datasets
    EMeasurementType type;
  } cases[] = {{"North", EMeasurementType::HWS}, {"South", EMeasurementType::TMP}, {"", EMeasurementType::HWS}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.szDataset);
    if (*entry.szDataset == '\0') {
      testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
    } else {
      ChooseDataset(entry.szDataset);
    }
    const bool bAll = *entry.szDataset == '\0';
    m_pWindow->GetFormatButton(Window::TABULAR)->click();
    ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS);
    // The type is chosen after the display, because the list of types depends on the display. The
    // signal is sent by hand, as a selection made in code does not send it.
    ASSERT_TRUE(m_pWindow->GetTypeCombo()->SelectType(ToCode(entry.type)));
    emit m_pWindow->GetTypeCombo()->activated(m_pWindow->GetTypeCombo()->currentIndex());
    // Read only after dataset, display and type are settled, so the direct units work with the
    // criteria the window itself uses.
    const aeolyx_engine_lib::CFilterCriteria& criteria = *m_pWindow->GetFilterCriteria();

    aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle annual;
    ASSERT_TRUE(annual.GenerateVizadivas(m_workbook, OneOrAll(), criteria, ToCode(entry.type), bAll));
    // Two units across both masts, one for a single mast. This makes sure the comparison of tables
    // covers as much as the case intends.
    ASSERT_EQ(annual.m_aVizadivas.size(), bAll ? 2u : 1u);
    EXPECT_TRUE(m_pWindow->GetDisplayGrid(Window::ANNUAL_MEANS)->isVisible());
    testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::ANNUAL_MEANS),
                             CGridFormatterAnnualMeansCaboodle(annual));

    // Monthly and rolling means are two displays over the same monthly unit, and their tables must
    // read alike.
    for (const int nDisplay : {Window::MONTHLY_MEANS, Window::ROLLING_MEANS}) {
      ChooseItemData(*m_pWindow->GetDisplayCombo(), nDisplay);
      aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle monthly;
      const std::int32_t nType = ToCode(entry.type);
      ASSERT_TRUE(monthly.GenerateVizadivasForDatasets(
          m_workbook, OneOrAll(), criteria, &nType, bAll, 0,
          aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month()));
      CGridFormatterMonthlyMeansCaboodle expected(monthly);
      // The monthly formatter prepares its cells here before it is read, unlike the annual one
      // above, which is compared as constructed.
      expected.PrepareData();
      testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(nDisplay), expected);
    }
  }
}

// A table whose results changed while the plot was shown is laid out from
// the new results when the switch to the table shows it, and a refresh
// with the table shown lays it out at once.
TEST_F(LongTermPatternsOfTwoMasts, ATableFilledWhileHiddenShowsTheLatestResults) {
  // Runs the analysis afresh for a mast's speed. It takes its filter from the window and expects
  // the window to stand on that column already, so it is called after the dataset has been chosen.
  const auto expectedStats = [&](const std::string& datasetID) {
    const TriKey key = m_workbook.GetDataset(datasetID)->m_pDataFrame->FindColumnByID("Speed")->GetTriKey();
    EXPECT_EQ(m_pWindow->GetColumnCombo()->GetSelectedColumnKey(), key);
    aeolyx_engine_lib::CVizadivaSettings settings(m_workbook);
    settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
    settings.m_kValueColumn = key;
    // The value column also serves as the bin column, here and in the other settings built by
    // these tests.
    settings.m_kBinColumn = key;
    auto upAnalysis = std::make_unique<aeolyx_engine_lib::CVizadivaLongTermAnalysis>(&m_workbook);
    upAnalysis->SetInputs(settings, TriKey(), 0);
    return upAnalysis;
  };
  ChooseDataset("North");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::TREND_ANALYSIS);
  // The monthly table is first shown with North's figures and then hidden, so there is an old
  // layout that could wrongly survive.
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  m_pWindow->GetMeansButton(Window::MONTHLY)->click();
  m_pWindow->GetFormatButton(Window::GRAPHICAL)->click();
  // The results change while the table is hidden. South's speeds are 1.0 higher, so North's old
  // figures could not pass in the comparison below.
  ChooseDataset("South");
  ASSERT_FALSE(m_pWindow->GetPeriodStatsGrid(Window::MONTHLY)->isVisible());
  const auto upSouth = expectedStats("South");
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  testing::ExpectGridReads(*m_pWindow->GetPeriodStatsGrid(Window::MONTHLY),
                           CGridFormatterPeriodStatsMonthly(*upSouth->GetPeriodStatsMonthly()));
  testing::ExpectGridReads(*m_pWindow->GetTestsGrid(Window::TREND_ANALYSIS),
                           CGridFormatterTrendTests(*upSouth->GetTrendTestsMonthly(), m_pWindow->GetSignificance()));

  // This time the table is in view when the dataset changes, and no format button is clicked
  // before it is read.
  ChooseDataset("North");
  const auto upNorth = expectedStats("North");
  testing::ExpectGridReads(*m_pWindow->GetPeriodStatsGrid(Window::MONTHLY),
                           CGridFormatterPeriodStatsMonthly(*upNorth->GetPeriodStatsMonthly()));
  // The quarterly table was not in view until now. It has to show North, the dataset in force, as
  // soon as its button is clicked.
  m_pWindow->GetMeansButton(Window::QUARTERLY)->click();
  testing::ExpectGridReads(*m_pWindow->GetPeriodStatsGrid(Window::QUARTERLY),
                           CGridFormatterPeriodStatsQuarterly(*upNorth->GetPeriodStatsQuarterly()));
}

// The statistics and tests tables read as the analysis run directly on
// the chosen column, for each means frequency and significance.
TEST_F(LongTermPatternsOfTwoMasts, TheTrendAndDiscontinuityTablesReadAsTheAnalysis) {
  ChooseDataset("South");
  const TriKey key = m_workbook.GetDataset("South")->m_pDataFrame->FindColumnByID("Speed")->GetTriKey();
  ASSERT_EQ(m_pWindow->GetColumnCombo()->GetSelectedColumnKey(), key);
  aeolyx_engine_lib::CVizadivaSettings settings(m_workbook);
  settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
  settings.m_kValueColumn = key;
  settings.m_kBinColumn = key;
  aeolyx_engine_lib::CVizadivaLongTermAnalysis analysis(&m_workbook);
  // One analysis answers for all three frequencies, so it is given its inputs once and then read
  // for each case.
  analysis.SetInputs(settings, TriKey(), 0);
  CGridFormatterPeriodStatsAnnual annual(*analysis.GetPeriodStatsAnnual());
  CGridFormatterPeriodStatsQuarterly quarterly(*analysis.GetPeriodStatsQuarterly());
  CGridFormatterPeriodStatsMonthly monthly(*analysis.GetPeriodStatsMonthly());
  // Both arrays are indexed by the window's frequency values, so they have to keep the order
  // annual, quarterly, monthly, which is 0, 1, 2.
  const CGridFormatter* const apStats[] = {&annual, &quarterly, &monthly};
  aeolyx_engine_lib::CVizadivaTrendTests* const apTests[] = {
      analysis.GetTrendTestsAnnual(), analysis.GetTrendTestsQuarterly(), analysis.GetTrendTestsMonthly()};
  // Guards the comparison against being made over a nearly empty table.
  ASSERT_GE(analysis.GetPeriodStatsAnnual()->m_Periods.size(), 6u);

  const struct {
    int nDisplay;
    int nFrequency;
    int nSignificance;
  } cases[] = {
      {Window::TREND_ANALYSIS, Window::ANNUALLY, 95},       {Window::TREND_ANALYSIS, Window::QUARTERLY, 90},
      {Window::DISCONTINUITY_ANALYSIS, Window::MONTHLY, 99}, {Window::DISCONTINUITY_ANALYSIS, Window::ANNUALLY, 95},
  };
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  // The cases mix display, frequency and significance instead of taking every combination, and
  // neighbouring cases differ in frequency and level, so each click has something to change.
  for (const auto& entry : cases) {
    SCOPED_TRACE(::testing::PrintToString(entry.nDisplay) + " " + ::testing::PrintToString(entry.nFrequency));
    ChooseItemData(*m_pWindow->GetDisplayCombo(), entry.nDisplay);
    m_pWindow->GetMeansButton(entry.nFrequency)->click();
    ChooseItemData(*m_pWindow->GetSignificanceCombo(), entry.nSignificance);
    ASSERT_EQ(m_pWindow->GetMeansFrequency(), entry.nFrequency);
    EXPECT_EQ(m_pWindow->GetSignificance(), static_cast<float>(entry.nSignificance));
    // The three statistics tables share one place in turn; only that of the chosen frequency may
    // be visible.
    for (int nFrequency = Window::ANNUALLY; nFrequency <= Window::MONTHLY; ++nFrequency) {
      EXPECT_EQ(m_pWindow->GetPeriodStatsGrid(nFrequency)->isVisible(), nFrequency == entry.nFrequency);
    }
    testing::ExpectGridReads(*m_pWindow->GetPeriodStatsGrid(entry.nFrequency), *apStats[entry.nFrequency]);
    const auto& tests = *apTests[entry.nFrequency];
    const float fLevel = static_cast<float>(entry.nSignificance);
    // The statistics table is the same for both displays. Only the tests table differs: trend
    // tests for one, homogeneity tests for the other, both from the same unit and at the chosen
    // level.
    if (entry.nDisplay == Window::TREND_ANALYSIS) {
      testing::ExpectGridReads(*m_pWindow->GetTestsGrid(entry.nDisplay), CGridFormatterTrendTests(tests, fLevel));
    } else {
      testing::ExpectGridReads(*m_pWindow->GetTestsGrid(entry.nDisplay),
                               CGridFormatterHomogeneityTests(tests, fLevel));
    }
  }
}

// The histogram bins the annual means of the years with enough data, its
// normal curve drawn over the bins; one year alone gets no curve.
TEST_F(LongTermPatternsOfTwoMasts, TheHistogramOfAnnualMeansBinsTheYearsWithEnoughData) {
  ChooseDataset("North");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS_HISTOGRAM);
  EXPECT_TRUE(m_pWindow->GetColumnCombo()->isVisible());
  const TriKey key = m_pWindow->GetColumnCombo()->GetSelectedColumnKey();
  const aeolyx_engine_lib::CDataColumn& column = *m_workbook.GetDataColumn(key);
  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual years;
  // Works out the annual means directly, with the window's filter, to know which years the
  // histogram has to bin.
  ASSERT_TRUE(years.GenerateForColumnKey(m_workbook, key, *m_pWindow->GetFilterCriteria()));
  const std::vector<float> means = years.GetMeansWithCoverage(
      aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverageGreaterThan1Month());
  // 2012 has 184 of its 366 days and 2018 has 190 of its 365, about half a year each, which is
  // below the coverage asked for. The five years between are complete.
  ASSERT_EQ(means.size(), 5u) << "2013 to 2017; the half years fall short";
  aeolyx_engine_lib::CVizadivaFrequencyByBin expected;
  // The limits on the number of bins are set before BinAndFit, which chooses the bins. With other
  // limits the edges would not match the window's.
  expected.m_nMinBins = 10;
  expected.m_nMaxBins = 20;
  ASSERT_TRUE(expected.BinAndFit(means, column.GetUnits().m_iUnits, column.GetUnitsText(),
                                 aeolyx_engine_lib::CVizadivaSettings(m_workbook).m_BinSettings, -1));
  EXPECT_EQ(m_pWindow->GetAnnualMeansHistogram().m_afEdges, expected.m_afEdges);
  EXPECT_EQ(m_pWindow->GetAnnualMeansHistogram().GetFrequencies(), expected.GetFrequencies());
  // Kept as a reference and read again at the end, so the last check looks at the same plot after
  // the filter has changed.
  auto& plot = static_cast<plotting::MPlotCurvilinearWithLegend*>(
                   m_pWindow->GetDisplayPlot(Window::ANNUAL_MEANS_HISTOGRAM, false))
                   ->GetCurvilinearPlot();
  // The bars and the fitted curve. The curve has 50 points of its own, independent of the bins.
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetXValueList(0), expected.m_afEdges);
  EXPECT_EQ(plot.GetSeriesLabel(1), "Best-fit normal distribution");
  EXPECT_EQ(plot.GetXValueList(1).size(), 50u);
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  // The number of decimals is worked out from the bin edges, so the labels in the expected table
  // are as precise as the window's.
  testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::ANNUAL_MEANS_HISTOGRAM),
                           CGridFormatterFrequencyByBin(
                               expected, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(expected.m_afEdges, 7))));

  // One calendar year of data: its mean alone, and no curve.
  aeolyx_engine_lib::CFilterCriteria restricted(*m_pWindow->GetFilterCriteria());
  // Only 2015 is left, so there is one annual mean. The bins still exist, but a normal curve needs
  // a spread and is dropped.
  restricted.GetTimeCriterionForChange().RestrictToDateRange(aeolyx_engine_lib::CDateRange(
      aeolyx_engine_lib::testing::T("2015-01-01T00:00:00Z"), aeolyx_engine_lib::testing::T("2016-01-01T00:00:00Z")));
  // A filter set in code takes three steps: give the panel the criteria, let it show them on its
  // controls, and tell the window. Without the last call the window would not be told of the
  // change.
  m_pWindow->GetFilterSubdialog()->SetFilterCriteria(restricted);
  m_pWindow->GetFilterSubdialog()->UpdateData(false);
  m_pWindow->OnFilterSettingsChanged();
  ASSERT_EQ(m_pWindow->GetAnnualMeansHistogram().GetCounts().size() > 0, true);
  m_pWindow->GetFormatButton(Window::GRAPHICAL)->click();
  EXPECT_EQ(plot.GetSeriesCount(), 1u) << "a single mean has no spread";
}

// One mast: its mean columns of the type; across: the primary column of
// the type of each mast.
TEST_F(LongTermPatternsOfTwoMasts, TheMonthlyProfileTableReadsAsItsCaboodle) {
  for (const char* szDataset : {"North", ""}) {
    SCOPED_TRACE(szDataset);
    if (*szDataset == '\0') {
      testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
    } else {
      ChooseDataset(szDataset);
    }
    m_pWindow->GetFormatButton(Window::TABULAR)->click();
    ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::MONTHLY_PROFILE);
    EXPECT_TRUE(m_pWindow->GetTypeCombo()->isVisible());
    // Settles that the window stands on speeds, since the keys collected next are those of the
    // speed columns.
    ASSERT_EQ(m_pWindow->GetTypeCombo()->GetSelectedType(), ToCode(EMeasurementType::HWS));
    std::vector<TriKey> keys;
    // For one mast this yields one key. Across both it yields the speed of each mast, in the order
    // of the dataset IDs.
    for (const std::string& datasetID : OneOrAll()) {
      keys.push_back(m_workbook.GetDataset(datasetID)->m_pDataFrame->FindColumnByID("Speed")->GetTriKey());
    }
    aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle profile;
    ASSERT_TRUE(profile.GenerateVizadivas(m_workbook, keys, *m_pWindow->GetFilterCriteria(), 1,
                                          aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month()));
    testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::MONTHLY_PROFILE),
                             CGridFormatterMonthlyProfile(profile));
    // The table is compared first and the plot only checked for being visible, which also puts the
    // format back before the next round.
    m_pWindow->GetFormatButton(Window::GRAPHICAL)->click();
    EXPECT_TRUE(m_pWindow->GetDisplayPlot(Window::MONTHLY_PROFILE, false)->isVisible());
  }
}

// The rose by year shows the data column above the direction and the
// sectors; its series are the direction's years in the column's shades
// and "All", its table the same unit.
TEST_F(LongTermPatternsOfTwoMasts, TheFrequencyRoseByYearShowsEachYearAndAll) {
  ChooseDataset("North");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::FREQUENCY_ROSE_BY_YEAR);
  ASSERT_TRUE(m_pWindow->GetColumnCombo()->isVisible());
  ASSERT_TRUE(m_pWindow->GetDirectionCombo()->isVisible());
  EXPECT_TRUE(m_pWindow->GetSectorsCombo()->isVisible());
  EXPECT_GT(m_pWindow->GetDirectionCombo()->y(), m_pWindow->GetColumnCombo()->y()) << "one row below";
  const TriKey direction = m_workbook.GetDataset("North")->m_pDataFrame->FindColumnByID("Dir")->GetTriKey();
  EXPECT_EQ(m_pWindow->GetDirectionCombo()->GetSelectedColumnKey(), direction);
  // Held only for the comparisons up to the change of the sector count; after that the unit is
  // asked for again.
  const aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear* pYears =
      m_pWindow->GetAnalysis()->GetFrequencyBySectorAndYear();
  aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear expected;
  expected.Generate(m_workbook, *m_pWindow->GetFilterCriteria(), direction, 12);
  // Seven years, since the half years 2012 and 2018 count here too. With "All" that makes the
  // eight series asserted for the rose.
  ASSERT_EQ(expected.m_aYears.size(), 7u);
  ASSERT_EQ(pYears->m_aYears.size(), expected.m_aYears.size());
  // The counts over all years are compared sector by sector, which would also show a window
  // working with other than the 12 sectors used here.
  EXPECT_EQ(pYears->m_AllYears.GetSectorCounts(), expected.m_AllYears.GetSectorCounts());
  plotting::MPlotRose& rose = static_cast<plotting::MPlotRoseWithLegend*>(
                                  m_pWindow->GetDisplayPlot(Window::FREQUENCY_ROSE_BY_YEAR, false))
                                  ->GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 8u);
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  CGridFormatterFrequencyBySectorAndYear table;
  ASSERT_TRUE(table.AddUnitsByYear(expected));
  testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::FREQUENCY_ROSE_BY_YEAR), table);

  // Another sector count renews the rose.
  ChooseItemData(*m_pWindow->GetSectorsCombo(), 8);
  // The unit is fetched from the analysis again, because another sector count makes a new result
  // and the earlier pointer may no longer hold.
  EXPECT_EQ(m_pWindow->GetAnalysis()->GetFrequencyBySectorAndYear()->m_AllYears.GetSectorCounts().size(), 8u);
}

// Twelve monthly means per year (missing months as gaps) and "All", the
// table over the same unit.
TEST_F(LongTermPatternsOfTwoMasts, TheMonthlyProfileByYearHasASeriesPerYearAndAll) {
  ChooseDataset("South");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::MONTHLY_PROFILE_BY_YEAR);
  EXPECT_TRUE(m_pWindow->GetColumnCombo()->isVisible());
  const TriKey key = m_workbook.GetDataset("South")->m_pDataFrame->FindColumnByID("Speed")->GetTriKey();
  aeolyx_engine_lib::CVizadivaSettings settings(m_workbook);
  settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
  settings.m_kValueColumn = key;
  settings.m_kBinColumn = key;
  aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth expected;
  // The direct unit is generated over the same column and filter, and serves both the plot's
  // values and the table below.
  ASSERT_TRUE(expected.Generate(m_workbook, settings));
  ASSERT_EQ(expected.m_Years.size(), 7u);
  auto& plot = static_cast<plotting::MPlotCurvilinearWithLegend*>(
                   m_pWindow->GetDisplayPlot(Window::MONTHLY_PROFILE_BY_YEAR, false))
                   ->GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 8u);
  // Series run from the first year to the last, with "All" after them, so with seven years index 0
  // is 2012 and index 7 is "All".
  EXPECT_EQ(plot.GetSeriesLabel(0), "2012");
  EXPECT_EQ(plot.GetSeriesLabel(7), "All");
  const std::vector<float>& first = plot.GetYValueList(0);
  ASSERT_EQ(first.size(), 12u);
  // Months are indexed from 0: January 2012 is index 0 and lies before the record, July is index 6
  // and is the first with data. The gap keeps its place, so the series still has twelve points.
  EXPECT_EQ(first[0], aeolyx_engine_lib::MissingValue) << "the record starts in July";
  EXPECT_FLOAT_EQ(first[6], expected.m_Years[0].m_aMonths[6].m_fMean);
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::MONTHLY_PROFILE_BY_YEAR),
                           CGridFormatterStatisticsByYearAndMonth(CGridFormatterStatisticsBase::MEAN, expected));
}

// A line per year with an hour of data and "All"; the table over the
// same unit as made directly.
TEST_F(LongTermPatternsOfTwoMasts, TheDiurnalProfileByYearHasALinePerYearAndAll) {
  ChooseDataset("South");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::DIURNAL_PROFILE_BY_YEAR);
  EXPECT_TRUE(m_pWindow->GetColumnCombo()->isVisible());
  // This display bins by hour of the day, so the panel for bin widths has no place in it.
  EXPECT_FALSE(m_pWindow->GetBinPanel()->isVisible());
  const TriKey key = m_workbook.GetDataset("South")->m_pDataFrame->FindColumnByID("Speed")->GetTriKey();
  aeolyx_engine_lib::CVizadivaSettings settings(m_workbook);
  settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
  settings.m_kValueColumn = key;
  settings.m_kBinColumn = key;
  aeolyx_engine_lib::CVizadivaDiurnalProfileByYear expected;
  ASSERT_TRUE(expected.Generate(m_workbook, settings));
  ASSERT_EQ(expected.m_aYears.size(), 7u);
  // The plot of this display is itself the curvilinear one, not a host with a legend around it as
  // for the monthly profile by year, so the cast differs.
  auto& plot = *static_cast<CPlotDiurnalProfile*>(m_pWindow->GetDisplayPlot(Window::DIURNAL_PROFILE_BY_YEAR, false));
  EXPECT_TRUE(plot.isVisible());
  ASSERT_EQ(plot.GetSeriesCount(), 8u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "2012");
  EXPECT_EQ(plot.GetSeriesLabel(7), "All");
  // Index 3 is 2015, a complete year. Index 7 is "All", which is compared with the unit's own
  // result for all years, not with a mean of the yearly lines.
  EXPECT_EQ(plot.GetYValueList(3), expected.m_aYears[3].GetHourlyMeans());
  EXPECT_EQ(plot.GetYValueList(7), expected.m_AllYears.GetHourlyMeans());
  EXPECT_EQ(plot.GetTitle(), "Diurnal Profile by Year");
  // The plotting library's fonts and ticks, not the analysis plots' smaller
  // ones nor the settings' defaults.
  EXPECT_EQ(plot.GetSettings().m_fontSizes, plotting::MPlotSettings::CFontSizeSetting(13, 11, 10, 13, 11));
  EXPECT_EQ(plot.GetMinorTickLength(), 2);
  EXPECT_EQ(plot.GetMajorTickLength(), 4);
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::DIURNAL_PROFILE_BY_YEAR),
                           CGridFormatterDiurnalProfileByYear(expected));
}

// Each year's histogram at the bin midpoints and "All", the tables by
// year; the panel shows the bins in use, and bins fixed there are used by
// the years but not by the histogram of annual means, which keeps its own.
TEST_F(LongTermPatternsOfTwoMasts, TheFrequencyHistogramByYearTakesTheBinsOfThePanel) {
  ChooseDataset("North");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::FREQUENCY_HISTOGRAM_BY_YEAR);
  CSubdlgBinSettings& panel = *m_pWindow->GetBinPanel();
  EXPECT_TRUE(panel.isVisible());
  EXPECT_FALSE(m_pWindow->GetSignificanceCombo()->isVisible());
  const TriKey key = m_workbook.GetDataset("North")->m_pDataFrame->FindColumnByID("Speed")->GetTriKey();
  // Makes the yearly histograms directly for given bins, so the automatic and the fixed bins can
  // go through the same checks.
  const auto expectedYears = [&](const aeolyx_engine_lib::CBinSettings& bins) {
    aeolyx_engine_lib::CVizadivaSettings settings(m_workbook);
    settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
    settings.m_kValueColumn = key;
    settings.m_kBinColumn = key;
    settings.m_BinSettings = bins;
    auto upYears = std::make_unique<aeolyx_engine_lib::CVizadivaFrequencyByBinAndYear>();
    EXPECT_TRUE(upYears->Generate(m_workbook, settings));
    return upYears;
  };
  // Compares plot and table together with one unit. It is called with the table in view, because a
  // hidden table is laid out only when it is shown.
  const auto checkShown = [&](const aeolyx_engine_lib::CVizadivaFrequencyByBinAndYear& years) {
    auto& plot = static_cast<plotting::MPlotCurvilinearWithLegend*>(
                     m_pWindow->GetDisplayPlot(Window::FREQUENCY_HISTOGRAM_BY_YEAR, false))
                     ->GetCurvilinearPlot();
    // One series for each year and one for "All". The check is fatal because the series are
    // indexed right after it, and it leaves only this lambda.
    ASSERT_EQ(plot.GetSeriesCount(), years.m_aYears.size() + 1);
    EXPECT_EQ(plot.GetSeriesLabel(0), "2012");
    EXPECT_EQ(plot.GetSeriesLabel(years.m_aYears.size()), "All");
    // The points stand in the middle of the bins, so there is one x value less than there are
    // edges: edges 0, 2 and 4 give 1 and 3.
    EXPECT_EQ(plot.GetXValueList(1), utilities::GetMidpoints(years.m_aYears[1].m_afEdges));
    EXPECT_EQ(plot.GetYValueList(1), years.m_aYears[1].GetFrequencies());
    CGridFormatterMultipleTableFrequencyByBin table;
    // The tables go in by year, each headed by the first year plus its index, and "All" comes
    // last. The comparison depends on that order.
    for (std::size_t i = 0; i < years.m_aYears.size(); ++i) {
      table.AddTable(years.m_aYears[i], QString::number(years.m_iFirstYear + static_cast<std::int64_t>(i)),
                     platform::MakeColorRef(255, 255, 255));
    }
    table.AddTable(years.m_AllYears, "All", platform::MakeColorRef(255, 255, 255));
    testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::FREQUENCY_HISTOGRAM_BY_YEAR), table);
  };
  // Default bin settings leave start and width to the unit.
  const auto automatic = expectedYears(aeolyx_engine_lib::CBinSettings());
  ASSERT_EQ(automatic->m_aYears.size(), 7u);
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  checkShown(*automatic);
  m_pWindow->GetFormatButton(Window::GRAPHICAL)->click();
  const std::vector<float>& edges = automatic->m_AllYears.m_afEdges;
  ASSERT_GE(edges.size(), 3u);
  // The width is not fixed, yet its field shows the value in use. Telling the two apart matters: a
  // width taken over as fixed would no longer adapt to the data.
  EXPECT_FALSE(panel.m_BinSettings.m_fBinWidth.m_bIsSet);
  EXPECT_FLOAT_EQ(panel.m_BinSettings.m_fBinWidth.m_fValue, edges[2] - edges[1]) << "the width in use";
  EXPECT_FLOAT_EQ(panel.m_BinSettings.m_fBinStart.m_fValue, edges.front());

  // The user fixes a width of 2 starting at 0.
  aeolyx_engine_lib::CBinSettings fixed;
  fixed.m_fBinWidth.m_bIsSet = true;
  fixed.m_fBinWidth.m_fValue = 2.0f;
  fixed.m_fBinStart.m_bIsSet = true;
  fixed.m_fBinStart.m_fValue = 0.0f;
  // As with the filter, the panel is given the settings, shows them on its controls, and the
  // window is then told by a direct call.
  panel.m_BinSettings = fixed;
  panel.UpdateData(false);
  m_pWindow->OnSettingsChanged();
  const auto byTwo = expectedYears(fixed);
  // Makes sure that the direct unit really used the fixed bins, with edges at 0 and then 2 apart,
  // before the window is compared with it.
  ASSERT_EQ(byTwo->m_AllYears.m_afEdges.front(), 0.0f);
  ASSERT_FLOAT_EQ(byTwo->m_AllYears.m_afEdges[2] - byTwo->m_AllYears.m_afEdges[1], 2.0f);
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  checkShown(*byTwo);

  // One panel serves two displays with separate bins. Going to the annual means must show their
  // own, still automatic, bins, and coming back must bring the fixed width of 2 again.
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS_HISTOGRAM);
  EXPECT_TRUE(panel.isVisible());
  EXPECT_FALSE(panel.m_BinSettings.m_fBinWidth.m_bIsSet) << "the annual means keep their own bins";
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::FREQUENCY_HISTOGRAM_BY_YEAR);
  EXPECT_TRUE(panel.m_BinSettings.m_fBinWidth.m_bIsSet);
  EXPECT_EQ(panel.m_BinSettings.m_fBinWidth.m_fValue, 2.0f);
}

// The profile by year keeps every month; the rose by year every sector.
TEST_F(LongTermPatternsOfTwoMasts, TheFilterOffersNoMonthsToTheProfileByYearNorSectorsToTheRose) {
  ChooseDataset("North");
  CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
  const struct {
    // A display that spreads its data over months or sectors would be left with holes if the
    // filter took some of them out, so that part of the filter is not offered. The histogram of
    // annual means has neither limit.
    int nDisplay;
    bool bMonths;
    bool bSectors;
  } cases[] = {{Window::MONTHLY_PROFILE_BY_YEAR, false, true},
               {Window::FREQUENCY_ROSE_BY_YEAR, true, false},
               {Window::ANNUAL_MEANS_HISTOGRAM, true, true}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.nDisplay);
    ChooseItemData(*m_pWindow->GetDisplayCombo(), entry.nDisplay);
    // Called directly, so the panel's state is also checked after a change of dataset selection
    // has run over it and not only after the choice of display.
    m_pWindow->OnDatasetSelectionChanged();
    EXPECT_EQ(filter.m_bMonthsEnabled, entry.bMonths);
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP).m_bVisible, entry.bSectors);
  }
}

// In master mode the window names the most and least typical years of the
// chosen column.
TEST(LongTermPatternsOfOneMast, TheMasterModeNamesTheTypicalYears) {
  for (const bool bMaster : {false, true}) {
    SCOPED_TRACE(bMaster);
    testing::CTestApplicationServices services;
    // Written before the window is made, so the mode is in the profile when it opens. The services
    // are new in each round, so the modes do not mix.
    services.Profile().WriteProfileInt("Settings", "Master", bMaster ? 1 : 0);
    CWorkbook workbook;
    AddMast(workbook, "North", true, 0.0f);
    const auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_LONG_TERM_PATTERNS, workbook);
    ASSERT_NE(pWindow, nullptr);
    // Without the mode the line must be hidden; its text is then not looked at.
    EXPECT_EQ(pWindow->GetTypicalYearLine()->isVisible(), bMaster);
    if (bMaster) {
      const aeolyx_engine_lib::CVizadivaTypicalityTest* pTest = pWindow->GetAnalysis()->GetTypicalityTest();
      ASSERT_NE(pTest, nullptr);
      // A negative year stands for none found and is shown as "unknown".
      const auto year = [](std::int64_t nYear) { return nYear < 0 ? std::string("unknown") : std::to_string(nYear); };
      EXPECT_EQ(pWindow->GetTypicalYearLine()->text().toStdString(),
                "Most/least typical year: " + year(pTest->GetMostTypicalYear()) + "/" +
                    year(pTest->GetLeastTypicalYear()));
    }
  }
}

// The reference periods of both masts as the unit finds them; the Pareto
// box lists fewer of the same periods without looking for them again. The
// long-term trends take only records of fifteen years, here none.
TEST_F(LongTermPatternsOfTwoMasts, TheReferenceTablesReadAsTheirUnitsInEitherFormat) {
  testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::REFERENCE_PERIODS);
  EXPECT_TRUE(m_pWindow->GetParetoOnlyBox()->isVisible());
  // These displays have no plot, so the graphical format cannot be chosen, and the table has to
  // show although that format was in force.
  EXPECT_FALSE(m_pWindow->GetFormatButton(Window::GRAPHICAL)->isEnabled());
  EXPECT_TRUE(m_pWindow->GetDisplayGrid(Window::REFERENCE_PERIODS)->isVisible()) << "a table in the graphical format";
  aeolyx_engine_lib::CVizadivaReferencePeriods periods;
  ASSERT_TRUE(periods.Generate(m_workbook, m_workbook.GetDatasetIDs(true), *m_pWindow->GetFilterCriteria()));
  // The full list must be longer than the reduced one, or the box could do nothing and still pass.
  ASSERT_GT(periods.GetPeriodIndices(false).size(), periods.GetPeriodIndices(true).size());
  // The address of the result serves as its identity. It must stay the same through the clicks,
  // which shows that the box only filters what is listed.
  const auto* pFound = m_pWindow->GetReferencePeriodsResult();
  for (const bool bParetoOnly : {false, true, false}) {
    // A click toggles the box, so it is made only when the state differs. The first round tests
    // the list as it opens, and the last one that unticking brings the full list back.
    if (m_pWindow->GetParetoOnlyBox()->isChecked() != bParetoOnly) {
      m_pWindow->GetParetoOnlyBox()->click();
    }
    EXPECT_EQ(m_pWindow->GetReferencePeriodsResult(), pFound) << "not looked for again";
    testing::ExpectGridReads(*m_pWindow->GetDisplayGrid(Window::REFERENCE_PERIODS),
                             CGridFormatterReferencePeriods(periods, bParetoOnly));
  }

  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::LONG_TERM_TRENDS);
  EXPECT_TRUE(m_pWindow->GetTypeCombo()->isVisible());
  EXPECT_TRUE(m_pWindow->GetSignificanceCombo()->isVisible());
  EXPECT_FALSE(m_pWindow->GetParetoOnlyBox()->isVisible());
  EXPECT_TRUE(m_pWindow->GetDisplayGrid(Window::LONG_TERM_TRENDS)->isVisible());
  // The result exists but lists no dataset: the calculation ran and found every record shorter
  // than the 15 years it asks for.
  ASSERT_NE(m_pWindow->GetLongTermTrendsResult(), nullptr);
  EXPECT_TRUE(m_pWindow->GetLongTermTrendsResult()->m_aDatasets.empty()) << "six years are too few";
  EXPECT_EQ(m_pWindow->GetLongTermTrendsResult()->m_iMinimumLength, 15u);
}

// The reference period of the ten-minute mast and the hourly dataset that
// shares its last half day, 2016: both datasets are counted on the mast's
// grid (the workbook's first), the hourly speeds held through their six
// steps, against one count of the period's possible steps there, as pandas
// counts them; the filter panel's note says so. Over the whole record the
// mast's 188 valid of the year's 52,704 ten-minute steps and the hourly
// dataset's 24 hours, 144 steps; under a condition on the hourly speed (8
// to 13 m/s) that eight of its hours meet, on the filter's grid or the
// hourly one, the 48 ten-minute steps of those hours possible, 24 of them
// valid for the mast (the four hours it shares) and all 48 for the hourly
// dataset; under concurrency across datasets both count the one chain of
// the half day they share, its 72 ten-minute steps, of the workbook's
// record possible on that grid (the mast's 195 steps and the 72 of the
// hourly dataset's half day after it: 267 ten-minute steps), no step past
// the record holding concurrent values. The period's recovery is of the
// datasets' mean count. Another display counts each dataset on its own
// grid and says nothing of the mast's.
TEST(LongTermPatternsOfAMastAndItsHourlyPart, EveryDatasetCountsTheMastsStepsInTheReferencePeriod) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile, testing::kHourlyPartOfTheMastFile});
  ASSERT_EQ(workbook.m_apDatasets.size(), 2u);
  // The hourly part was imported second, after the mast whose grid does the counting.
  const aeolyx_engine_lib::CDataFrame& hourly = *workbook.m_apDatasets[1]->m_pDataFrame;
  // The condition used by two of the cases is put on the hourly dataset's speed, so the filter
  // starts from the coarser of the two grids.
  const TriKey hourlySpeed = hourly.FindColumnByID("Spd80mN")->GetTriKey();
  enum class EFilter { WHOLE_RECORD, SOME_HOURS, SOME_HOURS_ON_THE_HOURLY_GRID, CONCURRENT };
  struct SCase {
    EFilter eFilter;
    // The period's possible points and recovery, then each dataset's
    // valid points and recovery.
    std::vector<std::string> texts;
    double dMastMean;
    double dHourlyMean;
  };
  // The period's recovery follows from the mean of the two counts: 188 and 144 give 166, which is
  // 0.31 percent of 52,704; 24 and 48 give 36, which is 75 percent of 48. With concurrency both
  // counts are 72, so all three recoveries are 72 of 267, or 26.97 percent.
  const SCase cases[] = {
      {EFilter::WHOLE_RECORD, {"52,704", "0.31", "188", "0.36", "144", "0.27"}, 9.564777, 10.447833},
      {EFilter::SOME_HOURS, {"48", "75.00", "24", "50.00", "48", "100.00"}, 11.687083, 10.338750},
      {EFilter::SOME_HOURS_ON_THE_HOURLY_GRID, {"48", "75.00", "24", "50.00", "48", "100.00"}, 11.687083, 10.338750},
      {EFilter::CONCURRENT, {"267", "26.97", "72", "26.97", "72", "26.97"}, 13.785, 13.768333},
  };
  const auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_LONG_TERM_PATTERNS, workbook);
  ASSERT_NE(pWindow, nullptr);
  testing::Choose(*pWindow->GetDatasetCombo(), 0);
  ChooseItemData(*pWindow->GetDisplayCombo(), Window::REFERENCE_PERIODS);
  // A copy of the filter the window opened with. Each case starts from it, so the conditions of
  // one case do not pile up on the next.
  const aeolyx_engine_lib::CFilterCriteria opening(*pWindow->GetFilterCriteria());
  for (const SCase& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.eFilter));
    aeolyx_engine_lib::CFilterCriteria filter(opening);
    if (each.eFilter == EFilter::SOME_HOURS || each.eFilter == EFilter::SOME_HOURS_ON_THE_HOURLY_GRID) {
      filter.AddDataCriterionBetween(hourlySpeed, 8.0f, 13.0f, false);
    }
    // The same condition as in the case before, but with the hourly frame as the filter's time
    // context. The expected texts are equal on purpose: the grid the filter is stated on must not
    // change the counts.
    if (each.eFilter == EFilter::SOME_HOURS_ON_THE_HOURLY_GRID) {
      filter.SetTimeContext(hourly);
    }
    // Concurrency is asked for across datasets, so only steps at which both have values are
    // counted for either.
    if (each.eFilter == EFilter::CONCURRENT) {
      filter.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
    }
    pWindow->GetFilterSubdialog()->SetFilterCriteria(filter);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    const CGridFormattedData& grid = *pWindow->GetDisplayGrid(Window::REFERENCE_PERIODS);
    // One row, for the single reference period found. The columns are read by fixed index below,
    // so their number is settled first.
    ASSERT_EQ(grid.GetNumberOfRows(), 1);
    ASSERT_EQ(grid.GetNumberOfColumns(), 14);
    // Negative rows are heading rows. Here they name the dataset over its group of columns, the
    // mast's from column 6 and the hourly one's from column 10.
    EXPECT_EQ(grid.GetText(6, -3).toStdString(), "mast");
    EXPECT_EQ(grid.GetText(10, -3).toStdString(), "mast_hou");
    std::vector<std::string> shown;
    // Columns 2 and 4 hold the period's possible points and recovery, 6 and 7 the mast's valid
    // points and recovery, 10 and 11 those of the hourly dataset. The means in 8 and 12 are
    // compared as numbers further down, not as text.
    for (const int col : {2, 4, 6, 7, 10, 11}) {
      shown.push_back(grid.GetText(col, 0).toStdString());
    }
    EXPECT_EQ(shown, each.texts);
    EXPECT_NEAR(grid.GetText(8, 0).toDouble(), each.dMastMean, 0.0011);
    EXPECT_NEAR(grid.GetText(12, 0).toDouble(), each.dHourlyMean, 0.0011);
    const QLabel* pNote = pWindow->GetFilterSubdialog()->GetReachNote();
    ASSERT_NE(pNote, nullptr);
    EXPECT_FALSE(pNote->isHidden());
    EXPECT_NE(pNote->text().toStdString().find("Counted on mast's 10-minute steps."), std::string::npos)
        << pNote->text().toStdString();
  }
  // The filter is put back to the condition on the hourly speed, so the note is tested under a
  // filter for which it did appear in the reference display.
  aeolyx_engine_lib::CFilterCriteria someHours(opening);
  someHours.AddDataCriterionBetween(hourlySpeed, 8.0f, 13.0f, false);
  pWindow->GetFilterSubdialog()->SetFilterCriteria(someHours);
  pWindow->GetFilterSubdialog()->UpdateData(false);
  pWindow->OnFilterSettingsChanged();
  ChooseItemData(*pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS);
  const QLabel* pNote = pWindow->GetFilterSubdialog()->GetReachNote();
  // The note may have other things to say here, so it passes either hidden or without the words
  // about a common grid.
  EXPECT_TRUE(pNote->isHidden() || !pNote->text().contains("Counted on")) << pNote->text().toStdString();
}

// The format switch only shows and hides: the units stay as they are.
TEST_F(LongTermPatternsOfTwoMasts, TheFormatSwitchRedisplaysWithoutRecalculating) {
  ChooseDataset("North");
  ChooseItemData(*m_pWindow->GetDisplayCombo(), Window::ANNUAL_MEANS);
  // The addresses of the units are kept to recognise them: if the format switch had made new ones
  // in their place, the window would hand out other pointers.
  const auto* pMeans = m_pWindow->GetAnnualMeans();
  ASSERT_NE(pMeans, nullptr);
  const auto* pTests = m_pWindow->GetAnalysis()->GetTrendTestsAnnual();
  m_pWindow->GetFormatButton(Window::TABULAR)->click();
  EXPECT_EQ(m_pWindow->GetAnnualMeans(), pMeans);
  EXPECT_TRUE(m_pWindow->GetDisplayGrid(Window::ANNUAL_MEANS)->isVisible());
  m_pWindow->GetFormatButton(Window::GRAPHICAL)->click();
  EXPECT_EQ(m_pWindow->GetAnnualMeans(), pMeans);
  EXPECT_EQ(m_pWindow->GetAnalysis()->GetTrendTestsAnnual(), pTests);
  // A change of option does make them afresh.
  m_pWindow->GetNormalizeBox()->click();
  EXPECT_NE(m_pWindow->GetAnnualMeans(), nullptr);
  EXPECT_TRUE(m_pWindow->IsNormalized());
}

// On the demo mast's day and a half the displays that need whole years or
// months have no value: their plots say so instead of showing empty axes;
// those with values draw them.
TEST(LongTermPatternsOfAShortRecord, DisplaysWithoutValuesSayWhy) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  const auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_LONG_TERM_PATTERNS, workbook);
  ASSERT_NE(pWindow, nullptr);
  // A day and a half holds no whole month or year, so four displays must give a reason. The
  // diurnal profile needs only hours with data and must not give one, which shows the reason is
  // not simply set everywhere.
  const struct {
    int nDisplay;
    bool bReason;
  } cases[] = {{Window::TREND_ANALYSIS, true}, {Window::ANNUAL_MEANS, true}, {Window::ANNUAL_MEANS_HISTOGRAM, true},
               {Window::ROLLING_MEANS, true}, {Window::DIURNAL_PROFILE_BY_YEAR, false}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.nDisplay);
    ChooseItemData(*pWindow->GetDisplayCombo(), entry.nDisplay);
    QWidget* pShown = pWindow->GetDisplayPlot(entry.nDisplay, false);
    // A display's widget is either the curvilinear plot itself or a host that carries one beside a
    // legend. Both are tried, so the loop need not know which display uses which.
    auto* pPlot = dynamic_cast<plotting::MPlotCurvilinear*>(pShown);
    if (auto* pHost = dynamic_cast<plotting::MPlotCurvilinearWithLegend*>(pShown)) {
      pPlot = &pHost->GetCurvilinearPlot();
    }
    ASSERT_NE(pPlot, nullptr);
    EXPECT_EQ(!pPlot->GetNothingToShowReason().empty(), entry.bReason) << pPlot->GetNothingToShowReason();
  }
}

// Under each kind of filter that leaves the mast no step, every display
// draws no value and says why: no series of a year or of all years, no
// rose of zero counts, no histogram of empty bins, none of annual means
// that no year has. Beside the masts: a ten-minute
// record of its own after them, and an hourly one over the last year of
// theirs and half a year after it.
class LongTermPatternsOfNothing : public LongTermPatternsOfTwoMasts,
                                  public ::testing::WithParamInterface<testing::ENothingKind> {
 protected:
  void SetUp() override {
    // The base fixture has already opened the window when the two datasets are added, so a refresh
    // has to follow before the window can know of them.
    LongTermPatternsOfTwoMasts::SetUp();
    // 30 days of 144 ten-minute steps, 4,320 in all, beginning in 2020, well after the masts end
    // in July 2018.
    AddSpeeds(aeolyx_engine_lib::testing::AddDataset(m_workbook, "Later", "2020-01-01T00:00:00Z", 30 * 144));
    aeolyx_engine_lib::CDataset& hourly = aeolyx_engine_lib::testing::AddDataset(m_workbook, "Hourly", nullptr, 0);
    // 548 days of hourly steps from 1 July 2017 run to the end of December 2018, so about a year
    // lies beside the masts' data and nearly half a year after it.
    aeolyx_engine_lib::testing::SetGrid(*hourly.m_pDataFrame, "2017-07-01T00:00:00Z",
                                        aeolyx_engine_lib::kMicrosecondsPerHour, 548 * 24);
    AddSpeeds(hourly);
    platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  }
  static void AddSpeeds(aeolyx_engine_lib::CDataset& dataset) {
    aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
    // Every step gets the same speed of 7, so these datasets have no gaps, and an empty result for
    // the mast cannot come from missing values in them.
    aeolyx_engine_lib::testing::AddColumn(frame, "Speed", 3, 1, 80.0f)
        .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())
        .assign(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), 7.0f);
  }
};

TEST_P(LongTermPatternsOfNothing, EveryDisplayDrawsNoValueAndSaysWhy) {
  ChooseDataset("North");
  // The mast is chosen first, because the filter is built to leave that dataset without a step.
  // The assertion stops the test if such a filter could not be set, since the checks below would
  // then mean nothing.
  ASSERT_TRUE(testing::RestrictToNothing(*m_pWindow->GetFilterSubdialog(), m_workbook, GetParam(), "North"));
  // The panel was changed in code, so the window is told directly.
  m_pWindow->OnFilterSettingsChanged();
  // The displays that have a plot. The two reference displays show a table in either format and
  // are left out.
  for (const int nDisplay : {Window::FREQUENCY_ROSE_BY_YEAR, Window::FREQUENCY_HISTOGRAM_BY_YEAR,
                             Window::MONTHLY_PROFILE_BY_YEAR, Window::DIURNAL_PROFILE_BY_YEAR, Window::ANNUAL_MEANS,
                             Window::MONTHLY_MEANS, Window::ROLLING_MEANS, Window::MONTHLY_PROFILE,
                             Window::ANNUAL_MEANS_HISTOGRAM, Window::TREND_ANALYSIS, Window::DISCONTINUITY_ANALYSIS}) {
    SCOPED_TRACE(nDisplay);
    ChooseItemData(*m_pWindow->GetDisplayCombo(), nDisplay);
    QWidget* pShown = m_pWindow->GetDisplayPlot(nDisplay, false);
    if (auto* pRose = dynamic_cast<plotting::MPlotRoseWithLegend*>(pShown)) {
      // No series at all is asked for, not one of zeros, which would draw a rose that looks like a
      // result.
      EXPECT_EQ(pRose->GetRose().GetSeriesCount(), 0u);
      EXPECT_FALSE(pRose->GetRose().GetNothingToShowReason().empty());
      continue;
    }
    auto* pPlot = dynamic_cast<plotting::MPlotCurvilinear*>(pShown);
    if (auto* pHost = dynamic_cast<plotting::MPlotCurvilinearWithLegend*>(pShown)) {
      pPlot = &pHost->GetCurvilinearPlot();
    }
    ASSERT_NE(pPlot, nullptr);
    // Here series are not ruled out, but none may hold a value. Together with the reason this
    // separates a plot that explains itself from one with bare axes.
    EXPECT_FALSE(pPlot->HasValues());
    EXPECT_FALSE(pPlot->GetNothingToShowReason().empty());
  }
}

// Each kind of filter becomes a test of its own with the kind in its name, so a failure tells at
// once which one left something on a plot. New kinds join as soon as the helper lists them.
INSTANTIATE_TEST_SUITE_P(EveryKind, LongTermPatternsOfNothing, ::testing::ValuesIn(testing::EveryKindOfNothing()),
                         testing::NameOfTheKindOfNothing);

}  // namespace
}  // namespace ui
