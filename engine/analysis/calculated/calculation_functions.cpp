/*
 * Calculates mean directions, vector directions, sector counts, turbulence categories, sine
 * adjustments and gust factors from plain numbers. Angles come in and go out in degrees and are
 * turned into radians only for the sine. The gust factor builds on the gust quantile, and both use
 * the same test of the durations.
 */
#include "engine/analysis/calculated/calculation_functions.h"

#include <array>
#include <cmath>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

const float kPi = 4.0f * std::atan(1.0f);

// The angle of the vector (x, y) in degrees, in [0, 360), by the arc
// tangent of y / x; on the y axis the limit of that rule.
float GetVectorAngle(float x, float y) {
  // The arc tangent covers only -90 to 90 degrees, so the sign of x picks the half. For (-3, -4)
  // it gives 53.13, and adding 180 makes 233.13. For (1, -1) the -45 becomes 315.
  float angle = 0.0f;
  if (x != 0.0f) {
    angle = std::atan(y / x) * 180.0f / kPi;
  } else if (y != 0.0f) {
    angle = y > 0.0f ? 90.0f : -90.0f;
  }
  if (x < 0.0f) {
    angle += 180.0f;
  } else if (angle < 0.0f) {
    angle += 360.0f;
  }
  return angle;
}

}  // namespace

// Every direction counts as a vector of length 1, so 350 and 10 average to north and not to 180.
float MeanDirection(std::span<const float> directions) {
  double sumNorth = 0.0;
  double sumEast = 0.0;
  for (const float direction : directions) {
    float north = 0.0f;
    float east = 0.0f;
    utilities::GetSpeedVectorComponents(1.0f, direction, north, east);
    sumNorth += north;
    sumEast += east;
  }
  const auto n = static_cast<double>(directions.size());
  float mean = MissingValue;
  if (n > 0.0) {
    utilities::GetDirectionOfMeanVector(sumNorth / n, sumEast / n, 1.0, mean);
  }
  return mean;
}

float MeanOfTwoDirections(float first, float second) {
  const std::array<float, 2> both{first, second};
  return MeanDirection(both);
}

float DirectionFromComponents(float a, float b, float& speed, float& direction) {
  speed = std::sqrt(a * a + b * b);
  // The half turn gives the direction the vector comes from: (3, 4) points to 53.13 and yields
  // 233.13. The zero vector yields 180.
  direction = utilities::NormalizeDirection(GetVectorAngle(a, b) + 180.0f);
  return direction;
}

std::vector<int> GetSectorCountChoices(int largestCount, bool offerSingleSector) {
  static constexpr std::array<int, 12> kCounts{4, 8, 12, 16, 18, 24, 36, 48, 72, 120, 180, 360};
  std::vector<int> choices;
  if (offerSingleSector && largestCount >= 1) {
    choices.push_back(1);
  }
  for (const int count : kCounts) {
    // Stopping at the first larger count relies on kCounts being in ascending order.
    if (count > largestCount) {
      break;
    }
    choices.push_back(count);
  }
  return choices;
}

std::string GetTurbulenceCategory(float turbulenceIntensity) {
  // The comparisons are strict, so a value on a limit falls into the lower category. NaN fails
  // them all and gives "C".
  if (turbulenceIntensity > 0.18f) {
    return "S";
  }
  if (turbulenceIntensity > 0.16f) {
    return "A+";
  }
  if (turbulenceIntensity > 0.14f) {
    return "A";
  }
  if (turbulenceIntensity > 0.12f) {
    return "B";
  }
  return "C";
}

float ApplySineAdjustment(bool subtract, float value, float angleDegrees, float amplitude, float phaseDegrees) {
  // The amplitude is the full swing, so half of it applies to each side: amplitude 2 at 90 degrees
  // moves the value by 1.
  const float adjustment = std::sin(kPi * (angleDegrees + phaseDegrees) / 180.0f) * amplitude / 2.0f;
  return subtract ? value - adjustment : value + adjustment;
}

float CalculateGustQuantile(float gustDuration, float periodDuration) {
  // The negated form also turns away NaN durations.
  if (!(periodDuration > 0.0f && gustDuration > 0.0f && periodDuration >= gustDuration)) {
    return 0.0f;
  }
  // For 3 and 600 the argument is 6 / 603 = 0.00995, which gives a quantile of about 2.578.
  return std::sqrt(2.0f) * utilities::InverseErfc(2.0f * gustDuration / (gustDuration + periodDuration));
}

float CalculateGustFactor(float gustDuration, float periodDuration, float turbulenceIntensity) {
  // Returning here keeps the result at exactly 1 even if the intensity is NaN, which 1 + I * 0
  // would not.
  if (!(periodDuration > 0.0f && gustDuration > 0.0f && periodDuration >= gustDuration)) {
    return 1.0f;
  }
  return 1.0f + turbulenceIntensity * CalculateGustQuantile(gustDuration, periodDuration);
}

}  // namespace aeolyx_engine_lib
