/*
 * Checks the exceedance table on small fits whose probabilities can be worked out by hand. The
 * successful fits run with and without an exponent, so that values shown in plain units are told
 * apart from the powers the fit works on. A failed fit then shows that the rows remain while their
 * cells are blank.
 */
#include "grids/formatters/extreme_value_poe_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;
using aeolyx_engine_lib::CVizadivaSettingsGumbelFit;

std::string PoeCellText(double value, int decimals) {
  return utilities::FloatToString(static_cast<float>(value), utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

// Five maxima in any order, fitted on their own or on their squares; the
// table lists them largest first with the fit's own decimals.
TEST(ExtremeValuePOETable, RanksLargestFirstWithTheFitsDecimals) {
  struct SCase {
    float m_fExponent;
    std::int64_t m_nDecimals;
    int m_bStorms;
    const char* m_szSingle;
  };
  // The two cases differ in exponent, decimals and kind of event at once; each expected text below
  // depends on one of these or holds for both.
  for (const SCase& c : {SCase{1.0f, 1, 1, "Single Storm"}, SCase{2.0f, 3, 0, "Single Period"}}) {
    SCOPED_TRACE(c.m_fExponent);
    CVizadivaSettingsGumbelFit settings;
    settings.m_fExponent = c.m_fExponent;
    CVizadivaGumbelFit fit;
    // The maxima are unsorted, so the ranking has to come from the fit, and 1234.5 is there to
    // make the thousands separator appear.
    ASSERT_TRUE(fit.Fit({28.5f, 31.25f, 24.0f, 1234.5f, 26.75f}, settings, 5.0f, "m/s", 0, c.m_nDecimals));
    CGridFormatterExtremeValueAnalysisPOE formatter;
    formatter.m_pFit = &fit;
    formatter.m_bStorms = c.m_bStorms;
    formatter.PrepareData();
    formatter.PrepareData();  // replaced, not appended
    ASSERT_EQ(formatter.GetNumberOfRows(), 5);
    // The plain units, even where the fit works on a power of the values.
    EXPECT_EQ(formatter.GetColumnHeadingText(0, 1).toStdString(), "(m/s)");
    EXPECT_EQ(formatter.GetColumnHeadingText(1, 1).toStdString(), c.m_szSingle);
    EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Extreme Value");
    EXPECT_EQ(formatter.GetColumnHeadingText(3, 0).toStdString(), "POE (%)");
    EXPECT_EQ(formatter.GetColumnHeadingText(-1, 0), QString());
    EXPECT_EQ(formatter.GetRowHeadingText(0, 0), QString());

    const std::vector<float> expected{1234.5f, 31.25f, 28.5f, 26.75f, 24.0f};
    // Rank divided by one more than the number of maxima: the largest of five has 1 / 6 = 16.67 %,
    // the smallest 5 / 6 = 83.33 %.
    const std::vector<const char*> single{"16.67", "33.33", "50.00", "66.67", "83.33"};
    for (int row = 0; row < 5; ++row) {
      const auto r = static_cast<std::size_t>(row);
      EXPECT_EQ(formatter.GetCellText(0, row).toStdString(),
                PoeCellText(expected[r], static_cast<int>(c.m_nDecimals)));
      EXPECT_EQ(formatter.GetCellText(1, row).toStdString(), single[r]);
      // Five events in five years: the annual probability is the single one.
      EXPECT_EQ(formatter.GetCellText(2, row).toStdString(), single[r]);
      // The Gumbel exceedance 1 - exp(-exp(-(x - mode) / scale)), with x raised to the fit's
      // exponent first, because mode and scale belong to the transformed values. It is computed in
      // double and compared only after rounding to two decimals of a percent.
      const double fitted =
          1.0 - std::exp(-std::exp(-(std::pow(static_cast<double>(expected[r]), c.m_fExponent) - fit.m_fMode) /
                                   fit.m_fScale));
      EXPECT_EQ(formatter.GetCellText(3, row).toStdString(), PoeCellText(fitted * 100.0, 2));
    }
    // In "1,234.5" the separator stands at index 1.
    EXPECT_EQ(formatter.GetCellText(0, 0).toStdString().find(','), 1u) << "grouped thousands";
    // One column and one row past the last give an empty text instead of reading outside the
    // lists.
    EXPECT_EQ(formatter.GetCellText(4, 0), QString());
    EXPECT_EQ(formatter.GetCellText(0, 5), QString());
  }
}

TEST(ExtremeValuePOETable, LayoutAndAFitThatFailed) {
  CVizadivaGumbelFit fit;
  // A fit over zero years is refused, yet the maxima stay in the fit. That is why three rows are
  // expected below although no cell has a text.
  EXPECT_FALSE(fit.Fit({25.0f, 27.0f, 30.0f}, CVizadivaSettingsGumbelFit(), 0.0f, "", 0, 2));
  CGridFormatterExtremeValueAnalysisPOE formatter;
  formatter.m_pFit = &fit;
  formatter.PrepareData();
  ASSERT_EQ(formatter.GetNumberOfRows(), 3);
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 1).toStdString(), "()");
  for (int row = 0; row < 3; ++row) {
    for (int col = -1; col < 4; ++col) {
      EXPECT_EQ(formatter.GetCellText(col, row), QString()) << col << ", " << row;
    }
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 3, -2}}));
  // Only column -1 is hidden; other negative columns keep a width of 40.
  EXPECT_EQ(formatter.GetColumnWidth(-1), 0);
  EXPECT_EQ(formatter.GetColumnWidth(-2), 40);
  EXPECT_EQ(formatter.GetColumnWidth(0), 75);
  EXPECT_EQ(formatter.GetColumnWidth(3), 75);
  EXPECT_EQ(formatter.GetAlignment(2, -1), 36);
  EXPECT_EQ(formatter.GetAlignment(-1, 1), 36);
  EXPECT_EQ(formatter.GetAlignment(2, 1), 2);
}

}  // namespace
}  // namespace ui
