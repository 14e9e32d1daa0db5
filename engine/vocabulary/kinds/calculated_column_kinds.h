#pragma once
// The vocabulary of calculated columns: every type code a definition can
// carry, the class code that selects its definition class, and its long and
// short display names; and the names under which the definition classes are
// registered for polymorphic archives.

#include <cstdint>
#include <string>
#include <string_view>

namespace aeolyx_engine_lib {

// The class codes of the definition classes. Code 0 ("<na>") and code 18
// (the Richardson number) have no class.
enum ECalculatedColumnClass : std::int32_t {
  CALCULATED_CLASS_NONE = 0,
  CALCULATED_CLASS_ACCUMULATION = 1,
  CALCULATED_CLASS_AIR_DENSITY = 2,
  CALCULATED_CLASS_COMBINE_COLUMNS = 3,
  CALCULATED_CLASS_COMBINE_BY_BOOM_ORIENTATION = 4,
  CALCULATED_CLASS_FIRST_DIFFERENCE = 5,
  CALCULATED_CLASS_DATE_TIME = 6,
  CALCULATED_CLASS_DAWS = 7,
  CALCULATED_CLASS_DEW_POINT = 8,
  CALCULATED_CLASS_DISPLACEMENT_HEIGHT = 9,
  CALCULATED_CLASS_EW_AIR_DENSITY = 10,
  CALCULATED_CLASS_INFLOW_ANGLE = 11,
  CALCULATED_CLASS_MOVING_AVERAGE = 12,
  CALCULATED_CLASS_PIECEWISE_LINEAR_FUNCTION = 13,
  CALCULATED_CLASS_POLYNOMIAL_FUNCTION = 14,
  CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE = 15,
  CALCULATED_CLASS_RECONSTRUCT_AND_AVERAGE_SD_MAX = 16,
  CALCULATED_CLASS_REWS = 17,
  CALCULATED_CLASS_RICHARDSON_NUMBER = 18,
  CALCULATED_CLASS_SHEAR_SPEED = 19,
  CALCULATED_CLASS_SHEAR_SPEED_SD = 20,
  CALCULATED_CLASS_SHEAR_DIRECTION = 21,
  CALCULATED_CLASS_SHEAR_TEMPERATURE = 22,
  CALCULATED_CLASS_SOLAR_VARIABLES = 23,
  CALCULATED_CLASS_SPEED_RATIO = 24,
  CALCULATED_CLASS_TI = 25,
  CALCULATED_CLASS_WPD = 26,
  CALCULATED_CLASS_SD = 27,
};

// Type codes named in code.
inline constexpr std::int32_t kCalculatedTypeAirDensity = 200;
inline constexpr std::int32_t kCalculatedTypeDAWS = 600;
inline constexpr std::int32_t kCalculatedTypeDisplacementHeight = 800;
inline constexpr std::int32_t kCalculatedTypeEWAirDensity = 900;
inline constexpr std::int32_t kCalculatedTypeInflowAngle = 1100;
inline constexpr std::int32_t kCalculatedTypeSurfaceRoughness = 1800;
inline constexpr std::int32_t kCalculatedTypePowerLawExponent = 1810;
inline constexpr std::int32_t kCalculatedTypeSpeedSDShearExponent = 1811;
inline constexpr std::int32_t kCalculatedTypeWindVeerRate = 1900;
inline constexpr std::int32_t kCalculatedTypeTemperatureGradient = 2000;
inline constexpr std::int32_t kCalculatedTypeSpeedRatio = 4000;
inline constexpr std::int32_t kCalculatedTypeTurbulenceIntensity = 4100;
inline constexpr std::int32_t kCalculatedTypeWindPowerDensity = 4200;
inline constexpr std::int32_t kCalculatedTypeSD = 4300;
// The kinds that merge sensors of several booms or heights.
inline constexpr std::int32_t kCalculatedTypeCombineByBoomOrientation = 400;
inline constexpr std::int32_t kCalculatedTypeReconstructAndAverage = 1500;
inline constexpr std::int32_t kCalculatedTypeReconstructAndAverageSDMax = 1510;
inline constexpr std::int32_t kCalculatedTypeREWS = 1600;

// The kinds over one column's own time series and functions of a column.
inline constexpr std::int32_t kCalculatedTypeAccumulation = 100;
inline constexpr std::int32_t kCalculatedTypeDewPoint = 700;
inline constexpr std::int32_t kCalculatedTypeFirstDifference = 1000;
inline constexpr std::int32_t kCalculatedTypeMovingAverage = 1200;
inline constexpr std::int32_t kCalculatedTypePiecewiseLinearFunction = 1300;
inline constexpr std::int32_t kCalculatedTypePolynomialFunction = 1400;
// The combinations of columns.
inline constexpr std::int32_t kCalculatedTypeCombineAverage = 300;
inline constexpr std::int32_t kCalculatedTypeCombineMedian = 301;
inline constexpr std::int32_t kCalculatedTypeCombinePrimaryBackup = 302;
inline constexpr std::int32_t kCalculatedTypeCombineMaximum = 303;
inline constexpr std::int32_t kCalculatedTypeCombineMinimum = 304;
inline constexpr std::int32_t kCalculatedTypeCombineSum = 305;
inline constexpr std::int32_t kCalculatedTypeCombineDifference = 306;
inline constexpr std::int32_t kCalculatedTypeCombineAbsoluteDifference = 307;
inline constexpr std::int32_t kCalculatedTypeCombineRatio = 308;
inline constexpr std::int32_t kCalculatedTypeCombineProduct = 309;

struct SCalculatedColumnKind {
  std::int32_t m_iTypeCode;
  std::int32_t m_iClassCode;
  std::string_view m_sLongName;
  std::string_view m_sShortName;
};

// The entry of the type code; nullptr for a code the table lacks.
const SCalculatedColumnKind* FindCalculatedColumnKind(std::int32_t typeCode);

// "CCalculatedColumnDefinitionSD" for class 27; empty for a class code
// without a definition class.
std::string_view GetCalculatedColumnDefinitionClassName(std::int32_t classCode);
// The name the class is registered under: "aeolyx_engine_lib::" + class
// name; empty as above.
std::string GetRegisteredCalculatedColumnDefinitionName(std::int32_t classCode);

}  // namespace aeolyx_engine_lib
