/*
 * Checks CVizadivaTurbulenceBin::Compute on an empty sample, a single value, all zeros and two
 * larger samples. Each test fills a fresh bin and reads its public fields. The key values come in
 * three sets: normal (mean plus a factor times SD), log-normal (the same on the logarithms, then
 * exp) and empirical (a value of the sample itself). Expected numbers are constants, hand formulas
 * or NumPy results.
 */
#include "engine/analysis/statistics/turbulence/turbulence_bin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace aeolyx_engine_lib {
namespace {

void ExpectKeys(const CVizadivaTurbulenceBin::SKeyTIs& keys, float p50, float p70, float p84, float p90) {
  EXPECT_FLOAT_EQ(keys.m_fP50, p50);
  EXPECT_FLOAT_EQ(keys.m_fP70, p70);
  EXPECT_FLOAT_EQ(keys.m_fP84, p84);
  EXPECT_FLOAT_EQ(keys.m_fP90, p90);
}

TEST(TurbulenceBin, NoValuesLeaveEveryStatisticMissing) {
  CVizadivaTurbulenceBin bin;
  bin.Compute({});
  EXPECT_EQ(bin.m_nCount, 0u);
  // This comparison can only pass if MissingValue equals itself, so the marker cannot be a NaN.
  EXPECT_EQ(bin.m_fMean, MissingValue);
  EXPECT_EQ(bin.m_fSD, MissingValue);
  EXPECT_EQ(bin.m_fMax, MissingValue);
  ExpectKeys(bin.m_EmpiricalKeyTIs, MissingValue, MissingValue, MissingValue, MissingValue);
}

TEST(TurbulenceBin, OneValueIsEveryKeyValue) {
  CVizadivaTurbulenceBin bin;
  bin.Compute({0.12f});
  EXPECT_EQ(bin.m_nCount, 1u);
  EXPECT_FLOAT_EQ(bin.m_fMean, 0.12f);
  // A sample SD divides by n - 1, which is 0 here; the expected answer is a plain 0, so each key
  // value falls back to the value itself.
  EXPECT_EQ(bin.m_fSD, 0.0f);
  EXPECT_FLOAT_EQ(bin.m_fMax, 0.12f);
  ExpectKeys(bin.m_NormalKeyTIs, 0.12f, 0.12f, 0.12f, 0.12f);
  ExpectKeys(bin.m_LogNormalKeyTIs, 0.12f, 0.12f, 0.12f, 0.12f);
  ExpectKeys(bin.m_EmpiricalKeyTIs, 0.12f, 0.12f, 0.12f, 0.12f);
}

TEST(TurbulenceBin, ZerosHaveNoLogNormalKeyValues) {
  CVizadivaTurbulenceBin bin;
  bin.Compute({0.0f, 0.0f, 0.0f});
  ExpectKeys(bin.m_NormalKeyTIs, 0.0f, 0.0f, 0.0f, 0.0f);
  ExpectKeys(bin.m_EmpiricalKeyTIs, 0.0f, 0.0f, 0.0f, 0.0f);
  // ln 0 is minus infinity, so a sample of zeros has no log-normal fit, while its normal and
  // empirical values are still 0.
  ExpectKeys(bin.m_LogNormalKeyTIs, MissingValue, MissingValue, MissingValue, MissingValue);
}

TEST(TurbulenceBin, KeyValuesOfTenValues) {
  std::vector<float> values;
  for (int k = 1; k <= 10; ++k) {
    values.push_back(static_cast<float>(k) / 100.0f);
  }
  CVizadivaTurbulenceBin bin;
  bin.Compute(values);
  EXPECT_FLOAT_EQ(bin.m_fMean, 0.055f);
  // Sample SD of 0.01 ... 0.10: 0.01 x sqrt(55 / 6).
  const float sd = 0.01f * std::sqrt(55.0f / 6.0f);
  EXPECT_NEAR(bin.m_fSD, sd, 1e-6f);
  EXPECT_FLOAT_EQ(bin.m_fMax, 0.10f);
  // Matches the sorted value at index floor(p x 10), without interpolation: P50 takes index 5,
  // which is 0.06 and not 0.055, and P84 takes index 8, which is 0.09.
  ExpectKeys(bin.m_EmpiricalKeyTIs, 0.06f, 0.08f, 0.09f, 0.10f);
  EXPECT_NEAR(bin.m_NormalKeyTIs.m_fP90, 0.055f + 1.28f * sd, 1e-6f);
  EXPECT_NEAR(bin.m_NormalKeyTIs.m_fP70, 0.055f + 0.524f * sd, 1e-6f);
  // Log-normal: mean and sample SD of ln(0.01 k), computed by hand.
  double mu = 0.0;
  for (const float v : values) {
    mu += std::log(static_cast<double>(v));
  }
  mu /= 10.0;
  double squares = 0.0;
  for (const float v : values) {
    squares += std::pow(std::log(static_cast<double>(v)) - mu, 2.0);
  }
  const double s = std::sqrt(squares / 9.0);
  EXPECT_NEAR(bin.m_LogNormalKeyTIs.m_fP50, std::exp(mu), 1e-5);
  EXPECT_NEAR(bin.m_LogNormalKeyTIs.m_fP90, std::exp(mu + 1.28 * s), 1e-5);
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

// numpy (testdata/crosscheck/turbulence_key_values.py).
TEST(TurbulenceBin, KeyValuesAgainstNumPy) {
  CVizadivaTurbulenceBin bin;
  bin.Compute({0.08f, 0.12f, 0.10f, 0.15f, 0.09f, 0.11f, 0.13f});
  EXPECT_EQ(bin.m_nCount, 7u);
  EXPECT_NEAR(bin.m_fMean, 0.11142857142857143, 1e-6);
  EXPECT_NEAR(bin.m_fSD, 0.024102953780654787, 1e-6);
  // The normal P84 lies one SD above the mean: 0.111429 + 0.024103 = 0.135532. The empirical P84
  // is index floor(0.84 x 7) = 5 of the sorted values, 0.13; the input is unsorted, so Compute has
  // to order it.
  const struct {
    const CVizadivaTurbulenceBin::SKeyTIs& keys;
    double p50, p70, p84, p90;
  } sets[] = {
      {bin.m_NormalKeyTIs, 0.11142857142857143, 0.12405851920963454, 0.13553152520922623, 0.14228035226780955},
      {bin.m_LogNormalKeyTIs, 0.10921374291941625, 0.12235460189409199, 0.13565735787336775, 0.14414840853128444},
      {bin.m_EmpiricalKeyTIs, 0.11, 0.12, 0.13, 0.15},
  };
  for (const auto& s : sets) {
    EXPECT_NEAR(s.keys.m_fP50, s.p50, 1e-6);
    EXPECT_NEAR(s.keys.m_fP70, s.p70, 1e-6);
    EXPECT_NEAR(s.keys.m_fP84, s.p84, 1e-6);
    EXPECT_NEAR(s.keys.m_fP90, s.p90, 1e-6);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
