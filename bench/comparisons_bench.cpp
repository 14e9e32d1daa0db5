// Ten years of ten-minute steps (525,960) with north and south booms at 40,
// 60 and 80 m, one speed at 100 m and a vane: the ratio and difference by
// 72 sectors, the tower-distortion unit over its three pairs by year and by
// year and month, and the lag search, each beside its anchor from the same
// run. Every column cache is emptied before each iteration. The program
// counts allocations to report the unit's peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/counting_allocator.h"
#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using bench::g_iAllocated;
using bench::g_iPeak;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::uint64_t kSectors = 72;

std::uint32_t g_state = 51;
float Uniform() {
  g_state = g_state * 1664525u + 1013904223u;
  return (static_cast<float>(g_state >> 8) + 0.5f) / 16777216.0f;
}

struct SMast {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// Speeds with a daily cycle and noise; the south boom of each pair reads
// 6 % low in the wake of the tower (around 0 degrees), the north one
// around 180 degrees. One step in fifty of each column lacks its value, at
// different steps per column.
SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast();
    built->m_pFrame = testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame.get();
    std::vector<float> directions(kSteps);
    float direction = 200.0f;
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      direction = std::fmod(direction + 12.0f * (Uniform() - 0.5f) + 360.0f, 360.0f);
      directions[i] = direction;
    }
    std::vector<float> base(kSteps);
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      base[i] = 5.0f + 2.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f) + 3.0f * Uniform();
    }
    const auto wake = [](float d, float centre) {
      const float off = std::fabs(std::remainder(d - centre, 360.0f));
      return off < 15.0f ? 0.06f * (1.0f - off / 15.0f) : 0.0f;
    };
    int column = 0;
    for (const float height : {40.0f, 60.0f, 80.0f}) {
      for (const char* boom : {"N", "S"}) {
        const float centre = boom[0] == 'N' ? 180.0f : 0.0f;
        const std::string id = "WS" + std::to_string(static_cast<int>(height)) + boom;
        std::vector<float>& values = testing::AddColumn(*built->m_pFrame, id, 3, 1, height)
                                         .GetValuesForWriting(TestWriteKey());
        for (std::uint64_t i = 0; i < kSteps; ++i) {
          const float speed = base[i] * std::pow(height / 80.0f, 0.14f) * (1.0f - wake(directions[i], centre));
          values[i] = (i + static_cast<std::uint64_t>(column)) % 50 == 7 ? MissingValue
                                                                        : speed * (1.0f + 0.01f * (Uniform() - 0.5f));
        }
        ++column;
      }
    }
    std::vector<float>& top = testing::AddColumn(*built->m_pFrame, "WS100", 3, 1, 100.0f)
                                  .GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      top[i] = base[i] * 1.04f;
    }
    testing::AddColumn(*built->m_pFrame, "WD78", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = directions;
    return *built;
  }();
  return mast;
}

void EmptyCaches() {
  for (const auto& column : Mast().m_pFrame->GetColumnSlots()) {
    column->GetCache().Invalidate(1);
  }
}

CVizadivaSettingsDataColumnComparison Settings() {
  CVizadivaSettingsDataColumnComparison settings;
  settings.m_kFirstColumn = TriKey("Mast", "", "WS80N");
  settings.m_kSecondColumn = TriKey("Mast", "", "WS80S");
  settings.m_kDirectionColumn = TriKey("Mast", "", "WD78");
  settings.m_iSectors = kSectors;
  settings.m_Criteria = CFilterCriteria(Mast().m_workbook);
  return settings;
}

// The triples of the 80 m pair: the steps with all three values.
struct STriples {
  std::vector<float> m_afA;
  std::vector<float> m_afB;
  std::vector<float> m_afDirections;
};

const STriples& Triples() {
  static const STriples triples = [] {
    STriples built;
    const auto& a = Mast().m_pFrame->FindColumnByID("WS80N")->GetValues();
    const auto& b = Mast().m_pFrame->FindColumnByID("WS80S")->GetValues();
    const auto& d = Mast().m_pFrame->FindColumnByID("WD78")->GetValues();
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      if (a[i] != MissingValue && b[i] != MissingValue && b[i] != 0.0f) {
        built.m_afA.push_back(a[i]);
        built.m_afB.push_back(b[i]);
        built.m_afDirections.push_back(d[i]);
      }
    }
    return built;
  }();
  return triples;
}

// ---- Ratio and difference by sector ------------------------------------------------

void BM_RatioAndDifferenceBySector(benchmark::State& state) {
  const CVizadivaSettingsDataColumnComparison settings = Settings();
  CVizadivaRatioBySector ratio;
  CVizadivaDifferenceBySector difference;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ratio.Generate(Mast().m_workbook, settings));
    benchmark::DoNotOptimize(difference.Generate(Mast().m_workbook, settings));
  }
  state.counters["triples"] = static_cast<double>(ratio.m_iTotalOccurrences);
  if (ratio.m_aBins.size() != kSectors || difference.m_iTotalOccurrences < ratio.m_iTotalOccurrences) {
    state.SkipWithError("no comparison");
  }
}
BENCHMARK(BM_RatioAndDifferenceBySector)->Unit(benchmark::kMillisecond);

// The computation proper on the triples read before the clock starts, with
// the most memory it holds beyond them, in floats per triple.
template <typename TUnit>
void RunFromValues(benchmark::State& state) {
  const STriples& triples = Triples();
  const auto n = static_cast<double>(triples.m_afA.size());
  double extra = 0.0;
  for (auto _ : state) {
    TUnit unit;
    const std::int64_t base = g_iAllocated.load();
    g_iPeak = base;
    benchmark::DoNotOptimize(unit.GenerateFromValues(triples.m_afA, triples.m_afB, triples.m_afDirections, kSectors));
    extra = std::max(extra, static_cast<double>(g_iPeak.load() - base) / sizeof(float) / n);
  }
  state.counters["triples"] = n;
  state.counters["extra_floats_per_triple"] = extra;
}

void BM_RatioFromValues(benchmark::State& state) { RunFromValues<CVizadivaRatioBySector>(state); }
BENCHMARK(BM_RatioFromValues)->Unit(benchmark::kMillisecond);

void BM_DifferenceFromValues(benchmark::State& state) { RunFromValues<CVizadivaDifferenceBySector>(state); }
BENCHMARK(BM_DifferenceFromValues)->Unit(benchmark::kMillisecond);

// Anchor: a plain loop that computes the same ratios and sector indices
// (and sums them per sector, so that nothing is left out).
void BM_AnchorPlainRatioAndSectorLoop(benchmark::State& state) {
  const STriples& triples = Triples();
  const float width = 360.0f / static_cast<float>(kSectors);
  std::vector<double> sums(kSectors);
  for (auto _ : state) {
    std::fill(sums.begin(), sums.end(), 0.0);
    for (std::size_t i = 0; i < triples.m_afA.size(); ++i) {
      const float d = triples.m_afDirections[i];
      if (d < 0.0f || d >= 360.001f) {
        continue;
      }
      float e = d >= 360.0f ? width / 2.0f : d + width / 2.0f;
      if (e >= 360.0f) {
        e -= 360.0f;
      }
      const auto k = std::min(static_cast<std::size_t>(e / width), static_cast<std::size_t>(kSectors - 1));
      sums[k] += triples.m_afA[i] / triples.m_afB[i];
    }
    benchmark::DoNotOptimize(sums.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnchorPlainRatioAndSectorLoop)->Unit(benchmark::kMillisecond);

// ---- Tower distortion ----------------------------------------------------------------

void BM_TowerDistortionByYearAndByMonth(benchmark::State& state) {
  CVizadivaTowerDistortion unit;
  unit.m_fHeightToleranceInMetres = 0.1f;
  unit.m_pFilterCriteria = std::make_unique<CFilterCriteria>(Mast().m_workbook);
  unit.FindSensorPairs(*Mast().m_pFrame);
  if (unit.m_aSensorPairs.size() != 3) {
    state.SkipWithError("not three pairs");
    return;
  }
  std::size_t periods = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    for (auto& pair : unit.m_aSensorPairs) {
      pair.ResetResults();
    }
    state.ResumeTiming();
    periods = 0;
    for (std::size_t p = 0; p < unit.m_aSensorPairs.size(); ++p) {
      periods += unit.GetPeriodResults(Mast().m_workbook, p, CVizadivaTowerDistortion::kByYear)->size();
      periods += unit.GetPeriodResults(Mast().m_workbook, p, CVizadivaTowerDistortion::kByYearAndMonth)->size();
    }
  }
  state.counters["periods"] = static_cast<double>(periods);
}
BENCHMARK(BM_TowerDistortionByYearAndByMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Lag search ----------------------------------------------------------------------

// A site and a reference column on the same grid: the reference holds the
// site's weather two steps early (a peak near lag 0, so the search stops
// early), or a cycle of 20 steps whose R2 never falls 12 lags in a row (so
// every lag of five days is tried both ways).
struct SLagPair {
  CWorkbook m_workbook;
  CDataColumn* m_pSite = nullptr;
  CDataColumn* m_pNearZero = nullptr;
  CDataColumn* m_pCycle = nullptr;
  CDataColumn* m_pCycleReference = nullptr;
};

SLagPair& LagPair() {
  static SLagPair& pair = []() -> SLagPair& {
    auto* built = new SLagPair();
    CDataFrame& frame = *testing::AddDataset(built->m_workbook, "Site", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    built->m_pSite = &testing::AddColumn(frame, "WS", 3, 1);
    built->m_pNearZero = &testing::AddColumn(frame, "Ref", 3, 1);
    built->m_pCycle = &testing::AddColumn(frame, "Cycle", 3, 1);
    built->m_pCycleReference = &testing::AddColumn(frame, "CycleRef", 3, 1);
    const std::vector<float>& speeds = Mast().m_pFrame->FindColumnByID("WS100")->GetValues();
    std::vector<float>& site = built->m_pSite->GetValuesForWriting(TestWriteKey());
    std::vector<float>& nearZero = built->m_pNearZero->GetValuesForWriting(TestWriteKey());
    std::vector<float>& cycle = built->m_pCycle->GetValuesForWriting(TestWriteKey());
    std::vector<float>& cycleReference = built->m_pCycleReference->GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      site[i] = i % 50 == 7 ? MissingValue : speeds[i];
      nearZero[i] = i + 2 < kSteps ? speeds[i + 2] * (1.0f + 0.05f * (Uniform() - 0.5f)) : MissingValue;
      cycle[i] = std::sin(static_cast<float>(i % 20) * 6.2831853f / 20.0f) + 0.1f * Uniform();
      cycleReference[i] = std::sin(static_cast<float>(i % 20) * 6.2831853f / 20.0f) + 0.1f * Uniform();
    }
    return *built;
  }();
  return pair;
}

void BM_LagSearchPeakNearZero(benchmark::State& state) {
  CVizadivaCrossCorrelationVersusLag search;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search.Calculate(*LagPair().m_pSite, *LagPair().m_pNearZero));
  }
  state.counters["lags"] = static_cast<double>(search.m_aResults.size());
  state.counters["best_lag_steps"] = static_cast<double>(
      std::max_element(search.m_aResults.begin(), search.m_aResults.end(),
                       [](const auto& a, const auto& b) { return a.m_RSquared.m_fRSquared < b.m_RSquared.m_fRSquared; })
          ->m_nLagMicroseconds /
      search.m_nTimeStepMicroseconds);
}
BENCHMARK(BM_LagSearchPeakNearZero)->Unit(benchmark::kMillisecond);

void BM_LagSearchEveryLag(benchmark::State& state) {
  CVizadivaCrossCorrelationVersusLag search;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search.Calculate(*LagPair().m_pCycle, *LagPair().m_pCycleReference));
  }
  state.counters["lags"] = static_cast<double>(search.m_aResults.size());
  state.counters["time_per_lag"] = benchmark::Counter(static_cast<double>(search.m_aResults.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  if (search.m_aResults.size() != 1441) {
    state.SkipWithError("the search stopped early");
  }
}
BENCHMARK(BM_LagSearchEveryLag)->Unit(benchmark::kMillisecond)->Iterations(2);

// Anchor: one Pearson pass (sums in double precision) over the pairs of one
// lag, copied into two lists before the clock starts.
void BM_AnchorPearsonPassOfOneLag(benchmark::State& state) {
  const std::vector<float>& first = LagPair().m_pCycle->GetValues();
  const std::vector<float>& second = LagPair().m_pCycleReference->GetValues();
  const std::vector<float> a(first.begin() + 360, first.end());
  const std::vector<float> b(second.begin(), second.end() - 360);
  for (auto _ : state) {
    double sa = 0.0;
    double sb = 0.0;
    double saa = 0.0;
    double sbb = 0.0;
    double sab = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const double x = static_cast<double>(a[i]) - a[0];
      const double y = static_cast<double>(b[i]) - b[0];
      sa += x;
      sb += y;
      saa += x * x;
      sbb += y * y;
      sab += x * y;
    }
    const double n = static_cast<double>(a.size());
    benchmark::DoNotOptimize((sab - sa * sb / n) / std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n)));
  }
  state.counters["pairs"] = static_cast<double>(a.size());
}
BENCHMARK(BM_AnchorPearsonPassOfOneLag)->Unit(benchmark::kMillisecond);

}  // namespace
