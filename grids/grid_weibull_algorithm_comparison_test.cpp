/*
 * Checks the Weibull comparison grid through its visible result: the whole table as tab-separated
 * text, then joins, widths, colours, alignments and hints. Fill supplies one set of figures for
 * two of the tests, and the third uses a unit left at its defaults apart from one field. The host
 * creates the window separately from the grid, which lets a test call SetResults before and after
 * that moment.
 */
#include "grids/grid_weibull_algorithm_comparison.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/cut_texts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWeibullComparison;
using aeolyx_engine_lib::CWeibullDistribution;
using ui::testing::CGridHost;
using ui::testing::CutGridTexts;

// The figures have more digits than the grid shows, so rounding becomes visible: k 1.98765 reads
// 1.988 and R squared 0.98766 reads 0.9877. The scale differs per fit, 7.25 to 10.25, which would
// expose swapped rows.
void Fill(CVizadivaWeibullComparison& unit) {
  const float k[] = {2.1f, 2.05f, 1.98765f, 2.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    CVizadivaWeibullComparison::CWeibullFitResults& fit = unit.m_aFitResults[i];
    fit.m_Distribution = CWeibullDistribution(k[i], 7.25f + static_cast<float>(i), static_cast<std::int32_t>(i + 1));
    fit.m_fMeanSpeed = 6.4321f;
    fit.m_fProbabilityAboveObservedMean = 0.4567f;
    fit.m_fPowerDensity = 1345.67f;
    fit.m_fRSquared = 0.98766f;
    // Gives 0, 1234, 2468 and 3702, which covers a plain zero as well as grouped thousands.
    fit.m_nFitMilliseconds = 1234 * i;
  }
  unit.m_fObservedMeanSpeed = 6.5f;
  // Just below 0.4445, so three decimals must give 0.444.
  unit.m_fObservedFractionAboveMean = 0.44449f;
  unit.m_fObservedPowerDensity = 321.04f;
  unit.m_nValueCount = 52560;
}

TEST(WeibullAlgorithmComparisonGrid, OneRowPerFitAndTheDataLastWithFixedDecimalsAndGrouping) {
  CGridHost<CGridWeibullAlgorithmComparison> host(700, 200);
  CGridWeibullAlgorithmComparison& grid = host.Grid();
  CVizadivaWeibullComparison unit;
  Fill(unit);
  grid.SetResults(unit);  // no window yet
  host.Create();
  // The earlier call returned before it laid anything out and kept nothing for later, so the new
  // window starts without rows.
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
  grid.SetResults(unit);
  ASSERT_EQ(grid.GetNumberOfRows(), 5);
  ASSERT_EQ(grid.GetNumberOfColumns(), 7);
  // Heading rows come first, from -3 to -1. The observed mean of 6.5 appears twice: in the third
  // heading of the proportion column and in the data row.
  EXPECT_EQ(grid.GetTableText(false),
            QStringLiteral("\tWeibull\tWeibull\tMean\tProportion\tPower\tR\tElapsed\n"
                           "\tk\tA\t\tAbove\tDensity\tSquared\tTime\n"
                           "Algorithm\t\t(m/s)\t(m/s)\t6.500 m/s\t(W/m2)\t\t(ms)\n"
                           "Maximum likelihood\t2.100\t7.250\t6.432\t0.457\t1,345.7\t0.9877\t0\n"
                           "Least squares\t2.050\t8.250\t6.432\t0.457\t1,345.7\t0.9877\t1,234\n"
                           "ZIdP\t1.988\t9.250\t6.432\t0.457\t1,345.7\t0.9877\t2,468\n"
                           "Layoutra\t2.000\t10.250\t6.432\t0.457\t1,345.7\t0.9877\t3,702\n"
                           "Actual data\t(52,560 time steps)\t\t6.500\t0.444\t321.0\t\t"));
  // Columns 0 to 1 of row 4, the cell with the number of time steps.
  EXPECT_EQ(grid.GetJoins(), (std::vector<platform::gridkit::SUGRange>{{0, 4, 1, 4}}));
  EXPECT_FALSE(grid.CanEditCell(0, 0));
}

// Of no value (a filter no step passes) no fit is made: every figure is
// blank, where k 2.000, A 0.000 and a proportion of 1.000 would read as
// fitted; the count and the fits' times stay.
TEST(WeibullAlgorithmComparisonGrid, NoValueShowsNoFigure) {
  CGridHost<CGridWeibullAlgorithmComparison> host(700, 200);
  CGridWeibullAlgorithmComparison& grid = host.Grid();
  CVizadivaWeibullComparison unit;
  for (CVizadivaWeibullComparison::CWeibullFitResults& fit : unit.m_aFitResults) {
    // A value other than zero, so the blank cell expected below must come from the distribution
    // having no fit and not from the figure being zero.
    fit.m_fProbabilityAboveObservedMean = 1.0f;
  }
  host.Create();
  grid.SetResults(unit);
  EXPECT_EQ(grid.GetTableText(false),
            QStringLiteral("\tWeibull\tWeibull\tMean\tProportion\tPower\tR\tElapsed\n"
                           "\tk\tA\t\tAbove\tDensity\tSquared\tTime\n"
                           "Algorithm\t\t(m/s)\t(m/s)\t\t(W/m2)\t\t(ms)\n"
                           "Maximum likelihood\t\t\t\t\t\t\t0\n"
                           "Least squares\t\t\t\t\t\t\t0\n"
                           "ZIdP\t\t\t\t\t\t\t0\n"
                           "Layoutra\t\t\t\t\t\t\t0\n"
                           "Actual data\t(0 time steps)\t\t\t\t\t\t"));
}

TEST(WeibullAlgorithmComparisonGrid, FixedWidthsColoursAlignmentsAndHintsOfEveryCell) {
  CGridHost<CGridWeibullAlgorithmComparison> host(700, 200);
  CGridWeibullAlgorithmComparison& grid = host.Grid();
  CVizadivaWeibullComparison unit;
  Fill(unit);
  host.Create();
  grid.SetResults(unit);
  // Joins or hints piling up over two calls would show in the counts below: one join and 56 hints
  // are expected, as after a single call.
  grid.SetResults(unit);  // a refill lays out the same table
  EXPECT_EQ(grid.frameShape(), QFrame::NoFrame);
  // The widths are the least ones: a column widens where its texts need
  // more in the grid's font, and then cuts none of them.
  const int widths[] = {125, 56, 56, 56, 69, 56, 56, 56};
  for (int col = -1; col < 7; ++col) {
    EXPECT_GE(grid.GetColumnWidth(col), widths[col + 1]) << col;
  }
  EXPECT_EQ(CutGridTexts(grid), std::vector<std::string>{});
  EXPECT_EQ(grid.FitFlexibleColumnsToWidth(), 1);  // every width is fixed
  EXPECT_EQ(grid.GetJoins().size(), 1u);
  for (int col = 0; col < 7; ++col) {
    // Row 0 stands for the fit rows and row 4 is the data row, which has its own colour.
    EXPECT_EQ(grid.GetCell(col, 0).GetBackColor(), platform::MakeColorRef(255, 255, 255)) << col;
    EXPECT_EQ(grid.GetCell(col, 4).GetBackColor(), platform::MakeColorRef(199, 233, 192)) << col;
    EXPECT_EQ(grid.GetCell(col, 2).GetAlignment(), platform::gridkit::UG_ALIGNRIGHT) << col;
  }
  // The exception to the right-aligned columns: the joined cell with the time steps.
  EXPECT_EQ(grid.GetCell(0, 4).GetAlignment(), platform::gridkit::UG_ALIGNLEFT);
  EXPECT_EQ(grid.GetCell(-1, 1).GetAlignment(), platform::gridkit::UG_ALIGNLEFT);
  // Eight rows of hints (headings included) in each of the seven columns.
  EXPECT_EQ(grid.GetCellHints().size(), 7u * 8u);
  QString hint;
  // Hints are asked for at a heading (row -3) and at a cell (row 3), since both belong to the
  // column's hint.
  ASSERT_TRUE(grid.OnHint(5, -3, hint));
  EXPECT_EQ(hint, QStringLiteral("A measure of how well the Weibull distribution fits the actual data"));
  ASSERT_TRUE(grid.OnHint(6, 3, hint));
  EXPECT_EQ(hint, QStringLiteral("The computation time required to calculate the Weibull parameters with this algorithm"));
  // Row headings have no hint, because the hint loop starts at column 0.
  EXPECT_FALSE(grid.OnHint(-1, 0, hint));
}

}  // namespace
}  // namespace ui
