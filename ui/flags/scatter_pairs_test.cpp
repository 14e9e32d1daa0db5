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

// The pairs at the steps of segments before, over, across gaps in and
// after the list's steps: those of the list's steps in a segment, in order.
TEST(ScatterPairs, PickedPairsAreTheListsAtTheSegmentsSteps) {
  using aeolyx_engine_lib::CSegment;
  const std::vector<std::int64_t> steps = {2, 3, 4, 7, 8, 9, 10, 15, 20, 21};
  std::vector<float> x;
  std::vector<float> y;
  for (const std::int64_t step : steps) {
    x.push_back(static_cast<float>(step) * 0.5f);
    y.push_back(static_cast<float>(step) + 100.0f);
  }
  const std::vector<std::vector<CSegment>> cases = {
      {},
      {CSegment(0, 1)},
      {CSegment(0, 30)},
      {CSegment(3, 3), CSegment(5, 6), CSegment(8, 15)},
      {CSegment(4, 7), CSegment(21, 40)},
      {CSegment(2, 2), CSegment(10, 10), CSegment(16, 19), CSegment(20, 20)},
  };
  for (const std::vector<CSegment>& segments : cases) {
    std::vector<float> wantX;
    std::vector<float> wantY;
    std::vector<std::int64_t> wantSteps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      for (const CSegment& segment : segments) {
        if (steps[i] >= segment.m_iFirst && steps[i] <= segment.m_iLast) {
          wantX.push_back(x[i]);
          wantY.push_back(y[i]);
          wantSteps.push_back(steps[i]);
        }
      }
    }
    std::vector<float> pickedX = {9.0f};
    std::vector<float> pickedY;
    std::vector<std::int64_t> pickedSteps;
    PickPairs(x, y, steps, segments, pickedX, pickedY, pickedSteps);
    EXPECT_EQ(pickedX, wantX) << segments.size() << " segments";
    EXPECT_EQ(pickedY, wantY) << segments.size() << " segments";
    EXPECT_EQ(pickedSteps, wantSteps) << segments.size() << " segments";
  }
}

}  // namespace
}  // namespace ui
