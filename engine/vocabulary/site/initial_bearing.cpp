#include "engine/vocabulary/site/initial_bearing.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace aeolyx_engine_lib {
namespace {

std::int32_t Quantised(double degrees) { return static_cast<std::int32_t>(degrees * 360000.0 + 0.5); }

}  // namespace

double GetInitialBearing(double latitude1, double longitude1, double latitude2, double longitude2) {
  // Full precision: a rounded pi leaves sin of a half turn with a sign that
  // turns a due-north path over the pole into 359.99999.
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
  if (Quantised(longitude1) == Quantised(longitude2)) {
    return Quantised(latitude2) < Quantised(latitude1) ? 180.0 : 0.0;
  }
  const double phi1 = latitude1 * kRadiansPerDegree;
  const double phi2 = latitude2 * kRadiansPerDegree;
  const double delta = (longitude2 - longitude1) * kRadiansPerDegree;
  // atan2 finds the quadrant itself, on long and antipodal paths too.
  const double east = std::sin(delta) * std::cos(phi2);
  const double north = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(delta);
  const double bearing = std::fmod(std::atan2(east, north) * kDegreesPerRadian + 360.0, 360.0);
  return bearing >= 360.0 || !std::isfinite(bearing) ? 0.0 : bearing;
}

}  // namespace aeolyx_engine_lib
