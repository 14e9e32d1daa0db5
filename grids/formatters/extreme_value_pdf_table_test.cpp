/*
 * Checks the bin table against the fit it was loaded from: cell texts are compared with the fit's
 * own edges and densities, formatted by the same number routine. Further cases set the endpoints
 * or the histogram by hand, to reach bin counts and fit states that real data would not give
 * directly.
 */
#include "grids/formatters/extreme_value_pdf_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;

std::string PdfCellText(float value, int decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

TEST(ExtremeValuePDFTable, BinsOfAFitOfSquaredSpeeds) {
  std::vector<float> maxima;
  for (int i = 0; i < 30; ++i) {
    // 7 and 30 share no factor, so (i * 7) % 30 takes each value from 0 to 29 once: the maxima are
    // 20.0 to 31.6 in steps of 0.4, distinct but unsorted.
    maxima.push_back(20.0f + static_cast<float>((i * 7) % 30) * 0.4f);
  }
  aeolyx_engine_lib::CVizadivaSettingsGumbelFit settings;
  settings.m_fExponent = 2.0f;
  CVizadivaGumbelFit fit;
  ASSERT_TRUE(fit.Fit(maxima, settings, 30.0f, "m/s", 0, 2));
  ASSERT_GE(fit.m_afHistogramBinEdges.size(), 2u);
  CGridFormatterExtremeValueAnalysisPDF formatter;
  formatter.m_pFit = &fit;
  // Differs from the 2 passed to Fit, so the endpoint checks below show that the table uses its
  // own decimals.
  formatter.m_nDecimals = 1;
  formatter.PrepareData();
  formatter.PrepareData();  // a second load gives the same table
  const int bins = static_cast<int>(fit.m_afHistogramBinEdges.size()) - 1;
  ASSERT_EQ(formatter.GetNumberOfRows(), bins);
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Bin Endpoints (" + fit.GetLabel() + ")");
  // With an exponent of 2 the bins are in squared units, and the label in the heading has to say
  // so.
  EXPECT_NE(fit.GetLabel().find("^"), std::string::npos);
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 0).toStdString(), "Bin");
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 1).toStdString(), "Upper");
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 0).toStdString(), "Fitted PDF");
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 1).toStdString(), "(%)");
  EXPECT_EQ(formatter.GetRowHeadingText(0, 0).toStdString(), "1");
  // Consecutive bins share their endpoints; densities in percent.
  for (int row = 0; row < bins; ++row) {
    const auto bin = static_cast<std::size_t>(row);
    EXPECT_EQ(formatter.GetCellText(0, row).toStdString(), PdfCellText(fit.m_afHistogramBinEdges[bin], 1)) << row;
    EXPECT_EQ(formatter.GetCellText(1, row).toStdString(), PdfCellText(fit.m_afHistogramBinEdges[bin + 1], 1)) << row;
    // The same float product as in the formatter, so both sides round alike and the texts can be
    // compared exactly.
    EXPECT_EQ(formatter.GetCellText(2, row).toStdString(), PdfCellText(fit.m_afHistogramDensity[bin] * 100.0f, 2)) << row;
    EXPECT_FALSE(formatter.GetCellText(3, row).isEmpty()) << row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}}));
  EXPECT_EQ(formatter.GetColumnWidth(0), 75);
}

// The bin-number column: 8 pixels per digit of the largest number, plus 10.
TEST(ExtremeValuePDFTable, BinNumberWidth) {
  CVizadivaGumbelFit fit;
  CGridFormatterExtremeValueAnalysisPDF formatter;
  formatter.m_pFit = &fit;
  struct SCase {
    std::size_t endpoints;
    int width;
  };
  for (const SCase& c : std::vector<SCase>{{2, 18}, {10, 18}, {11, 26}, {101, 34}}) {
    // Only the number of endpoints matters for the width, so zeros will do. 11 endpoints are 10
    // bins, the first count with two digits, and 101 are 100 bins, the first with three.
    formatter.m_afBinEndpoints.assign(c.endpoints, 0.0f);
    EXPECT_EQ(formatter.GetColumnWidth(-1), c.width) << c.endpoints;
  }
}

// A fit that did not succeed, and one without a histogram.
TEST(ExtremeValuePDFTable, FailedFitAndNoHistogram) {
  CVizadivaGumbelFit fit;
  EXPECT_FALSE(fit.Fit({25.0f}, aeolyx_engine_lib::CVizadivaSettingsGumbelFit(), 1.0f, "m/s", 0, 2));
  // Filled in by hand after the failed fit: the table then has two rows with data behind them, and
  // it is the fitted check alone that keeps the cells empty.
  fit.m_afHistogramBinEdges = {1.0f, 2.0f, 3.0f};
  fit.m_afHistogramDensity = {0.5f, 0.5f};
  CGridFormatterExtremeValueAnalysisPDF formatter;
  formatter.m_pFit = &fit;
  formatter.PrepareData();
  ASSERT_EQ(formatter.GetNumberOfRows(), 2);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(formatter.GetCellText(col, 0), QString()) << col;
  }
  // The densities stay at two entries, which shows that the row count follows the endpoints and
  // that loading again replaces the old ones.
  fit.m_afHistogramBinEdges.clear();
  formatter.PrepareData();
  EXPECT_EQ(formatter.GetNumberOfRows(), 0);
}

}  // namespace
}  // namespace ui
