/*
 * Checks the two-rows-per-column table against a small hand-made result set, partly through a real
 * grid and partly by calling the formatter directly. MakeResults builds three summaries that take
 * different paths: one with a Weibull fit, one linked to another column and one without data. They
 * become grid rows 0-1, 2-3 and 4-5, the row numbers used in the expectations. Two tests change
 * the results after the formatter is built, which works because it holds a pointer to them.
 */
#include "grids/formatters/bkro_extrapolation_results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/zk_extrapolation_results.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::SLTAColumnSummary;

CStatsDataColumn Stats(std::uint64_t count, float mean, float min, float max, float sd) {
  CStatsDataColumn stats = testing::MakeColumnStats(count, mean, min, max);
  stats.m_fSD = sd;
  stats.m_fMoMMWithCFs = mean + 0.3f;
  stats.m_fMoMMSansCFs = mean - 0.3f;
  stats.m_Weibull.m_fK = 2.1234f;
  stats.m_Weibull.m_fA = mean * 1.128f;
  return stats;
}

// A mean speed (Weibull fitted, selected), its turbulence at 15 m/s (the
// mean and spread only) and a temperature of a 1,000-step scaled dataset.
aeolyx_engine_lib::CVizadivaZKExtrapolationResults MakeResults() {
  aeolyx_engine_lib::CVizadivaZKExtrapolationResults results;
  results.m_nTimeSteps = 1000;
  // Counts summaries, so this selects grid rows 0 and 1.
  results.m_iSelectedRow = 0;
  SLTAColumnSummary speed("WS 100m");
  speed.m_bIsSpeedMean = true;
  speed.m_bIsSpeedOrTemperatureMean = true;
  speed.m_sLabel = "WS 100m";
  speed.m_sUnits = "m/s";
  speed.m_uColor = 0xFEF3E7;
  // No preferred decimals are set for this summary, so they follow from the extremes 0.3 and 24.9.
  // The scaled row uses the same decimals, although its own extremes differ.
  speed.m_stats = Stats(900, 7.5f, 0.3f, 24.9f, 3.1f);
  speed.m_secondStats = Stats(950, 8.0f, 0.32f, 26.5f, 3.3f);
  results.m_aRows.push_back(speed);
  // The second argument links the turbulence to its speed column, and that link is what blanks all
  // but three of its cells.
  SLTAColumnSummary turbulence("TI 100m", "WS 100m");
  turbulence.m_bAt15 = true;
  turbulence.m_sLabel = "TI 100m @ 15 m/s";
  turbulence.m_stats = Stats(40, 0.112f, 0.05f, 0.31f, 0.021f);
  turbulence.m_secondStats = Stats(44, 0.109f, 0.05f, 0.3f, 0.02f);
  results.m_aRows.push_back(turbulence);
  SLTAColumnSummary temperature("T 100m");
  temperature.m_bIsSpeedOrTemperatureMean = true;
  temperature.m_sLabel = "T 100m";
  temperature.m_sUnits = "C";
  temperature.m_uColor = 0xECECFF;
  // Takes precedence over the extremes, which are all zero here and would say nothing about a
  // fitting number of decimals.
  temperature.m_iPreferredUnits = 2;
  temperature.m_stats = Stats(0, 0.0f, 0.0f, 0.0f, 0.0f);
  temperature.m_secondStats = Stats(0, 0.0f, 0.0f, 0.0f, 0.0f);
  results.m_aRows.push_back(temperature);
  return results;
}

class BKROExtrapolationResultsTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }

  // Declared before the host, so the preferences are in place before the grid is constructed and
  // outlast it.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{900, 300};
};

TEST_F(BKROExtrapolationResultsTable, TwoRowsPerColumnWithTheirFigures) {
  const auto results = MakeResults();
  CGridFormatterBKROExtrapolationResults table(results, true);
  m_host.Grid().DisplayFormatter(table, false);
  // Fatal checks: with a wrong size the cell comparisons below would mean nothing.
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 6);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 10);
  // Speed: max 24.9 has order 1, so one decimal; k keeps three.
  const std::vector<testing::SCellCase> cases = {
      {-2, 0, "WS 100m"}, {-1, 0, "Extrapolated"}, {-1, 1, "Scaled"}, {-1, 2, "Extrapolated"},
      {0, 0, "900"},      {1, 0, "90.00"},         {2, 0, "m/s"},     {3, 0, "7.5"},
      {4, 0, "7.8"},      {5, 0, "0.3"},           {6, 0, "24.9"},    {7, 0, "3.1"},
      {8, 0, "8.5"},      {9, 0, "2.123"},         {0, 1, "950"},     {1, 1, "95.00"},
      {3, 1, "8.0"},      {6, 1, "26.5"},
      // Turbulence at 15 m/s: steps, mean and spread only, three decimals.
      {-2, 2, "TI 100m @ 15 m/s"}, {0, 2, "40"}, {1, 2, ""}, {2, 2, ""}, {3, 2, "0.112"}, {4, 2, ""},
      {5, 2, ""}, {7, 2, "0.021"}, {8, 2, ""}, {9, 2, ""}, {3, 3, "0.109"},
      // Temperature without data: zeros in the decimals the user prefers,
      // no Weibull fit.
      {0, 4, "0"}, {1, 4, "0.00"}, {3, 4, "0.00"}, {8, 4, ""}, {9, 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_host.Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Row 1 is the lower half of a merged pair and has no name of its own; row 2 starts the next
  // pair.
  EXPECT_EQ(table.GetRowHeadingText(1, 0), QString());
  EXPECT_EQ(table.GetRowHeadingText(2, 0), QStringLiteral("TI 100m @ 15 m/s"));
  // Column 10 and row 6 are the first ones past the end, and both must give an empty text.
  EXPECT_EQ(table.GetCellText(10, 0), QString());
  EXPECT_EQ(table.GetCellText(0, 6), QString());

  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{-2, 0, -2, 1}, {-2, 2, -2, 3}, {-2, 4, -2, 5}}));
  // Includes columns outside the table: -3 lies beyond the two heading columns and 10 beyond the
  // last data column.
  const std::vector<std::pair<int, int>> widths = {{-2, 180}, {-1, 80}, {-3, 40}, {0, 100}, {1, 55},
                                                   {2, 45},   {8, 60},  {9, 60},  {10, 75}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(table.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Valid Time Steps"));
  EXPECT_EQ(table.GetColumnHeadingText(9, 0), QStringLiteral("Weibull k"));
  EXPECT_EQ(table.GetColumnHeadingText(-1, 0), QString());
  // Row -1 is a column heading; the other three cases are the name, the kind of row and a figure.
  EXPECT_EQ(table.GetAlignment(0, -1), 36);
  EXPECT_EQ(table.GetAlignment(-2, 0), 33);
  EXPECT_EQ(table.GetAlignment(-1, 0), 1);
  EXPECT_EQ(table.GetAlignment(4, 3), 2);
}

TEST_F(BKROExtrapolationResultsTable, MeanOfMonthlyMeansFollowsThePreferenceAndAnEmptyTotalGivesZeroRates) {
  auto results = MakeResults();
  const CGridFormatterBKROExtrapolationResults plain(results, false);
  // Without fractional factors the mean of monthly means is 7.5 - 0.3 = 7.2.
  EXPECT_EQ(plain.GetCellText(4, 0), QStringLiteral("7.2"));
  // Changed after construction: the formatter reads the total at each call, so 900 valid steps
  // over a total of 0 must now give 0.00.
  results.m_nTimeSteps = 0;
  EXPECT_EQ(plain.GetCellText(1, 0), QStringLiteral("0.00"));
  EXPECT_EQ(plain.GetCellText(1, 1), QStringLiteral("0.00"));
}

TEST_F(BKROExtrapolationResultsTable, ColumnColoursAndTheSelectedScaledMean) {
  auto results = MakeResults();
  const CGridFormatterBKROExtrapolationResults table(results, true);
  EXPECT_EQ(table.GetBackgroundColor(-2, 0), 0xFEF3E7u);
  EXPECT_EQ(table.GetBackgroundColor(3, 0), 0xFEF3E7u);
  // Only the mean in the lower row of the selected pair is highlighted; the cells above it and
  // beside it keep the column's colour.
  EXPECT_EQ(table.GetBackgroundColor(3, 1), 0xB3FFFFu);
  EXPECT_EQ(table.GetBackgroundColor(4, 1), 0xFEF3E7u);
  EXPECT_EQ(table.GetBackgroundColor(3, 5), 0xECECFFu);
  // Another selection moves the highlight; none leaves every mean plain.
  results.m_iSelectedRow = 2;
  EXPECT_EQ(table.GetBackgroundColor(3, 1), 0xFEF3E7u);
  // Summary 2 covers grid rows 4 and 5, so the highlight moves to row 5 while row 4 stays plain.
  EXPECT_EQ(table.GetBackgroundColor(3, 5), 0xB3FFFFu);
  EXPECT_EQ(table.GetBackgroundColor(3, 4), 0xECECFFu);
  results.m_iSelectedRow = -1;
  EXPECT_EQ(table.GetBackgroundColor(3, 5), 0xECECFFu);
}

TEST_F(BKROExtrapolationResultsTable, HtmlCarriesTheMergedNamesAndEscapedLabels) {
  auto results = MakeResults();
  // Angle brackets in a label would be read as a tag if they reached the HTML unescaped.
  results.m_aRows[0].m_sLabel = "WS <A>";
  const CGridFormatterBKROExtrapolationResults table(results, true);
  const std::string html = table.GetHTMLTable(8);
  // The span of two comes from the merged name cells of each pair.
  EXPECT_NE(html.find("rowspan='2'"), std::string::npos) << html;
  EXPECT_NE(html.find("WS &lt;A&gt;"), std::string::npos);
  EXPECT_NE(html.find("Extrapolated"), std::string::npos);
}

}  // namespace
}  // namespace ui
