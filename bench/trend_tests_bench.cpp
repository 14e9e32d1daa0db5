// The trend and break tests against their anchors: Mann-Kendall of 10,000
// points against a plain double loop over the same pairs, Solow and
// Easterling-Peterson of 30 years of monthly means.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/longterm/regression_trend_tests.h"

namespace {

using namespace aeolyx_engine_lib;

// Monthly-mean-like values: a slow trend, noise, and values rounded to
// 0.01 so that ties occur as they do in real period means.
void MakeSeries(std::size_t n, std::vector<float>& x, std::vector<float>& y) {
  std::mt19937 random(40);
  std::normal_distribution<float> noise(0.0f, 0.6f);
  x.clear();
  y.clear();
  for (std::size_t i = 0; i < n; ++i) {
    x.push_back(1990.0f + (static_cast<float>(i) + 0.5f) / 12.0f);
    const float value = 6.5f + 0.0005f * static_cast<float>(i) + noise(random);
    y.push_back(static_cast<float>(static_cast<int>(value * 100.0f)) / 100.0f);
  }
}

void MannKendallTenThousandPoints(benchmark::State& state) {
  std::vector<float> x;
  std::vector<float> y;
  MakeSeries(10'000, x, y);
  for (auto _ : state) {
    const CRegressionResultsMannKendall test(x, y);
    benchmark::DoNotOptimize(test.m_iS);
  }
}
BENCHMARK(MannKendallTenThousandPoints)->Unit(benchmark::kMillisecond);

// Anchor: one double operation per pair of the same 10,000 points.
void PlainDoubleLoopOverAllPairs(benchmark::State& state) {
  std::vector<float> x;
  std::vector<float> y;
  MakeSeries(10'000, x, y);
  for (auto _ : state) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < y.size(); ++i) {
      const double yi = y[i];
      for (std::size_t j = i + 1; j < y.size(); ++j) {
        sum += y[j] - yi;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(PlainDoubleLoopOverAllPairs)->Unit(benchmark::kMillisecond);

// A break test of 30 years of monthly means.
template <typename TTest>
void BreakTestThreeHundredSixtyMonths(benchmark::State& state) {
  std::vector<float> x;
  std::vector<float> y;
  MakeSeries(360, x, y);
  for (auto _ : state) {
    const TTest test(x, y, TREND_PERIOD_MONTHLY);
    benchmark::DoNotOptimize(test.m_iBestCandidate);
  }
}
BENCHMARK(BreakTestThreeHundredSixtyMonths<CRegressionResultsSolow>)->Unit(benchmark::kMillisecond);
BENCHMARK(BreakTestThreeHundredSixtyMonths<CRegressionResultsEasterlingPeterson>)->Unit(benchmark::kMillisecond);

}  // namespace
