/*
 * Fills a comparison's result fields by hand, without running the analysis, and reads the table
 * back both through the displayed grid and straight from the formatter. SetResults must come first
 * in a test, since it creates the settings and replaces the bins, status and warnings that the
 * table is drawn from. The formatter keeps only a pointer to the fixture's comparison, so a test
 * may change the results afterwards and query the same formatter again. Grid rows count from 0 for
 * data, with negative rows for headings and column -1 for the row headings.
 */
#include "grids/formatters/in_situ_comparison_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using Comparison = aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers;
using testing::SCellCase;

// The plain colours, before any darkening. Cells of the overall row and the marked root sum square
// are compared with literal colours instead, as they are darker shades of these.
constexpr platform::ColorRef kInSituWhite = platform::MakeColorRef(255, 255, 255);
constexpr platform::ColorRef kInSituRed = platform::MakeColorRef(246, 106, 105);
constexpr platform::ColorRef kInSituGreen = platform::MakeColorRef(168, 220, 184);
constexpr platform::ColorRef kInSituYellow = platform::MakeColorRef(241, 234, 99);
constexpr platform::ColorRef kInSituGrey = platform::MakeColorRef(209, 209, 209);

// One bin's input. The periods are given as counts because the table shows how many points a bin
// holds, not their values.
struct SBin {
  float centre;
  std::size_t training;
  std::size_t verification;
  float rootSumSquare;
};

class InSituComparisonTable : public testing::CFormattedGridTest {
 protected:

  // A run with at least 3 points per bin and the bins given.
  void SetResults(std::int32_t status, std::vector<std::int32_t> warnings, const std::vector<SBin>& bins) {
    m_comparison.m_pSettings =
        std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers>(m_workbook);
    // With a minimum of 3, the counts of 2 used below fall short and those of 5 suffice.
    m_comparison.m_pSettings->m_nMinimumPointsPerBin = 3;
    m_comparison.m_Results.m_aBins.clear();
    for (const SBin& bin : bins) {
      // The bin is built from its centre alone, and the expected edges lie 0.5 to either side: 3.0
      // gives 2.5 and 3.5. The reference is used only within this pass, because the next
      // emplace_back may move the bins.
      Comparison::CSpeedBin& data = m_comparison.m_Results.m_aBins.emplace_back(bin.centre);
      data.m_afTrainingPrimary.assign(bin.training, 5.0f);
      data.m_afVerificationPrimary.assign(bin.verification, 5.0f);
      // One estimate per verification point, so that the deviations can show; a test that wants
      // them blank clears this vector after SetResults.
      data.m_afVerificationEstimate.assign(bin.verification, 5.0f);
      // Both deviations have more digits than the four decimals shown, so rounding is tested too:
      // 0.01234 reads 0.0123 and -0.00006 reads -0.0001, keeping its sign. The root sum square is
      // set separately and is not derived from them, which lets each test choose its verdict
      // freely.
      data.m_fSystematicDeviation = 0.01234f;
      data.m_fStatisticalDeviation = -0.00006f;
      data.m_fRootSumSquare = bin.rootSumSquare;
    }
    m_comparison.m_Results.m_iStatus = status;
    m_comparison.m_Results.m_aiWarnings = std::move(warnings);
  }

  testing::CInstalledTablePreferences m_preferences;
  // Declared before the comparison, and so destroyed after it, because the comparison's settings
  // are constructed from this workbook.
  aeolyx_engine_lib::CWorkbook m_workbook;
  Comparison m_comparison;
};

// Each verdict of a bin with its colours: too few points in either period,
// above 0.2, above 0.1 (0.2 itself), and a pass (0.1 itself).
TEST_F(InSituComparisonTable, VerdictsOfTheBinsAndTheirColours) {
  // The count of 1234 is there to show the thousands separator, both in its own bin and in the
  // total.
  SetResults(Comparison::FAILED, {Comparison::ROOT_SUM_SQUARE_ABOVE_LIMIT},
             {{3.0f, 2, 5, 0.05f}, {4.0f, 5, 2, 0.05f}, {5.0f, 1234, 5, 0.25f}, {6.0f, 5, 5, 0.2f},
              {7.0f, 5, 5, 0.1f}});
  CGridFormatterInSituComparisonResults formatter(m_comparison);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);  // no suggestion: the test failed
  ASSERT_EQ(Grid().GetNumberOfColumns(), 9);
  // Each row starts with its heading, so column col is found at index col + 1. The second bin has
  // only 2 verification points and shows no deviations, while the first, short of training points
  // only, still does. The totals are 2 + 5 + 1234 + 5 + 5 = 1251 and 5 + 2 + 5 + 5 + 5 = 22.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "3.0", "2.5", "3.5", "2", "5", "0.0123", "-0.0001", "0.0500", "Fail due to insufficient data"},
      {"2", "4.0", "3.5", "4.5", "5", "2", "", "", "", "Fail due to insufficient data"},
      {"3", "5.0", "4.5", "5.5", "1,234", "5", "0.0123", "-0.0001", "0.2500", "Fail"},
      {"4", "6.0", "5.5", "6.5", "5", "5", "0.0123", "-0.0001", "0.2000", "Root sum square exceeds 0.1 m/s"},
      {"5", "7.0", "6.5", "7.5", "5", "5", "0.0123", "-0.0001", "0.1000", "Pass"},
      {"", "Overall", "", "", "1,251", "22", "", "", "", formatter.GetCellText(8, 5).toStdString()},
  };
  for (int row = 0; row < 6; ++row) {
    for (int col = -1; col < 9; ++col) {
      EXPECT_EQ(Grid().GetText(col, row).toStdString(), rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col + 1)])
          << col << ", " << row;
    }
  }
  // The table above takes this cell's expected text from the formatter itself, so only this
  // comparison ties it to the results.
  EXPECT_EQ(formatter.GetCellText(8, 5).toStdString(), m_comparison.m_Results.GetResultText());
  // A bin's centre and edges stand without data; its counts and
  // deviations, and the overall row, do not.
  for (int col = 0; col < 9; ++col) {
    EXPECT_EQ(Grid().RestsOnTheSelection(col, 2), col > 2) << col;
    EXPECT_TRUE(Grid().RestsOnTheSelection(col, 5)) << col;
  }
  EXPECT_FALSE(formatter.GetCellText(8, 5).isEmpty());
  // Columns 3, 4, 7 and 8 of each bin.
  const std::vector<std::vector<platform::ColorRef>> colours = {
      {kInSituRed, kInSituGreen, kInSituWhite, kInSituGrey}, {kInSituGreen, kInSituRed, kInSituWhite, kInSituGrey}, {kInSituGreen, kInSituGreen, kInSituRed, kInSituRed},
      {kInSituGreen, kInSituGreen, kInSituYellow, kInSituYellow}, {kInSituGreen, kInSituGreen, kInSituGreen, kInSituGreen}};
  const std::vector<int> columns = {3, 4, 7, 8};
  for (int bin = 0; bin < 5; ++bin) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      EXPECT_EQ(Grid().GetCell(columns[i], bin).GetBackColor(), colours[static_cast<std::size_t>(bin)][i])
          << columns[i] << ", " << bin;
    }
    EXPECT_EQ(formatter.GetBackgroundColor(0, bin), kInSituWhite) << bin;
  }
  // The overall row darker by 12 of lightness, its verdict red.
  EXPECT_EQ(formatter.GetBackgroundColor(0, 5), platform::MakeColorRef(243, 243, 243));
  EXPECT_EQ(formatter.GetBackgroundColor(8, 5), platform::MakeColorRef(244, 81, 81));
}

// Without a line of the training pairs a bin of enough verification pairs
// has no estimates: its deviations stay blank, its verdict stands.
TEST_F(InSituComparisonTable, ABinWithoutEstimatesShowsNoDeviations) {
  SetResults(Comparison::INSUFFICIENT_DATA, {}, {{4.0f, 0, 5, 0.0f}, {5.0f, 5, 5, 0.05f}});
  // Must follow SetResults, which has just given this bin five estimates. The second bin keeps its
  // own and shows the contrast.
  m_comparison.m_Results.m_aBins[0].m_afVerificationEstimate.clear();
  CGridFormatterInSituComparisonResults formatter(m_comparison);
  Grid().DisplayFormatter(formatter, false);
  for (int col = 5; col < 8; ++col) {
    EXPECT_EQ(Grid().GetText(col, 0).toStdString(), "") << col;
    EXPECT_FALSE(Grid().GetText(col, 1).isEmpty()) << col;
  }
  EXPECT_EQ(Grid().GetText(4, 0).toStdString(), "5");
  EXPECT_EQ(Grid().GetText(8, 0).toStdString(), "Fail due to insufficient data");
}

// A pass with the warning adds the suggestion: the largest root sum square,
// whose first bin is marked darker; the overall verdict is yellow.
TEST_F(InSituComparisonTable, SuggestionRowMarksTheFirstBinWithTheLargestRootSumSquare) {
  // Bins 1 and 2 tie at 0.18, so the mark has to settle on the earlier one. Four bins, the overall
  // row and the suggestion row make six rows.
  SetResults(Comparison::PASSED, {Comparison::ROOT_SUM_SQUARE_ABOVE_LIMIT},
             {{4.0f, 5, 5, 0.15f}, {5.0f, 5, 5, 0.18f}, {6.0f, 5, 5, 0.18f}, {7.0f, 5, 5, 0.05f}});
  CGridFormatterInSituComparisonResults formatter(m_comparison);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  // The named string keeps the characters behind c_str() alive while the cases are used.
  const std::string result = m_comparison.m_Results.GetResultText();
  const std::vector<SCellCase> cells = {
      {-1, 4, ""}, {0, 4, "Overall"}, {8, 4, result.c_str()},
      {-1, 5, ""}, {0, 5, "Uncertainty suggestion"}, {7, 5, "0.1800"}, {3, 5, ""}, {8, 5, ""},
  };
  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(formatter.GetBackgroundColor(7, 1), platform::MakeColorRef(237, 227, 62));
  EXPECT_EQ(formatter.GetBackgroundColor(7, 2), kInSituYellow);
  EXPECT_EQ(formatter.GetBackgroundColor(7, 0), kInSituYellow);
  EXPECT_EQ(formatter.GetBackgroundColor(8, 4), platform::MakeColorRef(239, 229, 76));
  // The labels of the two closing rows are left-aligned, whereas a bin's midpoint in the same
  // column is right-aligned.
  EXPECT_EQ(formatter.GetAlignment(0, 4), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 5), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 3), 2);

  // Without the warning a pass has no suggestion but keeps its mark; a
  // failed test with the warning has neither.
  struct SCase {
    std::int32_t status;
    std::vector<std::int32_t> warnings;
    platform::ColorRef binColour;
  };
  // Only the status and warnings change here; the bins stay, so the row count is four bins plus
  // the overall row in both cases.
  const std::vector<SCase> cases = {{Comparison::PASSED, {}, platform::MakeColorRef(237, 227, 62)},
                                    {Comparison::FAILED, {Comparison::ROOT_SUM_SQUARE_ABOVE_LIMIT}, kInSituYellow}};
  for (const SCase& c : cases) {
    m_comparison.m_Results.m_iStatus = c.status;
    m_comparison.m_Results.m_aiWarnings = c.warnings;
    EXPECT_EQ(formatter.GetNumberOfRows(), 5) << c.status;
    EXPECT_EQ(formatter.GetBackgroundColor(7, 1), c.binColour) << c.status;
  }
}

// Headings with the periods over all columns; no bins leave the overall
// row alone, on darkened purple for a test not run.
TEST_F(InSituComparisonTable, HeadingsAndAComparisonWithoutBins) {
  SetResults(Comparison::NOT_RUN, {}, {});
  CGridFormatterInSituComparisonResults formatter(m_comparison);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  const auto& settings = *m_comparison.m_pSettings;
  const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
  // Built with the same preferences the application formats with, so the expectation does not
  // depend on a particular date format.
  const std::string periods =
      "Training Period " +
      preferences.FormatTimeSpan(settings.m_TrainingPeriod.GetStart(), settings.m_TrainingPeriod.GetEnd().m_tp, true,
                                 false, false) +
      ", Verification Period " +
      preferences.FormatTimeSpan(settings.m_VerificationPeriod.GetStart(),
                                 settings.m_VerificationPeriod.GetEnd().m_tp, true, false, false);
  const std::string result = m_comparison.m_Results.GetResultText();
  // Four heading rows occupy -4 to -1 from top to bottom, and longer headings are split over
  // several of them.
  const std::vector<SCellCase> cells = {
      {-1, -4, "Bin"}, {0, -4, periods.c_str()}, {1, -3, "Bin Endpoints"}, {3, -3, "Data Points in Bin"},
      {8, -3, "Test Result"}, {0, -3, "Bin"}, {0, -2, "Midpoint"}, {4, -2, "Verification"}, {4, -1, "Period"},
      {7, -3, "Root Sum"}, {7, -1, "(m/s)"},
      {0, 0, "Overall"}, {3, 0, "0"}, {4, 0, "0"}, {8, 0, result.c_str()},
  };
  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(formatter.GetBackgroundColor(8, 0), platform::MakeColorRef(178, 103, 255));
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The order of the ranges is tested as well as their number. Without bins the overall row is row
  // 0, so the last two ranges start at rows 0 and 1; the test result's heading in column 8 reaches
  // down to the last heading row, -1.
  ASSERT_EQ(ranges.size(), 6u);
  EXPECT_EQ(ranges[4].m_iStartRow, 0);
  EXPECT_EQ(ranges[5].m_iStartRow, 1);
  EXPECT_EQ(ranges[3].m_iStartCol, 8);
  EXPECT_EQ(ranges[3].m_iEndRow, -1);
  // The periods text is in the kept HTML once, escaped.
  EXPECT_NE(Grid().GetStoredHtmlTable().find("Training Period"), std::string::npos);
}

}  // namespace
}  // namespace ui
