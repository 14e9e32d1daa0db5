// The vertical-extrapolation settings in the workbook file: records of
// every schema written here from their layouts, read, and the current one
// written back byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/editing/editing_kinds.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;

void AppendOptionalFloat(std::string& bytes, float value, bool isSet) {
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, value);
  AppendBytes(bytes, std::uint8_t{isSet ? std::uint8_t{1} : std::uint8_t{0}});
}

// The single source of every written type: carries WS60, calculated from
// WS40 and WS60, the user's constant of 0.2, no table.
void AppendSourceFields(std::string& bytes) {
  AppendBytes(bytes, std::uint64_t{2});
  AppendText(bytes, "WS40");
  AppendText(bytes, "WS60");
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, 0.2f);
  for (int table = 0; table < 8; ++table) {
    AppendBytes(bytes, std::uint32_t{0});
  }
}

// The source in the current list form: schema 0, then the fields above,
// no statistics.
std::string SourceRecord() {
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{0});
  AppendText(bytes, "WS60");
  AppendSourceFields(bytes);
  AppendBytes(bytes, std::uint32_t{0});
  return bytes;
}

// A settings type's body of the schema: lookup tables by sector from WD58
// in 12 sectors, a relative restriction of 1.5 deviations (bounds -0.3 to
// 0.9), a minimum speed of 2.5 and a maximum veer of 80 that is off,
// scaling to the mean with one target of 5.5.
std::string TypeBody(std::uint16_t schema) {
  std::string bytes;
  AppendBytes(bytes, schema);
  AppendBytes(bytes, std::int32_t{1});
  AppendBytes(bytes, std::int32_t{3});
  AppendText(bytes, "WD58");
  AppendBytes(bytes, std::uint64_t{12});
  if (schema == 12) {
    bytes += testing::SaveBinary(COptionalDateRange());
    AppendOptionalFloat(bytes, 7.0f, true);
  }
  if (schema < 15) {
    AppendText(bytes, "WS60");
  }
  AppendBytes(bytes, std::int32_t{2});
  AppendBytes(bytes, -0.3f);
  AppendBytes(bytes, 0.9f);
  AppendBytes(bytes, 1.5f);
  if (schema < 15) {
    AppendBytes(bytes, std::uint32_t{0});  // no statistics
  }
  if (schema < 14) {
    AppendBytes(bytes, std::uint8_t{1});
    AppendBytes(bytes, 2.5f);
    AppendBytes(bytes, std::uint8_t{0});
    AppendBytes(bytes, 80.0f);
  } else {
    AppendOptionalFloat(bytes, 2.5f, true);
    AppendOptionalFloat(bytes, 80.0f, false);
  }
  AppendBytes(bytes, std::int32_t{1});
  AppendBytes(bytes, std::uint64_t{1});
  AppendBytes(bytes, 5.5f);
  if (schema < 15) {
    AppendSourceFields(bytes);
  } else {
    AppendBytes(bytes, std::uint64_t{1});
    bytes += SourceRecord();
  }
  return bytes;
}

void ExpectWrittenType(const CVESettingsType& type) {
  EXPECT_EQ(type.shear_evaluation_method, EShearEvaluationMethod::LOOKUP_TABLE);
  EXPECT_EQ(type.lookup_table_type, ELookupTableType::BY_SECTOR);
  EXPECT_EQ(type.WD_column, "WD58");
  EXPECT_EQ(type.sectors, 12u);
  EXPECT_EQ(type.shear_parameter_restriction_type, EShearParameterRestrictionType::RELATIVE);
  EXPECT_EQ(type.restriction_absolute_min, -0.3f);
  EXPECT_EQ(type.m_fRestrictionAbsoluteMax, 0.9f);
  EXPECT_EQ(type.restriction_relative, 1.5f);
  EXPECT_TRUE(type.min_speed == COptionalFloat(2.5f, true));
  EXPECT_TRUE(type.max_veer == COptionalFloat(80.0f, false));
  EXPECT_EQ(type.scale_to_option, EScaleToOption::SCALE_TO_MEAN);
  EXPECT_EQ(type.scale_to_targets, (std::vector<float>{5.5f}));
  ASSERT_EQ(type.layers.size(), 1u);
  const CShearParameterSource& source = type.layers.front();
  EXPECT_EQ(source.m_pSettingsType, &type);
  EXPECT_EQ(source.column_from_which_to_extrapolate, "WS60");
  EXPECT_EQ(source.columns_from_which_to_calculate, (std::vector<std::string>{"WS40", "WS60"}));
  EXPECT_TRUE(source.m_bUserSpecified);
  ASSERT_NE(source.shear_parameter_constant, nullptr);
  EXPECT_EQ(*source.shear_parameter_constant, 0.2f);
  EXPECT_FALSE(source.HasShearParameters(ELookupTableType::BY_SECTOR));
}

TEST(VerticalExtrapolationTypeArchive, EverySchemaReadsIntoAListOfSources) {
  for (const std::uint16_t schema : {12, 13, 14, 15}) {
    SCOPED_TRACE(schema);
    CVESettingsTypeDirection type(nullptr);
    type.layers.resize(3);
    type.layers.front().GetCachedStatistics();
    testing::LoadBinary(type, TypeBody(schema));
    ExpectWrittenType(type);
    EXPECT_EQ(type.layers.front().m_pStatistics, nullptr);
    // Written back in the current form.
    EXPECT_EQ(testing::SaveBinary(type), TypeBody(15));
  }
}

TEST(VerticalExtrapolationTypeArchive, RefusesANewerSchemaAndSourcesBeyondTheBytes) {
  CVESettingsTypeSpeedSD type(nullptr);
  std::string newer = TypeBody(15);
  newer[0] = 16;
  testing::ExpectTooRecent([&] { testing::LoadBinary(type, newer); },
                           "The 'CModSettingsVerticalExtrapolation::IVESettingsTypeBase' class had an archive schema "
                           "too recent for this version of Aeolyte");

  // A count of a billion sources in a body of a few bytes.
  std::string bytes = TypeBody(15);
  bytes.resize(bytes.size() - SourceRecord().size() - 8);
  AppendBytes(bytes, std::uint64_t{1000000000});
  bytes += SourceRecord();
  try {
    testing::LoadBinary(type, bytes);
    ADD_FAILURE() << "a billion sources were read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// A record of the schema with heights 80 and 100, synthesizing speeds and
// directions, flagged with "SYN", each type the body above (schema 15),
// the speed type's shear law the log law.
std::string RecordBytes(std::uint16_t schema, const std::string& span = testing::SaveBinary(COptionalDateRange())) {
  std::string bytes;
  AppendBytes(bytes, schema);
  AppendBytes(bytes, std::uint16_t{1});
  AppendBytes(bytes, std::int32_t{100014});
  AppendText(bytes, "tester");
  AppendText(bytes, "MAST");
  for (const std::uint8_t flag : {1, 1, 0, 1}) {
    AppendBytes(bytes, flag);
  }
  AppendText(bytes, "SYN");
  AppendBytes(bytes, std::uint64_t{1});
  AppendBytes(bytes, 80.0f);
  if (schema >= 12) {
    bytes += span;
    AppendOptionalFloat(bytes, 3.5f, true);
  }
  for (int type = 0; type < 4; ++type) {
    if (schema >= 11) {
      AppendBytes(bytes, std::uint16_t{11});
      bytes += TypeBody(15);
    } else {
      bytes += TypeBody(15);
      AppendBytes(bytes, std::uint16_t{9});
    }
    if (type == 0) {
      AppendBytes(bytes, std::int32_t{0});
    }
  }
  return bytes;
}

TEST(VerticalExtrapolationArchive, EverySchemaOfTheRecord) {
  CModSettingsVerticalExtrapolation spanSource;
  spanSource.date_range = COptionalDateRange(CDateRange(), true);
  const std::string setSpan = testing::SaveBinary(spanSource.date_range);
  for (const std::uint16_t schema : {10, 11, 12}) {
    SCOPED_TRACE(schema);
    CModSettingsVerticalExtrapolation settings;
    testing::LoadBinary(settings, RecordBytes(schema, setSpan));
    EXPECT_EQ(settings.m_idDataset, "MAST");
    EXPECT_TRUE(settings.synthesize_speed_data && settings.synthesize_direction_data);
    EXPECT_FALSE(settings.synthesize_temperature_data);
    EXPECT_TRUE(settings.m_bApplyFlag);
    EXPECT_EQ(settings.apply_flag, "SYN");
    EXPECT_EQ(settings.requested_heights, (std::vector<float>{80.0f}));
    EXPECT_EQ(settings.temperature_settings.m_afRequestedHeights, (std::vector<float>{80.0f}));
    // Before schema 12 the record keeps what it held: not set.
    EXPECT_EQ(settings.date_range.IsSet(), schema >= 12);
    EXPECT_EQ(settings.displacement_height_override.m_bIsSet, schema >= 12);
    EXPECT_EQ(settings.speed_settings.shear_law, EShearLaw::LOG_LAW);
    for (const CVESettingsType* type : {static_cast<const CVESettingsType*>(&settings.speed_settings),
                                        static_cast<const CVESettingsType*>(&settings.speedSD_settings),
                                        static_cast<const CVESettingsType*>(&settings.direction_settings),
                                        static_cast<const CVESettingsType*>(&settings.temperature_settings)}) {
      ExpectWrittenType(*type);
    }
  }
  CModSettingsVerticalExtrapolation settings;
  const std::string current = RecordBytes(12, setSpan);
  testing::LoadBinary(settings, current);
  EXPECT_EQ(testing::SaveBinary(settings), current);
  CModSettingsVerticalExtrapolation copy;
  testing::LoadBinary(copy, testing::SaveBinary(settings));
  EXPECT_TRUE(copy == settings);
}

// A revision keeps the record as the kind's class makes and reads it.
TEST(VerticalExtrapolationArchive, ThroughTheKindsClass) {
  RegisterEditingKinds();
  CModSettingsVerticalExtrapolation settings;
  testing::LoadBinary(settings, RecordBytes(12));
  const std::unique_ptr<IModSettings> kept = CreateModSettings(settings.GetKind());
  ASSERT_NE(kept, nullptr);
  testing::LoadBinary(*kept, testing::SaveBinary(settings));
  EXPECT_TRUE(kept->IsEqualTo(settings));
  const std::unique_ptr<IModSettings> copy = kept->Clone();
  EXPECT_TRUE(copy->IsEqualTo(settings));
  const auto& record = dynamic_cast<const CModSettingsVerticalExtrapolation&>(*copy);
  EXPECT_EQ(record.direction_settings.layers.front().m_pSettingsType, &record.direction_settings);
}

TEST(VerticalExtrapolationArchive, RefusesNewerRecordsTypesAndOverrides) {
  const struct {
    const char* part;
    std::size_t offset;  // of the u16 schema in the record
    const char* className;
  } cases[] = {
      {"record", 0, "CModSettingsVerticalExtrapolation"},
      {"speed type", RecordBytes(12).size() - 4 * (TypeBody(15).size() + 2) - 4, "CModSettingsVerticalExtrapolation::CVESettingsTypeSpeed"},
      {"override", RecordBytes(12).size() - 4 * (TypeBody(15).size() + 2) - 4 - 7, "COptionalFloat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    std::string bytes = RecordBytes(12);
    bytes[c.offset] = 13;
    CModSettingsVerticalExtrapolation settings;
    testing::ExpectTooRecent([&] { testing::LoadBinary(settings, bytes); },
                             std::string("The '") + c.className +
                                 "' class had an archive schema too recent for this version of Aeolyte");
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
