#include "engine/io/workbookfiles/legacy/legacy_calculated_columns.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_calculated_column_kinds.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;
using testing::SArchiveOver;
using testing::ThrownKey;

using TDefinition = std::shared_ptr<CCalculatedColumnDefinition>;

// A holder with a definition of `typeCode` whose class schema is `schema`,
// followed by `body`.
std::string Holder(std::int32_t typeCode, std::int32_t schema, const CLegacyWriter& body) {
  CLegacyWriter w;
  w.I32(0).Byte(1).I32(typeCode);
  w.I32(0).I32(typeCode).Byte(1);
  w.I32(schema).Raw(body.Bytes());
  return w.Bytes();
}

TDefinition ReadHolder(const std::string& bytes, std::uint64_t* left = nullptr) {
  SArchiveOver over(bytes);
  TDefinition definition;
  SLegacyBabySitterCC::Read(over.m_archive, definition);
  if (left != nullptr) {
    *left = over.m_archive.GetBytesLeft();
  }
  return definition;
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

template <class T>
const T& As(const TDefinition& definition) {
  const auto* typed = dynamic_cast<const T*>(definition.get());
  if (typed == nullptr) {
    throw std::runtime_error("definition of another class");
  }
  return *typed;
}

using TU4 = std::vector<std::uint32_t>;
using TI4 = std::vector<std::int32_t>;

// Every kind and schema with its own values; the record must give back
// what was written and read no byte more or less.
TEST(LegacyCalculatedColumnsTest, EveryKindAndSchemaReadsBackAsWritten) {
  const struct {
    const char* name;
    std::int32_t code;
    std::int32_t schema;
    CLegacyWriter body;
    std::function<void(const TDefinition&)> check;
  } cases[] = {
      {"combine 0", 103, 0, CLegacyWriter().I32(2).I32(4).I32(6),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionCombineColumns>(d);
         EXPECT_EQ(r.m_bSpecificColumns, 1);
         EXPECT_EQ(r.m_aiColumns, (TI4{4, 6}));
         EXPECT_EQ(r.m_iMeasurementType, -1);
         EXPECT_EQ(r.m_iSubtype, 0);
       }},
      {"combine 1", 100, 1, CLegacyWriter().Byte(0).I32(1).I32(9).I32(5).I32(3),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionCombineColumns>(d);
         EXPECT_EQ(r.m_iTypeCode, 100);
         EXPECT_EQ(r.m_bSpecificColumns, 0);
         EXPECT_EQ(r.m_aiColumns, (TI4{9}));
         EXPECT_EQ(r.m_iMeasurementType, 5);
         EXPECT_EQ(r.m_iSubtype, 3);
       }},
      {"date-time 0", 202, 0, CLegacyWriter(),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionDateTime>(d).m_iOption, 0); }},
      {"date-time 1", 203, 1, CLegacyWriter().I32(7),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionDateTime>(d).m_iOption, 7); }},
      {"air density 0", 300, 0, CLegacyWriter().I32(2).I32(-3).Byte(1).I32(44),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionAirDensity>(d);
         EXPECT_EQ(r.m_iMode, 2);
         EXPECT_EQ(r.m_iValue, -3);
         EXPECT_EQ(r.m_bFirst, 0);
         EXPECT_EQ(r.m_bSecond, 1);
         EXPECT_EQ(r.m_iThirdValue, 44);
       }},
      {"air density 3", 300, 3, CLegacyWriter().I32(1).I32(2).Byte(1).Byte(0xEE).Byte(0).I32(5).Byte(1).Byte(0).Byte(1),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionAirDensity>(d);
         EXPECT_EQ(r.m_bFirst, 1);
         EXPECT_EQ(r.m_bSecond, 0);
         EXPECT_EQ(r.m_iThirdValue, 5);
         EXPECT_EQ(r.m_abFurther, (std::array<std::uint8_t, 3>{1, 0, 1}));
       }},
      {"air density 4", 300, 4, CLegacyWriter().I32(1).I32(2).Byte(1).Byte(1).I32(6).Byte(0).Byte(1).Byte(1),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionAirDensity>(d);
         EXPECT_EQ(r.m_bSecond, 1);
         EXPECT_EQ(r.m_iThirdValue, 6);
         EXPECT_EQ(r.m_abFurther, (std::array<std::uint8_t, 3>{0, 1, 1}));
       }},
      {"displacement height", 301, 0, CLegacyWriter(),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionDisplacementHeight>(d).m_iTypeCode, 301); }},
      {"WPD", 400, 0, CLegacyWriter().I32(3).I32(8),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionWPD>(d).m_iSpeedColumn, 3);
         EXPECT_EQ(As<CCalculatedColumnDefinitionWPD>(d).m_iAirDensityColumn, 8);
       }},
      {"TI 1", 500, 1, CLegacyWriter().I32(1).I32(2).Byte(1),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionTI>(d);
         EXPECT_EQ(r.m_iSpeedColumn, 1);
         EXPECT_EQ(r.m_iSpeedSDColumn, 2);
         EXPECT_EQ(r.m_bOption, 1);
       }},
      {"shear speed 1", 601, 1, CLegacyWriter().Byte(1).I32(3).I32(1).I32(2).I32(3).I32(-4),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionShearSpeed>(d);
         EXPECT_EQ(r.m_bOption, 1);
         EXPECT_EQ(r.m_aiColumns, (TI4{1, 2, 3}));
         EXPECT_EQ(r.m_iOption, -4);
       }},
      {"shear speed SD 0", 604, 0, CLegacyWriter().Byte(1).I32(1).I32(8),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionShearSpeedSD>(d);
         EXPECT_EQ(r.m_aiColumns, (TI4{8}));
         EXPECT_EQ(r.m_iOption, 0);
       }},
      {"shear direction 0", 602, 0, CLegacyWriter().I32(2).I32(5).I32(6),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionShearDirection>(d).m_aiColumns, (TI4{5, 6}));
         EXPECT_EQ(As<CCalculatedColumnDefinitionShearDirection>(d).m_bOption, 0);
       }},
      {"shear temperature 1", 603, 1, CLegacyWriter().Byte(1).I32(1).I32(7),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionShearTemperature>(d).m_aiColumns, (TI4{7}));
         EXPECT_EQ(As<CCalculatedColumnDefinitionShearTemperature>(d).m_bOption, 1);
       }},
      {"DAWS 1", 700, 1, CLegacyWriter().I32(4).F32(1.225F),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionDAWS>(d).m_iSpeedColumn, 4);
         EXPECT_EQ(As<CCalculatedColumnDefinitionDAWS>(d).m_uReferenceAirDensity, Bits(1.225F));
       }},
      {"moving average", 800, 0, CLegacyWriter().I32(2).I32(10).I32(11).I32(12).I32(13),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionMovingAverage>(d).m_iSourceColumn, 2);
         EXPECT_EQ(As<CCalculatedColumnDefinitionMovingAverage>(d).m_auParameters,
                   (std::array<std::uint32_t, 4>{10, 11, 12, 13}));
       }},
      {"accumulation 0", 900, 0, CLegacyWriter().I32(3).I32(6).I32(7),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionAccumulation>(d);
         EXPECT_EQ(r.m_iSourceColumn, 3);
         EXPECT_EQ(r.m_uMode, 6U);
         EXPECT_EQ(r.m_uFirst, 7U);
         EXPECT_EQ(r.m_uSecond, Bits(1.0F));
       }},
      {"accumulation 1", 900, 1, CLegacyWriter().I32(3).I32(6).I32(7).I32(8),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionAccumulation>(d).m_uSecond, 8U); }},
      {"polynomial", 1000, 0, CLegacyWriter().I32(1).I32(3).F32(0.5F).F32(-1.0F).F32(2.0F),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionPolynomialFunction>(d).m_iSourceColumn, 1);
         EXPECT_EQ(As<CCalculatedColumnDefinitionPolynomialFunction>(d).m_auCoefficients,
                   (TU4{Bits(0.5F), Bits(-1.0F), Bits(2.0F)}));
       }},
      {"piecewise linear", 1100, 0, CLegacyWriter().I32(2).I32(2).I32(1).I32(2).I32(1).I32(9),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionPiecewiseLinearFunction>(d);
         EXPECT_EQ(r.m_iSourceColumn, 2);
         EXPECT_EQ(r.m_auX, (TU4{1, 2}));
         EXPECT_EQ(r.m_auY, (TU4{9}));
       }},
      {"solar", 1206, 0, CLegacyWriter(),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionSolarVariables>(d).m_iTypeCode, 1206); }},
      {"REWS 0", 1300, 0, CLegacyWriter().I32(1).I32(2).I32(3).I32(4).I32(1).I32(5),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionREWS>(d);
         EXPECT_EQ(r.m_auFirst, (std::array<std::uint32_t, 2>{1, 2}));
         EXPECT_EQ(r.m_uThird, 3U);
         EXPECT_EQ(r.m_uFourth, 4U);
         EXPECT_EQ(r.m_auList, (TU4{5}));
       }},
      {"REWS 1", 1300, 1, CLegacyWriter().I32(1).I32(2).I32(4).I32(0),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionREWS>(d);
         EXPECT_EQ(r.m_uThird, 0U);
         EXPECT_EQ(r.m_uFourth, 4U);
         EXPECT_TRUE(r.m_auList.empty());
       }},
      {"boom 0 with one column", 1500, 0, CLegacyWriter().I32(1).I32(5).F32(45.0F).I32(2),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionCombineByBoomOrientation>(d);
         EXPECT_EQ(r.m_iFirstSensorColumn, -1);
         EXPECT_EQ(r.m_iSecondSensorColumn, -1);
         EXPECT_EQ(r.m_fBoomAngle, 45.0F);
         EXPECT_EQ(r.m_iDirectionColumn, 2);
       }},
      {"boom 0 with three columns", 1500, 0, CLegacyWriter().I32(3).I32(5).I32(6).I32(7).F32(90.0F).I32(1),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionCombineByBoomOrientation>(d);
         EXPECT_EQ(r.m_iFirstSensorColumn, 5);
         EXPECT_EQ(r.m_iSecondSensorColumn, 6);
         EXPECT_EQ(r.m_fBoomAngle, 90.0F);
       }},
      {"boom 1", 1500, 1, CLegacyWriter().I32(8).I32(9).F32(180.0F).I32(3),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionCombineByBoomOrientation>(d);
         EXPECT_EQ(r.m_iFirstSensorColumn, 8);
         EXPECT_EQ(r.m_iSecondSensorColumn, 9);
         EXPECT_EQ(r.m_iDirectionColumn, 3);
       }},
      {"reconstruct", 1550, 0, CLegacyWriter().I32(1).I32(2).I32(3).I32(4).I32(5).I32(6),
       [](const TDefinition& d) {
         const auto& r = As<CCalculatedColumnDefinitionReconstructAndAverage>(d);
         EXPECT_EQ(r.m_iFirstSensorColumn, 1);
         EXPECT_EQ(r.m_iSecondSensorColumn, 2);
         EXPECT_EQ(r.m_iDirectionColumn, 3);
         EXPECT_EQ(r.m_auParameters, (std::array<std::uint32_t, 3>{4, 5, 6}));
       }},
      {"reconstruct SD", 1560, 0, CLegacyWriter().I32(4).I32(5),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionReconstructAndAverageSD>(d).m_iFirstSensorColumn, 4);
         EXPECT_EQ(As<CCalculatedColumnDefinitionReconstructAndAverageSD>(d).m_iSecondSensorColumn, 5);
       }},
      {"speed ratio", 1600, 0, CLegacyWriter().I32(6).I32(7),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionSpeedRatio>(d).m_iNumeratorColumn, 6);
         EXPECT_EQ(As<CCalculatedColumnDefinitionSpeedRatio>(d).m_iDenominatorColumn, 7);
       }},
      {"inflow angle", 1700, 0, CLegacyWriter().I32(8).I32(9),
       [](const TDefinition& d) {
         EXPECT_EQ(As<CCalculatedColumnDefinitionInflowAngle>(d).m_iHorizontalSpeedColumn, 8);
         EXPECT_EQ(As<CCalculatedColumnDefinitionInflowAngle>(d).m_iVerticalSpeedColumn, 9);
       }},
      {"dew point", 1800, 0, CLegacyWriter().I32(11),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionDewpoint>(d).m_iTemperatureColumn, 11); }},
      {"first difference", 2000, 0, CLegacyWriter().I32(12),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionFirstDifference>(d).m_iSourceColumn, 12); }},
      {"energy-weighted air density", 2100, 0, CLegacyWriter().I32(13),
       [](const TDefinition& d) { EXPECT_EQ(As<CCalculatedColumnDefinitionEWAirDensity>(d).m_iSpeedColumn, 13); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t left = 99;
    const auto definition = ReadHolder(Holder(c.code, c.schema, c.body), &left);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->m_iTypeCode, c.code);
    EXPECT_EQ(definition->m_bBase, 1);
    EXPECT_EQ(left, 0U);
    EXPECT_NO_THROW(c.check(definition));
  }
}

TEST(LegacyCalculatedColumnsTest, HolderWithoutDefinitionKeepsThePointer) {
  SArchiveOver over(CLegacyWriter().I32(0).Byte(0).Bytes());
  TDefinition definition = std::make_shared<CCalculatedColumnDefinitionDewpoint>();
  const auto* before = definition.get();
  SLegacyBabySitterCC::Read(over.m_archive, definition);
  EXPECT_EQ(definition.get(), before);
  EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
}

// A schema one above each class's newest gives that class's key.
TEST(LegacyCalculatedColumnsTest, NewerSchemasAndUnknownKindsGiveTheirKeys) {
  const struct {
    std::int32_t code;
    std::int32_t newest;
    const char* key;
  } classes[] = {
      {104, 1, "ERROR_LFO_UNKNOWN_CCDEF_COMBINE_COLUMNS_SCHEMA"},
      {200, 1, "ERROR_LFO_UNKNOWN_CCDEF_DATE_TIME_SCHEMA"},
      {300, 4, "ERROR_LFO_UNKNOWN_CCDEF_AIR_DENSITY_SCHEMA"},
      {301, 0, "ERROR_LFO_UNKNOWN_CCDEF_DISPLACEMENT_HEIGHT_SCHEMA"},
      {400, 0, "ERROR_LFO_UNKNOWN_CCDEF_WPD_SCHEMA"},
      {500, 1, "ERROR_LFO_UNKNOWN_CCDEF_TI_SCHEMA"},
      {600, 1, "ERROR_LFO_UNKNOWN_CCDEF_SHEAR_SPEED_SCHEMA"},
      {604, 1, "ERROR_LFO_UNKNOWN_CCDEF_SHEAR_SPEED_SCHEMA"},
      {602, 1, "ERROR_LFO_UNKNOWN_CCDEF_SHEAR_DIRECTION_SCHEMA"},
      {603, 1, "ERROR_LFO_UNKNOWN_CCDEF_SHEAR_TEMPERATURE_SCHEMA"},
      {700, 1, "ERROR_LFO_UNKNOWN_CCDEF_DAWS_SCHEMA"},
      {800, 0, "ERROR_LFO_UNKNOWN_CCDEF_MOVING_AVERAGE_SCHEMA"},
      {900, 1, "ERROR_LFO_UNKNOWN_CCDEF_ACCUMULATION_SCHEMA"},
      {1000, 0, "ERROR_LFO_UNKNOWN_CCDEF_POLYNOMIAL_SCHEMA"},
      {1100, 0, "ERROR_LFO_UNKNOWN_CCDEF_PIECEWISE_LINEAR_SCHEMA"},
      {1208, 0, "ERROR_LFO_UNKNOWN_CCDEF_SOLAR_VARIABLES_SCHEMA"},
      {1300, 1, "ERROR_LFO_UNKNOWN_CCDEF_REWS_SCHEMA"},
      {1500, 1, "ERROR_LFO_UNKNOWN_CCDEF_COMBINE_BOOM_ORIENTATION_SCHEMA"},
      {1550, 0, "ERROR_LFO_UNKNOWN_CCDEF_RECONSTRUCT_AND_AVERAGE_SCHEMA"},
      {1560, 0, "ERROR_LFO_UNKNOWN_CCDEF_RECONSTRUCT_AND_AVERAGE_SD_SCHEMA"},
      {1600, 0, "ERROR_LFO_UNKNOWN_CCDEF_SPEED_RATIO_SCHEMA"},
      {1700, 0, "ERROR_LFO_UNKNOWN_CCDEF_INFLOW_ANGLE_SCHEMA"},
      {1800, 0, "ERROR_LFO_UNKNOWN_CCDEF_DEWPOINT_SCHEMA"},
      {2000, 0, "ERROR_LFO_UNKNOWN_CCDEF_FIRST_DFFERENCE_SCHEMA"},
      {2100, 0, "ERROR_LFO_UNKNOWN_CCDEF_EWAIRDENSITY_SCHEMA"},
  };
  const std::string padding(64, '\0');
  for (const auto& c : classes) {
    EXPECT_EQ(ThrownKey([&] { ReadHolder(Holder(c.code, c.newest + 1, CLegacyWriter().Raw(padding))); }), c.key)
        << c.code;
  }
  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } others[] = {
      {"holder schema 1", CLegacyWriter().I32(1).Byte(1).I32(100).Bytes(), "ERROR_LFO_UNKNOWN_BABY_SITTER_CC_SCHEMA"},
      {"named kind without a class", Holder(1900, 0, CLegacyWriter().Raw(padding)),
       "ERROR_LFO_UNKNOWN_CALCULATED_COLUMN_TYPE"},
      {"code outside the table", Holder(110, 0, CLegacyWriter().Raw(padding)),
       "ERROR_LFO_UNKNOWN_CALCULATED_COLUMN_TYPE"},
      {"base schema 1", CLegacyWriter().I32(0).Byte(1).I32(1800).I32(1).I32(1800).Byte(0).I32(0).I32(1).Bytes(),
       "ERROR_LFO_UNKNOWN_CCDEF_SCHEMA"},
      {"list count beyond the rest", Holder(1000, 0, CLegacyWriter().I32(1).I32(1000).I32(0)), kLegacyDamagedKey},
      {"record cut short", Holder(1550, 0, CLegacyWriter().I32(1).I32(2)), kLegacyDamagedKey},
  };
  for (const auto& c : others) {
    EXPECT_EQ(ThrownKey([&] { ReadHolder(c.bytes); }), c.key) << c.name;
  }
}

TEST(LegacyCalculatedColumnsTest, KindTableNamesEveryCode) {
  const struct {
    std::int32_t code;
    const char* longName;
    const char* shortName;
    bool hasClass;
  } cases[] = {
      {103, "maximum", "max", true},
      {109, "product", "product", true},
      {1202, "Solar azimuth angle", "Solar azimuth", true},
      {1208, "Extraterrestrial horizontal radiation", "Extraterrestrial horizontal radiation", true},
      {1900, "Richardson Number", "Richardson Number", false},
      {2100, "Energy-weighted air density", "Energy-weighted air density", true},
  };
  for (const auto& c : cases) {
    const auto* kind = FindLegacyCalculatedColumnKind(c.code);
    ASSERT_NE(kind, nullptr) << c.code;
    EXPECT_EQ(kind->m_sLongName, c.longName);
    EXPECT_EQ(kind->m_sShortName, c.shortName);
    EXPECT_EQ(kind->m_pMake != nullptr, c.hasClass);
  }
  for (const std::int32_t missing : {0, 99, 110, 204, 1209, 1400, 2101}) {
    EXPECT_EQ(FindLegacyCalculatedColumnKind(missing), nullptr) << missing;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
