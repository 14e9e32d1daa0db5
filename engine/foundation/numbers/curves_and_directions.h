#pragma once
// Interpolation and bracketing on curves, and direction and sector arithmetic
// (degrees clockwise from north; sector 0 is centred on north).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace utilities {

using CurvePoint = std::pair<float, float>;  // (x, y)

// Linear interpolation on (x, y) points, held at the end values outside the
// curve (a NaN x at the last point's); points in any order. -1 for an empty curve; a single point is a
// line through the origin (or a constant when x0 x y0 is 0).
float InterpolateOnCurve(const std::vector<CurvePoint>& points, float x);
// The same on points known to be ascending by x (at least one), without
// the order test: for callers that interpolate many values on one curve.
float InterpolateOnAscendingCurve(const std::vector<CurvePoint>& points, float x);
// The same on parallel ascending xs and ys (the first `count` of each, at
// least one), without building pairs: for callers that interpolate once per
// time step on curves they do not own (inline, as the power of every step
// of every turbine is read through it).
inline float InterpolateOnAscendingCurve(const float* xs, const float* ys, std::size_t count, float x) {
  if (x <= xs[0]) {
    return ys[0];
  }
  // A NaN is held at the end too: the search would find no point above it.
  if (!(x < xs[count - 1])) {
    return ys[count - 1];
  }
  const std::size_t above = static_cast<std::size_t>(std::upper_bound(xs, xs + count, x) - xs);
  const float dx = xs[above] - xs[above - 1];
  if (std::fabs(dx) < 1e-5f) {
    return (ys[above - 1] + ys[above]) / 2.0f;
  }
  return ys[above - 1] + (x - xs[above - 1]) * (ys[above] - ys[above - 1]) / dx;
}
// Pairs xs[i] with ys[i]; points without a y are left out.
float InterpolateOnCurve(const std::vector<float>& xs, const std::vector<float>& ys, float x);
// The two adjacent indices of sorted (ascending or descending) values that
// bracket x, with a relative tolerance of 1e-4 at both ends. False, with
// both indices at the nearer end, when x lies outside; false with both 0 for
// no values or a NaN x.
bool FindBracketingIndices(const std::vector<float>& values, float x, std::size_t& lower, std::size_t& upper);

// Degrees in [0, 360); 0 for magnitudes above 10,000,000; NaN stays NaN.
float NormalizeDirection(float degrees);
// The wind vector of a speed and the direction it blows from (degrees):
// its north and east components point where the wind blows to. Single
// precision, as every vector average of the program takes them; inline, as
// resampling calls it for every step of a direction column.
inline void GetSpeedVectorComponents(float speed, float directionDegrees, float& north, float& east) {
  // Directions in [-180, 540) come back into the circle by one exact
  // subtraction or addition; others take the remainder.
  float degrees = directionDegrees + 180.0f;
  if (degrees >= 360.0f && degrees < 720.0f) {
    degrees -= 360.0f;
  } else if (!(degrees >= 0.0f && degrees < 360.0f)) {
    degrees = NormalizeDirection(degrees);
  }
  constexpr float kPiF = 3.14159265358979323846f;
  const float towards = degrees * kPiF / 180.0f;
  north = std::cos(towards) * speed;
  east = std::sin(towards) * speed;
}
// The direction the wind blows from, in [0, 360), for a mean of wind
// vectors (components as above), taken with the angle of the vector in its
// quadrant. False, leaving the direction as it was, when the mean vector
// has (nearly) no length: shorter than 1e-5 of `meanLength`, the mean
// length of the vectors averaged, or a mean length that is not above 0
// (calm steps have no direction).
bool GetDirectionOfMeanVector(double north, double east, double meanLength, float& direction);
// Of directions in degrees: the direction of the mean of their unit vectors
// and the Yamartino spread in degrees (0 below two values); both 0 for none,
// and a mean of 0 when the unit vectors cancel out. Summed in double
// precision.
void GetDirectionMeanAndSpread(const float* values, std::size_t count, float& mean, float& spread);
// The same from the sums of `count` unit vectors' components (as
// GetSpeedVectorComponents gives them for a speed of 1).
void GetDirectionMeanAndSpreadOfSums(double sumNorth, double sumEast, std::size_t count, float& mean,
                                     float& spread);
// The angle of the point (x, y) in radians, in (-pi, pi]; 0 at the origin.
float Atan2(float x, float y);
float GetSectorStart(int index, int sectorCount);
float GetSectorEnd(int index, int sectorCount);
// All three parts carry the sign of the value; 59.99999 seconds carry over.
// A value whose degrees no int holds (not finite, or beyond a full turn
// many times over) gives 0, 0 and 0: callers check their range first.
void DecimalToDegreesMinutesSeconds(double value, int& degrees, int& minutes, float& seconds);

}  // namespace utilities
