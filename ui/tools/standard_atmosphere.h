#pragma once
// The International Standard Atmosphere at an elevation, and the texts the
// standard atmosphere tool shows its values in.

#include <string>

namespace ui {

struct SStandardAtmosphere {
  float m_fTemperature;  // °C
  float m_fPressure;     // kPa
  float m_fDensity;      // kg/m³, dry air
};

// Metres above mean sea level; pressure and density are not numbers high
// above the troposphere's formula's reach (about 44 331 m and above).
SStandardAtmosphere GetStandardAtmosphere(float fElevation);

// Fixed notation with 4 minus the order of magnitude decimals (none below
// 0), digits grouped, then a space and the unit.
std::string FormatStandardAtmosphereValue(float fValue, const char* szUnit);

}  // namespace ui
