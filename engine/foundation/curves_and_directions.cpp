#include "engine/foundation/curves_and_directions.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/numeric_helpers.h"

namespace utilities {
namespace {

const float kPi = 4.0f * std::atan(1.0f);

bool LessByX(const CurvePoint& a, const CurvePoint& b) { return a.first < b.first; }
bool GreaterByX(const CurvePoint& a, const CurvePoint& b) { return a.first > b.first; }

}  // namespace

float InterpolateOnAscendingCurve(const std::vector<CurvePoint>& points, float x) {
  if (x <= points.front().first) {
    return points.front().second;
  }
  if (x >= points.back().first) {
    return points.back().second;
  }
  const auto above = std::upper_bound(points.begin(), points.end(), CurvePoint{x, 0.0f}, LessByX);
  const CurvePoint& p1 = *above;
  const CurvePoint& p0 = *(above - 1);
  const float dx = p1.first - p0.first;
  if (std::fabs(dx) < 1e-5f) {
    return (p0.second + p1.second) / 2.0f;
  }
  return p0.second + (x - p0.first) * (p1.second - p0.second) / dx;
}

float InterpolateOnCurve(const std::vector<CurvePoint>& points, float x) {
  if (points.empty()) {
    return -1.0f;
  }
  if (points.size() == 1) {
    const auto [x0, y0] = points.front();
    return x0 * y0 == 0.0f ? y0 : x / x0 * y0;
  }
  if (std::is_sorted(points.begin(), points.end(), LessByX)) {
    return InterpolateOnAscendingCurve(points, x);
  }
  std::vector<CurvePoint> sorted(points);
  if (std::is_sorted(points.begin(), points.end(), GreaterByX)) {
    std::reverse(sorted.begin(), sorted.end());
  } else {
    std::stable_sort(sorted.begin(), sorted.end(), LessByX);
  }
  return InterpolateOnAscendingCurve(sorted, x);
}

float InterpolateOnCurve(const std::vector<float>& xs, const std::vector<float>& ys, float x) {
  std::vector<CurvePoint> points;
  const std::size_t n = std::min(xs.size(), ys.size());
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    points.emplace_back(xs[i], ys[i]);
  }
  return InterpolateOnCurve(points, x);
}

bool FindBracketingIndices(const std::vector<float>& values, float x, std::size_t& lower, std::size_t& upper) {
  lower = upper = 0;
  if (values.empty() || std::isnan(x)) {
    return false;
  }
  const std::size_t n = values.size();
  const float first = values.front();
  const float last = values.back();
  const bool ascending = first <= last;
  const bool beforeFirst = ascending ? x < first : x > first;
  if (beforeFirst && !AreAlmostEqual(x, first, 1e-4)) {
    return false;
  }
  const bool afterLast = ascending ? x > last : x < last;
  if (afterLast && !AreAlmostEqual(x, last, 1e-4)) {
    lower = upper = n - 1;
    return false;
  }
  std::size_t low = 0;
  std::size_t high = n - 1;
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    const bool moveLower = ascending ? x >= values[mid] : x < values[mid];
    (moveLower ? low : high) = mid;
  }
  lower = low;
  upper = high;
  return true;
}

float NormalizeDirection(float degrees) {
  if (std::fabs(degrees) > 10'000'000.0f) {
    return 0.0f;
  }
  float result = std::fmod(degrees, 360.0f);
  if (result < 0.0f) {
    result += 360.0f;
  }
  // A tiny negative value plus 360 rounds to 360 itself.
  return result >= 360.0f ? 0.0f : result;
}

bool GetDirectionOfMeanVector(double north, double east, double meanLength, float& direction) {
  if (!(meanLength > 0.0) || std::sqrt(north * north + east * east) <= 1e-5 * meanLength) {
    return false;
  }
  const double degrees = std::atan2(east, north) * 45.0 / std::atan(1.0);
  direction = NormalizeDirection(static_cast<float>(degrees) + 180.0f);
  return true;
}

void GetDirectionMeanAndSpread(const float* values, std::size_t count, float& mean, float& spread) {
  mean = 0.0f;
  spread = 0.0f;
  if (count == 0) {
    return;
  }
  double sumNorth = 0.0;
  double sumEast = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    float north = 0.0f;
    float east = 0.0f;
    GetSpeedVectorComponents(1.0f, values[i], north, east);
    sumNorth += north;
    sumEast += east;
  }
  const double n = static_cast<double>(count);
  const double northMean = sumNorth / n;
  const double eastMean = sumEast / n;
  GetDirectionOfMeanVector(northMean, eastMean, 1.0, mean);
  if (count < 2) {
    return;
  }
  const double argument = 1.0 - (northMean * northMean + eastMean * eastMean);
  const double e = argument > 0.0 ? std::sqrt(argument) : 0.0;
  const double yamartino = std::asin(e) * (1.0 + (2.0 / std::sqrt(3.0) - 1.0) * e * e * e);
  spread = static_cast<float>(yamartino) * 180.0f / kPi;
}

float Atan2(float x, float y) {
  if (x > 0.0f) {
    return std::atan(y / x);
  }
  if (x < 0.0f) {
    return y < 0.0f ? std::atan(y / x) - kPi : std::atan(y / x) + kPi;
  }
  if (y > 0.0f) {
    return kPi / 2.0f;
  }
  return y < 0.0f ? -kPi / 2.0f : 0.0f;
}

float GetSectorStart(int index, int sectorCount) {
  if (sectorCount < 2) {
    return 0.0f;
  }
  return NormalizeDirection(360.0f / static_cast<float>(sectorCount) * (static_cast<float>(index) - 0.5f));
}

float GetSectorEnd(int index, int sectorCount) {
  if (sectorCount == 1) {
    return 360.0f;
  }
  return NormalizeDirection(360.0f / static_cast<float>(sectorCount) * (static_cast<float>(index) + 0.5f));
}

void DecimalToDegreesMinutesSeconds(double value, int& degrees, int& minutes, float& seconds) {
  const double whole = std::trunc(value);
  degrees = static_cast<int>(whole);
  const double m = (value - whole) * 60.0;
  minutes = static_cast<int>(std::trunc(m));
  seconds = static_cast<float>((m - minutes) * 60.0);
  // Carry a rounded-up 60 seconds (and then 60 minutes) in the value's sign.
  const int sign = value < 0.0 ? -1 : 1;
  if (AreAlmostEqual(seconds, 60.0 * sign, 1e-4)) {
    seconds = 0.0f;
    minutes += sign;
  }
  if (minutes == 60 * sign) {
    minutes = 0;
    degrees += sign;
  }
}

}  // namespace utilities
