// The composite of two datasets of ten years, a 10-minute mast and an
// hourly device of 35 columns each, beside its anchor of the same run:
// the device resampled to the mast's step by the resampling workhorse and
// a plain copy of every column of both. Then one extrapolation trial of
// the remote-sensing comparison on a composite of the two, beside the
// workhorse runs it makes, each measured alone in the same run: the
// composite, the vertical extrapolation on it with the new column's
// statistics, and the shear profile of the device's speeds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/composite_dataset.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using CTrials = CVizadivaRSDComparisonExtrapolationTrials;

constexpr std::uint64_t kTenMinuteSteps = 525'960;
constexpr std::uint64_t kHourlySteps = kTenMinuteSteps / 6;
constexpr int kHeights = 7;  // 40 m to 160 m
constexpr char kMast[] = "Mast";
constexpr char kDevice[] = "Device";
constexpr float kTargetHeight = 150.0f;

std::uint32_t g_state = 130;
float Uniform() {
  g_state = g_state * 1664525u + 1013904223u;
  return (static_cast<float>(g_state >> 8) + 0.5f) / 16777216.0f;
}

std::string Speed(int level) { return "Spd" + std::to_string(40 + 20 * level); }

// At each height a speed on a sheared profile with its SD and maximum, and
// a direction with its SD: 35 columns; one value in 40 missing.
void FillMast(CDataFrame& frame) {
  const auto add = [&frame](const std::string& id, std::int32_t type, std::int32_t subtype, float height,
                            std::int32_t units) -> std::vector<float>& {
    CDataColumn& column = testing::AddColumn(frame, id, type, subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    return column.GetValuesForWriting(TestWriteKey());
  };
  const std::int32_t hws = ToCode(EMeasurementType::HWS);
  const std::int32_t wd = ToCode(EMeasurementType::WD);
  for (int level = 0; level < kHeights; ++level) {
    const float height = 40.0f + 20.0f * static_cast<float>(level);
    const float factor = std::pow(height / 40.0f, 0.18f);
    std::vector<float>& mean = add(Speed(level), hws, 1, height, 2);
    std::vector<float>& sd = add(Speed(level) + "SD", hws, 2, height, 2);
    std::vector<float>& max = add(Speed(level) + "Max", hws, 4, height, 2);
    std::vector<float>& direction = add("Dir" + std::to_string(40 + 20 * level), wd, 1, height, 14);
    std::vector<float>& directionSD = add("Dir" + std::to_string(40 + 20 * level) + "SD", wd, 2, height, 14);
    for (std::size_t i = 0; i < mean.size(); ++i) {
      const float v = factor * (6.0f + 2.0f * std::sin(static_cast<float>(i % 144) * 0.0436f) + 2.0f * Uniform());
      const bool missing = Uniform() < 0.025f;
      mean[i] = missing ? MissingValue : v;
      sd[i] = missing ? MissingValue : 0.1f * v;
      max[i] = missing ? MissingValue : 1.4f * v;
      direction[i] = missing ? MissingValue : 360.0f * Uniform();
      directionSD[i] = missing ? MissingValue : 5.0f + 10.0f * Uniform();
    }
  }
}

CWorkbook& Workbook() {
  static CWorkbook* workbook = [] {
    auto* made = new CWorkbook();
    FillMast(*testing::AddDataset(*made, kMast, "2010-01-01T00:00:00Z", kTenMinuteSteps).m_pDataFrame);
    CDataFrame& device = *testing::AddDataset(*made, kDevice, nullptr, 0).m_pDataFrame;
    testing::SetGrid(device, "2010-01-01T00:00:00Z", kMicrosecondsPerHour, kHourlySteps);
    FillMast(device);
    return made;
  }();
  return *workbook;
}

const CDataFrame& Frame(const char* dataset) { return *Workbook().FindDataset(dataset)->m_pDataFrame; }

void BM_CompositeOfTwoDatasets(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<CDataset> composite = MakeCompositeDataset(Workbook(), {kMast, kDevice}, {});
    if (composite->m_pDataFrame->GetColumns().size() != 70) {
      state.SkipWithError("the composite lacks columns");
      break;
    }
  }
}

// The anchor: the device resampled onto the mast's grid, and every column
// of both copied once.
void BM_CompositeAnchor(benchmark::State& state) {
  const CDataFrame& mast = Frame(kMast);
  const CDataFrame& device = Frame(kDevice);
  const CTimeContext grid(mast.GetReferenceDate(), mast.GetTimeStep());
  for (auto _ : state) {
    CDataFrame resampled(Workbook().FindDataset(kDevice));
    CWorkhorseDownsample workhorse;
    workhorse.ResampleDataFrame(resampled, device, grid, CFilterCriteria(device), false);
    std::vector<std::vector<float>> copies;
    for (const CDataFrame* frame : {&mast, static_cast<const CDataFrame*>(&resampled)}) {
      for (const CDataColumn* column : frame->GetColumns()) {
        copies.push_back(column->GetValues());
      }
    }
    benchmark::DoNotOptimize(copies.data());
  }
}

// The trial: the mast's 80 m speed carried to 150 m with the device's
// shear at every height.
CTrials::STrialSettings TrialSettings() {
  CTrials::STrialSettings trial;
  trial.m_bChanged = true;
  trial.m_kSourceColumn = TriKey(kMast, "", "Spd80");
  trial.m_idShearSourceDataset = kDevice;
  for (int level = 0; level < kHeights; ++level) {
    trial.m_asShearSourceColumnIDs.push_back(Speed(level));
  }
  return trial;
}

SRSDComparisonSettings Comparison() {
  SRSDComparisonSettings comparison;
  comparison.m_RSDDataset.m_idDataset = kDevice;
  comparison.m_ReferenceDataset.m_idDataset = kMast;
  return comparison;
}

void BM_OneExtrapolationTrial(benchmark::State& state) {
  const CFilterCriteria filter(Frame(kMast));
  const SRSDComparisonSettings comparison = Comparison();
  for (auto _ : state) {
    CTrials trials;
    std::vector<CTrials::STrialSettings> settings = {TrialSettings()};
    trials.UpdateTrials(Workbook(), comparison, filter, settings, kTargetHeight);
    trials.RunTrials(Workbook(), comparison, filter);
    const CTrials::CTrialInfo& trial = trials.GetTrials().front();
    if (!trial.IsSuccessful() || trial.m_ResultStatistics.m_nCount < kTenMinuteSteps / 2) {
      state.SkipWithError("the trial made no column");
      break;
    }
  }
}

// The extrapolation the trial runs, on a composite made outside the timing,
// with the statistics of the column it makes.
void BM_TrialAnchorExtrapolation(benchmark::State& state) {
  const CFilterCriteria filter(Frame(kMast));
  CTrials::CTrialInfo trial;
  trial.Setup(Workbook(), filter, 0, TrialSettings(), kTargetHeight);
  trial.BuildExtrapolationSettings();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CDataset> composite = MakeCompositeDataset(Workbook(), {kMast, kDevice}, {});
    CModSettingsVerticalExtrapolation settings(*trial.m_pExtrapolationSettings);
    state.ResumeTiming();
    CWorkhorseVerticalExtrapolation workhorse;
    CModResultsNewDataColumns results;
    workhorse.VerticalExtrapolationProcess(*composite->m_pDataFrame, settings, results);
    const CDataColumn* made = composite->m_pDataFrame->FindColumnByID(results.m_aResults.front().m_idColumn);
    if (made->GetSpy().GetStatsForFilter(filter)->m_nCount < kTenMinuteSteps / 2) {
      state.SkipWithError("the extrapolation made no values");
      break;
    }
    state.PauseTiming();
    composite.reset();
    state.ResumeTiming();
  }
}

// The shear profile of the device's speeds that the trial shows.
void BM_TrialAnchorShearProfile(benchmark::State& state) {
  const CDataFrame& device = Frame(kDevice);
  CVizadivaSettingsWindShear shear(device, ToCode(EMeasurementSubtype::MEAN), false);
  shear.m_akColumnsFromWhichToCalculate.clear();
  for (int level = 0; level < kHeights; ++level) {
    shear.m_akColumnsFromWhichToCalculate.emplace_back(kDevice, "", Speed(level));
  }
  shear.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  shear.m_FilterCriteria = CFilterCriteria(Frame(kMast));
  shear.m_ofEverySensorMinSpeed.m_bIsSet = false;
  for (auto _ : state) {
    CVizadivaWindShearProfile profile;
    profile.Clear();
    benchmark::DoNotOptimize(profile.Generate(device, shear.GetColumnsWithSelection(device), shear));
  }
}

BENCHMARK(BM_CompositeOfTwoDatasets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneExtrapolationTrial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialAnchorExtrapolation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialAnchorShearProfile)->Unit(benchmark::kMillisecond);

}  // namespace
