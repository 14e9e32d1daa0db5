// The correlation matrix and the reference periods on ten years of
// ten-minute steps (525,960): the matrix of 20 speed columns beside its
// anchor, 400 Pearson computations on ready arrays, in the same run; the
// reference periods of ten years of three datasets, and the dominance test
// of the 5,250 periods of thirty years. The lag search has its own
// benchmarks in comparisons_bench.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kTenYears = 525'960;

// Weather-like speeds: a daily and a seasonal swing, a slow random walk and
// noise; each column a different mix of the same weather.
std::vector<float> MakeSpeeds(std::uint64_t steps, std::uint32_t seed, float shareOfCommon) {
  std::mt19937 random(seed);
  std::mt19937 common(7);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  std::vector<float> values(steps);
  float walk = 0.0f;
  float own = 0.0f;
  for (std::uint64_t t = 0; t < steps; ++t) {
    walk = 0.995f * walk + 0.3f * noise(common);
    own = 0.99f * own + 0.3f * noise(random);
    const double day = 2.0 * 3.14159265 * static_cast<double>(t % 144) / 144.0;
    values[t] = 7.0f + 1.5f * static_cast<float>(std::sin(day)) + shareOfCommon * walk + (1.0f - shareOfCommon) * own;
  }
  return values;
}

CWorkbook& MatrixWorkbook() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    for (int d = 0; d < 4; ++d) {
      CDataFrame& frame =
          *testing::AddDataset(*built, "Mast " + std::to_string(d), "2010-01-01T00:00:00Z", kTenYears).m_pDataFrame;
      for (int c = 0; c < 5; ++c) {
        testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, 40.0f + 10.0f * static_cast<float>(c))
            .GetValuesForWriting(TestWriteKey()) = MakeSpeeds(kTenYears, static_cast<std::uint32_t>(d * 5 + c), 0.8f);
      }
    }
    return built;
  }();
  return *workbook;
}

void CorrelationMatrixOf20Columns(benchmark::State& state) {
  CWorkbook& workbook = MatrixWorkbook();
  const CFilterCriteria filter(workbook);
  for (auto _ : state) {
    CVizadivaCorrelationMatrix unit;
    unit.Generate(workbook, {3, 1}, filter);
    benchmark::DoNotOptimize(unit.m_lEntries.size());
  }
}
BENCHMARK(CorrelationMatrixOf20Columns)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor: Pearson's r of 400 pairs of the ready value arrays.
void FourHundredPearsonOnReadyArrays(benchmark::State& state) {
  std::vector<std::vector<float>> columns;
  for (int c = 0; c < 20; ++c) {
    columns.push_back(MakeSpeeds(kTenYears, static_cast<std::uint32_t>(c), 0.8f));
  }
  for (auto _ : state) {
    float sum = 0.0f;
    for (const auto& row : columns) {
      for (const auto& column : columns) {
        sum += utilities::GetCorrelation(row, column);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(FourHundredPearsonOnReadyArrays)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReferencePeriodsOfTenYearsAndThreeDatasets(benchmark::State& state) {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    for (int d = 0; d < 3; ++d) {
      CDataFrame& frame =
          *testing::AddDataset(*built, "Site " + std::to_string(d), "2010-01-01T00:00:00Z", kTenYears).m_pDataFrame;
      testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) =
          MakeSpeeds(kTenYears, static_cast<std::uint32_t>(20 + d), 0.7f);
      testing::AddColumn(frame, "WD", 5, 1, 78.0f);
    }
    return built;
  }();
  const CFilterCriteria filter(*workbook);
  std::size_t periods = 0;
  for (auto _ : state) {
    CVizadivaReferencePeriods unit;
    unit.Generate(*workbook, {"Site 0", "Site 1", "Site 2"}, filter);
    periods = unit.m_aReferencePeriods.size();
  }
  state.counters["periods"] = static_cast<double>(periods);
}
BENCHMARK(ReferencePeriodsOfTenYearsAndThreeDatasets)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 5,250 periods of thirty years of three datasets, their statistics
// ready: the dominance test of every period.
void DominanceOfThirtyYearsOfPeriods(benchmark::State& state) {
  CVizadivaReferencePeriods unit;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> mean(6.5f, 7.5f);
  std::uniform_int_distribution<std::uint64_t> count(40'000, 52'560);
  for (int d = 0; d < 3; ++d) {
    unit.m_aDatasets.emplace_back();
    unit.m_aDatasets.back().m_sDatasetID = "Site " + std::to_string(d);
    unit.m_aDatasets.back().m_fLongTermMeanSpeed = 7.0f;
  }
  for (std::uint64_t length = 30; length >= 1; --length) {
    for (std::uint64_t i = 0; i < 361 - 12 * length; ++i) {
      CVizadivaReferencePeriods::CReferencePeriodProperties period;
      period.m_iLength = length;
      period.m_iPossibleDataPoints = static_cast<std::int64_t>(52'560 * length);
      for (const auto& dataset : unit.m_aDatasets) {
        CStatsBasic stats;
        stats.m_nCount = count(random) * length;
        stats.m_fMean = mean(random);
        period.AddDataset(dataset.m_sDatasetID, stats);
      }
      unit.m_aReferencePeriods.push_back(period);
    }
  }
  for (auto _ : state) {
    unit.MarkRecommendedPeriods();
    benchmark::DoNotOptimize(unit.m_aReferencePeriods.front().m_bRecommended);
  }
  state.counters["periods"] = static_cast<double>(unit.m_aReferencePeriods.size());
}
BENCHMARK(DominanceOfThirtyYearsOfPeriods)->Unit(benchmark::kMillisecond);

}  // namespace
