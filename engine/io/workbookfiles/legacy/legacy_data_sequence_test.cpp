#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"

#include <gtest/gtest.h>

#include "engine/io/workbookfiles/legacy/legacy_calculated_columns.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;
using testing::SArchiveOver;
using testing::SColumnContents;
using testing::SequenceBytes;
using testing::SSequenceContents;
using testing::ThrownKey;

void Read(SLegacyWindDataSequence& sequence, const std::string& bytes) {
  SArchiveOver over(bytes);
  ReadDataSequence(sequence, over.m_archive);
  EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
}

TEST(LegacyDataSequenceTest, ColumnsOfEverySchemaReadBack) {
  const struct {
    const char* name;
    SColumnContents column;
    std::int32_t type;
    bool keyTables;
    bool calibration;
  } cases[] = {
      {"schema 0", SColumnContents{.schema = 0}, 1, false, false},
      {"schema 1", SColumnContents{.schema = 1}, 1, false, false},
      {"schema 2", SColumnContents{.schema = 2}, 1, false, false},
      {"schema 3", SColumnContents{.schema = 3}, 1, false, false},
      {"schema 4", SColumnContents{.schema = 4}, 1, false, false},
      {"schema 5, wind 0", SColumnContents{.schema = 5, .wind = 0}, 2, false, true},
      {"schema 5, wind 1", SColumnContents{.schema = 5, .wind = 1}, 2, true, true},
      {"schema 6, wind 2", SColumnContents{.schema = 6, .wind = 2}, 2, true, true},
      {"schema 7, wind 3", SColumnContents{.schema = 7, .wind = 3, .type = 17, .subtype = 4}, 1, true, true},
      {"schema 7, wind 4", SColumnContents{.schema = 7, .wind = 4, .type = -5, .subtype = 9}, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SLegacyWindDataSequence sequence;
    Read(sequence, SequenceBytes(SSequenceContents{.columns = {c.column}}));
    ASSERT_EQ(sequence.m_aColumns.size(), 1U);
    const auto& column = sequence.m_aColumns[0];
    EXPECT_EQ(column.m_pOwner, &sequence);
    EXPECT_EQ(column.m_sName, "Speed 80");
    EXPECT_EQ(column.m_sSecondText, "second Speed 80");
    EXPECT_EQ(column.m_sUnits, "m/s");
    EXPECT_EQ(column.m_iK, 5);
    EXPECT_EQ(column.m_iL, c.column.schema >= 3 ? 6 : 0);
    EXPECT_EQ(*column.m_pValues, c.column.values);
    EXPECT_EQ(column.m_iType, c.type);
    EXPECT_EQ(column.m_iSubtype, c.column.subtype == 9 ? 1 : c.column.subtype);
    if (c.column.schema >= 4) {
      ASSERT_EQ(column.m_flaggedSegments.count(3), 1U);
      const auto& chain = column.m_flaggedSegments.at(3);
      EXPECT_EQ(chain.m_iTimeStepCount, 3);
      EXPECT_EQ(chain.m_timeReference.m_start, testing::kSequenceStart);
      EXPECT_EQ(chain.m_timeReference.m_iTimeStepMinutes, 10);
      EXPECT_EQ(chain.m_timeReference.m_utcOffset, testing::kSequenceOffset);
    } else {
      EXPECT_TRUE(column.m_flaggedSegments.empty());
    }
    if (c.keyTables) {
      EXPECT_EQ(column.m_aiExtraIndexes, std::vector<std::int32_t>{42});
      EXPECT_EQ(column.m_relatedColumns, (std::map<std::int32_t, std::int32_t>{{0, 2}}));
      EXPECT_EQ(column.m_switchesByKey.at(2), 1);
      EXPECT_EQ(column.m_numbersByKey.at(3), 33);
      EXPECT_EQ(column.m_valuesByKey.at(0), 80.0F);
      EXPECT_EQ(column.m_textsByKey.at(0), "NRG #40");
    }
    if (c.column.wind == 0 && c.column.schema >= 5) {
      EXPECT_EQ(column.m_valuesByKey.at(0), 60.0F);
      EXPECT_EQ(column.m_valuesByKey.at(1), 1.5F);
      EXPECT_EQ(column.m_iQ, 7);
      EXPECT_EQ(column.m_textsByKey.at(0), "sensor");
    }
    EXPECT_EQ(column.m_bR, c.column.schema >= 5 && c.column.wind >= 2 ? 1 : 0);
    if (c.calibration) {
      ASSERT_EQ(column.m_aCalibrationEvents.size(), 1U);
      const auto& event = column.m_aCalibrationEvents[0];
      EXPECT_EQ(event.m_iSelector, c.column.wind);
      EXPECT_EQ(event.m_start, testing::kSequenceStart);
      EXPECT_EQ(event.m_sText, "calibrated");
      EXPECT_EQ(event.m_fScale, 0.75F);
      EXPECT_EQ(event.m_fOffset, 0.25F);
      EXPECT_EQ(event.m_fBoomOrientation, c.column.wind >= 3 ? 135.0F : 0.0F);
      EXPECT_EQ(event.m_iTrailing, 99);
    } else {
      EXPECT_TRUE(column.m_aCalibrationEvents.empty());
    }
  }
}

TEST(LegacyDataSequenceTest, ColumnKeepsItsCalculatedColumnDefinition) {
  CLegacyWriter holder;
  holder.I32(0).Byte(1).I32(1800).I32(0).I32(1800).Byte(0).I32(0).I32(4);
  SLegacyWindDataSequence sequence;
  Read(sequence, SequenceBytes(SSequenceContents{.columns = {SColumnContents{.holder = holder.Bytes()}}}));
  const auto* dewpoint =
      dynamic_cast<const CCalculatedColumnDefinitionDewpoint*>(sequence.m_aColumns.at(0).m_pDefinition.get());
  ASSERT_NE(dewpoint, nullptr);
  EXPECT_EQ(dewpoint->m_iTemperatureColumn, 4);
}

// The oldest column schema's one-byte form is only told by its old time
// step: read the four-byte way, the step comes out implausible, and the
// column is read again the short way, as is every later column.
TEST(LegacyDataSequenceTest, OneByteColumnsAreReadAgainTheShortWay) {
  const SColumnContents shortForm{.schema = 0, .values = {4.0F, 5.0F}, .oneByte = true};
  SLegacyWindDataSequence sequence;
  Read(sequence, SequenceBytes(SSequenceContents{.columns = {shortForm, shortForm}}));
  ASSERT_EQ(sequence.m_aColumns.size(), 2U);
  for (const auto& column : sequence.m_aColumns) {
    EXPECT_EQ(*column.m_pValues, (std::vector<float>{4.0F, 5.0F}));
    EXPECT_EQ(column.m_iOldTimeStepCode, 1);
  }
  const struct {
    const char* name;
    std::vector<SColumnContents> columns;
  } damaged[] = {
      {"the short form does not help either", {SColumnContents{.schema = 0, .oldCode = 7}}},
      {"a long-form column after a short one", {shortForm, SColumnContents{.schema = 0}}},
  };
  for (const auto& c : damaged) {
    SLegacyWindDataSequence other;
    SArchiveOver over(SequenceBytes(SSequenceContents{.columns = c.columns}));
    EXPECT_EQ(ThrownKey([&] { ReadDataSequence(other, over.m_archive); }), kLegacyDamagedKey) << c.name;
  }
}

TEST(LegacyDataSequenceTest, OldTimeStepPlausibility) {
  const struct {
    std::int32_t code;
    double length;
    bool implausible;
  } cases[] = {{1, 0.0, false}, {1, 1.0, false},  {1, 50000.0, false}, {1, 0.5, true},
               {1, 50000.5, true}, {-1, 10.0, false}, {-2, 10.0, true},  {3, 10.0, true}};
  for (const auto& c : cases) {
    SLegacyDataColumn column(nullptr);
    column.m_iOldTimeStepCode = c.code;
    column.m_dOldTimeStepLength = c.length;
    EXPECT_EQ(column.HasImplausibleOldTimeStep(), c.implausible) << c.code << " " << c.length;
  }
}

TEST(LegacyDataSequenceTest, SequenceOfEachSchemaReadsItsWindPart) {
  for (const std::int32_t schema : {0, 1, 2, 3}) {
    for (const std::int32_t wind : {0, 2, 5, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19}) {
      SCOPED_TRACE(::testing::Message() << "schema " << schema << ", wind " << wind);
      SLegacyWindDataSequence s;
      Read(s, SequenceBytes(SSequenceContents{.schema = schema, .wind = wind}));
      EXPECT_EQ(s.m_start, testing::kSequenceStart);
      EXPECT_EQ(s.m_iTimeStepMinutes, 10);
      EXPECT_EQ(s.m_iA, 77);
      EXPECT_EQ(s.m_utcOffset, schema == 3 ? testing::kSequenceOffset : SLegacyDate{});
      EXPECT_EQ(s.m_flags.m_flags.size(), schema >= 1 ? 1U : 0U);
      EXPECT_EQ(s.m_flags.m_iInvalidID, schema >= 1 ? 3 : 0);
      EXPECT_EQ(s.m_sText1, wind >= 3 ? "text 1" : "");
      EXPECT_EQ(s.m_sText2, wind >= 2 ? "text 2" : "");
      const float elevation = wind >= 11 ? 321.0F : 100.0F * 0.3048F;
      EXPECT_EQ(s.m_location.m_fElevationMetres, elevation);
      EXPECT_EQ(s.m_location.m_iForm, wind >= 2 ? 1 : 0);
      EXPECT_EQ(s.m_aiH, (std::array<std::int32_t, 6>{1, 2, 3, wind >= 8 ? 4 : 0, wind >= 19 ? 5 : 0, 6}));
      EXPECT_EQ(s.m_fB, 0.5F);
      EXPECT_EQ(s.m_displacementHeight.m_fHeight, wind >= 14 ? 12.0F : 0.0F);
      EXPECT_EQ(s.m_displacementHeight.m_iMode, wind >= 18 ? 1 : 0);
      EXPECT_EQ(s.m_displacementHeight.m_afByMonth, wind >= 18 ? std::vector<float>{9.0F} : std::vector<float>{});
      EXPECT_EQ(s.m_bC, wind >= 5 ? 1 : 0);
      EXPECT_EQ(s.m_fD, wind >= 5 ? 8888.0F : 9999.0F);
      EXPECT_EQ(s.m_aiCodes[0], wind >= 18 ? 0 : -1);
      EXPECT_EQ(s.m_aiCodes[6], wind >= 17 ? (wind == 17 ? 3 : 2) : -1);
      EXPECT_EQ(s.m_fF, wind >= 18 ? 2.0F : 1.0F);
      EXPECT_EQ(s.m_fE, wind >= 9 ? 1.2F : 1.225F);
      EXPECT_EQ(s.m_bHasAppendSettings, wind >= 7 ? 1 : 0);
      EXPECT_EQ(s.m_appendSettings.m_asTexts, wind >= 7 ? std::vector<std::string>{"next.txt"}
                                                         : std::vector<std::string>{});
      EXPECT_EQ(s.m_aNotes.size(), wind >= 15 ? 1U : 0U);
      EXPECT_EQ(s.m_sText3, wind >= 16 ? "text 3" : "");
    }
  }
}

TEST(LegacyDataSequenceTest, TemplatesAreReadAndDropped) {
  CLegacyWriter nested;
  nested.I32(1).Text("template").I32(4).Byte(0);
  nested.Raw(SequenceBytes(SSequenceContents{.wind = 12, .columns = {SColumnContents{.name = "Inner"}}}));
  CLegacyWriter older;
  older.I32(1).Text("template").I32(3).Byte(1);
  testing::WriteLocation(older);
  older.I32(0).Text("a").Text("b").Text("c").I32(0).I32(1).I32(0).Text("x").Text("y").I32(0);
  older.Raw(testing::EmptyChannelDescription());
  for (const auto& [name, bytes] : {std::pair{"nested sequence", nested.Bytes()}, std::pair{"older form", older.Bytes()}}) {
    SLegacyWindDataSequence s;
    Read(s, SequenceBytes(SSequenceContents{.wind = 5, .templateBytes = bytes}));
    ASSERT_EQ(s.m_aColumns.size(), 1U) << name;
    EXPECT_EQ(s.m_aColumns[0].m_sName, "Speed 80") << name;
  }
  // A template whose sequence holds a template again.
  CLegacyWriter twice;
  twice.I32(1).Text("outer").I32(4).Byte(0);
  twice.Raw(SequenceBytes(SSequenceContents{.wind = 5, .templateBytes = nested.Bytes()}));
  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } refused[] = {
      {"template inside a template", twice.Bytes(), kLegacyDamagedKey},
      {"newer template", CLegacyWriter().I32(1).Text("t").I32(5).Bytes(),
       "ERROR_LFO_UNKNOWN_WINDDATASEQUENCE_TEMPLATE_SCHEMA"},
  };
  for (const auto& c : refused) {
    SLegacyWindDataSequence s;
    SArchiveOver over(SequenceBytes(SSequenceContents{.wind = 5, .templateBytes = c.bytes}));
    EXPECT_EQ(ThrownKey([&] { ReadDataSequence(s, over.m_archive); }), c.key) << c.name;
  }
}

TEST(LegacyDataSequenceTest, NewerSchemasGiveTheirKeys) {
  std::string column = SequenceBytes(SSequenceContents{.columns = {SColumnContents{.schema = 8}}});
  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"sequence", SequenceBytes(SSequenceContents{.schema = 4}), "ERROR_LFO_UNKNOWN_DATA_SEQUENCE_SCHEMA"},
      {"wind part", SequenceBytes(SSequenceContents{.wind = 20}), "ERROR_LFO_UNKNOWN_WIND_DATA_SEQUENCE_SCHEMA"},
      {"column", column, "ERROR_LFO_UNKNOWN_DATA_COLUMN_SCHEMA"},
      {"wind column", SequenceBytes(SSequenceContents{.columns = {SColumnContents{.wind = 5}}}),
       "ERROR_LFO_UNKNOWN_WIND_DATA_COLUMN_SCHEMA"},
  };
  for (const auto& c : cases) {
    SLegacyWindDataSequence s;
    SArchiveOver over(c.bytes);
    EXPECT_EQ(ThrownKey([&] { ReadDataSequence(s, over.m_archive); }), c.key) << c.name;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
