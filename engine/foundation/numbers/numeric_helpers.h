#pragma once
// Small numeric functions on 32-bit float data shared by the statistics, the
// plots, the tables and the import code: means and spreads, rounding and the
// number of decimals needed to show values. Missing-value markers are not
// recognised here; callers remove them first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace utilities {

// Relative comparison used throughout: against 0 the test is absolute.
bool AreAlmostEqual(double a, double b, double tolerance);
// The same computed in single precision; a NaN equals nothing.
bool AreAlmostEqualFloat(float a, float b, float tolerance);

// ---- Statistics ---------------------------------------------------------------

float GetMean(const std::vector<float>& values);  // 0 for no values
// Sum of value x weight over the values' indices divided by the sum of all
// weights; 0 when the weights sum to 0. Values without a weight count as 0.
float GetWeightedMean(const std::vector<float>& values, const std::vector<float>& weights);
void GetMinMax(const float* values, std::size_t count, float& min, float& max);
void GetMeanMinMax(const std::vector<float>& values, float& mean, float& min, float& max);
float GetVariance(const std::vector<float>& values);  // sample variance, 0 below two values
// Directions (degrees) use the Yamartino estimate.
float CalculateStandardDeviation(const std::vector<float>& values, bool isDirection);
bool AreEqualWithinTolerance(const std::vector<float>& a, const std::vector<float>& b, float tolerance);
// The change from `from` to `to` in percent of `from`; none where it
// cannot be made (`from` not above 0, or either not a finite number),
// which a figure shows as not made, never as 0 or -1.
std::optional<float> GetPercentChange(float from, float to);

// ---- Rounding and decimals ----------------------------------------------------

// Halves away from zero. Works on the whole double range: the scaled value
// is never squeezed into a 32-bit integer.
double RoundToDecimals(double value, int decimals);
// Any fraction rounds away from zero.
double RoundUpToDecimals(double value, int decimals);
// Halves away from zero; clamped to the int range, 0 for NaN.
int RoundToInt(double value);
bool IsMultipleOf(double value, double step);
// floor(log10 |value|); 0 for 0 (and for non-finite values), -15 below 1e-15.
int GetOrderOfMagnitude(double value);
int GetDecimalPlacesForSignificantDigits(double value, int digits);
int GetDecimalPlacesForSignificantDigits(const std::vector<float>& values, int digits);
// Decimals needed to show a value with at most 7 significant digits, trailing
// zeros dropped.
unsigned GetDecimalPlacesNeeded(double value, unsigned maxDecimals);
// The value in fixed notation, "." as the point, with at most `digits`
// significant digits: exactly the decimals GetDecimalPlacesNeeded(|value|,
// max(0, digits - 1 - GetOrderOfMagnitude(value))) finds, in one printing
// pass (the counted form itself with its trailing zeros dropped).
std::string FormatWithSignificantDigits(double value, int digits);
// The decimals most values need: a single outlier needing more than 3 extra
// decimals does not set the count.
unsigned GetDecimalPlacesNeededByMost(const std::vector<float>& values, unsigned maxDecimals);
unsigned GetDecimalPlacesNeededForValues(const std::vector<float>& values, unsigned maxDecimals);

}  // namespace utilities
