/*
 * Checks the comparison table cell by cell, both through a grid that displays the formatter and on
 * the formatter itself. The tests start from one device whose results lie on the default
 * thresholds, then shift single results, thresholds, sectors or pair counts and look at the texts
 * and colours that follow. Such changes are made before the formatter is constructed, since it
 * judges there; the test that removes the settings afterwards calls PrepareData itself.
 */
#include "grids/formatters/rsd_comparison_test_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest;
using aeolyx_engine_lib::SSpeedRangeResults;
using testing::SCellCase;

// A range of `pairs` pairs whose every result sits on the default bound
// `onBound` names, the others well inside.
void FillRange(SSpeedRangeResults& range, std::size_t pairs, float r2, float mean, float spread) {
  // The table heading needs only the number of deviations; the mean and the spread are set
  // directly below and not calculated from these zeros.
  range.m_afDeviations.assign(pairs, 0.0f);
  range.m_Regression.m_bValid = true;
  range.m_Regression.m_iCount = pairs;
  range.m_Regression.m_fR2 = r2;
  // The slope sits on its upper default bound and the offset on its lower one; only the range from
  // 4 to 16 m/s has rows for them.
  range.m_Regression.m_fSlope = 1.01f;
  range.m_Regression.m_fIntercept = -0.3f;
  range.m_DeviationStats.m_fMean = mean;
  range.m_DeviationStats.m_fSD = spread;
}

// Every value of the device sits exactly on a default threshold.
std::unique_ptr<CVizadivaValmerosaRSDComparisonTest> MakeTestOnTheBounds() {
  auto pTest = std::make_unique<CVizadivaValmerosaRSDComparisonTest>();
  // The mean sits on its upper bound here and on its lower bound in the second range, so both ends
  // are tested.
  FillRange(pTest->m_Above2MPS, 12345, 0.98f, 0.5f, 1.0f);
  FillRange(pTest->m_4to16MPS, 2000, 0.98f, -0.5f, 1.0f);
  // 800 of 1000 possible steps are 80 %, the default minimum availability.
  pTest->m_4to16MPS.m_RSDStats.m_nCount = 800;
  pTest->m_4to16MPS.m_RSDStats.m_nPossibleTimeSteps = 1000;
  pTest->m_4to16MPS.m_DominantSectors.m_aiSectors = {4};
  pTest->m_4to16MPS.m_DominantSectors.m_iSectorCount = 16;
  pTest->m_4to16MPS.m_DominantSectors.m_RSquared.m_fRSquared = 0.99f;
  pTest->m_4to16MPS.m_DominantSectors.m_RSquared.m_iCount = 500;
  // The thresholds come from these settings; with a null pointer the table has neither thresholds
  // nor verdicts.
  pTest->m_pSettings = std::make_unique<aeolyx_engine_lib::SRSDComparisonSettings>();
  return pTest;
}

class RSDComparisonTestTable : public testing::CFormattedGridTest {
 protected:

  testing::CInstalledTablePreferences m_preferences;
};

// Values exactly on their bounds pass; the default thresholds are written
// with three significant digits, the counts grouped.
TEST_F(RSDComparisonTestTable, ValuesOnTheirBoundsPassUnderTheDefaultThresholds) {
  const auto pTest = MakeTestOnTheBounds();
  // Two ratio decimals and three speed decimals: the offset reads -0.30 where the mean reads
  // -0.500.
  CGridFormatterVMRComparisonTest formatter(*pTest, 2, 3);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 10);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  const std::vector<std::vector<std::string>> rows = {
      {"> 2 m/s", "R\u00b2  (over 12,345 concurrent time steps)", "> 0.980", "0.980", "Pass"},
      {"", "Mean deviation (m/s)", "-0.500 to 0.500", "0.500", "Pass"},
      {"", "Standard deviation of deviation (m/s)", "< 1.00", "1.000", "Pass"},
      {"4 - 16 m/s", "Availability (%)", "> 80.0%", "80.00", "Pass"},
      {"", "Slope", "0.980 to 1.01", "1.01", "Pass"},
      {"", "Offset (m/s)", "-0.300 to 0.300", "-0.30", "Pass"},
      {"", "R\u00b2  (over 2,000 concurrent time steps)", "> 0.980", "0.980", "Pass"},
      {"", "R\u00b2 in dominant sector (sector 5 of 16)", "> 0.990", "0.990", "Pass"},
      {"", "Mean deviation (m/s)", "-0.500 to 0.500", "-0.500", "Pass"},
      {"", "Standard deviation of deviation (m/s)", "< 1.00", "1.000", "Pass"},
  };
  for (int row = 0; row < 10; ++row) {
    const auto& expected = rows[static_cast<std::size_t>(row)];
    // The range heading shows only on its first row.
    for (int col = -2; col < 3; ++col) {
      EXPECT_EQ(Grid().GetText(col, row).toStdString(), expected[static_cast<std::size_t>(col + 2)]) << col << ", " << row;
    }
  }
  const std::vector<SCellCase> headings = {
      {-2, -1, "CH 0,-2"}, {-1, -1, "Speed Range and Test"}, {0, -1, "Threshold"},
      {1, -1, "RSD vs. Reference"}, {2, -1, "Result"}};
  for (const SCellCase& c : headings) {
    EXPECT_EQ(formatter.GetColumnHeadingText(c.col, 0).toStdString(), c.text) << c.col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].m_iStartRow, 0);
  EXPECT_EQ(ranges[0].m_iEndRow, 2);
  EXPECT_EQ(ranges[1].m_iStartRow, 3);
  EXPECT_EQ(ranges[1].m_iEndRow, 9);
  // Row 10 is one past the last and row -1 one before the first; both must give an empty text
  // instead of indexing the row table.
  EXPECT_EQ(formatter.GetCellText(0, 10), QString());
  EXPECT_EQ(formatter.GetRowHeadingText(-1, 1), QString());
}

// Just outside a bound fails; the verdict and value colours darken from
// the second range on.
TEST_F(RSDComparisonTestTable, FailingRowsAndTheSecondRangeColours) {
  auto pTest = MakeTestOnTheBounds();
  // Shown with three decimals 0.5001 still reads 0.500, yet it fails, because the verdict rests on
  // the unrounded value. The slope of 1.0101, which reads 1.01 at two decimals, fails the same
  // way.
  pTest->m_Above2MPS.m_DeviationStats.m_fMean = 0.5001f;
  pTest->m_4to16MPS.m_Regression.m_fSlope = 1.0101f;
  CGridFormatterVMRComparisonTest formatter(*pTest, 2, 3);
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetText(2, 1).toStdString(), "Fail");
  EXPECT_EQ(Grid().GetText(2, 4).toStdString(), "Fail");
  struct SColourCase {
    int col;
    int row;
    platform::ColorRef colour;
  };
  // Columns 0, 1 and 2 are threshold, value and verdict. Row 3 begins the second range, where
  // white falls to 243 and the passing green 230, 255, 204 to 218, 255, 179; row 9 shows that the
  // shade lasts to the end.
  const std::vector<SColourCase> colours = {
      {0, 0, platform::MakeColorRef(255, 255, 255)},  {1, 0, platform::MakeColorRef(255, 255, 230)},
      {2, 0, platform::MakeColorRef(230, 255, 204)},  {2, 1, platform::MakeColorRef(255, 220, 220)},
      {0, 3, platform::MakeColorRef(243, 243, 243)},  {1, 3, platform::MakeColorRef(255, 254, 205)},
      {2, 3, platform::MakeColorRef(218, 255, 179)},  {2, 4, platform::MakeColorRef(255, 195, 195)},
      {1, 9, platform::MakeColorRef(255, 254, 205)},
  };
  for (const SColourCase& c : colours) {
    EXPECT_EQ(formatter.GetBackgroundColor(c.col, c.row), c.colour) << c.col << ", " << c.row;
    EXPECT_EQ(Grid().GetCell(c.col, c.row).GetBackColor(), c.colour) << c.col << ", " << c.row;
  }
}

// One sector is named by its number counted from 1; none or several are only counted, whatever
// their order, so {4, 5, 3} gives 3.
TEST_F(RSDComparisonTestTable, DominantSectorHeadingForNoneOneAndSeveral) {
  struct SCase {
    std::vector<std::uint64_t> sectors;
    std::int64_t count;
    const char* heading;
  };
  const std::vector<SCase> cases = {
      {{}, 16, "R\u00b2 in 0 dominant sectors (of 16 sectors)"},
      {{4}, 16, "R\u00b2 in dominant sector (sector 5 of 16)"},
      {{0}, 12, "R\u00b2 in dominant sector (sector 1 of 12)"},
      {{4, 5, 3}, 16, "R\u00b2 in 3 dominant sectors (of 16 sectors)"},
  };
  for (const SCase& c : cases) {
    auto pTest = MakeTestOnTheBounds();
    pTest->m_4to16MPS.m_DominantSectors.m_aiSectors = c.sectors;
    pTest->m_4to16MPS.m_DominantSectors.m_iSectorCount = c.count;
    const CGridFormatterVMRComparisonTest formatter(*pTest, 2, 3);
    EXPECT_EQ(formatter.GetRowHeadingText(7, 1).toStdString(), c.heading);
  }
}

// Changed thresholds are read from the test's settings, per range; a test
// not yet calculated shows no threshold, no figure and no verdict.
TEST_F(RSDComparisonTestTable, ThresholdsOfEachRangeAndATestWithoutSettings) {
  auto pTest = MakeTestOnTheBounds();
  // Each change touches one range. Rows 2 and 9 are the same quantity in the two ranges, and so
  // are rows 0 and 6, so a table that mixed up the two threshold sets would show it here.
  pTest->m_pSettings->m_Thresholds.m_Above2MPS.m_fMaximumStdDevOfDeviation = 1500.0f;
  pTest->m_pSettings->m_Thresholds.m_4to16MPS.m_fMinimumRSquaredOverall = 0.0f;
  // The availability stays at 80, so raising its minimum to 95 turns row 3 into a failure.
  pTest->m_pSettings->m_Thresholds.m_4to16MPS.m_fMinimumDRRInPercent = 95.0f;
  CGridFormatterVMRComparisonTest formatter(*pTest, 1, 2);
  EXPECT_EQ(formatter.GetCellText(0, 2).toStdString(), "< 1,500");
  EXPECT_EQ(formatter.GetCellText(0, 9).toStdString(), "< 1.00");
  EXPECT_EQ(formatter.GetCellText(0, 6).toStdString(), "> 0.00");
  EXPECT_EQ(formatter.GetCellText(0, 0).toStdString(), "> 0.980");
  EXPECT_EQ(formatter.GetCellText(0, 3).toStdString(), "> 95.0%");
  EXPECT_EQ(formatter.GetCellText(2, 3).toStdString(), "Fail");
  // The decimals given: ratio 1, speed 2.
  EXPECT_EQ(formatter.GetCellText(1, 3).toStdString(), "80.0");
  EXPECT_EQ(formatter.GetCellText(1, 1).toStdString(), "0.50");

  pTest->m_pSettings.reset();
  // The formatter still holds the verdicts from its construction; without this call IsMade would
  // stay true and the figures would remain.
  formatter.PrepareData();
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(formatter.GetCellText(col, row), QString()) << col << ", " << row;
    }
    EXPECT_EQ(formatter.GetBackgroundColor(2, row), formatter.GetBackgroundColor(0, row)) << "no verdict's colour";
  }
}

// A range of no pair, and one of a single pair: no line, no spread of
// deviations and no dominant-sector R2 was made, so those rows show no
// figure and neither pass nor fail; a single deviation is a mean, and the
// availability of the common period stays a figure.
TEST_F(RSDComparisonTestTable, ResultsOfTooFewPairsShowNoFigureAndNoVerdict) {
  // Rows 4 to 9 are slope, offset, R2, dominant-sector R2, mean and standard deviation; row 3 is
  // the availability, which stays judged without pairs. With one pair the mean in row 8 moves from
  // blank to judged.
  const struct {
    std::size_t m_nPairs;
    std::vector<int> m_aBlank;  // of the 4 to 16 m/s range, rows 3 to 9
    std::vector<int> m_aJudged;
  } cases[] = {
      {0, {4, 5, 6, 7, 8, 9}, {3}},
      {1, {4, 5, 6, 7, 9}, {3, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nPairs);
    auto pTest = MakeTestOnTheBounds();
    FillRange(pTest->m_4to16MPS, c.m_nPairs, 0.0f, 0.0f, 0.0f);
    // FillRange marks the regression valid, so this has to follow it. The dominant-sector count is
    // set separately because FillRange leaves it at the 500 given by MakeTestOnTheBounds.
    pTest->m_4to16MPS.m_Regression.m_bValid = false;
    pTest->m_4to16MPS.m_DominantSectors.m_RSquared.m_iCount = c.m_nPairs;
    const CGridFormatterVMRComparisonTest formatter(*pTest, 2, 3);
    for (const int row : c.m_aBlank) {
      EXPECT_EQ(formatter.GetCellText(1, row), QString()) << row;
      EXPECT_EQ(formatter.GetCellText(2, row), QString()) << row;
      // The threshold comes from the settings and stays visible without a result.
      EXPECT_FALSE(formatter.GetCellText(0, row).isEmpty()) << "the threshold of row " << row;
    }
    for (const int row : c.m_aJudged) {
      EXPECT_FALSE(formatter.GetCellText(1, row).isEmpty()) << row;
      EXPECT_FALSE(formatter.GetCellText(2, row).isEmpty()) << row;
    }
    EXPECT_EQ(formatter.GetCellText(2, 0).toStdString(), "Pass") << "the other range is judged";
  }
}

}  // namespace
}  // namespace ui
