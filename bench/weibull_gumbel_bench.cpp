// The Weibull fits of a year of ten-minute wind speeds (525,960 seeded
// Weibull values) against their anchors measured in the same run: one
// plain std::pow pass for a shape iteration of maximum likelihood, and a
// sort of a copy plus one std::log pass for the other three fits. Also the
// Gumbel order-statistic moments at the Harris 1996 limit and a Harris 1999
// fit of many storm peaks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/analysis/statistics/distributions/gumbel_fits.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace {

using aeolyx_engine_lib::CWeibullDistribution;

const std::vector<float>& Speeds() {
  static const std::vector<float> speeds = [] {
    std::mt19937 random(525960);
    std::weibull_distribution<float> weibull(2.1f, 8.0f);
    std::vector<float> values(525'960);
    for (float& v : values) {
      v = weibull(random);
    }
    return values;
  }();
  return speeds;
}

void PowPass(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    double sum = 0.0;
    for (const float x : speeds) {
      sum += std::pow(static_cast<double>(x), 2.1);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(PowPass)->Unit(benchmark::kMillisecond);

void SortAndLogPass(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    std::vector<float> copy(speeds);
    std::sort(copy.begin(), copy.end());
    double sum = 0.0;
    for (const float x : copy) {
      sum += std::log(x);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(SortAndLogPass)->Unit(benchmark::kMillisecond);

// Reports the shape iterations of all estimates of one fit and the time
// per iteration (the whole fit's time divided by them: an upper bound).
void MaximumLikelihood(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  int iterations = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CWeibullDistribution::FitMaximumLikelihood(speeds, &iterations));
  }
  state.counters["shape_iterations"] = iterations;
  // Seconds per shape iteration.
  state.counters["per_shape_iteration"] = benchmark::Counter(
      iterations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MaximumLikelihood)->Unit(benchmark::kMillisecond);

void LeastSquares(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  float quality = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CWeibullDistribution::FitLeastSquares(speeds, quality));
  }
}
BENCHMARK(LeastSquares)->Unit(benchmark::kMillisecond);

void ZIdP(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CWeibullDistribution::FitZIdP(speeds));
  }
}
BENCHMARK(ZIdP)->Unit(benchmark::kMillisecond);

void Layoutra(benchmark::State& state) {
  const std::vector<float>& speeds = Speeds();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CWeibullDistribution::FitLayoutraMethod(speeds));
  }
}
BENCHMARK(Layoutra)->Unit(benchmark::kMillisecond);

void GumbelMomentsAtHarris1996Limit(benchmark::State& state) {
  std::vector<double> means(120);
  std::vector<double> variances(120);
  for (auto _ : state) {
    benchmark::DoNotOptimize(aeolyx_engine_lib::GetGumbelOrderStatisticMoments(120.0, means, variances));
  }
}
BENCHMARK(GumbelMomentsAtHarris1996Limit)->Unit(benchmark::kMillisecond);

// 500 storm peaks over ten years: the approximate moments of the largest.
void GumbelHarris1999OfStormPeaks(benchmark::State& state) {
  std::mt19937 random(500);
  std::extreme_value_distribution<float> gumbel(25.0f, 3.0f);
  std::vector<float> peaks(500);
  for (float& v : peaks) {
    v = gumbel(random);
  }
  std::vector<float> values;
  std::vector<float> variates;
  float scale = 0.0f;
  float mode = 0.0f;
  float r2 = 0.0f;
  std::uint64_t used = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        aeolyx_engine_lib::FitGumbelHarris1999(peaks, 10.0f, values, variates, scale, mode, r2, used));
  }
  state.counters["points_used"] = static_cast<double>(used);
}
BENCHMARK(GumbelHarris1999OfStormPeaks)->Unit(benchmark::kMillisecond);

}  // namespace
