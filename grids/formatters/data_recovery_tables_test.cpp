/*
 * Checks the recovery tables' texts, headings, widths, merged ranges, alignment and shading
 * against units filled by hand, so the expected rates and counts can be worked out from small
 * inputs. MakeBin builds a bin, and MadeMonths a by-month unit that also supplies totals to the
 * two-way tables. A test fills a unit, passes it to a formatter, then either shows the formatter
 * in the fixture's grid and compares texts through ExpectTexts or asks the formatter directly. The
 * formatters refer to the unit instead of holding its results, so the unit is declared first and
 * later changes to it show in the next call.
 */
#include "grids/formatters/data_recovery_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaDataRecoveryBin;
using testing::CGridHost;
using testing::SCellCase;

// Passed as the formatters' valueKind. The numbers must match EDataRecoveryValue, since the
// constructors take a plain integer and the compiler would not notice a reordering.
constexpr std::int32_t kRate = 0;
constexpr std::int32_t kValid = 1;
constexpr std::int32_t kPossible = 2;

// The possible count covers all columns together, while the valid counts are per column and are
// summed into the bin's total. A table shows a column an even share of the possible count: 2,000
// over two columns is 1,000 each. An empty list makes a bin without column entries, which is a
// different case from a list of zeros.
CVizadivaDataRecoveryBin MakeBin(std::uint64_t possible, std::vector<std::uint64_t> validByColumn) {
  CVizadivaDataRecoveryBin bin;
  bin.m_nPossibleDataPoints = possible;
  for (const std::uint64_t valid : validByColumn) {
    bin.m_aColumns.push_back({{}, "", valid});
    bin.m_nValidDataPoints += valid;
  }
  return bin;
}

// Two columns; January fully recovered with a million records each,
// February half, March without possible records, the rest without
// per-column entries.
aeolyx_engine_lib::CVizadivaDataRecoveryByMonth MadeMonths() {
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonth unit;
  // April to December keep this bin with no column entries, so a table asked for column 0 or 1
  // there must cope with an index past the bin's list.
  unit.m_aMonthBins.assign(12, MakeBin(0, {}));
  unit.m_aMonthBins[0] = MakeBin(2400000, {1200000, 1200000});
  unit.m_aMonthBins[1] = MakeBin(2000, {1000, 0});
  unit.m_aMonthBins[2] = MakeBin(0, {0, 0});
  // Written out, not computed here: 2,400,000 + 2,000 possible, 1,200,000 + 1,000 valid in the
  // first column and 1,200,000 + 0 in the second. Change it together with the month bins, because
  // the tables take it as it is.
  unit.m_OverallBin = MakeBin(2402000, {1201000, 1200000});
  unit.m_aColumnInfo = {{"Speed 80 m", 80.0f}, {"Speed 60 m <A>", 60.0f}};
  return unit;
}

class DataRecoveryTables : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for every test, so each one starts with its own grid. Nothing
  // may use Grid() for display before this has run.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Cases use grid coordinates: column -1 is the row heading, row -1 the lowest heading row and -2
  // the one above it. GetColumnHeadingText instead counts heading rows from 0 at the top, so in a
  // two-row heading its row 1 is grid row -1. The texts come from the grid, so DisplayFormatter
  // must be called first.
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{1400, 700};
};

// The three value kinds of the same unit, per column and over all columns.
TEST_F(DataRecoveryTables, MonthsInEachValueKind) {
  const auto unit = MadeMonths();
  struct SKindCase {
    std::int32_t kind;
    const char* title;
    std::vector<SCellCase> cells;
  };
  // The rate separates "nothing recovered" from "nothing possible": February's second column has 0
  // of 1,000 and reads 0.00, March has 0 possible and stays empty. Counts read 0 in both cases. In
  // the last column the second data column gives 1,200,000 / 1,201,000 = 99.92 and the total row
  // 2,401,000 / 2,402,000 = 99.96.
  const std::vector<SKindCase> kinds = {
      {kRate,
       "Data Recovery Rate (%)",
       {{0, 0, "100.00"}, {0, 2, "100.00"}, {1, 0, "100.00"}, {1, 1, "0.00"}, {1, 2, "50.00"}, {2, 0, ""},
        {2, 2, ""}, {3, 0, ""}, {3, 2, ""}, {12, 0, "100.00"}, {12, 1, "99.92"}, {12, 2, "99.96"}}},
      {kValid,
       "Valid Data Points",
       {{0, 0, "1,200,000"}, {0, 2, "2,400,000"}, {1, 1, "0"}, {1, 2, "1,000"}, {2, 0, "0"}, {3, 0, "0"},
        {3, 2, "0"}, {12, 0, "1,201,000"}, {12, 2, "2,401,000"}}},
      {kPossible,
       "Possible Data Points",
       {{0, 0, "1,200,000"}, {0, 2, "2,400,000"}, {1, 1, "1,000"}, {1, 2, "2,000"}, {2, 0, "0"}, {3, 0, "0"},
        {12, 1, "1,201,000"}, {12, 2, "2,402,000"}}},
  };
  for (const SKindCase& k : kinds) {
    SCOPED_TRACE(k.kind);
    CGridFormatterDataRecoveryByMonth formatter(k.kind, 2, unit);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
    ASSERT_EQ(Grid().GetNumberOfRows(), 3);
    ExpectTexts(k.cells);
    // The title stands only in column 0, the first cell of its merged range; column 1 of that row
    // must be empty.
    ExpectTexts({{0, -2, k.title}, {1, -2, ""}, {0, -1, "Jan"}, {11, -1, "Dec"}, {12, -1, "All Months"},
                 {-1, -2, "Data Column"}, {-1, -1, "Data Column"}, {-1, 0, "Speed 80 m"},
                 {-1, 1, "Speed 60 m <A>"}, {-1, 2, "All selected data columns"}});
  }
  CGridFormatterDataRecoveryByMonth formatter(kRate, 2, unit);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // A range is first column, first row, last column, last row. Here the title spans columns 0 to
  // 12, the same 13 columns as the colspan checked in the HTML below.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 12, -2}}));
  // Totals: the last row and column pale blue, their crossing a shade.
  EXPECT_EQ(formatter.GetBackgroundColor(0, 0), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetBackgroundColor(12, 0), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(4, 2), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(12, 2), formatter.m_crHighlightShade1);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(-1, -1), 36);
  EXPECT_EQ(formatter.GetAlignment(3, -1), 36);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 180);
  EXPECT_EQ(formatter.GetColumnWidth(0), 62);
  // Indexes just past the last column, row and heading row must give an empty text, not read
  // beyond the unit's bins.
  EXPECT_EQ(formatter.GetCellText(13, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 3), QString());
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 2), QString());
  // Labels from imported files are escaped in the page.
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("Speed 60 m &lt;A&gt;"), std::string::npos);
  EXPECT_NE(html.find("colspan='13'"), std::string::npos);
}

// The interval headings of the hour, bin and sector tables; a unit without
// intervals keeps its "all" column and row.
TEST_F(DataRecoveryTables, IntervalHeadings) {
  aeolyx_engine_lib::CVizadivaDataRecoveryByHour hours;
  hours.m_aHourBins.assign(24, MakeBin(10, {5}));
  hours.m_OverallBin = MakeBin(240, {120});
  hours.m_aColumnInfo = {{"Temp", 2.0f}};
  CGridFormatterDataRecoveryByHour hourTable(kRate, 1, hours);
  Grid().DisplayFormatter(hourTable, false);
  ExpectTexts({{0, -1, "00:00 - 01:00"}, {23, -1, "23:00 - 24:00"}, {24, -1, "All Hours"}, {0, 0, "50.0"},
               {0, 1, "50.0"}, {24, 1, "50.0"}, {-1, 0, "Temp"}});
  EXPECT_EQ(hourTable.GetColumnWidth(0), 74);

  aeolyx_engine_lib::CVizadivaDataRecoveryByBin bins;
  // Edges number one more than bins: bin 0 runs from 0 to 2.5 and bin 1 from 2.5 to 1000. The edge
  // 2.5 needs one decimal, and all edges are then written with that one.
  bins.m_afBinEdges = {0.0f, 2.5f, 1000.0f};
  bins.m_aBins = {MakeBin(4, {1, 2}), MakeBin(6, {3, 3})};
  bins.m_OverallBin = MakeBin(10, {4, 5});
  bins.m_asColumnLabels = {"A", "B"};
  CGridFormatterDataRecoveryByBin binTable(kValid, 2, bins);
  EXPECT_EQ(binTable.m_nBinDecimals, 1);
  Grid().DisplayFormatter(binTable, false);
  ExpectTexts({{0, -1, "0.0 - 2.5 "}, {1, -1, "2.5 - 1,000.0 "}, {2, -1, "All"}, {0, 1, "2"}, {2, 2, "9"}});
  // Set after the formatter was built, yet it appears in the heading, because the text is made
  // from the unit on request. Before this the heading ended in the bare separating space.
  bins.m_sBinColumnUnits = "m/s";
  EXPECT_EQ(binTable.GetColumnHeadingText(0, 1).toStdString(), "0.0 - 2.5 m/s");
  EXPECT_EQ(binTable.GetColumnWidth(0), 120);

  aeolyx_engine_lib::CVizadivaDataRecoveryBySector sectors;
  for (int s = 0; s < 16; ++s) {
    sectors.m_aSectorBins.emplace_back();
    sectors.m_aSectorBins.back().m_fSectorCentre = 22.5f * static_cast<float>(s);
  }
  // With no data columns, row 0 is already the total row. Its bin has no possible records, so the
  // rate below is empty.
  sectors.m_aColumnInfo = {};
  CGridFormatterDataRecoveryBySector sectorTable(kRate, 2, sectors);
  EXPECT_EQ(sectorTable.m_nDirectionDecimals, 1);
  EXPECT_EQ(sectorTable.GetColumnHeadingText(1, 1).toStdString(), "22.5\u00B0");
  EXPECT_EQ(sectorTable.GetColumnHeadingText(16, 1).toStdString(), "All");
  EXPECT_EQ(sectorTable.GetNumberOfRows(), 1);
  EXPECT_EQ(sectorTable.GetCellText(0, 0), QString());

  // A unit with neither sectors nor columns leaves one cell, the crossing of the two totals, and a
  // count there reads 0 where a rate would be empty.
  const aeolyx_engine_lib::CVizadivaDataRecoveryBySector none;
  CGridFormatterDataRecoveryBySector empty(kPossible, 2, none);
  EXPECT_EQ(empty.GetNumberOfColumns(), 1);
  EXPECT_EQ(empty.GetNumberOfRows(), 1);
  EXPECT_EQ(empty.GetCellText(0, 0).toStdString(), "0");
  EXPECT_EQ(empty.GetColumnHeadingText(0, 1).toStdString(), "All");
}

// Fourteen months from November: one decimal whatever the preference, the
// years merged over their runs and the last single month kept as a range.
TEST_F(DataRecoveryTables, MonthsOfTheDataset) {
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet unit;
  unit.m_nFirstYear = 2019;
  // Months count from 0, so 10 is November. Columns 0 and 1 are then 2019 and columns 2 to 13 are
  // 2020.
  unit.m_nFirstMonth = 10;
  unit.m_aMonthBins.assign(14, MakeBin(3, {2}));
  unit.m_OverallBin = MakeBin(42, {28});
  unit.m_asColumnLabels = {"Speed"};
  CGridFormatterDataRecoveryByMonthOfDataSet formatter(kRate, 3, unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 3);
  ExpectTexts({{0, -3, "Data Recovery Rate (%)"}, {0, -2, "2019"}, {0, -1, "Nov"}, {1, -1, "Dec"},
               {2, -2, "2020"}, {2, -1, "Jan"}, {13, -1, "Dec"}, {14, -2, "Entire"}, {14, -1, "Period"},
               {-1, -3, ""}, {-1, -2, ""}, {-1, -1, "Data Column"}, {0, 0, "66.7"}, {14, 1, "66.7"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 14, -3}, {0, -2, 1, -2}, {2, -2, 13, -2}}));
  EXPECT_EQ(formatter.GetColumnWidth(0), 50);

  // A period that ends with one January: that last year keeps a range; a
  // single December inside the period gets none.
  unit.m_nFirstMonth = 11;
  unit.m_aMonthBins.resize(14);
  // The vector still holds the earlier ranges, so the call must replace them, not append. Column 0
  // is now December 2019, columns 1 to 12 are 2020 and column 13 is January 2021.
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 14, -3}, {1, -2, 12, -2}, {13, -2, 13, -2}}));

  struct SWidthCase {
    std::int32_t kind;
    std::size_t months;
    int width;
  };
  // Columns narrow as months are added, with steps at 1, 2 and 6 months; 5 and 6 pin the last
  // step. Counts get 12 more than rates for the same number of months: 68 against 56, and 62
  // against 50.
  for (const SWidthCase& w : std::vector<SWidthCase>{
           {kRate, 0, 150}, {kRate, 1, 75}, {kRate, 2, 56}, {kRate, 5, 56}, {kRate, 6, 50}, {kValid, 5, 68},
           {kPossible, 6, 62}}) {
    unit.m_aMonthBins.resize(w.months);
    CGridFormatterDataRecoveryByMonthOfDataSet sized(w.kind, 2, unit);
    EXPECT_EQ(sized.GetColumnWidth(0), w.width) << w.kind << " " << w.months;
  }
}

// The month-and-hour table reads its own unit inside, the by-hour unit in
// its last column and the by-month unit in its last row; the year-and-month
// table the by-month unit in its last row.
TEST_F(DataRecoveryTables, TwoWayTablesTakeTheirTotalsFromTheOneWayUnits) {
  const auto byMonth = MadeMonths();
  // The three units hold different rates, so a text shows where it was read: 3 of 4 gives 75
  // inside, hours give 100 or, for hour 5, 2 of 8 = 25, and months give 100 and 50. This unit's
  // overall bin is left unfilled, so the corner's 100 comes from the by-month overall bin, 99.96
  // rounded to no decimals.
  aeolyx_engine_lib::CVizadivaDataRecoveryByHour byHour;
  byHour.m_aHourBins.assign(24, MakeBin(8, {4, 4}));
  byHour.m_aHourBins[5] = MakeBin(8, {1, 1});
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour monthsAndHours;
  monthsAndHours.m_aMonthUnits.resize(12);
  for (auto& month : monthsAndHours.m_aMonthUnits) {
    month.m_aHourBins.assign(24, MakeBin(4, {1, 2}));
  }
  monthsAndHours.m_aMonthUnits[1].m_aHourBins[3] = MakeBin(4, {0, 0});
  CGridFormatterDataRecoveryByMonthAndHour table(kRate, 0, monthsAndHours, byMonth, byHour);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 25);
  ExpectTexts({{0, -2, "Data Recovery Rate (%)"}, {-1, -2, ""}, {-1, -1, "Hour"}, {0, -1, "Jan"},
               {12, -1, "All Months"}, {-1, 24, "All Hours"}, {0, 0, "75"}, {1, 3, "0"}, {12, 5, "25"},
               {12, 6, "100"}, {0, 24, "100"}, {1, 24, "50"}, {2, 24, ""}, {12, 24, "100"}});
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), "00:00 - 01:00");
  EXPECT_EQ(table.GetBackgroundColor(12, 24), table.m_crHighlightShade1);
  EXPECT_EQ(table.GetBackgroundColor(0, 24), table.m_crHighlight);
  EXPECT_EQ(table.GetAlignment(0, 0), 2);
  EXPECT_EQ(table.GetAlignment(-1, 0), 36);

  aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth years;
  years.m_nFirstYear = 2020;
  years.m_aYearUnits.resize(2);
  // Valid counts add up over the columns, 3 + 3 = 6 here and 5 + 5 = 10 in the next year. The last
  // row does not sum these years; its 2,400,000 is January of byMonth.
  years.m_aYearUnits[0].m_aMonthBins.assign(12, MakeBin(10, {3, 3}));
  years.m_aYearUnits[1].m_aMonthBins.assign(12, MakeBin(10, {5, 5}));
  CGridFormatterDataRecoveryByYearAndMonth yearTable(kValid, 2, years, byMonth);
  Grid().DisplayFormatter(yearTable, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 12);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ExpectTexts({{0, -2, "Valid Data Points"}, {-1, -1, "Year"}, {11, -1, "Dec"}, {-1, 0, "2020"},
               {-1, 1, "2021"}, {-1, 2, "All"}, {0, 0, "6"}, {11, 1, "10"}, {0, 2, "2,400,000"}, {1, 2, "1,000"}});
  // Unlike the other two-way table, this one does not shade its totals, so even the last cell has
  // the plain background.
  EXPECT_EQ(yearTable.GetBackgroundColor(11, 2), yearTable.m_crBackground);
  EXPECT_EQ(yearTable.GetColumnWidth(-1), 60);
  std::vector<SCellRange> ranges;
  yearTable.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 11, -2}}));
}

// The columns are the same whatever value kind is passed. Column 2 is the valid count, with
// decimals that depend on its size: 105,120, 45.0 and 0.00. The rate is 45 / 90 = 50.00 for the
// second height and empty for the third, which has no possible records.
TEST_F(DataRecoveryTables, ByHeight) {
  aeolyx_engine_lib::CVizadivaDataRecoveryByHeight unit;
  unit.m_aHeightBins = {{59.5f, MakeBin(105120, {52560, 52560})}, {80.0f, MakeBin(90, {45})},
                        {100.0f, MakeBin(0, {})}};
  CGridFormatterDataRecoveryByHeight formatter(kPossible, 2, unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ExpectTexts({{-1, -2, ""}, {-1, -1, "#"}, {0, -2, "Height"}, {0, -1, "(m)"}, {4, -2, "Data Recovery"},
               {4, -1, "Rate (%)"}, {-1, 0, "1"}, {0, 0, "59.500"}, {1, 0, "2"}, {2, 0, "105,120"},
               {3, 0, "105,120"}, {4, 0, "100.00"}, {2, 1, "45.0"}, {4, 1, "50.00"}, {1, 2, "0"}, {2, 2, "0.00"},
               {4, 2, ""}});
  EXPECT_EQ(formatter.GetColumnWidth(-1), 45);
  EXPECT_EQ(formatter.GetColumnWidth(4), 80);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 36);
  // Starts with a stale range to show that a table without merged cells still empties the caller's
  // vector.
  std::vector<SCellRange> ranges{{0, 0, 1, 1}};
  formatter.GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
}

}  // namespace
}  // namespace ui
