// The vertical-extrapolation settings in XML and JSON settings files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_test_helpers.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using Lookup = ELookupTableType;

using CErrorReceiver = testing::CStatusReceiver;

// Gives an empty string when the receiver holds no exception, so a comparison with an expected
// message fails with readable output instead of asking for a latest exception that is not there.
std::string LastDetail(const CErrorReceiver& receiver) {
  return receiver.HasExceptions() ? receiver.GetLatestException().GetDetail() : std::string();
}

// The path is fixed for each extension, and SaveText and LoadText share it. Every load therefore
// overwrites what the last save left on disk, which is why the tests carry the saved text in a
// string and never go back to the file.
std::string PathOf(const char* extension) {
  return ::testing::TempDir() + "ve_settings_text_test." + extension;
}

// Binary mode keeps the line endings as written, so searches and replacements work on the exact
// text. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller opens it again. Opening it this way also truncates older, longer content.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string SaveText(const CModSettingsVerticalExtrapolation& settings, const char* extension) {
  // EXPECT is used because the ASSERT macros need a function that returns void. After a failed
  // save the function still goes on and returns whatever is at the path.
  EXPECT_TRUE(SaveTextArchiveFile(PathOf(extension), settings, {}));
  return ReadFile(PathOf(extension));
}

// True when the text loads; the receiver keeps what a failed load said.
bool LoadText(CModSettingsVerticalExtrapolation& settings, const std::string& text, const char* extension,
              const std::shared_ptr<CErrorReceiver>& receiver = std::make_shared<CErrorReceiver>()) {
  // The loader takes a path, so edited or handwritten text has to pass through a file first.
  WriteFile(PathOf(extension), text);
  return LoadTextArchiveFile(PathOf(extension), settings, receiver);
}

// Changes only the first occurrence; a caller that needs all of them has to loop. When the text
// sought is absent, a test failure is recorded and the text comes back unchanged, so a change in
// the writer's format cannot quietly turn an edited case into an unedited one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
  // found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Builds one list for each of four sectors, as long as the table's own m_aTables, so the same code
// serves the month and the hour tables. The values differ by sector: with base 0.2, sector 2 holds
// 0.22 in every entry, and mixed-up sectors would not compare equal.
template <class TTable>
TTable SectorsByTime(float base) {
  TTable table;
  std::vector<std::vector<float>> lists;
  for (int sector = 0; sector < 4; ++sector) {
    lists.emplace_back(table.m_aTables.size(), base + 0.01f * static_cast<float>(sector));
  }
  table.SetValues(lists);
  return table;
}

// The speed type holds the user's table of the lookup type.
void GiveUserTable(CVESettingsType& type, Lookup lookup) {
  // The method and the lookup type are set before IsSectorLookup is asked, so that it answers for
  // the new type and not for the one the settings held before.
  type.shear_evaluation_method = EShearEvaluationMethod::LOOKUP_TABLE;
  type.lookup_table_type = lookup;
  if (type.IsSectorLookup()) {
    type.WD_column = "WD58";
    // Four sectors match the four values or lists that the sector cases below supply.
    type.sectors = 4;
  }
  // The type must already have a layer, as front() on an empty vector is undefined. The callers
  // pass newly constructed settings and rely on those starting with one.
  CShearParameterSource& source = type.layers.front();
  source.m_bUserSpecified = true;
  source.column_from_which_to_extrapolate = "WS60";
  // Just the table that belongs to the lookup type is filled. A test that changes
  // lookup_table_type afterwards thus gets a layer whose table does not fit its type.
  switch (lookup) {
    case Lookup::CONSTANT: source.SetShearParameterConstant(0.17f); break;
    case Lookup::BY_MONTH: {
      CVizadivaShearParameterByMonth months;
      months.SetAllValues(0.12f);
      // One entry stands out from the fill value, so a table read back with its entries shifted
      // would differ.
      months.m_afValues[3] = 0.3f;
      source.SetShearParametersByMonth(months);
      break;
    }
    case Lookup::BY_HOUR: {
      CVizadivaShearParameterByHour hours;
      hours.SetAllValues(0.13f);
      // The odd value sits in the last hour, where a reader that stops one entry early would lose
      // it.
      hours.m_afValues[23] = 0.31f;
      source.SetShearParametersByHour(hours);
      break;
    }
    case Lookup::BY_SECTOR: source.SetShearParametersBySector(testing::SectorTable({0.1f, 0.2f, 0.3f, 0.4f})); break;
    case Lookup::BY_SECTOR_TS: source.SetShearParametersBySectorTS(testing::SectorTable({0.5f, 0.6f, 0.7f, 0.8f})); break;
    case Lookup::BY_MONTH_AND_HOUR: {
      CVizadivaShearParameterByMonthAndHour table;
      CVizadivaShearParameterByMonthAndHour::Rows rows{};
      // All other entries are zero. With unequal indices, a table read with rows and columns
      // exchanged would put 0.4 at [7][5] and fail the comparison.
      rows[5][7] = 0.4f;
      table.SetValues(rows);
      source.SetShearParametersByMonthAndHour(table);
      break;
    }
    case Lookup::BY_MONTH_AND_SECTOR:
      source.SetShearParametersBySectorAndMonth(SectorsByTime<CVizadivaShearParameterBySectorAndMonth>(0.2f));
      break;
    case Lookup::BY_HOUR_AND_SECTOR:
      source.SetShearParametersBySectorAndHour(SectorsByTime<CVizadivaShearParameterBySectorAndHour>(0.21f));
      break;
    case Lookup::BY_HOUR_AND_SECTOR_TS:
      source.SetShearParametersBySectorAndHourTS(SectorsByTime<CVizadivaShearParameterBySectorAndHour>(0.22f));
      break;
  }
}

// The parameter is the file extension. It picks the path, and the tests also use it to choose
// between XML and JSON spelling when they search or edit the text.
class VerticalExtrapolationText : public ::testing::TestWithParam<const char*> {};

TEST_P(VerticalExtrapolationText, EveryLookupTypeReadsBackIntoItsOwnTable) {
  const char* extension = GetParam();
  // The numbers 0 to 8 are cast to the nine lookup types handled in GiveUserTable. Their numeric
  // order is not the order of that switch: 7 is BY_SECTOR_TS and 8 is BY_HOUR_AND_SECTOR_TS.
  for (int lookup = 0; lookup <= 8; ++lookup) {
    SCOPED_TRACE(lookup);
    CModSettingsVerticalExtrapolation settings;
    settings.SetRequestedHeights({80.0f, 100.0f});
    GiveUserTable(settings.speed_settings, static_cast<Lookup>(lookup));
    GiveUserTable(settings.speedSD_settings, static_cast<Lookup>(lookup));
    GiveUserTable(settings.direction_settings, static_cast<Lookup>(lookup));
    GiveUserTable(settings.temperature_settings, static_cast<Lookup>(lookup));
    const std::string text = SaveText(settings, extension);
    CModSettingsVerticalExtrapolation loaded;
    // A failed load ends the test here, before front() is called on layers that may not have been
    // filled.
    ASSERT_TRUE(LoadText(loaded, text, extension));
    EXPECT_TRUE(loaded == settings);
    // Every table, not only that of the type, and its state: the user's
    // tables are current and stay the user's.
    EXPECT_TRUE(loaded.speed_settings.layers.front() == settings.speed_settings.layers.front());
    EXPECT_FALSE(loaded.speed_settings.layers.front().AreShearParametersOutdated(static_cast<Lookup>(lookup), 4));
    if (lookup == 7 || lookup == 8) {
      // The two-height tables under names of their own.
      EXPECT_NE(text.find(lookup == 7 ? "shear_parameter_by_sector_ts" : "shear_parameter_by_sector_and_hour_ts"),
                std::string::npos);
    }
  }
}

TEST_P(VerticalExtrapolationText, TablesUnderThePlainSectorNamesStillRead) {
  const char* extension = GetParam();
  const struct {
    Lookup lookup;
    const char* own;
    const char* plain;
  } cases[] = {{Lookup::BY_SECTOR_TS, "shear_parameter_by_sector_ts", "shear_parameter_by_sector"},
               {Lookup::BY_HOUR_AND_SECTOR_TS, "shear_parameter_by_sector_and_hour_ts", "shear_parameter_by_sector_and_hour"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    CModSettingsVerticalExtrapolation settings;
    GiveUserTable(settings.speed_settings, c.lookup);
    std::string text = SaveText(settings, extension);
    // The name can occur several times, for instance in an opening and a closing XML tag, and
    // Replaced changes one at a time. The loop ends because the plain name does not contain the
    // longer one.
    while (text.find(c.own) != std::string::npos) {
      text = Replaced(text, c.own, c.plain);
    }
    CModSettingsVerticalExtrapolation loaded;
    ASSERT_TRUE(LoadText(loaded, text, extension));
    // The file now has only the plain name, so equality requires the reader to choose the
    // two-height table from the lookup type.
    EXPECT_TRUE(loaded.speed_settings.layers.front() == settings.speed_settings.layers.front());
  }
}

TEST_P(VerticalExtrapolationText, RestrictionsAndLimits) {
  const char* extension = GetParam();
  const struct {
    EShearParameterRestrictionType type;
    // How often the lower bound is expected in the whole text, not just once per settings type.
    std::size_t absoluteEntries;
  } cases[] = {{EShearParameterRestrictionType::NONE, 0},
               {EShearParameterRestrictionType::ABSOLUTE, 2},
               {EShearParameterRestrictionType::RELATIVE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CModSettingsVerticalExtrapolation settings;
    // The other quantities get complete tables of different kinds, so the comparison of the whole
    // settings has real layers to match there.
    GiveUserTable(settings.speedSD_settings, Lookup::CONSTANT);
    GiveUserTable(settings.direction_settings, Lookup::BY_HOUR);
    GiveUserTable(settings.temperature_settings, Lookup::BY_SECTOR);
    CVESettingsTypeSpeed& speed = settings.speed_settings;
    speed.shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
    speed.layers.front().columns_from_which_to_calculate = {"WS40", "WS60"};
    // Only the bounds of the restriction in use are written.
    speed.shear_parameter_restriction_type = c.type;
    if (c.type == EShearParameterRestrictionType::ABSOLUTE) {
      // Bounds that are not in use keep their defaults. They are not written, but the newly
      // constructed settings that receive the load start from the same defaults, so the checks on
      // all three bounds hold for each case.
      speed.restriction_absolute_min = -0.2f;
      speed.m_fRestrictionAbsoluteMax = 1.2f;
    } else if (c.type == EShearParameterRestrictionType::RELATIVE) {
      speed.restriction_relative = 2.5f;
    }
    speed.SetMaxVeerPresent(false);
    speed.SetMinSpeed(4.0f);
    speed.shear_law = EShearLaw::LOG_LAW;
    settings.SetRequestedHeights({120.0f});
    speed.scale_to_option = EScaleToOption::SCALE_TO_MOMM;
    speed.scale_to_targets = {8.5f};
    settings.date_range = COptionalDateRange(CDateRange(), true);
    settings.displacement_height_override = COptionalFloat(6.5f, true);
    settings.m_bApplyFlag = false;
    const std::string text = SaveText(settings, extension);
    // The XML pattern includes the opening bracket, so the closing tag, which has a slash, is not
    // counted.
    EXPECT_EQ(Count(text, std::string(extension) == "json" ? "\"restriction_absolute_min\"" : "<restriction_absolute_min>"),
              c.absoluteEntries);
    CModSettingsVerticalExtrapolation loaded;
    // Starts opposite to the saved value, so a false flag afterwards can only come from the load.
    loaded.m_bApplyFlag = true;
    ASSERT_TRUE(LoadText(loaded, text, extension));
    EXPECT_TRUE(loaded == settings);
    EXPECT_EQ(loaded.speed_settings.shear_parameter_restriction_type, c.type);
    EXPECT_EQ(loaded.speed_settings.restriction_absolute_min, speed.restriction_absolute_min);
    EXPECT_EQ(loaded.speed_settings.m_fRestrictionAbsoluteMax, speed.m_fRestrictionAbsoluteMax);
    EXPECT_EQ(loaded.speed_settings.restriction_relative, speed.restriction_relative);
    EXPECT_EQ(loaded.speed_settings.shear_law, EShearLaw::LOG_LAW);
  }
}

TEST_P(VerticalExtrapolationText, OnlySynthesisedQuantitiesAreWritten) {
  const char* extension = GetParam();
  CModSettingsVerticalExtrapolation settings;
  settings.synthesize_direction_data = false;
  settings.direction_settings.sectors = 36;
  settings.speed_settings.layers.front().columns_from_which_to_calculate = {"WS40", "WS60"};
  const std::string text = SaveText(settings, extension);
  // The searched name does not occur in synthesize_direction_data, so the flag itself may still be
  // in the text.
  EXPECT_EQ(text.find("direction_settings"), std::string::npos);
  CModSettingsVerticalExtrapolation loaded;
  // Differs from the 36 that was saved, so finding 8 after the load shows that the member was
  // neither read from the file nor reset.
  loaded.direction_settings.sectors = 8;
  ASSERT_TRUE(LoadText(loaded, text, extension));
  EXPECT_FALSE(loaded.synthesize_direction_data);
  EXPECT_EQ(loaded.direction_settings.sectors, 8u);
}

TEST_P(VerticalExtrapolationText, InvalidLayersAreLeftOutAndRefused) {
  const char* extension = GetParam();
  // The user's by-month lookup without its table is not written.
  CModSettingsVerticalExtrapolation settings;
  GiveUserTable(settings.speed_settings, Lookup::CONSTANT);
  // Changing the type after the constant was set leaves a layer without a by-month table. Saving
  // and loading both still succeed; the layer is simply missing afterwards.
  settings.speed_settings.lookup_table_type = Lookup::BY_MONTH;
  settings.speedSD_settings.layers.front().columns_from_which_to_calculate = {"SD40", "SD60"};
  std::string text = SaveText(settings, extension);
  CModSettingsVerticalExtrapolation loaded;
  ASSERT_TRUE(LoadText(loaded, text, extension));
  EXPECT_TRUE(loaded.speed_settings.layers.empty());

  // A layer that names one column to calculate from, without a table.
  CModSettingsVerticalExtrapolation calculated;
  calculated.speedSD_settings.shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
  calculated.speedSD_settings.layers.front().columns_from_which_to_calculate = {"SD40", "SD60"};
  // Removing the first name leaves SD60 alone. The JSON pattern takes the comma along and the XML
  // pattern the whole element, so the text stays well formed and the load is refused for its
  // content, not its syntax.
  const std::string oneColumn = Replaced(SaveText(calculated, extension),
                                         std::string(extension) == "json" ? "\"SD40\"," : "<value0>SD40</value0>", "");
  auto receiver = std::make_shared<CErrorReceiver>();
  CModSettingsVerticalExtrapolation refused;
  EXPECT_FALSE(LoadText(refused, oneColumn, extension, receiver));
  EXPECT_EQ(LastDetail(*receiver), "Append settings file specified an invalid layer");
}

TEST_P(VerticalExtrapolationText, TheSectorCountIsBounded) {
  const char* extension = GetParam();
  CModSettingsVerticalExtrapolation settings;
  GiveUserTable(settings.speed_settings, Lookup::BY_SECTOR);
  // Replaces the 4 set by GiveUserTable. The edits below look for this number in the writer's
  // exact spelling, including the space after the JSON colon.
  settings.speed_settings.sectors = 12;
  const std::string text = SaveText(settings, extension);
  const bool json = std::string(extension) == "json";
  const std::string twelve = json ? "\"sectors\": 12" : "<sectors>12</sectors>";
  // Zero, one above the largest accepted count, and 2^64 - 1, which would turn into another number
  // if it were narrowed or made signed before the range check.
  for (const char* count : {"0", "721", "18446744073709551615"}) {
    SCOPED_TRACE(count);
    const std::string changed =
        Replaced(text, twelve, json ? std::string("\"sectors\": ") + count : std::string("<sectors>") + count + "</sectors>");
    auto receiver = std::make_shared<CErrorReceiver>();
    CModSettingsVerticalExtrapolation loaded;
    EXPECT_FALSE(LoadText(loaded, changed, extension, receiver));
    EXPECT_EQ(LastDetail(*receiver), "Settings file specified an invalid number of sectors");
    // 16 is what newly constructed settings hold, so a refused count never reaches the member.
    EXPECT_EQ(loaded.speed_settings.sectors, 16u);
  }
  CModSettingsVerticalExtrapolation most;
  // The upper limit is inclusive: 720 loads where 721 was refused.
  EXPECT_TRUE(LoadText(most, Replaced(text, twelve, json ? "\"sectors\": 720" : "<sectors>720</sectors>"), extension));
  EXPECT_EQ(most.speed_settings.sectors, 720u);
}

INSTANTIATE_TEST_SUITE_P(Forms, VerticalExtrapolationText, ::testing::Values("xml", "json"));

// The older form of a settings type: one source in the type's own
// element, and the two-height sector table under the plain sector name.
TEST(VerticalExtrapolationTextForms, ASingleLayerInTheTypesOwnElement) {
  // Both texts describe the same settings, so one set of expectations serves the two formats.
  const struct {
    const char* extension;
    const char* text;
  } files[] = {
      {"json", R"({
    "vertical_extrapolation_settings": {
        "requested_heights": [80.0],
        "synthesize_speed_data": true,
        "synthesize_direction_data": false,
        "synthesize_temperature_data": false,
        "speed_settings": {
            "settings": {
                "shear_evaluation_method": "LOOKUP_TABLE",
                "lookup_table_type": "BY_SECTOR_TS",
                "WD_column": "WD58",
                "sectors": 4,
                "column_from_which_to_extrapolate": "WS60",
                "shear_parameter_by_sector": [0.1, 0.2, 0.3, 0.4]
            },
            "shear_law": "LOG_LAW"
        }
    }
})"},
      {"xml", R"(<?xml version="1.0" encoding="utf-8"?>
<virarurar version="2">
  <vertical_extrapolation_settings>
    <requested_heights size="dynamic"><value0>80</value0></requested_heights>
    <synthesize_speed_data>true</synthesize_speed_data>
    <synthesize_direction_data>false</synthesize_direction_data>
    <synthesize_temperature_data>false</synthesize_temperature_data>
    <speed_settings>
      <settings>
        <shear_evaluation_method>LOOKUP_TABLE</shear_evaluation_method>
        <lookup_table_type>BY_SECTOR_TS</lookup_table_type>
        <WD_column>WD58</WD_column>
        <sectors>4</sectors>
        <column_from_which_to_extrapolate>WS60</column_from_which_to_extrapolate>
        <shear_parameter_by_sector size="dynamic">
          <value0>0.1</value0><value1>0.2</value1><value2>0.3</value2><value3>0.4</value3>
        </shear_parameter_by_sector>
      </settings>
      <shear_law>LOG_LAW</shear_law>
    </speed_settings>
  </vertical_extrapolation_settings>
</virarurar>
)"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.extension);
    CModSettingsVerticalExtrapolation settings;
    // Starts with three layers, so the single one found later shows that the load replaces
    // existing layers instead of adding to them or filling just the first.
    settings.speed_settings.layers.resize(3);
    ASSERT_TRUE(LoadText(settings, file.text, file.extension));
    const CVESettingsTypeSpeed& speed = settings.speed_settings;
    ASSERT_EQ(speed.layers.size(), 1u);
    const CShearParameterSource& source = speed.layers.front();
    EXPECT_EQ(source.column_from_which_to_extrapolate, "WS60");
    // Neither text has an entry for this; the flag is set because the file supplies a table.
    EXPECT_TRUE(source.m_bUserSpecified);
    ASSERT_NE(source.shear_parameter_by_sector_ts, nullptr);
    // Exact comparison works because the decimal text has to give the same floats as the literals
    // here.
    EXPECT_EQ(source.shear_parameter_by_sector_ts->m_afValues, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(source.shear_parameter_by_sector, nullptr);
    EXPECT_EQ(speed.shear_law, EShearLaw::LOG_LAW);
    EXPECT_EQ(settings.requested_heights, (std::vector<float>{80.0f}));
    EXPECT_FALSE(settings.m_bApplyFlag);
    // Current as read: the table answers the step without an owner to
    // compute it.
    CDataFrame frame;
    settings.speed_settings.layers.front().m_pSettingsType = nullptr;
    // Four sectors are 90 degrees wide, so 95 lies in the second one whether sectors begin at
    // north or are centred on it, and the second value is 0.2.
    EXPECT_FLOAT_EQ(settings.speed_settings.layers.front().GetShearParameterForTimeStep(frame, 0, 0, 0, 95.0f,
                                                                                       Lookup::BY_SECTOR_TS),
                    0.2f);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
