// Turbine output over a year of ten-minute steps, each against an anchor
// measured in the same run: the power lookup of the turbine model against a
// plain loop interpolating the same curve; the workhorse's ten power columns
// with high-wind hysteresis against ten plain interpolation passes over the
// same speeds; and the statistics by month of the dataset of one power
// column.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_scenario.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::size_t kSteps = 525960;
constexpr std::size_t kEntries = 10;

// A 3 MW curve every 0.5 m/s from 3 to 25 m/s.
CTurbineProperties Turbine() {
  CTurbineProperties turbine;
  turbine.m_strDescription = "Bench";
  turbine.m_fRatedPower = 3000.0f;
  std::vector<float> speeds;
  std::vector<float> powers;
  for (float v = 3.0f; v <= 25.0f; v += 0.5f) {
    speeds.push_back(v);
    powers.push_back(std::min(3000.0f, 3000.0f * std::pow((v - 3.0f) / 9.0f, 3.0f)));
  }
  turbine.m_aPowerCurves[0].SetPoints(std::move(speeds), std::move(powers));
  return turbine;
}

// Speeds from 0 to 30 m/s in a fixed scattered order.
const std::vector<float>& Speeds() {
  static const std::vector<float> speeds = [] {
    std::vector<float> built(kSteps);
    for (std::size_t i = 0; i < kSteps; ++i) {
      built[i] = 30.0f * static_cast<float>(std::fmod(static_cast<double>(i) * 0.7548776662, 1.0));
    }
    return built;
  }();
  return speeds;
}

// The anchor's interpolation: the same curve, the same range test, written
// out.
float PlainPower(const std::vector<float>& xs, const std::vector<float>& ys, float v) {
  if (!(v >= xs.front() && v <= xs.back())) {
    return 0.0f;
  }
  const std::size_t above = static_cast<std::size_t>(std::upper_bound(xs.begin(), xs.end(), v) - xs.begin());
  if (above >= xs.size()) {
    return ys.back();
  }
  return ys[above - 1] + (v - xs[above - 1]) * (ys[above] - ys[above - 1]) / (xs[above] - xs[above - 1]);
}

// At the curve's own density, and at another one (pitch control: the
// speed corrected by the density ratio's cube root).
void BM_GetPowerOutput(benchmark::State& state) {
  const CTurbineProperties turbine = Turbine();
  const std::vector<float>& speeds = Speeds();
  const auto density = static_cast<float>(state.range(0)) / 1000.0f;
  for (auto _ : state) {
    float sum = 0.0f;
    for (const float v : speeds) {
      sum += turbine.GetPowerOutput(v, density);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSteps));
}
BENCHMARK(BM_GetPowerOutput)->Arg(1225)->Arg(1200)->Unit(benchmark::kMillisecond);

// A density that changes at every step: a cube root per call.
void BM_GetPowerOutputVaryingDensity(benchmark::State& state) {
  const CTurbineProperties turbine = Turbine();
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < kSteps; ++i) {
      sum += turbine.GetPowerOutput(speeds[i], 1.15f + 0.0001f * static_cast<float>(i % 1000));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSteps));
}
BENCHMARK(BM_GetPowerOutputVaryingDensity)->Unit(benchmark::kMillisecond);

// The anchor: the plain loop interpolating the same curve.
void BM_GetPowerOutputPlainLoop(benchmark::State& state) {
  const CTurbineProperties turbine = Turbine();
  const std::vector<float>& xs = turbine.m_aPowerCurves[0].GetWindSpeeds();
  const std::vector<float>& ys = turbine.m_aPowerCurves[0].GetPowerOutputs();
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    float sum = 0.0f;
    for (const float v : speeds) {
      sum += PlainPower(xs, ys, v);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSteps));
}
BENCHMARK(BM_GetPowerOutputPlainLoop)->Unit(benchmark::kMillisecond);

struct SBenchRecord {
  SBenchRecord() {
    CDataset& dataset = testing::AddDataset(m_source, "D", "2020-01-01T00:00:00Z", kSteps);
    CDataFrame& frame = *dataset.m_pDataFrame;
    CDataColumn& speed =
        testing::AddColumn(frame, "Spd80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 80.0f);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    speed.GetValuesForWriting(TestWriteKey()) = Speeds();
    CDataColumn& sd =
        testing::AddColumn(frame, "Spd80SD", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::SD), 80.0f);
    sd.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    std::vector<float>& sds = sd.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < kSteps; ++i) {
      sds[i] = 0.12f * Speeds()[i];
    }
    testing::Link(speed, sd, LINK_TO_STATISTIC);
    testing::Link(sd, speed, LINK_TO_MEAN);
    m_settings.m_aSpeedColumns = {{80.0f, "Spd80", ""}};
    m_settings.m_bAdjustForAirDensity = false;
    m_settings.m_bApplyHighWindHysteresis = true;
    m_settings.m_eHighWindHysteresisApproach = 3;
    for (std::size_t e = 0; e < kEntries; ++e) {
      STurbineOutputEntry entry;
      entry.m_properties = Turbine();
      entry.m_properties.m_strDescription = "Bench" + std::to_string(e);
      entry.m_properties.m_bEnableHighWindHysteresis = true;
      entry.m_properties.m_CutOutConditions.SetPoints({25.0f + static_cast<float>(e) * 0.2f, 28.0f}, {600, 3});
      entry.m_properties.m_RestartConditions.SetPoints({20.0f}, {600});
      m_entries.push_back(entry);
    }
  }
  CWorkbook m_source;
  STurbineOutputSettings m_settings;
  std::vector<STurbineOutputEntry> m_entries;
};

void BM_WorkhorseTenEntriesWithHysteresis(benchmark::State& state) {
  SBenchRecord record;
  for (auto _ : state) {
    state.PauseTiming();
    CWorkhorseTurbineOutput workhorse(record.m_source.m_nSerialNumber, "D");
    workhorse.CopyDatasetIntoPrivateWorkbook(record.m_source, "D");
    std::vector<STurbineOutputEntry> entries = record.m_entries;
    const STurbineOutputCheck check = workhorse.ValidateInputs(record.m_settings, entries);
    state.ResumeTiming();
    benchmark::DoNotOptimize(workhorse.RecalculateAllTurbineOutput(record.m_settings, check, entries));
  }
}
BENCHMARK(BM_WorkhorseTenEntriesWithHysteresis)->Unit(benchmark::kMillisecond);

// The anchor: ten plain interpolation passes over the same speeds into ten
// columns.
void BM_WorkhorseTenPlainPasses(benchmark::State& state) {
  const CTurbineProperties turbine = Turbine();
  const std::vector<float>& xs = turbine.m_aPowerCurves[0].GetWindSpeeds();
  const std::vector<float>& ys = turbine.m_aPowerCurves[0].GetPowerOutputs();
  const std::vector<float>& speeds = Speeds();
  std::vector<std::vector<float>> columns(kEntries, std::vector<float>(kSteps));
  for (auto _ : state) {
    for (std::vector<float>& column : columns) {
      for (std::size_t i = 0; i < kSteps; ++i) {
        column[i] = PlainPower(xs, ys, speeds[i]);
      }
      benchmark::DoNotOptimize(column.data());
    }
  }
}
BENCHMARK(BM_WorkhorseTenPlainPasses)->Unit(benchmark::kMillisecond);

// One scenario as the turbine output window fills it: the units by month,
// month of the dataset, year and hour, then both kinds of tables.
void BM_ScenarioStatisticsAndTables(benchmark::State& state) {
  SBenchRecord record;
  CWorkhorseTurbineOutput workhorse(record.m_source.m_nSerialNumber, "D");
  workhorse.CopyDatasetIntoPrivateWorkbook(record.m_source, "D");
  std::vector<STurbineOutputEntry> entries = {record.m_entries[0]};
  workhorse.RecalculateAllTurbineOutput(record.m_settings, workhorse.ValidateInputs(record.m_settings, entries),
                                        entries);
  const CDataFrame& frame = *workhorse.GetDataFrame();
  const CDataColumn& speed = *frame.FindColumnByID("Spd80");
  const CDataColumn& power = *frame.FindColumnByID(entries[0].GetPowerColumnID());
  const CTurbineProperties& turbine = entries[0].m_properties;
  const CFilterCriteria filter(frame);
  CDataColumn* cached = workhorse.GetDataFrame()->FindColumnByID(power.GetID());
  for (auto _ : state) {
    // Every run computes afresh: nothing from the column cache of the last.
    state.PauseTiming();
    cached->ClearCache(1);
    state.ResumeTiming();
    CTurbineOutputScenario scenario(power.GetID());
    scenario.m_ByMonth.Calculate(speed, power, filter, turbine, 10.0f, nullptr);
    scenario.m_ByMonthOfDataset.Calculate(speed, power, filter, turbine, 10.0f, nullptr);
    scenario.m_ByYear.Calculate(speed, power, filter, turbine, 10.0f, nullptr);
    scenario.m_ByHour.Calculate(speed, power, filter, turbine, 10.0f, nullptr);
    scenario.CalculateMonthAndHourTables(frame, filter, turbine.m_fRatedPower, 0.9f);
    scenario.CalculateDayAndHourTables(frame, filter, turbine.m_fRatedPower, 0.9f);
    benchmark::DoNotOptimize(scenario.m_aDayHourTables[4].m_OverallStats.m_fMean);
  }
}
BENCHMARK(BM_ScenarioStatisticsAndTables)->Unit(benchmark::kMillisecond);

// The anchor: one plain pass over the power values summing them by month
// and hour.
void BM_ScenarioPlainPass(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    std::vector<double> sums(12 * 24, 0.0);
    for (std::size_t i = 0; i < kSteps; ++i) {
      sums[(i / 4383) % 12 * 24 + (i / 6) % 24] += speeds[i];
    }
    benchmark::DoNotOptimize(sums.data());
  }
}
BENCHMARK(BM_ScenarioPlainPass)->Unit(benchmark::kMillisecond);

}  // namespace
