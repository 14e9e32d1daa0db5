/*
 * Checks the lookup against the plain interpolation it replaces, then its density factors, then
 * curves that give no power. The first test builds a lookup per curve, reads it and a reference
 * function at the same dense set of speeds, and compares the results bit for bit. The second asks
 * one lookup for factors at a run of densities, then rebuilds and copies it to show that a kept
 * factor belongs to one object and one build. The last expects a reading of 0 from a lookup that
 * was built but is not usable.
 */
#include "engine/vocabulary/turbines/power_curve_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/foundation/numbers/curves_and_directions.h"

namespace aeolyx_engine_lib {
namespace {

// The reading the lookup stands in for: the range of every stored speed,
// then the plain interpolation on the pairs of the shorter list.
float Reference(const std::vector<float>& speeds, const std::vector<float>& powers, float v) {
  // The sizes are tested first, so front and back are not reached on an empty list. The range test
  // is negated as a whole because a NaN speed fails both comparisons and must read 0.
  if (speeds.size() < 3 || powers.size() < 2 || !(v >= speeds.front() && v <= speeds.back())) {
    return 0.0f;
  }
  return utilities::InterpolateOnAscendingCurve(speeds.data(), powers.data(), std::min(speeds.size(), powers.size()),
                                                v);
}

// Speeds everywhere a bucket or a segment could be missed: a fine sweep,
// each stored speed and its two neighbouring floats, and ones without
// meaning.
std::vector<float> Probes(const std::vector<float>& speeds) {
  std::vector<float> probes = {NAN, INFINITY, -INFINITY, 0.0f, -0.0f, -3.0f};
  for (float v = -1.0f; v < 40.0f; v += 0.0137f) {
    probes.push_back(v);
  }
  // The segment chosen changes exactly at a stored speed, so an error in the bucket index or the
  // walk would show one float to either side of it.
  for (const float s : speeds) {
    probes.push_back(s);
    probes.push_back(std::nextafter(s, -INFINITY));
    probes.push_back(std::nextafter(s, INFINITY));
  }
  return probes;
}

TEST(PowerCurveLookup, ReadsEveryCurveBitForBitAsTheInterpolation) {
  struct SCase {
    const char* m_sWhat;
    std::vector<float> m_afSpeeds;
    std::vector<float> m_afPowers;
  };
  std::vector<float> even;
  std::vector<float> evenPowers;
  // A step of 0.5 is exact in binary, so the sweep lands on 25 and gives 45 points. Their span of
  // 22 over a narrowest run of 0.5 makes 44 buckets.
  for (float v = 3.0f; v <= 25.0f; v += 0.5f) {
    even.push_back(v);
    evenPowers.push_back(std::min(3000.0f, 3000.0f * std::pow((v - 3.0f) / 9.0f, 3.0f)));
  }
  // Each curve takes a different path through Build. The run of 1e-4 in a span of 25 asks for
  // about 250000 buckets and is held to 4096, so one bucket covers several segments and the walk
  // has to step. Speeds out of order, a NaN and an infinite span leave the bucket table empty, so
  // each lookup searches. With four speeds and three powers, speeds from 20 to 25 read the last
  // paired power, 2000.
  const SCase cases[] = {
      {"every 0.5 m/s", even, evenPowers},
      {"uneven steps", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25},
       {0, 66, 154, 282, 460, 696, 996, 1341, 1661, 1866, 1958, 1988, 2000, 2000, 2000}},
      {"storm control: power falling", {3, 10, 25, 26.5f, 30}, {0, 2000, 2000, 1200, 0}},
      {"a repeated speed (a step)", {3, 8, 8, 8, 20}, {0, 500, 900, 1400, 2000}},
      {"a run below 1e-5 m/s", {3, 8, 8.000005f, 20}, {0, 500, 900, 2000}},
      {"a run far narrower than the rest", {0, 1e-4f, 2e-4f, 12.5f, 25}, {0, 1, 2, 1000, 2000}},
      {"negative and zero powers", {-2, 0, 5, 9}, {-0.0f, 0.0f, -10.0f, 40.0f}},
      {"more speeds than powers", {3, 10, 20, 25}, {0, 1000, 2000}},
      {"more powers than speeds", {3, 10, 25}, {0, 1000, 2000, 5000}},
      {"speeds out of order", {3, 12, 7, 20, 25}, {0, 1200, 700, 2000, 2000}},
      {"a NaN speed", {3, 8, NAN, 20, 25}, {0, 500, 900, 2000, 2000}},
      {"an infinite last speed", {3, 8, 20, INFINITY}, {0, 500, 2000, 2000}},
  };
  for (const SCase& c : cases) {
    CPowerCurveLookup lookup;
    lookup.Build(1.225f, c.m_afSpeeds, c.m_afPowers);
    ASSERT_TRUE(lookup.IsUsable()) << c.m_sWhat;
    for (const float v : Probes(c.m_afSpeeds)) {
      const float expected = Reference(c.m_afSpeeds, c.m_afPowers, v);
      const float read = lookup.PowerAt(v);
      // Bytes are compared because == would take -0 for 0 and would fail on two equal NaNs.
      EXPECT_TRUE(std::memcmp(&expected, &read, sizeof(float)) == 0)
          << c.m_sWhat << " at " << v << ": " << read << " against " << expected;
    }
  }
}

TEST(PowerCurveLookup, FactorsFollowTheDensityAskedForAndTheCurvesDensity) {
  const std::vector<float> speeds = {3, 10, 25};
  const std::vector<float> powers = {0, 1000, 2000};
  CPowerCurveLookup lookup;
  lookup.Build(1.225f, speeds, powers);
  // Asked in turn, so each answer replaces the one kept before it.
  for (const float density : {1.1f, 1.225f, 1.1f, 1.3f, 1.3f, 1e-4f, 0.0f, -1.0f, NAN, 1.1f}) {
    const float ratio = density / 1.225f;
    // A density of 1e-4 gives a ratio near 0.00008, below the limit; 0, -1 and NaN fail the same
    // comparison.
    const bool usable = ratio >= 0.001f;
    const float pitch = lookup.GetPitchFactor(density);
    const float stall = lookup.GetStallFactor(density);
    if (!usable) {
      EXPECT_TRUE(std::isnan(pitch) && std::isnan(stall)) << density;
      continue;
    }
    // Exact equality holds only while the lookup uses this same single-precision exponent; another
    // way to take a cube root could differ in the last bit.
    EXPECT_EQ(pitch, std::pow(ratio, 0.33333334f)) << density;
    EXPECT_EQ(stall, ratio) << density;
  }
  // Rebuilt at another density, the kept factor is not read again.
  EXPECT_EQ(lookup.GetStallFactor(1.1f), 1.1f / 1.225f);
  // Build resets the whole object, kept factors included. Without that, density 1.1 would still
  // read about 0.898 from the earlier curve instead of 1.
  lookup.Build(1.1f, speeds, powers);
  EXPECT_EQ(lookup.GetStallFactor(1.1f), 1.0f);
  EXPECT_EQ(lookup.GetPitchFactor(1.1f), 1.0f);
  // A copy keeps its own.
  CPowerCurveLookup copy = lookup;
  copy.Build(2.2f, speeds, powers);
  EXPECT_EQ(copy.GetStallFactor(1.1f), 0.5f);
  EXPECT_EQ(lookup.GetStallFactor(1.1f), 1.0f);
}

TEST(PowerCurveLookup, UnusableCurves) {
  struct SCase {
    const char* m_sWhat;
    float m_fDensity;
    std::vector<float> m_afSpeeds;
    std::vector<float> m_afPowers;
  };
  const SCase cases[] = {
      {"no points", 1.225f, {}, {}},
      {"two speeds", 1.225f, {3, 25}, {0, 2000}},
      {"one power", 1.225f, {3, 10, 25}, {100}},
      {"density 0", 0.0f, {3, 10, 25}, {0, 1000, 2000}},
      {"a negative density", -1.0f, {3, 10, 25}, {0, 1000, 2000}},
      {"a NaN density", NAN, {3, 10, 25}, {0, 1000, 2000}},
  };
  for (const SCase& c : cases) {
    CPowerCurveLookup lookup;
    lookup.Build(c.m_fDensity, c.m_afSpeeds, c.m_afPowers);
    EXPECT_FALSE(lookup.IsUsable()) << c.m_sWhat;
    // A speed of 10 lies inside most of these curves, yet reads 0: an unusable lookup keeps its
    // default range of 0 to -1, which holds no speed.
    EXPECT_EQ(lookup.PowerAt(10.0f), 0.0f) << c.m_sWhat;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
