/*
 * Computes means, spreads, tolerant comparisons, roundings and the number of decimals worth
 * showing for float data. The functions keep no state, so calls need no order, and the spread of
 * directions is handed to GetDirectionMeanAndSpread. The decimals code works in layers:
 * GetDecimalPlacesNeeded prints one value and counts what is left without trailing zeros,
 * GetDecimalPlacesNeededByMost merges those counts for a list, and GetDecimalPlacesNeededForValues
 * first caps them by the size of the largest value.
 */
#include "engine/foundation/numbers/numeric_helpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/foundation/numbers/curves_and_directions.h"

namespace utilities {
namespace {

// Number of decimals written for a value before trailing zeros are dropped
// (none for a value that is not finite: its logarithm has no whole digits).
unsigned DecimalsToPrint(double magnitude, unsigned maxDecimals) {
  if (!std::isfinite(magnitude)) {
    return 0;
  }
  // 1234.5 has a logarithm of about 3.09, so 4 integer digits and room for 3 decimals; 0.05 has
  // none and leaves room for 7. Tiny magnitudes skip the logarithm, because log10(0) is minus
  // infinity and has no int value.
  const int integerDigits =
      magnitude < 1e-15 ? 0 : std::max(0, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
  // Leaving here keeps 7 - integerDigits positive; a negative difference would become a huge
  // unsigned number below.
  if (integerDigits >= 7) {
    return 0;
  }
  return std::min(maxDecimals, static_cast<unsigned>(7 - integerDigits));
}

}  // namespace

bool AreAlmostEqual(double a, double b, double tolerance) {
  if (a == 0.0) {
    return std::fabs(b) <= tolerance;
  }
  if (b == 0.0) {
    return std::fabs(a) <= tolerance;
  }
  // The difference is scaled by a alone, so a is the reference value and swapping the arguments
  // can change a borderline result.
  return std::fabs((a - b) / a) <= tolerance;
}

bool AreAlmostEqualFloat(float a, float b, float tolerance) {
  if (a == 0.0f) {
    return std::fabs(b) <= tolerance;
  }
  if (b == 0.0f) {
    return std::fabs(a) <= tolerance;
  }
  return std::fabs((a - b) / a) <= tolerance;
}

// ---- Statistics ---------------------------------------------------------------

float GetMean(const std::vector<float>& values) {
  if (values.empty()) {
    return 0.0f;
  }
  float sum = 0.0f;
  for (const float v : values) {
    sum += v;
  }
  return sum / static_cast<float>(values.size());
}

float GetWeightedMean(const std::vector<float>& values, const std::vector<float>& weights) {
  float weightSum = 0.0f;
  for (const float w : weights) {
    weightSum += w;
  }
  if (weightSum == 0.0f) {
    return 0.0f;
  }
  const std::size_t n = std::min(values.size(), weights.size());
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // Dividing by the full weight sum means weights beyond the last value still dilute the result.
    sum += values[i] * weights[i] / weightSum;
  }
  return sum;
}

void GetMinMax(const float* values, std::size_t count, float& min, float& max) {
  if (count == 0) {
    min = 0.0f;
    max = 0.0f;
    return;
  }
  // Starting from the first element instead of 0 keeps the minimum right for a list of positive
  // values and the maximum right for a list of negative ones.
  min = values[0];
  max = values[0];
  for (std::size_t i = 1; i < count; ++i) {
    min = std::min(min, values[i]);
    max = std::max(max, values[i]);
  }
}

void GetMeanMinMax(const std::vector<float>& values, float& mean, float& min, float& max) {
  if (values.empty()) {
    mean = min = max = 0.0f;
    return;
  }
  // Summed in double, unlike GetMean, so the two means of a long list may differ in their last
  // digits.
  double sum = 0.0;
  min = values[0];
  max = values[0];
  for (const float v : values) {
    sum += v;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  mean = static_cast<float>(sum / static_cast<double>(values.size()));
}

float GetVariance(const std::vector<float>& values) {
  // Two values are the least for which the divisor size - 1 is not 0.
  if (values.size() < 2) {
    return 0.0f;
  }
  const float mean = GetMean(values);
  double sum = 0.0;
  for (const float v : values) {
    const double d = v - mean;
    sum += d * d;
  }
  return static_cast<float>(sum / static_cast<double>(values.size() - 1));
}

float CalculateStandardDeviation(const std::vector<float>& values, bool isDirection) {
  if (!isDirection) {
    return std::sqrt(GetVariance(values));
  }
  float mean = 0.0f;
  float spread = 0.0f;
  GetDirectionMeanAndSpread(values.data(), values.size(), mean, spread);
  return spread;
}

bool AreEqualWithinTolerance(const std::vector<float>& a, const std::vector<float>& b, float tolerance) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!AreAlmostEqual(a[i], b[i], tolerance)) {
      return false;
    }
  }
  return true;
}

std::optional<float> GetPercentChange(float from, float to) {
  // Written as a negated comparison so that a NaN base, for which every comparison is false, is
  // turned away too.
  if (!(from > 0.0f) || !std::isfinite(from) || !std::isfinite(to)) {
    return std::nullopt;
  }
  return (to - from) * 100.0f / from;
}

// ---- Rounding and decimals ----------------------------------------------------

double RoundToDecimals(double value, int decimals) {
  // Negative decimals give a scale below 1 and so round to tens, hundreds and so on.
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // Truncation drops the fraction towards zero, so the half has to be added on the side of the
  // value's own sign: -2.5 becomes -3.0 and stays -3.
  return std::trunc(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5) / scale;
}

double RoundUpToDecimals(double value, int decimals) {
  // The single-precision value of 0.999999: any fraction above about 1e-6
  // of the last decimal rounds away from zero.
  constexpr double kAlmostOne = 0.9999989867210388;
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  return std::trunc(scaled < 0.0 ? scaled - kAlmostOne : scaled + kAlmostOne) / scale;
}

int RoundToInt(double value) {
  // std::clamp would let a NaN through, and converting it to int is undefined.
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = std::trunc(value < 0.0 ? value - 0.5 : value + 0.5);
  // The clamp must come before the cast, since a double outside the int range has no defined
  // conversion.
  return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool IsMultipleOf(double value, double step) {
  // Takes the nearest whole number of steps and compares relatively, which absorbs the rounding
  // error of steps such as 0.1. A step of 0 makes nearest a NaN, so the answer is false.
  const double nearest = RoundToDecimals(value / step, 0) * step;
  return AreAlmostEqual(value, nearest, 1e-6);
}

int GetOrderOfMagnitude(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || !std::isfinite(magnitude)) {
    return 0;
  }
  if (magnitude < 1e-15) {
    return -15;
  }
  // floor, not truncation: the logarithm of 0.05 is about -1.3 and must give -2.
  return static_cast<int>(std::floor(std::log10(magnitude)));
}

int GetDecimalPlacesForSignificantDigits(double value, int digits) {
  return std::max(0, digits - (GetOrderOfMagnitude(value) + 1));
}

int GetDecimalPlacesForSignificantDigits(const std::vector<float>& values, int digits) {
  if (values.empty()) {
    return 0;
  }
  float min = 0.0f;
  float max = 0.0f;
  GetMinMax(values.data(), values.size(), min, max);
  // Both ends are examined because a large negative minimum can have more integer digits than the
  // maximum: {-250, 3} has order 2, so 4 digits leave 1 decimal.
  const int order = std::max(GetOrderOfMagnitude(min), GetOrderOfMagnitude(max));
  return std::max(0, digits - (order + 1));
}

unsigned GetDecimalPlacesNeeded(double value, unsigned maxDecimals) {
  if (value == 0.0 || maxDecimals == 0) {
    return 0;
  }
  const double magnitude = std::fabs(value);
  const unsigned decimals = DecimalsToPrint(magnitude, maxDecimals);
  if (decimals == 0) {
    return 0;
  }
  // The value as fixed-point text, as printf("%.*f") writes it.
  char buffer[400];
  // to_chars ignores the locale, so the separator searched for below is '.' everywhere.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, static_cast<int>(decimals));
  if (ec != std::errc()) {
    return 0;
  }
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t point = text.rfind('.');
  if (point == std::string_view::npos) {
    return 0;
  }
  std::size_t last = text.size();
  // Stopping right after the point protects the integer part: "12.00000" shrinks to "12." and
  // counts 0 decimals, "2.50000" to "2.5" and counts 1.
  while (last > point + 1 && text[last - 1] == '0') {
    --last;
  }
  return static_cast<unsigned>(last - point - 1);
}

std::string FormatWithSignificantDigits(double value, int digits) {
  const double magnitude = std::fabs(value);
  unsigned decimals = 0;
  if (value != 0.0 && std::isfinite(magnitude)) {
    // One logarithm gives both the allowed decimals and the digits before
    // the point (as DecimalsToPrint counts them).
    const int order = GetOrderOfMagnitude(magnitude);
    const int allowed = std::max(0, digits - 1 - order);
    const int integerDigits = std::max(0, order + 1);
    // For 3.14159 and 3 digits the order is 0, so 2 decimals are allowed and 6 would fit, which
    // prints "3.14".
    decimals = integerDigits >= 7 ? 0u : static_cast<unsigned>(std::min(allowed, 7 - integerDigits));
  }
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, static_cast<int>(decimals));
  if (ec != std::errc()) {
    return {};
  }
  std::size_t length = static_cast<std::size_t>(end - buffer);
  // Without decimals there is no point to stop at, and trimming would turn "100" into "1".
  if (decimals > 0) {
    while (buffer[length - 1] == '0') {
      --length;
    }
    if (buffer[length - 1] == '.') {
      --length;
    }
  }
  return std::string(buffer, length);
}

unsigned GetDecimalPlacesNeededByMost(const std::vector<float>& values, unsigned maxDecimals) {
  if (values.empty()) {
    return 0;
  }
  std::vector<unsigned> counts;
  counts.reserve(values.size());
  for (const float v : values) {
    counts.push_back(GetDecimalPlacesNeeded(v, maxDecimals));
  }
  std::sort(counts.begin(), counts.end(), std::greater<>());
  unsigned chosen = counts[0];
  // After the descending sort the two largest counts come first, so comparing them is enough.
  // Counts 6, 2, 1 give 2, since 6 exceeds 2 + 3; counts 5, 2, 1 give 5.
  if (counts.size() >= 2 && counts[0] > counts[1] + 3) {
    chosen = counts[1];  // one outlier does not set the decimals
  }
  return std::min(chosen, maxDecimals);
}

unsigned GetDecimalPlacesNeededForValues(const std::vector<float>& values, unsigned maxDecimals) {
  if (values.empty()) {
    return 0;
  }
  if (values.size() == 1) {
    return GetDecimalPlacesNeeded(values[0], maxDecimals);
  }
  const float largest = *std::max_element(values.begin(), values.end());
  // Decimals left for the largest value within 7 significant digits; none
  // once it has 7 integer digits or more.
  const int room = 7 - std::max(0, GetOrderOfMagnitude(largest) + 1);
  const unsigned cap = std::min(maxDecimals, static_cast<unsigned>(std::max(0, room)));
  const unsigned c = GetDecimalPlacesNeededByMost(values, cap);
  // For c = 0 the cap c - 1 wraps to "no cap", as intended.
  const unsigned d = GetDecimalPlacesNeededByMost(values, c - 1);
  // Accepts the tighter cap if giving up one decimal saves more than two, as when only a stray
  // last digit needed them: for two values of 0.3000001 and a limit of 7, c is 7 but d is 1. The
  // signed casts keep c - 2 from wrapping for c below 2.
  return static_cast<long long>(d) < static_cast<long long>(c) - 2 ? d : c;
}

}  // namespace utilities
