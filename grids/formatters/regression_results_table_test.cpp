#include "grids/formatters/regression_results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grids/formatters/table_formatter_test_helper.h"

namespace ui {
namespace {

using testing::SCellCase;

aeolyx_engine_lib::CRegressionResultsBasic MakeLine(std::uint64_t count, float slope, float intercept, float r2,
                                                    bool valid) {
  aeolyx_engine_lib::CRegressionResultsBasic line;
  line.m_iCount = count;
  line.m_fSlope = slope;
  line.m_fIntercept = intercept;
  line.m_fR2 = r2;
  line.m_bValid = valid;
  return line;
}

CGridFormatterRegressionResults MakeTable() {
  return CGridFormatterRegressionResults({{L"Speed", L"m/s", MakeLine(12345, 1.0626f, 0.25f, 0.9876f, true)},
                                          {L"Temperature", L"\u00b0C", MakeLine(7, -1234.5678f, -0.25f, 0.0f, false)}});
}

// Numbers in fixed notation with three decimals and "," grouping; an
// invalid regression of some pairs still shows its figures.
TEST(RegressionResultsTable, CellsOfEachRegression) {
  const CGridFormatterRegressionResults table = MakeTable();
  EXPECT_EQ(table.GetNumberOfRows(), 2);
  EXPECT_EQ(table.GetNumberOfColumns(), 4);
  const std::vector<SCellCase> cases = {
      {0, 0, "12,345"}, {1, 0, "0.250 m/s"},  {2, 0, "1.063"}, {3, 0, "0.988"},
      {0, 1, "7"},      {1, 1, "-0.250 \u00b0C"}, {2, 1, "-1,234.568"}, {3, 1, "0.000"},
      {4, 0, ""},       {-1, 0, ""},          {0, 2, ""},      {0, -1, ""},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // A fit never made, of no pair: its count and no figure (it read 0.000).
  const CGridFormatterRegressionResults never({{L"Speed", L"m/s", aeolyx_engine_lib::CRegressionResultsBasic()}});
  const std::vector<SCellCase> none = {{0, 0, "0"}, {1, 0, ""}, {2, 0, ""}, {3, 0, ""}};
  for (const SCellCase& c : none) {
    EXPECT_EQ(never.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(table.GetRowHeadingText(0, 0).toStdString(), "Speed");
  EXPECT_EQ(table.GetRowHeadingText(1, 0).toStdString(), "Temperature");
  EXPECT_EQ(table.GetRowHeadingText(2, 0), QString());
  EXPECT_EQ(table.GetRowHeadingText(-1, 0), QString());
}

TEST(RegressionResultsTable, HeadingsWidthsAlignmentAndBlocks) {
  const CGridFormatterRegressionResults table = MakeTable();
  const std::vector<SCellCase> headings = {
      {-1, 0, ""},     {0, 0, "Time"},  {1, 0, "Best-fit"},  {2, 0, ""},      {3, 0, "R2"},
      {-1, 1, "Type"}, {0, 1, "Steps"}, {1, 1, "Intercept"}, {2, 1, "Slope"}, {3, 1, ""},
      {4, 0, ""},      {0, 2, ""},
  };
  for (const SCellCase& c : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const std::vector<std::pair<int, int>> widths = {{-2, 40}, {-1, 80}, {0, 50}, {1, 75}, {2, 49}, {3, 46}, {4, 75}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(table.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(table.GetAlignment(-1, -2), 36);
  EXPECT_EQ(table.GetAlignment(2, -1), 36);
  EXPECT_EQ(table.GetAlignment(-1, 0), 1);
  EXPECT_EQ(table.GetAlignment(1, 1), 2);
  std::vector<SCellRange> ranges{{9, 9, 9, 9}};
  table.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], (SCellRange{1, -2, 2, -2}));
  EXPECT_EQ(ranges[1], (SCellRange{3, -2, 3, -1}));
}

}  // namespace
}  // namespace ui
