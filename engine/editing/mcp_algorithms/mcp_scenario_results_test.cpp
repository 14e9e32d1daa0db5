/*
 * Checks the results of one scenario, first on eight hand-made hours whose answers can be worked
 * out in the head, then on ten days of formula-made data against figures computed beforehand. The
 * tests play the part of the algorithm: PreparePredictions makes the columns, the test writes the
 * predicted speeds into them, and the errors, powers and statistics are derived from there. The
 * order matters, as errors need the predictions, statistics need the errors, and the divided
 * statistics use the edges set by the whole-period ones. Steps without a measurement or a usable
 * prediction are planted to show that they stay out of the figures.
 */
#include "engine/editing/mcp_algorithms/mcp_scenario_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  // Also the length of each value list written below, as a column needs one value per step of its
  // grid.
  static constexpr std::size_t kHours = 8;

  void SetUp() override {
    testing::SetGrid(m_target, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    CDataColumn& speed = testing::AddColumn(m_target, "WS", 3, 1, 80.0f);
    // Km/h rather than m/s makes the unit conversion visible: 21.6 km/h has to be read from the
    // power curve as 6 m/s, while an unconverted 21.6 would lie beyond the curve's last point at
    // 15.
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KILOMETRES_PER_HOUR);
    speed.GetValuesForWriting(TestWriteKey()) = {18.0f, 21.6f, MissingValue, 25.2f, 28.8f, 32.4f, 36.0f, 39.6f};
    // The same start, step and length as the target, so that step i is the same hour in both
    // frames.
    testing::SetGrid(m_powerFrame, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    std::vector<float>& power = testing::AddColumn(m_powerFrame, "Actual Power", 9, 1).GetValuesForWriting(TestWriteKey());
    power.assign(kHours, 100.0f);
    power.back() = MissingValue;
    // Drops whatever curves the turbine starts with, so that the one added next is the only one to
    // read.
    m_turbine.m_aPowerCurves.clear();
    m_turbine.AddPowerCurve();
    // Speeds in m/s against power in kW; the predictions used below, 6 to 12 m/s, all lie inside
    // these points.
    m_turbine.m_aPowerCurves.back().SetPoints({0.0f, 5.0f, 10.0f, 15.0f}, {0.0f, 100.0f, 600.0f, 1500.0f});
  }

  CDataFrame m_target;
  CDataFrame m_powerFrame;
  CTurbineProperties m_turbine;
  CMCPAlgorithmTestResults m_results;
};

TEST_F(AlgorithmTestResults, ErrorsPowerAndStatisticsOfOneScenario) {
  // Must come first: it makes the columns and fills in the IDs by which the rest of the test finds
  // them.
  m_results.PreparePredictions(m_target, "WS");
  const CDataColumn* predicted = m_results.m_predictions.FindColumnByID(m_results.m_idSpeedPredicted);
  ASSERT_NE(predicted, nullptr);
  EXPECT_EQ(m_results.m_predictions.GetColumns().size(), 4u);
  // Units and height are taken over from the target speed, so predictions and measurements can be
  // subtracted without conversion.
  EXPECT_EQ(predicted->GetUnits().m_iUnits, ToCode(EUnit::KILOMETRES_PER_HOUR));
  EXPECT_FLOAT_EQ(predicted->GetHeight(), 80.0f);
  EXPECT_EQ(m_results.m_predictions.GetMetadata().m_sNickname, "Predictions");
  // The algorithm writes its predictions over the test period.
  std::vector<float>& values =
      m_results.m_predictions.FindColumnByID(m_results.m_idSpeedPredicted)->GetValuesForWriting(TestWriteKey());
  // Each is 3.6 above the measurement of its hour, as 21.6 over 18.0. The third hour has no
  // measurement, and its 25.2 (7 m/s) serves to show that a power is made all the same.
  values = {21.6f, 25.2f, 25.2f, 28.8f, 32.4f, 36.0f, 39.6f, 43.2f};
  // The errors are taken from the values as they stand now, so this has to follow the writing of
  // the predictions.
  ASSERT_TRUE(m_results.CalculateSpeedErrors(m_target, "WS"));
  const CDataColumn& powerColumn = *m_powerFrame.FindColumnByID("Actual Power");
  m_results.CalculatePowerPredictions(powerColumn, m_turbine);
  const std::vector<float>& errors = m_results.m_predictions.FindColumnByID(m_results.m_idSpeedError)->GetValues();
  const std::vector<float>& powers = m_results.m_predictions.FindColumnByID(m_results.m_idPowerPredicted)->GetValues();
  const std::vector<float>& powerErrors =
      m_results.m_predictions.FindColumnByID(m_results.m_idPowerError)->GetValues();
  // Without a measurement the error stays missing, the power is still made.
  EXPECT_EQ(errors[2], MissingValue);
  // The error stays in the target's km/h: 21.6 - 18.0 = 3.6, not the 1 of m/s.
  EXPECT_NEAR(errors[0], 3.6f, 1e-4f);
  // 25.2 km/h / 3.6 = 7 m/s. The expected power is asked of the turbine itself, so the check is of
  // the speed and density handed over, not of how the curve is interpolated.
  EXPECT_NEAR(powers[2], m_turbine.GetPowerOutput(7.0f, 1.225f), 1e-3f);
  EXPECT_NEAR(powerErrors[0], m_turbine.GetPowerOutput(6.0f, 1.225f) - 100.0f, 1e-3f);
  // The last hour has a predicted power but no measured one to subtract.
  EXPECT_EQ(powerErrors.back(), MissingValue);

  // The upper edge is in the column's km/h and lies above the highest prediction, 43.2.
  ASSERT_TRUE(m_results.CalculateSpeedStatistics(m_target, "WS", 60.0f));
  ASSERT_TRUE(m_results.CalculatePowerStatistics(powerColumn, 1500.0f));
  const CMCPAlgorithmTestResultsStatistics& statistics = m_results.m_statistics;
  // 0x555 is the mean bias and 0x557 the root-mean-square error of the speed over the whole
  // period. With the same error of 3.6 at every compared hour the two are equal.
  EXPECT_NEAR(statistics.GetStatistic(0x555), 3.6f, 1e-4f);
  EXPECT_NEAR(statistics.GetStatistic(0x557), 3.6f, 1e-4f);
  // Seven hours, not eight: 201.6 / 7 = 28.8.
  EXPECT_NEAR(statistics.GetTargetTrueMean(0x50), (18.0f + 21.6f + 25.2f + 28.8f + 32.4f + 36.0f + 39.6f) / 7.0f, 1e-3f);
  // The predicted mean covers the same seven hours as the measured one, giving 32.4. Were the hour
  // without a measurement counted too, it would be 252 / 8 = 31.5 and the difference of the means
  // would no longer be the bias.
  EXPECT_NEAR(statistics.GetTargetPredictedMean(0x50), statistics.GetTargetTrueMean(0x50) + 3.6f, 1e-3f);
  // Power over the hours with a measured power and a power error: six.
  EXPECT_NEAR(statistics.GetTargetTrueMean(0x60), 100.0f, 1e-3f);
  // Equal edges let the two distributions be compared bin by bin.
  EXPECT_EQ(statistics.m_predictedPower.m_afBinEdges, statistics.m_measuredPower.m_afBinEdges);

  m_results.Reset();
  EXPECT_TRUE(m_results.m_idSpeedPredicted.empty());
  // After a reset a statistic reads as 0, not as the missing mark that an empty month or sector
  // gives.
  EXPECT_EQ(m_results.m_statistics.GetStatistic(0x555), 0.0f);
  // With the column IDs cleared there is nothing to find the columns by, so the call reports
  // false.
  EXPECT_FALSE(m_results.CalculateSpeedErrors(m_target, "WS"));
}

// A prediction that is no number has no power and no power error.
TEST_F(AlgorithmTestResults, APredictionThatIsNoNumberHasNoPower) {
  // NaN is unequal to every number, so a comparison with MissingValue alone would let it through
  // to the power curve; the test holds that both power columns get MissingValue instead. The speed
  // errors are not calculated here, as the power does not depend on them.
  m_results.PreparePredictions(m_target, "WS");
  m_results.m_predictions.FindColumnByID(m_results.m_idSpeedPredicted)->GetValuesForWriting(TestWriteKey()) = {
      21.6f, std::nanf(""), 25.2f, 28.8f, 32.4f, 36.0f, 39.6f, 43.2f};
  m_results.CalculatePowerPredictions(*m_powerFrame.FindColumnByID("Actual Power"), m_turbine);
  const std::vector<float>& powers = m_results.m_predictions.FindColumnByID(m_results.m_idPowerPredicted)->GetValues();
  const std::vector<float>& errors = m_results.m_predictions.FindColumnByID(m_results.m_idPowerError)->GetValues();
  EXPECT_EQ(powers[1], MissingValue);
  EXPECT_EQ(errors[1], MissingValue);
  // The bad step leaves its neighbours alone: the first hour still gets its power at 6 m/s less
  // the measured 100.
  EXPECT_NEAR(errors[0], m_turbine.GetPowerOutput(6.0f, 1.225f) - 100.0f, 1e-3f);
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
  // The whole-period statistics come before the divided ones, which reuse their bin edges.
  ASSERT_TRUE(m_results.CalculateSpeedStatistics(m_target, "WS", 60.0f));
  ASSERT_TRUE(m_results.CalculatePowerStatistics(powerColumn, 1500.0f));
  CDataFrame reference;
  testing::SetGrid(reference, "2020-05-01T00:00:00Z", kMicrosecondsPerHour, kHours);
  testing::AddColumn(reference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey()) = {
      0.0f, 10.0f, 350.0f, 5.0f, 180.0f, 185.0f, 175.0f, 180.0f};
  // The target's own reference date serves as the zone. The grid starts at midnight there, so the
  // step index equals the hour of day in the checks below.
  const SDateTime zone = m_target.GetReferenceDate();
  ASSERT_TRUE(m_results.CalculateSpeedStatisticsByMonth(m_target, "WS", zone));
  ASSERT_TRUE(m_results.CalculatePowerStatisticsByMonth(powerColumn, zone));
  ASSERT_TRUE(m_results.CalculateSpeedStatisticsByHourOfDay(m_target, "WS", zone));
  ASSERT_TRUE(m_results.CalculateSpeedStatisticsByDirectionSector(m_target, "WS", reference, "WD"));
  // No direction column has this ID, so no sectors can be made.
  EXPECT_FALSE(m_results.CalculateSpeedStatisticsByDirectionSector(m_target, "WS", reference, "None"));
  const CMCPAlgorithmTestResultsStatistics& statistics = m_results.m_statistics;
  EXPECT_TRUE(statistics.HasStatisticsByMonth());
  std::vector<float> values;
  std::vector<float> means;
  // The leading digit of the code picks the division: 6 for months, 7 for hours of the day, 8 for
  // direction sectors. The rest, 555, is the speed bias as for the whole period; the second list
  // receives the measured means.
  ASSERT_TRUE(statistics.GetStatistics(0x6555, values, means));
  ASSERT_EQ(values.size(), 12u);
  // Months count from 0, so May is 4; January, without data, holds the missing mark rather than 0.
  EXPECT_NEAR(values[4], 3.6f, 1e-4f);
  EXPECT_EQ(values[0], kMCPTestMissing);
  ASSERT_TRUE(statistics.GetStatistics(0x7555, values, means));
  ASSERT_EQ(values.size(), 24u);
  EXPECT_NEAR(values[0], 3.6f, 1e-4f);
  EXPECT_EQ(values[2], kMCPTestMissing);  // the hour without a measurement
  // The data end with hour 7, so hour 9 has no step at all, whereas hour 2 has one without an
  // error. Both give the same mark.
  EXPECT_EQ(values[9], kMCPTestMissing);
  // Nor has an hour without a comparison a distribution error, nor a
  // measured mean.
  ASSERT_TRUE(statistics.GetStatistics(0x7558, values, means));
  EXPECT_EQ(values[2], kMCPTestMissing);
  EXPECT_EQ(values[9], kMCPTestMissing);
  EXPECT_EQ(means[9], kMCPTestMissing);
  ASSERT_TRUE(statistics.GetStatistics(0x8555, values, means));
  ASSERT_EQ(values.size(), 12u);
  EXPECT_NEAR(means[0], (18.0f + 21.6f + 25.2f) / 3.0f, 1e-3f);  // north, the missing hour left out
  // Sectors are 30 degrees wide and centred on their direction, so sector 6 spans 165 to 195 and
  // takes 175 as well as 185. Sectors starting at 0 would have put 175 in sector 5.
  EXPECT_NEAR(means[6], (28.8f + 32.4f + 36.0f + 39.6f) / 4.0f, 1e-3f);  // south
  // Sector 3 is the east, where no hour points.
  EXPECT_EQ(values[3], kMCPTestMissing);
}

// One scenario's statistics over ten days of hours in May and June,
// whole and divided by month, hour of day and sector, against NumPy
// (testdata/crosscheck/mcp_scenario_statistics.py, which states the
// fixture's formulas). Missing measured speeds and powers fall on other
// steps, so the speed and power statistics count different steps.
TEST(AlgorithmTestResultsAgainstNumPy, ErrorStatisticsWholeAndDivided) {
  // Ten days from 25 May: 168 hours in May and 72 in June, and ten of each hour of the day.
  constexpr std::size_t kSteps = 240;
  // The curve of the turbine below written out as straight lines, to make measured powers without
  // calling the code under test. For example 7 m/s gives 100 + 100 * 2 = 300 kW.
  const auto curve = [](float v) {
    // Written as a negated range so that NaN, for which every comparison is false, also ends here.
    if (!(v >= 0.0f && v <= 15.0f)) {
      return 0.0f;
    }
    return v < 5.0f ? 20.0f * v : v < 10.0f ? 100.0f + 100.0f * (v - 5.0f) : 600.0f + 180.0f * (v - 10.0f);
  };
  CDataFrame target;
  testing::SetGrid(target, "2020-05-25T00:00:00Z", kMicrosecondsPerHour, kSteps);
  std::vector<float>& speed = testing::AddColumn(target, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  CDataFrame powerFrame;
  testing::SetGrid(powerFrame, "2020-05-25T00:00:00Z", kMicrosecondsPerHour, kSteps);
  std::vector<float>& power = testing::AddColumn(powerFrame, "Actual Power", 9, 1).GetValuesForWriting(TestWriteKey());
  // The reference starts a day earlier (its steps are offset from the
  // predictions'), from the east that day.
  constexpr std::size_t kDayBefore = 24;
  CDataFrame reference;
  testing::SetGrid(reference, "2020-05-24T00:00:00Z", kMicrosecondsPerHour, kDayBefore + kSteps);
  std::vector<float>& direction = testing::AddColumn(reference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  // Were the reference matched by index instead of by time, these 90 degree hours would be taken
  // for the first day of the predictions and shift the sector figures.
  std::fill_n(direction.begin(), kDayBefore, 90.0f);
  std::vector<float> predicted(kSteps);
  for (std::size_t i = 0; i < kSteps; ++i) {
    const auto k = static_cast<int>(i);
    // Stays between 3 and 9.5, inside the curve and well below the upper speed edge of 20.
    const float s = 6.0f + 3.0f * std::sin(0.37f * static_cast<float>(k)) + 0.05f * static_cast<float>(k % 11);
    // Leaves out 14 steps here and 19 for the power, so 226 speeds and 221 powers are compared.
    speed[i] = k % 17 == 5 ? MissingValue : s;
    // Made from s and not from speed[i], so a missing measurement still has a prediction. The last
    // term runs from -0.2 to 0.2.
    predicted[i] = 0.95f * s + 0.3f + 0.1f * static_cast<float>((7 * k) % 5 - 2);
    // The scatter runs from -60 to 60 kW: at k = 0 the speed is 6, the curve gives 200 and the
    // power is 140.
    power[i] = k % 13 == 4 ? MissingValue : curve(s) + 20.0f * static_cast<float>(k % 7 - 3);
    // 47 and 360 share no factor, so the 240 directions all differ and spread over the circle. The
    // added half degree keeps them off the sector edges, which are whole degrees.
    direction[kDayBefore + i] = static_cast<float>((47 * k) % 360) + 0.5f;
  }
  CTurbineProperties turbine;
  turbine.m_aPowerCurves.clear();
  turbine.AddPowerCurve();
  turbine.m_aPowerCurves.back().SetPoints({0.0f, 5.0f, 10.0f, 15.0f}, {0.0f, 100.0f, 600.0f, 1500.0f});

  CMCPAlgorithmTestResults results;
  results.PreparePredictions(target, "WS");
  results.m_predictions.FindColumnByID(results.m_idSpeedPredicted)->GetValuesForWriting(TestWriteKey()) = predicted;
  const CDataColumn& measuredPower = *powerFrame.FindColumnByID("Actual Power");
  const SDateTime zone = target.GetReferenceDate();
  ASSERT_TRUE(results.CalculateSpeedErrors(target, "WS"));
  results.CalculatePowerPredictions(measuredPower, turbine);
  ASSERT_TRUE(results.CalculateSpeedStatistics(target, "WS", 20.0f));
  ASSERT_TRUE(results.CalculatePowerStatistics(measuredPower, 1500.0f));
  ASSERT_TRUE(results.CalculateSpeedStatisticsByMonth(target, "WS", zone));
  ASSERT_TRUE(results.CalculatePowerStatisticsByMonth(measuredPower, zone));
  ASSERT_TRUE(results.CalculateSpeedStatisticsByHourOfDay(target, "WS", zone));
  ASSERT_TRUE(results.CalculatePowerStatisticsByHourOfDay(measuredPower, zone));
  ASSERT_TRUE(results.CalculateSpeedStatisticsByDirectionSector(target, "WS", reference, "WD"));
  ASSERT_TRUE(results.CalculatePowerStatisticsByDirectionSector(measuredPower, reference, "WD"));

  // Mean bias, mean absolute and root-mean-square error, measured mean.
  struct SFigures {
    // The first three are in the order of the statistic digits 5, 6 and 7, which the loop below
    // relies on.
    double m_dBias;
    double m_dAbsolute;
    double m_dRootMeanSquare;
    double m_dMeasured;
  };
  const struct {
    const char* m_sCase;
    std::int32_t m_iDivision;  // the code's division digit
    // Counts from 0 within the division, so 4 is May; not used for the whole period.
    std::size_t m_nIndex;
    SFigures m_speed;
    SFigures m_power;
  } cases[] = {
      {"whole", 0x0, 0, {-0.00441793847, 0.145265263, 0.174931065, 6.07951028}, {-4.23069777, 36.1067793, 42.9529175, 257.464748}},
      {"May", 0x6, 4, {-0.00419612172, 0.1461834, 0.175879026, 6.0839235}, {-4.67084854, 36.4035913, 43.3546222, 259.868701}},
      {"June", 0x6, 5, {-0.0049333362, 0.143131943, 0.172708362, 6.06925605}, {-3.19701036, 35.4097207, 41.9944141, 251.819103}},
      {"hour 0", 0x7, 0, {-0.0125652154, 0.098542081, 0.132335128, 5.8068609}, {-2.59641123, 30.8104405, 37.8184296, 251.928178}},
      {"hour 13", 0x7, 13, {-0.00927214622, 0.0923467159, 0.126380408, 6.18544431}, {-10.9496717, 32.5058317, 38.1528788, 266.993531}},
      {"hour 23", 0x7, 23, {-0.017408967, 0.167229581, 0.194630799, 6.34818025}, {-1.14270793, 31.6855076, 37.7870153, 289.520956}},
      {"sector 0", 0x8, 0, {-0.0267184854, 0.137676513, 0.154306927, 6.13436922}, {-1.53263368, 36.8663419, 43.272008, 265.389408}},
      {"sector 4", 0x8, 4, {0.0158558157, 0.15259295, 0.180732865, 5.90510652}, {-9.17927371, 36.8865739, 45.5295624, 234.696629}},
      {"sector 9", 0x8, 9, {-0.00129061275, 0.164097548, 0.193234669, 6.35914951}, {-2.34991425, 35.6764949, 43.6944827, 270.156571}},
  };
  const CMCPAlgorithmTestResultsStatistics& statistics = results.m_statistics;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    for (const bool isPower : {false, true}) {
      const SFigures& expected = isPower ? c.m_power : c.m_speed;
      // float sums over up to 240 values: a few units in the sixth digit.
      const double tolerance = isPower ? 2e-3 : 2e-6;
      const std::int32_t quantity = isPower ? 0x60 : 0x50;
      // Sector and speed give 0x8000 | 0x50 | 0x500 = 0x8550. The last digit is left at 0 for the
      // statistic, so the bias becomes 0x8555.
      const std::int32_t base = (c.m_iDivision << 12) | quantity | 0x500;
      const double figures[] = {expected.m_dBias, expected.m_dAbsolute, expected.m_dRootMeanSquare};
      for (std::int32_t statistic = 0; statistic < 3; ++statistic) {
        const std::int32_t code = base | (5 + statistic);
        float value = 0.0f;
        float measured = 0.0f;
        if (c.m_iDivision == 0) {
          statistics.GetStatisticAndTargetMean(code, value, measured);
        } else {
          std::vector<float> values;
          std::vector<float> means;
          ASSERT_TRUE(statistics.GetStatistics(code, values, means)) << std::hex << code;
          // Stops the test before an index past the end is read.
          ASSERT_GT(values.size(), c.m_nIndex);
          value = values[c.m_nIndex];
          measured = means[c.m_nIndex];
        }
        // The fixed part of the tolerance carries the biases near zero, where a purely relative
        // one would ask for more than float sums can give.
        EXPECT_NEAR(value, figures[statistic], tolerance + 1e-5 * std::fabs(figures[statistic])) << std::hex << code;
        EXPECT_NEAR(measured, expected.m_dMeasured, 1e-5 * expected.m_dMeasured) << std::hex << code;
      }
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
