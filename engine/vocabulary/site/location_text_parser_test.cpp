#include "engine/vocabulary/site/location_text_parser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vocabulary/site/location.h"

namespace {

using aeolyx_engine_lib::CLocation;
using aeolyx_engine_lib::CLocationTextParser;

TEST(LocationTextParser, OneCoordinateWithItsHemisphere) {
  struct SCase {
    const char* text;
    bool latitude;
    bool found;
    double degrees;
    double minutes;  // -1: not found
    double seconds;
    char letter;
  };
  const SCase cases[] = {
      {"Lat: -12.5", true, true, 12.5, -1, -1, 'S'},
      {"Latitude: 40.1234", true, true, 40.1234, -1, -1, 'N'},
      {"48,85 Nord", true, true, 48.85, -1, -1, 'N'},
      {"2,35 Est", false, true, 2.35, -1, -1, 'E'},
      {"Ouest 5.5", false, true, 5.5, -1, -1, 'W'},
      {"-105.5", false, true, 105.5, -1, -1, 'W'},
      {"45\xC2\xB0" "30\xE2\x80\xB2" "12.5\xE2\x80\xB3N", true, true, 45, 30, 12.5, 'N'},
      {"453012", true, true, 45, 30, 12, 'N'},
      {"91", true, false, 0, 0, 0, 0},
      {"181", false, false, 0, 0, 0, 0},
      {"90\xB0" "0'0.1\"", true, false, 0, 0, 0, 0},
      {"no number", true, false, 0, 0, 0, 0},
  };
  using P = CLocationTextParser;
  for (const SCase& c : cases) {
    P parser;
    const bool found = c.latitude ? parser.ParseLatitudeText(c.text) : parser.ParseLongitudeText(c.text);
    EXPECT_EQ(found, c.found) << c.text;
    if (!found || !c.found) {
      continue;
    }
    const auto part = [&](P::EPart p) { return c.latitude ? parser.GetLatitudePart(p) : parser.GetLongitudePart(p); };
    EXPECT_DOUBLE_EQ(part(P::DEGREES), c.degrees) << c.text;
    EXPECT_DOUBLE_EQ(part(P::MINUTES), c.minutes) << c.text;
    EXPECT_DOUBLE_EQ(part(P::SECONDS), c.seconds) << c.text;
    EXPECT_EQ(c.latitude ? parser.GetLatitudeHemisphere() : parser.GetLongitudeHemisphere(), c.letter) << c.text;
  }
}

TEST(LocationTextParser, TrailingNumbers) {
  EXPECT_EQ(CLocationTextParser::TrailingMarkedNumber("at 45\xB0" "30' N"), "45\xB0" "30'");
  EXPECT_EQ(CLocationTextParser::TrailingMarkedNumber("Lat: 40.1 "), "40.1");
  EXPECT_EQ(CLocationTextParser::TrailingMarkedNumber("none"), "");
  EXPECT_EQ(CLocationTextParser::TrailingNumber("x 1.2.3"), "2.3");
  EXPECT_EQ(CLocationTextParser::TrailingNumber("a,5"), "5");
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

}  // namespace
