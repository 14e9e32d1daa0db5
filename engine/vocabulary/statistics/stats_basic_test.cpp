#include "engine/vocabulary/statistics/stats_basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;

CStatsBasic Described(const std::vector<float>& values, bool directional = false) {
  CStatsBasic stats;
  stats.Calculate(values, directional);
  return stats;
}

// Degrees between two directions, across north.
float Apart(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

TEST(StatsBasic, FiguresOfValues) {
  struct SCase {
    std::vector<float> values;
    std::uint64_t count;
    float mean, min, max, sd;
  };
  const SCase cases[] = {
      {{}, 0, 0, 0, 0, 0},
      {{-3.5f}, 1, -3.5f, -3.5f, -3.5f, 0},
      {{2, 4, 4, 4, 5, 5, 7, 9}, 8, 5, 2, 9, 2.1380899f},  // sample SD, n - 1
      {{1000.1f, 1000.2f, 1000.3f}, 3, 1000.2f, 1000.1f, 1000.3f, 0.1f},
  };
  for (const SCase& c : cases) {
    const CStatsBasic stats = Described(c.values);
    EXPECT_EQ(stats.m_nCount, c.count);
    EXPECT_FLOAT_EQ(stats.m_fMean, c.mean);
    EXPECT_FLOAT_EQ(stats.m_fMin, c.min);
    EXPECT_FLOAT_EQ(stats.m_fMax, c.max);
    EXPECT_NEAR(stats.m_fSD, c.sd, 1e-4f * (1.0f + c.sd));
  }
}

TEST(StatsBasic, DirectionsAroundNorthTakeTheVectorMeanAndTheYamartinoSpread) {
  // Hand computation in double precision: the mean is atan2 of the mean
  // sine and cosine; e = sqrt(1 - (s² + c²)), spread = asin(e) (1 + (2/√3 -
  // 1) e³) in degrees.
  const CStatsBasic pair = Described({350, 10}, true);
  EXPECT_LT(Apart(pair.m_fMean, 0.0f), 1e-3f);  // never the arithmetic 180
  EXPECT_NEAR(pair.m_fSD, 10.0081003f, 1e-3f);
  const CStatsBasic set = Described({340, 350, 355, 5, 10, 30}, true);
  EXPECT_NEAR(set.m_fMean, 1.5689582f, 1e-3f);
  EXPECT_NEAR(set.m_fSD, 15.9703907f, 1e-3f);
  EXPECT_EQ(set.m_fMin, 5.0f);
  EXPECT_EQ(set.m_fMax, 355.0f);
  EXPECT_NEAR(Described({200}, true).m_fMean, 200.0f, 1e-3f);
  EXPECT_EQ(Described({200}, true).m_fSD, 0.0f);
}

TEST(StatsBasic, ConversionScalingOffsetAndReset) {
  const CStatsBasic original = Described({10, 20, 30});
  CStatsBasic stats = original;
  EXPECT_TRUE(stats.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND), ToCode(EUnit::METRES_PER_SECOND)));
  EXPECT_EQ(stats, original);
  EXPECT_FALSE(stats.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND), ToCode(EUnit::DEGREES_CELSIUS)));
  EXPECT_EQ(stats, original);
  EXPECT_TRUE(stats.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND), ToCode(EUnit::KILOMETRES_PER_HOUR)));
  EXPECT_NEAR(stats.m_fMean, 72.0f, 1e-3f);
  EXPECT_NEAR(stats.m_fSD, 36.0f, 1e-3f);

  stats = original;
  stats.Scale(2.0f);
  stats.Offset(1.0f);
  EXPECT_EQ(stats.m_nCount, 3u);
  EXPECT_FLOAT_EQ(stats.m_fMean, 41.0f);
  EXPECT_FLOAT_EQ(stats.m_fMin, 21.0f);
  EXPECT_FLOAT_EQ(stats.m_fMax, 61.0f);
  EXPECT_FLOAT_EQ(stats.m_fSD, 20.0f);  // scaled, never offset
  EXPECT_EQ(stats.GetTimeStepFactor(), 1.0f);

  stats.Reset(7.0f);
  EXPECT_EQ(stats.m_nCount, 0u);
  EXPECT_EQ(stats.m_fMean, 7.0f);
  EXPECT_EQ(stats.m_fMin, 7.0f);
  EXPECT_EQ(stats.m_fMax, 7.0f);
  EXPECT_EQ(stats.m_fSD, 0.0f);
}

TEST(StatsBasic, CombineDescribesTheConcatenatedValues) {
  CStatsBasic combined = Described({1, 2, 3});
  combined.Combine({});
  EXPECT_EQ(combined, CStatsBasic());
  CStatsBasic empty;
  empty.Reset(5.0f);  // a part without values lends no extremes
  combined.Combine(std::vector<CStatsBasic>{empty, empty});
  EXPECT_EQ(combined, CStatsBasic());

  const std::vector<std::vector<float>> splits[] = {
      {{0}, {2}},  // single values: the sample SD of both, sqrt 2
      {{1, 2, 3}, {}, {10, 11}},
      {{-5, 5}, {7}, {0.5f, 0.25f, 9, 8}},
  };
  for (const auto& parts : splits) {
    std::vector<float> all;
    std::vector<CStatsBasic> described;
    for (const auto& part : parts) {
      all.insert(all.end(), part.begin(), part.end());
      described.push_back(Described(part));
    }
    described.push_back(empty);
    combined.Combine(described);
    const CStatsBasic expected = Described(all);
    EXPECT_EQ(combined, expected);
    EXPECT_EQ(combined.m_fMin, expected.m_fMin);
    EXPECT_EQ(combined.m_fMax, expected.m_fMax);
  }
}

TEST(StatsBasic, CombineDirectionsPoolsRoundTheCircle) {
  // Means of 350 and 10 degrees meet at north, not at 180; each lies 10
  // degrees from it, so the pooled SD of two constant parts is sqrt(200).
  CStatsBasic combined;
  combined.CombineDirections(std::vector<CStatsBasic>{Described({350.0f}, true), Described({10.0f}, true)});
  EXPECT_EQ(combined.m_nCount, 2u);
  EXPECT_NEAR(std::remainder(combined.m_fMean, 360.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(combined.m_fSD, std::sqrt(200.0f), 1e-3f);
  // Counts weigh the vectors: three at 90 and one at 180 point to
  // atan2(1, 3) past east.
  combined.CombineDirections(std::vector<CStatsBasic>{Described({90.0f, 90.0f, 90.0f}, true), Described({180.0f}, true)});
  EXPECT_NEAR(combined.m_fMean, 90.0f + std::atan2(1.0f, 3.0f) * 180.0f / 3.14159265f, 1e-3f);
  EXPECT_EQ(combined.m_fMin, 90.0f);
  EXPECT_EQ(combined.m_fMax, 180.0f);
  CStatsBasic none;
  none.CombineDirections({});
  EXPECT_EQ(none.m_nCount, 0u);
  EXPECT_EQ(none.m_fMean, 0.0f);
}

TEST(StatsBasic, CombineDirectionsPassesByAPartOfNoMean) {
  // A part whose vane had no weighting speed: its values counted, its
  // mean not made. The parts with a mean give the direction, not north
  // and not a not-a-number.
  CStatsBasic noMean = Described({200.0f, 220.0f}, true);
  noMean.m_fMean = kFigureNotMade;
  CStatsBasic combined;
  combined.CombineDirections(std::vector<CStatsBasic>{Described({90.0f, 90.0f, 90.0f}, true), noMean});
  EXPECT_EQ(combined.m_nCount, 5u);
  EXPECT_NEAR(combined.m_fMean, 90.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(combined.m_fSD));
  EXPECT_EQ(combined.m_fMax, 220.0f);
  // Of no part with a mean, no mean.
  combined.CombineDirections(std::vector<CStatsBasic>{noMean, noMean});
  EXPECT_EQ(combined.m_nCount, 4u);
  EXPECT_FALSE(IsFigureMade(combined.m_fMean));
  // Of means that cancel out, none either (not north).
  combined.CombineDirections(std::vector<CStatsBasic>{Described({90.0f}, true), Described({270.0f}, true)});
  EXPECT_EQ(combined.m_nCount, 2u);
  EXPECT_FALSE(IsFigureMade(combined.m_fMean));
}

TEST(StatsBasic, CombineOfManyValuesKeepsItsDigits) {
  // Four parts of 100,000 values near 1,000: single-precision sums of the
  // parts' figures drift in the fourth digit of the SD.
  std::mt19937 generator(525960);
  std::normal_distribution<float> noise(1000.0f, 0.5f);
  std::vector<float> all;
  std::vector<CStatsBasic> parts;
  for (int p = 0; p < 4; ++p) {
    std::vector<float> values(100000);
    for (float& v : values) {
      v = noise(generator) + static_cast<float>(p);
    }
    parts.push_back(Described(values));
    all.insert(all.end(), values.begin(), values.end());
  }
  CStatsBasic combined;
  combined.Combine(parts);
  // The reference in double precision, independent of both code paths.
  double sum = 0.0;
  for (const float v : all) {
    sum += v;
  }
  const double mean = sum / static_cast<double>(all.size());
  double squares = 0.0;
  for (const float v : all) {
    squares += (v - mean) * (v - mean);
  }
  const double sd = std::sqrt(squares / static_cast<double>(all.size() - 1));
  EXPECT_EQ(combined.m_nCount, 400000u);
  EXPECT_NEAR(combined.m_fMean, mean, 1e-4);
  EXPECT_NEAR(combined.m_fSD, sd, 1e-5 * sd);
  EXPECT_NEAR(Described(all).m_fSD, sd, 1e-5 * sd);
}

TEST(StatsBasic, EqualityWithinARelativeTolerance) {
  CStatsBasic a;
  CStatsBasic b;
  b.m_fMean = 0.00005f;
  EXPECT_TRUE(a == b);
  a.m_fMean = 1.0f;
  b.m_fMean = 1.0002f;
  EXPECT_FALSE(a == b);
  b.m_fMean = 1.00005f;
  EXPECT_TRUE(a == b);
  b.m_nCount = 1;
  EXPECT_FALSE(a == b);

  // A mean not made is the same as another not made, not as one of 0; the
  // archive keeps it not made.
  a.m_nCount = 3;
  a.m_fMean = kFigureNotMade;
  b = a;
  EXPECT_TRUE(a == b);
  b.m_fMean = 0.0f;
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(b == a);
  CStatsBasic read;
  testing::LoadBinary(read, testing::SaveBinary(a));
  EXPECT_EQ(read.m_nCount, 3u);
  EXPECT_FALSE(GetKnownMean(read).has_value()) << read.m_fMean;
  EXPECT_EQ(GetKnownMean(b), 0.0f);
}

TEST(StatsBasic, TextWithThreeSignificantDigits) {
  CStatsBasic stats;
  stats.m_nCount = 1234567;
  stats.m_fMean = 0.123456f;
  stats.m_fMin = 12.345f;
  stats.m_fMax = 12345.6f;
  stats.m_fSD = 0.0f;
  EXPECT_EQ(stats.GetText(), "Timesteps = 1,234,567\nMean = 0.123\nMin = 12.3\nMax = 12,346\nSD = 0.00\n");
  stats.m_fMean = -1234.6f;
  stats.m_fSD = 0.000012345f;
  EXPECT_EQ(stats.GetText(), "Timesteps = 1,234,567\nMean = -1,235\nMin = 12.3\nMax = 12,346\nSD = 0.0000123\n");
}

TEST(StatsBasic, ArchiveBytesAndRoundTrip) {
  CStatsBasic stats;
  stats.m_nCount = 42;
  stats.m_fMean = 7.5f;
  stats.m_fMin = -1.0f;
  stats.m_fMax = 20.25f;
  stats.m_fSD = 2.0f;
  std::string expected;
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint64_t{42});
  for (const float value : {7.5f, -1.0f, 20.25f, 2.0f}) {
    AppendBytes(expected, value);
  }
  EXPECT_EQ(testing::SaveBinary(stats), expected);
  CStatsBasic read;
  testing::LoadBinary(read, expected);
  EXPECT_EQ(read.m_nCount, 42u);
  EXPECT_EQ(read.m_fMean, 7.5f);
  EXPECT_EQ(read.m_fMin, -1.0f);
  EXPECT_EQ(read.m_fMax, 20.25f);
  EXPECT_EQ(read.m_fSD, 2.0f);

  // A description with a distribution writes its figures alone.
  CStatsWithDistribution withDistribution;
  static_cast<CStatsBasic&>(withDistribution) = stats;
  withDistribution.m_afDistributionValues = {1, 2};
  EXPECT_EQ(testing::SaveBinary(static_cast<const CStatsBasic&>(withDistribution)), expected);
}

TEST(StatsWithDistribution, SampledPoints) {
  CStatsWithDistribution stats;
  stats.Calculate({5, 1, 4, 2, 3}, false);  // 20 points asked, 5 values
  EXPECT_EQ(stats.m_nCount, 5u);
  EXPECT_FLOAT_EQ(stats.m_fMean, 3.0f);
  EXPECT_EQ(stats.m_afDistributionValues, (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_EQ(stats.m_afDistributionPercentages, (std::vector<float>{10, 30, 50, 70, 90}));

  stats.m_nDistributionPoints = 3;
  stats.Calculate({9, 8, 7, 6, 5, 4, 3, 2, 1}, false);
  EXPECT_EQ(stats.m_afDistributionValues, (std::vector<float>{1, 5, 9}));

  stats.Calculate({4}, false);  // too few values: placeholders at 0 %
  EXPECT_EQ(stats.m_afDistributionValues, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(stats.m_afDistributionPercentages, (std::vector<float>{0, 0, 0}));
  stats.m_nDistributionPoints = -1;
  stats.Calculate({1, 2}, false);
  EXPECT_TRUE(stats.m_afDistributionValues.empty());
  EXPECT_TRUE(stats.m_afDistributionPercentages.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
