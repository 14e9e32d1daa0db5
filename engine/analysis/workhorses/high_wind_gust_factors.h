#pragma once
// Gust factors for high-wind hysteresis: the factor between a time step's
// mean speed and the extreme (or the lowest) speed averaged over a
// condition's shorter or longer period. Four approaches: Simple and BKRO
// scale a reference three-second gust factor between averaging periods,
// Wieringa and GW (the turbulence gust model) take the step's turbulence
// intensity. Single precision, as the columns store them.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

enum EHighWindHysteresisApproach : std::int32_t {
  HWH_SIMPLE = 0,
  HWH_BKRO = 1,
  HWH_WIERINGA = 2,
  HWH_GW = 3,
};

// "BKRO", "Wieringa", "GW", "Simple" for any other value.
std::string GetHighWindHysteresisApproachName(std::int32_t approach);

// The gust factor of a period T (seconds) by the reference three-second
// gust factor g: (0.1969 - 0.1943 g) ln T + (1.2463 g - 0.2639); 1 for T
// not above 0.
float GetPeriodGustFactor(float period, double referenceGustFactor);
// The default factor of a condition: G(condition period) / G(time step).
float GetDefaultGustFactor(float conditionPeriod, float timeStepSeconds, double referenceGustFactor);
// Wieringa's factor of a condition period within a time step at the
// turbulence intensity; 1 unless both periods are above 0.
float GetWieringaGustFactor(float timeStepSeconds, float conditionPeriod, float turbulenceIntensity);

// "GF", "PeakGust" or "MinSpeed", "_", the period (about three significant
// digits, grouped: "3.00", "30.0", "600", "1,200"), "s_", the approach's
// name, "_" and the speed column's ID: GF_3.00s_GW_Spd80.
std::string MakeGustColumnID(const std::string& prefix, const std::string& speedColumnID, float period,
                             std::int32_t approach);

}  // namespace aeolyx_engine_lib
