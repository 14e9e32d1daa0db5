#include "ui/flags/scatter_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace ui {
namespace {

using aeolyx_engine_lib::MissingValue;

// Gaps in either list at block edges, in runs, everywhere and nowhere, in
// lists of many lengths: the pairs kept are the complete ones, in order,
// with their own steps.
TEST(ScatterPairs, OnlyCompletePairsAreKeptInOrderWithTheirSteps) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::size_t length;
    std::set<std::size_t> xGaps;
    std::set<std::size_t> yGaps;
  } cases[] = {
      {0, {}, {}},
      {5, {}, {2}},
      {16, {}, {}},
      {16, {0}, {15}},
      {17, {16}, {}},
      {47, {15, 16}, {31, 32, 46}},
      {100, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}},
      {100, {}, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57}},
      {64, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63}, {}},
  };
  for (const auto& c : cases) {
    std::vector<float> x;
    std::vector<float> y;
    std::vector<std::int64_t> steps;
    std::vector<float> wantX;
    std::vector<float> wantY;
    std::vector<std::int64_t> wantSteps;
    for (std::size_t i = 0; i < c.length; ++i) {
      // Missing values in one list and numbers that are none in the other.
      const float xi = c.xGaps.count(i) != 0 ? MissingValue : 0.5f * static_cast<float>(i);
      const float yi = c.yGaps.count(i) != 0 ? (i % 2 == 0 ? nan : MissingValue) : 100.0f - static_cast<float>(i);
      x.push_back(xi);
      y.push_back(yi);
      steps.push_back(static_cast<std::int64_t>(3 * i + 7));
      if (c.xGaps.count(i) == 0 && c.yGaps.count(i) == 0) {
        wantX.push_back(xi);
        wantY.push_back(yi);
        wantSteps.push_back(steps.back());
      }
    }
    KeepCompletePairs(x, y, steps);
    EXPECT_EQ(x, wantX) << "length " << c.length;
    EXPECT_EQ(y, wantY) << "length " << c.length;
    EXPECT_EQ(steps, wantSteps) << "length " << c.length;
  }
}

// Lists of unequal length are paired up to the shortest.
TEST(ScatterPairs, UnequalListsArePairedUpToTheShortest) {
  std::vector<float> x(40, 1.0f);
  std::vector<float> y(33, 2.0f);
  std::vector<std::int64_t> steps(50, 9);
  y[20] = MissingValue;
  KeepCompletePairs(x, y, steps);
  EXPECT_EQ(x.size(), 32u);
  EXPECT_EQ(y.size(), 32u);
  EXPECT_EQ(steps.size(), 32u);
}

}  // namespace
}  // namespace ui
