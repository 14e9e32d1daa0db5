#include "engine/analysis/statistics/longterm/long_term_mean_uncertainty.h"

#include <cmath>

namespace aeolyx_engine_lib {

float ComputeLongTermMeanUncertainty(float rSquared, float concurrentYears, float referenceYears, float variability) {
  if (!(rSquared >= 0.0f && rSquared <= 1.0f) || !(variability >= 0.0f && variability <= 0.5f) ||
      !(concurrentYears > 0.0f) || !(referenceYears > 0.0f)) {
    return -100.0f;
  }
  const float v2 = variability * variability;
  return 100.0f * std::sqrt((1.0f - rSquared) / concurrentYears * v2 + rSquared / referenceYears * v2);
}

}  // namespace aeolyx_engine_lib
