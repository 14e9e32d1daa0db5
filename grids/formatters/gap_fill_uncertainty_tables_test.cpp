/*
 * Checks the details table and the three summary tables of the uncertainty test against small
 * hand-made results whose means and errors can be worked out by hand. MakeOutputs builds its
 * datasets from MakeTest records for the details tests, while MakeSummary fills the summary lists
 * directly, so the summary test does not depend on how summaries are calculated. Rows and columns
 * of the body count from 0, and headings have negative positions. The tables read the outputs they
 * are given, so each test keeps its outputs alive and builds a new table after changing them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "grids/formatters/gap_fill_uncertainty_details_table.h"
#include "grids/formatters/gap_fill_uncertainty_summary_tables.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using TOutputs = aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs;
using Details = CGridFormatterReconstructionUncertaintyTestResultsColumnDetails;

// Column 3 + 8 x mechanism + offset of the details table.
constexpr int Col(int mechanism, int offset) { return 3 + 8 * mechanism + offset; }

// Test t of a column: 100 + t training steps of mean 7; all mechanisms and
// MCP filled 10 steps in 2 segments with the true mean 8 and the bias
// t + 1 (so RMSE t + 1, relative RMSE 12.5 (t + 1)); the similarity error
// 0.5; the other mechanisms filled nothing.
TOutputs::SSingleTestEntry MakeTest(std::int64_t iteration, std::int64_t fold, std::int64_t t) {
  // The bias is the reconstructed mean less the true mean. For t = 1 that is 10 - 8 = 2, and
  // relative to the true mean 2 / 8 = 25%, which is 12.5 x 2. These values are exact in a float,
  // so the expected texts do not hang on rounding.
  TOutputs::SSingleTestEntry entry;
  entry.m_iIteration = iteration;
  entry.m_iFold = fold;
  entry.m_test.m_statsTraining.m_nCount = static_cast<std::uint64_t>(100 + t);
  entry.m_test.m_statsTraining.m_fMean = 7.0f;
  entry.m_test.m_fSimilarityError = 0.5f;
  // Subdivisions 0 and 1 are all mechanisms together and MCP. They get equal figures, so a details
  // cell read from the wrong one of these two is not noticed here.
  for (const std::size_t d : {0u, 1u}) {
    auto& subdivision = entry.m_test.m_aSubdivisions[d];
    subdivision.m_bValid = true;
    subdivision.m_nSegments = 2;
    subdivision.m_nTimeSteps = 10;
    subdivision.m_statsTrue.m_fMean = 8.0f;
    subdivision.m_statsReconstructed.m_fMean = 8.0f + static_cast<float>(t + 1);
    subdivision.m_statsError.m_fMean = static_cast<float>(t + 1);
    subdivision.m_fRMSE = static_cast<float>(t + 1);
    subdivision.m_fRelativeRMSE = 12.5f * static_cast<float>(t + 1);
  }
  // One segment without any time step: the table must show the segment count and a zero, but no
  // means or errors. The subdivision is deliberately not marked valid.
  entry.m_test.m_aSubdivisions[2].m_nSegments = 1;
  return entry;
}

// Dataset "M" with a speed column "WS" (2 decimals, m/s) of 7 tests in 3
// folds and a direction "WD" (1 decimal, degrees) of 2 tests.
TOutputs MakeOutputs() {
  TOutputs outputs;
  // Three folds let the table place a record: its row is iteration x 3 + fold, counted from 0.
  outputs.Reset(3);
  TOutputs::CDatasetOutputs& dataset = outputs.FindOrAddDataset("M");
  dataset.m_sName = "Mast";
  TOutputs::CColumnOutputs& speed = dataset.FindOrAddColumn("WS");
  speed.m_kType = {3, 1};
  speed.m_sUnitsText = "m/s";
  speed.m_iPreferredUnits = 2;
  speed.m_nColour = 0xFEF3E7;
  for (std::int64_t t = 0; t < 7; ++t) {
    // Seven tests do not fill whole iterations: t = 6 becomes iteration 2, fold 0, alone in its
    // iteration. That gives the merging of the iteration headings both a full group and a single
    // row to handle.
    speed.m_aSingleTests.push_back(MakeTest(t / 3, t % 3, t));
  }
  // Nothing is written through speed after this call, so that reference need not survive the
  // adding of a second column.
  TOutputs::CColumnOutputs& direction = dataset.FindOrAddColumn("WD");
  direction.m_kType = {5, 1};
  direction.m_sUnitsText = "deg";
  direction.m_iPreferredUnits = 1;
  // Both tests belong to iteration 0, in folds 0 and 1; the third fold has no record.
  direction.m_aSingleTests = {MakeTest(0, 0, 0), MakeTest(0, 1, 1)};
  return outputs;
}

// GoogleTest builds a new fixture for each test, so no grid or preference state passes from one
// test to the next.
class GapFillUncertaintyTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }

  // Declared before the grid host, so the preferences are in place before the host is constructed
  // and are destroyed after it.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(GapFillUncertaintyTables, DetailsOfASpeedColumnTestByTestThenItsSummaryRows) {
  const TOutputs outputs = MakeOutputs();
  Details table(outputs, "M", "WS");
  m_host.Grid().DisplayFormatter(table, false);
  // Seven test rows and three summary rows: the means, the overall RMSE and the overall relative
  // RMSE.
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 10);
  // Three columns for training and similarity, then eight for each of the five mechanisms: 3 + 8 x
  // 5 = 43.
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 43);
  // The records count iterations and folds from 0, the headings from 1: t = 4 is stored as
  // iteration 1, fold 1 and shown as 2 and 2.
  const std::vector<std::pair<int, int>> iterationFold = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}};
  for (int row = 0; row < 7; ++row) {
    // A text that is no number converts to 0, which no expected pair contains, so an empty heading
    // fails as well.
    EXPECT_EQ(table.GetRowHeadingText(row, 0).toInt(), iterationFold[static_cast<std::size_t>(row)].first) << row;
    EXPECT_EQ(table.GetRowHeadingText(row, 1).toInt(), iterationFold[static_cast<std::size_t>(row)].second) << row;
  }
  EXPECT_EQ(table.GetRowHeadingText(7, 0), QStringLiteral("Mean"));
  EXPECT_EQ(table.GetRowHeadingText(8, 0), QStringLiteral("Std. Dev."));
  EXPECT_EQ(table.GetRowHeadingText(9, 0), QString());
  // The training counts 100 to 106 average 103, and the biases 1 to 7 average 4, which puts the
  // reconstructed mean at 12. The squares of the biases sum to 140; 140 / 7 = 20 and its root is
  // 4.47, or 12.5 x 4.472 = 55.90%. The similarity error is taken relative to the true mean 8 and
  // not to the training mean 7: 0.5 / 8 = 6.25%.
  const std::vector<testing::SCellCase> cases = {
      // Test 1 (iteration 1, fold 2).
      {0, 1, "101"}, {1, 1, "7.00"}, {2, 1, "0.50"}, {Col(0, 0), 1, "2"}, {Col(0, 1), 1, "10"},
      {Col(0, 2), 1, "8.00"}, {Col(0, 3), 1, "10.00"}, {Col(0, 4), 1, "2.00"}, {Col(0, 5), 1, "25.000"},
      {Col(0, 6), 1, "2.00"}, {Col(0, 7), 1, "25.000"},
      // A mechanism that filled nothing: its segments and a zero count only.
      {Col(2, 0), 1, "1"}, {Col(2, 1), 1, "0"}, {Col(2, 2), 1, ""}, {Col(2, 7), 1, ""},
      // Means over the seven tests: bias 4, RMS of the biases sqrt(20).
      {0, 7, "103"}, {1, 7, "7.00"}, {2, 7, "0.50"}, {Col(1, 0), 7, ""}, {Col(1, 1), 7, "10"},
      {Col(1, 2), 7, "8.00"}, {Col(1, 3), 7, "12.00"}, {Col(1, 4), 7, "4.00"}, {Col(1, 5), 7, "50.000"},
      {Col(1, 6), 7, "4.00"}, {Col(1, 7), 7, "50.000"},
      {0, 8, "RMSE_overall (m/s)"}, {2, 8, "0.50"}, {Col(0, 2), 8, "RMSE_overall (m/s)"}, {Col(0, 4), 8, "4.47"},
      {0, 9, "rRMSE_overall (%)"}, {2, 9, "6.250"}, {Col(0, 2), 9, "rRMSE_overall (%)"}, {Col(0, 4), 9, "55.90"},
      // No test used the Markov mechanism: its summary cells stay empty.
      {Col(4, 1), 7, ""}, {Col(4, 4), 8, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Each key is a column and a heading row counted from 0 at the top; column -1 lies in the corner
  // above the row headings.
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{0, 0}, "Similarity Assumption"}, {{0, 1}, "Training Dataset"}, {{1, 2}, "Mean (m/s)"},
      {{2, 1}, "Error (m/s)"},           {{-1, 2}, "Iteration/Fold"},  {{Col(3, 0), 0}, "Pattern-Based Mechanism (Other Hts)"},
      {{Col(0, 2), 1}, "Mean (m/s)"},    {{Col(0, 5), 2}, "rMBE_TS (%)"}, {{Col(0, 6), 2}, "RMSE_TS (m/s)"},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // A range is start column, start row, end column, end row. Heading rows are counted here from -3
  // at the top to -1, so heading row 0 of the texts is row -3 of the ranges. The range {-2, 0, -2,
  // 2} joins the iteration heading over its three folds, and Col(2, 0) to Col(2, 7) in row -3
  // joins one mechanism's title over its eight columns.
  for (const SCellRange& expected : std::vector<SCellRange>{
           {-2, 0, -2, 2}, {-2, 3, -2, 5}, {-2, 7, -1, 7}, {-2, 9, -1, 9}, {0, 8, 1, 8}, {Col(4, 2), 9, Col(4, 3), 9},
           {Col(2, 0), -3, Col(2, 7), -3}, {Col(2, 4), -2, Col(2, 7), -2}}) {
    EXPECT_NE(std::find(ranges.begin(), ranges.end(), expected), ranges.end())
        << expected.m_iStartCol << " " << expected.m_iStartRow;
  }
  // Row 6 is a lone iteration: no range over it.
  for (const SCellRange& range : ranges) {
    EXPECT_FALSE(range.m_iStartCol == -2 && range.m_iStartRow == 6) << range.m_iEndRow;
  }
  EXPECT_EQ(table.GetColumnWidth(Col(1, 5)), 85);
  // The summary labels placed inside the body are aligned as text, unlike the figure cell checked
  // last.
  EXPECT_EQ(table.GetAlignment(0, 8), 1);
  EXPECT_EQ(table.GetAlignment(Col(2, 2), 9), 1);
  EXPECT_EQ(table.GetAlignment(-1, 7), 1);
  EXPECT_EQ(table.GetAlignment(Col(2, 3), 9), 34);
}

TEST_F(GapFillUncertaintyTables, DetailsColoursMarkTheErrorsAndAlternateTheGroups) {
  const TOutputs outputs = MakeOutputs();
  const Details table(outputs, "M", "WS");
  const platform::ColorRef own = 0xFEF3E7;
  EXPECT_EQ(table.GetBackgroundColor(0, 0), 0xFFFFFFu);
  // The groups alternate: all mechanisms together are shaded by 6, while MCP next to it keeps the
  // plain colour.
  EXPECT_EQ(table.GetBackgroundColor(Col(0, 0), 0), DarkenColor(0xFFFFFF, 6));
  EXPECT_EQ(table.GetBackgroundColor(1, 7), own);
  EXPECT_EQ(table.GetBackgroundColor(2, 7), DarkenColor(own, 24));
  EXPECT_EQ(table.GetBackgroundColor(Col(1, 4), 7), DarkenColor(own, 24));
  // The two shades add up in this order: first the 24 that marks an error column, then the 6 of
  // the alternating group.
  EXPECT_EQ(table.GetBackgroundColor(Col(0, 4), 7), DarkenColor(DarkenColor(own, 24), 6));
  // Below the row of means, the column before the bias holds part of a label and stays white. The
  // bias cell is marked by 24 in the overall RMSE row but has just the column's own colour in the
  // relative row.
  EXPECT_EQ(table.GetBackgroundColor(Col(1, 3), 8), 0xFFFFFFu);
  EXPECT_EQ(table.GetBackgroundColor(Col(1, 4), 8), DarkenColor(own, 24));
  EXPECT_EQ(table.GetBackgroundColor(Col(1, 4), 9), own);
  EXPECT_EQ(table.GetBackgroundColor(Col(1, 3), 9), 0xFFFFFFu);
}

TEST_F(GapFillUncertaintyTables, DetailsOfOtherColumnsMissingRecordsAndNoFolds) {
  TOutputs outputs = MakeOutputs();
  // Not a speed: no relative row, the relative columns hidden.
  const Details direction(outputs, "M", "WD");
  // Two test rows, the means and the overall RMSE; the speed column would have a relative row as a
  // fourth kind.
  EXPECT_EQ(direction.GetNumberOfRows(), 4);
  // Hiding works through a width of 0, so the column numbers stay the same for every kind of
  // column and Col remains valid.
  EXPECT_EQ(direction.GetColumnWidth(Col(0, 5)), 0);
  EXPECT_EQ(direction.GetColumnWidth(Col(0, 7)), 0);
  EXPECT_EQ(direction.GetCellText(Col(0, 2), 0).toStdString(), "8.0");
  EXPECT_EQ(direction.GetColumnHeadingText(Col(0, 4), 2).toStdString(), "MBE_TS (deg)");
  // A column without a record: headings only.
  const Details missing(outputs, "M", "T");
  EXPECT_EQ(missing.GetNumberOfRows(), 0);
  EXPECT_EQ(missing.GetColumnHeadingText(1, 2).toStdString(), "Mean");
  // A record missing where a row names it leaves that row empty.
  auto& tests = outputs.m_aDatasets[0].m_aColumns[0].m_aSingleTests;
  // Removes the record t = 4, which is iteration 2, fold 2 as shown.
  tests.erase(tests.begin() + 4);
  const Details gap(outputs, "M", "WS");
  // The row count follows the number of records: six are left, plus three summary rows.
  EXPECT_EQ(gap.GetNumberOfRows(), 9);
  EXPECT_EQ(gap.GetCellText(0, 3).toStdString(), "103");
  // Records are found by iteration and fold, not by their position in the list. Row 4 therefore
  // stays empty instead of taking the next record, and the test with 105 training steps keeps row
  // 5.
  EXPECT_EQ(gap.GetCellText(0, 4), QString());
  EXPECT_EQ(gap.GetCellText(Col(0, 4), 4), QString());
  EXPECT_EQ(gap.GetCellText(0, 5).toStdString(), "105");
  // Without folds nothing can be placed: no rows, no division.
  outputs.m_nFolds = 0;
  const Details noFolds(outputs, "M", "WS");
  EXPECT_EQ(noFolds.GetNumberOfRows(), 0);
  std::vector<SCellRange> ranges;
  noFolds.GetMergedCells(ranges);
  for (const SCellRange& range : ranges) {
    // Ranges in the headings, at negative rows, may remain; none may start in a body that has no
    // rows.
    EXPECT_LT(range.m_iStartRow, 0);
  }
}

TOutputs::CResultsSummary MakeSummary(const char* dataset, const char* column, const char* units, bool markovUsed) {
  TOutputs::CResultsSummary summary;
  summary.m_kColumnKind = {3, 1};
  summary.m_sDatasetName = dataset;
  summary.m_sColumnLabel = column;
  summary.m_sUnitsText = units;
  summary.m_nColour = 0xFEF3E7;
  summary.m_nTests = 6;
  summary.m_iPreferredUnits = 2;
  summary.m_nSimilarityTimeSteps = 1200;
  summary.m_fSimilarityBias = -0.13f;
  summary.m_fSimilarityUncertainty = 0.5f;
  for (std::int32_t m = 0; m < 5; ++m) {
    // The fields are whether the mechanism was used, its time steps, its bias and its uncertainty.
    // Steps and bias grow with the number, so a cell read from a neighbour shows: mechanism 1 has
    // 200 steps and bias 0.25, mechanism 4 has 500 and 1.00.
    summary.m_mapSubdivisions[m] = {m != 4 || markovUsed, 100 * (m + 1), 0.25f * static_cast<float>(m), 1.5f};
  }
  return summary;
}

TEST_F(GapFillUncertaintyTables, SummariesByColumnDatasetAndType) {
  TOutputs outputs;
  // Two neighbouring rows share a dataset so that their heading can be merged, one row leaves the
  // Markov mechanism unused, and one has "%" as its units.
  outputs.m_aSummariesByColumn = {MakeSummary("Mast", "WS 80m", "m/s", true), MakeSummary("Mast", "WS 60m", "m/s", false),
                                  MakeSummary("Lidar", "WS 100m", "%", true)};
  outputs.m_aSummariesByDataset = {MakeSummary("Mast", "", "m/s", true)};
  outputs.m_aSummariesByType = {MakeSummary("", "", "m/s", true)};
  outputs.m_aSummariesByType[0].m_nSimilarityTimeSteps = 0;

  CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn byColumn(outputs);
  m_host.Grid().DisplayFormatter(byColumn, false);
  // The column label, the folds, and six groups of three figures: the similarity assumption and
  // five mechanisms.
  ASSERT_EQ(byColumn.GetNumberOfColumns(), 20);
  ASSERT_EQ(byColumn.GetNumberOfRows(), 3);
  // Mechanism m starts at column 5 + 3m, so Markov stands in columns 17 to 19. In row 1 it is
  // unused: its step count still shows, its bias and uncertainty do not. The last two cases lie
  // just past the last row and the last column and must give an empty text.
  const std::vector<testing::SCellCase> columnCases = {
      {0, 0, "WS 80m"}, {1, 0, "6"},         {2, 0, "1,200"},   {3, 0, "-0.13 m/s"}, {4, 0, "0.50 m/s"},
      {5, 0, "100"},    {6, 0, "0.00 m/s"},  {9, 0, "0.25 m/s"}, {17, 1, "500"},     {18, 1, ""},
      {19, 1, ""},      {18, 0, "1.00 m/s"}, {3, 2, "-0.13%"},  {0, 3, ""},          {20, 0, ""},
  };
  for (const auto& c : columnCases) {
    EXPECT_EQ(byColumn.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(byColumn.GetRowHeadingText(1, 0), QStringLiteral("Mast"));
  EXPECT_EQ(byColumn.GetColumnHeadingText(-1, 1), QStringLiteral("Dataset"));
  EXPECT_EQ(byColumn.GetColumnHeadingText(0, 0), QStringLiteral("Data Column"));
  EXPECT_EQ(byColumn.GetColumnHeadingText(2, 0), QStringLiteral("Similarity Assumption"));
  EXPECT_EQ(byColumn.GetColumnHeadingText(5, 0), QStringLiteral("All Mechanisms"));
  EXPECT_EQ(byColumn.GetColumnHeadingText(17, 0), QStringLiteral("Markov-Based Mechanism"));
  EXPECT_EQ(byColumn.GetColumnHeadingText(19, 1), QStringLiteral("Uncertainty"));
  // The folds column exists and has text, but its width of 0 hides it.
  EXPECT_EQ(byColumn.GetColumnWidth(1), 0);
  EXPECT_EQ(byColumn.GetColumnWidth(0), 130);
  EXPECT_EQ(byColumn.GetColumnWidth(-1), 70);
  EXPECT_EQ(byColumn.GetAlignment(0, 0), 1);
  EXPECT_EQ(byColumn.GetAlignment(-1, 0), 33);
  std::vector<SCellRange> ranges;
  byColumn.GetMergedCells(ranges);
  // Compares the whole list, including its order. Rows 0 and 1 share the heading "Mast"; the
  // single "Lidar" row gets no range, and neither does the hidden folds column.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}, {2, -2, 4, -2}, {5, -2, 7, -2}, {8, -2, 10, -2},
                                             {11, -2, 13, -2}, {14, -2, 16, -2}, {17, -2, 19, -2}, {-1, 0, -1, 1}}));
  EXPECT_EQ(byColumn.GetBackgroundColor(4, 0), 0xFEF3E7u);
  // Shading alternates by group of three: the similarity columns are plain, all mechanisms darker,
  // MCP plain again.
  EXPECT_EQ(byColumn.GetBackgroundColor(6, 0), DarkenColor(0xFEF3E7, 8));
  EXPECT_EQ(byColumn.GetBackgroundColor(8, 0), 0xFEF3E7u);

  const CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset byDataset(outputs);
  EXPECT_EQ(byDataset.GetNumberOfColumns(), 20);
  EXPECT_EQ(byDataset.GetColumnHeadingText(0, 0), QStringLiteral("Data Type"));
  EXPECT_EQ(byDataset.GetRowHeadingText(0, 0), QStringLiteral("Mast"));
  EXPECT_EQ(byDataset.GetCellText(2, 0), QStringLiteral("1,200"));

  const CGridFormatterReconstructionUncertaintyTestResultsSummaryByType byType(outputs);
  // One column fewer, because the kind moves into the row heading and each figure shifts left by
  // one.
  ASSERT_EQ(byType.GetNumberOfColumns(), 19);
  EXPECT_EQ(byType.GetColumnHeadingText(0, 0), QStringLiteral("Folds"));
  EXPECT_EQ(byType.GetColumnHeadingText(-1, 1), QStringLiteral("Data Type"));
  EXPECT_EQ(byType.GetColumnHeadingText(1, 0), QStringLiteral("Similarity Assumption"));
  EXPECT_EQ(byType.GetColumnWidth(0), 0);
  EXPECT_EQ(byType.GetColumnWidth(-1), 130);
  EXPECT_EQ(byType.GetColumnWidth(3), 85);
  // No similarity steps: its bias and uncertainty stay empty.
  EXPECT_EQ(byType.GetCellText(1, 0), QStringLiteral("0"));
  EXPECT_EQ(byType.GetCellText(2, 0), QString());
  EXPECT_EQ(byType.GetCellText(4, 0), QStringLiteral("100"));
  EXPECT_EQ(byType.GetAlignment(0, 0), 2);
  // The vector still holds the ranges of the table by column, so this also checks that
  // GetMergedCells replaces the old content instead of adding to it.
  byType.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 3, -2}, {4, -2, 6, -2}, {7, -2, 9, -2}, {10, -2, 12, -2},
                                             {13, -2, 15, -2}, {16, -2, 18, -2}}));
  // Column 5 is now the bias of all mechanisms, so the shading has moved with its group.
  EXPECT_EQ(byType.GetBackgroundColor(5, 0), DarkenColor(0xFEF3E7, 8));
}

}  // namespace
}  // namespace ui
