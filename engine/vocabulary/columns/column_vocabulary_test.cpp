/*
 * Checks the column helpers on literal input against literal results, with no fixture, so the
 * tests share no state and can run in any order. Units appear as bare codes: 2 is m/s, 9 is
 * Celsius and 23 is the metre. Where a helper writes to an output argument, that argument holds
 * leftovers beforehand, which shows that the helper replaces the content instead of adding to it.
 */
#include "engine/vocabulary/columns/column_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

TEST(ColumnVocabulary, UnitsSuitTypesWithTheirQuantity) {
  EXPECT_TRUE(IsUnitOfColumnType(SUnits{2, {}}, ToCode(EMeasurementType::HWS)));   // m/s
  EXPECT_FALSE(IsUnitOfColumnType(SUnits{9, {}}, ToCode(EMeasurementType::HWS)));  // Celsius
  // Only the code decides for a type with a quantity: the text "m/s" beside code 0 does not make
  // it a speed unit.
  EXPECT_FALSE(IsUnitOfColumnType(SUnits{0, "m/s"}, ToCode(EMeasurementType::HWS)));
  EXPECT_TRUE(IsUnitOfColumnType(SUnits{0, "counts"}, ToCode(EMeasurementType::QUALITY)));  // no quantity: anything

  // A recognised text is dropped because code 2 already carries it. Without a match, or without a
  // quantity to match against, the text is kept beside code 0, so what was written is not lost.
  const SUnits speed = MakeUnitsForColumnType("m/s", ToCode(EMeasurementType::HWS));
  EXPECT_EQ(speed.m_iUnits, 2);
  EXPECT_EQ(speed.m_sUnits, "");
  const SUnits free = MakeUnitsForColumnType("m/s", ToCode(EMeasurementType::QUALITY));
  EXPECT_EQ(free.m_iUnits, 0);
  EXPECT_EQ(free.m_sUnits, "m/s");
  const SUnits unknown = MakeUnitsForColumnType("furlongs", ToCode(EMeasurementType::HWS));
  EXPECT_EQ(unknown.m_iUnits, 0);
  EXPECT_EQ(unknown.m_sUnits, "furlongs");
}

TEST(ColumnVocabulary, ComparesAndClustersWithTolerance) {
  // The difference is 0.4: inside a tolerance of 0.5, outside one of 0.3, where the sign then
  // follows the order of the arguments.
  EXPECT_EQ(CompareWithTolerance(80.0f, 80.4f, 0.5f), 0);
  EXPECT_EQ(CompareWithTolerance(80.0f, 80.4f, 0.3f), -1);
  EXPECT_EQ(CompareWithTolerance(80.4f, 80.0f, 0.3f), 1);
  EXPECT_EQ(CompareWithTolerance(5.0f, 5.0f, 0.0f), 0);
  EXPECT_EQ(CompareWithTolerance(1.0f, 1.00005f, 0.0f), 0);  // within 1e-4 absolute
  EXPECT_EQ(CompareWithTolerance(10.0f, 10.5f, 0.5f), 0);    // exactly the tolerance

  // 20 opens the first group and 10 the second; 10.05 is 0.05 away from 10 and joins it, giving
  // the mean 10.025. The result is ascending although 20 came first.
  const std::vector<float> heights = ClusterValues({20.0f, 10.0f, 10.05f}, 0.1f);
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_FLOAT_EQ(heights[0], 10.025f);
  EXPECT_FLOAT_EQ(heights[1], 20.0f);
  EXPECT_TRUE(ClusterValues({}, 0.1f).empty());
  // A value joins the group of the first value it is near, not of the mean.
  EXPECT_EQ(ClusterValues({10.0f, 10.09f, 10.18f}, 0.1f).size(), 2u);
}

TEST(ColumnVocabulary, DetectsUnitsInLabels) {
  const struct {
    std::string label;
    std::int32_t quantity;
    // Turns the meaning of `quantity` round: false searches the units of that quantity, true
    // leaves them out. "Speed 80m (m/s)" with LENGTH and true therefore gives 2 for m/s and not 23
    // for the m after 80.
    bool others;
    std::int32_t unit;
    // Expected text in the label's own spelling, such as "Deg", and empty where the unit is 0.
    std::string text;
  } cases[] = {
      {"Speed 80m (m/s)", ToCode(EUnitQuantity::SPEED), false, 2, "(m/s)"},
      {"WS_80m_Avg", ToCode(EUnitQuantity::LENGTH), false, 23, "m"},
      {"Spd80m_Avg", ToCode(EUnitQuantity::LENGTH), false, 23, "m"},
      {"Thermometer_2", ToCode(EUnitQuantity::LENGTH), false, 0, ""},  // m only inside a word
      {"Anemometer 80", ToCode(EUnitQuantity::LENGTH), false, 0, ""},
      {"C", ToCode(EUnitQuantity::TEMPERATURE), false, 9, "C"},
      {"c", ToCode(EUnitQuantity::TEMPERATURE), false, 0, ""},
      {"Temp [degC]", ToCode(EUnitQuantity::TEMPERATURE), false, 9, "[degC]"},
      {"Temp \xC2\xB0" "C", ToCode(EUnitQuantity::TEMPERATURE), false, 9, "\xC2\xB0" "C"},
      {"Height 30 ft", ToCode(EUnitQuantity::LENGTH), false, 26, "ft"},
      {"Speed 80m (m/s)", ToCode(EUnitQuantity::LENGTH), true, 2, "(m/s)"},  // any quantity but length
      // Units after an underscore, and a length inside a compound unit.
      {"Ch14_Analog_0.00m_N_Avg_hPa", ToCode(EUnitQuantity::LENGTH), true, 18, "hPa"},
      {"Pressure_mbar", ToCode(EUnitQuantity::LENGTH), true, 16, "mbar"},
      {"Ch15_Vane_10.00m_SSE_Avg_Deg", ToCode(EUnitQuantity::LENGTH), true, 14, "Deg"},
      {"Ch100_Calculated___Avg_w/m^2", ToCode(EUnitQuantity::LENGTH), false, 0, ""},
      {"Ch100_Calculated___Avg_w/m^2", ToCode(EUnitQuantity::LENGTH), true, 34, "w/m^2"},
      {"Ch32_ModbusRTU_2.00m_S_Avg_W/m^2", ToCode(EUnitQuantity::LENGTH), false, 23, "m"},
      {"Ch4_Anem___Avg_m/s", ToCode(EUnitQuantity::LENGTH), false, 0, ""},
      {"Radiation W/m2", ToCode(EUnitQuantity::LENGTH), false, 0, ""},
      // A unit ends where a word does: mm/h is not in mm/hour.
      {"Rain_Avg_mm/hr", ToCode(EUnitQuantity::LENGTH), true, 37, "mm/hr"},
      {"Rain_Avg_mm/h", ToCode(EUnitQuantity::LENGTH), true, 37, "mm/h"},
      {"Rain_Avg_mm/hour", ToCode(EUnitQuantity::LENGTH), true, 0, ""},
      {"Ch303_Avg_mm/hour", ToCode(EUnitQuantity::LENGTH), true, 0, ""},
      {"Speed m/s2", ToCode(EUnitQuantity::LENGTH), true, 2, "m/s"},
      {"", ToCode(EUnitQuantity::SPEED), false, 0, ""},
  };
  for (const auto& c : cases) {
    // A label without a unit must clear this, so a caller cannot take the text of an earlier label
    // for a match.
    std::string text = "stale";
    EXPECT_EQ(DetectUnitsInLabel(c.label, c.quantity, c.others, text), c.unit) << c.label;
    EXPECT_EQ(text, c.text) << c.label;
  }
}

TEST(ColumnVocabulary, FindsBracketedAndEmbeddedUnitTexts) {
  // The label has capitals, yet the expected result is spelled like the text passed in.
  EXPECT_EQ(FindBracketedText("Speed (M/S)", "m/s"), "(m/s)");
  EXPECT_EQ(FindBracketedText("Temp {C}", "C"), "{C}");
  EXPECT_EQ(FindBracketedText("Temp {c}", "C"), "");  // one character: case matters
  // Parentheses are tried before square brackets, so "(C)" wins although "[C]" stands first in the
  // label.
  EXPECT_EQ(FindBracketedText("Temp [C] (C)", "C"), "(C)");
  EXPECT_EQ(FindBracketedText("Temp C", "C"), "");
  EXPECT_EQ(FindBracketedText("x", ""), "");
  // Text from a label is literal, never part of a pattern.
  EXPECT_EQ(FindBracketedText("a (.*) b", ".*"), "(.*)");
  // Read as a pattern, ".*" would match "xy"; the empty result shows that it is searched for
  // character by character.
  EXPECT_EQ(FindBracketedText("a (xy) b", ".*"), "");

  EXPECT_TRUE(IsUnitTextEmbeddedInWord("Thermometer", "meter", 23));
  EXPECT_FALSE(IsUnitTextEmbeddedInWord("Height meter", "meter", 23));
  // Digits and underscores delimit a unit as blanks do, which lets "80m_x" count as a height in
  // metres.
  EXPECT_FALSE(IsUnitTextEmbeddedInWord("80m_x", "m", 23));
  EXPECT_FALSE(IsUnitTextEmbeddedInWord("m", "m", 23));   // the label is the unit
  EXPECT_TRUE(IsUnitTextEmbeddedInWord("M", "M", 23));    // one character: case matters
  EXPECT_TRUE(IsUnitTextEmbeddedInWord("Max", "M", 23));
  EXPECT_FALSE(IsUnitTextEmbeddedInWord("x (m/s)", "(m/s)", 2));  // not letters

  EXPECT_TRUE(IsPartOfCompoundUnit("Avg_W/m^2", "m"));
  // The bytes C2 B2 are the superscript two in UTF-8, so the sign after the m is two bytes long.
  EXPECT_TRUE(IsPartOfCompoundUnit("Avg_W/m\xC2\xB2", "m"));
  EXPECT_TRUE(IsPartOfCompoundUnit("Speed km/h", "km"));
  // The m after 80 stands alone and outweighs the one in "m/s", so the label still names a length.
  EXPECT_FALSE(IsPartOfCompoundUnit("WS_80m_m/s", "m"));  // also standing alone
  EXPECT_FALSE(IsPartOfCompoundUnit("WS_80m", "m"));
  EXPECT_FALSE(IsPartOfCompoundUnit("x m/s", "m/s"));  // not letters
}

TEST(ColumnVocabulary, FindsTheLayoutOfBlankAlignedText) {
  // Position 0 holds a character in both lines, position 1 only in the first, and 2 and 3 in
  // neither. Fields begin where a count follows a zero or the start of the line: at 0, 4 and 9.
  const std::vector<std::string> lines = {"ab  cd", "a   cde  f"};
  EXPECT_EQ(CountNonSpaceCharactersByPosition(lines),
            (std::vector<std::uint64_t>{2, 1, 0, 0, 2, 2, 1, 0, 0, 1}));
  EXPECT_EQ(CountNonSpaceCharactersByPosition({"a\tb"}), (std::vector<std::uint64_t>{1, 1, 1}));
  EXPECT_EQ(FindFixedWidthFieldStarts(lines), (std::vector<std::uint64_t>{0, 4, 9}));
  EXPECT_TRUE(FindFixedWidthFieldStarts({}).empty());

  std::vector<std::uint64_t> gaps = {99};
  // The zeros at 2 and 3 form one gap, reported by its first position. The zero at 5 has no
  // characters after it and is not a gap.
  EXPECT_TRUE(FindFixedWidthFieldGaps({2, 2, 0, 0, 3, 0}, gaps));
  EXPECT_EQ(gaps, (std::vector<std::uint64_t>{2}));
  EXPECT_TRUE(FindFixedWidthFieldGaps({1, 0, 1, 0, 1}, gaps));
  EXPECT_EQ(gaps, (std::vector<std::uint64_t>{1, 3}));
  EXPECT_FALSE(FindFixedWidthFieldGaps({0, 0, 3, 3}, gaps));  // leading blanks are no gap
  // A single position leaves no room for a gap, and the output must end up empty when the result
  // is false.
  EXPECT_FALSE(FindFixedWidthFieldGaps({5}, gaps));
  EXPECT_TRUE(gaps.empty());
}

TEST(ColumnVocabulary, RecognisesMessageKeysAndWritesValuesWithUnits) {
  EXPECT_TRUE(IsMessageKey("ERROR_APPEND_PROCESS_FAILED"));
  EXPECT_TRUE(IsMessageKey("WARNING_2"));
  EXPECT_FALSE(IsMessageKey("ERROR APPEND"));
  EXPECT_FALSE(IsMessageKey("Error_append"));
  EXPECT_FALSE(IsMessageKey(""));

  EXPECT_EQ(FormatValueWithUnits(0.5f, 2), "0.5 m/s");
  // The decimals shrink as the value grows, but digits before the point are kept: 12345.6 is
  // rounded to 12,346 and not to 12,300, while 1.234 keeps two decimals.
  EXPECT_EQ(FormatValueWithUnits(12345.6f, 23), "12,346 m");
  EXPECT_EQ(FormatValueWithUnits(1.234f, 23), "1.23 m");
  EXPECT_EQ(FormatValueWithUnits(-80.0f, 23), "-80 m");
  // A code without a unit still yields the number, followed by a placeholder for the symbol.
  EXPECT_EQ(FormatValueWithUnits(5.0f, 999), "5 <unknown>");
}

}  // namespace
