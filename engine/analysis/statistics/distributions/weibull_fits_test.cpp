// The four Weibull fits against values computed independently and frozen
// below (testdata/crosscheck/weibull_fits.py and weibull_fits.R: SciPy's
// and R's maximum-likelihood fits, numpy.polyfit of the linearised points,
// the moment equations solved by brentq, weibull_min.pdf, and the calm
// refinement recomputed step by step), and the cases where no fit can be
// made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "engine/analysis/statistics/distributions/weibull_test_sample.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {
namespace {

using testing::kSample;
using testing::kSteepReference;
using testing::kSteepTarget;

// 40 draws of k 1.7, A 6.5 (SciPy, seed 7), to 2 decimals.
const std::vector<float> kDraws{1.46f,  8.30f, 4.70f, 7.53f, 14.29f, 5.59f,  5.25f, 1.41f, 3.28f,  5.24f,
                                7.01f,  8.66f, 4.22f, 1.34f, 3.45f,  10.89f, 2.81f, 4.82f, 11.60f, 0.75f,
                                6.18f,  12.40f, 2.95f, 5.68f, 10.87f, 2.07f,  5.45f, 7.88f, 6.90f,  4.96f,
                                2.73f,  5.16f, 4.15f, 5.04f, 4.09f,  9.24f,  8.13f, 3.66f, 5.91f,  3.34f};

TEST(WeibullFits, AgreeWithIndependentSolutions) {
  struct SCase {
    const std::vector<float>* m_pSample;
    std::int32_t m_iMethod;
    double m_dK;
    double m_dA;
  };
  // Maximum likelihood (R fitdist and SciPy weibull_min.fit(floc=0) agree
  // to 1e-5) on at most 100 positive values: the threshold is the smallest
  // value, nothing is replaced, and the result is the plain estimate,
  // which stops within 0.1 % of the exact root.
  const SCase cases[] = {{&kSample, 1, 2.3323350522, 7.9960040498},
                         {&kSample, 2, 2.300060576025289, 7.999988787809557},
                         {&kSample, 3, 2.253955307568429, 7.921177727481385},
                         {&kSample, 4, 2.3299873087090393, 7.990868240826288},
                         {&kDraws, 1, 1.8987518266, 6.4738619557},
                         {&kDraws, 2, 1.9211400455983128, 6.463684016685899},
                         {&kDraws, 3, 1.5138945039506446, 5.80854617372478},
                         {&kDraws, 4, 1.8748851550073797, 6.459769116120332}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_pSample->size() << " values, method " << c.m_iMethod);
    const CWeibullDistribution fit = CWeibullDistribution::Fit(*c.m_pSample, c.m_iMethod);
    EXPECT_EQ(fit.m_eMethod, c.m_iMethod);
    const double tolerance = c.m_iMethod == 1 ? 2e-3 : 1e-4;
    EXPECT_NEAR(fit.m_fK, c.m_dK, tolerance * c.m_dK);
    EXPECT_NEAR(fit.m_fA, c.m_dA, tolerance * c.m_dA);
  }
  float quality = 0.0f;
  CWeibullDistribution::FitLeastSquares(kSample, quality);
  EXPECT_NEAR(quality, 0.9999999859232445, 1e-5);
  CWeibullDistribution::FitLeastSquares(kDraws, quality);
  EXPECT_NEAR(quality, 0.9877201449080973, 1e-5);
  EXPECT_EQ(CWeibullDistribution::LowValueThreshold(kSample), 1.083f);
}

TEST(WeibullFits, SamplesThatCannotBeFitted) {
  float quality = 1.0f;
  const std::vector<float> zeros(20, 0.0f);
  const std::vector<float> nine(kSample.begin(), kSample.begin() + 9);
  const std::vector<float> ten(kSample.begin(), kSample.begin() + 10);
  for (const CWeibullDistribution& fit :
       {CWeibullDistribution::FitMaximumLikelihood({}), CWeibullDistribution::FitLeastSquares(zeros, quality),
        CWeibullDistribution::FitLeastSquares({3.0f}, quality), CWeibullDistribution::FitZIdP(nine),
        CWeibullDistribution::FitLayoutraMethod(nine), CWeibullDistribution::FitZIdP(zeros),
        CWeibullDistribution::FitMaximumLikelihood(zeros), CWeibullDistribution::Fit(kSample, 0),
        CWeibullDistribution::Fit(kSample, 7)}) {
    EXPECT_EQ(fit.m_fK, 2.0f);
    EXPECT_EQ(fit.m_fA, 0.0f);
    EXPECT_EQ(fit.m_eMethod, 0);
  }
  EXPECT_EQ(quality, 0.0f);
  // One value has no spread: the shape goes to its cap and the scale is
  // the value.
  const CWeibullDistribution single = CWeibullDistribution::FitMaximumLikelihood({6.5f});
  EXPECT_EQ(single.m_eMethod, 1);
  EXPECT_EQ(single.m_fK, 10.0f);
  EXPECT_FLOAT_EQ(single.m_fA, 6.5f);
  EXPECT_EQ(CWeibullDistribution::FitZIdP(ten).m_eMethod, 3);
  EXPECT_EQ(CWeibullDistribution::FitLayoutraMethod(ten).m_eMethod, 4);
  // No value lies above the mean of a constant sample: no bracket, k 2.
  const CWeibullDistribution constant = CWeibullDistribution::FitZIdP(std::vector<float>(12, 5.0f));
  EXPECT_EQ(constant.m_eMethod, 3);
  EXPECT_EQ(constant.m_fK, 2.0f);
  EXPECT_NEAR(constant.m_fA, 5.0f / std::cbrt(std::tgamma(2.5f)), 1e-4f);
}

// Speeds of little spread have their likelihood's root past the shape
// iteration's cap: the fit finds it, as SciPy's weibull_min.fit(floc=0)
// does (testdata/crosscheck/weibull_fits.py), for every figure and for a
// relation alike. Equal speeds have no root (the likelihood grows with k
// without end): a histogram keeps the cap, a relation gets no fit; one
// speed apart by a thousandth has a root far past any shape of use.
TEST(WeibullFits, ALikelihoodRootPastTheCapIsFoundAndEqualSpeedsHaveNone) {
  const struct {
    const std::vector<float>* m_pSample;
    double m_dK;
    double m_dA;
  } steep[] = {{&kSteepReference, 11.668376807431061, 12.599088838718767},
               {&kSteepTarget, 11.887992973293251, 13.154145597715049}};
  for (const auto& c : steep) {
    SCOPED_TRACE(c.m_dK);
    for (const CWeibullDistribution& fit : {CWeibullDistribution::FitMaximumLikelihood(*c.m_pSample),
                                            CWeibullDistribution::FitWithRoot(*c.m_pSample, 1)}) {
      EXPECT_EQ(fit.m_eMethod, 1);
      EXPECT_NEAR(fit.m_fK, c.m_dK, 1e-3 * c.m_dK);
      EXPECT_NEAR(fit.m_fA, c.m_dA, 1e-4 * c.m_dA);
    }
  }
  std::vector<float> nearlyEqual(48, 8.0f);
  nearlyEqual[7] = 8.008f;
  for (const std::vector<float>& equal :
       {std::vector<float>(48, 5.0f), std::vector<float>(240, 8.0f), nearlyEqual}) {
    SCOPED_TRACE(equal.size());
    const CWeibullDistribution histogram = CWeibullDistribution::FitMaximumLikelihood(equal);
    EXPECT_EQ(histogram.m_eMethod, 1);
    EXPECT_EQ(histogram.m_fK, 10.0f);
    EXPECT_FALSE(CWeibullDistribution::FitWithRoot(equal, 1).IsFitted());
  }
}

TEST(WeibullFits, CalmsAreReplacedByTheSameDrawsOnEveryRun) {
  // A quarter of zeros: the threshold is the smallest positive value and
  // each zero becomes a draw below it, the same on every run.
  std::vector<float> sample;
  for (int i = 0; i < 400; ++i) {
    sample.push_back(i % 4 == 0 ? 0.0f : kSample[static_cast<std::size_t>(i) % kSample.size()]);
  }
  EXPECT_EQ(CWeibullDistribution::LowValueThreshold(sample), 1.083f);
  const CWeibullDistribution first = CWeibullDistribution::FitMaximumLikelihood(sample);
  const CWeibullDistribution second = CWeibullDistribution::FitMaximumLikelihood(sample);
  EXPECT_EQ(first.m_eMethod, 1);
  EXPECT_EQ(first.m_fK, second.m_fK);
  EXPECT_EQ(first.m_fA, second.m_fA);
  // The refinement recomputed in NumPy with the same generator.
  EXPECT_NEAR(first.m_fK, 1.1057305335998535, 1e-4);
  EXPECT_NEAR(first.m_fA, 5.661337375640869, 1e-4);
  // The draws lie below the threshold: they lower the scale against the
  // fit of the positive values alone.
  std::vector<float> positive;
  std::copy_if(sample.begin(), sample.end(), std::back_inserter(positive), [](float v) { return v > 0.0f; });
  EXPECT_LT(first.m_fA, CWeibullDistribution::MaximumLikelihoodEstimate(positive).m_fA);
}

TEST(WeibullFits, LongSamplesGiveTheEstimateOfTheirDistinctValues) {
  // The likelihood equations do not change when every value is repeated
  // alike: 1,401 copies of the sample (three summing blocks, the last
  // block partial) give the plain estimate of the sample itself.
  std::vector<float> copies;
  for (int copy = 0; copy < 1401; ++copy) {
    copies.insert(copies.end(), kSample.begin(), kSample.end());
  }
  ASSERT_GT(copies.size(), 65536u);
  const CWeibullDistribution one = CWeibullDistribution::MaximumLikelihoodEstimate(kSample);
  const CWeibullDistribution many = CWeibullDistribution::MaximumLikelihoodEstimate(copies);
  EXPECT_NEAR(many.m_fK, one.m_fK, 1e-5 * one.m_fK);
  EXPECT_NEAR(many.m_fA, one.m_fA, 1e-5 * one.m_fA);
}

// The root of the likelihood equation 1/k = S1/S0 - mean ln x by Newton's
// method in double precision, and its scale: the independent estimate.
CWeibullDistribution NewtonEstimate(const std::vector<float>& sample) {
  double meanOfLogs = 0.0;
  for (const float x : sample) {
    meanOfLogs += std::log(static_cast<double>(x));
  }
  meanOfLogs /= static_cast<double>(sample.size());
  double k = 2.0;
  double s0 = 0.0;
  for (int iteration = 0; iteration < 50; ++iteration) {
    s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    for (const float x : sample) {
      const double lnx = std::log(static_cast<double>(x));
      const double xk = std::exp(k * lnx);
      s0 += xk;
      s1 += xk * lnx;
      s2 += xk * lnx * lnx;
    }
    const double residual = 1.0 / k + meanOfLogs - s1 / s0;
    const double slope = -1.0 / (k * k) - (s2 / s0 - (s1 / s0) * (s1 / s0));
    const double step = residual / slope;
    k -= step;
    if (std::fabs(step) < 1e-10 * k) {
      break;
    }
  }
  s0 = 0.0;
  for (const float x : sample) {
    s0 += std::pow(static_cast<double>(x), k);
  }
  return {static_cast<float>(k), static_cast<float>(std::pow(s0 / static_cast<double>(sample.size()), 1.0 / k)), 1};
}

// Twenty years of hourly speeds to two decimals, from a Weibull and from a
// log-normal distribution. The shape iteration swings across the root on a
// log-normal sample with steps that do not shrink: it stopped 10 % low
// there, while a Weibull sample closes in on the root by itself. The plain
// estimate meets the root within the iteration's tolerance; the fit, whose
// lowest 0.5 % are replaced by draws, stays near it. Where the processor
// has AVX2 and FMA the sums take glibc's vector exponential, which may
// differ from the scalar one in a term's last bit (some 1e-7 of it): the
// bounds are the iteration's own, far above that, on either path.
TEST(WeibullFits, TwentyHourlyYearsOfEitherShapeMeetTheLikelihoodRoot) {
  constexpr std::size_t kHours = 175320;
  std::mt19937_64 generator(20240601);
  const auto uniform = [&generator]() { return (static_cast<double>(generator() >> 11) + 0.5) / 9007199254740992.0; };
  const auto twoDecimals = [](double v) { return static_cast<float>(std::max(0.01, std::round(v * 100.0) / 100.0)); };
  std::vector<float> weibull(kHours);
  std::vector<float> logNormal(kHours);
  for (std::size_t i = 0; i < kHours; ++i) {
    weibull[i] = twoDecimals(8.7 * std::pow(-std::log(uniform()), 1.0 / 2.3));
    const double normal = std::sqrt(-2.0 * std::log(uniform())) * std::cos(6.283185307179586 * uniform());
    logNormal[i] = twoDecimals(8.0 * std::exp(0.42 * normal));
  }
  for (const std::vector<float>* sample : {&weibull, &logNormal}) {
    SCOPED_TRACE(sample == &weibull ? "Weibull" : "log-normal");
    const CWeibullDistribution root = NewtonEstimate(*sample);
    const CWeibullDistribution plain = CWeibullDistribution::MaximumLikelihoodEstimate(*sample);
    EXPECT_EQ(plain.m_eMethod, 1);
    EXPECT_NEAR(plain.m_fK, root.m_fK, 1e-3 * root.m_fK);
    EXPECT_NEAR(plain.m_fA, root.m_fA, 1e-3 * root.m_fA);
    const CWeibullDistribution fit = CWeibullDistribution::FitMaximumLikelihood(*sample);
    EXPECT_EQ(fit.m_eMethod, 1);
    EXPECT_NEAR(fit.m_fK, root.m_fK, 0.01 * root.m_fK);
    EXPECT_NEAR(fit.m_fA, root.m_fA, 0.01 * root.m_fA);
    EXPECT_EQ(CWeibullDistribution::Fit(*sample, 1).m_fK, fit.m_fK);
  }
}

TEST(WeibullDistribution, DensityCurveAndNames) {
  const CWeibullDistribution fit(2.3f, 8.0f, 1);
  EXPECT_EQ(fit.GetProbabilityDensity(0.0f), 0.0f);
  EXPECT_EQ(fit.GetProbabilityDensity(-1.0f), 0.0f);
  EXPECT_EQ(CWeibullDistribution().GetProbabilityDensity(5.0f), 0.0f);
  // 100 x weibull_min.pdf(x, 2.3, scale=8).
  const double densities[][2] = {
      {0.5, 0.7808065416837696}, {3.0, 7.233921640158984}, {8.0, 10.576533933678968}, {14.0, 1.5901247430433418}};
  for (const auto& d : densities) {
    EXPECT_NEAR(fit.GetProbabilityDensity(static_cast<float>(d[0])), d[1], 1e-5 * d[1]) << d[0];
  }
  std::vector<float> x;
  std::vector<float> y;
  const float last = fit.DensityCurve(0.0f, 20.0f, 2.0f, x, y);
  ASSERT_EQ(x.size(), 200u);
  EXPECT_FLOAT_EQ(x.front(), 0.05f);
  EXPECT_FLOAT_EQ(x.back(), 19.95f);
  EXPECT_FLOAT_EQ(last, 2.0f * fit.GetProbabilityDensity(19.95f));
  EXPECT_EQ(fit.GetMethodShortName(), "ML");
  EXPECT_EQ(GetWeibullMethodShortName(4), "LY");
  EXPECT_EQ(GetWeibullMethodShortName(0), "");
  EXPECT_EQ(GetWeibullMethodShortName(5), "");
  EXPECT_EQ(GetWeibullMethodLongName(2), "Least squares");
}

TEST(WeibullDistribution, GoodnessOfFit) {
  // The grid of the quantile sample is 0 to 16 in 64 bins (recomputed in
  // weibull_fits.py): a fit near the sample's own scores near 1, one of the
  // wrong scale far below (50 values over 64 bins leave much noise).
  EXPECT_NEAR(CWeibullDistribution(2.3f, 8.0f, 1).GetGoodnessOfFit(kSample), 0.5687112427312758, 1e-4);
  EXPECT_NEAR(CWeibullDistribution(2.3f, 5.0f, 1).GetGoodnessOfFit(kSample), -0.5597903895221326, 1e-4);
  // No values: the grid spans 0 to 1, every bin is empty, no spread.
  EXPECT_EQ(CWeibullDistribution(2.3f, 8.0f, 1).GetGoodnessOfFit({}), 0.0f);
  // A = 0 fits nothing: the fitted increments are all 0.
  EXPECT_NEAR(CWeibullDistribution().GetGoodnessOfFit(kSample), -1.4501160092807424, 1e-4);
}

// Ten years of ten-minute speeds, the 525,600 quantiles of k 2, A 8 to two
// decimals: each fit's goodness lies in [0, 1] and near 1, and the figure
// of three distributions is the one its definition gives in double
// precision over the grid 0 to 30 in 60 bins
// (testdata/crosscheck/weibull_ten_year_goodness.py).
TEST(WeibullDistribution, GoodnessOfFitOnTenYears) {
  constexpr int kSteps = 525600;
  std::vector<float> speeds(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    const double quantile = 8.0 * std::sqrt(-std::log(1.0 - (i + 0.5) / kSteps));
    speeds[static_cast<std::size_t>(i)] = static_cast<float>(std::round(quantile * 100.0) / 100.0);
  }
  const struct {
    float m_fK;
    float m_fA;
    double m_dExpected;
  } cases[] = {{2.0f, 8.0f, 0.9999979565839638}, {2.0f, 7.0f, 0.9430023141359273}, {1.6f, 8.0f, 0.9369229933088321}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "k " << c.m_fK << ", A " << c.m_fA);
    EXPECT_NEAR(CWeibullDistribution(c.m_fK, c.m_fA, 1).GetGoodnessOfFit(speeds), c.m_dExpected, 1e-4);
  }
  for (std::int32_t method = 1; method <= 4; ++method) {
    SCOPED_TRACE(::testing::Message() << "method " << method);
    const CWeibullDistribution fit = CWeibullDistribution::Fit(speeds, method);
    const float goodness = fit.GetGoodnessOfFit(speeds);
    EXPECT_GE(goodness, 0.99f);
    EXPECT_LE(goodness, 1.0f);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
