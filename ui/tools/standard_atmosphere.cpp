/*
 * Takes temperature and pressure at an elevation from the engine and derives dry air density from
 * them; a separate formatter picks the number of decimals by the size of the value.
 */
#include "ui/tools/standard_atmosphere.h"

#include <algorithm>
#include <cstdio>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EUnit;
using aeolyx_engine_lib::ToCode;

constexpr float kSeaLevelTemperature = 288.15f;
constexpr float kSeaLevelPressure = 101.325f;
constexpr float kSeaLevelDensity = 1.225f;

}  // namespace

SStandardAtmosphere GetStandardAtmosphere(float fElevation) {
  const float temperature = aeolyx_engine_lib::GetStandardAtmosphereTemperature(fElevation);
  const float pressure = aeolyx_engine_lib::GetStandardAtmospherePressure(fElevation);
  // By the ideal gas law, density follows pressure and the inverse of absolute temperature, so the
  // ratio uses the kelvin value and not the converted one. At 288.15 K and 101.325 kPa both ratios
  // are 1 and the result is 1.225.
  return {utilities::ConvertUnitsOfValue(temperature, ToCode(EUnit::KELVIN), ToCode(EUnit::DEGREES_CELSIUS)), pressure,
          kSeaLevelTemperature / temperature * (pressure / kSeaLevelPressure) * kSeaLevelDensity};
}

std::string FormatStandardAtmosphereValue(float fValue, const char* szUnit) {
  // An order of magnitude of 2 gives 2 decimals; 5 would give -1, which is held at 0.
  const int decimals = std::max(0, 4 - utilities::GetOrderOfMagnitude(fValue));
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", decimals == 0 ? 1 : decimals + 2, decimals, static_cast<double>(fValue));
  std::string shown = text;
  utilities::InsertDigitGrouping(shown);
  return shown + " " + szUnit;
}

}  // namespace ui
