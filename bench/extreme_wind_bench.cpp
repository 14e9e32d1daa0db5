// Ten years of ten-minute steps (525,960): the storm-threshold search of the
// extreme-wind unit against one storm run of the same data (the ratio is a
// counter of the search), and the Q-Q quantiles of two lists of 525,960
// values against their anchor, both lists copied and sorted with std::sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::uint64_t kStormSpacing = 1300;  // about nine days
constexpr std::uint64_t kStormSteps = 36;      // six hours

struct SMast {
  CWorkbook m_workbook;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pOther = nullptr;
};

std::uint32_t g_state = 12345;
float Uniform() {
  g_state = g_state * 1664525u + 1013904223u;
  return (static_cast<float>(g_state >> 8) + 0.5f) / 16777216.0f;
}

// Weather systems of about four days between 1.5 and 8.5 m/s with noise, a
// storm of six hours every nine days rising to a peak of 12 to 35 m/s; a
// second, Rayleigh speed for the Q-Q lists.
SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast();
    CDataFrame& frame = *testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    built->m_pSpeed = &testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    built->m_pOther = &testing::AddColumn(frame, "WS2", 3, 1, 60.0f);
    built->m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    std::vector<float>& speeds = built->m_pSpeed->GetValuesForWriting(TestWriteKey());
    std::vector<float>& other = built->m_pOther->GetValuesForWriting(TestWriteKey());
    constexpr float kTwoPi = 6.2831853f;
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      speeds[i] = 5.0f + 2.5f * std::sin(kTwoPi * static_cast<float>(i) / 620.0f) + (Uniform() - 0.5f) * 2.0f;
      other[i] = 8.0f * std::sqrt(-std::log(Uniform()));
    }
    for (std::uint64_t start = 600; start + kStormSteps < kSteps; start += kStormSpacing) {
      const float peak = 12.0f + 23.0f * Uniform();
      for (std::uint64_t k = 0; k < kStormSteps; ++k) {
        const float rise = 1.0f - std::fabs(static_cast<float>(k) - 17.5f) / 18.0f;
        speeds[start + k] = std::max(speeds[start + k], peak * rise);
      }
    }
    return *built;
  }();
  return mast;
}

const CVizadivaExtremeWind& Unit() {
  static const CVizadivaExtremeWind& unit = []() -> const CVizadivaExtremeWind& {
    auto* built = new CVizadivaExtremeWind();
    CVizadivaSettingsExtremeWind settings(Mast().m_workbook);
    settings.m_kSpeedColumn = Mast().m_pSpeed->GetTriKey();
    built->Generate(Mast().m_workbook, settings);
    return *built;
  }();
  return unit;
}

double SecondsOfOneStormRun(float threshold) {
  const CStormThresholdOptimizer optimizer(Mast().m_workbook, *Unit().m_pSettings, Unit().m_statsParent);
  constexpr int kRuns = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    benchmark::DoNotOptimize(optimizer.GetStormsPerYear(threshold + 0.01f * static_cast<float>(i)));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

// One storm run: the storms and their fit at one threshold.
void BM_OneStormRun(benchmark::State& state) {
  const CStormThresholdOptimizer optimizer(Mast().m_workbook, *Unit().m_pSettings, Unit().m_statsParent);
  float threshold = 20.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(optimizer.GetStormsPerYear(threshold));
    threshold += 0.001f;  // a filter of its own each time, as in the search
  }
}
BENCHMARK(BM_OneStormRun)->Unit(benchmark::kMillisecond);

// The whole search; "one_run_ms" is a storm run timed in the same
// benchmark, "ratio" the search in storm runs.
void BM_StormThresholdSearch(benchmark::State& state) {
  const CVizadivaExtremeWind& unit = Unit();
  SStormThresholdProposal proposal;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    proposal = unit.FindRecommendedStormThreshold(Mast().m_workbook);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double oneRun = SecondsOfOneStormRun(20.0f);
  const double search = seconds / static_cast<double>(state.iterations());
  state.counters["one_run_ms"] = oneRun * 1000.0;
  state.counters["ratio"] = search / oneRun;
  state.counters["threshold"] = proposal.m_fThreshold;
  state.counters["status"] = proposal.m_eStatus;
}
BENCHMARK(BM_StormThresholdSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QQQuantiles(benchmark::State& state) {
  const std::vector<float>& x = Mast().m_pSpeed->GetValues();
  const std::vector<float>& y = Mast().m_pOther->GetValues();
  CVizadivaQQ unit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unit.ComputeQuantiles(x, y));
  }
}
BENCHMARK(BM_QQQuantiles)->Unit(benchmark::kMillisecond);

// Anchor: both lists copied and sorted with std::sort.
void BM_AnchorSortTwoLists(benchmark::State& state) {
  const std::vector<float>& x = Mast().m_pSpeed->GetValues();
  const std::vector<float>& y = Mast().m_pOther->GetValues();
  for (auto _ : state) {
    std::vector<float> a(x);
    std::vector<float> b(y);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_AnchorSortTwoLists)->Unit(benchmark::kMillisecond);

}  // namespace
