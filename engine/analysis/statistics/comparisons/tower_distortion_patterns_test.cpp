// Patterns of tower distortion: the binned scatter against direction, the
// shaded wedge's triangle, and the wedge search on ratios of a known shape.
#include "engine/analysis/statistics/comparisons/tower_distortion_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>

#include <cereal/archives/binary.hpp>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using CShadedWedge = CVizadivaTowerShadingPatternDetection::CShadedWedge;

TEST(SinWaveVersusDirection, BinsOfEqualCounts) {
  // 250 pairs, direction i with value 2i, handed over shuffled.
  std::vector<int> order(250);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(162));
  Floats directions;
  Floats values;
  for (const int i : order) {
    directions.push_back(static_cast<float>(i));
    values.push_back(2.0f * static_cast<float>(i));
  }
  CVizadivaSinWaveVersusDirection scatter;
  ASSERT_TRUE(scatter.BinByDirection(directions, values));
  ASSERT_EQ(scatter.m_afBinMeans.size(), 100u);
  // Bins of 2 and 3 pairs: 0-1, 2-4, ..., 247-249.
  EXPECT_EQ(scatter.m_afBinDirections[0], 0.0f);
  EXPECT_EQ(scatter.m_afBinMeans[0], 1.0f);
  EXPECT_EQ(scatter.m_afBinDirections[1], 3.0f);
  EXPECT_EQ(scatter.m_afBinMeans[1], 6.0f);
  EXPECT_EQ(scatter.m_afBinDirections[99], 248.0f);
  EXPECT_EQ(scatter.m_afBinMeans[99], 496.0f);
  EXPECT_TRUE(std::is_sorted(scatter.m_afBinDirections.begin(), scatter.m_afBinDirections.end()));
  // Up to 100 pairs: one bin per pair, in ascending direction.
  ASSERT_TRUE(scatter.BinByDirection(Floats(directions.begin(), directions.begin() + 40),
                                     Floats(values.begin(), values.begin() + 40)));
  ASSERT_EQ(scatter.m_afBinDirections.size(), 40u);
  EXPECT_TRUE(std::is_sorted(scatter.m_afBinDirections.begin(), scatter.m_afBinDirections.end()));
  EXPECT_EQ(scatter.m_afBinMeans[0], 2.0f * scatter.m_afBinDirections[0]);
  EXPECT_FALSE(scatter.BinByDirection({1, 2}, {1}));
  EXPECT_TRUE(scatter.m_afBinMeans.empty());
  EXPECT_FALSE(scatter.BinByDirection({1}, {1}));
}

TEST(ShadedWedge, TriangleAcrossNorth) {
  struct SCase {
    CShadedWedge m_wedge;
    float m_fDirection;
    float m_fValue;
  };
  const CShadedWedge north(0.2f, 2.0f, 20.0f);  // 352 to 12 degrees
  const SCase cases[] = {
      {north, 2.0f, 0.2f},   {north, 357.0f, 0.1f}, {north, 7.0f, 0.1f},   {north, 352.0f, 0.0f},
      {north, 12.0f, 0.0f},  {north, 180.0f, 0.0f}, {north, 360.0f, 0.16f},
      {CShadedWedge(0.1f, 180.0f, 40.0f), 170.0f, 0.05f},
      {CShadedWedge(0.1f, 180.0f, 40.0f), 200.0f, 0.0f},
      {CShadedWedge(0.1f, 180.0f, 4.9f), 180.0f, 0.0f},  // too narrow
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(c.m_wedge.ValueAt(c.m_fDirection), c.m_fValue, 1e-6f) << c.m_fDirection;
  }
  EXPECT_TRUE(north == CShadedWedge(0.20001f, 2.0f, 20.0f));
  EXPECT_FALSE(north == CShadedWedge(0.2f, 2.01f, 20.0f));
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive out(stream);
    north.save(out);
  }
  EXPECT_EQ(stream.str().size(), 14u);  // u16 version, three floats
  CShadedWedge read;
  {
    cereal::BinaryInputArchive in(stream);
    read.load(in);
  }
  EXPECT_EQ(read.m_fDepth, 0.2f);
  EXPECT_EQ(read.m_fCentre, 2.0f);
  EXPECT_EQ(read.m_fWidth, 20.0f);
}

// One ratio per sector of 72, the values the function gives at the centres.
template <typename FRatio>
CVizadivaRatioBySector RatiosOf(FRatio ratio, std::size_t sectors = 72) {
  Floats a;
  Floats directions;
  for (std::size_t k = 0; k < sectors; ++k) {
    directions.push_back(static_cast<float>(k) * 360.0f / static_cast<float>(sectors));
    a.push_back(ratio(directions.back()));
  }
  CVizadivaRatioBySector unit;
  EXPECT_TRUE(unit.GenerateFromValues(a, Floats(a.size(), 1.0f), directions, sectors));
  return unit;
}

TEST(TowerShadingPatternDetection, FindsAKnownPairOfWedges) {
  const CShadedWedge rising(0.1f, 90.0f, 30.0f);
  const CShadedWedge falling(0.08f, 270.0f, 40.0f);
  const CVizadivaRatioBySector unit =
      RatiosOf([&](float d) { return 1.0f + rising.ValueAt(d) - falling.ValueAt(d); });
  CVizadivaTowerShadingPatternDetection detection;
  ASSERT_TRUE(detection.Detect(unit));
  const Floats medians = unit.GetMedians(false);
  const float mean = std::accumulate(medians.begin(), medians.end(), 0.0f) / static_cast<float>(medians.size());
  EXPECT_FLOAT_EQ(detection.m_fBaseRatio, mean);
  EXPECT_EQ(detection.m_RisingWedge.m_fCentre, 90.0f);
  EXPECT_EQ(detection.m_RisingWedge.m_fWidth, 30.0f);
  EXPECT_NEAR(detection.m_RisingWedge.m_fDepth, 1.1f - mean, 1e-6f);
  EXPECT_EQ(detection.m_FallingWedge.m_fCentre, 270.0f);
  EXPECT_EQ(detection.m_FallingWedge.m_fWidth, 40.0f);
  EXPECT_NEAR(detection.m_FallingWedge.m_fDepth, mean - 0.92f, 1e-6f);
  // Only the offset of the base from the mean is left.
  EXPECT_NEAR(detection.SquaredError(unit), 72.0f * (1.0f - mean) * (1.0f - mean), 1e-6f);
}

TEST(TowerShadingPatternDetection, FlatRatiosAndTooFewSectors) {
  // Noise below the least depth: empty wedges on the mean, which fits
  // better than 1.
  std::mt19937 random(9);
  std::uniform_real_distribution<float> noise(-0.004f, 0.004f);
  const CVizadivaRatioBySector flat = RatiosOf([&](float) { return 1.05f + noise(random); });
  CVizadivaTowerShadingPatternDetection detection;
  ASSERT_TRUE(detection.Detect(flat));
  EXPECT_NEAR(detection.m_fBaseRatio, 1.05f, 0.004f);
  EXPECT_EQ(detection.m_RisingWedge.m_fDepth, 0.0f);
  EXPECT_EQ(detection.m_FallingWedge.m_fDepth, 0.0f);
  EXPECT_EQ(detection.m_RisingWedge.m_fWidth, 5.0f);  // the first model tried
  EXPECT_LT(detection.SquaredError(flat), 72.0f * 0.004f * 0.004f);

  // 12 sectors; 72 sectors with data in 15 only: the reset model.
  EXPECT_FALSE(detection.Detect(RatiosOf([](float) { return 1.2f; }, 12)));
  EXPECT_EQ(detection.m_fBaseRatio, 1.0f);
  EXPECT_EQ(detection.m_RisingWedge, CShadedWedge());
  CVizadivaRatioBySector sparse;
  ASSERT_TRUE(sparse.GenerateFromValues(Floats(15, 1.2f), Floats(15, 1.0f),
                                        {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70}, 72));
  EXPECT_FALSE(detection.Detect(sparse));
  EXPECT_EQ(detection.m_fBaseRatio, 1.0f);
  // The flat model of 1 against 15 medians of 1.2.
  EXPECT_NEAR(detection.SquaredError(sparse), 15.0f * 0.04f, 1e-5f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
