/*
 * Checks the summary table through its public methods, with units built by MakeUnit from round
 * figures so that the expected texts can be worked out by hand. One test covers the table without
 * curtailment, one the three rows per turbine with it, and one the HTML produced from the grid.
 * Units are held in local variables declared before the table, because the table keeps pointers to
 * them.
 */
#include "grids/formatters/turbine_output_comparison_summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWindTurbineOutput;

// A unit whose whole-period figures are plain numbers; `steps` 0 leaves
// it without valid output steps.
CVizadivaWindTurbineOutput MakeUnit(std::uint64_t steps, std::uint64_t curtailed, float netPower, float netAEP) {
  // The curtailed steps must not exceed the steps, since the unsigned subtraction below would wrap
  // around.
  CVizadivaWindTurbineOutput unit;
  unit.m_iSpeedUnits = 0;
  unit.m_strSpeedUnits = "m/s";
  auto& r = unit.m_Results;
  r.m_SpeedStats.m_nCount = steps;
  // Chosen to need rounding: with two decimals it is shown as 7.13.
  r.m_SpeedStats.m_fMean = 7.126f;
  r.m_UncurtailedSpeedStats.m_nCount = steps - curtailed;
  r.m_UncurtailedSpeedStats.m_fMean = 7.0f;
  r.m_PowerStats.m_nCount = steps;
  r.m_nCurtailedTimeSteps = curtailed;
  // With no steps the power figures keep their initial values, so the table has to recognise the
  // empty unit by its step count.
  if (steps > 0) {
    r.m_fPercentTimeAtZeroPower = 10.0f;
    r.m_fPercentTimeAtRatedPower = 5.5f;
    r.m_fNetMeanPower = netPower;
    r.m_fNetAnnualEnergy = netAEP;
    r.m_fNetCapacityFactor = 40.0f;
    r.m_fMoMMNetMeanPower = netPower;
    r.m_fMoMMNetAnnualEnergy = netAEP;
    r.m_fMoMMNetCapacityFactor = 40.0f;
  }
  return unit;
}

TEST(TurbineOutputComparisonSummary, WithoutCurtailmentHidesTheCurtailmentColumns) {
  const auto unit = MakeUnit(52560, 0, 812.34f, 12345678.0f);
  const auto empty = MakeUnit(0, 0, 0.0f, 0.0f);
  CGridFormatterWindTurbineOutputComparisonSummary table(false);
  table.AddTurbine(QStringLiteral("T1 (80m)"), unit);
  table.AddTurbine(QStringLiteral("T2 (94m)"), empty);
  EXPECT_EQ(table.GetNumberOfRows(), 2);
  EXPECT_EQ(table.GetSpeedUnits().toStdString(), "(m/s)");
  for (int col : {2, 3, 4, 5}) {
    EXPECT_EQ(table.GetColumnWidth(col), 0) << col;
  }
  // The names alone head the rows: no variant column to narrow to nothing.
  EXPECT_EQ(table.GetNumberOfRowHeadingColumns(), 1);
  // Column -1 is the name column here, so it has the width of the names, 220, and not the 120 of
  // the variants.
  EXPECT_EQ(table.GetColumnWidth(-1), 220);
  EXPECT_EQ(table.GetColumnHeadingText(-1, 0).toStdString(), "Turbine");
  // Negative rows stand for headings: adding 3 turns -3 to -1 into heading rows 0 to 2. The second
  // turbine has no valid steps, so its count column shows 0 while its power and energy show "n/a".
  const struct {
    int col;
    int row;
    const char* text;
  } cases[] = {
      {0, -2, "Valid"},        {1, -2, "Mean"},          {1, -1, "(m/s)"},       {6, -3, "Turbine Output"},
      {6, -1, "Time Steps"},   {0, 0, "52,560"},         {1, 0, "7.13"},         {9, 0, "812.3"},
      {10, 0, "12,345,678"},   {11, 0, "40.00"},         {6, 1, "0"},            {9, 1, "n/a"},
      {13, 1, "n/a"},
  };
  for (const auto& c : cases) {
    const QString text = c.row < 0 ? table.GetColumnHeadingText(c.col, c.row + 3) : table.GetCellText(c.col, c.row);
    EXPECT_EQ(text.toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(table.GetRowHeadingText(1, 0).toStdString(), "T2 (94m)");
  EXPECT_EQ(table.GetRowHeadingText(0, 1).toStdString(), "");
  EXPECT_EQ(table.GetBackgroundColor(3, 0), table.m_crBackground);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // The speed heading, the percentage heading and the two groups of means; without curtailment no
  // names are merged.
  EXPECT_EQ(ranges.size(), 4u);
}

TEST(TurbineOutputComparisonSummary, CurtailmentRowsMergeTheNameAndTintTheDifference) {
  const auto without = MakeUnit(1000, 0, 800.0f, 7000000.0f);
  // Against the 800 kW without curtailment, 774 kW is a drop of 26 kW, or 3.25%.
  const auto with = MakeUnit(1000, 100, 774.0f, 6773000.0f);
  const auto empty = MakeUnit(0, 0, 0.0f, 0.0f);
  CGridFormatterWindTurbineOutputComparisonSummary table(true);
  table.AddTurbine(QStringLiteral("T1 (80m)"), without, with);
  table.AddTurbine(QStringLiteral("T2 (80m)"), empty, with);
  EXPECT_EQ(table.GetNumberOfRows(), 6);
  EXPECT_EQ(table.GetColumnWidth(-1), 120);
  EXPECT_EQ(table.GetColumnWidth(4), 85);
  EXPECT_EQ(table.GetRowHeadingText(2, 1).toStdString(), "Difference");
  EXPECT_EQ(table.GetColumnHeadingText(1, 2).toStdString(), "Mean (m/s)");
  EXPECT_EQ(table.GetColumnHeadingText(6, 2).toStdString(), "Total");
  EXPECT_EQ(table.GetCellText(4, 1).toStdString(), "100");
  EXPECT_EQ(table.GetCellText(5, 1).toStdString(), "900");
  EXPECT_EQ(table.GetCellText(9, 2).toStdString(), "-3.25%");
  // Both variants have 1000 valid steps, so this is a real change of zero and not "n/a".
  EXPECT_EQ(table.GetCellText(6, 2).toStdString(), "0.00%");
  // Curtailed steps against none, and a turbine without valid steps: no
  // change can be computed.
  EXPECT_EQ(table.GetCellText(4, 2).toStdString(), "n/a");
  // Row 5 is the difference row of the second turbine, whose unit without curtailment is empty.
  EXPECT_EQ(table.GetCellText(9, 5).toStdString(), "n/a");
  EXPECT_EQ(table.GetBackgroundColor(9, 2), table.m_crHighlight);
  EXPECT_EQ(table.GetBackgroundColor(9, 1), table.m_crBackground);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Two name ranges, the speed heading, four ranges for curtailment and three for the remaining
  // groups. A fatal check, because the lines below index into the list.
  ASSERT_EQ(ranges.size(), 10u);
  EXPECT_EQ(ranges[1].m_iStartRow, 3);
  EXPECT_EQ(ranges[1].m_iEndRow, 5);
  EXPECT_EQ(table.GetCellTooltip(10, -1).toStdString(), "Mean net power output times 8760 hrs/yr");
}

TEST(TurbineOutputComparisonSummary, HtmlEscapesNamesAndLeavesHiddenColumnsOut) {
  const auto unit = MakeUnit(10, 0, 1.0f, 8760.0f);
  CGridFormatterWindTurbineOutputComparisonSummary table(false);
  table.AddTurbine(QStringLiteral("A<B> & C (80m)"), unit);
  const std::string html = table.GetHTMLTable(10);
  EXPECT_NE(html.find("A&lt;B&gt; &amp; C (80m)"), std::string::npos) << html;
  // The headings of columns 2 and 5 still return this word without curtailment, so its absence
  // shows that columns of zero width are left out of the HTML.
  EXPECT_EQ(html.find("Uncurtailed"), std::string::npos) << html;
}

}  // namespace
}  // namespace ui
