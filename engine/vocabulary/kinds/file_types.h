#pragma once
// Identifiers of the import formats, under which the format classes are
// registered and the text-import settings store "file_type" (by name), and
// the names the formats are shown by.

#include <cstdint>
#include <string_view>

namespace aeolyx_engine_lib {

// The import formats; names in kind_names.h (FileTypeNames).
enum class EFileTypes : std::int32_t {
  IFF_UNKNOWN = 0,
  SINGLE_COLUMN = 1,
  AESO = 2,
  AMMONIT_M40 = 3,
  AMMONIT_M32 = 4,
  AMMONIT_M32_RAW = 5,
  AQ500 = 6,
  ART = 7,
  ASC_CONV_WT = 8,
  ASC_TOWER = 9,
  BKRO_VMM = 10,
  BREEZE = 11,
  C99 = 12,
  DEWI = 13,
  EDF = 14,
  ENXCO = 15,
  EPW = 16,
  FULCRUM_3D = 17,
  GSOD = 18,
  LID2 = 19,
  MGM_D = 20,
  MGM_R = 21,
  NDF = 22,
  NOMAD_FIXED_WIDTH = 23,
  NOMAD2 = 24,
  NRG_RWD = 25,
  NRG_SDR = 26,
  NRG_RLD = 27,
  NRG_SYMPRO = 28,
  NSD = 29,
  SPIDAR = 30,
  TM2 = 31,
  TM3 = 32,
  TRITON = 33,
  VBAR = 34,
  VORTEX = 35,
  AEOLYX_LEGACY = 36,
  AEOLYX_MCP_LEGACY = 37,
  WIND_COLLECTOR = 38,
  WINDCUBE_1 = 39,
  WINDCUBE_2 = 40,
  WIND_PORTAL = 41,
  WINDSIM_TWS = 42,
  WND_ZENITH = 43,
  WND_ORBIT = 44,
  WXT = 45,
  XLS = 46,
  XLSX = 47,
  ZEPHIR_BINARY = 48,
  ZEPHIR_TEXT = 49,
  ZEPHIR_TM_TEXT = 50,
  CAMPBELL_TOA5 = 51,
  QML = 52,
  WIND_PRO = 53,
  WIND_IRIS = 54,
  SCADA = 55,
  LAYOUTRA_MM = 56,
};

// Identifiers run from 0 to kFileTypeCount - 1.
inline constexpr std::int32_t kFileTypeCount = 57;

// The name a format is shown by; empty outside 0..56.
std::string_view GetFileTypeDisplayName(std::int32_t typeID);

}  // namespace aeolyx_engine_lib
