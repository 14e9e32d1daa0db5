/*
 * Checks the table of ranked maxima against a real Gumbel fit of 25 made-up values. The first test
 * compares each column with the fit's own lists, read from their ends, along with headings, merged
 * ranges and widths. The second alters the lists of the formatter and of the fit to reach the
 * empty cells. Both rely on PrepareData having copied the lists, so a change to the fit shows
 * after another call.
 */
#include "grids/formatters/extreme_value_cdf_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;

// Expected texts are formatted from the fit's values by the engine's number formatting, so the
// tests check which value and how many decimals a cell uses.
std::string CdfCellText(float value, int decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

CVizadivaGumbelFit MakeTwentyFiveYearFit() {
  std::vector<float> maxima;
  for (int i = 0; i < 25; ++i) {
    // 9 and 25 share no factor, so each step from 0 to 24 occurs once: 18.0, 23.4, 28.8, 19.2 and
    // so on, up to 32.4. The maxima are distinct and unsorted, which leaves the ranking to the
    // fit.
    maxima.push_back(18.0f + static_cast<float>((i * 9) % 25) * 0.6f);
  }
  CVizadivaGumbelFit fit;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns one.
  EXPECT_TRUE(fit.Fit(maxima, aeolyx_engine_lib::CVizadivaSettingsGumbelFit(), 25.0f, "m/s", 0, 2));
  return fit;
}

TEST(ExtremeValueCDFTable, RanksLargestFirst) {
  const CVizadivaGumbelFit fit = MakeTwentyFiveYearFit();
  CGridFormatterExtremeValueAnalysisCDF formatter(fit);
  formatter.m_bStorms = 1;
  // Replaces the decimals read from the user preferences, so the expected texts do not depend on
  // them.
  formatter.m_nDecimals = 1;
  formatter.PrepareData();
  formatter.PrepareData();  // replaced, not appended
  const int n = static_cast<int>(fit.m_afTransformedValues.size());
  ASSERT_EQ(formatter.GetNumberOfRows(), n);
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 1).toStdString(), "(m/s)");
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 1).toStdString(), "Single Storm");
  EXPECT_EQ(formatter.GetColumnHeadingText(5, 0).toStdString(), "CDF (%)");
  EXPECT_EQ(formatter.GetColumnHeadingText(2, 0), QString());
  EXPECT_EQ(formatter.GetRowHeadingText(0, 0).toStdString(), "1");
  // Row n is one past the last, as rows count from 0.
  EXPECT_EQ(formatter.GetRowHeadingText(n, 0), QString());
  // Top row: the largest maximum; last row: the smallest.
  const auto last = static_cast<std::size_t>(n - 1);
  EXPECT_EQ(formatter.GetCellText(0, 0).toStdString(), CdfCellText(fit.m_afTransformedValues[last], 1));
  EXPECT_EQ(formatter.GetCellText(0, n - 1).toStdString(), CdfCellText(fit.m_afTransformedValues[0], 1));
  EXPECT_EQ(formatter.GetCellText(3, 0).toStdString(), CdfCellText(fit.m_afPlottingPositions[last] * 100.0f, 2));
  EXPECT_EQ(formatter.GetCellText(4, 0).toStdString(), CdfCellText(fit.m_afAnnualProbabilities[last] * 100.0f, 2));
  EXPECT_EQ(formatter.GetCellText(1, 0).toStdString(),
            CdfCellText(-std::log(-std::log(fit.m_afAnnualProbabilities[last])), 2));
  const std::size_t adjusted = fit.m_afFitReducedVariates.size();
  // Stops the test on an empty list, where the unsigned adjusted - 1 below would wrap around.
  ASSERT_GT(adjusted, 0u);
  EXPECT_EQ(formatter.GetCellText(2, 0).toStdString(), CdfCellText(fit.m_afFitReducedVariates[adjusted - 1], 2));
  EXPECT_FALSE(formatter.GetCellText(5, 0).isEmpty());
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 5, -2}}));
  EXPECT_EQ(formatter.GetColumnWidth(-1), 50);
  EXPECT_EQ(formatter.GetColumnWidth(2), 60);
  EXPECT_EQ(formatter.GetColumnWidth(5), 75);
}

// A non-positive annualised probability leaves its plotting position
// empty; rows beyond the regression's list have no adjusted position; a
// fit that failed keeps its rows with empty cells.
TEST(ExtremeValueCDFTable, EmptyCells) {
  CVizadivaGumbelFit fit = MakeTwentyFiveYearFit();
  CGridFormatterExtremeValueAnalysisCDF formatter(fit);
  formatter.PrepareData();
  const int n = formatter.GetNumberOfRows();
  // The cell reads the stored position, not the probability, so the position has to be set as
  // well. Index 0 is the smallest maximum and therefore shows in the bottom row, n - 1.
  formatter.m_afAnnualizedCDF[0] = 0.0f;
  formatter.m_afOriginalPositions[0] = aeolyx_engine_lib::MissingValue;
  // Three adjusted positions serve the top three rows, so row 2 still has a text and row 3 is the
  // first without.
  formatter.m_afAdjustedPositions.resize(3);
  EXPECT_EQ(formatter.GetCellText(1, n - 1), QString());
  EXPECT_FALSE(formatter.GetCellText(2, 2).isEmpty());
  EXPECT_EQ(formatter.GetCellText(2, 3), QString());
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 1).toStdString(), "Single Period");

  // This time the fit itself is changed, and PrepareData has to derive the missing position from
  // the negative probability, for which the logarithm is not defined.
  fit.m_afAnnualProbabilities[0] = -0.1f;
  formatter.PrepareData();
  EXPECT_EQ(formatter.m_afOriginalPositions[0], aeolyx_engine_lib::MissingValue);

  CVizadivaGumbelFit failed = MakeTwentyFiveYearFit();
  // Only the status is changed after a successful fit, so the lists stay filled. That gives n rows
  // with ranks, and the empty cells can come from the status alone.
  failed.m_eStatus = aeolyx_engine_lib::EGumbelFitStatus::NOT_FITTED;
  CGridFormatterExtremeValueAnalysisCDF empty(failed);
  empty.PrepareData();
  ASSERT_EQ(empty.GetNumberOfRows(), n);
  EXPECT_FALSE(empty.GetRowHeadingText(0, 0).isEmpty());
  for (int row = 0; row < empty.GetNumberOfRows(); ++row) {
    for (int col = 0; col < 6; ++col) {
      EXPECT_EQ(empty.GetCellText(col, row), QString()) << col << ", " << row;
    }
  }
}

}  // namespace
}  // namespace ui
