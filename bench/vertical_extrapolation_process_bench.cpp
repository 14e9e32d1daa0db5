// The whole vertical extrapolation on ten years of 10-minute steps: speeds,
// their deviations, directions and temperatures at four heights, each
// synthesised at four more from the profile fitted at every step. Its
// anchor, in the same run, is a plain loop that makes the same per-step
// least-squares fits and extrapolations over the same arrays. The veer
// rate column the frame generates is measured beside the veer computation
// called alone on the same columns. The allocations counted while the
// process runs are reported per time step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/counting_allocator.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/time_series_veer_column.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::size_t kSteps = 525'960;
constexpr float kHeights[] = {40.0f, 60.0f, 80.0f, 100.0f};
constexpr float kTargets[] = {50.0f, 90.0f, 120.0f, 150.0f};
constexpr std::size_t kLevels = 4;

// Four sensors of each quantity on a profile that drifts, with a gap now
// and then at each height; directions turn across north.
struct SMast {
  SMast() {
    testing::SetGrid(m_frame, "2010-01-01T00:00Z", testing::kTenMinutes, kSteps);
    for (std::size_t level = 0; level < kLevels; ++level) {
      const float z = kHeights[level];
      const std::string h = std::to_string(static_cast<int>(z));
      CDataColumn& speed = Add("WS" + h, 3, 1, z, 2);
      CDataColumn& sd = Add("WS" + h + " SD", 3, 2, z, 2);
      CDataColumn& vane = Add("WD" + h, 5, 1, z, 14);
      CDataColumn& thermometer = Add("T" + h, 6, 1, z, 9);
      CDataColumn& ti = Add("WS" + h + " TI", 10, 1, z, 36);
      testing::Link(speed, sd, LINK_TO_STATISTIC);
      testing::Link(sd, speed, LINK_TO_MEAN);
      // A speed that links its turbulence intensity gets a synthesised SD
      // column at each new height too: four new columns per height.
      testing::Link(speed, ti, LINK_TO_TI);
      testing::Link(ti, speed, LINK_TO_SPEED);
      for (std::size_t i = 0; i < kSteps; ++i) {
        const double t = static_cast<double>(i);
        const double alpha = 0.15 + 0.1 * std::sin(t / 500.0);
        const double v40 = 6.0 + 3.0 * std::sin(t / 71.0);
        const bool gap = (i + level * 251) % 997 == 0;
        const auto set = [&](CDataColumn& column, double value) {
          column.GetValuesForWriting(TestWriteKey())[i] = gap ? MissingValue : static_cast<float>(value);
        };
        set(speed, v40 * std::pow(z / 40.0, alpha));
        set(sd, 0.1 * v40 * std::pow(z / 40.0, alpha - 0.1));
        set(vane, std::fmod(350.0 + 40.0 * std::sin(t / 300.0) + 0.2 * (z - 40.0) + 360.0, 360.0));
        set(thermometer, 5.0 + 10.0 * std::sin(t / 900.0) - 0.0065 * z);
        set(ti, 100.0 * 0.1 * std::pow(z / 40.0, -0.1));
      }
      m_apSpeeds.push_back(&speed);
      m_apVanes.push_back(&vane);
      m_asVanes.push_back(vane.GetID());
    }
    m_record.SetRequestedHeights(std::vector<float>(std::begin(kTargets), std::end(kTargets)));
    m_record.apply_flag.clear();
    m_record.m_bApplyFlag = false;
    Use(m_record.speed_settings, "WS", "");
    Use(m_record.speedSD_settings, "WS", " SD");
    Use(m_record.direction_settings, "WD", "");
    Use(m_record.temperature_settings, "T", "");
  }
  CDataColumn& Add(const std::string& id, std::int32_t type, std::int32_t subtype, float z, std::int32_t units) {
    CDataColumn& column = testing::AddColumn(m_frame, id, type, subtype, z);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    return column;
  }
  // Calculated at each step from the four heights, carried from the top.
  static void Use(CVESettingsType& type, const std::string& stem, const std::string& suffix) {
    CShearParameterSource source;
    source.m_bUserSpecified = true;
    for (const float z : kHeights) {
      source.columns_from_which_to_calculate.push_back(stem + std::to_string(static_cast<int>(z)) + suffix);
    }
    source.column_from_which_to_extrapolate = source.columns_from_which_to_calculate.back();
    source.SetShearParameterConstant(0.0f);
    type.layers = {source};
    type.shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
    type.lookup_table_type = ELookupTableType::CONSTANT;
    type.shear_parameter_restriction_type = EShearParameterRestrictionType::NONE;
  }

  CDataFrame m_frame;
  std::vector<CDataColumn*> m_apSpeeds;
  std::vector<CDataColumn*> m_apVanes;
  std::vector<std::string> m_asVanes;
  CModSettingsVerticalExtrapolation m_record;
};

SMast& Mast() {
  static SMast* mast = new SMast();
  return *mast;
}

void BM_ExtrapolationProcess(benchmark::State& state) {
  SMast& mast = Mast();
  std::int64_t allocations = 0;
  for (auto _ : state) {
    CModResultsNewDataColumns results;
    const std::int64_t before = bench::g_nAllocations.load();
    CWorkhorseVerticalExtrapolation worker;
    benchmark::DoNotOptimize(worker.VerticalExtrapolationProcess(mast.m_frame, mast.m_record, results));
    allocations = bench::g_nAllocations.load() - before;
    state.PauseTiming();
    const std::size_t made = results.m_aResults.size();
    {
      CDataFrameChangerComplete changer(mast.m_frame);
      changer.RemoveColumns(results.GetColumnIDs(0, 0));
    }
    state.ResumeTiming();
    // Reported, then the loop left: the timer may not be touched after it.
    if (made != 4 * kLevels) {
      state.SkipWithError(("made " + std::to_string(made) + " columns, not " + std::to_string(4 * kLevels)).c_str());
      break;
    }
  }
  state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(kSteps);
}
BENCHMARK(BM_ExtrapolationProcess)->Unit(benchmark::kMillisecond);

// The slope of the least-squares line through the points.
float Slope(const float* x, const float* y, std::size_t n) {
  double sx = 0.0;
  double sy = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    sx += x[k];
    sy += y[k];
  }
  const double mx = sx / static_cast<double>(n);
  const double my = sy / static_cast<double>(n);
  double sxy = 0.0;
  double sxx = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    sxy += (x[k] - mx) * (y[k] - my);
    sxx += (x[k] - mx) * (x[k] - mx);
  }
  return sxx > 0.0 ? static_cast<float>(sxy / sxx) : 0.0f;
}

// Each quantity's line fitted at each step over the same arrays
// (logarithms for the power law, directions unwrapped about the lowest)
// and carried from the top sensor to the four heights.
void PlainPerStepFits(SMast& mast, std::vector<std::vector<float>>& outputs) {
  std::vector<const std::vector<float>*> columns[4];
  const char* stems[4][2] = {{"WS", ""}, {"WS", " SD"}, {"WD", ""}, {"T", ""}};
  for (std::size_t q = 0; q < 4; ++q) {
    for (const float z : kHeights) {
      columns[q].push_back(
          &mast.m_frame.FindColumnByID(stems[q][0] + std::to_string(static_cast<int>(z)) + stems[q][1])->GetValues());
    }
  }
  for (std::size_t q = 0; q < 4; ++q) {
    const bool power = q < 2;
    const bool direction = q == 2;
    for (std::size_t i = 0; i < kSteps; ++i) {
      float x[kLevels];
      float y[kLevels];
      std::size_t n = 0;
      float lowest = 0.0f;
      for (std::size_t level = 0; level < kLevels; ++level) {
        const float v = (*columns[q][level])[i];
        if (v == MissingValue || (power && v <= 0.0f)) {
          continue;
        }
        if (n == 0) {
          lowest = v;
        }
        x[n] = power ? std::log(kHeights[level]) : kHeights[level];
        y[n] = power ? std::log(v) : (direction ? utilities::NormalizeDirection(v - lowest + 180.0f) - 180.0f : v);
        ++n;
      }
      const float anchor = (*columns[q][kLevels - 1])[i];
      if (n < 2 || anchor == MissingValue) {
        continue;
      }
      const float slope = Slope(x, y, n);
      for (std::size_t t = 0; t < kLevels; ++t) {
        const float target = kTargets[t];
        float value = power ? anchor * std::pow(target / kHeights[kLevels - 1], slope)
                            : anchor + (target - kHeights[kLevels - 1]) * slope;
        outputs[q * kLevels + t][i] = direction ? utilities::NormalizeDirection(value) : value;
      }
    }
  }
  benchmark::DoNotOptimize(outputs.data());
  benchmark::ClobberMemory();
}

// The anchor: the plain fits written into new arrays at each run, as the
// process writes new columns; the arrays are freed outside the clock, as
// the bench removes the process's columns outside it.
void BM_PlainPerStepFits(benchmark::State& state) {
  SMast& mast = Mast();
  for (auto _ : state) {
    std::vector<std::vector<float>> outputs;
    outputs.reserve(4 * kLevels);
    for (std::size_t k = 0; k < 4 * kLevels; ++k) {
      outputs.emplace_back(kSteps, MissingValue);
    }
    PlainPerStepFits(mast, outputs);
    state.PauseTiming();
    outputs = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainPerStepFits)->Unit(benchmark::kMillisecond);

// The same fits into arrays made once before the clock: the loop alone.
void BM_PlainPerStepFitsIntoKeptArrays(benchmark::State& state) {
  SMast& mast = Mast();
  std::vector<std::vector<float>> outputs(4 * kLevels, std::vector<float>(kSteps, MissingValue));
  for (auto _ : state) {
    PlainPerStepFits(mast, outputs);
  }
}
BENCHMARK(BM_PlainPerStepFitsIntoKeptArrays)->Unit(benchmark::kMillisecond);

CVizadivaSettingsWindVeer VeerSettings(const SMast& mast) {
  CVizadivaSettingsWindVeer settings(mast.m_frame);
  settings.m_akDirectionColumns.clear();
  for (const CDataColumn* vane : mast.m_apVanes) {
    settings.m_akDirectionColumns.push_back(vane->GetTriKey());
  }
  return settings;
}

// The frame's veer column made anew: only the container is emptied.
void BM_VeerColumnColdContainer(benchmark::State& state) {
  SMast& mast = Mast();
  const CVizadivaSettingsWindVeer settings = VeerSettings(mast);
  CGingerbreadColumnContainer& container = mast.m_frame.GetSpy().GetGingerbreadColumnContainer();
  for (auto _ : state) {
    state.PauseTiming();
    container.ClearCache(0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        container.GetVeerEntry(container.GetOrCreateVeerColumn(settings, false)).m_column.GetValues().data());
  }
}
BENCHMARK(BM_VeerColumnColdContainer)->Unit(benchmark::kMillisecond);

// The anchor: the veer computation alone on the same columns.
void BM_VeerComputedAlone(benchmark::State& state) {
  SMast& mast = Mast();
  const CFilterCriteria filter(VeerSettings(mast).m_FilterCriteria.m_flagCriterion);
  for (auto _ : state) {
    CDataColumn output;
    benchmark::DoNotOptimize(CalculateTimeSeriesVeer(mast.m_apVanes, filter, false, output));
  }
}
BENCHMARK(BM_VeerComputedAlone)->Unit(benchmark::kMillisecond);

}  // namespace
