#include "engine/foundation/numbers/curves_and_directions.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace utilities {
namespace {

const float kPi = 4.0f * std::atan(1.0f);

bool LessByX(const CurvePoint& a, const CurvePoint& b) { return a.first < b.first; }
bool GreaterByX(const CurvePoint& a, const CurvePoint& b) { return a.first > b.first; }

// The angle of (x, y) in (-pi, pi] within a relative 1e-12 of std::atan2
// (7.6e-13 at most over 10^8 random vectors of every magnitude), at a
// fraction of its cost: resampling takes one for each target step of a
// direction column. The ratio of the smaller to the larger magnitude,
// above tan(pi/8) turned by pi/4, leaves an arc tangent of at most
// tan(pi/8): a polynomial in its square, fitted by Chebyshev interpolation.
double ApproximateAngleOfVector(double y, double x) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const double larger = std::max(ax, ay);
  if (!(larger > 0.0) || !std::isfinite(ax + ay)) {
    return std::atan2(y, x);  // signed zeros, infinities and NaN as it takes them
  }
  const double z = std::min(ax, ay) / larger;
  constexpr double kTanPiOver8 = 0.41421356237309504880;
  constexpr double kPiOver4 = 0.78539816339744830962;
  // Each case turns the angle by arithmetic on 0 or 1 (exact where it is 0)
  // rather than by a branch, which random directions would mispredict.
  const double turned = z > kTanPiOver8 ? 1.0 : 0.0;
  const double w = (z - turned) / (1.0 + turned * z);
  const double t = w * w;
  const double p =
      0.99999999999924476 +
      t * (-0.33333333276922492 +
           t * (0.19999993053555814 +
                t * (-0.14285386553752139 +
                     t * (0.11103456908947463 +
                          t * (-0.089925529061509115 + t * (0.069741976865952651 + t * -0.037655106012914021))))));
  double angle = turned * kPiOver4 + w * p;
  const double steep = ay > ax ? 1.0 : 0.0;
  angle = steep * (2.0 * kPiOver4) + (1.0 - 2.0 * steep) * angle;
  const double behind = x < 0.0 ? 1.0 : 0.0;
  angle = behind * (4.0 * kPiOver4) + (1.0 - 2.0 * behind) * angle;
  return std::copysign(angle, y);
}

// The degrees of the vector (north, east) clockwise from north as a float,
// exactly as the library's arc tangent gives them: the approximation
// decides wherever every value within a relative 2^-34 of it (77 times its
// error) rounds to the same float, which leaves about one vector in a
// thousand to the library.
float DegreesOfVector(double north, double east) {
  const double approximate = ApproximateAngleOfVector(east, north) * (180.0 / 3.14159265358979323846);
  constexpr double kBand = 1.0 / 17179869184.0;
  const auto low = static_cast<float>(approximate - kBand * approximate);
  if (low == static_cast<float>(approximate + kBand * approximate)) {
    return low;
  }
  return static_cast<float>(std::atan2(east, north) * 45.0 / std::atan(1.0));
}

}  // namespace

float InterpolateOnAscendingCurve(const std::vector<CurvePoint>& points, float x) {
  if (x <= points.front().first) {
    return points.front().second;
  }
  // A NaN is held at the end too: the search would find no point above it.
  if (!(x < points.back().first)) {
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
  const std::size_t n = std::min(xs.size(), ys.size());
  // Ascending xs, the usual case, need no pairs: callers interpolate once
  // per time step.
  if (n >= 2 && std::is_sorted(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n))) {
    return InterpolateOnAscendingCurve(xs.data(), ys.data(), n, x);
  }
  std::vector<CurvePoint> points;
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
  if (degrees >= 0.0f && degrees < 360.0f) {
    return degrees;  // what the remainder gives, without its cost (most directions)
  }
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
  direction = NormalizeDirection(DegreesOfVector(north, east) + 180.0f);
  return true;
}

void GetDirectionMeanAndSpread(const float* values, std::size_t count, float& mean, float& spread) {
  double sumNorth = 0.0;
  double sumEast = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    float north = 0.0f;
    float east = 0.0f;
    GetSpeedVectorComponents(1.0f, values[i], north, east);
    sumNorth += north;
    sumEast += east;
  }
  GetDirectionMeanAndSpreadOfSums(sumNorth, sumEast, count, mean, spread);
}

void GetDirectionMeanAndSpreadOfSums(double sumNorth, double sumEast, std::size_t count, float& mean,
                                     float& spread) {
  mean = 0.0f;
  spread = 0.0f;
  if (count == 0) {
    return;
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
  if (!(std::fabs(value) <= 1.0e6)) {
    degrees = 0;
    minutes = 0;
    seconds = 0.0f;
    return;
  }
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
