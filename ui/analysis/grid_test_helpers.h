#pragma once
// For the analysis windows' tests: a window's grid against a formatter
// built in the test over units run directly.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "platform/gridkit/ug_cell.h"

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

// The heading texts (a merged one against the sum of its columns) wider
// than their room in the grid's fonts, with the grid's 2-pixel margins.
inline std::vector<std::string> CutHeadings(const CGridFormattedData& grid) {
  using platform::gridkit::CUGCell;
  std::vector<std::string> cut;
  for (int row = -grid.GetNumberOfHeadingRows(); row < 0; ++row) {
    for (int col = -grid.GetNumberOfRowHeadingColumns(); col < grid.GetNumberOfColumns(); ++col) {
      const platform::gridkit::SUGRange* pJoin = grid.FindJoin(col, row);
      if (pJoin != nullptr && (pJoin->m_iStartCol != col || pJoin->m_iStartRow != row)) {
        continue;
      }
      int nHas = 0;
      for (int part = col; part <= (pJoin != nullptr ? pJoin->m_iEndCol : col); ++part) {
        nHas += grid.GetColumnWidth(part);
      }
      const CUGCell& cell = grid.GetCell(col, row);
      const QFontMetrics metrics(grid.GetQFont(cell.IsPropertySet(CUGCell::FONT) ? cell.GetFont() : -1));
      const int nNeeds = metrics.horizontalAdvance(cell.GetDisplayText()) + 4;
      if (nNeeds > nHas) {
        cut.push_back("\"" + cell.GetDisplayText().toStdString() + "\" at " + std::to_string(col) + ", " +
                      std::to_string(row) + " needs " + std::to_string(nNeeds) + " px, has " + std::to_string(nHas));
      }
    }
  }
  return cut;
}

}  // namespace ui::testing
