/*
 * Checks the lookup functions of the column tables against fixed expectations, and compares
 * default units with quantities, so that a table edit which breaks their agreement shows up.
 */
#include "engine/vocabulary/columns/column_lookup_tables.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int32_t Type(EMeasurementType type) { return static_cast<std::int32_t>(type); }

TEST(ColumnLookupTables, QuantityOfAType) {
  EXPECT_EQ(GetQuantityOfColumnType(Type(EMeasurementType::DISPLACEMENT_HEIGHT)), 3);
  EXPECT_EQ(GetQuantityOfColumnType(Type(EMeasurementType::SHEAR_SPD)), 1);  // its first listing
  EXPECT_EQ(GetQuantityOfColumnType(Type(EMeasurementType::WPD)), 9);
  EXPECT_EQ(GetQuantityOfColumnType(Type(EMeasurementType::SHEAR_DIR)), 16);
  // QUALITY is listed under quantity 0, while 13 and -1 are in no list; both ways give 0.
  EXPECT_EQ(GetQuantityOfColumnType(Type(EMeasurementType::QUALITY)), 0);
  EXPECT_EQ(GetQuantityOfColumnType(13), 0);
  EXPECT_EQ(GetQuantityOfColumnType(-1), 0);
}

TEST(ColumnLookupTables, DefaultUnitsMeasureTheTypesQuantity) {
  EXPECT_EQ(GetDefaultUnitOfColumnType(Type(EMeasurementType::WTO)), 31);
  EXPECT_EQ(GetDefaultUnitOfColumnType(Type(EMeasurementType::SHEAR_DIR)), 12);
  EXPECT_EQ(GetDefaultUnitOfColumnType(13), 34);
  EXPECT_EQ(GetDefaultUnitOfColumnType(Type(EMeasurementType::NA)), 0);
  EXPECT_EQ(GetDefaultUnitOfColumnType(24), 0);
  // Types with no default unit are passed over. For the others the unit's category must be the
  // quantity found first, so SHEAR_SPD, with unit 1, is held to quantity 1 and not to its second
  // listing, 3.
  for (const EMeasurementType type : GetAllMeasurementTypes()) {
    const std::int32_t unit = GetDefaultUnitOfColumnType(Type(type));
    const std::int32_t quantity = GetQuantityOfColumnType(Type(type));
    if (unit != 0) {
      EXPECT_EQ(utilities::GetUnitCategory(unit), quantity) << Type(type);
    }
  }
}

TEST(ColumnLookupTables, NDFStatisticCodes) {
  const std::pair<std::uint8_t, std::int32_t> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4},
                                                         {6, 0}, {7, 3}, {8, 0}, {16, 4}, {0, 0}};
  for (const auto& [code, subtype] : cases) {
    // The cast prints a number; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(GetSubtypeOfNDFStatisticCode(code), subtype) << int(code);
  }
}

}  // namespace
