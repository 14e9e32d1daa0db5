/*
 * Checks the dew point against a table of double-precision values, then the cap at 100 % and the
 * passing on of a NaN humidity.
 */
#include "engine/foundation/numbers/dew_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using utilities::CalculateDewPoint;

TEST(DewPoint, MagnusForm) {
  // testdata/crosscheck/dew_point.py
  const struct {
    float t, rh;
    double dew;
  } cases[] = {
      {-2, 50, -11.043745190766934}, {-2, 100, -2.0}, {10, 80, 6.710481839048119},
      {-3, 0, -107.79524400687369},  // 0 % counts as 1e-6
      {-3, 150, -3.0},               // above 100 % counts as 100 %
      {25, 30, 6.236756326128086},   {20, 50, 9.270085985370075}, {-10, 80, -12.793797859971084},
  };
  for (const auto& c : cases) {
    // The function works in single precision, so the results are compared within 2e-4 °C, not
    // exactly.
    EXPECT_NEAR(CalculateDewPoint(c.t, c.rh), c.dew, 2e-4) << c.t << " " << c.rh;
  }
  // Saturated air gives the temperature itself, also above 100 %.
  EXPECT_EQ(CalculateDewPoint(12.5f, 130.0f), CalculateDewPoint(12.5f, 100.0f));
  // NaN compares false with both limits, so neither replaces it.
  EXPECT_TRUE(std::isnan(CalculateDewPoint(5.0f, std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
