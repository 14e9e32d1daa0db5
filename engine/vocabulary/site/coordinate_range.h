#pragma once
// The range of a point's signed decimal degrees: latitudes -90 to 90,
// longitudes -180 to 360 (some sources count east round to 360). A value
// beyond it comes from damage or a false conversion, and no form of the
// location (degrees, minutes and seconds in whole numbers above all) can
// hold it.

#include <cmath>
#include <string>

namespace aeolyx_engine_lib {

inline bool IsOnTheGlobe(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 && longitude >= -180.0 &&
         longitude <= 360.0;
}

// The detail of a warning of a position off the globe, whatever reads it
// (a database record, an older workbook, a logger file): "latitude 91,
// longitude -2.25", each number as the program writes numbers; one beyond
// a million degrees as "more than 1,000,000" (or "less than"), one that is
// no number as "not a number", so that the sentence stays whole.
std::string DescribePosition(double latitude, double longitude);
// One coordinate of such a detail, written the same way.
std::string CoordinateText(double value);

}  // namespace aeolyx_engine_lib
