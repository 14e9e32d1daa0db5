/*
 * Tests the year-by-year table on a hand-made result, on a result without years and on the demo
 * mast. MakeProfile gives each hour a mean that tells the hour, and MakeYears then alters single
 * hours so that a wrong year or row would show. The first test reads most texts through a real
 * grid and the rest from the formatter, while the other two need no grid.
 */
#include "grids/formatters/diurnal_profile_by_year_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaDiurnalProfile;
using aeolyx_engine_lib::CVizadivaDiurnalProfileByYear;
using testing::CGridHost;
using testing::SCellCase;

// Every hour with ten values of mean 5 + hour / 10.
CVizadivaDiurnalProfile MakeProfile() {
  CVizadivaDiurnalProfile profile;
  for (std::size_t hour = 0; hour < CVizadivaDiurnalProfile::kHours; ++hour) {
    profile.m_aHours[hour].m_nCount = 10;
    // Hour 5 gets 5.5 and hour 23 gets 7.3, so a cell's text reveals its row.
    profile.m_aHours[hour].m_fMean = 5.0f + static_cast<float>(hour) / 10.0f;
    // With unit code 0 the heading takes its units from the label below.
    profile.m_aHours[hour].m_iUnits = 0;
    profile.m_aHours[hour].m_sUnits = "m/s";
  }
  return profile;
}

// 2015 to 2017; 2016 without values at 05:00 and without a mean at 06:00.
CVizadivaDiurnalProfileByYear MakeYears() {
  CVizadivaDiurnalProfileByYear result;
  result.m_iFirstYear = 2015;
  result.m_aYears = {MakeProfile(), MakeProfile(), MakeProfile()};
  result.m_aYears[0].m_aHours[0].m_fMean = 7.25f;
  // Above one thousand, to show the grouping: hour 1 of 2017 reads "1,234.500" in column 2.
  result.m_aYears[2].m_aHours[1].m_fMean = 1234.5f;
  // The mean stays 5.5, so the cell can only be empty because of the count.
  result.m_aYears[1].m_aHours[5].m_nCount = 0;
  // The count stays 10, so here the missing mean alone must empty the cell.
  result.m_aYears[1].m_aHours[6].m_fMean = CVizadivaDiurnalProfile::kNoMean;
  result.m_AllYears = MakeProfile();
  return result;
}

// Covers headings, texts, merged cells, widths, alignments and the HTML of three years and "All".
TEST(DiurnalProfileByYearTable, HoursByYearUnderOneHeading) {
  CGridHost<CGridFormattedData> host{900, 600};
  host.Create();
  // Kept in a variable that outlives the formatter, which holds only a pointer to it.
  const CVizadivaDiurnalProfileByYear result = MakeYears();
  CGridFormatterDiurnalProfileByYear formatter(result);
  CGridFormattedData& grid = host.Grid();
  grid.DisplayFormatter(formatter, false);
  ASSERT_EQ(grid.GetNumberOfColumns(), 4);
  ASSERT_EQ(grid.GetNumberOfRows(), 24);
  // Column 3 is "All". It comes from an unaltered profile, so it still shows 5.500 and 5.600 at
  // the two hours that are empty in 2016.
  const std::vector<SCellCase> cases = {
      {0, -2, "Diurnal Profile (m/s)"}, {1, -2, ""}, {-1, -1, "All"}, {0, -1, "2015"}, {1, -1, "2016"},
      {2, -1, "2017"}, {3, -1, "All"},
      {-1, 0, "00:00 - 01:00"}, {-1, 23, "23:00 - 24:00"},
      {0, 0, "7.250"}, {2, 1, "1,234.500"}, {0, 1, "5.100"},
      // An hour without values, and one without a mean, in 2016 only.
      {1, 5, ""}, {1, 6, ""}, {0, 5, "5.500"}, {3, 5, "5.500"}, {3, 6, "5.600"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(grid.GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 0).toStdString(), "Hour of Day");
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 3, -2}}));
  EXPECT_EQ(grid.GetColumnWidth(-1), 70);
  EXPECT_EQ(grid.GetColumnWidth(3), 60);
  // One column past the end gets the fallback width instead of the 60 of the real columns.
  EXPECT_EQ(formatter.GetColumnWidth(4), 75);
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 4);
  EXPECT_EQ(formatter.GetAlignment(2, 3), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, -1), 36);
  // Column 4 and row 24 are the first ones outside the table.
  EXPECT_EQ(formatter.GetCellText(4, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 24), QString());
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find(">Hour of Day<"), std::string::npos);
  // The merged heading covers the three years and "All", hence four columns.
  EXPECT_NE(html.find("colspan='4'"), std::string::npos);
}

// With a year count of 0, column 0 is already the "All" column, so its heading and cells come from
// m_AllYears.
TEST(DiurnalProfileByYearTable, WithoutYearsOnlyAllAndNoUnits) {
  CVizadivaDiurnalProfileByYear result;
  result.m_AllYears = MakeProfile();
  // Leaves neither a unit code nor a label, so the heading must drop the parentheses too. Hour 0
  // suffices, as the heading reads its units there.
  result.m_AllYears.m_aHours[0].m_sUnits.clear();
  CGridFormatterDiurnalProfileByYear formatter(result);
  EXPECT_EQ(formatter.GetNumberOfColumns(), 1);
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Diurnal Profile");
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 1).toStdString(), "All");
  // Hour 2 has the mean 5 + 2 / 10.
  EXPECT_EQ(formatter.GetCellText(0, 2).toStdString(), "5.200");
}

TEST(DiurnalProfileByYearTable, SpeedOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CVizadivaDiurnalProfileByYear result;
  ASSERT_TRUE(
      result.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo"))));
  ASSERT_FALSE(result.m_aYears.empty());
  CGridFormatterDiurnalProfileByYear formatter(result);
  const int years = static_cast<int>(result.m_aYears.size());
  ASSERT_EQ(formatter.GetNumberOfColumns(), years + 1);
  for (int col = 0; col < years; ++col) {
    // Columns follow the calendar without gaps, each one year after the last, starting from
    // m_iFirstYear.
    EXPECT_EQ(formatter.GetColumnHeadingText(col, 1).toStdString(), std::to_string(result.m_iFirstYear + col));
  }
  for (int row = 0; row < 24; ++row) {
    const auto& hour = result.m_AllYears.m_aHours[static_cast<std::size_t>(row)];
    // Compares emptiness with the count alone, which holds as long as each demo hour with values
    // also has a mean; GetCellText blanks an hour without one.
    EXPECT_EQ(formatter.GetCellText(years, row).isEmpty(), hour.m_nCount == 0) << row;
  }
}

}  // namespace
}  // namespace ui
