#pragma once
// For the analysis windows' tests: a window's grid against a formatter
// built in the test over units run directly.

#include <gtest/gtest.h>

#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"

namespace ui::testing {

// Every cell of the grid reads as the formatter's.
inline void ExpectGridReads(const CGridFormattedData& grid, const CGridFormatter& expected) {
  ASSERT_EQ(grid.GetNumberOfRows(), expected.GetNumberOfRows());
  ASSERT_EQ(grid.GetNumberOfColumns(), expected.GetNumberOfColumns());
  ASSERT_GT(expected.GetNumberOfRows() * expected.GetNumberOfColumns(), 0);
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      ASSERT_EQ(grid.GetText(col, row), expected.GetCellText(col, row)) << col << ", " << row;
    }
  }
}

}  // namespace ui::testing
