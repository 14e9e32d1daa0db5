#pragma once
// Small stateless calculations that calculated columns, changers, statistics
// units, workhorses, exporters and dialogs share: the mean of directions,
// a vector from its components, the sector-count choices, the turbulence
// category, a sine adjustment by direction and a gust factor. Single
// precision; degenerate inputs give fixed results, never failures. (The
// density of moist air is CalculateAirDensity, beside the air-density
// columns.)

#include <span>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// The vector mean of the directions (degrees), in [0, 360); the missing
// value for no directions and for unit vectors that cancel out.
float MeanDirection(std::span<const float> directions);
float MeanOfTwoDirections(float first, float second);

// The speed and direction (degrees, [0, 360)) of the vector of the
// components a (towards north) and b (towards east); returns the
// direction. With a = 0 the direction follows the sign of b, so opposite
// vectors never share a direction.
float DirectionFromComponents(float a, float b, float& speed, float& direction);

// The sector counts a sector choice offers, up to the largest count: 1 when
// `offerSingleSector`, then 4, 8, 12, 16, 18, 24, 36, 48, 72, 120, 180, 360.
std::vector<int> GetSectorCountChoices(int largestCount, bool offerSingleSector);

// The turbulence category letter of an intensity (a fraction), by the
// reference intensities 0.18, 0.16, 0.14 and 0.12: "S", "A+", "A", "B", "C".
std::string GetTurbulenceCategory(float turbulenceIntensity);

// value -/+ sin(angle + phase) x amplitude / 2 (angles in degrees).
float ApplySineAdjustment(bool subtract, float value, float angleDegrees, float amplitude, float phaseDegrees);

// 1 + I z, z the standard normal quantile of T / (t + T), for gusts of
// duration t within periods of duration T; 1 unless 0 < t <= T.
float CalculateGustFactor(float gustDuration, float periodDuration, float turbulenceIntensity);
// Its z alone (0 unless 0 < t <= T), for columns of one pair of durations
// whose intensity changes at every step: 1 + I z is the factor, bit for
// bit.
float CalculateGustQuantile(float gustDuration, float periodDuration);

}  // namespace aeolyx_engine_lib
