#include "engine/vocabulary/statistics/distribution_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

TEST(DistributionFunctions, NearestRankPercentiles) {
  // Index n x p / 100 truncated; beyond the values, negative or NaN: the
  // largest value.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Floats out;
  GetPercentilesOfValues({4, 2, 3, 1}, {50, 100, 0, 24.9f, 25, 99, -10, nan, 1e30f}, out);
  EXPECT_EQ(out, (Floats{3, 4, 1, 1, 2, 4, 4, 4, 4}));
  GetPercentilesOfValues({}, {10, 50}, out);
  EXPECT_EQ(out, (Floats{0, 0}));

  struct SCase {
    Floats values;
    float median;
  };
  const SCase medians[] = {{{}, 0}, {{7}, 7}, {{3, 1}, 3}, {{5, 1, 3}, 3}, {{4, 1, 3, 2}, 3}, {{9, 9, 1, 1, 1}, 1}};
  for (SCase c : medians) {
    EXPECT_EQ(GetMedian(c.values), c.median);
  }
}

TEST(DistributionFunctions, MedianOfManyValuesIsTheSortedMiddle) {
  // Lists long enough to be selected by bit patterns, against the middle of
  // a sorted copy: duplicates, negatives, both zeros, one repeated value,
  // odd and even counts around the switch-over.
  std::mt19937 generator(20261221);
  std::uniform_int_distribution<int> steps(-4000, 4000);
  std::normal_distribution<float> spread(7.5f, 3.0f);
  const auto median = [](Floats values) {
    Floats sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return std::pair{GetMedian(values), sorted[sorted.size() / 2]};
  };
  for (const std::size_t n : {4095u, 4096u, 4097u, 100000u, 526033u}) {
    Floats rounded(n);
    Floats smooth(n);
    for (std::size_t i = 0; i < n; ++i) {
      rounded[i] = static_cast<float>(steps(generator)) / 100.0f;
      smooth[i] = spread(generator);
    }
    for (const Floats& values : {rounded, smooth, Floats(n, 3.25f)}) {
      const auto [found, expected] = median(values);
      EXPECT_EQ(found, expected) << n;
    }
  }
  Floats zeros(5000, 0.0f);
  for (std::size_t i = 0; i < zeros.size(); i += 2) {
    zeros[i] = -0.0f;
  }
  EXPECT_EQ(GetMedian(zeros), 0.0f);
}

TEST(DistributionFunctions, EmpiricalDistribution) {
  Floats values;
  Floats percentages;
  GetEmpiricalDistribution({20, 10}, values, percentages);
  EXPECT_EQ(values, (Floats{10, 20}));
  EXPECT_EQ(percentages, (Floats{25, 75}));
  GetEmpiricalDistribution({}, values, percentages);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(percentages.empty());
}

TEST(DistributionFunctions, DistributionSample) {
  Floats values;
  Floats percentages;
  // One value: one point at 50 %.
  GetDistributionSample({3.5f}, values, percentages);
  EXPECT_EQ(values, (Floats{3.5f}));
  EXPECT_EQ(percentages, (Floats{50}));
  // No values: 1,000 placeholders 0..1 at 0 %.
  GetDistributionSample({}, values, percentages);
  ASSERT_EQ(values.size(), 1000u);
  EXPECT_EQ(values[0], 0.0f);
  EXPECT_FLOAT_EQ(values[500], 500.0f / 999.0f);
  EXPECT_EQ(values[999], 1.0f);
  EXPECT_EQ(percentages, Floats(1000, 0.0f));
  // Fewer values than points: every value once.
  GetDistributionSample({3, 1, 2}, values, percentages);
  EXPECT_EQ(values, (Floats{1, 2, 3}));
  EXPECT_EQ(percentages, (Floats{50.0f / 3.0f, 50.0f, 250.0f / 3.0f}));
  // 2,001 values (the value is its index): indices i x 2000 / 999 rounded.
  Floats many(2001);
  for (std::size_t i = 0; i < many.size(); ++i) {
    many[i] = static_cast<float>(2000 - i);
  }
  GetDistributionSample(many, values, percentages);
  ASSERT_EQ(values.size(), 1000u);
  const std::pair<std::size_t, float> points[] = {{0, 0}, {1, 2}, {2, 4}, {250, 501}, {499, 999}, {998, 1998},
                                                  {999, 2000}};
  for (const auto& [i, k] : points) {
    EXPECT_EQ(values[i], k) << i;
    EXPECT_FLOAT_EQ(percentages[i], (k + 0.5f) * 100.0f / 2001.0f) << i;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
