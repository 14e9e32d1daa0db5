#include "engine/io/workbookfiles/legacy/legacy_site_objects.h"

#include <gtest/gtest.h>

#include "engine/io/workbookfiles/legacy/legacy_calculated_columns.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;
using testing::SArchiveOver;
using testing::ThrownKey;
using testing::WriteChannel;

TEST(LegacySiteObjectsTest, LocationOfEachSchema) {
  for (const std::int32_t schema : {0, 1, 2}) {
    CLegacyWriter w;
    testing::WriteLocation(w, schema);
    SArchiveOver over(w.Bytes());
    SLegacyLocation location;
    location.Read(over.m_archive);
    EXPECT_EQ(location.m_iForm, 1);
    EXPECT_EQ(location.m_iGridZone, 33);
    EXPECT_EQ(location.m_sGridText, "UTM");
    EXPECT_EQ(location.m_dNorthing, 4000000.0);
    EXPECT_EQ(location.m_dLatitude, -33.5);
    EXPECT_EQ(location.m_iSouth, 1);
    EXPECT_EQ(location.m_iSouthCopy, 1);
    EXPECT_EQ(location.m_dLongitude, 18.25);
    EXPECT_EQ(location.m_iWestCopy, 0);
    EXPECT_EQ(location.m_iLongitudeMinutes, 15);
    EXPECT_EQ(location.m_fElevationMetres, schema >= 1 ? 321.0F : 0.0F);
    EXPECT_EQ(location.m_iNumber, schema == 2 ? 4 : 0);
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U) << schema;
  }
}

TEST(LegacySiteObjectsTest, WindSpeedSensorOfEachSchema) {
  const struct {
    std::int32_t schema;
    std::string bytes;
    std::int32_t sd;
    std::int32_t max;
    std::int32_t min;
    std::int32_t ti;
    std::int32_t fifth;
  } cases[] = {
      {0, CLegacyWriter().I32(0).F32(80.0F).I32(1).I32(2).I32(3).Bytes(), 3, 2, -1, -1, -1},
      {1, CLegacyWriter().I32(1).F32(80.0F).I32(1).I32(2).I32(3).I32(4).I32(77).Bytes(), 2, 3, 4, -1, -1},
      {3, CLegacyWriter().I32(3).F32(80.0F).I32(1).I32(2).I32(3).I32(4).I32(5).Bytes(), 2, 3, 4, 5, -1},
      {5, [] {
         CLegacyWriter w;
         w.I32(5);
         WriteChannel(w, 1, 80.0F, 2, 3, 4);
         w.I32(5).I32(6);
         return w.Bytes();
       }(),
       2, 3, 4, 5, 6},
  };
  for (const auto& c : cases) {
    SArchiveOver over(c.bytes);
    SLegacyWindSpeedSensor sensor;
    sensor.Read(over.m_archive);
    EXPECT_EQ(sensor.m_fHeight, 80.0F) << c.schema;
    EXPECT_EQ(sensor.m_iColumn, 1) << c.schema;
    EXPECT_EQ(sensor.m_iStandardDeviationColumn, c.sd) << c.schema;
    EXPECT_EQ(sensor.m_iMaximumColumn, c.max) << c.schema;
    EXPECT_EQ(sensor.m_iMinimumColumn, c.min) << c.schema;
    EXPECT_EQ(sensor.m_iTurbulenceIntensityColumn, c.ti) << c.schema;
    EXPECT_EQ(sensor.m_iFifthColumn, c.fifth) << c.schema;
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U) << c.schema;
  }
}

// Six columns with values; the description is upgraded into them.
void Upgrade(SLegacyWindDataSequence& sequence, const std::string& description) {
  for (int i = 0; i < 6; ++i) {
    sequence.m_aColumns.emplace_back(&sequence);
    sequence.m_aColumns.back().m_sName = "column " + std::to_string(i);
    sequence.m_aColumns.back().m_pValues = std::make_shared<std::vector<float>>(4, 1.0F);
    sequence.m_aColumns.back().m_textsByKey[0] = "logger " + std::to_string(i);
  }
  SArchiveOver over(description);
  SLegacyWindDataColumnIDs ids;
  ids.Read(over.m_archive);
  EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
  UpgradeWindDataColumnIDs(ids, sequence);
}

TEST(LegacySiteObjectsTest, EarlyDescriptionMarksTemperatureAtTwoMetres) {
  SLegacyWindDataSequence sequence;
  Upgrade(sequence, CLegacyWriter().I32(2).I32(0).I32(0).I32(0).I32(0).I32(3).I32(-1).Bytes());
  ASSERT_EQ(sequence.m_aColumns.size(), 6U);
  EXPECT_EQ(sequence.m_aColumns[3].m_iType, 5);
  EXPECT_EQ(sequence.m_aColumns[3].m_valuesByKey.at(kValueHeight), 2.0F);
  for (const std::size_t other : {0U, 1U, 2U, 4U, 5U}) {
    EXPECT_EQ(sequence.m_aColumns[other].m_iType, -1) << other;
  }
}

std::string FullDescription(std::int32_t unmarked) {
  CLegacyWriter w;
  w.I32(6);
  w.I32(1).I32(5);
  WriteChannel(w, 0, 80.0F, 1, 2, 99);  // the minimum lies past the last column
  w.I32(3).I32(-1);
  w.I32(0);
  w.I32(1);
  WriteChannel(w, 4, 78.0F);
  w.I32(0).I32(-2);
  w.I32(0);
  w.I32(0).I32(0);
  WriteChannel(w, -1, 0.0F);
  w.I32(0).I32(0);
  w.I32(0).I32(1);  // one combined column of type 4
  w.I32(1).I32(0).Text("Diff").Text("m/s").I32(0).I32(0).I32(0).I32(4).Byte(1).I32(12).I32(2).I32(0).I32(2);
  w.Byte(1).Byte(0).Byte(0);                                 // hour of day
  w.Byte(1).Byte(1).Byte(0).Byte(1).Byte(0);                 // power law, roughness, temperature gradient
  w.I32(1);
  WriteChannel(w, unmarked, 0.0F);
  return w.Bytes();
}

TEST(LegacySiteObjectsTest, FullDescriptionUpgradesTheColumns) {
  SLegacyWindDataSequence sequence;
  Upgrade(sequence, FullDescription(5));
  const auto& columns = sequence.m_aColumns;
  ASSERT_EQ(columns.size(), 6U + 5U);
  const auto& speed = columns[0];
  EXPECT_EQ(speed.m_iType, 2);
  EXPECT_EQ(speed.m_iSubtype, 1);
  EXPECT_EQ(speed.m_valuesByKey.at(kValueHeight), 80.0F);
  EXPECT_EQ(speed.m_relatedColumns, (std::map<std::int32_t, std::int32_t>{{0, 1}, {1, 2}, {3, 3}}));
  const struct {
    std::size_t index;
    std::int32_t type;
    std::int32_t subtype;
  } related[] = {{1, 2, 2}, {2, 2, 3}, {3, 9, 1}};
  for (const auto& r : related) {
    EXPECT_EQ(columns[r.index].m_iType, r.type) << r.index;
    EXPECT_EQ(columns[r.index].m_iSubtype, r.subtype) << r.index;
    EXPECT_EQ(columns[r.index].m_valuesByKey.at(kValueHeight), 80.0F) << r.index;
    EXPECT_EQ(columns[r.index].m_textsByKey.at(0), "logger 0") << r.index;
  }
  EXPECT_EQ(columns[4].m_iType, 4);
  EXPECT_FALSE(columns[4].m_relatedColumns.contains(kRelatedAssociated));
  EXPECT_EQ(columns[5].m_bP, 0);

  const struct {
    std::string name;
    std::string units;
    std::int32_t typeCode;
  } appended[] = {{"Diff", "m/s", 106},
                  {"Hour of Day", "", 200},
                  {"Power Law Exponent", "", 601},
                  {"Surface Roughness", "m", 600},
                  {"Temperature Gradient", "\xB0"
                                           "C/100m",
                   603}};
  for (std::size_t i = 0; i < std::size(appended); ++i) {
    const auto& column = columns[6 + i];
    EXPECT_EQ(column.m_sName, appended[i].name);
    EXPECT_EQ(column.m_sUnits, appended[i].units);
    EXPECT_EQ(column.m_iType, 1);
    EXPECT_EQ(column.m_bR, 1);
    EXPECT_EQ(*column.m_pValues, std::vector<float>(4, 0.0F));
    ASSERT_NE(column.m_pDefinition, nullptr);
    EXPECT_EQ(column.m_pDefinition->m_iTypeCode, appended[i].typeCode) << appended[i].name;
  }
  const auto* combined = dynamic_cast<const CCalculatedColumnDefinitionCombineColumns*>(columns[6].m_pDefinition.get());
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->m_aiColumns, (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(columns[6].m_iK, 12);
  // The switches' profiles name no columns, so they choose their sensors.
  for (const std::size_t i : {8U, 9U}) {
    const auto* shear = dynamic_cast<const CCalculatedColumnDefinitionShearSpeed*>(columns[i].m_pDefinition.get());
    ASSERT_NE(shear, nullptr) << i;
    EXPECT_EQ(shear->m_bOption, 1) << i;
    EXPECT_TRUE(shear->m_aiColumns.empty()) << i;
  }
  const auto* gradient =
      dynamic_cast<const CCalculatedColumnDefinitionShearTemperature*>(columns[10].m_pDefinition.get());
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->m_bOption, 1);
  // Appended columns share one list of zeros rather than one list each.
  EXPECT_EQ(columns[6].m_pValues, columns[10].m_pValues);
}

TEST(LegacySiteObjectsTest, UnmarkedChannelOutsideTheColumnsIsDamage) {
  SLegacyWindDataSequence sequence;
  EXPECT_EQ(ThrownKey([&] { Upgrade(sequence, FullDescription(6)); }), kLegacyDamagedKey);
}

TEST(LegacySiteObjectsTest, NewerSchemasGiveTheirKeys) {
  const struct {
    const char* name;
    std::string bytes;
    std::function<void(CLegacyArchive&)> read;
    const char* key;
  } cases[] = {
      {"location", CLegacyWriter().I32(3).Bytes(), [](CLegacyArchive& ar) { SLegacyLocation().Read(ar); },
       "ERROR_LFO_UNKNOWN_LOCATION_SCHEMA"},
      {"channel", CLegacyWriter().I32(6).Bytes(), [](CLegacyArchive& ar) { SLegacyDataChannel().Read(ar); },
       "ERROR_LFO_UNKNOWN_DATA_CHANNEL_SCHEMA"},
      {"speed sensor", CLegacyWriter().I32(6).Bytes(), [](CLegacyArchive& ar) { SLegacyWindSpeedSensor().Read(ar); },
       "ERROR_LFO_UNKNOWN_WIND_SPEED_SENSOR_SCHEMA"},
      {"combined column", CLegacyWriter().I32(2).Bytes(), [](CLegacyArchive& ar) { SLegacyCombinedColumn().Read(ar); },
       "ERROR_LFO_UNKNOWN_CCDEF_LEGACY_SCHEMA"},
      {"description", CLegacyWriter().I32(7).Bytes(), [](CLegacyArchive& ar) { SLegacyWindDataColumnIDs().Read(ar); },
       "ERROR_LFO_UNKNOWN_WIND_DATA_COLUMNID_SCHEMA"},
      {"direction sensor",
       [] {
         CLegacyWriter w;
         w.I32(3).I32(0).I32(0).I32(1);
         WriteChannel(w, 0, 1.0F);
         w.I32(1).I32(0);
         return w.Bytes();
       }(),
       [](CLegacyArchive& ar) { SLegacyWindDataColumnIDs().Read(ar); },
       "ERROR_LFO_UNKNOWN_WIND_DIRECTION_SENSOR_SCHEMA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::KeyOfReading(c.bytes + std::string(64, '\0'), c.read), c.key) << c.name;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
