/*
 * Drives the wind rose window through its combos, radio buttons, check list and filter, on a
 * workbook of two imported masts, and compares its roses and tables with units that the tests
 * compute from the same columns, sectors and filter. The choices are made in the order dataset,
 * statistic, direction kind, because each one decides what the next combo offers. Expected values
 * are mostly exact, as window and test run the same engine code; some figures are fixed numbers
 * worked out from the mast file. Checks for a sum above zero keep two empty results from passing
 * as equal. The export tests build on the same fixture, with scripted prompts and a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "platform/window_messages.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/workbook/dataset.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/energy_by_sector_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "plotting/plot_polar_class_table.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_polar_scatter_plot.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "ui/plots/plot_statistics_by_sector_over_time.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbookQuery;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;
using testing::Control;

// Serves mostly to show that a series holds something: an empty or all-zero vector gives 0, and
// comparing two of those would prove nothing.
float Sum(const std::vector<float>& values) {
  float sum = 0.0f;
  for (const float value : values) {
    sum += value;
  }
  return sum;
}

// Holds a window refreshed on both masts. In the dataset combo entry 0 stands for all datasets and
// entry 1 for the generic mast, which is imported first.
class WindRoseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeWindRose>(IDD_ANALYZE_WIND_ROSE, m_workbook);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the window
    // without checking it again.
    ASSERT_NE(m_pWindow, nullptr);
  }
  CComboBoxOfIntegers& Combo(int nID) const { return Control<CComboBoxOfIntegers>(*m_pWindow, nID); }
  // The entry with the item data chosen as the user does.
  void ChooseData(int nID, std::int64_t itemData) {
    CComboBoxOfIntegers& combo = Combo(nID);
    // Searches by item data because an entry's position depends on the dataset mode: "freq. &
    // energy" is at index 6 for one dataset and at index 2 for all of them.
    for (int i = 0; i < combo.count(); ++i) {
      if (combo.GetItemData(i) == itemData) {
        testing::Choose(combo, i);
        return;
      }
    }
    // This failure does not end the test. The earlier choice stays in force, so checks that follow
    // may fail as well; this message is the one to read first.
    ADD_FAILURE() << nID << " offers no " << itemData;
  }
  void ChooseDataset(int nIndex) { testing::Choose(Control<QComboBox>(*m_pWindow, IDC_DATASET_COMBO), nIndex); }
  std::vector<std::string> Texts(int nID) const {
    std::vector<std::string> texts;
    const QComboBox& combo = Control<QComboBox>(*m_pWindow, nID);
    for (int i = 0; i < combo.count(); ++i) {
      texts.push_back(combo.itemText(i).toStdString());
    }
    return texts;
  }
  // Fetched from the window at each call, so that a unit computed after a change of the filter
  // uses the filter now in force.
  const CFilterCriteria& Criteria() const { return *m_pWindow->GetFilterCriteria(); }
  TriKey Key(int nID) const { return Control<CComboBoxOfColumns>(*m_pWindow, nID).GetSelectedColumnKey(); }
  std::uint64_t Sectors() const {
    return static_cast<std::uint64_t>(Control<CComboBoxOfSectors>(*m_pWindow, IDC_WIND_ROSE_SECTORS).GetNumberOfSectors());
  }
  std::string FirstDataset() const { return m_workbook.GetDatasetIDs(true).front(); }
  // Gives 0 when no result window shows, as when no column is checked; otherwise the control ID of
  // the shown plot or grid.
  int ShownID() const {
    QWidget* pShown = m_pWindow->GetShownResult();
    return pShown != nullptr ? GetControlID(*pShown) : 0;
  }
  // The tabular format shows the grid, holding cell for cell and in its
  // HTML what the formatter makes of the unit computed in the test.
  void ExpectTable(int nGridID, CGridFormatter& expected) {
    QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR), Qt::LeftButton);
    EXPECT_EQ(ShownID(), nGridID);
    // A second grid of the same class displays the expected formatter, so the comparison is
    // between two displayed grids and covers the text as a user would read it.
    testing::CGridHost<CGridFormattedData> host(1200, 500);
    const CGridFormattedData& want = host.Create();
    host.Grid().DisplayFormatter(expected, false);
    const auto& grid = Control<CGridFormattedData>(*m_pWindow, nGridID);
    // A header or an empty page alone would match on both sides, so the expected table must have
    // more than one row and some HTML.
    EXPECT_GT(want.GetNumberOfRows(), 1);
    EXPECT_FALSE(want.GetStoredHtmlTable().empty());
    EXPECT_EQ(grid.GetNumberOfRows(), want.GetNumberOfRows());
    EXPECT_EQ(grid.GetNumberOfColumns(), want.GetNumberOfColumns());
    // The size checks above do not stop the test, so the loops run only over cells that both grids
    // have.
    for (int row = 0; row < std::min(grid.GetNumberOfRows(), want.GetNumberOfRows()); ++row) {
      for (int col = 0; col < std::min(grid.GetNumberOfColumns(), want.GetNumberOfColumns()); ++col) {
        EXPECT_EQ(grid.GetText(col, row), want.GetText(col, row)) << col << ", " << row;
      }
    }
    EXPECT_EQ(grid.GetStoredHtmlTable(), want.GetStoredHtmlTable());
    // Back to the graphical format, because the next case in a loop expects its rose to show as
    // soon as the choices are made.
    QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_GRAPHICAL), Qt::LeftButton);
  }

  // The frequency and energy of the dataset entry as a table, shown in the
  // tabular format.
  const CGridFormattedData& ShowFrequencyAndEnergyTable(int nDataset, int nGridID) {
    // The statistic is not chosen here: the callers rely on frequency and energy being what the
    // window shows first. The tabular format stays on afterwards, so a later change of dataset or
    // filter shows a table again.
    ChooseDataset(nDataset);
    QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR), Qt::LeftButton);
    EXPECT_EQ(ShownID(), nGridID);
    return Control<CGridFormattedData>(*m_pWindow, nGridID);
  }

  // Declared before the window because members are destroyed in reverse order: the window goes
  // first, while the workbook it works on still exists.
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeWindRose> m_pWindow;
};

// With two datasets the combo offers all of them first; one dataset gets
// the nine statistics and all of them only frequency-like ones and the
// primary direction.
TEST_F(WindRoseWindow, TheChoicesFollowTheDatasetMode) {
  ChooseDataset(1);
  EXPECT_EQ(Texts(IDC_WIND_ROSE_STATISTIC),
            (std::vector<std::string>{"occurrences", "frequency", "mean", "min", "max", "std. dev.",
                                      "freq. & energy", "total energy", "scatter plot"}));
  // The first display of a dataset: frequency and energy of its speed.
  EXPECT_EQ(ShownID(), IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE);
  // Frequency and energy has no direction kinds to choose from, so the combo is disabled rather
  // than refilled.
  EXPECT_FALSE(Control<QComboBox>(*m_pWindow, IDC_WIND_ROSE_DIRECTION_KIND).isEnabled());
  // The mean does not offer the comparison of all direction sensors, which exists for occurrences
  // and frequency; its list starts with the single direction.
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_MEAN);
  EXPECT_EQ(Texts(IDC_WIND_ROSE_DIRECTION_KIND),
            (std::vector<std::string>{"direction", "direction and month", "direction and hour", "direction and bin"}));
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_TOTAL_ENERGY);
  EXPECT_EQ(Texts(IDC_WIND_ROSE_DIRECTION_KIND), (std::vector<std::string>{"direction", "direction and month"}));

  // Total energy is still chosen at this point and is not among the statistics for all datasets,
  // so this switch also makes the window give up a choice that is no longer on offer.
  ChooseDataset(0);
  EXPECT_EQ(Texts(IDC_WIND_ROSE_STATISTIC),
            (std::vector<std::string>{"occurrences", "frequency", "freq. & energy"}));
  EXPECT_EQ(Texts(IDC_WIND_ROSE_DIRECTION_KIND), (std::vector<std::string>{"primary direction"}));
  // With all datasets each one brings its own primary vane, so there is no single direction or
  // data column to pick.
  EXPECT_TRUE(Control<QComboBox>(*m_pWindow, IDC_WIND_ROSE_DIRECTION).isHidden());
  EXPECT_TRUE(Control<QComboBox>(*m_pWindow, IDC_WIND_ROSE_DATA_COLUMN).isHidden());
  const CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
  // Concurrency relates several datasets to each other, so its filter group shows for all datasets
  // and is hidden again below for one.
  EXPECT_TRUE(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible);

  // By direction and month the window splits the months itself.
  ChooseDataset(1);
  EXPECT_FALSE(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible);
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_MEAN);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION_AND_MONTH);
  EXPECT_FALSE(filter.GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bVisible);
  // A split by hour leaves the month free to be filtered, so the group hidden a moment ago has to
  // come back.
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION_AND_HOUR);
  EXPECT_TRUE(filter.GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bVisible);
}

// For each choice exactly the one result window that fits shows, and its
// series are the unit the engine computes for the same columns, sectors
// and filter; in the tabular format its table is that unit's.
TEST_F(WindRoseWindow, EachChoiceShowsOneRoseOfTheEnginesResults) {
  // One row of choices and the ID of the result window they must lead to. The layout is clicked in
  // every case: ONE_ROSE gives the one rose button, any other value the twelve roses button. The
  // kind is left out for the two statistics that have none.
  struct SCase {
    int dataset;  // combo index: 0 all selected datasets, 1 the first
    int statistic;
    int kind;
    int layout;
    int shown;
  };
  // The window is shared by the cases, so each starts from the state the one before left behind,
  // and the changes between one dataset and all of them are exercised too. For all datasets,
  // ALL_DIRECTION_SENSORS is the item data of the entry "primary direction".
  const SCase cases[] = {
      {1, WIND_ROSE_FREQUENCY, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS, 1, IDC_WIND_ROSE_FREQUENCY_ROSE},
      {1, WIND_ROSE_OCCURRENCES, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS, 1, IDC_WIND_ROSE_FREQUENCY_ROSE},
      {0, WIND_ROSE_FREQUENCY, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS, 1, IDC_WIND_ROSE_FREQUENCY_ROSE},
      {1, WIND_ROSE_MEAN, CDlgAnalyzeWindRose::DIRECTION_AND_MONTH, CDlgAnalyzeWindRose::ONE_ROSE,
       IDC_WIND_ROSE_MONTH_ROSE},
      {1, WIND_ROSE_MAXIMUM, CDlgAnalyzeWindRose::DIRECTION_AND_MONTH, CDlgAnalyzeWindRose::TWELVE_ROSES,
       IDC_WIND_ROSE_MONTH_ROSES},
      {1, WIND_ROSE_FREQUENCY, CDlgAnalyzeWindRose::DIRECTION_AND_HOUR, CDlgAnalyzeWindRose::ONE_ROSE,
       IDC_WIND_ROSE_HOUR_ROSE},
      {1, WIND_ROSE_FREQUENCY_AND_ENERGY, CDlgAnalyzeWindRose::DIRECTION, 1, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE},
      {0, WIND_ROSE_FREQUENCY_AND_ENERGY, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS, 1,
       IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES},
      {1, WIND_ROSE_SCATTER_PLOT, CDlgAnalyzeWindRose::DIRECTION, 1, IDC_WIND_ROSE_SCATTER_PLOT},
      {1, WIND_ROSE_FREQUENCY, CDlgAnalyzeWindRose::DIRECTION_AND_BIN, 1, IDC_WIND_ROSE_BANDED_ROSE},
      {1, WIND_ROSE_MEAN, CDlgAnalyzeWindRose::DIRECTION_AND_BIN, 1, IDC_WIND_ROSE_SURFACE},
      {1, WIND_ROSE_TOTAL_ENERGY, CDlgAnalyzeWindRose::DIRECTION_AND_MONTH, CDlgAnalyzeWindRose::ONE_ROSE,
       IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_ROSE},
      {1, WIND_ROSE_TOTAL_ENERGY, CDlgAnalyzeWindRose::DIRECTION, 1, IDC_WIND_ROSE_TOTAL_ENERGY_ROSE},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dataset << " " << c.statistic << " " << c.kind << " " << c.layout);
    ChooseDataset(c.dataset);
    ChooseData(IDC_WIND_ROSE_STATISTIC, c.statistic);
    // These two statistics offer no kind to choose, so looking for the entry would only add a
    // failure.
    if (c.statistic != WIND_ROSE_FREQUENCY_AND_ENERGY && c.statistic != WIND_ROSE_SCATTER_PLOT) {
      ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, c.kind);
    }
    QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, c.layout == CDlgAnalyzeWindRose::ONE_ROSE
                                                             ? IDC_WIND_ROSE_ONE_ROSE
                                                             : IDC_WIND_ROSE_TWELVE_ROSES),
                      Qt::LeftButton);
    EXPECT_EQ(ShownID(), c.shown);
    int nShown = 0;
    // Counts the direct children with an ID from 1000 to 1036 that are not hidden. isHidden tells
    // the widget's own state, whether or not the window itself is on screen. A result window with
    // an ID outside this range would escape the count.
    for (QWidget* pChild : m_pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const int nID = GetControlID(*pChild);
      nShown += nID >= 1000 && nID <= 1036 && !pChild->isHidden() ? 1 : 0;
    }
    EXPECT_EQ(nShown, 1);

    // Read only after the choices are made, since those can refill the column combos.
    const TriKey direction = Key(IDC_WIND_ROSE_DIRECTION);
    const TriKey data = Key(IDC_WIND_ROSE_DATA_COLUMN);
    if (c.shown == IDC_WIND_ROSE_FREQUENCY_ROSE) {
      std::vector<TriKey> vanes;
      // For all datasets the expected vanes are found apart from the window: the primary direction
      // column of each dataset, hence two for two masts.
      if (c.dataset == 0) {
        for (const auto* pColumn :
             CWorkbookQuery(&m_workbook).GetPrimaryColumns(m_workbook.GetDatasetIDs(true), ToCode(EMeasurementType::WD))) {
          vanes.push_back(pColumn->GetTriKey());
        }
        ASSERT_EQ(vanes.size(), 2u);
      } else {
        // For one dataset the vanes come from the window's own unit, and only their dataset and
        // number are checked here. A later test compares the list itself with the visible columns.
        for (const auto& entry : m_pWindow->GetFrequencyUnits().m_aEntries) {
          EXPECT_EQ(entry.m_key.m_sDatasetID, FirstDataset());
          vanes.push_back(entry.m_key);
        }
        // The generic mast's three vanes.
        ASSERT_EQ(vanes.size(), 3u);
      }
      aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle expected;
      ASSERT_TRUE(expected.GenerateVizadivas(m_workbook, vanes, Criteria(), Sectors(), c.dataset == 0));
      const plotting::MPlotRose& rose =
          Control<CPlotFrequencyBySectorWithLegend>(*m_pWindow, IDC_WIND_ROSE_FREQUENCY_ROSE).GetRose();
      ASSERT_EQ(rose.GetSeriesCount(), expected.m_aEntries.size());
      for (std::size_t k = 0; k < expected.m_aEntries.size(); ++k) {
        // The shares are the default; for occurrences they are replaced by the counts, converted
        // to float because the series of the rose hold floats.
        std::vector<float> values = expected.m_aEntries[k].m_frequency.GetSectorFrequencies();
        if (c.statistic == WIND_ROSE_OCCURRENCES) {
          values.clear();
          for (const auto count : expected.m_aEntries[k].m_frequency.GetSectorCounts()) {
            values.push_back(static_cast<float>(count));
          }
        }
        EXPECT_GT(Sum(values), 0.0f) << k;
        EXPECT_EQ(rose.GetData().m_series[k].m_values, values) << k;
      }
      // Set up the way FillFrequencyBySectorTable does it, so a new option there is needed here
      // too.
      CGridFormatterFrequencyBySector table;
      table.m_bShowOccurrences = c.statistic == WIND_ROSE_OCCURRENCES;
      table.m_sectorLabelOptions = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
      for (const auto& entry : expected.m_aEntries) {
        // AddUnit reports whether it took the unit. A refused one would leave a column out of the
        // expected table, so the case ends there.
        ASSERT_TRUE(table.AddUnit(entry.m_frequency, QString::fromStdString(entry.m_sLabel)));
      }
      ExpectTable(IDC_WIND_ROSE_FREQUENCY_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_MONTH_ROSE || c.shown == IDC_WIND_ROSE_MONTH_ROSES) {
      aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth expected;
      expected.Generate(m_workbook, Criteria(), data, direction, Sectors());
      // The month cases in the list use the mean and the maximum only. A month case with a third
      // statistic would be compared with the maxima unless it gets its own branch here.
      const auto values = [&](std::size_t m) {
        return c.statistic == WIND_ROSE_MEAN ? expected.m_aMonthUnits[m].GetSectorMeans()
                                             : expected.m_aMonthUnits[m].GetSectorMaximums();
      };
      if (c.shown == IDC_WIND_ROSE_MONTH_ROSE) {
        const plotting::MPlotRose& rose = Control<CPlotStatisticsBySectorAndMonth>(*m_pWindow, c.shown).GetRose();
        // The unit with index 12 comes first in the rose and the months follow, so month m is
        // series m + 1: January, m = 0, is series 1 and December, m = 11, is series 12.
        ASSERT_EQ(rose.GetSeriesCount(), 13u);
        EXPECT_GT(Sum(values(12)), 0.0f);
        EXPECT_EQ(rose.GetData().m_series[0].m_values, values(12));
        for (std::size_t m = 0; m < 12; ++m) {
          EXPECT_EQ(rose.GetData().m_series[m + 1].m_values, values(m)) << m;
          // The channels carry the colors and are shifted by one in the same way as the series.
          EXPECT_EQ(rose.GetRoseSettings().m_channels[m + 1].GetColor(), utilities::GetMonthColor(m)) << m;
        }
        EXPECT_NE(rose.GetPolarSettings().m_strTitle.find("Mean of "), std::string::npos);
      } else {
        const auto& roses = Control<CPlotAggregatedRoseStats>(*m_pWindow, c.shown).GetSubPlots();
        ASSERT_EQ(roses.size(), 12u);
        // A month without data may sum to zero, so the check for content is made on the twelve
        // months together and not on each.
        float total = 0.0f;
        for (std::size_t m = 0; m < 12; ++m) {
          const auto& small = static_cast<const plotting::MPlotRose&>(*roses[m]);
          total += Sum(values(m));
          EXPECT_EQ(small.GetData().m_series[0].m_values, values(m)) << m;
          // The small roses carry the month's abbreviation as their title, while the legend of the
          // total energy rose below uses the full name.
          EXPECT_EQ(small.GetPolarSettings().m_strTitle, utilities::GetMonthAbbreviation(m).toStdString());
        }
        EXPECT_GT(total, 0.0f);
      }
      CGridFormatterStatisticsBySectorAndMonth table(c.statistic);
      ASSERT_TRUE(table.AddUnitsByMonth(expected));
      ExpectTable(IDC_WIND_ROSE_MONTH_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_HOUR_ROSE) {
      aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour expected;
      expected.Generate(m_workbook, Criteria(), data, direction, Sectors());
      const plotting::MPlotRose& rose = Control<CPlotStatisticsBySectorAndHour>(*m_pWindow, c.shown).GetRose();
      // As with the months, the rose has one series ahead of the twelve windows, so window b is
      // series b + 1. The first series is counted but not compared.
      ASSERT_EQ(rose.GetSeriesCount(), 13u);
      float total = 0.0f;
      for (std::size_t b = 0; b < 12; ++b) {
        // The only hour case in the list shows the frequency, so the shares are compared without
        // asking for the statistic.
        total += Sum(expected.m_aWindowUnits[b].GetSectorFrequencies());
        EXPECT_EQ(rose.GetData().m_series[b + 1].m_values, expected.m_aWindowUnits[b].GetSectorFrequencies()) << b;
      }
      EXPECT_GT(total, 0.0f);
      CGridFormatterStatisticsBySectorAndHour table(c.statistic);
      ASSERT_TRUE(table.AddUnitsByHour(expected));
      ExpectTable(IDC_WIND_ROSE_HOUR_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE) {
      aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector expected;
      ASSERT_TRUE(expected.Calculate(m_workbook, Criteria(), data, direction, Sectors()));
      const plotting::MPlotRose& rose =
          Control<CPlotFrequencyAndEnergyBySectorWithLegend>(*m_pWindow, c.shown).GetRose();
      // Two series in a fixed order: the share of time first, then the share of energy.
      ASSERT_EQ(rose.GetSeriesCount(), 2u);
      EXPECT_GT(Sum(expected.GetEnergyPercents()), 0.0f);
      EXPECT_EQ(rose.GetData().m_series[0].m_values, expected.GetFrequencies());
      EXPECT_EQ(rose.GetData().m_series[1].m_values, expected.GetEnergyPercents());
      CGridFormatterSpeedAndEnergyBySector table(expected);
      ExpectTable(IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_ROSE) {
      const TriKey speed = Key(IDC_WIND_ROSE_SPEED);
      aeolyx_engine_lib::CFilterCriteria allMonths(Criteria());
      // The rose has a series for each month, so the copy of the filter gets its month criterion
      // set to -1 before the unit is made. The window's own criteria stay as they are.
      allMonths.GetTimeCriterionForChange().SetMonth(-1);
      aeolyx_engine_lib::CVizadivaTotalWindEnergyBySectorAndMonth expected;
      expected.Generate(m_workbook, FirstDataset(), allMonths, direction, Sectors());
      const plotting::MPlotRose& rose = Control<plotting::MPlotRoseWithLegend>(*m_pWindow, c.shown).GetRose();
      ASSERT_EQ(rose.GetSeriesCount(), 12u);
      float total = 0.0f;
      for (std::size_t m = 0; m < 12; ++m) {
        const auto& month = expected.m_aMonths[m];
        // The index is negative when the month has no object for this speed. The series is then
        // expected to be empty, and the index is not used to reach into the objects.
        const std::int32_t index = month.GetObjectIndex(speed);
        const std::vector<float> shares =
            index >= 0 ? month.m_aObjects[static_cast<std::size_t>(index)].m_afEnergyPercentBySector
                       : std::vector<float>();
        total += Sum(shares);
        EXPECT_EQ(rose.GetData().m_series[m].m_values, shares) << m;
        EXPECT_EQ(rose.GetRoseSettings().m_channels[m].GetText(), utilities::GetMonthName(m).toStdString());
        EXPECT_EQ(rose.GetRoseSettings().m_channels[m].GetColor(), utilities::GetMonthColor(m));
      }
      EXPECT_GT(total, 0.0f);
      EXPECT_TRUE(Control<QComboBox>(*m_pWindow, IDC_WIND_ROSE_SPEED).isEnabled());
      CGridFormatterTotalWindEnergyBySectorAndMonth table;
      table.m_totalWindEnergyByMonth = expected;
      table.m_columnKey = speed;
      table.m_sColumnLabel = QString::fromStdString(m_workbook.GetDataColumn(speed)->GetLabel(false));
      ExpectTable(IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_TOTAL_ENERGY_ROSE) {
      CGridFormatterTotalWindEnergyBySector table;
      // This choice is compared through its table only. The unit is generated right in the
      // formatter, which holds it as a member.
      table.m_totalWindEnergy.Generate(m_workbook, FirstDataset(), Criteria(), direction, Sectors());
      ASSERT_FALSE(table.m_totalWindEnergy.m_aObjects.empty());
      EXPECT_GT(Sum(table.m_totalWindEnergy.m_aObjects.front().m_afEnergyPercentBySector), 0.0f);
      ExpectTable(IDC_WIND_ROSE_TOTAL_ENERGY_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_BANDED_ROSE || c.shown == IDC_WIND_ROSE_SURFACE) {
      // Both plots use the same polar class table and the same unit type. They differ in the
      // number of bins asked for and in what a cell shows.
      const bool bBanded = c.shown == IDC_WIND_ROSE_BANDED_ROSE;
      aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection expected;
      if (bBanded) {
        // Fewer bins for bands.
        expected.m_iMinBinCount = 4;
        expected.m_iMaxBinCount = 8;
      }
      ASSERT_TRUE(expected.Compute(m_workbook, Criteria(), data, direction, Sectors(), Key(IDC_WIND_ROSE_BIN_COLUMN),
                                   aeolyx_engine_lib::CBinSettings()));
      const auto& plot = Control<plotting::MPlotPolarClassTable>(*m_pWindow, c.shown);
      // The edges enclose the bins, so there is one more of them: eight bins have nine edges.
      const std::size_t bins = expected.m_afBinEdges.size() - 1;
      ASSERT_EQ(plot.GetSectorCount(), Sectors());
      ASSERT_EQ(plot.GetClassCount(), bins);
      EXPECT_EQ(plot.m_aClassLimits, expected.m_afBinEdges);
      if (bBanded) {
        EXPECT_GE(bins, 4u);
        EXPECT_LE(bins, 8u);
      }
      float total = 0.0f;
      for (std::size_t b = 0; b < bins; ++b) {
        for (std::size_t s = 0; s < Sectors(); ++s) {
          // A cell without points has no mean, so the surface must hold the missing value there
          // and not 0, which would read as a measured mean. In the bands such a cell is a plain
          // share. The equality check needs a missing value that equals itself, which NaN would
          // not.
          const bool bEmpty = expected.m_aafCount[b][s] == 0.0f;
          const float want = bBanded ? expected.m_aafPercent[b][s]
                             : bEmpty ? aeolyx_engine_lib::MissingValue
                                      : expected.m_aafMean[b][s];
          // Only shares are added up. Means have no meaningful total, so the surface contributes 0
          // and is not checked against 100.
          total += bBanded ? want : 0.0f;
          EXPECT_EQ(plot.m_values(s, b), want) << s << " " << b;
        }
      }
      if (bBanded) {
        // The shares of all bins and sectors cover the same points, so together they make 100
        // percent; the tolerance allows for the rounding of many float additions.
        EXPECT_NEAR(total, 100.0f, 0.1f);
      } else {
        EXPECT_NE(plot.GetPolarSettings().m_strTitle.find(" and "), std::string::npos);
      }
      CGridFormatterStatisticsByBinAndDirection table(expected, c.statistic);
      ExpectTable(IDC_WIND_ROSE_BIN_GRID, table);
    } else if (c.shown == IDC_WIND_ROSE_SCATTER_PLOT) {
      // The points are the pairs of both columns under the filter, in
      // either format.
      const aeolyx_engine_lib::CSegmentChain chain =
          aeolyx_engine_lib::GetFilteredSegmentChainForKeys(m_workbook, {data, direction}, Criteria());
      // The chain is built from both columns, and the values and the directions are both read
      // through it. That keeps the two lists the same length and pairs entry i of one with entry i
      // of the other.
      const std::vector<float> values = m_workbook.GetResampledDataColumn(data, chain)->GetValues(chain, false);
      ASSERT_FALSE(values.empty());
      const auto& plot = Control<CPlotPolarScatterPlot>(*m_pWindow, c.shown);
      EXPECT_EQ(plot.GetValues(), values);
      EXPECT_EQ(plot.GetDirections(), m_workbook.GetResampledDataColumn(direction, chain)->GetValues(chain, false));
      // The scatter plot has no table, so the tabular format keeps showing the plot. It draws
      // points and not sectors, which is why the sector combo is disabled.
      QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR), Qt::LeftButton);
      EXPECT_EQ(ShownID(), IDC_WIND_ROSE_SCATTER_PLOT);
      EXPECT_FALSE(Control<QComboBox>(*m_pWindow, IDC_WIND_ROSE_SECTORS).isEnabled());
      QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_GRAPHICAL), Qt::LeftButton);
    } else if (c.shown == IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES) {
      aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle expected;
      std::uint64_t sectors = Sectors();
      ASSERT_TRUE(expected.GenerateVizadivas(m_workbook, Criteria(), sectors, m_pWindow->GetFilterDescription()));
      const auto& roses = Control<CPlotAggregatedFrequencyAndEnergyBySector>(*m_pWindow, c.shown).GetRoses();
      ASSERT_EQ(roses.size(), 2u);
      for (std::size_t i = 0; i < roses.size(); ++i) {
        // Each mast must have energy of its own; a sum over both could hide an empty one.
        EXPECT_GT(Sum(expected.m_aDatasetVizadivas[i].m_Vizadiva.GetEnergyPercents()), 0.0f) << i;
        EXPECT_EQ(roses[i]->GetData().m_series[1].m_values,
                  expected.m_aDatasetVizadivas[i].m_Vizadiva.GetEnergyPercents());
        // The title tells which dataset a rose belongs to, so this check also catches roses in the
        // wrong order.
        EXPECT_EQ(roses[i]->GetPolarSettings().m_strTitle, expected.m_aDatasetVizadivas[i].m_sLabel);
      }
      CGridFormatterSpeedAndEnergyBySectorCaboodle table(expected);
      ExpectTable(IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_DATASETS_GRID, table);
    }
  }
}

// "direction" with plain statistics compares the checked columns; none
// checked shows only the request to check one, and a statistic other than
// counts keeps one checked column.
// The frequency and energy of the demo mast's 80 m speed by its 78 m vane
// in 16 sectors: with data, the points, shares and mean speeds of the file
// (worked out from it apart), a sector of no point beside them of a share
// of 0 and of no mean; under a filter that lets no step through, no sector
// and not all data has a share, a mean power or a mean speed.
TEST_F(WindRoseWindow, TheFrequencyAndEnergyOfNoStepIsNoFigure) {
  const CGridFormattedData& grid = ShowFrequencyAndEnergyTable(1, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_GRID);
  // Sixteen sectors in rows 0 to 15 and the row of all data, row 16.
  ASSERT_EQ(grid.GetNumberOfRows(), 17);
  const struct {
    int row;
    const char* points;
    const char* frequency;
    // The shares follow from the points: 16 of 188 is 8.51 percent, 23 of 188 is 12.23 and 52 of
    // 188 is 27.66.
    const char* speed;
  } withData[] = {{2, "16", "8.51", "8.009"}, {5, "23", "12.23", "7.196"}, {10, "52", "27.66", "12.528"},
                  {16, "188", "100.00", "9.565"}};
  for (const auto& c : withData) {
    EXPECT_EQ(grid.GetText(2, c.row), QString::fromLatin1(c.points)) << c.row;
    EXPECT_EQ(grid.GetText(4, c.row), QString::fromLatin1(c.frequency)) << c.row;
    EXPECT_EQ(grid.GetText(7, c.row), QString::fromLatin1(c.speed)) << c.row;
    // Column 5 is only checked for having a figure, as no value for it was worked out apart.
    EXPECT_FALSE(grid.GetText(5, c.row).isEmpty()) << c.row;
  }
  EXPECT_EQ(grid.GetText(6, 16), QStringLiteral("100.00"));
  // Sector 0 has no points. Its share is still a figure, 0 out of a total that is not zero, while
  // its mean would be zero divided by zero and so stays blank.
  EXPECT_EQ(grid.GetText(6, 0), QStringLiteral("0.00"));
  EXPECT_EQ(grid.GetText(5, 0), QString());
  EXPECT_EQ(grid.GetText(7, 0), QString());

  // The same grid is filled again in place, so the reference taken above shows the new content.
  testing::FilterToAYearOfNoRecord(*m_pWindow);
  ASSERT_EQ(ShownID(), IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_GRID);
  ASSERT_EQ(grid.GetNumberOfRows(), 17);
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    // The number of points remains a true count of 0. The columns after it need a total or a mean,
    // so they are blank in each row, that of all data included.
    EXPECT_EQ(grid.GetText(2, row), QStringLiteral("0")) << row;
    for (const int col : {3, 4, 5, 6, 7}) {
      EXPECT_EQ(grid.GetText(col, row), QString()) << col << ", " << row;
    }
  }
}

// The wedges of the demo mast's 80 m speed by its 78 m vane: every
// dataset's roses, then the mast's own rose with the shares of time of the
// file (16 and 52 of its 188 points in sectors 2 and 10, counted apart);
// the roses of every dataset are not kept behind it, and under a filter
// that lets no step through its wedges stay empty, their names kept.
TEST_F(WindRoseWindow, TheWedgesOfNoStepStayEmpty) {
  // The roses of all datasets have to be made first; otherwise finding none after the switch below
  // would prove nothing.
  ChooseDataset(0);
  const auto& aggregated =
      Control<CPlotAggregatedFrequencyAndEnergyBySector>(*m_pWindow, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES);
  ASSERT_EQ(aggregated.GetRoses().size(), 2u);
  ChooseDataset(1);
  ASSERT_EQ(ShownID(), IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE);
  EXPECT_TRUE(aggregated.GetRoses().empty());
  const plotting::MPlotRose& rose =
      Control<CPlotFrequencyAndEnergyBySectorWithLegend>(*m_pWindow, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE).GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 2u);
  const std::vector<float>& time = rose.GetData().m_series[0].m_values;
  ASSERT_EQ(time.size(), 16u);
  // 100 * 16 / 188 is about 8.5106 and 100 * 52 / 188 about 27.6596. The rose holds unrounded
  // shares, so they are checked more closely than the two decimals of the table.
  EXPECT_NEAR(time[2], 100.0f * 16.0f / 188.0f, 1e-4f);
  EXPECT_NEAR(time[10], 100.0f * 52.0f / 188.0f, 1e-4f);
  EXPECT_NEAR(Sum(rose.GetData().m_series[1].m_values), 100.0f, 1e-3f);

  testing::FilterToAYearOfNoRecord(*m_pWindow);
  // The reference to the rose outlives the refill. Both series must still exist for the legend to
  // keep its two names.
  ASSERT_EQ(rose.GetSeriesCount(), 2u);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].GetText(), "Percent of Total Time");
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetText(), "Percent of Total Energy");
  // The helper returns what it finds, so comparing with an empty list prints the offending figures
  // when the check fails.
  EXPECT_EQ(testing::FindPlotsFiguresOfNothing(*m_pWindow), std::vector<std::string>{});
}

// The datasets' frequency and energy side by side, then one dataset under
// a filter that lets no step through: the table of all datasets keeps none
// of the figures of the filter no longer in force, and no table or label of
// the window writes a figure of the steps the filter leaves out.
TEST_F(WindRoseWindow, NoTableKeepsTheFiguresOfAnEarlierFilter) {
  const CGridFormattedData& datasets =
      ShowFrequencyAndEnergyTable(0, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_DATASETS_GRID);
  ASSERT_EQ(datasets.GetNumberOfRows(), 17);
  // In this table the columns of the first dataset come first: its points in column 1 and its mean
  // speed in column 5. Row 16 must agree with the same mast's own table, 188 points and 9.565.
  EXPECT_EQ(datasets.GetText(1, 16), QStringLiteral("188"));
  EXPECT_EQ(datasets.GetText(5, 16), QStringLiteral("9.565"));
  ChooseDataset(1);
  testing::FilterToAYearOfNoRecord(*m_pWindow);
  ASSERT_EQ(ShownID(), IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_GRID);
  // The grid is hidden now, yet it must have been emptied: FillTables clears the grids of all
  // choices before it fills the one in use.
  EXPECT_EQ(datasets.GetNumberOfRows(), 0);
  EXPECT_EQ(testing::FindCellAndLabelFiguresOfNothing(*m_pWindow), std::vector<std::string>{});
}

// Starts with no column checked, then checks two for the frequency and changes to the mean, which
// allows one. The table is compared in both states.
TEST_F(WindRoseWindow, TheStatisticsRoseShowsTheCheckedColumns) {
  ChooseDataset(1);
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION);
  // No result window shows, neither an empty rose nor the one of the choice before; the label
  // asking for a column takes its place.
  EXPECT_EQ(ShownID(), 0);
  EXPECT_FALSE(Control<QLabel>(*m_pWindow, IDC_WIND_ROSE_SELECT_COLUMN).isHidden());
  auto& list = Control<CCheckboxListOfColumns>(*m_pWindow, IDC_WIND_ROSE_COLUMN_LIST);
  ASSERT_GE(list.count(), 3);
  // Items 0 and 2 are checked and item 1 is skipped, so positions in the list and in the rose
  // differ: item 2 must become series 1.
  list.SetCheck(0, 1);
  list.SetCheck(2, 1);
  EXPECT_EQ(ShownID(), IDC_WIND_ROSE_STATISTICS_ROSE);
  EXPECT_TRUE(Control<QLabel>(*m_pWindow, IDC_WIND_ROSE_SELECT_COLUMN).isHidden());
  const auto& rose = Control<plotting::MPlotRose>(*m_pWindow, IDC_WIND_ROSE_STATISTICS_ROSE);
  ASSERT_EQ(rose.GetSeriesCount(), 2u);
  const auto& entries = m_pWindow->GetStatisticsUnits().m_aEntries;
  EXPECT_GT(Sum(entries[1].m_Vizadiva.GetSectorFrequencies()), 0.0f);
  EXPECT_EQ(rose.GetData().m_series[1].m_values, entries[1].m_Vizadiva.GetSectorFrequencies());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the title begins with this text.
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle.rfind("Frequency vs. ", 0), 0u) << rose.GetPolarSettings().m_strTitle;
  // The table holds a column per checked column, of the chosen statistic.
  const auto expectTable = [&](int nStatistic) {
    // The checked columns are read at each call, so the same lambda fits two columns for the
    // frequency and, later, the one that is left for the mean.
    aeolyx_engine_lib::CVizadivaStatisticsBySectorCaboodle expected;
    ASSERT_TRUE(expected.GenerateVizadivas(m_workbook, Criteria(), list.GetCheckedColumnKeys(),
                                           Key(IDC_WIND_ROSE_DIRECTION), Sectors()));
    CGridFormatterSingleStatisticBySector table(nStatistic);
    for (const auto& entry : expected.m_aEntries) {
      ASSERT_TRUE(table.AddUnit(entry.m_Vizadiva, QString::fromStdString(entry.m_sLabel)));
    }
    ExpectTable(IDC_WIND_ROSE_STATISTICS_GRID, table);
  };
  expectTable(WIND_ROSE_FREQUENCY);

  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_MEAN);
  // Chosen again because the new statistic brings its own list of kinds.
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION);
  // Of the checked items 0 and 2 the first one is kept. The others are disabled, so a second
  // column cannot be checked beside it.
  EXPECT_EQ(list.GetCheckedIndices(), std::vector<int>{0});
  EXPECT_FALSE(list.IsItemEnabled(1));
  EXPECT_FALSE(list.IsItemEnabled(2));
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  const std::string label = m_workbook.GetDataColumn(list.GetCheckedColumnKeys().front())->GetLabel(false);
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle.rfind("Mean of '" + label + "' vs. ", 0), 0u)
      << rose.GetPolarSettings().m_strTitle;
  expectTable(WIND_ROSE_MEAN);
}

// Every rose's title names its columns as the choices above it show them:
// the mast's labels ("Spd 80m A") are not its IDs ("Spd80mN"), and a label
// the user gives a column reaches the title at the next refresh.
TEST_F(WindRoseWindow, TitlesNameTheColumnsAsTheirChoicesShowThem) {
  ChooseDataset(1);
  const auto text = [this](int nID) { return Control<QComboBox>(*m_pWindow, nID).currentText().toStdString(); };
  const auto title = [this]() {
    // The shown plot, or the plot a legend column hosts.
    QWidget* pShown = m_pWindow->GetShownResult();
    const auto* pPlot = dynamic_cast<const plotting::MPlot*>(pShown);
    if (pPlot == nullptr && pShown != nullptr) {
      // Roses with a legend sit inside a host widget that is no plot itself, so the plot is
      // searched among its children.
      pPlot = pShown->findChild<plotting::MPlot*>();
    }
    // A text that begins none of the expected titles, so that a missing plot fails with a readable
    // message instead of a null pointer.
    return pPlot != nullptr ? pPlot->GetTitle() : std::string("<no plot>");
  };
  struct SCase {
    int statistic;
    int kind;  // -1: the statistic has no kind
    // A function and not a string, because the combos' texts are known only once the case's
    // choices are made, and they change when the column gets a new label.
    std::function<std::string()> expected;  // the title's beginning
  };
  const std::vector<SCase> cases{
      {WIND_ROSE_FREQUENCY_AND_ENERGY, -1,
       [&] { return "Frequency and Energy: '" + text(IDC_WIND_ROSE_SPEED) + "'"; }},
      {WIND_ROSE_MEAN, CDlgAnalyzeWindRose::DIRECTION_AND_MONTH,
       [&] { return "Mean of " + text(IDC_WIND_ROSE_DATA_COLUMN) + " vs. " + text(IDC_WIND_ROSE_DIRECTION); }},
      {WIND_ROSE_FREQUENCY, CDlgAnalyzeWindRose::DIRECTION_AND_BIN,
       [&] { return "Frequency of " + text(IDC_WIND_ROSE_DATA_COLUMN) + " vs. " + text(IDC_WIND_ROSE_DIRECTION); }},
      {WIND_ROSE_SCATTER_PLOT, -1,
       [&] { return text(IDC_WIND_ROSE_DATA_COLUMN) + " vs. " + text(IDC_WIND_ROSE_DIRECTION); }},
      {WIND_ROSE_TOTAL_ENERGY, CDlgAnalyzeWindRose::DIRECTION,
       [&] { return "Proportion of Total Wind Energy vs. " + text(IDC_WIND_ROSE_DIRECTION); }},
  };
  const auto expectTitles = [&](const std::string& when) {
    for (const SCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << when << ", statistic " << c.statistic);
      ChooseData(IDC_WIND_ROSE_STATISTIC, c.statistic);
      // The two statistics marked -1 have no kind entry to look for.
      if (c.kind >= 0) {
        ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, c.kind);
      }
      const std::string want = c.expected();
      EXPECT_EQ(title().rfind(want, 0), 0u) << title() << " does not begin with " << want;
    }
  };
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY_AND_ENERGY);
  const aeolyx_engine_lib::CDataColumn& speed = *m_workbook.GetDataColumn(Key(IDC_WIND_ROSE_SPEED));
  // The test needs a column whose label differs from its ID. If they were equal, a title built
  // from the ID would pass as well.
  ASSERT_NE(speed.GetID(), text(IDC_WIND_ROSE_SPEED)) << "the file's labels differ from its IDs";
  expectTitles("as imported");

  // The user's own label, given as Configure Dataset gives it.
  const std::string id = speed.GetID();
  // Two changes of the same column, one after the other: the first sets the label switch to false,
  // the second gives the label.
  for (const bool bLabel : {false, true}) {
    aeolyx_engine_lib::CModSettingsConfigChange settings;
    settings.m_idDataset = FirstDataset();
    settings.m_eEditMode = aeolyx_engine_lib::CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
    aeolyx_engine_lib::SColumnEdit& edit = settings.m_aColumnEdits.emplace_back();
    // The same ID as old and new, so the edit changes the label and does not rename the column.
    edit.m_idOld = edit.m_idNew = id;
    if (bLabel) {
      settings.m_pLabel = "Ridge top";
    } else {
      settings.m_pLabelSwitch = false;
    }
    ASSERT_NE(aeolyx_engine_lib::CWorkbookChanger(m_workbook).ModifyDataset(settings, {}), nullptr);
  }
  // The workbook was changed without the window taking part, so it needs the refresh message to
  // read the new label.
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  // The round of titles ended with total energy. Going back to frequency and energy gives the
  // speed combo the role it had when the column was picked.
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY_AND_ENERGY);
  ASSERT_EQ(text(IDC_WIND_ROSE_SPEED), "Ridge top");
  expectTitles("relabelled");
}

// What the user changed on a rose by hand survives every refill.
TEST_F(WindRoseWindow, TheUsersRoseLooksSurviveARefill) {
  ChooseDataset(1);
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
  plotting::MPlotRose& rose =
      Control<CPlotFrequencyBySectorWithLegend>(*m_pWindow, IDC_WIND_ROSE_FREQUENCY_ROSE).GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 3u);
  auto& channel = rose.GetRoseSettings().m_channels[1];
  channel.m_crUserColor = platform::MakeColorRef(10, 20, 30);
  // The user's color counts only with this flag set, so both members are given, as a choice of
  // color by hand would leave them.
  channel.m_bUserColor = true;
  rose.SetSeriesShown(2, false);
  // The sector count is chosen after the looks were changed, and the same rose object is read
  // again afterwards.
  ChooseData(IDC_WIND_ROSE_SECTORS, 16);
  ASSERT_EQ(rose.GetData().m_series[0].m_values.size(), 16u);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetColor(), platform::MakeColorRef(10, 20, 30));
  EXPECT_FALSE(rose.IsSeriesShown(2));
  // Series 0 was not touched and must still show, so that hiding series 2 is remembered for that
  // series alone.
  EXPECT_TRUE(rose.IsSeriesShown(0));
}

// A refresh after the data changed shows the new data, also in the units
// split by hour that the refresh before did not use: none is kept from
// before the change. Twice every speed gives twice every mean.
TEST_F(WindRoseWindow, ARefreshAfterTheDataChangedShowsTheNewData) {
  ChooseDataset(1);
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_MEAN);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION_AND_HOUR);
  QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_WIND_ROSE_ONE_ROSE), Qt::LeftButton);
  ASSERT_EQ(ShownID(), IDC_WIND_ROSE_HOUR_ROSE);
  // A refresh on another choice first: the hour units wait unused.
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION_AND_HOUR);
  const plotting::MPlotRose& rose = Control<CPlotStatisticsBySectorAndHour>(*m_pWindow, IDC_WIND_ROSE_HOUR_ROSE).GetRose();
  // A copy and not a reference: the refresh below replaces the series of the rose, and the old
  // values are needed for the comparison.
  const auto before = rose.GetData().m_series;
  ASSERT_EQ(before.size(), 13u);
  aeolyx_engine_lib::CDataColumn& speed = *m_workbook.GetDataColumn(Key(IDC_WIND_ROSE_DATA_COLUMN));
  for (float& value : speed.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())) {
    // Values that are not finite or are negative stay as they are, so that a marker for missing
    // data is not doubled into something else.
    if (std::isfinite(value) && value >= 0.0f) {
      value *= 2.0f;
    }
  }
  // The values were written straight into the column, so what it has cached from the old ones is
  // cleared before the window reads it again.
  speed.ClearCache(1);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  const auto& after = rose.GetData().m_series;
  ASSERT_EQ(after.size(), before.size());
  int nCompared = 0;
  for (std::size_t s = 0; s < after.size(); ++s) {
    ASSERT_EQ(after[s].m_values.size(), before[s].m_values.size()) << s;
    for (std::size_t i = 0; i < after[s].m_values.size(); ++i) {
      const float was = before[s].m_values[i];
      // A sector without a positive mean before has nothing to double, so it is left out of the
      // comparison.
      if (!std::isfinite(was) || was <= 0.0f) {
        continue;
      }
      // The tolerance grows with the value: a mean of 8 must become 16 to within 0.0008.
      EXPECT_NEAR(after[s].m_values[i], 2.0f * was, 1e-4f * was) << s << ", " << i;
      ++nCompared;
    }
  }
  // Guards against a comparison that skipped nearly every sector and passed without having tested
  // anything.
  EXPECT_GT(nCompared, 20);
}

// The frequency of all direction sensors covers the vanes the dataset
// shows after each refresh and change of dataset: a vane hidden or shown
// again, or another dataset's vanes, never the vanes an earlier refresh
// found.
TEST_F(WindRoseWindow, TheFrequencyOfAllVanesCoversTheVanesShownAtEachRefresh) {
  using aeolyx_engine_lib::EColumnVisibility;
  const std::vector<std::string> datasets = m_workbook.GetDatasetIDs(true);
  ASSERT_EQ(datasets.size(), 2U);
  // Finds the expected vanes in the workbook without the window: the visible WD mean columns in
  // display order. It is called anew for each case, so it follows a change of visibility.
  const auto visibleVanes = [&](const std::string& datasetID) {
    std::vector<TriKey> keys;
    const aeolyx_engine_lib::CColumnExpression vanes(
        datasetID, {ToCode(EMeasurementType::WD), ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
        aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
        aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         aeolyx_engine_lib::CColumnFinderWB(&m_workbook).FindColumns(vanes)) {
      keys.push_back(pColumn->GetTriKey());
    }
    return keys;
  };
  const auto roseVanes = [&] {
    std::vector<TriKey> keys;
    for (const auto& entry : m_pWindow->GetFrequencyUnits().m_aEntries) {
      keys.push_back(entry.m_key);
    }
    return keys;
  };
  const std::vector<TriKey> allVanes = visibleVanes(datasets[0]);
  ASSERT_GE(allVanes.size(), 2U) << "the generic mast has three vanes";
  aeolyx_engine_lib::CDataColumn& hidden = *m_workbook.GetDataColumn(allVanes.front());
  // Changes the column behind the window's back and then sends the refresh, the moment at which
  // the window has to look for the vanes again.
  const auto setVisibility = [&](EColumnVisibility visibility) {
    hidden.GetVisibilityForWriting(aeolyx_engine_lib::TestWriteKey()) = visibility;
    platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  };
  auto& datasetCombo = Control<CComboBoxOfDatasets>(*m_pWindow, IDC_DATASET_COMBO);
  // A step to take and what must hold after it. The vane count is checked for the first dataset
  // only, so the 0 given for the other one is not an expectation.
  struct SCase {
    const char* m_szName;
    std::function<void()> m_step;
    const std::string& m_dataset;
    std::size_t m_nVanes;
  };
  const std::vector<SCase> cases{
      {"as opened", [] {}, datasets[0], allVanes.size()},
      {"a vane hidden", [&] { setVisibility(EColumnVisibility::HIDDEN); }, datasets[0], allVanes.size() - 1},
      {"the other dataset", [&] { testing::ChooseDatasetEntry(datasetCombo, datasets[1]); }, datasets[1], 0},
      {"back, the vane still hidden", [&] { testing::ChooseDatasetEntry(datasetCombo, datasets[0]); }, datasets[0],
       allVanes.size() - 1},
      {"the vane shown again", [&] { setVisibility(EColumnVisibility::VISIBLE); }, datasets[0], allVanes.size()},
  };
  testing::ChooseDatasetEntry(datasetCombo, datasets[0]);
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
  // The steps build on each other: the vane hidden in the second is still hidden after the visit
  // to the other dataset and is shown again only in the last. Their order must be kept.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    c.m_step();
    // Chosen again after each step, so that the check does not depend on which statistic and kind
    // the window selects when the dataset changes.
    ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY);
    ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
    // Compares the keys and their order, so a vane in the wrong place fails as much as a missing
    // one.
    EXPECT_EQ(roseVanes(), visibleVanes(c.m_dataset));
    if (c.m_dataset == datasets[0]) {
      EXPECT_EQ(roseVanes().size(), c.m_nVanes);
    }
    // The rose must follow the unit: a series left over from a vane now hidden would make the
    // counts differ.
    EXPECT_EQ(m_pWindow->GetFrequencyUnits().m_aEntries.size(),
              Control<CPlotFrequencyBySectorWithLegend>(*m_pWindow, IDC_WIND_ROSE_FREQUENCY_ROSE)
                  .GetRose()
                  .GetData()
                  .m_series.size())
        << "one series per vane";
  }
}

// The bin settings panel's width reaches the surface's bins at once.
TEST_F(WindRoseWindow, TheBinSettingsGiveTheSurfacesBins) {
  ChooseDataset(1);
  ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_MEAN);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION_AND_BIN);
  auto& panel = Control<CSubdlgBinSettings>(*m_pWindow, IDD_SUBDLG_BIN_SETTINGS);
  EXPECT_FALSE(panel.isHidden());
  // Before the user fixes them, the panel shows the bins the unit chose.
  const auto& automatic = Control<plotting::MPlotPolarClassTable>(*m_pWindow, IDC_WIND_ROSE_SURFACE).m_aClassLimits;
  // The name refers to the surface's own limits, which change with the bins, so the automatic ones
  // have to be checked before the settings are changed. Three edges are needed for the second bin.
  ASSERT_GE(automatic.size(), 3u);
  // The second bin gives the width, because a first bin can be set to half of it.
  EXPECT_FLOAT_EQ(panel.m_BinSettings.m_fBinWidth.m_fValue, automatic[2] - automatic[1]);
  EXPECT_FLOAT_EQ(panel.m_BinSettings.m_fBinStart.m_fValue, automatic[0]);
  // The panel shows the width without having it marked as set, so the unit stays free to choose
  // its bins.
  EXPECT_FALSE(panel.m_BinSettings.m_fBinWidth.m_bIsSet);
  panel.m_BinSettings.m_fBinWidth.m_bIsSet = true;
  panel.m_BinSettings.m_fBinWidth.m_fValue = 2.0f;
  // Writes the settings into the panel's controls, so that the click below works on a panel that
  // already shows the width of 2.
  panel.UpdateData(false);
  panel.UpdateControlStates();
  // The click is the user's action that carries the panel's settings, the width included, to the
  // window.
  Control<QCheckBox>(panel, IDC_BIN_HALF_FIRST).click();
  ASSERT_TRUE(panel.m_BinSettings.m_bFirstBinHalfWidth);
  aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection expected;
  ASSERT_TRUE(expected.Compute(m_workbook, Criteria(), Key(IDC_WIND_ROSE_DATA_COLUMN), Key(IDC_WIND_ROSE_DIRECTION),
                               Sectors(), Key(IDC_WIND_ROSE_BIN_COLUMN), panel.m_BinSettings));
  const auto& surface = Control<plotting::MPlotPolarClassTable>(*m_pWindow, IDC_WIND_ROSE_SURFACE);
  ASSERT_GE(expected.m_afBinEdges.size(), 3u);
  EXPECT_EQ(surface.m_aClassLimits, expected.m_afBinEdges);
  // Taken from the second bin again: with the first bin at half width, the difference of edges 0
  // and 1 would not be 2.
  EXPECT_FLOAT_EQ(expected.m_afBinEdges[2] - expected.m_afBinEdges[1], 2.0f);
  ChooseData(IDC_WIND_ROSE_DIRECTION_KIND, CDlgAnalyzeWindRose::DIRECTION);
  // Without a split by bins there is nothing to set, so the panel has to leave with the surface.
  EXPECT_TRUE(panel.isHidden());
}

// The window with all datasets and frequency and energy chosen, ready for a click on the export
// button. Scripted prompts answer it, and the files go to a temporary folder.
class WindRoseExport : public WindRoseWindow {
 protected:
  void SetUp() override {
    WindRoseWindow::SetUp();
    // IDs that would lead out of the folder or name no file as they are.
    m_workbook.m_apDatasets[0]->m_sDatasetID = "Mast: north";
    m_workbook.m_apDatasets[1]->m_sDatasetID = "../TOA5";
    // The IDs were changed in the workbook directly, so the window has to refresh before a dataset
    // is chosen by them.
    platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
    ChooseDataset(0);
    ChooseData(IDC_WIND_ROSE_STATISTIC, WIND_ROSE_FREQUENCY_AND_ENERGY);
    ASSERT_FALSE(Control<QPushButton>(*m_pWindow, IDC_WIND_ROSE_EXPORT_GRAPHS).isHidden());
    // Files left by a run that ended early would be taken for exported ones, so the folder starts
    // out empty.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  void Export() {
    QTest::mouseClick(&Control<QPushButton>(*m_pWindow, IDC_WIND_ROSE_EXPORT_GRAPHS), Qt::LeftButton);
  }
  // Lists the names in the folder itself, subfolders included. The set sorts them, so the order in
  // which the file system returns them does not matter.
  std::set<std::string> Written() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // As a member it exists before SetUp makes the window, so the scripted prompts are in place by
  // then.
  testing::CTestApplicationServices m_services;
  // One fixed folder serves the tests of this fixture, so they have to run one after the other.
  const std::filesystem::path m_folder = std::filesystem::temp_directory_path() / "aeolyte_wind_rose_export";
};

// One PNG per dataset named from its ID, then the folder is shown.
TEST_F(WindRoseExport, WritesOneRosePerDatasetAndOpensTheFolder) {
  // The answer is given before the click, because the export asks for the folder while the click
  // is being handled.
  m_services.Prompts().AnswerFolder(m_folder.string());
  Export();
  const std::set<std::string> written = Written();
  // The colon of "Mast: north" has become a hyphen, and "../TOA5" has lost its way up to the
  // parent folder, so both files lie directly in the chosen one.
  EXPECT_EQ(written, (std::set<std::string>{"Mast- north_FE_Rose.png", ".-TOA5_FE_Rose.png"}));
  for (const std::string& name : written) {
    // A file of this size is more than a name created without content.
    EXPECT_GT(std::filesystem::file_size(m_folder / name), 100u) << name;
  }
  EXPECT_EQ(m_services.Prompts().GetOpenedFolders(), std::vector<std::string>{m_folder.string()});
}

TEST_F(WindRoseExport, ACancelledPickerWritesNothing) {
  // No value stands for a cancelled picker. The export returns at once, before it changes the
  // legend or writes a file, and opens no folder.
  m_services.Prompts().AnswerFolder(std::nullopt);
  Export();
  EXPECT_TRUE(Written().empty());
  EXPECT_TRUE(m_services.Prompts().GetOpenedFolders().empty());
}

// A rose that cannot be written (its name is taken by a folder): one
// warning names the folder and the file, the other rose is written and the
// folder still opened.
TEST_F(WindRoseExport, ARoseThatCannotBeWrittenIsReported) {
  // A folder of that name makes the write fail for the first dataset, so the test also shows that
  // the loop goes on to the second one.
  std::filesystem::create_directory(m_folder / "Mast- north_FE_Rose.png");
  m_services.Prompts().AnswerFolder(m_folder.string());
  m_services.Prompts().AnswerMessageBoxSaying(m_folder.string(), platform::EPromptAnswer::Ok);
  Export();
  // The folder picker counts as the first question and the warning as the second, hence index 1. A
  // message box for each file would raise the number.
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 2u);
  const std::string& text = m_services.Prompts().GetQuestions()[1].strText;
  EXPECT_NE(text.find("Mast- north_FE_Rose.png"), std::string::npos) << text;
  // The warning lists only what was not written, so the rose that succeeded must not appear in it.
  EXPECT_EQ(text.find("TOA5"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::is_regular_file(m_folder / ".-TOA5_FE_Rose.png"));
  // One written file is enough for the folder to be opened, in spite of the warning.
  EXPECT_EQ(m_services.Prompts().GetOpenedFolders(), std::vector<std::string>{m_folder.string()});
}

}  // namespace
}  // namespace ui
