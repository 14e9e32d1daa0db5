/*
 * Translates between the identifiers of the IEA Task 43 data model and numeric codes by linear
 * search of constant tables, which serve both directions. An input without a match is not an error
 * but gives a fallback, so a caller cannot always tell an unknown value from a real "other" or
 * "-". The returned views point to the tables' string literals and stay valid for the whole run.
 */
#include "engine/vocabulary/import/iea_task43_identifiers.h"

#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
// Type 13 is no measurement type of the current tables; a point of
// "global_tilted_irradiance" becomes a column of that code.
const std::array<SIEAMeasurementTypeRecord, 48> IEAMeasurementTypeTable = {{
    {"other", 2},
    {"wind_speed", 3},
    {"wind_direction", 5},
    {"air_temperature", 6},
    {"temperature", 2},
    {"air_pressure", 7},
    {"air_density", 11},
    {"relative_humidity", 8},
    {"voltage", 16},
    {"current", 2},
    {"resistance", 2},
    {"power", 9},
    {"energy", 2},
    {"vertical_wind_speed", 4},
    {"wind_speed_turbulence", 10},
    {"precipitation", 18},
    {"ice_detection", 2},
    {"global_horizontal_irradiance", 12},
    {"direct_normal_irradiance", 15},
    {"diffuse_horizontal_irradiance", 14},
    {"global_tilted_irradiance", 13},
    {"global_normal_irradiance", 2},
    {"albedo", 2},
    {"soiling_loss_index", 2},
    {"illuminance", 2},
    {"fog", 2},
    {"gps_coordinates", 2},
    {"status", 2},
    {"flag", 2},
    {"counter", 2},
    {"availability", 2},
    {"quality", 1},
    {"carrier_to_noise_ratio", 2},
    {"doppler_spectral_broadening", 2},
    {"orientation", 2},
    {"compass_direction", 2},
    {"true_north_offset", 2},
    {"tilt", 2},
    {"tilt_x", 2},
    {"tilt_y", 2},
    {"tilt_z", 2},
    {"u", 2},
    {"v", 2},
    {"w", 2},
    {"elevation", 2},
    {"altitude", 2},
    {"azimuth", 2},
    {"timestamp", 2},
}};

// The second value moves a statistic to a column of another type: "ti" becomes type 10 with
// subtype 1, "sum" type 2. Rows with 0 there have different subtypes, so writing finds one name
// for each.
const std::array<SIEAStatisticRecord, 14> IEAStatisticTable = {{
    {"avg", 0, 1},
    {"sd", 0, 2},
    {"max", 0, 4},
    {"min", 0, 3},
    {"count", 2, 1},
    {"availability", 2, 1},
    {"quality", 1, 1},
    {"sum", 2, 1},
    {"median", 2, 1},
    {"mode", 2, 1},
    {"range", 2, 1},
    {"gust", 2, 1},
    {"ti", 10, 1},
    {"text", 2, 1},
}};

// Metres (23) and grams per kilogram (40) are units of the unit table, so
// "m" and "g/kg" carry their codes: a metre column is written as "m".
const std::array<SIEAUnitRecord, 40> IEAUnitTable = {{
    {"m/s", 2},    {"mph", 5},  {"knots", 6}, {"deg", 14},  {"deg_C", 9}, {"deg_F", 11}, {"K", 13},     {"%", 36},
    {"mbar", 16},  {"dbar", 0}, {"hPa", 18},  {"atm", 19},  {"mmHg", 21}, {"inHg", 20},  {"kg/m^2", 0}, {"kg/m^3", 39},
    {"V", 27},     {"mA", 0},   {"A", 0},     {"ohm", 0},   {"Hz", 42},   {"mm", 25},    {"m", 23},     {"s", 0},
    {"W/m^2", 34}, {"W", 29},   {"kW", 30},   {"MW", 31},   {"kWh", 32},  {"MWh", 33},   {"m/s^2", 38}, {"lux", 0},
    {"dB", 41},    {"L", 0},    {"g/L", 0},   {"g/kg", 40}, {"ppt", 0},   {"psu", 0},    {"S/m", 0},    {"-", 1},
}};

// Many identifiers share code 2, and "other" stands first. So "temperature" is read as 2 but
// written back as "other"; moving that row would change what is written.
std::string_view GetIEAMeasurementTypeID(std::int32_t type) {
  for (const SIEAMeasurementTypeRecord& record : IEAMeasurementTypeTable) {
    if (record.m_iType == type) {
      return record.m_sID;
    }
  }
  return "other";
}

std::string_view GetIEAUnitID(std::int32_t unit, std::string_view unitsText) {
  // Code 0 marks identifiers without a counterpart. Without this test a column of unit 0 would be
  // written as "dbar", the first such row.
  if (unit != 0) {
    for (const SIEAUnitRecord& record : IEAUnitTable) {
      if (record.m_iUnit == unit) {
        return record.m_sID;
      }
    }
  }
  // Reached also for a nonzero code that the table lacks: 26 with "ft" finds nothing here either
  // and gives "-".
  if (!unitsText.empty()) {
    for (const SIEAUnitRecord& record : IEAUnitTable) {
      if (record.m_sID == unitsText) {
        return record.m_sID;
      }
    }
  }
  return "-";
}

std::string_view GetIEAStatisticTypeID(std::int32_t subtype) {
  for (const SIEAStatisticRecord& record : IEAStatisticTable) {
    // Skips rows that belong to another type's column: subtype 1 is "avg", though "count" and "ti"
    // carry 1 too.
    if (record.m_iTypeOverride == 0 && record.m_iSubtype == subtype) {
      return record.m_sID;
    }
  }
  return {};
}

std::int32_t GetMeasurementTypeFromIEAID(std::string_view id) {
  for (const SIEAMeasurementTypeRecord& record : IEAMeasurementTypeTable) {
    if (record.m_sID == id) {
      return record.m_iType;
    }
  }
  return ToCode(EMeasurementType::OTHER);
}

std::int32_t GetUnitFromIEAID(std::string_view id, std::int32_t type, std::int32_t currentUnit) {
  for (const SIEAUnitRecord& record : IEAUnitTable) {
    if (record.m_sID == id) {
      if (record.m_iUnit != 0) {
        return record.m_iUnit;
      }
      // A known identifier without a code, such as "lux", gets the same fallback as an unknown
      // one.
      break;
    }
  }
  return type == ToCode(EMeasurementType::TI) ? ToCode(EUnit::UNITLESS) : currentUnit;
}

SIEAStatisticRecord GetIEAStatistic(std::string_view id) {
  for (const SIEAStatisticRecord& record : IEAStatisticTable) {
    if (record.m_sID == id) {
      return record;
    }
  }
  // Subtype 0 marks the failure, since no row has it; override 0 alone does not, as "avg" has it
  // too.
  return {{}, 0, 0};
}

}  // namespace aeolyx_engine_lib
