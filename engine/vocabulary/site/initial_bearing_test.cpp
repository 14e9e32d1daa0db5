#include "engine/vocabulary/site/initial_bearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using aeolyx_engine_lib::GetInitialBearing;

// Angular difference, so that 359.9999 and 0 count as close.
double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

TEST(InitialBearing, AgreesWithGeodesicsOnASphereInEveryQuadrant) {
  // Expected values: python3-geographiclib 2.0,
  // Geodesic(6371000, 0).Inverse(lat1, lon1, lat2, lon2)["azi1"] % 360 (a
  // sphere, flattening 0), rounded to 6 decimals.
  struct SCase {
    double lat1, lon1, lat2, lon2, bearing;
  };
  const SCase cases[] = {
      {0, 0, 1, 1, 44.995636},
      {10, 0, 9, 0, 180.0},
      {50, 10, 50, 9, 270.383026},
      {10, 0, 0, -10, 225.438549},
      // Long paths, where the quadrant of an arcsine goes wrong.
      {-33.9, 151.2, 51.5, -0.13, 319.112765},
      {51.5, -0.13, -33.9, 151.2, 60.780454},
      {40, -74, -30, 20, 111.722726},
      {-60, -170, 70, 170, 351.113778},
      // Nearly antipodal points.
      {0, 0, 0.5, 179.5, 44.998909},
      {10, 20, -9.9, -159.9, 315.425502},
      {-45, 100, 44.9, -80.2, 125.170164},
      // Over the pole, and across the date line.
      {89, 0, 89, 180, 0.0},
      {0, 179.9, 0, -179.9, 90.0},
  };
  for (const SCase& c : cases) {
    const double bearing = GetInitialBearing(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_GE(bearing, 0.0);
    EXPECT_LT(bearing, 360.0);
    EXPECT_LT(AngleBetween(bearing, c.bearing), 1e-5) << c.lat1 << ", " << c.lon1 << " to " << c.lat2 << ", " << c.lon2;
  }
}

TEST(InitialBearing, IsANumberForCoincidentAndAntipodalPoints) {
  EXPECT_EQ(GetInitialBearing(10, 0, 10, 0), 0.0);
  EXPECT_EQ(GetInitialBearing(-42.123456, 173.5, -42.123456, 173.5), 0.0);
  // Every direction leads to the antipode: any answer in range will do.
  for (const auto& [lat1, lon1, lat2, lon2] : {std::array{0.0, 0.0, 0.0, 180.0}, std::array{30.0, 40.0, -30.0, -140.0},
                                               std::array{90.0, 0.0, -90.0, 0.0}}) {
    const double bearing = GetInitialBearing(lat1, lon1, lat2, lon2);
    EXPECT_TRUE(bearing >= 0.0 && bearing < 360.0) << lat1 << ", " << lon1 << ": " << bearing;
  }
}

}  // namespace
