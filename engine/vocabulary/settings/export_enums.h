/*
 * Fixes the numbers behind the choices of an export: its format, the period and time steps it
 * covers, and how dates, times and numbers are written. NA is 0 in some of these enums and -1 in
 * others, so a zero-initialized variable can hold either NA or a real choice.
 */
#pragma once
// Choices of the file export settings. Stored by name (see
// engine/vocabulary/settings/settings_enum_names.h; the export kind in kind_names.h).

#include <cstdint>

namespace aeolyx_engine_lib {

// The export format, by which the exporter selects its writer.
enum class EExportKind : std::int32_t {
  NA = 0,
  TIME_SERIES = 1,
  COMBINED_DATA = 2,
  TAB = 3,
  WINDSIM_TWS = 4,
  WINDSIM_WWS = 5,
  METEODYN_TIMSIGMA = 6,
  LAYOUTRA = 7,
  CUSTOM_ALDO_VESKERMAN = 8,
  SAM = 9,
  WINDFARMER_WTI = 10,
  EPE = 11,
  WRA = 12,
  MGM = 13,
  XML = 14,
  JSON = 15,
  AEOLYX = 16,
  BKRO = 17,
  NETCDF = 18,
  REPRESENTATIVE_YEAR = 19,
  RSD_CALIBRATION = 20,
  XML_FOR_REGRESSION = 21,
};
// Zero is a real choice here: a value-initialized variable means AGGREGATE_POR_SELECTED_DATASETS,
// and NA has to be assigned explicitly.
enum class EDateRangeType : std::int32_t {
  NA = -1,
  AGGREGATE_POR_SELECTED_DATASETS = 0,
  AGGREGATE_POR_EXPORTED_DATASETS = 1,
  OVERLAPPING_POR_EXPORTED_DATASETS = 2,
  SPECIFIC_DATE_RANGE = 3,
};
enum class ETimeStepInclusionCriterion : std::int32_t {
  NA = -1,
  ALL_TIME_STEPS = 0,
  CONTAINING_SOME_DATA = 1,
  CONTAINING_ALL_DATA = 2,
};
// There is no NA among the date patterns, so a zero value already selects YYYYMMDD, while a zero
// ETimeFormatPattern is NA.
enum class EDateFormatPattern : std::int32_t { YYYYMMDD = 0, YYMMDD = 1, DDMMYYYY = 2, DDMMYY = 3, MMDDYY = 4, MMDDYYYY = 5 };
enum class ETimeFormatPattern : std::int32_t {
  NA = 0,
  HH = 1,
  HHMM = 2,
  HH_MM = 3,
  HHMMSS = 4,
  HH_MM_SS = 5,
  HH_MM_SS_MILLI = 6,
  HH_MM_SS_MICRO = 7,
  HH_MM_SS_NANO = 8,
  AS_PER_OS = 9,
  AS_PER_OS_LONG = 10,
  NECESSARY_PRECISION = 11,
};
enum class ENumberFormat : std::int32_t { NA = 0, OS_SETTINGS = 1, NORTH_AMERICAN = 2 };
enum class EEPEFormat : std::int32_t { NA = -1, AMA_ORIGINAL_2017 = 0, CERTIFICATION_2021 = 1, AMA_REVISED_2023 = 2 };
enum class EXMLExportFormat : std::int32_t { NA = -1, KML = 0, XML_METADATA = 1, FLAG_SEGMENTS = 2, IMPORTED_FILES = 3 };
enum class EJSONExportFormat : std::int32_t { NA = -1, IEA_TASK43 = 0 };

}  // namespace aeolyx_engine_lib
