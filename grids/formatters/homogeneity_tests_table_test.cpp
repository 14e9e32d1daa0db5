/*
 * Checks the break-test table twice: with results whose figures are known, and with tests that did
 * not run or chose no break. A helper runs the real tests on a made series, then overwrites
 * figures of the chosen breaks, so those cell texts can be compared literally while the break
 * positions stay computed. Each case shows a formatter in the fixture's grid and reads the texts
 * back. The formatter refers to the tests it is given, so they are declared first and outlive it.
 */
#include "grids/formatters/homogeneity_tests_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTrendTests;

// Annual means of 2000 to 2019 whose slope steepens in 2010; the chosen
// breaks then carry figures whose texts are known.
CVizadivaTrendTests MakeBrokenSeries() {
  std::vector<float> x;
  std::vector<float> y;
  for (int i = 0; i < 20; ++i) {
    x.push_back(2000.5f + static_cast<float>(i));
    // The wobble sums to zero over three successive years (0.04 - 0.02 - 0.02), so the points
    // scatter about each line without shifting it much.
    const float wobble = (i % 3 == 0 ? 0.04f : -0.02f);
    // The slope goes from 0.01 to 0.3 a year: i = 9 gives 6.0 + 0.09 + 0.04 = 6.13, i = 10 gives
    // 6.1 - 0.02 = 6.08 and i = 19 gives 6.1 + 2.7 - 0.02 = 8.78.
    y.push_back(i < 10 ? 6.0f + 0.01f * static_cast<float>(i) + wobble
                       : 6.1f + 0.3f * static_cast<float>(i - 10) + wobble);
  }
  CVizadivaTrendTests tests;
  tests.Generate(x, y, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND),
                 aeolyx_engine_lib::TREND_PERIOD_ANNUAL);
  auto& solow = tests.m_SolowTest;
  // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
  // value; at() below then throws on an index of -1 instead of reading outside the candidates.
  EXPECT_TRUE(solow.m_bValid);
  EXPECT_GE(solow.m_iBestCandidate, 0);
  auto& solowBest = solow.m_aCandidates.at(static_cast<std::size_t>(solow.m_iBestCandidate));
  solowBest.m_fSlopeBefore = 0.5f;
  solowBest.m_fSlopeAfter = 0.125f;
  auto& steps = tests.m_EasterlingPetersonTest;
  EXPECT_TRUE(steps.m_bValid);
  EXPECT_GE(steps.m_iBestCandidate, 0);
  auto& stepBest = steps.m_aCandidates.at(static_cast<std::size_t>(steps.m_iBestCandidate));
  // These two slopes exercise the number format: 0.0123456 appears as 0.0123 and 1234.5 as 1,234,
  // with a thousands separator and no decimals.
  stepBest.m_fSlopeBefore = 0.0123456f;
  stepBest.m_fSlopeAfter = 1234.5f;
  stepBest.m_fMeanBefore = 6.0f;
  stepBest.m_fMeanAfter = 7.25f;
  // Above the level of 95 the table is shown at, so the conclusion names a break; the cell rounds
  // it to 95.3%.
  stepBest.m_fStepSignificance = 95.27f;
  return tests;
}

// Units without a label for a code of their own.
class CHomogeneityPreferences final : public testing::CInstalledTablePreferences {
 public:
  // A unit whose text is empty, so a label ends after its blank with no brackets.
  static constexpr std::int32_t kUnlabelledUnits = 999;
  std::string GetUnitsText(std::int32_t unitCode) const override {
    return unitCode == kUnlabelledUnits ? std::string() : CInstalledTablePreferences::GetUnitsText(unitCode);
  }
};

class HomogeneityTestsTable : public testing::CFormattedGridTest {
 protected:
  CHomogeneityPreferences m_preferences;
};

TEST_F(HomogeneityTestsTable, BothTestsAtALevel) {
  const CVizadivaTrendTests tests = MakeBrokenSeries();
  CGridFormatterHomogeneityTests formatter(tests, 95.0f);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(Grid().GetNumberOfRows(), 13);
  // The break is the test's own choice, so its text is built from the chosen candidate instead of
  // a fixed year.
  const std::string solowBreak =
      aeolyx_engine_lib::GetBreakPointText(
          tests.m_SolowTest.m_aCandidates[static_cast<std::size_t>(tests.m_SolowTest.m_iBestCandidate)].m_fBreakX,
          aeolyx_engine_lib::TREND_PERIOD_ANNUAL);
  // The Solow conclusion expected below holds only if this level is reached.
  ASSERT_GE(tests.m_SolowTest.GetSignificance(), 95.0f) << "the series breaks clearly";
  // Each entry is column, row, text: row -1 is the heading row, column -1 a row heading, and row
  // 13 lies one past the end and reads as empty.
  ExpectTexts({
      {0, -1, "Variable"}, {1, -1, "Value"}, {-1, -1, ""}, {-1, 1, ""},
      {0, 0, "Solow Test"}, {1, 0, ""}, {0, 1, "Slope before (m/s)"}, {1, 1, "0.5"}, {0, 2, "Slope after (m/s)"},
      {1, 2, "0.125"}, {0, 3, "Sig. of slope change"}, {0, 4, "Conclusion (95% sig.)"},
      {1, 4, ("Discontinuity at " + solowBreak).c_str()},
      {0, 5, "Easterling-Peterson Test"}, {1, 6, "0.0123"}, {1, 7, "1,234"}, {0, 9, "Mean before (m/s)"},
      {1, 9, "6"}, {0, 10, "Mean after (m/s)"}, {1, 10, "7.25"}, {0, 11, "Sig. of discontinuity"},
      {1, 11, "95.3%"}, {0, 12, "Conclusion (95% sig.)"},
      {1, 12, tests.m_EasterlingPetersonTest.GetConclusion(95.0f).c_str()}, {0, 13, ""},
  });
  EXPECT_EQ(tests.m_EasterlingPetersonTest.GetConclusion(95.0f).rfind("Discontinuity at ", 0), 0u);
  // The helper did not set the slope significances, so just their percent sign is checked.
  EXPECT_TRUE(Grid().GetText(1, 3).endsWith(QLatin1Char('%')));
  EXPECT_TRUE(Grid().GetText(1, 8).endsWith(QLatin1Char('%')));

  // The Solow conclusion at exactly its significance, and just above it.
  const float solowSignificance = tests.m_SolowTest.GetSignificance();
  // Reaching the level is enough: equality still reports the break, a level 0.01 higher does not.
  EXPECT_EQ(CGridFormatterHomogeneityTests(tests, solowSignificance).GetCellText(1, 4).toStdString(),
            "Discontinuity at " + solowBreak);
  EXPECT_EQ(CGridFormatterHomogeneityTests(tests, solowSignificance + 0.01f).GetCellText(1, 4).toStdString(),
            "No discontinuity");
  EXPECT_EQ(CGridFormatterHomogeneityTests(tests, 99.5f).GetCellText(0, 12).toStdString(),
            "Conclusion (99.5% sig.)");

  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, 0, 1, 0}, {0, 5, 1, 5}}));
  ExpectWidths({{-2, 0}, {-1, 0}, {0, 160}, {1, 135}});
  const platform::ColorRef solow = platform::MakeColorRef(220, 213, 226);
  const platform::ColorRef steps = platform::MakeColorRef(209, 230, 215);
  // Only the value cell of a conclusion is darkened; its label in column 0 keeps the test's plain
  // colour.
  ExpectColors({{0, 0, testing::kBlackText, solow}, {1, 3, testing::kBlackText, solow},
                {1, 4, testing::kBlackText, platform::MakeColorRef(199, 188, 209)},
                {0, 4, testing::kBlackText, solow}, {0, 5, testing::kBlackText, steps},
                {1, 11, testing::kBlackText, steps},
                {1, 12, testing::kBlackText, platform::MakeColorRef(182, 215, 191)}});
  EXPECT_EQ(formatter.GetBackgroundColor(0, -1), testing::kWhiteCell);
  // The page has the two columns alone: the row headings never show.
  const std::string html = formatter.GetHTMLTable(8);
  std::size_t rows = 0;
  for (std::size_t at = html.find("<tr"); at != std::string::npos; at = html.find("<tr", at + 1)) {
    const std::string row = html.substr(at, html.find("</tr>", at) - at);
    std::size_t cells = 0;
    for (const char* tag : {"<td", "<th"}) {
      for (std::size_t cell = row.find(tag); cell != std::string::npos; cell = row.find(tag, cell + 1)) {
        ++cells;
      }
    }
    // The titles span both columns.
    EXPECT_EQ(cells, row.find("Test<") != std::string::npos ? 1u : 2u) << row;
    ++rows;
  }
  EXPECT_EQ(rows, 14u);
  struct SAlignmentCase {
    int col;
    int row;
    int alignment;
  };
  // 4 applies to headings, titles and conclusion values, 1 to the labels and 2 to the figures.
  for (const SAlignmentCase& c : {SAlignmentCase{0, -1, 4}, SAlignmentCase{0, 0, 4}, SAlignmentCase{1, 5, 4},
                                  SAlignmentCase{0, 1, 1}, SAlignmentCase{-1, 1, 1}, SAlignmentCase{1, 1, 2},
                                  SAlignmentCase{1, 4, 4}, SAlignmentCase{1, 12, 4}, SAlignmentCase{1, 11, 2}}) {
    EXPECT_EQ(formatter.GetAlignment(c.col, c.row), c.alignment) << c.col << ", " << c.row;
  }
}

// A test that did not run: no figures, "Test failed", significances still
// shown; a valid test without a chosen break: zeros.
TEST_F(HomogeneityTestsTable, TestsWithoutResults) {
  CVizadivaTrendTests notRun;
  notRun.m_iUnits = CHomogeneityPreferences::kUnlabelledUnits;
  CGridFormatterHomogeneityTests formatter(notRun, 95.0f);
  Grid().DisplayFormatter(formatter, false);
  ExpectTexts({{0, 1, "Slope before "}, {1, 1, ""}, {1, 2, ""}, {1, 3, "0.00%"}, {1, 4, "Test failed"},
               {1, 6, ""}, {1, 9, ""}, {1, 10, ""}, {1, 11, "0.00%"}, {1, 12, "Test failed"}});

  CVizadivaTrendTests unchosen;
  unchosen.m_SolowTest.m_bValid = true;
  unchosen.m_EasterlingPetersonTest.m_bValid = true;
  // One candidate with a slope of 3 exists, but none is chosen, so the cell must show 0 and not 3.
  unchosen.m_EasterlingPetersonTest.m_aCandidates.resize(1);
  unchosen.m_EasterlingPetersonTest.m_aCandidates[0].m_fSlopeBefore = 3.0f;
  CGridFormatterHomogeneityTests zeros(unchosen, 95.0f);
  Grid().DisplayFormatter(zeros, false);
  ExpectTexts({{1, 1, "0"}, {1, 2, "0"}, {1, 4, "No discontinuity"}, {1, 6, "0"}, {1, 7, "0"}, {1, 9, "0"},
               {1, 10, "0"}});
}

}  // namespace
}  // namespace ui
