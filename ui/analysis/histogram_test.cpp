/*
 * Opens the histogram window on imported mast files, drives it through its buttons, lists and
 * filter panel, and compares what it then holds, draws and tabulates with figures the test gets
 * for itself. Those come from engine units run on the same workbook with settings read back from
 * the window's controls, or, where two datasets have different time steps, from fixed counts and
 * means. Each test goes in the same order: import, open, choose, read the settings, generate,
 * compare. Settings read before a choice would describe the analysis that was showing earlier.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/window_messages.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/lists/column_type_collection.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;
using aeolyx_engine_lib::CVizadivaSettings;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using testing::Control;

// Three edges make at least two bins, so two empty distributions cannot pass as equal. Edges are
// compared exactly, without a tolerance, which holds because the window and the test run the same
// calculation on the same input. A failed assertion here leaves the helper alone and the calling
// test runs on.
void ExpectSameDistribution(const CVizadivaFrequencyByBin& shown, const CVizadivaFrequencyByBin& expected) {
  ASSERT_GE(expected.m_afEdges.size(), 3u);
  EXPECT_EQ(shown.m_afEdges, expected.m_afEdges);
  EXPECT_EQ(shown.m_anCounts, expected.m_anCounts);
  EXPECT_EQ(shown.m_sLabel, expected.m_sLabel);
}

// Every cell of the window's grid reads as the formatter over the unit run
// directly.
void ExpectGridReads(const CGridFormattedData& grid, const CGridFormatter& expected) {
  // The sizes are settled before the loops, so every cell asked for below exists in both tables.
  // More than two rows are required, so a table that is empty or nearly so cannot pass by having
  // nothing to differ in.
  ASSERT_EQ(grid.GetNumberOfRows(), expected.GetNumberOfRows());
  ASSERT_EQ(grid.GetNumberOfColumns(), expected.GetNumberOfColumns());
  ASSERT_GT(expected.GetNumberOfRows(), 2);
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      // The column comes before the row in both calls. The first differing cell ends the
      // comparison, so a table that is wrong throughout gives one message with its position and
      // not one for each cell.
      ASSERT_EQ(grid.GetText(col, row), expected.GetCellText(col, row)) << col << ", " << row;
    }
  }
}

// Holds one workbook and the window open on it. The tests start with two datasets imported and so,
// as the opening test shows, on the primary columns of a type; a test of another analysis has to
// choose it first.
class HistogramWindow : public ::testing::Test {
 protected:
  void Open(std::initializer_list<const char*> files) {
    testing::ImportMastFiles(m_workbook, files);
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeHistogram>(IDD_ANALYZE_HISTOGRAM, m_workbook);
    // A fatal failure during SetUp makes GoogleTest skip the test body, so the tests can use
    // m_pWindow without checking it again.
    ASSERT_NE(m_pWindow, nullptr);
  }
  void SetUp() override { Open({testing::kGenericMastFile, testing::kCampbellMastFile}); }
  void ChooseAnalysis(int nAnalysis) const {
    // Clicking a disabled button does nothing in Qt, so the check that follows catches an analysis
    // that is not on offer as well as one the window failed to take up. The method can be const
    // because a const unique_ptr still gives access to a window that can be changed.
    m_pWindow->GetAnalysisButton(nAnalysis)->click();
    ASSERT_EQ(m_pWindow->GetAnalysis(), nAnalysis);
  }
  // The settings the units get, made here from the window's controls.
  CVizadivaSettings Settings() const {
    // The controls are read at the moment of the call, so this belongs after the choice, filter or
    // refresh under test and has to be called again after the next one. The value column is also
    // the first bin column, since a histogram sorts a column's values into bins of those same
    // values. The second bin column matters to the two-column analysis.
    CVizadivaSettings settings(m_workbook);
    settings.m_kValueColumn = m_pWindow->GetPrimaryCombo()->GetSelectedColumnKey();
    settings.m_kBinColumn = settings.m_kValueColumn;
    settings.m_kSecondBinColumn = m_pWindow->GetSecondaryCombo()->GetSelectedColumnKey();
    settings.m_BinSettings = m_pWindow->GetPrimaryBinPanel()->m_BinSettings;
    settings.m_SecondBinSettings = m_pWindow->GetSecondaryBinPanel()->m_BinSettings;
    settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
    return settings;
  }
  // Gives the keys in the order the query returns them. The caboodle test pairs them by index with
  // the window's distributions, so the order is under test along with the contents.
  std::vector<TriKey> PrimarySpeedKeys() const {
    std::vector<TriKey> keys;
    const std::int32_t nSpeed = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
    for (const auto* pColumn :
         aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetPrimaryColumns(m_workbook.GetDatasetIDs(true), nSpeed)) {
      keys.push_back(pColumn->GetTriKey());
    }
    return keys;
  }
  // Reads the number as the user sees it. Qt's toFloat gives 0 for text that is not a number, so
  // an empty box reads as 0. The callers compare with a tolerance of 1e-4 because the text may
  // hold fewer digits than the float behind it.
  float EditValue(CSubdlgBinSettings& panel, int nID) const { return Control<CSmartEdit>(panel, nID).text().toFloat(); }

  // The workbook is declared before the window because members are destroyed in reverse order: the
  // window opened on it goes first and is not left with a workbook that has ended.
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeHistogram> m_pWindow;
};

// A plain TEST, because the fixture would already have opened a window on two datasets. Each case
// builds its own workbook and window, so the second opens without any choice left over from the
// first.
TEST(HistogramWindowOpening, OneDatasetOpensOnTheChosenColumnAndTwoOnThePrimarySpeeds) {
  const struct {
    std::vector<const char*> m_files;
    int m_nAnalysis;
  } cases[] = {{{testing::kGenericMastFile}, CDlgAnalyzeHistogram::SELECTED_COLUMN},
               {{testing::kGenericMastFile, testing::kCampbellMastFile}, CDlgAnalyzeHistogram::TYPE_PRIMARIES}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_files.size());
    CWorkbook workbook;
    for (const char* szFile : entry.m_files) {
      testing::ImportMastFiles(workbook, {szFile});
    }
    auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeHistogram>(IDD_ANALYZE_HISTOGRAM, workbook);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetAnalysis(), entry.m_nAnalysis);
    EXPECT_TRUE(pWindow->GetAnalysisButton(entry.m_nAnalysis)->isChecked());
    EXPECT_EQ(pWindow->GetTypeCombo()->GetSelectedType(),
              aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
    EXPECT_EQ(pWindow->GetTypeCombo()->isEnabled(), entry.m_nAnalysis == CDlgAnalyzeHistogram::TYPE_PRIMARIES);
    // Qt's isVisible is true only when the widget and its parents are shown, so this tests what is
    // on screen and not just a flag. One file expects the single plot shown, the multiple plot
    // hidden and the type list disabled; two files expect the reverse of all three.
    EXPECT_EQ(pWindow->GetSinglePlot()->isVisible(), entry.m_nAnalysis == CDlgAnalyzeHistogram::SELECTED_COLUMN);
    EXPECT_EQ(pWindow->GetMultiplePlot()->isVisible(), entry.m_nAnalysis == CDlgAnalyzeHistogram::TYPE_PRIMARIES);
  }
}

TEST_F(HistogramWindow, ThePrimarySpeedsOfBothDatasetsAreTheCaboodleOneCurveEach) {
  const std::vector<TriKey> keys = PrimarySpeedKeys();
  ASSERT_EQ(keys.size(), 2u);
  aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle expected;
  expected.GenerateVizadivas(m_workbook, *m_pWindow->GetFilterCriteria(), keys, Settings().m_BinSettings, false);
  const auto& shown = m_pWindow->GetCaboodle();
  // The size is asserted before the loop, which indexes the shown and the expected distributions
  // by the position of the key.
  ASSERT_EQ(shown.m_aVizadivas.size(), 2u);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameDistribution(shown.m_aVizadivas[i].m_vizadiva, expected.m_aVizadivas[i].m_vizadiva);
  }
  EXPECT_EQ(m_pWindow->GetMultiplePlot()->GetSeriesCount(), 2u);
  const std::int32_t nSpeed = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
  const std::string strSpeed = CColumnTypeCollection().GetTypeNames(nSpeed).m_strLongName;
  EXPECT_EQ(m_pWindow->GetMultiplePlot()->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE],
            strSpeed);
  // Concurrency across the datasets is offered here only.
  CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
  EXPECT_TRUE(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible);
  // Going to one column and back shows that the panel follows the analysis in both directions. The
  // group's flag and the check box itself are looked at separately, since a flag could change
  // without the widget following. The return to the primary columns is also needed by the bin
  // check at the end, which reads the start box for that analysis.
  ChooseAnalysis(CDlgAnalyzeHistogram::SELECTED_COLUMN);
  EXPECT_FALSE(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible);
  EXPECT_FALSE(Control<QWidget>(filter, IDC_FILTER_CONCURRENCY_CHECK).isVisible());
  ChooseAnalysis(CDlgAnalyzeHistogram::TYPE_PRIMARIES);
  EXPECT_TRUE(Control<QWidget>(filter, IDC_FILTER_CONCURRENCY_CHECK).isVisible());
  // The primary bins follow the first distribution's start.
  EXPECT_NEAR(EditValue(*m_pWindow->GetPrimaryBinPanel(), IDC_BIN_START_EDIT),
              expected.m_aVizadivas[0].m_vizadiva.m_afEdges[0], 1e-4f);
}

TEST_F(HistogramWindow, EachColumnAnalysisIsItsUnitRunDirectlyWithTheBinsItUsedShown) {
  // One window goes through all four analyses in turn, so each is also tested as a change from the
  // one before. Every case leaves its expected edges in the variable declared below, and the bin
  // boxes are checked once after the switch.
  for (int nAnalysis : {CDlgAnalyzeHistogram::SELECTED_COLUMN, CDlgAnalyzeHistogram::BY_MONTH,
                        CDlgAnalyzeHistogram::BY_HOUR, CDlgAnalyzeHistogram::TWO_COLUMNS}) {
    SCOPED_TRACE(nAnalysis);
    ChooseAnalysis(nAnalysis);
    const CVizadivaSettings settings = Settings();
    // Makes sure the list has a real column selected. Without one, the window and the test could
    // agree on results that hold nothing.
    ASSERT_NE(m_workbook.GetDataColumn(settings.m_kValueColumn), nullptr);
    std::vector<float> edges;
    std::size_t nSeries = 0;
    switch (nAnalysis) {
      case CDlgAnalyzeHistogram::SELECTED_COLUMN: {
        aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle expected;
        expected.GenerateVizadivas(m_workbook, settings.m_FilterCriteria, {settings.m_kValueColumn},
                                   settings.m_BinSettings, false);
        ASSERT_EQ(m_pWindow->GetCaboodle().m_aVizadivas.size(), 1u);
        ExpectSameDistribution(m_pWindow->GetCaboodle().m_aVizadivas[0].m_vizadiva,
                               expected.m_aVizadivas[0].m_vizadiva);
        edges = expected.m_aVizadivas[0].m_vizadiva.m_afEdges;
        EXPECT_GT(m_pWindow->GetSinglePlot()->GetSeriesCount(), 0u);
        break;
      }
      case CDlgAnalyzeHistogram::BY_MONTH: {
        aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth expected;
        expected.Generate(m_workbook, settings);
        // Counts are compared for every entry, edges and label for the last one alone. That last
        // entry also supplies the edges for the check of the bin boxes.
        for (std::size_t i = 0; i < expected.m_aMonths.size(); ++i) {
          EXPECT_EQ(m_pWindow->GetByMonth().m_aMonths[i].m_anCounts, expected.m_aMonths[i].m_anCounts) << i;
        }
        ExpectSameDistribution(m_pWindow->GetByMonth().m_aMonths.back(), expected.m_aMonths.back());
        edges = expected.m_aMonths.back().m_afEdges;
        nSeries = m_pWindow->GetByMonthPlot()->GetCurvilinearPlot().GetSeriesCount();
        EXPECT_EQ(nSeries, 13u) << "all data and twelve months";
        break;
      }
      case CDlgAnalyzeHistogram::BY_HOUR: {
        aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay expected;
        expected.Generate(m_workbook, settings);
        const auto& shown = m_pWindow->GetByHour();
        ExpectSameDistribution(shown.m_AllHours, expected.m_AllHours);
        ASSERT_EQ(shown.m_aHourOfDay.size(), 24u);
        // With every hour on the same edges, bin i means the same range of values in each, so the
        // hours can be compared with one another and with the curve of all hours. The plot then
        // has 25 curves: 24 hours and all hours together.
        for (std::size_t i = 0; i < shown.m_aHourOfDay.size(); ++i) {
          // Every hour on the bins of all hours.
          EXPECT_EQ(shown.m_aHourOfDay[i].m_afEdges, shown.m_AllHours.m_afEdges) << i;
          EXPECT_EQ(shown.m_aHourOfDay[i].m_anCounts, expected.m_aHourOfDay[i].m_anCounts) << i;
        }
        edges = expected.m_AllHours.m_afEdges;
        EXPECT_EQ(m_pWindow->GetByHourPlot()->GetCurvilinearPlot().GetSeriesCount(), 25u);
        break;
      }
      default: {
        // The two columns must differ: one column binned against itself would not show whether the
        // second list was used at all.
        ASSERT_NE(settings.m_kSecondBinColumn, settings.m_kValueColumn);
        aeolyx_engine_lib::CVizadivaStatisticsByTwoBins expected;
        ASSERT_TRUE(expected.Generate(m_workbook, settings));
        const auto& shown = m_pWindow->GetTwoBins();
        EXPECT_EQ(shown.m_Primary.m_afEdges, expected.m_Primary.m_afEdges);
        EXPECT_EQ(shown.m_Secondary.m_afEdges, expected.m_Secondary.m_afEdges);
        EXPECT_EQ(shown.m_Totals.m_Total.m_nCount, expected.m_Totals.m_Total.m_nCount);
        // A count above zero keeps the comparison before it from passing on two empty tables.
        EXPECT_GT(expected.m_Totals.m_Total.m_nCount, 0u);
        edges = expected.m_Primary.m_afEdges;
        CSubdlgBinSettings& secondary = *m_pWindow->GetSecondaryBinPanel();
        EXPECT_TRUE(secondary.isVisible());
        EXPECT_NEAR(EditValue(secondary, IDC_BIN_WIDTH_EDIT), expected.GetSecondaryBinWidth(), 1e-4f);
        EXPECT_NEAR(EditValue(secondary, IDC_BIN_START_EDIT), expected.m_Secondary.m_afEdges.at(0), 1e-4f);
        break;
      }
    }
    // The clear boxes show the second bin's width and the first edge.
    ASSERT_GE(edges.size(), 3u);
    CSubdlgBinSettings& primary = *m_pWindow->GetPrimaryBinPanel();
    // The width is taken from the second bin, which leaves out a first bin of another size: edges
    // of 0, 0.5 and 1.5 give 1, where the first bin is 0.5 wide. This is why three edges are
    // required first.
    EXPECT_NEAR(EditValue(primary, IDC_BIN_WIDTH_EDIT), edges[2] - edges[1], 1e-4f);
    EXPECT_NEAR(EditValue(primary, IDC_BIN_START_EDIT), edges[0], 1e-4f);
    EXPECT_EQ(m_pWindow->GetSecondaryBinPanel()->isVisible(), nAnalysis == CDlgAnalyzeHistogram::TWO_COLUMNS);
    EXPECT_EQ(m_pWindow->GetSecondaryCombo()->isVisible(), nAnalysis == CDlgAnalyzeHistogram::TWO_COLUMNS);
  }
}

// Each dataset list is shown with the column it names: the first's but
// under the primary columns of a type, the second's under two columns alone.
TEST_F(HistogramWindow, EachDatasetListIsShownWithTheColumnItNames) {
  for (const int nAnalysis : {CDlgAnalyzeHistogram::TYPE_PRIMARIES, CDlgAnalyzeHistogram::SELECTED_COLUMN,
                              CDlgAnalyzeHistogram::BY_MONTH, CDlgAnalyzeHistogram::BY_HOUR,
                              CDlgAnalyzeHistogram::TWO_COLUMNS}) {
    SCOPED_TRACE(nAnalysis);
    ChooseAnalysis(nAnalysis);
    EXPECT_EQ(m_pWindow->GetDatasetCombo()->isVisible(), nAnalysis != CDlgAnalyzeHistogram::TYPE_PRIMARIES);
    EXPECT_EQ(m_pWindow->GetPrimaryCombo()->isVisible(), nAnalysis != CDlgAnalyzeHistogram::TYPE_PRIMARIES);
    EXPECT_EQ(m_pWindow->GetSecondaryDatasetCombo()->isVisible(), nAnalysis == CDlgAnalyzeHistogram::TWO_COLUMNS);
    EXPECT_EQ(m_pWindow->GetSecondaryCombo()->isVisible(), nAnalysis == CDlgAnalyzeHistogram::TWO_COLUMNS);
  }
}

TEST_F(HistogramWindow, FormatAndDisplayRedrawTheTablesFromTheUnitsWithoutRecalculating) {
  ChooseAnalysis(CDlgAnalyzeHistogram::BY_MONTH);
  // Taken after the analysis is chosen, so the count includes that run. It is compared again after
  // the change to two columns, which must have raised it: a new analysis does recalculate.
  const int nRuns = m_pWindow->GetCalculationCount();
  m_pWindow->GetFormatButton(CDlgAnalyze::TABULAR)->click();
  EXPECT_TRUE(m_pWindow->GetGrid(CDlgAnalyzeHistogram::BY_MONTH)->isVisible());
  EXPECT_FALSE(m_pWindow->GetByMonthPlot()->isVisible());
  aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth expected;
  // Generated once for both displays. Occurrences and frequency are two readings of the same unit,
  // so only the kind handed to the formatter changes between the rounds.
  expected.Generate(m_workbook, Settings());
  const struct {
    int m_nDisplay;
    std::int32_t m_nValueKind;
  } displays[] = {{CDlgAnalyzeHistogram::OCCURRENCES, CGridFormatterFrequencyByBinAndPeriod::OCCURRENCES},
                  {CDlgAnalyzeHistogram::FREQUENCY, CGridFormatterFrequencyByBinAndPeriod::FREQUENCY}};
  for (const auto& display : displays) {
    SCOPED_TRACE(display.m_nDisplay);
    m_pWindow->GetDisplayButton(display.m_nDisplay)->click();
    ASSERT_EQ(m_pWindow->GetDisplay(), display.m_nDisplay);
    ExpectGridReads(*m_pWindow->GetGrid(CDlgAnalyzeHistogram::BY_MONTH),
                    CGridFormatterFrequencyByBinAndMonth(expected, display.m_nValueKind));
  }
  // The two-bin table likewise, in counts.
  ChooseAnalysis(CDlgAnalyzeHistogram::TWO_COLUMNS);
  const int nAfterChoice = m_pWindow->GetCalculationCount();
  EXPECT_GT(nAfterChoice, nRuns);
  m_pWindow->GetDisplayButton(CDlgAnalyzeHistogram::OCCURRENCES)->click();
  aeolyx_engine_lib::CVizadivaStatisticsByTwoBins twoBins;
  ASSERT_TRUE(twoBins.Generate(m_workbook, Settings()));
  ExpectGridReads(*m_pWindow->GetGrid(CDlgAnalyzeHistogram::TWO_COLUMNS),
                  CGridFormatterStatisticsByTwoBins(twoBins, CGridFormatterStatisticsByTwoBins::OCCURRENCES));
  // The column's table: its display buttons are off, it reads the caboodle.
  ChooseAnalysis(CDlgAnalyzeHistogram::SELECTED_COLUMN);
  EXPECT_FALSE(m_pWindow->GetDisplayButton(CDlgAnalyzeHistogram::FREQUENCY)->isEnabled());
  EXPECT_FALSE(m_pWindow->GetDisplayButton(CDlgAnalyzeHistogram::OCCURRENCES)->isEnabled());
  // This formatter reads the window's own caboodle, so the check is of how the table presents its
  // figures. The figures themselves are compared with a separate run in the test of each column
  // analysis.
  CGridFormatterFrequencyByBinCaboodle caboodleTable(m_pWindow->GetCaboodle());
  caboodleTable.PrepareBins();
  ExpectGridReads(*m_pWindow->GetGrid(CDlgAnalyzeHistogram::SELECTED_COLUMN), caboodleTable);
  // Read after the last choice of an analysis, because that choice recalculates. Just two clicks
  // lie between here and the final check, one of format and one of display, so an equal count
  // shows that neither ran the units again.
  const int nBeforeGraph = m_pWindow->GetCalculationCount();
  m_pWindow->GetFormatButton(CDlgAnalyze::GRAPHICAL)->click();
  EXPECT_TRUE(m_pWindow->GetSinglePlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetDisplayButton(CDlgAnalyzeHistogram::OCCURRENCES)->isEnabled());
  // This click works only after the change to the graph, which has just turned the button on
  // again; in the column's table it was disabled and a click would have been ignored.
  m_pWindow->GetDisplayButton(CDlgAnalyzeHistogram::OCCURRENCES)->click();
  EXPECT_EQ(m_pWindow->GetSinglePlot()->m_iDisplayMode, CPlotSinglePDF::DISPLAY_COUNTS);
  EXPECT_EQ(m_pWindow->GetCalculationCount(), nBeforeGraph) << "format and display only redraw";
}

// Each table of the window paints the room below its rows in the
// button-face colour, the grid's cells keeping theirs.
TEST_F(HistogramWindow, EachTablePaintsItsEmptyAreaInTheButtonFaceColour) {
  // The tabular format is set once and holds through the changes of analysis below, where each
  // grid must be visible before it is painted and sampled.
  m_pWindow->GetFormatButton(CDlgAnalyze::TABULAR)->click();
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (const int nAnalysis : {CDlgAnalyzeHistogram::TYPE_PRIMARIES, CDlgAnalyzeHistogram::SELECTED_COLUMN,
                              CDlgAnalyzeHistogram::BY_MONTH, CDlgAnalyzeHistogram::BY_HOUR,
                              CDlgAnalyzeHistogram::TWO_COLUMNS}) {
    SCOPED_TRACE(nAnalysis);
    ChooseAnalysis(nAnalysis);
    CGridFormattedData& grid = *m_pWindow->GetGrid(nAnalysis);
    ASSERT_TRUE(grid.isVisible());
    // Makes the grid taller than its rows need, so there is an empty area to sample. The rows'
    // lower end is the heading band plus every row's height: a band of 40 and 50 rows of 20 pixels
    // would end at 1040.
    grid.resize(grid.width(), 2000);
    QWidget& viewport = *grid.viewport();
    int nRowsBottom = grid.GetHeadingBandHeight();
    for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
      nRowsBottom += grid.GetRowHeight(row);
    }
    // The sample is taken 3 pixels above the bottom of the viewport, so a margin of 4 puts it
    // clearly below the last row and not on its border.
    ASSERT_LT(nRowsBottom + 4, viewport.height()) << "room below the rows";
    const QImage image = viewport.grab().toImage();
    // The colours are compared by name, which is the #rrggbb text without alpha, so a difference
    // in transparency or in how the colour is stored does not count.
    EXPECT_EQ(image.pixelColor(3, viewport.height() - 3).name(), face.name());
    // The second sample lies 3 pixels inside the first data cell, past both heading bands and the
    // cell's border. It must differ from the button face, or a grid painted in that one colour all
    // over would pass.
    EXPECT_NE(image.pixelColor(grid.GetRowHeadingBandWidth() + 3, grid.GetHeadingBandHeight() + 3).name(), face.name())
        << "a cell";
  }
}

TEST_F(HistogramWindow, AFilterOfOneMonthAloneTakesTheAnalysisByMonthAway) {
  CSubdlgFilterSettings& panel = *m_pWindow->GetFilterSubdialog();
  auto& check = Control<QCheckBox>(panel, IDC_FILTER_MONTH_TIME_CHECK);
  const struct {
    bool m_bChecked;
    std::int64_t m_nFirst;
    std::int64_t m_nLast;
    bool m_bByMonth;
  } cases[] = {{true, 3, 3, false}, {true, 3, 4, true}, {false, 3, 3, true}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_nLast);
    check.setChecked(entry.m_bChecked);
    Control<CComboBoxOfIntegers>(panel, IDC_FILTER_START_MONTH).SelectItemData(entry.m_nFirst);
    Control<CComboBoxOfIntegers>(panel, IDC_FILTER_END_MONTH).SelectItemData(entry.m_nLast);
    m_pWindow->OnFilterSettingsChanged();
    const auto& time = m_pWindow->GetFilterCriteria()->GetTimeCriterion();
    ASSERT_EQ(time.m_iFirstMonth, entry.m_bChecked ? entry.m_nFirst : -1);
    EXPECT_EQ(m_pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::BY_MONTH)->isEnabled(), entry.m_bByMonth);
  }
}

// A refresh after a change to the workbook keeps what the user chose; a
// chosen column that is gone takes its choice with it and the window opens
// as new.
TEST_F(HistogramWindow, ARefreshKeepsTheUsersChoicesUntilTheirColumnIsGone) {
  const std::int32_t nSpeed = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
  CComboBoxOfColumnTypes& types = *m_pWindow->GetTypeCombo();
  ASSERT_GT(types.count(), 1);
  // Picks an entry that is not the current one; the count checked above makes sure that both 0 and
  // 1 exist. The type must then differ from the wind speed the window opens with, so a type that
  // was kept can be told from one that was reset.
  testing::Choose(types, types.currentIndex() == 0 ? 1 : 0);
  const std::int32_t nType = types.GetSelectedType();
  ASSERT_NE(nType, nSpeed);
  ChooseAnalysis(CDlgAnalyzeHistogram::BY_HOUR);
  CComboBoxOfColumns& columns = *m_pWindow->GetPrimaryCombo();
  ASSERT_GT(columns.count(), 3);
  testing::Choose(columns, 3);
  const TriKey chosen = columns.GetSelectedColumnKey();
  // An entry may carry no column, and its key is then null; the empty key put in its place fails
  // the next assertion. Both keys are held by value, because the refresh below may rebuild the
  // options they were read from.
  const TriKey other = columns.GetOptions()[1].GetColumnKey() != nullptr ? *columns.GetOptions()[1].GetColumnKey()
                                                                          : TriKey();
  ASSERT_FALSE(other.m_sColumnID.empty());
  // Removes the column from the workbook first and then tells the window, as a change made
  // elsewhere would reach it. If the removal fails, the assertion leaves the lambda before the
  // refresh is sent.
  const auto removeAndRefresh = [this](const TriKey& key) {
    auto& frame = *m_workbook.FindDataset(key.m_sDatasetID)->m_pDataFrame;
    ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).RemoveColumn(key.m_sColumnID));
    platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  };

  removeAndRefresh(other);
  EXPECT_EQ(m_pWindow->GetAnalysis(), CDlgAnalyzeHistogram::BY_HOUR);
  EXPECT_TRUE(m_pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::BY_HOUR)->isChecked());
  EXPECT_TRUE(m_pWindow->GetByHourPlot()->isVisible());
  // The choice has to be kept by key and not by position: entry 1 is gone, so the column that
  // stood at index 3 has moved up and that index would now give another one.
  EXPECT_EQ(columns.GetSelectedColumnKey(), chosen);
  EXPECT_EQ(types.GetSelectedType(), nType);
  aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay expected;
  expected.Generate(m_workbook, Settings());
  ExpectSameDistribution(m_pWindow->GetByHour().m_AllHours, expected.m_AllHours);

  // Now the chosen column itself goes. The analysis and the column list return to their opening
  // state, while the type, which did not depend on that column, stays.
  removeAndRefresh(chosen);
  EXPECT_EQ(m_pWindow->GetAnalysis(), CDlgAnalyzeHistogram::TYPE_PRIMARIES) << "two datasets open on the primaries";
  EXPECT_TRUE(m_pWindow->GetMultiplePlot()->isVisible());
  EXPECT_EQ(columns.currentIndex(), 0);
  EXPECT_EQ(types.GetSelectedType(), nType) << "the type is still listed";
}

TEST_F(HistogramWindow, EachColumnListHoldsItsDatasetsColumnsAndTheFilterFollowsThePrimary) {
  ChooseAnalysis(CDlgAnalyzeHistogram::TWO_COLUMNS);
  const std::vector<std::string> datasets = m_workbook.GetDatasetIDs(true);
  ASSERT_EQ(datasets.size(), 2u);
  CComboBoxOfDatasets& primaryDatasets = *m_pWindow->GetDatasetCombo();
  CComboBoxOfDatasets& secondaryDatasets = *m_pWindow->GetSecondaryDatasetCombo();
  ASSERT_EQ(secondaryDatasets.count(), 2) << "the active datasets, no all-datasets entry";
  // Collects the dataset IDs found in a column list. An entry without a column adds "-", so a list
  // equals a set of one ID only if every entry is a column of that dataset.
  const auto columnsOf = [](const CComboBoxOfColumns& combo) {
    std::set<std::string> ids;
    for (int i = 0; i < combo.count(); ++i) {
      const TriKey* pKey = combo.GetOptions()[static_cast<std::size_t>(i)].GetColumnKey();
      ids.insert(pKey == nullptr ? std::string("-") : pKey->m_sDatasetID);
    }
    return ids;
  };
  const struct {
    std::size_t m_nPrimary;
    // The indexes select the primary and the secondary dataset: first the two ways of crossing
    // them, then both lists on the second dataset, which shows that one dataset may serve on both
    // sides.
    std::size_t m_nSecondary;
  } cases[] = {{1, 0}, {0, 1}, {1, 1}};
  for (const auto& entry : cases) {
    // Packs both indexes into one number for the failure message: the cases read 10, 1 and 11.
    SCOPED_TRACE(entry.m_nPrimary * 10 + entry.m_nSecondary);
    // The entry is found by its ID, so the test does not depend on the order of the list. Its
    // index is then handed to Choose, the helper the other tests use to make a choice.
    ASSERT_TRUE(primaryDatasets.SelectDatasetID(datasets[entry.m_nPrimary]));
    testing::Choose(primaryDatasets, primaryDatasets.currentIndex());
    ASSERT_TRUE(secondaryDatasets.SelectDatasetID(datasets[entry.m_nSecondary]));
    testing::Choose(secondaryDatasets, secondaryDatasets.currentIndex());
    EXPECT_EQ(columnsOf(*m_pWindow->GetPrimaryCombo()), std::set<std::string>{datasets[entry.m_nPrimary]});
    EXPECT_EQ(columnsOf(*m_pWindow->GetSecondaryCombo()), std::set<std::string>{datasets[entry.m_nSecondary]});
    EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetDatasetID(), datasets[entry.m_nPrimary]);
    aeolyx_engine_lib::CVizadivaStatisticsByTwoBins expected;
    expected.Generate(m_workbook, Settings());
    EXPECT_EQ(m_pWindow->GetTwoBins().m_Secondary.m_afEdges, expected.m_Secondary.m_afEdges);
    EXPECT_EQ(m_pWindow->GetTwoBins().m_Totals.m_Total.m_nCount, expected.m_Totals.m_Total.m_nCount);
  }
}

// The mast's ten-minute speed and the hourly dataset's speed under a
// condition on the hourly speed (8 to 13 m/s) that eight of its hours meet,
// four of them shared with the mast: each distribution counts its own
// dataset's steps the condition lets through (an hour's condition holds for
// its six ten-minute steps) and its mean is the one its bins give. Counts
// and means from pandas on the same files, on bins of 0.125 m/s from 8.
// The window over the mast and the hourly dataset, filtered by the
// condition on the hourly speed: on the filter's grid, or on the hourly
// dataset's as the filter's time context.
class HistogramOnTwoGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of the files matters: the mast becomes dataset 0 and the hourly data dataset 1,
    // and the filter helper and the expected labels both rely on it.
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kHourlyPartOfTheMastFile});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeHistogram>(IDD_ANALYZE_HISTOGRAM, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_EQ(m_pWindow->GetAnalysis(), CDlgAnalyzeHistogram::TYPE_PRIMARIES);
  }
  // The panel's filter changed as the user's edit does.
  void Filter(const std::function<void(aeolyx_engine_lib::CFilterCriteria&)>& change) const {
    CSubdlgFilterSettings& panel = *m_pWindow->GetFilterSubdialog();
    // Works on a copy of the panel's criteria, so the settings the change does not touch stay as
    // they were. The panel has the new criteria before the window is told, so the figures that
    // follow are made with them.
    aeolyx_engine_lib::CFilterCriteria criteria(*panel.GetFilterCriteria());
    change(criteria);
    panel.SetFilterCriteria(criteria);
    panel.UpdateData(false);
    m_pWindow->OnFilterSettingsChanged();
  }
  void FilterByTheHourlySpeed(bool bOnItsGrid) const {
    const auto& hourly = *m_workbook.m_apDatasets[1]->m_pDataFrame;
    // The dataset can be captured by reference because Filter runs the change before it returns.
    Filter([&hourly, bOnItsGrid](aeolyx_engine_lib::CFilterCriteria& criteria) {
      criteria.AddDataCriterionBetween(hourly.FindColumnByID("Spd80mN")->GetTriKey(), 8.0f, 13.0f, false);
      // The condition stops at its first half when the filter's own grid is wanted, so the time
      // context is set only on request, and a failure to set it fails the test.
      ASSERT_TRUE(!bOnItsGrid || criteria.SetTimeContext(hourly));
    });
  }
  // The caboodle's two distributions, the mast's speed and the hourly
  // dataset's, each binned and handed to the check with its index.
  void ExpectEachDistribution(const std::function<void(const CVizadivaFrequencyByBin&, std::size_t)>& check) const {
    const char* const labels[] = {"mast~Spd 80m A", "mast_hou~Spd 80m"};
    const auto& entries = m_pWindow->GetCaboodle().m_aVizadivas;
    ASSERT_EQ(entries.size(), std::size(labels));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(labels[i]);
      EXPECT_EQ(entries[i].m_sLabel, labels[i]);
      // Guarantees at least two bins to the check, which may therefore read the first two edges
      // and pass the edges to CountInBins. A fatal failure inside the check ends that check, and
      // the loop goes on to the next distribution.
      ASSERT_GE(entries[i].m_vizadiva.m_afEdges.size(), 3u);
      check(entries[i].m_vizadiva, i);
    }
  }
  static std::uint64_t TotalCount(const CVizadivaFrequencyByBin& unit) {
    // The starting value sets the type std::accumulate adds in, so a 64-bit zero keeps the whole
    // sum in 64 bits; a plain 0 would add in int.
    return std::accumulate(unit.m_anCounts.begin(), unit.m_anCounts.end(), std::uint64_t{0});
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeHistogram> m_pWindow;
};

TEST_F(HistogramOnTwoGrids, EachDistributionCountsItsOwnDatasetsSteps) {
  FilterByTheHourlySpeed(false);
  const struct {
    std::uint64_t nSteps;
    float fMean;
  } expected[] = {{24, 11.682292f}, {8, 10.328125f}};
  ExpectEachDistribution([&expected](const CVizadivaFrequencyByBin& unit, std::size_t i) {
    EXPECT_FLOAT_EQ(unit.m_afEdges.front(), 8.0f);
    EXPECT_FLOAT_EQ(unit.m_afEdges[1] - unit.m_afEdges[0], 0.125f);
    EXPECT_EQ(TotalCount(unit), expected[i].nSteps);
    float fMean = 0.0f;
    ASSERT_TRUE(unit.GetMeanFromBins(fMean));
    EXPECT_NEAR(fMean, expected[i].fMean, 1e-4f);
  });
}

// The values' counts in each bin of the edges: edge i included, the last
// edge in the last bin.
std::vector<std::uint64_t> CountInBins(const std::vector<float>& edges, const std::vector<float>& values) {
  // Needs at least one edge, since the size is unsigned and would wrap at zero; the callers have
  // already asserted three.
  std::vector<std::uint64_t> counts(edges.size() - 1, 0);
  for (const float value : values) {
    for (std::size_t bin = 0; bin + 1 < edges.size(); ++bin) {
      // With edges 8, 8.125 and 8.25, the value 8.125 goes to the second bin, and so does 8.25,
      // because the last bin has no upper limit here. A value below the first edge is not counted.
      if (value >= edges[bin] && (value < edges[bin + 1] || bin + 2 == edges.size())) {
        ++counts[bin];
        break;
      }
    }
  }
  return counts;
}

// The same condition evaluated on the hourly dataset's grid (the filter's
// time context) asks for the figures on that grid: the mast's distribution
// is of its speed resampled to the hour, the four hourly means of the hours
// the condition passes it shares (10 January 12:00, 20:00, 21:00 and
// 23:00: pandas' resample('1h').mean() of the same file, six of six values
// each), and the hourly dataset's of its eight hours; by hour of day the
// mast holds one mean in each of those four hours and none in the others.
TEST_F(HistogramOnTwoGrids, AFilterOnTheHourlyGridDistributesTheMastsHourlyMeans) {
  FilterByTheHourlySpeed(true);
  const std::vector<float> mastHours{11.421667f, 11.638333f, 12.433333f, 11.255f};
  const std::vector<float> expected[] = {mastHours, {9.54f, 12.12f, 11.70f, 11.62f, 9.16f, 8.04f, 11.09f, 9.44f}};
  ExpectEachDistribution([&expected](const CVizadivaFrequencyByBin& unit, std::size_t i) {
    // The expected values are sorted into the edges the window itself shows, so this checks how
    // many values fall in each bin and leaves the choice of bins to other tests.
    EXPECT_EQ(unit.m_anCounts, CountInBins(unit.m_afEdges, expected[i]));
  });

  m_pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::BY_HOUR)->click();
  ASSERT_EQ(m_pWindow->GetAnalysis(), CDlgAnalyzeHistogram::BY_HOUR);
  const auto& byHour = m_pWindow->GetByHour();
  // The analysis by hour is of the one column in the primary list, which here is the mast's speed.
  EXPECT_EQ(byHour.m_AllHours.m_sLabel, "mast~Spd 80m A");
  ASSERT_GE(byHour.m_AllHours.m_afEdges.size(), 3u);
  EXPECT_EQ(byHour.m_AllHours.m_anCounts, CountInBins(byHour.m_AllHours.m_afEdges, mastHours));
  const std::set<std::size_t> hoursOfAMean{12, 20, 21, 23};
  ASSERT_EQ(byHour.m_aHourOfDay.size(), 24u);
  for (std::size_t hour = 0; hour < byHour.m_aHourOfDay.size(); ++hour) {
    // One per hour also proves the resampling: counted on its own ten-minute steps, the mast would
    // have six in each of these hours.
    EXPECT_EQ(TotalCount(byHour.m_aHourOfDay[hour]), hoursOfAMean.contains(hour) ? 1u : 0u) << hour;
  }
}

// Under concurrency across datasets both distributions are of one chain of
// the steps both datasets' speeds share, on the grid of the first dataset,
// the mast's, as pandas reads the files (testdata/crosscheck/
// concurrent_chain.py): its 72 ten-minute steps of 10 January 12:00 to
// 23:50, the hourly dataset's twelve values each held through its six
// steps (it counted its twelve hours once each before), and the panel says
// the hourly dataset is counted on the mast's steps.
TEST_F(HistogramOnTwoGrids, UnderConcurrencyBothDistributionsCountTheOneChain) {
  Filter([](aeolyx_engine_lib::CFilterCriteria& criteria) {
    criteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
  });
  const std::vector<float> sharedHours{9.54f,  14.12f, 15.55f, 14.7f,  16.29f, 15.69f,
                                       15.56f, 15.02f, 12.12f, 11.7f,  13.31f, 11.62f};
  ExpectEachDistribution([&sharedHours](const CVizadivaFrequencyByBin& unit, std::size_t i) {
    // Twelve shared hours of six ten-minute steps give 72 for both distributions, whatever the
    // step of the dataset they come from.
    EXPECT_EQ(TotalCount(unit), 72u);
    if (i == 1) {
      std::vector<std::uint64_t> sixEach = CountInBins(unit.m_afEdges, sharedHours);
      for (std::uint64_t& count : sixEach) {
        // Each hourly value is held through six steps, so a bin with two of the twelve hours must
        // count 12. The mast's own values change within the hour, so its distribution is checked
        // by the total alone.
        count *= 6;
      }
      EXPECT_EQ(unit.m_anCounts, sixEach);
    }
  });
  // As the panel tells its window of the user's edit.
  CSubdlgFilterSettings& panel = *m_pWindow->GetFilterSubdialog();
  // The message carries a pointer to the panel's criteria. The note is read right after, so the
  // test relies on the message having been handled by the time the call returns.
  platform::SendWindowMessage(m_pWindow.get(), platform::WM_FILTER_SETTINGS_CHANGED,
                              reinterpret_cast<platform::WPARAM>(panel.GetFilterCriteria()), 0);
  const QLabel* pNote = panel.GetReachNote();
  ASSERT_NE(pNote, nullptr);
  // Looks for the sentence within the note, which may hold other text too, and prints the whole
  // note if it is missing.
  EXPECT_NE(pNote->text().toStdString().find("Counted on mast's 10-minute steps."), std::string::npos)
      << pNote->text().toStdString();
}

}  // namespace
}  // namespace ui
