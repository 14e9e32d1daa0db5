// The discontinuity test's tables on seeded quarters: a target of three
// years from 2015 stepping up 1 m/s from the third quarter of 2016, its
// third quarter of 2015 short of the coverage, and one long record that
// follows the seasons without the step.
#include "grids/formatters/mcp_discontinuity_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/stepped_quarters_test_helpers.h"
#include "engine/foundation/display/number_format.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace mcp_discontinuity_tables_test {

using aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest;
using aeolyx_engine_lib::testing::kSeason;

class MCPDiscontinuityTables : public testing::CFormattedGridTest {
 protected:
  void SetUp() override {
    CFormattedGridTest::SetUp();
    aeolyx_engine_lib::CLongTermAdjustment& adjustment = aeolyx_engine_lib::testing::AddSteppedSite(m_workbook);
    ASSERT_TRUE(m_test.Generate(adjustment, false));
    ASSERT_EQ(m_test.m_aReferences.size(), 1u);
  }
  // A speed as the table writes it.
  std::string Speed(float value) const {
    return GetFixedNumberText(value, m_test.m_target.m_quarterly.m_nDecimals).toStdString();
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
  CVizadivaMCPDiscontinuityTest m_test{90.0f};
};

TEST_F(MCPDiscontinuityTables, QuarterByQuarter) {
  CGridFormatterMCPDiscontinuityTest table(m_test);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 12);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 10);
  const std::string none;
  // Onsite: 7 in the first quarter (6, the season's 1), the sparse third
  // quarter without a mean or a change and the fourth without a change;
  // the record: 6 (5 and 1), its changes from the second quarter on.
  ExpectTexts({
      {0, 0, "2015 Q1"},
      {0, 11, "2017 Q4"},
      {1, 0, "90"},
      {2, 0, Speed(7.0f).c_str()},
      {3, 0, none.c_str()},
      {3, 1, Speed(kSeason[1] - kSeason[0]).c_str()},
      {2, 2, none.c_str()},
      {3, 2, none.c_str()},
      {3, 3, none.c_str()},
      {3, 6, Speed(kSeason[2] - kSeason[1] + 1.0f).c_str()},
      {4, 0, "90"},
      {5, 0, Speed(6.0f).c_str()},
      {6, 0, none.c_str()},
      {6, 1, Speed(kSeason[1] - kSeason[0]).c_str()},
      {7, 0, none.c_str()},
      {7, 1, Speed(kSeason[1] - kSeason[0]).c_str()},
      {8, 0, Speed(m_test.m_afAdjusted[0]).c_str()},
      // Measured less adjusted: -1 before the step, 0 after; none for the
      // sparse quarter.
      {9, 0, Speed(-1.0f).c_str()},
      {9, 2, none.c_str()},
      {9, 11, Speed(0.0f).c_str()},
      {-1, 0, "1"},
      {-1, 11, "12"},
  });
  EXPECT_EQ(table.GetColumnHeadingText(4, 1).toStdString(),
            m_test.m_aReferences[0].m_sName + "  (R2 = " +
                ::utilities::FloatToString(m_test.m_aReferences[0].m_fScore, ::utilities::FLOAT_TEXT_FIXED_DECIMALS, 3,
                                           true) +
                ")");
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{-1, 0}, "#"},
      {{0, 0}, "Quarter"},
      {{1, 0}, "Onsite Dataset"},
      {{1, 2}, "Time"},
      {{2, 3}, "(m/s)"},
      {{3, 2}, "Difference"},
      {{4, 0}, "Long Term Datasets"},
      {{5, 2}, "Mean"},
      {{7, 1}, "Weighted Mean"},
      {{8, 0}, "Onsite"},
      {{8, 1}, "Adjusted"},
      {{9, 1}, "Measured -"},
      {{9, 2}, "Adjusted"},
      {{6, 0}, ""},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges,
            (std::vector<SCellRange>{{0, -4, 0, -1}, {1, -4, 3, -4}, {4, -4, 7, -4}, {1, -3, 3, -3}, {4, -3, 6, -3}}));
  ExpectWidths({{-1, 25}, {0, 55}, {1, 48}, {2, 65}, {3, 70}, {4, 48}, {5, 65}, {6, 65}, {7, 90}, {8, 80}, {9, 80}});
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell},
                {1, 0, testing::kBlackText, platform::MakeColorRef(239, 245, 251)},
                {5, 4, testing::kBlackText, platform::MakeColorRef(246, 246, 246)},
                {7, 4, testing::kBlackText, platform::MakeColorRef(228, 228, 228)},
                {8, 4, testing::kBlackText, platform::MakeColorRef(230, 255, 204)},
                {9, 4, testing::kBlackText, platform::MakeColorRef(255, 220, 220)}});
  EXPECT_EQ(table.GetAlignment(-1, 0), 4);
  EXPECT_EQ(table.GetAlignment(0, 0), 1);
  EXPECT_EQ(table.GetAlignment(5, 0), 2);
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("2016 Q3")), -1);
  EXPECT_NE(table.GetHTMLTable(8).find("Long Term Datasets"), std::string::npos);
}

// Alone, the target has no long records: the weighted column stands alone
// under the group title.
TEST(MCPDiscontinuityTableAlone, SevenColumns) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CLongTermAdjustment& adjustment = aeolyx_engine_lib::testing::AddDailyAdjustment(workbook);
  aeolyx_engine_lib::testing::AddDailyQuarters(workbook, adjustment, "Onsite", 2015, 8,
                                               [](int q, int) { return 6.0f + kSeason[q % 4]; });
  CVizadivaMCPDiscontinuityTest test(90.0f);
  ASSERT_TRUE(test.Generate(adjustment, false));
  CGridFormatterMCPDiscontinuityTest table(test);
  EXPECT_EQ(table.GetNumberOfColumns(), 7);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges[2], (SCellRange{4, -4, 4, -4}));
  EXPECT_EQ(table.GetColumnHeadingText(4, 1).toStdString(), "Weighted Mean");
}

// The conclusions at 95 %, against the engine's significances; without a
// chosen level no conclusion; a test that could not fit says so.
TEST_F(MCPDiscontinuityTables, Conclusions) {
  const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& ep = m_test.m_easterlingPeterson;
  ASSERT_TRUE(ep.m_bValid);
  ASSERT_GE(ep.m_iBestCandidate, 0);
  const float twoPhase = ep.GetSlopeChangeSignificance();
  const float mean = ep.GetDiscontinuitySignificance();
  CGridFormatterMCPDiscontinuityTestConclusions table(m_test, 95.0f);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  EXPECT_EQ(table.GetColumnHeadingText(1, 0).toStdString(), "Conclusion (95% significance)");
  const auto conclusion = [](bool found) { return found ? "Discontinuity" : "No discontinuity"; };
  const std::string point = aeolyx_engine_lib::GetBreakPointText(
      ep.m_aCandidates[static_cast<std::size_t>(ep.m_iBestCandidate)].m_fBreakX, ep.m_ePeriodKind);
  ExpectTexts({
      {-1, 0, "Most likely discontinuity point"},
      {-1, 3, "Overall conclusion"},
      {1, 0, point.c_str()},
      {0, 1, (GetFixedNumberText(twoPhase, 2) + "%").toStdString().c_str()},
      {0, 2, (GetFixedNumberText(mean, 2) + "%").toStdString().c_str()},
      {1, 1, conclusion(95.0f <= twoPhase)},
      {1, 2, conclusion(95.0f <= mean)},
      {1, 3, conclusion(95.0f <= twoPhase && 95.0f <= mean)},
  });
  // The step of 1 m/s in the third quarter of 2016 is found: the break
  // stands at the last quarter before it.
  EXPECT_EQ(point, "2016 Q2");
  EXPECT_STREQ(conclusion(95.0f <= mean), "Discontinuity");
  EXPECT_EQ(table.GetCellTooltip(0, 0).toStdString(),
            "RSS1 = " +
                ::utilities::FloatToString(ep.m_aCandidates[static_cast<std::size_t>(ep.m_iBestCandidate)].m_fSSE,
                                           ::utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 6, true) +
                ", RSS2 = " +
                ::utilities::FloatToString(ep.m_lls.m_fSSE, ::utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 6, true));
  ExpectWidths({{-1, 170}, {0, 90}, {1, 175}});

  CGridFormatterMCPDiscontinuityTestConclusions unchosen(m_test, -1.0f);
  EXPECT_EQ(unchosen.GetColumnHeadingText(1, 0).toStdString(), "Conclusion");
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(unchosen.GetCellText(1, row), QString()) << row;
  }
  EXPECT_EQ(unchosen.GetCellText(1, 0).toStdString(), point);

  const CVizadivaMCPDiscontinuityTest failed(90.0f);
  CGridFormatterMCPDiscontinuityTestConclusions none(failed, 95.0f);
  EXPECT_EQ(none.GetCellText(1, 0).toStdString(), "Test failed");
  EXPECT_TRUE(none.GetCellTooltip(0, 0).startsWith(QStringLiteral("RSS1 = -1.00000")))
      << none.GetCellTooltip(0, 0).toStdString();
  EXPECT_EQ(none.GetCellText(1, 3).toStdString(), "No discontinuity");
}

}  // namespace mcp_discontinuity_tables_test
}  // namespace ui
