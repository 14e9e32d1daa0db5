/*
 * Fills the results of a regression and a Mann-Kendall test by hand and checks the texts, colours
 * and layout that the trend table makes of them. SetRegression and SetMannKendall write just the
 * fields the table needs, with counts above 0 so that the tests pass as having values. Text then
 * reads single cells. The tests vary the confidence level over fixed results, leave out one or
 * both tests, combine conflicting or failed results, and finally check the layout, which does not
 * depend on the data.
 */
#include "grids/formatters/trend_tests_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "platform/gridkit/ug_cell.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTrendTests;
using testing::SCellCase;

// The regression of three points: its significance is the normal one,
// 100 erf(|slope| / (error sqrt 2)) percent.
void SetRegression(CVizadivaTrendTests& unit, float slope, float error) {
  auto& lls = unit.m_DoubleBarrelTest.m_linearRegression.m_lls;
  // Set each time, so a test that wants a failed regression must clear the flag after this call.
  lls.m_bValid = true;
  // With a count of 0 the table would show "No value" in place of the slope and its conclusion.
  lls.m_iCount = 3;
  lls.m_fSlope = slope;
  lls.m_fSlopeStandardError = error;
}

// Thirty points without ties: the significance of Z is the normal one,
// 100 erf(|Z| / sqrt 2) percent.
void SetMannKendall(CVizadivaTrendTests& unit, std::int32_t s, float z) {
  // A Z of 3 gives 100 erf(3 / sqrt 2) = 99.7 percent, and -1.5 gives 86.6, since only the size of
  // Z counts.
  auto& mannKendall = unit.m_DoubleBarrelTest.m_mannKendall;
  mannKendall.m_bValid = true;
  mannKendall.m_iCount = 30;
  mannKendall.m_iS = s;
  mannKendall.m_fZ = z;
}

// Column comes before row, as in GetCellText. Both are int, so swapped arguments would still
// compile.
std::string Text(const CGridFormatterTrendTests& table, int col, int row) {
  return table.GetCellText(col, row).toStdString();
}

TEST(TrendTestsTable, RowsAtTheUsersLevel) {
  CVizadivaTrendTests unit;
  unit.m_iUnits = static_cast<std::int32_t>(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  // 97.0 % for the slope, 99.7 % for S.
  SetRegression(unit, 0.01234f, 0.00567f);
  SetMannKendall(unit, 120, 3.0f);
  struct SCase {
    float level;
    std::vector<SCellCase> cells;
  };
  // The results stay the same and only the level moves. The slope lies about 2.18 standard errors
  // from 0, a significance of 97.0, so it is a trend at 95 and 70 but not at 99.5. S, at 99.7,
  // still passes at 99.5, and there the global conclusion is "No trend" because one of the two
  // tests fails to reach the level.
  const SCase cases[] = {
      {95.0f,
       {{0, 1, "Slope & uncertainty (m/s)"},
        {0, 2, "Min slope at 95% sig. (m/s)"},
        {0, 3, "Max slope at 95% sig. (m/s)"},
        {0, 5, "Conclusion (95% sig.)"},
        {0, 10, "Conclusion (95% sig.)"},
        {0, 11, "Global conclusion (95% sig.)"},
        {1, 1, "0.0123 \u00B1 0.00567"},
        {1, 2, "0.00123"},
        {1, 3, "0.0235"},
        {1, 4, "97.0%"},
        {1, 5, "Positive trend"},
        {1, 7, "120"},
        {1, 8, "3"},
        {1, 9, "99.7%"},
        {1, 10, "Positive trend"},
        {1, 11, "Positive trend"}}},
      {99.5f,
       {{0, 2, "Min slope at 99.5% sig. (m/s)"},
        {0, 11, "Global conclusion (99.5% sig.)"},
        {1, 2, "-0.00358"},
        {1, 3, "0.0283"},
        {1, 5, "No trend"},
        {1, 10, "Positive trend"},
        {1, 11, "No trend"}}},
      {70.0f, {{0, 5, "Conclusion (70% sig.)"}, {1, 5, "Positive trend"}, {1, 11, "Positive trend"}}},
      {100.0f, {{0, 5, "Conclusion (100% sig.)"}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is fixed at construction, so each case needs a table of its own over the shared
    // unit.
    const CGridFormatterTrendTests table(unit, c.level);
    for (const SCellCase& cell : c.cells) {
      EXPECT_EQ(Text(table, cell.col, cell.row), cell.text) << "col " << cell.col << " row " << cell.row;
    }
  }
}

// Of no value (no step passes the filter), or of one test of none: no S,
// Z, slope or significance of nothing; each conclusion of no value gives
// the reason, and the global one with it.
TEST(TrendTestsTable, ATestOfNoValueGivesTheReasonAndNoStatistic) {
  // The statistics are blank and the three conclusion rows carry the reason. The same list would
  // fail if a statistic were printed as a zero.
  const std::vector<SCellCase> none = {{1, 1, ""},         {1, 2, ""}, {1, 3, ""}, {1, 4, ""},
                                       {1, 5, "No value"}, {1, 7, ""}, {1, 8, ""}, {1, 9, ""},
                                       {1, 10, "No value"}, {1, 11, "No value"}};
  CVizadivaTrendTests nothing;
  const CGridFormatterTrendTests ofNothing(nothing, 95.0f);
  for (const SCellCase& cell : none) {
    EXPECT_EQ(Text(ofNothing, cell.col, cell.row), cell.text) << "row " << cell.row;
  }
  // The Mann-Kendall part keeps its defaults, so this unit has one test with values and one
  // without.
  CVizadivaTrendTests regressionOnly;
  SetRegression(regressionOnly, 0.01234f, 0.00567f);
  const CGridFormatterTrendTests ofOne(regressionOnly, 95.0f);
  EXPECT_EQ(Text(ofOne, 1, 5), "Positive trend");
  EXPECT_EQ(Text(ofOne, 1, 7), "");
  EXPECT_EQ(Text(ofOne, 1, 10), "No value");
  // The regression alone finds a positive trend, yet the global row gives the reason of the
  // missing test, because it needs both.
  EXPECT_EQ(Text(ofOne, 1, 11), "No value");
}

TEST(TrendTestsTable, SignificancesSignsAndFailedTests) {
  struct SCase {
    const char* name;
    float slope;
    float error;
    bool regressionValid;
    std::int32_t s;
    float z;
    std::vector<SCellCase> cells;
  };
  // 3.21598 standard errors: a slope of 99.87 % significance.
  const float t9987 = 3.2159797607881027f;
  // With opposite signs both tests are significant, so the global text reports a trend but no
  // direction. In the falling case Z reaches only 86.6 percent, below 95, and the global
  // conclusion is "No trend" despite the clear slope. An error of 0 under a slope of 2 counts as
  // 100 percent. A failed regression makes the global row "Test failed", although Mann-Kendall
  // alone finds a positive trend.
  const SCase cases[] = {
      {"opposite signs",
       1.0f,
       1.0f / t9987,
       true,
       -120,
       -3.0f,
       {{1, 4, "99.9%"}, {1, 5, "Positive trend"}, {1, 10, "Negative trend"}, {1, 11, "Significant trend"}}},
      {"falling",
       -1.0f,
       1.0f / t9987,
       true,
       -120,
       -1.5f,
       {{1, 4, "99.9%"}, {1, 5, "Negative trend"}, {1, 8, "-1.5"}, {1, 9, "86.6%"}, {1, 11, "No trend"}}},
      {"exact line", 2.0f, 0.0f, true, 120, 2.3456789f, {{1, 4, "100%"}, {1, 8, "2.34568"}}},
      {"failed regression",
       0.5f,
       0.1f,
       false,
       120,
       3.0f,
       {{1, 1, ""},
        {1, 2, ""},
        {1, 3, ""},
        {1, 4, "0.00%"},
        {1, 5, "Test failed"},
        {1, 7, "120"},
        {1, 10, "Positive trend"},
        {1, 11, "Test failed"}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaTrendTests unit;
    SetRegression(unit, c.slope, c.error);
    // Must follow SetRegression, which sets the flag to true. The count stays 3, so the table
    // reports a failed test and not one without values.
    unit.m_DoubleBarrelTest.m_linearRegression.m_lls.m_bValid = c.regressionValid;
    SetMannKendall(unit, c.s, c.z);
    const CGridFormatterTrendTests table(unit, 95.0f);
    for (const SCellCase& cell : c.cells) {
      EXPECT_EQ(Text(table, cell.col, cell.row), cell.text) << "col " << cell.col << " row " << cell.row;
    }
    // Without a unit code the labels carry no brackets.
    EXPECT_EQ(Text(table, 0, 1), "Slope & uncertainty ");
    // The space at the end is part of the label; only the bracketed units drop out.
    EXPECT_EQ(Text(table, 0, 2), "Min slope at 95% sig. ");
  }
}

TEST(TrendTestsTable, LayoutTintsAndAlignment) {
  CVizadivaTrendTests unit;
  // A unit without results is enough here: labels, widths, ranges, tints and alignments depend on
  // the row and column alone.
  const CGridFormatterTrendTests table(unit, 95.0f);
  EXPECT_EQ(table.GetNumberOfColumns(), 2);
  EXPECT_EQ(table.GetNumberOfRows(), 12);
  EXPECT_EQ(table.GetColumnHeadingText(0, -1), "Variable");
  EXPECT_EQ(table.GetColumnHeadingText(1, -1), "Value");
  EXPECT_EQ(table.GetColumnWidth(-1), 0);
  EXPECT_EQ(table.GetColumnWidth(-2), 0);
  EXPECT_EQ(table.GetColumnWidth(0), 180);
  EXPECT_EQ(table.GetColumnWidth(1), 115);
  EXPECT_EQ(Text(table, 0, 0), "Linear Regression Test");
  EXPECT_EQ(Text(table, 0, 6), "Mann-Kendall Test");
  // Column 2 and row 12 lie just past the table's edge and must give an empty text.
  EXPECT_EQ(Text(table, 2, 1), "");
  EXPECT_EQ(Text(table, 0, 12), "");
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // An assertion and not an expectation, because the next two lines index the vector and would
  // read past its end if a range were missing.
  ASSERT_EQ(ranges.size(), 2u);
  // Column 1 of each title row has to lie in the range, so the title spans both columns.
  EXPECT_TRUE(ranges[0].Contains(1, 0));
  EXPECT_TRUE(ranges[1].Contains(1, 6));

  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  // The heading row supplies the plain background for comparison with the global row; its actual
  // value is checked after the loop.
  const platform::ColorRef white = table.GetBackgroundColor(0, -1);
  // Rows 0 to 5 share the regression tint and rows 6 to 10 the Mann-Kendall one. In row 5 the
  // label cell keeps the tint while the value cell is darker, which shows that the darkening
  // depends on the column as well.
  const SColorCase colors[] = {
      {0, 0, platform::MakeColorRef(239, 203, 200)},  {1, 4, platform::MakeColorRef(239, 203, 200)},
      {0, 5, platform::MakeColorRef(239, 203, 200)},  {1, 5, platform::MakeColorRef(229, 172, 168)},
      {0, 6, platform::MakeColorRef(253, 235, 186)},  {1, 9, platform::MakeColorRef(253, 235, 186)},
      {1, 10, platform::MakeColorRef(251, 223, 146)}, {1, 11, white},
  };
  for (const SColorCase& c : colors) {
    EXPECT_EQ(table.GetBackgroundColor(c.col, c.row), c.color) << "col " << c.col << " row " << c.row;
  }
  EXPECT_EQ(white, platform::MakeColorRef(255, 255, 255));

  using platform::gridkit::UG_ALIGNCENTER;
  using platform::gridkit::UG_ALIGNLEFT;
  using platform::gridkit::UG_ALIGNRIGHT;
  // Each case is a column and row with its alignment. Values are aligned right except in rows 5,
  // 10 and 11, where the conclusions are centred, and the row heading column -1 is aligned left
  // like the labels.
  const std::vector<std::pair<std::pair<int, int>, int>> alignments = {
      {{0, -1}, UG_ALIGNCENTER}, {{0, 0}, UG_ALIGNCENTER},  {{1, 6}, UG_ALIGNCENTER}, {{0, 3}, UG_ALIGNLEFT},
      {{-1, 3}, UG_ALIGNLEFT},   {{1, 3}, UG_ALIGNRIGHT},   {{1, 8}, UG_ALIGNRIGHT},  {{1, 5}, UG_ALIGNCENTER},
      {{1, 10}, UG_ALIGNCENTER}, {{1, 11}, UG_ALIGNCENTER},
  };
  for (const auto& [cell, alignment] : alignments) {
    EXPECT_EQ(table.GetAlignment(cell.first, cell.second), alignment) << cell.first << " " << cell.second;
  }
}

}  // namespace
}  // namespace ui
