/*
 * Checks performance test results from the bare aggregate up to whole algorithms. The first test
 * writes statistics in by hand, so the summaries can be verified by arithmetic; the others build a
 * workbook and follow the working order: prepare the scenarios, fit the algorithm, create its
 * results, run scenarios, then read the statistics. The last one compares statistics by direction
 * sector, and the addresses of the sector lists, to tell shared sectors from separately made ones.
 */
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Summaries over the completed scenarios only, in index order.
TEST(MCPResultsAggregate, SummariesOverTheCompletedScenarios) {
  // Null frames and turbine will do, because the summaries read nothing but the results.
  CMCPAlgorithmTestResultsAggregate aggregate(nullptr, nullptr, nullptr, nullptr, 4);
  ASSERT_EQ(aggregate.m_aResults.size(), 4u);
  // With no scenario completed yet, the call must leave the summaries null.
  aggregate.CalculateSummaries();
  EXPECT_EQ(aggregate.m_pMeanSummary, nullptr);
  // The 100 belongs to the scenario that is not completed and would upset each summary if it were
  // counted. From 1, 3 and 5 the mean is 3, the minimum 1 and the maximum 5. The standard
  // deviation is the sample one: (4 + 0 + 4) / 2 = 4, whose root is 2.
  const float biases[] = {1.0f, 100.0f, 3.0f, 5.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    aggregate.m_aResults[i].m_statistics.SetStatistic(0x555, biases[i], 7.0f);
    aggregate.m_aResults[i].m_bCompleted = i != 1;  // the second was cancelled
  }
  EXPECT_EQ(aggregate.GetCompletedTestIndices(), (std::vector<std::size_t>{0, 2, 3}));
  aggregate.CalculateSummaries();
  EXPECT_FLOAT_EQ(aggregate.GetSummaryStatistic(0x50555), 3.0f);
  EXPECT_FLOAT_EQ(aggregate.GetSummaryStatistic(0x60555), 1.0f);
  EXPECT_FLOAT_EQ(aggregate.GetSummaryStatistic(0x70555), 5.0f);
  EXPECT_FLOAT_EQ(aggregate.GetSummaryStatistic(0x80555), 2.0f);
  // Digit 9 picks no summary, which gives 0 and not an error.
  EXPECT_EQ(aggregate.GetSummaryStatistic(0x90555), 0.0f);
  std::vector<float> x;
  std::vector<float> y;
  aggregate.GetSummaryEvolution(0x50555, x, y);
  // The x values number the completed scenarios from 1 without a gap, so they are not scenario
  // indices. The last y covers all three and must therefore equal the mean summary.
  EXPECT_EQ(x, (std::vector<float>{1, 2, 3}));
  ASSERT_EQ(y.size(), 3u);
  EXPECT_FLOAT_EQ(y.back(), aggregate.GetSummaryStatistic(0x50555));
  std::vector<float> values;
  // No statistics by month were stored in these results, so the summary exists but lacks this
  // entry.
  EXPECT_FALSE(aggregate.GetSummaryStatistics(0x56555, values));
  EXPECT_TRUE(values.empty());
}

// An algorithm's results come with a test of a fitted algorithm whose
// inputs hold the measured power; the adjustment answers whether a
// scenario completed.
TEST(MCPResultsAggregate, AnAlgorithmKeepsItsResults) {
  CWorkbook workbook;
  CLongTermAdjustment& adjustment =
      *testing::AddSpeedPair(workbook, [](std::size_t i) { return 10.0f + static_cast<float>(i % 9); }).m_pAdjustment;
  CMCPPerformanceTestInputs inputs;
  inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  CMCPAlgorithm& algorithm = *adjustment.m_apSpeedAlgorithms[0];
  // Asked for too early on purpose: the same call gives results further down, once the scenarios
  // are prepared and the algorithm is fitted.
  algorithm.CreateTestResults(workbook, inputs);
  EXPECT_EQ(algorithm.GetTestResults(), nullptr);  // no measured power yet
  ASSERT_TRUE(inputs.PrepareScenarios(adjustment));
  adjustment.RunMCPAlgorithm(0);
  algorithm.CreateTestResults(workbook, inputs);
  ASSERT_NE(algorithm.GetTestResults(), nullptr);
  EXPECT_EQ(algorithm.GetTestResults()->m_aResults.size(), 50u);
  algorithm.SetTested(true);
  // The tested flag alone does not count as a result; one completed scenario out of the 50 then
  // suffices.
  EXPECT_FALSE(adjustment.HasCompletedTestResults(0));
  algorithm.GetTestResults()->m_aResults[7].m_bCompleted = true;
  EXPECT_TRUE(adjustment.HasCompletedTestResults(0));
  // An index beyond the algorithms is answered with false.
  EXPECT_FALSE(adjustment.HasCompletedTestResults(99));
}

// A scenario's test: the fit on the training half predicts the test half;
// a target at twice the reference is met without bias, and with several
// scenarios only the statistics stay.
TEST(MCPResultsAggregate, ScenariosOfALinearRelation) {
  CWorkbook workbook;
  // Five speed levels, each held for six steps: the reference level runs from 4 to 8 m/s, and the
  // target is twice that in km/h. Steps 0 to 5 give 28.8, steps 6 to 11 give 36.
  CLongTermAdjustment& adjustment = *testing::AddSpeedPair(workbook, [](std::size_t i) {
                                       return 2.0f * 3.6f * (4.0f + static_cast<float>(i / 6 % 5));
                                     }).m_pAdjustment;
  // One type has a single scenario and the other has 50, so both values of the flag for several
  // scenarios are passed to the run.
  for (const EMCPPerformanceTestType type :
       {EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD, EMCPPerformanceTestType::RANDOM_HALF_50}) {
    SCOPED_TRACE(static_cast<int>(type));
    CMCPPerformanceTestInputs inputs;
    inputs.m_eTestType = type;
    ASSERT_TRUE(inputs.PrepareScenarios(adjustment));
    adjustment.RunMCPAlgorithm(0);
    CMCPAlgorithm& algorithm = *adjustment.m_apSpeedAlgorithms[0];
    algorithm.CreateTestResults(workbook, inputs);
    ASSERT_NE(algorithm.GetTestResults(), nullptr);
    const bool several = inputs.m_aScenarios.size() > 1;
    for (std::size_t i = 0; i < inputs.m_aScenarios.size(); ++i) {
      ASSERT_TRUE(algorithm.RunTestScenario(workbook, i, inputs, inputs.m_aScenarios[i], several, 60.0f)) << i;
    }
    CMCPAlgorithmTestResultsAggregate& aggregate = *algorithm.GetTestResults();
    EXPECT_EQ(aggregate.GetCompletedTestIndices().size(), inputs.m_aScenarios.size());
    const CMCPAlgorithmTestResults& first = aggregate.m_aResults[0];
    EXPECT_EQ(first.m_sAbbreviation, algorithm.GetAbbreviation());
    // An exact linear relation leaves nothing but rounding between prediction and measurement.
    EXPECT_NEAR(first.m_statistics.GetStatistic(0x555), 0.0f, 1e-3f);
    EXPECT_NEAR(first.m_statistics.GetStatistic(0x556), 0.0f, 1e-3f);
    EXPECT_GT(first.m_statistics.GetTargetTrueMean(0x50), 0.0f);
    EXPECT_TRUE(first.m_statistics.HasStatisticsByMonth());
    // One entry per hour of the day; 0x7050 is the key under which the speed statistics by hour
    // are stored.
    EXPECT_EQ(first.m_statistics.GetDividedCount(0x7050), 24u);
    // With several scenarios the predictions frame is emptied and the column ids with it; a single
    // scenario keeps both.
    EXPECT_EQ(first.m_predictions.GetColumns().empty(), several);
    EXPECT_EQ(first.m_idSpeedPredicted.empty(), several);
    aggregate.CalculateSummaries();
    // Digit 7 picks the maximum, so no completed scenario lies above the tolerance.
    EXPECT_NEAR(aggregate.GetSummaryStatistic(0x70556), 0.0f, 1e-3f);
  }
}

// The direction sectors are made once for a test: a second algorithm takes
// the first one's (the same chains, not a copy) when they are of the same
// reference, direction and range, and its statistics by sector are those
// it gets from sectors of its own; results without sectors give none.
TEST(MCPResultsAggregate, AlgorithmsOfATestShareTheDirectionSectors) {
  CWorkbook workbook;
  // The added i % 7 spoils the exact doubling, so the statistics by sector have real errors to
  // compare and not just zeros.
  const testing::SAdjustmentPair pair = testing::AddSpeedPair(
      workbook, [](std::size_t i) { return 2.0f * 3.6f * (4.0f + static_cast<float>(i / 6 % 5)) + static_cast<float>(i % 7); });
  std::vector<float>& directions =
      testing::AddColumn(*pair.m_pReference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < directions.size(); ++i) {
    // Steps of 37 degrees spread the directions over all the sectors: 0, 37, 74 and so on, with
    // step 10 wrapping from 370 to 10. As 37 and 360 have no common factor, no direction repeats
    // within the 96 steps.
    directions[i] = static_cast<float>(i * 37 % 360);
  }
  CLongTermAdjustment& adjustment = *pair.m_pAdjustment;
  CMCPPerformanceTestInputs inputs;
  inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  ASSERT_TRUE(inputs.PrepareScenarios(adjustment));
  adjustment.RunMCPAlgorithm(0);
  adjustment.RunMCPAlgorithm(1);
  CMCPAlgorithm& first = *adjustment.m_apSpeedAlgorithms[0];
  CMCPAlgorithm& second = *adjustment.m_apSpeedAlgorithms[1];
  const std::string direction = first.GetDataPackage()->m_kReferenceDirection.m_sColumnID;
  ASSERT_EQ(direction, "WD");
  // Gives the second algorithm new results, with the aggregate passed in offered as a source of
  // sectors, and runs scenario 0 only. The 12 sector values and their 12 means come back as one
  // list of 24, copied because the next call replaces the results.
  const auto sectorStatistics = [&](const CMCPAlgorithmTestResultsAggregate* alike) {
    second.CreateTestResults(workbook, inputs, alike);
    EXPECT_TRUE(second.RunTestScenario(workbook, 0, inputs, inputs.m_aScenarios[0], true, 60.0f));
    std::vector<float> values;
    std::vector<float> means;
    second.GetTestResults()->m_aResults[0].m_statistics.GetStatistics(0x8556, values, means);
    values.insert(values.end(), means.begin(), means.end());
    return values;
  };
  // Nothing is offered here, so the second algorithm makes its own sectors; this is the baseline
  // for the two later calls.
  const std::vector<float> own = sectorStatistics(nullptr);
  ASSERT_EQ(own.size(), 24u);

  // The first algorithm needs results of its own before they can be offered to the second.
  first.CreateTestResults(workbook, inputs);
  const std::vector<float> shared = sectorStatistics(first.GetTestResults());
  // Exact equality is justified: the same steps go through the same arithmetic.
  EXPECT_EQ(shared, own);
  // Sectors are looked up by the address of the reference frame, so the test has to obtain the
  // very frame the run used, resampled to the grid of the measured power.
  const CDataFrame* grid = pair.m_pTarget->GetDataset()->GetResampledDataFrame(
      *inputs.m_pMeasuredPowerColumn->GetDataFrame(), {});
  const CDataFrame* reference = pair.m_pReference->GetDataset()->GetResampledDataFrame(
      *inputs.m_pMeasuredPowerColumn->GetDataFrame(), {});
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(reference, nullptr);
  const std::vector<CSegmentChain>* chains =
      second.GetTestResults()->FindSectorChains(*reference, direction, grid->GetDateRange());
  ASSERT_NE(chains, nullptr);
  // Equal addresses prove that both hold one list; equal content would also be true of a copy.
  EXPECT_EQ(chains, first.GetTestResults()->FindSectorChains(*reference, direction, grid->GetDateRange()));

  // An aggregate that was never given sectors. The second algorithm must fall back on making its
  // own, with the same values but in another list. The first algorithm still holds the shared
  // list, so its address cannot have been reused.
  const CMCPAlgorithmTestResultsAggregate none(nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(sectorStatistics(&none), own);
  EXPECT_NE(second.GetTestResults()->FindSectorChains(*reference, direction, grid->GetDateRange()), chains);
}

}  // namespace
}  // namespace aeolyx_engine_lib
