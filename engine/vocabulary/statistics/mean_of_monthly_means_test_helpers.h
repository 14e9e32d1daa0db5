#pragma once
// For tests of the means of a direction over months: directions of two
// months that plain and vector means tell apart, and the direction their
// weighted wind vectors come from, computed apart from the engine's code.

#include <cmath>

namespace aeolyx_engine_lib::testing {

// January's and February's direction; with or without an associated speed.
struct STwoMonthDirections {
  float m_fJanuary;
  float m_fFebruary;
  bool m_bWithSpeed;
};

// The plain mean of 350 and 10 degrees lies near 180, their vector mean
// near 0; 90 and 180 show the quadrant; equal months give their direction.
inline constexpr STwoMonthDirections kTwoMonthDirections[] = {
    {350.0f, 10.0f, true},
    {350.0f, 10.0f, false},
    {90.0f, 180.0f, true},
    {200.0f, 200.0f, true},
};

// The direction, in [0, 360), of the sum of the two months' vectors, each
// of the length of its weight.
inline float ExpectedDirectionOfTwoMonths(float january, float february, double januaryWeight,
                                          double februaryWeight) {
  const double kRadians = std::acos(-1.0) / 180.0;
  const double degrees =
      std::atan2(januaryWeight * std::sin(january * kRadians) + februaryWeight * std::sin(february * kRadians),
                 januaryWeight * std::cos(january * kRadians) + februaryWeight * std::cos(february * kRadians)) /
      kRadians;
  return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

}  // namespace aeolyx_engine_lib::testing
