#include "engine/analysis/statistics/distributions/gumbel_fits.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/foundation/numbers/romberg_integration.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kEulerGamma = 0.577215664901533;
constexpr double kPiSquaredOverSix = 1.6449340668482266;
constexpr double kPiSquaredOverSixPlusGammaSquared = 1.9781119906559455;
constexpr double kIntegrationTolerance = 1e-6;
constexpr double kUpperLimitStart = 55.0;
constexpr double kUpperLimitStep = 0.1;
constexpr double kUpperLimitLowest = 1.6;
constexpr double kNegligible = 1e-25;
constexpr double kSeriesTolerance = 1e-6;
constexpr int kFalsePositionSteps = 100;
constexpr double kPolygammaSeriesFrom = 10.0;
constexpr double kLogSinhRatioSeriesBelow = 0.1;
// The annual non-exceedance level of the Harris 1999 fit, as the 32-bit
// float it has always been.
constexpr double kHarris1999Level = static_cast<double>(1.0f / 11.0f);

// mu_0 ... mu_2 and their variances (as many as the lists hold, at most 3).
void SetFirstThreeMoments(double n, std::vector<double>& means, std::vector<double>& variances) {
  const std::size_t count = std::min<std::size_t>(means.size(), 3);
  if (count > 0) {
    means[0] = std::log(n) + kEulerGamma;
    variances[0] = kPiSquaredOverSix;
  }
  if (count > 1) {
    means[1] = n * std::log(n - 1.0) - (n - 1.0) * std::log(n) + kEulerGamma;
    const double l = std::log(1.0 - 1.0 / n);
    variances[1] = kPiSquaredOverSix - n * (n - 1.0) * l * l;
  }
  if (count > 2) {
    const double a = n * (n - 1.0) * std::log(n - 2.0);
    const double b = 2.0 * n * (n - 2.0) * std::log(n - 1.0);
    const double c = (n - 1.0) * (n - 2.0) * std::log(n);
    means[2] = (a - b + c) / 2.0 + kEulerGamma;
    variances[2] = (std::log(n - 2.0) / 2.0 + kEulerGamma) * a - (std::log(n - 1.0) / 2.0 + kEulerGamma) * b +
                   (std::log(n) / 2.0 + kEulerGamma) * c + kPiSquaredOverSixPlusGammaSquared - means[2] * means[2];
  }
}

// From 55 down in steps of 0.1 to the first point where the integrand is
// not negligible, or to 1.6.
double GetUpperLimit(const std::function<double(double)>& f) {
  double limit = kUpperLimitStart;
  while (std::fabs(f(limit)) < kNegligible && limit > kUpperLimitLowest) {
    limit -= kUpperLimitStep;
  }
  return limit;
}

double LogBinomial(double n, double k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }

// Asymptotic series of the polygamma functions.
double Digamma(double x) {
  const double x2 = x * x;
  return std::log(x) - 1.0 / (2.0 * x) - 1.0 / (12.0 * x2) + 1.0 / (120.0 * x2 * x2) - 1.0 / (252.0 * x2 * x2 * x2);
}
double Trigamma(double x) {
  const double x2 = x * x;
  return 1.0 / x + 1.0 / (2.0 * x2) + 1.0 / (6.0 * x2 * x) - 1.0 / (30.0 * x2 * x2 * x) +
         1.0 / (42.0 * x2 * x2 * x2 * x);
}
double Tetragamma(double x) {
  const double x2 = x * x;
  return -1.0 / x2 - 1.0 / (x2 * x) - 1.0 / (2.0 * x2 * x2) + 1.0 / (6.0 * x2 * x2 * x2);
}
double Pentagamma(double x) {
  const double x2 = x * x;
  return 2.0 / (x2 * x) + 3.0 / (x2 * x2) + 2.0 / (x2 * x2 * x) - 1.0 / (x2 * x2 * x2 * x);
}

// The polygamma function of order 0 to 3 at any x > 0: its series above,
// taken at x or beyond kPolygammaSeriesFrom where it is accurate, brought
// back by psi^(j)(x) = psi^(j)(x + 1) - (-1)^j j! / x^(j + 1).
double GetPolygamma(int order, double x) {
  constexpr double (*kSeries[])(double) = {Digamma, Trigamma, Tetragamma, Pentagamma};
  double signedFactorial = order % 2 == 0 ? 1.0 : -1.0;
  for (int i = 2; i <= order; ++i) {
    signedFactorial *= i;
  }
  double sum = 0.0;
  for (; x < kPolygammaSeriesFrom; x += 1.0) {
    sum -= signedFactorial / std::pow(x, order + 1);
  }
  return sum + kSeries[order](x);
}

// The first two derivatives of phi(x) = ln(2 sinh(x / 2) / x), by their
// Taylor series near 0 where the closed forms cancel.
double GetLogSinhRatioSlope(double x) {
  if (std::fabs(x) < kLogSinhRatioSeriesBelow) {
    const double x2 = x * x;
    return x / 12.0 - x2 * x / 720.0 + x2 * x2 * x / 30240.0;
  }
  return 0.5 / std::tanh(x / 2.0) - 1.0 / x;
}
double GetLogSinhRatioCurvature(double x) {
  if (std::fabs(x) < kLogSinhRatioSeriesBelow) {
    const double x2 = x * x;
    return 1.0 / 12.0 - x2 / 240.0 + x2 * x2 / 6048.0;
  }
  const double sinhHalf = std::sinh(x / 2.0);
  return -0.25 / (sinhHalf * sinhHalf) + 1.0 / (x * x);
}

// The variance of the reduced variate of order k of n (k = 0 the largest).
// That variate is -ln(-ln V) with V ~ Beta(n - k, k + 1). Writing
// -ln V = ((1 - V) / sqrt(V)) / S with S = 2 sinh(-ln V / 2) / -ln V gives
// ln(-ln V) = M - h(L), M = ln(1 - V), L = ln V, h(L) = L / 2 + phi(L):
// the singular part sits in M, whose log-Beta moments are exact, and the
// smooth h is expanded to second order about the mean of L, which is
// concentrated. For large n this tends to psi'(k + 1). Unlike carrying the
// second moment down the orders, no error accumulates from order to order.
double GetOrderStatisticVarianceAsymptotic(double n, double k) {
  const auto psi = GetPolygamma;
  const double a = n - k;
  const double total = n + 1.0;
  // The cumulants of L and its joint ones with M, from
  // ln E[(1 - V)^s V^t] = ln B(a + t, k + 1 + s) - ln B(a, k + 1).
  const double meanL = psi(0, a) - psi(0, total);
  const double varianceL = psi(1, a) - psi(1, total);
  const double thirdL = psi(2, a) - psi(2, total);
  const double fourthL = psi(3, a) - psi(3, total);
  const double varianceM = psi(1, k + 1.0) - psi(1, total);
  const double covarianceML = -psi(1, total);
  const double covarianceMLL = -psi(2, total);
  const double h1 = 0.5 + GetLogSinhRatioSlope(meanL);
  const double h2 = GetLogSinhRatioCurvature(meanL);
  const double covarianceMH = h1 * covarianceML + 0.5 * h2 * covarianceMLL;
  const double varianceH =
      h1 * h1 * varianceL + h1 * h2 * thirdL + 0.25 * h2 * h2 * (fourthL + 2.0 * varianceL * varianceL);
  return varianceM - 2.0 * covarianceMH + varianceH;
}

// The series check of order k: D(s) = int_0^1 h(s / x) - int_0^1 h(s x).
double SeriesCheck(double n, double k, double s) {
  const double z = LogBinomial(n, k);
  const auto h = [n, k, z](double w, double x) {
    return std::exp(z + k * std::log(1.0 - std::exp(-w)) - (n - k) * w) * (-std::log(x)) / x;
  };
  const double outer = utilities::IntegrateRomberg([&](double x) { return h(s / x, x); }, 0.0, 1.0, kIntegrationTolerance);
  const double inner = utilities::IntegrateRomberg([&](double x) { return h(s * x, x); }, 0.0, 1.0, kIntegrationTolerance);
  return outer - inner;
}

// The root of the check between s0 and s1 by false position; false when
// the ends do not bracket one.
bool FindSeriesRoot(double n, double k, double s0, double s1, double& root) {
  double d0 = SeriesCheck(n, k, s0);
  double d1 = SeriesCheck(n, k, s1);
  if (!(d0 * d1 < 0.0)) {
    return false;
  }
  root = s0;
  for (int step = 0; step < kFalsePositionSteps; ++step) {
    const double s = s1 - d1 * (s1 - s0) / (d1 - d0);
    if (!(s > std::min(s0, s1) && s < std::max(s0, s1))) {
      break;  // no longer inside the bracket
    }
    const double d = SeriesCheck(n, k, s);
    root = s;
    if (std::fabs(d) < kSeriesTolerance) {
      break;
    }
    if (d * d0 < 0.0) {
      s1 = s;
      d1 = d;
    } else {
      s0 = s;
      d0 = d;
    }
  }
  return true;
}

// a = n / L maxima per year; the annual reduced variate is the periodic one
// minus ln a.
double GetLogOfMaximaPerYear(std::size_t n, float years) {
  return std::log(static_cast<double>(n) / static_cast<double>(years));
}

// The j-th smallest of `sorted` paired with the mean and variance of order
// count - 1 - j (the largest order first in the moment lists), each mean
// less ln a, weighted by 1 / variance normalised to sum 1; then the
// weighted line.
EGumbelFitStatus FitWeightedToOrderStatistics(const std::vector<float>& sorted, const std::vector<double>& means,
                                              const std::vector<double>& variances, double logOfMaximaPerYear,
                                              std::vector<float>& fitValues, std::vector<float>& reducedVariates,
                                              float& scale, float& mode, float& rSquared) {
  scale = 0.0f;
  mode = 0.0f;
  rSquared = 0.0f;
  const std::size_t count = sorted.size();
  double sumOfInverses = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    sumOfInverses += 1.0 / variances[k];
  }
  fitValues = sorted;
  reducedVariates.assign(count, 0.0f);
  std::vector<float> weights(count, 0.0f);
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t order = count - 1 - j;
    reducedVariates[j] = static_cast<float>(means[order] - logOfMaximaPerYear);
    weights[j] = static_cast<float>(1.0 / variances[order] / sumOfInverses);
  }
  float fittedScale = 0.0f;
  float fittedMode = 0.0f;
  float fittedR2 = 0.0f;
  if (!utilities::FitWeightedLeastSquares(fitValues, reducedVariates, weights, fittedScale, fittedMode, fittedR2) ||
      !std::isfinite(fittedScale) || !std::isfinite(fittedMode)) {
    return EGumbelFitStatus::INVALID_INPUTS;
  }
  scale = fittedScale;
  mode = fittedMode;
  rSquared = fittedR2;
  return EGumbelFitStatus::FITTED;
}

}  // namespace

bool GetGumbelOrderStatisticMoments(double n, std::vector<double>& means, std::vector<double>& variances) {
  if (means.size() != variances.size()) {
    return false;
  }
  std::fill(means.begin(), means.end(), 0.0);
  std::fill(variances.begin(), variances.end(), 0.0);
  SetFirstThreeMoments(n, means, variances);
  for (std::size_t order = 3; order < means.size(); ++order) {
    // The integrands carry their binomial coefficient (in the exponent, so
    // that it cannot overflow): only then does the fixed cut-off of the
    // upper limit compare like with like. Unscaled, the integrands of large
    // samples lie below it everywhere, and the limit fell to 1.6 short of
    // their peak.
    const auto k = static_cast<double>(order);
    const double logBinomial = LogBinomial(n, k);
    const auto f = [n, k, logBinomial](double t) {
      return std::exp(logBinomial + k * std::log1p(-std::exp(-t)) - (n - k) * t) / t;
    };
    const auto g = [&f](double t) { return f(t) * (-2.0 * std::log(t)); };
    const double meanIntegral = utilities::IntegrateRomberg(f, 0.0, GetUpperLimit(f), kIntegrationTolerance);
    const double squareIntegral = utilities::IntegrateRomberg(g, 0.0, 1.0, kIntegrationTolerance) +
                                  utilities::IntegrateRomberg(g, 1.0, GetUpperLimit(g), kIntegrationTolerance);
    const double previousMean = means[order - 1];
    means[order] = previousMean - meanIntegral;
    variances[order] =
        previousMean * previousMean + variances[order - 1] - squareIntegral - means[order] * means[order];
  }
  return true;
}

bool GetGumbelOrderStatisticMomentsAsymptotic(double n, std::size_t m, std::vector<double>& means,
                                              std::vector<double>& variances) {
  if (n < 2.0 || m < 2 || n < static_cast<double>(m)) {
    return false;
  }
  means.assign(m, 0.0);
  variances.assign(m, 0.0);
  SetFirstThreeMoments(n, means, variances);
  if (m <= 3) {
    return true;
  }
  double s0 = std::exp(-(means[1] * means[1] + variances[1] - variances[2] - means[2] * means[2]) /
                       (2.0 * (means[1] - means[2])));
  const double f = n + 0.5;
  for (std::size_t order = 3; order < m; ++order) {
    const auto k = static_cast<double>(order);
    const double r = n - k + 0.5;
    const double d1 = Digamma(r) - Digamma(f);
    const double d2 = Trigamma(r) - Trigamma(f);
    const double d3 = Tetragamma(r) - Tetragamma(f);
    const double d4 = Pentagamma(r) - Pentagamma(f);
    const double x = std::exp(std::lgamma(r) + std::lgamma(n + 1.0) - std::lgamma(f) - std::lgamma(n - k + 1.0) -
                              std::log(k));
    const double decrement = x * (1.0 + (d2 + d1 * d1) / 24.0 +
                                  (d1 * d1 * d1 * d1 + 6.0 * d1 * d1 * d2 + 4.0 * d1 * d3 + 3.0 * d2 * d2 + d4) / 1920.0);
    means[order] = means[order - 1] - decrement;
    variances[order] = GetOrderStatisticVarianceAsymptotic(n, k);
    const double s1 = (2.0 * k / n + 1.0) / n + s0;
    if (!FindSeriesRoot(n, k, s0, s1, s0)) {
      return false;
    }
  }
  return true;
}

EGumbelFitStatus FitGumbelSimple(const std::vector<float>& maxima, float years, std::vector<float>& fitValues,
                                 std::vector<float>& reducedVariates, float& scale, float& mode, float& rSquared) {
  scale = 0.0f;
  mode = 0.0f;
  rSquared = 0.0f;
  if (maxima.size() < 2) {
    return EGumbelFitStatus::INSUFFICIENT_DATA;
  }
  fitValues = maxima;
  std::sort(fitValues.begin(), fitValues.end());
  const std::size_t n = fitValues.size();
  const double logOfMaximaPerYear = GetLogOfMaximaPerYear(n, years);
  reducedVariates.assign(n, 0.0f);
  for (std::size_t i = 1; i <= n; ++i) {
    const double p = static_cast<double>(i) / static_cast<double>(n + 1);
    reducedVariates[i - 1] = static_cast<float>(-std::log(-std::log(p)) - logOfMaximaPerYear);
  }
  const CRegressionResultsLLS line(fitValues, reducedVariates);
  if (!line.m_bValid || !std::isfinite(line.m_fSlope)) {
    return EGumbelFitStatus::INVALID_INPUTS;
  }
  if (line.m_fSlope == 0.0f) {
    return EGumbelFitStatus::ZERO_SLOPE;
  }
  scale = 1.0f / line.m_fSlope;
  mode = -line.m_fIntercept / line.m_fSlope;
  rSquared = line.m_fR2;
  return EGumbelFitStatus::FITTED;
}

EGumbelFitStatus FitGumbelHarris1996(const std::vector<float>& maxima, float years, std::vector<float>& fitValues,
                                     std::vector<float>& reducedVariates, float& scale, float& mode,
                                     float& rSquared) {
  const std::size_t n = maxima.size();
  if (n < 2) {
    return EGumbelFitStatus::INSUFFICIENT_DATA;
  }
  std::vector<double> means(std::max<std::size_t>(n, 3));
  std::vector<double> variances(means.size());
  if (!GetGumbelOrderStatisticMoments(static_cast<double>(n), means, variances)) {
    return EGumbelFitStatus::INVALID_INPUTS;
  }
  std::vector<float> sorted(maxima);
  std::sort(sorted.begin(), sorted.end());
  return FitWeightedToOrderStatistics(sorted, means, variances, GetLogOfMaximaPerYear(n, years), fitValues,
                                      reducedVariates, scale, mode, rSquared);
}

EGumbelFitStatus FitGumbelHarris1999(const std::vector<float>& maxima, float years, std::vector<float>& fitValues,
                                     std::vector<float>& reducedVariates, float& scale, float& mode,
                                     float& rSquared, std::uint64_t& pointsUsed) {
  const std::size_t n = maxima.size();
  if (n <= 1) {
    return EGumbelFitStatus::INSUFFICIENT_DATA;
  }
  const double c = std::pow(kHarris1999Level, static_cast<double>(years) / static_cast<double>(n));
  const double largest = std::floor((1.0 - c) * static_cast<double>(n + 1) + 0.5);
  if (!(largest > 1.0)) {
    return EGumbelFitStatus::INSUFFICIENT_DATA;
  }
  // At most n + 1 (c > 0); beyond n the moments fail and m comes down.
  auto m = static_cast<std::size_t>(largest);
  std::vector<double> means;
  std::vector<double> variances;
  while (!GetGumbelOrderStatisticMomentsAsymptotic(static_cast<double>(n), m, means, variances)) {
    if (m == 2) {
      return EGumbelFitStatus::INVALID_INPUTS;
    }
    --m;
  }
  std::vector<float> sorted(maxima);
  std::sort(sorted.begin(), sorted.end());
  const std::vector<float> largestValues(sorted.end() - static_cast<std::ptrdiff_t>(m), sorted.end());
  const EGumbelFitStatus status =
      FitWeightedToOrderStatistics(largestValues, means, variances, GetLogOfMaximaPerYear(n, years), fitValues,
                                   reducedVariates, scale, mode, rSquared);
  if (status == EGumbelFitStatus::FITTED) {
    pointsUsed = m;
  }
  return status;
}

}  // namespace aeolyx_engine_lib
