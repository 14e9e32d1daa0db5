/*
 * Checks the annual means table through a real grid and by direct calls on the formatter.
 * MakeYears builds four years that cover a nearly full year, a half empty one, one without values
 * and one without possible steps, and it fills the unused set of figures with decoys. The first
 * test runs the same expectations for a speed and for a direction, the second looks at the
 * threshold and the decimals. The last one compares the table with statistics generated from the
 * demo workbook.
 */
#include "grids/formatters/annual_means_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CVizadivaPeriodStatsAnnual;
using testing::CGridHost;
using testing::SCellCase;

// The possible steps matter as much as the count: with 52,560 possible and none valid the coverage
// reads 0.00, with none possible its cell is empty.
CStatsDataColumn MakeYearStats(std::uint64_t count, float mean, std::uint64_t possible) {
  CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_fMean = mean;
  stats.m_nPossibleTimeSteps = possible;
  return stats;
}

// 2019 with 52,000 of 52,560 ten-minute steps, 2020 at 45 %, 2021 without
// values, 2022 of no step the selection takes. A direction keeps these
// figures in the second set, other quantities in the first; the other set
// holds figures the table must not show.
CVizadivaPeriodStatsAnnual MakeYears(std::int32_t type) {
  CVizadivaPeriodStatsAnnual unit;
  unit.m_eMeasurementType = type;
  unit.ResizePeriods(4, 0);
  // Type 5 is the direction; the tests use type 3 for the speed.
  const bool direction = type == 5;
  const std::vector<std::uint64_t> counts = {52000, 23652, 0, 0};
  const std::vector<std::uint64_t> possible = {52560, 52560, 52560, 0};
  // Coverage is a stored figure of the period, so it has to agree with the counts by hand: 23,652
  // of 52,560 is 45 %, and 52,000 of 52,560 is about 98.93 %.
  const std::vector<float> coverages = {aeolyx_engine_lib::GetCoveragePercent(52000, 52560), 45.0f, 0.0f, 0.0f};
  // The decoys are a count of 11, a mean of 99 and a coverage of 100 %. Reading the wrong set
  // would change the texts, and the full coverage would also take the grey from 2020.
  for (std::size_t i = 0; i < 4; ++i) {
    auto& period = unit.m_Periods[i];
    period.m_nYear = 2019 + static_cast<std::int32_t>(i);
    (direction ? period.m_StatsDirectional : period.m_Stats) =
        MakeYearStats(counts[i], 7.1f + static_cast<float>(i), possible[i]);
    (direction ? period.m_fDataCoverageDirectional : period.m_fDataCoverage) = coverages[i];
    (direction ? period.m_Stats : period.m_StatsDirectional) = MakeYearStats(11, 99.0f, 52560);
    (direction ? period.m_fDataCoverage : period.m_fDataCoverageDirectional) = 100.0f;
  }
  unit.m_Total.m_Stats.m_iUnits = 0;
  // Different units for the two types prove that the heading follows the unit and is not a fixed
  // text.
  unit.m_Total.m_Stats.m_sUnits = direction ? "deg" : "m/s";
  return unit;
}

TEST(AnnualMeansTable, YearsOfASpeedAndOfADirection) {
  for (const std::int32_t type : {3, 5}) {
    SCOPED_TRACE(type);
    CGridHost<CGridFormattedData> host{600, 300};
    host.Create();
    const CVizadivaPeriodStatsAnnual unit = MakeYears(type);
    CGridFormatterAnnualMeans formatter(unit, 90.0f);
    CGridFormattedData& grid = host.Grid();
    grid.DisplayFormatter(formatter, false);
    ASSERT_EQ(grid.GetNumberOfColumns(), 3);
    ASSERT_EQ(grid.GetNumberOfRows(), 4);
    // Each case is column, row and text. Negative indices address the headings: row -2 is the
    // upper heading row, row -1 the lower one, and column -1 holds the years.
    const std::vector<SCellCase> cases = {
        {-1, -2, ""}, {-1, -1, "Year"}, {0, -2, "Time"}, {0, -1, "Steps"}, {1, -2, "Data"},
        {1, -1, "Coverage (%)"}, {2, -2, "Mean"}, {2, -1, type == 5 ? "(deg)" : "(m/s)"},
        {-1, 0, "2019"}, {0, 0, "52,000"}, {1, 0, "98.93"}, {2, 0, "7.1000"},
        {-1, 1, "2020"}, {0, 1, "23,652"}, {1, 1, "45.00"}, {2, 1, "8.1000"},
        {-1, 2, "2021"}, {0, 2, "0"}, {1, 2, "0.00"}, {2, 2, ""},
        {-1, 3, "2022"}, {0, 3, "0"}, {1, 3, ""}, {2, 3, ""},
    };
    for (const SCellCase& c : cases) {
      EXPECT_EQ(grid.GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
    // Only the mean of a year below the threshold is greyed.
    struct SColorCase {
      int col;
      int row;
      bool greyed;
    };
    // 2021 has no mean to show, yet its empty cell takes the grey colours because 0 % is below 90.
    // The count and the coverage of 2020 keep the normal colours.
    for (const SColorCase& c : std::vector<SColorCase>{{2, 0, false}, {2, 1, true}, {0, 1, false}, {1, 1, false},
                                                        {2, 2, true}}) {
      EXPECT_EQ(grid.GetCell(c.col, c.row).GetTextColor(), c.greyed ? formatter.m_crGrey : formatter.m_crText)
          << c.col << ", " << c.row;
      EXPECT_EQ(grid.GetCell(c.col, c.row).GetBackColor(),
                c.greyed ? formatter.m_crNearWhite : formatter.m_crBackground)
          << c.col << ", " << c.row;
    }
    EXPECT_EQ(grid.GetColumnWidth(-1), 45);
    EXPECT_EQ(grid.GetColumnWidth(0), 58);
    EXPECT_EQ(grid.GetColumnWidth(2), 70);
    EXPECT_EQ(grid.GetCell(2, 0).GetAlignment(), 2);
    // The HTML table must carry the same formatted text as the grid cell.
    EXPECT_NE(formatter.GetHTMLTable(8).find(">98.93<"), std::string::npos);
  }
}

// Exactly at the threshold is not below it; the coverage decimals are the
// formatter's member.
TEST(AnnualMeansTable, ThresholdAndDecimals) {
  // The threshold is set to the exact coverage of 2020.
  const CVizadivaPeriodStatsAnnual unit = MakeYears(3);
  CGridFormatterAnnualMeans formatter(unit, 45.0f);
  // Set after construction, this replaces the user's preference, and about 98.93 becomes 98.9.
  formatter.m_iDecimalsCoverage = 1;
  EXPECT_EQ(formatter.GetTextColor(2, 1), formatter.m_crText);
  EXPECT_EQ(formatter.GetCellText(1, 0).toStdString(), "98.9");
  // Row 4 is one past the last year and must give an empty text, not a read beyond the periods.
  EXPECT_EQ(formatter.GetCellText(0, 4), QString());
}

TEST(AnnualMeansTable, SpeedOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CVizadivaPeriodStatsAnnual unit;
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo"))));
  // Without this check the loop below could pass without comparing anything.
  ASSERT_FALSE(unit.m_Periods.empty());
  CGridFormatterAnnualMeans formatter(unit, 90.0f);
  ASSERT_EQ(formatter.GetNumberOfRows(), static_cast<int>(unit.m_Periods.size()));
  for (std::size_t i = 0; i < unit.m_Periods.size(); ++i) {
    const int row = static_cast<int>(i);
    EXPECT_EQ(formatter.GetRowHeadingText(row, 0).toStdString(), std::to_string(unit.m_Periods[i].m_nYear));
    // A speed shows the first set of figures, so m_Stats is the right one to compare with.
    EXPECT_EQ(formatter.GetCellText(0, row).toStdString(),
              utilities::UInt64ToString(unit.m_Periods[i].m_Stats.m_nCount, true));
  }
}

}  // namespace
}  // namespace ui
