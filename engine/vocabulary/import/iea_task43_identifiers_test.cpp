/*
 * Checks the identifier tables and their lookups in both directions, with literal codes beside the
 * named enumerators. The cases centre on the fallbacks and on which of two possible answers wins,
 * and a last test sends each unit code out and back.
 */
#include "engine/vocabulary/import/iea_task43_identifiers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/vocabulary/units/measurement_types.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int32_t Type(EMeasurementType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t Subtype(EMeasurementSubtype subtype) { return static_cast<std::int32_t>(subtype); }

// Order is part of the behaviour, because the first match wins: "other" has to stay in front to be
// the name written for its code.
TEST(IEATask43Identifiers, TablesKeepTheirOrder) {
  EXPECT_EQ(IEAMeasurementTypeTable.front().m_sID, "other");
  EXPECT_EQ(IEAMeasurementTypeTable[27].m_sID, "status");
  EXPECT_EQ(IEAMeasurementTypeTable[28].m_sID, "flag");
  EXPECT_EQ(IEAMeasurementTypeTable.back().m_sID, "timestamp");
  EXPECT_EQ(IEAStatisticTable[12].m_sID, "ti");
  EXPECT_EQ(IEAUnitTable.back().m_sID, "-");
  std::set<std::string_view> ids;
  for (const SIEAMeasurementTypeRecord& record : IEAMeasurementTypeTable) {
    // insert() reports false for a repeated identifier. Reading could never reach the second of
    // two such rows.
    EXPECT_TRUE(ids.insert(record.m_sID).second) << record.m_sID;
  }
}

TEST(IEATask43Identifiers, WritingTypesAndStatistics) {
  EXPECT_EQ(GetIEAMeasurementTypeID(Type(EMeasurementType::VWS)), "vertical_wind_speed");
  EXPECT_EQ(GetIEAMeasurementTypeID(Type(EMeasurementType::OTHER)), "other");
  EXPECT_EQ(GetIEAMeasurementTypeID(Type(EMeasurementType::QUALITY)), "quality");
  EXPECT_EQ(GetIEAMeasurementTypeID(Type(EMeasurementType::TI)), "wind_speed_turbulence");
  // No row has this type's code, so "other" is the fallback here, while for OTHER above it is a
  // row that was found.
  EXPECT_EQ(GetIEAMeasurementTypeID(Type(EMeasurementType::DISPLACEMENT_HEIGHT)), "other");
  EXPECT_EQ(GetIEAMeasurementTypeID(13), "global_tilted_irradiance");
  EXPECT_EQ(GetIEAStatisticTypeID(Subtype(EMeasurementSubtype::MIN)), "min");
  EXPECT_EQ(GetIEAStatisticTypeID(Subtype(EMeasurementSubtype::SD)), "sd");
  EXPECT_EQ(GetIEAStatisticTypeID(Subtype(EMeasurementSubtype::MEAN)), "avg");
  EXPECT_EQ(GetIEAStatisticTypeID(Subtype(EMeasurementSubtype::NA)), "");
  // Like NA, a subtype that no row names gives an empty identifier and not "avg".
  EXPECT_EQ(GetIEAStatisticTypeID(7), "");
}

TEST(IEATask43Identifiers, WritingUnits) {
  EXPECT_EQ(GetIEAUnitID(23, ""), "m");  // metres have an identifier of their own
  EXPECT_EQ(GetIEAUnitID(23, "metres"), "m");
  EXPECT_EQ(GetIEAUnitID(1, ""), "-");
  EXPECT_EQ(GetIEAUnitID(2, "knots"), "m/s");  // the code wins over the text
  EXPECT_EQ(GetIEAUnitID(40, ""), "g/kg");
  EXPECT_EQ(GetIEAUnitID(0, "lux"), "lux");     // no code: the text when it is an identifier
  EXPECT_EQ(GetIEAUnitID(0, "Lux"), "-");
  EXPECT_EQ(GetIEAUnitID(26, "ft"), "-");       // feet have no identifier
  EXPECT_EQ(GetIEAUnitID(0, ""), "-");
}

TEST(IEATask43Identifiers, ReadingPoints) {
  EXPECT_EQ(GetMeasurementTypeFromIEAID("wind_speed"), Type(EMeasurementType::HWS));
  EXPECT_EQ(GetMeasurementTypeFromIEAID("Wind_Speed"), Type(EMeasurementType::OTHER));
  EXPECT_EQ(GetMeasurementTypeFromIEAID("global_tilted_irradiance"), 13);
  EXPECT_EQ(GetMeasurementTypeFromIEAID("quality"), Type(EMeasurementType::QUALITY));

  EXPECT_EQ(GetUnitFromIEAID("mph", Type(EMeasurementType::HWS), 0), 5);
  EXPECT_EQ(GetUnitFromIEAID("m", Type(EMeasurementType::OTHER), 0), 23);
  EXPECT_EQ(GetUnitFromIEAID("lux", Type(EMeasurementType::OTHER), 36), 36);  // no counterpart: unchanged
  EXPECT_EQ(GetUnitFromIEAID("furlongs", Type(EMeasurementType::OTHER), 7), 7);
  // For a TI column the fallback is unitless, so the current unit 7 is dropped; the next line
  // shows that a unit with a code of its own still wins.
  EXPECT_EQ(GetUnitFromIEAID("furlongs", Type(EMeasurementType::TI), 7), 1);
  EXPECT_EQ(GetUnitFromIEAID("%", Type(EMeasurementType::TI), 0), 36);

  const SIEAStatisticRecord ti = GetIEAStatistic("ti");
  EXPECT_EQ(ti.m_iTypeOverride, Type(EMeasurementType::TI));
  // The override changes the type only: turbulence intensity is stored as the mean of a TI column.
  EXPECT_EQ(ti.m_iSubtype, Subtype(EMeasurementSubtype::MEAN));
  EXPECT_EQ(GetIEAStatistic("max").m_iSubtype, Subtype(EMeasurementSubtype::MAX));
  // Identifiers compare by exact case, so "AVG" is unknown although "avg" exists.
  const SIEAStatisticRecord unknown = GetIEAStatistic("AVG");
  EXPECT_EQ(unknown.m_iTypeOverride, 0);
  EXPECT_EQ(unknown.m_iSubtype, 0);
}

TEST(IEATask43Identifiers, UnitsRoundTripWhereBothSidesKnowThem) {
  // Every identifier with a code reads back as the code it is written for.
  for (const SIEAUnitRecord& record : IEAUnitTable) {
    if (record.m_iUnit != 0) {
      // Type 2 and current unit 0 make a failed lookup visible: the fallback would return 0, which
      // no record tested here has as its code.
      EXPECT_EQ(GetUnitFromIEAID(GetIEAUnitID(record.m_iUnit, ""), 2, 0), record.m_iUnit) << record.m_sID;
    }
  }
}

}  // namespace
