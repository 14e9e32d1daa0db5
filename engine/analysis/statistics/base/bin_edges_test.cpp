#include "engine/analysis/statistics/base/bin_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

CBinSettings Bins(COptionalFloat width, COptionalFloat start, bool half) {
  CBinSettings bins;
  bins.m_fBinWidth = width;
  bins.m_fBinStart = start;
  bins.m_bFirstBinHalfWidth = half;
  return bins;
}

const COptionalFloat kUnset;
COptionalFloat Set(float value) { return COptionalFloat(value, true); }

// Hand-computed edges: first, second, last edge and their number.
struct SEdgesCase {
  const char* m_sName;
  float m_fMinimum;
  float m_fMaximum;
  std::uint64_t m_nFewest;
  std::uint64_t m_nMost;
  CBinSettings m_bins;
  std::size_t m_nEdges;
  float m_fFirst;
  float m_fSecond;
  float m_fLast;
};

TEST(BinEdges, HandComputedTable) {
  const SEdgesCase cases[] = {
      // Nice range 0 to 20, minor step 1: 20 bins doubled to 40.
      {"automatic", 0.3f, 17.6f, 40, 80, CBinSettings(), 41, 0.0f, 0.5f, 20.0f},
      // 2000 bins of 0.5 is above 500.1: 0 to 1000 in 10 minor steps, doubled to 40.
      {"user width too narrow", 0.0f, 1000.0f, 40, 80, Bins(Set(0.5f), kUnset, false), 41, 0.0f, 25.0f, 1000.0f},
      {"user width", 0.3f, 17.6f, 40, 80, Bins(Set(2.0f), kUnset, false), 11, 0.0f, 2.0f, 20.0f},
      // Half first bin: 0, 0.5, 1.5, ..., 9.5, 10.5 (the first at or past 10).
      {"half first bin", 0.0f, 10.0f, 5, 10, Bins(Set(1.0f), Set(0.0f), true), 12, 0.0f, 0.5f, 10.5f},
      // All values 5: widened to 2.5 .. 7.5, rounded to 2 .. 8, 12 minor steps doubled to 48.
      {"equal ends", 5.0f, 5.0f, 40, 80, CBinSettings(), 49, 2.0f, 2.125f, 8.0f},
      // A start above the data: the end is 1.1 x the start.
      {"start above the data", 0.0f, 10.0f, 5, 10, Bins(kUnset, Set(50.0f), false), 11, 50.0f, 50.5f, 55.0f},
      // A negative start whose 1.1-fold lies below it: one unit above the start.
      {"negative start above the data", -20.0f, -10.0f, 5, 10, Bins(kUnset, Set(-5.0f), false), 11, -5.0f,
       -4.9f, -4.0f},
      // Turbulence by speed allows 0 bins as the lower bound.
      {"zero lower bound", 0.0f, 25.0f, 0, 100, CBinSettings(), 26, 0.0f, 1.0f, 25.0f},
  };
  for (const SEdgesCase& c : cases) {
    std::vector<float> edges{99.0f};
    ASSERT_TRUE(CalculateBinEdges(c.m_fMinimum, c.m_fMaximum, c.m_nFewest, c.m_nMost, c.m_bins, edges)) << c.m_sName;
    ASSERT_EQ(edges.size(), c.m_nEdges) << c.m_sName;
    EXPECT_FLOAT_EQ(edges[0], c.m_fFirst) << c.m_sName;
    EXPECT_FLOAT_EQ(edges[1], c.m_fSecond) << c.m_sName;
    EXPECT_FLOAT_EQ(edges.back(), c.m_fLast) << c.m_sName;
  }
}

// The fill stops at the first edge at or past the end, or within a
// relative 1e-4 below it, so the outer edge never leaves a sliver bin.
TEST(BinEdges, LastEdgeIsTheFirstAtTheEndWithinTheTolerance) {
  for (const float start : {0.1f, 0.3f, 1.1f}) {
    for (const float width : {0.1f, 0.2f, 0.7f}) {
      for (const float maximum : {2.2f, 2.9f, 6.4f, 9.3f}) {
        std::vector<float> edges;
        ASSERT_TRUE(CalculateBinEdges(0.0f, maximum, 5, 10, Bins(Set(width), Set(start), false), edges));
        float end = 0.0f;
        utilities::GetNiceAxisMaximum(start, maximum, end);
        const auto reached = [end](float edge) { return edge >= end || utilities::AreAlmostEqual(edge, end, 1e-4); };
        ASSERT_GE(edges.size(), 2u);
        EXPECT_TRUE(reached(edges.back())) << start << " " << width << " " << maximum;
        EXPECT_FALSE(reached(edges[edges.size() - 2])) << start << " " << width << " " << maximum;
        EXPECT_NEAR(edges[1] - edges[0], width, 1e-5f);
      }
    }
  }
}

// Values against the edges: an interior edge opens the upper bin, the last
// edge closes the last bin, and the outer edges reach a relative 1e-4
// (an absolute one at 0) further.
TEST(BinEdges, ValuesAgainstTheEdges) {
  std::vector<float> edges;
  ASSERT_TRUE(CalculateBinEdges(0.3f, 17.6f, 40, 80, CBinSettings(), edges));
  struct SCase {
    float m_fValue;
    bool m_bInside;
    std::size_t m_nBin;
  };
  const SCase cases[] = {
      {0.5f, true, 1},   {0.49999f, true, 0},   {20.0f, true, 39},      {20.0019f, true, 39},
      {20.003f, false, 0}, {0.0f, true, 0},     {-0.00009f, true, 0}, {-0.0002f, false, 0},
  };
  for (const SCase& c : cases) {
    std::size_t lower = 0;
    std::size_t upper = 0;
    ASSERT_EQ(utilities::FindBracketingIndices(edges, c.m_fValue, lower, upper), c.m_bInside) << c.m_fValue;
    if (c.m_bInside) {
      EXPECT_EQ(lower, c.m_nBin) << c.m_fValue;
    }
  }
}

TEST(BinEdges, RefusesInputsThatAreNotFinite) {
  struct SCase {
    const char* m_sName;
    float m_fMinimum;
    float m_fMaximum;
    std::uint64_t m_nMost;
    CBinSettings m_bins;
  };
  const SCase cases[] = {
      {"NaN maximum", 0.0f, kNaN, 80, CBinSettings()},
      {"NaN minimum", kNaN, 10.0f, 80, CBinSettings()},
      {"infinite maximum", 0.0f, kInf, 80, CBinSettings()},
      {"infinite minimum", -kInf, 10.0f, 80, CBinSettings()},
      {"range beyond a float", -3e38f, 3e38f, 80, CBinSettings()},
      {"NaN width", 0.0f, 10.0f, 80, Bins(Set(kNaN), kUnset, false)},
      {"infinite width", 0.0f, 10.0f, 80, Bins(Set(kInf), kUnset, false)},
      {"NaN start", 0.0f, 10.0f, 80, Bins(kUnset, Set(kNaN), false)},
      {"infinite start", 0.0f, 10.0f, 80, Bins(kUnset, Set(-kInf), false)},
      {"bin count beyond its bounds", 0.0f, 10.0f, kMostBinsAllowed + 1, CBinSettings()},
  };
  for (const SCase& c : cases) {
    std::vector<float> edges{1.0f, 2.0f};
    EXPECT_FALSE(CalculateBinEdges(c.m_fMinimum, c.m_fMaximum, 40, c.m_nMost, c.m_bins, edges)) << c.m_sName;
    EXPECT_TRUE(edges.empty()) << c.m_sName;
  }
  std::vector<float> edges{1.0f};
  EXPECT_FALSE(CalculateBinEdges(0.0f, 10.0f, kMostBinsAllowed + 1, 80, CBinSettings(), edges));
  EXPECT_TRUE(edges.empty());
  // 10,000 bins over 10,000 to 10,002: a width below the start's precision.
  edges = {1.0f};
  EXPECT_FALSE(CalculateBinEdges(0.0f, 10002.0f, kMostBinsAllowed, kMostBinsAllowed,
                                 Bins(kUnset, Set(10000.0f), false), edges));
  EXPECT_TRUE(edges.empty());
  // An unset width or start may hold anything.
  EXPECT_TRUE(CalculateBinEdges(0.0f, 10.0f, 5, 10, Bins(COptionalFloat(kNaN, false), kUnset, false), edges));
}

TEST(BinEdges, OverValuesAndWithoutSettings) {
  std::vector<float> expected;
  ASSERT_TRUE(CalculateBinEdges(0.3f, 17.6f, 40, 80, CBinSettings(), expected));
  std::vector<float> edges;
  ASSERT_TRUE(CalculateBinEdgesForValues({5.0f, 17.6f, 0.3f, 9.0f}, 40, 80, CBinSettings(), edges));
  EXPECT_EQ(edges, expected);
  ASSERT_TRUE(CalculateDefaultBinEdges(0.3f, 17.6f, 40, 80, edges));
  EXPECT_EQ(edges, expected);
  // No values: the range 0 to 0, widened to 0 to 1.
  ASSERT_TRUE(CalculateBinEdgesForValues({}, 40, 80, CBinSettings(), edges));
  EXPECT_EQ(edges.front(), 0.0f);
  EXPECT_FLOAT_EQ(edges.back(), 1.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
