// The Weibull fits of CWeibullDistribution (declared with the value type
// in the vocabulary, which holds it in the column statistics).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kEmptyK = 2.0f;
constexpr std::size_t kThresholdPoints = 200;
constexpr float kThresholdPercent = 0.5f;
constexpr int kShapeIterations = 100;
constexpr float kMaximumShape = 10.0f;
// Past the iteration's cap the root is sought up to this shape; speeds
// alike to a thousandth have none below it, and their shape carries no
// spread a relation could use.
constexpr double kSteepestShape = 1000.0;
constexpr int kRefits = 20;
constexpr double kConvergence = 0.001;
// A shape iteration whose step is more than this share of the step before
// no longer closes in on the root.
constexpr double kShrinkingStep = 0.9;
// The root between two shapes is found to this share of the iteration's
// own tolerance.
constexpr double kRootShare = 0.1;
constexpr std::size_t kFewestForMoments = 10;
constexpr float kBracketLow = 0.2f;
constexpr float kBracketHighStart = 4.0f;
constexpr int kBracketWidenings = 100;
constexpr float kRootTolerance = 1e-6f;
// The generator's seed at the start of every fit, so that a fit of the same
// sample always gives the same result.
constexpr std::int32_t kDrawSeed = -4723;

struct SMoments {
  float m_fMean = 0.0f;
  float m_fMeanCube = 0.0f;
  float m_fFractionAboveMean = 0.0f;
};

SMoments GetMoments(const std::vector<float>& sample) {
  double sum = 0.0;
  double cubes = 0.0;
  for (const float x : sample) {
    sum += x;
    cubes += static_cast<double>(x * x * x);
  }
  SMoments moments;
  const auto n = static_cast<double>(sample.size());
  moments.m_fMean = static_cast<float>(sum / n);
  moments.m_fMeanCube = static_cast<float>(cubes / n);
  const auto above = std::count_if(sample.begin(), sample.end(), [&](float x) { return x > moments.m_fMean; });
  moments.m_fFractionAboveMean = static_cast<float>(static_cast<double>(above) / n);
  return moments;
}

// The root of the residual between 0.2 and an upper end widened by 1 until
// the two ends' residuals have opposite signs (at most 100 times); without
// a bracket `fallback` chooses from the two ends.
template <typename FResidual, typename FFallback>
float FindShape(FResidual residual, FFallback fallback) {
  const float low = residual(kBracketLow);
  float high = kBracketHighStart;
  for (int i = 0; i < kBracketWidenings && !(low * residual(high) < 0.0f); ++i) {
    high += 1.0f;
  }
  if (!(low * residual(high) < 0.0f)) {
    return fallback(high);
  }
  return utilities::FindRootBrent(residual, kBracketLow, high, kRootTolerance);
}

// k and the scale that keeps the sample's mean cube; the empty fit when the
// root finder failed.
CWeibullDistribution FromShapeKeepingMeanCube(const std::vector<float>& sample, float k, std::int32_t method) {
  if (!std::isfinite(k) || !(k > 0.0f)) {
    return {};
  }
  return {k, CWeibullDistribution::ScaleFromMeanCube(sample, k), method};
}

}  // namespace

float CWeibullDistribution::LowValueThreshold(const std::vector<float>& sample) {
  const std::size_t n = sample.size();
  std::vector<float> list(n);
  float smallestPositive = -1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    list[i] = sample[i] > 0.0f ? sample[i] : 0.0f;
    if (sample[i] > 0.0f && (smallestPositive < 0.0f || sample[i] < smallestPositive)) {
      smallestPositive = sample[i];
    }
  }
  if (n == 0) {
    return smallestPositive;
  }
  // Up to 200 points of the empirical distribution (rank r, percentage
  // (r + 0.5) x 100 / n); one value is its own single point. The point
  // percentages depend on the ranks alone, so only the two order
  // statistics around 0.5 % are selected, not the whole list sorted.
  const std::size_t points = std::min(kThresholdPoints, n);
  const auto rankOf = [n, points](std::size_t j) -> std::size_t {
    if (points == 1) {
      return 0;
    }
    return static_cast<std::size_t>(
        std::floor(static_cast<double>(j) * static_cast<double>(n - 1) / static_cast<double>(points - 1) + 0.5));
  };
  const auto percentOf = [n](std::size_t rank) {
    return (static_cast<float>(rank) + 0.5f) * 100.0f / static_cast<float>(n);
  };
  const auto valueAt = [&list](std::size_t rank) {
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(rank), list.end());
    return list[rank];
  };
  std::size_t upper = 0;
  while (upper < points && percentOf(rankOf(upper)) < kThresholdPercent) {
    ++upper;
  }
  float percentile = 0.0f;
  if (upper == 0) {
    percentile = valueAt(rankOf(0));
  } else if (upper == points) {
    percentile = valueAt(rankOf(points - 1));
  } else {
    const std::size_t lowRank = rankOf(upper - 1);
    const std::size_t highRank = rankOf(upper);
    // The higher statistic first: selecting it leaves the lower ranks in
    // front, where the lower one is found.
    const float high = valueAt(highRank);
    std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(lowRank),
                     list.begin() + static_cast<std::ptrdiff_t>(highRank));
    const float low = list[lowRank];
    const float span = percentOf(highRank) - percentOf(lowRank);
    percentile = span < 1e-5f ? (high + low) / 2.0f
                              : low + (high - low) * (kThresholdPercent - percentOf(lowRank)) / span;
  }
  return std::max(smallestPositive, percentile);
}

namespace {

// S0 = sum of x^k and S1 = sum of x^k ln x over the logarithms of the
// positive values: each term in 32 bits (an exponential of a float is
// about half the cost of a double's, and a year of ten-minute values takes
// tens of passes), the sums in 64.
struct SShapeSums {
  double m_dPowers = 0.0;
  double m_dWeightedLogs = 0.0;
};

// Long samples are summed in blocks of a fixed length, on every core, and
// the blocks' sums added in block order: the result never depends on the
// number of cores, and a sample of one block sums on the calling thread.
constexpr std::size_t kShapeSumBlock = std::size_t{1} << 15;

void AddShapeTerms(const float* first, const float* last, float shape, SShapeSums& sums) {
  for (const float* p = first; p != last; ++p) {
    const float xk = std::exp(shape * *p);
    sums.m_dPowers += xk;
    sums.m_dWeightedLogs += static_cast<double>(xk * *p);
  }
}

// Eight exponentials at once from glibc's vector maths library (its AVX2
// variant, which also uses FMA), when the processor has both: the scalar
// exponential is most of a fit's time. The terms go into four double lanes
// per sum, added in a fixed order at the end; the vector exponential may
// differ from the scalar one in the last bit.
bool HasEightWideExponential() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

#pragma GCC push_options
#pragma GCC target("avx2,fma")
using V8Float = float __attribute__((vector_size(32)));
using V4Double = double __attribute__((vector_size(32)));
extern "C" V8Float _ZGVdN8v_expf(V8Float);

SShapeSums GetShapeSumsEightWide(const float* first, const float* last, float shape) {
  V4Double powersLow = {0.0, 0.0, 0.0, 0.0};
  V4Double powersHigh = powersLow;
  V4Double logsLow = powersLow;
  V4Double logsHigh = powersLow;
  const float* p = first;
  for (; last - p >= 8; p += 8) {
    V8Float x;
    std::memcpy(&x, p, sizeof(x));
    const V8Float xk = _ZGVdN8v_expf(shape * x);
    const V8Float weighted = xk * x;
    powersLow += __builtin_convertvector(__builtin_shufflevector(xk, xk, 0, 1, 2, 3), V4Double);
    powersHigh += __builtin_convertvector(__builtin_shufflevector(xk, xk, 4, 5, 6, 7), V4Double);
    logsLow += __builtin_convertvector(__builtin_shufflevector(weighted, weighted, 0, 1, 2, 3), V4Double);
    logsHigh += __builtin_convertvector(__builtin_shufflevector(weighted, weighted, 4, 5, 6, 7), V4Double);
  }
  const V4Double powers = powersLow + powersHigh;
  const V4Double logs = logsLow + logsHigh;
  SShapeSums sums;
  sums.m_dPowers = (powers[0] + powers[1]) + (powers[2] + powers[3]);
  sums.m_dWeightedLogs = (logs[0] + logs[1]) + (logs[2] + logs[3]);
  AddShapeTerms(p, last, shape, sums);
  return sums;
}
#pragma GCC pop_options

SShapeSums GetShapeSumsOfRange(const float* first, const float* last, float shape) {
  if (HasEightWideExponential()) {
    return GetShapeSumsEightWide(first, last, shape);
  }
  SShapeSums sums;
  AddShapeTerms(first, last, shape, sums);
  return sums;
}

SShapeSums GetShapeSums(const std::vector<float>& logs, double k) {
  const auto shape = static_cast<float>(k);
  const std::size_t blocks = (logs.size() + kShapeSumBlock - 1) / kShapeSumBlock;
  if (blocks <= 1) {
    return GetShapeSumsOfRange(logs.data(), logs.data() + logs.size(), shape);
  }
  std::vector<SShapeSums> blockSums(blocks);
  utilities::RunPieces(blocks, true, [&](std::size_t block) {
    const float* first = logs.data() + block * kShapeSumBlock;
    const float* last = logs.data() + std::min(logs.size(), (block + 1) * kShapeSumBlock);
    blockSums[block] = GetShapeSumsOfRange(first, last, shape);
  });
  SShapeSums sums;
  for (const SShapeSums& block : blockSums) {
    sums.m_dPowers += block.m_dPowers;
    sums.m_dWeightedLogs += block.m_dWeightedLogs;
  }
  return sums;
}

// The residual of the likelihood equation for the shape, 1/k - (S1/S0 -
// mean ln x): it falls with k, and its root is the estimate.
double ShapeResidual(const std::vector<float>& logs, double meanOfLogs, double k) {
  const SShapeSums sums = GetShapeSums(logs, k);
  return 1.0 / k - (sums.m_dWeightedLogs / sums.m_dPowers - meanOfLogs);
}

// The residual and the sum of powers of a steep shape, in 64 bits, each
// power taken relative to that of the largest value (the 32-bit powers of
// the iteration overflow there); the sum is relative to it as well.
struct SSteepShape {
  double m_dResidual = 0.0;
  double m_dRelativePowers = 0.0;
};

SSteepShape GetSteepShape(const std::vector<float>& logs, double meanOfLogs, double largestLog, double k) {
  double powers = 0.0;
  double weightedLogs = 0.0;
  for (const float lnx : logs) {
    const double power = std::exp(k * (static_cast<double>(lnx) - largestLog));
    powers += power;
    weightedLogs += power * lnx;
  }
  return {1.0 / k - (weightedLogs / powers - meanOfLogs), powers};
}

// The root past the cap where the likelihood equation still rises there:
// the upper end doubles until the residual changes sign (values with
// spread always reach it), then Brent's method between the last two ends;
// the cap where the residual falls there already. None (NaN) where the
// steepest shape is reached first, as of equal speeds, whose likelihood
// grows without end.
double FindShapePastCap(const std::vector<float>& logs, double meanOfLogs, int& iterations) {
  const double largestLog = *std::max_element(logs.begin(), logs.end());
  double low = kMaximumShape;
  double high = kMaximumShape;
  if (!(GetSteepShape(logs, meanOfLogs, largestLog, high).m_dResidual > 0.0)) {
    return kMaximumShape;  // the root is the iteration's own
  }
  while (GetSteepShape(logs, meanOfLogs, largestLog, high).m_dResidual > 0.0) {
    ++iterations;
    if (high >= kSteepestShape) {
      return std::nan("");
    }
    low = high;
    high = std::min(2.0 * high, kSteepestShape);
  }
  return utilities::FindRootBrent(
      [&](float shape) {
        ++iterations;
        return static_cast<float>(GetSteepShape(logs, meanOfLogs, largestLog, shape).m_dResidual);
      },
      static_cast<float>(low), static_cast<float>(high), static_cast<float>(kConvergence * kRootShare * low));
}

// The plain maximum-likelihood estimate from the logarithms of the
// positive values and the number of all values (those not positive add
// nothing to the scale's sum but count in its mean). Each shape iteration
// is one exponential per value; the scale reuses the sum of the iteration
// that stopped.
//
// A shape and the next lie on either side of the root, the residual
// falling with k. The iteration's steps shrink by about a third on
// Weibull-like samples, but on a log-normal one they keep their length, so
// that it swings between two shapes for ever (on a twenty-year record the
// shape came out 10 % low); once a step no longer shrinks, the root is
// found between the two. An iteration that stops at its cap has found no
// root: the root past it is sought (FindShapePastCap); where there is none
// `rooted` is false and the shape stays at the cap.
CWeibullDistribution EstimateFromLogarithms(const std::vector<float>& logs, std::size_t allValues,
                                            int& iterations, bool& rooted) {
  rooted = true;
  if (logs.empty()) {
    return {};  // nothing to fit
  }
  double sumOfLogs = 0.0;
  for (const float lnx : logs) {
    sumOfLogs += lnx;
  }
  const double meanOfLogs = sumOfLogs / static_cast<double>(logs.size());
  double k = kEmptyK;
  double sumAtK = 0.0;
  double previousStep = 0.0;
  bool converged = false;
  for (int iteration = 0; iteration < kShapeIterations && !converged; ++iteration) {
    ++iterations;
    const SShapeSums sums = GetShapeSums(logs, k);
    const double s0 = sums.m_dPowers;
    const double s1 = sums.m_dWeightedLogs;
    sumAtK = s0;
    // Without spread the denominator is 0 (or a rounding below it): the
    // shape is as steep as the cap allows.
    const double spread = s1 / s0 - meanOfLogs;
    const double next = spread > 0.0 ? std::min(1.0 / spread, static_cast<double>(kMaximumShape)) : kMaximumShape;
    converged = std::fabs(next - k) / k < kConvergence;
    if (converged) {
      break;
    }
    const double step = std::fabs(next - k);
    if (iteration > 0 && step > kShrinkingStep * previousStep) {
      const float root = utilities::FindRootBrent(
          [&](float shape) {
            ++iterations;
            return static_cast<float>(ShapeResidual(logs, meanOfLogs, shape));
          },
          static_cast<float>(std::min(k, next)), static_cast<float>(std::max(k, next)),
          static_cast<float>(kConvergence * kRootShare * std::min(k, next)));
      // No bracket when the cap cut the next shape short: the iteration
      // goes on.
      if (std::isfinite(root)) {
        k = root;
        sumAtK = 0.0;
        break;
      }
    }
    previousStep = step;
    k = next;
    sumAtK = 0.0;  // belongs to the previous shape
  }
  if (k >= kMaximumShape) {
    const double root = FindShapePastCap(logs, meanOfLogs, iterations);
    rooted = std::isfinite(root);
    if (rooted && root > kMaximumShape) {
      const double largestLog = *std::max_element(logs.begin(), logs.end());
      const double relative = GetSteepShape(logs, meanOfLogs, largestLog, root).m_dRelativePowers;
      const double a = std::exp(largestLog) * std::pow(relative / static_cast<double>(allValues), 1.0 / root);
      if (!std::isfinite(a)) {
        return {};
      }
      return {static_cast<float>(root), static_cast<float>(a), 1};
    }
  }
  if (!(sumAtK > 0.0)) {
    sumAtK = GetShapeSums(logs, k).m_dPowers;
  }
  const double a = std::pow(sumAtK / static_cast<double>(allValues), 1.0 / k);
  if (!std::isfinite(a)) {
    return {};
  }
  return {static_cast<float>(k), static_cast<float>(a), 1};
}

}  // namespace

CWeibullDistribution CWeibullDistribution::MaximumLikelihoodEstimate(const std::vector<float>& sample) {
  std::vector<float> logs;
  logs.reserve(sample.size());
  for (const float x : sample) {
    if (x > 0.0f) {
      logs.push_back(std::log(x));
    }
  }
  int iterations = 0;
  bool rooted = true;
  return EstimateFromLogarithms(logs, sample.size(), iterations, rooted);
}

namespace {

// The maximum-likelihood fit; `keepNoRoot` chooses what a likelihood of no
// root (equal speeds) gives: the iteration's cap, or the empty fit.
CWeibullDistribution FitMaximumLikelihoodShape(const std::vector<float>& sample, int* shapeIterations,
                                               bool keepNoRoot) {
  int iterations = 0;
  bool rooted = true;
  const auto report = [&](const CWeibullDistribution& fit) {
    if (shapeIterations != nullptr) {
      *shapeIterations = iterations;
    }
    return fit;
  };
  if (sample.empty()) {
    return report({});
  }
  const float threshold = CWeibullDistribution::LowValueThreshold(sample);
  // The kept values (threshold and above) stay the same in every refit:
  // their logarithms are taken once and lead the list, the logarithms of
  // the draws that replace the others follow them.
  std::vector<float> logs;
  logs.reserve(sample.size());
  std::size_t kept = 0;
  for (const float x : sample) {
    if (x >= threshold) {
      ++kept;
      if (x > 0.0f) {
        logs.push_back(std::log(x));
      }
    }
  }
  const std::size_t replaced = sample.size() - kept;
  const std::size_t keptLogs = logs.size();
  CWeibullDistribution fit = EstimateFromLogarithms(logs, kept, iterations, rooted);
  if (fit.m_eMethod == 0 || (!rooted && !keepNoRoot)) {
    return report({});
  }
  std::int32_t state = kDrawSeed;
  for (int refit = 0; refit < kRefits; ++refit) {
    logs.resize(keptLogs);
    if (replaced > 0) {
      // Draws from the current fit restricted to values below the threshold.
      const double below = 1.0 - std::exp(-std::pow(static_cast<double>(threshold / fit.m_fA), fit.m_fK));
      for (std::size_t i = 0; i < replaced; ++i) {
        const double u = utilities::GetUniformRandom(state);
        const auto draw = static_cast<float>(std::exp(std::log(-std::log(1.0 - u * below)) / fit.m_fK));
        const float value = fit.m_fA * draw;
        if (value > 0.0f) {
          logs.push_back(std::log(value));
        }
      }
    }
    const CWeibullDistribution next = EstimateFromLogarithms(logs, sample.size(), iterations, rooted);
    if (next.m_eMethod == 0 || (!rooted && !keepNoRoot)) {
      return report({});
    }
    const double previous = fit.m_fK;
    fit = next;
    if (std::fabs(static_cast<double>(next.m_fK) - previous) / previous < kConvergence) {
      break;
    }
  }
  return report(fit);
}

}  // namespace

CWeibullDistribution CWeibullDistribution::FitMaximumLikelihood(const std::vector<float>& sample,
                                                                int* shapeIterations) {
  return FitMaximumLikelihoodShape(sample, shapeIterations, true);
}

CWeibullDistribution CWeibullDistribution::FitLeastSquares(const std::vector<float>& sample, float& fitQuality) {
  fitQuality = 0.0f;
  if (sample.size() < 2) {
    return {};
  }
  // The logarithms replace the sorted values in place: one list fewer to
  // allocate and fill over a year of data.
  std::vector<float> x(sample);
  utilities::SortAscending(x);
  const auto n = static_cast<float>(x.size());
  // The leading values that are not positive keep their share of the
  // plotting positions.
  const auto skipped = static_cast<std::size_t>(
      std::partition_point(x.begin(), x.end(), [](float v) { return !(v > 0.0f); }) - x.begin());
  if (x.size() - skipped < 2) {
    return {};
  }
  std::vector<float> y;
  y.reserve(x.size() - skipped);
  for (std::size_t i = skipped; i < x.size(); ++i) {
    const float p = std::clamp((static_cast<float>(i) + 0.5f) * 100.0f / n / 100.0f, 1e-6f, 0.999999f);
    x[i] = std::log(x[i]);
    y.push_back(std::log(-std::log(1.0f - p)));
  }
  x.erase(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(skipped));
  const CRegressionResultsLLS line(x, y);
  if (!line.m_bValid) {
    return {};
  }
  fitQuality = line.m_fR2;
  return {line.m_fSlope, std::exp(-line.m_fIntercept / line.m_fSlope), 2};
}

float CWeibullDistribution::ZIdPResidual(float k, float meanValue, float meanCube, float fractionAboveMean) {
  const float scale = std::pow(meanCube / std::tgamma(1.0f + 3.0f / k), 0.33333334f);
  return std::pow(meanValue / scale, k) + std::log(fractionAboveMean);
}

float CWeibullDistribution::LayoutraResidual(float k, float meanValue, float meanCube) {
  return std::pow(meanCube / std::tgamma(1.0f + 3.0f / k), 0.33333334f) - meanValue / std::tgamma(1.0f + 1.0f / k);
}

float CWeibullDistribution::ScaleFromMeanCube(const std::vector<float>& sample, float k) {
  double cubes = 0.0;
  for (const float x : sample) {
    cubes += static_cast<double>(x) * x * x;
  }
  if (!(cubes > 0.0)) {
    return 0.0f;
  }
  return static_cast<float>(
      std::pow(cubes / (static_cast<double>(sample.size()) * std::tgamma(1.0 + 3.0 / k)), 0.333333333333));
}

namespace {

// The moment fits; `keepNoRoot` chooses what a residual of no root in the
// bracket gives: the method's fallback shape, or the empty fit.
CWeibullDistribution FitZIdPShape(const std::vector<float>& sample, bool keepNoRoot) {
  if (sample.size() < kFewestForMoments) {
    return {};
  }
  const SMoments m = GetMoments(sample);
  if (!(m.m_fMean > 0.0f)) {
    return {};
  }
  const float k = FindShape(
      [&m](float shape) {
        return CWeibullDistribution::ZIdPResidual(shape, m.m_fMean, m.m_fMeanCube, m.m_fFractionAboveMean);
      },
      [keepNoRoot](float /*high*/) { return keepNoRoot ? kEmptyK : std::nanf(""); });
  return FromShapeKeepingMeanCube(sample, k, 3);
}

CWeibullDistribution FitLayoutraShape(const std::vector<float>& sample, bool keepNoRoot) {
  if (sample.size() < kFewestForMoments) {
    return {};
  }
  const SMoments m = GetMoments(sample);
  if (!(m.m_fMean > 0.0f)) {
    return {};
  }
  auto residual = [&m](float shape) { return CWeibullDistribution::LayoutraResidual(shape, m.m_fMean, m.m_fMeanCube); };
  const float k = FindShape(residual, [&residual, keepNoRoot](float high) {
    if (!keepNoRoot) {
      return std::nanf("");
    }
    return std::fabs(residual(kBracketLow)) < std::fabs(residual(high)) ? kBracketLow : high;
  });
  return FromShapeKeepingMeanCube(sample, k, 4);
}

}  // namespace

CWeibullDistribution CWeibullDistribution::FitZIdP(const std::vector<float>& sample) {
  return FitZIdPShape(sample, true);
}

CWeibullDistribution CWeibullDistribution::FitLayoutraMethod(const std::vector<float>& sample) {
  return FitLayoutraShape(sample, true);
}

CWeibullDistribution CWeibullDistribution::FitWithRoot(const std::vector<float>& sample, std::int32_t method) {
  switch (method) {
    case 1: return FitMaximumLikelihoodShape(sample, nullptr, false);
    case 3: return FitZIdPShape(sample, false);
    case 4: return FitLayoutraShape(sample, false);
    default: return Fit(sample, method);
  }
}

CWeibullDistribution CWeibullDistribution::Fit(const std::vector<float>& sample, std::int32_t method) {
  float quality = 0.0f;
  switch (method) {
    case 1: return FitMaximumLikelihood(sample);
    case 2: return FitLeastSquares(sample, quality);
    case 3: return FitZIdP(sample);
    case 4: return FitLayoutraMethod(sample);
    default: return {};
  }
}

}  // namespace aeolyx_engine_lib
