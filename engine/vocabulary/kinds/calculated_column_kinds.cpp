/*
 * Holds two constant tables and the lookups over them. A type code is searched by bisection in the
 * kinds table, whose entry yields a class code; that class code is then a direct index into the
 * class-name table, from which the registered name is built. The first table therefore depends on
 * ascending type codes, the second on each name standing at its class code's position. Lookups
 * that fail return nullptr or an empty text and do not throw.
 */
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

#include <algorithm>
#include <array>

namespace aeolyx_engine_lib {
namespace {

// Each row gives type code, class code, long name and short name. Several type codes may share a
// class: 300 to 309 all select CALCULATED_CLASS_COMBINE_COLUMNS, so a class code does not lead
// back to one type code. Nor does the hundred decide the class: 1800 and 1810 share one, while
// 1811 has its own. A new row goes in at its sorted place, and the array size must grow with it.
constexpr std::array<SCalculatedColumnKind, 52> kKinds{{
    {0, CALCULATED_CLASS_NONE, "<na>", "<na>"},
    {100, CALCULATED_CLASS_ACCUMULATION, "Accumulation", "Accumulation"},
    {200, CALCULATED_CLASS_AIR_DENSITY, "Air Density", "Air Density"},
    {300, CALCULATED_CLASS_COMBINE_COLUMNS, "average", "average"},
    {301, CALCULATED_CLASS_COMBINE_COLUMNS, "median", "median"},
    {302, CALCULATED_CLASS_COMBINE_COLUMNS, "primary-backup", "primary-backup"},
    {303, CALCULATED_CLASS_COMBINE_COLUMNS, "maximum", "max"},
    {304, CALCULATED_CLASS_COMBINE_COLUMNS, "minimum", "min"},
    {305, CALCULATED_CLASS_COMBINE_COLUMNS, "sum", "sum"},
    {306, CALCULATED_CLASS_COMBINE_COLUMNS, "difference", "difference"},
    {307, CALCULATED_CLASS_COMBINE_COLUMNS, "absolute difference", "absolute difference"},
    {308, CALCULATED_CLASS_COMBINE_COLUMNS, "ratio", "ratio"},
    {309, CALCULATED_CLASS_COMBINE_COLUMNS, "product", "product"},
    {400, CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION, "Combine by boom orientation", "Combine by boom orientation"},
    {500, CALCULATED_CLASS_DATE_TIME, "Hour of Day", "Hour of Day"},
    {501, CALCULATED_CLASS_DATE_TIME, "Day of Week", "Day of Week"},
    {502, CALCULATED_CLASS_DATE_TIME, "Day of Year", "Day of Year"},
    {503, CALCULATED_CLASS_DATE_TIME, "Week of Year", "Week of Year"},
    {504, CALCULATED_CLASS_DATE_TIME, "Hour of Day (decimal)", "Hour of Day (decimal)"},
    {505, CALCULATED_CLASS_DATE_TIME, "Month of Year", "Month of Year"},
    {506, CALCULATED_CLASS_DATE_TIME, "Quarter of Year", "Quarter of Year"},
    {600, CALCULATED_CLASS_DAWS, "Density-Adjusted Wind Speed", "DAWS"},
    {700, CALCULATED_CLASS_DEW_POINT, "Dewpoint", "Dewpoint"},
    {800, CALCULATED_CLASS_DISPLACEMENT_HEIGHT, "Displacement height", "Displacement height"},
    {900, CALCULATED_CLASS_EW_AIR_DENSITY, "Energy Weighted Air Density", "Energy Weighted Air Density"},
    {1000, CALCULATED_CLASS_FIRST_DIFFERENCE, "First difference", "First difference"},
    {1100, CALCULATED_CLASS_INFLOW_ANGLE, "Inflow Angle", "Inflow Angle"},
    {1200, CALCULATED_CLASS_MOVING_AVERAGE, "Moving average", "Moving average"},
    {1300, CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION, "Piecewise linear function", "Piecewise linear function"},
    {1400, CALCULATED_CLASS_POLYNOMIAL_FUNCTION, "Polynomial function", "Polynomial function"},
    {1500, CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE, "Reconstruct", "Reconstruct"},
    {1510, CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE_SD_MAX, "Reconstruct SD", "Reconstruct SD"},
    {1600, CALCULATED_CLASS_REWS, "Rotor-Equivalent Wind Speed", "REWS"},
    {1700, CALCULATED_CLASS_RICHARDSON_NUMBER, "Richardson number", "Richardson number"},
    {1800, CALCULATED_CLASS_SHEAR_SPEED, "Surface Roughness", "Surface Roughness"},
    {1810, CALCULATED_CLASS_SHEAR_SPEED, "Power Law Exponent", "Power Law Exponent"},
    {1811, CALCULATED_CLASS_SHEAR_SPEED_SD, "Speed SD shear exponent", "Speed SD shear exponent"},
    {1900, CALCULATED_CLASS_SHEAR_DIRECTION, "Wind Veer Rate", "Wind Veer Rate"},
    {2000, CALCULATED_CLASS_SHEAR_TEMPERATURE, "Temperature Gradient", "Temperature Gradient"},
    {3000, CALCULATED_CLASS_SOLAR_VARIABLES, "Equation of time", "Equation of time"},
    {3001, CALCULATED_CLASS_SOLAR_VARIABLES, "Solar declination", "Solar declination"},
    {3002, CALCULATED_CLASS_SOLAR_VARIABLES, "Solar azimuth angle", "Solar azimuth"},
    {3003, CALCULATED_CLASS_SOLAR_VARIABLES, "Solar altitude angle", "Solar altitude"},
    {3004, CALCULATED_CLASS_SOLAR_VARIABLES, "Solar zenith angle", "Zenith angle"},
    {3005, CALCULATED_CLASS_SOLAR_VARIABLES, "Daylight", "Daylight"},
    {3006, CALCULATED_CLASS_SOLAR_VARIABLES, "Clear-sky radiation", "Clear-sky radiation"},
    {3007, CALCULATED_CLASS_SOLAR_VARIABLES, "Extraterrestrial normal radiation", "Extraterrestrial normal radiation"},
    {3008, CALCULATED_CLASS_SOLAR_VARIABLES, "Extraterrestrial horizontal radiation",
     "Extraterrestrial horizontal radiation"},
    {4000, CALCULATED_CLASS_SPEED_RATIO, "Speed ratio from colocated anemometers",
     "Speed ratio from colocated anemometers"},
    {4100, CALCULATED_CLASS_TI, "Turbulence Intensity", "TI"},
    {4200, CALCULATED_CLASS_WPD, "Wind Power Density", "WPD"},
    {4300, CALCULATED_CLASS_SD, "Calculated SD", "SD"},
}};

// The bisection in FindCalculatedColumnKind relies on this order, so a misplaced row stops the
// build. It also catches a size larger than the number of rows: the spare entries at the end would
// have type code 0, below 4300. Equal neighbours pass, so keeping each code unique is left to
// whoever edits the table.
static_assert(std::is_sorted(kKinds.begin(), kKinds.end(),
                             [](const auto& a, const auto& b) { return a.m_iTypeCode < b.m_iTypeCode; }));

// By class code; empty for the codes without a class.
constexpr std::array<std::string_view, 28> kClassNames{
    "",
    "CCalculatedColumnDefinitionAccumulation",
    "CCalculatedColumnDefinitionAirDensity",
    "CCalculatedColumnDefinitionCombineColumns",
    "CCalculatedColumnDefinitionCombineByBoomOrientation",
    "CCalculatedColumnDefinitionFirstDifference",
    "CCalculatedColumnDefinitionDateTime",
    "CCalculatedColumnDefinitionDAWS",
    "CCalculatedColumnDefinitionDewPoint",
    "CCalculatedColumnDefinitionDisplacementHeight",
    "CCalculatedColumnDefinitionEWAirDensity",
    "CCalculatedColumnDefinitionInflowAngle",
    "CCalculatedColumnDefinitionMovingAverage",
    "CCalculatedColumnDefinitionPiecewiseLinearFunction",
    "CCalculatedColumnDefinitionPolynomialFunction",
    "CCalculatedColumnDefinitionReconstructAndAverage",
    "CCalculatedColumnDefinitionReconstructAndAverageSDMax",
    "CCalculatedColumnDefinitionREWS",
    "",
    "CCalculatedColumnDefinitionShearSpeed",
    "CCalculatedColumnDefinitionShearSpeedSD",
    "CCalculatedColumnDefinitionShearDirection",
    "CCalculatedColumnDefinitionShearTemperature",
    "CCalculatedColumnDefinitionSolarVariables",
    "CCalculatedColumnDefinitionSpeedRatio",
    "CCalculatedColumnDefinitionTI",
    "CCalculatedColumnDefinitionWPD",
    "CCalculatedColumnDefinitionSD",
};

}  // namespace

// The returned pointer refers to the constant table, so it stays valid for the whole run and the
// caller must not delete it.
const SCalculatedColumnKind* FindCalculatedColumnKind(std::int32_t typeCode) {
  // Finds the first row whose code is not below the one sought. For 303 that is the "maximum" row;
  // for 310 it is the row of 400, and for 4301 it is the end of the table.
  const auto found =
      std::lower_bound(kKinds.begin(), kKinds.end(), typeCode,
                       [](const SCalculatedColumnKind& kind, std::int32_t code) { return kind.m_iTypeCode < code; });
  // The end test must come first, since the end iterator may not be dereferenced. The equality
  // test then turns a mere neighbour, such as 400 found for 310, into nullptr.
  return found != kKinds.end() && found->m_iTypeCode == typeCode ? &*found : nullptr;
}

std::string_view GetCalculatedColumnDefinitionClassName(std::int32_t classCode) {
  // The class code is itself the index, 0 to 27. Negative codes are turned away before the cast to
  // an unsigned type. Codes 0 and 18 are within range but hold empty strings, so callers see the
  // same empty result for them as for 28 or -1.
  return classCode >= 0 && static_cast<std::size_t>(classCode) < kClassNames.size()
             ? kClassNames[static_cast<std::size_t>(classCode)]
             : std::string_view();
}

std::string GetRegisteredCalculatedColumnDefinitionName(std::int32_t classCode) {
  const std::string_view name = GetCalculatedColumnDefinitionClassName(classCode);
  // Without the empty test, a code that has no class would give the bare prefix
  // "aeolyx_engine_lib::", which callers could not tell from a name by checking for emptiness.
  // Class 7 gives "aeolyx_engine_lib::CCalculatedColumnDefinitionDAWS".
  return name.empty() ? std::string() : "aeolyx_engine_lib::" + std::string(name);
}

}  // namespace aeolyx_engine_lib
