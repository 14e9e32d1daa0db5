/*
 * Checks the Q-Q table twice: with a unit filled by hand, where each expected text can be worked
 * out from the inputs, and with one generated from the demo workbook. The first test reads cells
 * through a hosted grid and headings, colours and widths from the formatter itself. The second
 * needs no grid and compares the two value columns with each other.
 */
#include "grids/formatters/qq_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

class QQTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }

  // Declared before the host, so the preferences are in place when the grid is built and are
  // removed after it is gone.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{400, 300};
};

TEST_F(QQTable, LevelsAndPoints) {
  aeolyx_engine_lib::CVizadivaQQ unit;
  // The middle level is not a whole number, to show that its row heading is rounded to "P50".
  unit.m_afDecileLevels = {10.0f, 49.6f, 90.0f};
  unit.m_afXDeciles = {1.5f, 1234.5678f, 20.0f};
  unit.m_afYDeciles = {5.25f, 1234.5f, -3.0f};
  unit.m_seriesX.m_sLabel = "Mast <A>";
  unit.m_seriesX.m_sUnits = "m/s";
  unit.m_seriesX.m_nValues = 12345;
  unit.m_seriesY.m_sLabel = "Reference";
  // The second series gets no units, so its lower heading must be blank rather than an empty pair
  // of brackets.
  unit.m_seriesY.m_nValues = 60;
  // The second series' type has no decimals preference.
  CGridFormatterQQ formatter(unit, 2, -1);
  m_host.Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 4);
  // Three levels put the points in row 3. The first column rounds 1234.5678 to two decimals, while
  // the second falls back to six for its count of -1.
  const std::vector<testing::SCellCase> cases = {
      {0, 0, "1.50"}, {0, 1, "1,234.57"}, {1, 0, "5.250000"}, {1, 1, "1,234.500000"}, {1, 2, "-3.000000"},
      {0, 3, "12,345"}, {1, 3, "60"}, {-1, 0, "P10"}, {-1, 1, "P50"}, {-1, 2, "P90"}, {-1, 3, "Points"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_host.Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Each pair is a column and a heading row counted from 0 at the top; the last two lie just
  // outside the table and must give empty text.
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{-1, 0}, "Value"}, {{-1, 1}, "Value"}, {{0, 0}, "Mast <A>"}, {{0, 1}, "(m/s)"}, {{1, 0}, "Reference"},
      {{1, 1}, ""}, {{2, 0}, ""}, {{0, 2}, ""},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(formatter.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  for (int col = 0; col < 2; ++col) {
    EXPECT_EQ(formatter.GetBackgroundColor(col, 2), formatter.m_crBackground);
    EXPECT_EQ(formatter.GetBackgroundColor(col, 3), formatter.m_crHighlight);
  }
  EXPECT_EQ(formatter.GetColumnWidth(-1), 70);
  EXPECT_EQ(formatter.GetColumnWidth(1), 150);
  EXPECT_EQ(formatter.GetColumnWidth(2), 60);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 36);
  // The label's angle brackets must be escaped in the HTML, though the heading text itself keeps
  // them as they are.
  EXPECT_NE(formatter.GetHTMLTable(8).find("Mast &lt;A&gt;"), std::string::npos);

  // Without levels only the points row.
  aeolyx_engine_lib::CVizadivaQQ empty;
  // Cleared explicitly, so the case does not depend on the levels a new unit starts with.
  empty.m_afDecileLevels.clear();
  empty.m_seriesX.m_nValues = 7;
  const CGridFormatterQQ bare(empty, 2, 2);
  ASSERT_EQ(bare.GetNumberOfRows(), 1);
  EXPECT_EQ(bare.GetRowHeadingText(0, 0), QStringLiteral("Points"));
  EXPECT_EQ(bare.GetCellText(0, 0), QStringLiteral("7"));
}

// The two demo masts hold the same measurements: the generic file's 80 m
// speed against the Campbell file's has equal deciles.
TEST_F(QQTable, OnTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaQQ unit;
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CFilterCriteria(workbook),
                            aeolyx_engine_lib::TriKey("mast_10min_demo", "", "Spd80mN"),
                            aeolyx_engine_lib::TriKey("toa5_mast_demo", "", "Spd80mN"), true, ""));
  const CGridFormatterQQ formatter(unit, 3, 3);
  // Nine levels and the points row.
  ASSERT_EQ(formatter.GetNumberOfRows(), 10);
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(formatter.GetCellText(0, row), formatter.GetCellText(1, row)) << row;
  }
  EXPECT_EQ(formatter.GetCellText(0, 9), formatter.GetCellText(1, 9));
  // Two blank columns would also be equal; this ties the fifth level to the generated decile.
  EXPECT_EQ(formatter.GetCellText(0, 4), GetFixedNumberText(unit.m_afXDeciles[4], 3));
}

}  // namespace
}  // namespace ui
