/*
 * Solves the Magnus formula for the dew point; 20 °C at 50 % gives a gamma of 0.648 and 9.27 °C.
 */
#include "engine/foundation/numbers/dew_point.h"

#include <algorithm>
#include <cmath>

namespace utilities {
namespace {

constexpr float kMagnusB = 17.67f;
constexpr float kMagnusC = 243.5f;  // °C
// Keeps the logarithm finite in dry air.
constexpr float kSmallestHumidityFraction = 0.000001f;

}  // namespace

float CalculateDewPoint(float temperatureCelsius, float relativeHumidity) {
  const float fraction = std::clamp(relativeHumidity / 100.0f, 0.0f, 1.0f);
  // The fraction must stand first: std::max returns its first argument when that is NaN.
  const float gamma = std::log(std::max(fraction, kSmallestHumidityFraction)) +
                      kMagnusB * temperatureCelsius / (temperatureCelsius + kMagnusC);
  return kMagnusC * gamma / (kMagnusB - gamma);
}

}  // namespace utilities
