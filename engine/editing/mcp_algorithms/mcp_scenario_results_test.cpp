#include "engine/editing/mcp_algorithms/mcp_scenario_results.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Eight hours of a measured speed in km/h at 80 m (one hour missing), the
// measured power of 100 kW every hour but the last, and predictions of
// 3.6 km/h (1 m/s) above the measurements.
class AlgorithmTestResults : public ::testing::Test {
 protected:
  static constexpr std::size_t kHours = 8;

  void SetUp() override {
    testing::SetGrid(m_target, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    CDataColumn& speed = testing::AddColumn(m_target, "WS", 3, 1, 80.0f);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KILOMETRES_PER_HOUR);
    speed.GetValuesForWriting(TestWriteKey()) = {18.0f, 21.6f, MissingValue, 25.2f, 28.8f, 32.4f, 36.0f, 39.6f};
    testing::SetGrid(m_powerFrame, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    std::vector<float>& power = testing::AddColumn(m_powerFrame, "Actual Power", 9, 1).GetValuesForWriting(TestWriteKey());
    power.assign(kHours, 100.0f);
    power.back() = MissingValue;
    m_turbine.m_aPowerCurves.clear();
    m_turbine.AddPowerCurve();
    m_turbine.m_aPowerCurves.back().m_afWindSpeeds = {0.0f, 5.0f, 10.0f, 15.0f};
    m_turbine.m_aPowerCurves.back().m_afPowerOutputs = {0.0f, 100.0f, 600.0f, 1500.0f};
  }

  CDataFrame m_target;
  CDataFrame m_powerFrame;
  CTurbineProperties m_turbine;
  CMCPAlgorithmTestResults m_results;
};

TEST_F(AlgorithmTestResults, ErrorsPowerAndStatisticsOfOneScenario) {
  m_results.PreparePredictions(m_target, "WS");
  const CDataColumn* predicted = m_results.m_predictions.FindColumnByID(m_results.m_idSpeedPredicted);
  ASSERT_NE(predicted, nullptr);
  EXPECT_EQ(m_results.m_predictions.GetColumns().size(), 4u);
  EXPECT_EQ(predicted->GetUnits().m_iUnits, ToCode(EUnit::KILOMETRES_PER_HOUR));
  EXPECT_FLOAT_EQ(predicted->GetHeight(), 80.0f);
  EXPECT_EQ(m_results.m_predictions.GetMetadata().m_sNickname, "Predictions");
  // The algorithm writes its predictions over the test period.
  std::vector<float>& values =
      m_results.m_predictions.FindColumnByID(m_results.m_idSpeedPredicted)->GetValuesForWriting(TestWriteKey());
  values = {21.6f, 25.2f, 25.2f, 28.8f, 32.4f, 36.0f, 39.6f, 43.2f};
  ASSERT_TRUE(m_results.CalculateSpeedErrors(m_target, "WS"));
  const CDataColumn& powerColumn = *m_powerFrame.FindColumnByID("Actual Power");
  m_results.CalculatePowerPredictions(powerColumn, m_turbine);
  const std::vector<float>& errors = m_results.m_predictions.FindColumnByID(m_results.m_idSpeedError)->GetValues();
  const std::vector<float>& powers = m_results.m_predictions.FindColumnByID(m_results.m_idPowerPredicted)->GetValues();
  const std::vector<float>& powerErrors =
      m_results.m_predictions.FindColumnByID(m_results.m_idPowerError)->GetValues();
  // Without a measurement the error stays missing, the power is still made.
  EXPECT_EQ(errors[2], MissingValue);
  EXPECT_NEAR(errors[0], 3.6f, 1e-4f);
  EXPECT_NEAR(powers[2], m_turbine.GetPowerOutput(7.0f, 1.225f), 1e-3f);
  EXPECT_NEAR(powerErrors[0], m_turbine.GetPowerOutput(6.0f, 1.225f) - 100.0f, 1e-3f);
  EXPECT_EQ(powerErrors.back(), MissingValue);

  ASSERT_TRUE(m_results.CalculateSpeedStatistics(m_target, "WS", 60.0f));
  ASSERT_TRUE(m_results.CalculatePowerStatistics(powerColumn, 1500.0f));
  const CMCPAlgorithmTestResultsStatistics& statistics = m_results.m_statistics;
  EXPECT_NEAR(statistics.GetStatistic(0x555), 3.6f, 1e-4f);
  EXPECT_NEAR(statistics.GetStatistic(0x557), 3.6f, 1e-4f);
  EXPECT_NEAR(statistics.GetTargetTrueMean(0x50), (18.0f + 21.6f + 25.2f + 28.8f + 32.4f + 36.0f + 39.6f) / 7.0f, 1e-3f);
  EXPECT_NEAR(statistics.GetTargetPredictedMean(0x50), statistics.GetTargetTrueMean(0x50) + 3.6f, 1e-3f);
  // Power over the hours with a measured power and a power error: six.
  EXPECT_NEAR(statistics.GetTargetTrueMean(0x60), 100.0f, 1e-3f);
  EXPECT_EQ(statistics.m_predictedPower.m_afBinEdges, statistics.m_measuredPower.m_afBinEdges);

  m_results.Reset();
  EXPECT_TRUE(m_results.m_idSpeedPredicted.empty());
  EXPECT_EQ(m_results.m_statistics.GetStatistic(0x555), 0.0f);
  EXPECT_FALSE(m_results.CalculateSpeedErrors(m_target, "WS"));
}

// Divided statistics: May alone of the months has data, every hour of the
// eight has its own, and the sectors follow the reference direction (the
// first four hours from the north, the others from the south).
TEST_F(AlgorithmTestResults, StatisticsByMonthHourAndSector) {
  m_results.PreparePredictions(m_target, "WS");
  m_results.m_predictions.FindColumnByID(m_results.m_idSpeedPredicted)->GetValuesForWriting(TestWriteKey()) = {
      21.6f, 25.2f, 25.2f, 28.8f, 32.4f, 36.0f, 39.6f, 43.2f};
  ASSERT_TRUE(m_results.CalculateSpeedErrors(m_target, "WS"));
  const CDataColumn& powerColumn = *m_powerFrame.FindColumnByID("Actual Power");
  m_results.CalculatePowerPredictions(powerColumn, m_turbine);
  ASSERT_TRUE(m_results.CalculateSpeedStatistics(m_target, "WS", 60.0f));
  ASSERT_TRUE(m_results.CalculatePowerStatistics(powerColumn, 1500.0f));
  CDataFrame reference;
  testing::SetGrid(reference, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, kHours);
  testing::AddColumn(reference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey()) = {
      0.0f, 10.0f, 350.0f, 5.0f, 180.0f, 185.0f, 175.0f, 180.0f};
  const SDateTime zone = m_target.GetReferenceDate();
  ASSERT_TRUE(m_results.CalculateSpeedStatisticsByMonth(m_target, "WS", zone));
  ASSERT_TRUE(m_results.CalculatePowerStatisticsByMonth(powerColumn, zone));
  ASSERT_TRUE(m_results.CalculateSpeedStatisticsByHourOfDay(m_target, "WS", zone));
  ASSERT_TRUE(m_results.CalculateSpeedStatisticsByDirectionSector(m_target, "WS", reference, "WD"));
  EXPECT_FALSE(m_results.CalculateSpeedStatisticsByDirectionSector(m_target, "WS", reference, "None"));
  const CMCPAlgorithmTestResultsStatistics& statistics = m_results.m_statistics;
  EXPECT_TRUE(statistics.HasStatisticsByMonth());
  std::vector<float> values;
  std::vector<float> means;
  ASSERT_TRUE(statistics.GetStatistics(0x6555, values, means));
  ASSERT_EQ(values.size(), 12u);
  EXPECT_NEAR(values[4], 3.6f, 1e-4f);
  EXPECT_EQ(values[0], kMCPTestMissing);
  ASSERT_TRUE(statistics.GetStatistics(0x7555, values, means));
  ASSERT_EQ(values.size(), 24u);
  EXPECT_NEAR(values[0], 3.6f, 1e-4f);
  EXPECT_EQ(values[2], kMCPTestMissing);  // the hour without a measurement
  EXPECT_EQ(values[9], kMCPTestMissing);
  ASSERT_TRUE(statistics.GetStatistics(0x8555, values, means));
  ASSERT_EQ(values.size(), 12u);
  EXPECT_NEAR(means[0], (18.0f + 21.6f + 25.2f) / 3.0f, 1e-3f);  // north, the missing hour left out
  EXPECT_NEAR(means[6], (28.8f + 32.4f + 36.0f + 39.6f) / 4.0f, 1e-3f);  // south
  EXPECT_EQ(values[3], kMCPTestMissing);
}

}  // namespace
}  // namespace aeolyx_engine_lib
