// The scorecard and the per-scenario results of an MCP performance test
// of fifty random halves, on an adjustment made from the demo mast of the
// test data against a reference that is a known scale and offset of it.
#include "grids/formatters/mcp_scorecard_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace mcp_scorecard_tables_test {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CStatsBasic;
namespace lta = aeolyx_engine_lib::testing;

// The keys of the statistics are put together with OR from a quantity, an error display and a
// metric, each in its own hex digit: 0x50 | 0x500 | 6 gives 0x556, the mean absolute error of the
// speed in absolute terms.
constexpr std::int32_t kSpeed = 0x50;
constexpr std::int32_t kPower = 0x60;
constexpr std::int32_t kAbsolute = 0x500;
constexpr std::int32_t kRelative = 0x600;
// The expected colours are written out here rather than taken from the tables, so a changed colour
// in a table fails the tests until it is changed here too.
constexpr platform::ColorRef kBest = platform::MakeColorRef(255, 255, 179);
constexpr platform::ColorRef kGreen = platform::MakeColorRef(230, 240, 227);

// The value as the tables write it: the significant digits, "," grouping.
std::string Significant(float value, int digits) {
  // The magnitude picks the number of decimals, because a bias can be negative; the signed value
  // is what gets written.
  return GetFixedNumberText(value, ::utilities::GetDecimalPlacesForSignificantDigits(std::fabs(value), digits))
      .toStdString();
}

// Linear least squares twice, so that two algorithms tie on every metric.
class MCPScorecardTables : public testing::CFormattedGridTest {
 protected:
  // Runs once for the suite, so the tests of this fixture share one adjustment and one test run
  // and must leave both as they are. The twin is added before the performance test, so it has
  // results like the others, and it comes last in the list, where the tests look for it.
  static void SetUpTestSuite() {
    s_pWorkbook = std::make_unique<aeolyx_engine_lib::CWorkbook>();
    s_made = lta::AddDemoMastAdjustment(*s_pWorkbook);
    ASSERT_NE(s_made.m_pAdjustment, nullptr);
    ASSERT_TRUE(s_made.m_pAdjustment->AddSpeedAlgorithm(
        aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::LINEAR_LEAST_SQUARES)));
    s_pWorkhorse = std::make_unique<aeolyx_engine_lib::CWorkhorseMCP>();
    lta::RunPerformanceTest(*s_pWorkhorse, *s_made.m_pAdjustment,
                            aeolyx_engine_lib::EMCPPerformanceTestType::RANDOM_HALF_50);
  }
  // Frees the shared objects after the last test of the suite instead of leaving them to the
  // destruction of statics at exit.
  static void TearDownTestSuite() {
    s_pWorkbook.reset();
    s_pWorkhorse.reset();
  }
  // Dereferences without a check, so it can be used only once the suite's setup has got past its
  // first assertion.
  static CLongTermAdjustment& Adjustment() { return *s_made.m_pAdjustment; }
  // Counts the twin as well, so its index is this count less one.
  static std::size_t Algorithms() { return Adjustment().m_apSpeedAlgorithms.size(); }

  static std::unique_ptr<aeolyx_engine_lib::CWorkbook> s_pWorkbook;
  static lta::SDemoMastAdjustment s_made;
  // The results table keeps a reference to the inputs in this object, so it has to live as long as
  // such a table is read.
  static std::unique_ptr<aeolyx_engine_lib::CWorkhorseMCP> s_pWorkhorse;
};

std::unique_ptr<aeolyx_engine_lib::CWorkbook> MCPScorecardTables::s_pWorkbook;
lta::SDemoMastAdjustment MCPScorecardTables::s_made;
std::unique_ptr<aeolyx_engine_lib::CWorkhorseMCP> MCPScorecardTables::s_pWorkhorse;

// The unit follows the quantity and the display for the first two metrics, while DE stays in
// percent in each case. The relative case has no "r" before the metric, unlike the group titles of
// the results table.
TEST_F(MCPScorecardTables, ScorecardHeadingsByTestKindAndDisplay) {
  const struct {
    std::int32_t quantity;
    std::int32_t display;
    bool meanOf;
    const char* rows[3];
  } cases[] = {
      {kSpeed,
       kAbsolute,
       true,
       {"Mean of MBE in Speed (m/s)", "Mean of MAE in Speed (m/s)", "Mean of DE in Speed (%)"}},
      {kSpeed, kAbsolute, false, {"MBE in Speed (m/s)", "MAE in Speed (m/s)", "DE in Speed (%)"}},
      {kSpeed, kRelative, false, {"MBE in Speed (%)", "MAE in Speed (%)", "DE in Speed (%)"}},
      {kPower, kAbsolute, true, {"Mean of MBE in Power (kW)", "Mean of MAE in Power (kW)", "Mean of DE in Power (%)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    CGridFormatterMCPScorecardSummary table(&Adjustment(), c.quantity, c.display, c.meanOf);
    Grid().DisplayFormatter(table, false);
    // Asserted rather than expected, since the loop below reads these rows.
    ASSERT_EQ(Grid().GetNumberOfRows(), 3);
    ASSERT_EQ(Grid().GetNumberOfColumns(), static_cast<int>(Algorithms()));
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(Grid().GetText(-1, r).toStdString(), c.rows[r]);
    }
  }
  // This part asks the table directly and not through the grid, so it prepares the data itself.
  // Column -1 is the row heading.
  CGridFormatterMCPScorecardSummary table(&Adjustment(), kSpeed, kAbsolute, true);
  table.PrepareData();
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1), QStringLiteral("Metric"));
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Algorithm"));
  // The title stands in the first column alone; the merged range checked below spreads it over the
  // other algorithms.
  EXPECT_EQ(table.GetColumnHeadingText(1, 0), QString());
  for (std::size_t i = 0; i < Algorithms(); ++i) {
    EXPECT_EQ(table.GetColumnHeadingText(static_cast<int>(i), 1).toStdString(),
              Adjustment().m_apSpeedAlgorithms[i]->GetAbbreviation());
  }
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // A range is first column, first row, last column, last row. With two heading rows the upper one
  // is row -2, so three algorithms would give {0, -2, 2, -2}.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, static_cast<int>(Algorithms()) - 1, -2}}));
  EXPECT_EQ(table.GetColumnWidth(-1), 150);
  EXPECT_EQ(table.GetColumnWidth(0), 90);
  EXPECT_EQ(table.GetAlignment(-1, 0), 1);
  EXPECT_EQ(table.GetAlignment(0, 0), 2);
  EXPECT_EQ(table.GetAlignment(0, -1), 36);
}

// Each cell is the algorithm's mean of the metric over the scenarios; the
// smallest in magnitude is marked, the first of the two equal ones.
TEST_F(MCPScorecardTables, ScorecardValuesAndTheBestOfEachRow) {
  CGridFormatterMCPScorecardSummary table(&Adjustment(), kSpeed, kAbsolute, true);
  Grid().DisplayFormatter(table, false);
  // The metric digits in the order of the rows: the first row reads 0x50 | 0x500 | 5 = 0x555.
  const std::int32_t metrics[] = {5, 6, 8};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    // Finds the expected best independently of the table. The -1 lets the first algorithm in
    // whatever its value, and the strict comparison keeps the earlier of two equals: means of
    // -0.02, 0.05 and 0.02 give index 0.
    int best = -1;
    float smallest = 0.0f;
    for (std::size_t i = 0; i < Algorithms(); ++i) {
      const CStatsBasic stats =
          aeolyx_engine_lib::MakeTestStatisticStats(Adjustment(), i, kSpeed | kAbsolute | metrics[r]);
      // A lower count would mean that some scenarios gave no value, and the mean would then cover
      // fewer than the fifty halves.
      ASSERT_EQ(stats.m_nCount, 50u);
      EXPECT_EQ(Grid().GetText(static_cast<int>(i), r).toStdString(), Significant(stats.m_fMean, 3)) << i;
      if (best < 0 || std::fabs(stats.m_fMean) < smallest) {
        best = static_cast<int>(i);
        smallest = std::fabs(stats.m_fMean);
      }
    }
    // The added twin of linear least squares scores the same.
    const int twin = static_cast<int>(Algorithms()) - 1;
    EXPECT_EQ(Grid().GetText(twin, r), Grid().GetText(0, r));
    // Checks the unmarked cells as well, so a second marked cell in a row would fail.
    for (int i = 0; i < static_cast<int>(Algorithms()); ++i) {
      EXPECT_EQ(Grid().GetCell(i, r).GetBackColor(), i == best ? kBest : testing::kWhiteCell) << i;
    }
    // The twin could win only by scoring strictly less than algorithm 0, so this also guards the
    // tie on which the test rests.
    EXPECT_NE(best, twin);
  }
  // Exactly scaled, the least-squares fit has no bias: it is the best MBE.
  EXPECT_EQ(Adjustment().m_apSpeedAlgorithms[0]->GetAlgorithmType(),
            aeolyx_engine_lib::EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), kBest);
  // The plain text and the HTML of the table must both carry the row headings, not just the cells.
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("Mean of MAE in Speed (m/s)")), -1);
  EXPECT_NE(table.GetHTMLTable(8).find("Mean of DE in Speed (%)"), std::string::npos);
}

// Algorithms without test results have empty cells and are never marked;
// with none tested nothing is; without an adjustment there are no columns.
TEST(MCPScorecardUntested, NothingMarkedWithoutValues) {
  // A workbook of its own, because this test adds an algorithm and runs a test, which would
  // disturb the adjustment shared by the fixture.
  aeolyx_engine_lib::CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  CGridFormatterMCPScorecardSummary untested(made.m_pAdjustment, kSpeed, kAbsolute, false);
  untested.PrepareData();
  // Without a column the loops below would check nothing and still pass.
  ASSERT_GT(untested.GetNumberOfColumns(), 0);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < untested.GetNumberOfColumns(); ++c) {
      EXPECT_EQ(untested.GetCellText(c, r), QString());
      EXPECT_EQ(untested.GetBackgroundColor(c, r), testing::kWhiteCell);
    }
  }
  // One tested, one added after the test.
  aeolyx_engine_lib::CWorkhorseMCP workhorse;
  lta::RunPerformanceTest(workhorse, *made.m_pAdjustment,
                          aeolyx_engine_lib::EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  // Added after the run, so it has no test results, and appended at the end, so it is the last
  // column. Even if reading the table fits it, its cells must stay empty.
  ASSERT_TRUE(made.m_pAdjustment->AddSpeedAlgorithm(
      aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::VARIANCE_RATIO)));
  CGridFormatterMCPScorecardSummary some(made.m_pAdjustment, kSpeed, kAbsolute, false);
  some.PrepareData();
  const int added = some.GetNumberOfColumns() - 1;
  EXPECT_EQ(some.GetCellText(added, 0), QString());
  EXPECT_NE(some.GetCellText(0, 0), QString());
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(some.GetBackgroundColor(added, r), testing::kWhiteCell) << r;
  }
  // With a null adjustment every cell is out of range, and asking for one must give an empty text
  // rather than read the missing adjustment.
  CGridFormatterMCPScorecardSummary none(nullptr, kSpeed, kAbsolute, false);
  none.PrepareData();
  EXPECT_EQ(none.GetNumberOfColumns(), 0);
  EXPECT_EQ(none.GetCellText(0, 0), QString());
}

// 50 scenarios and the four summaries; the fixed columns, then one column
// per tested algorithm in each group.
TEST_F(MCPScorecardTables, ResultsPerScenario) {
  // The two flags choose speed and absolute errors. The table holds the inputs by reference and
  // reads the results of each algorithm from the adjustment, so both must come from the same run.
  CGridFormatterMCPTestResults table(s_pWorkhorse->m_inputs, &Adjustment(), true, true);
  Grid().DisplayFormatter(table, false);
  const int m = static_cast<int>(Algorithms());
  // Fifty scenarios and four summary rows make 54; with three algorithms the columns would be 5 +
  // 4 * 3 = 17.
  ASSERT_EQ(Grid().GetNumberOfRows(), 54);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5 + 4 * m);
  // Keyed by column and heading row. Column 6 is empty because a group's title stands in its first
  // column only; this needs at least two algorithms, which the twin guarantees.
  const std::vector<std::pair<std::pair<int, int>, std::string>> headings = {
      {{-1, 0}, "Test"},
      {{-1, 1}, "Scenario"},
      {{0, 0}, "Training Period"},
      {{1, 1}, "Time Steps"},
      {{2, 0}, "Testing Period"},
      {{2, 1}, "Segments"},
      {{4, 1}, "True Target Mean (m/s)"},
      {{5, 0}, "Predicted Target Mean in Testing Period (m/s)"},
      {{6, 0}, ""},
      {{5 + m, 0}, "MBE in Testing Period (m/s)"},
      {{5 + 2 * m, 0}, "MAE in Testing Period (m/s)"},
      {{5 + 3 * m, 0}, "DE in Testing Period (%)"},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  for (int k = 0; k < m; ++k) {
    EXPECT_EQ(table.GetColumnHeadingText(5 + 3 * m + k, 1).toStdString(),
              Adjustment().m_apSpeedAlgorithms[static_cast<std::size_t>(k)]->GetAbbreviation());
  }
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Two ranges cover the fixed columns, then group g runs from 5 + g * m to 4 + (g + 1) * m. With
  // three algorithms the groups are columns 5 to 7, 8 to 10, 11 to 13 and 14 to 16.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2},
                                             {2, -2, 4, -2},
                                             {5, -2, 4 + m, -2},
                                             {5 + m, -2, 4 + 2 * m, -2},
                                             {5 + 2 * m, -2, 4 + 3 * m, -2},
                                             {5 + 3 * m, -2, 4 + 4 * m, -2}}));
  // A group shares 250 among its columns, but none gets less than 50: three algorithms give 83
  // each by integer division, six would give 41 and so get 50.
  ExpectWidths({{-1, 60}, {0, 58}, {3, 58}, {4, 125}, {5, std::max(50, 250 / m)}});

  // Scenario 0 and 49, then the summaries, against the engine's values.
  const aeolyx_engine_lib::CMCPPerformanceTestScenario& first = s_pWorkhorse->m_inputs.m_aScenarios[0];
  // Rows count from 0 and the scenario numbers from 1.
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), "1");
  EXPECT_EQ(Grid().GetText(-1, 49).toStdString(), "50");
  EXPECT_EQ(Grid().GetText(0, 0), GetCountText(first.m_trainingPeriod.GetSegmentCount()));
  EXPECT_EQ(Grid().GetText(1, 0),
            GetCountText(static_cast<std::uint64_t>(first.m_trainingPeriod.GetNumberOfTimeSteps())));
  EXPECT_EQ(Grid().GetText(3, 0), GetCountText(static_cast<std::uint64_t>(first.m_testPeriod.GetNumberOfTimeSteps())));
  // The halves share the concurrent steps between them.
  EXPECT_EQ(first.m_trainingPeriod.GetNumberOfTimeSteps() + first.m_testPeriod.GetNumberOfTimeSteps(),
            Adjustment().GetFigures(false).GetConcurrentData(Adjustment(), 3).m_pChain->GetNumberOfTimeSteps() +
                first.m_overlap.GetNumberOfTimeSteps());
  for (const std::size_t scenario : {0u, 49u}) {
    const int row = static_cast<int>(scenario);
    // The results of an algorithm are in the order of the scenarios, so one index serves the
    // inputs, the results and the row.
    const aeolyx_engine_lib::CMCPAlgorithmTestResults& results =
        Adjustment().m_apSpeedAlgorithms[0]->GetTestResults()->m_aResults[scenario];
    // The true mean has one column for all the algorithms, so the results of the first one supply
    // the expected value.
    EXPECT_EQ(Grid().GetText(4, row).toStdString(), Significant(results.m_statistics.GetTargetTrueMean(kSpeed), 4));
    for (int k = 0; k < m; ++k) {
      const auto u = static_cast<std::size_t>(k);
      // The predicted mean is read with the quantity alone; the error statistics need the display
      // and the metric in the key too.
      EXPECT_EQ(Grid().GetText(5 + k, row).toStdString(),
                Significant(aeolyx_engine_lib::GetTestPredictedMean(Adjustment(), scenario, u, kSpeed), 4));
      EXPECT_EQ(Grid().GetText(5 + 2 * m + k, row).toStdString(),
                Significant(aeolyx_engine_lib::GetTestStatistic(Adjustment(), scenario, u, kSpeed | kAbsolute | 6), 4));
    }
  }
  // Algorithm 1 and not 0, so that a summary taken from the wrong column of the group would show,
  // unless the two score alike.
  const CStatsBasic mae = aeolyx_engine_lib::MakeTestStatisticStats(Adjustment(), 1, kSpeed | kAbsolute | 6);
  const std::vector<std::pair<const char*, float>> summaries = {
      {"Mean", mae.m_fMean}, {"Min", mae.m_fMin}, {"Max", mae.m_fMax}, {"SD", mae.m_fSD}};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(Grid().GetText(-1, 50 + s).toStdString(), summaries[static_cast<std::size_t>(s)].first);
    EXPECT_EQ(Grid().GetText(5 + 2 * m + 1, 50 + s).toStdString(),
              Significant(summaries[static_cast<std::size_t>(s)].second, 4));
    // The counts of the fixed columns are not summarised; their cells in the summary rows are
    // empty.
    EXPECT_EQ(Grid().GetText(0, 50 + s), QString());
  }
  // Each entry is column, row, text colour and background. The first and third groups are green
  // and the second is white. In the summary rows the green darkens and the true mean turns grey,
  // while the first column stays white.
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell},
                {0, 50, testing::kBlackText, testing::kWhiteCell},
                {4, 0, testing::kBlackText, testing::kWhiteCell},
                {4, 50, testing::kBlackText, platform::MakeColorRef(245, 245, 245)},
                {5, 0, testing::kBlackText, kGreen},
                {5 + m, 0, testing::kBlackText, testing::kWhiteCell},
                {5 + 2 * m, 3, testing::kBlackText, kGreen},
                {5 + 2 * m, 51, testing::kBlackText, DarkenColor(kGreen, 10)}});
  // The scenario numbers and the names of the summaries are aligned differently, though they share
  // the heading column.
  EXPECT_EQ(table.GetAlignment(-1, 0), 2);
  EXPECT_EQ(table.GetAlignment(-1, 50), 1);
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("True Target Mean (m/s)")), -1);
  EXPECT_NE(table.GetHTMLTable(8).find("Predicted Target Mean in Testing Period (m/s)"), std::string::npos);
}

// Power with relative errors: the group titles and their units.
TEST_F(MCPScorecardTables, ResultsOfPowerInPercent) {
  // Both flags off: power and relative errors. The means keep their kW, as only the errors turn
  // relative; MBE and MAE gain an "r" and a percent sign, and DE reads as before.
  CGridFormatterMCPTestResults table(s_pWorkhorse->m_inputs, &Adjustment(), false, false);
  table.PrepareData();
  const int m = static_cast<int>(Algorithms());
  EXPECT_EQ(table.GetColumnHeadingText(4, 1).toStdString(), "True Target Mean (kW)");
  EXPECT_EQ(table.GetColumnHeadingText(5, 0).toStdString(), "Predicted Target Mean in Testing Period (kW)");
  EXPECT_EQ(table.GetColumnHeadingText(5 + m, 0).toStdString(), "rMBE in Testing Period (%)");
  EXPECT_EQ(table.GetColumnHeadingText(5 + 2 * m, 0).toStdString(), "rMAE in Testing Period (%)");
  EXPECT_EQ(table.GetColumnHeadingText(5 + 3 * m, 0).toStdString(), "DE in Testing Period (%)");
}

// With an algorithm added after the test each group has a column per
// tested algorithm only; without tested algorithms there are no rows.
TEST(MCPTestResultsSomeTested, GroupsOfTheTestedAlgorithms) {
  aeolyx_engine_lib::CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  aeolyx_engine_lib::CWorkhorseMCP workhorse;
  // No test has run, so the inputs have no scenarios and no algorithm has results: the summary
  // rows are left out too, and only the fixed columns remain.
  CGridFormatterMCPTestResults before(workhorse.m_inputs, made.m_pAdjustment, true, true);
  before.PrepareData();
  EXPECT_EQ(before.GetNumberOfRows(), 0);
  EXPECT_EQ(before.GetNumberOfColumns(), 5);
  lta::RunPerformanceTest(workhorse, *made.m_pAdjustment,
                          aeolyx_engine_lib::EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  // Counted before the next algorithm is added, so this is the number of tested ones and not the
  // length of the list.
  const int tested = static_cast<int>(made.m_pAdjustment->m_apSpeedAlgorithms.size());
  ASSERT_TRUE(made.m_pAdjustment->AddSpeedAlgorithm(
      aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::VARIANCE_RATIO)));
  CGridFormatterMCPTestResults table(workhorse.m_inputs, made.m_pAdjustment, true, true);
  table.PrepareData();
  // One scenario for the entire concurrent period and the four summaries.
  EXPECT_EQ(table.GetNumberOfRows(), 5);
  ASSERT_EQ(table.GetNumberOfColumns(), 5 + 4 * tested);
  for (int g = 0; g < 4; ++g) {
    for (int k = 0; k < tested; ++k) {
      // The untested algorithm is last in the list, so the position within a group equals the
      // index in the list.
      EXPECT_EQ(table.GetColumnHeadingText(5 + g * tested + k, 1).toStdString(),
                made.m_pAdjustment->m_apSpeedAlgorithms[static_cast<std::size_t>(k)]->GetAbbreviation());
    }
  }
  // One scenario: no spread.
  EXPECT_EQ(table.GetCellText(5, 4).toStdString(), Significant(0.0f, 4));
  // The inputs still hold a scenario here, yet without an adjustment there is no tested algorithm
  // and hence no row.
  CGridFormatterMCPTestResults none(workhorse.m_inputs, nullptr, true, true);
  none.PrepareData();
  EXPECT_EQ(none.GetNumberOfRows(), 0);
}

}  // namespace mcp_scorecard_tables_test
}  // namespace ui
