/*
 * Checks the unit vocabulary through its public functions: the symbol table, the grouping of units
 * into quantities, conversion of single values and vectors, and recognition of a unit from a text.
 * Failure takes a different form at each level, and the tests pin each one: convert_units and the
 * vector form return false, the single-value form gives NaN, and recognition gives 0. The tests
 * share no state. Expected codes are plain numbers, so a renumbered unit fails here.
 */
#include "engine/vocabulary/units/measurement_units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vocabulary/columns/missing_value.h"

namespace {

using aeolyx_engine_lib::convert_units;
using aeolyx_engine_lib::SUnitConversion;
using utilities::ConvertUnitsOfValue;

TEST(MeasurementUnits, TableOfSymbolsAndNames) {
  EXPECT_EQ(utilities::GetUnitText(1), "");
  EXPECT_EQ(utilities::GetUnitText(0), "<na>");
  EXPECT_EQ(utilities::GetUnitText(47), "<unknown>");
  EXPECT_EQ(utilities::GetUnitText(-1), "<unknown>");
  // The literal is split because a hex escape takes in every hex digit that follows, and C is one;
  // joined up, the escape would no longer stand for the byte B0.
  EXPECT_EQ(utilities::GetUnitText(9), "\xC2\xB0" "C");
  EXPECT_EQ(utilities::GetUnitText(39), "kg/m\xC2\xB3");
  // A row's position must equal its code, so a row inserted in the middle fails here for itself or
  // those after it.
  for (std::size_t code = 0; code < aeolyx_engine_lib::UnitTable.size(); ++code) {
    EXPECT_EQ(aeolyx_engine_lib::UnitTable[code].m_iCode, static_cast<std::int32_t>(code));
  }
  const auto* record = aeolyx_engine_lib::FindUnitRecord(46);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_sLongName, "killowatt hours per square meter");
  EXPECT_EQ(aeolyx_engine_lib::FindUnitRecord(47), nullptr);
}

TEST(MeasurementUnits, Quantities) {
  EXPECT_EQ(utilities::GetUnitsOfCategory(3), (std::vector<std::int32_t>{23, 24, 25, 26}));
  // Unit 3 reports quantity 1 below but is missing from this list, so the two functions are not
  // exact inverses.
  EXPECT_EQ(utilities::GetUnitsOfCategory(1), (std::vector<std::int32_t>{1}));
  // Only unit 0 is listed, although units 38 and 40 also report quantity 0.
  EXPECT_EQ(utilities::GetUnitsOfCategory(0), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(utilities::GetUnitsOfCategory(2), (std::vector<std::int32_t>{2, 4, 5, 6, 7, 8, 37}));
  EXPECT_EQ(utilities::GetUnitCategory(3), 1);
  EXPECT_EQ(utilities::GetUnitCategory(38), 0);
  EXPECT_EQ(utilities::GetUnitCategory(40), 0);
  EXPECT_EQ(utilities::GetUnitCategory(99), 0);
}

TEST(UnitConversion, LooksUpDirectAndReverseRows) {
  // The sevens are marks: they show whether a call wrote to the conversion or left it alone.
  SUnitConversion conversion{7.0f, 7.0f, 7};
  // Code 99 is outside the table, yet equal codes still succeed and reset the conversion to scale
  // 1, kind 0.
  EXPECT_TRUE(convert_units(99, 99, conversion));
  EXPECT_EQ(conversion.m_fScale, 1.0f);
  EXPECT_EQ(conversion.m_iKind, 0);
  EXPECT_TRUE(convert_units(38, 38, conversion));
  // The successful calls above overwrote the marks, so they are set again before the failing ones.
  conversion = SUnitConversion{7.0f, 7.0f, 7};
  EXPECT_FALSE(convert_units(2, 9, conversion));   // speed to temperature
  EXPECT_FALSE(convert_units(38, 2, conversion));  // unit 38 has no quantity
  EXPECT_FALSE(convert_units(11, 32, conversion));
  EXPECT_EQ(conversion.m_fScale, 7.0f);  // left as the caller set it

  struct Case {
    float value;
    std::int32_t from;
    std::int32_t to;
    float expected;
  };
  // The cases cover both directions of a pair and all shapes of formula: 36 km/h gives 10 m/s by
  // scale alone, while 20 °C gives 20 x 1.8 + 32 = 68 °F. One metre is expected as 999.99994 mm,
  // which is what 1 / 0.001f yields in single precision.
  const Case cases[] = {
      {20, 9, 11, 68},          {68, 11, 9, 20},           {0, 13, 9, -273.15f},
      {0, 9, 13, 273.15f},      {32, 11, 13, 273.15f},     {36, 4, 2, 10},
      {1, 23, 26, 1 / 0.3048f}, {1, 25, 23, 0.001f},       {1, 23, 25, 999.99994f},
      {101.325f, 15, 18, 1013.25f}, {2, 31, 31, 2},    {1000, 45, 46, 1},
  };
  for (const Case& c : cases) {
    // The comparison tolerates a few units in the last place, since single-precision scales and
    // offsets round.
    EXPECT_FLOAT_EQ(ConvertUnitsOfValue(c.value, c.from, c.to), c.expected) << c.from << " to " << c.to;
  }
  // Neither direction listed: no chaining through a third unit.
  for (const auto& [from, to] : {std::pair{4, 5}, {18, 16}, {31, 30}, {28, 27}, {4, 6}, {17, 20}}) {
    // NaN equals nothing, itself included, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(ConvertUnitsOfValue(1.0f, from, to))) << from << " to " << to;
  }
}

TEST(UnitConversion, VectorsKeepMissingValuesAndReportFailure) {
  const float missing = aeolyx_engine_lib::MissingValue;
  // The 42 is old content that a successful call must replace, not append to.
  std::vector<float> converted = {42};
  ASSERT_TRUE(utilities::ConvertUnitsOfVector({0, missing, 100}, 9, 11, converted));
  // This exact comparison also relies on the marker not being NaN, which would never compare
  // equal.
  EXPECT_EQ(converted, (std::vector<float>{32, missing, 212}));
  ASSERT_TRUE(utilities::ConvertUnitsOfVector({10, missing}, 2, 4, converted));
  EXPECT_EQ(converted, (std::vector<float>{36, missing}));
  converted = {42};
  EXPECT_FALSE(utilities::ConvertUnitsOfVector({1, 2}, 4, 5, converted));  // km/hr to mph: no row
  EXPECT_EQ(converted, (std::vector<float>{42}));
  // Empty input counts as success and clears the 42 left from the failed call.
  ASSERT_TRUE(utilities::ConvertUnitsOfVector({}, 2, 4, converted));
  EXPECT_TRUE(converted.empty());
}

TEST(UnitRecognition, FindsUnitsInHeadings) {
  struct Case {
    std::string text;
    std::int32_t unit;
  };
  // Zero is also expected for units that do have a code, such as "mV" and "kWh": being in the
  // table does not make a unit recognisable from text. Surrounding spaces are not trimmed either.
  const Case cases[] = {
      {"", 0},
      {"m/s", 2},
      {"M/S", 2},
      {"C", 9},
      {"c", 0},  // one-byte texts match case-sensitively
      {"K", 13},
      {"W", 29},
      {"mm", 25},
      {"mph", 5},
      {"kts", 6},
      {"%RH", 36},
      {"deg", 14},
      {"degrees", 14},
      {"(m/s)", 2},
      {"[\xC2\xB0" "C]", 9},
      {"{kPa}", 15},
      {"\xB0" "C", 9},  // the Latin-1 degree sign
      {"deg F", 11},
      {"Temperature [C]", 0},  // a bracketed unit inside a longer text
      {"mV", 0},
      {"kWh", 0},
      {"Wh/m\xC2\xB2", 0},
      {"<unitless>", 0},
      {" m/s ", 0},
      {"W/m^2", 34},
      {"(W/m^2)", 34},  // the unit text is compared literally, '^' included
      {"kg/m\xC2\xB3", 39},
      {"hPa", 18},
      {"meters", 23},
      {"ft", 26},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::GetUnitFromText(c.text), c.unit) << "'" << c.text << "'";
  }
}

// Loggers write the names of units where others write symbols (a Campbell
// units row says "Millibars"); a name is the unit it names.
TEST(UnitRecognition, SpelledOutNamesAreTheirUnits) {
  struct Case {
    std::string text;
    std::int32_t unit;
  };
  // Singular, plural and both spellings of metre lead to the same code. "degrees" alone remains
  // the direction unit 14, and only a following scale name turns it into a temperature.
  const Case cases[] = {
      {"Millibars", 16},
      {"millibar", 16},
      {"(millibars)", 16},
      {"hectopascals", 18},
      {"Hectopascal", 18},
      {"kilopascals", 15},
      {"[kilopascal]", 15},
      {"pascals", 17},
      {"atmospheres", 19},
      {"inches of mercury", 20},
      {"millimeters of mercury", 21},
      {"pounds per square inch", 22},
      {"degrees Celsius", 9},
      {"Degrees Celsius", 9},
      {"degrees Fahrenheit", 11},
      {"degrees Kelvin", 13},
      {"percent", 36},
      {"Volts", 27},
      {"Metres/Second", 2},
      {"meters per second", 2},
      {"metres per second", 2},
      // Names inside longer words or texts stay what they were.
      {"Pressure millibars", 0},
      {"millibarometer", 0},
      {"hectopascalsx", 0},
      {"degrees", 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::GetUnitFromText(c.text), c.unit) << "'" << c.text << "'";
  }
}

TEST(UnitRecognition, BracketedUnitTextsAreLiteral) {
  EXPECT_TRUE(utilities::IsBracketedUnitText("(m/s)", "m/s"));
  EXPECT_TRUE(utilities::IsBracketedUnitText("[M/S]", "m/s"));
  EXPECT_TRUE(utilities::IsBracketedUnitText("(W/m^2)", "W/m^2"));
  EXPECT_TRUE(utilities::IsBracketedUnitText("{a.b}", "a.b"));
  EXPECT_FALSE(utilities::IsBracketedUnitText("(axb)", "a.b"));  // '.' is no wildcard
  // Read literally, the inner text "(m)" is not the five characters "(m)|x"; parentheses and bar
  // have no pattern meaning.
  EXPECT_FALSE(utilities::IsBracketedUnitText("((m))", "(m)|x"));
  EXPECT_FALSE(utilities::IsBracketedUnitText("(c)", "C"));      // one byte: case-sensitive
  EXPECT_FALSE(utilities::IsBracketedUnitText("(m/s]", "m/s"));
  // An empty unit text never matches, even between proper brackets.
  EXPECT_FALSE(utilities::IsBracketedUnitText("()", ""));
  EXPECT_FALSE(utilities::IsBracketedUnitText("x(m/s)", "m/s"));
}

}  // namespace
