/*
 * Builds small wind statistics in memory and checks, cell by cell, how the ratio and difference
 * formatters turn them into tables. MakeEntry fills one entry through MakeBins with figures that
 * follow from the sector index, so an expected text can be worked out by hand. The formatters are
 * then asked for their texts, merged ranges, colours, alignments and widths, directly or after
 * being displayed in the grid that the fixture creates before each test. The tests cover one whole
 * period with full statistics, periods side by side, several pairs side by side, and tables with
 * no entries at all.
 */
#include "grids/formatters/tower_distortion_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaDifferenceBySector;
using aeolyx_engine_lib::CVizadivaRatioBySector;
using Entry = aeolyx_engine_lib::CVizadivaTowerDistortion::SPeriodResults;
using testing::SCellCase;

// Sector i of n: centre 360 i / n, 100 + i values with mean 1 + i / 100,
// median a thousandth above, extremes 0.9 and 1.2, spread 0.05; `empty`
// has none.
template <class TBin>
std::vector<TBin> MakeBins(int n, int empty) {
  // The bins are value-initialized, so the empty sector keeps the defaults of its type. With n =
  // 12, sector 3 gets the midpoint 360 * 3 / 12 = 90.
  std::vector<TBin> bins(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TBin& bin = bins[static_cast<std::size_t>(i)];
    bin.m_fSectorMidpoint = 360.0f * static_cast<float>(i) / static_cast<float>(n);
    // The midpoint is set before this skip, because a sector without values still shows its
    // direction in the table. An `empty` of -1 matches no index and gives values to all sectors.
    if (i == empty) {
      continue;
    }
    // Sector 1 gets a count of 101, a mean of 1.01 and a median of 1.011. Mean and median differ
    // in the third decimal, so a formatter that swapped the two columns would fail.
    bin.m_nCount = static_cast<std::uint64_t>(100 + i);
    bin.m_fMean = 1.0f + 0.01f * static_cast<float>(i);
    bin.m_fMedian = bin.m_fMean + 0.001f;
    bin.m_fMin = 0.9f;
    bin.m_fMax = 1.2f;
    bin.m_fSD = 0.05f;
  }
  return bins;
}

// Both statistics get bins with the same figures but different totals, 12345 and 54321, so a table
// that read the wrong statistic would show it in its total row. The totals are not the sums of the
// bin counts: 12 sectors with sector 3 empty add up to 1163. A total cell of "12,345" therefore
// comes from m_iTotalOccurrences.
Entry MakeEntry(const std::string& label, int sectors, int empty) {
  Entry entry;
  entry.m_sLabel = label;
  entry.m_RatioBySector.m_aBins = MakeBins<aeolyx_engine_lib::CVizadivaRatioBySectorBin>(sectors, empty);
  entry.m_RatioBySector.m_iTotalOccurrences = 12345;
  entry.m_RatioBySector.m_fTowerDistortionFactor = 1.0234f;
  entry.m_RatioBySector.m_fScatterFactor = 0.5f;
  entry.m_RatioBySector.m_fStdevOfMeanRatios = 0.0123456f;
  entry.m_RatioBySector.m_fTowerEffectsUncertainty = 0.0061728f;
  entry.m_DifferenceBySector.m_aBins = MakeBins<aeolyx_engine_lib::CVizadivaDifferenceBySectorBin>(sectors, empty);
  entry.m_DifferenceBySector.m_iTotalOccurrences = 54321;
  // Only the difference gets a units code; its headings are expected to end in "(m/s)".
  entry.m_DifferenceBySector.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  return entry;
}

class TowerDistortionTables : public ::testing::Test {
 protected:
  // The tests read the column and row counts from this grid after DisplayFormatter, so it has to
  // exist before a test body runs.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // A case is column, row, text. Rows -2 and -1 are the two column heading rows and become heading
  // rows 0 and 1. The row is tested first, so the corner case {-1, -2} asks for a column heading,
  // while {-1, 0} asks for the row heading of the first sector.
  void ExpectTexts(const CGridFormatter& formatter, const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      const QString text = c.row < 0 ? formatter.GetColumnHeadingText(c.col, c.row + 2)
                           : c.col < 0 ? formatter.GetRowHeadingText(c.row, 0)
                                       : formatter.GetCellText(c.col, c.row);
      EXPECT_EQ(text.toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Declared before the host, so it is constructed first and destroyed last.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{800, 400};
};

// One whole-period entry of 12 sectors: the full statistics and the five
// summary rows, each figure right of its label.
TEST_F(TowerDistortionTables, RatioWithFullStatistics) {
  const STowerDistortionEntries entries = {MakeEntry("", 12, 3)};
  CGridFormatterRatioBySector formatter(entries, true, QStringLiteral("Ratio of wind speeds"));
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  // 12 sectors and 5 summary rows: total, distortion factor, scatter factor, standard deviation
  // and uncertainty.
  ASSERT_EQ(Grid().GetNumberOfRows(), 17);
  ExpectTexts(formatter, {
      {0, 0, "0"}, {0, 1, "30"}, {0, 11, "330"}, {1, 1, "101"}, {2, 1, "1.010"}, {3, 1, "1.011"}, {4, 1, "0.900"},
      {5, 1, "1.200"}, {6, 1, "0.050"},
      // The sector without values: its count and nothing else.
      {1, 3, "0"}, {2, 3, ""}, {6, 3, ""}, {0, 3, "90"},
      {0, 12, "Total"}, {1, 12, "12,345"}, {2, 12, ""},
      {0, 13, "Tower Distortion Factor"}, {3, 13, "1.023"}, {1, 13, ""},
      {0, 14, "Scatter Factor"}, {6, 14, "0.500"}, {3, 14, ""},
      {0, 15, "Stdev of Mean Ratios"}, {2, 15, "0.01235"},
      {0, 16, "Tower Effects Uncertainty"}, {2, 16, "0.00617"},
      {-1, 0, "1"}, {-1, 11, "12"}, {-1, 12, ""},
      {-1, -2, ""}, {-1, -1, "Sector"}, {0, -2, "Sector"}, {0, -1, "Midpoint (\u00b0)"}, {1, -2, "Occurrences"},
      {1, -1, ""}, {2, -2, "Ratio of wind speeds"}, {2, -1, "Mean"}, {3, -1, "Median"}, {4, -1, "Min."},
      {5, -1, "Max."}, {6, -1, "Std. Dev."}, {3, -2, ""},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // A range is left, top, right, bottom. The first joins the heading over the five statistics in
  // columns 2 to 6. The others widen the summary labels: the distortion factor stands in column 3,
  // so its label covers 0 to 2, while the standard deviation stands in column 2 and leaves its
  // label only 0 to 1.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{2, -2, 6, -2}, {0, 13, 2, 13}, {0, 14, 2, 14}, {0, 15, 1, 15},
                                             {0, 16, 1, 16}}));
  // Row 12 is the first summary row. There the background changes, and column 0 switches alignment
  // from midpoints to labels, while figures such as those in column 4 keep theirs.
  for (int row = 0; row < 17; ++row) {
    EXPECT_EQ(formatter.GetBackgroundColor(3, row), row < 12 ? formatter.m_crBackground : formatter.m_crHighlight);
    EXPECT_EQ(formatter.GetAlignment(0, row), row < 12 ? 2 : 1) << row;
    EXPECT_EQ(formatter.GetAlignment(4, row), 2) << row;
  }
  const std::vector<std::pair<int, int>> widths = {{-1, 45}, {0, 70}, {1, 70}, {2, 60}, {6, 60}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
}

// Periods side by side: the flag matters only for exactly one entry.
TEST_F(TowerDistortionTables, RatioByPeriod) {
  // Only the first period lacks sector 2. In that row its count is 0 and its median blank, while
  // the second period still shows 102 and 1.021, which proves that each column pair reads its own
  // entry.
  const STowerDistortionEntries two = {MakeEntry("2019", 16, 2), MakeEntry("2020", 16, -1)};
  for (const bool flag : {true, false}) {
    CGridFormatterRatioBySector formatter(two, flag, QStringLiteral("Ratio"));
    Grid().DisplayFormatter(formatter, false);
    // One midpoint column and two columns per period give 1 + 2 * 2 = 5; 16 sectors, the total and
    // the distortion factor give 18 rows.
    ASSERT_EQ(Grid().GetNumberOfColumns(), 5) << flag;
    ASSERT_EQ(Grid().GetNumberOfRows(), 18) << flag;
    ExpectTexts(formatter, {
        // One set of decimals for every centre.
        {0, 0, "0.0"}, {0, 1, "22.5"}, {0, 2, "45.0"},
        {1, 2, "0"}, {2, 2, ""}, {3, 2, "102"}, {4, 2, "1.021"}, {2, 1, "1.011"},
        {0, 16, "Total"}, {1, 16, "12,345"}, {2, 16, ""}, {3, 16, "12,345"},
        {0, 17, "Tower Distortion Factor"}, {2, 17, "1.023"}, {4, 17, "1.023"}, {1, 17, ""},
        {1, -2, "2019"}, {1, -1, "Occurrences"}, {2, -2, ""}, {2, -1, "Median"}, {3, -2, "2020"},
    });
    std::vector<SCellRange> ranges;
    formatter.GetMergedCells(ranges);
    // Each period name spans its own two columns. The first factor stands in column 2, so its
    // label can cover only columns 0 and 1.
    EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 4, -2}, {0, 17, 1, 17}}));
    EXPECT_EQ(formatter.GetColumnWidth(3), 70);
    EXPECT_EQ(formatter.GetColumnWidth(4), 60);
  }
  // One entry without the flag: the by-period layout of three columns.
  const STowerDistortionEntries one = {MakeEntry("2019", 12, -1)};
  const CGridFormatterRatioBySector byPeriod(one, false, QStringLiteral("Ratio"));
  // 1 + 2 * 1 columns and 12 + 2 rows. With the flag set, a single entry of 12 sectors gives 7
  // columns and 17 rows instead.
  EXPECT_EQ(byPeriod.GetNumberOfColumns(), 3);
  EXPECT_EQ(byPeriod.GetNumberOfRows(), 14);
  // No entries: one column, two empty rows, the headings stay.
  const STowerDistortionEntries none;
  const CGridFormatterRatioBySector empty(none, true, QStringLiteral("Ratio"));
  ASSERT_EQ(empty.GetNumberOfColumns(), 1);
  ASSERT_EQ(empty.GetNumberOfRows(), 2);
  EXPECT_EQ(empty.GetCellText(0, 0), QString());
  EXPECT_EQ(empty.GetCellText(0, 1), QString());
  EXPECT_EQ(empty.GetColumnHeadingText(0, 1), QStringLiteral("Midpoint (\u00b0)"));
  std::vector<SCellRange> ranges;
  empty.GetMergedCells(ranges);
  // Without sectors the factor row moves up to row 1, and the range of its label moves with it.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, 1, 1, 1}}));
}

TEST_F(TowerDistortionTables, DifferenceTables) {
  const STowerDistortionEntries whole = {MakeEntry("", 16, 5)};
  CGridFormatterDifferenceBySector full(whole, true, QStringLiteral("Difference between wind speeds"));
  Grid().DisplayFormatter(full, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  // 16 sectors and a total. Differences have no factor rows, so row 16 is the only summary row.
  ASSERT_EQ(Grid().GetNumberOfRows(), 17);
  ExpectTexts(full, {
      {2, -2, "Difference between wind speeds (m/s)"}, {0, 16, "Total"}, {1, 16, "54,321"}, {3, 16, ""},
      {1, 5, "0"}, {2, 5, ""}, {2, 4, "1.040"}, {-1, 16, ""}, {-1, 15, "16"},
  });
  EXPECT_EQ(full.GetAlignment(0, 16), 1);
  EXPECT_EQ(full.GetAlignment(0, 15), 2);
  EXPECT_EQ(full.GetBackgroundColor(2, 16), full.m_crHighlight);
  EXPECT_EQ(full.GetColumnWidth(0), 60);
  EXPECT_EQ(full.GetColumnWidth(1), 70);
  std::vector<SCellRange> ranges;
  full.GetMergedCells(ranges);
  // With no factor labels to widen, only the heading over the statistics is merged.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{2, -2, 6, -2}}));

  const STowerDistortionEntries periods = {MakeEntry("Jan", 16, 5), MakeEntry("Feb", 16, -1)};
  const CGridFormatterDifferenceBySector byPeriod(periods, false, QStringLiteral("Difference"));
  ASSERT_EQ(byPeriod.GetNumberOfColumns(), 5);
  ASSERT_EQ(byPeriod.GetNumberOfRows(), 17);
  ExpectTexts(byPeriod, {
      {0, 16, "Total"}, {1, 16, "54,321"}, {3, 16, "54,321"}, {2, 16, ""},
      {1, 5, "0"}, {2, 5, ""}, {3, 5, "105"}, {2, -2, ""}, {3, -2, "Feb"},
  });
  byPeriod.GetMergedCells(ranges);
  // The vector still held the range of the full table, so this exact comparison also requires
  // GetMergedCells to replace the old contents and not append to them.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 4, -2}}));
}

// Three pairs of 12 sectors side by side, the third with only 10 sectors.
TEST_F(TowerDistortionTables, RatiosOfSeveralPairs) {
  std::vector<Entry> pairs = {MakeEntry("", 12, 4), MakeEntry("", 12, -1), MakeEntry("", 10, -1)};
  pairs[0].m_RatioBySector.m_sFirstLabel = "A";
  pairs[0].m_RatioBySector.m_sSecondLabel = "B";
  // A factor unlike the 1.0234 of the other pairs shows that column 4 reads the second pair.
  pairs[1].m_RatioBySector.m_fTowerDistortionFactor = 0.987f;
  CGridFormatterRatioBySectorMultiple formatter(1, 2, 3);
  // The loop variable must stay a reference. The formatter is expected to follow later changes to
  // `pairs`, so it reads these units in place, and the vector must neither reallocate nor go away
  // while the formatter is in use.
  for (const Entry& pair : pairs) {
    formatter.AddUnit(pair.m_RatioBySector);
  }
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  // The pairs of 12 sectors give 12 + 2 rows; the pair of 10 leaves its cells in rows 10 and 11
  // blank.
  ASSERT_EQ(Grid().GetNumberOfRows(), 14);
  ExpectTexts(formatter, {
      {0, 1, "30"}, {1, 1, "101"}, {2, 1, "1.011"},
      // A sector without values: a count of 0 and no median; a pair without
      // the sector: nothing.
      {1, 4, "0"}, {2, 4, ""}, {5, 11, ""}, {6, 11, ""}, {5, 9, "109"},
      {0, 12, "Total"}, {1, 12, "12,345"}, {3, 12, "12,345"}, {5, 12, "12,345"}, {2, 12, ""},
      {0, 13, "Tower Distortion Factor"}, {2, 13, "1.023"}, {4, 13, "0.987"}, {6, 13, "1.023"}, {1, 13, ""},
      {1, -2, "A to B"}, {1, -1, "Occurrences"}, {2, -2, ""}, {2, -1, "Median Ratio"},
      {-1, 11, "12"}, {-1, 12, ""},
  });
  // Only the cell with the pair's name has a tooltip; the subheading below it and the midpoint
  // column have none.
  EXPECT_EQ(formatter.GetCellTooltip(1, -2), QStringLiteral("A to B"));
  EXPECT_EQ(formatter.GetCellTooltip(1, -1), QString());
  EXPECT_EQ(formatter.GetCellTooltip(0, -2), QString());
  // A pair of no triple has no factor; its total of 0 says why.
  pairs[1].m_RatioBySector.m_iTotalOccurrences = 0;
  EXPECT_EQ(formatter.GetCellText(3, 12).toStdString(), "0");
  // The stored factor is still 0.987, so it is the total of 0 that blanks this cell.
  EXPECT_EQ(formatter.GetCellText(4, 13), QString());
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 4, -2}, {5, -2, 6, -2}, {0, 13, 1, 13}}));
  for (const int row : {12, 13}) {
    EXPECT_EQ(formatter.GetAlignment(0, row), 1);
    EXPECT_EQ(formatter.GetBackgroundColor(3, row), formatter.m_crHighlight);
  }
  EXPECT_EQ(formatter.GetAlignment(0, 11), 2);
  const std::vector<std::pair<int, int>> widths = {{-1, 45}, {0, 60}, {1, 90}, {2, 105}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
}

TEST_F(TowerDistortionTables, DifferencesOfSeveralPairs) {
  std::vector<Entry> pairs = {MakeEntry("", 12, 4), MakeEntry("", 12, -1)};
  pairs[0].m_DifferenceBySector.m_sFirstLabel = "A";
  pairs[0].m_DifferenceBySector.m_sSecondLabel = "B";
  CGridFormatterDifferenceBySectorMultiple formatter(1, 1, 3);
  for (const Entry& pair : pairs) {
    formatter.AddUnit(pair.m_DifferenceBySector);
  }
  ASSERT_EQ(formatter.GetNumberOfColumns(), 5);
  // 12 sectors and the total; unlike the ratios, there is no factor row.
  ASSERT_EQ(formatter.GetNumberOfRows(), 13);
  ExpectTexts(formatter, {
      {1, -2, "'A' and 'B'"}, {2, -1, "Median Difference (m/s)"}, {0, 12, "Total"}, {1, 12, "54,321"},
      {3, 12, "54,321"}, {2, 12, ""}, {1, 4, "0"}, {2, 4, ""},
  });
  EXPECT_EQ(formatter.GetColumnWidth(2), 135);
  // The first unit without units: the heading alone.
  pairs[0].m_DifferenceBySector.m_iUnits = 0;
  // Heading row 1 is the one written as -1 in the cases. The second pair still has its units, so
  // the text follows the first unit alone.
  EXPECT_EQ(formatter.GetColumnHeadingText(2, 1), QStringLiteral("Median Difference"));
  // No unit: one column and the total row.
  const CGridFormatterDifferenceBySectorMultiple none(1, 1, 3);
  ASSERT_EQ(none.GetNumberOfColumns(), 1);
  ASSERT_EQ(none.GetNumberOfRows(), 1);
  // The total label stays without any unit, while the by-period ratio table leaves its cells blank
  // when it has no entries.
  EXPECT_EQ(none.GetCellText(0, 0), QStringLiteral("Total"));
  std::vector<SCellRange> ranges;
  none.GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
}

}  // namespace
}  // namespace ui
