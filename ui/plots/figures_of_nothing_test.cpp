// How the window sweeps judge a grid's cell where nothing was counted: by
// what its formatter says of it (whether its figure rests on the
// selection, whether it counts what the selection lets through), not by
// how its number reads. A figure printed without decimals is one of
// nothing like any other; a count's 0 is a true figure.

#include <gtest/gtest.h>

#include <QString>

#include <iterator>

#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"

namespace ui {
namespace {

struct SCellCase {
  const char* m_szText;
  bool m_bRestsOnTheSelection;
  bool m_bCount;
  bool m_bOfNothing;
};

const SCellCase kCellCases[] = {
    {"270", true, false, true},    // a direction of no decimals
    {"0", true, false, true},      // a share of no decimals
    {"0 %", true, false, true},
    {"1,234", true, false, true},
    {"12.50", true, false, true},
    {"-100.0 %", true, false, true},
    {"0", true, true, false},      // a count of none
    {"5", true, true, true},       // a count of steps the selection left out
    {"270", false, false, false},  // a sector's centre, a setting
    {"", true, false, false},
    {"n/a", true, false, false},
    {"Pass", true, false, false},
};

// The table of the cases, one a column, declaring of each cell what the
// case says.
class CDeclaringFormatter : public testing::CTableFormatter {
 public:
  CDeclaringFormatter() : CTableFormatter(static_cast<int>(std::size(kCellCases)), 1) {
    for (int col = 0; col < m_nCols; ++col) {
      m_cellTexts[{col, 0}] = QString::fromUtf8(kCellCases[col].m_szText);
    }
  }
  bool RestsOnTheSelection(int col, int /*row*/) const override { return kCellCases[col].m_bRestsOnTheSelection; }
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return kCellCases[col].m_bCount; }
};

TEST(FiguresOfNothing, ACellIsJudgedByWhatItsFormatterSaysOfItWhereNothingWasCounted) {
  testing::CGridHost<CGridFormattedData> host{600, 200};
  host.Create();
  CDeclaringFormatter formatter;
  host.Grid().DisplayFormatter(formatter, false);
  for (int col = 0; col < formatter.m_nCols; ++col) {
    const SCellCase& c = kCellCases[col];
    EXPECT_EQ(testing::IsCellFigureOfNothing(host.Grid(), col, 0, testing::ESweepRule::NOTHING_COUNTED),
              c.m_bOfNothing)
        << "'" << c.m_szText << "' " << (c.m_bRestsOnTheSelection ? "of the selection" : "standing")
        << (c.m_bCount ? ", a count" : "");
  }
}

}  // namespace
}  // namespace ui
