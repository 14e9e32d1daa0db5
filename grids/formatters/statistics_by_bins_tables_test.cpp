/*
 * Compares the bin tables' texts, colours, widths and merged ranges with units filled by hand, and
 * the grand total with one generated from a demo workbook. Most checks go through a test grid,
 * addressed by column and then row, with headings at rows -2 and -1 and row headings at column -1;
 * a few call the formatter directly. The hand-made units give selected cells distinct values, so a
 * formatter reading the wrong row, column or table shows up. Formatters keep a pointer to their
 * unit, so each unit is declared first and outlives them.
 */
#include "grids/formatters/statistics_by_bins_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection;
using aeolyx_engine_lib::CVizadivaStatisticsByTwoBins;
using aeolyx_engine_lib::EUnit;
using aeolyx_engine_lib::ToCode;
using testing::SCellCase;

class StatisticsByBinsTables : public testing::CFormattedGridTest {
 protected:
  // Loads the formatter into the fixture's grid; later reads through Grid() refer to the formatter
  // shown last.
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

// Two bins by 16 sectors; bin 2 of sector 1 holds no values.
CVizadivaStatisticsByBinAndDirection MakeBinAndDirectionUnit() {
  CVizadivaStatisticsByBinAndDirection unit;
  constexpr std::size_t kSectors = 16;
  unit.m_iSectors = kSectors;
  // Three edges bound the two bins. The last one has a fraction, so the single decimal set below
  // shows up as "2,000.5".
  unit.m_afBinEdges = {0.0f, 1000.0f, 2000.5f};
  const auto table = [](float value) {
    // Three rows by 17 columns: the two bins and 16 sectors, each followed by its "All".
    return CVizadivaStatisticsByBinAndDirection::CTable(3, std::vector<float>(kSectors + 1, value));
  };
  unit.m_aafCount = table(1234.0f);
  // Table cell [1][1] is grid column 3, row 1, because two endpoint columns come first. The mean,
  // minimum and maximum tables keep their numbers there, so an empty text proves that the count is
  // consulted.
  unit.m_aafCount[1][1] = 0.0f;
  unit.m_aafPercent = table(12.5f);
  unit.m_aafPercent[1][1] = 0.0f;
  unit.m_aafMean = table(1234.5f);
  unit.m_aafMin = table(1.25f);
  unit.m_aafMax = table(30.0f);
  unit.m_aafStdDev = table(2.5f);
  // Marks the crossing of both totals, grid cell (18, 2). Reading "7.50" there shows that a total
  // is taken from the table and not worked out from the other cells.
  unit.m_aafMean[2][16] = 7.5f;
  unit.m_iValueDecimals = 2;
  unit.m_iBinEdgeDecimals = 1;
  unit.m_sValueLabel = "Speed 80m";
  unit.m_sBinLabel = "Temperature";
  unit.m_sDirectionLabel = "Dir 78m";
  unit.m_iValueUnitsID = ToCode(EUnit::METRES_PER_SECOND);
  unit.m_iBinUnitsID = ToCode(EUnit::METRES_PER_SECOND);
  return unit;
}

// In the cell without values, occurrences read "0" and frequency "0.000", while mean, minimum and
// standard deviation stay empty. Counts print without decimals, frequencies with three, and the
// other statistics with the two set in the unit.
TEST_F(StatisticsByBinsTables, BinAndDirectionOfEachStatistic) {
  const CVizadivaStatisticsByBinAndDirection unit = MakeBinAndDirectionUnit();
  struct SCase {
    std::int32_t statistic;
    const char* heading;
    std::vector<SCellCase> cells;
  };
  const std::vector<SCase> cases = {
      {CGridFormatterStatisticsBase::OCCURRENCES,
       "Occurrences of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'",
       {{2, 0, "1,234"}, {3, 1, "0"}, {18, 2, "1,234"}}},
      {CGridFormatterStatisticsBase::FREQUENCY,
       "Frequency (%) of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'",
       {{2, 0, "12.500"}, {3, 1, "0.000"}}},
      {CGridFormatterStatisticsBase::MEAN,
       "Mean (m/s) of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'",
       {{2, 0, "1,234.50"}, {3, 1, ""}, {18, 2, "7.50"}}},
      {CGridFormatterStatisticsBase::MINIMUM, "Minimum (m/s) of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'",
       {{2, 0, "1.25"}, {3, 1, ""}}},
      {CGridFormatterStatisticsBase::MAXIMUM, "Maximum (m/s) of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'",
       {{2, 0, "30.00"}}},
      {CGridFormatterStatisticsBase::STANDARD_DEVIATION,
       "Standard Deviation (m/s) of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'",
       {{2, 0, "2.50"}, {3, 1, ""}}},
  };
  // The expected sector labels are made with the user's current settings, as their text depends on
  // them.
  const auto options = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.statistic);
    CGridFormatterStatisticsByBinAndDirection formatter(unit, c.statistic);
    Show(formatter);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 19);
    ASSERT_EQ(Grid().GetNumberOfRows(), 3);
    ExpectTexts(c.cells);
    // Row 0's upper edge and row 1's lower edge are the same entry, so both read "1,000.0". The
    // "All" row shows no endpoints but is still numbered, here as "3".
    ExpectTexts({{2, -2, c.heading}, {0, -2, "Bin Endpoints (m/s)"}, {0, -1, "Lower"}, {1, -1, "Upper"},
                 {2, -1, aeolyx_engine_lib::GetSectorLabel(0, 16, options).c_str()},
                 {17, -1, aeolyx_engine_lib::GetSectorLabel(15, 16, options).c_str()}, {18, -1, "All"},
                 {0, 0, "0.0"}, {1, 0, "1,000.0"}, {0, 1, "1,000.0"}, {1, 1, "2,000.5"}, {0, 2, "All"}, {1, 2, ""},
                 {-1, 0, "1"}, {-1, 2, "3"}});
  }
  CGridFormatterStatisticsByBinAndDirection formatter(unit, CGridFormatterStatisticsBase::MEAN);
  Show(formatter);
  EXPECT_EQ(Grid().GetCell(18, 2).GetBackColor(), formatter.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetCell(18, 0).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(5, 2).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(5, 1).GetBackColor(), formatter.m_crBackground);
  ExpectWidths({{-1, 25}, {0, 75}, {1, 75}, {2, 80}, {18, 80}});
  EXPECT_EQ(formatter.GetAlignment(0, 2), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 1), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, 1), 4);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The ranges cover the statistic's heading over the sectors and "All", the "All" label across
  // both endpoint columns, and the endpoint heading. The list is compared in order, so rearranging
  // the ranges in the formatter fails here.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{2, -2, 18, -2}, {0, 2, 1, 2}, {0, -2, 1, -2}}));

  // Tables shorter than the sectors and edges read as empty cells and 0.
  CVizadivaStatisticsByBinAndDirection short_ = unit;
  short_.m_afBinEdges = {0.0f};
  // Two entries are left in row 0, sectors 0 and 1, which are grid columns 2 and 3; column 4 is
  // the first to read empty. The number of rows stays at three, since the count table still has
  // all its rows.
  short_.m_aafMean[0].resize(2);
  short_.m_aafCount[0].resize(2);
  CGridFormatterStatisticsByBinAndDirection cut(short_, CGridFormatterStatisticsBase::MEAN);
  Show(cut);
  ExpectTexts({{1, 0, "0.0"}, {3, 0, "1,234.50"}, {4, 0, ""}});
  // Occurrences return before the count test used for a mean, so their own bounds check needs a
  // separate look.
  CGridFormatterStatisticsByBinAndDirection occurrences(short_, CGridFormatterStatisticsBase::OCCURRENCES);
  EXPECT_EQ(occurrences.GetCellText(4, 0), QString());
}

// The demo mast's speed by speed bin and direction: the totals are the
// unit's own.
TEST_F(StatisticsByBinsTables, BinAndDirectionOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CVizadivaSettings settings(*workbook.FindDataset("mast_10min_demo"));
  CVizadivaStatisticsByBinAndDirection unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterStatisticsByBinAndDirection formatter(unit, CGridFormatterStatisticsBase::FREQUENCY);
  Show(formatter);
  const int last = Grid().GetNumberOfRows() - 1;
  const int all = Grid().GetNumberOfColumns() - 1;
  // At least one bin must stand above the totals row, or the checks below would say little.
  ASSERT_GT(last, 0);
  ASSERT_EQ(all, static_cast<int>(unit.m_iSectors) + 2);
  // The last cell covers all bins and all directions together, so its share is the whole whatever
  // the demo data holds.
  EXPECT_EQ(Grid().GetText(all, last).toStdString(), "100.000");
  EXPECT_EQ(Grid().GetText(0, last), QStringLiteral("All"));
}

// Two primary and three secondary bins.
CVizadivaStatisticsByTwoBins MakeTwoBinsUnit() {
  CVizadivaStatisticsByTwoBins unit;
  unit.m_Primary.m_sLabel = "Speed 80m";
  unit.m_Primary.m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  unit.m_Primary.m_afEdges = {0.0f, 0.5f, 1.0f};
  unit.m_Secondary.m_sLabel = "";
  // No unit code is set for this dimension, so the heading has to fall back on its own units
  // label, "deg".
  unit.m_Secondary.m_sUnitsLabel = "deg";
  unit.m_Secondary.m_afEdges = {0.0f, 1000.0f, 2000.0f, 3000.0f};
  unit.m_aRows.resize(2);
  unit.m_Totals.m_aCells.resize(3);
  for (auto& row : unit.m_aRows) {
    row.m_aCells.resize(3);
  }
  // The counts add up to 2000, which keeps the percentages exact: rows total 1235 and 765, columns
  // 1234, 765 and 1.
  unit.m_aRows[0].m_aCells[0].m_nCount = 1234;
  unit.m_aRows[0].m_aCells[2].m_nCount = 1;
  unit.m_aRows[1].m_aCells[1].m_nCount = 765;
  unit.CalculateTotals();
  return unit;
}

TEST_F(StatisticsByBinsTables, TwoBinsFrequencyAndOccurrences) {
  const CVizadivaStatisticsByTwoBins unit = MakeTwoBinsUnit();
  CGridFormatterStatisticsByTwoBins frequency(unit, CGridFormatterStatisticsByTwoBins::FREQUENCY);
  Show(frequency);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // Shares are of the overall 2000: 1234 gives 61.700, the first row's 1235 gives 61.750, and the
  // second column's 765 gives 38.250. Each dimension picks its own decimals: the primary edges
  // need one because of 0.5, the secondary edges none.
  ExpectTexts({{0, -2, "Secondary Bins (deg) (Frequency (%))"}, {-1, -1, "Speed 80m (m/s)"},
               {0, -1, "0 to 1,000"}, {2, -1, "2,000 to 3,000"}, {3, -1, "All"}, {-1, 0, "0.0 to 0.5"},
               {-1, 1, "0.5 to 1.0"}, {-1, 2, "All"}, {0, 0, "61.700"}, {1, 0, "0.000"}, {3, 0, "61.750"},
               {1, 2, "38.250"}, {3, 2, "100.000"}});
  EXPECT_EQ(Grid().GetCell(3, 2).GetBackColor(), frequency.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetCell(3, 0).GetBackColor(), frequency.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(0, 2).GetBackColor(), frequency.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), platform::MakeColorRef(255, 255, 255));
  ExpectWidths({{-1, 180}, {0, 100}, {3, 100}});
  EXPECT_EQ(frequency.GetAlignment(1, 1), 2);

  CGridFormatterStatisticsByTwoBins occurrences(unit, CGridFormatterStatisticsByTwoBins::OCCURRENCES);
  Show(occurrences);
  ExpectTexts({{0, -2, "Secondary Bins (deg) (Occurrences)"}, {0, 0, "1,234"}, {1, 0, "0"}, {3, 0, "1,235"},
               {3, 2, "2,000"}});
  // A row the unit lacks reads the totals, never past its list.
  CVizadivaStatisticsByTwoBins shortRows = unit;
  shortRows.m_aRows.resize(1);
  // Row 0 keeps its first cell and row 1 is gone, while the totals stay as calculated. Cell (1, 1)
  // therefore falls back to the total of column 1, 765, and cell (2, 0) to the total of row 0,
  // 1,235.
  shortRows.m_aRows[0].m_aCells.resize(1);
  CGridFormatterStatisticsByTwoBins lookups(shortRows, CGridFormatterStatisticsByTwoBins::OCCURRENCES);
  EXPECT_EQ(lookups.GetCellText(1, 1), QStringLiteral("765"));
  EXPECT_EQ(lookups.GetCellText(2, 0), QStringLiteral("1,235"));
  // 2 matches neither enumerator, so heading and cell are empty instead of being taken for one of
  // the known kinds.
  CGridFormatterStatisticsByTwoBins unknown(unit, 2);
  EXPECT_EQ(unknown.GetColumnHeadingText(0, 0), QString());
  EXPECT_EQ(unknown.GetCellText(0, 0), QString());
}

// Without edges: one cell, the unit's overall count; an empty unit's
// frequency is no figure (a share of nothing), empty.
TEST_F(StatisticsByBinsTables, TwoBinsWithoutEdges) {
  CVizadivaStatisticsByTwoBins empty;
  CGridFormatterStatisticsByTwoBins frequency(empty, CGridFormatterStatisticsByTwoBins::FREQUENCY);
  Show(frequency);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  // The lone column is still headed "All", but the lone row has no heading.
  ExpectTexts({{0, 0, ""}, {-1, 0, ""}, {0, -1, "All"}, {-1, -1, "Primary Bins"},
               {0, -2, "Secondary Bins (Frequency (%))"}});
  CVizadivaStatisticsByTwoBins counted;
  // The overall count is set directly, with no rows or edges behind it, so the single cell can
  // only have come from the grand total.
  counted.m_Totals.m_Total.m_nCount = 1234;
  CGridFormatterStatisticsByTwoBins occurrences(counted, CGridFormatterStatisticsByTwoBins::OCCURRENCES);
  Show(occurrences);
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("1,234"));
  // The cell is last row and last column at once, so it takes the corner's shade and not the
  // ordinary highlight.
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), occurrences.m_crHighlightShade1);
}

}  // namespace
}  // namespace ui
