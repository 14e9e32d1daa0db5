#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace aeolyx_engine_lib {
namespace {

TEST(ProbabilityOfExceedence, EmpiricalCurveOfASmallSample) {
  CVizadivaProbabilityOfExceedence unit;
  ASSERT_TRUE(unit.Generate({8.0f, 5.0f, 7.0f, 6.0f}, 2, "m/s"));
  EXPECT_EQ(unit.m_afSortedValues, (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));
  EXPECT_EQ(unit.m_afExceedance, (std::vector<float>{87.5f, 62.5f, 37.5f, 12.5f}));
  EXPECT_FLOAT_EQ(unit.m_fMean, 6.5f);
  EXPECT_FLOAT_EQ(unit.m_fStandardDeviation, std::sqrt(5.0f / 3.0f));
  EXPECT_EQ(unit.m_iUnits, 2);
  EXPECT_EQ(unit.m_sUnitsLabel, "m/s");

  // Inside the curve interpolated; at or beyond its ends nothing.
  std::vector<float> values;
  std::vector<bool> found;
  unit.GetEmpiricalValuesAtExceedance({50.0f, 75.0f, 90.0f, 10.0f, 87.5f}, values, found);
  EXPECT_EQ(values, (std::vector<float>{6.5f, 5.5f, -1.0f, -1.0f, -1.0f}));
  EXPECT_EQ(found, (std::vector<bool>{true, true, false, false, false}));
}

TEST(ProbabilityOfExceedence, LargeSamplesAreThinnedFromSmallestToLargest) {
  std::vector<float> sample;
  for (int i = 2500; i > 0; --i) {
    sample.push_back(static_cast<float>(i));
  }
  CVizadivaProbabilityOfExceedence unit;
  ASSERT_TRUE(unit.Generate(sample, 2, "m/s"));
  ASSERT_EQ(unit.m_afSortedValues.size(), 1000u);
  ASSERT_EQ(unit.m_afExceedance.size(), 1000u);
  EXPECT_EQ(unit.m_afSortedValues.front(), 1.0f);
  EXPECT_FLOAT_EQ(unit.m_afExceedance.front(), 99.98f);
  EXPECT_EQ(unit.m_afSortedValues.back(), 2500.0f);
  EXPECT_NEAR(unit.m_afExceedance.back(), 0.02f, 1e-5);  // 100 - 99.98 in single precision
  // Rank round(j x 2499 / 999): point 1 is rank 3 (2.5015 rounds up).
  EXPECT_EQ(unit.m_afSortedValues[1], 4.0f);
  EXPECT_TRUE(std::is_sorted(unit.m_afSortedValues.begin(), unit.m_afSortedValues.end()));
  // The whole sample's statistics, not the thinned curve's.
  EXPECT_FLOAT_EQ(unit.m_fMean, 1250.5f);
}

// The normal curve spans mean +- 3 SD; at 50 % it gives the mean, at the
// normal distribution's 84.134 % about the mean minus one SD.
TEST(ProbabilityOfExceedence, NormalCurve) {
  CVizadivaProbabilityOfExceedence unit;
  ASSERT_TRUE(unit.Generate({6.0f, 7.0f, 8.0f, 9.0f, 10.0f}, 2, "m/s"));
  const float sd = unit.m_fStandardDeviation;
  ASSERT_EQ(unit.m_afNormalValues.size(), 100u);
  EXPECT_FLOAT_EQ(unit.m_afNormalValues.front(), 8.0f - 3.0f * sd);
  EXPECT_FLOAT_EQ(unit.m_afNormalValues.back(), 8.0f + 3.0f * sd);
  EXPECT_NEAR(unit.m_afNormalExceedance.front(), 99.865f, 1e-3);
  std::vector<float> values;
  std::vector<bool> found;
  unit.GetNormalValuesAtExceedance({50.0f, 84.134f, 99.9f}, values, found);
  EXPECT_EQ(found, (std::vector<bool>{true, true, false}));
  EXPECT_NEAR(values[0], 8.0f, 1e-5);
  EXPECT_NEAR(values[1], 8.0f - sd, 0.01f * sd);
  EXPECT_EQ(values[2], -1.0f);
}

// A sample without spread (one value, or all alike) has its empirical
// points but no normal curve, which answers nothing; an empty sample gives
// no curves at all.
TEST(ProbabilityOfExceedence, SamplesWithoutACurve) {
  const std::vector<std::vector<float>> flat = {{7.0f}, {5.5f, 5.5f, 5.5f}};
  for (const std::vector<float>& sample : flat) {
    SCOPED_TRACE(sample.size());
    CVizadivaProbabilityOfExceedence unit;
    ASSERT_TRUE(unit.Generate(sample, 2, "m/s"));
    EXPECT_EQ(unit.m_fStandardDeviation, 0.0f);
    EXPECT_EQ(unit.m_fMean, sample.front());
    EXPECT_EQ(unit.m_afSortedValues, sample);
    EXPECT_EQ(unit.m_afExceedance.size(), sample.size());
    EXPECT_TRUE(unit.m_afNormalValues.empty());
    EXPECT_TRUE(unit.m_afNormalExceedance.empty());
    std::vector<float> values;
    std::vector<bool> found;
    unit.GetNormalValuesAtExceedance({50.0f, 10.0f}, values, found);
    EXPECT_EQ(found, (std::vector<bool>{false, false}));
  }
  std::vector<float> values;
  std::vector<bool> found;

  CVizadivaProbabilityOfExceedence empty;
  ASSERT_TRUE(empty.Generate({5.0f, 6.0f}, 2, "m/s"));
  EXPECT_FALSE(empty.Generate({}, 4, "kn"));
  EXPECT_TRUE(empty.m_afSortedValues.empty());
  EXPECT_TRUE(empty.m_afNormalValues.empty());
  EXPECT_EQ(empty.m_fMean, 0.0f);
  EXPECT_EQ(empty.m_iUnits, 4);
  values = {3.0f};
  empty.GetEmpiricalValuesAtExceedance({50.0f, 20.0f}, values, found);
  EXPECT_EQ(values, (std::vector<float>{3.0f, 0.0f}));
  EXPECT_EQ(found, (std::vector<bool>{false, false}));
  empty.GetNormalValuesAtExceedance({50.0f}, values, found);
  EXPECT_EQ(found, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
