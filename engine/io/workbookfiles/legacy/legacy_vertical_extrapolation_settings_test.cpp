/*
 * Sends bytes laid down by the shared test writer through the settings reader or the quantity
 * record reader and compares the fields with the numbers written. Distinct numbers such as 13, 16
 * and 19 make a value read from the wrong place show up. The check for zero bytes left catches a
 * field skipped or read twice that the compared fields would miss.
 */
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;

TEST(LegacyVerticalExtrapolationTest, SettingsOfEachSchemaReadWhole) {
  for (const std::uint16_t schema : {0, 1, 2}) {
    SCOPED_TRACE(schema);
    CLegacyWriter w;
    // The schema varies only for the outer settings: this overload leaves the quantity records at
    // schema 7, each with a table of twelve monthly values.
    testing::WriteVerticalExtrapolation(w, schema, {60.0F, 80.0F});
    testing::SArchiveOver over(w.Bytes());
    SLegacyModSettingsVerticalExtrapolation settings;
    settings.Read(over.m_archive);
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
    EXPECT_EQ(settings.GetKindCode(), 1103);
    EXPECT_EQ(settings.m_afHeights, (std::vector<float>{60.0F, 80.0F}));
    EXPECT_EQ(settings.m_nFlagId, 4);
    EXPECT_EQ(settings.m_bTemperature, 0);
    // The period and the option are stored at schema 2 alone, so below it both keep their
    // defaults. The 2.5 is stored behind a switch of 0 and must be kept all the same.
    EXPECT_EQ(settings.m_bLimitToPeriod, schema == 2 ? 1 : 0);
    EXPECT_EQ(settings.m_option.m_fValue, schema == 2 ? 2.5F : 0.0F);
    EXPECT_EQ(settings.m_nShearProfile, 1);
    EXPECT_EQ(settings.m_nSpeedValue, 31);
    EXPECT_EQ(settings.m_nSpeedSDValue, schema >= 1 ? 32 : 0);
    // 34 is the last value stored, so an earlier record read too short or too long would shift it.
    EXPECT_EQ(settings.m_nTemperatureValue, 34);
    ASSERT_EQ(settings.m_direction.m_table.m_auValues.size(), 12U);
    EXPECT_EQ(settings.m_direction.m_table.m_bHeader, 2);
  }
}

// Quantity records of every schema; the stored values land where they
// belong whatever the schema leaves out.
TEST(LegacyVerticalExtrapolationTest, QuantityRecordsOfEachSchema) {
  const struct {
    std::uint16_t schema;
    std::int32_t stored;  // the stored parameter-source value
    std::int32_t tableType;
    bool table;
    std::int32_t source;  // as read
    std::size_t tableValues;
    std::vector<std::int32_t> list1;
  } cases[] = {
      {0, 0, 1, true, 1, 12, {}},
      {1, 1, 1, true, 0, 12, {}},
      {2, 0, 1, false, 1, 0, {}},
      {3, 1, 3, true, 0, 2, {21}},
      // A stored 1 below schema 5 means calculated in every time step.
      {4, 1, 3, true, 0, 2, {21, 22}},
      {5, 2, 1, true, 2, 12, {21, 22}},
      {6, 0, 3, true, 0, 2, {21, 22}},
      {7, 0, 1, true, 0, 12, {21, 22}},
      // Type 9 names no table: nothing more is read.
      {7, 0, 9, true, 0, 0, {21, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "schema " << c.schema << ", table type " << c.tableType);
    CLegacyWriter w;
    testing::WriteVEQuantity(w, c.schema, c.stored, c.tableType, c.table);
    testing::SArchiveOver over(w.Bytes());
    SLegacyVESettingsForQuantity quantity;
    quantity.Read(over.m_archive);
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
    // Below schema 5 the source is a stored switch of the opposite sense: 0 reads as 1 and 1 as 0.
    // From schema 5 on the number is taken as stored, so 2 stays 2.
    EXPECT_EQ(quantity.m_nParameterSource, c.source);
    EXPECT_EQ(quantity.m_nTableType, c.tableType);
    EXPECT_EQ(quantity.m_nValue3, 13);
    EXPECT_EQ(quantity.m_nValue6, 16);
    EXPECT_EQ(quantity.m_nValue9, c.schema >= 2 ? 19 : 0);
    // Schema 3 stores one bare number, read as the list {21}; from schema 4 on a count comes
    // first, and below 3 nothing is stored.
    EXPECT_EQ(quantity.m_anList1, c.list1);
    EXPECT_EQ(quantity.m_anList2, (std::vector<std::int32_t>{23}));
    EXPECT_EQ(quantity.m_table.m_auValues.size(), c.tableValues);
    EXPECT_EQ(quantity.m_bLimitToPeriod, c.schema == 7 ? 1 : 0);
    // The pairs' two lists are cut to the shorter.
    ASSERT_EQ(quantity.m_pPairs != nullptr, c.schema >= 6);
    if (quantity.m_pPairs) {
      EXPECT_EQ(quantity.m_pPairs->m_anValues, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
      // Three first numbers were stored, 7, 8 and 9, against two second ones, so the 9 has no
      // partner and is dropped.
      EXPECT_EQ(quantity.m_pPairs->m_anFirst, (std::vector<std::int32_t>{7, 8}));
      EXPECT_EQ(quantity.m_pPairs->m_anSecond, (std::vector<std::int32_t>{70, 80}));
    }
  }
}

TEST(LegacyVerticalExtrapolationTest, NewerSchemasAreRefused) {
  CLegacyWriter settings;
  settings.Put(std::uint16_t{3});
  testing::SArchiveOver over(settings.Bytes());
  // Caught by hand because this reader throws a standard runtime error; the quantity reader's
  // exception goes through KeyOfReading below.
  try {
    SLegacyModSettingsVerticalExtrapolation().Read(over.m_archive);
    ADD_FAILURE() << "a newer schema was read";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_UNKNOWN_MODSETTINGS_VERTICAL_EXTRAPOLATION_SCHEMA");
  }
  CLegacyWriter quantity;
  quantity.Put(std::uint16_t{8});
  EXPECT_EQ(
      testing::KeyOfReading(quantity.Bytes(), [](CLegacyArchive& ar) { SLegacyVESettingsForQuantity().Read(ar); }),
      "ERROR_LFO_UNKNOWN_MODSETTINGS_VERTICAL_EXTRAPOLATION_SCHEMA");
}

}  // namespace
}  // namespace LegacyFileOpen
