#pragma once
// The initial bearing of the great circle from one point on the Earth to
// another, for the bearing between two sites.

namespace aeolyx_engine_lib {

// Degrees clockwise from north in [0, 360), from decimal degrees (south and
// west negative). Points on one meridian (compared at 1/360,000 degree) give
// 0 northwards or for the same point and 180 southwards; never NaN.
double GetInitialBearing(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace aeolyx_engine_lib
