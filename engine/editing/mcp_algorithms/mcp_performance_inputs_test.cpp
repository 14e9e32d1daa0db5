/*
 * Runs scenario preparation for a performance test against a small generated workbook and checks
 * what it leaves in the inputs. The fixture supplies one adjustment and one inputs object; a test
 * sets the test type, the specific period or the turbine on the inputs, calls a Prepare method and
 * then reads the status, message, scenarios or power column from the same object. Expected step
 * counts all derive from the 96 concurrent hours of the fixture.
 */
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

// Four days of target and reference speeds concurrent on the hourly
// comparison grid: 96 concurrent steps.
class PerformanceTestScenarios : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so changes to the adjustment or inputs do not
  // leak into the next one. The target speeds cycle through nine values: step 8 gives 18 and step
  // 9 gives 10 again.
  void SetUp() override {
    m_pAdjustment = testing::AddSpeedPair(m_workbook, [](std::size_t i) { return 10.0f + static_cast<float>(i % 9); })
                        .m_pAdjustment;
  }

  // The training periods as text in scenario order, so that two whole layouts can be compared with
  // a single vector equality.
  std::vector<std::string> TrainingChains() const {
    std::vector<std::string> chains;
    for (const CMCPPerformanceTestScenario& scenario : m_inputs.m_aScenarios) {
      chains.push_back(scenario.m_trainingPeriod.ToIndexText());
    }
    return chains;
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  CMCPPerformanceTestInputs m_inputs;
};

TEST_F(PerformanceTestScenarios, TheEntirePeriodTrainsAndTests) {
  // The counts below hold for hourly steps only: 4 days of 24 steps are 96.
  ASSERT_EQ(m_pAdjustment->m_nTimeStepOfComparisonMinutes, 60);
  ASSERT_TRUE(m_inputs.PrepareScenarios(*m_pAdjustment));
  EXPECT_EQ(m_inputs.m_iStatus, CMCPPerformanceTestInputs::READY);
  ASSERT_EQ(m_inputs.m_aScenarios.size(), 1u);
  const CMCPPerformanceTestScenario& scenario = m_inputs.m_aScenarios[0];
  // Training and test both take the whole period, so their overlap is the whole period too.
  EXPECT_EQ(scenario.m_trainingPeriod.GetNumberOfTimeSteps(), 96);
  EXPECT_EQ(scenario.m_testPeriod.GetNumberOfTimeSteps(), 96);
  EXPECT_EQ(scenario.m_overlap.GetNumberOfTimeSteps(), 96);
}

// Random halves: each scenario trains on half the steps and tests on the
// rest, the scenarios differ, and a second preparation lays out the same.
TEST_F(PerformanceTestScenarios, RandomHalvesAreReproducible) {
  m_inputs.m_eTestType = EMCPPerformanceTestType::RANDOM_HALF_50;
  ASSERT_TRUE(m_inputs.PrepareScenarios(*m_pAdjustment));
  EXPECT_EQ(m_inputs.m_iStatus, CMCPPerformanceTestInputs::READY) << m_inputs.m_sStatusMessage;
  ASSERT_EQ(m_inputs.m_aScenarios.size(), 50u);
  for (const CMCPPerformanceTestScenario& scenario : m_inputs.m_aScenarios) {
    // Half of 96 steps; together with the empty overlap below, 48 + 48 shows that no step is lost
    // or used twice.
    EXPECT_EQ(scenario.m_trainingPeriod.GetNumberOfTimeSteps(), 48);
    EXPECT_EQ(scenario.m_testPeriod.GetNumberOfTimeSteps(), 48);
    EXPECT_TRUE(scenario.m_overlap.IsEmpty());
  }
  // Copied out before the second preparation, which works on the same inputs object. Comparing the
  // whole list afterwards also shows that scenarios are replaced, not appended, as 100 entries
  // would differ from 50.
  const std::vector<std::string> first = TrainingChains();
  EXPECT_NE(first[0], first[1]);
  ASSERT_TRUE(m_inputs.PrepareScenarios(*m_pAdjustment));
  EXPECT_EQ(TrainingChains(), first);
  // Other inputs draw other scenarios.
  const std::uint64_t seed = CalculateScenarioSeed(*m_pAdjustment);
  // A changed extended range is enough to change the seed, though the concurrent data stay the
  // same.
  m_pAdjustment->SetRequestedExtendedDateRange(CDateRange(T("2020-01-01T00:00:00Z"), T("2021-01-01T00:00:00Z")));
  EXPECT_NE(CalculateScenarioSeed(*m_pAdjustment), seed);
}

TEST_F(PerformanceTestScenarios, SpecificPeriodsAndTheirMessages) {
  // Reaches beyond the data at both ends, so it covers all 96 steps, while the next range has none
  // of them.
  const CDateRange whole(T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z"));
  const CDateRange outside(T("2021-01-01T00:00:00Z"), T("2021-01-02T00:00:00Z"));
  const CDateRange firstDay(T("2020-05-01T00:00:00Z"), T("2020-05-02T00:00:00Z"));
  // One row per case: the test type, its period and the expected outcome. The expected training
  // count needs no field, since it is 96 less m_nTest: testing the first day leaves 72 steps for
  // training.
  const struct {
    const char* m_sCase;
    EMCPPerformanceTestType m_eType;
    CDateRange m_period;
    std::int32_t m_iStatus;
    const char* m_sMessage;
    std::int64_t m_nTest;
  } cases[] = {
      {"testing the whole", EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD, whole,
       CMCPPerformanceTestInputs::CANNOT_RUN, "The training period is empty. Reduce the size of the test period.", 96},
      {"testing outside", EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD, outside,
       CMCPPerformanceTestInputs::CANNOT_RUN, "The test period is empty. Reduce the size of the training period.", 0},
      {"training on the whole", EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD, whole,
       CMCPPerformanceTestInputs::CANNOT_RUN, "The test period is empty. Reduce the size of the training period.", 0},
      {"testing the first day", EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD, firstDay,
       CMCPPerformanceTestInputs::READY, "", 24},
      {"training on the first day", EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD, firstDay,
       CMCPPerformanceTestInputs::READY, "", 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    // The inputs object is reused from row to row, so the READY rows also check that the status
    // and message of the refused rows before them are replaced.
    m_inputs.m_eTestType = c.m_eType;
    m_inputs.m_specificPeriod = c.m_period;
    // True even for the rows that cannot run: the scenario is laid out, and only the status and
    // message tell that one of its periods is empty.
    ASSERT_TRUE(m_inputs.PrepareScenarios(*m_pAdjustment));
    EXPECT_EQ(m_inputs.m_iStatus, c.m_iStatus);
    EXPECT_EQ(m_inputs.m_sStatusMessage, c.m_sMessage);
    ASSERT_EQ(m_inputs.m_aScenarios.size(), 1u);
    EXPECT_EQ(m_inputs.m_aScenarios[0].m_testPeriod.GetNumberOfTimeSteps(), c.m_nTest);
    // Every concurrent step is in one of the two periods.
    EXPECT_EQ(m_inputs.m_aScenarios[0].m_trainingPeriod.GetNumberOfTimeSteps() + c.m_nTest, 96);
  }
}

TEST_F(PerformanceTestScenarios, WithoutSpeedAlgorithmsNothingRuns) {
  m_pAdjustment->m_apSpeedAlgorithms.clear();
  // Unlike an empty period, a lack of algorithms makes the call itself return false.
  EXPECT_FALSE(m_inputs.PrepareScenarios(*m_pAdjustment));
  EXPECT_EQ(m_inputs.m_iStatus, CMCPPerformanceTestInputs::CANNOT_RUN);
  EXPECT_EQ(m_inputs.m_sStatusMessage, "Invalid inputs.");
  EXPECT_EQ(GetMCPPerformanceTestScenarioCount(EMCPPerformanceTestType::RANDOM_HALF_100), 100u);
  EXPECT_EQ(GetMCPPerformanceTestScenarioCount(EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD), 1u);
  EXPECT_EQ(GetMCPPerformanceTestTypeText(EMCPPerformanceTestType::RANDOM_HALF_400),
            "random half of concurrent period, 400x");
}

// The measured power: the test turbine's output at the target speed (km/h
// taken to m/s) at every concurrent hour, made once.
TEST_F(PerformanceTestScenarios, ActualPowerIsMadeOnce) {
  m_inputs.m_turbine.m_aPowerCurves.clear();
  m_inputs.m_turbine.AddPowerCurve();
  // The reference stays usable to the end of the test because no curve is added after it.
  CTurbinePowerCurve& curve = m_inputs.m_turbine.m_aPowerCurves.back();
  // Speeds in m/s with the power at each. The first target speed, 10 km/h, is about 2.8 m/s and
  // falls between the first two points, so its power is above zero.
  curve.SetPoints({0.0f, 5.0f, 10.0f, 15.0f}, {0.0f, 100.0f, 600.0f, 1500.0f});
  ASSERT_TRUE(m_inputs.PrepareActualPower(*m_pAdjustment));
  const CDataColumn* power = m_inputs.m_pMeasuredPowerColumn;
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->GetID(), "Actual Power");
  EXPECT_EQ(power->GetType(), 9);
  const CDataColumn& speed = *m_pAdjustment->GetTargetColumn(3, CLongTermAdjustment::COMPARISON_FRAME);
  ASSERT_EQ(power->GetValues().size(), speed.GetValues().size());
  for (std::size_t i = 0; i < speed.GetValues().size(); ++i) {
    const float metresPerSecond = speed.GetValues()[i] / 3.6f;
    EXPECT_NEAR(power->GetValues()[i], m_inputs.m_turbine.GetPowerOutput(metresPerSecond, 1.225f), 1e-2f) << i;
  }
  EXPECT_GT(power->GetValues()[0], 0.0f);
  // A flat zero curve would turn the powers into zeros if the column were made again. The same
  // pointer and a first value still above zero show that the second call kept the column.
  curve.SetPoints({0.0f, 5.0f, 10.0f, 15.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(m_inputs.PrepareActualPower(*m_pAdjustment));
  EXPECT_EQ(m_inputs.m_pMeasuredPowerColumn, power);
  EXPECT_GT(power->GetValues()[0], 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
