#pragma once
// The identifiers by which the IEA Task 43 data model names a measurement
// point's quantity, statistic and unit, and their translation to and from
// measurement types, subtypes and unit codes. The tables are searched from
// the front: several identifiers may share one code, and the first match
// wins.

#include <array>
#include <cstdint>
#include <string_view>

namespace aeolyx_engine_lib {

struct SIEAMeasurementTypeRecord {
  std::string_view m_sID;
  std::int32_t m_iType;
};

struct SIEAStatisticRecord {
  std::string_view m_sID;
  std::int32_t m_iTypeOverride;  // 0: the statistic describes the point's own column
  std::int32_t m_iSubtype;
};

struct SIEAUnitRecord {
  std::string_view m_sID;
  std::int32_t m_iUnit;  // 0: no counterpart
};

extern const std::array<SIEAMeasurementTypeRecord, 48> IEAMeasurementTypeTable;
extern const std::array<SIEAStatisticRecord, 14> IEAStatisticTable;
extern const std::array<SIEAUnitRecord, 40> IEAUnitTable;

// ---- Writing a column ---------------------------------------------------------

// "measurement_type_id": "other" for a type that no identifier names.
std::string_view GetIEAMeasurementTypeID(std::int32_t type);
// "measurement_units_id": the identifier of the unit code (0 never matches),
// else the identifier equal to the column's units text, else "-".
std::string_view GetIEAUnitID(std::int32_t unit, std::string_view unitsText);
// "statistic_type_id" of a statistic column; empty for a subtype that no
// statistic of the point's own column names.
std::string_view GetIEAStatisticTypeID(std::int32_t subtype);

// ---- Reading a measurement point (identifiers compare exactly) ---------------

// OTHER for an identifier that names no type.
std::int32_t GetMeasurementTypeFromIEAID(std::string_view id);
// The unit of a point's column of the given type: the identifier's unit code
// when it has one, else the current unit, except that a TI column is
// unitless.
std::int32_t GetUnitFromIEAID(std::string_view id, std::int32_t type, std::int32_t currentUnit);
// The record of a statistic identifier; override 0 and subtype 0 when no
// record has it.
SIEAStatisticRecord GetIEAStatistic(std::string_view id);

}  // namespace aeolyx_engine_lib
