#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/site/place_spellings_test_generator.h"

namespace {

using aeolyx_engine_lib::CLocation;

// A bracketed datum note after the coordinate ("(WGS 84)") is no part of
// it; any other text beside it, a datum word outside brackets too,
// refuses it: the signed degrees read, or none.
TEST(Location, HeaderCoordinatesWithNotesAndLetters) {
  const struct {
    const char* text;
    bool latitude;
    std::optional<double> degrees;
  } cases[] = {
      {"45.12345 (WGS 84)", true, 45.12345},
      {"45.12345 (ETRS89)", true, 45.12345},
      {"45.12345 [ETRS89]", true, 45.12345},
      {"45.12345 WGS84", true, std::nullopt},
      {"45.12345 WGS 84", true, std::nullopt},
      {"45.12345 WGS-84", true, std::nullopt},
      {"-33.5 EPSG:4326", true, std::nullopt},
      {"45 NAD 30", true, std::nullopt},
      {"45 30 NAD", true, std::nullopt},
      {"45 (NAD 27)", true, 45.0},
      {"-33.5 (EPSG:4326)", true, -33.5},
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


// Every spelling of every form the grammar writes reads the place written
// through the location's own calls, within the form's precision; every
// break is refused with the location unchanged, or reads the same place.
TEST(Location, EverySpellingReadsThePlaceAndEveryBreakIsRefusedOrTheSame) {
  namespace spell = aeolyx_engine_lib::place_spellings;
  const auto read = [](CLocation& location, const std::string& text, bool latitude) {
    return latitude ? location.ParseLatitude(text) : location.ParseLongitude(text);
  };
  const auto signedDegrees = [](const CLocation& location, bool latitude) {
    const CLocation::CLocationDD& dd = location.m_DD;
    return latitude ? (dd.m_cLatitudeHemisphere == 'S' ? -dd.m_dLatitude : dd.m_dLatitude)
                    : (dd.m_cLongitudeHemisphere == 'W' ? -dd.m_dLongitude : dd.m_dLongitude);
  };
  for (const bool latitude : {true, false}) {
    for (const spell::SForm& form : spell::AllForms()) {
      for (const spell::SSpelling& spelling : spell::Spellings(form, latitude)) {
        SCOPED_TRACE(spelling.m_sForm + ": " + spelling.m_sText);
        CLocation location;
        location.SetLatitudeLongitude(10.0, 20.0);
        ASSERT_TRUE(read(location, spelling.m_sText, latitude));
        EXPECT_NEAR(signedDegrees(location, latitude), spelling.m_dValue, spelling.m_dTolerance);
        EXPECT_NEAR(signedDegrees(location, !latitude), latitude ? 20.0 : 10.0, 1e-6);
        for (const spell::SBroken& broken : spell::Breaks(form, spelling.m_dValue, latitude)) {
          SCOPED_TRACE(broken.m_sBreak + ": " + broken.m_sText);
          CLocation again = location;
          if (read(again, broken.m_sText, latitude)) {
            EXPECT_NEAR(signedDegrees(again, latitude), spelling.m_dValue, spelling.m_dTolerance);
          } else {
            EXPECT_TRUE(again == location);
          }
        }
      }
    }
  }
}

}  // namespace
