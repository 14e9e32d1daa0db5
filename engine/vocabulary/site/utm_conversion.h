#pragma once
// Geodetic latitude and longitude to Universal Transverse Mercator
// coordinates and back on one of the reference ellipsoids (Transverse
// Mercator series of Snyder, USGS Professional Paper 1395).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace aeolyx_engine_lib {

struct SEllipsoid {
  std::int32_t m_iID;
  std::string_view m_szName;
  double m_dEquatorialRadius;
  double m_dEccentricitySquared;
};

// A row's identifier is its index; row 0 (WGS-84) is the default.
extern const std::array<SEllipsoid, 23> g_aEllipsoids;

// Latitude and longitude in signed degrees. Nothing is written for an
// ellipsoid outside the table or a point off the globe (IsOnTheGlobe).
void GeodeticToUTM(std::int32_t ellipsoid, double latitude, double longitude, double& northing, double& easting,
                   std::string& zone);
// The inverse: latitude and longitude in signed degrees. The zone text's
// leading number is the zone (0 when there is none); a band letter after
// M, or any lowercase letter, marks the northern hemisphere, anything else
// (no letter included) the southern one. Nothing is written for an
// ellipsoid outside the table.
void UTMToGeodetic(std::int32_t ellipsoid, double northing, double easting, const std::string& zone,
                   double& latitude, double& longitude);
// The latitude band letter of the zone text; 'Z' outside -80..84.
char GetUTMLatitudeBand(double latitude);

}  // namespace aeolyx_engine_lib
