#include "engine/foundation/numbers/curves_and_directions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using utilities::CurvePoint;

TEST(Curves, InterpolatesInAnyPointOrder) {
  const std::vector<CurvePoint> ascending = {{1, 10}, {2, 20}};
  const std::vector<CurvePoint> descending = {{2, 20}, {1, 10}};
  const std::vector<CurvePoint> shuffled = {{2, 20}, {1, 10}, {3, 40}, {2.5f, 25}};
  for (const auto& points : {ascending, descending}) {
    EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve(points, 1.5f), 15);
    EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve(points, 0), 10);
    EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve(points, 3), 20);
  }
  EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve(shuffled, 2.75f), 32.5f);
  // A NaN x is held at the last point, as the search past the end would
  // read beyond the points.
  EXPECT_EQ(utilities::InterpolateOnCurve(shuffled, std::nanf("")), 40);
  EXPECT_EQ(utilities::InterpolateOnCurve(std::vector<float>{2, 1, 3}, std::vector<float>{20, 10, 40}, std::nanf("")), 40);
  const float xs[] = {1, 2};
  const float ys[] = {10, 20};
  EXPECT_EQ(utilities::InterpolateOnAscendingCurve(xs, ys, 2, std::nanf("")), 20);
  EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve({}, 1), -1);
  EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve({{2, 8}}, 3), 12);  // a line through the origin
  EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve({{0, 8}}, 3), 8);
  EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve({{1, 10}, {1.000001f, 30}, {2, 40}}, 1.0000005f), 20);  // a step
  EXPECT_FLOAT_EQ(utilities::InterpolateOnCurve(std::vector<float>{1, 2, 3}, std::vector<float>{10, 20}, 5), 20);
}

// The parallel-array form gives what the pair form gives on ascending
// points, at the ends, on a vertical step and at every point.
TEST(Curves, InterpolatesParallelAscendingArraysAsPairs) {
  const std::vector<float> xs = {1, 1.000001f, 2, 4, 4, 7};
  const std::vector<float> ys = {10, 30, 40, 0, 80, 20};
  std::vector<CurvePoint> points;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    points.emplace_back(xs[i], ys[i]);
  }
  for (const float x : {0.0f, 1.0f, 1.0000005f, 1.5f, 2.0f, 3.99f, 4.0f, 5.5f, 7.0f, 9.0f}) {
    EXPECT_EQ(utilities::InterpolateOnAscendingCurve(xs.data(), ys.data(), xs.size(), x),
              utilities::InterpolateOnAscendingCurve(points, x))
        << x;
  }
  EXPECT_FLOAT_EQ(utilities::InterpolateOnAscendingCurve(xs.data(), ys.data(), 1, 5), 10);
}

// Two vectors interpolate as their pairs do, whether the xs ascend (taken
// without pairing), descend, come in no order or hold one point.
TEST(Curves, InterpolatesTwoVectorsAsTheirPairs) {
  const struct {
    std::vector<float> xs;
    std::vector<float> ys;
  } cases[] = {
      {{1, 1.000001f, 2, 4, 4, 7}, {10, 30, 40, 0, 80, 20}},
      {{7, 4, 2, 1}, {20, 80, 40, 10}},
      {{2, 1, 3, 2.5f}, {20, 10, 40, 25}},
      {{2}, {8}},
  };
  for (const auto& c : cases) {
    std::vector<CurvePoint> points;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      points.emplace_back(c.xs[i], c.ys[i]);
    }
    for (const float x : {0.0f, 1.0f, 1.0000005f, 1.5f, 2.0f, 2.75f, 3.99f, 4.0f, 5.5f, 7.0f, 9.0f}) {
      EXPECT_EQ(utilities::InterpolateOnCurve(c.xs, c.ys, x), utilities::InterpolateOnCurve(points, x))
          << c.xs.size() << " points at " << x;
    }
  }
}

TEST(Curves, BracketsWithToleranceAtTheEnds) {
  struct Case {
    std::vector<float> values;
    float x;
    bool found;
    std::size_t lower;
    std::size_t upper;
  };
  const std::vector<float> up = {0, 10, 20};
  const std::vector<float> down = {20, 10, 0};
  const Case cases[] = {
      {up, 15, true, 1, 2},         {up, 20.0001f, true, 1, 2}, {up, 25, false, 2, 2},
      {up, -1, false, 0, 0},        {up, 10, true, 1, 2},       {up, 0, true, 0, 1},
      {down, 15, true, 0, 1},       {down, 25, false, 0, 0},    {down, -1, false, 2, 2},
      {{}, 1, false, 0, 0},         {up, std::nanf(""), false, 0, 0},
  };
  for (const Case& c : cases) {
    std::size_t lower = 99;
    std::size_t upper = 99;
    EXPECT_EQ(utilities::FindBracketingIndices(c.values, c.x, lower, upper), c.found) << c.x;
    EXPECT_EQ(lower, c.lower) << c.x;
    EXPECT_EQ(upper, c.upper) << c.x;
  }
}

TEST(Directions, NormalisesAndMeasuresAngles) {
  EXPECT_FLOAT_EQ(utilities::NormalizeDirection(370), 10);
  EXPECT_FLOAT_EQ(utilities::NormalizeDirection(-10.5f), 349.5f);
  EXPECT_FLOAT_EQ(utilities::NormalizeDirection(720), 0);
  EXPECT_FLOAT_EQ(utilities::NormalizeDirection(2e7f), 0);
  EXPECT_LT(utilities::NormalizeDirection(-1e-6f), 360.0f);
  const float pi = 4.0f * std::atan(1.0f);
  EXPECT_FLOAT_EQ(utilities::Atan2(1, 1), pi / 4);
  EXPECT_FLOAT_EQ(utilities::Atan2(-1, -1), -3 * pi / 4);
  EXPECT_FLOAT_EQ(utilities::Atan2(-1, 0), pi);
  EXPECT_FLOAT_EQ(utilities::Atan2(0, -2), -pi / 2);
  EXPECT_FLOAT_EQ(utilities::Atan2(0, 0), 0);
}

// The direction a mean wind vector comes from, by the angle of the vector
// in its quadrant: vectors due east or west have no north component, and a
// vector of no length has no direction.
TEST(Directions, OfTheMeanVector) {
  const struct {
    double m_dNorth;
    double m_dEast;
    double m_dMeanLength;
    bool m_bDefined;
    float m_fDirection;
  } cases[] = {
      {0.0, -5.0, 5.0, true, 90.0f},     // blowing west: from the east
      {0.0, 5.0, 5.0, true, 270.0f},     // blowing east: from the west
      {-5.0, 0.0, 5.0, true, 0.0f},      // blowing south: from the north
      {5.0, 0.0, 5.0, true, 180.0f},
      {-1.0, -1.0, 2.0, true, 45.0f},
      {1.0, 1.0, 2.0, true, 225.0f},
      {0.0, 0.0, 5.0, false, -1.0f},     // opposite vectors cancel out
      {1e-6, -1e-6, 5.0, false, -1.0f},  // no length against the vectors averaged
      {0.0, 0.0, 0.0, false, -1.0f},     // calm steps
  };
  for (const auto& c : cases) {
    float direction = -1.0f;
    EXPECT_EQ(utilities::GetDirectionOfMeanVector(c.m_dNorth, c.m_dEast, c.m_dMeanLength, direction), c.m_bDefined)
        << c.m_dNorth << " " << c.m_dEast;
    EXPECT_NEAR(direction, c.m_fDirection, 1e-4f) << c.m_dNorth << " " << c.m_dEast;
  }
  // A wind from 90 degrees at 10 m/s points west.
  float north = 1.0f;
  float east = 0.0f;
  utilities::GetSpeedVectorComponents(10.0f, 90.0f, north, east);
  EXPECT_NEAR(north, 0.0f, 1e-5f);
  EXPECT_NEAR(east, -10.0f, 1e-5f);
}

// The fast arc tangent never changes a direction: every result is the
// float the library's std::atan2 gives, for vectors of every magnitude and
// quadrant and for vectors whose degrees lie a hair from the midpoint
// between two floats (where the approximation hands over to the library).
TEST(Directions, OfTheMeanVectorAsTheLibraryGivesIt) {
  const auto library = [](double north, double east) {
    return utilities::NormalizeDirection(static_cast<float>(std::atan2(east, north) * 45.0 / std::atan(1.0)) +
                                         180.0f);
  };
  std::vector<std::pair<double, double>> vectors{{1.0, 0.0},  {-1.0, 0.0},    {0.0, 1.0},   {0.0, -1.0},
                                                 {1.0, 1.0},  {-1.0, 1e-300}, {1e-9, 1e9}, {3.0, -4.0}};
  std::uint64_t state = 42;
  const auto uniform = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < 200'000; ++i) {
    const double length = std::pow(10.0, 12.0 * uniform() - 6.0);
    const double angle = 2.0 * 3.14159265358979323846 * uniform();
    vectors.emplace_back(length * std::cos(angle), length * std::sin(angle));
    // Halfway between a float of degrees and the next one up.
    const auto degrees = static_cast<float>(360.0 * uniform() - 180.0);
    const double halfway = 0.5 * (static_cast<double>(degrees) + std::nextafter(degrees, 1000.0f));
    const double radians = halfway * 3.14159265358979323846 / 180.0;
    vectors.emplace_back(std::cos(radians), std::sin(radians));
  }
  std::size_t differing = 0;
  for (const auto& [north, east] : vectors) {
    float direction = -1.0f;
    ASSERT_TRUE(utilities::GetDirectionOfMeanVector(north, east, std::hypot(north, east), direction));
    const float expected = library(north, east);
    if (std::memcmp(&direction, &expected, sizeof direction) != 0) {
      ++differing;
      ADD_FAILURE() << north << " " << east << ": " << direction << " against " << expected;
    }
    if (differing > 5) {
      break;
    }
  }
}

TEST(Directions, SectorsAreCentredOnNorth) {
  EXPECT_FLOAT_EQ(utilities::GetSectorStart(0, 12), 345);
  EXPECT_FLOAT_EQ(utilities::GetSectorEnd(0, 12), 15);
  EXPECT_FLOAT_EQ(utilities::GetSectorStart(3, 4), 225);
  EXPECT_FLOAT_EQ(utilities::GetSectorStart(0, 1), 0);
  EXPECT_FLOAT_EQ(utilities::GetSectorEnd(0, 1), 360);
}

TEST(Directions, DegreesMinutesSecondsCarryInTheValuesSign) {
  struct Case {
    double value;
    int degrees;
    int minutes;
    float seconds;
  };
  const Case cases[] = {
      {12.5, 12, 30, 0},   {-12.5, -12, -30, 0},      {45.999999999, 46, 0, 0},
      {-45.999999999, -46, 0, 0}, {10.0125, 10, 0, 45},
  };
  for (const Case& c : cases) {
    int degrees = 0;
    int minutes = 0;
    float seconds = 0;
    utilities::DecimalToDegreesMinutesSeconds(c.value, degrees, minutes, seconds);
    EXPECT_EQ(degrees, c.degrees) << c.value;
    EXPECT_EQ(minutes, c.minutes) << c.value;
    EXPECT_NEAR(seconds, c.seconds, 1e-3) << c.value;
  }
}

}  // namespace
