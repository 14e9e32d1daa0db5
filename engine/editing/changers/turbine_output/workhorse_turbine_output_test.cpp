#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/analysis/workhorses/high_wind_gust_factors.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float M = MissingValue;

// Stall control on 0 kW at 3 m/s rising linearly to 2700 kW at 30 m/s:
// P(v) = 100 (v - 3) kW at the curve's density, × ρ / 1.225 elsewhere.
float Stall(float speed, float density = 1.225f) { return 100.0f * (speed - 3.0f) * density / 1.225f; }

// A 10-minute record at 80 m: speed, its SD, air density and temperature,
// each step's values given by the test.
class TurbineOutputRecord {
 public:
  TurbineOutputRecord(const std::vector<float>& speeds, const std::vector<float>& densities,
                      const std::vector<float>& temperatures = {}, const std::vector<float>& sds = {}) {
    const std::uint64_t steps = speeds.size();
    CDataset& dataset = testing::AddDataset(m_source, "D", "2020-01-01T00:00:00Z", steps);
    CDataFrame& frame = *dataset.m_pDataFrame;
    for (const char* id : {"Stop", "Iced"}) {
      CFlag flag;
      flag.m_sFlagID = id;
      flag.m_bIncludeInCalculations = std::string(id) == "Stop";  // "Iced" data are excluded by default
      frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(flag);
    }
    CDataColumn& speed = Add(frame, "Spd80", EMeasurementType::HWS, EMeasurementSubtype::MEAN, EUnit::METRES_PER_SECOND,
                             speeds);
    if (!sds.empty()) {
      CDataColumn& sd = Add(frame, "Spd80SD", EMeasurementType::HWS, EMeasurementSubtype::SD,
                            EUnit::METRES_PER_SECOND, sds);
      testing::Link(speed, sd, LINK_TO_STATISTIC);
      testing::Link(sd, speed, LINK_TO_MEAN);
    }
    if (!densities.empty()) {
      Add(frame, "Rho", EMeasurementType::AIR_DENSITY, EMeasurementSubtype::MEAN, EUnit::KILOGRAMS_PER_CUBIC_METRE,
          densities);
    }
    if (!temperatures.empty()) {
      Add(frame, "Tmp80", EMeasurementType::TMP, EMeasurementSubtype::MEAN, EUnit::DEGREES_CELSIUS, temperatures);
    }
    m_settings.m_aSpeedColumns = {{80.0f, "Spd80", ""}};
    m_settings.m_bAdjustForAirDensity = !densities.empty();
    m_settings.m_kTemperatureColumn = TriKey("D", "", "Tmp80");
    m_entry.m_properties.m_strDescription = "T1";
    m_entry.m_properties.m_ePowerRegulationType = CTurbineProperties::STALL_CONTROL;
    m_entry.m_properties.m_fRatedPower = 2700.0f;
    m_entry.m_properties.m_aPowerCurves[0].SetPoints({3, 16.5f, 30}, {0, 1350, 2700});
  }

  void Flag(const char* flag, std::int64_t first, std::int64_t last) {
    CDataColumn& speed = *m_source.GetDataset("D")->m_pDataFrame->FindColumnByID("Spd80");
    const CDataFrame& frame = *m_source.GetDataset("D")->m_pDataFrame;
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(flag, CSegmentChain(frame, CSegment(first, last)));
  }

  // Both power columns after one run: without curtailment, then net.
  std::pair<std::vector<float>, std::vector<float>> Run() {
    m_pWorkhorse = std::make_unique<CWorkhorseTurbineOutput>(m_source.m_nSerialNumber, "D");
    EXPECT_TRUE(m_pWorkhorse->CopyDatasetIntoPrivateWorkbook(m_source, "D"));
    std::vector<STurbineOutputEntry> entries = {m_entry};
    const STurbineOutputCheck check = m_pWorkhorse->ValidateInputs(m_settings, entries);
    m_iResult = m_pWorkhorse->RecalculateAllTurbineOutput(m_settings, check, entries);
    m_entry.m_eStatus = entries[0].m_eStatus;
    m_entry.m_stats.m_CurtailedSteps = entries[0].m_stats.m_CurtailedSteps;
    return {Values(m_entry.GetPowerColumnIDWithoutCurtailment()), Values(m_entry.GetPowerColumnID())};
  }

  std::vector<float> Values(const std::string& id) const {
    const CDataColumn* column = m_pWorkhorse->GetDataFrame()->FindColumnByID(id);
    return column == nullptr ? std::vector<float>() : column->GetValues();
  }

  CWorkbook m_source;
  STurbineOutputSettings m_settings;
  STurbineOutputEntry m_entry;
  std::unique_ptr<CWorkhorseTurbineOutput> m_pWorkhorse;
  int m_iResult = 0;

 private:
  static CDataColumn& Add(CDataFrame& frame, const char* id, EMeasurementType type, EMeasurementSubtype subtype,
                          EUnit units, const std::vector<float>& values) {
    CDataColumn& column = testing::AddColumn(frame, id, ToCode(type), ToCode(subtype), 80.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
    column.GetValuesForWriting(TestWriteKey()) = values;
    return column;
  }
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-2f) << what << " at step " << i;
  }
}

// The density of each step corrects the power; a step without density or
// speed gets nothing; a curtailment flag the default filter keeps gives
// power without curtailment and 0 with it; one the default filter excludes
// gives no power without curtailment and 0 with it.
TEST(TurbineOutputWorkhorse, WritesBothPowerColumnsWithDensityAndCurtailment) {
  const std::vector<float> speeds = {4, 5, 6, 7, 8, 9, M, 11, 12, 13, 14, 15};
  TurbineOutputRecord record(speeds, {1.225f, 1.225f, 1.1f, M, 1.225f, 1.3f, 1.225f, 1.225f, 1.225f, 1.225f,
                                      1.225f, 1.225f});
  record.Flag("Stop", 7, 8);
  record.Flag("Iced", 10, 11);
  record.m_settings.m_setCurtailmentFlags = {"Stop", "Iced"};
  const auto [gross, net] = record.Run();
  EXPECT_EQ(record.m_iResult, CWorkhorseTurbineOutput::ALL_CALCULATED);
  EXPECT_EQ(record.m_entry.m_eStatus, STurbineOutputEntry::CALCULATED);
  ExpectValues(gross,
               {Stall(4), Stall(5), Stall(6, 1.1f), M, Stall(8), Stall(9, 1.3f), M, Stall(11), Stall(12), Stall(13), M, M},
               "without curtailment");
  ExpectValues(net, {Stall(4), Stall(5), Stall(6, 1.1f), M, Stall(8), Stall(9, 1.3f), M, 0, 0, Stall(13), 0, 0},
               "net");
  // The entry keeps the steps zeroed for its statistics.
  EXPECT_EQ(record.m_entry.m_stats.m_CurtailedSteps.GetNumberOfTimeSteps(), 4);

  // Without density adjustment the curve nearest to 1.225 is read without
  // correction, even where a density is stored.
  record.m_settings.m_bAdjustForAirDensity = false;
  record.m_entry.m_properties.m_aPowerCurves[0].SetAirDensity(1.2f);
  record.m_entry.m_properties.AddPowerCurve();
  record.m_entry.m_properties.m_aPowerCurves[1].SetAirDensity(1.25f);
  record.m_settings.m_setCurtailmentFlags.clear();
  const auto [fixed, unused] = record.Run();
  EXPECT_NEAR(fixed[2], Stall(6), 1e-2f);
  EXPECT_NEAR(fixed[3], Stall(7), 1e-2f);
}

// Without density adjustment every step reads the curve at one density,
// whatever the speed's units: a step without speed and one the default
// filter excludes get no power in either column, a curtailed step 0 net.
TEST(TurbineOutputWorkhorse, OneDensityForEveryStepInAnySpeedUnits) {
  const std::vector<float> metres = {2, 4, 8.5f, M, 12, 16.5f, 20, 29, 29.9f, 31};
  const std::vector<float> gross = {0, Stall(4), Stall(8.5f), M, Stall(12), Stall(16.5f), M, Stall(29), Stall(29.9f), 0};
  const std::vector<float> net = {0, Stall(4), Stall(8.5f), M, 0, Stall(16.5f), 0, Stall(29), Stall(29.9f), 0};
  struct SCase {
    EUnit m_eUnits;
    float m_fPerMetrePerSecond;
  };
  for (const SCase& c : {SCase{EUnit::METRES_PER_SECOND, 1.0f}, SCase{EUnit::KILOMETRES_PER_HOUR, 3.6f}}) {
    std::vector<float> speeds = metres;
    for (float& v : speeds) {
      v = v == M ? M : v * c.m_fPerMetrePerSecond;
    }
    TurbineOutputRecord record(speeds, {});
    record.m_source.GetDataset("D")->m_pDataFrame->FindColumnByID("Spd80")->GetUnitsForWriting(TestWriteKey()).m_iUnits =
        ToCode(c.m_eUnits);
    record.Flag("Stop", 4, 4);
    record.Flag("Iced", 6, 6);
    record.m_settings.m_setCurtailmentFlags = {"Stop", "Iced"};
    const auto [withoutCurtailment, withCurtailment] = record.Run();
    EXPECT_EQ(record.m_entry.m_eStatus, STurbineOutputEntry::CALCULATED) << ToCode(c.m_eUnits);
    ExpectValues(withoutCurtailment, gross, "without curtailment");
    ExpectValues(withCurtailment, net, "net");
  }
}

TEST(TurbineOutputWorkhorse, MissingAirDensityColumnStopsTheEntry) {
  TurbineOutputRecord record({8, 9}, {});
  record.m_settings.m_bAdjustForAirDensity = true;
  const auto [gross, net] = record.Run();
  EXPECT_EQ(record.m_iResult, CWorkhorseTurbineOutput::NONE_CALCULATED);
  EXPECT_EQ(record.m_entry.m_eStatus, STurbineOutputEntry::NO_AIR_DENSITY_COLUMN);
  EXPECT_TRUE(gross.empty());
}

// The cold latch closes below -20 °C and opens at -15 °C; the hot one
// closes above 40 °C and opens at 35 °C. A step without temperature keeps
// the last one.
TEST(TurbineOutputWorkhorse, TemperatureShutdownLatches) {
  const std::vector<float> temperatures = {0, -21, -18, -16, M, -15, -14, 39, 41, 38, 35, 36};
  TurbineOutputRecord record(std::vector<float>(temperatures.size(), 10.0f), {}, temperatures);
  CTurbineProperties& turbine = record.m_entry.m_properties;
  turbine.m_bEnableTemperatureShutdown = true;
  turbine.m_fLowTemperatureShutdown = -20.0f;
  turbine.m_fLowTemperatureRestart = -15.0f;
  turbine.m_fHighTemperatureShutdown = 40.0f;
  turbine.m_fHighTemperatureRestart = 35.0f;
  record.m_settings.m_bModelTemperatureEffects = true;
  const float p = Stall(10);
  const auto [gross, net] = record.Run();
  ExpectValues(gross, {p, 0, 0, 0, 0, p, p, p, 0, 0, p, p}, "shutdown");
}

// The limit is the curve's power from its first temperature to its last,
// both included, and 0 below or above them: the table is where the turbine
// may run. A curve of two points is a usable curve, a straight line; a step
// without a temperature is not derated.
TEST(TurbineOutputWorkhorse, DeratingCapsThePowerInsideTheTableAndStopsItBeyond) {
  const std::vector<float> temperatures = {-10, 24.9f, 25, 35, 40, 45, 45.1f, 60, M};
  TurbineOutputRecord record(std::vector<float>(temperatures.size(), 20.0f), {}, temperatures);
  CTurbineProperties& turbine = record.m_entry.m_properties;
  turbine.m_bEnableTemperatureDerating = true;
  turbine.m_aDeratingCurves[0].m_afTemperatures = {25, 45};
  turbine.m_aDeratingCurves[0].m_afPowerOutputs = {2000, 400};
  record.m_settings.m_bModelTemperatureEffects = true;
  const float p = Stall(20);  // 1700 kW
  const auto [gross, net] = record.Run();
  ExpectValues(gross, {0, 0, p, 1200, 800, 400, 0, 0, p}, "derated");

  // A curve of one point is no curve: the turbine is not derated (and the
  // validation warns, code 8).
  TurbineOutputRecord single(std::vector<float>(temperatures.size(), 20.0f), {}, temperatures);
  single.m_entry.m_properties.m_bEnableTemperatureDerating = true;
  single.m_entry.m_properties.m_aDeratingCurves[0].m_afTemperatures = {30};
  single.m_entry.m_properties.m_aDeratingCurves[0].m_afPowerOutputs = {1000};
  single.m_settings.m_bModelTemperatureEffects = true;
  ExpectValues(single.Run().first, std::vector<float>(temperatures.size(), p), "one point");
}

// A speed, density or temperature that is no number gives no power at its
// step (the derating limit there is not the curve's last point), on both
// roads: a density per step, and one density for every step. A density
// below a thousandth of the curve's still gives 0. The energy leaves the
// steps without power out.
TEST(TurbineOutputWorkhorse, AnInputThatIsNoNumberGivesNoPower) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SStep {
    const char* m_szWhat;
    float m_fSpeed;
    float m_fDensity;
    float m_fTemperature;
    float m_fPerStep;  // the power with a density per step
    float m_fOneDensity;
  };
  // Full power from -20 °C to 0 °C, down to 1,500 kW at 40 °C, none beyond.
  const std::vector<SStep> steps = {
      {"valid", 25, 1.225f, 0, Stall(25), Stall(25)},
      {"speed no number", nan, 1.225f, 0, M, M},
      {"density no number", 25, nan, 0, M, Stall(25)},
      {"temperature no number", 25, 1.225f, nan, M, M},
      {"density ratio below 0.001", 25, 1e-4f, 0, 0, Stall(25)},
      {"beyond the last temperature", 25, 1.225f, 50, 0, 0},
      {"speed missing", M, 1.225f, 0, M, M},
  };
  std::vector<float> speeds;
  std::vector<float> densities;
  std::vector<float> temperatures;
  for (const SStep& step : steps) {
    speeds.push_back(step.m_fSpeed);
    densities.push_back(step.m_fDensity);
    temperatures.push_back(step.m_fTemperature);
  }
  for (const auto regulation : {CTurbineProperties::STALL_CONTROL, CTurbineProperties::PITCH_CONTROL}) {
    for (const bool perStep : {true, false}) {
      SCOPED_TRACE(std::to_string(regulation) + (perStep ? " density per step" : " one density"));
      TurbineOutputRecord record(speeds, densities, temperatures);
      CTurbineProperties& turbine = record.m_entry.m_properties;
      turbine.m_ePowerRegulationType = regulation;
      turbine.m_bEnableTemperatureDerating = true;
      turbine.m_aDeratingCurves[0].m_afTemperatures = {-20, 0, 40};
      turbine.m_aDeratingCurves[0].m_afPowerOutputs = {2700, 2700, 1500};
      record.m_settings.m_bModelTemperatureEffects = true;
      record.m_settings.m_bAdjustForAirDensity = perStep;
      const auto [gross, net] = record.Run();
      ASSERT_EQ(gross.size(), steps.size());
      double sum = 0.0;
      std::uint64_t count = 0;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const float expected = perStep ? steps[i].m_fPerStep : steps[i].m_fOneDensity;
        EXPECT_NEAR(gross[i], expected, 1e-2f) << steps[i].m_szWhat;
        EXPECT_NEAR(net[i], expected, 1e-2f) << steps[i].m_szWhat;
        if (expected != M) {
          sum += expected;
          ++count;
        }
      }
      const CDataFrame& frame = *record.m_pWorkhorse->GetDataFrame();
      CVizadivaWindTurbineOutput output;
      output.Calculate(*frame.FindColumnByID("Spd80"), *frame.FindColumnByID(record.m_entry.GetPowerColumnID()),
                       CFilterCriteria(frame), turbine, 0.0f, nullptr);
      EXPECT_EQ(output.m_Results.m_PowerStats.m_nCount, count);
      EXPECT_NEAR(output.m_Results.m_fGrossMeanPower, sum / static_cast<double>(count), 1e-2);
      EXPECT_NEAR(output.m_Results.m_fNetEnergy, sum / 6.0, 1e-1);  // ten-minute steps
    }
  }
}

// Cut-out at 25 m/s and restart below 20 m/s, both over 600 s on
// 10-minute data: the gust factor is 1, the peak gust and the minimum
// speed are the speed itself.
TEST(TurbineOutputWorkhorse, HighWindCutOutAndRestartOnTenMinuteMeans) {
  const std::vector<float> speeds = {22, 26, 23, 21, 19, 22, 25, 24, 18, M, 20};
  TurbineOutputRecord record(speeds, {});
  CTurbineProperties& turbine = record.m_entry.m_properties;
  turbine.m_bEnableHighWindHysteresis = true;
  turbine.m_CutOutConditions.SetPoints({25}, {600});
  turbine.m_RestartConditions.SetPoints({20}, {600});
  record.m_settings.m_bApplyHighWindHysteresis = true;
  record.m_settings.m_eHighWindHysteresisApproach = HWH_GW;
  const auto [gross, net] = record.Run();
  ExpectValues(gross, {Stall(22), 0, 0, 0, Stall(19), Stall(22), 0, 0, Stall(18), M, Stall(20)}, "hysteresis");
  const std::vector<float> factors = record.Values("GF_600s_GW_Spd80");
  ASSERT_EQ(factors.size(), speeds.size());
  EXPECT_FLOAT_EQ(factors[0], 1.0f);
  const std::vector<float> peaks = record.Values("PeakGust_600s_GW_Spd80");
  EXPECT_FLOAT_EQ(peaks[1], 26.0f);
  EXPECT_EQ(peaks[9], M);
  ASSERT_EQ(record.m_pWorkhorse->GetHysteresisColumnSets().size(), 1u);

  // A second calculation with the same speed, period and approach finds
  // the columns by ID and computes none of them again; the set is replaced.
  CDataColumn* gustFactor = record.m_pWorkhorse->GetDataFrame()->FindColumnByID("GF_600s_GW_Spd80");
  gustFactor->GetValuesForWriting(TestWriteKey())[0] = 7.0f;
  std::vector<STurbineOutputEntry> again = {record.m_entry};
  again[0].m_stats.m_bOutputStale = true;
  const STurbineOutputCheck check = record.m_pWorkhorse->ValidateInputs(record.m_settings, again);
  EXPECT_EQ(record.m_pWorkhorse->RecalculateAllTurbineOutput(record.m_settings, check, again),
            CWorkhorseTurbineOutput::ALL_CALCULATED);
  EXPECT_EQ(record.Values("GF_600s_GW_Spd80")[0], 7.0f);
  EXPECT_EQ(record.m_pWorkhorse->GetHysteresisColumnSets().size(), 1u);
}

// A step the temperature stops leaves the high-wind state as it was: the
// gust at 41 °C neither cuts the turbine out nor keeps it out afterwards.
TEST(TurbineOutputWorkhorse, TemperatureShutdownKeepsTheHighWindState) {
  const std::vector<float> speeds = {22, 26, 23, 21, 19, 26, 22, 18};
  const std::vector<float> temperatures = {20, 20, 20, 20, 20, 41, 20, 20};
  TurbineOutputRecord record(speeds, {}, temperatures);
  CTurbineProperties& turbine = record.m_entry.m_properties;
  turbine.m_bEnableTemperatureShutdown = true;
  turbine.m_fHighTemperatureShutdown = 40.0f;
  turbine.m_fHighTemperatureRestart = 35.0f;
  turbine.m_bEnableHighWindHysteresis = true;
  turbine.m_CutOutConditions.SetPoints({25}, {600});
  turbine.m_RestartConditions.SetPoints({20}, {600});
  record.m_settings.m_bModelTemperatureEffects = true;
  record.m_settings.m_bApplyHighWindHysteresis = true;
  record.m_settings.m_eHighWindHysteresisApproach = HWH_GW;
  record.Flag("Stop", 7, 7);
  record.m_settings.m_setCurtailmentFlags = {"Stop"};
  const auto [gross, net] = record.Run();
  ExpectValues(gross, {Stall(22), 0, 0, 0, Stall(19), 0, Stall(22), Stall(18)}, "without curtailment");
  ExpectValues(net, {Stall(22), 0, 0, 0, Stall(19), 0, Stall(22), 0}, "net");
}

// A 3 s cut-out on 10-minute data with the speed's SD under the GW model:
// the peak gust is v × GW(3, 600, SD / v) (reference values by SciPy, see
// the gust-factor tests); a calm step gives the missing value, never a
// non-finite factor.
TEST(TurbineOutputWorkhorse, GustsFromTheSpeedSD) {
  const std::vector<float> speeds = {19.5f, 20.0f, 0.0f, 18.0f, 30.0f};
  const std::vector<float> sds = {1.95f, 2.0f, 0.0f, 1.8f, 3.0f};
  TurbineOutputRecord record(speeds, {}, {}, sds);
  CTurbineProperties& turbine = record.m_entry.m_properties;
  turbine.m_bEnableHighWindHysteresis = true;
  turbine.m_CutOutConditions.SetPoints({25}, {3});
  turbine.m_RestartConditions.SetPoints({20}, {600});
  record.m_settings.m_bApplyHighWindHysteresis = true;
  record.m_settings.m_eHighWindHysteresisApproach = HWH_GW;
  const auto [gross, net] = record.Run();
  const std::vector<float> factors = record.Values("GF_3.00s_GW_Spd80");
  ASSERT_EQ(factors.size(), speeds.size());
  EXPECT_NEAR(factors[1], 1.257755f, 2e-5f);
  EXPECT_EQ(factors[2], M);
  for (const float factor : factors) {
    EXPECT_TRUE(std::isfinite(factor));
  }
  const std::vector<float> peaks = record.Values("PeakGust_3.00s_GW_Spd80");
  EXPECT_NEAR(peaks[0], 19.5f * 1.257755f, 1e-3f);  // 24.53: runs
  EXPECT_EQ(peaks[2], M);
  // 20 m/s gusts to 25.16 and cuts out; the calm step neither restarts nor
  // keeps it out (its minimum speed is missing), 18 m/s restarts, 30 cuts out.
  ExpectValues(gross, {Stall(19.5f), 0, 0, Stall(18), 0}, "gusts");
}

TEST(TurbineOutputWorkhorse, ScalesTheOneSpeedColumnToATargetMean) {
  TurbineOutputRecord record({6, 8, 10, M}, {});
  const float target = 9.0f;
  record.m_settings.m_pfTargetMeanSpeed = &target;
  const auto [gross, net] = record.Run();
  EXPECT_EQ(record.m_settings.m_aSpeedColumns[0].m_sScaledColumnID, "Spd80_Scaled");
  ExpectValues(record.Values("Spd80_Scaled"), {6.75f, 9, 11.25f, M}, "scaled");
  ExpectValues(gross, {Stall(6.75f), Stall(9), Stall(11.25f), M}, "power of the scaled speed");
  // The same target again: nothing to do, the scaled column serves.
  EXPECT_FALSE(record.m_pWorkhorse->PrepareScaledSpeedColumn(record.m_settings, {record.m_entry}));
  EXPECT_EQ(record.m_settings.m_aSpeedColumns[0].m_sScaledColumnID, "Spd80_Scaled");

  // A target equal to the mean (within 1e-4) makes no copy.
  TurbineOutputRecord equal({6, 8, 10}, {});
  const float mean = 8.0005f;
  equal.m_settings.m_pfTargetMeanSpeed = &mean;
  equal.Run();
  EXPECT_TRUE(equal.m_settings.m_aSpeedColumns[0].m_sScaledColumnID.empty());
  EXPECT_TRUE(equal.Values("Spd80_Scaled").empty());

  // Two entries at different heights: no scaling.
  TurbineOutputRecord two({6, 8, 10}, {});
  two.m_settings.m_pfTargetMeanSpeed = &target;
  two.m_pWorkhorse = std::make_unique<CWorkhorseTurbineOutput>(two.m_source.m_nSerialNumber, "D");
  ASSERT_TRUE(two.m_pWorkhorse->CopyDatasetIntoPrivateWorkbook(two.m_source, "D"));
  STurbineOutputEntry other = two.m_entry;
  other.m_nHubHeightIndex = -1;
  other.m_fCustomHubHeight = 60.0f;
  EXPECT_FALSE(two.m_pWorkhorse->PrepareScaledSpeedColumn(two.m_settings, {two.m_entry, other}));
}

TEST(TurbineOutputWorkhorse, InputChecksListIssuesErrorsFirst) {
  struct SCase {
    const char* m_sWhat;
    void (*m_setUp)(TurbineOutputRecord&);
    std::vector<std::int32_t> m_aiCodes;
  };
  // Two equal entries: their issues twice, sorted by severity, the order of
  // finding kept among equals.
  const SCase cases[] = {
      {"everything in place", [](TurbineOutputRecord&) {}, {}},
      {"no air-density column",
       [](TurbineOutputRecord& r) {
         r.m_settings.m_bAdjustForAirDensity = true;
         r.m_settings.m_aSpeedColumns.clear();  // no entry-level check after an error
       },
       {2}},
      {"no temperature column and hysteresis with scaling",
       [](TurbineOutputRecord& r) {
         static const float target = 8.0f;
         r.m_settings.m_bModelTemperatureEffects = true;
         r.m_settings.m_kTemperatureColumn = TriKey("D", "", "none");
         r.m_settings.m_bApplyHighWindHysteresis = true;
         r.m_settings.m_pfTargetMeanSpeed = &target;
       },
       {1, 13}},
      {"a hub height without speed data, a turbine without effects or hysteresis",
       [](TurbineOutputRecord& r) {
         r.m_settings.m_aSpeedColumns = {{60.0f, "Spd80", ""}};
         r.m_settings.m_bModelTemperatureEffects = true;
         r.m_settings.m_kTemperatureColumn = TriKey("D", "", "Spd80");
       },
       {0}},
      {"no effects enabled and derating without curves, hysteresis not enabled",
       [](TurbineOutputRecord& r) {
         r.m_settings.m_bModelTemperatureEffects = true;
         r.m_settings.m_kTemperatureColumn = TriKey("D", "", "Spd80");
         r.m_settings.m_bApplyHighWindHysteresis = true;
       },
       {12, 11, 12, 11}},
      {"derating without a usable curve",
       [](TurbineOutputRecord& r) {
         r.m_settings.m_bModelTemperatureEffects = true;
         r.m_settings.m_kTemperatureColumn = TriKey("D", "", "Spd80");
         r.m_entry.m_properties.m_bEnableTemperatureDerating = true;
       },
       {8, 8}},
      {"a 3 s condition without gust data, no restart conditions",
       [](TurbineOutputRecord& r) {
         r.m_settings.m_bApplyHighWindHysteresis = true;
         r.m_settings.m_eHighWindHysteresisApproach = HWH_BKRO;
         r.m_entry.m_properties.m_bEnableHighWindHysteresis = true;
         r.m_entry.m_properties.m_CutOutConditions.SetPoints({25}, {3});
       },
       {5, 5, 10, 10}},
      {"Wieringa without SD data, no cut-out conditions",
       [](TurbineOutputRecord& r) {
         r.m_settings.m_bApplyHighWindHysteresis = true;
         r.m_settings.m_eHighWindHysteresisApproach = HWH_WIERINGA;
         r.m_entry.m_properties.m_bEnableHighWindHysteresis = true;
         r.m_entry.m_properties.m_RestartConditions.SetPoints({20}, {30});
       },
       {6, 6, 9, 9}},
  };
  for (const SCase& c : cases) {
    TurbineOutputRecord record({8, 9, 10}, {});
    record.m_settings.m_bAdjustForAirDensity = false;
    c.m_setUp(record);
    CWorkhorseTurbineOutput workhorse(record.m_source.m_nSerialNumber, "D");
    ASSERT_TRUE(workhorse.CopyDatasetIntoPrivateWorkbook(record.m_source, "D"));
    const STurbineOutputCheck check = workhorse.ValidateInputs(record.m_settings, {record.m_entry, record.m_entry});
    std::vector<std::int32_t> codes;
    for (const STurbineOutputIssue& issue : check.m_aIssues) {
      codes.push_back(issue.m_eCode);
    }
    EXPECT_EQ(codes, c.m_aiCodes) << c.m_sWhat;
    for (std::size_t i = 1; i < check.m_aIssues.size(); ++i) {
      EXPECT_LE(check.m_aIssues[i - 1].m_eSeverity, check.m_aIssues[i].m_eSeverity) << c.m_sWhat;
    }
  }
}

TEST(TurbineOutputWorkhorse, InputCheckTexts) {
  TurbineOutputRecord record({8, 9, 10}, {1.225f, M, 1.225f});
  record.m_settings.m_aSpeedColumns = {{60.0f, "Spd80", ""}};
  CWorkhorseTurbineOutput workhorse(record.m_source.m_nSerialNumber, "D");
  ASSERT_TRUE(workhorse.CopyDatasetIntoPrivateWorkbook(record.m_source, "D"));
  STurbineOutputEntry high = record.m_entry;
  high.m_nHubHeightIndex = -1;
  high.m_fCustomHubHeight = 60.0f;
  const STurbineOutputCheck check = workhorse.ValidateInputs(record.m_settings, {record.m_entry, record.m_entry, high});
  EXPECT_EQ(check.m_afMissingHubHeights, (std::vector<float>{80.0f}));
  ASSERT_EQ(check.m_aIssues.size(), 2u);
  EXPECT_EQ(check.m_aIssues[0].m_eCode, STurbineOutputIssue::SOME_AIR_DENSITY_MISSING);
  EXPECT_EQ(check.m_aIssues[0].m_sText,
            " This window cannot simulate turbine output in the time step that lacks valid air density data.");
  EXPECT_EQ(check.m_aIssues[1].m_eCode, STurbineOutputIssue::MISSING_HUB_HEIGHT);
  EXPECT_EQ(check.m_aIssues[1].m_sText.substr(0, 10), " at 80m, s");

  // 1234 steps without density.
  std::vector<float> densities(1300, 1.2f);
  std::fill(densities.begin(), densities.begin() + 1234, M);
  TurbineOutputRecord many(std::vector<float>(1300, 8.0f), densities);
  CWorkhorseTurbineOutput other(many.m_source.m_nSerialNumber, "D");
  ASSERT_TRUE(other.CopyDatasetIntoPrivateWorkbook(many.m_source, "D"));
  const STurbineOutputCheck manyCheck = other.ValidateInputs(many.m_settings, {many.m_entry});
  ASSERT_FALSE(manyCheck.m_aIssues.empty());
  EXPECT_NE(manyCheck.m_aIssues[0].m_sText.find("the 1,234 time steps that lack"), std::string::npos);
}

// The process keeps one workhorse: the same workbook and dataset keep it,
// another dataset makes a new one (which reports whether it found it).
TEST(TurbineOutputWorkhorse, OneWorkhorseForTheProcess) {
  TurbineOutputRecord record({8, 9}, {});
  testing::AddDataset(record.m_source, "E", "2020-01-01T00:00:00Z", 2);
  EXPECT_TRUE(PrepareTurbineOutputWorkhorse(record.m_source, "D"));
  CWorkhorseTurbineOutput* first = GetTurbineOutputWorkhorse();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(PrepareTurbineOutputWorkhorse(record.m_source, "D"));
  EXPECT_EQ(GetTurbineOutputWorkhorse(), first);
  EXPECT_FALSE(PrepareTurbineOutputWorkhorse(record.m_source, "missing"));
  EXPECT_EQ(GetTurbineOutputWorkhorse()->GetDataFrame(), nullptr);
  EXPECT_TRUE(PrepareTurbineOutputWorkhorse(record.m_source, "E"));
  EXPECT_EQ(GetTurbineOutputWorkhorse()->GetDatasetID(), "E");
  DestroyTurbineOutputWorkhorse();
  EXPECT_EQ(GetTurbineOutputWorkhorse(), nullptr);

  // A workbook emptied in place (File > New, File > Open) drops the copy
  // of its dataset: the next workbook's dataset of that ID is another.
  ASSERT_TRUE(PrepareTurbineOutputWorkhorse(record.m_source, "E"));
  {
    CWorkbook other;
    testing::AddDataset(other, "E", "2020-01-01T00:00:00Z", 2);
    CWorkbookChangerDoNothingOnDestruction(other).EmptyWorkbook();
  }
  EXPECT_NE(GetTurbineOutputWorkhorse(), nullptr) << "another workbook's emptying keeps it";
  CWorkbookChangerDoNothingOnDestruction(record.m_source).EmptyWorkbook();
  EXPECT_EQ(GetTurbineOutputWorkhorse(), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
