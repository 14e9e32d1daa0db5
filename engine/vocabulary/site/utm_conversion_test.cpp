#include "engine/vocabulary/site/utm_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using aeolyx_engine_lib::GeodeticToUTM;
using aeolyx_engine_lib::GetUTMLatitudeBand;
using aeolyx_engine_lib::UTMToGeodetic;

TEST(UtmConversion, ZonesAndBands) {
  double northing = -1.0, easting = -1.0;
  std::string zone;
  GeodeticToUTM(0, 0.0, 3.0, northing, easting, zone);
  EXPECT_EQ(zone, "31N");
  EXPECT_NEAR(easting, 500000.0, 1e-6);
  EXPECT_NEAR(northing, 0.0, 1e-6);
  GeodeticToUTM(0, 60.0, 5.0, northing, easting, zone);
  EXPECT_EQ(zone, "32V");
  GeodeticToUTM(23, 10.0, 10.0, northing, easting, zone);  // no such ellipsoid
  EXPECT_EQ(zone, "32V");
  // A point off the globe (a damaged file's) leaves zone and grid as they
  // were: its zone number would convert any value to int.
  const double northingBefore = northing;
  for (const double longitude : {std::nan(""), std::numeric_limits<double>::infinity(), 2.5e11, -181.0}) {
    GeodeticToUTM(0, 10.0, longitude, northing, easting, zone);
    EXPECT_EQ(zone, "32V") << longitude;
  }
  GeodeticToUTM(0, std::nan(""), 10.0, northing, easting, zone);
  EXPECT_EQ(zone, "32V");
  EXPECT_EQ(northing, northingBefore);
  EXPECT_EQ(GetUTMLatitudeBand(84.0), 'X');
  EXPECT_EQ(GetUTMLatitudeBand(84.5), 'Z');
  EXPECT_EQ(GetUTMLatitudeBand(-80.5), 'Z');
  EXPECT_EQ(GetUTMLatitudeBand(-33.9), 'H');
}

// Eastings and northings from the exact transverse Mercator of PROJ 9.1
// (`proj +proj=utm +zone=Z [+south] +a=A +es=E -f %.4f`) on the same
// ellipsoid parameters, frozen here. The series agrees with it to a few
// millimetres, and the inverse brings every point back.
TEST(UtmConversion, AgreesWithPublishedCoordinatesBothWays) {
  struct SCase {
    int ellipsoid;
    double latitude;
    double longitude;
    const char* zone;
    double easting;
    double northing;
    double backTolerance;  // degrees
  };
  const SCase cases[] = {
      {0, -33.8688, 151.2093, "56H", 334368.6336, 6250948.3454, 1e-7},  // southern hemisphere
      {0, -33.9, 18.4, "34H", 259583.2217, 6245888.0455, 1e-7},
      {0, -60.0, -68.0, "19E", 555776.2668, 3348167.2646, 1e-7},
      {0, -10.0, -179.5, "1L", 225928.9466, 8893548.7218, 1e-7},
      {0, 60.0, 5.0, "32V", 276979.9264, 6658157.2024, 1e-7},   // Norway: zone 32, not 31
      {0, 78.0, 15.0, "33X", 500000.0000, 8658369.5858, 1e-7},  // Svalbard
      {0, 78.0, 8.0, "31X", 615914.5249, 8663320.2014, 1e-6},   // 5 degrees off its meridian
      {0, 71.9, 25.0, "35W", 430660.3043, 7978928.8594, 1e-7},
      {0, 10.0, 180.0, "1P", 171071.2639, 1106908.8542, 1e-7},  // 180 folds to -180, zone 1
      {14, 48.8566, 2.3522, "31U", 452480.2801, 5411824.3070, 1e-7},
      {1, 40.5, -73.5, "18T", 627106.4594, 4484124.1532, 1e-7},
  };
  for (const SCase& c : cases) {
    double northing = 0.0, easting = 0.0;
    std::string zone;
    GeodeticToUTM(c.ellipsoid, c.latitude, c.longitude, northing, easting, zone);
    EXPECT_EQ(zone, c.zone) << c.latitude << " " << c.longitude;
    EXPECT_NEAR(easting, c.easting, 0.005) << c.zone;
    EXPECT_NEAR(northing, c.northing, 0.005) << c.zone;

    double latitude = 0.0, longitude = 0.0;
    UTMToGeodetic(c.ellipsoid, c.northing, c.easting, c.zone, latitude, longitude);
    EXPECT_NEAR(latitude, c.latitude, c.backTolerance) << c.zone;
    // The point at 180 comes back as its twin at -180.
    EXPECT_NEAR(longitude, c.longitude == 180.0 ? -180.0 : c.longitude, c.backTolerance) << c.zone;
  }
}

TEST(UtmConversion, TheBandLetterDecidesTheHemisphere) {
  double northing = 0.0, easting = 0.0;
  std::string zone;
  GeodeticToUTM(0, 45.0, 15.0, northing, easting, zone);
  ASSERT_EQ(zone, "33T");
  const auto latitudeOf = [&](const std::string& text) {
    double latitude = 99.0, longitude = 99.0;
    UTMToGeodetic(0, northing, easting, text, latitude, longitude);
    return latitude;
  };
  EXPECT_NEAR(latitudeOf("33T"), 45.0, 1e-7);
  EXPECT_NEAR(latitudeOf(" 33t"), 45.0, 1e-7);  // lowercase counts as northern
  // Without a letter, or with bands C to M, the false northing comes off.
  EXPECT_LT(latitudeOf("33"), 0.0);
  EXPECT_LT(latitudeOf("33M"), 0.0);

  // No number: zone 0, whose meridian lies at -183 degrees.
  double latitude = 0.0, longitude = 0.0;
  UTMToGeodetic(0, 0.0, 500000.0, "N", latitude, longitude);
  EXPECT_NEAR(longitude, -183.0, 1e-9);

  // An ellipsoid outside the table writes nothing.
  latitude = 1.5;
  longitude = 2.5;
  UTMToGeodetic(23, northing, easting, "33T", latitude, longitude);
  UTMToGeodetic(-1, northing, easting, "33T", latitude, longitude);
  EXPECT_EQ(latitude, 1.5);
  EXPECT_EQ(longitude, 2.5);
}

}  // namespace
