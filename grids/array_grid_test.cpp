/*
 * Tests CArrayGrid by setting options and columns on host.Grid(), letting host.Create() run the
 * set-up, and then typing with SetText and reading back. The options must be in place before
 * Create, since the set-up uses them to size and fill the grid. The vectors live in each test, so
 * their contents can be compared directly after a read-back.
 */
#include "grids/array_grid.h"

#include <gtest/gtest.h>

#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;

TEST(ArrayGrid, ShowsAsManyRowsAsTheFirstColumnHasValues) {
  std::vector<float> x{1.0f, 1234.5f, 3.0f};
  // One value shorter than x, so the last cell of y starts out empty.
  std::vector<float> y{10.0f, 20.0f};
  CGridHost<CArrayGrid> host(400, 300);
  host.Grid().AddColumn(QStringLiteral("x"), QStringLiteral("(m/s)"), 1, &x);
  host.Grid().AddColumn(QStringLiteral("y"), QStringLiteral("(kW)"), 0, &y);
  CArrayGrid& grid = host.Create();
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("\tx\ty\n\t(m/s)\t(kW)\n1\t1.0\t10\n2\t1,234.5\t20\n3\t3.0\t"));
  EXPECT_EQ(grid.GetColumnWidth(-1), 30);
  EXPECT_EQ(grid.GetColumnWidth(0) + grid.GetColumnWidth(1), grid.GetCellAreaWidth() - 2);
  // The empty cell past the end of y can still be edited, which is how a shorter column grows.
  EXPECT_TRUE(grid.CanEditCell(1, 2));
  EXPECT_FALSE(grid.CanEditCell(-1, 0));

  // The comma is accepted as grouping, and the column's single decimal does not round typed text:
  // the vector gets 1500.25.
  grid.SetText(0, 1, QStringLiteral("1,500.25"));
  grid.ExchangeData(true);
  EXPECT_EQ(x, (std::vector<float>{1.0f, 1500.25f, 3.0f}));
  EXPECT_EQ(y, (std::vector<float>{10.0f, 20.0f}));
}

TEST(ArrayGrid, ClosesGapsOrKeepsEmptyCellsWhenReadingBack) {
  struct SCase {
    bool bKeepEmpty;
    bool bEqualLengths;
    std::vector<float> x;
    std::vector<float> y;
  };
  // All three cases type 1, a gap and 3 into x and nothing into y. The gap is dropped, then kept
  // as 0, and in the last case x is cut to the length of y, which is 0.
  const SCase cases[] = {{false, false, {1.0f, 3.0f}, {}}, {true, false, {1.0f, 0.0f, 3.0f}, {}}, {true, true, {}, {}}};
  for (const SCase& c : cases) {
    std::vector<float> x(5, 0.0f);
    std::vector<float> y;
    CGridHost<CArrayGrid> host(400, 300);
    host.Grid().m_nRowCount = 6;
    host.Grid().m_nFirstRowNumber = 0;
    host.Grid().m_bKeepEmptyCells = c.bKeepEmpty;
    host.Grid().m_bEqualLengths = c.bEqualLengths;
    host.Grid().AddColumn(QStringLiteral("x"), QString(), 2, &x);
    host.Grid().AddColumn(QStringLiteral("y"), QString(), 2, &y);
    CArrayGrid& grid = host.Create();
    EXPECT_EQ(grid.GetNumberOfRows(), 6);
    EXPECT_EQ(grid.GetText(-1, 0), QStringLiteral("0"));
    EXPECT_EQ(grid.GetText(0, 4), QStringLiteral("0.00"));
    EXPECT_TRUE(grid.IsCellEmpty(0, 5));
    // The five zeros of x are shown as "0.00" and count as filled cells, so without this clearing
    // they would be read back with the typed values.
    for (int row = 0; row < 6; ++row) {
      grid.SetText(0, row, QString());
    }
    grid.SetText(0, 0, QStringLiteral("1"));
    grid.SetText(0, 2, QStringLiteral("3"));
    grid.ReadBack();
    EXPECT_EQ(x, c.x) << c.bKeepEmpty << c.bEqualLengths;
    EXPECT_EQ(y, c.y);
  }
}

// A power curve typed with one cell missing: read column by column the
// later speeds pair with the next rows' powers; read row by row the row is
// left out and counted.
TEST(ArrayGrid, WholeRowsLeaveOutARowWithAGapInsteadOfShiftingThePairs) {
  std::vector<float> speeds;
  std::vector<float> powers;
  CGridHost<CArrayGrid> host(400, 300);
  host.Grid().m_nRowCount = 8;
  host.Grid().m_bWholeRows = true;
  host.Grid().AddColumn(QStringLiteral("Wind Speed"), QString(), 2, &speeds);
  host.Grid().AddColumn(QStringLiteral("Power Output"), QString(), 3, &powers);
  CArrayGrid& grid = host.Create();
  // Row 1 lacks its power, row 4 its speed, and row 3 is wholly empty.
  const char* cells[][2] = {{"3", "10"}, {"4", ""}, {"5", "200"}, {"", ""}, {"", "7"}, {"7", "900"}};
  for (int row = 0; row < 6; ++row) {
    grid.SetText(0, row, QString::fromLatin1(cells[row][0]));
    grid.SetText(1, row, QString::fromLatin1(cells[row][1]));
  }
  grid.ReadBack();
  EXPECT_EQ(speeds, (std::vector<float>{3.0f, 5.0f, 7.0f}));
  EXPECT_EQ(powers, (std::vector<float>{10.0f, 200.0f, 900.0f}));
  // Rows 1 and 4 are counted; the empty row 3 and the untouched rows 6 and 7 are not.
  EXPECT_EQ(grid.m_nLeftOutRows, 2);
  grid.SetText(1, 1, QStringLiteral("80"));
  grid.ReadBack();
  EXPECT_EQ(speeds, (std::vector<float>{3.0f, 4.0f, 5.0f, 7.0f}));
  // The count starts from 0 at each read-back, so only row 4 is left in it.
  EXPECT_EQ(grid.m_nLeftOutRows, 1);
}

// With no columns and m_nRowCount still at -1, the fallback of WantedRows applies.
TEST(ArrayGrid, WithoutColumnsShowsAHundredRows) {
  CGridHost<CArrayGrid> host(400, 300);
  EXPECT_EQ(host.Create().GetNumberOfRows(), 100);
}

}  // namespace
}  // namespace ui
