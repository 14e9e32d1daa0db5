#pragma once
// What a data column measures (its measurement type) and which statistic of
// the logger's averaging interval it holds (its subtype, the statistic
// code), by name. Columns, settings and files store the plain 32-bit codes;
// code reads and writes them through these names, never through a number
// of its own.

#include <cstdint>

namespace aeolyx_engine_lib {

// There is no type 13.
enum class EMeasurementType : std::int32_t {
  NA = 0,
  QUALITY = 1,
  OTHER = 2,
  HWS = 3,  // horizontal wind speed
  VWS = 4,  // vertical wind speed
  WD = 5,   // wind direction
  TMP = 6,
  PRES = 7,
  RH = 8,
  WTO = 9,  // wind turbine output
  TI = 10,  // turbulence intensity
  AIR_DENSITY = 11,
  GHI = 12,
  DHI = 14,
  DNI = 15,
  BATTV = 16,
  WPD = 17,  // wind power density
  RAINFALL = 18,
  DISPLACEMENT_HEIGHT = 19,
  SHEAR_SPD = 20,
  SHEAR_DIR = 21,
  SHEAR_TMP = 22,
  EWAD = 23,  // energy-weighted air density
};

enum class EMeasurementSubtype : std::int32_t { NA = 0, MEAN = 1, SD = 2, MIN = 3, MAX = 4 };

// The stored codes.
constexpr std::int32_t ToCode(EMeasurementType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t ToCode(EMeasurementSubtype subtype) { return static_cast<std::int32_t>(subtype); }

}  // namespace aeolyx_engine_lib
