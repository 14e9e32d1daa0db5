// The vector-averaged direction of the downsampling workhorse.
#include "engine/analysis/workhorses/workhorse_downsample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

class VectorAverage : public ::testing::Test {
 protected:
  float Average(const Floats& directions, const Floats& speeds, bool& averaged) {
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, directions.size());
    CDataColumn& d = testing::AddColumn(frame, "D", 5, 1);
    d.GetValuesForWriting(TestWriteKey()) = directions;
    CDataColumn* s = nullptr;
    if (!speeds.empty()) {
      s = &testing::AddColumn(frame, "S", 3, 1);
      s->GetValuesForWriting(TestWriteKey()) = speeds;
    }
    float direction = 0.0f;
    averaged = CWorkhorseDownsample().VectorAverageDirection(
        d, s, CSegmentChain(frame, CSegment(0, static_cast<std::int64_t>(directions.size()) - 1)), direction);
    return direction;
  }
};

TEST_F(VectorAverage, DirectionOfTheMeanVector) {
  const struct {
    Floats m_afDirections;
    Floats m_afSpeeds;
    bool m_bAveraged;
    float m_fDirection;
  } cases[] = {
      {{90.0f}, {10.0f}, true, 90.0f},
      {{350.0f, 10.0f}, {5.0f, 5.0f}, true, 0.0f},  // across north, not 180
      {{0.0f, 90.0f}, {1.0f, 20.0f}, true, 87.1376f},  // weighted by the speeds
      {{0.0f, 90.0f}, {}, true, 45.0f},               // unit vectors without a speed
      {{30.0f, 60.0f}, {0.0f, 0.0f}, false, M},       // calm steps have no direction
      {{90.0f, 270.0f}, {4.0f, 4.0f}, false, M},      // vectors that cancel out
      {{90.0f, 90.0f}, {3.0f, 5.0f}, true, 90.0f},    // a mean vector due west
      {{270.0f}, {2.0f}, true, 270.0f},               // and due east
      {{30.0f, 60.0f}, {5.0f, M}, false, M},          // a missing speed makes the mean missing
  };
  for (const auto& c : cases) {
    bool averaged = false;
    const float direction = Average(c.m_afDirections, c.m_afSpeeds, averaged);
    EXPECT_EQ(averaged, c.m_bAveraged) << c.m_fDirection;
    if (c.m_fDirection == M) {
      EXPECT_EQ(direction, M);
    } else {
      const float off = std::fabs(direction - c.m_fDirection);
      EXPECT_LT(std::min(off, 360.0f - off), 1e-3f) << direction;
    }
  }
}

// The components point where the wind blows to; the speed's missing value
// makes both missing, and without a speed column every step is a unit
// vector. A chain on a copy of the grid shifted by whole steps is moved onto
// it; steps outside the chain keep what they held.
TEST_F(VectorAverage, SpeedVectorComponents) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
  CDataColumn& d = testing::AddColumn(frame, "D", 5, 1);
  d.GetValuesForWriting(TestWriteKey()) = {90.0f, 180.0f, 0.0f, 45.0f};
  CDataColumn& s = testing::AddColumn(frame, "S", 3, 1);
  s.GetValuesForWriting(TestWriteKey()) = {10.0f, 2.0f, M, 4.0f};
  CDataColumn& north = testing::AddColumn(frame, "SpdN", 3, 1);
  CDataColumn& east = testing::AddColumn(frame, "SpdE", 3, 1);
  const CWorkhorseDownsample workhorse;
  // Steps 1 and 2 named on a grid that starts one step later.
  CSegmentChain shifted(CTimeContext(testing::T("2020-01-01T00:10"), testing::kTenMinutes), CSegment(0, 1));
  workhorse.FillSpeedVectorComponents(&s, d, north, east, shifted);
  const Floats expectedNorth{1.0f, 2.0f, M, 1.0f};
  const Floats expectedEast{1.0f, 0.0f, M, 1.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(north.GetValues()[i], expectedNorth[i], 1e-5f) << i;
    EXPECT_NEAR(east.GetValues()[i], expectedEast[i], 1e-5f) << i;
  }
  workhorse.FillSpeedVectorComponentsForAllTimeSteps(nullptr, d, north, east);
  EXPECT_NEAR(north.GetValues()[0], 0.0f, 1e-5f);
  EXPECT_NEAR(east.GetValues()[0], -1.0f, 1e-5f);
  EXPECT_NEAR(north.GetValues()[2], -1.0f, 1e-5f);  // a unit vector also where the speed is missing
  // Component columns on another grid are left alone.
  CDataFrame other;
  testing::SetGrid(other, "2020-01-01T00:00", testing::kTenMinutes * 2, 4);
  CDataColumn& otherNorth = testing::AddColumn(other, "SpdN", 3, 1);
  workhorse.FillSpeedVectorComponentsForAllTimeSteps(&s, d, otherNorth, east);
  EXPECT_EQ(otherNorth.GetValues(), Floats(4, 1.0f));
}

// The same steps named on a grid shifted by whole steps give the same mean.
TEST_F(VectorAverage, ChainOnAShiftedGrid) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
  CDataColumn& d = testing::AddColumn(frame, "D", 5, 1);
  d.GetValuesForWriting(TestWriteKey()) = {350.0f, 10.0f, 40.0f};
  float direct = 0.0f;
  float shifted = 0.0f;
  const CWorkhorseDownsample workhorse;
  ASSERT_TRUE(workhorse.VectorAverageDirection(d, nullptr, CSegmentChain(frame, CSegment(1, 2)), direct));
  ASSERT_TRUE(workhorse.VectorAverageDirection(
      d, nullptr, CSegmentChain(CTimeContext(testing::T("2019-12-31T23:00"), testing::kTenMinutes), CSegment(7, 8)),
      shifted));
  EXPECT_NEAR(direct, 25.0f, 1e-3f);
  EXPECT_FLOAT_EQ(shifted, direct);
}

TEST_F(VectorAverage, OnlyForDirectionMeansOfTheFrame) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
  testing::AddColumn(frame, "D", 5, 1).GetValuesForWriting(TestWriteKey()) = {10.0f, M, 20.0f};
  testing::AddColumn(frame, "DSD", 5, 2);
  float direction = -1.0f;
  std::uint64_t count = 99;
  const CWorkhorseDownsample workhorse;
  EXPECT_FALSE(workhorse.GetVectorAveragedDirection(frame, "DSD", CFilterCriteria(frame), direction, count));
  EXPECT_EQ(direction, 0.0f);
  EXPECT_EQ(count, 99u);
  ASSERT_TRUE(workhorse.GetVectorAveragedDirection(frame, "D", CFilterCriteria(frame), direction, count));
  EXPECT_EQ(count, 2u);
  EXPECT_NEAR(direction, 15.0f, 1e-3f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
