/*
 * Checks CLocation from end to end: its defaults and tolerant comparison, its binary and XML
 * forms, its texts, and distance and bearing. A location holds one point in decimal degrees, in
 * degrees, minutes and seconds, and in UTM, plus an elevation that may be not given. Angles are
 * kept as magnitudes with a hemisphere letter, so the tests check number and letter separately.
 * The setters and the XML reader fill the other forms from the one given, while several tests
 * write the fields directly to look at one form alone. Helpers build a filled location, read one
 * back from bytes or XML, or place one at signed degrees.
 */
#include "engine/vocabulary/site/location.h"

#include <cmath>
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"

namespace {

using aeolyx_engine_lib::CLocation;

// The fields are written directly, so nothing is derived or rounded on the way and the three forms
// agree only because the numbers were chosen to: 15.0015 degrees east is 15 degrees and 0.0015 *
// 3600 = 5.4 seconds. Changing one form here means changing the others by hand. The
// three-character zone also enters the byte counts expected below.
CLocation MakeUtmLocation() {
  CLocation location;
  location.m_eCoordinateSystem = CLocation::UTM;
  location.m_UTM.m_strZone = "33T";
  location.m_UTM.m_dEasting = 500123.4;
  location.m_UTM.m_dNorthing = 4649776.2;
  location.m_DD.m_dLatitude = 42.0;
  location.m_DD.m_dLongitude = 15.0015;
  location.m_DMS.m_iLatitudeDegrees = 42;
  location.m_DMS.m_iLongitudeDegrees = 15;
  location.m_DMS.m_fLongitudeSeconds = 5.4f;
  location.SetElevation(312.5f, 23);
  return location;
}

// The letters default to N and E, so a new location formats and compares as a positive zero, and
// the elevation unit is already metres (23) although no elevation is given.
TEST(Location, DefaultsAreAnUnknownPointAtZeroMetres) {
  const CLocation location;
  EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UNKNOWN);
  EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, 'N');
  EXPECT_EQ(location.m_DMS.m_cLongitudeHemisphere, 'E');
  EXPECT_EQ(location.GetElevationUnit(), 23);
  EXPECT_FALSE(location.HasElevation());
  EXPECT_TRUE(location == CLocation());
}

TEST(Location, ComparisonTolerances) {
  const CLocation base = MakeUtmLocation();
  CLocation other = base;
  // Eastings 0.05 m apart still count as equal and 0.1 m apart do not. The second value is set
  // from base again, so the two steps do not add up to 0.15.
  other.m_UTM.m_dEasting += 0.05;
  EXPECT_TRUE(base == other);
  other.m_UTM.m_dEasting = base.m_UTM.m_dEasting + 0.1;
  EXPECT_FALSE(base.HasSameCoordinates(other));

  // At zero degrees the hemisphere letter carries no sign.
  CLocation south;
  CLocation north;
  south.m_DMS.m_cLatitudeHemisphere = 'S';
  EXPECT_TRUE(south.HasSameCoordinates(north));
  // One minute is enough to give the letter a meaning although the degrees stay 0: 0 degrees 1' S
  // and 0 degrees 1' N are two minutes apart. A comparison that looked for zero in the degrees
  // alone would take them as one point.
  south.m_DMS.m_iLatitudeMinutes = 1;
  north.m_DMS.m_iLatitudeMinutes = 1;
  EXPECT_FALSE(south.HasSameCoordinates(north));

  other = base;
  other.SetElevation(312.52f, other.GetElevationUnit());  // relatively 6.4e-5 apart
  EXPECT_TRUE(base == other);
  // The same figure in another unit is another height; the unit takes part in the comparison
  // beside the number.
  other.SetElevation(other.GetElevation(), 26);
  EXPECT_FALSE(base == other);
  other = base;
  // HasSameCoordinates looks past the system the location is given in, while operator== requires
  // it to match too. Callers that ask only whether the place moved need the former.
  other.m_eCoordinateSystem = CLocation::DD;
  EXPECT_TRUE(base.HasSameCoordinates(other));
  EXPECT_FALSE(base == other);
}

TEST(Location, BinaryFormRoundTripsAndRefusesNewerSchemas) {
  const CLocation written = MakeUtmLocation();
  // The inner scopes end each archive before the stream is used further. The expected size adds up
  // to 95 bytes: each schema takes 2, and the zone text takes an 8-byte length followed by its 3
  // characters.
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  // Four schemas, f32, i32, i32, i32, zone text, two doubles, two doubles and
  // two letters, four i32, two f32 and two letters.
  EXPECT_EQ(stream.str().size(), 4u * 2 + 4 + 4 + 4 + 4 + (8 + 3) + 16 + 16 + 2 + 16 + 8 + 2);
  CLocation read;
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == written);
  EXPECT_EQ(read.m_UTM.m_strZone, "33T");

  std::string bytes = stream.str();
  // The location's schema is the first field of the record, so raising its low byte alone makes
  // the record newer than the reader knows. The rest stays valid, so the exception can come only
  // from the schema check.
  bytes[0] = 1;  // the location's own schema
  std::stringstream newer(bytes);
  cereal::BinaryInputArchive ar(newer);
  try {
    read.load(ar);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
}

// Loads into a new location, so whatever the result holds comes from the bytes or from the
// defaults and not from an earlier read.
CLocation ReadBinary(const std::string& bytes) {
  CLocation read;
  aeolyx_engine_lib::testing::LoadBinary(read, bytes);
  return read;
}

// The elevation as a reader that knows no state of being given takes it:
// the float right after the schema.
float StoredElevation(const std::string& bytes) {
  float elevation = 1.0f;
  // The offset 2 skips the location's own 2-byte schema. memcpy is used because the float does not
  // lie at an aligned address that could be read through a pointer.
  std::memcpy(&elevation, bytes.data() + 2, sizeof elevation);
  return elevation;
}

// An elevation never given stays so through the record, in the same
// layout, and reads as 0 m, a number, for a program that knows no such
// state; a record written before (0 at a site never located) reads as
// none, one at a place keeps its 0 m.
TEST(Location, ElevationNotGivenRoundTripsInTheSameLayout) {
  CLocation located = MakeUtmLocation();
  located.ClearElevation();
  CLocation locatedAtSeaLevel = MakeUtmLocation();
  // A negative zero is handed in on purpose: it must count as a given 0 m and come back as a plain
  // +0, which the signbit check below confirms.
  locatedAtSeaLevel.SetElevation(-0.0f, 23);
  CLocation neverLocated;
  neverLocated.SetElevation(312.0f, 23);
  const struct {
    const char* what;
    CLocation written;
    bool given;
    float elevation;
  } cases[] = {
      {"never located, none", CLocation(), false, 0.0f},
      {"located, none", located, false, 0.0f},
      {"located, 0 m", locatedAtSeaLevel, true, 0.0f},
      {"never located, 312 m", neverLocated, true, 312.0f},
      {"located, 312.5 m", MakeUtmLocation(), true, 312.5f},
  };
  // The fixture's 95 bytes less its 3 zone characters leave 92 bytes common to each record. A
  // location without a zone must therefore take exactly 92, whether or not an elevation is given,
  // so the state of being given adds no byte.
  const std::size_t layout = aeolyx_engine_lib::testing::SaveBinary(MakeUtmLocation()).size();
  for (const auto& c : cases) {
    const std::string bytes = aeolyx_engine_lib::testing::SaveBinary(c.written);
    EXPECT_EQ(bytes.size(), layout - 3 + c.written.m_UTM.m_strZone.size()) << c.what;
    // Floats compare +0 and -0 as equal, so this check fixes the stored value but not its sign.
    EXPECT_EQ(StoredElevation(bytes), c.elevation) << c.what;
    const CLocation read = ReadBinary(bytes);
    EXPECT_EQ(read.HasElevation(), c.given) << c.what;
    EXPECT_FALSE(std::signbit(read.GetElevation())) << c.what;
    EXPECT_EQ(read.GetElevation(), c.elevation) << c.what;
    EXPECT_TRUE(read == c.written) << c.what;
  }

  // Records written before: +0 at a place is a given sea level, +0 at a
  // site never located is none.
  std::string older = aeolyx_engine_lib::testing::SaveBinary(locatedAtSeaLevel);
  EXPECT_TRUE(ReadBinary(older).HasElevation());
  std::string olderNeverLocated = aeolyx_engine_lib::testing::SaveBinary(CLocation());
  const float zero = 0.0f;
  // Overwrites the elevation with the bits of +0, whatever the save put there. The reader then has
  // only the missing place to tell it that this zero is no elevation.
  std::memcpy(olderNeverLocated.data() + 2, &zero, sizeof zero);
  EXPECT_FALSE(ReadBinary(olderNeverLocated).HasElevation());
}

TEST(Location, ElevationNotGivenHasNoFigure) {
  CLocation location = MakeUtmLocation();
  EXPECT_EQ(location.FindElevationInMetres(), std::optional<float>(312.5f));
  location.SetElevation(1000.0f, 26);  // feet
  // 1000 ft * 0.3048 = 304.8 m. The tolerance allows for the rounding of float arithmetic.
  EXPECT_NEAR(*location.FindElevationInMetres(), 304.8f, 1e-3f);
  // The copy drops the place but keeps the elevation with its unit, unconverted. A height other
  // than zero stays given even where the coordinate system is unknown.
  const CLocation kept = location.GetElevationOnly();
  EXPECT_EQ(kept.m_eCoordinateSystem, CLocation::UNKNOWN);
  EXPECT_TRUE(kept.HasElevation());
  EXPECT_EQ(kept.GetElevationUnit(), 26);
  location.SetElevation(5.0f, 10);  // a unit that is no length
  EXPECT_EQ(location.FindElevationInMetres(), std::nullopt);

  location.ClearElevation();
  // Three ways to have no elevation must look alike: cleared at a known place, never set, and
  // copied by GetElevationOnly from a location that has none.
  for (const CLocation& none : {location, CLocation(), location.GetElevationOnly()}) {
    EXPECT_FALSE(none.HasElevation());
    EXPECT_EQ(none.FindElevationInMetres(), std::nullopt);
    EXPECT_EQ(none.FormatElevation(), "unknown");
    EXPECT_EQ(none.GetElevationText(), "unknown");
    EXPECT_EQ(none.GetElevation(), 0.0f);  // calculations take sea level
  }
  CLocation seaLevel = location;
  seaLevel.SetElevation(0.0f, 23);
  // GetElevation returns 0 for both, so only HasElevation or a comparison tells a given sea level
  // from no elevation.
  EXPECT_FALSE(seaLevel == location);
  EXPECT_EQ(seaLevel.FormatElevation(), "0 m");
  // At no place 0 m is none, as its record reads back.
  CLocation nowhere;
  nowhere.SetElevation(0.0f, 23);
  EXPECT_FALSE(nowhere.HasElevation());
  EXPECT_TRUE(nowhere == CLocation());
}

// A coordinate that is not a number is a damaged record, never a site: a
// save refuses to write it, as the open refuses to read it.
TEST(Location, BinaryFormRefusesCoordinatesThatAreNotNumbers) {
  const double nan = std::nan("");
  const double infinity = HUGE_VAL;
  // Each case damages one field through a function pointer, which a lambda without captures
  // converts to. The location is otherwise the valid fixture, so a refusal can be put down to that
  // field.
  const struct {
    const char* what;
    void (*damage)(CLocation&, double);
    double value;
  } cases[] = {
      {"elevation", [](CLocation& l, double v) { l.SetElevation(static_cast<float>(v), 23); }, nan},
      {"elevation too large for a float", [](CLocation& l, double v) { l.SetElevation(static_cast<float>(v), 23); },
       1e39},
      {"easting", [](CLocation& l, double v) { l.m_UTM.m_dEasting = v; }, infinity},
      {"northing", [](CLocation& l, double v) { l.m_UTM.m_dNorthing = v; }, nan},
      {"latitude", [](CLocation& l, double v) { l.m_DD.m_dLatitude = v; }, nan},
      {"longitude", [](CLocation& l, double v) { l.m_DD.m_dLongitude = v; }, -infinity},
      {"seconds", [](CLocation& l, double v) { l.m_DMS.m_fLatitudeSeconds = static_cast<float>(v); }, nan},
  };
  for (const auto& c : cases) {
    CLocation written = MakeUtmLocation();
    c.damage(written, c.value);
    std::stringstream stream;
    cereal::BinaryOutputArchive ar(stream);
    EXPECT_THROW(written.save(ar), std::runtime_error) << c.what;
    // The numbers have to be checked before the first byte goes out. A check made field by field
    // while writing would throw as well, but would leave the start of a record in the stream.
    EXPECT_TRUE(stream.str().empty()) << c.what;
  }
  // A record damaged after it was written: its latitude's bytes made
  // not-a-number.
  CLocation written = MakeUtmLocation();
  // Since save refuses NaN, the damaged record has to be made by patching bytes. 12.0625 is 12 +
  // 1/16, exact in binary and used by no other field of the fixture, so its eight bytes mark where
  // the latitude lies.
  constexpr double kMarked = 12.0625;
  written.m_DD.m_dLatitude = kMarked;
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  std::string bytes = stream.str();
  const std::string marked(reinterpret_cast<const char*>(&kMarked), sizeof kMarked);
  const std::size_t at = bytes.find(marked);
  ASSERT_NE(at, std::string::npos);
  // NaN takes the same eight bytes as the number it replaces, so the record keeps its length and
  // the load fails on the value, not on a short stream.
  bytes.replace(at, sizeof nan, reinterpret_cast<const char*>(&nan), sizeof nan);
  std::stringstream damaged(bytes);
  CLocation read;
  cereal::BinaryInputArchive in(damaged);
  EXPECT_THROW(read.load(in), std::runtime_error);
}

}  // namespace

namespace {

// The argument chooses the form, not the location's own system, which stays UNKNOWN throughout.
// Decimal degrees come with six decimals and seconds with three; asking for UTM gives degrees,
// minutes and seconds, since UTM has no latitude or longitude text of its own.
TEST(Location, CoordinateTextsInTheLocationsOwnForm) {
  aeolyx_engine_lib::CLocation location;
  EXPECT_EQ(location.FormatLatitude(location.m_eCoordinateSystem), "unknown");
  EXPECT_EQ(location.FormatLongitude(location.m_eCoordinateSystem), "unknown");
  location.m_DD.m_dLatitude = 33.5;
  location.m_DD.m_cLatitudeHemisphere = 'S';
  location.m_DD.m_dLongitude = 151.25;
  location.m_DMS.m_iLatitudeDegrees = 33;
  location.m_DMS.m_iLatitudeMinutes = 30;
  location.m_DMS.m_cLatitudeHemisphere = 'S';
  location.m_DMS.m_iLongitudeDegrees = 151;
  location.m_DMS.m_iLongitudeMinutes = 15;
  location.m_DMS.m_fLongitudeSeconds = 2.5f;
  EXPECT_EQ(location.FormatLatitude(aeolyx_engine_lib::CLocation::DD), "S 33.500000");
  EXPECT_EQ(location.FormatLongitude(aeolyx_engine_lib::CLocation::DD), "E 151.250000");
  EXPECT_EQ(location.FormatLatitude(aeolyx_engine_lib::CLocation::DMS), "S 33\u00B0 30' 0.000\"");
  EXPECT_EQ(location.FormatLongitude(aeolyx_engine_lib::CLocation::UTM), "E 151\u00B0 15' 2.500\"");
  // Only the decimal part changes here, so the text follows m_DD at once and the degrees are
  // written without padding.
  location.m_DD.m_dLatitude = 1.5;
  EXPECT_EQ(location.FormatLatitude(aeolyx_engine_lib::CLocation::DD), "S 1.500000");
}

TEST(Location, SignedDecimalDegreesGiveAllThreeForms) {
  CLocation location;
  location.SetLatitudeLongitude(-33.5, 151.25);
  EXPECT_EQ(location.m_eCoordinateSystem, CLocation::DD);
  EXPECT_EQ(location.m_DD.m_dLatitude, 33.5);
  EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_EQ(location.FormatLatitude(CLocation::DD), "S 33.500000");
  EXPECT_EQ(location.m_DMS.m_iLatitudeDegrees, 33);
  EXPECT_EQ(location.m_DMS.m_iLatitudeMinutes, 30);
  EXPECT_EQ(location.m_DMS.m_cLatitudeHemisphere, 'S');
  EXPECT_EQ(location.m_DMS.m_iLongitudeMinutes, 15);
  CLocation utm;
  // Goes back from the derived UTM to degrees. SetUTM rounds to 0.1 m, so the point may move by
  // 0.05 m, about 4.5e-7 degrees of latitude, which stays within the tolerance of 1e-6.
  utm.SetUTM(0, location.m_UTM.m_strZone, location.m_UTM.m_dEasting, location.m_UTM.m_dNorthing);
  EXPECT_NEAR(utm.m_DD.m_dLatitude, 33.5, 1e-6);
  EXPECT_EQ(location.m_UTM.Format(),
            location.m_UTM.m_strZone + " " + location.m_UTM.FormatEasting() + "E " + location.m_UTM.FormatNorthing() + "N");

  // Seconds within a hair of 60 carry into the minute, and the minute into
  // the degree.
  location.SetLatitudeLongitude(10.0 + 59.0 / 60.0 + 59.9999 / 3600.0, -0.5);
  // Without the carry, 59.9999 seconds would print with three decimals as 60.000, under a minute
  // of 59.
  EXPECT_EQ(location.m_DMS.m_iLatitudeDegrees, 11);
  EXPECT_EQ(location.m_DMS.m_iLatitudeMinutes, 0);
  EXPECT_EQ(location.m_DMS.m_fLatitudeSeconds, 0.0f);
  EXPECT_EQ(location.m_DMS.m_cLongitudeHemisphere, 'W');

  CLocation::CLocationDD dd;
  CLocation::CLocationDMS dms;
  dms.m_iLatitudeDegrees = 0;
  dms.m_cLatitudeHemisphere = 'S';  // zero has no southern sign
  dms.m_iLongitudeDegrees = 12;
  dms.m_iLongitudeMinutes = 45;
  dms.m_fLongitudeSeconds = 36.0f;
  dms.m_cLongitudeHemisphere = 'W';
  // The longitude is 12 + 45/60 + 36/3600 = 12.76. The latitude's letter is set back to N because
  // its magnitude is zero, so a later comparison or text meets no "S 0".
  dd.SetFromDMS(dms);
  EXPECT_EQ(dd.m_cLatitudeHemisphere, 'N');
  EXPECT_DOUBLE_EQ(dd.m_dLongitude, 12.76);
  EXPECT_EQ(dd.m_cLongitudeHemisphere, 'W');
}

TEST(Location, ElevationAndUtmTexts) {
  struct SCase {
    float m_fElevation;
    std::int32_t m_iUnit;
    const char* m_sText;
  };
  // The larger the figure, the fewer decimals it shows: 0.25 keeps two, 56.7 one and 1234.4 none.
  // Thousands are grouped with commas, and a whole number such as 0 gets no decimal point.
  const SCase cases[] = {
      {1234.4f, 23, "1,234 m"}, {56.7f, 23, "56.7 m"}, {0.25f, 23, "0.25 m"}, {0.0f, 23, "0 m"},
      {-12.5f, 23, "-12.5 m"},  {1234567.0f, 23, "1,234,567 m"},
  };
  for (const SCase& c : cases) {
    CLocation location;
    location.SetLatitudeLongitude(45.5, 7.25);  // 0 m at no place is none
    location.SetElevation(c.m_fElevation, c.m_iUnit);
    EXPECT_EQ(location.FormatElevation(), c.m_sText) << c.m_fElevation;
  }
  CLocation::CLocationUTM utm;
  utm.Set(0, "33T", 512345.64, 5012345.0);
  EXPECT_EQ(utm.FormatEasting(), "512345.6");
  EXPECT_EQ(utm.Format(), "33T 512345.6E 5012345.0N");
  utm.Set(0, "", 0.0, 0.0);
  EXPECT_EQ(utm.FormatNorthing(), "0.0");

  // Each system's name must lead back to the same system, UNKNOWN included. A number that is no
  // system gets a placeholder name, and names match by case, so "dd" is not DD.
  for (const std::int32_t system : {CLocation::UNKNOWN, CLocation::UTM, CLocation::DD, CLocation::DMS}) {
    EXPECT_EQ(CLocation::CoordinateSystemFromName(CLocation::GetCoordinateSystemName(system)), system);
  }
  EXPECT_STREQ(CLocation::GetCoordinateSystemName(7), "<unknown>");
  EXPECT_EQ(CLocation::CoordinateSystemFromName("dd"), CLocation::UNKNOWN);
}

// A location given in UTM derives its angular forms from it; the zone shown
// with its hemisphere follows the point, not the band letter's name.
TEST(Location, UtmGivesTheOtherFormsAndTheHemisphere) {
  CLocation sydney;
  sydney.m_eCoordinateSystem = CLocation::DD;
  // The location starts as decimal degrees to show that SetUTM switches the system as well as the
  // values.
  sydney.SetUTM(0, "56H", 334368.6336, 6250948.3454);
  EXPECT_EQ(sydney.m_eCoordinateSystem, CLocation::UTM);
  EXPECT_EQ(sydney.m_UTM.m_dEasting, 334368.6);  // rounded to 0.1 m
  EXPECT_EQ(sydney.m_UTM.m_dNorthing, 6250948.3);
  EXPECT_NEAR(sydney.m_DD.m_dLatitude, 33.8688, 1e-6);
  EXPECT_EQ(sydney.m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_NEAR(sydney.m_DD.m_dLongitude, 151.2093, 1e-6);
  EXPECT_EQ(sydney.m_DD.m_cLongitudeHemisphere, 'E');
  EXPECT_EQ(sydney.m_DMS.m_iLatitudeDegrees, 33);
  // 0.8688 degrees * 60 = 52.128 minutes, and 0.128 * 60 = 7.68 seconds.
  EXPECT_EQ(sydney.m_DMS.m_iLatitudeMinutes, 52);
  EXPECT_NEAR(sydney.m_DMS.m_fLatitudeSeconds, 7.68f, 0.001f);
  EXPECT_EQ(sydney.m_DMS.m_cLatitudeHemisphere, 'S');
  // The S here stands for the southern hemisphere and replaces the band letter H. It is not the
  // latitude band S, which lies north of the equator.
  EXPECT_EQ(sydney.m_UTM.FormatZoneWithHemisphere(), "56S");

  // Updating alone neither rounds nor changes the coordinate system.
  CLocation svalbard;
  svalbard.m_eCoordinateSystem = CLocation::DMS;
  svalbard.m_UTM.m_strZone = "33X";
  svalbard.m_UTM.m_dEasting = 500000.0;
  svalbard.m_UTM.m_dNorthing = 8658369.5858;
  // The easting of 500000 is the central meridian of zone 33, at 33 * 6 - 183 = 15 degrees east,
  // hence the tight tolerance on the longitude. The latitude must come close to 78 but not equal
  // it, which shows that the result is not snapped to a round number.
  svalbard.UpdateFromUTM();
  EXPECT_EQ(svalbard.m_eCoordinateSystem, CLocation::DMS);
  EXPECT_NEAR(svalbard.m_DD.m_dLatitude, 78.0, 1e-7);
  EXPECT_NE(svalbard.m_DD.m_dLatitude, 78.0);
  EXPECT_NEAR(svalbard.m_DD.m_dLongitude, 15.0, 1e-9);
  EXPECT_EQ(svalbard.m_UTM.FormatZoneWithHemisphere(), "33N");

  // A UTM part on an ellipsoid outside the table leaves the angular forms.
  CLocation unknown = svalbard;
  unknown.m_UTM.m_iEllipsoid = 40;
  // A northing of 1 m would move the latitude far from 78 degrees if it were converted, so an
  // unchanged latitude shows that the update left the degrees alone.
  unknown.m_UTM.m_dNorthing = 1.0;
  unknown.UpdateFromUTM();
  EXPECT_EQ(unknown.m_DD.m_dLatitude, svalbard.m_DD.m_dLatitude);

  const auto zoneText = [](const char* zone, double northing) {
    CLocation::CLocationUTM utm;
    utm.m_strZone = zone;
    utm.m_dEasting = 500000.0;
    utm.m_dNorthing = northing;
    return utm.FormatZoneWithHemisphere();
  };
  EXPECT_EQ(zoneText("33T", 4500000.0), "33N");
  EXPECT_EQ(zoneText("33", 6000000.0), "33S");  // no letter: southern
  // Not a whole number; the "." after 33 counts as no band, so southern.
  EXPECT_EQ(zoneText("33.5T", 4500000.0), "0S");
  // No digits before the letter read as zone 0, while the T still counts as a northern band.
  EXPECT_EQ(zoneText("T", 4500000.0), "0N");
}

}  // namespace

namespace {

// The archive enters the root element by itself, so the location has to be a child of it, opened
// before load and closed after. The location is taken by value: a caller can pass one already
// filled to see what a read leaves untouched, and its own copy stays as it was.
CLocation LoadLocationXml(const std::string& children, CLocation location = CLocation()) {
  std::istringstream in("<?xml version=\"1.0\"?><virarurar><location>" + children + "</location></virarurar>");
  cereal::XMLInputArchive ar(in);
  ar.setNextName("location");
  ar.startNode();
  location.load(ar);
  ar.finishNode();
  return location;
}

TEST(Location, XmlReadsSignedDecimalDegreesDirectlyOrInsideDecimalCoordinates) {
  struct SCase {
    const char* m_sXml;
    double m_dLatitude;
    char m_cLatitudeLetter;
    double m_dLongitude;
    char m_cLongitudeLetter;
  };
  // The second case gives a longitude alone: the latitude then stays 0 N, and the location still
  // counts as placed.
  const SCase cases[] = {
      {"<latitude>-33.5</latitude><longitude>18.25</longitude>", 33.5, 'S', 18.25, 'E'},
      {"<longitude>-70.5</longitude>", 0.0, 'N', 70.5, 'W'},
      {"<coordinates><system>DD</system><latitude>45.5</latitude><longitude>-1.5</longitude></coordinates>", 45.5,
       'N', 1.5, 'W'},
  };
  for (const SCase& c : cases) {
    const CLocation location = LoadLocationXml(c.m_sXml);
    EXPECT_EQ(location.m_eCoordinateSystem, CLocation::DD) << c.m_sXml;
    EXPECT_DOUBLE_EQ(location.m_DD.m_dLatitude, c.m_dLatitude) << c.m_sXml;
    EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, c.m_cLatitudeLetter) << c.m_sXml;
    EXPECT_DOUBLE_EQ(location.m_DD.m_dLongitude, c.m_dLongitude) << c.m_sXml;
    EXPECT_EQ(location.m_DD.m_cLongitudeHemisphere, c.m_cLongitudeLetter) << c.m_sXml;
    // The other forms follow.
    EXPECT_EQ(location.m_DMS.m_cLatitudeHemisphere, c.m_cLatitudeLetter) << c.m_sXml;
    EXPECT_FALSE(location.m_UTM.m_strZone.empty()) << c.m_sXml;
  }
}

// Without any coordinate a location read is no point at 0, 0.
TEST(Location, XmlWithoutCoordinatesStaysUnknown) {
  // A system without figures and figures under an unknown system name both leave the location
  // unplaced; the latitude of 3 in the last text is dropped, not kept as half a point.
  for (const char* xml : {"<elevation>40</elevation>", "<coordinates><system>DD</system></coordinates>",
                          "<coordinates><system>nonsense</system><latitude>3</latitude></coordinates>"}) {
    const CLocation location = LoadLocationXml(xml);
    EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UNKNOWN) << xml;
    EXPECT_TRUE(location.HasSameCoordinates(CLocation())) << xml;
  }
}

TEST(Location, XmlElevationInMetresAndOtherSystemsKeepTheCoordinates) {
  CLocation before = MakeUtmLocation();
  // Unit 10 is no length, so finding 23 after the read shows that an elevation from XML sets its
  // unit to metres along with the number.
  before.SetElevation(before.GetElevation(), 10);
  const CLocation location = LoadLocationXml(
      "<elevation>125.5</elevation><coordinates><system>UTM</system><latitude>1</latitude></coordinates>", before);
  EXPECT_FLOAT_EQ(location.GetElevation(), 125.5f);
  EXPECT_TRUE(location.HasElevation());
  EXPECT_EQ(location.GetElevationUnit(), 23);
  // Without "elevation" a location read has none, not 0 m.
  EXPECT_FALSE(LoadLocationXml("<latitude>-33.5</latitude><longitude>18.25</longitude>").HasElevation());
  // Under the system UTM the latitude element is not taken as degrees: the coordinates passed in
  // survive, and 1 does not replace 42.
  EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UTM);
  EXPECT_TRUE(location.HasSameCoordinates(MakeUtmLocation()));
}

}  // namespace

namespace aeolyx_engine_lib {
namespace {

// Fills only the decimal degrees and leaves the system UNKNOWN and the other forms at zero. The
// distances and bearings below therefore show that both calculations work from m_DD alone, with
// the letter supplying the sign.
CLocation AtDegrees(double latitude, double longitude) {
  CLocation location;
  location.m_DD.m_dLatitude = std::abs(latitude);
  location.m_DD.m_cLatitudeHemisphere = latitude < 0.0 ? 'S' : 'N';
  location.m_DD.m_dLongitude = std::abs(longitude);
  location.m_DD.m_cLongitudeHemisphere = longitude < 0.0 ? 'W' : 'E';
  return location;
}

// Arcs of a sphere of 6371 km: a degree of a meridian is 6371 pi / 180 km.
TEST(Location, GreatCircleDistance) {
  // The factor is pi / 180, so one degree comes to about 111.19 km. The tolerance below is
  // relative, a thousandth of the expected arc, because the arcs range from that up to about 20015
  // km.
  const double degree = 6371.0 * 0.01745329252;
  struct SCase {
    double m_dLat1, m_dLon1, m_dLat2, m_dLon2, m_dKm;
  };
  const SCase cases[] = {
      {10.0, 5.0, 11.0, 5.0, degree},         // along a meridian
      {-10.0, 0.0, 10.0, 0.0, 20.0 * degree},  // across the equator: S counts negative
      {0.0, -45.0, 0.0, 45.0, 90.0 * degree},  // along the equator: W counts negative
      {0.0, 0.0, 0.0, 180.0, 180.0 * degree},  // antipodes
  };
  for (const SCase& c : cases) {
    const float km = AtDegrees(c.m_dLat1, c.m_dLon1).GetDistanceTo(AtDegrees(c.m_dLat2, c.m_dLon2));
    EXPECT_NEAR(km, c.m_dKm, 1e-3 * c.m_dKm) << c.m_dLat1 << " " << c.m_dLon1;
  }
  // The bearing uses the same signed degrees as the distance.
  EXPECT_NEAR(AtDegrees(-33.9, 151.2).GetBearingTo(AtDegrees(51.5, -0.13)), 319.112765f, 1e-4f);
  EXPECT_EQ(AtDegrees(10, 0).GetBearingTo(AtDegrees(-10, 0)), 180.0f);
  EXPECT_EQ(AtDegrees(10, 20).GetBearingTo(AtDegrees(10, 20)), 0.0f);
  // At these latitudes the cosine of two equal points rounds above 1.
  for (const double latitude : {0.01274, 0.0182, 52.5}) {
    const CLocation site = AtDegrees(latitude, 7.25);
    // The arc cosine of a value above 1 is NaN, which equals nothing, so this passes only if the
    // cosine is held to 1 before the angle is taken.
    EXPECT_EQ(site.GetDistanceTo(site), 0.0f) << latitude;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
