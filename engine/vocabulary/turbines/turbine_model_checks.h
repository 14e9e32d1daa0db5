#pragma once
// Turbine files are exchanged between users, and what they hold reaches
// the power and the energy of every turbine-output calculation: a value no
// turbine can have is refused when the file is read, never carried into a
// result. The one rule serves the reader, the editor's OK and the library
// before it writes, so that what is saved is always read again.

#include <string>

namespace aeolyx_engine_lib {

class CTurbineProperties;

// Throws callbacks::general_exception "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE"
// for a number that is not finite or lies beyond what any turbine has
// (rated power, rotor diameter, hub heights, air densities 0.5 to 1.6
// kg/m³, speeds, powers from -10 % to 150 % of the rated power,
// temperatures, elevations, hysteresis conditions) and for a power curve of
// fewer than two points, without a positive power or whose speeds are all
// one; "ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING" for a power curve whose
// speeds, or a derating curve whose temperatures, fall back (equal
// neighbours, a step, are allowed). The detail names the turbine, the
// field, the value and what the field takes.
void CheckTurbineModel(const CTurbineProperties& model);

// The number of a field's text in a turbine file: the whole text, blanks
// around it aside, must be one decimal number ("0x10", "1080abc" and ""
// are none). Throws "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE" with the field
// and the text as written.
float ReadTurbineNumber(const std::string& text, const std::string& field);

}  // namespace aeolyx_engine_lib
