/*
 * Fills a pair's results by hand, shows the formatter in a grid and compares the texts, headings,
 * merged ranges and colours that come out. The first test changes the pair between two displays,
 * which works because the formatter keeps a pointer to the pair and not a copy. The second checks
 * layout and colours alone, so a pair without any figures is enough. Both run on one fixture that
 * supplies the grid and the preferences.
 */
#include "grids/formatters/annex_s_pair_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CAnnexSAnemometerPairSettingsAndCalculations;

class AnnexSPairTable : public testing::CFormattedGridTest {
 protected:

  // The values of the data column, row by row.
  std::vector<std::string> Values() {
    std::vector<std::string> values;
    // The row count comes from the grid, so a missing or extra row gives a vector of another
    // length and fails the comparison.
    for (int row = 0; row < Grid().GetNumberOfRows(); ++row) {
      values.push_back(Grid().GetText(0, row).toStdString());
    }
    return values;
  }

  // As a member it is constructed before the test body and destroyed after it, so it is in place
  // for each display.
  testing::CInstalledTablePreferences m_preferences;
};

// A calculated pair with a valid line; then the same line made invalid,
// and a pair not yet calculated.
TEST_F(AnnexSPairTable, TheFiguresShowOnlyWhenTheirCalculationHolds) {
  CAnnexSAnemometerPairSettingsAndCalculations pair;
  auto& calculations = pair.m_Calculations;
  calculations.m_Regression.m_bValid = true;
  calculations.m_Regression.m_iCount = 52560;
  calculations.m_Regression.m_fSlope = 0.98766f;
  calculations.m_Regression.m_fIntercept = -0.12345f;
  calculations.m_Regression.m_fR2 = 0.9876f;
  // Both vectors get the same length, which row 4 shows as 1,234; it is independent of the
  // regression's count in row 0.
  calculations.m_afUnshadedResiduals.assign(1234, 0.0f);
  calculations.m_aiUnshadedSteps.assign(1234, 0);
  calculations.m_fAmplitude = 0.0456f;
  // With no decimals 359.6 is written as 360; it is not wrapped round to 0.
  calculations.m_fPhase = 359.6f;
  calculations.m_ResidualStats.m_fSD = 0.3214f;
  calculations.m_CorrectedResidualStats.m_fSD = 0.2999f;
  CGridFormatterCorrectTowerDistortionAnnexS formatter(pair);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 9);
  EXPECT_EQ(Values(), (std::vector<std::string>{"52,560", "0.9877", "-0.1235", "0.988", "1,234", "0.046", "360",
                                                "0.321", "0.300"}));

  // Losing the line blanks slope, intercept and R2, but its point count and the figures of the fit
  // and the residuals stay.
  calculations.m_Regression.m_bValid = false;
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Values(),
            (std::vector<std::string>{"52,560", "", "", "", "1,234", "0.046", "360", "0.321", "0.300"}));

  // Here the fit's point count is blank too, while the regression's count is still written, as 0.
  const CAnnexSAnemometerPairSettingsAndCalculations notCalculated;
  CGridFormatterCorrectTowerDistortionAnnexS empty(notCalculated);
  Grid().DisplayFormatter(empty, false);
  EXPECT_EQ(Values(), (std::vector<std::string>{"0", "", "", "", "", "", "", "", ""}));
}

// The three block names once each over 4, 3 and 2 rows, the properties with
// their units, the blocks' colours.
TEST_F(AnnexSPairTable, BlocksHeadingsAndColours) {
  const CAnnexSAnemometerPairSettingsAndCalculations pair;
  CGridFormatterCorrectTowerDistortionAnnexS formatter(pair);
  Grid().DisplayFormatter(formatter, false);
  const std::vector<std::string> blocks = {"Regression", "", "", "", "Sin curve fit", "", "", "SD of Residuals", ""};
  const std::vector<std::string> properties = {"Points", "Slope", "Intercept (m/s)", "R2", "Points",
                                               "Amplitude (m/s)", "Phase (\u00b0)", "Uncorrected (m/s)",
                                               "Corrected (m/s)"};
  // Heading column 0 lies at grid column -2 and heading column 1 at -1, next to the data in column
  // 0.
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(formatter.GetRowHeadingText(row, 0).toStdString(), blocks[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(Grid().GetText(-1, row).toStdString(), properties[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(formatter.GetAlignment(-2, row), 33) << row;
  }
  EXPECT_EQ(Grid().GetText(-2, -1).toStdString(), "Variable");
  EXPECT_EQ(Grid().GetText(0, -1).toStdString(), "Value");
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 3u);
  // The end row is inclusive, so a difference of 3 means a block of four rows.
  EXPECT_EQ(ranges[0].m_iEndRow - ranges[0].m_iStartRow, 3);
  EXPECT_EQ(ranges[1].m_iEndRow - ranges[1].m_iStartRow, 2);
  EXPECT_EQ(ranges[2].m_iEndRow - ranges[2].m_iStartRow, 1);
  // Pale amber and pale blue at lightness 240, then a fixed pale green.
  const platform::ColorRef regression = formatter.GetBackgroundColor(0, 3);
  EXPECT_EQ(regression, SetColorLightness(platform::MakeColorRef(250, 193, 39), 240));
  EXPECT_GT(platform::GetRed(regression), platform::GetBlue(regression));
  EXPECT_GT(platform::GetBlue(formatter.GetBackgroundColor(0, 4)), platform::GetRed(formatter.GetBackgroundColor(0, 4)));
  // Row 6 is the last of the sine fit's rows 4 to 6 and must match the first.
  EXPECT_EQ(formatter.GetBackgroundColor(0, 6), formatter.GetBackgroundColor(0, 4));
  EXPECT_EQ(Grid().GetCell(0, 8).GetBackColor(), platform::MakeColorRef(237, 253, 234));
  EXPECT_NE(regression, formatter.GetBackgroundColor(0, 4));
}

}  // namespace
}  // namespace ui
