#include "engine/vocabulary/site/location_text_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/vocabulary/site/location.h"

namespace {

using aeolyx_engine_lib::CLocation;
using aeolyx_engine_lib::CLocationTextParser;

// A datum note after the coordinate ("(WGS 84)", "ETRS89") is no part of
// it; any other text beside it refuses it: the signed degrees read, or none.
TEST(Location, HeaderCoordinatesWithNotesAndLetters) {
  const struct {
    const char* text;
    bool latitude;
    std::optional<double> degrees;
  } cases[] = {
      {"45.12345 (WGS 84)", true, 45.12345},
      {"45.12345 (ETRS89)", true, 45.12345},
      {"45.12345 [ETRS89]", true, 45.12345},
      {"45.12345 WGS84", true, 45.12345},
      {"45.12345 WGS 84", true, 45.12345},
      {"45.12345 WGS-84", true, 45.12345},
      {"-33.5 EPSG:4326", true, -33.5},
      {"N 45 30.500 (WGS 84)", true, 45.0 + 30.5 / 60.0},
      {"-73.2000000 (WGS 84)", false, -73.2},
      {"(WGS 84) 8.5 W", false, std::nullopt},
      {"WGS84 45 30", true, std::nullopt},
      {"N45 30.500", true, 45.0 + 30.5 / 60.0},
      {"S33 55 30", true, -(33.0 + 55.0 / 60.0 + 30.0 / 3600.0)},
      {"W120 30 30", false, -(120.0 + 30.0 / 60.0 + 30.0 / 3600.0)},
      {"Lat45 30", true, 45.5},
      {"N45.5", true, 45.5},
      {"(45.5)", true, std::nullopt},
      {"(WGS 84)", true, std::nullopt},
      {"ETRS89", true, std::nullopt},
      // Letters as marks of degrees, minutes and seconds.
      {"45d30m15sN", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"45d 30.5m S", true, -(45.0 + 30.5 / 60.0)},
      {"7d30m0sW", false, -7.5},
      // A lone comma is the decimal mark, whatever the digits after it.
      {"-33,925", true, -33.925},
      {"89,5 W", false, -89.5},
      // Two numbers where one coordinate stands: not known, never either.
      {"45.12345 7.5", true, std::nullopt},
      {"45.12345, 7.5", true, std::nullopt},
      {"1984 45.5", true, std::nullopt},
      // Beyond the range, either bound.
      {"181", false, std::nullopt},
      {"-180.5", false, std::nullopt},
      {"180", false, 180.0},
      {"-90", true, -90.0},
  };
  for (const auto& c : cases) {
    CLocation location;
    const bool read = c.latitude ? location.ParseLatitude(c.text) : location.ParseLongitude(c.text);
    ASSERT_EQ(read, c.degrees.has_value()) << c.text;
    if (!read) {
      continue;
    }
    const double magnitude = c.latitude ? location.m_DD.m_dLatitude : location.m_DD.m_dLongitude;
    const char letter = c.latitude ? location.m_DD.m_cLatitudeHemisphere : location.m_DD.m_cLongitudeHemisphere;
    EXPECT_NEAR(letter == 'S' || letter == 'W' ? -magnitude : magnitude, *c.degrees, 1e-6) << c.text;
  }
}

TEST(Location, CoordinatesFromHeaderTexts) {
  CLocation location;
  EXPECT_TRUE(location.ParseLatitude("-33.9"));
  EXPECT_TRUE(location.ParseLongitude("151.2"));
  EXPECT_EQ(location.m_eCoordinateSystem, CLocation::DD);
  EXPECT_DOUBLE_EQ(location.m_DD.m_dLatitude, 33.9);
  EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_EQ(location.m_DMS.m_iLatitudeDegrees, 33);
  EXPECT_EQ(location.m_DMS.m_iLatitudeMinutes, 54);
  EXPECT_EQ(location.m_UTM.m_strZone, "56H");

  // Degrees with decimal minutes become degrees, minutes and seconds.
  CLocation dm;
  EXPECT_TRUE(dm.ParseLatitude("45\xB0" "30.5'N"));
  EXPECT_EQ(dm.m_eCoordinateSystem, CLocation::DMS);
  EXPECT_EQ(dm.m_DMS.m_iLatitudeMinutes, 30);
  EXPECT_FLOAT_EQ(dm.m_DMS.m_fLatitudeSeconds, 30.0f);
  EXPECT_NEAR(dm.m_DD.m_dLatitude, 45.508333, 1e-6);

  const CLocation before = location;
  EXPECT_FALSE(location.ParseLatitude("north"));
  EXPECT_TRUE(location == before);
}

// A coordinate whose degrees or minutes lie beyond their range is no
// coordinate: a piece of it read as plain degrees ("95° 19.869' N" as
// 19.869° N) would be another place; so are degrees and minutes apart by
// blanks read whole.
TEST(Location, DegreesOrMinutesBeyondTheirRangeGiveNoCoordinate) {
  const struct {
    const char* text;
    bool latitude;
    double degrees;  // signed; NaN: refused, the location unchanged
  } cases[] = {
      {"42\xC2\xB0 19.869' N", true, 42.0 + 19.869 / 60.0},
      {"95\xC2\xB0 19.869' N", true, NAN},
      {"45\xB0 75.2' N", true, NAN},
      {"45 75.2' N", true, NAN},
      {"45 65.2' N", true, NAN},
      {"45 30.6' N", true, 45.51},
      {"Latitude: '42.5'", true, NAN},
      {"90\xB0 0.5' S", true, NAN},
      {"2047\xB0 3.5' N", true, NAN},
      {"45\xB0" "61'12\"N", true, NAN},
      {"179\xB0 59.5' W", false, -(179.0 + 59.5 / 60.0)},
      {"200\xB0 10.5' E", false, NAN},
      {"Latitude: 45.5", true, 45.5},
      {"Latitude: 95.339", true, NAN},
      // Degrees and minutes (and seconds) apart by blanks without marks
      // are read as the marked forms are: the last number alone, the
      // minutes or the seconds, would be another place. A number glued
      // to a word is no coordinate either.
      {"N 45 30.500", true, 45.0 + 30.5 / 60.0},
      {"E 008 15.000", false, 8.25},
      {"S 33 55.500", true, -(33.0 + 55.5 / 60.0)},
      {"45 30 15 N", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"W 122 30 0", false, -122.5},
      {"-33 55,5", true, -(33.0 + 55.5 / 60.0)},
      {"N 45 75.500", true, NAN},
      {"N 95 30.500", true, NAN},
      {"E 200 15", false, NAN},
      {"45 30 75 N", true, NAN},
      {"WGS84 45.5", true, NAN},
      {"WGS84 45 30", true, NAN},
      {"1984 45.5", true, NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CLocation location;
    location.SetLatitudeLongitude(10.0, 20.0);
    const CLocation before = location;
    EXPECT_EQ(c.latitude ? location.ParseLatitude(c.text) : location.ParseLongitude(c.text), !std::isnan(c.degrees));
    if (std::isnan(c.degrees)) {
      EXPECT_TRUE(location == before);
      continue;
    }
    const double magnitude = c.latitude ? location.m_DD.m_dLatitude : location.m_DD.m_dLongitude;
    const char letter = c.latitude ? location.m_DD.m_cLatitudeHemisphere : location.m_DD.m_cLongitudeHemisphere;
    EXPECT_NEAR(letter == 'S' || letter == 'W' ? -magnitude : magnitude, c.degrees, 1e-6);
  }
}

TEST(Location, WholeLocationsFromFreeTexts) {
  // Signed decimal degrees expected; UTM texts are compared with the same
  // numbers given to SetUTM, so through the existing conversion.
  struct SCase {
    std::string text;
    std::int32_t system;  // UNKNOWN: refused
    double latitude;
    double longitude;
  };
  const std::string longJunk(100000, 'x');
  const SCase cases[] = {
      {"45\xC2\xB0" "30\xE2\x80\xB2" "12.5\xE2\x80\xB3N 7\xC2\xB0" "15\xE2\x80\xB2" "0\xE2\x80\xB3" "E", CLocation::DMS,
       45.503472, 7.25},
      {"45 \xB0 30 ' 12.5 \" S , 7 \xB0 15 ' 0 \" W", CLocation::DMS, -45.503472, -7.25},
      {"48\xBA" "51' N 2\xBA" "21' E", CLocation::DMS, 48.85, 2.35},
      {"453012N 0071500E", CLocation::DMS, 45.503333, 7.25},
      {"45.5\xC2\xB0N, 7.25\xC2\xB0W", CLocation::DD, 45.5, -7.25},
      {"-33.9, 151.2", CLocation::DD, -33.9, 151.2},
      {"151.2 E -33.9 S", CLocation::DD, -33.9, 151.2},
      {"Lat 48,85 Nord Lon 2,35 Est", CLocation::DD, 48.85, 2.35},
      {"Sud 33.9 Ouest 70.6", CLocation::DD, -33.9, -70.6},
      {"45.5 N 45.5 E", CLocation::DD, 45.5, 45.5},
      {"45.5\xC2\xB0N 7.25\xC2\xB0" "E" + std::string(100000, ' '), CLocation::DD, 45.5, 7.25},
      {"91, 200", CLocation::UNKNOWN, 0, 0},
      // Marked degrees and minutes are never read as a plain pair of numbers.
      {"45\xB0" "61'10\"N 7\xB0" "15'0\"E", CLocation::UNKNOWN, 0, 0},
      {"45\xB0" "75.5'N 7\xB0" "15'E", CLocation::UNKNOWN, 0, 0},
      {"no position here", CLocation::UNKNOWN, 0, 0},
      {"", CLocation::UNKNOWN, 0, 0},
      {longJunk + " 45.5N 7.25E", CLocation::UNKNOWN, 0, 0},
  };
  for (const SCase& c : cases) {
    CLocation location;
    const std::string shown = c.text.substr(0, 40);
    EXPECT_EQ(location.ParseLocation(c.text), c.system != CLocation::UNKNOWN) << shown;
    EXPECT_EQ(location.m_eCoordinateSystem, c.system) << shown;
    if (c.system == CLocation::UNKNOWN) {
      continue;
    }
    const double latitude = location.m_DD.m_cLatitudeHemisphere == 'S' ? -location.m_DD.m_dLatitude
                                                                         : location.m_DD.m_dLatitude;
    const double longitude = location.m_DD.m_cLongitudeHemisphere == 'W' ? -location.m_DD.m_dLongitude
                                                                           : location.m_DD.m_dLongitude;
    EXPECT_NEAR(latitude, c.latitude, 1e-6) << shown;
    EXPECT_NEAR(longitude, c.longitude, 1e-6) << shown;
    EXPECT_FALSE(location.m_UTM.m_strZone.empty()) << shown;
  }
}

TEST(Location, UtmTextsAreReadWholeThroughTheConversion) {
  struct SCase {
    const char* text;
    const char* zone;
    double easting;
    double northing;
  };
  const SCase cases[] = {
      {"33T 512345 5012345", "33T", 512345, 5012345},
      // Decimals belong to the number: never easting 512345, northing 6.
      {"33T 512345.6E 5012345.7N", "33T", 512345.6, 5012345.7},
      {"UTM zone 56H, 334567.25 mE, 6246543.75 mN", "56H", 334567.25, 6246543.75},
  };
  for (const SCase& c : cases) {
    CLocation location;
    ASSERT_TRUE(location.ParseLocation(c.text)) << c.text;
    CLocation expected;
    expected.SetUTM(0, c.zone, c.easting, c.northing);
    EXPECT_TRUE(location == expected) << c.text << ": " << location.m_UTM.Format();
    EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UTM) << c.text;
  }
}

TEST(Location, ParsingKeepsTheFormTheLocationWasGivenIn) {
  CLocation utm;
  utm.SetUTM(4, "32U", 400000, 5400000);
  ASSERT_TRUE(utm.ParseLocation("32U 500000.5 5500000"));
  EXPECT_EQ(utm.m_eCoordinateSystem, CLocation::UTM);
  EXPECT_EQ(utm.m_UTM.m_iEllipsoid, 4);
  EXPECT_DOUBLE_EQ(utm.m_UTM.m_dEasting, 500000.5);

  CLocation dd;
  dd.SetLatitudeLongitude(1, 2);
  ASSERT_TRUE(dd.ParseLocation("48,85 N 2,35 E"));
  EXPECT_EQ(dd.m_eCoordinateSystem, CLocation::DD);
  EXPECT_DOUBLE_EQ(dd.m_DD.m_dLatitude, 48.85);  // the decimal comma is read, not cut
  EXPECT_EQ(dd.m_DMS.m_iLongitudeMinutes, 21);

  // Degrees, minutes and seconds are understood in every system, which stays.
  ASSERT_TRUE(dd.ParseLocation("10\xB0" "30'0\"S 20\xB0" "0'36\"W"));
  EXPECT_EQ(dd.m_eCoordinateSystem, CLocation::DD);
  EXPECT_DOUBLE_EQ(dd.m_DD.m_dLatitude, 10.5);
  EXPECT_EQ(dd.m_DD.m_cLongitudeHemisphere, 'W');
  EXPECT_DOUBLE_EQ(dd.m_DD.m_dLongitude, 20.01);

  // A failure makes the location unknown and changes nothing else.
  const CLocation before = dd;
  EXPECT_FALSE(dd.ParseLocation("somewhere"));
  EXPECT_EQ(dd.m_eCoordinateSystem, CLocation::UNKNOWN);
  dd.m_eCoordinateSystem = before.m_eCoordinateSystem;
  EXPECT_TRUE(dd == before);
}

}  // namespace
