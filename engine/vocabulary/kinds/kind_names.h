/*
 * Pairs fixed numbers with fixed names in tables built at compile time, and declares the two
 * conversions that reading files needs. The tables are inline constants, so every source file that
 * includes them shares one definition. An export format goes from text to number through
 * ExportKindNames; a legacy code goes from number to number through the map that an ELegacyCodeMap
 * value picks. FileTypeNames repeats the numbers of EFileTypes, which also index the display names
 * in file_types.cpp, so a new import format has to be entered in all of these places under one
 * number.
 */
#pragma once
// Names of the kinds of things the system produces or reads (analysis plots,
// report tables, import file types, export formats), and the fixed maps that
// turn codes stored by older workbook files into the current codes. The
// values and names are in users' files and reports: they never change.

#include <cstdint>
#include <string_view>

#include "engine/foundation/texts/enum_name_table.h"

namespace aeolyx_engine_lib {

// Codes run from 0 to 31 without a gap, so a new plot takes 32 and leaves the existing pairs as
// they are. Some names also occur in TableKindNames under another number:
// TURBINE_SPACING_BY_SECTOR is 23 here and 17 there, and LTA_MONTHLY_MEAN is 29 here and 24 there.
// A name or a number therefore means something only together with its table, and a number looked
// up in one must not be used with the other.
inline constexpr CEnumNameTable PlotKindNames({{0, "Unknown"},
                                               {1, "TIMESERIES"},
                                               {2, "TIMESERIES_DAILY_MEANS"},
                                               {3, "DATA_COVERAGE"},
                                               {4, "MEAN_BY_MONTH_PROFILE"},
                                               {5, "HISTOGRAM"},
                                               {6, "CDF"},
                                               {7, "DIURNAL_PROFILE"},
                                               {8, "BOXPLOT"},
                                               {9, "WIND_ROSE_FREQUENCY"},
                                               {10, "WIND_ROSE_FREQUENCY_AND_ENERGY"},
                                               {11, "WIND_ROSE_MEAN"},
                                               {12, "WIND_ROSE_ENERGY"},
                                               {13, "SHEAR_BY_HEIGHT"},
                                               {14, "SHEAR_BY_MONTH"},
                                               {15, "SHEAR_BY_HOUR"},
                                               {16, "SHEAR_BY_SECTOR"},
                                               {17, "SHEAR_BY_MONTH_AND_HOUR"},
                                               {18, "TURBULENCE_BY_HEIGHT"},
                                               {19, "TURBULENCE_BY_SPEED"},
                                               {20, "TURBULENCE_BY_MONTH"},
                                               {21, "TURBULENCE_BY_HOUR"},
                                               {22, "TURBULENCE_BY_SECTOR"},
                                               {23, "TURBINE_SPACING_BY_SECTOR"},
                                               {24, "EXTREME_WIND_PM_LINEARIZED_CDF"},
                                               {25, "EXTREME_WIND_MIS_LINEARIZED_CDF"},
                                               {26, "EXTREME_WIND_EWTS"},
                                               {27, "MONTHLY_SELECTION"},
                                               {28, "WIND_SHEAR_AND_SPEED_BY_HOUR"},
                                               {29, "LTA_MONTHLY_MEAN"},
                                               {30, "LTP_ANNUAL_MEAN_WIND_SPEED"},
                                               {31, "LTP_MONTHLY_MEAN_WIND_SPEED"}});

// Codes run from 0 to 28, so the next free one is 29. The same number names different things here
// and among the plots: 3 is WRA_DATASET_SUMMARY here but DATA_COVERAGE there, and 30 is a plot but
// no table. Related entries need not share a name either: the plot is MONTHLY_SELECTION, 27, and
// the table MONTHLY_SELECTION_TABLE, 22. Whoever stores one of these codes must also know which of
// the two kinds it belongs to.
inline constexpr CEnumNameTable TableKindNames({{0, "Unknown"},
                                                {1, "WORKBOOK_SUMMARY"},
                                                {2, "WORKBOOK_STATISTICAL_SUMMARY"},
                                                {3, "WRA_DATASET_SUMMARY"},
                                                {4, "DATASET_SUMMARY"},
                                                {5, "MET_TOWER_SUMMARY_STATISTICS"},
                                                {6, "MET_TOWER_SENSOR_SUMMARY"},
                                                {7, "DATA_COLUMN_SUMMARY"},
                                                {8, "DATA_CHANNEL_SUMMARY"},
                                                {9, "COMBINED_SPEED_SUMMARY"},
                                                {10, "ENVIRONMENTAL_SUMMARY"},
                                                {11, "WIND_SPEED_SENSOR_SUMMARY"},
                                                {12, "STATISTICS_BY_MONTH"},
                                                {13, "STATISTICS_BY_YEAR"},
                                                {14, "FLAG_STATISTICS"},
                                                {15, "FLAG_STATISTICS_BY_MONTH"},
                                                {16, "FLAG_STATISTICS_BY_YEAR"},
                                                {17, "TURBINE_SPACING_BY_SECTOR"},
                                                {18, "EFFECTIVE_TI_BY_SPEED"},
                                                {19, "EXTREME_WIND_RESULTS"},
                                                {20, "ZK_VALIDATION_SPREADSHEET"},
                                                {21, "ZK_SPEED_PROJECTION_SUMMARY"},
                                                {22, "MONTHLY_SELECTION_TABLE"},
                                                {23, "WIND_SHEAR_AND_SPEED_BY_HOUR"},
                                                {24, "LTA_MONTHLY_MEAN"},
                                                {25, "EXTREME_WIND_OBSERVATIONS"},
                                                {26, "LTP_ANNUAL_MEAN_WIND_SPEED"},
                                                {27, "REVISE_SHEAR_MODEL_MODELED_SHEAR"},
                                                {28, "LTA_VALIDATION_SPREADSHEET"}});

// The importer's factory creates an import format by this value.
inline constexpr CEnumNameTable FileTypeNames({{0, "IFF_UNKNOWN"},
                                               {1, "SINGLE_COLUMN"},
                                               {2, "AESO"},
                                               {3, "AMMONIT_M40"},
                                               {4, "AMMONIT_M32"},
                                               {5, "AMMONIT_M32_RAW"},
                                               {6, "AQ500"},
                                               {7, "ART"},
                                               {8, "ASC_CONV_WT"},
                                               {9, "ASC_TOWER"},
                                               {10, "BKRO_VMM"},
                                               {11, "BREEZE"},
                                               {12, "C99"},
                                               {13, "DEWI"},
                                               {14, "EDF"},
                                               {15, "ENXCO"},
                                               {16, "EPW"},
                                               {17, "FULCRUM_3D"},
                                               {18, "GSOD"},
                                               {19, "LID2"},
                                               {20, "MGM_D"},
                                               {21, "MGM_R"},
                                               {22, "NDF"},
                                               {23, "NOMAD_FIXED_WIDTH"},
                                               {24, "NOMAD2"},
                                               {25, "NRG_RWD"},
                                               {26, "NRG_SDR"},
                                               {27, "NRG_RLD"},
                                               {28, "NRG_SYMPRO"},
                                               {29, "NSD"},
                                               {30, "SPIDAR"},
                                               {31, "TM2"},
                                               {32, "TM3"},
                                               {33, "TRITON"},
                                               {34, "VBAR"},
                                               {35, "VORTEX"},
                                               {36, "AEOLYX_LEGACY"},
                                               {37, "AEOLYX_MCP_LEGACY"},
                                               {38, "WIND_COLLECTOR"},
                                               {39, "WINDCUBE_1"},
                                               {40, "WINDCUBE_2"},
                                               {41, "WIND_PORTAL"},
                                               {42, "WINDSIM_TWS"},
                                               {43, "WND_ZENITH"},
                                               {44, "WND_ORBIT"},
                                               {45, "WXT"},
                                               {46, "XLS"},
                                               {47, "XLSX"},
                                               {48, "ZEPHIR_BINARY"},
                                               {49, "ZEPHIR_TEXT"},
                                               {50, "ZEPHIR_TM_TEXT"},
                                               {51, "CAMPBELL_TOA5"},
                                               {52, "QML"},
                                               {53, "WIND_PRO"},
                                               {54, "WIND_IRIS"},
                                               {55, "SCADA"},
                                               {56, "LAYOUTRA_MM"}});

// The exporter selects its writer by this value; "format" of the export
// settings.
inline constexpr CEnumNameTable ExportKindNames({{0, "NA"},
                                                 {1, "TIME_SERIES"},
                                                 {2, "COMBINED_DATA"},
                                                 {3, "TAB"},
                                                 {4, "WINDSIM_TWS"},
                                                 {5, "WINDSIM_WWS"},
                                                 {6, "METEODYN_TIMSIGMA"},
                                                 {7, "LAYOUTRA"},
                                                 {8, "CUSTOM_ALDO_VESKERMAN"},
                                                 {9, "SAM"},
                                                 {10, "WINDFARMER_WTI"},
                                                 {11, "EPE"},
                                                 {12, "WRA"},
                                                 {13, "MGM"},
                                                 {14, "XML"},
                                                 {15, "JSON"},
                                                 {16, "AEOLYX"},
                                                 {17, "BKRO"},
                                                 {18, "NETCDF"},
                                                 {19, "REPRESENTATIVE_YEAR"},
                                                 {20, "RSD_CALIBRATION"},
                                                 {21, "XML_FOR_REGRESSION"}});

// The export kind of the export settings' "format" text. A text that names
// no export kind, or "NA", stops the read: callbacks::general_exception
// "ERROR_EXPORT_SETTINGS_INVALID_FORMAT" with the detail "Invalid format type
// in export settings text archive.".
std::int32_t GetExportKindFromFormat(std::string_view format);

// The codes that older workbook files store for these, each with its own map.
enum class ELegacyCodeMap : std::int32_t {
  // Accepts older codes -1 to 16, and is the only map with a negative one. From -1 to 10 the
  // current code is the older one plus 1, so -1 becomes 0 and 10 becomes 11. Beyond that the rule
  // ends: 11 becomes 19, 12 becomes 16, 13 becomes 12, and 14, 15 and 16 become 15, 14 and 13.
  // Adding 1 is thus no substitute for the lookup, and 17 throws.
  MEASUREMENT_TYPE = 0,
  // Accepts 0 to 4. Codes 0, 1 and 2 stay as they are, while 3 becomes 4 and 4 becomes 3. Because
  // the map is its own inverse, a second conversion silently restores the older code and no
  // exception reveals it. Convert only values that come from an older file, and only once; 5
  // throws.
  STATISTIC_SUBTYPE = 1,  // the older order had the maximum before the minimum
  // Only these two codes are accepted: 0 becomes 23 and 1 becomes 26. The older and current codes
  // do not overlap, so converting a current code by mistake throws instead of returning a wrong
  // unit.
  HEIGHT_UNITS = 2,       // older 0 and 1: metres and feet
  // The results are type codes of calculated_column_kinds.h, and each of them has a row in that
  // table, so FindCalculatedColumnKind finds a converted code. The older numbering reuses the same
  // values for other kinds: older 600 becomes 1800, older 1800 becomes 700, and older 700 becomes
  // 600. A code converted twice can therefore pass without an exception and end as a different
  // kind. No older code leads to 504, 505, 506 or 4300. Gaps in the older numbering, such as 302,
  // throw.
  CALCULATED_COLUMN_KIND = 3,
};

// The current code of a code stored by an older version. A code that the map
// does not hold has no current meaning: the file is damaged, and the read
// stops with callbacks::general_exception "ERROR_OPEN_UNKNOWN_LEGACY_CODE"
// naming the map and the code.
std::int32_t ConvertLegacyCode(ELegacyCodeMap map, std::int32_t olderCode);

}  // namespace aeolyx_engine_lib
