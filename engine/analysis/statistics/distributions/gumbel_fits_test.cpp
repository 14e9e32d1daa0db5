// The Gumbel fits and order-statistic moments against values computed
// independently and frozen below (testdata/crosscheck/gumbel_fits.py:
// SciPy quadrature of the order-statistic densities, numpy.polyfit of the
// lines).
#include "engine/analysis/statistics/distributions/gumbel_fits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// 20 maxima over 10 years (gumbel_r loc 25, scale 3, seed 11, to 0.1).
const std::vector<float> kMaxima{23.4f, 20.9f, 25.8f, 28.4f, 25.4f, 26.0f, 20.6f, 26.0f, 33.4f, 30.5f,
                                 28.5f, 22.6f, 31.6f, 30.6f, 23.2f, 27.3f, 20.9f, 22.7f, 24.6f, 23.2f};
constexpr float kYears = 10.0f;

// Means and variances of the order statistics of 20, the largest first.
const double kMeans[] = {3.572947938455525,    2.547082050704516,    2.0200359429867145,   1.6583530598664393,
                         1.3785556671167527,   1.1471395836953733,   0.9472338067020732,   0.7690671093644621,
                         0.6063832597841041,   0.4548346639628642,   0.31116072103407844,  0.17271236459841052,
                         0.03713212527764871,  -0.09791354835805542, -0.23503333207630686, -0.37756071601534336,
                         -0.5304219579064114,  -0.7022321461363678,  -0.9119528719877953,  -1.2232104230380263};
const double kVariances[] = {1.6449340668482257,  0.6451532881796114,  0.3953969328310576,  0.2845579967009706,
                             0.2223637852592819,  0.18270955774343567, 0.1553256326593534,  0.13536985784890998,
                             0.12026953425323184, 0.10853929663285594, 0.0992709557671148,  0.0918904899160073,
                             0.08603551838838969, 0.08149504516845177, 0.07818996131208937, 0.0761960916235056,
                             0.07584749895607634, 0.0780771508199285,  0.08578325244304386, 0.1131451947349651};

TEST(GumbelOrderStatistics, ExactMomentsAgreeWithQuadrature) {
  std::vector<double> means(20);
  std::vector<double> variances(20);
  ASSERT_TRUE(GetGumbelOrderStatisticMoments(20.0, means, variances));
  for (std::size_t k = 0; k < 20; ++k) {
    EXPECT_NEAR(means[k], kMeans[k], 1e-5) << k;
    EXPECT_NEAR(variances[k], kVariances[k], 1e-4 * kVariances[k]) << k;
  }
  // At the Harris 1996 limit the recursion runs over 117 integrals deep.
  means.assign(120, 0.0);
  variances.assign(120, 0.0);
  ASSERT_TRUE(GetGumbelOrderStatisticMoments(120.0, means, variances));
  const double orders120[][3] = {{3, 3.5187151691324887, 0.2838407618561902},
                                 {30, 1.2289787507855894, 0.03301460316051674},
                                 {60, 0.357174173143297, 0.017207774986747137},
                                 {119, -1.6544968413035805, 0.050828646324477145}};
  for (const auto& [order, mean, variance] : orders120) {
    EXPECT_NEAR(means[static_cast<std::size_t>(order)], mean, 1e-5) << order;
    EXPECT_NEAR(variances[static_cast<std::size_t>(order)], variance, 1e-3 * variance) << order;
  }
  std::vector<double> shorter(19);
  EXPECT_FALSE(GetGumbelOrderStatisticMoments(20.0, means, shorter));
}

TEST(GumbelOrderStatistics, AsymptoticMoments) {
  std::vector<double> means;
  std::vector<double> variances;
  // The 12 largest of 20, as many as the fits of the sample keep.
  ASSERT_TRUE(GetGumbelOrderStatisticMomentsAsymptotic(20.0, 12, means, variances));
  ASSERT_EQ(means.size(), 12u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(means[k], kMeans[k], 1e-9) << k;
    EXPECT_NEAR(variances[k], kVariances[k], 1e-9) << k;
  }
  // Beyond, the series means agree with the exact ones; the variances with
  // their approximation recomputed with exact polygammas, and with the
  // exact variances within 5e-4 (gumbel_harris1999.py).
  const double approximations[] = {0.28455627019484775, 0.22236094496960362, 0.1827051226770914,
                                   0.1553189427710904,  0.13535999465403986, 0.12025519768161742,
                                   0.1085186079823527,  0.0992411306888656,  0.09184727158104121};
  for (std::size_t k = 3; k < 12; ++k) {
    EXPECT_NEAR(means[k], kMeans[k], 1e-6) << k;
    EXPECT_NEAR(variances[k], approximations[k - 3], 1e-9 * approximations[k - 3]) << k;
    EXPECT_NEAR(variances[k], kVariances[k], 5e-4 * kVariances[k]) << k;
  }
  for (const auto& [n, m] : {std::pair{1.0, 2u}, {20.0, 1u}, {2.0, 3u}}) {
    EXPECT_FALSE(GetGumbelOrderStatisticMomentsAsymptotic(n, m, means, variances)) << n << " " << m;
  }
}

TEST(GumbelOrderStatistics, AsymptoticVariancesFallWithTheOrder) {
  // Up to the last order the fits keep of 120 and 500 maxima (at one or two
  // a year), against quadrature (gumbel_harris1999.py). They are the fit's
  // weights: each order must weigh more than the one above it.
  struct SCase {
    double m_dCount;
    std::size_t m_nLargest;
    std::vector<std::pair<std::size_t, double>> m_aExact;
  };
  const SCase cases[] = {{120.0, 62, {{3, 0.28384076185694673}, {10, 0.09522945166845531},
                                      {30, 0.03301460316068943}, {61, 0.016961279744814966}}},
                         {500.0, 252, {{3, 0.2838239617728601}, {50, 0.01981984230407171},
                                       {150, 0.006715482895759135}, {251, 0.0041402065419351266}}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_dCount);
    std::vector<double> means;
    std::vector<double> variances;
    ASSERT_TRUE(GetGumbelOrderStatisticMomentsAsymptotic(c.m_dCount, c.m_nLargest, means, variances));
    for (const auto& [order, exact] : c.m_aExact) {
      EXPECT_NEAR(variances[order], exact, 1e-4 * exact) << order;
    }
    for (std::size_t k = 1; k < c.m_nLargest; ++k) {
      EXPECT_LT(variances[k], variances[k - 1]) << k;
    }
  }
}

TEST(GumbelFits, LinesAgreeWithPolyfit) {
  struct SCase {
    const char* m_pName;
    EGumbelFitStatus (*m_pFit)(const std::vector<float>&, float, std::vector<float>&, std::vector<float>&, float&,
                               float&, float&);
    double m_dScale;
    double m_dMode;
    double m_dR2;
  };
  const SCase cases[] = {{"Simple", FitGumbelSimple, 3.482024542591098, 26.370536162255085, 0.9809339531652609},
                         {"Harris 1996", FitGumbelHarris1996, 3.414817167743968, 26.31108196653124,
                          0.9623949596388441}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_pName);
    std::vector<float> values;
    std::vector<float> variates;
    float scale = -1.0f;
    float mode = -1.0f;
    float r2 = -1.0f;
    ASSERT_EQ(c.m_pFit(kMaxima, kYears, values, variates, scale, mode, r2), EGumbelFitStatus::FITTED);
    EXPECT_NEAR(scale, c.m_dScale, 1e-4 * c.m_dScale);
    EXPECT_NEAR(mode, c.m_dMode, 1e-4 * c.m_dMode);
    EXPECT_NEAR(r2, c.m_dR2, 1e-4);
    ASSERT_EQ(values.size(), 20u);
    EXPECT_EQ(values.front(), 20.6f);
    EXPECT_EQ(values.back(), 33.4f);
    // Two maxima a year: each variate is the periodic one less ln 2.
    const double periodic = c.m_pFit == FitGumbelSimple ? -std::log(-std::log(20.0 / 21.0)) : kMeans[0];
    EXPECT_NEAR(variates.back(), periodic - std::log(2.0), 1e-5);
  }
}

TEST(GumbelFits, Harris1999UsesTheLargestMaxima) {
  std::vector<float> values;
  std::vector<float> variates;
  float scale = 0.0f;
  float mode = 0.0f;
  float r2 = 0.0f;
  std::uint64_t used = 0;
  // c = (1/11)^(10/20) = 0.3015, m = round(0.6985 x 21) = 15; the series
  // check brackets no root at order 12, so 12 are used
  // (gumbel_harris1999.py).
  ASSERT_EQ(FitGumbelHarris1999(kMaxima, kYears, values, variates, scale, mode, r2, used), EGumbelFitStatus::FITTED);
  EXPECT_EQ(used, 12u);
  EXPECT_EQ(values.size(), used);
  EXPECT_EQ(values.back(), 33.4f);
  EXPECT_NEAR(scale, 3.2734468034853723, 1e-4 * 3.27);
  EXPECT_NEAR(mode, 26.401476869311022, 1e-4 * 26.4);
  EXPECT_NEAR(r2, 0.930434576649559, 1e-4);
  // Two maxima over one year: m = 2, both used. Over ten years m = 3
  // exceeds n, and the fit falls back to 2.
  for (const float years : {1.0f, 10.0f}) {
    used = 0;
    EXPECT_EQ(FitGumbelHarris1999({20.0f, 30.0f}, years, values, variates, scale, mode, r2, used),
              EGumbelFitStatus::FITTED)
        << years;
    EXPECT_EQ(used, 2u) << years;
  }
}

TEST(GumbelFits, SamplesThatCannotBeFitted) {
  std::vector<float> values;
  std::vector<float> variates;
  float scale = 7.0f;
  float mode = 7.0f;
  float r2 = 7.0f;
  std::uint64_t used = 0;
  const std::vector<float> one{25.0f};
  EXPECT_EQ(FitGumbelSimple(one, 1.0f, values, variates, scale, mode, r2), EGumbelFitStatus::INSUFFICIENT_DATA);
  EXPECT_EQ(scale, 0.0f);  // the Simple fit clears its outputs first
  scale = 7.0f;
  EXPECT_EQ(FitGumbelHarris1996(one, 1.0f, values, variates, scale, mode, r2), EGumbelFitStatus::INSUFFICIENT_DATA);
  EXPECT_EQ(FitGumbelHarris1999(one, 1.0f, values, variates, scale, mode, r2, used),
            EGumbelFitStatus::INSUFFICIENT_DATA);
  EXPECT_EQ(scale, 7.0f);  // the Harris fits failed before their moments
  // Identical maxima: no spread for the line.
  const std::vector<float> same(6, 25.0f);
  EXPECT_EQ(FitGumbelSimple(same, 3.0f, values, variates, scale, mode, r2), EGumbelFitStatus::INVALID_INPUTS);
  EXPECT_EQ(FitGumbelHarris1996(same, 3.0f, values, variates, scale, mode, r2), EGumbelFitStatus::INVALID_INPUTS);
  EXPECT_EQ(scale, 0.0f);
  EXPECT_EQ(FitGumbelHarris1999(same, 3.0f, values, variates, scale, mode, r2, used),
            EGumbelFitStatus::INVALID_INPUTS);
  // Many maxima per year leave no more than one above the level.
  EXPECT_EQ(FitGumbelHarris1999({1.0f, 2.0f, 3.0f}, 0.1f, values, variates, scale, mode, r2, used),
            EGumbelFitStatus::INSUFFICIENT_DATA);
}

}  // namespace
}  // namespace aeolyx_engine_lib
