/*
 * Checks the single-statistic tables: units are filled by hand, or generated from a demo workbook,
 * the formatter is shown in a test grid, and texts, colours, widths and merged ranges are read
 * back. Positions are column first, then row: rows -2 and -1 are the two heading rows, column -1
 * holds the row headings, and data starts at 0. A sector formatter gets its units before it is
 * shown, since its column and row counts come from them. The year-and-month formatter takes its
 * unit in the constructor, so that unit has to stay alive while the table is used.
 */
#include "grids/formatters/single_statistic_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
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

using aeolyx_engine_lib::CVizadivaStatisticsBySector;
using aeolyx_engine_lib::EUnit;
using aeolyx_engine_lib::ToCode;
using testing::SCellCase;

// Four sectors of 1,234 + 0 + 2 + 4 values; the second without values.
CVizadivaStatisticsBySector MakeSectorUnit(std::size_t sectors = 4) {
  // Needs at least four sectors, because indices 0, 2 and 3 are written after the resize; index 1
  // keeps its default record. The figures need not agree with each other: a mean of 1234.5 above a
  // maximum of 20.25 brings the thousands separator into the expected texts.
  CVizadivaStatisticsBySector unit;
  unit.m_aSectors.resize(sectors);
  unit.m_aSectors[0] = testing::MakeColumnStats(1234, 1234.5f, 0.5f, 20.25f);
  unit.m_aSectors[2] = testing::MakeColumnStats(2, 6.0f, 5.0f, 7.0f);
  unit.m_aSectors[3] = testing::MakeColumnStats(4, 8.0f, 6.0f, 10.0f);
  // The totals are stored here, not worked out from the sectors, so a changed sector count has to
  // be carried over by hand: 1234 + 0 + 2 + 4 = 1240.
  unit.m_AllSectors = testing::MakeColumnStats(1240, 1229.0f, 0.5f, 20.25f);
  unit.m_iDecimals = 2;
  unit.m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  unit.m_idColumn = "Speed at hub height 80 m mean";
  unit.m_sDirectionLabel = "Direction vane at 78 m mean";
  return unit;
}

class SingleStatisticTables : public testing::CFormattedGridTest {
 protected:
  // Has to run before anything is read through Grid(); showing another formatter replaces what the
  // checks after it see.
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

TEST_F(SingleStatisticTables, SectorCellsAndTitleOfEachStatistic) {
  const CVizadivaStatisticsBySector unit = MakeSectorUnit();
  struct SCase {
    std::int32_t statistic;
    bool includeColumnName;
    const char* title;
    std::vector<SCellCase> cells;
  };
  const std::vector<SCase> cases = {
      {CGridFormatterStatisticsBase::OCCURRENCES,
       false,
       "Occurrences vs. 'Direction vane at 78'",
       {{1, 0, "1,234"}, {1, 1, "0"}, {1, 4, "1,240"}}},
      {CGridFormatterStatisticsBase::FREQUENCY,
       true,
       "Frequency of 'Speed at hub height 80 m mean' (%) vs. 'Direction vane at 78'",
       {{1, 0, "99.516"}, {1, 1, "0.000"}, {1, 2, "0.161"}, {1, 4, "100.000"}}},
      {CGridFormatterStatisticsBase::MEAN,
       true,
       "Mean of 'Speed at hub height 80 m mean' (m/s) vs. 'Direction vane at 78'",
       {{1, 0, "1,234.50"}, {1, 1, ""}, {1, 3, "8.00"}, {1, 4, "1,229.00"}}},
      {CGridFormatterStatisticsBase::MAXIMUM, false, "Maximum (m/s) vs. 'Direction vane at 78'", {{1, 0, "20.25"}}},
  };
  // Sector labels depend on the user's preferences, so the expected label is made with the same
  // settings instead of being spelled out.
  const auto options = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.statistic);
    CGridFormatterSingleStatisticBySector formatter(c.statistic);
    formatter.m_bIncludeColumnName = c.includeColumnName;
    ASSERT_TRUE(formatter.AddUnit(unit, QStringLiteral("WS80")));
    Show(formatter);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
    ASSERT_EQ(Grid().GetNumberOfRows(), 5);
    ExpectTexts(c.cells);
    // The title is expected in the corner as well as over the data. Row headings count the sectors
    // from 1, so row 3 reads "4", and the "All" row has no number.
    ExpectTexts({{1, -2, c.title}, {-1, -2, c.title}, {0, -2, "Sector"}, {-1, -1, "Sector"}, {0, -1, "Midpoint"},
                 {1, -1, "WS80"}, {0, 1, aeolyx_engine_lib::GetSectorLabel(1, 4, options).c_str()}, {0, 4, "All"},
                 {-1, 3, "4"}, {-1, 4, ""}});
  }
  // No decimals preference for the column: six.
  CVizadivaStatisticsBySector undecided = MakeSectorUnit();
  undecided.m_iDecimals = -1;
  CGridFormatterSingleStatisticBySector formatter(CGridFormatterStatisticsBase::MEAN);
  formatter.AddUnit(undecided, QStringLiteral("WS80"));
  Show(formatter);
  EXPECT_EQ(Grid().GetText(1, 3), QStringLiteral("8.000000"));
  // A single data column is 240 wide, while the table of two units in the next test expects 120:
  // the width depends on how many units were added.
  EXPECT_EQ(Grid().GetColumnWidth(1), 240);
  EXPECT_EQ(Grid().GetColumnWidth(0), 70);
  EXPECT_EQ(Grid().GetCell(1, 4).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(1, 3).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(1, 0), 2);
}

// A unit of another division is refused, not shown misaligned.
TEST_F(SingleStatisticTables, UnitWithOtherSectorsIsRefused) {
  CGridFormatterSingleStatisticBySector formatter(CGridFormatterStatisticsBase::MEAN);
  EXPECT_TRUE(formatter.AddUnit(MakeSectorUnit(), QStringLiteral("A")));
  // The first unit fixes the division at four sectors, so eight are refused. The refused unit
  // leaves neither column nor label behind, and the third one lands in column 2, straight after
  // "A".
  EXPECT_FALSE(formatter.AddUnit(MakeSectorUnit(8), QStringLiteral("B")));
  EXPECT_TRUE(formatter.AddUnit(MakeSectorUnit(), QStringLiteral("C")));
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ExpectTexts({{1, -1, "A"}, {2, -1, "C"}, {2, 3, "8.00"}});
  EXPECT_EQ(Grid().GetColumnWidth(2), 120);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The title is one merged cell from the first to the last data column of the upper heading row.
  // Comparing the whole list also rules out further merged ranges.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}}));

  // Without units: "All" alone on the plain background.
  CGridFormatterSingleStatisticBySector empty(CGridFormatterStatisticsBase::MEAN);
  Show(empty);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  ExpectTexts({{0, 0, "All"}, {-1, 0, ""}, {-1, -2, "Mean vs. ''"}});
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), empty.m_crBackground);
}

TEST_F(SingleStatisticTables, MonthsAndHoursOfTheDay) {
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth months;
  for (auto& month : months.m_aMonthUnits) {
    month = MakeSectorUnit();
  }
  // With one changed mean in February, 3.50 in column 2 beside 1,234.50 in column 3 shows that
  // month index i lands in column i + 1, behind the sector column.
  months.m_aMonthUnits[1].m_aSectors[0].m_fMean = 3.5f;
  CGridFormatterStatisticsBySectorAndMonth byMonth(CGridFormatterStatisticsBase::MEAN);
  EXPECT_TRUE(byMonth.AddUnitsByMonth(months));
  Show(byMonth);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 14);
  ExpectTexts({{1, -1, "Jan"}, {12, -1, "Dec"}, {13, -1, "All data"}, {2, 0, "3.50"}, {3, 0, "1,234.50"},
               {1, -2, "Mean of 'Speed at hub height 80 m mean' (m/s) vs. 'Direction vane at 78'"}});
  EXPECT_EQ(Grid().GetColumnWidth(5), 65);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 40);
  EXPECT_EQ(Grid().GetCell(13, 0).GetBackColor(), byMonth.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(12, 0).GetBackColor(), byMonth.m_crBackground);
  EXPECT_EQ(Grid().GetCell(12, 4).GetBackColor(), byMonth.m_crHighlight);

  // A refused month ends the table without "All data".
  months.m_aMonthUnits[3] = MakeSectorUnit(8);
  // Index 3 is April, so the sector column and January to March make up the four columns. A fresh
  // formatter is needed because the earlier one already holds its units.
  CGridFormatterStatisticsBySectorAndMonth cut(CGridFormatterStatisticsBase::MEAN);
  EXPECT_FALSE(cut.AddUnitsByMonth(months));
  Show(cut);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ExpectTexts({{3, -1, "Mar"}});

  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour hours;
  for (auto& window : hours.m_aWindowUnits) {
    window = MakeSectorUnit();
  }
  hours.m_AllHoursUnit = MakeSectorUnit();
  // The all-hours unit is a record of its own beside the twelve windows. Its 5,000 against their
  // 1,234 shows that column 13 reads this record and does not add up the periods.
  hours.m_AllHoursUnit.m_aSectors[0].m_nCount = 5000;
  // The title below names the data column although m_bIncludeColumnName is not set here; the month
  // table above does the same.
  CGridFormatterStatisticsBySectorAndHour byHour(CGridFormatterStatisticsBase::OCCURRENCES);
  EXPECT_TRUE(byHour.AddUnitsByHour(hours));
  Show(byHour);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 14);
  ExpectTexts({{1, -1, "00:00-02:00"}, {12, -1, "22:00-24:00"}, {13, -1, "All data"}, {13, 0, "5,000"},
               {1, -2, "Occurrences of 'Speed at hub height 80 m mean' vs. 'Direction vane at 78'"}});
  EXPECT_EQ(Grid().GetCell(13, 2).GetBackColor(), byHour.m_crHighlight);
}

// The demo mast's primary speed by year and month, each cell the unit's
// record.
TEST_F(SingleStatisticTables, YearAndMonthOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CVizadivaSettings settings(*workbook.FindDataset("mast_10min_demo"));
  aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  // With no years, row 0 would be the "All" row and the colour checks further down would look at
  // the wrong cells.
  ASSERT_FALSE(unit.m_Years.empty());
  CGridFormatterStatisticsByYearAndMonth mean(CGridFormatterStatisticsBase::MEAN, unit);
  Show(mean);
  const int years = static_cast<int>(unit.m_Years.size());
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), years + 1);
  // Builds the expected text from the record itself, so the test does not depend on the demo
  // mast's actual figures. A record without values gives an empty text, not a mean of zero.
  const auto fixed = [&unit](const aeolyx_engine_lib::CStatsBasic& record) {
    return record.m_nCount == 0 ? std::string()
                                : utilities::FloatToString(record.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                                           unit.m_nDecimals, true);
  };
  // Row i shows m_Years[i] in stored order, with the months in columns 0 to 11 and the year's own
  // total in column 12.
  for (int year = 0; year < years; ++year) {
    const auto& stats = unit.m_Years[static_cast<std::size_t>(year)];
    EXPECT_EQ(Grid().GetText(-1, year).toStdString(), std::to_string(stats.m_nYear));
    for (int month = 0; month < 12; ++month) {
      EXPECT_EQ(Grid().GetText(month, year).toStdString(), fixed(stats.m_aMonths[static_cast<std::size_t>(month)]));
    }
    EXPECT_EQ(Grid().GetText(12, year).toStdString(), fixed(stats.m_Total));
  }
  EXPECT_EQ(Grid().GetText(12, years).toStdString(), fixed(unit.m_AllYears.m_Total));
  ExpectTexts({{-1, years, "All"}, {-1, -1, "Year"}, {0, -1, "Jan"}, {12, -1, "All"}});
  // The units follow the statistic directly here, ahead of the column's label; in the sector
  // tables they come after the column name.
  EXPECT_EQ(Grid().GetText(0, -2).toStdString(),
            "Mean (" + GetUnitsTextOrLabel(unit.m_iUnits, unit.m_sUnitsLabel).toStdString() + ") of '" +
                unit.m_sLabel + "'");
  // The crossing of the "All" row and the "All" column has its own shade, apart from the highlight
  // of the rest of both.
  EXPECT_EQ(Grid().GetCell(12, years).GetBackColor(), mean.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetCell(11, years).GetBackColor(), mean.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(12, 0).GetBackColor(), mean.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), mean.m_crBackground);
  EXPECT_EQ(Grid().GetColumnWidth(3), 50);

  // Occurrences show 0 where a month has no values.
  CGridFormatterStatisticsByYearAndMonth occurrences(CGridFormatterStatisticsBase::OCCURRENCES, unit);
  Show(occurrences);
  EXPECT_EQ(Grid().GetText(12, years).toStdString(), utilities::UInt64ToString(unit.m_AllYears.m_Total.m_nCount, true));
  for (int month = 0; month < 12; ++month) {
    EXPECT_FALSE(Grid().GetText(month, years).isEmpty()) << month;
  }
  EXPECT_EQ(Grid().GetText(0, -2).toStdString(), "Occurrences of '" + unit.m_sLabel + "'");
}

}  // namespace
}  // namespace ui
