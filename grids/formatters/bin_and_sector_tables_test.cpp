/*
 * Checks the bin and the sector table as a grid displays them. Two tests fill the units by hand
 * with an empty class and totals that can be told apart, and compare texts, colours, alignment and
 * merged cells with fixed expectations. The last test generates the sector statistics from the
 * demo workbook and compares the total rows with the engine's figures. The fixture supplies a
 * created grid and a helper that compares a list of cells.
 */
#include "grids/formatters/bin_and_sector_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaStatisticsByBin;
using aeolyx_engine_lib::CVizadivaStatisticsBySector;
using testing::CGridHost;
using testing::SCellCase;

class BinAndSectorTables : public ::testing::Test {
 protected:
  // Runs before each test, so the grid is created before a formatter is displayed in it.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // The column and row are written to the message, since a failing text alone would not tell which
  // cell it belongs to.
  void ExpectCells(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{900, 400};
};

// Two bins, the second without values.
TEST_F(BinAndSectorTables, BinsWithTheirTotals) {
  CVizadivaStatisticsByBin unit;
  // Three edges bound two bins; the half in 2000.5 shows that the edges have decimals of their
  // own.
  unit.m_afEdges = {0.0f, 1000.0f, 2000.5f};
  unit.m_aBins.resize(2);
  unit.m_aBins[0].m_nCount = 1234;
  unit.m_aBins[0].m_fMean = 12345.678f;
  unit.m_aBins[0].m_fSD = 1.5f;
  // Both totals are copies of the first bin, so they must be taken after it is filled. Only the
  // count of the second is then changed to 2,000, which tells the two rows apart.
  unit.m_All = unit.m_aBins[0];
  unit.m_Unrestricted = unit.m_aBins[0];
  unit.m_Unrestricted.m_nCount = 2000;
  unit.m_sBinUnits = "m/s";
  unit.m_sUnits = "kW";
  // Three different settings for values, deviations and edges, so that mixing them up changes a
  // text.
  unit.m_iDecimals = 2;
  unit.m_iSDDecimals = 3;
  unit.m_iEdgeDecimals = 1;
  CGridFormatterStatisticsByBin formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  // The second bin has a count of 0 and blank statistics. Its upper end is the last edge.
  ExpectCells({
      {0, 0, "0.0"}, {1, 0, "1,000.0"}, {2, 0, "1,234"}, {3, 0, "12,345.68"}, {7, 0, "1.500"},
      {1, 1, "2,000.5"}, {2, 1, "0"}, {3, 1, ""}, {8, 1, ""},
      {0, 2, "All bins"}, {1, 2, ""}, {0, 3, "All data"}, {2, 3, "2,000"},
      {-1, 0, "1"}, {-1, 2, ""}, {0, -2, "Bin Endpoints (m/s)"}, {1, -1, "Upper"}, {2, -2, "Occurrences"},
      {3, -1, "kW"}, {8, -2, "Std. Err."},
  });
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), formatter.m_crBackground);
  // With two bins, row 2 is the total over the bins and row 3 the one over all data.
  EXPECT_EQ(Grid().GetCell(5, 2).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(5, 3).GetBackColor(), formatter.m_crHighlightShade1);
  EXPECT_EQ(Grid().GetCell(0, 2).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(0, 1).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetCell(-1, 1).GetAlignment(), 4);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The comparison covers the order and the number of the ranges, not only their content.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {2, -2, 2, -1}, {0, 2, 1, 2}, {0, 3, 1, 3}}));

  // No bins and no units: the two totals and the bare heading.
  CVizadivaStatisticsByBin empty;
  // Without bins row 0 is already the row over all bins, which is why it has a label but no
  // number.
  const CGridFormatterStatisticsByBin none(empty);
  EXPECT_EQ(none.GetNumberOfRows(), 2);
  EXPECT_EQ(none.GetCellText(0, 0), QStringLiteral("All bins"));
  EXPECT_EQ(none.GetRowHeadingText(0, 0), QString());
  EXPECT_EQ(none.GetColumnHeadingText(0, 0), QStringLiteral("Bin Endpoints"));
  EXPECT_EQ(none.GetColumnHeadingText(3, 1), QString());
}

// Four sectors of a mean speed: one without values, one without a fit
// (whose scale is then no figure either).
TEST_F(BinAndSectorTables, SectorsWithRecoveryFrequencyAndWeibull) {
  CVizadivaStatisticsBySector unit;
  unit.m_aSectors.resize(4);
  for (std::size_t s = 0; s < 4; ++s) {
    auto& sector = unit.m_aSectors[s];
    sector.m_nPossibleTimeSteps = 1000;
    // Sector 1 gets a mean and a fit like the others but no values, so its blanks can only come
    // from the count.
    sector.m_nCount = s == 1 ? 0 : 250;
    sector.m_fMean = 12345.678f;
    // Sector 2 has no shape but keeps a scale of 8; both cells must be blank.
    sector.m_Weibull.m_fK = s == 2 ? aeolyx_engine_lib::MissingValue : 2.05f;
    sector.m_Weibull.m_fA = 8.0f;
  }
  // Three sectors with 250 values make 750, and four with 1,000 possible steps make 4,000.
  unit.m_AllSectors.m_nCount = 750;
  unit.m_AllSectors.m_nPossibleTimeSteps = 4000;
  unit.m_Unrestricted = unit.m_AllSectors;
  unit.m_iDecimals = 2;
  unit.m_bSpeedMean = true;
  unit.m_iUnits = 2;
  CGridFormatterStatisticsBySector formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 12);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  // The expected label is made with the formatter's own options, so the test does not depend on
  // the user's preferences. The string is kept in a variable because the cases hold only a pointer
  // to its text.
  const std::string north = aeolyx_engine_lib::GetSectorLabel(0, 4, formatter.m_sectorLabelOptions);
  // The recovery of sector 0 is 250 of 1,000, or 25.00. Sector 1 shows a recovery of 0.00 but no
  // frequency, as the one rests on possible steps and the other on values.
  ExpectCells({
      {0, 0, north.c_str()}, {1, 0, "1,000"}, {2, 0, "250"}, {3, 0, "25.00"}, {5, 0, "12,345.68"},
      {10, 0, "2.050"}, {11, 0, "8.00"},
      {1, 1, "1,000"}, {2, 1, "0"}, {3, 1, "0.00"}, {4, 1, ""}, {5, 1, ""},
      {10, 2, ""}, {11, 2, ""},
      {0, 4, "All sectors"}, {4, 4, "100.00"}, {0, 5, "All data"}, {4, 5, "100.00"}, {-1, 5, "6"},
      {5, -1, "m/s"}, {10, -2, "Weibull k"}, {10, -1, ""}, {11, -1, "m/s"}, {0, -1, "Sector"},
  });
  // The share is taken from the unit, so this line checks the formatting and not the calculation.
  EXPECT_EQ(Grid().GetText(4, 0).toStdString(),
            utilities::FloatToString(unit.GetSectorFrequency(0), utilities::FLOAT_TEXT_FIXED_DECIMALS, 2, true));
  EXPECT_EQ(Grid().GetColumnWidth(0), 95);
  EXPECT_EQ(Grid().GetColumnWidth(11), 65);
  EXPECT_EQ(Grid().GetCell(5, 4).GetBackColor(), formatter.m_crHighlight);

  // The formatter reads the unit through its pointer, so it needs no rebuilding. It is displayed
  // again because the number of columns falls from 12 to 10.
  unit.m_bSpeedMean = false;
  unit.m_iDecimals = -1;  // no decimals preference: six
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 10);
  EXPECT_EQ(Grid().GetText(9, -2), QStringLiteral("Std. Dev."));
  // Six decimals reveal the nearest float to 12345.678, which is 12345.677734.
  EXPECT_EQ(Grid().GetText(5, 0), QStringLiteral("12,345.677734"));
}

// The demo mast's primary speed by sector: the all-sectors row is the
// engine's own.
TEST_F(BinAndSectorTables, SectorsOfTheDemoMastEqualTheEngine) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CVizadivaSettings settings(*workbook.FindDataset("mast_10min_demo"));
  CVizadivaStatisticsBySector unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterStatisticsBySector formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // The row over all sectors is the last but one, whatever the number of sectors.
  const int all = Grid().GetNumberOfRows() - 2;
  // Makes sure that there are sectors and not just the two total rows.
  ASSERT_GT(all, 0);
  EXPECT_EQ(Grid().GetText(2, all).toStdString(), utilities::UInt64ToString(unit.m_AllSectors.m_nCount, true));
  EXPECT_EQ(Grid().GetText(2, all + 1).toStdString(), utilities::UInt64ToString(unit.m_Unrestricted.m_nCount, true));
  // Fetches the statistics of the same column by another route, with the same filter criteria, so
  // the row over all data is checked against a figure that the sector unit did not supply.
  const aeolyx_engine_lib::CStatsDataColumn stats = *aeolyx_engine_lib::GetCachedStatsOfColumn(
      *workbook.GetDataColumn(settings.m_kValueColumn), settings.m_FilterCriteria, false);
  EXPECT_EQ(unit.m_Unrestricted.m_nCount, stats.m_nCount);
}

}  // namespace
}  // namespace ui
