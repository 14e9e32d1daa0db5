/*
 * Compares the correlation window's tables and plot with the engine's matrix and sector
 * calculations formatted by the same grid formatters. The run counters show which changes
 * recalculate and which merely display the kept result anew. Expected values are generated under a
 * copy of the window's filter, set to the time step chosen at that moment, so they must be
 * computed after a change of step. Further tests cover two masts without a common period, the
 * choices kept over a refresh, and the layout of the left column in the three displays.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/correlation_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_correlation.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_correlation_vs_distance.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookQuery;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;
using testing::Control;

class CorrelationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    // Distances are between located sites: one a tenth of a degree north
    // of the other.
    double latitude = 56.0;
    // Done before the window is made, because its first refresh already calculates the matrix. The
    // sites get 56.0 and 56.1 degrees north on one meridian, roughly 11 km apart.
    for (const auto& dataset : m_workbook.m_apDatasets) {
      dataset->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
          .m_location.SetLatitudeLongitude(latitude, -4.0);
      latitude += 0.1;
    }
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCorrelation>(IDD_ANALYZE_CORRELATION, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  // The window's filter on the chosen step from the first dataset's start.
  CFilterCriteria Criteria() const {
    // A copy, so that setting the time context below leaves the window's own filter as it is.
    CFilterCriteria criteria(*m_pWindow->GetFilterCriteria());
    const std::int64_t step =
        Control<CComboBoxOfTimeSteps>(*m_pWindow, IDC_CORRELATION_TIME_STEP).GetSelectedTimeStep();
    const auto first = CWorkbookQuery(&m_workbook).GetFirstDatasetTimeContext();
    // The start is rounded down to a whole step: a first record at 00:10 with an hourly step gives
    // 00:00. The expected tables match only if they are built on the same step boundaries as the
    // window's.
    criteria.SetTimeContext(
        aeolyx_engine_lib::CTimeContext(date_time_functions::FloorToTimeStep(first.GetReferenceDate(), step), step));
    return criteria;
  }
  void Click(int nID) { Control<QRadioButton>(*m_pWindow, nID).click(); }
  static void ExpectGridOf(const CGridFormattedData& grid, const CGridFormatter& formatter) {
    ASSERT_EQ(grid.GetNumberOfRows(), formatter.GetNumberOfRows());
    ASSERT_EQ(grid.GetNumberOfColumns(), formatter.GetNumberOfColumns());
    // Without this, two empty tables would pass with no cell compared.
    ASSERT_GT(formatter.GetNumberOfRows(), 0);
    for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
      for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
        // Column first, then row, for the grid and the formatter alike.
        EXPECT_EQ(grid.GetText(col, row), formatter.GetCellText(col, row)) << col << ", " << row;
      }
    }
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeCorrelation> m_pWindow;
};

TEST_F(CorrelationWindow, TheMatrixTablesAreTheUnitsAndTheMatrixIsKeptUntilItsInputsChange) {
  const std::int32_t speed = ToCode(EMeasurementType::HWS);
  aeolyx_engine_lib::CVizadivaCorrelationMatrix matrix;
  ASSERT_TRUE(matrix.Generate(m_workbook, {speed, ToCode(EMeasurementSubtype::MEAN)}, Criteria()));
  // The second argument follows the window's choice of columns: 0 for all of them here, 1 for the
  // primary ones and 2 for those nearest the height in the last argument further down.
  const std::vector<TriKey> all = CWorkbookQuery(&m_workbook).GetCorrelationColumnKeys(speed, 0, 60.0f);
  EXPECT_EQ(m_pWindow->GetDisplayedColumns(), all);
  ExpectGridOf(Control<CGridFormattedData>(*m_pWindow, IDC_CORRELATION_GRID_R2),
               CGridFormatterCorrelationMatrix(matrix, all, true));
  ExpectGridOf(Control<CGridFormattedData>(*m_pWindow, IDC_CORRELATION_GRID_STEPS),
               CGridFormatterCorrelationMatrix(matrix, all, false));
  // Both tables above come from a single calculation.
  EXPECT_EQ(m_pWindow->GetMatrixRuns(), 1);

  // Against distance: "all columns" is no choice, the primary columns are.
  Click(IDC_CORRELATION_VS_DISTANCE);
  auto& choice = Control<CComboBoxOfIntegers>(*m_pWindow, IDC_CORRELATION_CHOICE);
  EXPECT_EQ(choice.count(), 2);
  std::int64_t selected = -1;
  ASSERT_TRUE(choice.GetSelectedItemData(selected));
  EXPECT_EQ(selected, CDlgAnalyzeCorrelation::PRIMARY_COLUMNS);
  const std::vector<TriKey> primary = CWorkbookQuery(&m_workbook).GetCorrelationColumnKeys(speed, 1, 60.0f);
  ASSERT_EQ(primary.size(), 2u) << "one per dataset";
  EXPECT_EQ(m_pWindow->GetDisplayedColumns(), primary);
  ExpectGridOf(Control<CGridFormattedData>(*m_pWindow, IDC_CORRELATION_GRID_DISTANCE),
               CGridFormatterCorrelationVsDistance(matrix, primary));
  // The plot's points are the pairs with the window's fewest concurrent steps.
  std::vector<float> distances;
  std::vector<float> rSquared;
  // Pairs with fewer concurrent steps than the window's constant are left out, so the points can
  // be fewer than the pairs in the table. The check below makes sure that some remain to compare.
  matrix.GetRSquaredVersusDistance(primary, CDlgAnalyzeCorrelation::kMinConcurrentTimeSteps, distances, rSquared);
  ASSERT_FALSE(distances.empty());
  const CPlotCorrelationVsDistance& plot = *m_pWindow->GetDistancePlot();
  EXPECT_EQ(plot.GetXValueList(0), distances);
  EXPECT_EQ(plot.GetYValueList(0), rSquared);
  // The 6 is written out and not built from the constant, so this pins the text the user reads.
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_RIGHT], "Minimum 6 timesteps");

  // The nearest columns to a typed height: other rows of the same matrix.
  testing::Choose(choice, 1);
  QLineEdit& height = Control<QLineEdit>(*m_pWindow, IDC_CORRELATION_HEIGHT);
  ASSERT_TRUE(height.isVisible());
  // Selected first so that typing replaces the old height; 40 typed after a 60 would otherwise
  // read 6040.
  height.selectAll();
  QTest::keyClicks(&height, QStringLiteral("40"));
  EXPECT_EQ(m_pWindow->GetDisplayedColumns(), CWorkbookQuery(&m_workbook).GetCorrelationColumnKeys(speed, 2, 40.0f));
  Click(IDC_CORRELATION_MATRIX);
  EXPECT_EQ(m_pWindow->GetMatrixRuns(), 1) << "display, choice and height reuse the matrix";

  // A new step of comparison rebuilds it.
  auto& steps = Control<CComboBoxOfTimeSteps>(*m_pWindow, IDC_CORRELATION_TIME_STEP);
  ASSERT_TRUE(steps.SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerHour));
  // Qt emits activated when the user picks an entry, not when code selects one, so the test has to
  // send it for the window to react.
  emit steps.activated(steps.currentIndex());
  EXPECT_EQ(m_pWindow->GetMatrixRuns(), 2);
}

// The demo mast beside its copy three years later: their columns share no
// step. Their R2 cells are empty (the copied table too), where 0.000 read
// as a measured lack of correlation; the steps matrix counts 0; within a
// mast the R2 stands.
TEST(CorrelationWindowOfTwoPeriods, ColumnsThatShareNoStepHaveNoRSquared) {
  // Declared first and so destroyed last, after the workbook and the window. Its path is used as a
  // plain prefix of the file name below.
  const file_functions::CTemporaryFolder folder("correlation_periods");
  ASSERT_FALSE(folder.GetPath().empty());
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  {
    // Data lines "dd/mm/yy hh:mm,...": the year 16 becomes 19.
    std::ifstream source(aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMastFile), std::ios::binary);
    // Closed at the end of this block, which writes out buffered lines before the import reads the
    // file. Binary mode on both sides keeps the line ends of the source.
    std::ofstream later(folder.GetPath() + "later_mast.csv", std::ios::binary);
    std::string line;
    for (bool bLabels = true; std::getline(source, line); bLabels = false) {
      // Characters 6 and 7 hold the year: "05/03/16 00:10,7.2" becomes "05/03/19 00:10,7.2". The
      // label line, which is the first, and lines too short to hold a date are copied unchanged.
      later << (bLabels || line.size() < 8 ? line : line.replace(6, 2, "19")) << "\n";
    }
  }
  testing::ImportAsDataset(workbook, folder.GetPath() + "later_mast.csv");
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), 2u);
  // The rest of the test depends on this: the first mast's period must end before the copy's
  // begins, or some pairs would share steps.
  ASSERT_LT(workbook.GetDataset(ids[0])->m_pDataFrame->GetDateRange().GetEnd().GetTicks(),
            workbook.GetDataset(ids[1])->m_pDataFrame->GetDateRange().GetStart().GetTicks());
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCorrelation>(IDD_ANALYZE_CORRELATION, workbook);
  ASSERT_NE(pWindow, nullptr);
  // A column's position in this list is both its row and its column in the tables, so the indexes
  // below are taken from it.
  const std::vector<TriKey> keys = pWindow->GetDisplayedColumns();
  const auto first = std::ranges::find_if(keys, [&](const TriKey& key) { return key.m_sDatasetID == ids[0]; });
  const auto other = std::ranges::find_if(keys, [&](const TriKey& key) { return key.m_sDatasetID == ids[1]; });
  // Checked before the next search starts at first + 1, which must not be formed from the end
  // iterator.
  ASSERT_NE(first, keys.end());
  ASSERT_NE(other, keys.end());
  const auto second = std::find_if(first + 1, keys.end(), [&](const TriKey& key) { return key.m_sDatasetID == ids[0]; });
  ASSERT_NE(second, keys.end()) << "two columns of the first mast";
  const int nFirst = static_cast<int>(first - keys.begin());
  const int nSecond = static_cast<int>(second - keys.begin());
  const int nOther = static_cast<int>(other - keys.begin());
  const auto& r2 = Control<CGridFormattedData>(*pWindow, IDC_CORRELATION_GRID_R2);
  const auto& steps = Control<CGridFormattedData>(*pWindow, IDC_CORRELATION_GRID_STEPS);
  // The grid's own column count leaves out the heading cells, unlike the copied text further down.
  ASSERT_EQ(r2.GetNumberOfColumns(), static_cast<int>(keys.size()));
  // Looked up in both directions, as the pair stands on either side of the diagonal.
  EXPECT_EQ(r2.GetText(nOther, nFirst), QString());
  EXPECT_EQ(r2.GetText(nFirst, nOther), QString());
  EXPECT_EQ(steps.GetText(nOther, nFirst), QStringLiteral("0"));
  // Two columns of the same mast do share steps. This shows that the empty cells above come from
  // the missing overlap and not from a table that is empty throughout.
  const QString within = r2.GetText(nSecond, nFirst);
  EXPECT_FALSE(within.isEmpty());
  // The copy: the first column's row, after three heading rows and two
  // row-heading cells.
  ASSERT_EQ(const_cast<CGridFormattedData&>(r2).CopyTableToClipboard(false), 0);
  const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 3 + nFirst);
  const QStringList cells = lines[3 + nFirst].split(QLatin1Char('\t'));
  // The split keeps empty parts, so an empty R2 still counts as a cell: five columns give 2 + 5 =
  // 7 cells.
  ASSERT_EQ(cells.size(), 2 + static_cast<int>(keys.size())) << lines[3 + nFirst].toStdString();
  EXPECT_EQ(cells[2 + nSecond], within);
  // The empty cell must stay empty in the copy too, not turn into a number.
  EXPECT_EQ(cells[2 + nOther], QString());
}

TEST_F(CorrelationWindow, ByDirectionTheSectorTableIsTheUnitsAndAColumnChangeRebuildsOnlyIt) {
  // The first switch to this display is what runs the sector calculation, hence one run below.
  Click(IDC_CORRELATION_BY_DIRECTION);
  ASSERT_NE(m_pWindow->GetBySector(), nullptr);
  EXPECT_EQ(m_pWindow->GetBySectorRuns(), 1);
  // Reads the combo when called, so it gives the column chosen at that moment.
  const auto key = [this](int nID) { return Control<CComboBoxOfColumns>(*m_pWindow, nID).GetSelectedColumnKey(); };
  aeolyx_engine_lib::CVizadivaCorrelationBySector unit;
  // Sixteen is also the number of sectors the window opens with, as the row count below confirms.
  unit.Generate(m_workbook, key(IDC_CORRELATION_X_COLUMN), key(IDC_CORRELATION_Y_COLUMN),
                key(IDC_CORRELATION_DIRECTION), Criteria(), 16);
  const auto& sectors = Control<CGridFormattedData>(*m_pWindow, IDC_CORRELATION_GRID_SECTORS);
  ExpectGridOf(sectors, CGridFormatterCorrelationBySector(unit, false));
  // Sixteen sectors, "All sectors" and "All data": no dominant sectors' row.
  ASSERT_EQ(sectors.GetNumberOfRows(), 16 + 2);
  // Rows 0 to 15 are the sectors, so the two totals stand at 16 and 17.
  EXPECT_EQ(sectors.GetText(0, 16), QStringLiteral("All sectors"));
  EXPECT_EQ(sectors.GetText(0, 17), QStringLiteral("All data"));

  // Noted and compared at the end, so the test does not depend on how often the matrix has run
  // before.
  const int nMatrixRuns = m_pWindow->GetMatrixRuns();
  testing::Choose(Control<CComboBoxOfColumns>(*m_pWindow, IDC_CORRELATION_Y_COLUMN), 1);
  EXPECT_EQ(m_pWindow->GetBySectorRuns(), 2);
  Click(IDC_CORRELATION_CARTESIAN);
  EXPECT_EQ(m_pWindow->GetBySectorRuns(), 2) << "the shape only redisplays";
  EXPECT_EQ(m_pWindow->GetMatrixRuns(), nMatrixRuns);
}

TEST_F(CorrelationWindow, ARefreshKeepsTheChosenTypeAndSectors) {
  auto& types = Control<CComboBoxOfColumnTypes>(*m_pWindow, IDC_CORRELATION_TYPE);
  auto& sectors = Control<CComboBoxOfSectors>(*m_pWindow, IDC_CORRELATION_SECTORS);
  ASSERT_GT(types.count(), 1);
  // Takes an entry other than the present one, so that there is a change to keep.
  testing::Choose(types, types.currentIndex() == 0 ? 1 : 0);
  const std::int32_t nType = types.GetSelectedType();
  // Speed is the type the window opens with; if it were chosen here, a refresh that fell back to
  // the default would pass unnoticed.
  ASSERT_NE(nType, ToCode(EMeasurementType::HWS));
  Click(IDC_CORRELATION_BY_DIRECTION);
  // Differs from the present number whatever that is: 8 becomes 16, and anything else becomes 8.
  const int nSectors = sectors.GetNumberOfSectors() == 8 ? 16 : 8;
  ASSERT_TRUE(sectors.SelectItemData(nSectors));
  emit sectors.activated(sectors.currentIndex());
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(types.GetSelectedType(), nType);
  EXPECT_EQ(sectors.GetNumberOfSectors(), nSectors);
}

// The left column shows the rows of its display without gaps: the time
// step and the filter panel stand right under the last row shown, and by
// direction they move down under the direction rows, which they never
// cover.
TEST_F(CorrelationWindow, TheLeftColumnClosesUpOverTheHiddenDirectionRows) {
  const int nResultsLeft = Control<QWidget>(*m_pWindow, IDC_CORRELATION_GRID_R2).x();
  // Positions in Qt are relative to the parent widget, so the comparisons below need these
  // controls to share one.
  const QWidget& timeStep = Control<QWidget>(*m_pWindow, IDC_CORRELATION_TIME_STEP);
  const QWidget& panel = *m_pWindow->GetFilterSubdialog();
  constexpr int kMostGap = 16;
  // By direction comes first and again last, so the rows are both hidden and brought back within
  // one window.
  for (const int nDisplay : {IDC_CORRELATION_BY_DIRECTION, IDC_CORRELATION_MATRIX, IDC_CORRELATION_VS_DISTANCE,
                             IDC_CORRELATION_BY_DIRECTION}) {
    SCOPED_TRACE(nDisplay);
    Click(nDisplay);
    testing::ExpectNoGapsInLeftColumn(*m_pWindow, nResultsLeft, kMostGap);
    const bool bByDirection = nDisplay == IDC_CORRELATION_BY_DIRECTION;
    for (const int nID : {IDC_CORRELATION_X_COLUMN, IDC_CORRELATION_Y_COLUMN, IDC_CORRELATION_DIRECTION,
                          IDC_CORRELATION_SECTORS, IDC_CORRELATION_ROSE}) {
      const QWidget& control = Control<QWidget>(*m_pWindow, nID);
      // Asks whether the control would show along with the window, which does not depend on the
      // window being on screen.
      EXPECT_EQ(control.isVisibleTo(m_pWindow.get()), bByDirection) << nID;
      if (bByDirection) {
        EXPECT_LT(control.geometry().bottom(), timeStep.y()) << nID << " lies under the time step";
      }
    }
    EXPECT_TRUE(timeStep.isVisibleTo(m_pWindow.get()));
    // bottom() is the last pixel row inside the widget: at y 100 and height 20 it is 119. A panel
    // right beneath stands at 120, a gap of 1, and up to 16 is accepted.
    EXPECT_GT(panel.y(), timeStep.geometry().bottom());
    EXPECT_LE(panel.y() - timeStep.geometry().bottom(), kMostGap);
  }
}

}  // namespace
}  // namespace ui
