/*
 * Checks the label rules and the height parser with a small rule set shaped like the default one,
 * so that each result can be worked out by hand. The rule tests go from matching and counting to
 * choosing among several candidates, subtypes beside neighbouring columns, and label lines read
 * from a file. The height tests run a table of labels through the parser, then whole sets of label
 * rows through the row search.
 */
#include "engine/io/import/detection/column_label_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// Takes in the height after a quantity word, so that "Anem_80m" is captured whole and the height
// adds to the length that decides between rules.
const std::string kHeightSuffix = R"((?:[_]?[0-9(\[](?:m|ft)*[)\]]*)*)";

// The order counts: rules with a type stand before those with only a subtype, so an empty pair
// matched against "WS80_Avg" meets the speed rule before the mean rule.
CColumnLabelRules MastRules() {
  return CColumnLabelRules({
      {ToCode(EMeasurementType::HWS), 0, "^.*((?:wind speed|speed|anem|wspd|spd|ws)" + kHeightSuffix + ").*$"},
      {ToCode(EMeasurementType::WD), 0, "^.*((?:direction|vane|dir|wd)" + kHeightSuffix + ").*$"},
      {ToCode(EMeasurementType::TI), 0, R"(^.*((?:turbulence|intensity|\bTI\b)).*$)"},
      {ToCode(EMeasurementType::HWS), 0, "^.*(never used).*$"},  // a second rule of a pair is never used
      {0, ToCode(EMeasurementSubtype::MEAN), "^.*(average|mean|avg).*$"},
      {0, ToCode(EMeasurementSubtype::SD), "^.*(standard|deviation|std|_SD|sd).*$"},
      {0, ToCode(EMeasurementSubtype::MAX), "^.*(maximum|_max|max).*$"},
      {0, ToCode(EMeasurementSubtype::MIN), "^.*(?:(minimum).*|(min)[^a-zA-Z].*|(min))$"},
  });
}

TEST(ColumnLabelRules, MatchesLabelsAgainstTheRuleOfAPair) {
  const CColumnLabelRules rules = MastRules();
  utilities::StringList groups;
  STypeSubtypeKey pair;
  // `pair` is input and output at once, so it is set anew before each later call.
  ASSERT_TRUE(rules.MatchLabel("WS80_Avg", pair, groups, false));
  EXPECT_EQ(pair.m_iType, ToCode(EMeasurementType::HWS));  // the first rule found fills the missing type
  EXPECT_EQ(pair.m_iSubtype, 0);
  EXPECT_EQ(groups.at(1), "WS80");

  pair = {0, ToCode(EMeasurementSubtype::MEAN)};  // the mean rule names no type: nothing to fill
  EXPECT_FALSE(rules.MatchLabel("WS80_Avg", pair, groups, false));
  pair = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN);  // no rule of that pair
  EXPECT_FALSE(rules.MatchLabel("WS80_Avg", pair, groups, false));
  pair = {};
  EXPECT_FALSE(rules.MatchLabel("Battery", pair, groups, false));

  // "ws60" and "spd_40" count. "WS80" fails on its capitals, and "Dir" is no speed.
  EXPECT_EQ(rules.CountMatchingLabels({"WS80", "ws60", "Dir", "spd_40"}, {ToCode(EMeasurementType::HWS), 0}),
            2u);  // case matters
  EXPECT_EQ(rules.CountMatchingLabels({"never used"}, {ToCode(EMeasurementType::HWS), 0}),
            0u);  // the pair's first rule only
  EXPECT_EQ(rules.CountMatchingLabels({"WS80"}, MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD)), 0u);
}

TEST(ColumnLabelRules, DetectsTypesAndSubtypes) {
  const CColumnLabelRules rules = MastRules();
  std::int32_t value = 0;
  ASSERT_TRUE(rules.DetectMeasurementType("Anem_80m", value));
  EXPECT_EQ(value, ToCode(EMeasurementType::HWS));
  // Several rules match: the longest captured text decides.
  ASSERT_TRUE(rules.DetectMeasurementType("speed and direction", value));
  // "direction" has 9 characters and "speed" 5, so the place in the rule list does not matter
  // here.
  EXPECT_EQ(value, ToCode(EMeasurementType::WD));
  ASSERT_TRUE(rules.DetectMeasurementType("WD_WS80", value));
  // The height belongs to the capture: "WS80" has 4 characters against the 2 of "WD".
  EXPECT_EQ(value, ToCode(EMeasurementType::HWS));
  EXPECT_FALSE(rules.DetectMeasurementType("Battery", value));

  ASSERT_TRUE(rules.DetectStatisticSubtype("WS80_Max", value, false));
  EXPECT_EQ(value, ToCode(EMeasurementSubtype::MAX));
  EXPECT_FALSE(rules.DetectStatisticSubtype("WS80_MAX", value, true));
  // "min" ends the label here, which the last alternative of the minimum rule allows.
  ASSERT_TRUE(rules.DetectStatisticSubtype("Temp_min", value, true));
  EXPECT_EQ(value, ToCode(EMeasurementSubtype::MIN));

  std::vector<CColumnLabelRules::Match> matches;
  ASSERT_TRUE(rules.FindAllMatches("dir and speed", matches, false));
  ASSERT_EQ(matches.size(), 3u);  // with the unused second rule's pair searched again
  // The matches follow the rule list: speed comes first although "dir" stands first in the label.
  EXPECT_EQ(matches[0].first.m_iType, ToCode(EMeasurementType::HWS));
  EXPECT_EQ(matches[1].first.m_iType, ToCode(EMeasurementType::WD));
  // The mean rule fits the text but has no type, so it is passed over, and the three earlier
  // matches have to be gone.
  EXPECT_FALSE(rules.FindAllMatches("mean", matches, false));
  EXPECT_TRUE(matches.empty());
}

TEST(ColumnLabelRules, DetectsSubtypesWithoutTheNeighboursName) {
  const CColumnLabelRules rules = MastRules();
  SectionColumnMap columns;
  columns[0].m_sColumnID = "Avg_WS80";
  columns[1].m_sColumnID = "Avg_WS80_SD";
  columns[2].m_sColumnID = "TI80";
  columns[2].m_nMeasurementType = ToCode(EMeasurementType::TI);
  columns[3].m_sColumnID = "Avg_WS60_x";
  columns[3].m_nStatisticSubtype = ToCode(EMeasurementSubtype::MAX);  // set already
  columns[4].m_asHeaderTexts = {"Avg_WS60", "m/s"};  // no ID: its label row names it
  columns[5].m_sColumnID = "Avg_WS60_std";
  // Built once the names are set, since it copies them. Row 0 makes "Avg_WS60", not "m/s", the
  // name of column 4.
  const CNeighbourNames neighbours(columns, 0);
  for (auto& [column, record] : columns) {
    rules.DetectSubtypeForColumn(neighbours, record);
  }
  EXPECT_EQ(columns[1].m_nStatisticSubtype, ToCode(EMeasurementSubtype::SD));  // only "_SD" is left
  // No other column's name lies inside "Avg_WS80", so its whole label is searched.
  EXPECT_EQ(columns[0].m_nStatisticSubtype, ToCode(EMeasurementSubtype::MEAN));
  EXPECT_EQ(columns[2].m_nStatisticSubtype, ToCode(EMeasurementSubtype::MEAN));
  // Filled in because the column had no unit.
  EXPECT_EQ(columns[2].m_nUnits, 1);
  // "Avg" in the label would give the mean, but a subtype that is set is not replaced.
  EXPECT_EQ(columns[3].m_nStatisticSubtype, ToCode(EMeasurementSubtype::MAX));
  EXPECT_EQ(columns[4].m_nStatisticSubtype, 0);  // no label
  // The name of column 4 is taken out here, which leaves "_std".
  EXPECT_EQ(columns[5].m_nStatisticSubtype, ToCode(EMeasurementSubtype::SD));
}

TEST(ColumnLabelRules, CountsMatchingLabelsOfTheFile) {
  CTestFolder folder;
  // Two label lines stand before the data, so the count has to go beyond the first line.
  auto file = folder.Open("Date;WS80;ws60\r\nx;ws_1;ws_2\r\n2020-01-01 00:00;5;6\r\n");
  CTextFileReadSettings settings;
  const CColumnLabelRules rules = MastRules();
  EXPECT_EQ(rules.CountMatchingLabelsInFile(*file, settings, {ToCode(EMeasurementType::HWS), 0}), 0u);  // no label line
  file->SetLabelLine(file->GetFirstChar());
  file->SetDataStart(file->GetFirstChar() + 30);
  EXPECT_EQ(rules.CountMatchingLabelsInFile(*file, settings, {ToCode(EMeasurementType::HWS), 0}), 0u);  // no delimiter
  settings.m_cDelimiter.Set(';', EHowValueZidSet::DETECTED);
  // "ws60" comes from the first line, "ws_1" and "ws_2" from the second; "WS80" is left out
  // because case matters.
  EXPECT_EQ(rules.CountMatchingLabelsInFile(*file, settings, {ToCode(EMeasurementType::HWS), 0}), 3u);
}

// The label and the flag go in; the other members are what the call must return or leave behind.
struct SHeightCase {
  std::string label;
  bool speedDirection;
  bool found;
  float height;
  std::string text;
  std::int32_t unit;
  bool speedDirectionAfter;
};

TEST(ColumnLabelRules, ParsesHeightsFromLabels) {
  // The flag turns true only for "WS80". "WS_80m_Avg" and "Spd80m(3)" are settled by the number
  // with its unit, before the abbreviations are looked at.
  const SHeightCase cases[] = {
      {"WS_80m_Avg", false, true, 80.0f, "80m", 23, false},
      {"Speed 30 ft", false, true, 30.0f, "30 ft", 26, false},
      {"Spd 80__ft", false, true, 80.0f, "80__ft", 26, false},  // up to three separators ...
      {"Vane 1200__ft", false, true, 1200.0f, "1200", 0, false},   // ... below 300 m only
      {"Height 80(m)_x", false, true, 80.0f, "80(m)", 23, false},  // the unit text is literal
      {"WS80", false, true, 80.0f, "80", 0, true},
      {"Avg_12_80", true, true, 80.0f, "80", 0, true},  // heights after underscores
      {"Avg_12_80", false, true, 12.0f, "12", 0, false},
      {"Temperature", false, false, -1.0f, "old", 0, false},
      {std::string(100000, 'a') + "80m", false, false, -1.0f, "old", 0, false},  // beyond the bound
      // A channel number, an array index or a unit's power is never a
      // height; the heights beside them are.
      {"Ch100_Calculated___Avg_w/m^2", false, false, -1.0f, "old", 0, false},
      {"Ch4_Anem___Avg_m/s", false, false, -1.0f, "old", 0, false},
      {"CH12Avg", false, false, -1.0f, "old", 0, false},
      {"Channel 3 Speed", false, false, -1.0f, "old", 0, false},
      {"Ch2_Anem_85.00m_S_Avg_m/s", false, true, 85.0f, "85.00m", 23, false},
      {"Ch32_ModbusRTU_2.00m_S_Avg_W/m^2", false, true, 2.0f, "2.00m", 23, false},
      {"AirT_C(42)", false, false, -1.0f, "old", 0, false},
      {"Flux(1,2)", false, false, -1.0f, "old", 0, false},
      {"Radiation_W/m2", false, false, -1.0f, "old", 0, false},
      {"Spd80m(3)", false, true, 80.0f, "80m", 23, false},
      {"Cheap2", false, true, 2.0f, "2", 0, false},  // "ch" inside a word
  };
  for (const SHeightCase& c : cases) {
    // Start values that show whether an output was written: a failed parse keeps "old" and -1,
    // while the unit goes from -5 to 0 because the parser resets it on entry.
    std::string text = "old";
    float height = -1.0f;
    std::int32_t unit = -5;
    bool flag = c.speedDirection;
    // Messages show 20 characters of the label, as one case is over 100000 long.
    EXPECT_EQ(ParseHeightFromLabel(c.label, text, height, unit, flag), c.found) << c.label.substr(0, 20);
    EXPECT_FLOAT_EQ(height, c.height) << c.label.substr(0, 20);
    EXPECT_EQ(text, c.text) << c.label.substr(0, 20);
    EXPECT_EQ(unit, c.unit) << c.label.substr(0, 20);
    EXPECT_EQ(flag, c.speedDirectionAfter) << c.label.substr(0, 20);
  }
}

TEST(ColumnLabelRules, FindsHeightsInLabelRows) {
  std::string text;
  float height = 0.0f;
  std::int32_t unit = 0;
  // Shared by the calls below, as by the columns of a file: "WS40" sets it, and it stays set from
  // then on.
  bool flag = false;
  // "Speed" has no number, so the search goes on to the second row.
  ASSERT_TRUE(FindHeightInLabels({"Speed", "80m"}, kNoLabelRow, text, height, unit, flag));
  EXPECT_FLOAT_EQ(height, 80.0f);
  EXPECT_EQ(unit, 23);
  // A number without a unit is in metres.
  ASSERT_TRUE(FindHeightInLabels({"Speed", "x", "WS40"}, kNoLabelRow, text, height, unit, flag));
  EXPECT_FLOAT_EQ(height, 40.0f);
  EXPECT_EQ(unit, 23);
  // The preferred row alone.
  height = 0.0f;
  // The second row would give 80, but a valid preferred index shuts the other rows out.
  EXPECT_FALSE(FindHeightInLabels({"Speed", "80m"}, 0, text, height, unit, flag));
  ASSERT_TRUE(FindHeightInLabels({"Speed", "60m"}, 1, text, height, unit, flag));
  EXPECT_FLOAT_EQ(height, 60.0f);
  // Neither a channel nor an array index is a plain height.
  height = 0.0f;
  // The parser and the plain-number pass both mask the label, so neither sees a digit here.
  EXPECT_FALSE(FindHeightInLabels({"Ch100", "x"}, kNoLabelRow, text, height, unit, flag));
  EXPECT_FALSE(FindHeightInLabels({"AirT_C(42)", "Deg C"}, kNoLabelRow, text, height, unit, flag));
  // One row and no preferred row: no height; no rows: none either.
  EXPECT_FALSE(FindHeightInLabels({"80m"}, kNoLabelRow, text, height, unit, flag));
  EXPECT_FALSE(FindHeightInLabels({}, kNoLabelRow, text, height, unit, flag));
}

}  // namespace
