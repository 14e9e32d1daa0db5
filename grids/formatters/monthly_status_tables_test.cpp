/*
 * Checks the three monthly tables through a real grid and by direct calls to the formatters. The
 * flag table works on a small workbook that the fixture fills and summarises. The speed and
 * project tables get hand-made units, so that each rate sits exactly on, just below or far from a
 * limit. Most tests display a formatter and compare lists of cells, then colours, widths and
 * merges. A last test runs the demo masts through the whole chain and compares the cells with the
 * unit and the data columns.
 */
#include "grids/formatters/monthly_status_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CVizadivaMonthlyFlagApplication;
using testing::CGridHost;
using testing::SCellCase;

// Ten-minute steps: 24 hours of 6. January then has 31 * 144 = 4464 steps, the number by which the
// January flag counts are divided.
constexpr std::int64_t kStatusStepsPerDay = 144;

// January and February 2020, January shown. A: WS80 "Icing" on 446 steps
// (9.99 %), WS60 on 223 (4.996 %, shown as 5.0 yet below the threshold); B:
// a speed flagged in February only.
class MonthlyFlagApplicationTable : public ::testing::Test {
 protected:
  // The order matters. The stations and their flags have to be in the workbook before the unit is
  // generated, because Generate works out the ratios from the workbook and the settings as they
  // are then.
  void SetUp() override {
    m_host.Create();
    CDataFrame& a = AddStation("A", "Mast A");
    // Both ends are included, so 0 to 445 is 446 steps. 446 / 4464 is 9.99 %, which prints as
    // 10.0.
    Flag(aeolyx_engine_lib::testing::AddColumn(a, "WS80", 3, 1, 80.0f), 0, 445);
    // 223 / 4464 is 4.996 %. It rounds up to 5.0 on screen while the ratio itself stays below 5.
    Flag(aeolyx_engine_lib::testing::AddColumn(a, "WS60", 3, 1, 60.0f), 0, 222);
    // Flagged in February only: no share of January.
    Flag(aeolyx_engine_lib::testing::AddColumn(AddStation("B", "Mast B"), "WSB", 3, 1, 80.0f),
         31 * kStatusStepsPerDay, 31 * kStatusStepsPerDay + 9);
    m_settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(m_workbook);
    m_settings.m_YearMonth = aeolyx_engine_lib::CYearMonth(2020, 1);
    m_unit.Generate(m_workbook, m_settings);
  }
  // Makes one station whose 60 days cover exactly January and February of the leap year 2020 (31 +
  // 29). The frame belongs to the workbook, and the returned reference is for adding columns to
  // it.
  CDataFrame& AddStation(const char* id, const char* nickname) {
    CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, id, "2020-01-01T00:00:00Z", 60 * kStatusStepsPerDay)
             .m_pDataFrame;
    frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
        .AddFlagIfNew(aeolyx_engine_lib::CFlag("Icing", 0, true, false, ""));
    frame.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = nickname;
    return frame;
  }
  // Flags one run of steps, with first and last both inside it. The chain is built on the column's
  // own frame, since its indices count that frame's steps.
  static void Flag(CDataColumn& column, std::int64_t first, std::int64_t last) {
    column.GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey())
        .SetChain("Icing", aeolyx_engine_lib::CSegmentChain(*column.GetDataFrame(), {first, last}));
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CVizadivaSettings m_settings;
  CVizadivaMonthlyFlagApplication m_unit;
  CGridHost<CGridFormattedData> m_host{900, 400};
};

TEST_F(MonthlyFlagApplicationTable, RatiosByDatasetAndColumnWithHighlights) {
  CGridFormatterMonthlyFlagApplication formatter(m_unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // The order of the two columns within Mast A is not taken for granted, so the row is looked up
  // by its heading. The loop gives up at 2, and the assertion after it turns a missing heading
  // into a failure.
  int ws80 = 0;
  while (ws80 < 2 && Grid().GetText(-1, ws80) != QStringLiteral("WS80")) {
    ++ws80;
  }
  ASSERT_LT(ws80, 2);
  // Mast A owns rows 0 and 1, so the other speed is in whichever row is left: 1 - 0 = 1 or 1 - 1 =
  // 0.
  const int ws60 = 1 - ws80;
  // Row -2 is the title and row -1 the flag names. The blank at row 2 is the column flagged
  // outside January, and the blank at (-2, 1) is the lower part of Mast A's merged heading.
  const std::vector<SCellCase> cases = {
      {0, ws80, "10.0"}, {0, ws60, "5.0"}, {0, 2, ""}, {-2, 0, "Mast A"}, {-2, 1, ""}, {-2, 2, "Mast B"},
      {-1, 2, "WSB"}, {0, -2, "Application Ratio (%) per Flag for 2020 Jan"}, {0, -1, "Icing"},
      {-1, -1, "Dataset and Data Column"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(Grid().GetCell(0, ws80).GetBackColor(), platform::MakeColorRef(255, 220, 220));
  EXPECT_EQ(Grid().GetCell(0, ws80).GetTextColor(), platform::MakeColorRef(85, 17, 16));
  // This cell prints 5.0 but keeps the plain background, which shows that the threshold is
  // compared with the unrounded ratio.
  EXPECT_EQ(Grid().GetCell(0, ws60).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetColumnWidth(0), 250);
  EXPECT_EQ(Grid().GetColumnWidth(-2), 80);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 33);
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 2);
  // Asks the formatter directly, since column 1 does not exist in a grid with a single flag.
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 1), QStringLiteral("<error>"));
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The comparison also fixes the order: the title first, then one range per dataset. Mast A joins
  // rows 0 and 1, and Mast B has row 2 to itself.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -2}, {-2, 0, -2, 1}, {-2, 2, -2, 2}}));

  // Regenerated with one dataset fewer, the same formatter follows.
  m_workbook.GetDataset("A")->m_bActive = false;
  // The same unit object is filled again, so the formatter's pointer to it still holds.
  m_unit.Generate(m_workbook, m_settings);
  // Displaying again is what renews the cached row ranges. Without that the formatter would go on
  // reporting three rows.
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  EXPECT_EQ(Grid().GetText(-2, 0), QStringLiteral("Mast B"));
  EXPECT_EQ(Grid().GetText(-1, 0), QStringLiteral("WSB"));
  formatter.GetMergedCells(ranges);
  // Mast B has moved up to row 0, so its range has changed along with the row count.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -2}, {-2, 0, -2, 0}}));
}

// Twelve months ending with March 2015: April at exactly 95 % coverage, May
// just below, June without possible steps; the year ending at 50 %.
aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR MadeMeanSpeedAndDCR() {
  aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR unit;
  // Index 0 is April 2014 and index 11 is March 2015, so the months cross a year boundary and make
  // two year groups.
  unit.m_Months = aeolyx_engine_lib::GetTwelveMonthsEndingWith(aeolyx_engine_lib::CYearMonth(2015, 3));
  aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR::SMonthlySpeedRow row;
  row.m_sDatasetName = "Mast A";
  row.m_sColumnLabel = "WS 80m";
  row.m_aMonths.resize(12);
  // Each pair is a coverage and a number of possible steps. The formatter reads both as given and
  // does not work one out from the other, so they can be set freely to hit the limits.
  const std::vector<std::pair<float, std::uint64_t>> coverage = {{95.0f, 100}, {94.99f, 100}, {0.0f, 0}};
  for (std::size_t m = 0; m < coverage.size(); ++m) {
    row.m_aMonths[m].m_fCoverage = coverage[m].first;
    row.m_aMonths[m].m_Stats.m_nPossibleTimeSteps = coverage[m].second;
    row.m_aMonths[m].m_Stats.m_nCount = coverage[m].second == 0 ? 0 : 95;
    // June gets this mean as well, though its count is 0. Its blank speed cell therefore shows
    // that the count decides and not the mean. The large value brings out the thousands separator.
    row.m_aMonths[m].m_Stats.m_fMean = 1234.5678f;
  }
  // The year has 500 of 1000 steps, in line with its 50 %. The statistics of the entire record are
  // left as constructed, and their column is expected to be blank.
  row.m_YearStats.m_nPossibleTimeSteps = 1000;
  row.m_YearStats.m_nCount = 500;
  row.m_YearStats.m_fMean = 6.5f;
  row.m_fYearCoverage = 50.0f;
  unit.m_aRows.push_back(row);
  return unit;
}

// Takes from the fixture no more than its grid. The unit is made by hand, and the flagged workbook
// plays no part.
TEST_F(MonthlyFlagApplicationTable, MeanSpeedAndCoverageOfTwelveMonths) {
  const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR unit = MadeMeanSpeedAndDCR();
  CGridFormatterMonthlyMeanSpeedAndDCR formatter(unit);
  // Replaces the decimals taken from the user preferences, so the expected texts do not depend on
  // the settings of the machine.
  formatter.m_iDecimalsSpeed = 2;
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 14);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  // The year texts stand at columns 0 and 9, where the groups begin, and column 8 is blank inside
  // the first. Coverage of 94.99 reads 95.0 in column 1, just like the exact 95 in column 0, and
  // the colours below tell them apart.
  const std::vector<SCellCase> cases = {
      {0, -2, "2014"}, {8, -2, ""}, {9, -2, "2015"}, {0, -1, "Apr"}, {11, -1, "Mar"},
      {12, -2, "Year Ending"}, {12, -1, "2015 Mar"}, {13, -2, "Entire"}, {13, -1, "POR"},
      {0, -3, "Monthly Mean Wind Speed (m/s) and Data Coverage Rate (%)"}, {-1, -1, "Dataset and Data Column"},
      {0, 0, "1,234.57"}, {0, 1, "95.0"}, {1, 1, "95.0"}, {2, 0, ""}, {2, 1, ""}, {12, 0, "6.50"}, {12, 1, "50.0"},
      {13, 0, ""}, {13, 1, ""}, {-2, 0, "Mast A"}, {-1, 0, "WS 80m"}, {-1, 1, ""},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  const platform::ColorRef green = platform::MakeColorRef(168, 220, 184);
  const platform::ColorRef yellow = platform::MakeColorRef(241, 234, 99);
  const platform::ColorRef red = platform::MakeColorRef(246, 106, 105);
  // The summary column is tested on both backgrounds: the red of 50 % coverage made darker, and
  // the plain speed cell, where 247 is 255 less the shade of 8.
  const std::vector<SColorCase> colors = {
      {0, 1, green}, {1, 1, yellow}, {2, 1, formatter.m_crBackground}, {0, 0, formatter.m_crBackground},
      {12, 1, DarkenColor(red, 8)}, {12, 0, platform::MakeColorRef(247, 247, 247)},
  };
  for (const SColorCase& c : colors) {
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.color) << c.col << ", " << c.row;
  }
  // These calls test the edges of the scale without a table: a negative rate, the last value below
  // 70 and 70 itself, which already counts as yellow.
  EXPECT_EQ(GetCoverageColor(-1.0f), platform::MakeColorRef(0, 0, 0));
  EXPECT_EQ(GetCoverageColor(69.99f), red);
  EXPECT_EQ(GetCoverageColor(70.0f), yellow);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 13, -3}, {0, -2, 8, -2}, {9, -2, 11, -2}, {-2, 0, -2, 1},
                                             {-1, 0, -1, 1}}));
  EXPECT_EQ(Grid().GetColumnWidth(-2), 110);
  EXPECT_EQ(Grid().GetColumnWidth(12), 90);

  // Without months: the two summary columns and no year groups.
  const aeolyx_engine_lib::CVizadivaMonthlyMeanSpeedAndDCR empty;
  CGridFormatterMonthlyMeanSpeedAndDCR none(empty);
  // No grid displays this formatter, so PrepareData is called by hand. Its constructor does not do
  // so, unlike that of the flag table.
  none.PrepareData();
  EXPECT_EQ(none.GetNumberOfColumns(), 2);
  // Column 0 is the year-ending column here. Its lowest heading would name the last month, so this
  // call checks that an empty list is not read.
  EXPECT_EQ(none.GetColumnHeadingText(0, 2), QString());
  EXPECT_EQ(none.GetColumnHeadingText(0, 0), QString());
}


using aeolyx_engine_lib::CVizadivaMonthlyProjectStatus;

// Needs no workbook of its own: the tests below pass in units that are made by hand or generated
// locally, and the fixture supplies the grid.
class ProjectStatusTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CGridHost<CGridFormattedData> m_host{900, 400};
};

// A status column with `count` of `possible` steps in the month.
CVizadivaMonthlyProjectStatus::SProjectStatusColumn StatusColumn(const std::string& label, std::uint64_t count,
                                                                 std::uint64_t possible) {
  // Sets the two counts from which the recovery rate is worked out. 6996 of 10000 gives 69.96 %,
  // and 0 of 0 gives a column that has a label but no rate.
  CVizadivaMonthlyProjectStatus::SProjectStatusColumn column;
  column.m_sLabel = label;
  column.m_MonthStats.m_nCount = count;
  column.m_MonthStats.m_nPossibleTimeSteps = possible;
  return column;
}

// December 2015. Mast A: twelve speeds (recoveries 0 %, 69.96 %, 70 %, 95 %,
// then 100 %; the eleventh and twelfth have no slot), one direction without
// a possible step in the month, one pressure; Mast B: nothing possible.
CVizadivaMonthlyProjectStatus MadeProjectStatus() {
  CVizadivaMonthlyProjectStatus unit;
  unit.m_Month = aeolyx_engine_lib::CYearMonth(2015, 12);
  CVizadivaMonthlyProjectStatus::SProjectStatusRow a;
  // The angle brackets are there for the check of the HTML table, where they have to be escaped.
  a.m_sNickname = "Mast <A>";
  auto& speeds = a.m_aTypes.emplace_back();
  // The number has to equal the type code of a sensor group in the formatter, which looks columns
  // up by it. The tests expect 3 in the wind speed slots, 5 in the directions and 7 in the
  // pressures.
  speeds.m_iType = 3;
  const std::vector<std::uint64_t> counts = {0, 6996, 7000, 9500};
  // Twelve speeds are two more than the group has slots, so a column that spilled over would show
  // up among the directions.
  for (int i = 0; i < 12; ++i) {
    const std::uint64_t count = i < 4 ? counts[static_cast<std::size_t>(i)] : 10000;
    speeds.m_aColumns.push_back(StatusColumn("WS" + std::to_string(i + 1), count, 10000));
  }
  // Adding a group may move the earlier ones in memory, so the speeds are complete before this
  // line and their reference is not used after it.
  auto& directions = a.m_aTypes.emplace_back();
  directions.m_iType = 5;
  directions.m_aColumns.push_back(StatusColumn("WD1", 0, 0));
  auto& pressures = a.m_aTypes.emplace_back();
  pressures.m_iType = 7;
  pressures.m_aColumns.push_back(StatusColumn("Baro", 5, 10));
  // The overall rates are not derived from the columns above. Finding 72.5 and 100.0 in the table
  // shows that the formatter passes the unit's own values on.
  a.m_fMonthRecovery = 72.5f;
  a.m_fYearRecovery = 100.0f;
  unit.m_aRows.push_back(a);
  CVizadivaMonthlyProjectStatus::SProjectStatusRow b;
  // Mast B has no sensor groups and keeps the default overall rates, so its whole row is expected
  // to be blank.
  b.m_sNickname = "Mast B";
  unit.m_aRows.push_back(b);
  return unit;
}

TEST_F(ProjectStatusTable, RatesInSensorSlots) {
  const CVizadivaMonthlyProjectStatus unit = MadeProjectStatus();
  CGridFormatterMonthlyProjectStatus formatter(unit, false);
  Grid().DisplayFormatter(formatter, false);
  // 23 slots and the two overall rates.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 25);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  // Columns 10 and 11 are blank for different reasons: the first holds a direction without a
  // possible step, the second has no column at all. Column 0 shows 0.0 because a rate of zero is
  // still a rate. The twelve months to December begin in January of the same year.
  const std::vector<SCellCase> cases = {
      {0, -3, "2015 Dec Data Recovery Rate (%)"}, {1, -3, ""}, {23, -3, "Overall DRR (%)"},
      {0, -2, "Wind Speed"}, {1, -2, ""}, {10, -2, "Wind Direction"}, {14, -2, "Vert WS"}, {15, -2, "Temperature"},
      {18, -2, "Humidity"}, {21, -2, "Pressure"}, {23, -2, ""}, {24, -2, "2015 Jan"},
      {0, -1, "V1"}, {9, -1, "V10"}, {10, -1, "D1"}, {14, -1, "VW1"}, {17, -1, "T3"}, {22, -1, "P2"},
      {23, -1, "2015 Dec"}, {24, -1, "to 2015 Dec"}, {-1, -1, "Dataset"}, {-1, -3, ""},
      {-1, 0, "Mast <A>"}, {-1, 1, "Mast B"},
      {0, 0, "0.0"}, {1, 0, "70.0"}, {2, 0, "70.0"}, {3, 0, "95.0"}, {9, 0, "100.0"},
      {10, 0, ""}, {11, 0, ""}, {21, 0, "50.0"}, {22, 0, ""}, {23, 0, "72.5"}, {24, 0, "100.0"},
      {0, 1, ""}, {23, 1, ""}, {24, 1, ""},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const platform::ColorRef green = platform::MakeColorRef(168, 220, 184);
  const platform::ColorRef yellow = platform::MakeColorRef(241, 234, 99);
  const platform::ColorRef red = platform::MakeColorRef(246, 106, 105);
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  // 69.96 % reads 70.0 and stays red; the slots and rates without one white.
  const std::vector<SColorCase> colors = {
      {0, 0, red}, {1, 0, red}, {2, 0, yellow}, {3, 0, green}, {10, 0, formatter.m_crBackground},
      {11, 0, formatter.m_crBackground}, {21, 0, red}, {23, 0, yellow}, {24, 0, green},
      {23, 1, formatter.m_crBackground},
  };
  for (const SColorCase& c : colors) {
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.color) << c.col << ", " << c.row;
    // The text colour is checked in every case because this table marks its rates by the
    // background alone.
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetTextColor(), formatter.m_crText) << c.col << ", " << c.row;
  }
  // The two speeds beyond the ten slots have no cell; the overall rates are
  // the unit's.
  EXPECT_EQ(formatter.GetCellValue(9, 0), 100.0f);
  // Column 25 lies beyond the overall rates, where no slot is found, and gives -1.
  EXPECT_EQ(formatter.GetCellValue(25, 0), -1.0f);
  // Slot 9 holds the tenth speed and slot 10 the direction, so the eleventh speed has not run on
  // into the next group. The direction has a tooltip although its cell is blank, and the overall
  // column has none.
  EXPECT_EQ(formatter.GetCellTooltip(9, 0), QStringLiteral("WS10"));
  EXPECT_EQ(formatter.GetCellTooltip(23, 0), QString());
  EXPECT_EQ(formatter.GetCellTooltip(10, 0), QStringLiteral("WD1"));
  EXPECT_EQ(Grid().GetColumnWidth(-1), 90);
  EXPECT_EQ(Grid().GetColumnWidth(0), 50);
  EXPECT_EQ(Grid().GetColumnWidth(23), 68);
  EXPECT_EQ(Grid().GetColumnWidth(24), 82);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(0, -1).GetAlignment(), 36);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The two titles come first, then the six groups from left to right, including the vertical
  // speed's range of a single cell.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 22, -3}, {23, -3, 24, -3}, {0, -2, 9, -2}, {10, -2, 13, -2},
                                             {14, -2, 14, -2}, {15, -2, 17, -2}, {18, -2, 20, -2}, {21, -2, 22, -2}}));
  // Names from files are escaped in the page.
  const std::string html = formatter.GetHTMLTable(9);
  EXPECT_NE(html.find("Mast &lt;A&gt;"), std::string::npos);
  // Finding the escaped form does not rule out a raw copy elsewhere in the page, so its absence is
  // checked separately.
  EXPECT_EQ(html.find("Mast <A>"), std::string::npos);
}

TEST_F(ProjectStatusTable, LegendAndOtherMonths) {
  CVizadivaMonthlyProjectStatus unit = MadeProjectStatus();
  CGridFormatterMonthlyProjectStatus legend(unit, true);
  Grid().DisplayFormatter(legend, false);
  // The legend has the slots but not the two overall columns.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 23);
  // WD1 appears here although its rate is blank in the other form, because a label does not depend
  // on possible steps.
  const std::vector<SCellCase> cases = {
      {0, -3, "Data Columns"}, {0, 0, "WS1"}, {9, 0, "WS10"}, {10, 0, "WD1"}, {21, 0, "Baro"}, {22, 0, ""},
      {0, 1, ""}, {0, -1, "V1"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // As rates these columns would be red, green and red. In the legend they have to stay plain.
  for (int col : {0, 3, 21}) {
    EXPECT_EQ(Grid().GetCell(col, 0).GetBackColor(), legend.m_crBackground) << col;
    EXPECT_EQ(Grid().GetCell(col, 0).GetAlignment(), 1) << col;
  }
  EXPECT_EQ(Grid().GetColumnWidth(0), 100);
  std::vector<SCellRange> ranges;
  legend.GetMergedCells(ranges);
  ASSERT_FALSE(ranges.empty());
  // Without the range over the overall columns, the wind speed group moves up to second place.
  EXPECT_EQ(ranges[1], (SCellRange{0, -2, 9, -2}));

  // The twelve months up to March start with April of the year before; a
  // workbook without datasets keeps its headings.
  unit.m_Month = aeolyx_engine_lib::CYearMonth(2015, 3);
  // The headings depend on the month alone, so they have to survive a unit without rows.
  unit.m_aRows.clear();
  CGridFormatterMonthlyProjectStatus rates(unit, false);
  Grid().DisplayFormatter(rates, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetText(24, -2).toStdString(), "2014 Apr");
  EXPECT_EQ(Grid().GetText(24, -1).toStdString(), "to 2015 Mar");
  EXPECT_EQ(Grid().GetText(0, -3).toStdString(), "2015 Mar Data Recovery Rate (%)");
}

// On the demo masts: each speed slot shows its column's recovery in the
// month, in display order, as the column statistics give it.
TEST_F(ProjectStatusTable, OfTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  const aeolyx_engine_lib::SDateTimeFields start(dataset.m_pDataFrame->GetStart().m_tp);
  // The date fields follow the C convention of years since 1900 and months from 0, while
  // CYearMonth takes the full year and months from 1.
  settings.m_YearMonth = aeolyx_engine_lib::CYearMonth(start.tm_year + 1900, start.tm_mon + 1);
  CVizadivaMonthlyProjectStatus unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterMonthlyProjectStatus formatter(unit, false);
  Grid().DisplayFormatter(formatter, false);
  // The demo masts may be in any order, so the row is found by nickname. The limit is tested
  // first, which keeps GetText inside the table, and the assertion below reports a nickname that
  // was not found.
  int row = 0;
  while (row < Grid().GetNumberOfRows() && Grid().GetText(-1, row).toStdString() != dataset.m_pDataFrame->GetMetadata().m_sNickname) {
    ++row;
  }
  ASSERT_LT(row, Grid().GetNumberOfRows());
  const aeolyx_engine_lib::CDataFrameQuery query(dataset.m_pDataFrame.get());
  // Display order is the order in which the slots are expected to be filled, so the i-th speed of
  // the query should be the one in slot i.
  const std::vector<CDataColumn*> speeds = query.GetColumnsOfTypeAndSubtype(
      3, 1, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  // With an empty list the loop would check nothing and the test would pass all the same.
  ASSERT_FALSE(speeds.empty());
  // Stops at ten because a further speed has no slot, and column 10 already belongs to the
  // directions.
  for (std::size_t i = 0; i < speeds.size() && i < 10; ++i) {
    const auto entry = unit.GetColumnEntry(static_cast<std::size_t>(row), 3, i);
    EXPECT_EQ(entry.m_sLabel, speeds[i]->GetLabel(false));
    // The expected text is made from the unit's own statistics with one fixed decimal, the
    // formatter's default, so it covers the choice of column as well as the rounding.
    const QString expected = QString::fromStdString(utilities::FloatToString(
        entry.m_MonthStats.GetDataRecoveryRate(), utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true));
    EXPECT_EQ(Grid().GetText(static_cast<int>(i), row), expected) << i;
    EXPECT_EQ(formatter.GetCellTooltip(static_cast<int>(i), row).toStdString(), speeds[i]->GetLabel(false));
  }
  // Only the presence of the overall monthly rate is checked here, not its value.
  EXPECT_FALSE(Grid().GetText(23, row).isEmpty());
}

}  // namespace
}  // namespace ui
