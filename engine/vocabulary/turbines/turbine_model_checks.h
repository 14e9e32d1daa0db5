#pragma once
// Turbine files are exchanged between users, and what they hold reaches
// the power and the energy of every turbine-output calculation: a value no
// turbine can have is refused when the file is read, never carried into a
// result.

namespace aeolyx_engine_lib {

class CTurbineProperties;

// Throws callbacks::general_exception "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE"
// for a number that is not finite or lies beyond what any turbine has
// (rated power, rotor diameter, hub heights, air densities, speeds and
// powers of the curves, temperatures, elevations, hysteresis conditions),
// and "ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING" for a power curve whose
// speeds, or a derating curve whose temperatures, fall back. The detail
// names the turbine, the field and the value.
void CheckTurbineModel(const CTurbineProperties& model);

}  // namespace aeolyx_engine_lib
