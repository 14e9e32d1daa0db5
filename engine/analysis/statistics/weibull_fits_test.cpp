// The four Weibull fits against values computed independently (the
// maximum-likelihood equation, the least-squares line and the two moment
// equations solved by bisection in double precision, frozen below), and
// the cases where no fit can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/vocabulary/weibull_distribution.h"

namespace aeolyx_engine_lib {
namespace {

// Weibull quantiles of k 2.3, A 8 at (i + 0.5) / 50, to 3 decimals, in a
// scrambled order.
const std::vector<float> kSample{
    1.083f, 5.547f, 8.569f, 1.753f,  5.719f, 8.778f, 2.199f, 5.889f,  8.995f, 2.557f,  6.058f, 9.221f, 2.866f,
    6.228f, 9.458f, 3.142f, 6.397f,  9.708f, 3.395f, 6.566f, 9.974f,  3.631f, 6.736f,  10.259f, 3.853f, 6.907f,
    10.568f, 4.065f, 7.080f, 10.908f, 4.268f, 7.254f, 11.287f, 4.464f, 7.431f, 11.723f, 4.654f, 7.611f, 12.240f,
    4.839f, 7.793f, 12.890f, 5.021f, 7.980f, 13.804f, 5.199f, 8.171f, 15.540f, 5.374f, 8.367f};

TEST(WeibullFits, AgreeWithIndependentSolutions) {
  struct SCase {
    std::int32_t m_iMethod;
    double m_dK;
    double m_dA;
  };
  // Maximum likelihood on 50 positive values: the threshold is the smallest
  // value, nothing is replaced, and the result is the plain estimate.
  const SCase cases[] = {{1, 2.332334734925829, 7.9960046518647045},
                         {2, 2.3000605917414374, 7.999988809997612},
                         {3, 2.253955300361345, 7.921177761136274},
                         {4, 2.3299872979953706, 7.990868272412734}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_iMethod);
    const CWeibullDistribution fit = CWeibullDistribution::Fit(kSample, c.m_iMethod);
    EXPECT_EQ(fit.m_eMethod, c.m_iMethod);
    EXPECT_NEAR(fit.m_fK, c.m_dK, 2e-3 * c.m_dK);
    EXPECT_NEAR(fit.m_fA, c.m_dA, 1e-3 * c.m_dA);
  }
  float quality = 0.0f;
  CWeibullDistribution::FitLeastSquares(kSample, quality);
  EXPECT_NEAR(quality, 0.9999999859199001, 1e-5);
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
  EXPECT_EQ(CWeibullDistribution::FitZIdP(ten).m_eMethod, 3);
  EXPECT_EQ(CWeibullDistribution::FitLayoutraMethod(ten).m_eMethod, 4);
  // No value lies above the mean of a constant sample: no bracket, k 2.
  const CWeibullDistribution constant = CWeibullDistribution::FitZIdP(std::vector<float>(12, 5.0f));
  EXPECT_EQ(constant.m_eMethod, 3);
  EXPECT_EQ(constant.m_fK, 2.0f);
  EXPECT_NEAR(constant.m_fA, 5.0f / std::cbrt(std::tgamma(2.5f)), 1e-4f);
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
  // The draws lie below the threshold: they lower the scale against the
  // fit of the positive values alone, and the shape stays finite.
  std::vector<float> positive;
  std::copy_if(sample.begin(), sample.end(), std::back_inserter(positive), [](float v) { return v > 0.0f; });
  EXPECT_LT(first.m_fA, CWeibullDistribution::MaximumLikelihoodEstimate(positive).m_fA);
  EXPECT_GT(first.m_fK, 0.5f);
  EXPECT_LT(first.m_fK, 10.0f);
}

TEST(WeibullDistribution, DensityCurveAndNames) {
  const CWeibullDistribution fit(2.0f, 8.0f, 1);
  EXPECT_EQ(fit.ProbabilityDensity(0.0f), 0.0f);
  EXPECT_EQ(fit.ProbabilityDensity(-1.0f), 0.0f);
  EXPECT_EQ(CWeibullDistribution().ProbabilityDensity(5.0f), 0.0f);
  // Rayleigh density at the scale: 100 x 2 / 8 x exp(-1).
  EXPECT_NEAR(fit.ProbabilityDensity(8.0f), 100.0 * 0.25 * std::exp(-1.0), 1e-4);
  std::vector<float> x;
  std::vector<float> y;
  const float last = fit.DensityCurve(0.0f, 20.0f, 2.0f, x, y);
  ASSERT_EQ(x.size(), 200u);
  EXPECT_FLOAT_EQ(x.front(), 0.05f);
  EXPECT_FLOAT_EQ(x.back(), 19.95f);
  EXPECT_FLOAT_EQ(last, 2.0f * fit.ProbabilityDensity(19.95f));
  EXPECT_EQ(fit.GetMethodShortName(), "ML");
  EXPECT_EQ(GetWeibullMethodShortName(4), "LY");
  EXPECT_EQ(GetWeibullMethodShortName(0), "");
  EXPECT_EQ(GetWeibullMethodShortName(5), "");
  EXPECT_EQ(GetWeibullMethodLongName(2), "Least squares");
}

}  // namespace
}  // namespace aeolyx_engine_lib
