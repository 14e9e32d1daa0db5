// Shaded sectors behind booms, the shaded centres of a sensor pair found
// in ratios of a known shape, equal boom orientations and pair colours,
// each as a table of values worked out by hand.
#include "engine/editing/modifications/flags/tower_shading_sectors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"

namespace aeolyx_engine_lib {
namespace {

TEST(TowerShadingSectors, SectorBehindTheBoom) {
  struct SCase {
    float m_fOrientation;
    float m_fWidth;
    float m_fStart;
    float m_fEnd;
  };
  const SCase cases[] = {
      {90.0f, 30.0f, 255.0f, 285.0f}, {180.0f, 30.0f, 345.0f, 15.0f}, {0.0f, 40.0f, 160.0f, 200.0f},
      {350.0f, 30.0f, 155.0f, 185.0f}, {-90.0f, 20.0f, 80.0f, 100.0f}, {200.5f, 10.0f, 15.5f, 25.5f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_fOrientation << " wide " << c.m_fWidth);
    const SShadedSector sector = GetShadedSectorBehindBoom(c.m_fOrientation, c.m_fWidth);
    EXPECT_FLOAT_EQ(sector.m_fStart, c.m_fStart);
    EXPECT_FLOAT_EQ(sector.m_fEnd, c.m_fEnd);
  }
}

TEST(TowerShadingSectors, EqualBoomOrientations) {
  struct SCase {
    float m_fOrientation;
    float m_fPrevious;
    bool m_bEqual;
  };
  const SCase cases[] = {
      {90.0f, 90.0f, true},    {90.0f, 90.005f, true},  {90.0f, 90.02f, false},   {0.0f, 0.00005f, true},
      {0.00005f, 0.0f, true},  {0.0f, 0.001f, false},   {0.001f, 0.0f, false},    {0.0f, 0.0f, true},
      {-45.0f, 45.0f, false},  {270.0f, 269.98f, true},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(AreBoomOrientationsEqual(c.m_fOrientation, c.m_fPrevious), c.m_bEqual)
        << c.m_fOrientation << " after " << c.m_fPrevious;
  }
}

// 72 sectors of 5 degrees with `perSector` ratios each: 1 everywhere, 0.9
// in the sector of `low` and 1.1 in that of `high`; and `extra` ratios of
// 0.5 in the sector of 200.
CVizadivaRatioBySector MakeRatios(float low, float high, int perSector, int extra) {
  std::vector<float> a;
  std::vector<float> b;
  std::vector<float> directions;
  for (int k = 0; k < 72; ++k) {
    const float centre = 5.0f * static_cast<float>(k);
    for (int i = 0; i < perSector; ++i) {
      a.push_back(centre == low ? 9.0f : centre == high ? 11.0f : 10.0f);
      b.push_back(10.0f);
      directions.push_back(centre);
    }
  }
  for (int i = 0; i < extra; ++i) {
    a.push_back(5.0f);
    b.push_back(10.0f);
    directions.push_back(200.0f);
  }
  CVizadivaRatioBySector unit;
  EXPECT_TRUE(unit.GenerateFromValues(a, b, directions, 72));
  return unit;
}

TEST(TowerShadingSectors, ShadedCentresOfAPair) {
  struct SCase {
    float m_fLow;
    float m_fHigh;
    int m_iPerSector;
    int m_iExtra;  // ratios of 0.5 added to the sector of 200
    float m_fCentreA;
    float m_fCentreB;
  };
  const SCase cases[] = {
      {100.0f, 280.0f, 30, 0, 100.0f, 280.0f},
      {355.0f, 0.0f, 30, 0, 355.0f, 0.0f},
      {-1.0f, -1.0f, 30, 0, -1.0f, -1.0f},  // all equal: no sector shows shading
      {100.0f, 280.0f, 20, 0, -1.0f, -1.0f},  // no sector holds more than 20
      {100.0f, 280.0f, 30, 20, 100.0f, 280.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_fLow << ", " << c.m_fHigh << ", " << c.m_iPerSector);
    const SShadedCentres centres = FindShadedSectorCentres(MakeRatios(c.m_fLow, c.m_fHigh, c.m_iPerSector, c.m_iExtra));
    EXPECT_EQ(centres.m_fSensorA, c.m_fCentreA);
    EXPECT_EQ(centres.m_fSensorB, c.m_fCentreB);
  }
  // A sector of 0.5 ratios counts once it holds 21 of them; while the
  // others hold 20 it is the only one counted, and one sector cannot be
  // where both anemometers are shaded (a short record's outcome).
  SShadedCentres centres = FindShadedSectorCentres(MakeRatios(100.0f, 280.0f, 20, 21));
  EXPECT_EQ(centres.m_fSensorA, -1.0f);
  EXPECT_EQ(centres.m_fSensorB, -1.0f);
  // With the others counted, and more 0.5 than 1 in it, it is A's lowest.
  centres = FindShadedSectorCentres(MakeRatios(100.0f, 280.0f, 21, 30));
  EXPECT_EQ(centres.m_fSensorA, 200.0f);
  EXPECT_EQ(centres.m_fSensorB, 280.0f);
  EXPECT_EQ(FindShadedSectorCentres(CVizadivaRatioBySector()).m_fSensorA, -1.0f);
}

TEST(TowerShadingSectors, PairColours) {
  const std::vector<std::vector<std::uint32_t>> expected = {
      {},
      {0x3333CC},
      {0x3333CC, 0xCC8033},
      {0x3CC073, 0x2056F0, 0x8E363C},
      {0x2827D6, 0x2CA02C, 0x0E7FFF, 0xB4771F},
  };
  for (std::size_t pairs = 0; pairs < expected.size(); ++pairs) {
    EXPECT_EQ(GetSensorPairColors(pairs), expected[pairs]) << pairs;
  }
  // From five pairs on, a gradient from 0x2056F0 to 0x8E363C, each channel
  // of the ends within the one unit an HSL round trip may lose.
  const auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) {
        return false;
      }
    }
    return true;
  };
  for (const std::size_t pairs : {5u, 9u}) {
    const std::vector<std::uint32_t> colours = GetSensorPairColors(pairs);
    ASSERT_EQ(colours.size(), pairs);
    EXPECT_TRUE(near(colours.front(), 0x2056F0)) << std::hex << colours.front();
    EXPECT_TRUE(near(colours.back(), 0x8E363C)) << std::hex << colours.back();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
