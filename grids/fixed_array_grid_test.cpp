/*
 * Tests the row headings, column headings, widths and both ways of showing values of
 * CFixedArrayGrid. Each test has Configure point the grid at the fixture's arrays, changes further
 * members and then calls Create, which builds the grid from them. A member changed after that
 * shows only once Rebuild has run.
 */
#include "grids/fixed_array_grid.h"

#include <gtest/gtest.h>

#include <array>

#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;

// Three monthly columns: speeds with 1 decimal, Weibull k with 0 and air
// density with 3.
class FixedArrayGrid : public ::testing::Test {
 protected:
  // Appends to the grid's lists, so it is meant to run once per test. The row count may be at most
  // 13, the length of the arrays.
  CFixedArrayGrid& Configure(int rows) {
    CFixedArrayGrid& grid = m_host.Grid();
    const std::array<int, 3> decimals{1, 0, 3};
    for (int col = 0; col < 3; ++col) {
      grid.m_apfValues[static_cast<std::size_t>(col)] = m_values[static_cast<std::size_t>(col)].data();
      grid.m_aiDecimals.push_back(decimals[static_cast<std::size_t>(col)]);
      grid.m_astrColumnHeadings.push_back(QStringLiteral("top %1").arg(col));
      grid.m_astrColumnHeadings2.push_back(QStringLiteral("second %1").arg(col));
    }
    grid.m_nColumns = 3;
    grid.m_nRows = rows;
    return grid;
  }

  // Declared before the host so that the arrays outlive the grid that points into them: members
  // are destroyed in reverse order. Thirteen values leave room for the annual row.
  std::array<std::array<float, 13>, 3> m_values{};
  CGridHost<CFixedArrayGrid> m_host{500, 400};
};

TEST_F(FixedArrayGrid, NamesTwelveRowsAfterTheMonthsAndSizesTheirColumn) {
  CFixedArrayGrid& grid = Configure(12);
  grid.m_bMonthRows = true;
  m_host.Create();
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("Month"));
  EXPECT_EQ(grid.GetText(-1, 0), QStringLiteral("January"));
  EXPECT_EQ(grid.GetText(-1, 11), QStringLiteral("December"));
  EXPECT_EQ(grid.GetCell(-1, 4).GetAlignment(), platform::gridkit::UG_ALIGNLEFT);
  const QFontMetrics metrics(grid.GetQFont(-1));
  // The heading cell takes part in the fit as well as the names, so the widest text is sought from
  // "Month" on.
  int widest = metrics.horizontalAdvance(QStringLiteral("Month"));
  for (int row = 0; row < 12; ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(grid.GetText(-1, row)));
  }
  EXPECT_EQ(grid.GetColumnWidth(-1), widest + 6);
  EXPECT_EQ(grid.GetTotalWidth(), grid.GetRowHeadingBandWidth() + grid.GetCellAreaWidth() - 2);
  EXPECT_TRUE(grid.IsEditable());
  EXPECT_FALSE(grid.CanEditCell(-1, 0));
}

TEST_F(FixedArrayGrid, AddsTheAnnualRowAndShortNames) {
  CFixedArrayGrid& grid = Configure(13);
  grid.m_bMonthRows = true;
  grid.m_bShortMonthNames = true;
  m_host.Create();
  EXPECT_EQ(grid.GetText(-1, 1), QStringLiteral("Feb"));
  // The thirteenth row must not start the months again with "Jan".
  EXPECT_EQ(grid.GetText(-1, 12), QStringLiteral("Annual"));
  // Short names are not measured; they get the fixed width of the month layout.
  EXPECT_EQ(grid.GetColumnWidth(-1), 38);
}

// Twelve rows alone do not make a month layout; m_bMonthRows is still false here.
TEST_F(FixedArrayGrid, NumbersRowsWithoutMonthRowsOrTexts) {
  CFixedArrayGrid& grid = Configure(12);
  m_host.Create();
  EXPECT_EQ(grid.GetText(-1, 0), QStringLiteral("1"));
  EXPECT_EQ(grid.GetText(-1, 11), QStringLiteral("12"));
  EXPECT_EQ(grid.GetColumnWidth(-1), 35);

  // Two texts for twelve rows: the third row must fall back to its number, and having any texts at
  // all switches the heading column from the fixed 35 to a measured width.
  grid.m_astrRowHeadings = {QStringLiteral("first"), QStringLiteral("second")};
  grid.Rebuild();
  EXPECT_EQ(grid.GetText(-1, 1), QStringLiteral("second"));
  EXPECT_EQ(grid.GetText(-1, 2), QStringLiteral("3"));
  EXPECT_NE(grid.GetColumnWidth(-1), 35);
}

TEST_F(FixedArrayGrid, WritesGroupedValuesAndReadsThemBack) {
  m_values[0][0] = 1234.5f;
  // A float holds this whole number exactly, so the expected text has no rounding in it.
  m_values[0][1] = -999999.0f;
  m_values[1][0] = 6.4f;
  m_values[2][0] = 1.225f;
  CFixedArrayGrid& grid = Configure(12);
  m_host.Create();
  EXPECT_EQ(grid.GetText(0, 0), QStringLiteral("1,234.5"));
  EXPECT_EQ(grid.GetText(0, 1), QStringLiteral("-999,999.0"));
  EXPECT_EQ(grid.GetText(1, 0), QStringLiteral("6"));
  EXPECT_EQ(grid.GetText(2, 0), QStringLiteral("1.225"));
  EXPECT_EQ(grid.GetCell(1, 3).GetAlignment(), platform::gridkit::UG_ALIGNRIGHT);
  grid.SetText(1, 2, QStringLiteral("2.5"));
  grid.ReadBackValues();
  EXPECT_FLOAT_EQ(m_values[0][0], 1234.5f);
  // The 6.4 was written with 0 decimals as "6", and the read-back takes that text.
  EXPECT_FLOAT_EQ(m_values[1][0], 6.0f);
  EXPECT_FLOAT_EQ(m_values[1][2], 2.5f);
}

TEST_F(FixedArrayGrid, ShowsKitNumbersWithTheirDecimalsWhenNotFormatting) {
  m_values[0][0] = 1234.56f;
  CFixedArrayGrid& grid = Configure(12);
  grid.m_bFormatValues = false;
  m_host.Create();
  // Number cells show no comma between thousands, unlike the formatted texts: 1234.56 with 1
  // decimal becomes "1234.6".
  EXPECT_EQ(grid.GetDisplayText(0, 0), QStringLiteral("1234.6"));
  // Text typed into such a cell is shown as a number again: the comma goes and 1000.04 is rounded
  // to the column's 1 decimal.
  grid.SetText(0, 1, QStringLiteral("1,000.04"));
  EXPECT_EQ(grid.GetDisplayText(0, 1), QStringLiteral("1000.0"));
}

TEST_F(FixedArrayGrid, PutsCornerAndColumnHeadingsIntoTheHeadingRows) {
  CFixedArrayGrid& grid = Configure(4);
  grid.m_nHeadingRows = 2;
  grid.m_strCorner1 = QStringLiteral("c1");
  grid.m_strCorner2 = QStringLiteral("c2");
  m_host.Create();
  EXPECT_EQ(grid.GetNumberOfHeadingRows(), 2);
  EXPECT_EQ(grid.GetText(-1, -2), QStringLiteral("c1"));
  EXPECT_EQ(grid.GetText(-1, -1), QStringLiteral("c2"));
  EXPECT_EQ(grid.GetText(2, -2), QStringLiteral("top 2"));
  EXPECT_EQ(grid.GetText(2, -1), QStringLiteral("second 2"));
  // There is no third heading row, and asking for its text gives an empty string.
  EXPECT_EQ(grid.GetText(2, -3), QString());
  EXPECT_TRUE(grid.GetCell(2, -2).IsReadOnly());
}

}  // namespace
}  // namespace ui
