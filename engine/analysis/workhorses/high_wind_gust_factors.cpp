#include "engine/analysis/workhorses/high_wind_gust_factors.h"

#include <cmath>

#include "engine/foundation/display/number_format.h"

namespace aeolyx_engine_lib {

std::string GetHighWindHysteresisApproachName(std::int32_t approach) {
  switch (approach) {
    case HWH_BKRO:
      return "BKRO";
    case HWH_WIERINGA:
      return "Wieringa";
    case HWH_GW:
      return "GW";
    default:
      return "Simple";
  }
}

float GetPeriodGustFactor(float period, double referenceGustFactor) {
  if (!(period > 0.0f)) {
    return 1.0f;
  }
  const double g = referenceGustFactor;
  return static_cast<float>((0.1969 - 0.1943 * g) * std::log(period) + (1.2463 * g - 0.2639));
}

float GetDefaultGustFactor(float conditionPeriod, float timeStepSeconds, double referenceGustFactor) {
  return GetPeriodGustFactor(conditionPeriod, referenceGustFactor) /
         GetPeriodGustFactor(timeStepSeconds, referenceGustFactor);
}

float GetWieringaGustFactor(float timeStepSeconds, float conditionPeriod, float turbulenceIntensity) {
  if (!(timeStepSeconds > 0.0f && conditionPeriod > 0.0f)) {
    return 1.0f;
  }
  const float ratio = timeStepSeconds / conditionPeriod;
  if (ratio >= 7.0f) {
    return 1.0f + turbulenceIntensity * (0.3013f * std::log(ratio - 4.0f) + 1.42f);
  }
  const float logStep = std::log(timeStepSeconds);
  const float logPeriod = std::log(conditionPeriod);
  const auto logSeventh = static_cast<float>(std::log(static_cast<double>(timeStepSeconds) / 7.0));
  return 1.0f + 1.751f * (logStep - logPeriod) * turbulenceIntensity / (logStep - logSeventh);
}

std::string MakeGustColumnID(const std::string& prefix, const std::string& speedColumnID, float period,
                             std::int32_t approach) {
  // Three significant digits with their trailing zeros: 3.00, 30.0, 600.
  const std::string periodText =
      utilities::FloatToString(period, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true);
  return prefix + "_" + periodText + "s_" + GetHighWindHysteresisApproachName(approach) + "_" + speedColumnID;
}

}  // namespace aeolyx_engine_lib
