// A header field cut as its line lays it out: the padding of the file's
// delimiter, quoted cells and the separator before another key taken off,
// and nothing else, so that the grammar reads the field whole.

#include "engine/io/import/header_location.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using aeolyx_engine_lib::CLocation;
using aeolyx_engine_lib::EUnit;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::HeaderFieldText;
using aeolyx_engine_lib::OpensWithHeaderKey;
using aeolyx_engine_lib::ReadPositionField;
using aeolyx_engine_lib::UnquotedHeaderLine;

TEST(HeaderField, CutAsTheLineLaysItOut) {
  const struct {
    const char* value;
    char delimiter;
    bool beforeKey;
    const char* field;
  } cases[] = {
      {" 43.25;;;;;;", ';', false, "43.25"},
      {";43.25;;;", ';', false, "43.25"},
      {" 43.25\t\t\t", '\t', false, "43.25"},
      {"43,25,,,,", ',', false, "43,25"},
      {" \"43.25\" ", '\0', false, "43.25"},
      // A closing double quote alone is the seconds' mark.
      {"45\xC2\xB0" "30'15\"", '\0', false, "45\xC2\xB0" "30'15\""},
      {"\"45\xC2\xB0" "30'15\"\"", '\0', false, "45\xC2\xB0" "30'15\""},
      {" 43.25, ", '\t', true, "43.25"},
      {" 43.25; ", '\t', true, "43.25"},
      // Without another key a comma is the field's own.
      {" 43.25,", '\t', false, "43.25,"},
      // What stands inside the field stays for the grammar to judge.
      {"43.25;7.5;;", ';', false, "43.25;7.5"},
      {"", ';', false, ""},
      {";;;;", ';', false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeaderFieldText(c.value, c.delimiter, c.beforeKey), c.field) << c.value;
  }
}

TEST(HeaderField, QuotedCellsOfALine) {
  const struct {
    const char* line;
    char delimiter;
    const char* unquoted;
  } cases[] = {
      {"\"latitude: 43.25\";;;;", ';', "latitude: 43.25;;;;"},
      {"\"Latitude:\";\"45\xC2\xB0" "30'15\"\"\";;", ';', "Latitude:;45\xC2\xB0" "30'15\";;"},
      {"Elevation:,,\"1 200,5 m\",,", ',', "Elevation:,,1 200,5 m,,"},
      // A line whose quotes open no cell, or a quote never closed, as it stands.
      {"Latitude: 45\xC2\xB0" "30'15\";;", ';', "Latitude: 45\xC2\xB0" "30'15\";;"},
      {"\"latitude: 43.25;;", ';', "\"latitude: 43.25;;"},
      {"\"a\"b;c", ';', "\"a\"b;c"},
      {"\"latitude: 43.25\"", '\0', "\"latitude: 43.25\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnquotedHeaderLine(c.line, c.delimiter), c.unquoted) << c.line;
  }
}

// A header line opens with a key whatever follows it; a row of names or
// units never does.
TEST(HeaderKey, OpensAHeaderLineNeverARowOfNames) {
  const struct {
    const char* cell;
    bool key;
  } cases[] = {
      {"Project: X", true},
      {"Site:", true},
      {"Lat: 45,5 N  Lon: 7,25 E", true},
      {"Location: Hinesburg", true},
      {"GPS Localisation=51\xB0" "20'52.66\"N 9\xB0" "10'49.03\"E 271.8m", true},
      {"Altitudes (m)=", true},
      {"\"Latitude: 43.25\"", true},
      {"H\xC3\xB6he \xC3\xBC" "ber NN: 250", true},
      {"Elevation [m]:", true},
      {"Timestamp", false},
      {"Date/Time", false},
      {"Time (UTC+01:00)", false},
      {"Timestamp (end of interval)", false},
      {"m/s", false},
      {"", false},
      {"2020-01-01 00:10", false},
      {"12:30", false},
      {"Spd80m", false},
      // A key is a name, not a sentence.
      {"This line is a long comment that never ends with a key mark at all: x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpensWithHeaderKey(c.cell), c.key) << c.cell;
  }
}

// A position field read by the pair rule, with an elevation after it
// where it closes with a number and a length unit.
TEST(PositionField, ClosesWithItsElevation) {
  const struct {
    const char* field;
    double latitude;
    double longitude;
    std::optional<float> elevation;
    std::int32_t unit;
  } read[] = {
      {"51\xC2\xB0" "20'52.66\"N 9\xC2\xB0" "10'49.03\"E 271.8m", 51.347961, 9.180286, 271.8f, ToCode(EUnit::METRES)},
      {"51\xC2\xB0" "20'52.66\"N 9\xC2\xB0" "10'49.03\"E 271.8 m", 51.347961, 9.180286, 271.8f, ToCode(EUnit::METRES)},
      {"51\xC2\xB0" "20'52.66\"N 9\xC2\xB0" "10'49.03\"E 890 ft", 51.347961, 9.180286, 890.0f, ToCode(EUnit::FEET)},
      {"51.5 N 1.25 W", 51.5, -1.25, std::nullopt, 0},
      {"  51.5 N 1.25 W  ", 51.5, -1.25, std::nullopt, 0},
  };
  for (const auto& c : read) {
    const std::optional<CLocation> location = ReadPositionField(c.field);
    ASSERT_TRUE(location) << c.field;
    EXPECT_NEAR(location->m_DD.m_dLatitude, c.latitude, 5e-7) << c.field;
    EXPECT_NEAR(aeolyx_engine_lib::testing_support::SignedLongitude(*location), c.longitude, 5e-7) << c.field;
    EXPECT_EQ(location->HasElevation(), c.elevation.has_value()) << c.field;
    if (c.elevation) {
      EXPECT_FLOAT_EQ(location->GetElevation(), *c.elevation) << c.field;
      EXPECT_EQ(location->GetElevationUnit(), c.unit) << c.field;
    }
  }
  // A third number without a unit, a unit that is no length, an elevation
  // no site has and a broken coordinate are refused whole.
  for (const char* refused : {"51.5 N 1.25 W 271.8", "51.5 N 1.25 W 271.8 kg", "51.5 N 1.25 W 12000m",
                              "51\xC2\xB0" "20'52.66\"N 271.8m", "51.5 N 1.25 W 271.8m extra",
                              "51\xC2\xB0" "70'52.66\"N 9\xC2\xB0" "10'49.03\"E 271.8m"}) {
    EXPECT_FALSE(ReadPositionField(refused)) << refused;
  }
}

}  // namespace
