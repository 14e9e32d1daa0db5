/*
 * Tests the exceedance table with small hand-made curves, once through a grid and otherwise on the
 * formatter alone. The curves are laid out so that some of the nine fixed percentages fall on a
 * point, some between points and some outside, which covers both the decimals and the empty cells.
 * The later tests start from the same curves and change only what they are about.
 */
#include "grids/formatters/probability_of_exceedence_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaProbabilityOfExceedence;
using testing::CGridHost;
using testing::SCellCase;

// A measured curve from 98 % to 2 % (3.1 to 12.3) and a normal curve of
// values below 1 from 98 % to 2 %: P99 and P1 lie off both.
CVizadivaProbabilityOfExceedence MakeCurves() {
  CVizadivaProbabilityOfExceedence result;
  result.m_iUnits = 0;
  result.m_sUnitsLabel = "m/s";
  // The lists are read in pairs by position: percentages fall while values rise. 50 % is a point
  // of both curves, so P50 gives exactly 7 and 0.5.
  result.m_afExceedance = {98.0f, 50.0f, 2.0f};
  result.m_afSortedValues = {3.1f, 7.0f, 12.3f};
  result.m_iNormalPoints = 3;
  result.m_afNormalExceedance = {98.0f, 50.0f, 2.0f};
  result.m_afNormalValues = {0.2f, 0.5f, 0.8f};
  return result;
}

TEST(ProbabilityOfExceedenceTable, MeasuredAndNormalValuesWithTheirOwnDecimals) {
  CGridHost<CGridFormattedData> host{600, 400};
  host.Create();
  const CVizadivaProbabilityOfExceedence result = MakeCurves();
  CGridFormatterProbabilityOfExceedence formatter(result);
  CGridFormattedData& grid = host.Grid();
  grid.DisplayFormatter(formatter, false);
  ASSERT_EQ(grid.GetNumberOfColumns(), 2);
  ASSERT_EQ(grid.GetNumberOfRows(), 9);
  ASSERT_EQ(grid.GetNumberOfHeadingRows(), 3);
  // The grid counts heading rows upwards from the data: -3, -2 and -1 are heading rows 0, 1 and 2
  // of the formatter.
  const std::vector<SCellCase> cases = {
      {-1, -1, "Percentile"}, {-1, -3, ""}, {0, -3, "Actual"}, {1, -3, "Normal"}, {0, -2, "Distribution"},
      {1, -2, "Distribution"}, {0, -1, "(m/s)"}, {1, -1, "(m/s)"},
      {-1, 0, "P99"}, {-1, 1, "P95"}, {-1, 2, "P90"}, {-1, 3, "P75"}, {-1, 4, "P50"}, {-1, 5, "P25"},
      {-1, 6, "P10"}, {-1, 7, "P5"}, {-1, 8, "P1"},
      // Off the curves: empty. Speeds up to 12.3 take two decimals; the
      // normal values below 1 take three, the -1 of P99 and P1 counting.
      {0, 0, ""}, {0, 8, ""}, {1, 0, ""}, {1, 8, ""}, {0, 4, "7.00"}, {1, 4, "0.500"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(grid.GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // The values grow from top to bottom.
  for (int col = 0; col < 2; ++col) {
    // Compares row 2 with row 1 first and row 7 with row 6 last. The empty cells of P99 and P1 are
    // left out, as they would read as 0 and P1 would break the order at the end.
    for (int row = 2; row < 8; ++row) {
      EXPECT_LT(grid.GetText(col, row - 1).toFloat(), grid.GetText(col, row).toFloat()) << col << ", " << row;
    }
  }
  EXPECT_EQ(grid.GetColumnWidth(-1), 60);
  EXPECT_EQ(grid.GetColumnWidth(1), 75);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(1, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
  EXPECT_EQ(formatter.GetCellText(2, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 9), QString());
}

TEST(ProbabilityOfExceedenceTable, DecimalsOfAColumnInsideOneToTen) {
  CVizadivaProbabilityOfExceedence result = MakeCurves();
  // The wider curve takes in all nine percentages, so no -1 enters the column. Its values lie
  // between 1.5 and 9.5, order 0, which leaves three decimals.
  result.m_afExceedance = {99.5f, 50.0f, 0.5f};
  result.m_afSortedValues = {1.5f, 5.0f, 9.5f};
  CGridFormatterProbabilityOfExceedence formatter(result);
  EXPECT_EQ(formatter.GetCellText(0, 4).toStdString(), "5.000");
  EXPECT_FALSE(formatter.GetCellText(0, 0).isEmpty());
}

// A normal curve that does not hold its points, and a unit without data:
// empty cells under the headings.
TEST(ProbabilityOfExceedenceTable, IncompleteNormalCurveAndNoData) {
  CVizadivaProbabilityOfExceedence incomplete = MakeCurves();
  // Claims 100 points while the lists hold three, so the normal column stays empty; the measured
  // one is unaffected and still gives 7.00.
  incomplete.m_iNormalPoints = 100;
  const CVizadivaProbabilityOfExceedence empty;
  CGridFormatterProbabilityOfExceedence withoutNormal(incomplete);
  CGridFormatterProbabilityOfExceedence withoutData(empty);
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(withoutNormal.GetCellText(1, row), QString()) << row;
    EXPECT_EQ(withoutData.GetCellText(0, row), QString()) << row;
    EXPECT_EQ(withoutData.GetCellText(1, row), QString()) << row;
  }
  EXPECT_EQ(withoutNormal.GetCellText(0, 4).toStdString(), "7.00");
  // The row headings come from the fixed list of percentages and do not depend on the data.
  EXPECT_EQ(withoutData.GetRowHeadingText(0, 0).toStdString(), "P99");
  EXPECT_EQ(withoutData.GetColumnHeadingText(0, 2), QString());
}

}  // namespace
}  // namespace ui
