/*
 * Checks both sector formatters against results filled in by hand, so each expected text, colour,
 * width and merge can be worked out from the numbers in the test. Each formatter is also displayed
 * in a hosted grid to confirm that the grid takes its column and row counts. The texts are then
 * read from the formatter itself through ExpectTexts, which uses cell coordinates with negative
 * heading rows and columns. The regression test edits its unit while formatters point at it, so
 * the order of its steps matters.
 */
#include "grids/formatters/sector_ratio_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::SCellCase;

class SectorRatioTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }

  void ExpectTexts(const CGridFormatter& formatter, const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      // Rows -2 and -1 become heading rows 0 and 1. The row is tested before the column, so the
      // corner case {-1, -1} is read as a column heading and not as a row heading.
      const QString text = c.row < 0 ? formatter.GetColumnHeadingText(c.col, c.row + 2)
                           : c.col < 0 ? formatter.GetRowHeadingText(c.row, 0)
                                       : formatter.GetCellText(c.col, c.row);
      EXPECT_EQ(text.toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Declared before the grid host, so it is constructed first and destroyed last.
  testing::CInstalledTablePreferences m_preferences;
  testing::CGridHost<CGridFormattedData> m_host{700, 400};
};

// Sixteen sectors; the reference lacks sector 3's values and has no
// record at all for the last sector.
TEST_F(SectorRatioTables, SpeedRatioBySector) {
  aeolyx_engine_lib::CVizadivaSpeedRatioBySector result;
  result.m_sLabelFirst = "Site";
  result.m_sLabelSecond = "Reference";
  for (int s = 0; s < 16; ++s) {
    auto& target = result.m_SectorStatsFirst.m_aSectors.emplace_back();
    target.m_nCount = 1000 + static_cast<std::uint64_t>(s);
    // Sector 1 gets 6.1, which against a reference of 5.0 gives the expected ratio 1.22.
    target.m_fMean = 6.0f + 0.1f * static_cast<float>(s);
    // The reference ends up with 15 records against the target's 16, so row 15 exercises the
    // formatter's bounds check on the shorter side.
    if (s < 15) {
      auto& reference = result.m_SectorStatsSecond.m_aSectors.emplace_back();
      // Sector 3 has no values but still carries a mean of 5.0 below, so the empty cell expected
      // there proves that the count decides and not the mean.
      reference.m_nCount = s == 3 ? 0 : 900;
      reference.m_fMean = 5.0f;
    }
  }
  // The totals are set by hand but agree with the sectors: 1000 to 1015 add up to 16120, and 14
  // reference sectors of 900 make 12600.
  result.m_SectorStatsFirst.m_AllSectors.m_nCount = 16120;
  result.m_SectorStatsFirst.m_AllSectors.m_fMean = 6.75f;
  result.m_SectorStatsSecond.m_AllSectors.m_nCount = 12600;
  result.m_SectorStatsSecond.m_AllSectors.m_fMean = 5.0f;
  // Must run before the formatter is built, because the formatter copies the result and takes its
  // number of sectors from the ratios.
  result.CalculateRatios();
  CGridFormatterSpeedRatioBySector formatter(result, 3);
  m_host.Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 6);
  // Sixteen sectors and the total row.
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 17);
  ExpectTexts(formatter, {
      {0, 0, "0\u00b0"}, {0, 1, "22.5\u00b0"}, {0, 2, "45\u00b0"}, {0, 15, "337.5\u00b0"},
      {1, 1, "6.100"}, {2, 1, "1,001"}, {3, 1, "5.000"}, {4, 1, "900"}, {5, 1, "1.22"},
      // The target alone has values.
      {1, 3, "6.300"}, {3, 3, ""}, {4, 3, "0"}, {5, 3, ""},
      {4, 15, "0"}, {3, 15, ""}, {5, 15, ""},
      {0, 16, "Total"}, {1, 16, "6.750"}, {2, 16, "16,120"}, {4, 16, "12,600"}, {5, 16, "1.35"},
      {-1, 0, "1"}, {-1, 15, "16"}, {-1, 16, ""},
      {1, -2, "Site"}, {1, -1, "Mean Speed (m/s)"}, {3, -2, "Reference"}, {4, -1, "Occurrences"},
      {5, -2, "T/R Mean"}, {5, -1, "Speed Ratio"}, {0, -1, "Midpoint"}, {-1, -1, "Sector"},
  });
  EXPECT_EQ(formatter.GetBackgroundColor(1, 16), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(1, 15), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetAlignment(0, 3), 1);
  EXPECT_EQ(formatter.GetAlignment(2, 3), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 36);
  // Column 6 is one past the last and gets the fallback width of 100.
  const std::vector<std::pair<int, int>> widths = {{-1, 40}, {0, 60}, {1, 100}, {2, 70}, {5, 80}, {6, 100}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 4, -2}}));

  // 36 sectors: whole degrees.
  aeolyx_engine_lib::CVizadivaSpeedRatioBySector fine;
  // The ratios alone set the number of rows, so the midpoints can be checked with both sides left
  // empty. The step is 360 / 36 = 10 degrees, which puts row 35 at 350.
  fine.m_afRatios.assign(36, 1.0f);
  const CGridFormatterSpeedRatioBySector tens(fine, 2);
  EXPECT_EQ(tens.GetCellText(0, 1), QStringLiteral("10\u00b0"));
  EXPECT_EQ(tens.GetCellText(0, 35), QStringLiteral("350\u00b0"));
}

// Four sectors against at least 20 points and an R2 of 0.9: a good fit,
// one without points, one with a low R2 and one with too few points.
TEST_F(SectorRatioTables, RegressionBySector) {
  aeolyx_engine_lib::CVizadivaRegressionBySector unit;
  unit.m_Settings.m_iMinimumCount = 20;
  unit.m_Settings.m_fMinimumR2 = 0.9f;
  // Each pair is a sector's count and its R2.
  const std::vector<std::pair<std::uint64_t, float>> fits = {{30, 0.95f}, {0, 0.0f}, {30, 0.5f}, {10, 0.99f}};
  for (std::size_t s = 0; s < fits.size(); ++s) {
    auto& bin = unit.m_aBins.emplace_back();
    bin.m_fSectorMidpoint = 90.0f * static_cast<float>(s);
    bin.m_Regression.m_iCount = fits[s].first;
    bin.m_Regression.m_bValid = fits[s].first > 1;
    bin.m_Regression.m_fR2 = fits[s].second;
    // Slope and intercept are filled in for every sector, the empty one included, so its blank
    // cells must come from the outcome of the fit and not from missing numbers.
    bin.m_Regression.m_fSlope = 1.05f;
    bin.m_Regression.m_fIntercept = -0.25f;
  }
  // The bins add up to only 70 points, so the expected "1,070" shows that the summary row reads
  // this field and does not sum the bins.
  unit.m_iTotalCount = 1070;
  const platform::ColorRef flag = platform::MakeColorRef(255, 220, 220);
  CGridFormatterRegressionBySector formatter(unit, flag);
  m_host.Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 5);
  ExpectTexts(formatter, {
      {0, 0, "0"}, {0, 3, "270"}, {1, 0, "30"}, {2, 0, "1.050"}, {3, 0, "-0.250"}, {4, 0, "0.950"},
      {1, 1, "0"}, {2, 1, ""}, {4, 1, ""},
      {0, 4, ""}, {1, 4, "1,070"}, {2, 4, ""}, {-1, 4, "All"}, {-1, 3, "4"},
      {0, -2, "Sector"}, {0, -1, "Midpoint (\u00b0)"}, {1, -2, "Occurrences"}, {2, -2, "Regression"},
      {2, -1, "Slope"}, {3, -1, "Intercept"}, {4, -1, "R2"}, {-1, -1, "Sector"},
  });
  // One pair makes no line: its count stays, and no figure of a fit.
  unit.m_aBins[1].m_Regression.m_iCount = 1;
  // Shares the unit with the first formatter; both see the count of 1 just set.
  const CGridFormatterRegressionBySector onePair(unit, flag);
  EXPECT_EQ(onePair.GetCellText(1, 1).toStdString(), "1");
  for (const int col : {2, 3, 4}) {
    EXPECT_EQ(onePair.GetCellText(col, 1), QString()) << col;
  }
  // Puts the count back to the one in fits before the colours are checked through the first
  // formatter.
  unit.m_aBins[1].m_Regression.m_iCount = 0;
  // Expected colours of one sector row.
  struct Case {
    int row;
    bool grey;       // slope and intercept
    bool countFlag;  // column 1
    bool r2Flag;     // column 4
  };
  // Against 20 points and 0.9: row 0 passes both, row 1 fails both with 0 and 0.0, row 2 fails
  // only on R2 with 0.5, and row 3 fails only on its 10 points despite an R2 of 0.99.
  const Case cases[] = {{0, false, false, false}, {1, true, true, true}, {2, true, false, true}, {3, true, true, false}};
  for (const Case& c : cases) {
    for (const int col : {2, 3}) {
      EXPECT_EQ(formatter.GetTextColor(col, c.row), c.grey ? formatter.m_crGrey : formatter.m_crText) << c.row;
    }
    // The count keeps the normal text colour even where its background is flagged.
    EXPECT_EQ(formatter.GetTextColor(1, c.row), formatter.m_crText) << c.row;
    EXPECT_EQ(formatter.GetBackgroundColor(1, c.row), c.countFlag ? flag : formatter.m_crBackground) << c.row;
    EXPECT_EQ(formatter.GetBackgroundColor(4, c.row), c.r2Flag ? flag : formatter.m_crBackground) << c.row;
    // The reverse holds for the slope: its text may be grey, but its background stays plain.
    EXPECT_EQ(formatter.GetBackgroundColor(2, c.row), formatter.m_crBackground) << c.row;
  }
  // Row 4 is the summary row after four sectors.
  EXPECT_EQ(formatter.GetBackgroundColor(2, 4), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetAlignment(0, 4), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 3), 2);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{2, -2, 4, -2}, {1, -2, 1, -1}}));
  // Column 5 does not exist and gets the fallback width of 60.
  const std::vector<std::pair<int, int>> widths = {{-1, 38}, {0, 62}, {1, 70}, {4, 55}, {5, 60}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
}

}  // namespace
}  // namespace ui
