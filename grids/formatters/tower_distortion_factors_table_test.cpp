/*
 * Tests the pair table both through a real grid and by direct calls to the formatter. MakeRatio
 * builds results with known labels, counts and factors, and the fixture supplies a grid host to
 * display them in. The first test compares displayed text, tooltips and hints; the others probe
 * positions outside the table, then widths and alignments. The results are locals declared before
 * the formatter that points to them, so they outlive it.
 */
#include "grids/formatters/tower_distortion_factors_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "platform/gridkit/ug_cell.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaRatioBySector;
using testing::SCellCase;

// Builds a result by setting its fields directly, so the expected texts follow from the arguments
// and no analysis has to run.
CVizadivaRatioBySector MakeRatio(const std::string& first, const std::string& second, std::uint64_t steps,
                                 float distortion, float scatter) {
  CVizadivaRatioBySector ratio;
  ratio.m_sFirstLabel = first;
  ratio.m_sSecondLabel = second;
  ratio.m_iTotalOccurrences = steps;
  ratio.m_fTowerDistortionFactor = distortion;
  ratio.m_fScatterFactor = scatter;
  // One sector holds every step.
  ratio.m_aBins.resize(1);
  // The formatter blanks both factors when the sector counts sum to zero, so this count has to
  // follow the steps: 7 shows the factors, 0 hides them.
  ratio.m_aBins[0].m_nCount = steps;
  return ratio;
}

class TowerDistortionFactorsTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Declared before the host, so it is constructed first and destroyed last, and is in place for
  // the host's whole life.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{600, 300};
};

// The second pair has no result: its row stays, empty, between the others;
// numbers are rounded to three decimals and grouped. A pair of no step has
// no factor.
TEST_F(TowerDistortionFactorsTable, OneRowPerPairInThePairsOrder) {
  const CVizadivaRatioBySector first = MakeRatio("Speed 80m A", "Speed 80m B", 123456, 0.0456f, 1.5f);
  const CVizadivaRatioBySector third = MakeRatio("Speed 60m A", "Speed 60m \u00b0B", 7, 1234.5678f, 0.0f);
  const CVizadivaRatioBySector fourth = MakeRatio("Speed 40m A", "Speed 40m B", 0, 0.0f, 0.0f);
  CGridFormatterTowerDistortion formatter;
  // Index 2 goes first on purpose: the vector grows to three, index 0 is then filled in place and
  // index 3 extends it to four. Index 1 is never set and stays null.
  formatter.SetRatio(2, third);
  formatter.SetRatio(0, first);
  formatter.SetRatio(3, fourth);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  // Negative rows are headings, with -3 the top one. The third pair's scatter of 0 shows as 0.000
  // because it has 7 steps, while the fourth pair's zeros are blank because it has none; its count
  // still reads 0.
  const std::vector<SCellCase> cells = {
      {-1, 0, "Speed 80m A to Speed 80m B"}, {0, 0, "123,456"}, {1, 0, "0.046"}, {2, 0, "1.500"},
      {-1, 1, ""}, {0, 1, ""}, {1, 1, ""}, {2, 1, ""},
      {-1, 2, "Speed 60m A to Speed 60m \u00b0B"}, {0, 2, "7"}, {1, 2, "1,234.568"}, {2, 2, "0.000"},
      {-1, 3, "Speed 40m A to Speed 40m B"}, {0, 3, "0"}, {1, 3, ""}, {2, 3, ""},
      // Each heading word in its own row, top first.
      {-1, -3, ""}, {-1, -2, ""}, {-1, -1, "Wind Speed Sensor Ratio"},
      {0, -3, "Total"}, {0, -2, "Occurr-"}, {0, -1, "ences"},
      {1, -3, "Tower"}, {1, -2, "Distortion"}, {1, -1, "Factor"},
      {2, -3, "Scatter"}, {2, -2, "Factor"}, {2, -1, ""},
  };

  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Any cell of a pair's row names the pair; an empty row and the
  // headings name nothing.
  for (int col = -1; col < 3; ++col) {
    // The loop starts at -1 so that the row heading is covered along with the three data columns.
    EXPECT_EQ(formatter.GetCellTooltip(col, 0).toStdString(), "Speed 80m A to Speed 80m B") << col;
    EXPECT_EQ(formatter.GetCellTooltip(col, 2).toStdString(), "Speed 60m A to Speed 60m \u00b0B") << col;
    EXPECT_TRUE(formatter.GetCellTooltip(col, 1).isEmpty()) << col;
    EXPECT_TRUE(formatter.GetCellTooltip(col, -1).isEmpty()) << col;
  }
  // Row 0 should yield one hint for each of columns -1 to 2, hence four; the empty row 1 and the
  // negative heading rows should yield none.
  int hintsOfFirstRow = 0;
  for (const CUltimateGrid::SCellHint& hint : Grid().GetCellHints()) {
    EXPECT_NE(hint.m_iRow, 1) << hint.m_iCol;
    EXPECT_GE(hint.m_iRow, 0) << hint.m_iCol;
    hintsOfFirstRow += hint.m_iRow == 0 ? 1 : 0;
  }
  EXPECT_EQ(hintsOfFirstRow, 4);
}

// Outside the table and in the rows of pairs without a result nothing is
// shown and nothing is read.
TEST_F(TowerDistortionFactorsTable, PositionsOutsideTheTableAreEmpty) {
  CGridFormatterTowerDistortion empty;
  EXPECT_EQ(empty.GetNumberOfRows(), 0);
  const CVizadivaRatioBySector ratio = MakeRatio("A", "B", 10, 1.0f, 0.5f);
  CGridFormatterTowerDistortion one;
  // Setting only index 1 gives two rows, of which row 0 is null.
  one.SetRatio(1, ratio);
  struct SCase {
    const CGridFormatterTowerDistortion* formatter;
    int col;
    int row;
  };
  // In order: a table without rows, a null row, a row past the end, a column past the end, a
  // column left of the row headings, and a heading row.
  const SCase cases[] = {{&empty, 0, 0}, {&one, 0, 0}, {&one, 0, 2}, {&one, 3, 1}, {&one, -2, 1}, {&one, 1, -1}};
  for (const SCase& c : cases) {
    EXPECT_TRUE(c.formatter->GetCellText(c.col, c.row).isEmpty()) << c.col << ", " << c.row;
    EXPECT_TRUE(c.formatter->GetCellTooltip(c.col, c.row).isEmpty()) << c.col << ", " << c.row;
  }
  EXPECT_TRUE(one.GetRowHeadingText(1, 1).isEmpty());
  EXPECT_TRUE(one.GetColumnHeadingText(3, 0).isEmpty());
  EXPECT_TRUE(one.GetColumnHeadingText(0, 3).isEmpty());
  // A valid position must still give text, otherwise a formatter that returned nothing at all
  // would pass the checks above.
  EXPECT_EQ(one.GetCellText(0, 1).toStdString(), "10");
}

TEST_F(TowerDistortionFactorsTable, WidthsAndAlignments) {
  using namespace platform::gridkit;
  const CGridFormatterTowerDistortion formatter;
  struct SWidth {
    int col;
    int width;
  };
  // Columns -2 and 3 lie outside the table, so 40 and 75 are the base class's widths and change
  // with it.
  for (const SWidth& w : {SWidth{-2, 40}, SWidth{-1, 165}, SWidth{0, 48}, SWidth{2, 48}, SWidth{3, 75}}) {
    EXPECT_EQ(formatter.GetColumnWidth(w.col), w.width) << w.col;
  }
  struct SAlignment {
    int col;
    int row;
    int alignment;
  };
  // The formatter has no rows here, yet row 5 is expected to align right: alignment depends on the
  // signs of column and row, not on the table's size.
  const SAlignment alignments[] = {
      {-1, -1, UG_ALIGNCENTER | UG_ALIGNVCENTER},
      {1, -3, UG_ALIGNCENTER | UG_ALIGNVCENTER},
      {-1, 0, UG_ALIGNLEFT},
      {0, 0, UG_ALIGNRIGHT},
      {2, 5, UG_ALIGNRIGHT},
  };
  for (const SAlignment& a : alignments) {
    EXPECT_EQ(formatter.GetAlignment(a.col, a.row), a.alignment) << a.col << ", " << a.row;
  }
}

}  // namespace
}  // namespace ui
