/*
 * Checks the comparison table both through a real grid and by asking the formatter directly. The
 * first test shows the same comparison empty and then filled, and reads the texts back from the
 * grid. The second covers alignments, tooltips and column widths, which do not depend on the
 * figures.
 */
#include "grids/formatters/tab_file_comparison_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/io/export/tab_file_property_comparison.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CTabFilePropertyComparison;
using testing::CGridHost;
using testing::SCellCase;

// Gives each test its own grid in a host, created in SetUp before the test body displays a
// formatter in it.
class TABFileComparisonTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CGridHost<CGridFormattedData> m_host{500, 200};
};

// Before the export has run (or when it was refused) there is no figure:
// the cells are empty, never -1; afterwards each stands in its row with its
// decimals; the TAB file never has means of monthly means.
TEST_F(TABFileComparisonTable, FiguresBeforeAndAfterTheExport) {
  // Declared outside the loop so that the second case fills the very object that the first one
  // showed empty.
  CTabFilePropertyComparison comparison;
  struct SCase {
    bool exported;
    std::vector<SCellCase> cells;
  };
  // Cells are written as column, row, text, with -1 for headings: {-1, 0} is the first row's name
  // and {-1, -1} the corner. The dashes are expected in both cases, since they do not wait for the
  // export.
  const std::vector<SCase> cases = {
      {false, {{0, 0, ""}, {1, 0, ""}, {0, 1, ""}, {1, 1, "-"}, {0, 2, ""}, {1, 2, ""}, {0, 3, ""}, {1, 3, "-"}}},
      {true, {{0, 0, "7.250"}, {1, 0, "7.125"}, {0, 1, "7.300"}, {1, 1, "-"}, {0, 2, "1,234.6"}, {1, 2, "1,200.0"},
              {0, 3, "1,250.2"}, {1, 3, "-"}, {-1, 0, "Mean speed (m/s)"}, {-1, 3, "MoMM WPD (W/m2)"},
              {-1, -1, "Property"}, {0, -1, "Time Series"}, {1, -1, "TAB File"}}},
  };
  for (const SCase& c : cases) {
    if (c.exported) {
      comparison.m_ofMeanSpeed = 7.25f;
      comparison.m_ofTabMeanSpeed = 7.125f;
      comparison.m_ofMoMMSpeed = 7.3f;
      // Shown with one decimal, so 1234.56 is rounded to "1,234.6"; the speeds have three, which
      // pads 7.25 to "7.250".
      comparison.m_ofMeanWPD = 1234.56f;
      comparison.m_ofTabMeanWPD = 1200.0f;
      comparison.m_ofMoMMWPD = 1250.2f;
    }
    // The formatter reads the comparison as it is when asked.
    CGridFormatterTABFileComparison formatter(comparison);
    Grid().DisplayFormatter(formatter, false);
    for (const SCellCase& cell : c.cells) {
      EXPECT_EQ(Grid().GetText(cell.col, cell.row).toStdString(), cell.text)
          << c.exported << " " << cell.col << ", " << cell.row;
    }
  }
}

TEST_F(TABFileComparisonTable, CentredDashesTooltipsAndWidths) {
  // Left without figures, because nothing asked below reads them.
  const CTabFilePropertyComparison comparison;
  CGridFormatterTABFileComparison formatter(comparison);
  struct SAlignment {
    int col;
    int row;
    int alignment;
  };
  // Column 1 appears both with a dash (rows 1 and 3) and with a figure (row 0), as its alignment
  // changes from row to row.
  for (const SAlignment& a : {SAlignment{1, 1, 4}, SAlignment{1, 3, 4}, SAlignment{1, 0, 2}, SAlignment{0, 1, 2},
                              SAlignment{-1, 2, 1}, SAlignment{0, -1, 4}}) {
    EXPECT_EQ(formatter.GetAlignment(a.col, a.row), a.alignment) << a.col << ", " << a.row;
  }
  EXPECT_EQ(formatter.GetCellTooltip(1, 2).toStdString(),
            "Mean WPD of TAB file assuming constant air density (the mean for this site)");
  EXPECT_EQ(formatter.GetCellTooltip(0, 3).toStdString(), "Mean of monthly means of wind power density time series");
  // The first two are the dashed cells, whose tooltip text is empty; the others lie outside the
  // data cells and are stopped by the range check.
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {-1, 0}, {0, -1}, {2, 0}}) {
    EXPECT_TRUE(formatter.GetCellTooltip(col, row).isEmpty()) << col << ", " << row;
  }
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 110);
  EXPECT_EQ(Grid().GetColumnWidth(0), 60);
  EXPECT_EQ(Grid().GetColumnWidth(1), 60);
  // Column 2 is past the table's last column, so the width comes from the base formatter. It is
  // asked of the formatter, since the grid shows only columns 0 and 1.
  EXPECT_EQ(formatter.GetColumnWidth(2), 75);
}

}  // namespace
}  // namespace ui
