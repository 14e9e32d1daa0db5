#pragma once
// The range of a point's signed decimal degrees: latitudes -90 to 90,
// longitudes -180 to 360 (some sources count east round to 360). A value
// beyond it comes from damage or a false conversion, and no form of the
// location (degrees, minutes and seconds in whole numbers above all) can
// hold it.

#include <cmath>

namespace aeolyx_engine_lib {

inline bool IsOnTheGlobe(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 && longitude >= -180.0 &&
         longitude <= 360.0;
}

}  // namespace aeolyx_engine_lib
