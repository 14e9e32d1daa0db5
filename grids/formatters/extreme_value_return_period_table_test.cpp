/*
 * Checks the return-period table on one fit that succeeds and one that fails. The expected speed
 * is asked from the fit itself, so the test covers the choice of row, the formatting and the
 * blanks, not the numbers of the fit.
 */
#include "grids/formatters/extreme_value_return_period_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;

// Twenty annual maxima over twenty years, fitted by the simple method.
CVizadivaGumbelFit MakeTwentyYearFit() {
  std::vector<float> maxima;
  for (int i = 0; i < 20; ++i) {
    // 7 and 20 share no factor, so every step from 0 to 19 occurs once: 20.0 to 29.5 in steps of
    // 0.5, out of order.
    maxima.push_back(20.0f + static_cast<float>((i * 7) % 20) * 0.5f);
  }
  CVizadivaGumbelFit fit;
  // EXPECT and not ASSERT, because the fatal macros return without a value and so cannot be used
  // in a function that returns one.
  EXPECT_TRUE(fit.Fit(maxima, aeolyx_engine_lib::CVizadivaSettingsGumbelFit(), 20.0f, "m/s", 0, 2));
  return fit;
}

TEST(ExtremeValueReturnPeriodTable, PeriodsAndTheirSpeeds) {
  const CVizadivaGumbelFit fit = MakeTwentyYearFit();
  CGridFormatterExtremeValueAnalysisReturnPeriod formatter(fit);
  // Replaces the decimals taken from the user's preferences, so that the expected texts do not
  // depend on them.
  formatter.m_nDecimals = 2;
  ASSERT_EQ(formatter.GetNumberOfRows(), 20);
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Return");
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 1).toStdString(), "Period (yr)");
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 0).toStdString(), "Extreme Wind");
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 1).toStdString(), "Speed (m/s)");
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 1), QString());
  EXPECT_EQ(formatter.GetCellText(0, 0).toStdString(), "5");
  EXPECT_EQ(formatter.GetCellText(0, 9).toStdString(), "50");
  EXPECT_EQ(formatter.GetCellText(0, 19).toStdString(), "100");
  EXPECT_EQ(formatter.GetCellText(1, 9).toStdString(),
            utilities::FloatToString(fit.GetSpeedForReturnPeriod(50.0f), utilities::FLOAT_TEXT_FIXED_DECIMALS, 2));
  // Longer periods give higher speeds, all above the largest maximum's
  // neighbourhood.
  for (int row = 1; row < 20; ++row) {
    // Compares the displayed numbers, so two decimals must also be enough to tell neighbouring
    // periods apart. An empty text converts to 0, and two empty neighbours would fail as well.
    EXPECT_LT(formatter.GetCellText(1, row - 1).toFloat(), formatter.GetCellText(1, row).toFloat()) << row;
  }
  EXPECT_EQ(formatter.GetColumnWidth(-1), 0);
  EXPECT_EQ(formatter.GetColumnWidth(0), 80);
  EXPECT_EQ(formatter.GetColumnWidth(1), 100);
  EXPECT_EQ(formatter.GetAlignment(1, 3), 2);
  EXPECT_EQ(formatter.GetAlignment(1, -1), 36);
  // Row 20 is one past the last period.
  EXPECT_EQ(formatter.GetCellText(1, 20), QString());
}

// A fit that did not converge keeps its rows and periods, without speeds.
TEST(ExtremeValueReturnPeriodTable, FitThatFailedKeepsThePeriods) {
  CVizadivaGumbelFit fit;
  // A single maximum is too little for a fit.
  EXPECT_FALSE(fit.Fit({25.0f}, aeolyx_engine_lib::CVizadivaSettingsGumbelFit(), 1.0f, "m/s", 0, 2));
  CGridFormatterExtremeValueAnalysisReturnPeriod formatter(fit);
  ASSERT_EQ(formatter.GetNumberOfRows(), 20);
  for (int row = 0; row < 20; ++row) {
    EXPECT_FALSE(formatter.GetCellText(0, row).isEmpty()) << row;
    EXPECT_EQ(formatter.GetCellText(1, row), QString()) << row;
  }
}

}  // namespace
}  // namespace ui
