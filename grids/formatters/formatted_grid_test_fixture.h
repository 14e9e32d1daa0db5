#pragma once
// For tests: a fixture that shows tables in a formatted-data grid of a
// hidden window and checks their cells through the grid.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui::testing {

// Colours the tables share: plain and greyed text, white cells, every
// second unit's shade, and the "All" rows of even and odd units.
inline constexpr platform::ColorRef kBlackText = platform::MakeColorRef(0, 0, 0);
inline constexpr platform::ColorRef kGreyText = platform::MakeColorRef(164, 164, 164);
inline constexpr platform::ColorRef kWhiteCell = platform::MakeColorRef(255, 255, 255);
inline constexpr platform::ColorRef kShadedCell = platform::MakeColorRef(247, 247, 247);
inline constexpr platform::ColorRef kAllEvenCell = platform::MakeColorRef(243, 243, 243);
inline constexpr platform::ColorRef kAllOddCell = platform::MakeColorRef(235, 235, 235);

// A cell and the colours of its text and background.
struct SColorCase {
  int col;
  int row;
  platform::ColorRef text;
  platform::ColorRef back;
};

class CFormattedGridTest : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }
  void ExpectColors(const std::vector<SColorCase>& cases) {
    for (const SColorCase& c : cases) {
      EXPECT_EQ(Grid().GetCell(c.col, c.row).GetTextColor(), c.text) << c.col << ", " << c.row;
      EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.back) << c.col << ", " << c.row;
    }
  }
  // (column, width) pairs.
  void ExpectWidths(const std::vector<std::pair<int, int>>& widths) {
    for (const auto& [col, width] : widths) {
      EXPECT_EQ(Grid().GetColumnWidth(col), width) << col;
    }
  }

  CGridHost<CGridFormattedData> m_host{1200, 500};
};

}  // namespace ui::testing
