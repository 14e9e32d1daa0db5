/*
 * Exercises how CModSettingsConfigChange reads and writes its XML form. The loading helpers nest:
 * basic properties are wrapped in a configuration element, that in a root element, and the
 * finished text goes through a cereal archive into load(). The tests then look at the optional
 * fields, where an unset one means that the document gave no usable value. The last test runs the
 * other way, from save() to text and back through the same loader. Each test holds a
 * CScopedPreferences for its whole length.
 */
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"

#include <gtest/gtest.h>

#include <cereal/archives/xml.hpp>
#include <functional>
#include <sstream>

#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::CScopedPreferences;

// Reads the first element under the root, whatever its name.
void LoadXmlDocument(CModSettingsConfigChange& settings, const std::string& document) {
  // The archive parses the entire text in its constructor, so malformed XML throws here, before
  // load() is reached.
  std::istringstream in(document);
  cereal::XMLInputArchive ar(in);
  // No setNextName comes before this, so cereal enters the next child without comparing names.
  // Judging the name is left to load(), which the refusal test below relies on.
  ar.startNode();
  settings.load(ar);
  ar.finishNode();
}

// Fills an object owned by the caller instead of returning one. The element is pasted in
// unescaped, so it has to be well-formed XML already.
void LoadXml(CModSettingsConfigChange& settings, const std::string& element) {
  LoadXmlDocument(settings, "<?xml version=\"1.0\"?><virarurar>" + element + "</virarurar>");
}

CModSettingsConfigChange LoadConfiguration(const std::string& children) {
  CModSettingsConfigChange settings;
  LoadXml(settings, "<configuration>" + children + "</configuration>");
  return settings;
}

// Passing "<color>blue</color>" gives a configuration holding basic_properties holding that one
// element; everything else stays absent, so a test sees the effect of a single property.
CModSettingsConfigChange LoadBasicProperties(const std::string& children) {
  return LoadConfiguration("<basic_properties>" + children + "</basic_properties>");
}

// One document sets many fields at once, mostly to values that differ from each other and from the
// fallbacks, so that a mixed-up key or a failed lookup shows.
TEST(ModSettingsConfigChange, XmlReadsEveryItem) {
  CScopedPreferences preferences;
  const CModSettingsConfigChange settings = LoadConfiguration(
      "<dataset_id>Mast</dataset_id><new_dataset_id>Mast B</new_dataset_id>"
      "<time_series_configuration><time_zone>UTC+02:00</time_zone><time_step_microsec>600000000"
      "</time_step_microsec></time_series_configuration>"
      "<basic_properties><nickname>North</nickname><description>Hill</description><color>#FF0000</color>"
      "<dataset_type>LIDAR</dataset_type><location><elevation>120</elevation><latitude>-33.5</latitude>"
      "<longitude>18.25</longitude></location><wind_shear_profile>LOG_LAW</wind_shear_profile>"
      "<IEC_std_edition>3rd</IEC_std_edition><shear_aggregation_method>AGGREGATE_PROFILE_MOMM"
      "</shear_aggregation_method><weibull_fit_algorithm>LEAST_SQUARES</weibull_fit_algorithm>"
      "<colocation_threshold>2.5</colocation_threshold><calm_threshold>0.5</calm_threshold>"
      "<create_speed_ratio_columns>Yes</create_speed_ratio_columns></basic_properties>"
      "<columns size=\"dynamic\"><column><column_id>WS80</column_id></column></columns>"
      "<primary_column_settings><target_height>80</target_height><primary_columns size=\"dynamic\">"
      "<value0><type>WD</type><option>HIGHEST_VISIBLE_COLUMN</option><column_id>Dir 78</column_id></value0>"
      "<value1><type>DP</type><option>LOWEST_VISIBLE_COLUMN</option></value1>"
      "</primary_columns></primary_column_settings>"
      "<displacement_height_settings><variation>CONSTANT</variation><displacement_height>4"
      "</displacement_height></displacement_height_settings>"
      "<column_display_settings><name>Mast A</name></column_display_settings>");
  EXPECT_EQ(settings.m_idDataset, "Mast");
  EXPECT_EQ(settings.m_idNewDatasetID, "Mast B");
  ASSERT_TRUE(settings.m_pColumnDisplaySettings);
  EXPECT_EQ(settings.m_pColumnDisplaySettings->m_strName, "Mast A");
  // The outer optional tells that a zone was set and the inner one holds the offset in minutes:
  // UTC+02:00 is 2 * 60 = 120.
  EXPECT_EQ(settings.m_pTimeZone, std::optional<std::optional<std::int32_t>>(120));
  EXPECT_EQ(settings.m_pNickname, std::optional<std::string>("North"));
  EXPECT_EQ(settings.m_pDescription, std::optional<std::string>("Hill"));
  // The text has red first, the stored number has red in its lowest byte: #FF0000 becomes
  // 0x0000FF, which is 255.
  EXPECT_EQ(settings.m_pColor, std::optional<std::uint32_t>(0x0000FFu));
  EXPECT_EQ(settings.m_pDatasetType, std::optional<std::int32_t>(3));
  ASSERT_TRUE(settings.m_pLocation);
  EXPECT_FLOAT_EQ(settings.m_pLocation->GetElevation(), 120.0f);
  // The sign moves into the hemisphere letter and the number keeps the magnitude: -33.5 is stored
  // as 33.5 with 'S'.
  EXPECT_DOUBLE_EQ(settings.m_pLocation->m_DD.m_dLatitude, 33.5);
  EXPECT_EQ(settings.m_pLocation->m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_DOUBLE_EQ(settings.m_pLocation->m_DD.m_dLongitude, 18.25);
  // Here 0 is a genuine match, because an unknown profile name gives -1.
  EXPECT_EQ(settings.m_pWindShearProfile, std::optional<std::int32_t>(0));
  // The edition, aggregation method and Weibull algorithm are all nonzero here, while an unknown
  // name gives 0 for each. Passing therefore proves that the names were found.
  EXPECT_EQ(settings.m_pIECStdEdition, std::optional<std::int32_t>(1));
  EXPECT_EQ(settings.m_pShearAggregationMethod, std::optional<std::int32_t>(3));
  EXPECT_EQ(settings.m_pWeibullFitAlgorithm, std::optional<std::int32_t>(2));
  EXPECT_EQ(settings.m_pColocationThreshold, std::optional<float>(2.5f));
  EXPECT_EQ(settings.m_pCalmThreshold, std::optional<float>(0.5f));
  EXPECT_EQ(settings.m_pCreateSpeedRatioColumns, std::optional<bool>(true));
  // ASSERT leaves the test on failure, which keeps the lines below from dereferencing an unset
  // optional or calling front() on an empty list.
  ASSERT_TRUE(settings.m_pColumns);
  ASSERT_EQ(settings.m_pColumns->size(), 1u);
  EXPECT_EQ(settings.m_pColumns->front().m_osColumnId, std::optional<std::string>("WS80"));
  ASSERT_TRUE(settings.m_pPrimaryColumnSettings);
  EXPECT_FLOAT_EQ(settings.m_pPrimaryColumnSettings->m_fTargetHeight, 80.0f);
  // The direction setting (second in the default list) takes the named
  // column; a type the list lacks is ignored.
  CPrimaryColumnSettings expected;
  expected.m_fTargetHeight = 80.0f;
  // The document asks for HIGHEST_VISIBLE_COLUMN but also names a column, and the name wins: the
  // option ends up as SPECIFIC_COLUMN.
  expected.m_aSettings[1].m_eOption = EPrimaryColumnOption::SPECIFIC_COLUMN;
  expected.m_aSettings[1].m_idColumn = "Dir 78";
  // Comparing the whole object also proves that the remaining default settings were left alone and
  // that the DP entry added nothing.
  EXPECT_EQ(*settings.m_pPrimaryColumnSettings, expected);
  ASSERT_TRUE(settings.m_pDisplacementHeightSettings);
  EXPECT_FLOAT_EQ(settings.m_pDisplacementHeightSettings->m_fHeight, 4.0f);
  // Neither item has an element in the document, so a value here would mean that loading makes one
  // up.
  EXPECT_FALSE(settings.m_pReferenceDate);
  EXPECT_FALSE(settings.m_pHeightUnits);
}

TEST(ModSettingsConfigChange, XmlWithOnlyAColumnRoster) {
  CScopedPreferences preferences;
  const CModSettingsConfigChange settings = LoadConfiguration(
      "<columns size=\"dynamic\"><column><column_id>A</column_id></column>"
      "<column><column_id>B</column_id><height>10</height></column></columns>");
  ASSERT_TRUE(settings.m_pColumns);
  EXPECT_EQ(settings.m_pColumns->size(), 2u);
  // A roster counts as a change by itself, with no other field set.
  EXPECT_TRUE(settings.HasChanges());
  CModSettingsConfigChange onlyRoster;
  // An otherwise fresh object with the same roster serves as the yardstick: equality shows that
  // loading set no other compared field.
  onlyRoster.m_pColumns = settings.m_pColumns;
  // The tag is copied as well so that the comparison cannot turn on it.
  onlyRoster.m_sSessionTag = settings.m_sSessionTag;
  EXPECT_TRUE(settings.IsEqualTo(onlyRoster));
}

TEST(ModSettingsConfigChange, XmlNamesOfTables) {
  CScopedPreferences preferences;
  // Pairs a fragment of basic_properties with the condition that the loaded settings must meet.
  struct SCase {
    const char* m_sXml;
    std::function<bool(const CModSettingsConfigChange&)> m_check;
  };
  // Dataset types are matched by case: LIDAR gives 3 in the test above, lidar leaves the field
  // unset. The yes/no values accept either case. An unset optional never equals a plain value, so
  // the check against false passes only when "no" was really read, not when the element was
  // skipped.
  const std::vector<SCase> cases{
      {"<dataset_type>OTHER</dataset_type>", [](const auto& s) { return !s.m_pDatasetType; }},
      {"<dataset_type>mast</dataset_type>", [](const auto& s) { return !s.m_pDatasetType; }},
      {"<dataset_type>lidar</dataset_type>", [](const auto& s) { return !s.m_pDatasetType; }},
      {"<dataset_type>SCADA</dataset_type>", [](const auto& s) { return s.m_pDatasetType == 5; }},
      {"<create_speed_ratio_columns>no</create_speed_ratio_columns>",
       [](const auto& s) { return s.m_pCreateSpeedRatioColumns == false; }},
      {"<create_speed_ratio_columns>TRUE</create_speed_ratio_columns>",
       [](const auto& s) { return s.m_pCreateSpeedRatioColumns == true; }},
      {"<create_speed_ratio_columns>1</create_speed_ratio_columns>",
       [](const auto& s) { return s.m_pCreateSpeedRatioColumns == true; }},
      // Unknown names give each table's first entry.
      {"<wind_shear_profile>cubic</wind_shear_profile>", [](const auto& s) { return s.m_pWindShearProfile == -1; }},
      {"<IEC_std_edition>4th</IEC_std_edition>", [](const auto& s) { return s.m_pIECStdEdition == 0; }},
      {"<shear_aggregation_method>x</shear_aggregation_method>",
       [](const auto& s) { return s.m_pShearAggregationMethod == 0; }},
      {"<weibull_fit_algorithm>x</weibull_fit_algorithm>", [](const auto& s) { return s.m_pWeibullFitAlgorithm == 0; }},
      {"<color>1234</color>", [](const auto& s) { return s.m_pColor == 1234u; }},
      {"<color>blue</color>", [](const auto& s) { return !s.m_pColor; }},
  };
  // Every case loads into new settings, so no value carries over from the one before.
  for (const SCase& c : cases) {
    EXPECT_TRUE(c.m_check(LoadBasicProperties(c.m_sXml))) << c.m_sXml;
  }
}

TEST(ModSettingsConfigChange, XmlOfAnotherElementIsRefused) {
  CScopedPreferences preferences;
  CModSettingsConfigChange settings;
  // A plain try block is used because the message, detail and code are all checked. FAIL() is
  // reached only if loading did not throw.
  try {
    LoadXml(settings, "<import_settings><nickname>N</nickname></import_settings>");
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
    EXPECT_EQ(e.GetDetail(), "Details: did not find the `configuration` tag in the configuration settings file.");
    EXPECT_EQ(e.GetCode(), 3);
  }
}

TEST(ModSettingsConfigChange, XmlWritesOnlyAColumnRosterWithEntries) {
  CScopedPreferences preferences;
  const auto write = [](const CModSettingsConfigChange& settings) {
    std::ostringstream out;
    {
      // cereal writes the document out when the archive is destroyed. The inner block ends its
      // life before out.str() is read; without it the text would be missing.
      cereal::XMLOutputArchive ar(out);
      // Without a name cereal would call the node value0, and load() insists on a configuration
      // element.
      ar.setNextName("configuration");
      ar.startNode();
      settings.save(ar);
      ar.finishNode();
    }
    return out.str();
  };
  CModSettingsConfigChange settings;
  settings.m_pNickname = "North";
  // The optional is set but its list is empty, which is a different state from no roster at all;
  // saving must still write no columns element.
  settings.m_pColumns = std::vector<SColumnMetaDataForXML>();
  // The search text has no closing bracket because the element may carry attributes, such as
  // size="dynamic".
  EXPECT_EQ(write(settings).find("<columns"), std::string::npos);

  SColumnMetaDataForXML column;
  column.m_osColumnId = "WS80";
  column.m_ofHeight = 80.0f;
  settings.m_pColumns->push_back(column);
  const std::string xml = write(settings);
  // The nickname is still set in memory, yet it must not appear once the roster has entries.
  EXPECT_EQ(xml.find("North"), std::string::npos) << xml;

  CModSettingsConfigChange loaded;
  // The written text already has its own root element, so it goes straight to the document loader;
  // LoadXml would wrap it a second time.
  LoadXmlDocument(loaded, xml);
  ASSERT_TRUE(loaded.m_pColumns);
  EXPECT_EQ(*loaded.m_pColumns, *settings.m_pColumns);
  // Confirms the omission from the reading side: the round trip returns the roster and nothing of
  // the nickname.
  EXPECT_FALSE(loaded.m_pNickname);
}


}  // namespace
}  // namespace aeolyx_engine_lib
