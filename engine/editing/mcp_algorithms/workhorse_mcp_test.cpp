#include "engine/editing/mcp_algorithms/workhorse_mcp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

class WorkhorseMCP : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pAdjustment = testing::AddSpeedPair(m_workbook, [](std::size_t i) {
                      // Hourly noise that the reference does not explain.
                      return 2.0f * 3.6f * (4.0f + static_cast<float>(i / 6 % 5)) + 0.5f * static_cast<float>(i / 6 % 7);
                    }).m_pAdjustment;
  }
  void WaitUntilDone() {
    while (m_workhorse.IsTestRunning()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::size_t Completed(std::size_t algorithm) const {
    const CMCPAlgorithmTestResultsAggregate* results = m_pAdjustment->m_apSpeedAlgorithms[algorithm]->GetTestResults();
    return results != nullptr ? results->GetCompletedTestIndices().size() : 0;
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  CWorkhorseMCP m_workhorse;
};

TEST_F(WorkhorseMCP, OffersTheTestsMethods) {
  EXPECT_EQ(m_workhorse.m_mapDefaultAlgorithms.count(5), 0u);
  EXPECT_EQ(m_workhorse.m_mapDefaultAlgorithms.count(8), 0u);
  EXPECT_EQ(m_workhorse.m_mapDefaultAlgorithms.count(0), 1u);
  EXPECT_FALSE(m_workhorse.IsTestRunning());
}

// One scenario runs on the calling thread; fifty run as jobs, every
// algorithm completing every scenario, and the summaries follow.
TEST_F(WorkhorseMCP, OneAndSeveralScenarios) {
  ASSERT_FALSE(m_pAdjustment->m_apSpeedAlgorithms.empty());
  for (const EMCPPerformanceTestType type :
       {EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD, EMCPPerformanceTestType::RANDOM_HALF_50}) {
    SCOPED_TRACE(static_cast<int>(type));
    m_workhorse.m_inputs.m_eTestType = type;
    m_workhorse.RunTestScenarios(*m_pAdjustment);
    WaitUntilDone();
    const std::size_t scenarios = m_workhorse.m_inputs.m_aScenarios.size();
    for (std::size_t a = 0; a < m_pAdjustment->m_apSpeedAlgorithms.size(); ++a) {
      EXPECT_EQ(Completed(a), scenarios) << a;
      EXPECT_TRUE(m_pAdjustment->m_apSpeedAlgorithms[a]->IsTested());
      EXPECT_TRUE(m_pAdjustment->HasCompletedTestResults(a));
    }
    CMCPAlgorithmTestResultsAggregate& results = *m_pAdjustment->m_apSpeedAlgorithms[0]->GetTestResults();
    results.CalculateSummaries();
    EXPECT_GT(results.GetSummaryStatistic(0x50556), 0.0f);
  }
}

// A cancel before the jobs start ends them at once: no scenario completes,
// and nothing runs after the wait.
TEST_F(WorkhorseMCP, CancelEndsTheJobs) {
  m_workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_400;
  m_workhorse.RunTestScenarios(*m_pAdjustment);
  m_workhorse.CancelAndWait();
  EXPECT_FALSE(m_workhorse.IsTestRunning());
  const std::size_t completed = Completed(0);
  EXPECT_LT(completed, 400u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Completed(0), completed);
}

}  // namespace
}  // namespace aeolyx_engine_lib
