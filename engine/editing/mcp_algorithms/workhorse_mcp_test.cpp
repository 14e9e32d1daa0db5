#include "engine/editing/mcp_algorithms/workhorse_mcp.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "engine/editing/changers/change_refusal_test_helpers.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/threads/pool_gate_test_helpers.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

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
    // One job per scenario and algorithm; the one scenario ran on this thread.
    EXPECT_EQ(m_workhorse.GetFinishedJobCount(),
              scenarios > 1 ? scenarios * m_pAdjustment->m_apSpeedAlgorithms.size() : 0u);
    for (std::size_t a = 0; a < m_pAdjustment->m_apSpeedAlgorithms.size(); ++a) {
      EXPECT_EQ(Completed(a), scenarios) << a;
      EXPECT_TRUE(m_pAdjustment->m_apSpeedAlgorithms[a]->IsTested());
      EXPECT_TRUE(m_pAdjustment->HasCompletedTestResults(a));
    }
    CMCPAlgorithmTestResultsAggregate& results = *m_pAdjustment->m_apSpeedAlgorithms[0]->GetTestResults();
    // Of a scenario of several only its statistics stay: neither the
    // predictions nor their calendar chains, which would grow with the
    // scenarios.
    for (std::size_t i = 0; scenarios > 1 && i < scenarios; ++i) {
      EXPECT_TRUE(results.m_aResults[i].m_predictions.GetColumns().empty()) << i;
      EXPECT_EQ(results.m_aResults[i].m_predictions.GetTimeSeriesHelperSlot(), nullptr) << i;
    }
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

// The jobs read the workbook without a lock: from the start of the test
// until its last scenario ended no changer of the workbook may start; then
// every one may. The pool's workers are held, so that the scenarios are
// queued but none has run when the changes are tried.
TEST_F(WorkhorseMCP, WorkbookChangesRefusedWhileTheTestRuns) {
  const std::vector<std::string> every = {"adjustments", "frame", "dataset", "workbook"};
  m_workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  {
    task_manager::testing::CPoolGate gate(task_manager::g_ThreadPool);
    m_workhorse.RunTestScenarios(*m_pAdjustment);
    EXPECT_TRUE(m_workhorse.IsTestRunning());
    EXPECT_EQ(testing::RefusedChangers(m_workbook, "A"), every);
  }
  WaitUntilDone();
  EXPECT_EQ(Completed(0), 50u);
  EXPECT_FALSE(m_workbook.AreChangesBlocked());
  EXPECT_TRUE(testing::RefusedChangers(m_workbook, "A").empty());
  EXPECT_EQ(m_workbook.GetDatasetIDs(true), std::vector<std::string>({"M"}));
}

// A cancelled test lets the workbook change once its jobs are gone, the
// queued ones dropped unrun.
TEST_F(WorkhorseMCP, CancelledTestLetsTheWorkbookChange) {
  m_workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_400;
  m_workhorse.RunTestScenarios(*m_pAdjustment);
  m_workhorse.CancelAndWait();
  EXPECT_FALSE(m_workbook.AreChangesBlocked());
  EXPECT_TRUE(testing::RefusedChangers(m_workbook, "A").empty());
}

// The tables of a finished test: per algorithm the summary over its
// completed scenarios, leaving out the missing values; an algorithm that
// took part in no scenario reads as missing.
TEST_F(WorkhorseMCP, TablesOfTheFinishedTest) {
  EXPECT_EQ(MakeTrueMeanStats(*m_pAdjustment, 0x50).m_nCount, 0u);
  m_workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  m_workhorse.RunTestScenarios(*m_pAdjustment);
  WaitUntilDone();
  const std::size_t algorithms = m_pAdjustment->m_apSpeedAlgorithms.size();
  EXPECT_EQ(GetTestedAlgorithmIndices(*m_pAdjustment).size(), algorithms);
  std::vector<CStatsBasic> table;
  FillTestStatisticTable(*m_pAdjustment, 0x556, table);
  ASSERT_EQ(table.size(), algorithms);
  EXPECT_EQ(table[0].m_nCount, 50u);
  EXPECT_GT(table[0].m_fMean, 0.0f);
  EXPECT_NEAR(table[0].m_fMean, m_pAdjustment->m_apSpeedAlgorithms[0]->GetTestResults()->m_aResults[0].m_statistics.GetStatistic(0x556), table[0].m_fMax);
  EXPECT_EQ(MakeTrueMeanStats(*m_pAdjustment, 0x50).m_nCount, 50u);
  const float predicted = GetTestPredictedMean(*m_pAdjustment, 3, 0, 0x50);
  EXPECT_NEAR(predicted - GetTestStatistic(*m_pAdjustment, 3, 0, 0x555),
              m_pAdjustment->m_apSpeedAlgorithms[0]->GetTestResults()->m_aResults[3].m_statistics.GetTargetTrueMean(0x50),
              1e-3f);
  // A scenario with missing values counts without them.
  m_pAdjustment->m_apSpeedAlgorithms[0]->GetTestResults()->m_aResults[5].m_statistics.SetStatistic(0x556, kMCPTestMissing, 1.0f);
  EXPECT_EQ(MakeTestStatisticStats(*m_pAdjustment, 0, 0x556).m_nCount, 49u);
  // An algorithm added after the test took part in none.
  m_pAdjustment->AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES));
  EXPECT_EQ(GetTestStatistic(*m_pAdjustment, 0, algorithms, 0x555), kMCPTestMissing);
  EXPECT_EQ(MakeTestStatisticStats(*m_pAdjustment, algorithms + 5, 0x555).m_nCount, 0u);
}

// Every value of a scenario's statistics, as bits, entry by entry in the
// order of the codes.
std::vector<std::uint32_t> StatisticBits(const CMCPAlgorithmTestResultsStatistics& statistics) {
  std::map<std::int32_t, std::vector<CMCPErrorStatistics>> entries;
  for (const auto& [code, entry] : statistics.m_mapWholePeriod) {
    entries[code] = {entry};
  }
  for (const auto& [code, divided] : statistics.m_mapDivided) {
    entries[-code - 1] = *divided;
  }
  std::vector<std::uint32_t> bits;
  for (const auto& [code, entry] : entries) {
    bits.push_back(static_cast<std::uint32_t>(code));
    for (const CMCPErrorStatistics& element : entry) {
      for (const float value : {element.m_fMeanMeasured, element.m_fMeanBiasError, element.m_fMeanAbsoluteError,
                                element.m_fRootMeanSquareError, element.m_fDistributionError}) {
        bits.push_back(std::bit_cast<std::uint32_t>(value));
      }
    }
  }
  return bits;
}

// The statistics of every algorithm's scenarios.
std::vector<std::vector<std::uint32_t>> AllStatisticBits(const CLongTermAdjustment& adjustment) {
  std::vector<std::vector<std::uint32_t>> all;
  for (const auto& algorithm : adjustment.m_apSpeedAlgorithms) {
    const CMCPAlgorithmTestResultsAggregate* results = algorithm->GetTestResults();
    EXPECT_NE(results, nullptr);
    for (std::size_t i = 0; results != nullptr && i < results->m_aResults.size(); ++i) {
      EXPECT_TRUE(results->m_aResults[i].m_bCompleted) << algorithm->GetAbbreviation() << " " << i;
      all.push_back(StatisticBits(results->m_aResults[i].m_statistics));
    }
  }
  return all;
}

// The jobs on the pool, the costliest methods' queued first, give every
// scenario of every method the statistics of the same scenarios run one
// after the other on one thread, to the bit: no job reads what another
// one writes, and the direction sectors the methods share divide alike.
TEST(WorkhorseMCPRuns, OnThePoolAsOneAfterTheOther) {
  CWorkbook workbook;
  const testing::SAdjustmentPair pair = testing::AddSpeedPair(workbook, [](std::size_t i) {
    return 2.0f * 3.6f * (4.0f + static_cast<float>(i / 6 % 5)) + 0.5f * static_cast<float>(i / 6 % 7);
  });
  std::vector<float>& directions =
      testing::AddColumn(*pair.m_pReference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < directions.size(); ++i) {
    directions[i] = static_cast<float>(i * 37 % 360);
  }
  CLongTermAdjustment& adjustment = *pair.m_pAdjustment;
  for (const EMCPAlgorithm method : {EMCPAlgorithm::WEIBULL_FIT, EMCPAlgorithm::SPEEDSORT}) {
    adjustment.AddSpeedAlgorithm(CreateMCPAlgorithm(method));
  }
  CWorkhorseMCP workhorse;
  workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  workhorse.RunTestScenarios(adjustment);
  while (workhorse.IsTestRunning()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::vector<std::vector<std::uint32_t>> onThePool = AllStatisticBits(adjustment);
  ASSERT_NE(adjustment.m_apSpeedAlgorithms[0]->GetTestResults(), nullptr);
  EXPECT_EQ(adjustment.m_apSpeedAlgorithms[0]->GetTestResults()->m_aResults[0].m_statistics.GetDividedCount(0x8050),
            12u);

  workhorse.PrepareTest(adjustment);
  for (std::size_t i = 0; i < workhorse.m_inputs.m_aScenarios.size(); ++i) {
    workhorse.RunTestScenario(adjustment, i, true);
  }
  const std::vector<std::vector<std::uint32_t>> oneAfterTheOther = AllStatisticBits(adjustment);
  ASSERT_EQ(onThePool.size(), 6u * 50u);
  EXPECT_EQ(onThePool, oneAfterTheOther);
}

// Weibull Fit of a reference that read 0 through the first two of its four
// days: the whole record's distributions fit, so the test is offered. A
// scenario that trains on those two days (48 pairs, above the least of 24)
// has a reference without spread, of which no relation is made: it is
// refused with that reason and gives no figure; one that trains on the
// last two completes.
TEST(WorkhorseMCPRuns, ATrainingPeriodWhoseDistributionDoesNotFitIsRefused) {
  CWorkbook workbook;
  const testing::SAdjustmentPair pair =
      testing::AddSpeedPair(workbook, [](std::size_t i) { return 3.6f * (5.0f + static_cast<float>(i / 6 % 5)); });
  std::vector<float>& reference = pair.m_pReference->FindColumnByID("WS")->GetValuesForWriting(TestWriteKey());
  std::fill(reference.begin(), reference.begin() + 48, 0.0f);
  { CDataFrameChangerComplete finish(*pair.m_pReference); }
  CLongTermAdjustment& adjustment = *pair.m_pAdjustment;
  adjustment.FlushCaches();
  adjustment.m_apSpeedAlgorithms.clear();
  adjustment.AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::WEIBULL_FIT));
  ASSERT_EQ(adjustment.GetWhyNotTestable(), "");
  const CDateRange lastTwoDays(testing::T("2020-05-03T00:00:00Z"), testing::T("2020-05-05T00:00:00Z"));
  for (const EMCPPerformanceTestType type : {EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD,
                                             EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD}) {
    const bool refused = type == EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD;
    SCOPED_TRACE(refused ? "training on the first two days" : "training on the last two");
    CWorkhorseMCP workhorse;
    workhorse.m_inputs.m_eTestType = type;
    workhorse.m_inputs.m_specificPeriod = lastTwoDays;
    workhorse.RunTestScenarios(adjustment);
    while (workhorse.IsTestRunning()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(workhorse.m_inputs.m_aScenarios.size(), 1u);
    ASSERT_EQ(workhorse.m_inputs.m_aScenarios[0].m_trainingPeriod.GetNumberOfTimeSteps(), 48);
    const CMCPAlgorithmTestResultsAggregate* results = adjustment.m_apSpeedAlgorithms[0]->GetTestResults();
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->m_aResults.size(), 1u);
    EXPECT_EQ(results->m_aResults[0].m_sRefusalKey,
              refused ? std::string(kReferenceWithoutSpreadKey) : std::string());
    EXPECT_EQ(results->m_aResults[0].m_bCompleted, !refused);
    EXPECT_EQ(results->GetCompletedTestIndices().size(), refused ? 0u : 1u);
  }
}

// The costliest methods' jobs are queued first, the others in the list's
// order.
TEST(WorkhorseMCPRuns, MethodsByCost) {
  using M = EMCPAlgorithm;
  const struct {
    std::vector<M> methods;
    std::vector<std::size_t> order;
  } kCases[] = {
      {{}, {}},
      {{M::LINEAR_LEAST_SQUARES, M::TOTAL_LEAST_SQUARES}, {0, 1}},
      {{M::LINEAR_LEAST_SQUARES, M::TOTAL_LEAST_SQUARES, M::VARIANCE_RATIO, M::MATRIX_TIME_SERIES}, {3, 0, 1, 2}},
      {{M::LINEAR_LEAST_SQUARES, M::SPEEDSORT, M::MATRIX_TIME_SERIES, M::BULK_SPEED_RATIO, M::WEIBULL_FIT},
       {2, 4, 1, 0, 3}},
  };
  for (const auto& test : kCases) {
    CWorkbook workbook;
    CLongTermAdjustment adjustment(&workbook);
    adjustment.m_apSpeedAlgorithms.clear();
    for (const M method : test.methods) {
      adjustment.m_apSpeedAlgorithms.push_back(CreateMCPAlgorithm(method));
    }
    EXPECT_EQ(CWorkhorseMCP::GetMethodsByCost(adjustment), test.order) << test.methods.size();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
