/*
 * Shows each table in the fixture's grid and compares texts, sizes, colours and merged ranges with
 * expected values. Most units are built by hand with a few distinct records, so a wrong index
 * shows up as a wrong number or an empty cell; the month table uses a unit generated from the demo
 * workbook instead. Grid coordinates are column first, then row, with negative values for
 * headings. The units are local variables declared before their formatters, since the formatters
 * keep pointers to them.
 */
#include "grids/formatters/statistics_by_division_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsBasic;
using aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay;
using aeolyx_engine_lib::CVizadivaStatisticsByMonthAndHourOfDay;
using aeolyx_engine_lib::EUnit;
using aeolyx_engine_lib::ToCode;
using testing::SCellCase;

// The values are stored as given and need not fit together: a mean of 1234.5 with a maximum of 2
// is accepted, because the tables print the stored fields and don't recompute them.
CStatsBasic MakeRecord(std::uint64_t count, float mean, float min, float max, float sd) {
  CStatsBasic record;
  record.m_nCount = count;
  record.m_fMean = mean;
  record.m_fMin = min;
  record.m_fMax = max;
  record.m_fSD = sd;
  return record;
}

class StatisticsByDivisionTables : public testing::CFormattedGridTest {
 protected:
  // Expectations on Grid() concern the formatter shown last, so a test calls this again after it
  // switches formatters or changes a title setting.
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

// A day-of-year unit with values on Jan 1 00:00 and Mar 1 23:00 only.
CVizadivaStatisticsByDayOfYearAndHourOfDay MakeDayOfYearUnit() {
  CVizadivaStatisticsByDayOfYearAndHourOfDay unit;
  unit.m_aaCellStats[0][0] = MakeRecord(6, 1234.5f, 1.0f, 2.0f, 0.5f);
  // Day index 59 is Mar 1, as January and February take indexes 0 to 58 (31 + 28 days). Hour 23 is
  // the last one, so the record lies at the edge next to the "All" column.
  unit.m_aaCellStats[59][23] = MakeRecord(2, 7.25f, 7.0f, 7.5f, 0.25f);
  // The totals are set by hand and are not sums of the cells: this day holds 144 values while its
  // one filled cell holds 6. A table that added up cells instead of reading the total records
  // would fail.
  unit.m_aRowStats[0] = MakeRecord(144, 5.0f, 0.5f, 20.0f, 3.0f);
  unit.m_aHourStats[23] = MakeRecord(300, 6.0f, 0.25f, 18.0f, 2.5f);
  unit.m_OverallStats = MakeRecord(52560, 6.5f, 0.0f, 25.0f, 2.75f);
  unit.m_iUnitsID = ToCode(EUnit::METRES_PER_SECOND);
  unit.m_sLabel = "Speed 80m";
  unit.m_iDecimals = 2;
  return unit;
}

// Runs one unit through five statistics, then checks labels, colours, widths, merges and the
// custom title on the mean table.
TEST_F(StatisticsByDivisionTables, DayOfYearCellsTotalsAndLabels) {
  const CVizadivaStatisticsByDayOfYearAndHourOfDay unit = MakeDayOfYearUnit();
  struct SCase {
    std::int32_t statistic;
    const char* title;
    std::vector<SCellCase> cells;
  };
  // The same empty record reads differently by statistic: column 1, row 0 is "0" for occurrences
  // but blank for the mean. Column 24, row 0 is the total of Jan 1, column 23, row 365 the total
  // of the last hour, and column 24, row 365 the overall record.
  const std::vector<SCase> cases = {
      {CGridFormatterStatisticsBase::OCCURRENCES,
       "Occurrences of 'Speed 80m'",
       {{0, 0, "6"}, {1, 0, "0"}, {23, 59, "2"}, {24, 0, "144"}, {23, 365, "300"}, {24, 365, "52,560"}}},
      {CGridFormatterStatisticsBase::MEAN,
       "Mean (m/s) of 'Speed 80m'",
       {{0, 0, "1,234.50"}, {1, 0, ""}, {23, 59, "7.25"}, {24, 0, "5.00"}, {0, 365, ""}, {24, 365, "6.50"}}},
      {CGridFormatterStatisticsBase::MINIMUM, "Minimum (m/s) of 'Speed 80m'", {{0, 0, "1.00"}, {23, 365, "0.25"}}},
      {CGridFormatterStatisticsBase::MAXIMUM, "Maximum (m/s) of 'Speed 80m'", {{23, 59, "7.50"}, {24, 0, "20.00"}}},
      {CGridFormatterStatisticsBase::STANDARD_DEVIATION,
       "Standard Deviation (m/s) of 'Speed 80m'",
       {{0, 0, "0.50"}, {24, 365, "2.75"}, {5, 100, ""}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.statistic);
    CGridFormatterStatisticsByDayOfYearAndHourOfDay formatter(unit, c.statistic);
    Show(formatter);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 25);
    ASSERT_EQ(Grid().GetNumberOfRows(), 366);
    // The title is read at column 0 of the upper heading row, the first cell of the merged range;
    // column 1 of that row is expected to be empty further down.
    EXPECT_EQ(Grid().GetText(0, -2).toStdString(), c.title);
    ExpectTexts(c.cells);
  }
  CGridFormatterStatisticsByDayOfYearAndHourOfDay formatter(unit, CGridFormatterStatisticsBase::MEAN);
  Show(formatter);
  // A non-leap year: no 29 February.
  ExpectTexts({{-1, 0, "Jan 1"}, {-1, 58, "Feb 28"}, {-1, 59, "Mar 1"}, {-1, 364, "Dec 31"}, {-1, 365, "All"},
               {-1, -1, "Day of Year"}, {0, -1, "00:00 - 01:00"}, {23, -1, "23:00 - 24:00"}, {24, -1, "All"},
               {1, -2, ""}});
  // Four places cover the colour rule: an inner cell, the "All" column, the "All" row and their
  // crossing, which has a shade of its own.
  EXPECT_EQ(Grid().GetCell(3, 3).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(24, 3).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(3, 365).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(24, 365).GetBackColor(), formatter.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 70);
  EXPECT_EQ(Grid().GetColumnWidth(3), 80);
  EXPECT_EQ(formatter.GetAlignment(-1, 4), 4);
  EXPECT_EQ(formatter.GetAlignment(3, 4), 34);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 24, -2}}));
  // Column 25 and row 366 are the first ones past the "All" entries, so these two lines pin the
  // upper bounds of FindRecord.
  EXPECT_EQ(formatter.GetCellText(25, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 366), QString());
  // The turbine-output window titles the table itself.
  formatter.m_bCustomTitle = true;
  // The text takes effect because the flag was set as well; without the flag GetTitle keeps
  // building the title from the unit.
  formatter.m_sCustomTitle = QStringLiteral("Turbine A output (kW)");
  Show(formatter);
  EXPECT_EQ(Grid().GetText(0, -2), QStringLiteral("Turbine A output (kW)"));
  // The ready HTML table holds the day labels and the title.
  const std::string html = formatter.GetHTMLTable(8);
  // Finding "Mar 1" shows that the row labels reach the HTML, not just the data cells.
  EXPECT_NE(html.find("Mar 1"), std::string::npos);
  EXPECT_NE(html.find("Turbine A output (kW)"), std::string::npos);
}

// The demo mast's primary speed by month and hour: hours down, months
// across, each cell the unit's record.
TEST_F(StatisticsByDivisionTables, MonthAndHourOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CVizadivaSettings settings(*workbook.FindDataset("mast_10min_demo"));
  CVizadivaStatisticsByMonthAndHourOfDay unit;
  // Stops the test when generation fails, as the comparisons below would then say nothing about
  // the table.
  ASSERT_TRUE(unit.Generate(workbook, settings));
  // Without this check a unit with no values would let the loops pass on blank cells alone.
  ASSERT_GT(unit.m_OverallStats.m_nCount, 0u);
  CGridFormatterStatisticsByMonthAndHourOfDay formatter(unit, CGridFormatterStatisticsBase::MAXIMUM);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), 25);
  ExpectTexts({{-1, -1, "Hour"}, {0, -1, "Jan"}, {11, -1, "Dec"}, {12, -1, "All"}, {-1, 0, "00:00 - 01:00"},
               {-1, 23, "23:00 - 24:00"}, {-1, 24, "All"}});
  // Builds the expected text with the decimals the unit itself carries, so the test fixes no
  // precision of its own.
  const auto fixed = [&unit](float value) {
    return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(unit.m_iDecimals),
                                    true);
  };
  for (int month = 0; month < 12; ++month) {
    for (int hour = 0; hour < 24; ++hour) {
      // The unit is indexed month first, and the month is also the grid column, so the record
      // [month][hour] belongs at column month, row hour. Swapped axes would show up here.
      const CStatsBasic& record = unit.m_aaCellStats[static_cast<std::size_t>(month)][static_cast<std::size_t>(hour)];
      EXPECT_EQ(Grid().GetText(month, hour).toStdString(), record.m_nCount == 0 ? "" : fixed(record.m_fMax))
          << month << " " << hour;
    }
    // Row 24 is the "All" row, so each month's total stands below its 24 hours.
    const CStatsBasic& monthRecord = unit.m_aRowStats[static_cast<std::size_t>(month)];
    EXPECT_EQ(Grid().GetText(month, 24).toStdString(), monthRecord.m_nCount == 0 ? "" : fixed(monthRecord.m_fMax));
  }
  // Column 12 holds the hour totals, here for hour 7, and the corner at row 24 holds the overall
  // record. Both are compared without the test for a zero count, so they rely on the demo data
  // having values there.
  EXPECT_EQ(Grid().GetText(12, 7).toStdString(), fixed(unit.m_aHourStats[7].m_fMax));
  EXPECT_EQ(Grid().GetText(12, 24).toStdString(), fixed(unit.m_OverallStats.m_fMax));
  EXPECT_EQ(Grid().GetCell(12, 24).GetBackColor(), formatter.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetCell(11, 24).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 80);
  EXPECT_EQ(Grid().GetColumnWidth(0), 50);
}

// Puts two units side by side to check that titles, decimals and widths belong to the single
// column and not to the table.
TEST_F(StatisticsByDivisionTables, HourOfYearOfSeveralUnits) {
  CVizadivaStatisticsByDayOfYearAndHourOfDay turbineA = MakeDayOfYearUnit();
  CVizadivaStatisticsByDayOfYearAndHourOfDay second = MakeDayOfYearUnit();
  second.m_aaCellStats[1][1] = MakeRecord(3, 4.0f, 3.0f, 5.0f, 1.0f);  // Jan 2, 01:00 - 02:00
  second.m_sLabel = "Speed 60m";
  // One decimal here against two in the first unit makes the same mean read "1,234.5" in column 1
  // and "1,234.50" in column 0.
  second.m_iDecimals = 1;
  CGridFormatterStatisticsByHourOfYear formatter(CGridFormatterStatisticsBase::MEAN);
  // The first unit brings its own title and the second an empty one, which covers both the given
  // text and the fallback to the unit's label, as well as the two column widths.
  formatter.AddUnit(turbineA, QStringLiteral("Turbine A"));
  formatter.AddUnit(second, QString());
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(Grid().GetNumberOfRows(), 8761);
  // Rows follow day * 24 + hour: Jan 2 at 01:00 is row 25, and Mar 1 at 23:00 is 59 * 24 + 23 =
  // 1439. Row 8759 is the last hour and row 8760 the total.
  ExpectTexts({{0, -2, "Turbine A"}, {1, -2, "Speed 60m"}, {-1, -1, "Hour of Year"}, {0, -1, "Mean (m/s)"},
               {0, 0, "1,234.50"}, {1, 0, "1,234.5"}, {1, 25, "4.0"}, {0, 25, ""}, {0, 59 * 24 + 23, "7.25"},
               {0, 8760, "6.50"}, {1, 8760, "6.5"}, {-2, 25, "Jan 2"}, {-1, 25, "01:00 - 02:00"},
               {-2, 8759, "Dec 31"}, {-1, 8759, "23:00 - 24:00"}, {-2, 8760, "All"}});
  EXPECT_EQ(Grid().GetColumnWidth(0), 350);
  EXPECT_EQ(Grid().GetColumnWidth(1), 140);
  EXPECT_EQ(Grid().GetColumnWidth(-2), 45);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 80);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{-2, 8760, -1, 8760}}));
  // Every other day a shade darker; the total highlighted.
  EXPECT_EQ(Grid().GetCell(0, 23).GetBackColor(), formatter.m_crBackground);
  // Row 24 is the first hour of Jan 2, where the darker shade starts; row 48 begins the third day
  // and is plain again.
  EXPECT_EQ(Grid().GetCell(0, 24).GetBackColor(), DarkenColor(formatter.m_crBackground, 8));
  // Makes sure the darker shade really differs, since the comparison before it would also hold if
  // DarkenColor returned its input.
  EXPECT_NE(DarkenColor(formatter.m_crBackground, 8), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(1, 48).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(1, 8760).GetBackColor(), formatter.m_crHighlight);
  // No HTML copy of so long a table.
  EXPECT_TRUE(Grid().GetStoredHtmlTable().empty());

  CGridFormatterStatisticsByHourOfYear occurrences(CGridFormatterStatisticsBase::OCCURRENCES);
  occurrences.AddUnit(second, QString());
  Show(occurrences);
  // Row 26 has no values and still reads "0", as counts are printed for empty records too.
  ExpectTexts({{0, -1, "Occurrences"}, {0, 25, "3"}, {0, 26, "0"}, {0, 8760, "52,560"}});
}

TEST_F(StatisticsByDivisionTables, DataColumnAndMonth) {
  aeolyx_engine_lib::CVizadivaStatisticsByDataColumnAndMonth unit;
  unit.m_aColumnStats.resize(2);
  auto& speed = unit.m_aColumnStats[0];
  speed.m_sLabel = "Speed 80m <mean>";
  // This row names its units by code, while the second row supplies free text, so the units column
  // is checked for both sources.
  speed.m_iUnitsID = ToCode(EUnit::METRES_PER_SECOND);
  speed.m_iColor = static_cast<std::int32_t>(platform::MakeColorRef(255, 255, 255));
  speed.m_iDecimals = 1;
  speed.m_aMonthlyStats[0] = testing::MakeColumnStats(4464, 1234.5f, 0.5f, 20.0f);
  speed.m_OverallStats = testing::MakeColumnStats(52560, 7.3f, 0.0f, 25.0f);
  auto& custom = unit.m_aColumnStats[1];
  custom.m_sLabel = "Ice";
  custom.m_sUnitsText = "flags";
  custom.m_iColor = static_cast<std::int32_t>(platform::MakeColorRef(200, 100, 50));
  custom.m_iDecimals = 0;
  // Month index 11 is shown in grid column 12, because column 0 holds the units. The overall
  // record of this row stays empty, so its "All" cell is blank for the mean and "0" for
  // occurrences.
  custom.m_aMonthlyStats[11] = testing::MakeColumnStats(10, 3.0f, 1.0f, 9.0f);

  CGridFormatterStatisticsByDataColumnAndMonth mean(unit, CGridFormatterStatisticsBase::MEAN);
  Show(mean);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 14);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  ExpectTexts({{0, -2, "Units"}, {1, -2, "Mean"}, {-1, -1, "Data Column"}, {1, -1, "Jan"}, {12, -1, "Dec"},
               {13, -1, "All"}, {-1, 0, "Speed 80m <mean>"}, {0, 0, "m/s"}, {1, 0, "1,234.5"}, {2, 0, ""},
               {13, 0, "7.3"}, {0, 1, "flags"}, {12, 1, "3"}, {13, 1, ""}});
  EXPECT_EQ(Grid().GetColumnWidth(0), 60);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 220);
  EXPECT_EQ(Grid().GetColumnWidth(5), 50);
  EXPECT_EQ(mean.GetAlignment(0, 0), 1);
  EXPECT_EQ(mean.GetAlignment(3, 0), 34);
  // A white row turns light grey in the "All" column.
  EXPECT_EQ(Grid().GetCell(4, 0).GetBackColor(), platform::MakeColorRef(255, 255, 255));
  EXPECT_EQ(Grid().GetCell(13, 0).GetBackColor(), platform::MakeColorRef(239, 239, 239));
  // The second row is coloured too, which shows that the darker "All" cell is derived from the
  // row's own colour and not from a fixed grey.
  EXPECT_EQ(Grid().GetCell(13, 1).GetBackColor(), DarkenColor(platform::MakeColorRef(200, 100, 50), 16));
  std::vector<SCellRange> ranges;
  mean.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 13, -2}, {0, -2, 0, -1}}));
  // The label from the file is escaped in the HTML.
  const std::string html = mean.GetHTMLTable(8);
  EXPECT_NE(html.find("Speed 80m &lt;mean&gt;"), std::string::npos);
  // The raw tag must be absent as well, as finding the escaped label alone would not rule out a
  // second, unescaped copy.
  EXPECT_EQ(html.find("<mean>"), std::string::npos);

  CGridFormatterStatisticsByDataColumnAndMonth occurrences(unit, CGridFormatterStatisticsBase::OCCURRENCES);
  Show(occurrences);
  // A width of 0 hides the units column; the months keep their column numbers, so January is still
  // column 1 below.
  EXPECT_EQ(Grid().GetColumnWidth(0), 0);
  ExpectTexts({{1, -2, "Occurrences"}, {1, 0, "4,464"}, {2, 0, "0"}, {13, 0, "52,560"}, {13, 1, "0"}});
}

// Three years of four sectors; the last year's unit holds two sectors.
aeolyx_engine_lib::CVizadivaStatisticsBySectorAndYear MakeSectorAndYearUnit(std::size_t sectors) {
  // Needs at least two sectors, because records are written to sectors 0 and 1 of the first year.
  // The middle year has its sectors but no values, and the last year is shortened, which gives the
  // tests an empty year and an incomplete one.
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndYear unit;
  unit.m_iFirstYear = 2019;
  unit.m_sColumnLabel = "Speed 80m";
  unit.m_iColumnUnitsID = ToCode(EUnit::METRES_PER_SECOND);
  unit.m_sDirectionColumnLabel = "Dir 78m";
  unit.m_aYearUnits.resize(3);
  for (auto& year : unit.m_aYearUnits) {
    year.m_aSectors.resize(sectors);
    year.m_iDecimals = 2;
  }
  unit.m_aYearUnits[0].m_aSectors[0] = testing::MakeColumnStats(1, 5.5f, 5.5f, 5.5f);
  unit.m_aYearUnits[0].m_aSectors[1] = testing::MakeColumnStats(2, 1234.5f, 7.0f, 8.0f);
  // The total of 3 matches the two counts of 1 and 2, from which the frequencies 33.333 and 66.667
  // follow.
  unit.m_aYearUnits[0].m_AllSectors = testing::MakeColumnStats(3, 6.25f, 5.5f, 8.0f);
  unit.m_aYearUnits[2].m_aSectors.resize(2);
  // Copies the first year with its decimals, so the "All data" row repeats the values of row 0.
  unit.m_AllYearsUnit = unit.m_aYearUnits[0];
  // The table takes its number of columns from this unit, so its sector count has to equal the one
  // asked for.
  unit.m_AllYearsUnit.m_aSectors.resize(sectors);
  return unit;
}

TEST_F(StatisticsByDivisionTables, SectorAndYear) {
  const auto unit = MakeSectorAndYearUnit(4);
  struct SCase {
    std::int32_t statistic;
    std::vector<SCellCase> cells;
  };
  // Column 3, row 2 is a sector the last year lacks: blank for occurrences and the mean, but 0.000
  // for frequency. Column 2, row 0 exists without values and counts "0". Column 0, row 1 has a
  // total of zero, which must give 0.000 and not a division by zero.
  const std::vector<SCase> cases = {
      {CGridFormatterStatisticsBase::OCCURRENCES, {{0, 0, "1"}, {1, 0, "2"}, {2, 0, "0"}, {3, 2, ""}, {0, 3, "1"}}},
      {CGridFormatterStatisticsBase::FREQUENCY,
       {{0, 0, "33.333"}, {1, 0, "66.667"}, {2, 0, "0.000"}, {0, 1, "0.000"}, {3, 2, "0.000"}, {1, 3, "66.667"}}},
      {CGridFormatterStatisticsBase::MEAN, {{0, 0, "5.50"}, {1, 0, "1,234.50"}, {2, 0, ""}, {3, 2, ""}}},
      {CGridFormatterStatisticsBase::MAXIMUM, {{1, 0, "8.00"}, {1, 3, "8.00"}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.statistic);
    CGridFormatterStatisticsBySectorAndYear formatter(unit, c.statistic);
    Show(formatter);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
    ASSERT_EQ(Grid().GetNumberOfRows(), 4);
    ExpectTexts(c.cells);
  }
  CGridFormatterStatisticsBySectorAndYear formatter(unit, CGridFormatterStatisticsBase::MEAN);
  formatter.m_bIncludeColumnName = true;
  Show(formatter);
  // Sector labels depend on the user's preferences, so the expected texts come from the same
  // function and settings instead of being written out.
  const auto options = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  ExpectTexts({{0, -2, "Mean (m/s) of 'Speed 80m' vs. 'Dir 78m'"}, {-1, -1, "Year"},
               {0, -1, aeolyx_engine_lib::GetSectorLabel(0, 4, options).c_str()},
               {3, -1, aeolyx_engine_lib::GetSectorLabel(3, 4, options).c_str()}, {-1, 0, "2019"}, {-1, 2, "2021"},
               {-1, 3, "All data"}});
  // Four sectors stay below the limit of five, so the wider 75 applies; the table of twelve below
  // gets 60.
  EXPECT_EQ(Grid().GetColumnWidth(2), 75);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 45);
  EXPECT_EQ(Grid().GetCell(1, 3).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(1, 2).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetAlignment(1, 1), 2);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 3, -2}}));

  // Twelve sectors are narrower; long labels are cut to 20 bytes.
  auto wide = MakeSectorAndYearUnit(12);
  wide.m_sColumnLabel = "Speed at hub height 80 m";
  wide.m_sDirectionColumnLabel = "Direction vane at 78 m";
  CGridFormatterStatisticsBySectorAndYear twelve(wide, CGridFormatterStatisticsBase::OCCURRENCES);
  Show(twelve);
  EXPECT_EQ(Grid().GetColumnWidth(11), 60);
  // Without the column name the title keeps the statistic and the direction column. "Direction
  // vane at 78 m" loses its last two bytes.
  EXPECT_EQ(Grid().GetText(0, -2).toStdString(), "Occurrences vs. 'Direction vane at 78'");
  twelve.m_bIncludeColumnName = true;
  Show(twelve);
  // The cut falls right after a space, so the shortened name keeps a trailing blank inside the
  // quotes.
  EXPECT_EQ(Grid().GetText(0, -2).toStdString(), "Occurrences of 'Speed at hub height ' vs. 'Direction vane at 78'");
}

}  // namespace
}  // namespace ui
