/*
 * Checks the monthly and annual flag tables, partly through a grid and partly by asking the
 * formatter directly. Two helpers fill units by hand with known counts, which pins down texts,
 * widths, alignments and merged ranges, and default-built units cover the case without rows. The
 * last test takes the whole path instead: it flags part of an imported column, generates both
 * units from the workbook and compares their counts with one taken before the flag was set. In
 * cell coordinates, rows -2 and -1 are the two heading rows and column -1 holds the row numbers.
 */
#include "grids/formatters/flag_statistics_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaAnnualFlagStatistics;
using aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics;
using testing::CGridHost;
using testing::SCellCase;

// Two flags over three years.
CVizadivaAnnualFlagStatistics MadeThreeYears() {
  CVizadivaAnnualFlagStatistics unit;
  // Initialize comes first, because the loop writes by index into the years and counts it sizes: 3
  // rows by 2 flags.
  unit.Initialize(3, 2);
  unit.m_asFlagIDs = {"<Unflagged data>", "Icing"};
  for (std::size_t r = 0; r < 3; ++r) {
    unit.m_aiRowYears[r] = 2019 + static_cast<std::int64_t>(r);
    // The counts are 12345, 24690 and 37035, which add up to the first total, 74070; the second
    // flag has 0, 1 and 2, in total 3.
    unit.m_Counts(r, 0) = 12345 * static_cast<std::int32_t>(r + 1);
    unit.m_Counts(r, 1) = static_cast<std::int32_t>(r);
  }
  unit.m_anFlagTotals = {74070, 3};
  return unit;
}

// The twelve months of the year over all years, or a winter of the record.
CVizadivaMonthlyFlagStatistics MadeMonths(bool monthsOfYear) {
  CVizadivaMonthlyFlagStatistics unit;
  const std::size_t rows = monthsOfYear ? 12 : 3;
  unit.Initialize(rows, 1);
  unit.m_bMonthsOfYear = monthsOfYear;
  unit.m_asFlagIDs = {"Tower <shadow>"};
  for (std::size_t r = 0; r < rows; ++r) {
    // For the winter, r = 0, 1, 2 gives months 12, 1, 2. Together with the years below, that is
    // December 2020 to February 2021, so the rows cross a year's end.
    unit.m_aiRowMonths[r] = monthsOfYear ? static_cast<std::int64_t>(r + 1) : static_cast<std::int64_t>((r + 11) % 12 + 1);
    // Year -1 marks a row that combines the years; the formatter shows it as an empty cell.
    unit.m_aiRowYears[r] = monthsOfYear ? -1 : (r == 0 ? 2020 : 2021);
    unit.m_Counts(r, 0) = 1000 + static_cast<std::int32_t>(r);
  }
  // Far from the sum of the rows (3003 for the winter), so a table that added up its rows instead
  // of reading the stored totals would fail.
  unit.m_anFlagTotals = {1'000'000};
  return unit;
}

// GoogleTest builds a new fixture for each test, so no test sees a table displayed by another.
class FlagStatisticsTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(FlagStatisticsTables, AnnualTableOfTwoFlagsOverThreeYears) {
  const CVizadivaAnnualFlagStatistics unit = MadeThreeYears();
  CGridFormatterAnnualFlagStatistics formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  // Three years and the all-data row.
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  const std::vector<SCellCase> cases = {
      {-1, 0, "1"},      {-1, 2, "3"},       {-1, 3, ""},         {0, 0, "2019"},         {0, 2, "2021"},
      {1, 0, "12,345"},  {1, 2, "37,035"},   {2, 1, "1"},         {0, 3, "All data"},     {1, 3, "74,070"},
      {2, 3, "3"},       {0, -2, "Year"},    {1, -2, "Time Steps Flagged As"},            {1, -1, "<Unflagged data>"},
      {2, -1, "Icing"},  {-1, -2, "#"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Starts with a stray range to show that GetMergedCells replaces the contents of the vector and
  // does not append to them.
  std::vector<SCellRange> ranges = {{5, 5, 5, 5}};
  formatter.GetMergedCells(ranges);
  // The all-data row has no range here: a single period column leaves its label nothing to merge
  // with.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}, {1, -2, 2, -2}}));
  EXPECT_EQ(Grid().GetColumnWidth(-1), 25);
  EXPECT_EQ(Grid().GetColumnWidth(0), 55);
  // Two flags give 100 for each column; a single flag would give 150.
  EXPECT_EQ(Grid().GetColumnWidth(1), 100);
  EXPECT_EQ(Grid().GetCell(0, 1).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(1, 1).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetCell(-1, 1).GetAlignment(), 4);
  EXPECT_EQ(Grid().GetCell(1, -1).GetAlignment(), 36);
  // Flag names come from imported files: the page escapes them.
  EXPECT_NE(formatter.GetHTMLTable(8).find("&lt;Unflagged data&gt;"), std::string::npos);
}

TEST_F(FlagStatisticsTables, MonthlyTableByYearAndWithCombinedYears) {
  struct SCase {
    bool monthsOfYear;
    int rows;
    int yearWidth;
    std::vector<SCellCase> cells;
  };
  // The winter has 3 + 1 rows and a visible year of width 55; the combined years have 12 + 1 rows
  // and a year column of width 0. The last count of the twelve is 1000 + 11, shown as "1,011".
  const std::vector<SCase> cases = {
      {false, 4, 55, {{0, 0, "2020"}, {1, 0, "Dec"}, {0, 1, "2021"}, {1, 1, "Jan"}, {1, 2, "Feb"}, {2, 0, "1,000"},
                      {0, 3, "All data"}, {1, 3, ""}, {2, 3, "1,000,000"}, {-1, 3, ""}}},
      {true, 13, 0, {{1, 0, "Jan"}, {1, 11, "Dec"}, {2, 11, "1,011"}, {0, 12, "All data"}, {-1, 11, "12"}}},
  };
  for (const SCase& c : cases) {
    const CVizadivaMonthlyFlagStatistics unit = MadeMonths(c.monthsOfYear);
    CGridFormatterMonthlyFlagStatistics formatter(unit);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfRows(), c.rows);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
    for (const SCellCase& cell : c.cells) {
      // Texts come from the formatter itself, with negative columns read as row headings. The
      // all-data row must have no number, hence the empty text expected at (-1, 3).
      const QString text =
          cell.col < 0 ? formatter.GetRowHeadingText(cell.row, 0) : formatter.GetCellText(cell.col, cell.row);
      EXPECT_EQ(text.toStdString(), cell.text) << cell.col << ", " << cell.row << " " << c.monthsOfYear;
    }
    EXPECT_EQ(formatter.GetColumnWidth(0), c.yearWidth);
    EXPECT_EQ(formatter.GetColumnWidth(2), 150);  // a single flag
    std::vector<SCellRange> ranges;
    formatter.GetMergedCells(ranges);
    // The all-data row is the last one: 3 for the winter, 12 for the combined years. Its label
    // spans the year and month columns.
    const int all = c.rows - 1;
    EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, all, 1, all}, {0, -2, 0, -1}, {1, -2, 1, -1}, {2, -2, 2, -2}}));
  }
  // Copy Table leaves the hidden year column out.
  EXPECT_FALSE(Grid().GetTableText(false).contains(QStringLiteral("Year")));
  // The grid was last given the loop's second case, the combined years, whose month column is
  // still 55 wide.
  EXPECT_TRUE(Grid().GetTableText(false).contains(QStringLiteral("Month")));
}

TEST_F(FlagStatisticsTables, UnitsWithoutRows) {
  // A default-built unit has neither periods nor flags, so one period column and the all-data row
  // are what remains.
  const CVizadivaAnnualFlagStatistics annualUnit;
  CGridFormatterAnnualFlagStatistics annual(annualUnit);
  Grid().DisplayFormatter(annual, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("All data"));

  const CVizadivaMonthlyFlagStatistics monthlyUnit;
  CGridFormatterMonthlyFlagStatistics monthly(monthlyUnit);
  Grid().DisplayFormatter(monthly, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  // The monthly table keeps its all-data row but leaves it blank, unlike the annual one above:
  // ShowsTotalsWithoutRows differs between them.
  EXPECT_EQ(Grid().GetText(0, 0), QString());
  EXPECT_EQ(Grid().GetText(1, 0), QString());
}

// The demo mast (a day and a half of January 2016) imported, its primary
// speed flagged "Icing" over ten steps: both tables count them in their
// month and year, under the frame's own flag name, and the flagged steps
// leave the unflagged ones.
TEST_F(FlagStatisticsTables, TablesOfTheDemoMastWithAFlag) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  aeolyx_engine_lib::CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn);
  ASSERT_NE(column, nullptr);
  CVizadivaAnnualFlagStatistics before;
  ASSERT_TRUE(before.Generate(workbook, settings.m_kValueColumn, settings.m_FilterCriteria));
  // Exactly one row is required before the count in row 0 is read. It is the baseline for both
  // tables further down.
  ASSERT_EQ(before.m_aiRowYears, std::vector<std::int64_t>{2016});
  const std::int32_t unflaggedBefore = before.m_Counts(0, 0);
  // The flag is made known to the frame first, then set on the column, and the cache is cleared
  // before the units are generated. The counts below depend on this order.
  frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
      .AddFlagIfNew(aeolyx_engine_lib::CFlag("Icing", 0, true, false, ""));
  // Both ends belong to the segment: steps 20 to 29 are ten steps.
  column->GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey())
      .SetChain("Icing", aeolyx_engine_lib::CSegmentChain(frame, {20, 29}));
  frame.ClearCache(0);  // the flags part, as the changers clear it after an edit

  CVizadivaMonthlyFlagStatistics months;
  // With false the rows keep their year, as the expected "2016" in the first cell shows.
  ASSERT_TRUE(months.Generate(workbook, settings.m_kValueColumn, settings.m_FilterCriteria, false));
  CGridFormatterMonthlyFlagStatistics monthly(months);
  Grid().DisplayFormatter(monthly, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  // Year, month, the unflagged data and "Icing".
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  // The ten flagged steps must leave the unflagged count. The string is named because both lists
  // of cases take its c_str(), and it lives as long as they do.
  const std::string unflagged = std::to_string(unflaggedBefore - 10);
  const std::vector<SCellCase> cases = {
      {0, 0, "2016"}, {1, 0, "Jan"}, {2, -1, "<Unflagged data>"}, {3, -1, "Icing"}, {2, 0, unflagged.c_str()},
      {3, 0, "10"}, {0, 1, "All data"}, {3, 1, "10"}, {2, 1, unflagged.c_str()},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }

  CVizadivaAnnualFlagStatistics years;
  ASSERT_TRUE(years.Generate(workbook, settings.m_kValueColumn, settings.m_FilterCriteria));
  CGridFormatterAnnualFlagStatistics annual(years);
  Grid().DisplayFormatter(annual, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  // With one period column the flags move one to the left: "Icing" is column 2 here and column 3
  // in the monthly table.
  const std::vector<SCellCase> yearCases = {
      {0, 0, "2016"}, {1, 0, unflagged.c_str()}, {2, 0, "10"}, {2, -1, "Icing"}, {2, 1, "10"},
  };
  for (const SCellCase& c : yearCases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
}

}  // namespace
}  // namespace ui
